#include "campaign/CampaignPlayer.h"

#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>

#include "app/ErrorReport.h"
#include "app/Framework.h"
#include "app/Game.h"
#include "app/Input.h"
#include "board/BoardEffects.h"
#include "board/BoardHost.h"
#include "board/Disease.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "board/Powerup.h"
#include "flow/HeadlessGame.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "flow/campaign/ShopPrices.h"
#include "flow/campaign/YearFile.h"
#include "platform/Backend.h"
#include "play/GameScreen.h"
#include "play/LevelSession.h"
#include "play/PlayProgress.h"
#include "play/Player.h"
#include "play/PlayerDisplay.h"
#include "play/ProjectionMatrix.h"

namespace campaign {
namespace {

// What a fatal report would have done: the start-up says so instead of ending.
struct TFatal {
    int code;
};

// A screen a level leads to; it only stands there.
class TStandIn : public TScreen {
  public:
    explicit TStandIn(const char* n) { name = n; }
};

// The game's effects, with the board's sounds heard on the way: the player tells a
// refused click from a lost one by them.
class TListeningEffects : public IBoardEffects {
  public:
    explicit TListeningEffects(IBoardEffects& real) : real_(real) {}
    std::vector<std::string> sounds;

    void BugBurst(TGem& g) override { real_.BugBurst(g); }
    void PieceDebris(TGem& g, bool big, float px, float py) override { real_.PieceDebris(g, big, px, py); }
    void DestroyDebris(TGem& g) override { real_.DestroyDebris(g); }
    void DustPuff(float x, float y, int n) override { real_.DustPuff(x, y, n); }
    void LevelEndBurst(TGameGrid& b) override { real_.LevelEndBurst(b); }
    void AttachGlint(TGem& g) override { real_.AttachGlint(g); }
    void ShowMatchScore(TGameGrid& b, int gx, int gy, float y) override {
        real_.ShowMatchScore(b, gx, gy, y);
    }
    void ShowBigText(const char* name, int ms) override { real_.ShowBigText(name, ms); }
    void SpawnJiggleDust(TGameGrid& b, int n) override { real_.SpawnJiggleDust(b, n); }
    void LaunchGunkBlob(TGem& g) override { real_.LaunchGunkBlob(g); }
    TGemPtr FindBugToShock(TGem& g) override { return real_.FindBugToShock(g); }
    void LaunchShockBolt(TGem& a, TGem& b, int ms) override { real_.LaunchShockBolt(a, b, ms); }
    void SendPowerupCharge(TGameGrid& b, float x, float y, int v) override {
        real_.SendPowerupCharge(b, x, y, v);
    }
    void SoundPlayed(const std::string& name) override {
        sounds.push_back(name);
        real_.SoundPlayed(name);
    }

  private:
    IBoardEffects& real_;
};

// A sound that answers a click: a refusal, or the selection or swap it made (the board may
// take a selection away again within the same tick, when the piece falls or bursts).
bool Answer(const std::string& s) {
    return s == "locked click" || s == "Invalid Click" || s == "InvalidZadovav" || s == "click reverse" ||
           s == "failed swap" || s == "click" || s == "swap";
}

int Tick() {
    Game.FixedRateLogic.SetDelta(1.0f);
    return Game.LogicWrapper();
}

void Push(plat::Event::Type type, float x, float y) {
    plat::Event ev;
    ev.type = type;
    ev.button = type == plat::Event::MouseMove ? 0 : 1;
    ev.x = x;
    ev.y = y;
    // The player runs on the headless backend only (StartHeadlessGame, or a test's own).
    static_cast<plat::HeadlessBackend&>(plat::backend()).pushEvent(ev);
}

// A click as a player makes it: the pointer there, pressed for a tick, let go.
void Click(float x, float y) {
    Push(plat::Event::MouseMove, x, y);
    Push(plat::Event::MouseDown, x, y);
    Tick();
    Push(plat::Event::MouseUp, x, y);
    Tick();
}

// Where a cell's centre is drawn, through the zoom of the speed-up when it runs.
float CellX(const TLevelSession& s, int column) {
    const float x = float(s.Grid.GridColumnToScreenX(column) + board::CellSize / 2);
    const TProjectionMatrix& p = s.ProjectionMatrix;
    return p.ZoomCentreX + (x - p.ZoomCentreX) * float(p.Zoom);
}
float CellY(const TLevelSession& s, int row) {
    const float y = float(s.Grid.GridRowToScreenY(row) + board::CellSize / 2);
    const TProjectionMatrix& p = s.ProjectionMatrix;
    return p.ZoomCentreY + (y - p.ZoomCentreY) * float(p.Zoom);
}

const TCell* LevelCell(const TGameGrid& grid, int x, int y) {
    if (x < 0 || y < 0 || x >= grid.levelwidth || y >= grid.levelheight) return nullptr;
    const TCell* c = grid.Cells(x, y);
    return c != nullptr && c->active ? c : nullptr;
}

int TypeAt(const TGameGrid& grid, const std::vector<int>& types, int x, int y) {
    if (x < 0 || y < 0 || x >= grid.levelwidth || y >= grid.levelheight) return 0;
    return types[std::size_t(x * board::GridRows + y)];
}

// What a cell is worth to the level's goals when a run goes through it.
double CellWorth(const TGameGrid& grid, int x, int y) {
    const TCell* c = LevelCell(grid, x, y);
    if (c == nullptr) return 0.0;
    double worth = 1.0;
    worth += 10.0 * double(c->ice + c->armour);
    if (c->GemLocked) worth += 6.0;
    if (c->Gem && c->Gem->IsBug() && grid.BugsTotal > 0) worth += 12.0;
    if (c->Gem && c->Gem->GemType == gemtype::Medical) worth += 3.0;
    return worth;
}

// The worth of a swap: the cells of the runs it makes through its two cells (the
// pieces' types as they would lie), a bonus for long runs, a little for low runs
// (what falls after them may match again).
double SwapWorth(const TGameGrid& grid, const TGameGrid::TOfferedSwap& m) {
    std::vector<int> types(std::size_t(board::GridColumns * board::GridRows), 0);
    for (int x = 0; x < grid.levelwidth; ++x)
        for (int y = 0; y < grid.levelheight; ++y)
            if (const TCell* c = LevelCell(grid, x, y); c && c->Gem && !c->GemLocked)
                types[std::size_t(x * board::GridRows + y)] = c->Gem->GemType;
    std::swap(types[std::size_t(m.x * board::GridRows + m.y)],
              types[std::size_t(m.tx * board::GridRows + m.ty)]);
    auto same = [](int a, int b) {
        const bool ordinary = a >= 1 && a <= gemtype::LastMagic && b >= 1 && b <= gemtype::LastMagic;
        return ordinary && (a == b || a == gemtype::Wildcard || b == gemtype::Wildcard);
    };
    double worth = 0.0;
    for (const auto& [cx, cy] : {std::pair{m.x, m.y}, std::pair{m.tx, m.ty}}) {
        const int t = TypeAt(grid, types, cx, cy);
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
            int lo = 0, hi = 0;
            while (same(t, TypeAt(grid, types, cx - (lo + 1) * dx, cy - (lo + 1) * dy)))
                ++lo;
            while (same(t, TypeAt(grid, types, cx + (hi + 1) * dx, cy + (hi + 1) * dy)))
                ++hi;
            const int length = lo + hi + 1;
            if (length < 3) continue;
            for (int i = -lo; i <= hi; ++i)
                worth += CellWorth(grid, cx + i * dx, cy + i * dy);
            if (length >= 4) worth += 8.0;
            worth += 0.3 * double(cy);
        }
    }
    return worth;
}

// A bonus item resting on the board that has not been clicked yet (one whose click did
// nothing is left alone), or (-1, -1).
std::pair<int, int> RestingBonus(const TGameGrid& grid, const std::vector<const TGem*>& clicked) {
    for (int i = 0; i < grid.ActiveCellCount; ++i) {
        const TCell* c = grid.ActiveCells[std::size_t(i)];
        if (c == nullptr || c->GemLocked || !c->Gem || c->Gem->IsExploding()) continue;
        if (std::find(clicked.begin(), clicked.end(), c->Gem.get()) != clicked.end()) continue;
        if (gemtype::IsBonus(c->Gem->GemType) && c->Gem->xspeed == 0.0f && c->Gem->yspeed == 0.0f)
            return {c->x, c->y};
    }
    return {-1, -1};
}

// The best cell to use power-up `type` at: most goal worth within its reach; (-1, -1)
// when it has nothing worth acting on.
std::pair<int, int> PowerupTarget(const TGameGrid& grid, int type, int level) {
    std::pair<int, int> best{-1, -1};
    double most = 0.0;
    for (int i = 0; i < grid.ActiveCellCount; ++i) {
        const TCell* c = grid.ActiveCells[std::size_t(i)];
        if (c == nullptr) continue;
        const int x = c->x, y = c->y;
        const bool bug = c->Gem && c->Gem->IsBug() && !c->Gem->IsExploding();
        double worth = 0.0;
        auto gunk = [&grid](int cx, int cy) {
            const TCell* t = LevelCell(grid, cx, cy);
            return t ? double(t->ice + t->armour) : 0.0;
        };
        switch (type) {
        case powerup::Syringe:
            if (c->GemLocked || !c->Gem) continue;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (level >= 2 || dx == 0 || dy == 0)
                        if (level >= 1 || (dx == 0 && dy == 0)) worth += gunk(x + dx, y + dy);
            worth += bug ? 2.0 : 0.0;
            break;
        case powerup::Dropper:
        case powerup::Leech:
            if (c->GemLocked) continue;
            for (int r = 0; r < grid.levelheight; ++r)
                worth += gunk(x, r) * (type == powerup::Dropper ? 1.0 : (r == y ? 1.0 : 0.0));
            if (type == powerup::Dropper && level >= 1)
                for (int r = 0; r < grid.levelheight; ++r)
                    worth += gunk(x + 1, r);
            break;
        case powerup::BugZapper:
            if (c->GemLocked || !bug || grid.BugsTotal <= 0) continue;
            worth = 1.0;
            break;
        case powerup::Hammer:
            if (!c->GemLocked) continue;
            worth = 1.0 + gunk(x, y);
            for (const auto& [dx, dy] :
                 {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
                if (const TCell* t = LevelCell(grid, x + dx, y + dy); t && t->GemLocked)
                    worth += level >= 1 ? 1.0 : 0.0;
            break;
        case powerup::Adsec:
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    worth += gunk(x + dx, y + dy);
            worth += 0.01;
            break;
        default:
            continue;
        }
        if (worth > most) {
            most = worth;
            best = {x, y};
        }
    }
    return best;
}

// The row whose cells hold the most gunk (the torch is drawn along it), or -1.
int TorchRow(const TGameGrid& grid) {
    int best = -1;
    int most = 0;
    for (int y = 0; y < grid.levelheight; ++y) {
        int gunk = 0;
        for (int x = 0; x < grid.levelwidth; ++x)
            if (const TCell* c = LevelCell(grid, x, y)) gunk += c->ice + c->armour;
        if (gunk > most) {
            most = gunk;
            best = y;
        }
    }
    return best;
}

bool AwaitsMove(const TGameScreen& screen, const TLevelSession& s) {
    return s.Grid.BlockInput == 0 && !s.Grid.SwapRunning() && s.Player.Alive == 1 && !screen.OutroRunning() &&
           screen.NoMoreCounter <= 0.0f && !screen.IntroRunning() && !Game.Fading() &&
           !screen.HintScreen.Active && s.Grid.GameMode == 0 && s.Grid.Hand.PointerPowType < 0 &&
           Game.Mouse.Active != 0;
}

} // namespace

bool StartHeadlessGame(const std::string& dataPrefix, const std::string& scratch, std::string& error) {
    ErrorBoxEnabled = 0;
    ExitProcessHandler = [](int code) { throw TFatal{code}; };
    try {
        PrepareHeadlessGame(dataPrefix, scratch);
        Game.Audio.ChannelsCreate(16);
        LoadAllResources(Screens->LoadingScreen, Screens->Resources);
    } catch (const TFatal& f) {
        error = "the data set did not load (report " + std::to_string(f.code) + ", see " + Game.SubPath +
                "ErrorLog.txt)";
        return false;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    FlushInput();
    return true;
}

std::vector<int> DiseasePay() {
    std::vector<int> pay;
    int level = 1;
    TGameGrid board; // each level's layout read on a fresh one
    for (int d = 0; d < DiseaseCount; ++d) {
        int cash = Diseases[std::size_t(d)]->CashBonus;
        for (int i = 0; i < Diseases[std::size_t(d)]->LevelCount; ++i, ++level) {
            board.Reset();
            if (board.LoadLevel(0, LevelFileNames[std::size_t(level - 1)]))
                cash += 10 * (board.IceGoal + board.BugsGoal);
        }
        pay.push_back(cash);
    }
    return pay;
}

std::vector<TOwnedPowerups> CampaignPowerups() {
    const std::vector<int> pay = DiseasePay();
    std::vector<int> firstLevel;
    int level = 1;
    for (int d = 0; d < DiseaseCount; ++d) {
        firstLevel.push_back(level);
        level += Diseases[std::size_t(d)]->LevelCount;
    }
    std::vector<TOwnedPowerups> plan(std::size_t(std::max(0, level - 1)));
    TOwnedPowerups owned;
    std::array<int, 8> stock{};
    std::vector<int> boughtThisVisit;
    long cash = 0;
    int disease = 0, visit = 0, delivery = 0;
    for (int day = 1; day <= kDaysInYear && disease < DiseaseCount; ++day) {
        const int m = MonthFromDayOfYear(day, 0) - 1, dm = DayOfMonthFromDayOfYear(day, 0) - 1;
        if (SalesmanDays[std::size_t(m)][std::size_t(dm)] && visit < kSalesmanDays) {
            for (int k = 0; k < DeliveriesPerVisit[std::size_t(visit)] && delivery < kDeliveries;
                 ++k, ++delivery)
                stock[std::size_t(DeliveryPowerups[std::size_t(delivery)])] =
                    std::max(stock[std::size_t(DeliveryPowerups[std::size_t(delivery)])],
                             DeliveryLevels[std::size_t(delivery)]);
            ++visit;
            // Buys the next level of each power-up on offer while the cash lasts, cheapest first.
            for (bool bought = true; bought;) {
                bought = false;
                int pick = -1, price = 0;
                for (int p = 0; p < 8; ++p) {
                    const int next = owned.Unlocked[std::size_t(p)] ? owned.Levels[std::size_t(p)] + 2 : 1;
                    if (next > stock[std::size_t(p)]) continue;
                    const int cost = shop::PriceOf(p, next);
                    if (cost <= cash && (pick < 0 || cost < price)) {
                        pick = p;
                        price = cost;
                    }
                }
                if (pick >= 0) {
                    cash -= price;
                    owned.Levels[std::size_t(pick)] =
                        owned.Unlocked[std::size_t(pick)] ? owned.Levels[std::size_t(pick)] + 1 : 0;
                    owned.Unlocked[std::size_t(pick)] = 1;
                    boughtThisVisit.push_back(pick);
                    bought = true;
                }
            }
        }
        if (PatientDays[std::size_t(m)][std::size_t(dm)]) {
            const int first = firstLevel[std::size_t(disease)];
            const int count = Diseases[std::size_t(disease)]->LevelCount;
            for (int i = 0; i < count; ++i) {
                TOwnedPowerups& p = plan[std::size_t(first - 1 + i)];
                p = owned;
                p.Charges = {};
                if (i == 0)
                    for (int slot : boughtThisVisit) {
                        const int lv = owned.Levels[std::size_t(slot)];
                        p.Charges[std::size_t(slot)] = lv == 0 ? PowerupBaseCharge[std::size_t(slot)]
                                                               : TPowerup::GetMultipliedMaxCharge(slot, lv);
                    }
            }
            boughtThisVisit.clear();
            cash += pay[std::size_t(disease)];
            ++disease;
        }
    }
    return plan;
}

TRunResult PlayLevel(int level, unsigned seed, const TOwnedPowerups& owned, const TPlayerPace& pace) {
    TRunResult result;
    if (!plat::hasBackend() || !plat::backend().headless()) return result;
    SeedRandomRange(int(seed));
    SeedUniformGenerator(seed);
    SeedEffectsRandom(seed + 2u);
    std::mt19937 choice(seed * 2654435761u + 1u);
    auto draw = [&choice](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(choice); };

    TStandIn title("title"), office("office");
    TPlainPlayProgress progress;
    progress.Level = level;
    progress.PlayMode = 1;
    progress.Title = &title;
    progress.AfterLevel = &office;
    SetPlayProgress(&progress);
    IPlayerTotals totals;
    SetPlayerTotals(&totals);
    PowerupSave = {};
    PowerupSave.Unlocked = owned.Unlocked;
    PowerupSave.Levels = owned.Levels;
    PowerupSave.Charges = owned.Charges;
    TListeningEffects listening(BoardEffects());
    SetBoardEffects(&listening);

    auto screen = std::make_unique<TGameScreen>(Screens->Resources);
    GameScreen = screen.get();
    screen->PreStart();
    while (Game.Fading())
        Tick();
    // The level's hint scroll, read and clicked away.
    for (int i = 0; i < 2000 && screen->HintScreen.Active; ++i) {
        if (!screen->HintScreen.Moving() && i % 50 == 49) Click(20.0f, 20.0f);
        Tick();
    }

    const float limit = std::max(1.0f, screen->Session ? screen->Session->Grid.TimeLimit : 0.0f);
    const int cap = int(limit) + 40000;
    int wait = draw(pace.ThinkMin, pace.ThinkMax);
    std::vector<const TGem*> bonusesClicked;
    std::array<int, powerup::Count> unusable{};
    for (int tick = 0; tick < cap && Game.CurrentTScreen == screen.get() && screen->Session; ++tick) {
        // The level's parts as the screen holds them while it is played. They stay through
        // a move; should they go on the way (the screen left, the level restarted), the
        // move ends there and the run with it.
        TLevelSession& s = *screen->Session;
        const TPlayer& player = s.Player;
        TGameGrid& grid = s.Grid;
        auto gone = [&] { return screen->Session.get() != &s; };
        if (player.TargetMet == 1) {
            // The result's bonuses: ten points a whole second left, a hundred a cascade step.
            const int seconds = int((player.GetTimeLeftMs() + 999.0f) / 1000.0f);
            result.Won = true;
            result.Score = player.LevelScore + 10 * seconds + 100 * player.BiggestCombo;
            result.TimeShare = double(player.LevelTimeTaken) / double(limit);
            break;
        }
        if (screen->TimeUp) {
            result.TimeShare = 1.0;
            result.Score = player.LevelScore;
            break;
        }
        if (!AwaitsMove(*screen, s)) {
            Tick();
            continue;
        }
        if (wait-- > 0) {
            Tick();
            continue;
        }
        wait = draw(pace.ThinkMin, pace.ThinkMax);
        // A bonus item on the board is clicked where it lies.
        if (const auto [bx, by] = RestingBonus(grid, bonusesClicked); bx >= 0) {
            bonusesClicked.push_back(grid.Cells(bx, by)->Gem.get());
            Click(CellX(s, bx), CellY(s, by));
            ++result.Moves;
            continue;
        }
        // A ready power-up is taken from its slot and used where it serves the goals.
        bool used = false;
        // (Not while the speed-up zooms the view: the slots do not follow the zoom.)
        for (int slot = 0; slot < powerup::Count && !used && s.ProjectionMatrix.Zoom == 1.0; ++slot) {
            TPowerup* pow = PowerupInSlot(slot);
            if (pow == nullptr || !pow->Active || !pow->Ready || pow->MappedIndex == powerup::SlideMode ||
                unusable[std::size_t(slot)])
                continue;
            const int type = pow->MappedIndex;
            std::pair<int, int> target{-1, -1};
            int row = -1;
            if (type == powerup::Torch)
                row = TorchRow(grid);
            else
                target = PowerupTarget(grid, type, pow->Level);
            if (target.first < 0 && row < 0) continue;
            Click(float(pow->cx), float(pow->cy));
            if (gone()) break;
            if (grid.Hand.PointerPowType != slot) continue;
            if (type == powerup::Torch) {
                // Held down on the row's first cell and drawn along its cells.
                std::vector<int> columns;
                for (int x = 0; x < grid.levelwidth; ++x)
                    if (LevelCell(grid, x, row)) columns.push_back(x);
                Push(plat::Event::MouseMove, CellX(s, columns.front()), CellY(s, row));
                Push(plat::Event::MouseDown, CellX(s, columns.front()), CellY(s, row));
                Tick();
                for (int x : columns)
                    for (int step = 0; step < 8 && !gone(); ++step) {
                        Push(plat::Event::MouseMove, CellX(s, x), CellY(s, row));
                        Tick();
                    }
                if (gone()) break;
                Push(plat::Event::MouseUp, CellX(s, columns.back()), CellY(s, row));
                Tick();
            } else {
                Click(CellX(s, target.first), CellY(s, target.second));
            }
            if (gone()) break;
            // Nothing there for it after all: back to its slot, and not tried again.
            if (grid.Hand.PointerPowType >= 0) grid.Hand.RestorePointer();
            if (pow->Ready) unusable[std::size_t(slot)] = 1;
            used = true;
            ++result.Moves;
        }
        if (gone()) break;
        if (used) continue;
        // The swap that serves the goals best; now and then a plainer one, as people play.
        std::vector<TGameGrid::TOfferedSwap> moves = grid.OfferedSwaps();
        if (moves.empty()) {
            Tick();
            continue;
        }
        std::vector<std::pair<double, std::size_t>> ranked;
        for (std::size_t i = 0; i < moves.size(); ++i)
            ranked.emplace_back(SwapWorth(grid, moves[i]) + 0.001 * double(draw(0, 999)), i);
        std::sort(ranked.begin(), ranked.end(), std::greater<>());
        const std::size_t pickAt =
            draw(0, 9) < 8 ? 0 : std::size_t(draw(0, std::min(2, int(ranked.size()) - 1)));
        const TGameGrid::TOfferedSwap m = moves[ranked[pickAt].second];
        listening.sounds.clear();
        Click(CellX(s, m.x), CellY(s, m.y));
        if (gone()) break;
        const bool firstActed = (grid.Mode == 1 && grid.cx == m.x && grid.cy == m.y) ||
                                std::any_of(listening.sounds.begin(), listening.sounds.end(), Answer);
        for (int i = draw(pace.SecondClickMin, pace.SecondClickMax); i > 0; --i)
            Tick();
        ++result.Moves;
        // A level whose time ran out, or that was won, while the player went for the second
        // piece offers no swap any more: the move ends there, with no click to answer.
        if (gone() || screen->TimeUp || player.TargetMet == 1 || Game.CurrentTScreen != screen.get()) {
            result.UnansweredClicks += firstActed ? 0 : 1;
            continue;
        }
        listening.sounds.clear();
        Click(CellX(s, m.tx), CellY(s, m.ty));
        if (gone()) break;
        const bool secondActed = grid.SwapRunning() || grid.Mode == 1 ||
                                 std::any_of(listening.sounds.begin(), listening.sounds.end(), Answer);
        result.UnansweredClicks += (firstActed ? 0 : 1) + (secondActed ? 0 : 1);
    }
    if (Game.CurrentTScreen == screen.get()) screen->Kill();
    Game.CurrentTScreen = nullptr;
    Game.DestinationTScreen = nullptr;
    GameScreen = nullptr;
    screen.reset();
    SetBoardEffects(nullptr);
    SetPlayerTotals(nullptr);
    SetPlayProgress(nullptr);
    FlushInput();
    return result;
}

} // namespace campaign
