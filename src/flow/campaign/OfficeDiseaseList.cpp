/*
 * Builds a list box with its scroll bar and keeps the two in step as the list is filled, selected
 * and slid. The text and lock of a line are decided by DiseaseListLines and copied here into two
 * parallel arrays. Create has to come first: before it, and again after Kill, there is no list
 * box, and the other methods do nothing or fall back to a default.
 */
#include "flow/campaign/OfficeDiseaseList.h"

#include "app/Color.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "flow/campaign/OfficeRules.h"
#include "ui/Button.h"
#include "ui/Menu.h"

namespace {

constexpr int kArrowRepeatMs = 200;
constexpr int kListMargin = 50; // beyond the picture's width while sliding

} // namespace

void TOfficeDiseaseList::Create(const TSaveData& save, int current, bool hideNext) {
    ListBox = TListBox::Create(10, 5, 0, 1, 500);
    TListBox& list = *ListBox;
    list.Background = TGameImage::Create(Game.ImagePath + "Office/listbox.png", plat::IMG_DEFAULT_FLAGS, 0);
    if (list.Background) list.Background->Precache();
    // The picture's offsets are taken from the text area, 11 - 57 = -46 across and 161 - 293 =
    // -132 down, because the picture starts left of the lines and above them.
    list.BackgroundOffsetX = LISTBOX_X - LISTBOX_AREA_X;
    list.BackgroundOffsetY = LISTBOX_Y - LISTBOX_AREA_Y;
    list.Limit = Lines;
    list.Gap = 3;
    list.SetupFont(nullptr, TColor::Create(0, 120, 0, 1.0f), nullptr, Resources.FontListHandwriting,
                   TColor::Create(0, 0, 0, 1.0f));
    list.NoShadowOnHighlighted = true;
    list.DrawBox = 0;
    list.HighlightCol = TColor::Create(192, 170, 221, 0.65f);
    list.HighlightUnder = true;
    list.HighlightTopBorder = list.HighlightBottomBorder = 1;
    list.LineYOffset = 3;
    list.SetCoords(float(LISTBOX_AREA_X), float(LISTBOX_AREA_Y), float(LISTBOX_AREA_WIDTH),
                   float(LISTBOX_AREA_HEIGHT));
    list.CalcLineHeight();
    list.LineHeight += 11;
    list.LockedColor = TColor::Create(150, 0, 0, 1.0f);
    list.SetClickSound(Resources.SoundOrNull("selector_cycle"));
    // The lines go in before the scroll bar is made, since its range is the number of lines that
    // do not fit: 11 lines with 6 in view give 5.
    Fill(save, current, hideNext);

    auto slider = TGameImage::Create(Game.ImagePath + "office/traction bar.png", plat::IMG_DEFAULT_FLAGS, 0);
    list.ScrollBar = TScrollBar::Create(slider, SCROLLBAR_AREA_HEIGHT, double(list.Count() - Lines),
                                        float(SCROLLBAR_AREA_X), float(SCROLLBAR_AREA_Y), 1);
    TScrollBar& bar = *list.ScrollBar;
    bar.SetBackground(
        TGameImage::Create(Game.ImagePath + "Office/slider bar.png", plat::IMG_DEFAULT_FLAGS, 0),
        float(SCROLLBAR_X), float(SCROLLBAR_Y));
    bar.SetArrows("top_arrow", "bot_arrow", kArrowRepeatMs + 50);
    if (bar.Menu)
        for (auto& b : bar.Menu->Buttons) {
            b->SetupMouseRepeat(kArrowRepeatMs, kArrowRepeatMs);
            b->SetFixedGlowOnMO(0.3f, 0.008f, 0);
            b->SoundClick = Resources.SoundOrNull("selector_cycle");
        }
    bar.FixedGlowOnMO = true;
}

void TOfficeDiseaseList::Fill(const TSaveData& save, int current, bool hideNext) {
    if (!ListBox) return;
    // Read before the lines are emptied, so that the same line number can be selected again if the
    // new list still reaches it.
    const int index = ListBox->Index;
    ListBox->Strings.clear();
    ListBox->LockedArray.clear();
    for (const TDiseaseLine& line : DiseaseListLines(save, current, hideNext)) {
        ListBox->Strings.push_back(line.Text);
        ListBox->LockedArray.push_back(line.Locked ? 1 : 0);
    }
    if (index >= 0 && index < ListBox->Count()) ListBox->SetIndex(index);
}

void TOfficeDiseaseList::Kill() {
    if (ListBox) ListBox->Kill();
    ListBox.reset();
}

void TOfficeDiseaseList::Select(int disease) {
    if (!ListBox) return;
    ListBox->SetIndex(disease);
    ListBox->SetTopIndex(disease - 2);
    if (ListBox->ScrollBar) {
        TScrollBar& bar = *ListBox->ScrollBar;
        bar.ValuePrecise = std::clamp(double(ListBox->TopIndex), 0.0, bar.ValueMax);
        bar.SliderSetPosition(double(ListBox->TopIndex));
        bar.ValueCalc();
        bar.DisableButtons();
    }
}

// With the picture's left edge at 11, a full slide leaves its right edge at 11 - 50 = -39, off the
// screen.
float TOfficeDiseaseList::SlideWidth() const {
    const TGameImagePtr& bg = ListBox ? ListBox->Background : nullptr;
    return float((bg ? bg->w : 0) + kListMargin);
}

// Both positions are worked out from the resting place, so repeated calls do not add up.
void TOfficeDiseaseList::SetSlide(float slide) {
    if (!ListBox) return;
    ListBox->Box.X = float(LISTBOX_AREA_X) - slide;
    if (ListBox->ScrollBar)
        ListBox->ScrollBar->SetCoords(float(SCROLLBAR_AREA_X) - slide, float(SCROLLBAR_AREA_Y));
}

void TOfficeDiseaseList::SetMoving(bool moving) {
    if (ListBox) ListBox->RoundTextX = moving ? 0 : 1;
}
