#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/Color.h"
#include "app/GameImage.h"
#include "toolkit/SineCounter.h"

class TSprite;
using TSpritePtr = std::shared_ptr<TSprite>;

// The base of every picture that moves, animates or glows: position and
// velocity with gravity, a frame animation in logic ticks, tint, shadow,
// timed scale and rotation, alpha, an additive glow pass and an attached sprite.
class TSprite : public std::enable_shared_from_this<TSprite> {
  public:
    TSprite();
    virtual ~TSprite() = default;

    std::string name;
    int active = 0;
    int visible = 1;
    float x = 0.0f, y = 0.0f;
    float offx = 0.0f, offy = 0.0f;
    int UseOffset = 0;
    float dx = 0.0f, dy = 0.0f;
    float xspeed = 0.0f, yspeed = 0.0f;
    float speed = 0.0f;
    float xgravity = 0.0f, ygravity = 0.0f;
    int w = 0, h = 0;
    float w2 = 0.0f, h2 = 0.0f;
    TGameImagePtr image;
    int RoundCoords = 0;
    int ImageFrame = 0;
    TColorPtr Color;
    int Shadow = 0;
    float ShadowX = 3.0f, ShadowY = 3.0f;
    float ShadowAlpha = 0.5f;
    int frame = 0;
    int FramesTotal = 1;
    float AnimCounter = 0.0f;
    int AnimLength = 1000;
    int AnimCounterDir = 0;
    int AnimReverse = 0;
    int PingPong = 0;
    float FrameLength = 0.0f;
    int Loop = 1;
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
    int RotationLoop = 0;
    int UseAlpha = 1;
    float Alpha = 1.0f;
    int GlowMode = 0;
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
    int KillAttachedSprite = 1;

    int AnimBoundsCheckLower();
    int AnimBoundsCheckUpper();
    int BoundsCheck();
    int Centre();
    int CentreX(int y);
    int ClearRotation();
    int ClearScale();
    int ClearTransformations();
    static TSpritePtr Create(const TGameImagePtr& image, float x, float y);
    static TSpritePtr CreateFromFile(const std::string& file, float x, float y, int centre, int flags);
    virtual int DoDraw();
    virtual int Draw();
    int DrawLight(float strength, float red, float green, float blue, const TGameImagePtr& img);
    int DrawNormal();
    int DrawRounded();
    int DrawShadow(const TGameImage& img, int frame, int scrolled);
    int DrawWithOffset();
    int GetAnimFrame() const;
    int GetSize();
    float Height() const;
    virtual int Init();
    virtual int Kill();
    int ManageAnim();
    int ManageGlow();
    int ManageRotation();
    int ManageScale();
    virtual int Move();
    int MoveAttachedSprite();
    int MoveDown();
    int MoveUp();
    int MoveForward();
    int MoveLeft();
    int MoveRight();
    int MoveOriginalCoords();
    int OutOfBounds() const;
    int RandomiseAnimPos();
    int ScaleOriginalCoords();
    int SetGlow(int mode, float glow, float speed, float min, float max);
    int SetImage(const TGameImagePtr& img);
    int SetName(const std::string& text);
    int SetPosition(float px, float py);
    int SetScaleXY(float sx, float sy);
    int SetShadow(int on, float sdx, float sdy, float alpha);
    int SetupAnim(int frames, int ms, int direction, int reverse, int randomStart, int pingPong, int loop);
    int SetupRotation(float rotSpeed, int ms, int loop, int randomStart);
    int SetupScale(float xs, float ys, int ms);
    int Stop();
    int StopAnim();
    int StoreCentreCoords();
    int StoreOriginalCoords();
    float Width() const;

  protected:
    // The frame drawn now: the animation's while it runs, else ImageFrame.
    int CurrentDrawFrame() const;
    void DrawImageFrame(const TGameImage& img, int frame, float px, float py) const;
};
