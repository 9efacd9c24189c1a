// The heads-up display: its pictures and sounds, the panels and what they show, the
// slide-out of the panels in the success outro, and the tick that runs its parts.
#include "play/hud/HUD.h"

#include <algorithm>
#include <cmath>

#include "app/ChannelArray.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "app/TextDraw.h"
#include "app/Utility.h"
#include "board/BoardEffects.h"
#include "board/BoardHost.h"
#include "board/Disease.h"
#include "board/GameGrid.h"
#include "board/Powerup.h"
#include "platform/Backend.h"
#include "play/LevelState.h"
#include "play/PlayProgress.h"
#include "play/Player.h"
#include "play/hud/HUDSound.h"
#include "ui/Button.h"

namespace {

// One cycle is 667 + 334 = 1001 ms, so the words come up about five times in the 5000 ms.
constexpr int CoinFlashMs = 5000, CoinFlashOnMs = 667, CoinFlashOffMs = 334;
constexpr float LevelLineScale = 0.9f;
constexpr float DoneCaptionScale = 0.85f;
// Draw puts that panel at x 485, so this leaves 7 pixels between them and has to move along with
// it.
constexpr float CountdownRight = 478.0f; // just left of the "Done" panel

TGameImagePtr PanelImage(const char* file) {
    return TGameImage::Create(Game.ImagePath + "HUD/panels/" + file, plat::IMG_DEFAULT_FLAGS, 0);
}

// From a loaded bank a missing name is the bank's report; without one (tests that need
// no pictures) the picture is simply absent. So it is with the sounds.
void Precache(const TGameImagePtr& img) {
    if (img) img->Precache();
}

// A missing picture or backend is skipped silently, so callers need no checks of their own before
// drawing.
void DrawAt(const TGameImagePtr& img, float x, float y, int frame = 0) {
    if (img && img->image && plat::hasBackend())
        plat::backend().renderer().drawImage(*img->image, x, y, frame);
}

// A missing picture counts as 0 pixels high, so the layout sums that use it still work.
int Height(const TGameImagePtr& img) {
    return img ? img->h : 0;
}
int Width(const TGameImagePtr& img) {
    return img ? img->w : 0;
}

// What the level line says for the power-up in hand, by type ("" for slide mode).
const char* const HeldPowerupText[powerup::Count] = {"Shot To Health Text", "Varnholt Oil Text", "",
                                                     "Leech Text",          "Bug Zapper Text",   "Adsec Text",
                                                     "Crud Buster Text",    "Cauterizer Text"};

// Text in a bitmap font at `scale`; without fonts loaded (tests) in the built-in font,
// so that a recording renderer still sees what is written.
void HudText(const TBitmapFontPtr& font, const std::string& text, float x, float y, int alignment,
             float scale) {
    if (!font) {
        DrawTextAligned(text, x, y, 0, alignment, 1);
        return;
    }
    // The font is shared, so its scale is multiplied for this one text and put back afterwards;
    // otherwise later texts would come out at the wrong size.
    const double saved = font->ScaleFactor;
    font->ScaleFactor = saved * double(scale);
    font->DrawAligned(text, x, y, alignment, {.RoundX = true, .RoundY = true});
    font->ScaleFactor = saved;
}

float HudTextWidth(const TBitmapFontPtr& font, const std::string& text) {
    return font ? float(font->StringWidth(text)) : float(CurrentImageFont().Width(text));
}

bool EditorOrTestPlay() {
    return BoardEditor().EditorIsCurrent() || PlayProgress().TestingLevel();
}

} // namespace

// --- making and releasing ---

std::unique_ptr<THUD> THUD::Create(ILevelState& level, TGameGrid& grid, TPlayer& player,
                                   const TResources& resources) {
    // Load has to come before Init, which measures the TextBugs and TextGunk strings that Load
    // fetches.
    auto hud = std::make_unique<THUD>(level, grid, player, resources);
    hud->Load();
    hud->Init();
    // The hook holds a bare pointer and does not keep the display alive. Kill clears it, so Kill
    // has to run before the display is destroyed.
    Game.PausedUserFunction = [display = hud.get()] { display->PausedUserFunction(); };
    return hud;
}

void THUD::Load() {
    GoalPanel = PanelImage("GoalPanel.png");
    PowerupPanel = PanelImage("PowerupPanel.png");
    LevelNamePanel = PanelImage("LevelNamePanel.png");
    ScorePanel = PanelImage("ScorePanel.png");
    TopClamp = PanelImage("TopClamp.png");
    BottomClamp = PanelImage("BottomClamp.png");
    DoneButtonPanel = PanelImage("DoneButtonPanel.png");
    // Relaxed reads the grid's time limit, so the grid must have it by now. In timed play the
    // picture stays null, which Precache and DrawAt both accept.
    if (Relaxed())
        RelaxedImage = TGameImage::Create(Game.ImagePath + "HUD/Relaxed.png", plat::IMG_DEFAULT_FLAGS, 0);
    TipArrowDown = TGameImage::Create(Game.ImagePath + "HUD/TipArrowDown.png", plat::IMG_DEFAULT_FLAGS, 1);
    TipArrowUp = TGameImage::Create(Game.ImagePath + "HUD/TipArrowUp.png", plat::IMG_DEFAULT_FLAGS, 1);
    for (const TGameImagePtr* img : {&GoalPanel, &PowerupPanel, &LevelNamePanel, &TopClamp, &BottomClamp,
                                     &DoneButtonPanel, &RelaxedImage, &TipArrowDown, &TipArrowUp})
        Precache(*img);

    RedLightImage = Resources.LoadedImage("RedLight");
    GreenLightImage = Resources.LoadedImage("GreenLight");
    TimerEmpty = Resources.LoadedImage("TimerEmpty");
    TimerFull = Resources.LoadedImage("TimerFull");
    TimerTopLayer = Resources.LoadedImage("TimerTopLayer");
    TimerTip = Resources.LoadedImage("TimerTip");
    CauterizerFlame = Resources.LoadedImage("torch_flame");
    CauterizerGaugeEmpty = Resources.LoadedImage("gauge_empty");
    CauterizerGaugeFull = Resources.LoadedImage("gauge_full");
    for (const TGameImagePtr* img :
         {&RedLightImage, &GreenLightImage, &TimerEmpty, &TimerFull, &TimerTopLayer, &TimerTip,
          &CauterizerFlame, &CauterizerGaugeEmpty, &CauterizerGaugeFull})
        Precache(*img);
    TPowerup::Load(Resources);

    SoundGoalMetBugs = Resources.LoadedSound("goal complete bugs");
    SoundGoalMetGunk = Resources.LoadedSound("goal complete gunk");
    SoundTimeLowBeep = Resources.LoadedSound("time low tick");
    PowerupBar.Load();
    SoundCauterizer = Resources.LoadedSound("blowtorch loop");
    SoundBugZapper = Resources.LoadedSound("Bug Zapper");
    SoundSyringe = Resources.LoadedSound("Syringe");
    SoundDropper = Resources.LoadedSound("Varnholt Oil");
    SoundBite = Resources.LoadedSound("bite");
    SoundHammer = Resources.LoadedSound("Hammer Swing");
    SoundAdsecOpen = Resources.LoadedSound("Adsec Open");
    SlideMode.Load();

    TextGunk = Resources.TextOrKeyWhenBlank("Gunk");
    TextBugs = Resources.TextOrKeyWhenBlank("Bugs");
}

void THUD::Init() {
    // The left edge of the time gauge at rest, 49 pixels in from the right side of the screen;
    // DrawTime adds the slide-out to it.
    TimeXValue = ScreenWidth - 49;
    ClearCounters();
    TPowerup::InitArray();
    PowerupBar.CreateToolTip();
    // The wider of the two labels plus a gap of 5, so that both numbers start in one column.
    // Labels 40 and 46 wide give 51, which puts the numbers at x + 12 + 51 = x + 63.
    GoalTextWidth = 5 + int(std::max(HudTextWidth(Resources.FontAbadiSmall, TextBugs + ":"),
                                     HudTextWidth(Resources.FontAbadiSmall, TextGunk + ":")));
    Torch.Init();
    Flasher.reset();
    TipList.Kill();
}

void THUD::Kill() {
    // Only pictures that Load created for the display itself are let go here; those taken from the
    // resource bank keep their pointers.
    for (TGameImagePtr* img : {&GoalPanel, &PowerupPanel, &LevelNamePanel, &ScorePanel, &TopClamp,
                               &BottomClamp, &DoneButtonPanel, &RelaxedImage, &TipArrowDown, &TipArrowUp})
        img->reset();
    PowerupBar.ToolTip.Kill();
    Torch.StopCauterizerSound();
    SlideMode.StopTicking();
    Game.PausedUserFunction = nullptr;
    Flasher.reset();
    TipList.Kill();
}

// --- sounds ---

void THUD::PlayBite() {
    PlayOnBoard(Grid, SoundBite, "bite");
}

void THUD::LowTimeBeep(TGameGrid&) {
    PlayOnBoard(Grid, SoundTimeLowBeep, "time low tick");
}

// --- the tick ---

void THUD::Manage(TInputSnapshot& input) {
    // The glow advances only in mode 0 and stands still during slide mode.
    if (Grid.GameMode == 0) PowerupGlowCounter.Manage();
    // LevelLine puts the coin message before everything else, so it has to be dropped here for the
    // line to show anything different.
    if (PowerupBar.ManagePowerupMouseOver(input)) Flasher.reset();
    SlideMode.ManageGameMode();
    if (Flasher && Flasher->Manage() == 1) Flasher.reset();
    ManageTips();
}

void THUD::StartCoinFlash() {
    // A call during a running flash replaces it, so the full 5000 ms start again.
    Flasher = TFlasher::Create(CoinFlashMs, CoinFlashOnMs, CoinFlashOffMs, 0);
}

// --- where things are ---

float THUD::GetPanelRatio() const {
    if (BoardEditor().EditorIsCurrent() || !Level.OutroRunning()) return 0.0f;
    const float counter = Level.OutroCounter();
    if (counter > Game.CalcAnimLength(1500)) return 0.0f;
    // The share grows as the counter falls and is not capped at 1. If CalcAnimLength left its
    // argument unchanged, a counter of 1500 would give 0, 1250 would give 0.5, 1000 would give 1
    // and 0 would give 3, by which time the panels are far past the edge.
    return 1.0f - (counter - Game.CalcAnimLength(1000)) / Game.CalcAnimLength(500);
}

float THUD::GetTimeX() const {
    // The place at rest, without the slide-out, which DrawTime adds itself. The halving is done in
    // whole numbers: a width of 37 adds 18.
    return float(TimeXValue + Width(TimerEmpty) / 2);
}

float THUD::GetTimeY() const {
    // 105 is TIME_Y (90) plus the 15 pixels by which DrawTime sets the filling into the gauge, so
    // the text starts at the filling's lower end. A change to either number has to be made here
    // too.
    return float(Height(TimerFull) + 105);
}

float THUD::TimeBarBottom() const {
    // The lower clamp stands 6 pixels up the bar's picture (DrawTime).
    return float(TIME_Y + Height(TimerEmpty) - 6 + Height(BottomClamp));
}

// --- drawing ---

void THUD::Draw() {
    // The drawing methods below call plat::backend() without a check and rely on this return.
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    r.setAlpha(1.0f);
    r.setColor(255, 255, 255);
    const float ratio = GetPanelRatio();
    // The left panels leave sideways by the goal panel's width and the top ones upward by the
    // score panel's height. With a goal panel 160 wide, a ratio of 0.5 gives xl = -80.
    const float xl = -float(Width(GoalPanel)) * ratio, yt = -float(Height(ScorePanel)) * ratio;
    if (TButton* menu = Level.ScreenButton("Menu")) {
        // The same shift as xl, so the button stays in its place on the goal panel while both
        // slide.
        menu->MoveTo(2.0f - float(Width(GoalPanel)) * ratio, menu->y);
        // Sliding out, the caption moves with the button pixel by pixel.
        if (menu->Caption) menu->Caption->RoundCoords = ratio > 0.0f ? 0 : 1;
    }
    DrawGoal(xl, 0.0f);
    DrawPowerups(xl, float(ScreenHeight - Height(PowerupPanel)));
    DrawScore(float(ScreenWidth - Width(ScorePanel)), yt);
    DrawLevel(203.0f, yt);
    DrawDonePanel(485.0f);
    // The offset is positive here because the gauge stands at the right side and leaves that way.
    DrawTime(float(Width(TimerEmpty)) * ratio, float(TIME_Y));
    // The parts drawn so far may have left another colour or alpha set, which would tint the tips.
    r.setBlend(plat::Blend::Alpha);
    r.setAlpha(1.0f);
    r.setColor(255, 255, 255);
    // The slot's tool tip answers the pointer: it stays readable over a floating tip.
    DrawTips();
    PowerupBar.ToolTip.Draw();
    r.setColor(255, 255, 255);
    r.setAlpha(1.0f);
}

void THUD::DrawGoal(float x, float y) {
    plat::Renderer& r = plat::backend().renderer();
    DrawAt(GoalPanel, x, y);
    r.setColor(255, 255, 255);
    HudText(Resources.FontAbadiSmall, TextGunk + ":", x + 12.0f, y + 18.0f, 0, 1.0f);
    HudText(Resources.FontAbadiSmall, std::to_string(Grid.IceTotal), x + 12.0f + float(GoalTextWidth),
            y + 18.0f, 0, 1.0f);
    DrawAt(Grid.IceTotal == 0 ? GreenLightImage : RedLightImage, x + 119.0f, y + 20.0f);
    HudText(Resources.FontAbadiSmall, TextBugs + ":", x + 12.0f, y + 48.0f, 0, 1.0f);
    // A BugsTotal below zero is written as 0, and the lamp's test with <= turns green for it as
    // well.
    HudText(Resources.FontAbadiSmall, std::to_string(std::max(0, Grid.BugsTotal)),
            x + 12.0f + float(GoalTextWidth), y + 48.0f, 0, 1.0f);
    DrawAt(Grid.BugsTotal <= 0 ? GreenLightImage : RedLightImage, x + 114.0f, y + 50.0f);
}

void THUD::DrawPowerups(float x, float y) {
    DrawAt(PowerupPanel, x, y);
    // A slot may be empty. Each power-up gets the panel's x so that it slides out together with
    // the panel.
    for (const auto& p : Powerups)
        if (p) p->Draw(Grid.Hand, x);
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    r.setAlpha(1.0f);
}

void THUD::DrawScore(float x, float y) {
    DrawAt(ScorePanel, x, y);
    plat::backend().renderer().setColor(255, 255, 255);
    // Only y moves the number with its panel; across, it stays at SCORE_X whatever x is. A score
    // of 1250 reads 001250, and a negative one 000000.
    HudText(Resources.FontAbadiSmall, PadWithZeros(std::to_string(std::max(0, Player.LevelScore)), 6),
            float(SCORE_X), y + float(SCORE_Y), 1, 1.0f);
}

std::string THUD::LevelLine() const {
    // The first case that applies wins. In an off phase the empty string is returned at once, so
    // the line goes blank and does not fall back to the level's name.
    if (Flasher)
        return Flasher->FlashState == 1 ? Resources.TextOrKeyWhenBlank("Pick up the coins") : std::string();
    if (Grid.GameMode == 1) {
        // ModeCounter is in ticks and is rounded up, so 0 shows only once nothing is left. At 16
        // ms a tick, 90 ticks are 1.44 s and read as 02.
        int seconds = int(std::ceil(Grid.ModeCounter * Game.FixedRateLogic.MS / 1000.0f));
        if (Grid.ModeStopped == 1) seconds = 0;
        return Resources.TextOrKeyWhenBlank("slide mode") + " : " +
               PadWithZeros(std::to_string(std::max(0, seconds)), 2);
    }
    // PointerPowType is a slot number despite its name and is turned into a type before the text
    // is looked up. Slide mode's empty key falls through to the level's name.
    if (Grid.Hand.PointerPowType >= 0 && Grid.Hand.PointerPowType < powerup::Count) {
        const char* key = HeldPowerupText[PowerupSlotToType[std::size_t(Grid.Hand.PointerPowType)]];
        if (key[0] != '\0') return Resources.TextOrKeyWhenBlank(key);
    }
    if (EditorOrTestPlay()) return Grid.LevelName;
    // Levels count from 1 and the list from 0, so level 3 takes entry 2. A level outside the list,
    // or one with an empty entry, shows the grid's own name.
    const int level = PlayProgress().CurrentLevel();
    if (level >= 1 && level <= int(LevelDisplayNames.size()) &&
        !LevelDisplayNames[std::size_t(level - 1)].empty())
        return LevelDisplayNames[std::size_t(level - 1)];
    return Grid.LevelName;
}

void THUD::DrawLevel(float x, float y) {
    plat::Renderer& r = plat::backend().renderer();
    DrawAt(LevelNamePanel, x, y);
    const std::string line = LevelLine();
    // The panel is already drawn, so an empty line leaves it bare.
    if (line.empty()) return;
    const float cx = float(ScreenWidth) / 2.0f - 28.0f;
    // The cases follow the order of LevelLine, so that the colour fits the text it chose; change
    // the two together.
    if (Flasher) {
        r.setColor(255, 255, 0);
        HudText(Resources.FontAbadiSmall, line, cx, y + 7.0f, 1, LevelLineScale);
    } else if (Grid.GameMode == 1) {
        // The display font is taller than the name panel and the "Done" panel drops in to
        // the right: the countdown is scaled down to fit between them.
        r.setColor(255, 255, 255);
        const TBitmapFontPtr& font =
            Resources.FontLoungy33 ? Resources.FontLoungy33 : Resources.FontAbadiSmall;
        float scale = LevelLineScale;
        if (font) {
            const float w = float(font->StringWidth(line)), h = float(font->StringHeight(line));
            if (w > 0.0f) scale = std::min(scale, 2.0f * (CountdownRight - cx) / w);
            if (h > 0.0f) scale = std::min(scale, float(Height(LevelNamePanel) - 6) / h);
        }
        HudText(font, line, cx, y + 3.0f, 1, scale);
    } else if (Grid.Hand.PointerPowType >= 0) {
        r.setColor(255, 120, 255);
        HudText(Resources.FontAbadiSmall, line, cx, y + 7.0f, 1, LevelLineScale);
    } else {
        r.setColor(255, 255, 255);
        HudText(Resources.FontAbadiSmall, line, cx, y + 7.0f, 1, LevelLineScale);
    }
    r.setColor(255, 255, 255);
}

void THUD::DrawDonePanel(float x) {
    if (Grid.GameMode != 1) return;
    const float q = Grid.CalcSlideModeRatio();
    // A quarter sine eases the drop: q = 1 gives s = 0 and the panel fully down, q = 0 gives s = 1
    // and the panel just above the screen. At q = 0.5 about 0.71 of its height is still hidden.
    const float s = std::sin((1.0f - q) * 3.14159265f / 2.0f);
    const float y = -float(Height(DoneButtonPanel)) * s;
    DrawAt(DoneButtonPanel, x, y);
    plat::backend().renderer().setColor(255, 255, 255);
    // Centred on the button, which shows it through its glass.
    const std::string caption = Resources.TextOrKeyWhenBlank("Button Done");
    // Measured at the scale it is drawn with, so that half of it can be taken off to centre the
    // caption 23 pixels below the panel's top.
    const float h = Resources.FontAbadiSmall
                        ? float(Resources.FontAbadiSmall->StringHeight(caption)) * DoneCaptionScale
                        : 0.0f;
    HudText(Resources.FontAbadiSmall, caption, 523.0f, y + 23.0f - h / 2.0f, 1, DoneCaptionScale);
    // The button follows the same curve as the panel but ends one pixel further up.
    if (TButton* done = DoneButton()) done->MoveTo(499.0f, (-1.0f - float(Height(DoneButtonPanel))) * s);
}

void THUD::DrawTime(float x, float y) {
    plat::Renderer& r = plat::backend().renderer();
    const float X = x + float(TimeXValue);
    const bool relaxed = Relaxed();
    float f = 1.0f;
    // The share of time left: with a limit of 120 and 30 taken it is 0.75. Relaxed is true for a
    // limit of 0 or less, so the division is never by zero.
    if (!relaxed) f = std::max(0.0f, (Grid.TimeLimit - Player.LevelTimeTaken) / Grid.TimeLimit);
    f = std::min(f, 1.0f);
    // The clamps come first, so the gauge is drawn over their ends.
    DrawAt(TopClamp, X + 13.0f, y - 43.0f);
    DrawAt(BottomClamp, X + 13.0f, y + float(Height(TimerEmpty)) - 6.0f);
    DrawAt(TimerEmpty, X, y);
    if (f > 0.0f && TimerFull && TimerFull->image) {
        // The filling stands on whole rows, so the gauge's picture changes only when it
        // drops by a pixel, not with every tick of the clock.
        const float h = float(TimerFull->h);
        const float rows = std::floor(f * h);
        // The source starts at the same row as the target, so the filling is cut off from above
        // and neither stretched nor shifted. With h = 200 and f = 0.753, 150 rows are drawn from
        // row 50 down.
        const float top = h - rows;
        r.drawImageRect(*TimerFull->image, X + 16.0f, y + 15.0f + top, float(TimerFull->w), rows, 0.0f, top,
                        float(TimerFull->w), rows);
        // The tip rides on the filling's upper edge, starting 5 pixels above it.
        DrawAt(TimerTip, X + 18.0f, y + 10.0f + top);
    }
    DrawAt(TimerTopLayer, X + 9.0f, y + 12.0f);
    if (relaxed) {
        DrawAt(RelaxedImage, X + 15.0f, y + 70.0f);
        return;
    }
    // Rounded up, so 0:00 appears only when no time is left: 59200 ms reads 1:00.
    const int seconds = int(std::ceil(Player.GetTimeLeftMs() / 1000.0f));
    r.setColor(255, 255, 255);
    HudText(Resources.FontAbadiSmall,
            std::to_string(seconds / 60) + ":" + PadWithZeros(std::to_string(seconds % 60), 2),
            x + GetTimeX(), GetTimeY(), 1, 1.0f);
}

bool THUD::Relaxed() const {
    // A layout without a time limit plays as relaxed play does.
    return PlayProgress().Timer() == 0 || Grid.TimeLimit <= 0.0f;
}

TButton* THUD::DoneButton() {
    return Level.ScreenButton("Done");
}

void THUD::PausedUserFunction() {
    // Reached through the hook that Create sets, not from Manage.
    Torch.Paused();
}
