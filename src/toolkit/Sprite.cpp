/*
 * Moves, animates and draws one picture, with timed changes of scale, rotation and glow. The Setup
 * methods load counters in ticks, and the Manage methods, which the owner calls one by one, step
 * them by Delta. Drawing reads the resulting fields, sets the renderer's state from them and puts
 * neutral values back, so that what is drawn next is not affected. Position, velocity and
 * animation are plain shared fields, so the order in which the owner calls the methods matters.
 */
#include "toolkit/Sprite.h"

#include <cmath>

#include "app/Framework.h"
#include "app/Game.h"
#include "app/Utility.h"
#include "platform/Backend.h"
#include "toolkit/Animation.h"

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Null without a backend, which lets the sprite's logic run with nothing to draw on.
plat::Renderer* Gfx() {
    return plat::hasBackend() ? &plat::backend().renderer() : nullptr;
}
} // namespace

TSprite::TSprite() : GlowCounter(std::make_shared<TSineCounter>()) {}

bool TSprite::AnimBoundsCheckLower() {
    if (AnimCounter > 0.0f) return false;
    if (PingPong) {
        AnimCounter = -AnimCounter + FrameLength;
        AnimReverse = true;
        if (AnimCounter == 0.0f) AnimCounter = 0.01f;
        return true;
    }
    if (Loop) {
        // A LoopCount of 0 loops without end. With 3 the counter wraps twice, and the third
        // arrival clears Loop and returns before the callback.
        if (LoopCount > 0) {
            LoopCount -= 1;
            if (LoopCount == 0) {
                Loop = false;
                AnimCounter = 0.01f;
                return true;
            }
        }
        // Adding the length keeps the overshoot, so timing does not drift: -2 with a length of 100
        // becomes 98.
        AnimCounter += float(AnimLength);
    } else {
        // Not zero, because CurrentDrawFrame takes a counter of zero as no animation and would
        // show ImageFrame.
        AnimCounter = 0.01f;
    }
    if (AnimStoppedFunction) AnimStoppedFunction(*this);
    return true;
}

bool TSprite::AnimBoundsCheckUpper() {
    if (AnimCounter < float(AnimLength)) return false;
    if (PingPong) {
        AnimCounter = 2.0f * float(AnimLength) - AnimCounter - FrameLength;
        AnimReverse = false;
        return true;
    }
    if (Loop) {
        if (LoopCount > 0) {
            LoopCount -= 1;
            if (LoopCount == 0) {
                Loop = false;
                AnimCounter = float(AnimLength);
                return true;
            }
        }
        AnimCounter -= float(AnimLength);
    } else {
        // The counter is parked on the limit, so the next rising tick arrives here again and
        // AnimStoppedFunction is called again.
        AnimCounter = float(AnimLength);
    }
    if (AnimStoppedFunction) AnimStoppedFunction(*this);
    return true;
}

// Takes x and y as the middle of the picture: on an 800 wide screen a w2 of 20 keeps x between 20
// and 780.
void TSprite::BoundsCheck() {
    if (x < w2)
        x = w2;
    else if (x > float(ScreenWidth) - w2)
        x = float(ScreenWidth) - w2;
    if (y < h2)
        y = h2;
    else if (y > float(ScreenHeight) - h2)
        y = float(ScreenHeight) - h2;
}

void TSprite::Centre() {
    // The handle is a property of the image, so other sprites that share the image are drawn from
    // its middle too.
    if (image) image->MidHandle(1);
    x = float(ScreenWidth / 2);
    y = float(ScreenHeight / 2);
}

void TSprite::CentreX(int py) {
    if (image) image->MidHandle(1);
    x = float(ScreenWidth / 2);
    y = float(py);
}

void TSprite::ClearRotation() {
    Rotation = 0.0f;
}

void TSprite::ClearScale() {
    ScaleX = ScaleY = 1.0f;
}

void TSprite::ClearTransformations() {
    ClearScale();
    ClearRotation();
}

TSpritePtr TSprite::Create(const TGameImagePtr& img, float px, float py) {
    auto s = std::make_shared<TSprite>();
    s->SetImage(img);
    s->SetPosition(px, py);
    return s;
}

TSpritePtr TSprite::CreateFromFile(const std::string& file, float px, float py, int centre, int flags) {
    auto img = TGameImage::Create(Game.ImagePath + file + ".png", flags, 1);
    auto s = Create(img, px, py);
    // Centring replaces px and py.
    if (centre) s->Centre();
    return s;
}

int TSprite::CurrentDrawFrame() const {
    return AnimCounter > 0.0f ? GetAnimFrame() : ImageFrame;
}

void TSprite::DrawImageFrame(const TGameImage& img, int f, float px, float py) const {
    plat::Renderer* r = Gfx();
    if (!r || !img.image) return;
    r->drawImage(*img.image, px, py, f);
}

void TSprite::DoDraw() {
    if (!visible) return;
    plat::Renderer* r = Gfx();
    if (r) {
        r->setScale(BaseScaleX * ScaleX, BaseScaleY * ScaleY);
        r->setRotation(Rotation);
        if (UseAlpha) r->setAlpha(Alpha);
        if (Color) r->setColor(Color->R, Color->G, Color->B);
    }
    if (RoundCoords == 1)
        DrawRounded();
    else
        DrawNormal();
    if (r) {
        r->setScale(1.0f, 1.0f);
        r->setRotation(0.0f);
        if (UseAlpha) r->setAlpha(1.0f);
        if (Color) r->setColor(255, 255, 255);
    }
}

int TSprite::Draw() {
    if (!visible) return 0;
    DoDraw();
    // The glow draws the sprite a second time with light blending, so it has to come after the
    // picture it brightens.
    if (GlowMode != TGlowMode::None) DrawLight(Glow, 1.0f, 1.0f, 1.0f, nullptr);
    return 0;
}

bool TSprite::DrawLight(float strength, float red, float green, float blue, const TGameImagePtr& img) {
    if (!visible) return false;
    plat::Renderer* r = Gfx();
    // Strength scales the colour instead of the alpha: 0.5 with red 1 gives a red of 127.
    float s = strength * 255.0f;
    if (r) {
        r->setBlend(plat::Blend::Light);
        r->setColor(int(red * s), int(green * s), int(blue * s));
    }
    // DrawNormal and DrawRounded prefer this image to the sprite's own; a null img leaves the
    // sprite's own in use. The field is null after the call, whatever it held before.
    AlternativeImage = img;
    DoDraw();
    AlternativeImage = nullptr;
    if (r) {
        r->setBlend(plat::Blend::Alpha);
        r->setColor(255, 255, 255);
    }
    return true;
}

void TSprite::DrawNormal() {
    const TGameImagePtr& img = AlternativeImage ? AlternativeImage : image;
    if (!img) return;
    int f = CurrentDrawFrame();
    // The shadow goes first so that the picture covers it.
    DrawShadow(*img, f, 0);
    if (UseOffset)
        DrawImageFrame(*img, f, x + offx, y + offy);
    else
        DrawImageFrame(*img, f, x, y);
}

void TSprite::DrawRounded() {
    const TGameImagePtr& img = AlternativeImage ? AlternativeImage : image;
    if (!img) return;
    int f = CurrentDrawFrame();
    DrawShadow(*img, f, 0);
    float px = UseOffset ? x + offx : x;
    float py = UseOffset ? y + offy : y;
    // Adding a half and flooring rounds halves the same way on both sides of zero: 10.5 becomes 11
    // and -10.5 becomes -10. The shadow keeps its unrounded position.
    DrawImageFrame(*img, f, std::floor(px + 0.5f), std::floor(py + 0.5f));
}

void TSprite::DrawShadow(const TGameImage& img, int f, int scrolled) {
    if (Shadow != 1) return;
    plat::Renderer* r = Gfx();
    if (!r) return;
    plat::DrawState saved = r->state();
    r->setColor(0, 0, 0);
    // The shadow fades with its sprite: 0.5 times an Alpha of 0.5 gives 0.25.
    r->setAlpha(ShadowAlpha * Alpha);
    float px = x + ShadowX, py = y + ShadowY;
    if (UseOffset) {
        px += offx;
        py += offy;
    }
    // DrawWithOffset asks for this because the shadow's position starts from the unscrolled x and
    // y.
    if (scrolled == 1) {
        px -= Game.ScrollX;
        py -= Game.ScrollY;
    }
    DrawImageFrame(img, f, px, py);
    // The picture is drawn right after this, so black must not stay set. Without a Color the
    // earlier colour returns, which preserves the one DrawLight chose.
    if (Color)
        r->setColor(Color->R, Color->G, Color->B);
    else
        r->setColor(saved.r, saved.g, saved.b);
    r->setAlpha(Alpha);
}

// Draws a sprite whose x and y are positions in a scrolled world: an x of 500 with a ScrollX of
// 300 lands at 200. The visible flag is not tested here.
void TSprite::DrawWithOffset() {
    plat::Renderer* r = Gfx();
    if (r) {
        r->setScale(BaseScaleX * ScaleX, BaseScaleY * ScaleY);
        r->setRotation(Rotation);
        if (UseAlpha) r->setAlpha(Alpha);
    }
    const TGameImagePtr& img = AlternativeImage ? AlternativeImage : image;
    if (img) {
        int f = CurrentDrawFrame();
        DrawShadow(*img, f, 1);
        DrawImageFrame(*img, f, x - Game.ScrollX, y - Game.ScrollY);
    }
    if (r) {
        r->setScale(1.0f, 1.0f);
        r->setRotation(0.0f);
        if (UseAlpha) r->setAlpha(1.0f);
    }
}

int TSprite::GetAnimFrame() const {
    return FrameForCounter(AnimCounter, float(AnimLength), FramesTotal, AnimCounterDir);
}

void TSprite::GetSize() {
    // Without an image the previous size stays.
    if (image) {
        w = image->w;
        h = image->h;
        w2 = image->w2;
        h2 = image->h2;
    }
}

float TSprite::Height() const {
    return float(h) * ScaleY;
}

void TSprite::Init() {}

void TSprite::Kill() {
    if (AttachedSprite) {
        // Kill passes down a chain of attached sprites. With the flag off, this sprite only lets
        // go of its reference.
        if (KillAttachedSprite) AttachedSprite->Kill();
        AttachedSprite = nullptr;
    }
}

bool TSprite::ManageAnim() {
    // A single frame has nothing to step; StopAnim relies on this.
    if (FramesTotal < 2) return false;
    // AnimReverse flips the direction given by AnimCounterDir: 1 without it and 0 with it both
    // make the counter rise.
    bool up = (AnimCounterDir == 1 && !AnimReverse) || (AnimCounterDir == 0 && AnimReverse);
    bool result;
    if (up) {
        AnimCounter += Delta;
        result = AnimBoundsCheckUpper();
    } else {
        AnimCounter -= Delta;
        result = AnimBoundsCheckLower();
    }
    frame = GetAnimFrame();
    return result;
}

void TSprite::ManageGlow() {
    if (GlowMode == TGlowMode::Fade) {
        if (Glow > 0.0f) {
            Glow -= GlowSpeed * Delta;
            // A negative glow would give DrawLight negative colour values.
            if (Glow < 0.0f) Glow = 0.0f;
        }
    } else if (GlowMode == TGlowMode::Pulse && GlowCounter) {
        GlowCounter->Manage();
        // The absolute sine gives two swells in 360 degrees. With a minimum of 0.2 and a range of
        // 0.6, the glow is 0.8 at 90 and back at 0.2 at 180.
        Glow = GlowMin + GlowRange * std::fabs(std::sin(GlowCounter->Counter * kDegToRad));
    }
}

void TSprite::ManageRotation() {
    if (RotationLoop) {
        Rotation += Delta * RotationSpeed;
        // One correction is enough while a tick turns less than a full circle: 350 plus 20 becomes
        // 10.
        if (Rotation >= 360.0f)
            Rotation -= 360.0f;
        else if (Rotation < 0.0f)
            Rotation += 360.0f;
    } else if (RotationCounter > 0.0f) {
        // The last step is not shortened: with 0.5 left and a Delta of 1 the sprite still turns a
        // whole step. ManageScale ends in the same way.
        RotationCounter -= Delta;
        Rotation += RotationSpeed * Delta;
    }
}

void TSprite::ManageScale() {
    if (ScaleCounter > 0.0f) {
        ScaleCounter -= Delta;
        // The speed is added, not multiplied: 0.01 over 50 ticks takes a scale of 1.0 to 1.5.
        ScaleX += ScaleXSpeed * Delta;
        ScaleY += ScaleYSpeed * Delta;
    }
}

// Position moves before gravity changes the velocity, so gravity shows from the next tick: a dx of
// 2 with an xgravity of 1 moves 2, then 3, at a Delta of 1.
int TSprite::Move() {
    x += dx * Delta;
    y += dy * Delta;
    if (xgravity != 0.0f) dx += xgravity * Delta;
    if (ygravity != 0.0f) dy += ygravity * Delta;
    return 0;
}

// Uses this sprite's velocity as it stands. Called before Move it gives the attached sprite the
// same step; afterwards gravity has already altered dx and dy.
void TSprite::MoveAttachedSprite() {
    if (AttachedSprite) {
        AttachedSprite->x += dx * Delta;
        AttachedSprite->y += dy * Delta;
    }
}

void TSprite::MoveDown() {
    y += yspeed * Delta;
    BoundsCheck();
}
void TSprite::MoveUp() {
    y -= yspeed * Delta;
    BoundsCheck();
}
void TSprite::MoveLeft() {
    x -= xspeed * Delta;
    BoundsCheck();
}
void TSprite::MoveRight() {
    x += xspeed * Delta;
    BoundsCheck();
}

// Rotation 0 points up the screen and 90 points right. Velocity is rebuilt from the angle on each
// call, so what gravity added in the last one is dropped.
int TSprite::MoveForward() {
    dx = std::sin(Rotation * kDegToRad) * speed;
    dy = -std::cos(Rotation * kDegToRad) * speed;
    return Move();
}

// Steps ox and oy in unscaled units and leaves x and y alone; ScaleOriginalCoords then derives
// those, so an ox of 100 at a BaseScaleX of 1.5 puts x at 150.
void TSprite::MoveOriginalCoords() {
    ox += dx * Delta;
    oy += dy * Delta;
    if (xgravity != 0.0f) dx += xgravity * Delta;
    if (ygravity != 0.0f) dy += ygravity * Delta;
}

bool TSprite::OutOfBounds() const {
    // The handle decides what x means. On an 800 wide screen a 40 wide picture has left on the
    // right past 820 when x is its middle, but past 800 when x is its left edge.
    bool mid = image && image->midhandled;
    if (mid)
        return (x < -w2 || x > float(ScreenWidth) + w2 || y < -h2 || y > float(ScreenHeight) + h2) ? 1 : 0;
    return (x < float(-w) || x > float(ScreenWidth) || y < float(-h) || y > float(ScreenHeight)) ? 1 : 0;
}

void TSprite::RandomiseAnimPos() {
    AnimCounter = UniformRandFloat(0.01f, float(AnimLength));
}

void TSprite::ScaleOriginalCoords() {
    x = ox * BaseScaleX;
    y = oy * BaseScaleY;
}

void TSprite::SetGlow(TGlowMode mode, float glow, float gspeed, float min, float max) {
    GlowMode = mode;
    Glow = glow;
    GlowSpeed = gspeed;
    GlowMin = min;
    GlowMax = max;
    // Cached for ManageGlow, so code that changes GlowMin or GlowMax directly must update it as
    // well.
    GlowRange = max - min;
    if (mode == TGlowMode::Pulse) GlowCounter = TSineCounter::Create(0.0f, 360.0f, gspeed, 0);
}

void TSprite::SetImage(const TGameImagePtr& img) {
    image = img;
    GetSize();
}

void TSprite::SetName(const std::string& text) {
    name = UpperAscii(text);
}

void TSprite::SetPosition(float px, float py) {
    x = px;
    y = py;
}

void TSprite::SetScaleXY(float sx, float sy) {
    ScaleX = sx;
    // A zero sy means the same scale both ways: (2, 0) gives 2 by 2.
    ScaleY = sy != 0.0f ? sy : sx;
}

void TSprite::SetShadow(bool on, float sdx, float sdy, float alpha) {
    Shadow = on;
    ShadowX = sdx;
    ShadowY = sdy;
    ShadowAlpha = alpha;
}

// Loads an animation and places the counter at the end it runs away from. LoopCount is not
// touched, so a limited number of passes has to be set separately.
void TSprite::SetupAnim(int frames, int ms, TSpriteAnimOptions options) {
    const int direction = options.CountsUp ? 1 : 0;
    const int reverse = options.Reverse ? 1 : 0;
    frame = 0;
    FramesTotal = frames;
    AnimLength = int(Game.CalcAnimLength(ms));
    AnimCounterDir = direction;
    AnimReverse = reverse;
    PingPong = options.PingPong ? 1 : 0;
    // 60 ticks over 4 frames make 15 each; the test avoids dividing by zero.
    FrameLength = frames != 0 ? float(AnimLength) / float(frames) : 0.0f;
    Loop = options.Loop ? 1 : 0;
    if (options.RandomStart) {
        RandomiseAnimPos();
    } else if (direction == 1) {
        AnimCounter = reverse ? float(AnimLength) : 0.0f;
    } else {
        AnimCounter = reverse ? 0.01f : float(AnimLength);
    }
}

void TSprite::SetupRotation(float rotSpeed, int ms, bool loop, bool randomStart) {
    RotationSpeed = rotSpeed;
    if (loop) {
        RotationLoop = true;
        if (randomStart) Rotation = UniformRandFloat(0.0f, 360.0f);
    } else {
        RotationLength = int(Game.CalcAnimLength(ms));
        RotationCounter = float(RotationLength);
    }
}

void TSprite::SetupScale(float xs, float ys, int ms) {
    ScaleXSpeed = xs;
    ScaleYSpeed = ys;
    ScaleLength = int(Game.CalcAnimLength(ms));
    ScaleCounter = float(ScaleLength);
}

void TSprite::Stop() {
    dx = dy = 0.0f;
}

void TSprite::StopAnim() {
    // Zero makes CurrentDrawFrame fall back to ImageFrame.
    AnimCounter = 0.0f;
    FramesTotal = 1;
}

void TSprite::StoreCentreCoords() {
    cx = x;
    cy = y;
}

void TSprite::StoreOriginalCoords() {
    ox = x;
    oy = y;
}

float TSprite::Width() const {
    return float(w) * ScaleX;
}
