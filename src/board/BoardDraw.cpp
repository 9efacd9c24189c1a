// How the board draws itself each frame: cells, border, pieces, locks and the cursor.
#include <algorithm>

#include "app/Game.h"
#include "board/BoardEffects.h"
#include "board/BoardHost.h"
#include "board/Border.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "board/GemList.h"
#include "platform/Backend.h"
#include "platform/StaticLayer.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/ParticleList.h"

namespace {
plat::Renderer* Renderer() {
    return plat::hasBackend() ? &plat::backend().renderer() : nullptr;
}
// The holder can exist without a picture, so both are tested before anything dereferences
// img->image.
bool Usable(const TGameImagePtr& img) {
    return img && img->image;
}
void Image(plat::Renderer& r, const TGameImagePtr& img, float x, float y, int frame = 0) {
    if (Usable(img)) r.drawImage(*img->image, x, y, frame);
}
// The same picture again, added on top with the given strength (0..1).
void Light(plat::Renderer& r, const TGameImagePtr& img, float x, float y, float strength, int frame = 0) {
    if (!Usable(img) || strength <= 0.0f) return;
    // The strength becomes a grey level for the additive pass: 0.5 gives int(127.5) = 127.
    // Clamping keeps it within 0..255.
    const int s = int(std::clamp(strength, 0.0f, 1.0f) * 255.0f);
    r.setBlend(plat::Blend::Light);
    r.setColor(s, s, s);
    r.drawImage(*img->image, x, y, frame);
    // Blend and colour go back to the plain state because callers carry on drawing without setting
    // them. Alpha is not touched here, so it stays as the caller left it.
    r.setBlend(plat::Blend::Alpha);
    r.setColor(255, 255, 255);
}

void DrawCellAt(plat::Renderer& r, const TCell& c, float x, float y) {
    const TGameGrid& grid = c.Board();
    if (!c.active) return;
    // The flash sweep shows only on gunk.
    if (c.ice && c.armour) {
        Image(r, TCell::ArmourImage, x, y);
        Light(r, TCell::ArmourImage, x, y, c.glow);
    } else if (c.ice) {
        Image(r, TCell::GunkImage, x, y);
        Light(r, TCell::GunkImage, x, y, c.glow);
    } else {
        Image(r, TCell::TilesImage, x, y, grid.CurrentTileColour);
    }
    if (c.MOglow > 0.0f) {
        // The highlight reaches full alpha at a third of the glow: 0.2 gives 0.6, and 0.34 or more
        // gives 1. The grid's own alpha is put back afterwards, for the light pass and the next
        // cells.
        r.setAlpha(std::min(1.0f, 3.0f * c.MOglow));
        Image(r, TCell::MagicHighlightImage, x - 7.0f, y - 7.0f);
        r.setAlpha(grid.alpha);
        Light(r, TCell::MagicHighlightImage, x - 7.0f, y - 7.0f, c.MOglow);
    }
    if (c.ShowMatch) {
        Image(r, TCell::MatchHighlightImage, x - 7.0f, y - 7.0f);
        // The strength runs against glow2.ratio: 0.7 at ratio 0, down to 0.3 at ratio 1.
        Light(r, TCell::MatchHighlightImage, x - 7.0f, y - 7.0f, 0.3f + 0.4f * (1.0f - grid.glow2.ratio));
    }
}

void DrawCell(plat::Renderer& r, const TCell& c) {
    DrawCellAt(r, c, float(c.Board().GridColumnToScreenX(c.x)), float(c.Board().GridRowToScreenY(c.y)));
}

} // namespace

bool TGameGrid::Draw() {
    if (!Visible) return false;
    plat::Renderer* r = Renderer();
    // Without a backend a visible board still returns true; false is kept for a hidden one.
    if (r == nullptr) return true;
    r->setColor(255, 255, 255);
    r->setBlend(plat::Blend::Alpha);
    r->setAlpha(alpha);
    for (int i = 0; i < ActiveCellCount; ++i)
        if (const TCell* c = ActiveCells[std::size_t(i)]) DrawCell(*r, *c);
    DrawBorder();
    // The background, the cells and the border change rarely: the renderer may keep them.
    plat::markStaticLayer();
    // DrawBorder can return early in the editor with the board's alpha still set, so alpha is
    // reset here before the particles and pieces.
    r->setAlpha(1.0f);
    if (ParticleLayer1) ParticleLayer1->Draw();
    GemList.Draw();
    if (Mode == 1 && Usable(CursorImage)) {
        const float x = float(GridColumnToScreenX(cx)), y = float(GridRowToScreenY(cy));
        Image(*r, CursorImage, x, y);
        Light(*r, CursorImage, x, y - 1.0f, 0.2f + 0.5f * (1.0f - glow.ratio));
    }
    r->setAlpha(1.0f);
    return true;
}

void TGameGrid::DrawCellAt(const TCell& cell, float x, float y) const {
    // The leading :: is needed: inside the class the plain name finds this three-argument method
    // and hides the file's own function.
    if (plat::Renderer* r = Renderer()) ::DrawCellAt(*r, cell, x, y);
}

void TGameGrid::DrawBorder() {
    IBoardEditor& host = BoardEditor();
    // While a level is being edited the border stays hidden; the editor's preview shows it.
    if (host.EditorIsCurrent() && !host.EditorPreviewMode()) return;
    plat::Renderer* r = Renderer();
    if (r == nullptr) return;
    r->setAlpha(alpha);
    const float t = CalcSlideModeRatio();
    const auto draw = [&](const auto& set) {
        for (int i = 0; i < BorderCount; ++i) {
            const TBorder& b = Borders[std::size_t(i)];
            // An index outside 0..11 draws nothing, which also keeps the lookup inside the image
            // set.
            if (b.index >= 0 && b.index < board::BorderImageCount)
                Image(*r, set[std::size_t(b.index)], float(b.x), b.y);
        }
    };
    // The plain border stays at the board's alpha while the blue one fades in over it: with alpha
    // 1 and t 0.25, blue is drawn at 0.25. Once t reaches 1 the plain set is skipped.
    if (t < 1.0f) draw(TCell::BorderImages);
    if (GameMode == 1) {
        r->setAlpha(alpha * t);
        draw(TCell::BlueBorderImages);
    }
    r->setAlpha(1.0f);
}

void TGameGrid::DrawLocks() {
    if (BoardHost().TimeUpFadeRunning()) return;
    plat::Renderer* r = Renderer();
    if (r == nullptr) return;
    const bool timeUp = BoardHost().TimeUpRunning();
    for (int i = 0; i < ActiveCellCount; ++i) {
        const TCell* c = ActiveCells[std::size_t(i)];
        if (c == nullptr) continue;
        const float x = float(GridColumnToScreenX(c->x)), y = float(GridRowToScreenY(c->y));
        if (c->GemLocked) {
            if (!timeUp) {
                Image(*r, TGem::LockImage, x + 24.0f, y + 24.0f);
                // This pass calls drawImage directly, without the test inside Image, so the
                // picture is tested here. Its strength goes through alpha, 0.05 to 0.3, because
                // the colour is taken by the tint.
                if (c->ShowMatch && Usable(TGem::LockImage)) {
                    r->setBlend(plat::Blend::Light);
                    r->setAlpha(0.05f + 0.25f * (1.0f - glow2.ratio));
                    r->setColor(187, 204, 231);
                    r->drawImage(*TGem::LockImage->image, x + 24.0f, y + 24.0f, 0);
                    r->setColor(255, 255, 255);
                    r->setAlpha(1.0f);
                    r->setBlend(plat::Blend::Alpha);
                }
            } else if (!c->Gem) {
                // While the pieces fly off at time up, they carry their own locks.
                r->setAlpha(alpha);
                Image(*r, TGem::LockImage, x + 24.0f, y + 24.0f);
                r->setAlpha(1.0f);
            }
        }
        // The area mark does not depend on a lock, but the no-entry sign appears only on
        // highlighted cells.
        if (c->Highlighted) {
            r->setAlpha(0.75f);
            Image(*r, AreaAffectedImage, x, y);
            r->setAlpha(1.0f);
            if (c->NoEntry) Image(*r, NoEntryImage, x, y);
        }
    }
}

// Works in two phases split by the end sequence's counter. Above the threshold the board shakes
// and the big text appears once; at or below it, the first call starts the break-up and every call
// moves the pieces.
void TGameGrid::ManageJiggle(float threshold) {
    IBoardHost& host = BoardHost();
    const float counter = host.EndSequenceCounter();
    const bool timeUp = host.TimeUpRunning();
    if (counter > threshold) {
        // The board shakes between -JiggleMax and JiggleMax, turning at each end.
        JiggleOffset += JiggleDirection == 0 ? Delta : -Delta;
        // Clamping keeps a large Delta from overshooting. With JiggleMax 3 and Delta 2 the offset
        // goes 0, 2, 3, 1, -1, -3 and then turns again.
        if (JiggleOffset >= JiggleMax) {
            JiggleOffset = JiggleMax;
            JiggleDirection = 1;
        } else if (JiggleOffset <= -JiggleMax) {
            JiggleOffset = -JiggleMax;
            JiggleDirection = 0;
        }
        // The text waits for the last stretch of the shake, and BigTextShown keeps later ticks
        // from showing it again.
        if (!BigTextShown && counter <= threshold + Game.CalcAnimLength(200)) {
            BigTextShown = 1;
            BoardEffects().ShowBigText(timeUp ? "Time_Up" : "No_More_Moves", 1500);
        }
        return;
    }
    if (!Exploded) {
        // Exploded makes this block run once; repeating it would restart the row counter or spread
        // the pieces again. The offset is zeroed because the shake no longer updates it.
        Exploded = 1;
        JiggleOffset = 0.0f;
        if (!timeUp) {
            // The rows fall off one by one from the bottom.
            NoMoreRow = levelheight - 1;
            NoMoreDelayCounter = 0.0f;
        } else {
            host.TimeUpExplosion();
            GemList.SpreadAll();
            BoardEffects().SpawnJiggleDust(*this, 200);
        }
    }
    GemList.MoveAll();
}
