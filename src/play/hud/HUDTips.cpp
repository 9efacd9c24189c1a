// The display's floating tips: the ones the player's state asks for (goals, low time) and
// one beside each power-up bought since the last level.
#include <algorithm>
#include <cmath>

#include "app/Color.h"
#include "app/GameFonts.h"
#include "app/GameText.h"
#include "app/ImageBank.h"
#include "board/Powerup.h"
#include "play/hud/HUD.h"

namespace {

const TColor NewPowerupColour(160, 0, 220, 1.0f);
constexpr float NewPowerupLabelDrop = 5.0f;
// Room kept clear between a tip's text and the rims of its picture.
constexpr int TipTextMargin = 10;
// A wrapped tip's lines stand this much further apart than the font's own line gap.
constexpr float TipLineSpacing = 1.2f;

TGameImagePtr TipPicture(const std::string& name) {
    if (ImageBank == nullptr || ImageBank->empty()) return nullptr;
    return ImageBank->Find(name);
}

std::string TipText(const char* key) {
    if (!GameText) return key;
    const std::string s = GameText->FindString(key);
    return s.empty() ? key : s;
}

// The drop sets a single line's glyphs in the middle of its picture; a wrapped block of
// lines is centred on the tip already.
void DropSingleLine(TDynamicTip& tip, float drop) {
    if (tip.Label && tip.Label->WordWrap <= 0) tip.Label->Y += drop;
}

} // namespace

void THUD::SetDynamicTipLabel(TDynamicTip& tip, const TColor& colour) {
    if (!tip.Label) return;
    TLabel& label = *tip.Label;
    label.BitmapFont = FontAbadiSmall;
    label.Color = TColor::Create(colour.R, colour.G, colour.B, colour.Alpha);
    if (!FontAbadiSmall) return;
    // A text wider than its picture's body (the picture less its point and rims) wraps
    // onto lines centred on the body, the block of lines centred on the tip.
    const float point = tip.Image ? float(tip.Image->h) / 2.0f : 0.0f;
    const float room = tip.Image ? float(tip.Image->w) - point - float(TipTextMargin) : 0.0f;
    if (room > 0.0f && label.CalcWidth() > room) {
        label.LineGap = int(std::lround(FontAbadiSmall->StringHeight("ABCXYZ") * TipLineSpacing));
        label.WordWrap = int(room);
        label.PreCalcWordWrap();
        label.X += float(tip.PointingDirection <= 0 ? 1 : -1) * point / 2.0f;
        label.Y -= label.CalcHeight() / 2.0f;
        return;
    }
    label.Y -= float(FontAbadiSmall->StringHeight("XYZ")) / 2.0f;
}

void THUD::CreatePowerupTip() {
    const TGameImagePtr arrow = TipPicture("TipArrowLeft");
    // The tips stand right of the whole column of slots: beside a slot of the left column
    // a tip would cover its neighbour on the right.
    int right = 0;
    for (int i = 0; i < powerup::Count; ++i)
        if (const TPowerup* p = PowerupInSlot(i)) right = std::max(right, p->x);
    for (int i = 0; i < powerup::Count; ++i) {
        const TPowerup* p = PowerupInSlot(i);
        if (p == nullptr || PowerupStore().IsNew(i) != 1) continue;
        const float x = float(right + 48) + (arrow ? float(arrow->w) / 2.0f : 0.0f);
        const float y = float(p->y + 24);
        const auto tip = TipList.AddNew(arrow, x, y, TipText("New Powerup Tip"), {true, true, -1});
        SetDynamicTipLabel(*tip, NewPowerupColour);
        DropSingleLine(*tip, NewPowerupLabelDrop);
        PowerupStore().ClearNew(i);
    }
}

void THUD::AddTip(const TPlayerTip& wanted) {
    const auto tip = TipList.AddNew(TipPicture(wanted.Image), wanted.X, wanted.Y, wanted.Text,
                                    {wanted.Param1 != 0, wanted.Param2 != 0, wanted.Param3});
    SetDynamicTipLabel(*tip, wanted.LabelColour);
    DropSingleLine(*tip, wanted.LabelDropY);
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
