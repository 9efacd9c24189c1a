#include "toolkit/Profile.h"

#include <cstdint>

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Utility.h"

std::function<void(TProfile&)> ProfileCreateHook;

namespace {

// The first five header values are stored shifted by their own constants (with 32-bit
// wrap-around); writing and reading must use the same five.
constexpr std::uint32_t kCurrentLevelKey = 0x3A1C5E27u;
constexpr std::uint32_t kLockedLevelKey = 0x51D0B9E3u;
constexpr std::uint32_t kScoreKey = 0x2C77F40Du;
constexpr std::uint32_t kLivesKey = 0x6E0293B5u;
constexpr std::uint32_t kKillsKey = 0x1F4BA86Cu;

std::int32_t hide(int value, std::uint32_t key) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + key);
}
int reveal(std::int32_t stored, std::uint32_t key) {
    return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(stored) - key));
}

// The level numbers a profile may hold: the game looks levels up by these.
constexpr int kLevelNumberLimit = 700;

} // namespace

std::unique_ptr<TProfile> TProfile::Create(const std::string& name) {
    auto profile = std::make_unique<TProfile>();
    profile->Init(name);
    if (ProfileCreateHook) ProfileCreateHook(*profile);
    return profile;
}

void TProfile::Init(const std::string& name) {
    Name = name;
    CurrentLevel = 1;
    LockedLevel = 2;
    Score = 0;
    Lives = 3;
    Kills = 0;
    TimeTaken = 0.0;
    Difficulty = 0;
    TipsFlag = 1;
    InstructionsFlag = 1;
    ClearHints();
}

void TProfile::ClearHints() {
    HintsShown.fill(0);
}

void TProfile::HintsSet(int value) {
    HintsShown.fill(value);
}

std::string TProfile::FilePath() const {
    return Game.ProfilePath + Name + ".dat";
}

std::vector<std::uint8_t> TProfile::Serialize() const {
    plat::ByteWriter out;
    out.writeInt(hide(CurrentLevel, kCurrentLevelKey));
    out.writeInt(hide(LockedLevel, kLockedLevelKey));
    out.writeInt(hide(Score, kScoreKey));
    out.writeInt(hide(Lives, kLivesKey));
    out.writeInt(hide(Kills, kKillsKey));
    out.writeDouble(TimeTaken);
    out.writeInt(Difficulty);
    out.writeInt(TipsFlag);
    out.writeInt(InstructionsFlag);
    for (const int shown : HintsShown)
        out.writeInt(shown);
    if (SaveUserFunction) SaveUserFunction(out);
    return out.bytes();
}

bool TProfile::Deserialize(plat::ByteReader& in, std::string& reason) {
    CurrentLevel = reveal(in.readInt(), kCurrentLevelKey);
    LockedLevel = reveal(in.readInt(), kLockedLevelKey);
    Score = reveal(in.readInt(), kScoreKey);
    Lives = reveal(in.readInt(), kLivesKey);
    Kills = reveal(in.readInt(), kKillsKey);
    TimeTaken = in.readDouble();
    Difficulty = in.readInt();
    TipsFlag = in.readInt();
    InstructionsFlag = in.readInt();
    // As many hint flags as the file holds, at most all of them; the rest stay clear.
    ClearHints();
    for (int i = 0; i < MAX_HINTS; ++i) {
        HintsShown[static_cast<std::size_t>(i)] = in.readInt();
        if (in.eof()) break;
    }
    if (CurrentLevel < 0 || CurrentLevel >= kLevelNumberLimit) {
        reason = "the current level " + std::to_string(CurrentLevel) + " is not a level number";
        return false;
    }
    if (LoadUserFunction && !LoadUserFunction(in, reason)) return false;
    return true;
}

void TProfile::Save() {
    const std::string path = FilePath();
    if (!IsValidPlayerName(Name)) {
        // A name that would not be a plain file name in the profiles folder is never written.
        ReportError("Could not create file '" + path + "': not a valid player name", 1);
        return;
    }
    WriteFileOrFail(path, Serialize(), "Could not create file '" + path + "'");
}

int TProfile::Load() {
    const std::string path = FilePath();
    if (!IsValidPlayerName(Name)) {
        ReportError("Cannot load the player '" + Name + "': not a valid player name", 0);
        return 0;
    }
    if (!plat::fileExists(path)) {
        Save();
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    std::string reason;
    bool read = plat::readFileBytes(path, bytes, reason);
    if (read) {
        plat::ByteReader in(std::move(bytes));
        read = Deserialize(in, reason);
    }
    if (read) return 1;

    // Never overwrite a player's file that could not be read: keep it for a look, and go
    // on with a fresh profile of the same name.
    const std::string aside = path + ".damaged";
    std::string renameError;
    const bool kept = plat::renameFile(path, aside, renameError);
    ReportError(
        "The player file '" + path + "' could not be read (" + reason + "). " +
            (kept ? "It was kept as '" + aside + "'" : "It could not be kept aside (" + renameError + ")") +
            " and the player starts afresh.",
        0);
    Init(Name);
    if (ProfileCreateHook) ProfileCreateHook(*this);
    Save();
    return 0;
}

bool TProfile::ShowHint(int hint, bool save) {
    if (hint < 0 || hint >= MAX_HINTS) return false;
    int& shown = HintsShown[static_cast<std::size_t>(hint)];
    if (shown != 0) return false;
    shown = 1;
    if (save) Save();
    return true;
}
