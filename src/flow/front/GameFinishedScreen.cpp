/*
 * Runs the finale as a chain of timers. Load builds three strip cartoons, the mask and five
 * timers, all at rest; PostFadeIn starts the cartoons and the scene timer, and from there Manage
 * starts each timer when the one before it ends. Draw keeps no progress of its own: it reads the
 * timers' Active, Finished and ratio to place the mask, close the iris and bring up the words. The
 * OK menu is checked in each tick, so the player can leave at any stage, and Close hands over to
 * the title.
 */
#include "flow/front/GameFinishedScreen.h"

#include "app/Game.h"
#include "app/LoadingDisplay.h"
#include "app/Resources.h"
#include "flow/save/GameDialogs.h"
#include "platform/Backend.h"
#include "play/PlayProgress.h"
#include "ui/Button.h"
#include "ui/Menu.h"

namespace {

constexpr int kFramesPerSecond = 12;
constexpr float kHalfW = 400.0f, kHalfH = 300.0f; // the mask is drawn as the screen's size

std::unique_ptr<TIntroAnim> strip(int n) {
    auto a = TIntroAnim::Create(Game.ImagePath + "outro/");
    // The strips end a tick before the mask flies in; their last frame stays under it, so
    // that the iris closes on Nib and not on an empty hill.
    a->HideWhenFinished = false;
    // Init takes the number of frames from the sections read here, so this must come first; each
    // of the three cartoons has its own numbered list.
    a->ReadAnimData(Game.ImagePath + "outro/AnimStripInstructions" + std::to_string(n) + ".csv");
    a->Init(1, kFramesPerSecond);
    return a;
}

} // namespace

void TGameFinishedScreen::Load() {
    if (Game.LoadingScreen) Game.LoadingScreen->DrawLoading(1);
    Game.Audio.MusicLoad("outro.ogg", 0);
    ImageLoad("outro/finale_bg_hill.jpg", 0, 1);
    Anim1 = strip(1);
    Anim2 = strip(2);
    Anim3 = strip(3);
    // The last argument puts the mask's handle in its middle: DrawIris places it by its centre and
    // scales it about that point.
    Mask = TGameImage::Create(Game.ImagePath + "outro/mask.png", plat::IMG_DEFAULT_FLAGS, 1);
    if (Mask) Mask->Precache();
    CircleAnim1 = TAnimation::Create(kSceneMs);
    CircleAnim2 = TAnimation::Create(kMaskInMs);
    CircleAnim3 = TAnimation::Create(kMaskRestMs);
    // LeaveActive keeps Active set after the end, so code that tells a running iris from a closed
    // one must test Finished before Active.
    CircleAnim4 = TAnimation::Create(kIrisMs, {.LeaveActive = true});
    EndWords = TAnimation::Create(kEndWordsMs, {.LeaveActive = true});

    auto menu = TMenu::Create("buttonMO", "buttonclick", 0.0f, 0.0f, 0);
    if (TButton* ok = AddMenuOKButton(Resources, *menu, "")) ok->MoveTo(ok->x, ok->y + 10.0f);
    // The widget list owns the menu from here on; Menu is just a pointer into it, which Kill
    // clears.
    Menu = &AddWidget(std::move(menu));
    Game.FadeMusic = false;
    Leaving = false;
}

void TGameFinishedScreen::Start() {
    TWidgetScreen::Start();
    Game.Audio.MusicPlay(1, 0);
    Game.IgnoreEscapeKey = true; // Esc presses OK, below
    Game.GameFade.FadeIn(kFadeInMs);
    Game.FixedRateLogic.Init(); // the loading took its time
}

// The cartoons and the scene timer must start in the same tick, as the mask is timed to the end of
// the cartoons. During the fade-in the cartoons are visible but not active, so they stand on their
// first frame.
void TGameFinishedScreen::PostFadeIn() {
    for (TIntroAnim* a : {Anim1.get(), Anim2.get(), Anim3.get()})
        if (a) a->Start();
    if (CircleAnim1) CircleAnim1->Start();
}

// One tick of the timeline. Counted from the end of the fade-in, the mask flies in at 6417 ms,
// rests from 7000, begins to close at 7833 and is shut at 8666, give or take the rounding to
// ticks. The timers are managed in chain order, so one started here gets its first tick at once.
void TGameFinishedScreen::Manage(TInputSnapshot& input) {
    for (TIntroAnim* a : {Anim1.get(), Anim2.get(), Anim3.get()})
        if (a) a->Manage();
    if (CircleAnim1 && CircleAnim1->Manage() == 1) CircleAnim2->Start();
    if (CircleAnim2 && CircleAnim2->Manage() == 1) CircleAnim3->Start();
    if (CircleAnim3 && CircleAnim3->Manage() == 1) CircleAnim4->Start();
    if (CircleAnim4) CircleAnim4->Manage();
    if (EndWords) {
        // Closed() stays true for good, so the two other tests see to it that the words are
        // started just once.
        if (Closed() && !EndWords->Active && EndWords->Finished != 1) EndWords->Start();
        EndWords->Manage();
    }
    if (Menu && OKMenuLeaves(*Menu, input, Leaving)) Close();
}

TScreen* TGameFinishedScreen::TitleScreen() const {
    return PlayProgress().TitleScreen();
}

void TGameFinishedScreen::Close() {
    // A fade still running keeps its destination; the next press tries again.
    if (Leaving || Game.Fading()) return;
    // Leaving takes the result of the change: if it is refused, the flag stays false and the
    // button goes on working.
    Leaving = Game.ChangeScreen(TitleScreen(), {.FadeMusic = true});
}

// Painted from back to front. The menu comes after the iris and the words, so the OK button still
// shows on the black screen.
void TGameFinishedScreen::Draw() {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    DrawBackground();
    for (TIntroAnim* a : {Anim1.get(), Anim2.get(), Anim3.get()})
        if (a) a->Draw(0.0f, 0.0f);
    DrawIris();
    DrawEndWords();
    r.resetState();
    r.setBlend(plat::Blend::Alpha);
    if (Menu) Menu->Draw();
    r.resetState();
}

// Draws whichever stage the mask has reached: flying in, resting at full size, or shrinking as the
// iris. Without a mask picture the first two draw nothing, but the black of the iris still closes.
void TGameFinishedScreen::DrawIris() {
    plat::Renderer& r = plat::backend().renderer();
    const plat::Image* mask = Mask && Mask->image ? Mask->image.get() : nullptr;
    if (CircleAnim2 && CircleAnim2->Active && mask) {
        // At k = 1 the mask is twice its size, fully clear and centred at (150, 600); at k = 0.5
        // it is 1.5 times its size at (275, 450); at k = 0 it fills the screen from (400, 300),
        // just where the resting stage draws it.
        const float k = CircleAnim2->GetRatio(); // 1 at its start, 0 at its end
        r.setScale(1.0f + k, 1.0f + k);
        r.setAlpha(CircleAnim2->GetRatioInv());
        r.drawImage(*mask, kHalfW - 250.0f * k, kHalfH + 300.0f * k);
        r.setScale(1.0f, 1.0f);
        r.setAlpha(1.0f);
    }
    if (CircleAnim3 && CircleAnim3->Active && mask) r.drawImage(*mask, kHalfW, kHalfH);
    if (!CircleAnim4) return;
    r.setColor(0, 0, 0);
    if (CircleAnim4->Finished == 1) {
        r.drawRect(0.0f, 0.0f, float(ScreenWidth), float(ScreenHeight));
    } else if (CircleAnim4->Active) {
        // The scale c runs from 0.97 down to 0.02. The centre moves as if the picture shrank
        // around the iris point, which therefore stays still: at c = 0.5 the centre is (443,
        // 224.5), halfway between the screen's middle and (486, 149).
        const float c = 0.02f + 0.95f * CircleAnim4->GetRatio();
        const float cx = kHalfW + (kIrisX - kHalfW) * (1.0f - c);
        const float cy = kHalfH + (kIrisY - kHalfH) * (1.0f - c);
        if (mask) {
            // The draw colour tints pictures too, so the mask needs white, and the bars below need
            // black again.
            r.setColor(255, 255, 255);
            r.setScale(c, c);
            r.drawImage(*mask, cx, cy);
            r.setScale(1.0f, 1.0f);
            r.setColor(0, 0, 0);
        }
        // What the shrunken mask leaves open, each one pixel into its edge.
        const float left = cx - kHalfW * c + 1.0f, top = cy - kHalfH * c + 1.0f;
        // At c = 0.5 the open rectangle runs from 244 to 642 across and from 75.5 to 373.5 down.
        // The pixel of overlap keeps a bright seam from showing between mask and bars.
        const float right = cx + kHalfW * c - 1.0f, bottom = cy + kHalfH * c - 1.0f;
        r.drawRect(0.0f, 0.0f, left, float(ScreenHeight));
        r.drawRect(0.0f, 0.0f, float(ScreenWidth), top);
        r.drawRect(right, 0.0f, float(ScreenWidth) - right, float(ScreenHeight));
        r.drawRect(0.0f, bottom, float(ScreenWidth), float(ScreenHeight) - bottom);
    }
    r.setColor(255, 255, 255);
}

void TGameFinishedScreen::DrawEndWords() {
    if (!EndWords || !(EndWords->Active || EndWords->Finished == 1) || !Resources.GameText) return;
    plat::Renderer& r = plat::backend().renderer();
    // Finished comes first because LeaveActive leaves the timer active: once done, the words stand
    // at full strength.
    const float a = EndWords->Finished == 1 ? 1.0f : EndWords->GetRatioInv();
    r.resetState();
    r.setBlend(plat::Blend::Alpha);
    r.setAlpha(a);
    if (Resources.FontLoungy60) {
        r.setColor(255, 210, 63);
        Resources.FontLoungy60->DrawAligned(Resources.GameText->FindString("Finale The End"), double(kHalfW),
                                            230.0, 1, {.RoundX = true, .RoundY = true});
    }
    if (Resources.FontAbadiSmall) {
        r.setColor(255, 255, 255);
        Resources.FontAbadiSmall->DrawAligned(Resources.GameText->FindString("Finale Thanks"), double(kHalfW),
                                              330.0, 1, {.RoundX = true, .RoundY = true});
    }
    r.resetState();
}

// Safe to run on a partly loaded screen, as each cartoon is tested before use. The menu itself
// belongs to the widgets, so just the pointer is dropped here.
void TGameFinishedScreen::Kill() {
    for (auto* a : {&Anim1, &Anim2, &Anim3}) {
        if (*a) (*a)->Kill();
        a->reset();
    }
    CircleAnim1.reset();
    CircleAnim2.reset();
    CircleAnim3.reset();
    CircleAnim4.reset();
    EndWords.reset();
    Mask.reset();
    Menu = nullptr;
    TWidgetScreen::Kill();
}
