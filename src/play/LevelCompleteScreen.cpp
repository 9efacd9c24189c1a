// The level result: recording the win, the panel's slide, the table's reveal and counts.
#include "play/LevelCompleteScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ChannelArray.h"
#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Input.h"
#include "app/Resources.h"
#include "app/Utility.h"
#include "board/GameGrid.h"
#include "board/GameParticles.h"
#include "board/VisualEffects.h"
#include "platform/Backend.h"
#include "platform/Renderer.h"
#include "play/LevelSession.h"
#include "play/PlayProgress.h"
#include "ui/DialogButtonStyle.h"

namespace {

constexpr int EscKey = 27;
// Row positions are those of the panel at rest; the slide is added separately through each cell's
// offy.
constexpr float FirstRowY = 134.0f;
constexpr float TitleY = 70.0f;
constexpr double TitleWidth = 470.0; // the panel's band is 520 pixels wide
constexpr int StatSparkles = 50;
// The "BEST!" badge's spikes reach past its box: it stands clear of the value it crowns,
// the divider's end and the row below (the best time's badge, taller than its row, also
// right of the time bonus under it).
constexpr float BadgeGap = 20.0f, BonusGap = 10.0f, TimeBadgeRise = 10.0f;

// The label keys of the table's rows, in their order.
constexpr const char* LevelEndStatLabels[] = {"Time Taken",    "Time Left", "Biggest Combo",   "Level Score",
                                              "Gunk Goal",     "Bugs Goal", "Coins Collected", "Level Cash",
                                              "Items Matched", "Match 4",   "Match 5+",        "Candies Used",
                                              "Best Time",     "Best Score"};
// Counted from the table itself, so Label and CalcWidestLabel follow when a key is added.
constexpr int LabelCount = int(sizeof LevelEndStatLabels / sizeof LevelEndStatLabels[0]);

// The delay before each row appears.
constexpr int RowDelays[TLevelCompleteScreen::MAX_STATS] = {5,   220, 440, 840, 660, 5, 220, 440, 840,
                                                            660, 5,   100, 200, 300, 5, 5,   5};

const TColor Grey(245, 245, 245, 1.0f), White(255, 255, 255, 1.0f), Yellow(255, 255, 100, 1.0f),
    Green(132, 208, 132, 1.0f), Cyan(150, 255, 255, 1.0f), Mauve(207, 147, 174, 1.0f);

// Silently does nothing when the sound was not loaded or there are no game channels.
void PlayOnGameChannels(const TGameSoundPtr& sound, float volume = 1.0f) {
    if (sound && Game.Audio.Channels) Game.Audio.Channels->PlayGameSound(*sound, nullptr, volume, 0.0f);
}

// An amount of cash as the player reads it.
std::string Money(int amount) {
    return PlayProgress().FormatMoney(amount);
}

// The font is shared, so its scale is changed just for the measurement and then put back. Without
// a font the width is 0.
float Width(const TBitmapFontPtr& font, const std::string& text, float scale) {
    if (!font) return 0.0f;
    const double keep = font->ScaleFactor;
    font->ScaleFactor = scale;
    const float w = float(font->StringWidth(text));
    font->ScaleFactor = keep;
    return w;
}

} // namespace

// A started second counts as a whole one: 61200 ms becomes 62000, while 61000 stays as it is.
float TLevelCompleteScreen::RoundUpToSecond(float ms) {
    return float(std::ceil(double(ms) / 1000.0) * 1000.0);
}

// Seconds are padded to two digits, so 125000 ms reads 2:05.
std::string TLevelCompleteScreen::MinSecText(float ms) {
    int minutes = 0, seconds = 0;
    MillisecsToMinSec(ms, minutes, seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
    return text;
}

// An index outside the table gives an empty string instead of reading past its end.
std::string TLevelCompleteScreen::Label(int index) const {
    return index >= 0 && index < LabelCount ? Resources.TextOrKey(LevelEndStatLabels[index]) : std::string();
}

// --- loading and opening ---

void TLevelCompleteScreen::Load() {
    name = "level complete";
    PrecachedMusic.reset();
    // Loaded ahead only when music is on; a null pointer later tells Start to leave the current
    // tune alone.
    if (Game.Audio.Music == 1) PrecachedMusic = LoadMusicChecked(Game.MusicPath + "levelend.ogg");
    PanelImage =
        TGameImage::Create(Game.ImagePath + "LevelComplete/Level_Complete.png", plat::IMG_DEFAULT_FLAGS, 1);
    // The divider and the badge are placed by their top-left corners.
    LineImage = TGameImage::Create(Game.ImagePath + "LevelComplete/line.png", plat::IMG_DEFAULT_FLAGS, 0);
    BestImage = TGameImage::Create(Game.ImagePath + "LevelComplete/best.png", plat::IMG_DEFAULT_FLAGS, 0);
    // A menu left from an earlier load is shut down before its pointer is replaced.
    if (Menu) Menu->Kill();
    Menu = TMenu::Create("buttonMO", "buttonclick", 0.0f, 0.0f, 10);
    if (TButton* ok = AddMenuOKButton(Resources, *Menu, "")) {
        if (ok->Caption) ok->Caption->RoundCoords = 0;
        // The button cannot be used until the panel has arrived, when Logic activates it;
        // AlwaysDraw keeps it visible meanwhile.
        ok->Active = 0;
        ok->AlwaysDraw = true;
        ok->MoveTo(ok->x, float(ScreenHeight - 97));
        // The resting height is kept apart, because SetMenuY adds the slide to it each tick rather
        // than to the button's current place.
        MenuY = ok->y;
    }
    Menu->Precache();
    Unroll = TAnimation::Create(UNROLL_MS);
    ActivateSound = Resources.LoadedSound("screen slide on");
    DeactivateSound = Resources.LoadedSound("screen slide off");
    BonusChannel = 0;
    StatsFont = Resources.FontAbadiSmall;
    if (StatsFont) StatsFont->Precache();
    if (Resources.FontLoungy60) Resources.FontLoungy60->Precache();
    CalcWidestLabel();
    for (int row = 0; row < MAX_STATS; ++row) {
        // LeaveActive keeps a row active after it has landed, which Draw needs in order to go on
        // showing it.
        StatAnims[std::size_t(row)] = TAnimation::Create(ROW_MS, {.LeaveActive = true});
        // The delay goes in front as phase 0, which makes the row's own movement phase 1. Row 4,
        // the score, waits 660 and so starts before the divider in row 3, which waits 840.
        StatAnims[std::size_t(row)]->InsertPhase(RowDelays[row], 0);
    }
    // Unlike the rows, the two counts are not left active at their end: SetScoreStat and
    // SetCashStat take an inactive count as the full amount.
    StatsCount1 = TAnimation::Create(COUNT_MS);
    StatsCount2 = TAnimation::Create(COUNT_MS);
    LevelEndParticles.Clear();
    Game.FadeMusic = false;
    Active = false;
    Leaving = false;
}

// Each label is measured at the size it is drawn in, the two totals in Large and the others in
// Small. The choice goes by the key, so it holds for translated labels too.
void TLevelCompleteScreen::CalcWidestLabel() {
    float widest = 0.0f;
    for (int i = 0; i < LabelCount; ++i) {
        const std::string key = LevelEndStatLabels[i];
        const float scale = key == "Level Score" || key == "Level Cash" ? Large : Small;
        widest = std::max(widest, Width(StatsFont, Label(i), scale));
    }
    WidestLabel = int(widest);
}

// Entry point for the end of a level. The session is kept by pointer, not copied, and has to stay
// alive while the screen reads it.
void TLevelCompleteScreen::Show(TLevelSession& session) {
    Session = &session;
    Active = true;
    // Input left over from play is dropped and a fresh state taken, so a late click in the level
    // does not skip the reveal.
    FlushInput();
    CaptureInput();
    if (Menu) Menu->ManageNoSound(Input, 0.0f, 0.0f);
    Start();
    PlayOnGameChannels(ActivateSound);
}

void TLevelCompleteScreen::Start() {
    // Only a tune that was loaded is switched to: with the music off at the level's start
    // there is none, and the level's own tune stays.
    if (PrecachedMusic) {
        Game.Audio.MusicSet(PrecachedMusic, "levelend.ogg", 1);
        Game.Audio.MusicPlay(0, 0);
    }
    // Has to come before CreateStats, which shows the bonuses, the time left, the best texts and
    // the record flags worked out here.
    UpdateProfile(*Session);
    CreateStats();
    // Stays true until row 15 lands or StopAllAnims runs; meanwhile a click finishes the reveal
    // instead of leaving.
    Animating = true;
    Leaving = false;
    if (Unroll) {
        Unroll->Init(UNROLL_MS);
        Unroll->Start();
    }
    // Puts the button and the cells at the start of the slide now, so they are not drawn at rest
    // before the first tick.
    SetMenuY();
    SetStatsY();
}

// The input is flushed so that the click that ended this screen is not read again by what follows.
void TLevelCompleteScreen::Hide() {
    FlushInput();
    Active = false;
}

// With no screen to follow nothing changes; the fallback to the title screen is in Logic alone.
void TLevelCompleteScreen::SetEscDestination() {
    if (TScreen* after = PlayProgress().ScreenAfterLevel()) Game.ChangeScreen(after, Game.EscapeChange());
}

// --- recording the win ---

void TLevelCompleteScreen::CalcCash() {
    // Gunk and bugs are paid by the level's goals, coins by the number collected, and the level's
    // own cash bonus is added on top.
    LevelCash = GUNK_CASH * Session->Grid.IceGoal + BUG_CASH * Session->Grid.BugsGoal +
                COIN_CASH * Session->Player.CoinsCollected + Session->Player.LevelCashBonus;
}

// Needs LevelTimeLeft to be set already. A remaining 1:05 counts as 65 seconds, each worth
// TIME_BONUS_PER_SECOND. The bonuses are added to the player's score itself, so a second call for
// the same win would add them again.
void TLevelCompleteScreen::CalcBonus() {
    int minutes = 0, seconds = 0;
    MillisecsToMinSec(LevelTimeLeft, minutes, seconds);
    TimeBonus = (60 * minutes + seconds) * TIME_BONUS_PER_SECOND;
    ComboBonus = COMBO_BONUS * Session->Player.BiggestCombo;
    Session->Player.IncreaseScore(TimeBonus + ComboBonus);
}

void TLevelCompleteScreen::UpdateProfile(TLevelSession& session) {
    Session = &session;
    IPlayProgress& progress = PlayProgress();
    CurrentLevel = progress.CurrentLevel();
    // Rounded up before CalcBonus runs, so the bonus matches the time the table shows.
    LevelTimeLeft = RoundUpToSecond(Session->Player.GetTimeLeftMs());
    CalcCash();
    CalcBonus();
    TLevelWin win;
    win.Level = CurrentLevel;
    // Read after CalcBonus, so the recorded score includes both bonuses.
    win.Score = Session->Player.LevelScore;
    // The time taken is counted in ticks; MS is the length of one tick in milliseconds.
    win.TimeTakenMs = int(double(Session->Player.LevelTimeTaken) * double(Game.FixedRateLogic.MS));
    win.Cash = LevelCash;
    const TLevelWinRecord record = progress.RecordLevelWin(win);
    // This is the best as it stood before this win, so the table can show the player what was
    // beaten.
    const TLevelBest& best = record.Previous;
    // A score of 0 stands for no earlier result. A level under test shows "None" as well.
    if (best.Score == 0 || progress.TestingLevel()) {
        BestTimeText = BestScoreText = "None";
    } else {
        BestTimeText =
            MinSecText(float(best.TimeTaken)) + " (" + Resources.TextOrKey("Dr. ") + best.TimeName + ")";
        BestScoreText =
            std::to_string(best.Score) + " (" + Resources.TextOrKey("Dr. ") + best.ScoreName + ")";
    }
    BestScoreChanged = record.BestScoreChanged ? 1 : 0;
    BestTimeChanged = record.BestTimeChanged ? 1 : 0;
    GameFinished = record.GameFinished;
}

void TLevelCompleteScreen::SaveProfile() {
    PlayProgress().SaveLevelResult();
}

// --- the table ---

int TLevelCompleteScreen::GetStatsX() const {
    // Room for five large digits is reserved for the values, and label column, gap and digits are
    // centred together. If they take 300 of a width of 800, the table starts at 250.
    const float digits = Width(StatsFont, "00000", Large);
    return int((float(ScreenWidth) - float(WidestLabel) - float(colgap) - digits) / 2.0f);
}

// The distance the panel is below its resting place: 0 at rest or without an animation. With a
// screen 600 high and a panel of 500, the slide starts at 300 + 250 = 550, which puts the panel's
// centre at 850 and its upper edge just at the bottom of the screen.
float TLevelCompleteScreen::GetTopY() const {
    const float h = PanelImage ? float(PanelImage->h) : 0.0f;
    const float eased = Unroll ? Unroll->GetRatioInvSine() : 1.0f;
    return (1.0f - eased) * (float(ScreenHeight) / 2.0f + h / 2.0f);
}

void TLevelCompleteScreen::CreateStat(int column, int row, const std::string& text, float x, float y,
                                      const TColor& colour, float fontScale, const TGameImagePtr& image) {
    // Rows outside the table are ignored; a column other than 1 or 2 means the third.
    if (row < 0 || row >= MAX_STATS) return;
    auto& cells = column == 1 ? Col1Stats : column == 2 ? Col2Stats : Col3Stats;
    cells[std::size_t(row)] =
        TLevelEndStat::Create(text, float(int(std::lround(x))), y, colour, StatsFont, fontScale, 1.0f, image);
}

// Lays the table out for the panel at rest. Rows 3 and 8 are dividers, row 16 is the badge of a
// best score, and the three columns of one row share an animation.
void TLevelCompleteScreen::CreateStats() {
    // Emptied first because some cells are made only on a condition: a badge from the level before
    // would otherwise remain, and the one in row 16 also steers the reveal.
    for (auto* cells : {&Col1Stats, &Col2Stats, &Col3Stats})
        for (auto& cell : *cells)
            cell.reset();
    const float x1 = float(GetStatsX());
    StartY = GetTopY() + FirstRowY;
    const float x2 = x1 + float(WidestLabel) + float(colgap);
    const float g = float(gap);
    const float y0 = FirstRowY;
    // Measures a value already placed, so the value of a row has to be created before what stands
    // to its right.
    auto valueWidth = [&](int row) {
        return Col2Stats[std::size_t(row)] ? Col2Stats[std::size_t(row)]->TextWidth() : 0.0f;
    };
    // Row and label are separate numbers because the dividers take rows without a label: row 4
    // uses label 3, and row 9, past the second divider, label 7.
    auto labelled = [&](int row, int label, const std::string& value, const TColor& labelColour,
                        const TColor& valueColour, float scale, float y) {
        CreateStat(1, row, Label(label), x1, y, labelColour, scale, nullptr);
        CreateStat(2, row, value, x2, y, valueColour, scale, nullptr);
    };
    const float taken = float(double(Session->Player.LevelTimeTaken) * double(Game.FixedRateLogic.MS));

    labelled(0, 0, MinSecText(taken), Grey, Grey, Small, y0);
    labelled(1, 1, MinSecText(LevelTimeLeft), Grey, Grey, Small, y0 + g);
    const std::string timeBonus = "(+" + std::to_string(TimeBonus) + ")";
    CreateStat(3, 1, timeBonus, x2 + valueWidth(1) + BonusGap, y0 + g, Yellow, Small, nullptr);
    if (BestTimeChanged) {
        // The badge has to clear the time bonus in the row below too, so it starts after whichever
        // of the two ends further right.
        const float bonusEnd = x2 + valueWidth(1) + BonusGap + Width(StatsFont, timeBonus, Small);
        CreateStat(3, 0, "", std::max(x2 + valueWidth(0), bonusEnd) + BadgeGap, y0 - TimeBadgeRise, White,
                   Small, BestImage);
    }
    labelled(2, 2, std::to_string(Session->Player.BiggestCombo), Grey, Grey, Small, y0 + 2 * g);
    CreateStat(3, 2, "(+" + std::to_string(ComboBonus) + ")", x2 + valueWidth(2) + BonusGap, y0 + 2 * g,
               Yellow, Small, nullptr);
    CreateStat(1, 3, "", x1 - 1.0f, 201.0f, White, Small, LineImage);
    // The total starts at 0 and is counted up by SetScoreStat once the row has landed; the cash in
    // row 9 works the same way.
    labelled(4, 3, "0", Yellow, Yellow, Large, 206.0f);

    labelled(5, 4, std::to_string(Session->Grid.IceGoal) + " (x " + Money(GUNK_CASH) + ")", Grey, Grey, Small,
             242.0f);
    labelled(6, 5, std::to_string(Session->Grid.BugsGoal) + " (x " + Money(BUG_CASH) + ")", Grey, Grey, Small,
             242.0f + g);
    labelled(7, 6, std::to_string(Session->Player.CoinsCollected) + " (x " + Money(COIN_CASH) + ")", Grey,
             Grey, Small, 242.0f + 2 * g);
    if (Session->Player.LevelCashBonus > 0)
        CreateStat(3, 7, "(+" + Money(Session->Player.LevelCashBonus) + ")", x2 + valueWidth(7) + BonusGap,
                   242.0f + 2 * g, Green, Small, nullptr);
    CreateStat(1, 8, "", x1 - 1.0f, 309.0f, White, Small, LineImage);
    labelled(9, 7, Money(0), Green, Green, Large, 314.0f);

    labelled(10, 8, std::to_string(Session->Player.LevelKills), Cyan, Grey, Small, 350.0f);
    labelled(11, 9, std::to_string(Session->Player.Match4s), Cyan, Grey, Small, 350.0f + g);
    labelled(12, 10, std::to_string(Session->Player.Match5s), Cyan, Grey, Small, 350.0f + 2 * g);
    labelled(13, 11, std::to_string(Session->Player.WildcardsUsed), Cyan, Grey, Small, 350.0f + 3 * g);

    // The "Previous Best ..." labels are wider than the widest label the table is laid out
    // for: their values move right of them rather than over them.
    auto bests = [&](int row, const std::string& label, const std::string& value, float y) {
        CreateStat(1, row, label, x1, y, Mauve, Small, nullptr);
        const float after = x1 + Width(StatsFont, label, Small) + BonusGap;
        CreateStat(2, row, value, std::max(x2, after), y, Grey, Small, nullptr);
    };
    // After a new record the value beside the label is the one that was beaten, so the label says
    // "Previous".
    bests(14, BestTimeChanged ? Resources.TextOrKey("Previous Best Time") : Label(12), BestTimeText, 449.0f);
    bests(15, BestScoreChanged ? Resources.TextOrKey("Previous Best Score") : Label(13), BestScoreText,
          470.0f);
    // The width comes from the final score, not from the cell, which still reads "0" here:
    // otherwise the number would grow into the badge.
    if (BestScoreChanged)
        CreateStat(3, 16, "",
                   x2 + Width(StatsFont, std::to_string(Session->Player.LevelScore), Large) + BadgeGap,
                   202.0f, White, Large, BestImage);
    // The shared font goes back to its plain size for whoever uses it next.
    if (StatsFont) StatsFont->ScaleFactor = 1.0;
}

// Shows the part of the score counted so far: with 5000 points and a ratio of 0.25 it reads 1250.
// When the count is not running the whole score is shown.
void TLevelCompleteScreen::SetScoreStat() {
    TLevelEndStat* cell = Col2Stats[4].get();
    if (!cell) return;
    const float share = StatsCount1 && StatsCount1->Active ? StatsCount1->GetRatioInv() : 1.0f;
    cell->Text = std::to_string(int(std::lround(float(Session->Player.LevelScore) * share)));
}

// The same for the cash in row 9, driven by the second count and written as money.
void TLevelCompleteScreen::SetCashStat() {
    TLevelEndStat* cell = Col2Stats[9].get();
    if (!cell) return;
    const float share = StatsCount2 && StatsCount2->Active ? StatsCount2->GetRatioInv() : 1.0f;
    cell->Text = Money(int(std::lround(float(LevelCash) * share)));
}

void TLevelCompleteScreen::SetMenuY() {
    if (TButton* ok = OKButton()) ok->MoveTo(ok->x, MenuY + GetTopY());
}

void TLevelCompleteScreen::SetStatsY() {
    const float top = GetTopY();
    // Only the offset is set and y is left alone, so repeated calls do not add up.
    for (auto* cells : {&Col1Stats, &Col2Stats, &Col3Stats})
        for (auto& cell : *cells)
            if (cell) cell->offy = top;
}

// --- the reveal ---

void TLevelCompleteScreen::StartRows(int first, int last) {
    for (int row = first; row <= last; ++row)
        if (const TAnimationPtr& a = StatAnims[std::size_t(row)]) a->Start();
}

// Goals, coins and the cash total; follows the score count, or the best score's badge if there is
// one.
void TLevelCompleteScreen::StartBatch2() {
    StartRows(5, 9);
}
// The item counts, begun when the cash has been counted.
void TLevelCompleteScreen::StartBatch3() {
    StartRows(10, 13);
}
// The two best results, begun when row 13 lands.
void TLevelCompleteScreen::StartBatch4() {
    StartRows(14, 15);
}

// Suspends the counting sound at the end of a count. The special channel is given up only if it is
// still this one, so another sound's claim is left alone.
void TLevelCompleteScreen::PauseBonusChannel() {
    if (BonusChannel != 0 && ChannelPlaying(BonusChannel)) ChannelSuspend(BonusChannel);
    if (Game.Audio.SpecialChannel == BonusChannel) Game.Audio.SpecialChannel = 0;
}

float TLevelCompleteScreen::RowTextHalfHeight(int row) const {
    if (!StatsFont) return 0.0f;
    const double keep = StatsFont->ScaleFactor;
    // Rows 4 and 9 hold the totals and are set in Large.
    StatsFont->ScaleFactor = row == 4 || row == 9 ? Large : Small;
    const float h = float(StatsFont->StringHeight("XYZ")) / 2.0f;
    StatsFont->ScaleFactor = keep;
    return h;
}

// Advances one row and sets off what follows from it. Its animation reports twice, when the delay
// is over and when the row has landed; Finished tells the two apart.
void TLevelCompleteScreen::ManageRow(int row, int cx) {
    TAnimation& a = *StatAnims[std::size_t(row)];
    // The dividers make no sound or sparkles, and row 15 has the same delay as row 14, whose
    // sounds serve for both.
    const bool quiet = row == 3 || row == 8 || row == 15;
    // A held row would report its end again every tick: only a running one is advanced.
    if (!a.Finished && a.Manage() == 1) {
        if (!a.Finished) {
            if (!quiet) PlayOnGameChannels(Resources.LoadedSound("Slide"), 0.5f);
        } else {
            if (!quiet) {
                PlayOnGameChannels(Resources.LoadedSound("StatThump"));
                if (const TLevelEndStat* value = Col2Stats[std::size_t(row)].get())
                    SpawnStatSparkles(float(cx), value->y + value->offy + RowTextHalfHeight(row),
                                      StatSparkles, &LevelEndParticles);
            }
            if (row == 4) {
                // The count begins as the row lands, and its sound runs in a channel of its own so
                // that PauseBonusChannel can silence it when the count ends.
                StatsCount1->Start();
                if (const TGameSoundPtr count = Resources.LoadedSound("statcount"))
                    count->PlayInChannel(BonusChannel, 0.0f);
                Game.Audio.SpecialChannel = BonusChannel;
            } else if (row == 9) {
                StatsCount2->Start();
                // The score count left this channel suspended, so it is stopped before the sound
                // is started anew for the cash.
                ChannelStop(BonusChannel);
                if (const TGameSoundPtr count = Resources.LoadedSound("statcount"))
                    count->PlayInChannel(BonusChannel, 0.0f);
                Game.Audio.SpecialChannel = BonusChannel;
            } else if (row == 16) {
                PlayOnGameChannels(Resources.LoadedSound("BestScore"));
                if (const TLevelEndStat* badge = Col3Stats[16].get()) {
                    const float w = BestImage ? float(BestImage->w) : 0.0f,
                                h = BestImage ? float(BestImage->h) : 0.0f;
                    // The badge is placed by its top-left corner, so half its size is added to
                    // burst from its middle.
                    BestScoreParticles(float(int(badge->x + w / 2.0f)),
                                       float(int(badge->y + badge->offy + h / 2.0f)));
                }
                // With a badge, ManageStats started row 16 in place of the second batch, so the
                // chain is taken up again here.
                StartBatch2();
            } else if (row == 13) {
                StartBatch4();
            } else if (row == 15) {
                // The last row has landed: from now on Esc or a click leaves the screen.
                Animating = false;
            }
        }
    }
    // Dividers skip the scaling below and keep their size.
    if (row == 3 || row == 8) return;
    // The row grows into place about the table's centre line.
    const float scale = 1.0f + 2.0f * a.GetRatio();
    const float alpha = a.Finished ? 1.0f : 0.5f;
    for (auto* cells : {&Col1Stats, &Col2Stats, &Col3Stats})
        if (TLevelEndStat* cell = (*cells)[std::size_t(row)].get()) {
            cell->Scale = scale;
            cell->Alpha = alpha;
            // Keeps the scaling centred on cx. With cx 400, a cell at 300 and scale 3, the offset
            // is 100 x -2 = -200: the cell moves to 100, three times as far from the centre. At
            // scale 1 the offset is 0.
            cell->offx = (float(cx) - cell->x) * (1.0f - scale);
        }
}

void TLevelCompleteScreen::ManageStats() {
    // The divider starts at the table's left edge, so half its width gives the centre line.
    const int cx = GetStatsX() + (LineImage ? LineImage->w / 2 : 0);
    for (int row = 0; row < MAX_STATS; ++row)
        if (StatAnims[std::size_t(row)] && StatAnims[std::size_t(row)]->Active) ManageRow(row, cx);
    if (StatsCount1 && StatsCount1->Active) {
        // The result is kept until the score has been written, so the cell is brought up to date
        // before the next rows start.
        const bool ended = StatsCount1->Manage() == 1;
        SetScoreStat();
        if (ended) {
            PauseBonusChannel();
            // The badge cell exists only for a new best score. It is shown before the table goes
            // on, and its landing starts the second batch.
            if (Col3Stats[16])
                StartRows(16, 16);
            else
                StartBatch2();
        }
    }
    if (StatsCount2 && StatsCount2->Active) {
        const bool ended = StatsCount2->Manage() == 1;
        SetCashStat();
        if (ended) {
            PauseBonusChannel();
            StartBatch3();
        }
    }
}

// Skips the rest of the reveal and leaves the table as it would look at its end.
void TLevelCompleteScreen::StopAllAnims() {
    Animating = false;
    for (const TAnimationPtr& a : StatAnims) {
        if (!a) continue;
        // Rows whose turn had not come are started first, so that Stop has a running animation to
        // end; Draw passes over rows that are not active.
        if (!a->Active) a->Start();
        a->Stop();
    }
    for (auto* cells : {&Col1Stats, &Col2Stats, &Col3Stats})
        for (auto& cell : *cells)
            if (cell) {
                // A row caught halfway may be enlarged, shifted and half transparent, so the
                // resting values are set outright.
                cell->Scale = 1.0f;
                cell->Alpha = 1.0f;
                cell->offx = 0.0f;
            }
    for (const TAnimationPtr& count : {StatsCount1, StatsCount2}) {
        if (!count) continue;
        if (!count->Active) count->Start();
        count->Stop();
    }
    // Has to follow the stopping of the counts, so that both cells get the full amounts.
    SetScoreStat();
    SetCashStat();
    PauseBonusChannel();
}

void TLevelCompleteScreen::BestScoreParticles(float x, float y) {
    struct Burst {
        int picture;
        float scale, shrink;
        TColor tint;
    };
    // One larger picture and three smaller ones in red, green and blue, laid over each other at
    // the same point and shrinking at their own rates.
    const Burst bursts[] = {{4, 5.6f, 0.06f, TColor(255, 150, 100, 1.0f)},
                            {5, 4.0f, 0.04f, TColor(255, 50, 50, 1.0f)},
                            {5, 3.5f, 0.04f, TColor(50, 255, 50, 1.0f)},
                            {5, 3.0f, 0.04f, TColor(50, 50, 255, 1.0f)}};
    for (const Burst& b : bursts) {
        const TGameImagePtr image = GameParticles.Image(b.picture);
        // A picture that is not available drops its own burst and leaves the others.
        if (!image) continue;
        TParticlePtr p = LevelEndParticles.AddNew(
            int(x), int(y), image, {.LightBlend = true, .Scale = b.scale, .ScaleSpeed = -b.shrink});
        if (!p) continue;
        p->SetPosition(x, y);
        p->Color = TColor::Create(b.tint.R, b.tint.G, b.tint.B, 1.0f);
        p->SetFade(80, 150, 200);
    }
}

// --- the tick ---

bool TLevelCompleteScreen::Moving() const {
    // Finished is tested as well because the slide out stays active after its end.
    return Unroll && Unroll->Active != 0 && !Unroll->Finished;
}

TButton* TLevelCompleteScreen::OKButton() const {
    return Menu ? Menu->FindButton("OK") : nullptr;
}

// Runs the opening slide backwards. Reverse is what makes Logic take its end as the moment to
// leave, and the button is switched off so that it cannot be used again on the way out.
void TLevelCompleteScreen::RollUp() {
    if (Unroll) {
        Unroll->Init(UNROLL_MS, {.LeaveActive = true, .Reverse = true});
        Unroll->Start();
    }
    if (TButton* ok = OKButton()) ok->Active = 0;
    PlayOnGameChannels(DeactivateSound);
}

// One tick of the screen. Returns 1 on the single tick when the panel has gone and the next screen
// is asked for, and 0 otherwise.
int TLevelCompleteScreen::Logic() {
    if (!Active) return 0;
    CaptureInput();
    if (Menu) Menu->Manage(Input, 0.0f, 0.0f);
    LevelEndParticles.Manage();
    // Gone: only the fade is left, and it is started once.
    if (Leaving) return 0;
    if (Moving() && Unroll->Manage() == 1) {
        if (!Unroll->Reverse) {
            // The win was recorded when the screen started; it is saved once the panel has come to
            // rest.
            SaveProfile();
            if (TButton* ok = OKButton()) ok->Active = 1;
            StartRows(0, 4);
        } else {
            Leaving = true;
            TScreen* after = PlayProgress().ScreenAfterLevel();
            // Without a following screen the title screen is used; if that is missing too, no
            // change is asked for.
            if (after == nullptr) after = PlayProgress().TitleScreen();
            if (after) Game.ChangeScreen(after, {.FadeMusic = true});
            return 1;
        }
    }
    ManageStats();
    // Done after the slide has advanced, so button, cells and panel use the same offset when
    // drawn.
    SetMenuY();
    SetStatsY();
    if (Moving()) {
        // A click while the panel moves does nothing, and is not kept for later either.
        Input.MouseHit();
        Input.KeyHit(EscKey);
        return 0;
    }
    // Read before the branch below can simulate a click, so a real click on the button is told
    // from Esc or a click elsewhere.
    const bool okClicked = Menu && Menu->Clicked("OK") == 1;
    if (Input.KeyHit(EscKey) || Input.MouseHit()) {
        if (Animating) {
            StopAllAnims();
            // Played directly, because the button itself was not pressed.
            if (TButton* ok = OKButton()) PlayOnGameChannels(ok->SoundClick);
        } else if (!okClicked) {
            if (TButton* ok = OKButton()) ok->SimulateClick();
            RollUp();
            // Returning here keeps the simulated click from rolling the panel up a second time.
            return 0;
        }
    }
    if (okClicked) {
        // A click on the button itself during the reveal both completes the table and leaves;
        // elsewhere the first click only completes it.
        if (Animating) StopAllAnims();
        RollUp();
    }
    return 0;
}

// --- drawing and leaving ---

void TLevelCompleteScreen::Draw() {
    if (!Active || !plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    const float top = GetTopY();
    const float cx = float(ScreenWidth) / 2.0f;
    if (PanelImage) PanelImage->Draw(cx, float(ScreenHeight) / 2.0f + top);
    if (Resources.FontLoungy60) {
        // The XX stands for the level's number: on level 12 the title reads "Level 12 Complete". A
        // translated title without XX is shown unchanged.
        const std::string title = Resources.TextOrKey("Level XX Complete");
        const std::size_t at = title.find("XX");
        const std::string shown =
            at == std::string::npos
                ? title
                : title.substr(0, at) + std::to_string(CurrentLevel) + title.substr(at + 2);
        // Centred on the panel's band, smaller when a long number would not fit on it.
        const double width = Resources.FontLoungy60->StringWidth(shown);
        // A title 500 wide is scaled by 470 / 500 = 0.94. The height is measured after this, so
        // the title stays centred vertically at the smaller size.
        Resources.FontLoungy60->ScaleFactor = width > TitleWidth ? TitleWidth / width : 1.0;
        const double height = Resources.FontLoungy60->StringHeight(shown);
        Resources.FontLoungy60->DrawAligned(shown, cx, top + TitleY - float(height / 2.0), 1,
                                            {.RoundX = true, .RoundY = true});
        Resources.FontLoungy60->ScaleFactor = 1.0;
    }
    for (int row = 0; row < MAX_STATS; ++row) {
        const TAnimationPtr& a = StatAnims[std::size_t(row)];
        // Phase 0 is a row's delay, so a row stays hidden until that has passed.
        if (!a || !a->Active || a->CurrentPhase != 1) continue;
        for (auto* cells : {&Col1Stats, &Col2Stats, &Col3Stats})
            if (const TLevelEndStat* cell = (*cells)[std::size_t(row)].get()) cell->Draw();
    }
    // Puts the drawing state back, so the menu does not take on the alpha or scale of the last
    // row.
    r.setAlpha(1.0f);
    r.setScale(1.0f, 1.0f);
    r.setColor(255, 255, 255);
    if (Menu) Menu->Draw(0.0f, 0.0f);
    LevelEndParticles.Draw();
}

void TLevelCompleteScreen::Kill() {
    TWidgetScreen::Kill();
    PanelImage.reset();
    LineImage.reset();
    BestImage.reset();
    ActivateSound.reset();
    DeactivateSound.reset();
    PrecachedMusic.reset();
    Unroll.reset();
    for (TAnimationPtr& a : StatAnims)
        a.reset();
    StatsCount1.reset();
    StatsCount2.reset();
    for (auto* cells : {&Col1Stats, &Col2Stats, &Col3Stats})
        for (auto& cell : *cells)
            cell.reset();
    // The special channel is released before the channel is stopped, and only when it is this
    // screen's own.
    if (Game.Audio.SpecialChannel == BonusChannel && BonusChannel != 0) Game.Audio.SpecialChannel = 0;
    ChannelStop(BonusChannel);
    LevelEndParticles.Clear();
    if (Menu) Menu->Kill();
    Menu.reset();
    Active = false;
    Leaving = false;
}
