/*
 * Plays the intro, or passes straight over it, and then loads the game's resources and moves on.
 * Load prepares the pictures, sounds and timeline if the intro is to be shown; Start runs the
 * splashes and the fade-in; Manage then ticks the timeline, which says when the cartoon and its
 * speech begin and when all is over. The natural end, a skip, Esc and a switched-off intro all go
 * through Close and then Leave, with ClosedOnce keeping that to a single pass. Draw chooses its
 * picture from the timeline step that is active.
 */
#include "flow/front/IntroScreen.h"

#include "app/ChannelArray.h"
#include "app/DevSeams.h"
#include "app/Game.h"
#include "app/LoadingDisplay.h"
#include "app/Resources.h"
#include "app/Utility.h"
#include "board/BoardHost.h"
#include "flow/ResourceLoading.h"
#include "flow/front/SplashScreen.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "ui/LoadingScreen.h"

namespace {

constexpr int kEnter = 13, kSpace = 32;

TGameImagePtr picture(const std::string& file, int midHandle, bool precache) {
    TGameImagePtr image = TGameImage::Create(Game.ImagePath + file, plat::IMG_DEFAULT_FLAGS, midHandle);
    if (image && precache) image->Precache();
    return image;
}

} // namespace

// The extension is compared in capitals, so "anna.dat" counts, while a file called just ".dat" is
// too short to.
bool TIntroScreen::AnyProfile() {
    for (const std::string& file : plat::listFolder(Game.ProfilePath, true, false))
        if (file.size() > 4 && UpperAscii(file.substr(file.size() - 4)) == ".DAT") return true;
    return false;
}

void TIntroScreen::Load() {
    Game.Mouse.Off();
    if (Game.LoadingScreen) Game.LoadingScreen->DrawLoading(1);
    // The flags are set afresh on each load, since a ClosedOnce left from an earlier showing would
    // stop Manage at its first line.
    ClosedOnce = false;
    SkipPending = false;
    Loads = 0;
    FirstRun = false;
    Shown = Game.IntroShow == 1;
    if (Shown) LoadAnim();
    CallOuts.Load();
}

// Called just when the intro is shown, so the members set here can be null elsewhere and are
// tested before use.
void TIntroScreen::LoadAnim() {
    Game.Audio.MusicLoad("intro.ogg", 1);
    ClickSound = Resources.SoundOrNull("Buttonclick");
    IntroSpeech = TGameSound::Create(Game.SoundPath + "Intro/IntroSpeech.ogg", 0);
    ProjectorSound = TGameSound::Create(Game.SoundPath + "Intro/projector_quiet.ogg", SOUND_LOOP);
    ProjectorChannel = TGameChannel::Create();
    // Silent until the fade-in brings it up with the picture.
    ProjectorSound->volume = 0.0f;
    ProjectorSound->PlayInChannel(ProjectorChannel->Channel, 0.0f);
    ProjectorSound->volume = 1.0f;

    ClassRoom = picture("Intro/Classroom.png", 0, true);
    Backdrop = picture("Intro/Backdrop.png", 0, true);
    LoadingScreen = picture("Intro/LoadingScreen.png", 0, false);
    NibLogo = picture("Intro/NibLogo.png", 1, true);
    FlickerImage = picture("Intro/Flicker.png", 0, true);
    Game.FixedRateLogic.Init();

    IntroAnim = TIntroAnim::Create(Game.ImagePath + "intro/");
    IntroAnim->ReadAnimData(Game.ImagePath + "intro/AnimStripInstructions.csv");
    // Must follow ReadAnimData, which supplies the sections that the length is worked out from.
    IntroAnim->Init(1, kFramesPerSecond);
    Timeline.Create();
}

// The splashes come before the fade-in, so the intro starts once they are done. With the intro
// switched off, the resources are loaded right here and the screen is left at once.
void TIntroScreen::Start() {
    TWidgetScreen::Start();
    if (Game.PortalSplash == 1) ShowPortalSplash(kSplashIn, SplashFullMs, kSplashOut, 0);
    if (Game.Fade == 1)
        ShowSplash(Game.DataPrefix + "Data/studioslogo.jpg", "", true, false, kSplashIn, SplashFullMs,
                   kSplashOut);
    if (Shown) {
        Timeline.Start();
        Game.Audio.MusicPlay(1, 0);
        Game.Mouse.Off();
        // The classroom and the hum rise together; the intro stands still meanwhile.
        Game.GameFade.FadeIn(kFadeInMs, ProjectorChannel.get());
        // With no profile yet the intro has to be watched: Esc is ignored, and FirstRun blocks the
        // skip by key, by click and by a broken-off fade-in.
        if (!AnyProfile()) {
            Game.IgnoreEscapeKey = true;
            FirstRun = true;
        }
    } else {
        Close(false);
        Leave();
    }
    // The splashes and the loading took real time, so the fixed-rate logic is set up anew before
    // the first tick.
    Game.FixedRateLogic.Init();
}

void TIntroScreen::PostFadeIn() {
    // Skipped in the next tick, outside the fade's own bookkeeping.
    if (Game.GameFade.FadeInAborted && !FirstRun) SkipPending = true;
}

// Esc leaves like a skip but without the click sound. FadeMusic has to be cleared before Leave
// asks for the change of screen.
void TIntroScreen::SetEscDestination() {
    if (ClosedOnce) return; // already on its way to the loading
    Close(true);
    Game.FadeMusic = false;
    Leave();
}

int TIntroScreen::Logic() {
    TScreen::Logic();
    CaptureInput();
    Manage(Input);
    return 0;
}

// One tick. The order matters: a pending skip goes before the timeline, and the timeline's step is
// dealt with before fresh input. Close releases IntroAnim, so nothing after it may use the
// cartoon.
void TIntroScreen::Manage(TInputSnapshot& input) {
    if (ClosedOnce) return;
    if (SkipPending) {
        Skip();
        return;
    }
    if (!Shown || !IntroAnim) return;
    const TIntroTimeline::TStep step = Timeline.Tick(*IntroAnim);
    if (step.ClassroomHeld && ProjectorChannel) Game.Audio.SpecialChannel = ProjectorChannel->Channel;
    // A negative share means the timeline leaves the hum alone. Otherwise the gain follows the
    // player's setting: a share of 0.5 at a sound volume of 80 gives 0.4.
    if (const float share = Timeline.ProjectorShare(); share >= 0.0f && ProjectorChannel)
        ChannelSetGain(ProjectorChannel->Channel, share * float(Game.Audio.SoundVolume) / 100.0f);
    ReportSection();
    if (step.CartoonStarts) {
        // The speech has no setting of its own here and takes over the sound volume. It must start
        // in the same tick as the cartoon, as the labels appear by frame number and would drift
        // from the voice.
        Game.Audio.SpeechVolume = Game.Audio.SoundVolume;
        Game.Audio.SpeechPlay(IntroSpeech.get(), true);
    }
    // The end of the intro and a skip in the same tick close it once.
    if (step.Ended) {
        Close(false);
        Leave();
    }
    if (!FirstRun && (input.MouseHit() || input.KeyHit(kEnter) || input.KeyHit(kSpace))) Skip();
}

// Compares the section's name with the last one reported, so a strip gives one line however many
// ticks it lasts.
void TIntroScreen::ReportSection() {
    // For scripts: the strip the cartoon has reached, once as it starts.
    if (IntroAnim->Active != 1) return;
    const int frame = IntroAnim->GetFrame() + 1;
    for (const auto& section : IntroAnim->Sections)
        if (frame >= section->Layout.StartFrame && frame <= section->Layout.EndFrame &&
            section->Layout.File != ReportedSection) {
            ReportedSection = section->Layout.File;
            DevSeams().Line("intro section " + ReportedSection);
        }
}

void TIntroScreen::Skip() {
    SkipPending = false;
    if (ClosedOnce) return;
    // Played before Close, which does not return until the resources are loaded; after it, the
    // click would come late.
    if (ClickSound && Game.Audio.Channels)
        Game.Audio.Channels->PlayGameSound(*ClickSound, nullptr, 1.0f, 0.0f);
    Close(true);
    Leave();
}

// Ends the intro and loads the resources, once. The hum and the cartoon are let go first, so the
// projector does not run on through the loading. The speech is cut just for a skip; at the natural
// end it may finish by itself, until Kill.
void TIntroScreen::Close(bool skipped) {
    if (ClosedOnce) return;
    ClosedOnce = true;
    if (skipped) Game.Audio.SpeechStop();
    if (Shown) {
        if (ProjectorChannel) {
            // The music switch must forget this voice before its channel goes, or it would hold on
            // to one that is no longer ours. Another screen's voice is left alone.
            if (Game.Audio.SpecialChannel == ProjectorChannel->Channel) Game.Audio.SpecialChannel = 0;
            ProjectorChannel->Kill();
            ProjectorChannel.reset();
        }
        ProjectorSound.reset();
        if (IntroAnim) IntroAnim->Kill();
        IntroAnim.reset();
    }
    ++Loads;
    if (Loading) LoadAllResources(*Loading, Resources);
    Game.NoFade = true; // the change to the loading screen is instant
}

// Callers run Close first, which loads the resources and sets NoFade for this change.
void TIntroScreen::Leave() {
    Game.ChangeScreen(Destination, {.AtOnce = true});
}

void TIntroScreen::Draw() {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.resetState();
    r.setBlend(plat::Blend::Solid);
    // The timeline's steps are created in LoadAnim, so without the intro there may be none to look
    // at; the screen is then plain black.
    if (!Shown || !Timeline.Hold1) {
        r.clear();
        return;
    }
    // The steps are tested in the order they play, and the first two return early: the classroom
    // alone, then the crossfade to the backdrop, and after that the cartoon with whatever lies
    // over it.
    if (Timeline.Hold1->Active) {
        if (ClassRoom) ClassRoom->Draw(0, 0);
        r.resetState();
        return;
    }
    // Drawn every frame, so from the effects' source: the rules' never hangs on the frame rate.
    const bool flicker = !Game.Paused && EffectsRandom().RandomRange(1, 100) <= 50;
    // The projector's flicker: about half the frames are drawn slightly dimmer. A paused game
    // keeps to the dim value and so stands steady.
    const float cartoonAlpha = flicker ? 1.0f : 0.92f;
    if (Timeline.CrossFade1->Active) {
        if (ClassRoom) ClassRoom->Draw(0, 0);
        r.setBlend(plat::Blend::Alpha);
        // Halfway up, at 0.5, the backdrop is drawn at 0.5 or, in a dim frame, at 0.49.
        r.setAlpha(Timeline.CrossFade1->GetRatioInvSine() * (flicker ? 1.0f : 0.98f));
        if (Backdrop) Backdrop->Draw(0, 0);
        // The cartoon's first picture comes up with the backdrop.
        if (IntroAnim && !IntroAnim->Sections.empty()) {
            // Drawn straight from the first section at the offsets DrawCartoon uses, so the
            // picture does not jump when the cartoon takes over.
            const TIntroSection& first = *IntroAnim->Sections.front();
            if (first.Image && first.Image->image)
                r.drawImage(*first.Image->image, float(first.Layout.X + XOFFSET),
                            float(first.Layout.Y + YOFFSET), 0);
        }
        r.resetState();
        return;
    }
    if (Backdrop) Backdrop->Draw(0, 0);
    r.setBlend(plat::Blend::Alpha);
    if (flicker && FlickerImage) FlickerImage->Draw(18, 13);
    DrawCartoon(cartoonAlpha);
    r.setAlpha(1.0f);
    if (Timeline.CrossFade2->Active && LoadingScreen) {
        r.setAlpha(Timeline.CrossFade2->GetRatioInv());
        LoadingScreen->Draw(0, 0);
        r.setAlpha(1.0f);
    }
    if (Timeline.LogoAnim->Active && NibLogo) {
        // The logo grows from nothing to full size around its middle, which is its handle. Adding
        // half its width and height puts its top left corner at (244, 25) once k reaches 1.
        const float k = Timeline.LogoAnim->GetRatioInv();
        r.setScale(k, k);
        NibLogo->Draw(244.0f + NibLogo->w2, 25.0f + NibLogo->h2);
        r.setScale(1.0f, 1.0f);
    }
    r.resetState();
}

void TIntroScreen::DrawCartoon(float alpha) const {
    if (!IntroAnim) return;
    plat::backend().renderer().setAlpha(alpha);
    IntroAnim->Draw(float(XOFFSET), float(YOFFSET));
    // Labels show just while the cartoon runs, in the alpha set above, so they flicker with it.
    if (IntroAnim->Active == 1) CallOuts.Draw(IntroAnim->GetFrame() + 1, float(XOFFSET), float(YOFFSET));
}

// Repeats the releases of Close, because the screen can be taken down without having gone through
// it; the null tests make a second pass do nothing. The mouse pointer, switched off in Load, comes
// back at the very end.
void TIntroScreen::Kill() {
    TWidgetScreen::Kill();
    Game.Audio.SpeechStop();
    if (ProjectorChannel) {
        if (Game.Audio.SpecialChannel == ProjectorChannel->Channel) Game.Audio.SpecialChannel = 0;
        ProjectorChannel->Kill();
        ProjectorChannel.reset();
    }
    ClickSound.reset();
    IntroSpeech.reset();
    ProjectorSound.reset();
    if (IntroAnim) IntroAnim->Kill();
    IntroAnim.reset();
    CallOuts.Kill();
    ClassRoom.reset();
    Backdrop.reset();
    LoadingScreen.reset();
    NibLogo.reset();
    FlickerImage.reset();
    Game.Mouse.On();
}
