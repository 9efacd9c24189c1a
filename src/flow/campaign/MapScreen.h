#pragma once
// The calendar: the current month's page on the wall, with Nib's face on each patient day
// and the salesman's mark on each salesman day, and the cursor walking from the current
// date to the next special day. When it has landed (or at once, on a click or Esc) the
// date moves to the target, the player's file is saved and the screen leads to the office
// on a patient day or to the shop on a salesman day.
#include <string>

#include "app/GameImage.h"
#include "flow/campaign/MapCursorWalk.h"
#include "platform/Audio.h"
#include "ui/WidgetScreen.h"

class TMenu;

// Where the calendar leads from a date: the office on a patient day (also when the
// salesman comes the same day: his delivery waits for his next visit), the shop on a
// salesman day, and the office too for a date that is neither (no special day left in
// the year), so that the player goes on with the diseases still open.
enum class TMapDestination { Office, Shop };
TMapDestination CalendarDestination(int dayOfYear);

class TResources;

class TMapScreen : public TWidgetScreen {
  public:
    static constexpr float CalendarPageX = 116.0f, CalendarPageY = 0.0f;

    // With sounds loaded, a missing name is the bank's fatal report; tests without sounds
    // hear nothing.
    explicit TMapScreen(const TResources& resources) : Resources(resources) { name = "calendar"; }
    const TResources& Resources;

    TGameImagePtr MonthImage, CursorImage, NibImage, SalesmanImage;
    float CalendarX = 0.0f, CalendarY = 0.0f;
    TMapCursorWalk Walk;
    TMenu* Menu = nullptr;

    // The screens the calendar leads to; while one is missing the calendar leads to the
    // title instead.
    TScreen* Office = nullptr;
    TScreen* Shop = nullptr;
    // Test seams: how long a step of the cursor lasts (0: the game's own pace), and
    // whether the walk's progress is printed for scripts.
    int StepMs = 0;
    bool ScriptLines = false;

    void Load() override;
    void Start() override;
    void Draw() override;
    void Kill() override;

    void CalcCalendarDrawCoords();
    void CalcCells();
    // The date moves to the target, the player's file is saved, and the screen fades out
    // with the music to the office or the shop.
    void Close();
    void DrawSpecialDays();
    void GetCellCoords(int cell, float& x, float& y) const;
    // The page of the current date, its cells and the cursor's first move.
    void LoadMonth();
    // After a page turn: the 1st of the next month on its page.
    void LoadNextPage();
    void StartCursorAnim(bool first);

    // One tick with the given input (Logic captures it from the framework).
    void Manage(TInputSnapshot& input) override;
    // Where Close leads from a date.
    TScreen* DestinationScreen(int dayOfYear) const;
    bool Leaving() const { return Closing; }
    // The sounds the walk played last (0 when none): the landing and the page turn.
    plat::VoiceId LandingVoice = 0, PageTurnVoice = 0;

  private:
    void Play(TMapCue cue);
    void ShowMonthPage();
    bool Closing = false;
};
