/*
 * Keeps one player's progress, writes it as a flat run of 4-byte values and applies the rules for
 * purchases, cash and cures. Init fills in a new game; Save and Load carry the fields to and from
 * the profile's payload by position alone, so both must visit them in the same order. Load then
 * checks the values that later serve as indexes or counts. A disease's state moves from 0 (locked)
 * to 3 (cured), and RecordCure builds on CureDue, which builds on AllLevelsCompleted and the level
 * records.
 */
#include "flow/save/SaveData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "board/Disease.h"
#include "board/Powerup.h"
#include "flow/campaign/YearFile.h"
#include "flow/save/GameDialogs.h"

// One object serves whichever player is current. Load overwrites it in place, so a trial read such
// as ReadsAsPlayerFile has to copy it first and put it back.
TSaveData SaveData;

// Four values, 16 bytes a record. The time travels as a float, which holds whole seconds exactly
// up to 16777216.
void TLevelStats::Save(plat::ByteWriter& out) const {
    out.writeInt(Completed);
    out.writeFloat(static_cast<float>(TimeTaken));
    out.writeInt(Score);
    out.writeInt(Cash);
}

void TLevelStats::Load(plat::ByteReader& in) {
    Completed = in.readInt();
    // Truncated toward zero; a value no int can hold (or not a number) is taken as 0
    // rather than converted with undefined results.
    const float seconds = in.readFloat();
    // The limit of 2.0e9 lies below the largest int, 2147483647, so what passes can be converted:
    // 75.9 becomes 75, while 3.0e9 becomes 0.
    TimeTaken = std::isfinite(seconds) && std::fabs(seconds) < 2.0e9f ? static_cast<int>(seconds) : 0;
    Score = in.readInt();
    Cash = in.readInt();
}

// Sets every field, since the object may still hold another player's progress. PlayMode is copied
// as it stands now, so the mode must be chosen before this runs.
void TSaveData::Init() {
    CalendarDateCurrent = 1;
    CalendarDateTarget = GetDestinationDay(1);
    CurrentDisease = 0;
    DiseasesUnlocked.fill(0);
    DiseasesUnlocked[0] = 1;
    FirstScan = 0;
    LevelStats.fill(TLevelStats{});
    PowerupUnlocked.fill(0);
    PowerupLevels.fill(0);
    PowerupCharges.fill(0);
    PowsUnlocked = 0;
    ShowFirstAnim = 1;
    ShopPowerupsUnlocked.fill(0);
    ShopDay = 0;
    ShopPowerupDelivery = 0;
    Timer = PlayMode;
    TotalCash = 0;
    TotalMagicFreed = 0;
    NewPowerup.fill(0);
}

// All slots are written, used or not, which keeps the payload at PayloadSize: 2951 values, 11804
// bytes. A new field belongs at the end, with PayloadSize raised, or older files would be read
// shifted.
void TSaveData::Save(plat::ByteWriter& out) const {
    std::puts("save");
    out.writeInt(CalendarDateCurrent);
    out.writeInt(CalendarDateTarget);
    out.writeInt(CurrentDisease);
    for (const int state : DiseasesUnlocked)
        out.writeInt(state);
    out.writeInt(FirstScan);
    for (const TLevelStats& stats : LevelStats)
        stats.Save(out);
    for (int i = 0; i < PowerupCount; ++i) {
        out.writeInt(PowerupUnlocked[static_cast<std::size_t>(i)]);
        out.writeInt(PowerupLevels[static_cast<std::size_t>(i)]);
        out.writeInt(PowerupCharges[static_cast<std::size_t>(i)]);
    }
    out.writeInt(PowsUnlocked);
    out.writeInt(ShowFirstAnim);
    for (const int level : ShopPowerupsUnlocked)
        out.writeInt(level);
    out.writeInt(ShopDay);
    out.writeInt(ShopPowerupDelivery);
    out.writeInt(Timer);
    out.writeInt(TotalCash);
    out.writeInt(TotalMagicFreed);
    for (const int fresh : NewPowerup)
        out.writeInt(fresh);
}

namespace {

// "<field> <value> is outside <low>..<high>" when the value is out of range.
bool inRange(const char* field, int value, int low, int high, std::string& reason) {
    // The reason is touched only on failure, and callers stop at the first one, so it names the
    // first bad value: "The current disease 100 is outside 0..99".
    if (value >= low && value <= high) return true;
    reason = std::string(field) + " " + std::to_string(value) + " is outside " + std::to_string(low) + ".." +
             std::to_string(high);
    return false;
}

} // namespace

// Fields are filled before they are checked, so after false the object holds a mix of refused
// values and must not be played on. An empty payload fails at once: its calendar day reads as 0,
// below 1.
bool TSaveData::Load(plat::ByteReader& in, std::string& reason) {
    std::puts("load");
    CalendarDateCurrent = in.readInt();
    CalendarDateTarget = in.readInt();
    CurrentDisease = in.readInt();
    for (int& state : DiseasesUnlocked)
        state = in.readInt();
    FirstScan = in.readInt();
    for (TLevelStats& stats : LevelStats)
        stats.Load(in);
    for (int i = 0; i < PowerupCount; ++i) {
        PowerupUnlocked[static_cast<std::size_t>(i)] = in.readInt();
        PowerupLevels[static_cast<std::size_t>(i)] = in.readInt();
        PowerupCharges[static_cast<std::size_t>(i)] = in.readInt();
    }
    PowsUnlocked = in.readInt();
    ShowFirstAnim = in.readInt();
    for (int& level : ShopPowerupsUnlocked)
        level = in.readInt();
    ShopDay = in.readInt();
    ShopPowerupDelivery = in.readInt();
    Timer = in.readInt();
    TotalCash = in.readInt();
    TotalMagicFreed = in.readInt();
    // Files of older versions end here.
    const bool hasNewPowerups = !in.eof();
    for (int& fresh : NewPowerup)
        fresh = hasNewPowerups ? in.readInt() : 0;

    // Totals only ever added to: a hand-edited value is brought into range, not refused.
    TotalCash = std::clamp(TotalCash, 0, MaxCash);
    TotalMagicFreed = std::max(TotalMagicFreed, 0);

    // The values the game indexes tables with or counts from.
    if (!inRange("The calendar day", CalendarDateCurrent, 1, kDaysInYear, reason) ||
        !inRange("The calendar target", CalendarDateTarget, -1, kDaysInYear, reason) ||
        !inRange("The current disease", CurrentDisease, 0, MaxDiseases - 1, reason) ||
        !inRange("The power-ups owned", PowsUnlocked, 0, PowerupCount, reason) ||
        !inRange("The salesman's visits", ShopDay, 0, kSalesmanDays, reason) ||
        !inRange("The salesman's deliveries", ShopPowerupDelivery, 0, kDeliveries, reason))
        return false;
    for (const int state : DiseasesUnlocked)
        if (!inRange("A disease's state", state, 0, 3, reason)) return false;
    // The disease being treated is never a locked one: a file cut inside the diseases' states
    // reads the lost ones as locked. The last disease the rest still opens takes over (the
    // one after the last cured, as its cure opened it).
    if (DiseasesUnlocked[std::size_t(CurrentDisease)] == 0) {
        // With states 3, 3, 0, 0 and disease 3 as the current one, the search from the top stops
        // at 1; that is cured, so 2 takes over and is opened with state 1. If all states are 0,
        // disease 0 is opened. The range checks above must come first, as CurrentDisease is used
        // as an index here.
        int last = 0;
        for (int i = MaxDiseases - 1; i > 0 && last == 0; --i)
            if (DiseasesUnlocked[std::size_t(i)] != 0) last = i;
        if (DiseasesUnlocked[std::size_t(last)] == 3 && last + 1 < std::min(DiseaseCount, int(MaxDiseases)))
            ++last;
        if (DiseasesUnlocked[std::size_t(last)] == 0) DiseasesUnlocked[std::size_t(last)] = 1;
        CurrentDisease = last;
    }
    for (int i = 0; i < PowerupCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // An owned level is stored from 0 to 2, one less than the level sold; the stock level runs
        // to 3.
        if (!inRange("A power-up's owned flag", PowerupUnlocked[n], 0, 1, reason) ||
            !inRange("A power-up's level", PowerupLevels[n], 0, 2, reason) ||
            !inRange("A power-up's charge", PowerupCharges[n], 0, 1 << 24, reason) ||
            !inRange("The salesman's stock level", ShopPowerupsUnlocked[n], 0, 3, reason))
            return false;
    }
    return true;
}

// Sets flags and count together, since PowsUnlocked counts the owned flags. Levels and charges
// stay as they are.
void TSaveData::UnlockAllPowerups() {
    PowerupUnlocked.fill(1);
    PowsUnlocked = PowerupCount;
}

void TSaveData::AddCash(int amount) {
    // The sum is made in long long so that it cannot overflow before it is clamped: 9999990 plus
    // 50 gives 9999999, and 30 minus 50 gives 0.
    TotalCash = int(std::clamp<long long>((long long)TotalCash + amount, 0, MaxCash));
}

void TSaveData::AddMagicFreed(int amount) {
    TotalMagicFreed = int(std::clamp<long long>((long long)TotalMagicFreed + amount, 0, INT_MAX));
}

void TSaveData::BuyPowerup(int number, int level) {
    if (number < 0 || number >= PowerupCount || level < 1 || level > 3) return;
    const auto i = static_cast<std::size_t>(number);
    // Only the first purchase raises the count; an upgrade would otherwise count the same power-up
    // twice.
    if (PowerupUnlocked[i] == 0) {
        PowerupUnlocked[i] = 1;
        ++PowsUnlocked;
    }
    // Level 3 is stored as 2. Level 1 takes the base charge from the table, higher levels the
    // multiplied maximum for the stored level.
    PowerupLevels[i] = level - 1;
    PowerupCharges[i] =
        level == 1 ? PowerupBaseCharge[i] : TPowerup::GetMultipliedMaxCharge(number, level - 1);
    if (level == 1) NewPowerup[i] = 1;
}

bool TSaveData::AllLevelsCompleted(int disease) const {
    if (disease < 0 || disease >= DiseaseCount || disease >= MaxDiseases) return false;
    const TDisease* d = Diseases[std::size_t(disease)].get();
    if (!d || d->LevelCount <= 0) return false;
    for (int i = 0; i < d->LevelCount && i < TDisease::MaxLevels; ++i) {
        const TLevel* level = d->Levels[std::size_t(i)].get();
        // A level's Number is its slot in LevelStats, valid from 1 to 699. A missing level or a
        // number outside that makes the whole disease count as not completed.
        if (!level || level->Number <= 0 || level->Number >= MaxLevelStats) return false;
        if (LevelStats[std::size_t(level->Number)].Completed != 1) return false;
    }
    return true;
}

// The order matters: AllLevelsCompleted refuses an index outside the table before the state is
// looked up.
bool TSaveData::CureDue(int disease) const {
    return AllLevelsCompleted(disease) && DiseasesUnlocked[std::size_t(disease)] != 3;
}

bool TSaveData::CureEndsGame(int disease) const {
    if (!CureDue(disease)) return false;
    for (int i = 0; i < DiseaseCount && i < MaxDiseases; ++i)
        if (i != disease && DiseasesUnlocked[std::size_t(i)] != 3) return false;
    return true;
}

bool TSaveData::RecordCure(int disease) {
    if (!CureDue(disease)) return false;
    // State 3 makes CureDue false from here on, so a second call returns early and the bonus is
    // paid once.
    DiseasesUnlocked[std::size_t(disease)] = 3;
    if (disease + 1 < DiseaseCount) {
        // Only a locked neighbour is opened; one already open or cured keeps its state. After the
        // last disease neither this nor the calendar target changes, but the bonus is still paid.
        if (DiseasesUnlocked[std::size_t(disease + 1)] == 0) DiseasesUnlocked[std::size_t(disease + 1)] = 1;
        CalendarDateTarget = GetDestinationDay(CalendarDateCurrent);
    }
    AddCash(Diseases[std::size_t(disease)]->CashBonus);
    return true;
}
