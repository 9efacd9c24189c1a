/*
 * Lays out the panel's boxes from one board coordinate, finds the one under the pointer and paints
 * them. Place sets the four top rows that both Check and the drawing use, so hit areas and
 * pictures stay aligned. Check sets highlights but does not reset them, so ClearHighlights has to
 * run before each look or an old box stays lit. A choice goes back to the caller in the hit, and
 * what Draw shows comes in through the contents; the panel stores neither.
 */
#include "editor/EditorSidePanel.h"

#include "app/Utility.h"
#include "board/Bonus.h"
#include "board/Gem.h"
#include "editor/SelectionScreen.h"
#include "platform/Backend.h"
#include "platform/Renderer.h"
#include "ui/InputSnapshot.h"

namespace {

plat::Renderer* renderer() {
    return plat::hasBackend() ? &plat::backend().renderer() : nullptr;
}

// A piece's picture centred on (cx, cy): ordinary pieces from the gem strip, coins and
// bonus items from their own pictures.
void DrawPiece(int type, int cx, int cy, float scale) {
    // Zero stands for an empty slot and draws nothing. Ordinary types count from 1 but strip
    // frames from 0, so type 1 is frame 0.
    if (type <= 0) return;
    const TGameImagePtr image = type < gemtype::FirstBonus ? TGem::GemStrip : TBonus::Image(type);
    if (!image || !image->image) return;
    DrawCentred(*image->image, type < gemtype::FirstBonus ? type - 1 : 0, cx, cy, scale);
}

// Alpha goes back to 1 but the colour stays yellow, so callers set white before they draw a
// picture.
void FillHighlight(plat::Renderer& r, int x, int y, int w, int h) {
    r.setColor(255, 255, 125);
    r.setAlpha(0.5f);
    r.drawRect(float(x), float(y), float(w), float(h));
    r.setAlpha(1.0f);
}

} // namespace

void TEditorSidePanel::Place(int boardY) {
    // With boardY 100 the tops are 112, 252, 320 and 600. The offsets leave room for the caption
    // drawn 16 pixels above each group: the four mode boxes end at 232 and the fixed box at 300.
    ModeHudY = boardY + 12;
    ModeFixedY = ModeHudY + 140;
    PossGemsY = ModeHudY + 208;
    PossBonusY = ModeHudY + 488;
}

void TEditorSidePanel::ClearHighlights() {
    ModeHighlight = 0;
    PossGemsHighlight = -1;
    PossBonusHighlight = -1;
}

TSidePanelHit TEditorSidePanel::Check(TInputSnapshot& input, bool ctrl) {
    const int mx = input.MouseX, my = input.MouseY;
    const bool left = input.ButtonHits[0] > 0 && !ctrl;
    // Ctrl turns a left press from a choice into a clear, and clears even without a press. The
    // held state is read, so sweeping the pointer along the slots reports a clear for each one it
    // is seen over.
    const bool clear = input.ButtonsHeld[1] || ctrl;
    TSidePanelHit hit;
    if (mx > 15 && mx < 64 && my >= ModeHudY && my < ModeHudY + 4 * MODE_HEIGHT) {
        hit.What = TSidePanelHit::Kind::Mode;
        // Offsets 0 to 29 give mode 1 and 60 to 89 give mode 3; the range test above keeps the
        // result within 1 to 4.
        hit.Index = 1 + (my - ModeHudY) / MODE_HEIGHT;
        hit.Click = input.MouseHit();
        if (!hit.Click) ModeHighlight = hit.Index;
    } else if (mx > 15 && mx < 64 && my >= ModeFixedY && my < ModeFixedY + 48) {
        hit.What = TSidePanelHit::Kind::FixedGem;
        hit.Index = 5;
        hit.Click = input.MouseHit();
        if (!hit.Click) ModeHighlight = 5;
    } else if (mx > 15 && mx < 40 && my >= PossGemsY && my < PossGemsY + 24 * PossGemSlots) {
        hit.What = TSidePanelHit::Kind::PossGem;
        hit.Index = (my - PossGemsY) / 24;
        PossGemsHighlight = hit.Index;
        hit.Click = left;
        hit.Clear = !left && clear;
    } else if (mx > 15 && mx < 64 && my >= PossBonusY && my < PossBonusY + 24) {
        hit.What = TSidePanelHit::Kind::Bonus;
        // The test above admits x from 16 to 63, so 16 to 39 is box 0 and 40 to 63 is box 1.
        hit.Index = (mx - 16) / 24;
        PossBonusHighlight = hit.Index;
        hit.Click = left;
        hit.Clear = !left && clear;
    }
    return hit;
}

void TEditorSidePanel::DrawMode(const char* text, int x, int y, int mode, const TContents& contents) const {
    plat::Renderer* r = renderer();
    if (r == nullptr) return;
    const int h = mode == 5 ? 48 : MODE_HEIGHT;
    // The fill comes first, so that the highlight, outline, text and piece stay visible on top of
    // it.
    if (mode == contents.Mode) {
        r->setColor(50, 50, 150);
        r->drawRect(float(x), float(y), 48.0f, float(h));
        r->setColor(255, 255, 255);
    }
    if (mode == ModeHighlight) FillHighlight(*r, x, y, 48, h);
    DrawRectOutline(float(x), float(y), 48.0f, float(h));
    r->drawText(text, float(x + 7), float(y + (mode == 5 ? 17 : 8)));
    r->setColor(255, 255, 255);
    if (mode == 5) DrawPiece(contents.FixedGem, x + 24, y + 24, 1.0f);
}

void TEditorSidePanel::DrawSlot(int x, int y, bool highlighted, int type) const {
    plat::Renderer* r = renderer();
    if (r == nullptr) return;
    if (highlighted) FillHighlight(*r, x, y, 24, 24);
    DrawRectOutline(float(x), float(y), 24.0f, 24.0f);
    r->setColor(255, 255, 255);
    DrawPiece(type, x + 12, y + 12, 0.5f);
}

void TEditorSidePanel::Draw(const TContents& contents) const {
    plat::Renderer* r = renderer();
    if (r == nullptr) return;
    r->setColor(255, 255, 255);
    r->drawText("Mode", 23.0f, float(ModeHudY - 16));
    DrawMode("Tile", MODE_HUD_X, ModeHudY, 1, contents);
    DrawMode("Gunk", MODE_HUD_X, ModeHudY + 30, 2, contents);
    DrawMode("Food", MODE_HUD_X, ModeHudY + 60, 3, contents);
    DrawMode("Crud", MODE_HUD_X, ModeHudY + 90, 4, contents);
    r->drawText("Fixed Gem", 3.0f, float(ModeFixedY - 16));
    DrawMode("", MODE_FIXED_X, ModeFixedY, 5, contents);
    r->drawText("Poss.Gems", 3.0f, float(PossGemsY - 16));
    for (int i = 0; i < PossGemSlots; ++i)
        DrawSlot(POSS_GEMS_X, PossGemsY + 24 * i, i == PossGemsHighlight, contents.PossGems[std::size_t(i)]);
    r->drawText("Bonuses", 11.0f, float(PossBonusY - 16));
    DrawSlot(POSS_BONUS_X, PossBonusY, PossBonusHighlight == 0, contents.Bonus1);
    DrawSlot(POSS_BONUS_X + 24, PossBonusY, PossBonusHighlight == 1, contents.Bonus2);
}
