// The display's floating tips: the ones the player's state asks for (goals, low time) and
// one beside each power-up bought since the last level, or one for them all above the
// power-up panel when the board leaves no room beside the slots.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/Color.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "board/BoardGeometry.h"
#include "board/GameGrid.h"
#include "board/Powerup.h"
#include "play/hud/HUD.h"

namespace {

const TColor NewPowerupColour(160, 0, 220, 1.0f);
constexpr float NewPowerupLabelDrop = 5.0f;
// Room kept clear between a tip's text and the rims of its picture.
constexpr int TipTextMargin = 10;
// A wrapped tip's lines stand this much further apart than the font's own line gap.
constexpr float TipLineSpacing = 1.2f;
// The depth of the point of a tip that points down or up (its picture's, hud.py), and
// the room its narrow body keeps clear at each side of its text.
constexpr float VerticalTipPoint = 12.0f;
constexpr int VerticalTipTextMargin = 3;
// The new-tool tip that points down at the power-up panel stands this far above it.
constexpr float AbovePanelGap = 3.0f;

// The drop sets a single line's glyphs in the middle of its picture; a wrapped block of
// lines is centred on the tip already.
void DropSingleLine(TDynamicTip& tip, float drop) {
    if (tip.Label && tip.Label->WordWrap <= 0) tip.Label->Y += drop;
}

THUD::TipPoint PointOf(const std::string& image) {
    if (image == "TipArrowDown") return THUD::TipPoint::Down;
    if (image == "TipArrowUp") return THUD::TipPoint::Up;
    return THUD::TipPoint::Side;
}

struct TBox {
    float x0, y0, x1, y1;
    bool Overlaps(const TBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The board's active cells with the frame round them; none for an empty board.
std::optional<TBox> BoardBox(const TGameGrid& grid) {
    std::optional<TBox> box;
    for (int c = 0; c < grid.levelwidth; ++c)
        for (int r = 0; r < grid.levelheight; ++r) {
            if (!grid.Cells.Active(c, r)) continue;
            const float x = float(grid.GridColumnToScreenX(c)), y = float(grid.GridRowToScreenY(r));
            const TBox cell{x - board::BorderWidth, y - board::BorderWidth,
                            x + board::CellSize + board::BorderWidth,
                            y + board::CellSize + board::BorderWidth};
            if (!box)
                box = cell;
            else
                box = TBox{std::min(box->x0, cell.x0), std::min(box->y0, cell.y0), std::max(box->x1, cell.x1),
                           std::max(box->y1, cell.y1)};
        }
    return box;
}

// A tip's picture at (x, y), the whole way its bob takes it.
TBox TipBox(const TGameImagePtr& picture, float x, float y, int direction) {
    const float w = picture ? float(picture->w) : 0.0f, h = picture ? float(picture->h) : 0.0f;
    const float bob = 10.0f * float(direction);
    return {x - w / 2.0f + std::min(bob, 0.0f), y - h / 2.0f, x + w / 2.0f + std::max(bob, 0.0f),
            y + h / 2.0f};
}

} // namespace

TGameImagePtr THUD::TipPicture(const std::string& name) const {
    if (name == "TipArrowDown") return TipArrowDown;
    if (name == "TipArrowUp") return TipArrowUp;
    return Resources.LoadedImage(name);
}

float THUD::ImageWidth(const std::string& image) const {
    const TGameImagePtr img = PointOf(image) == TipPoint::Side ? nullptr : TipPicture(image);
    return img ? float(img->w) : IPlayerDisplay::ImageWidth(image);
}

float THUD::ImageHeight(const std::string& image) const {
    const TGameImagePtr img = PointOf(image) == TipPoint::Side ? nullptr : TipPicture(image);
    return img ? float(img->h) : IPlayerDisplay::ImageHeight(image);
}

void THUD::SetDynamicTipLabel(TDynamicTip& tip, const TColor& colour, TipPoint point) const {
    if (!tip.Label) return;
    TLabel& label = *tip.Label;
    label.BitmapFont = Resources.FontAbadiSmall;
    label.Color = TColor::Create(colour.R, colour.G, colour.B, colour.Alpha);
    if (!Resources.FontAbadiSmall) return;
    if (point != TipPoint::Side && tip.Image) {
        // Lines as wide as the body less its rims, their block centred on the body beside
        // the point.
        const float room = float(tip.Image->w) - float(2 * VerticalTipTextMargin);
        label.LineGap = int(std::lround(Resources.FontAbadiSmall->StringHeight("ABCXYZ") * TipLineSpacing));
        label.WordWrap = int(room);
        label.PreCalcWordWrap();
        const float body = tip.y + (point == TipPoint::Down ? -1.0f : 1.0f) * VerticalTipPoint / 2.0f;
        label.Y = body - label.CalcHeight() / 2.0f;
        return;
    }
    // A text wider than its picture's body (the picture less its point and rims) wraps
    // onto lines centred on the body, the block of lines centred on the tip.
    const float pointW = tip.Image ? float(tip.Image->h) / 2.0f : 0.0f;
    const float room = tip.Image ? float(tip.Image->w) - pointW - float(TipTextMargin) : 0.0f;
    if (room > 0.0f && label.CalcWidth() > room) {
        label.LineGap = int(std::lround(Resources.FontAbadiSmall->StringHeight("ABCXYZ") * TipLineSpacing));
        label.WordWrap = int(room);
        label.PreCalcWordWrap();
        label.X += float(tip.PointingDirection <= 0 ? 1 : -1) * pointW / 2.0f;
        label.Y -= label.CalcHeight() / 2.0f;
        return;
    }
    label.Y -= float(Resources.FontAbadiSmall->StringHeight("XYZ")) / 2.0f;
}

void THUD::CreatePowerupTip() {
    const TGameImagePtr arrow = TipPicture("TipArrowLeft");
    // The tips stand right of the whole column of slots: beside a slot of the left column
    // a tip would cover its neighbour on the right.
    int right = 0, top = ScreenHeight;
    for (int i = 0; i < powerup::Count; ++i)
        if (const TPowerup* p = PowerupInSlot(i)) {
            right = std::max(right, p->x);
            top = std::min(top, p->y);
        }
    // A new tool is told to fill up only while it is not full: one bought charged already
    // glows ready in its slot, and is seen with that.
    std::vector<int> fresh, seen;
    for (int i = 0; i < powerup::Count; ++i)
        if (const TPowerup* p = PowerupInSlot(i); p != nullptr && PowerupStore().IsNew(i))
            (p->Ready ? seen : fresh).push_back(i);
    for (int i : seen)
        PowerupStore().ClearNew(i);
    if (fresh.empty()) return;
    const float x = float(right + 48) + (arrow ? float(arrow->w) / 2.0f : 0.0f);
    const std::optional<TBox> board = BoardBox(Grid);
    const bool roomBeside = std::none_of(fresh.begin(), fresh.end(), [&](int i) {
        return board && TipBox(arrow, x, float(PowerupInSlot(i)->y + 24), -1).Overlaps(*board);
    });
    if (roomBeside) {
        for (int i : fresh) {
            const auto tip =
                TipList.AddNew(arrow, x, float(PowerupInSlot(i)->y + 24),
                               Resources.TextOrKeyWhenBlank("New Powerup Tip"), {true, true, -1});
            SetDynamicTipLabel(*tip, NewPowerupColour);
            DropSingleLine(*tip, NewPowerupLabelDrop);
        }
    } else {
        // The board reaches into the tips' place beside the slots: one tip for the new tools
        // points down at the panel from the band left of every board, still (a bob would
        // carry it nowhere it points).
        const TGameImagePtr down = TipPicture("TipArrowDown");
        const float h = down ? float(down->h) : 0.0f;
        const float panelTop = float(ScreenHeight - (PowerupPanel ? PowerupPanel->h : 0));
        const float cx = float(PowerupPanel ? PowerupPanel->w : 0) / 2.0f;
        const auto tip = TipList.AddNew(down, cx, std::min(panelTop, float(top)) - AbovePanelGap - h / 2.0f,
                                        Resources.TextOrKeyWhenBlank("New Powerup Tip"), {true, true, 0});
        SetDynamicTipLabel(*tip, NewPowerupColour, TipPoint::Down);
    }
    for (int i : fresh)
        PowerupStore().ClearNew(i);
}

void THUD::AddTip(const TPlayerTip& wanted) {
    const auto tip = TipList.AddNew(TipPicture(wanted.Image), wanted.X, wanted.Y, wanted.Text,
                                    {wanted.Param1 != 0, wanted.Param2 != 0, wanted.Param3});
    const TipPoint point = PointOf(wanted.Image);
    // A tip that points down or up wraps its text at the scale it is drawn at.
    if (tip->Label && point != TipPoint::Side) tip->Label->Scale = wanted.LabelScale;
    SetDynamicTipLabel(*tip, wanted.LabelColour, point);
    if (point == TipPoint::Side) DropSingleLine(*tip, wanted.LabelDropY);
    if (tip->Label) tip->Label->Scale = wanted.LabelScale;
    tip->Tag = wanted.Tag;
}

void THUD::RemoveTaggedTip(const std::string& tag) {
    TipList.RemoveTaggedTip(tag);
}

void THUD::ManageTips() {
    TipList.Manage();
}

void THUD::DrawTips() {
    TipList.Draw();
}
