#pragma once
#include <array>
#include <memory>
#include <string>

#include "app/GameImage.h"
#include "toolkit/Sprite.h"

class TResources;

class IBoardRandom;
class TGameGrid;
class TGem;
using TGemPtr = std::shared_ptr<TGem>;

// Piece types shared by cells, pieces and layout files.
namespace gemtype {
constexpr int Exploded = -1;
constexpr int None = 0;
constexpr int FirstGem = 1;
constexpr int LastGem = 12;
constexpr int Vadoviraza = 13; // green bug: swells and bursts into gunk
constexpr int Razovuru = 14;   // yellow bug: sets off its neighbours
constexpr int Rodovadi = 15;   // blue bug: shakes when matched, bursts later
constexpr int Zadovav = 16;    // pink bug: joins side by side
constexpr int Wildcard = 17;
constexpr int Medical = 18;
constexpr int LastMagic = 26; // pieces up to this type can be made magic
constexpr int Random = 27;
constexpr int Coin = 28;
constexpr int FirstBonus = 28;
constexpr int SquareBomb = 29;
constexpr int MedicalGrant = 37;
constexpr int LastBonus = 37;
constexpr int MaxType = 37;

constexpr bool IsBug(int t) {
    return t >= Vadoviraza && t <= Zadovav;
}
constexpr bool IsBonus(int t) {
    return t >= FirstBonus && t <= LastBonus;
}
} // namespace gemtype

// How a piece goes: the full burst or a small one pushed along by (PushX, PushY), whether
// a Rodovadi bursts at once instead of starting to shake, and which sound trigger it sets
// (the match sound, or the destroy-item sound when it makes no match sound).
struct TExplodeOptions {
    bool Big = true;
    float PushX = 0.0f, PushY = 0.0f;
    bool BurstRodovadi = false;
    bool GeneralSound = false;
    bool ItemSound = false;
};

// One piece on the board, from an ordinary gem to a bug or a bonus item: its cell,
// its type and the state of its behaviours (bug animations, agitation, joins, blinks,
// shocks, chain reactions, the coin's life, the mouse-over swell and the explosion).
class TGem : public TSprite {
  public:
    static constexpr int w = 48, h = 48;
    static constexpr int w2 = 24, h2 = 24;
    static constexpr float MAX_SCALE = 1.1f;
    static constexpr float SCALE_UP_SPEED = 0.01f;
    static constexpr float SCALE_DOWN_SPEED = 0.005f;
    static constexpr int SHOCK_FRAMES = 4;

    // A piece of `board`, which it reaches for its cell, its neighbours and the sound
    // triggers it sets.
    explicit TGem(TGameGrid& board);
    ~TGem() override = default;

    TGameGrid& Board() const { return *OwnBoard; }

    int gx = -1, gy = -1;
    int GemType = 0;
    int SubType = 0;
    int MedicalValue = 0;
    int OrigGemType = 0;
    bool Swapping = false;
    // Glow (fading while an exploding bonus item shrinks) is the sprite's own.
    int Locked = 0;
    bool Magic = false;
    int HintWobble = 0;
    int tagx = -1, tagy = -1;
    float MouseOverScale = 1.0f;
    int ShowMatch = 0;
    int GrantNumber = 0;
    int Joined = 0; // bits: 1 joined on the left, 2 on the right
    TGemPtr JoinedLeftGem, JoinedRightGem;
    float ExplosionCounter = 0.0f;
    float ChainReactCounter = 0.0f;
    int ChainReactCounterLength = 0;
    bool UseGemStrip = true;
    int StoredAnimLength = 0, StoredAnimCounter = 0;
    float BlinkCounter = 0.0f;
    float VibrateCounter = 0.0f;
    float PositionChangeCounter = 0.0f;
    float LifeCounter = 0.0f;
    bool Shocked = false;
    float ShockedChainCounter = 0.0f;
    int ShockedRemaining = 0;

    // Class-wide pictures and tables, loaded once with the resources.
    static TGameImagePtr LockImage;
    static TGameImagePtr GemStrip;                      // "gems"
    static std::array<TGameImagePtr, 17> BugAnimImage;  // by type 13..16
    static std::array<TGameImagePtr, 17> BugBlinkImage; // by type 14..16
    static std::array<TGameImagePtr, 17> BugShockImage; // by type 13..16
    static TGameImagePtr ZadovavBlinkLT, ZadovavBlinkRT;
    static TGameImagePtr ZadovavJoinLT, ZadovavJoinRT, ZadovavJoinMiddle, ZadovavJoinBothLT,
        ZadovavJoinBothRT;
    static float ExplosionLength;
    static std::array<int, 17> BugAnimFrames;
    static std::array<int, 17> BugAnimLength;       // ms
    static std::array<int, 17> BugAnimLengthSpread; // +- ms
    static std::array<int, 17> BugBlinkFrames;
    static std::array<int, 17> BugBlinkLength; // ms
    static constexpr int ZadovavJoinFrames = 6;
    static constexpr int ZadovavJoinMs = 300;

    // Class functions.
    static TGemPtr CreateSpecial(TGameGrid& board, int x, int y, int type, int falling);
    // A piece type drawn from the board's chances (with the board's random source, or
    // with `random`).
    static int GetRandom(const TGameGrid& board);
    static int GetRandom(const TGameGrid& board, IBoardRandom& random);
    static int CompareY(const TGem& a, const TGem& b);
    static void BlinkFinished(TSprite& sprite);
    static void JoinFinished(TSprite& sprite);
    static void FillAnimArrays();
    // The pieces' shared pictures, from the loaded image bank of `resources`.
    static void Load(const TResources& resources);

    bool Agitate();
    void AgitateNearbyBugs();
    int AgitateWrapper();
    void CalcCoords(int cellX, int cellY);
    int CheckNearbyBugs();
    bool Destroy();
    void DetachFromGrid();
    void DrawGem();
    void DrawYellowBlink();
    // False when the piece is already exploding (or a Rodovadi only starts to shake).
    bool Explode(const TExplodeOptions& how = {});
    bool ExplodeLock();
    bool ExplodeToIce();
    bool Join(int side);
    int JoinWrapper();
    bool ManageAgitate();
    void ManageAllAnims();
    bool ManageBlink();
    bool ManageChainReaction();
    void ManageMouseOver();
    bool ManageShockedChainCounter();
    void RestoreAnim();
    bool ReleaseMagic();
    void SetDropInY();
    void SetHintWobble(int on);
    int SetJoinedImage(int side);
    void SetMagic();
    bool Shock(int links);
    void ShockAndChain(int links);
    bool ShockAnotherBug();
    bool SpinCoin(int looped);
    int Unjoin();
    void UnjoinWrapper();
    void Unlock();
    void Kill() override;

    int IsBug() const { return gemtype::IsBug(GemType); }
    int IsAgitated() const { return VibrateCounter > 0.0f; }
    int IsExploding() const { return GemType == gemtype::Exploded; }

  private:
    friend class TGemList;
    TGameGrid* OwnBoard;        // never null; a list moved to another board re-points it
    bool JoinAnimating = false; // the join animation runs
    bool Thrown = false;        // flying off the board at the level end: turns freely
    float ShockSavedX = 0.0f, ShockSavedY = 0.0f;
    TGameImagePtr ShockSavedImage;
    int ShockSavedFrames = 1, ShockSavedLoop = 1, ShockSavedDir = 1;
    int Blinking() const { return BlinkCounter > 0.0f; }
    void ShowStrip();
    int ShowJoinFrame();
    TGemPtr Self();
};
