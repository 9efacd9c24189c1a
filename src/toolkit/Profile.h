#pragma once
// A player's profile: the name, a few general values, the hints already shown, and a
// payload behind them that belongs to the game's save data and is written and read
// through two hooks. One file per player in the profiles folder, "<name>.dat".
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Files.h"

class TProfile {
  public:
    static constexpr int MAX_HINTS = 100;
    // The header before the payload.
    static constexpr int HeaderSize = 440;

    std::string Name;
    int CurrentLevel = 0;
    int LockedLevel = 0;
    int Score = 0;
    int Lives = 0;
    int Kills = 0;
    double TimeTaken = 0.0;
    int Difficulty = 0;
    int TipsFlag = 0;
    int InstructionsFlag = 0;
    std::array<int, MAX_HINTS> HintsShown{};
    // Writes the payload after the header.
    std::function<void(plat::ByteWriter&)> SaveUserFunction;
    // Reads the payload after the header; false (with the reason) when what it read
    // cannot be used, so the file is treated as damaged.
    std::function<bool(plat::ByteReader&, std::string& reason)> LoadUserFunction;
    // The payload's size as this version writes it, for the report of a short file.
    std::size_t PayloadSize = 0;
    // What a newer version wrote after everything this one reads: carried along at every
    // save, so the file keeps it.
    std::vector<std::uint8_t> Extra;
    // False while nothing may be written under this name: the player was deleted, or a file
    // in the way could not be moved aside. Load sets it again.
    bool Writable = true;

    // A new profile, Init(name), then ProfileCreateHook when it is set.
    static std::unique_ptr<TProfile> Create(const std::string& name);
    void Init(const std::string& name);
    void ClearHints();
    // Writes the file atomically; a file that cannot be written is reported and the game
    // plays on (false). Nothing is written while not Writable.
    bool Save();
    // 1 when the file was read whole (a file longer than this version writes is read, its
    // extra bytes carried along, and the first time they are seen a copy of it is kept as
    // "<name>.dat.newer" and reported); 0 when there was none (a new one is written) or what
    // was there is kept aside: a file cut short is read as far as it goes, one that cannot
    // be read or holds values out of range gives a fresh profile; either way the original
    // is moved to "<name>.dat.damaged" (or "-2", "-3"... beside an earlier copy), reported,
    // and the profile written anew. -1 when it could not be moved: nothing is written under
    // the name (not Writable) and the player must choose another.
    int Load();
    // The player's file was deleted: no later save may bring it back.
    void Forget() { Writable = false; }
    void HintsSet(int value);
    // False when the hint was shown already (or is not a hint number); otherwise marks
    // it shown, saves when asked, true.
    bool ShowHint(int hint, bool save);

    std::string FilePath() const;
    // The header and the payload as the file holds them.
    std::vector<std::uint8_t> Serialize() const;
    // Reads header and payload from `reader`; false with the reason when the payload's
    // hook refuses what it read or the header's values are out of range.
    bool Deserialize(plat::ByteReader& reader, std::string& reason);

  private:
    // Takes what follows the part read as Extra, and keeps a copy of the file the first time.
    void KeepNewerPart(const plat::ByteReader& in);
};

// The players whose files are in the profiles folder, in the folder's order (names that
// could have been written as a player's file). Names are told apart without letter case,
// as a new name is checked: files whose names differ only so ("Ann.dat", "ann.dat") are one
// player, so the one named exactly `keep` (else the one saved last) stays, and each other
// one is moved aside as "<file>.twin" (never over an earlier copy) and reported.
std::vector<std::string> ListPlayers(const std::string& keep);

// Called by TProfile::Create after Init: the game fills the new player's save data.
extern std::function<void(TProfile&)> ProfileCreateHook;

// The profile of the player now playing, owned here alone; none until a player is chosen.
TProfile* CurrentProfile();
// Makes `profile` the current player's (null: no player now), freeing the one before.
void SetCurrentProfile(std::unique_ptr<TProfile> profile);
// Hands the current player's profile over and leaves no player current.
std::unique_ptr<TProfile> TakeCurrentProfile();
