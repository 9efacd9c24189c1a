#pragma once
// The picker of the level editor: a grid of square cells, each with a piece picture,
// from which one is chosen with a click; the cancel button or Esc leave without a choice.
// Its owner fills it, switches to it without fades and reads the chosen value back.
#include <vector>

#include "app/GameImage.h"
#include "ui/WidgetScreen.h"

class TMenu;

// One cell of the picker.
struct TSelectionItem {
    int Value = 0; // what choosing the cell gives (the editor: a piece type, -1 for "none")
    int Frame = 0;
    TGameImagePtr Image; // none draws an empty cell
};

class TResources;

class TSelectionScreen : public TWidgetScreen {
  public:
    explicit TSelectionScreen(const TResources& resources) : Resources(resources) {
        name = "selection screen";
    }
    const TResources& Resources;

    int ButtonY = 0;
    int CellWidth = 0, CellHeight = 0;
    int GridX = 0, GridY = 0;
    bool Cancelled = false; // true after leaving with the cancel button or Esc
    int SelectedValue = 0;  // the chosen cell's Value; 0 while nothing was chosen
    int CellHighlight = -1;
    std::vector<TSelectionItem> CellList;

    void Load() override;
    void Start() override;
    void Kill() override;
    int Logic() override;
    void Draw() override;

    void Cancel();
    void CellListAdd(TGameImagePtr image, int value, int frame);
    void Init();
    void SetCellSize(int width, int height);

    // The cell under (mx, my), -1 for none: rows hold as many cells as fit between the
    // margins of GridX on both sides.
    int CellAt(int mx, int my) const;

  private:
    // Back to Destination without a fade (the owner asked for instant changes).
    void Leave();
    TMenu* Menu = nullptr;
    bool Leaving = false;
};

namespace plat {
class Image;
}
// A frame of the picture centred on (cx, cy), whatever the picture's own handle.
void DrawCentred(const plat::Image& image, int frame, int cx, int cy, float scale = 1.0f);
