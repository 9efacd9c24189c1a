#pragma once
// The current player's progress through the year: the calendar, the diseases, every
// level won, the power-ups owned, the salesman's stock, the cash and the play mode. It
// is the payload of the player's profile file, behind the profile's own header.
#include <array>
#include <cstddef>
#include <string>

#include "platform/Files.h"

// The record of one level won.
struct TLevelStats {
    int Completed = 0;
    int TimeTaken = 0; // whole seconds
    int Score = 0;
    int Cash = 0;

    void Save(plat::ByteWriter& out) const;
    void Load(plat::ByteReader& in);
};

class TSaveData {
  public:
    static constexpr int MaxDiseases = 100;
    static constexpr int MaxLevelStats = 700;
    static constexpr int PowerupCount = 8;
    // The cash a player can hold: what a whole year can earn many times over, and what the
    // cash plate has room for.
    static constexpr int MaxCash = 9999999;
    // The payload's size as Save writes it (older files lack the last PowerupCount ints).
    static constexpr std::size_t PayloadSize = 4 * (3 + MaxDiseases + 1 + 4 * MaxLevelStats +
                                                    3 * PowerupCount + 2 + PowerupCount + 5 + PowerupCount);

    int CalendarDateCurrent = 0;
    int CalendarDateTarget = 0;
    int CurrentDisease = 0;
    std::array<int, MaxDiseases> DiseasesUnlocked{};
    int FirstScan = 0;
    std::array<TLevelStats, MaxLevelStats> LevelStats{};
    std::array<int, PowerupCount> PowerupUnlocked{};
    std::array<int, PowerupCount> PowerupLevels{};
    std::array<int, PowerupCount> PowerupCharges{};
    int PowsUnlocked = 0;
    int ShowFirstAnim = 0;
    std::array<int, PowerupCount> ShopPowerupsUnlocked{};
    int ShopDay = 0;
    int ShopPowerupDelivery = 0;
    int Timer = 0;
    int TotalCash = 0;
    int TotalMagicFreed = 0;
    std::array<int, PowerupCount> NewPowerup{};

    // The defaults of a new game (the year file must have been read).
    void Init();
    void Save(plat::ByteWriter& out) const;
    // Reads the payload; a payload that ends early reads as zeros from there on. False,
    // with the reason, when a value lies outside the tables the game indexes with it.
    bool Load(plat::ByteReader& in, std::string& reason);
    void UnlockAllPowerups();
    // Adds to (or with a negative amount takes from) the cash, within 0..MaxCash.
    void AddCash(int amount);
    // Adds to the magic freed, stopping at the int range's end.
    void AddMagicFreed(int amount);
    // The shop's sale of power-up `number` at `level` (1 to 3): owned from now on, at that
    // level, fully charged (so ready at once); a first purchase at level 1 is new.
    void BuyPowerup(int number, int level);

    // A cure is recorded in the same save as its bill, so a game killed or closed at any
    // moment neither loses the cure's bonus nor pays it twice: until the bill is made, a
    // disease whose levels are all won is still open (state 2), and the office finds the
    // bill owed when it comes back.
    // Every level of the disease (an index into Diseases) has its win recorded; false for
    // a disease that does not exist or has no levels.
    bool AllLevelsCompleted(int disease) const;
    // Its levels are all won and it is not cured yet: the bill is owed.
    bool CureDue(int disease) const;
    // Its cure is due and every other disease is cured: the bill ends the game.
    bool CureEndsGame(int disease) const;
    // When the cure is due: the disease is cured, the next one opened (when it was still
    // locked), the calendar's target found again and the disease's cash bonus added to
    // the cash. True when that happened now; nothing changes for a disease cured already.
    bool RecordCure(int disease);
    void Apply() {}
    void InitLevelStats() {}
    void Update() {}
};

// The progress of the current player, for the whole run.
extern TSaveData SaveData;
