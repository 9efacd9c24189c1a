#pragma once
// The one host of the level-play tests: the screens a level leads to, the lifetime
// totals, and the game screen driven through the framework as the frame loop drives it
// (ticks, the entry fade, pointer events and clicks on cells).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Screen.h"
#include "board/GameGrid.h"
#include "platform/Backend.h"
#include "play/GameScreen.h"
#include "play/LevelSession.h"
#include "play/Player.h"
#include "play/PlayerDisplay.h"
#include "support/TestRandom.h"

namespace testsupport {

// A screen the level leads to; it counts its visits.
class TDestination : public TScreen {
  public:
    explicit TDestination(const char* n) { name = n; }
    void Start() override {
        ++starts;
        TScreen::Start();
    }
    int starts = 0;
};

// Counts and sums the level totals added to the player's lifetime figures.
class TCountingTotals : public IPlayerTotals {
  public:
    int calls = 0, magic = 0, kills = 0;
    double time = 0.0;
    void AddLevelTotals(int m, int k, double t) override {
        ++calls;
        magic += m;
        kills += k;
        time += t;
    }
};

// How a click on a cell reaches the game.
struct TClickOptions {
    bool releaseNextTick = false; // false: press and release fall into one tick
};

class TGameScreenHost {
  public:
    explicit TGameScreenHost(std::function<plat::HeadlessBackend*()> backend)
        : backend_(std::move(backend)) {}

    // One logic tick through the framework, as the frame loop runs it.
    int Tick() const {
        Game.FixedRateLogic.SetDelta(1.0f);
        return Game.LogicWrapper();
    }
    void Ticks(int n) const {
        for (int i = 0; i < n; ++i)
            Tick();
    }
    // Enters the screen as the framework does, the entry fade included.
    void Enter(TScreen& screen) const {
        screen.PreStart();
        while (Game.Fading())
            Tick();
    }
    void Push(plat::Event::Type type, int button, float x, float y) const {
        plat::Event ev;
        ev.type = type;
        ev.button = button;
        ev.x = x;
        ev.y = y;
        backend_()->pushEvent(ev);
    }
    // A player's click at (x, y): the pointer moves there, presses and releases, a tick
    // after each.
    void Click(float x, float y) const {
        Push(plat::Event::MouseMove, 0, x, y);
        Tick();
        Push(plat::Event::MouseDown, 1, x, y);
        Tick();
        Push(plat::Event::MouseUp, 1, x, y);
        Tick();
    }
    // A key pressed and released (a virtual-key code), a tick after each.
    void PressKey(int code) const {
        plat::Event ev;
        ev.type = plat::Event::KeyDown;
        ev.key = code;
        backend_()->pushEvent(ev);
        Tick();
        ev.type = plat::Event::KeyUp;
        backend_()->pushEvent(ev);
        Tick();
    }
    // The text typed, a character a tick.
    void Type(const std::string& text) const {
        for (char c : text) {
            plat::Event ev;
            ev.type = plat::Event::Char;
            ev.ch = std::uint32_t(static_cast<unsigned char>(c));
            backend_()->pushEvent(ev);
            Tick();
        }
    }
    // A click at the centre of a cell of the board, followed by a tick after the release.
    void ClickCell(const TGameGrid& grid, int column, int row, TClickOptions options = {}) const {
        const float x = float(grid.GridColumnToScreenX(column) + 24),
                    y = float(grid.GridRowToScreenY(row) + 24);
        Push(plat::Event::MouseMove, 0, x, y);
        Push(plat::Event::MouseDown, 1, x, y);
        if (options.releaseNextTick) Tick();
        Push(plat::Event::MouseUp, 1, x, y);
        Tick();
        if (!options.releaseNextTick) Tick();
    }
    // Closes an open hint scroll as a player does: waits for it to unroll, clicks anywhere
    // and waits until it has rolled away. False when it does not close.
    bool CloseHintScroll(const TGameScreen& screen) const {
        const THintScreen& scroll = screen.HintScreen;
        for (int i = 0; i < 1000 && scroll.Active && scroll.Moving(); ++i)
            Tick();
        if (!scroll.Active) return true;
        Push(plat::Event::MouseDown, 1, 20.0f, 20.0f);
        Push(plat::Event::MouseUp, 1, 20.0f, 20.0f);
        for (int i = 0; i < 1000 && scroll.Active; ++i)
            Tick();
        return !scroll.Active;
    }

    // Goes through an open level result as a player does: a click once its panel is at
    // rest (the first skips the reveal, the next sends the panel away). Nothing otherwise.
    void ClickThroughResult(const TGameScreen& screen) const {
        const TLevelCompleteScreen& result = screen.LevelCompleteScreen;
        if (!result.Active || result.Moving()) return;
        Push(plat::Event::MouseDown, 1, 20.0f, 20.0f);
        Push(plat::Event::MouseUp, 1, 20.0f, 20.0f);
    }

    // Whether the level waits for the player's next move: a level loaded, its board at
    // rest, its player alive, and neither the screen's intro or outro nor a fade running.
    bool AwaitsMove(const TGameScreen& screen) const {
        if (!screen.Session) return false;
        const TGameGrid& grid = screen.Session->Grid;
        return grid.BlockInput == 0 && !grid.SwapRunning() && screen.Session->Player.Alive == 1 &&
               !screen.OutroRunning() && screen.NoMoreCounter <= 0.0f && !screen.IntroRunning() &&
               !Game.Fading();
    }
    // How a scripted player picks a swap among those the board offers.
    enum class TSwapChoice {
        Random,    // any of them
        AfterGoals // one that serves the goals most (gunk under its match, a bug moved into one), any of
                   // those
    };
    // Plays one of the swaps the board offers, chosen by the random given, as two clicks;
    // false when the board offers none.
    bool PlayOfferedSwap(TGameGrid& grid, TTestRandom& random,
                         TSwapChoice choice = TSwapChoice::Random) const {
        std::vector<TGameGrid::TOfferedSwap> moves = grid.OfferedSwaps();
        if (moves.empty()) return false;
        if (choice == TSwapChoice::AfterGoals) {
            std::vector<TGameGrid::TOfferedSwap> best;
            int most = -1;
            for (const TGameGrid::TOfferedSwap& m : moves) {
                const int gunk = GunkAround(grid, m.tx, m.ty) + GunkAround(grid, m.x, m.y) +
                                 BugMoved(grid, m.x, m.y) + BugMoved(grid, m.tx, m.ty);
                if (gunk > most) best.clear();
                if (gunk >= most) {
                    most = gunk;
                    best.push_back(m);
                }
            }
            moves = best;
        }
        const TGameGrid::TOfferedSwap m = moves[std::size_t(random.Int(0, int(moves.size()) - 1))];
        ClickCell(grid, m.x, m.y, {.releaseNextTick = true});
        ClickCell(grid, m.tx, m.ty, {.releaseNextTick = true});
        return true;
    }
    // The gunk on the cells a match through (x, y) can cover: two each way along its row
    // and its column.
    static int GunkAround(const TGameGrid& grid, int x, int y) {
        int gunk = 0;
        for (int d = -2; d <= 2; ++d) {
            if (const TCell* c = grid.Cells(x + d, y)) gunk += c->active != 0 ? c->ice + c->armour : 0;
            if (const TCell* c = d != 0 ? grid.Cells(x, y + d) : nullptr)
                gunk += c->active != 0 ? c->ice + c->armour : 0;
        }
        return gunk;
    }
    // A bug swapped into a run counts as much as a whole row of gunk while bugs are wanted.
    static int BugMoved(const TGameGrid& grid, int x, int y) {
        const TCell* c = grid.Cells(x, y);
        return c && c->Gem && c->Gem->IsBug() && grid.BugsTotal > 0 ? 10 : 0;
    }

  private:
    std::function<plat::HeadlessBackend*()> backend_;
};

} // namespace testsupport
