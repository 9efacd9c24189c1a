#pragma once
// A drop-shadow setting (offset and alpha) shared by fonts, labels, buttons and images.
#include <memory>

class TShadow {
  public:
    TShadow() = default;
    TShadow(float x, float y, float alpha) : X(x), Y(y), Alpha(alpha) {}
    virtual ~TShadow() = default;

    float X = 1.0f, Y = 1.0f;
    float Alpha = 0.5f;

    static std::shared_ptr<TShadow> Create(float x, float y, float alpha);
    void Init(float x, float y, float alpha);
    // Makes this the framework's text shadow (offset and alpha).
    void ApplyToText() const;
    void Copy(const TShadow& other);
    // Black at the shadow's alpha, before an image's shadow is drawn.
    void Apply() const;
    // White at alpha 1.
    void Restore() const;
};

using TShadowPtr = std::shared_ptr<TShadow>;
