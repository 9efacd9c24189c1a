#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/Color.h"
#include "app/GameImage.h"
#include "toolkit/SineCounter.h"

class TSprite;
using TSpritePtr = std::shared_ptr<TSprite>;

// How a sprite's frame animation runs: by default its counter rises through the frames
// and starts over at the end.
struct TSpriteAnimOptions {
    bool CountsUp = true;     // the counter rises through the frames, else it falls
    bool Reverse = false;     // starts running the other way
    bool RandomStart = false; // starts at a random point of the pass
    bool PingPong = false;    // turns back at each end
    bool Loop = true;         // starts over at the end, else holds there
};

// The additive glow pass over a sprite.
enum class TGlowMode {
    None,
    Steady, // a fixed strength
    Fade,   // dies away at its speed
    Pulse,  // swings between its bounds
};

// The base of every picture that moves, animates or glows: position and
// velocity with gravity, a frame animation in logic ticks, tint, shadow,
// timed scale and rotation, alpha, an additive glow pass and an attached sprite.
class TSprite : public std::enable_shared_from_this<TSprite> {
  public:
    TSprite();
    virtual ~TSprite() = default;

    std::string name;
    bool active = false;
    bool visible = true;
    float x = 0.0f, y = 0.0f;
    float offx = 0.0f, offy = 0.0f;
    bool UseOffset = false;
    float dx = 0.0f, dy = 0.0f;
    float xspeed = 0.0f, yspeed = 0.0f;
    float speed = 0.0f;
    float xgravity = 0.0f, ygravity = 0.0f;
    int w = 0, h = 0;
    float w2 = 0.0f, h2 = 0.0f;
    TGameImagePtr image;
    bool RoundCoords = false;
    int ImageFrame = 0;
    TColorPtr Color;
    bool Shadow = false;
    float ShadowX = 3.0f, ShadowY = 3.0f;
    float ShadowAlpha = 0.5f;
    int frame = 0;
    int FramesTotal = 1;
    float AnimCounter = 0.0f;
    int AnimLength = 1000;
    int AnimCounterDir = 0;
    bool AnimReverse = false;
    bool PingPong = false;
    float FrameLength = 0.0f;
    bool Loop = true;
    int LoopCount = 0;
    float ScaleX = 1.0f, ScaleY = 1.0f;
    float BaseScaleX = 1.0f, BaseScaleY = 1.0f;
    float ScaleXSpeed = 0.1f, ScaleYSpeed = 0.1f;
    float ScaleCounter = 0.0f;
    int ScaleLength = 1000;
    float Rotation = 0.0f;
    float RotationSpeed = 1.0f;
    float RotationCounter = 0.0f;
    int RotationLength = 1000;
    bool RotationLoop = false;
    bool UseAlpha = true;
    float Alpha = 1.0f;
    TGlowMode GlowMode = TGlowMode::None;
    float Glow = 0.0f;
    float GlowSpeed = 0.0f;
    float GlowMin = 0.0f, GlowMax = 1.0f;
    float GlowRange = 1.0f;
    TSineCounterPtr GlowCounter;
    TGameImagePtr AlternativeImage;
    TSineCounterPtr MiscSineCounter;
    float cx = 0.0f, cy = 0.0f;
    std::function<void(TSprite&)> AnimStoppedFunction;
    float ox = 0.0f, oy = 0.0f;
    TSpritePtr AttachedSprite;
    bool KillAttachedSprite = true;

    bool AnimBoundsCheckLower();
    bool AnimBoundsCheckUpper();
    void BoundsCheck();
    void Centre();
    void CentreX(int y);
    void ClearRotation();
    void ClearScale();
    void ClearTransformations();
    static TSpritePtr Create(const TGameImagePtr& image, float x, float y);
    static TSpritePtr CreateFromFile(const std::string& file, float x, float y, int centre, int flags);
    virtual void DoDraw();
    virtual int Draw();
    bool DrawLight(float strength, float red, float green, float blue, const TGameImagePtr& img);
    void DrawNormal();
    void DrawRounded();
    void DrawShadow(const TGameImage& img, int frame, int scrolled);
    void DrawWithOffset();
    int GetAnimFrame() const;
    void GetSize();
    float Height() const;
    virtual void Init();
    virtual void Kill();
    bool ManageAnim();
    void ManageGlow();
    void ManageRotation();
    void ManageScale();
    virtual int Move();
    void MoveAttachedSprite();
    void MoveDown();
    void MoveUp();
    int MoveForward();
    void MoveLeft();
    void MoveRight();
    void MoveOriginalCoords();
    bool OutOfBounds() const;
    void RandomiseAnimPos();
    void ScaleOriginalCoords();
    void SetGlow(TGlowMode mode, float glow, float speed, float min, float max);
    void SetImage(const TGameImagePtr& img);
    void SetName(const std::string& text);
    void SetPosition(float px, float py);
    void SetScaleXY(float sx, float sy);
    void SetShadow(bool on, float sdx, float sdy, float alpha);
    void SetupAnim(int frames, int ms, TSpriteAnimOptions options = {});
    void SetupRotation(float rotSpeed, int ms, bool loop, bool randomStart);
    void SetupScale(float xs, float ys, int ms);
    void Stop();
    void StopAnim();
    void StoreCentreCoords();
    void StoreOriginalCoords();
    float Width() const;

  protected:
    // The frame drawn now: the animation's while it runs, else ImageFrame.
    int CurrentDrawFrame() const;
    void DrawImageFrame(const TGameImage& img, int frame, float px, float py) const;
};
