/*
 * Turns the use of a tool into particles that do its work through callbacks as they move, time out
 * or arrive. A drop clears ice row by row, leeches alternate half steps with bites, bolts hold a
 * bug until the zapper's chain ends, and the adsec capsule pays out time on arrival. Progress is
 * kept in the particle's own Data1, Data2, FloatData1 and DataObject, whose meaning differs from
 * one effect to the next. The board is captured by reference in these callbacks, so it has to
 * outlive the particles.
 */
#include "board/PowerupEffects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Game.h"
#include "board/BoardHost.h"
#include "board/BonusEffects.h"
#include "board/GameGrid.h"
#include "board/GameParticles.h"
#include "board/Gem.h"
#include "board/Powerup.h"
#include "board/VisualEffects.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/ParticleList.h"
#include "toolkit/ParticlePhase.h"

using namespace effects;

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
enum Picture : int {
    kRing = 9,
    kGlow = 18,
    kSmallGlow = 23,
    kNozzle = 46,
    kStream = 47,
    kDrop = 48,
    kBolt = 49,
    kLeechRest = 51,
    kLeechCrawl = 52,
};
constexpr int kToolLayer = 2, kCrawlLayer = 3;
constexpr float kHalfCell = 24.0f;
constexpr int kLeechBites = 5;
constexpr int kFadeOutMs = 250;

// The zapper's test: during these sequences bugs are neither picked for a chain nor stirred by a
// bolt. It leaves out the time-up sequence, which Closing, the test of the dropper and the
// leeches, includes.
bool Blocked() {
    IBoardHost& h = BoardHost();
    return h.OutroRunning() || h.EndSequenceRunning() || h.FreshStartRunning();
}
bool Closing() {
    return BoardHost().OutroRunning() || BoardHost().TimeUpRunning();
}

// Fades a particle out from now over `ms`.
void FadeOut(TParticle& p, int ms) {
    p.SetFade(0, 0, ms);
}

// --- the dropper ---

void StopDrop(TParticle& drop) {
    // Zero speed also marks a finished drop: MoveDropper and UpdateDropperTarget return at once on
    // it, so a fading drop clears nothing more. The fade then follows the attachments from drop to
    // nozzle to stream.
    drop.dy = 0.0f;
    FadeOut(drop, kFadeOutMs);
    if (TParticlePtr nozzle = drop.AttachedParticle) {
        FadeOut(*nozzle, kFadeOutMs);
        if (TParticlePtr stream = nozzle->AttachedParticle) FadeOut(*stream, kFadeOutMs);
    }
}

// --- the leech ---

// The usable cells next to (x, y) in the order left, up, right, down, and which of them
// lies in direction `preferred` (0 up, 1 right, 2 down, 3 left; -1 none).
struct TNeighbours {
    std::vector<std::pair<int, int>> cells;
    int preferredIndex = -1;
};
TNeighbours FindLeechNeighbours(const TGameGrid& board, int x, int y, int preferred) {
    static constexpr int kDx[] = {-1, 0, 1, 0}, kDy[] = {0, -1, 0, 1};
    static constexpr int kDirection[] = {3, 0, 1, 2};
    TNeighbours out;
    for (int i = 0; i < 4; ++i) {
        const int nx = x + kDx[i], ny = y + kDy[i];
        const TCell* c = board.GetCell(nx, ny);
        if (c == nullptr || !c->active || c->GemLocked) continue;
        // The index is the list's length before the append, so skipped cells are allowed for: with
        // left blocked, up and right usable and right preferred, it is 1.
        if (kDirection[i] == preferred) out.preferredIndex = int(out.cells.size());
        out.cells.emplace_back(nx, ny);
    }
    return out;
}

int LeechColumn(const TGameGrid& board, const TParticle& p) {
    return board.ScreenXToGridColumn(p.x);
}
int LeechRow(const TGameGrid& board, const TParticle& p) {
    return board.ScreenYToGridRow(p.y);
}

// The heading of a leech turned `rotation` degrees (90 up, 180 right, 270 down, 360 left).
void Heading(float rotation, float& hx, float& hy) {
    hx = -std::cos(rotation * kDegToRad);
    hy = -std::sin(rotation * kDegToRad);
}

// The cell a leech in mid-step is heading for.
std::pair<int, int> StepTarget(const TGameGrid& board, const TParticle& leech) {
    // During a crawl the leech stands on the border between two cells, so another half cell along
    // its heading gives the middle of the cell it is entering.
    float hx = 0.0f, hy = 0.0f;
    Heading(leech.Rotation, hx, hy);
    return {board.ScreenXToGridColumn(leech.x + hx * kHalfCell),
            board.ScreenYToGridRow(leech.y + hy * kHalfCell)};
}

// The leech leaves the count once, whatever ends it.
void LeechDone(TGameGrid& board, TParticle& leech) {
    // Data2 marks a leech already counted out. MoveLeech or LeechGivesUp may do that before
    // UserKill calls this again, and without the mark one leech would be subtracted twice.
    if (leech.Data2 != 0) return;
    leech.Data2 = 1;
    board.LeechesCount = std::max(0, board.LeechesCount - 1);
}

// Turns the leech to a neighbouring cell, jumps it half the way and starts the crawl; MoveLeech
// makes the other half when the timer runs out. The target should be a direct neighbour: rows are
// compared first, then rightward columns, and whatever remains counts as left.
void StepToward(const TGameGrid& board, TParticle& leech, int tx, int ty) {
    const int x = LeechColumn(board, leech), y = LeechRow(board, leech);
    if (ty < y)
        leech.Rotation = 90.0f;
    else if (tx > x)
        leech.Rotation = 180.0f;
    else if (ty > y)
        leech.Rotation = 270.0f;
    else
        leech.Rotation = 360.0f;
    float hx = 0.0f, hy = 0.0f;
    Heading(leech.Rotation, hx, hy);
    leech.SetPosition(leech.x + hx * kHalfCell, leech.y + hy * kHalfCell);
    const TParticleData* crawl = GameParticles.Get(kLeechCrawl);
    leech.SetImage(Pic(kLeechCrawl));
    const int crawlMs = crawl != nullptr && crawl->AnimLength > 0 ? crawl->AnimLength : 300;
    leech.SetupAnim(crawl != nullptr && crawl->Frames > 0 ? crawl->Frames : 1, crawlMs, {.Loop = false});
    // The crawl lasts one run of its strip, counted here so that the step never waits on
    // a picture (LeechBiteFalling ends it).
    leech.FloatData1 = Game.CalcAnimLength(crawlMs);
}

// No usable neighbour: the leech spins, fades and leaves.
void LeechGivesUp(TGameGrid& board, TParticle& leech) {
    leech.SetFade(0, 750, 250);
    leech.DoRotate = 1;
    leech.RotationSpeed = 5.0f;
    leech.UserMove = nullptr;
    LeechDone(board, leech);
}

// Chooses the next cell among the usable neighbours, the preferred one first when asked.
bool ChooseLeechStep(const TGameGrid& board, TParticle& leech, const TNeighbours& n, bool preferred) {
    if (n.cells.empty()) return false;
    int i = preferred && n.preferredIndex >= 0 ? n.preferredIndex
                                               : BoardRandom().UniformInt(0, int(n.cells.size()) - 1);
    i = std::clamp(i, 0, int(n.cells.size()) - 1);
    StepToward(board, leech, n.cells[std::size_t(i)].first, n.cells[std::size_t(i)].second);
    return true;
}

// Makes a leech at rest and adds it to LeechesCount, which LeechDone takes back. The crawl timer
// is not set here, so callers follow up with ChooseLeechStep or LeechGivesUp.
TParticlePtr NewLeech(TGameGrid& board, float x, float y) {
    TParticlePtr leech = Make(kCrawlLayer, x, y, Pic(kLeechRest), {});
    if (!leech) return nullptr;
    leech->NoOutOfBounds = true;
    leech->Data1 = kLeechBites;
    leech->UserMove = [&board](TParticle& l) { LeechBiteFalling(board, l); };
    leech->UserKill = [&board](TParticle& l) { LeechDone(board, l); };
    board.LeechesCount += 1;
    return leech;
}

// --- the zapper ---

std::shared_ptr<TGem> BoltTarget(const TParticle& bolt) {
    return std::static_pointer_cast<TGem>(bolt.DataObject);
}

// The two phases every bolt has: until the chain's end, then a fade.
void BoltPhases(TParticle& bolt, int ms, bool hidden) {
    // A hidden bolt stays hidden in the fade too: it serves as a timer that keeps hold of its bug.
    TParticlePhasePtr hold = bolt.AddPhase(ms);
    hold->Hidden = hidden ? 1 : 0;
    hold->UserFunction = MoveBoltToTarget;
    TParticlePhasePtr fade = bolt.AddPhase(kFadeOutMs);
    fade->Hidden = hidden ? 1 : 0;
    fade->SetFade(0, 0, kFadeOutMs);
    bolt.StartPhases();
}

} // namespace

// ------------------------------------------------------------------ the oil dropper

TParticlePtr StartDropper(TGameGrid& board, float x, float y) {
    const TGameImagePtr nozzleImage = Pic(kNozzle);
    const float halfW = nozzleImage ? nozzleImage->w2 : 0.0f, halfH = nozzleImage ? nozzleImage->h2 : 0.0f;
    TParticlePtr stream = Make(kToolLayer, x - halfW, y - 12.0f + halfH, Pic(kStream), {});
    TParticlePtr nozzle = Make(kToolLayer, x, y - 12.0f, nozzleImage, {});
    TParticlePtr drop = Make(kToolLayer, x, y + 14.0f, Pic(kDrop), {.Dy = 1.0f});
    if (!stream || !nozzle || !drop) return nullptr;
    if (stream->image) stream->image->MidHandle(0);
    for (const TParticlePtr& p : {stream, nozzle, drop})
        p->NoOutOfBounds = true;
    nozzle->AttachedParticle = stream;
    drop->AttachedParticle = nozzle;
    drop->UserMove = [&board](TParticle& d) { MoveDropper(board, d); };
    // No row is -1, so the first update can clear the starting row even when that is row 0.
    drop->Data1 = -1;
    // The drop starts 14 below and the nozzle 12 above the given y, so the stream begins 26 - 25 =
    // 1 pixel long.
    SetDropperStretch(*stream, drop->y, nozzle->y);
    UpdateDropperTarget(board, *drop);
    return drop;
}

// Scales the stream to the gap between nozzle and drop less 25 pixels: a gap of 85 with a picture
// 30 high gives 60 / 30 = 2. A gap under 25 is held at 0, and a missing picture counts as 1 high,
// so there is no division by zero.
void SetDropperStretch(TParticle& stream, float dropY, float nozzleY) {
    const float h = stream.image && stream.image->h > 0 ? float(stream.image->h) : 1.0f;
    stream.ScaleY = std::max(0.0f, ((dropY - nozzleY) - 25.0f) / h);
}

void MoveDropper(TGameGrid& board, TParticle& drop) {
    if (drop.dy <= 0.0f) return;
    drop.y += drop.dy * Delta;
    if (TParticlePtr nozzle = drop.AttachedParticle)
        if (TParticlePtr stream = nozzle->AttachedParticle) SetDropperStretch(*stream, drop.y, nozzle->y);
    UpdateDropperTarget(board, drop);
}

void UpdateDropperTarget(TGameGrid& board, TParticle& drop) {
    if (drop.dy <= 0.0f) return;
    const int x = board.ScreenXToGridColumn(drop.x), y = board.ScreenYToGridRow(drop.y);
    const TCell* cell = board.GetCell(x, y);
    // The drop ends at the first cell it cannot pass: below the last row, inactive or locked. This
    // comes before the ice test, so the ice of that cell is left alone.
    if (Closing() || y >= board.levelheight || cell == nullptr || !cell->active || cell->GemLocked) {
        StopDrop(drop);
        return;
    }
    // Data1 holds the last row where ice was removed. A drop can stay in one row for several
    // frames, and this keeps it from removing ice there a second time.
    if (y != drop.Data1 && board.RemoveIce(x, y)) {
        drop.Data1 = y;
        board.ForceCheckLevelEnd = 1;
    }
}

// ------------------------------------------------------------------ the leeches

void StartLeech(TGameGrid& board, float x, float y, int level) {
    // Rounds the pointer's turn to the nearest quarter, with a full circle wrapping to 0: 100
    // degrees gives 1, right, while 315 gives 3.5, rounded to 4 and so 0, up.
    const int preferred = int(std::lround(float(board.Hand.Pointer.Rotation) / 90.0f)) % 4;
    TParticlePtr first = NewLeech(board, x, y);
    if (!first) return;
    LeechBiteCell(board, *first);
    TNeighbours n =
        FindLeechNeighbours(board, LeechColumn(board, *first), LeechRow(board, *first), preferred);
    if (!ChooseLeechStep(board, *first, n, true)) {
        LeechGivesUp(board, *first);
        return;
    }
    // The first leech's cell is left to it when there is another to go to.
    if (n.cells.size() >= 2) std::erase(n.cells, StepTarget(board, *first));
    // The erase may have shifted the list, so the old index no longer points at the preferred
    // cell.
    n.preferredIndex = -1;
    // Level 0 adds no leech, level 1 one and level 2 two. With three usable neighbours the leeches
    // of level 2 go three ways; with two, both extras share the remaining one, because the last
    // entry is never erased.
    for (int extra = 0; extra < level && extra < 2; ++extra) {
        TParticlePtr leech = NewLeech(board, x, y);
        if (!leech) break;
        if (!ChooseLeechStep(board, *leech, n, false)) {
            LeechGivesUp(board, *leech);
            continue;
        }
        if (n.cells.size() >= 2) std::erase(n.cells, StepTarget(board, *leech));
    }
    // The first leech is drawn above the others.
    if (TParticleList* layer = ParticleLayer(kCrawlLayer)) {
        const TParticlePtr keep = first;
        if (keep->Particles == layer && layer->Remove(keep.get())) layer->Insert(keep, 0);
    }
}

// Clears ice under the leech and bursts the piece there if Takeable allows it; either can happen
// without the other. The local pointer keeps the piece alive should the burst empty the cell.
void LeechBiteCell(TGameGrid& board, TParticle& leech) {
    const int x = LeechColumn(board, leech), y = LeechRow(board, leech);
    TCell* cell = board.GetCell(x, y);
    if (cell == nullptr) return;
    if (board.RemoveIce(x, y)) board.ForceCheckLevelEnd = 1;
    if (const TGemPtr g = cell->Gem; Takeable(g)) {
        board.Unselect(x, y);
        g->Explode({.BurstRodovadi = true});
        board.BiteOccurred = 1;
    }
}

// Ends a crawl: makes the second half jump, bites, then starts the next step or retires the leech.
// LeechBiteFalling calls it and looks at UserMove afterwards to learn whether the leech goes on.
void MoveLeech(TGameGrid& board, TParticle& leech) {
    leech.SetImage(Pic(kLeechRest));
    leech.SetupAnim(1, 0, {.Loop = false});
    leech.ImageFrame = 0;
    float hx = 0.0f, hy = 0.0f;
    Heading(leech.Rotation, hx, hy);
    leech.SetPosition(leech.x + hx * kHalfCell, leech.y + hy * kHalfCell);
    // When the board is closing the jump is still completed, but nothing is bitten and the count
    // is left to UserKill.
    if (Closing()) {
        FadeOut(leech, kFadeOutMs);
        leech.UserMove = nullptr;
        return;
    }
    LeechBiteCell(board, leech);
    // From 5, the fifth landing brings this to 0: that cell is still bitten, then the leech fades.
    // The first leech's bite on its starting cell is not counted.
    leech.Data1 -= 1;
    if (leech.Data1 <= 0) {
        FadeOut(leech, kFadeOutMs);
        leech.UserMove = nullptr;
        LeechDone(board, leech);
        return;
    }
    if (!ChooseLeechStep(board, leech,
                         FindLeechNeighbours(board, LeechColumn(board, leech), LeechRow(board, leech), -1),
                         false))
        LeechGivesUp(board, leech);
}

void LeechBiteFalling(TGameGrid& board, TParticle& leech) {
    if (leech.FloatData1 > 0.0f) {
        leech.FloatData1 -= Delta;
        if (leech.FloatData1 <= 0.0f) {
            leech.FloatData1 = 0.0f;
            MoveLeech(board, leech);
            // A cleared UserMove means the landing ended this leech, so it must not go on to bite
            // falling pieces.
            if (!leech.UserMove) return;
        }
    }
    float hx = 0.0f, hy = 0.0f;
    Heading(leech.Rotation, hx, hy);
    // Ahead of the leech while it crawls, behind it while it rests.
    const bool crawling = leech.FloatData1 > 0.0f;
    const float side = crawling ? 1.0f : -1.0f;
    const float px = leech.x + side * hx * kHalfCell, py = leech.y + side * hy * kHalfCell;
    for (const TGemPtr& g : board.GemList.Pieces()) {
        // Pieces at rest are left to LeechBiteCell. This catches those falling through a square of
        // 48 pixels around the probe point, which for a crawling leech is the middle of the cell
        // it is entering.
        if (g->dy <= 0.0f || !Takeable(g)) continue;
        if (std::fabs(g->x - px) <= kHalfCell && std::fabs(g->y - py) <= kHalfCell) {
            g->Explode({.BurstRodovadi = true});
            board.BiteOccurred = 1;
        }
    }
}

// ------------------------------------------------------------------ the bug zapper

int ZapperChainMs(int n) {
    // One bug gives 1000 ms, four give 3 * 175 + 1000 = 1525.
    return (n - 1) * 175 + 1000;
}

// Shocks the clicked bug and passes on n - 1 links, as this bug is the first of the n. The hidden
// bolt placed on it lasts for the whole chain and then runs MoveBoltToTarget. A cell without a bug
// is ignored.
void LaunchZapperBolt(TGameGrid& board, int x, int y) {
    TCell* cell = board.GetCell(x, y);
    if (cell == nullptr || !cell->Gem || !cell->Gem->IsBug()) return;
    const TGemPtr bug = cell->Gem;
    const int n = CalcBugZapperChainLength();
    bug->ShockAndChain(n - 1);
    TParticlePtr bolt = Make(kCrawlLayer, bug->x, bug->y, Pic(kBolt), {});
    if (!bolt) return;
    bolt->NoOutOfBounds = true;
    bolt->Hidden = 1;
    bolt->DataObject = bug;
    BoltPhases(*bolt, ZapperChainMs(n), true);
}

// Gathers the bugs in the 5 by 5 square around the shocked one and draws one at random. The result
// is null when play is blocked, when the shocked bug has burst, is being swapped or is falling, or
// when no candidate is left.
TGemPtr FindBugToShock(TGem& shocked) {
    const TGameGrid& board = shocked.Board();
    if (Blocked() || shocked.GemType == gemtype::Exploded || shocked.Swapping || shocked.dy > 0.0f)
        return nullptr;
    std::vector<TGemPtr> candidates;
    for (int y = shocked.gy - 2; y <= shocked.gy + 2; ++y)
        for (int x = shocked.gx - 2; x <= shocked.gx + 2; ++x) {
            const TCell* c = board.GetCell(x, y);
            if (c == nullptr || !c->active || !c->Gem || c->Gem.get() == &shocked) continue;
            const TGemPtr& g = c->Gem;
            // Passing over bugs already Shocked keeps a chain from going back to one it has hit.
            if (!g->IsBug() || g->Locked || c->GemLocked || g->Swapping || g->Shocked) continue;
            candidates.push_back(g);
        }
    if (candidates.empty()) return nullptr;
    const int i = BoardRandom().UniformInt(0, int(candidates.size()) - 1);
    return candidates[std::size_t(std::clamp(i, 0, int(candidates.size()) - 1))];
}

// Lays the strip over the gap: centred between the bugs, stretched to their distance and turned to
// match. `to` has to be owned by a shared pointer, since the bolt keeps a share of it.
void LaunchShockBolt(TGem& from, TGem& to, int ms) {
    const float ox = from.x - to.x, oy = from.y - to.y;
    const float dist = std::sqrt(ox * ox + oy * oy);
    TParticlePtr bolt =
        Make(kCrawlLayer, (from.x + to.x) / 2.0f, (from.y + to.y) / 2.0f, Pic(kBolt), {.LightBlend = true});
    if (!bolt) return;
    bolt->NoOutOfBounds = true;
    if (const TParticleData* d = GameParticles.Get(kBolt); d != nullptr && d->Frames > 1)
        bolt->SetupAnim(d->Frames, d->AnimLength);
    const float h = bolt->image && bolt->image->h > 0 ? float(bolt->image->h) : 1.0f;
    bolt->ScaleY = dist / h;
    // At 0 degrees the strip stands upright: a target 48 straight above gives atan2(48, 0) = 90,
    // less 90 = 0, and one to the right gives 180 - 90 = 90.
    bolt->Rotation = std::atan2(oy, ox) / kDegToRad - 90.0f;
    bolt->DataObject = std::static_pointer_cast<void>(to.shared_from_this());
    BoltPhases(*bolt, ms, false);
}

void MoveBoltToTarget(TParticle& bolt) {
    const TGemPtr bug = BoltTarget(bolt);
    // The bug may have burst while the bolt was waiting, so its state is tested again here and not
    // just at launch.
    if (!bug || Blocked() || bug->GemType == gemtype::Exploded) return;
    bug->RestoreAnim();
    if (!bug->IsAgitated()) bug->Agitate();
    if (bug->GemType == gemtype::Zadovav)
        for (const TGemPtr& partner : {bug->JoinedLeftGem, bug->JoinedRightGem})
            if (partner) partner->RestoreAnim();
}

// ------------------------------------------------------------------ the adsec

TParticlePtr LaunchAdsec(TGameGrid& board, float x, float y, int level) {
    float tx = 0.0f, ty = 0.0f;
    BoardHost().TimeBarTip(tx, ty);
    // OnAdsecHit takes these 12 pixels off again, so the flight ends below the tip and the flash
    // shows on it.
    ty += 12.0f;
    const float sx = x, sy = y + 30.0f;
    const TFlight f = Toward(sx, sy, tx, ty, 6.0f);
    TParticlePtr capsule = Make(kToolLayer, sx, sy, Pic(kGlow),
                                {.Dx = f.dx, .Dy = f.dy, .Rotate = 1, .RotationSpeed = 5.0f, .Scale = 0.8f});
    if (!capsule) return nullptr;
    capsule->NoOutOfBounds = true;
    capsule->Color = TColor::Create(100, 255, 255, 1.0f);
    // The time given back on arrival: 30, 45 or 60 for levels 0, 1 and 2.
    capsule->Data1 = 30 + 15 * std::clamp(level, 0, 2);
    Aim(*capsule, tx, ty, [&board](TParticle& c) { OnAdsecHit(board, c); });
    capsule->DelayFinished = [&board](TParticle&) { board.PlayBoardSound("Adsec Released"); };
    AddTrail(*capsule, 5.0f, EmitAdsecTrail);
    // The companions below share this delay and the flight, so they set off together with the
    // capsule.
    capsule->SetDelay(200);
    if (TParticlePtr second = Companion(kToolLayer, sx, sy, f, kGlow, 0, 3.0f, 0.75f)) {
        second->Color = TColor::Create(100, 255, 255, 1.0f);
        second->SetDelay(200);
    }
    if (TParticlePtr glow = Companion(kToolLayer, sx, sy, f, kSmallGlow, 1, 2.0f, 1.8f)) {
        glow->Color = TColor::Create(200, 255, 255, 1.0f);
        glow->SetDelay(200);
    }
    return capsule;
}

void OnAdsecHit(TGameGrid& board, TParticle& capsule) {
    BoardHost().IncreaseTime(capsule.Data1);
    const float x = float(capsule.DestX), y = float(capsule.DestY) - 12.0f;
    capsule.Kill();
    const TColorPtr colour = TColor::Create(100, 255, 255, 1.0f);
    const float life = float(kFadeOutMs);
    if (TParticlePtr flash =
            Make(kToolLayer, x, y, Pic(kGlow),
                 {.FadeMs = life, .LightBlend = true, .Rotate = 1, .RotationSpeed = 5.0f, .Scale = 0.45f}))
        flash->Color = colour;
    for (const auto& [scale, growth] : {std::pair{0.3f, 0.03f}, std::pair{0.1f, 0.018f}})
        if (TParticlePtr ring =
                Make(kToolLayer, x, y, Pic(kRing),
                     {.FadeMs = life, .LightBlend = true, .Scale = scale, .ScaleSpeed = growth}))
            ring->Color = colour;
    SpawnAdsecSparks(x, y, 75 * Game.Particles / 100);
    board.PlayBoardSound("Adsec Hit");
}

// ------------------------------------------------------------------ the tool in hand

TParticlePtr PlayPowerupUseAnim(const TPowerup& pow, const TPointerLook& look, const TBoardInput& at,
                                int ms) {
    if (!pow.PointerImage) return nullptr;
    TParticlePtr p = Make(kCrawlLayer, float(at.ScreenX), float(at.ScreenY), pow.PointerImage, {});
    if (!p) return nullptr;
    p->NoOutOfBounds = true;
    p->Rotation = float(look.Rotation);
    p->Data1 = pow.MappedIndex;
    const int frames = std::max(1, pow.PointerAnimFrames);
    const int length = std::max(1, pow.PointerAnimLength);
    if (ms <= 0) {
        p->SetupAnim(frames, length, {.Loop = false});
        // One run: the pointer comes back and the last frame fades where the tool was.
        auto end = [](TParticle& self) {
            BoardHost().PointerVisible(true);
            if (TParticlePtr copy =
                    Make(kToolLayer, self.x, self.y, std::static_pointer_cast<TGameImage>(self.DataObject),
                         {.FadeMs = float(kFadeOutMs)})) {
                copy->ImageFrame = self.FramesTotal - 1;
                copy->frame = self.FramesTotal - 1;
                copy->Rotation = self.Rotation;
            }
            self.Kill();
        };
        p->DataObject = pow.PointerImage;
        // A strip of one frame ends through a timed phase of the same length instead of the
        // animation's stop callback.
        if (frames > 1)
            p->AnimStoppedFunction = [end](TSprite& s) { end(static_cast<TParticle&>(s)); };
        else
            p->AddPhase(length)->UserFunction = end, p->StartPhases();
    } else {
        p->SetupAnim(frames, length);
        p->AddPhase(ms)->UserFunction = [](TParticle& self) {
            BoardHost().PointerVisible(true);
            if (TParticlePtr copy =
                    Make(kCrawlLayer, self.x, self.y, self.image, {.FadeMs = float(kFadeOutMs)}))
                copy->SetupAnim(self.FramesTotal, self.AnimLength);
            self.Kill();
        };
        p->StartPhases();
    }
    return p;
}

TParticlePtr LaunchDroppedPowerup(const TPowerup& pow, const TPointerLook& look, const TBoardInput& at) {
    if (!pow.PointerImage) return nullptr;
    struct TOffset {
        float x, y;
    };
    static constexpr TOffset kOffsets[powerup::Count] = {{0, 0},   {0, -12}, {0, 0},    {0, 0},
                                                         {-9, -7}, {-9, 7},  {-17, -7}, {-8, 0}};
    const TOffset o = kOffsets[std::size_t(std::clamp(pow.MappedIndex, 0, powerup::Count - 1))];
    // The copy is drawn with the pointer's handle, so its top-left lands on the slot's.
    const bool leech = pow.MappedIndex == powerup::Leech;
    // With the slot at 100, an offset of -9 and a handle of 20 the copy flies to 111. The leech
    // aims at cx and cy with no offset or handle added.
    const float tx = leech ? float(pow.cx) : float(pow.x) + o.x + float(pow.PointerX);
    const float ty = leech ? float(pow.cy) : float(pow.y) + o.y + float(pow.PointerY);
    const float sx = float(at.ScreenX), sy = float(at.ScreenY);
    const TFlight f = Toward(sx, sy, tx, ty, 8.0f);
    TParticlePtr p = Make(kCrawlLayer, sx, sy, pow.PointerImage, {.Dx = f.dx, .Dy = f.dy});
    if (!p) return nullptr;
    p->NoOutOfBounds = true;
    p->ImageFrame = look.Frame;
    p->frame = look.Frame;
    if (leech) p->Rotation = float(look.Rotation);
    // A pointer already on the target gives a flight of no ticks, so the copy is killed at once
    // instead of being aimed.
    if (f.ticks <= 0.0f)
        p->Kill();
    else
        Aim(*p, tx, ty, KillParticle);
    return p;
}

void KillParticle(TParticle& p) {
    p.Kill();
}
