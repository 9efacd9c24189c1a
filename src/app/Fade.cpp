/*
 * Drives a picture's alpha, a sound channel's gain and a moving background from one clock, in
 * loops that hold the caller until the time is up or input ends them. Init or Reset marks the
 * start, each pass of FadeDo works out Ratio from the time since then, and Draw applies it. FadeDo
 * does not restart the clock, so a second fade needs Reset first; WaitForTime restarts it itself.
 */
#include "app/Fade.h"

#include <algorithm>

#include "app/Game.h"
#include "app/Input.h"
#include "app/Utility.h"
#include "platform/Backend.h"
#include "platform/System.h"

namespace {

double Now() {
    return plat::clock().millisPrecise();
}

// A key or a click, taken, or a request to close the window cuts the loop short.
bool CutShort() {
    // Both are asked before either is tested: a short-circuit would leave the key press pending
    // after a click.
    bool mouse = AnyMouseHit();
    bool key = AnyKeyHit();
    return mouse || key || PolledCloseRequested != 0;
}

} // namespace

void TFade::Init(float ms, plat::ImagePtr picture, plat::VoiceId channel) {
    Image = std::move(picture);
    Channel = channel;
    Length = ms;
    Reset();
}

void TFade::Reset() {
    StartTime = Now();
    Elapsed = 0.0f;
    LastTime = StartTime;
}

void TFade::CentreImage() {
    if (!Image) return;
    X = (ScreenWidth - Image->width()) / 2;
    Y = (ScreenHeight - Image->height()) / 2;
}

bool TFade::FadeDo(int out) {
    Out = out;
    FlushInput();
    // This tests the previous pass's Elapsed, so the last pass runs just beyond Length and draws
    // the clamped end value, exactly 0 or 1.
    while (Elapsed <= Length) {
        if (CutShort()) {
            ResetDrawState();
            FlushInput();
            return false;
        }
        double now = Now();
        Elapsed = float(now - StartTime);
        float r = Length > 0.0f ? std::clamp(Elapsed / Length, 0.0f, 1.0f) : 1.0f;
        Ratio = out == 1 ? 1.0f - r : r;
        if (Background) MoveBackground(now, Elapsed);
        Draw();
    }
    ResetDrawState();
    return true;
}

void TFade::MoveBackground(double now, float elapsed) {
    float dt = float((now - LastTime) / 1000.0);
    BackgroundX += BackgroundXSpeed * dt;
    BackgroundY += BackgroundYSpeed * dt;
    BackgroundZoom += BackgroundZoomSpeed * dt;
    // With Length 1000 and BackgroundFadeTime 200, a fade out keeps the background full until 800
    // ms and has it at 0.5 at 900 ms.
    if (Out == -1) {
        BackgroundAlpha = 1.0f;
    } else if (Out == 0) {
        BackgroundAlpha = BackgroundFadeTime > 0.0f ? std::min(1.0f, elapsed / BackgroundFadeTime) : 1.0f;
    } else if (Out == 1) {
        // The background fades out over the last BackgroundFadeTime ms of the fade.
        BackgroundAlpha =
            BackgroundFadeTime > 0.0f
                ? std::clamp(1.0f - (elapsed - (Length - BackgroundFadeTime)) / BackgroundFadeTime, 0.0f,
                             1.0f)
                : 1.0f;
    }
    LastTime = now;
}

bool TFade::WaitForTime(float ms) {
    Out = -1;
    Reset();
    Ratio = 1.0f;
    while (Elapsed <= ms) {
        double now = Now();
        Elapsed = float(now - StartTime);
        if (CutShort()) return false;
        if (Background) MoveBackground(now, Elapsed);
        Draw();
    }
    return true;
}

void TFade::Draw() {
    plat::Renderer& r = plat::backend().renderer();
    r.clear();
    if (Background) {
        r.setBlend(plat::Blend::Alpha);
        r.setScale(BackgroundZoom, BackgroundZoom);
        r.setAlpha(BackgroundAlpha);
        // The offset counts unzoomed picture pixels, so it is scaled too: BackgroundX 10 at zoom 2
        // draws at -20.
        r.drawImage(*Background, -BackgroundX * BackgroundZoom, -BackgroundY * BackgroundZoom);
        r.setScale(1.0f, 1.0f);
    }
    r.setBlend(plat::Blend::Alpha);
    r.setAlpha(Ratio);
    if (Image) r.drawImage(*Image, float(X), float(Y));
    if (Channel != 0) ChannelSetGain(Channel, Ratio * float(Game.Audio.SoundVolume) / 100.0f);
    Game.PostDraw();
}

int TFade::Full() {
    Ratio = 1.0f;
    Draw();
    return 0;
}

int TFade::Zero() {
    Ratio = 0.0f;
    Draw();
    return 0;
}
