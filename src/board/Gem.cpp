/*
 * Runs the life of one board piece: its creation, its bursts, its timed states and its drawing.
 * The timed states are counters that the Manage methods lower by Delta, acting when one runs out,
 * often by way of Explode(). That call marks the piece Exploded and passes the consequences to the
 * board, the host and the effects through flags and calls. Blinks, joins, agitation and shocks
 * compete for the same picture and animation fields, so a state that takes them over clears the
 * stop callback or puts the earlier look back. Load() must fill the shared pictures before pieces
 * are created.
 */
#include "board/Gem.h"

#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "app/Resources.h"
#include "board/BoardEffects.h"
#include "board/BoardHost.h"
#include "board/Bonus.h"
#include "board/GameGrid.h"
#include "board/GameParticles.h"
#include "platform/Backend.h"
#include "toolkit/Animation.h"

TGameImagePtr TGem::LockImage;
TGameImagePtr TGem::GemStrip;
// Indexed by gem type number. Only slots of the bug types that have such an animation are filled
// by Load(); the rest stay null.
std::array<TGameImagePtr, 17> TGem::BugAnimImage;
std::array<TGameImagePtr, 17> TGem::BugBlinkImage;
std::array<TGameImagePtr, 17> TGem::BugShockImage;
TGameImagePtr TGem::ZadovavBlinkLT, TGem::ZadovavBlinkRT;
TGameImagePtr TGem::ZadovavJoinLT, TGem::ZadovavJoinRT, TGem::ZadovavJoinMiddle, TGem::ZadovavJoinBothLT,
    TGem::ZadovavJoinBothRT;
// A starting value only; Load() replaces it with 300 ms converted by the game.
float TGem::ExplosionLength = 60.0f;
std::array<int, 17> TGem::BugAnimFrames{};
std::array<int, 17> TGem::BugAnimLength{};
std::array<int, 17> TGem::BugAnimLengthSpread{};
std::array<int, 17> TGem::BugBlinkFrames{};
std::array<int, 17> TGem::BugBlinkLength{};

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Particle picture of the gunk blob a bursting Vadoviraza throws.
constexpr int kGunkBlobParticle = 30;
// Height by fidget frame at which the Razovuru's eyes sit, for its blink.
constexpr int kYellowBlinkOffset[7] = {1, -1, -2, -4, -2, -1, 1};

// Null when no backend is set up, so the drawing code must test it before use.
plat::Renderer* Gfx() {
    return plat::hasBackend() ? &plat::backend().renderer() : nullptr;
}

bool TimeUp() {
    return BoardHost().TimeUpRunning();
}
bool NoMoreMoves() {
    return BoardHost().NoMoreMovesRunning();
}
bool FreshStart() {
    return BoardHost().FreshStartRunning();
}
bool Alive() {
    return BoardHost().PlayerAlive();
}
bool Outro() {
    return BoardHost().OutroRunning();
}

// The four neighbours: above, below, left, right.
constexpr int kNeighbourDX[4] = {0, 0, -1, 1};
constexpr int kNeighbourDY[4] = {-1, 1, 0, 0};

int Ticks(int ms) {
    return int(Game.CalcAnimLength(ms));
}

// Gives null when there is no image bank, so the pictures can end up empty and must be tested
// before they are drawn directly.
TGameImagePtr FindImage(const TResources& resources, const char* name) {
    TImageBank* bank = resources.ImageBank.get();
    return bank != nullptr ? bank->Find(name) : nullptr;
}

} // namespace

// The base sprite keeps its own size fields, which are filled here from the gem's values.
TGem::TGem(TGameGrid& board) : OwnBoard(&board) {
    TSprite::w = w;
    TSprite::h = h;
    TSprite::w2 = float(w2);
    TSprite::h2 = float(h2);
}

// Needs a shared_ptr that already owns the gem, so it cannot be used from the constructor.
TGemPtr TGem::Self() {
    return std::static_pointer_cast<TGem>(shared_from_this());
}

// ---------------------------------------------------------------- class data

void TGem::FillAnimArrays() {
    // Zeroed first so that types without an entry below read as having no frames and no length.
    BugAnimFrames.fill(0);
    BugAnimLength.fill(0);
    BugAnimLengthSpread.fill(0);
    BugBlinkFrames.fill(0);
    BugBlinkLength.fill(0);
    BugAnimFrames[gemtype::Vadoviraza] = 8;
    // This run doubles as the bug's lifetime: when it ends, ManageAllAnims() turns the bug to
    // gunk. With the spread it lasts 100 to 140 seconds.
    BugAnimLength[gemtype::Vadoviraza] = 120000;
    BugAnimLengthSpread[gemtype::Vadoviraza] = 20000;
    BugAnimFrames[gemtype::Razovuru] = 6;
    BugAnimLength[gemtype::Razovuru] = 1200;
    BugAnimLengthSpread[gemtype::Razovuru] = 150;
    BugAnimFrames[gemtype::Rodovadi] = 8;
    // Only the starting speed; ManageAllAnims() shortens the loop while the bug stays agitated.
    BugAnimLength[gemtype::Rodovadi] = 800;
    BugBlinkFrames[gemtype::Razovuru] = 3;
    BugBlinkLength[gemtype::Razovuru] = 150;
    BugBlinkFrames[gemtype::Rodovadi] = 3;
    BugBlinkLength[gemtype::Rodovadi] = 200;
    BugBlinkFrames[gemtype::Zadovav] = 3;
    BugBlinkLength[gemtype::Zadovav] = 200;
}

// CreateSpecial() hands these pointers to the new gems, so gems made earlier would keep empty
// pictures.
void TGem::Load(const TResources& resources) {
    FillAnimArrays();
    LockImage = FindImage(resources, "lock");
    GemStrip = FindImage(resources, "gems");
    BugAnimImage[gemtype::Vadoviraza] = FindImage(resources, "vadoviraza_inflate");
    BugAnimImage[gemtype::Razovuru] = FindImage(resources, "razovuru_fidget");
    BugAnimImage[gemtype::Rodovadi] = FindImage(resources, "rodovadi_agitated");
    BugBlinkImage[gemtype::Razovuru] = FindImage(resources, "razovuru_blink");
    BugBlinkImage[gemtype::Rodovadi] = FindImage(resources, "rodovadi_blink");
    BugBlinkImage[gemtype::Zadovav] = FindImage(resources, "zadovavs_blink");
    ZadovavBlinkLT = FindImage(resources, "zadovavs_blink_LT");
    ZadovavBlinkRT = FindImage(resources, "zadovavs_blink_RT");
    ZadovavJoinLT = FindImage(resources, "zadovavs_join_LT");
    ZadovavJoinRT = FindImage(resources, "zadovavs_join_RT");
    ZadovavJoinMiddle = FindImage(resources, "zadovavs_join_middle");
    ZadovavJoinBothLT = FindImage(resources, "zadovavs_join_both_LT");
    ZadovavJoinBothRT = FindImage(resources, "zadovavs_join_both_RT");
    BugShockImage[gemtype::Vadoviraza] = FindImage(resources, "vadoviraza_shock");
    BugShockImage[gemtype::Razovuru] = FindImage(resources, "razovuru_shock");
    BugShockImage[gemtype::Rodovadi] = FindImage(resources, "rodovadi_shock");
    BugShockImage[gemtype::Zadovav] = FindImage(resources, "zadovavs_shock");
    ExplosionLength = Game.CalcAnimLength(300);
}

// ---------------------------------------------------------------- creation

TGemPtr TGem::CreateSpecial(TGameGrid& board, int cellX, int cellY, int type, int falling) {
    auto g = std::make_shared<TGem>(board);
    g->GemType = type;
    g->OrigGemType = type;
    g->SetName(std::to_string(type));
    // In the editor pieces stand still: no fidget, spin, lifetime or random power-up is set up.
    const bool editor = BoardEditor().EditorIsCurrent();
    // These two bugs are animated from birth. Rodovadi and Zadovav start on the still strip and
    // get animations only when they blink, join, shake or are shocked.
    if (!editor && (type == gemtype::Vadoviraza || type == gemtype::Razovuru)) {
        g->UseGemStrip = false;
        g->SetImage(BugAnimImage[type]);
        const int spread = BugAnimLengthSpread[type];
        const int ms = BugAnimLength[type] + BoardRandom().UniformInt(-spread, spread);
        // Vadoviraza must not loop, because the end of its single run is what triggers
        // ExplodeToIce().
        const int loop = type == gemtype::Razovuru ? 1 : 0;
        g->SetupAnim(BugAnimFrames[type], ms, {.Loop = loop != 0});
        // A random starting point keeps several Razovurus from fidgeting in step.
        if (type == gemtype::Razovuru)
            g->AnimCounter = BoardRandom().UniformFloat(0.01f, float(g->AnimLength));
    } else {
        g->SetImage(GemStrip);
        // Strip frames count from 0 and types from 1, so type 3 shows frame 2; the max keeps type
        // 0 on the first frame.
        g->ImageFrame = std::max(0, type - 1);
        if (!editor && type == gemtype::Wildcard)
            g->SetupRotation(0.5f + BoardRandom().UniformFloat(-0.1f, 0.1f), 0, 1, 0);
        // Bonus pieces have pictures of their own, which replace the strip set just above.
        if (type >= gemtype::SquareBomb && type <= gemtype::LastBonus) {
            g->UseGemStrip = false;
            g->SetImage(TBonus::Image(type));
            g->ImageFrame = 0;
        }
        if (type == gemtype::Coin) {
            g->UseGemStrip = false;
            g->SetImage(TBonus::Image(gemtype::Coin));
            g->ImageFrame = 0;
            if (!editor) {
                g->SetupAnim(20, 1000 + BoardRandom().RandomRange(-150, 150));
                // SpinCoin() counts this down and the coin is lost when it runs out, 5 seconds
                // after creation unless something holds it back.
                g->LifeCounter = Game.CalcAnimLength(5000);
            }
        }
    }
    const int shadows = board.ShadowSetting;
    if (shadows >= 50) g->SetShadow(1, 1.5f, 1.5f, 0.4f);
    // A nonzero dy marks the piece as moving. Bursts, swelling and ice removal wait for dy to be
    // exactly 0, so a falling gem must not start with that.
    if (falling) g->dy = board.GravityOn ? 0.05f : 1.0f;
    g->CalcCoords(cellX, cellY);
    if (type == gemtype::Medical && !editor) {
        g->SubType = -1;
        const int unlocked = BoardHost().PowsUnlocked();
        // Draws of 1 to 99 out of 1000 pass, just under one in ten.
        if (unlocked > 0 && BoardRandom().RandomRange(1, 1000) < 100) {
            const int slot = BoardRandom().RandomRange(0, unlocked - 1);
            const int pow = BoardHost().UnlockedPowerupType(slot);
            // Keeps the frame and the bit within the eight known kinds. A pow of 3 shows frame 21
            // and sets bit 8 in MedicalValue, which ReleaseMagic() later sends with the charge.
            if (pow >= 0 && pow < 8) {
                g->SubType = pow;
                g->ImageFrame = 18 + pow;
                g->MedicalValue |= 1 << pow;
            }
        }
    }
    return g;
}

int TGem::GetRandom(const TGameGrid& board) {
    return GetRandom(board, BoardRandom());
}

// Picks an even slot from the chance table, so a type's odds follow from how many slots it fills:
// 5 slots of 50 make one in ten.
int TGem::GetRandom(const TGameGrid& board, IBoardRandom& random) {
    // A level without chances is refused when it loads; a plain gem keeps a board
    // built by hand from drawing outside the table.
    if (board.GemChanceArraySize <= 0) return gemtype::FirstGem;
    // The stated size may be larger than the array itself; the smaller one bounds the draw.
    const int size = std::min(board.GemChanceArraySize, int(board.GemChanceArray.size()));
    return board.GemChanceArray[std::size_t(random.RandomRange(0, size - 1))];
}

// Returns 1 when `a` goes first: the smaller y, or on equal y the larger x. Equal positions give 0
// both ways, which keeps the order strict.
int TGem::CompareY(const TGem& a, const TGem& b) {
    if (a.y < b.y) return 1;
    if (a.y > b.y) return 0;
    return a.x > b.x ? 1 : 0;
}

// x and y are the centre of the piece, so half its size is added to the cell's corner.
void TGem::CalcCoords(int cellX, int cellY) {
    gx = cellX;
    gy = cellY;
    x = float(Board().GridColumnToScreenX(cellX) + w2);
    y = float(Board().GridRowToScreenY(cellY) + h2);
}

void TGem::SetDropInY() {
    y -= float(h);
    // The row is looked up from the top edge, hence the half height taken off the centre.
    gy = Board().ScreenYToGridRow(y - float(h2));
}

void TGem::SetMagic() {
    if (GemType <= gemtype::LastMagic) Magic = true;
}

void TGem::SetHintWobble(int on) {
    HintWobble = on;
    // An agitated gem still needs its offset when the hint ends, so switching the wobble off must
    // not clear it.
    UseOffset = on || IsAgitated() ? 1 : 0;
}

// Goes by OrigGemType, which bursting leaves alone while GemType becomes Exploded. The stop
// callback is cleared so that a finished blink or join cannot change the picture afterwards.
void TGem::ShowStrip() {
    UseGemStrip = true;
    SetImage(GemStrip);
    StopAnim();
    AnimStoppedFunction = nullptr;
    ImageFrame = std::max(0, OrigGemType - 1);
}

// The last frame of the join picture that matches the sides joined now.
int TGem::ShowJoinFrame() {
    JoinAnimating = false;
    if (Joined == 0) {
        ShowStrip();
        return 0;
    }
    // Passing Joined as the side makes a gem joined on both sides (3) take the middle picture, not
    // one of the two made for a side that has just joined.
    SetJoinedImage(Joined);
    StopAnim();
    AnimStoppedFunction = nullptr;
    ImageFrame = ZadovavJoinFrames - 1;
    return 0;
}

// ---------------------------------------------------------------- explosions

bool TGem::Explode(const TExplodeOptions& how) {
    // A running counter means the piece is already bursting; a second call must not count the bug
    // or send its effects twice.
    if (ExplosionCounter != 0.0f) return false;
    ExplosionCounter = ExplosionLength;
    const int type = GemType;
    switch (type) {
    case gemtype::Razovuru:
        BoardEffects().BugBurst(*this);
        Board().YellowBugMatch = 1;
        if (how.GeneralSound) Board().GeneralMatch = 1;
        Board().DecreaseBugsTotal(type);
        break;
    case gemtype::Rodovadi:
        // A plain match only agitates a Rodovadi. The counter set above has to be taken back, or
        // the real burst later would be refused by the first test.
        if (!how.BurstRodovadi) {
            if (!IsAgitated()) Agitate();
            ExplosionCounter = 0.0f;
            if (how.GeneralSound) Board().GeneralMatch = 1;
            return false;
        }
        BoardEffects().BugBurst(*this);
        Board().BlueBugExplode = 1;
        Board().DecreaseBugsTotal(type);
        break;
    case gemtype::Zadovav:
        BoardEffects().BugBurst(*this);
        // Done while GemType is still Zadovav, since Unjoin() does nothing for an exploded gem.
        UnjoinWrapper();
        if (how.GeneralSound) Board().GeneralMatch = 1;
        Board().PinkBugMatch = 1;
        Board().DecreaseBugsTotal(type);
        break;
    case gemtype::Vadoviraza: {
        TCell* own = Board().LevelCell(gx, gy);
        // The cell must still hold this very gem for its ice or armour to count; only then is the
        // burst effect left out.
        const bool onGunk = own != nullptr && own->Gem.get() == this && (own->ice || own->armour);
        if (!onGunk) BoardEffects().BugBurst(*this);
        if (how.GeneralSound) Board().GeneralMatch = 1;
        Board().GreenBugMatch = 1;
        Board().DecreaseBugsTotal(type);
        break;
    }
    default:
        BoardEffects().PieceDebris(*this, how.Big, how.PushX, how.PushY);
        // Freed magic replaces the match and item sounds. Otherwise GeneralSound takes precedence
        // over ItemSound.
        if (!ReleaseMagic()) {
            if (how.GeneralSound)
                Board().GeneralMatch = 1;
            else if (how.ItemSound)
                Board().DestroyItem = 1;
        }
        break;
    }
    // A bursting Razovuru sets off its four neighbours, but not during the end phases or a running
    // bug explosion, nor when the burst carries a vertical push.
    if (type == gemtype::Razovuru && !BoardHost().BugExplosionRunning() && !Outro() && !TimeUp() &&
        !NoMoreMoves() && !FreshStart() && how.PushY == 0.0f) {
        for (int i = 0; i < 4; ++i) {
            if (TCell* c = Board().LevelCell(gx + kNeighbourDX[i], gy + kNeighbourDY[i])) c->ChainReact();
        }
    }
    // Set last, because the effects and ReleaseMagic() above still need the real type.
    GemType = gemtype::Exploded;
    return true;
}

// Breaks the piece without the per-type handling of Explode(); only the magic of a Medical piece
// is released, again before the type is overwritten.
bool TGem::Destroy() {
    if (ExplosionCounter != 0.0f) return false;
    ExplosionCounter = ExplosionLength;
    BoardEffects().DestroyDebris(*this);
    ReleaseMagic();
    GemType = gemtype::Exploded;
    return true;
}

// True only for a Medical piece, which tells Explode() to leave out its own sound. During the
// outro the magic is still counted as freed but no charge flies.
bool TGem::ReleaseMagic() {
    if (GemType != gemtype::Medical) return false;
    Board().MagicPlaying = 1;
    BoardHost().MagicFreed();
    if (!Outro()) BoardEffects().SendPowerupCharge(Board(), x, y, MedicalValue);
    return true;
}

bool TGem::ExplodeToIce() {
    // The gem stays in its bursting state for as long as the blob picture runs. Without that
    // picture, or with a length of 0, the ordinary explosion time is used.
    const TParticleData* blob = GameParticles.Get(kGunkBlobParticle);
    ExplosionCounter =
        blob != nullptr && blob->AnimLength > 0 ? Game.CalcAnimLength(blob->AnimLength) : ExplosionLength;
    BoardEffects().LaunchGunkBlob(*this);
    Board().DecreaseBugsTotal(gemtype::Vadoviraza);
    // Also prevents a repeat: ManageAllAnims() comes here only for the type Vadoviraza.
    GemType = gemtype::Exploded;
    Board().PlayBoardSound("VadovirazaSplat");
    return true;
}

bool TGem::ExplodeLock() {
    TCell* c = Board().LevelCell(gx, gy);
    if (c == nullptr || !c->GemLocked) return false;
    c->Unlock(0);
    return true;
}

void TGem::DetachFromGrid() {
    TCell* c = Board().LevelCell(gx, gy);
    // Another gem may hold the cell by now, so it is emptied only if it still points here. The
    // cell may have been the last owner, so a caller needs its own pointer to go on using the gem.
    if (c != nullptr && c->Gem.get() == this) c->Gem = nullptr;
}

// ---------------------------------------------------------------- agitation

bool TGem::Agitate() {
    if (Locked || ChainReactCounter > 0.0f) return false;
    VibrateCounter = float(Board().AgitatedBugLife);
    Board().Vibrating = 1;
    UseOffset = true;
    // A shocked Rodovadi keeps its shock picture for now; RestoreAnim() switches to the agitated
    // one once the shock is over.
    if (GemType == gemtype::Rodovadi && !Shocked) {
        BlinkCounter = 0.0f;
        AnimStoppedFunction = nullptr;
        UseGemStrip = false;
        SetImage(BugAnimImage[gemtype::Rodovadi]);
        SetupAnim(BugAnimFrames[gemtype::Rodovadi], BugAnimLength[gemtype::Rodovadi]);
    }
    AgitateNearbyBugs();
    return true;
}

// Agitate() calls this in turn for each bug it wakes, so the shaking runs through a whole
// connected group. Skipping bugs already agitated ends the recursion.
void TGem::AgitateNearbyBugs() {
    if (Swapping) return;
    for (int i = 0; i < 4; ++i) {
        TCell* c = Board().LevelCell(gx + kNeighbourDX[i], gy + kNeighbourDY[i]);
        if (c != nullptr && c->Gem && c->Gem.get() != this && c->Gem->IsBug() && !c->Gem->IsAgitated())
            c->Gem->Agitate();
    }
}

// One agitated neighbour is enough. Agitate() then carries the shaking on to the other sides, so
// the search can stop there.
int TGem::CheckNearbyBugs() {
    for (int i = 0; i < 4; ++i) {
        TCell* c = Board().LevelCell(gx + kNeighbourDX[i], gy + kNeighbourDY[i]);
        if (c != nullptr && c->Gem && c->Gem.get() != this && c->Gem->IsBug() && c->Gem->IsAgitated())
            return Agitate();
    }
    return 0;
}

// Works in both directions: a shaking bug wakes its neighbours, a calm one catches the shaking
// from them.
int TGem::AgitateWrapper() {
    if (!IsBug()) return 0;
    if (IsAgitated()) {
        AgitateNearbyBugs();
        return 0;
    }
    return CheckNearbyBugs();
}

// Returns true only on the tick in which the bug bursts.
bool TGem::ManageAgitate() {
    if (VibrateCounter <= 0.0f) return false;
    Board().Vibrating = 1;
    PositionChangeCounter -= Delta;
    if (PositionChangeCounter <= 0.0f) {
        PositionChangeCounter = float(Board().AgitateStepTicks);
        const float life = Board().AgitatedBugLife > 0 ? float(Board().AgitatedBugLife) : 1.0f;
        // The shake grows as life runs out: offsets reach 1 at full life, 2.5 at half and 4 at the
        // end. The clamp holds that range.
        const float r = 1.0f + 3.0f * (1.0f - std::clamp(VibrateCounter / life, 0.0f, 1.0f));
        offx = BoardRandom().UniformFloat(-r, r);
        offy = BoardRandom().UniformFloat(-r, r);
        UseOffset = true;
        // Joined partners get the same offset, so that the pair shakes as one body instead of
        // tearing apart.
        for (const TGemPtr& partner : {JoinedLeftGem, JoinedRightGem}) {
            if (!partner) continue;
            partner->offx = offx;
            partner->offy = offy;
            partner->UseOffset = true;
        }
    }
    VibrateCounter -= Delta;
    if (VibrateCounter > 0.0f) return false;
    if (dy == 0.0f && !Swapping && !TimeUp() && !NoMoreMoves() && !FreshStart() && !Outro() &&
        Board().GameMode == 0) {
        VibrateCounter = 0.0f;
        const int cellX = gx, cellY = gy;
        Board().Unselect(cellX, cellY);
        // Without BurstRodovadi, Explode() would merely agitate a Rodovadi again and it would
        // never burst from here.
        Explode({.BurstRodovadi = true});
        Board().RemoveIce(cellX, cellY);
        return true;
    }
    // Not now: still shaking, it tries again next tick.
    VibrateCounter = 0.001f;
    return false;
}

// ---------------------------------------------------------------- chain reaction

bool TGem::ManageChainReaction() {
    if (ChainReactCounter <= 0.0f) return false;
    ChainReactCounter -= Delta;
    Board().ChainReacting = 1;
    if (ChainReactCounter > 0.0f) return false;
    // The reaction is due but must wait for the swap or the game mode. A tiny rest on the counter
    // makes it fall due again at the next tick.
    if (Swapping || Board().GameMode == 1) {
        ChainReactCounter = 0.001f;
        return false;
    }
    ChainReactCounter = 0.0f;
    const bool bugExplosion = BoardHost().BugExplosionRunning();
    const bool outro = Outro();
    // Read before Explode(), which overwrites the type that IsBug() depends on.
    const bool wasBug = IsBug() != 0;
    const int cellX = gx, cellY = gy;
    Board().Unselect(cellX, cellY);
    if (!bugExplosion && !outro) BoardEffects().ShowMatchScore(Board(), cellX, cellY, y);
    Explode({.BurstRodovadi = true, .ItemSound = true});
    // A gem still in motion is not settled on its cell, so the ice there is left alone.
    if (dy == 0.0f && !outro && !(wasBug && bugExplosion)) Board().RemoveIce(cellX, cellY);
    if (bugExplosion || outro) ExplodeLock();
    return true;
}

// ---------------------------------------------------------------- Zadovav joins

int TGem::SetJoinedImage(int side) {
    // Joined is a pair of bits, 1 for left and 2 for right. `side` matters only when both are set:
    // it names the side that has just joined and so picks the matching animation.
    switch (Joined) {
    case 0:
        ShowStrip();
        return 0;
    case 1:
        SetImage(ZadovavJoinLT);
        break;
    case 2:
        SetImage(ZadovavJoinRT);
        break;
    default:
        SetImage(side == 1 ? ZadovavJoinBothLT : side == 2 ? ZadovavJoinBothRT : ZadovavJoinMiddle);
        break;
    }
    UseGemStrip = false;
    return 0;
}

bool TGem::Join(int side) {
    // Sides are bits: a side already joined is not joined again.
    const int fresh = side & 3 & ~Joined;
    if (Swapping || fresh == 0) return false;
    // With Joined at 1 and a request for 3, only 2 is fresh: Joined becomes 3 and the picture for
    // a new right side is shown.
    Joined |= fresh;
    SetJoinedImage(fresh);
    SetupAnim(ZadovavJoinFrames, ZadovavJoinMs, {.Loop = false});
    AnimStoppedFunction = &TGem::JoinFinished;
    JoinAnimating = true;
    // The join animation has replaced any blink picture along with its callback, so the blink is
    // ended by hand.
    BlinkCounter = 0.0f;
    Board().JoinOccured = 1;
    return true;
}

void TGem::JoinFinished(TSprite& sprite) {
    auto& g = static_cast<TGem&>(sprite);
    g.ShowJoinFrame();
}

int TGem::JoinWrapper() {
    if (GemType != gemtype::Zadovav || Locked || Swapping) return 0;
    const TGemPtr self = Self();
    int side = 0;
    if (!(Joined & 1)) {
        if (TCell* c = Board().LevelCell(gx - 1, gy)) {
            // The left neighbour is asked about its right side, 2, and the right neighbour below
            // about its left side, 1.
            if (TGemPtr p = c->CheckForPinkBug(2, self); p && p.get() != this) {
                JoinedLeftGem = p;
                side |= 1;
            }
        }
    }
    if (!(Joined & 2)) {
        if (TCell* c = Board().LevelCell(gx + 1, gy)) {
            if (TGemPtr p = c->CheckForPinkBug(1, self); p && p.get() != this) {
                JoinedRightGem = p;
                side |= 2;
            }
        }
    }
    // Both links are stored first and joined in one call, so a gem that lands between two partners
    // plays a single animation.
    return side != 0 ? Join(side) : 0;
}

int TGem::Unjoin() {
    if (GemType == gemtype::Exploded) return 0;
    return ShowJoinFrame();
}

// Undoes the join from both ends. A partner that had two joins keeps the other: 3 without bit 2
// leaves 1. The local pointers keep the partners alive while the links are cut.
void TGem::UnjoinWrapper() {
    if (TGemPtr left = JoinedLeftGem) {
        left->Joined &= ~2;
        if (left->JoinedRightGem.get() == this) left->JoinedRightGem = nullptr;
        left->Unjoin();
    }
    if (TGemPtr right = JoinedRightGem) {
        right->Joined &= ~1;
        if (right->JoinedLeftGem.get() == this) right->JoinedLeftGem = nullptr;
        right->Unjoin();
    }
    JoinedLeftGem = nullptr;
    JoinedRightGem = nullptr;
    const int was = Joined;
    // Cleared before Unjoin(), which chooses the picture from Joined; a gem that was not joined
    // keeps its current picture.
    Joined = 0;
    if (was != 0) Unjoin();
}

// ---------------------------------------------------------------- blinks

bool TGem::ManageBlink() {
    const int type = GemType;
    // Relies on Razovuru, Rodovadi and Zadovav being numbered next to each other.
    if (type < gemtype::Razovuru || type > gemtype::Zadovav || Shocked) return false;
    if (Blinking()) {
        if (type != gemtype::Rodovadi || !IsAgitated()) BlinkCounter -= Delta;
        if (BlinkCounter < 0.0f) BlinkCounter = 0.0f;
        return false;
    }
    if (IsAgitated() || Locked) return false;
    if (type == gemtype::Zadovav && (JoinAnimating || Joined == 3)) return false;
    // The chance grows with elapsed time. At a Delta of 1 the draws 1 to 6 pass, so a blink starts
    // on about 6 of 10000 ticks.
    if (!(float(BoardRandom().UniformInt(1, 10000)) < 7.0f * Delta)) return false;
    BlinkCounter = Game.CalcAnimLength(BugBlinkLength[type]);
    if (type == gemtype::Razovuru) return true; // drawn over the fidget
    UseGemStrip = false;
    if (type == gemtype::Zadovav && Joined == 1)
        SetImage(ZadovavBlinkLT);
    else if (type == gemtype::Zadovav && Joined == 2)
        SetImage(ZadovavBlinkRT);
    else
        SetImage(BugBlinkImage[type]);
    SetupAnim(BugBlinkFrames[type], BugBlinkLength[type], {.Loop = false});
    AnimStoppedFunction = &TGem::BlinkFinished;
    return true;
}

// The join picture or the strip has to be put back by hand, since the blink replaced it.
void TGem::BlinkFinished(TSprite& sprite) {
    auto& g = static_cast<TGem&>(sprite);
    g.BlinkCounter = 0.0f;
    if (g.Joined != 0)
        g.ShowJoinFrame();
    else
        g.ShowStrip();
}

void TGem::DrawYellowBlink() {
    if (GemType != gemtype::Razovuru || !Blinking()) return;
    const TGameImagePtr& img = BugBlinkImage[gemtype::Razovuru];
    plat::Renderer* r = Gfx();
    if (!img || !img->image || r == nullptr) return;
    const float len = Game.CalcAnimLength(BugBlinkLength[gemtype::Razovuru]);
    // BlinkCounter runs down while frames run up, so the elapsed part, the length less the
    // counter, is what selects the frame.
    const int f = FrameForCounter(len - BlinkCounter, len, BugBlinkFrames[gemtype::Razovuru], 1);
    // Keeps the index inside the seven offsets whatever frame the sprite is on.
    const int fidget = std::clamp(frame, 0, 6);
    r->drawImage(*img->image, x + (UseOffset ? offx : 0.0f),
                 y + (UseOffset ? offy : 0.0f) + float(kYellowBlinkOffset[fidget]) * ScaleY, f);
}

// ---------------------------------------------------------------- shocks

bool TGem::Shock(int links) {
    if (!gemtype::IsBug(GemType)) return false;
    // Saved only on the first shock. A second one during the first would otherwise store the shock
    // picture as the look to return to.
    if (!Shocked) {
        StoredAnimLength = AnimLength;
        StoredAnimCounter = int(AnimCounter);
        ShockSavedImage = image;
        ShockSavedFrames = FramesTotal;
        ShockSavedLoop = Loop;
        ShockSavedDir = AnimCounterDir;
        ShockSavedX = x;
        ShockSavedY = y;
    }
    Shocked = true;
    BlinkCounter = 0.0f;
    AnimStoppedFunction = nullptr;
    UseGemStrip = false;
    SetImage(BugShockImage[GemType]);
    SetupAnim(SHOCK_FRAMES, 200, {.Loop = false});
    // With 0 links the bug is shocked but passes nothing on, as with the joined partners in
    // ShockAndChain().
    if (links > 0) {
        ShockedRemaining = links;
        ShockedChainCounter = Game.CalcAnimLength(175);
    }
    return true;
}

void TGem::ShockAndChain(int links) {
    Shock(links);
    if (GemType == gemtype::Zadovav) {
        if (JoinedLeftGem) JoinedLeftGem->Shock(0);
        if (JoinedRightGem) JoinedRightGem->Shock(0);
    }
}

// Returns true when the delay runs out, whether or not another bug was found.
bool TGem::ManageShockedChainCounter() {
    if (ShockedChainCounter <= 0.0f) return false;
    ShockedChainCounter -= Delta;
    if (ShockedChainCounter > 0.0f) return false;
    ShockedChainCounter = 0.0f;
    if (ShockedRemaining > 0) ShockAnotherBug();
    return true;
}

bool TGem::ShockAnotherBug() {
    // Each jump uses up one link: a bug shocked with 3 hands on 2, the next 1, and the one after
    // that 0, where the chain ends.
    const int links = ShockedRemaining - 1;
    ShockedRemaining = 0;
    TGemPtr target = BoardEffects().FindBugToShock(*this);
    if (!target || target.get() == this) return false;
    target->ShockAndChain(links);
    // The bolt's time grows with the links still to come: 1350 for 2 links, 1000 for the last.
    BoardEffects().LaunchShockBolt(*this, *target, 175 * links + 1000);
    return true;
}

void TGem::RestoreAnim() {
    Shocked = false;
    ShockedChainCounter = 0.0f;
    ShockedRemaining = 0;
    // A falling gem has moved on since the shock began, so only a resting one returns to its saved
    // place.
    if (dy == 0.0f) {
        x = ShockSavedX;
        y = ShockSavedY;
    }
    switch (GemType) {
    case gemtype::Vadoviraza:
    case gemtype::Razovuru:
        SetImage(ShockSavedImage);
        // The fields are restored one by one, not with SetupAnim(), so that a Vadoviraza goes on
        // inflating from where it was and its lifetime does not start over. A Razovuru may resume
        // anywhere.
        FramesTotal = ShockSavedFrames;
        AnimLength = StoredAnimLength;
        FrameLength = FramesTotal != 0 ? float(AnimLength) / float(FramesTotal) : 0.0f;
        Loop = ShockSavedLoop;
        AnimCounterDir = ShockSavedDir;
        AnimCounter = GemType == gemtype::Razovuru ? BoardRandom().UniformFloat(0.01f, float(AnimLength))
                                                   : float(StoredAnimCounter);
        frame = GetAnimFrame();
        break;
    case gemtype::Rodovadi:
        if (IsAgitated()) {
            SetImage(BugAnimImage[gemtype::Rodovadi]);
            SetupAnim(BugAnimFrames[gemtype::Rodovadi], BugAnimLength[gemtype::Rodovadi]);
        } else {
            ShowStrip();
        }
        break;
    case gemtype::Zadovav:
        ShowJoinFrame();
        break;
    default:
        ShowStrip();
        break;
    }
    ShockSavedImage = nullptr;
}

// ---------------------------------------------------------------- animation

bool TGem::SpinCoin(int looped) {
    LifeCounter -= Delta;
    if (looped) {
        // Every finished turn makes the next 15 percent shorter, down to 5 ticks: 100, 85, 72 and
        // so on.
        AnimLength = std::max(5, int(float(AnimLength) * 0.85f));
        FrameLength = FramesTotal != 0 ? float(AnimLength) / float(FramesTotal) : 0.0f;
        // The counter may now lie past the shorter length, so it is wrapped back into it.
        if (AnimCounter >= float(AnimLength)) AnimCounter = std::fmod(AnimCounter, float(AnimLength));
    }
    // An expired coin stays while one of these phases runs and is tested again at the next call.
    if (LifeCounter > 0.0f || NoMoreMoves() || FreshStart() || Outro()) return false;
    if (GrantNumber != 0) TGrantCounter::CoinLost(Board(), GrantNumber);
    Explode();
    Board().CoinLost = 1;
    BoardHost().CoinMissed();
    return true;
}

void TGem::ManageAllAnims() {
    const int type = GemType;
    // A shock suspends all other animation. The old look returns only when both the shock frames
    // and the chain delay are done, as RestoreAnim() would wipe out links not yet passed on.
    if (Shocked) {
        const int ended = ManageAnim();
        ManageShockedChainCounter();
        if ((ended || FramesTotal < 2) && ShockedChainCounter <= 0.0f) RestoreAnim();
        return;
    }
    if (type == gemtype::Vadoviraza && FramesTotal >= 2) {
        if (Locked || Board().GameMode != 0) return;
        ManageAnim();
        // One full turn backwards over the whole run: a quarter of the way gives -90 degrees.
        if (!Thrown && AnimLength > 0) Rotation = AnimCounter / float(AnimLength) * -360.0f;
        // A run that ends in mid-fall or during an end phase stays at its end, and the bug turns
        // to gunk once these conditions clear.
        if (AnimCounter >= float(AnimLength) && dy == 0.0f && !TimeUp() && !NoMoreMoves() && !FreshStart() &&
            !Outro())
            ExplodeToIce();
        return;
    }
    if (FramesTotal < 2) {
        if (Locked) return;
        if (type == gemtype::Wildcard) {
            ManageRotation();
        } else if (gemtype::IsBonus(type) && type != gemtype::Coin) {
            if (!AttachedSprite && TBonus::GlintNow() && !NoMoreMoves() && !FreshStart())
                BoardEffects().AttachGlint(*this);
        }
        return;
    }
    if (Locked) return;
    const int looped = ManageAnim();
    if (type == gemtype::Rodovadi && looped && IsAgitated() && AnimLength > 50) {
        // An agitated Rodovadi shakes faster with every loop.
        AnimLength = std::max(1, AnimLength - Ticks(30));
        // FramesTotal is at least 2 here, as smaller counts returned above, so the division is
        // sound.
        FrameLength = float(AnimLength) / float(FramesTotal);
    }
    if (type == gemtype::Coin) SpinCoin(looped);
}

void TGem::ManageMouseOver() {
    if (GemType >= gemtype::Random && GemType != gemtype::Coin) return;
    const bool selected = Board().cx == gx && Board().cy == gy && gx >= 0;
    const bool under = Board().mx == gx && Board().my == gy && gx >= 0;
    // A joined gem does not swell, since it would no longer fit its partner.
    const bool swell = (selected || under) && dy == 0.0f && !Swapping && !Locked && Joined == 0 && Alive() &&
                       !Outro() && Board().DragMode == 0;
    if (swell)
        MouseOverScale = std::min(MAX_SCALE, MouseOverScale + SCALE_UP_SPEED * Delta);
    else
        MouseOverScale = std::max(1.0f, MouseOverScale - SCALE_DOWN_SPEED * Delta);
    ScaleX = ScaleY = MouseOverScale;
}

// ---------------------------------------------------------------- unlocking

void TGem::Unlock() {
    // Has to come first: Agitate() and JoinWrapper() both refuse a locked gem.
    Locked = 0;
    if (IsBug() && !IsAgitated()) CheckNearbyBugs();
    if (GemType == gemtype::Zadovav) JoinWrapper();
}

void TGem::Kill() {
    // Partners hold each other; the links go with the piece.
    JoinedLeftGem = nullptr;
    JoinedRightGem = nullptr;
    TSprite::Kill();
}

// ---------------------------------------------------------------- drawing

void TGem::DrawGem() {
    if (GemType == gemtype::Exploded) return;
    plat::Renderer* r = Gfx();
    // Wobble, jiggle and swelling are for this drawing only. The saved values go back at the end,
    // so the board logic never sees the shifted position.
    const float saveX = x, saveY = y, saveScaleX = ScaleX, saveScaleY = ScaleY;
    // Swings 3 to either side, with a full cycle every 36 units of HintCounter.
    if (HintWobble) x += 3.0f * std::sin(10.0f * Board().HintCounter * kDegToRad);
    if (!Alive()) x += Board().JiggleOffset;
    const float size = Board().GemSize;
    if (GemType >= gemtype::SquareBomb && GemType <= gemtype::LastBonus) {
        ScaleX = ScaleY = MouseOverScale * size;
        TBonus::DrawPiece(*this);
    } else {
        float s = MouseOverScale;
        if (ChainReactCounter > 0.0f && Joined == 0) {
            const float len = ChainReactCounterLength > 0 ? float(ChainReactCounterLength)
                                                          : float(std::max(1, Board().ChainReactionDelay));
            // A piece about to chain react swells by up to 0.3, reaching half of that midway.
            // Joined gems are left out to keep the pair aligned.
            s += 0.3f * (1.0f - std::clamp(ChainReactCounter / len, 0.0f, 1.0f));
        }
        ScaleX = ScaleY = s * size;
        Draw();
        if (ChainReactCounter > 0.0f && r != nullptr) {
            const float delay = float(std::max(1, Board().ChainReactionDelay));
            const int saveShadow = Shadow;
            const float saveAlpha = Alpha;
            const TColorPtr saveColor = Color;
            // The piece is drawn a second time in red over itself, ever more opaque as the counter
            // nears 0. The shadow is off so that it is not laid down twice.
            Shadow = 0;
            Alpha = std::clamp(1.0f - ChainReactCounter / delay, 0.0f, 1.0f);
            Color = std::make_shared<TColor>(255, 0, 0, 1.0f);
            DoDraw();
            // The renderer keeps its colour and alpha between calls, so both are reset for
            // whatever is drawn next.
            r->setColor(255, 255, 255);
            r->setAlpha(1.0f);
            Color = saveColor;
            Alpha = saveAlpha;
            Shadow = saveShadow;
        }
        if (ShowMatch) {
            // The light pulses with the board's glow, from 0.1 at ratio 1 to 0.5 at ratio 0.
            const float strength = 0.1f + 0.4f * (1.0f - Board().glow2.ratio);
            DrawLight(strength, 187.0f / 255.0f, 204.0f / 255.0f, 231.0f / 255.0f, nullptr);
        }
        // Comes after the body so that the eyelids lie on top of it.
        DrawYellowBlink();
    }
    if (Locked && TimeUp() && LockImage && LockImage->image && r != nullptr) {
        r->setRotation(NoMoreMoves() ? Rotation : 0.0f);
        r->drawImage(*LockImage->image, x, y, 0);
        r->setRotation(0.0f);
    }
    x = saveX;
    y = saveY;
    ScaleX = saveScaleX;
    ScaleY = saveScaleY;
}
