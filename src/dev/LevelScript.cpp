// Level play in the developer's programs: the test variables' changes to a level's board
// and the game screen's lines for scripts.
#include "dev/LevelScript.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/Game.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "board/GemList.h"
#include "platform/Backend.h"
#include "play/GameScreen.h"
#include "play/Player.h"

namespace {

// The developer entry opens a level or, for scripts that play on from there, a screen.
bool DeveloperRun() {
    return DevSeams().DeveloperEntry();
}

std::string Numbers(std::initializer_list<int> values) {
    std::string text;
    for (int v : values)
        text += " " + std::to_string(v);
    return text;
}

// Where a point of the 800x600 picture shows in the window (letterbox and HiDPI applied).
void WindowPoint(int x, int y, int& wx, int& wy) {
    float fx = float(x), fy = float(y);
    if (plat::hasBackend()) plat::backend().window().toWindow(float(x), float(y), fx, fy);
    wx = int(std::lround(fx));
    wy = int(std::lround(fy));
}

} // namespace

void TLevelScript::Moment(TGameScreen& screen, DevLevelMoment moment) {
    switch (moment) {
    case DevLevelMoment::Entered:
        // Back from a page of the in-game menu, the menu at rest is told again.
        MenuReported = false;
        return;
    case DevLevelMoment::Dealt:
        PlaceTestBonus(screen);
        ReportedScore = -1;
        MoveReported = false;
        TestGunkCleared = false;
        LevelEndReported = false;
        return;
    case DevLevelMoment::Ticked:
        ReportProgress(screen);
        return;
    }
}

void TLevelScript::PlaceTestBonus(TGameScreen& screen) {
    const char* v = DeveloperRun() ? DevSeams().Value(DevVar::Bonus) : nullptr;
    if (v == nullptr) return;
    const int type = std::atoi(v);
    if (!gemtype::IsBonus(type)) return;
    TGameGrid& grid = screen.Session->Grid;
    std::vector<TCell*> free;
    for (int i = 0; i < grid.ActiveCellCount; ++i)
        if (TCell* c = grid.ActiveCells[std::size_t(i)]; c->Gem && !c->GemLocked) free.push_back(c);
    if (free.empty()) return;
    TCell* c = free[free.size() / 2];
    grid.DeleteGem(c->x, c->y);
    TGemPtr g = TGem::CreateSpecial(grid, c->x, c->y, type, 0);
    c->Gem = g;
    grid.GemList.InsertGem(g);
}

void TLevelScript::ClearTestGunk(TGameScreen& screen) {
    if (TestGunkCleared || screen.HintScreen.Active || !DeveloperRun() ||
        !DevSeams().Is(DevVar::GunkCleared, "1"))
        return;
    TestGunkCleared = true;
    TGameGrid& grid = screen.Session->Grid;
    // Armoured gunk takes two removals, as under two matches.
    for (int i = 0; i < grid.ActiveCellCount; ++i) {
        const TCell* c = grid.ActiveCells[std::size_t(i)];
        while (grid.RemoveIce(c->x, c->y)) {
        }
    }
    DevSeams().Line("gunk cleared");
}

void TLevelScript::ReportProgress(TGameScreen& screen) {
    if (!DeveloperRun()) return;
    // An open hint scroll at rest, with the middle of its OK button, where a script clicks it away.
    if (!screen.HintScreen.Active || screen.HintScreen.Moving()) {
        HintReported = false;
    } else if (!HintReported) {
        if (const TButton* ok = screen.HintScreen.Menu ? screen.HintScreen.Menu->FindButton("OK") : nullptr) {
            int hx = 0, hy = 0;
            WindowPoint(int(ok->x) + ok->w / 2, int(ok->y) + ok->h / 2, hx, hy);
            DevSeams().Line("hint" + Numbers({screen.HintScreen.Hint, hx, hy}));
        }
        HintReported = true;
    }
    ReportInGameMenu(screen);
    TGameGrid& grid = screen.Session->Grid;
    // A new line once the board is at rest again after a move, so a script can go on playing.
    const bool busy = grid.BlockInput != 0 || grid.SwapRunning();
    if (busy) MoveReported = false;
    if (!MoveReported && !busy && !screen.IntroRunning() && !screen.OutroRunning() &&
        screen.Session->Player.Alive && screen.NoMoreCounter <= 0.0f && !Game.Fading()) {
        ClearTestGunk(screen);
        // A swap the move finder offers, in the window's own coordinates.
        const std::vector<TGameGrid::TOfferedSwap> swaps = grid.OfferedSwaps();
        if (!swaps.empty()) {
            const TGameGrid::TOfferedSwap& m = swaps[std::size_t(Pick() % swaps.size())];
            const int half = board::CellSize / 2;
            int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            WindowPoint(grid.GridColumnToScreenX(m.x) + half, grid.GridRowToScreenY(m.y) + half, x1, y1);
            WindowPoint(grid.GridColumnToScreenX(m.tx) + half, grid.GridRowToScreenY(m.ty) + half, x2, y2);
            DevSeams().Line("move" + Numbers({x1, y1, x2, y2}));
            MoveReported = true;
        }
        // A bonus item lying on the board, where a script clicks it.
        for (int i = 0; i < grid.ActiveCellCount; ++i) {
            const TCell* c = grid.ActiveCells[std::size_t(i)];
            if (c->GemLocked || !c->Gem || !gemtype::IsBonus(c->Gem->GemType)) continue;
            const int half = board::CellSize / 2;
            int bx = 0, by = 0;
            WindowPoint(grid.GridColumnToScreenX(c->x) + half, grid.GridRowToScreenY(c->y) + half, bx, by);
            DevSeams().Line("bonus" + Numbers({bx, by, c->Gem->GemType}));
            MoveReported = true;
            break;
        }
    }
    // The result's panel: once in place ("result panel"), and once its table is revealed, with
    // the middle of its OK button ("result <x> <y>").
    if (!screen.LevelCompleteScreen.Active) {
        ResultReported = 0;
    } else if (ResultReported < 2 && !screen.LevelCompleteScreen.Moving()) {
        const TButton* ok = screen.LevelCompleteScreen.OKButton();
        if (ResultReported == 0 && ok && ok->Active) {
            DevSeams().Line("result panel");
            ResultReported = 1;
        }
        if (ResultReported == 1 && !screen.LevelCompleteScreen.Animating && ok) {
            int rx = 0, ry = 0;
            WindowPoint(int(ok->x) + ok->w / 2, int(ok->y) + ok->h / 2, rx, ry);
            DevSeams().Line("result" + Numbers({rx, ry}));
            ResultReported = 2;
        }
    }
    if (screen.Session->Player.LevelScore != ReportedScore) {
        if (ReportedScore >= 0 || screen.Session->Player.LevelScore != 0)
            DevSeams().Line("score" + Numbers({screen.Session->Player.LevelScore}));
        ReportedScore = screen.Session->Player.LevelScore;
    }
    // The level is over once its outro has run, or once time up's sequence fades out.
    if (!LevelEndReported && ((screen.OutroAnim && screen.OutroAnim->Finished) || screen.TimeUpFade)) {
        DevSeams().Line("level end");
        LevelEndReported = true;
    }
}

void TLevelScript::ReportInGameMenu(TGameScreen& screen) {
    // The in-game menu at rest, one line with the middle of each button it offers.
    if (!screen.InGameMenu.Active || screen.InGameMenu.Opening() || screen.InGameMenu.Closing() ||
        !screen.InGameMenu.Menu) {
        MenuReported = false;
        return;
    }
    if (MenuReported) return;
    std::string line = "menu";
    for (const auto& b : screen.InGameMenu.Menu->Buttons) {
        if (!b->Active) continue;
        int bx = 0, by = 0;
        WindowPoint(int(b->x) + b->w / 2, int(b->y) + b->h / 2, bx, by);
        std::string name = b->name;
        for (char& c : name)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        line += " " + name + Numbers({bx, by});
    }
    DevSeams().Line(line);
    MenuReported = true;
}
