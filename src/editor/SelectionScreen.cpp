/*
 * Shows a grid of pictures and leaves for Destination once a cell is clicked or the choice is
 * cancelled. The owner sets the cell size and margins and adds the cells; Logic then finds the
 * cell under the pointer through CellAt, and Draw walks the same list in the same row order. Both
 * ways out go through Leave, which sets Leaving so that later ticks cannot choose again. The
 * result stays in SelectedValue and Cancelled until the next Start.
 */
#include "editor/SelectionScreen.h"

#include "app/Framework.h"
#include "app/Game.h"
#include "app/Input.h"
#include "app/Resources.h"
#include "app/Utility.h"
#include "platform/Backend.h"
#include "platform/KeyCodes.h"
#include "platform/Renderer.h"
#include "ui/Button.h"
#include "ui/DialogButtonStyle.h"
#include "ui/Menu.h"

namespace {
constexpr int ESC = 27;
}

void TSelectionScreen::Load() {
    name = "selection screen";
    auto menu = TMenu::Create("buttonMO", "buttonclick", 0.0f, 0.0f, 0);
    if (TButton* cancel = menu->AddQuickAuto("SelectionCancel", "")) {
        cancel->CentreX(ButtonY);
        StyleDialogButton(Resources, *cancel, Resources.Text("Button Cancel", "Cancel"));
    }
    Menu = &AddWidget(std::move(menu));
}

void TSelectionScreen::Start() {
    TWidgetScreen::Start();
    Game.IgnoreEscapeKey = true; // Esc is handled below
    // The last result is reset here and not in Kill, so the owner can still read it after the
    // screen has closed. CellList is left alone, as it may already be filled.
    Cancelled = false;
    SelectedValue = 0;
    CellHighlight = -1;
    Leaving = false;
}

void TSelectionScreen::Kill() {
    // The menu was handed to the widget screen in Load, so this borrowed pointer is dropped before
    // the base class cleans up.
    Menu = nullptr;
    TWidgetScreen::Kill();
    CellList.clear();
}

void TSelectionScreen::Init() {
    CellList.clear();
}

void TSelectionScreen::CellListAdd(TGameImagePtr image, int value, int frame) {
    CellList.push_back(TSelectionItem{value, frame, std::move(image)});
}

void TSelectionScreen::SetCellSize(int width, int height) {
    CellWidth = width;
    CellHeight = height;
}

int TSelectionScreen::CellAt(int mx, int my) const {
    // Points left of or above the grid must go first: integer division rounds towards zero and
    // would put them in column or row 0.
    if (CellWidth <= 0 || CellHeight <= 0 || mx < GridX || my < GridY) return -1;
    const int columns = (ScreenWidth - 2 * GridX) / CellWidth;
    if (columns <= 0 || mx >= GridX + columns * CellWidth) return -1;
    // With ScreenWidth 800, GridX 40 and cells of 72 there are 10 columns; a point 160 right and
    // 80 down from the grid's corner is row 1, column 2, index 12.
    const int index = ((my - GridY) / CellHeight) * columns + (mx - GridX) / CellWidth;
    return index < int(CellList.size()) ? index : -1;
}

void TSelectionScreen::Leave() {
    Leaving = true;
    Game.FadeOff();
    Game.ChangeScreen(Destination);
}

void TSelectionScreen::Cancel() {
    if (Leaving) return;
    Cancelled = true;
    Leave();
}

int TSelectionScreen::Logic() {
    TWidgetScreen::Logic();
    CellHighlight = -1;
    if (Leaving) return 0;
    TButton* cancel = Menu ? Menu->FindButton("SELECTIONCANCEL") : nullptr;
    const int cell = CellAt(Input.MouseX, Input.MouseY);
    if (cell >= 0) {
        CellHighlight = cell;
        if (Input.MouseHit()) {
            if (cancel) cancel->PlayClick();
            SelectedValue = CellList[std::size_t(cell)].Value;
            Leave();
            // Returning here lets a chosen cell win over a cancel in the same tick.
            return 0;
        }
    }
    if (Menu && Menu->Clicked("SELECTIONCANCEL") == 1) {
        Cancel();
    } else if (Input.KeyHit(ESC)) {
        // Esc presses no button, so the click sound is played by hand.
        if (cancel) cancel->PlayClick();
        Cancel();
    }
    return 0;
}

void TSelectionScreen::Draw() {
    TWidgetScreen::Draw();
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    int a = GridX, b = GridY;
    for (std::size_t i = 0; i < CellList.size(); ++i) {
        if (int(i) == CellHighlight) {
            r.setColor(255, 255, 0);
            r.setAlpha(0.5f);
            r.drawRect(float(a), float(b), float(CellWidth), float(CellHeight));
            r.setAlpha(1.0f);
        }
        DrawRectOutline(float(a), float(b), float(CellWidth), float(CellHeight));
        r.setColor(255, 255, 255);
        const TSelectionItem& item = CellList[i];
        if (item.Image && item.Image->image)
            DrawCentred(*item.Image->image, item.Frame, a + CellWidth / 2, b + CellHeight / 2);
        a += CellWidth;
        // Wraps where CellAt does: in the example there, the tenth cell starts at 688, which still
        // fits, and the next would start at 760.
        if (a > ScreenWidth - GridX - CellWidth) {
            a = GridX;
            b += CellHeight;
        }
    }
    r.resetState();
}

void DrawCentred(const plat::Image& image, int frame, int cx, int cy, float scale) {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    const float w = float(image.width()), h = float(image.height());
    const plat::DrawState saved = r.state();
    r.setScale(scale, scale);
    // Cancels the picture's handle at the drawn scale. A picture 100 wide with handle 0 at scale
    // 0.5 and cx 200 is drawn at 175 and so spans 175 to 225; with handle 50 it is drawn at 200.
    r.drawImage(image, float(cx) - (w / 2.0f - image.handleX) * scale,
                float(cy) - (h / 2.0f - image.handleY) * scale, frame);
    r.setState(saved);
}
