#pragma once
// The player's eight power-ups: what is fixed per type (name, tool tips, pointer strip and
// hot spot, slot on the screen, charge needed at each of the three levels), the charge
// they take from matched medical items, and the drawing of their slots. The stored charge,
// unlock state and level belong to the profile's save data (through `PowerupStore`).
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/Color.h"
#include "app/GameImage.h"
#include "toolkit/Particle.h"
#include "toolkit/SineCounter.h"

class TGameGrid;
class TPowerupHand;
class TResources;

namespace powerup {
constexpr int Count = 8;
constexpr int Levels = 3;
enum Type : int {
    Syringe = 0,
    Dropper = 1,
    SlideMode = 2,
    Leech = 3,
    BugZapper = 4,
    Adsec = 5,
    Hammer = 6,
    Torch = 7,
};
} // namespace powerup

// What the player's progress keeps of the power-ups, by slot; the save data serves it
// in the game.
class IPowerupStore {
  public:
    virtual ~IPowerupStore() = default;
    virtual bool IsUnlocked(int slot) const = 0;
    virtual int LevelOf(int slot) const = 0; // 0..2
    virtual int ChargeOf(int slot) const = 0;
    virtual void SetCharge(int slot, int charge) = 0;
    // True for a power-up bought since the player last saw its tip (its mark is exactly 1);
    // ClearNew marks it seen.
    virtual bool IsNew(int slot) const = 0;
    virtual void ClearNew(int slot) = 0;
    // The number of unlocked slots.
    int PowsUnlocked() const;
};

// A store in plain fields: it serves while nothing else is installed (tests set it).
struct TPowerupSave : IPowerupStore {
    std::array<int, powerup::Count> Unlocked{};
    std::array<int, powerup::Count> Levels{};
    std::array<int, powerup::Count> Charges{};
    std::array<int, powerup::Count> New{};

    bool IsUnlocked(int slot) const override { return Unlocked[std::size_t(slot)] != 0; }
    int LevelOf(int slot) const override { return Levels[std::size_t(slot)]; }
    int ChargeOf(int slot) const override { return Charges[std::size_t(slot)]; }
    void SetCharge(int slot, int charge) override { Charges[std::size_t(slot)] = charge; }
    bool IsNew(int slot) const override { return New[std::size_t(slot)] == 1; }
    void ClearNew(int slot) override { New[std::size_t(slot)] = 0; }
};
extern TPowerupSave PowerupSave;
// The installed store (never null: null installs `PowerupSave`).
IPowerupStore& PowerupStore();
void SetPowerupStore(IPowerupStore* store);

class TPowerup {
  public:
    bool Active = false;
    TGameImagePtr PointerImage; // null for slide mode
    int AnimW = 0, AnimH = 0;
    int PointerAnimFrames = 0;
    int PointerAnimLength = 0; // ms
    int ArrayIndex = 0;
    int MappedIndex = 0;
    std::string Name;
    std::array<int, powerup::Levels> MaxCharge{};
    bool Ready = false;
    int Level = 0;
    // The tool tip of each level in timed play, and in relaxed play (the adsec's own, the
    // others' the same): the player's mode is known only once a level is played.
    std::array<std::string, powerup::Levels> ToolTip, RelaxedToolTip;
    int x = 0, y = 0;
    int cx = 0, cy = 0;
    int ImageFrame = 0;
    int PointerX = 0, PointerY = 0;

    static constexpr int bitmapw = 48, bitmaph = 48, Readyoff = -6, w = 48, h = 48, w2 = 24, h2 = 24,
                         gapw = 52, gaph = 50, LEVELS = 3;
    static constexpr float Level2Multiplier = 1.5f, Level3Multiplier = 1.75f, Level2Small = 1.25f,
                           Level3Small = 1.4f;

    // The tool tip of the power-up's level, in relaxed play or in timed play.
    const std::string& ToolTipAtLevel(bool relaxed) const;
    // Ready once the stored charge reaches the level's need; the answer is `Ready`.
    bool CalcReady();
    void ClearCharge();
    // How the table is built.
    struct TTableOptions {
        // The pointer strips are read (tests build the table without pictures).
        bool LoadPointers = true;
    };
    // Builds the eight power-ups with their names and tool tips from `resources`' text
    // table, calling `step` after each (the loading bar). The table is the game's own, as
    // the loading fills it: no level is in play then, and the board's host has none.
    // Queues the pointers' pictures that CreateArray loads, in its order, for decoding
    // ahead on the loading's workers.
    static void DecodePicturesAhead();
    static void CreateArray(const TResources& resources, const std::function<void()>& step,
                            const TTableOptions& options);
    // The slot, with the heads-up display's panels slid by `off` pixels; lit while `hand`
    // has the pointer over it.
    void Draw(const TPowerupHand& hand, float off = 0.0f) const;
    // A power-up that becomes ready sets the board's charged sound.
    void IncreaseCharge(TGameGrid& board, int amount);
    static int GetMultipliedMaxCharge(int type, int level);
    static std::array<int, powerup::Count> GetPowsArray();
    static void InitArray();
    static void InitGlow();
    // The slot pictures from `resources`' image bank; false when one is missing.
    static bool Load(const TResources& resources);
    // The stored charge of this slot.
    int Charge() const;
};

extern std::array<std::unique_ptr<TPowerup>, powerup::Count> Powerups;
inline constexpr std::array<int, powerup::Count> PowerupSlotToType = {0, 1, 2, 3, 4, 5, 6, 7};
// The charge each type needs at its first level.
inline constexpr std::array<int, powerup::Count> PowerupBaseCharge = {100, 250, 600, 250, 250, 400, 250, 600};
extern TSineCounter PowerupGlowCounter;
// The colours of the charge particles, by type.
void InitPowerupColours();
// The power-up of a slot (null before CreateArray or for a bad slot).
TPowerup* PowerupInSlot(int slot);

// Charge from a medical item at (x, y): `mask` names the power-ups of the run it was in
// (0: not matched, a small charge to every unlocked power-up).
void SendPowerupCharge(TGameGrid& board, float x, float y, int mask);
// One particle flying to the power-up of `type`: a big one (from a matched run) brings a
// fifth of its need, a small one a fixed bit.
TParticlePtr LaunchChargeParticle(TGameGrid& board, float x, float y, int type, bool big);
void OnChargeParticleArrive(TGameGrid& board, TParticle& particle);

// Bugs the zapper's chain reaches: 3, 5 or 7 by its level.
int CalcBugZapperChainLength();
