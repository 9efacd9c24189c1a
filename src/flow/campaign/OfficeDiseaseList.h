#pragma once
// The office's list of Nib's diseases: six handwritten lines on a clipboard with a scroll
// bar beside it; a disease not reached yet reads as its number and "???" in red. The list
// slides in from the left with the scanner.
#include <memory>

#include "ui/ListBox.h"

class TResources;
class TSaveData;

class TOfficeDiseaseList {
  public:
    static constexpr int LISTBOX_X = 11, LISTBOX_Y = 161;
    static constexpr int LISTBOX_AREA_X = 57, LISTBOX_AREA_Y = 293;
    static constexpr int LISTBOX_AREA_WIDTH = 212, LISTBOX_AREA_HEIGHT = 228;
    static constexpr int SCROLLBAR_X = 3, SCROLLBAR_Y = 213;
    static constexpr int SCROLLBAR_AREA_X = 4, SCROLLBAR_AREA_Y = 260, SCROLLBAR_AREA_HEIGHT = 275;
    static constexpr int Lines = 6;

    // Its font and sounds from the office's resources.
    explicit TOfficeDiseaseList(const TResources& resources) : Resources(resources) {}

    // The list box with its pictures, font and scroll bar, filled from the save data.
    void Create(const TSaveData& save, int current, bool hideNext);
    // The lines and their locks again (after the next disease is unlocked).
    void Fill(const TSaveData& save, int current, bool hideNext);
    void Kill();

    // Selects `disease` and shows it third from the top where the list allows.
    void Select(int disease);
    int Selected() const { return ListBox ? ListBox->Index : -1; }
    bool Locked(int disease) const { return ListBox && ListBox->Locked(disease); }
    // Its left edge `slide` pixels left of its place (0 at rest).
    void SetSlide(float slide);
    // The width the list slides over: its picture's and a margin.
    float SlideWidth() const;
    // Text positions are not rounded while it moves, so that it glides.
    void SetMoving(bool moving);

    std::unique_ptr<TListBox> ListBox;

  private:
    const TResources& Resources;
};
