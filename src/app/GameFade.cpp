/*
 * Runs one fade at a time between black and the full picture, with the sound following it. Init
 * sets up the state, then each Manage call adds Delta to Counter, derives Ratio from it and passes
 * that to the channels, while Draw lays black over the screen to match. A fade ends in Finish,
 * reached by running out, by a key or click, or straight from Init when fading is switched off.
 * GetDone then reports the end once.
 */
#include "app/GameFade.h"

#include <algorithm>

#include "app/Game.h"
#include "app/Input.h"
#include "app/Screen.h"
#include "app/Utility.h"
#include "platform/Backend.h"

bool TGameFade::Init(float ms, const TFadeOptions& how) {
    if (Active) return false; // a running fade keeps going
    TGame& game = *game_;
    Length = int(game.CalcAnimLength(int(ms)));
    Counter = 0.0f;
    Active = true;
    Out = how.Out;
    FlushInput();
    Done = false;
    Channel = how.Channel;
    Channel2 = how.Channel2;
    AllowAnim = how.AllowAnim;
    FadeInAborted = false;
    FadeCounterBeforeAbort = 0.0f;
    SetToFullOnAbort = true;
    AbortKey = -1;
    if (Out) game.FadeMusic = true;
    Ratio = Out ? 1.0f : 0.0f;
    // With fading off the fade ends inside this call, yet Init still returns true. Manage then
    // sees no active fade, so the end shows only through GetDone. Finish clears NoFade, which
    // therefore skips a single fade.
    if (game.Fade == 0 || game.NoFade) Finish();
    return true;
}

void TGameFade::FadeIn(int ms, TGameChannel* channel, const TFadeInOptions& how) {
    Init(float(ms), {.Out = false, .AllowAnim = how.AllowAnim, .Channel2 = channel});
}

void TGameFade::Finish() {
    TGame& game = *game_;
    Active = false;
    Done = true;
    if (Out) {
        Ratio = 0.0f;
    } else {
        // Init sets SetToFullOnAbort to true, so a caller that wants Ratio left where it stood
        // must clear it after Init.
        if (SetToFullOnAbort) Ratio = 1.0f;
        if (FadeInAborted) FadeCounterBeforeAbort = Counter;
    }
    // Applies the final Ratio to the channels first, because Channel2 is stopped and forgotten
    // just below.
    FadeChannels();
    if (Out) {
        if (Channel2) {
            game.Audio.GameChannelStop(Channel2, Channel2IsGameChannelArray);
            Channel2 = nullptr;
        }
        game.Audio.SpeechStop();
        // Keep the screen black while the next screen loads.
        if (game.Fade == 1 && !game.NoFade && plat::hasBackend()) {
            ClearScreen(0, 0, 0);
            if (!game.FadeMouse) game.Mouse.Draw();
            FlipScreenSynced();
        }
    } else if (game.CurrentTScreen) {
        game.CurrentTScreen->PostFadeIn();
    }
    game.NoFade = false;
    FlushInput();
}

TFadeTick TGameFade::Manage() {
    if (!Active) return TFadeTick::NoEnd;
    int key = FirstKeyHit();
    int clicked = game_->Mouse.GetMh(1);
    if (clicked > 0 || key != -1) {
        if (!Out) {
            FadeInAborted = true;
            AbortKey = key;
        }
        Finish();
        return TFadeTick::CutShort;
    }
    Counter += Delta;
    CalcRatio();
    FadeChannels();
    if (Counter >= float(Length)) {
        Finish();
        return TFadeTick::RanOut;
    }
    return TFadeTick::NoEnd;
}

void TGameFade::CalcRatio() {
    // With Length 50 and Counter 10 this gives 0.2, which a fade-out turns into 0.8. A Length of 0
    // counts as complete.
    Ratio = Length > 0 ? Counter / float(Length) : 1.0f;
    Ratio = std::clamp(Ratio, 0.0f, 1.0f);
    if (Out) Ratio = 1.0f - Ratio;
}

void TGameFade::FadeChannels() {
    if (!plat::hasBackend()) return;
    plat::Mixer& m = plat::backend().mixer();
    TGameAudio& audio = game_->Audio;
    // Ratio scales the user's volume: halfway through a fade at volume 80 the gain is 0.5 * 80 /
    // 100 = 0.4.
    if (Channel != 0) m.setGain(Channel, Ratio * float(audio.GetMusicVolume()) / 100.0f);
    if (Channel2) audio.GameChannelSetGain(Channel2, Ratio * float(audio.SoundVolume) / 100.0f);
    if (audio.SpeechChannel != 0) m.setGain(audio.SpeechChannel, Ratio * float(audio.SpeechVolume) / 100.0f);
}

void TGameFade::Draw() {
    if (!Active || !plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    r.setColor(0, 0, 0);
    r.setAlpha(1.0f - Ratio);
    r.drawRect(0, 0, float(ScreenWidth), float(ScreenHeight));
    r.setAlpha(1.0f);
    r.setColor(255, 255, 255);
}

bool TGameFade::GetDone() {
    if (!Done) return false;
    Done = false;
    return true;
}
