/*
 * Keeps one shared table entry per bonus type, indexed by the type number, and settles the coin
 * counts of grants. Load builds the entries, attaches their pictures and converts the idle
 * lengths; until then Image gives null. ManageAnimCounters advances one pulse and one glint for
 * the whole board, so all unlocked bonus pieces drawn by DrawPiece swell in step. StartCounters
 * puts both back to a fixed phase. Grant counters live in the board's GrantList and leave it once
 * a grant is settled with a loss.
 */
#include "board/Bonus.h"

#include <algorithm>
#include <cmath>

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "board/BoardEffects.h"
#include "board/BoardHost.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "toolkit/SineCounter.h"

std::array<std::unique_ptr<TBonus>, 38> TBonus::Bonuses;

namespace {

TSineCounter pulse;
float bonusScale = 1.0f;
float glintCounter = 30.0f;
bool glintNow = false;

struct BonusKind {
    int type;
    const char* file;
    const char* sound;
    int frames, idleMs;
};
// Each type is used directly as an index into Bonuses, so a new row needs a type below 38 or the
// array must grow. Slots without a row stay null, which is why the loops over Bonuses test each
// entry.
constexpr BonusKind kKinds[] = {
    {gemtype::Coin, "coin", "coin", 20, 1000}, {29, "bomb_square", "bomb", 1, 0},
    {30, "bomb_horiz", "fireball", 1, 0},      {31, "bomb_vert", "fireball", 1, 0},
    {32, "bomb_cross", "fireball", 1, 0},      {33, "bomb_DiagonalCross", "fireball", 1, 0},
    {34, "Fresh_Start", "Fresh Start", 1, 0},  {35, "Bag_o_candy", "Candy Bag", 1, 0},
    {36, "Mega_Pill", "Mega Pill", 1, 0},      {37, "Medical_grant", "Medical Grant", 1, 0},
};

// Load and DecodePicturesAhead both build their paths here, so the picture queued is the same one
// that is loaded.
std::string pictureFile(const std::string& file) {
    return Game.ImagePath + "GameScreen/Bonuses/" + file + ".png";
}

} // namespace

std::unique_ptr<TBonus> TBonus::Create(const std::string& file, const std::string& sound, int frames,
                                       int idleLength, const TSoundBank* sounds) {
    auto b = std::make_unique<TBonus>();
    b->Filename = file;
    b->Frames = frames;
    b->IdleLength = idleLength;
    if (!sound.empty() && sounds != nullptr) b->Sound = sounds->Find(sound);
    return b;
}

void TBonus::FillArray(const TResources& resources) {
    // Every entry is replaced by a fresh one without a picture, so a repeated call drops the
    // loaded images until Load sets them again.
    for (const BonusKind& k : kKinds)
        Bonuses[std::size_t(k.type)] = Create(k.file, k.sound, k.frames, k.idleMs, resources.SoundBank.get());
}

void TBonus::InitBonusAnimLengths() {
    for (const auto& b : Bonuses)
        if (b) {
            b->IdleLengthConverted = int(Game.CalcAnimLength(b->IdleLength));
            b->IdleCounter = 0.0f;
        }
}

void TBonus::DecodePicturesAhead() {
    // The table stands in the order of the piece types, as Load goes through them.
    for (const BonusKind& k : kKinds)
        DecodePictureAhead(pictureFile(k.file));
}

void TBonus::Load(const TResources& resources, const std::function<void()>& step) {
    FillArray(resources);
    for (const auto& b : Bonuses) {
        if (!b) continue;
        b->GameImage = TGameImage::CreateAuto(pictureFile(b->Filename), board::CellSize, board::CellSize, 0,
                                              b->Frames, plat::IMG_DEFAULT_FLAGS, 1);
        if (step) step();
    }
    InitBonusAnimLengths();
}

void TBonus::SetBonusScale() {
    // A pulse ratio of 0.5 gives 1.0, the natural size.
    bonusScale = 0.92f + 0.16f * pulse.ratio;
}

void TBonus::StartCounters() {
    for (const auto& b : Bonuses)
        if (b) b->IdleCounter = 0.0f;
    pulse.Init(0.0f, 180.0f, 1.0f, 0);
    pulse.SetCounter(30.0f);
    SetBonusScale();
    glintCounter = 30.0f;
    glintNow = false;
}

void TBonus::ManageAnimCounters() {
    pulse.Manage();
    SetBonusScale();
    const float before = glintCounter;
    glintCounter += Delta;
    // True for the single call in which the counter crosses 55. From 30 with a Delta of 1 that is
    // the 25th call; the counter then drops to -125 and the next glint comes 180 calls later.
    // Subtracting instead of resetting keeps any overshoot.
    glintNow = before < 55.0f && glintCounter >= 55.0f;
    if (glintNow) glintCounter -= 180.0f;
}

const char* TBonus::SoundName(int type) {
    for (const BonusKind& k : kKinds)
        if (k.type == type) return k.sound;
    return "";
}

TGameImagePtr TBonus::Image(int type) {
    // The range test must come before the cast and the lookup, since a negative type would turn
    // into a huge index.
    if (type < 0 || type >= int(Bonuses.size()) || !Bonuses[std::size_t(type)]) return nullptr;
    return Bonuses[std::size_t(type)]->GameImage;
}

float TBonus::Scale() {
    return bonusScale;
}

bool TBonus::GlintNow() {
    return glintNow;
}

void TBonus::DrawPiece(TGem& gem) {
    if (const TGameImagePtr image = Image(gem.GemType); image && gem.image != image) {
        // A piece made before the table was loaded, or re-typed, takes its picture now.
        gem.SetImage(image);
        gem.UseGemStrip = false;
        // Types 29 to 37 have one frame each, so a frame number left from another strip would not
        // fit.
        gem.ImageFrame = 0;
    }
    if (!gem.Locked) {
        gem.ScaleX *= bonusScale;
        gem.ScaleY *= bonusScale;
    }
    gem.Draw();
}

TGrantCounter* TGrantCounter::FindCounter(TGameGrid& board, int grantNumber) {
    for (TGrantCounter& c : board.GrantList)
        if (c.GrantNumber == grantNumber) return &c;
    return nullptr;
}

void TGrantCounter::CoinLost(TGameGrid& board, int grantNumber) {
    if (TGrantCounter* c = FindCounter(board, grantNumber)) c->IncCoinsLost(board);
}

void TGrantCounter::IncCoinsCollected(TGameGrid& board) {
    CoinsCollected += 1;
    // With a target of 5, four collected and one lost settle the grant without a bonus. The test
    // is for equality, so each coin must be reported exactly once.
    if (CoinsCollected + CoinsLost == CoinsTarget && CoinsLost > 0) {
        // Settled with a loss, whichever coin came last: the counter goes.
        RemoveFromList(board);
        // The removal ends this counter's life in the list, so no member may be touched after it.
        return;
    }
    if (CoinsCollected != CoinsTarget) return;
    BoardEffects().ShowBigText("Grant Bonus", 1500);
    BoardHost().GrantPaid(GrantCash);
    // The music steps aside for the fanfare and comes back after it.
    Game.Audio.MusicFadeOutSet(50);
    Game.Audio.MusicFadeIn = 50.0f;
    Game.Audio.MusicFadeInCounter = Game.CalcAnimLength(49);
    Game.Audio.MusicFadeInDelay = Game.CalcAnimLength(2200);
    board.PlayBoardSound("GrantBonus");
}

void TGrantCounter::IncCoinsLost(TGameGrid& board) {
    CoinsLost += 1;
    if (CoinsLost + CoinsCollected == CoinsTarget) RemoveFromList(board);
}

void TGrantCounter::RemoveFromList(TGameGrid& board) {
    // Copied first because remove_if moves later counters over this one while the predicate is
    // still comparing numbers.
    const int number = GrantNumber;
    auto& list = board.GrantList;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [number](const TGrantCounter& c) { return c.GrantNumber == number; }),
               list.end());
}
