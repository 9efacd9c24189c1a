#include "toolkit/Profile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Utility.h"

std::function<void(TProfile&)> ProfileCreateHook;

namespace {
std::unique_ptr<TProfile>& currentProfileSlot() {
    static std::unique_ptr<TProfile> current;
    return current;
}
} // namespace

TProfile* CurrentProfile() {
    return currentProfileSlot().get();
}

void SetCurrentProfile(std::unique_ptr<TProfile> profile) {
    currentProfileSlot() = std::move(profile);
}

std::unique_ptr<TProfile> TakeCurrentProfile() {
    return std::move(currentProfileSlot());
}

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

// "12,244"
std::string withThousands(std::size_t n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// The reader's text without the path in front, which the report names already.
std::string withoutPath(const std::string& error, const std::string& path) {
    return error.compare(0, path.size() + 2, path + ": ") == 0 ? error.substr(path.size() + 2) : error;
}

// A count the game only adds to: never below zero, and a hand-edited file's huge value
// stays what it is instead of wrapping on the next addition.
int notNegative(int value) {
    return value < 0 ? 0 : value;
}

} // namespace

std::unique_ptr<TProfile> TProfile::Create(const std::string& name) {
    auto profile = std::make_unique<TProfile>();
    profile->Init(name);
    if (ProfileCreateHook) ProfileCreateHook(*profile);
    return profile;
}

void TProfile::Init(const std::string& name) {
    Name = name;
    Extra.clear();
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
    std::vector<std::uint8_t> bytes = out.bytes();
    bytes.insert(bytes.end(), Extra.begin(), Extra.end());
    return bytes;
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
    Score = notNegative(Score);
    Kills = notNegative(Kills);
    if (!std::isfinite(TimeTaken) || TimeTaken < 0.0) TimeTaken = 0.0;
    if (CurrentLevel < 0 || CurrentLevel >= kLevelNumberLimit) {
        reason = "the current level " + std::to_string(CurrentLevel) + " is not a level number";
        return false;
    }
    if (LoadUserFunction && !LoadUserFunction(in, reason)) return false;
    return true;
}

bool TProfile::Save() {
    if (!Writable) return false;
    const std::string path = FilePath();
    if (!IsValidPlayerName(Name)) {
        // A name that would not be a plain file name in the profiles folder is never written.
        ReportSaveFailure(path, "not a valid player name");
        return false;
    }
    return WritePlayerFile(path, Serialize());
}

int TProfile::Load() {
    Writable = true;
    Extra.clear();
    const std::string path = FilePath();
    if (!IsValidPlayerName(Name)) {
        Writable = false;
        ReportError("Cannot load the player '" + Name + "': not a valid player name", 0);
        return -1;
    }
    if (!plat::entryExists(path)) {
        Save();
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    std::string reason;
    bool loaded = false, cut = false;
    if (plat::readFileBytes(path, bytes, reason)) {
        const std::size_t size = bytes.size();
        plat::ByteReader in(std::move(bytes));
        loaded = Deserialize(in, reason);
        cut = in.pastEnd();
        if (loaded && !cut) {
            if (in.position() < size) KeepNewerPart(in);
            return 1;
        }
        // A cut file's values read as zeros from the cut on: the cut is what is wrong, not
        // whatever a zero there means.
        if (cut && size == 0)
            reason = "empty";
        else if (cut)
            reason = "too short: " + withThousands(size) + " of " + withThousands(HeaderSize + PayloadSize) +
                     " bytes";
    } else {
        reason = withoutPath(reason, path);
    }
    if (!loaded) {
        Init(Name);
        if (ProfileCreateHook) ProfileCreateHook(*this);
    }

    // Never overwrite a player's file unread: keep the original for a look (and for
    // whoever can mend it), then go on with what could be read.
    std::string keptAs, moveError;
    if (!plat::moveAside(path, ".damaged", keptAs, moveError)) {
        Writable = false;
        ReportError(
            "The player file " + path + " cannot be used (" + reason + ") and could not be kept aside (" +
                withoutPath(moveError, path) +
                "). It is left as it is and nothing is saved under that name: please choose another player.",
            0);
        return -1;
    }
    if (loaded)
        ReportError("The player file " + path + " is " + reason +
                        "; the part that was there is loaded, the file is kept as " + keptAs + ".",
                    0);
    else
        ReportError("The player file " + path + " cannot be used (" + reason + "). It is kept as " + keptAs +
                        " and the player starts afresh.",
                    0);
    Save();
    return 0;
}

std::vector<std::string> ListPlayers(const std::string& keep) {
    const std::string folder = AddTrailingSlash(Game.ProfilePath);
    std::vector<std::string> names;
    for (const std::string& file : plat::listFolder(folder, true, false)) {
        if (!IsProfileFileName(file)) continue;
        const std::string name = file.substr(0, file.rfind('.'));
        if (IsValidPlayerName(name)) names.push_back(name);
    }
    std::vector<std::string> players;
    std::vector<bool> seen(names.size(), false);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (seen[i]) continue;
        std::vector<std::string> twins{names[i]};
        for (std::size_t j = i + 1; j < names.size(); ++j)
            if (!seen[j] && SamePlayerName(names[i], names[j])) {
                seen[j] = true;
                twins.push_back(names[j]);
            }
        std::size_t chosen = 0;
        for (std::size_t t = 0; t < twins.size(); ++t) {
            if (twins[t] == keep) {
                chosen = t;
                break;
            }
            if (plat::modifiedTime(folder + twins[t] + ".dat") >
                plat::modifiedTime(folder + twins[chosen] + ".dat"))
                chosen = t;
        }
        players.push_back(twins[chosen]);
        for (std::size_t t = 0; t < twins.size(); ++t) {
            if (t == chosen) continue;
            // Never two files behind one name: a save would go to one, a load come from the
            // other, and a deletion take the wrong one.
            const std::string path = folder + twins[t] + ".dat";
            std::string keptAs, error;
            const std::string both = "The player files " + twins[chosen] + ".dat and " + twins[t] +
                                     ".dat in " + folder +
                                     " name one doctor (names are told apart without letter case). " +
                                     twins[chosen] + " is played on; ";
            if (plat::moveAside(path, ".twin", keptAs, error))
                ReportError(both + "the other file is kept as " + keptAs + ".", 0);
            else
                ReportError(both + "the other file could not be kept aside (" + withoutPath(error, path) +
                                ") and is left as it is, not offered.",
                            0);
        }
    }
    return players;
}

void TProfile::KeepNewerPart(const plat::ByteReader& in) {
    const std::vector<std::uint8_t>& whole = in.bytes();
    Extra.assign(whole.begin() + std::ptrdiff_t(in.position()), whole.end());
    // A copy of the file as it came is kept the first time its extra part is seen; a copy
    // that ends the same way says it was seen (and reported) before.
    const std::string path = FilePath();
    std::string copy = path + ".newer";
    for (int n = 2; plat::entryExists(copy); ++n) {
        std::vector<std::uint8_t> kept;
        std::string error;
        if (plat::readFileBytes(copy, kept, error) && kept.size() >= Extra.size() &&
            std::equal(Extra.begin(), Extra.end(), kept.end() - std::ptrdiff_t(Extra.size())))
            return;
        copy = path + ".newer-" + std::to_string(n);
    }
    std::string error;
    const bool copied = plat::writeFileAtomic(copy, whole.data(), whole.size(), error);
    if (copied) FileWritten(copy);
    ReportError(
        "The player file " + path + " is longer than this version writes (" + withThousands(whole.size()) +
            " of " + withThousands(in.position()) +
            " bytes): a newer version of the game may have added to it. Everything is loaded, and the " +
            withThousands(Extra.size()) + " bytes more are kept in the file at every save" +
            (copied ? "; a copy of the file as it was is kept as " + copy + "."
                    : ". A copy of it could not be kept (" + withoutPath(error, copy) + ")."),
        0);
}

bool TProfile::ShowHint(int hint, bool save) {
    if (hint < 0 || hint >= MAX_HINTS) return false;
    int& shown = HintsShown[static_cast<std::size_t>(hint)];
    if (shown != 0) return false;
    shown = 1;
    if (save) Save();
    return true;
}
