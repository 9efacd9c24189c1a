#include "app/GameFade.h"

#include <algorithm>

#include "app/Game.h"
#include "app/Input.h"
#include "app/Screen.h"
#include "app/Utility.h"
#include "platform/Backend.h"

int TGameFade::Init(float ms, int out, plat::VoiceId channel, int allowAnim, int startCounter,
                    TGameChannel* channel2) {
    if (Active == 1) return 0; // a running fade keeps going
    Length = int(Game.CalcAnimLength(int(ms)));
    Counter = float(startCounter);
    Active = 1;
    Out = out;
    FlushInput();
    Done = 0;
    Channel = channel;
    Channel2 = channel2;
    AllowAnim = allowAnim;
    FadeInAborted = 0;
    FadeCounterBeforeAbort = 0.0f;
    SetToFullOnAbort = 1;
    AbortKey = -1;
    if (out == 1) Game.FadeMusic = 1;
    Ratio = out == 1 ? 1.0f : 0.0f;
    if (startCounter > 0) CalcRatio();
    if (Game.Fade == 0 || Game.NoFade == 1) Finish();
    return 1;
}

void TGameFade::FadeIn(int ms, TGameChannel* channel, const TFadeInOptions& how) {
    Init(float(ms), 0, 0, how.AllowAnim ? 1 : 0, 0, channel);
}

void TGameFade::Finish() {
    Active = 0;
    Done = 1;
    if (Out == 1) {
        Ratio = 0.0f;
    } else {
        if (SetToFullOnAbort == 1) Ratio = 1.0f;
        if (FadeInAborted == 1) FadeCounterBeforeAbort = Counter;
    }
    FadeChannels();
    if (Out == 1) {
        if (Channel2) {
            Game.GameChannelStop(Channel2, Channel2IsGameChannelArray);
            Channel2 = nullptr;
        }
        Game.SpeechStop();
        // Keep the screen black while the next screen loads.
        if (Game.Fade == 1 && Game.NoFade == 0 && plat::hasBackend()) {
            ClearScreen(0, 0, 0);
            if (Game.FadeMouse == 0) Game.Mouse.Draw();
            FlipScreenSynced();
        }
    } else if (Game.CurrentTScreen) {
        Game.CurrentTScreen->PostFadeIn();
    }
    Game.NoFade = 0;
    FlushInput();
}

int TGameFade::Manage() {
    if (Active == 0) return 0;
    int key = FirstKeyHit();
    int clicked = Game.Mouse.GetMh(1);
    if (clicked > 0 || key != -1) {
        if (Out == 0) {
            FadeInAborted = 1;
            AbortKey = key;
        }
        Finish();
        return -1;
    }
    Counter += Delta;
    CalcRatio();
    FadeChannels();
    if (Counter >= float(Length)) {
        Finish();
        return 1;
    }
    return 0;
}

void TGameFade::CalcRatio() {
    Ratio = Length > 0 ? Counter / float(Length) : 1.0f;
    Ratio = std::clamp(Ratio, 0.0f, 1.0f);
    if (Out == 1) Ratio = 1.0f - Ratio;
}

void TGameFade::FadeChannels() {
    if (!plat::hasBackend()) return;
    plat::Mixer& m = plat::backend().mixer();
    if (Channel != 0) m.setGain(Channel, Ratio * float(Game.GetMusicVolume()) / 100.0f);
    if (Channel2) Game.GameChannelSetGain(Channel2, Ratio * float(Game.SoundVolume) / 100.0f);
    if (Game.SpeechChannel != 0) m.setGain(Game.SpeechChannel, Ratio * float(Game.SpeechVolume) / 100.0f);
}

void TGameFade::Draw() {
    if (Active == 0 || !plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    r.setColor(0, 0, 0);
    r.setAlpha(1.0f - Ratio);
    r.drawRect(0, 0, float(ScreenWidth), float(ScreenHeight));
    r.setAlpha(1.0f);
    r.setColor(255, 255, 255);
}

int TGameFade::GetDone() {
    if (Done == 1) {
        Done = 0;
        return 1;
    }
    return 0;
}
