#include "flow/campaign/MapCursorWalk.h"

#include "flow/campaign/YearFile.h"
#include "flow/save/SaveData.h"

#include <cmath>
#include <numbers>

namespace {

// The pulse on arrival: half a sine wave over and over, a degree a tick, shown in steps
// of 9 degrees (20 sizes a pulse, about 22 a second): the eye sees it swell as smoothly,
// and each size comes round again, so the screen draws it once and then copies it in.
constexpr float kPulseEnd = 180.0f, kPulseSpeed = 1.0f, kPulseSwell = 0.3f, kPulseStep = 9.0f;

int monthOf(int dayOfYear) {
    const int m = MonthFromDayOfYear(dayOfYear, 0);
    return m < 1 ? 1 : m;
}

int cellOfDate(int dayOfYear) {
    const int month = monthOf(dayOfYear);
    const int day = DayOfMonthFromDayOfYear(dayOfYear, 0);
    return mapcells::CellOf(day < 1 ? 1 : day, month);
}

} // namespace

int mapcells::CellOf(int day, int month) {
    return day + MonthFirstWeekday[std::size_t(month - 1)] - 1;
}

void mapcells::CellCentre(int cell, float& x, float& y) {
    x = float(TOP_LEFT_CELL_X + CELL_W / 2 + (CELL_W - 1) * (cell % 7));
    y = float(TOP_LEFT_CELL_Y + CELL_H / 2 + (CELL_H - 1) * (cell / 7));
}

void TMapCursorWalk::Init(int stepMs) {
    CursorAnim = TAnimation::Create(stepMs);
    PageTurnAnim = TAnimation::Create(PAGE_TURN_MS);
    CursorPulse = TSineCounter::Create(0.0f, kPulseEnd, kPulseSpeed, 0);
    CursorPulse->Active = 0;
}

TMapCue TMapCursorWalk::LoadMonth(const TSaveData& save) {
    CalcCells(save);
    return StartCursorAnim(true);
}

void TMapCursorWalk::CalcCells(const TSaveData& save) {
    const int current = save.CalendarDateCurrent, target = save.CalendarDateTarget;
    CurrentMonth = monthOf(current);
    CurrentCell = cellOfDate(current);
    // No special day left (-1), or a target behind the cursor: nothing to walk to, and
    // no page is ever looked up for such a day.
    TargetAhead = target >= 1 && target <= kDaysInYear && target > current;
    if (TargetAhead) {
        DestinationMonth = monthOf(target);
        DestinationCell = cellOfDate(target);
    } else {
        DestinationMonth = CurrentMonth;
        DestinationCell = CurrentCell;
    }
}

TMapCue TMapCursorWalk::StartCursorAnim(bool first) {
    if (Arrived()) {
        if (CursorPulse) CursorPulse->Active = 1;
        return first ? TMapCue::None : TMapCue::Landing;
    }
    const int lastCell = mapcells::CellOf(DaysInMonth(CurrentMonth, 0), CurrentMonth);
    if (DestinationMonth > CurrentMonth && CurrentCell == lastCell) {
        if (PageTurnAnim) PageTurnAnim->Start();
        return TMapCue::PageTurn;
    }
    if (CursorAnim) CursorAnim->Start();
    return TMapCue::None;
}

TMapCue TMapCursorWalk::LoadNextPage(TSaveData& save) {
    ++save.CalendarDateCurrent;
    return LoadMonth(save);
}

TMapCursorWalk::Tick TMapCursorWalk::Manage(TSaveData& save) {
    Tick t;
    if (CursorAnim && CursorAnim->Manage() == 1) {
        ++CurrentCell;
        ++save.CalendarDateCurrent;
        t.Cue = StartCursorAnim(false);
    }
    if (PageTurnAnim && PageTurnAnim->Manage() == 1) t.PageTurned = true;
    if (CursorPulse) CursorPulse->Manage();
    return t;
}

void TMapCursorWalk::CursorPlace(float& x, float& y, float& scale) const {
    mapcells::CellCentre(CurrentCell, x, y);
    scale = 1.0f;
    if (CursorAnim && CursorAnim->Active) {
        float nx = 0.0f, ny = 0.0f;
        mapcells::CellCentre(CurrentCell + 1, nx, ny);
        const float k = CursorAnim->GetRatioInv(); // 0 as the step starts, 1 as it ends
        x += (nx - x) * k;
        y += (ny - y) * k;
    }
    if (PageTurnAnim && PageTurnAnim->Active) scale = PageTurnAnim->GetRatio();
    if (CursorPulse && CursorPulse->Active) {
        const float step = std::floor(CursorPulse->Counter / kPulseStep) * kPulseStep;
        scale *= 1.0f + kPulseSwell * std::sin(step * std::numbers::pi_v<float> / 180.0f);
    }
}
