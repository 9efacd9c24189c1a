/*
 * Declares a picture object whose size and handle fields mirror the platform image it points to,
 * so code that replaces the image directly must call GetSize and MidHandle again to keep them in
 * step.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/Image.h"

// One named picture or sheet of frames with its size and handle, shared by reference.
class TGameImage {
  public:
    virtual ~TGameImage() = default;

    std::string name;
    plat::ImagePtr image;
    int w = 0, h = 0;
    // Half the width and height, rounded down to whole pixels by GetSize.
    float w2 = 0.0f, h2 = 0.0f;
    // Records the last MidHandle choice, even when no image was there to apply it to.
    bool midhandled = false;
    int tag = 0;

    int CalcRAM() const;
    int CalcVRAM() const;
    static std::shared_ptr<TGameImage> Create(const std::string& path, int flags, int midHandle);
    static std::shared_ptr<TGameImage> CreateAuto(const std::string& path, int cellW, int cellH,
                                                  int firstCell, int cellCount, int flags, int midHandle);
    static std::shared_ptr<TGameImage> CreateFromImage(const plat::ImagePtr& img, const std::string& name,
                                                       int midHandle);
    void Draw(float x, float y) const;
    void GetSize();
    void Load(const std::string& path, int flags, int midHandle);
    void LoadAnim(const std::string& path, int cellW, int cellH, int firstCell, int cellCount, int flags,
                  int midHandle);
    void MidHandle(int middle);
    void Precache() const;
};

using TGameImagePtr = std::shared_ptr<TGameImage>;
