/*
 * Runs the calendar screen around a cursor walk: it draws the month page, marks and cursor, and
 * turns the walk's cues into sounds and page loads. Load sets up the walk and pictures, Manage
 * ticks the walk and then the menu, and an OK press goes to Close, which moves the date, saves and
 * asks for the change of screen. The walk advances the current date in SaveData as it goes, so
 * closing before the target is reached ends on the same date as a full walk.
 */
#include "flow/campaign/MapScreen.h"

#include <cstdio>

#include "app/DevSeams.h"
#include "app/Game.h"
#include "app/LoadingDisplay.h"
#include "app/Resources.h"
#include "flow/campaign/YearFile.h"
#include "flow/save/GameDialogs.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "platform/Backend.h"
#include "platform/StaticLayer.h"
#include "play/PlayProgress.h"
#include "ui/Button.h"
#include "ui/Menu.h"

namespace {

constexpr int kMusicVolume = 85;
constexpr float kOKButtonDrop = 6.0f;
// Nib's face sits in the lower right of its cell, below the day's number.
constexpr float kNibMarkX = 1.0f, kNibMarkY = -3.0f;

bool validDate(int dayOfYear) {
    return dayOfYear >= 1 && dayOfYear <= kDaysInYear;
}

void scriptLine(bool on, const std::string& line) {
    if (!on) return;
    DevSeams().Line(line);
}

} // namespace

// The range check comes first because month and day, less 1, index the tables. A date without a
// patient but with a salesman gives Shop; with both marks set the second test fails and the result
// is Office.
TMapDestination CalendarDestination(int dayOfYear) {
    if (!validDate(dayOfYear)) return TMapDestination::Office;
    const int month = MonthFromDayOfYear(dayOfYear, 0), day = DayOfMonthFromDayOfYear(dayOfYear, 0);
    const auto m = std::size_t(month - 1), d = std::size_t(day - 1);
    if (PatientDays[m][d] == 0 && SalesmanDays[m][d] != 0) return TMapDestination::Shop;
    return TMapDestination::Office;
}

void TMapScreen::Load() {
    name = "calendar";
    Closing = false;
    LandingVoice = PageTurnVoice = 0;
    if (Game.LoadingScreen && plat::hasBackend()) Game.LoadingScreen->DrawLoading(1);
    Game.Audio.MusicLoad("calendar.ogg", 1);
    ImageLoad("Calendar/calendar_backdrop.png", 0, 1);
    // The walk needs its animations before LoadMonth below, whose first move starts one of them or
    // the pulse; a null one would be skipped and the cursor would stand still.
    Walk.Init(StepMs > 0 ? StepMs : TMapCursorWalk::CURSOR_SPEED);
    CursorImage = TGameImage::Create(Game.ImagePath + "Calendar/cursor.png", -1, 1);
    NibImage = TGameImage::Create(Game.ImagePath + "Calendar/Nib.png", -1, 0);
    SalesmanImage = TGameImage::Create(Game.ImagePath + "Calendar/salesman.png", -1, 1);
    LoadMonth();

    auto menu = TMenu::Create("buttonMO", "buttonclick", 0.0f, 0.0f, 0);
    if (TButton* ok = AddMenuOKButton(Resources, *menu, "")) ok->MoveTo(ok->x, ok->y + kOKButtonDrop);
    Menu = &AddWidget(std::move(menu));
    Game.FadeMusic = false;
}

void TMapScreen::Start() {
    TWidgetScreen::Start();
    Game.Audio.MusicPlay(1, kMusicVolume);
    Game.IgnoreEscapeKey = true; // Esc presses OK, below
    Game.GameFade.FadeIn(Game.DefaultFadeTime);
    Game.FixedRateLogic.Init(); // the loading took its time
}

// The walk ticks before the menu, so an OK press in the same tick finds the date already stepped.
// A finished page turn loads the next page at once, and Arrived is asked after that, since the 1st
// of the new month may itself be the target.
void TMapScreen::Manage(TInputSnapshot& input) {
    if (!Closing) {
        const TMapCursorWalk::Tick t = Walk.Manage(SaveData);
        Play(t.Cue);
        if (t.PageTurned) LoadNextPage();
        if (t.Cue == TMapCue::Landing || (t.PageTurned && Walk.Arrived()))
            scriptLine(ScriptLines, "calendar arrived " + std::to_string(SaveData.CalendarDateCurrent));
    } else if (Walk.CursorPulse) {
        Walk.CursorPulse->Manage(); // the walk stands still under the fade-out
    }
    if (!Menu) return;
    if (Closing) {
        Menu->ManageInactive();
        return;
    }
    Menu->Manage(input);
    // The player may cut the walk short at any moment.
    if (OKButtonPressed(*Menu, input)) Close();
}

void TMapScreen::Play(TMapCue cue) {
    if (cue == TMapCue::Landing) {
        if (TGameSoundPtr s = Resources.LoadedSound("Calendar Cursor Landing"))
            s->PlayInChannel(LandingVoice, 0.0f);
    } else if (cue == TMapCue::PageTurn) {
        if (TGameSoundPtr s = Resources.LoadedSound("page turn")) s->PlayInChannel(PageTurnVoice, 0.0f);
    }
}

void TMapScreen::LoadMonth() {
    CalcCells();
    ShowMonthPage();
    StartCursorAnim(true);
}

void TMapScreen::ShowMonthPage() {
    // The month is always the current date's, never a target's that may be -1.
    MonthImage = TGameImage::Create(
        Game.ImagePath + "Calendar/calendar_" + std::to_string(Walk.CurrentMonth) + ".png", -1, 0);
    CalcCalendarDrawCoords();
    scriptLine(ScriptLines, "calendar page " + std::to_string(Walk.CurrentMonth));
}

// The walk raises the date and works out its new month first; ShowMonthPage then reads
// CurrentMonth, so the other order would load the old page again.
void TMapScreen::LoadNextPage() {
    Play(Walk.LoadNextPage(SaveData));
    ShowMonthPage();
}

void TMapScreen::CalcCalendarDrawCoords() {
    CalendarX = CalendarPageX;
    CalendarY = CalendarPageY;
}

void TMapScreen::CalcCells() {
    Walk.CalcCells(SaveData);
}

void TMapScreen::StartCursorAnim(bool first) {
    Play(Walk.StartCursorAnim(first));
}

// Cell 8 is column 1, row 1: x = 185 + 30 + 59 = 274 and y = 309 + 23 + 45 = 377.
void TMapScreen::GetCellCoords(int cell, float& x, float& y) const {
    mapcells::CellCentre(cell, x, y);
}

TScreen* TMapScreen::DestinationScreen(int dayOfYear) const {
    TScreen* to = CalendarDestination(dayOfYear) == TMapDestination::Shop ? Shop : Office;
    return to ? to : PlayProgress().TitleScreen();
}

void TMapScreen::Close() {
    // A fade still running keeps its destination; the next press tries again.
    if (Closing || Game.Fading()) return;
    // With no special day left the date stays where it is.
    if (validDate(SaveData.CalendarDateTarget)) SaveData.CalendarDateCurrent = SaveData.CalendarDateTarget;
    SaveCurrentProfile();
    TScreen* to = DestinationScreen(SaveData.CalendarDateCurrent);
    // Closing takes the result of the change, so the walk and the menu stay live if it is refused.
    Closing = Game.ChangeScreen(to, {.FadeMusic = true});
    scriptLine(ScriptLines && Closing,
               std::string("calendar leaves for the ") + (to == Shop && Shop       ? "shop"
                                                          : to == Office && Office ? "office"
                                                                                   : "title"));
}

void TMapScreen::Draw() {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    DrawBackground();
    if (MonthImage) MonthImage->Draw(CalendarX, CalendarY);
    DrawSpecialDays();
    // The month stands still under its pulsing cursor: the renderer may keep it.
    plat::markStaticLayer();
    if (CursorImage) {
        float x = 0.0f, y = 0.0f, scale = 1.0f;
        Walk.CursorPlace(x, y, scale);
        // The scale is set for the cursor alone and put back to 1 before the menu draws.
        r.setScale(scale, scale);
        CursorImage->Draw(x, y + 1.0f);
        r.setScale(1.0f, 1.0f);
    }
    if (Menu) Menu->Draw();
    r.resetState();
}

// A day marked in both tables gets both pictures, the salesman's drawn over Nib's.
void TMapScreen::DrawSpecialDays() {
    const int month = Walk.CurrentMonth;
    if (month < 1 || month > 12) return;
    const auto m = std::size_t(month - 1);
    for (int day = 1; day <= DaysInMonth(month, 0); ++day) {
        float x = 0.0f, y = 0.0f;
        GetCellCoords(mapcells::CellOf(day, month), x, y);
        const auto d = std::size_t(day - 1);
        if (PatientDays[m][d] != 0 && NibImage) NibImage->Draw(x + kNibMarkX, y + kNibMarkY);
        if (SalesmanDays[m][d] != 0 && SalesmanImage) SalesmanImage->Draw(x, y);
    }
}

void TMapScreen::Kill() {
    MonthImage.reset();
    CursorImage.reset();
    NibImage.reset();
    SalesmanImage.reset();
    // A fresh walk drops the animations and the pulse. Menu only points at a widget handed to the
    // base screen, so it is cleared before the base's Kill.
    Walk = TMapCursorWalk{};
    Menu = nullptr;
    TWidgetScreen::Kill();
}
