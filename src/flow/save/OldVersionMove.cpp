#include "flow/save/OldVersionMove.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "app/DevSeams.h"
#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Utility.h"
#include "flow/save/BestLevelScores.h"
#include "flow/save/ProfileHooks.h"
#include "platform/Files.h"
#include "platform/System.h"

namespace {

constexpr const char* kFolderPrefix = "Old version ";
constexpr const char* kBestScores = "BestLevel.dat";

// One marker in the folder at a time, named after how far the move got: it becomes the
// next by a rename, which a stop cannot cut in half.
constexpr const char* kMoving = "Moving files here.txt";
constexpr const char* kCopying = "Copying players back.txt";
constexpr const char* kMoved = "Moved.txt";
constexpr const char* kMarkerText =
    "Ferrow Nib is moving an older version's files into this folder and copying back the players it "
    "can read. If it was stopped, its next start finishes the work. Leave this file where it is.\r\n";

// Test seam: FERROWNIB_TEST_OLD_VERSION_STEP_MS makes every step wait (up to a second)
// after it is announced, so that a kill test can stop the move between any two steps.
void stepDone(const std::string& what) {
    static const int ms = [] {
        const char* v = DevSeams().Value(DevVar::OldVersionStepMs);
        return v ? std::clamp(std::atoi(v), 0, 1000) : 0;
    }();
    if (ms == 0) return;
    DevSeams().Line("old version " + what);
    plat::clock().sleep(ms);
}

std::string profilesFolder() {
    return AddTrailingSlash(Game.ProfilePath);
}

bool renameMarker(const std::string& folder, const char* from, const char* to) {
    std::string error;
    return plat::renameFile(folder + from, folder + to, error);
}

// The files of the older version still in their places go into the folder.
std::string moveRemaining(const std::string& folder) {
    std::string failed;
    const auto move = [&](const std::string& from, const std::string& to) {
        std::string error;
        if (!plat::entryExists(from)) return;
        if (plat::renameFile(from, to, error))
            stepDone("moved " + to.substr(folder.size()));
        else
            failed += " " + error + ";";
    };
    const std::string profiles = profilesFolder();
    const std::string kept = folder + "profiles/";
    for (const std::string& name : plat::listFolder(profiles, true, false))
        if (IsProfileFileName(name)) move(profiles + name, kept + name);
    move(Game.SubPath + kBestScores, folder + kBestScores);
    move(Game.SubPath + "test log.csv", folder + "Test Log.csv");
    // The renames reach the disk before the marker says they are done.
    plat::syncFolder(profiles);
    plat::syncFolder(Game.SubPath);
    plat::syncFolder(folder + "profiles");
    plat::syncFolder(folder);
    return failed;
}

// What copying back found: who plays on, what this version cannot read, and what could
// not be copied (and the system's reason: a full disk).
struct TCopyBack {
    std::vector<std::string> Carried;
    bool Best = false;
    int Unreadable = 0;
    std::vector<std::string> NotCopied;
    std::string Reason;
};

// The players this version reads whole, and the best scores, are copied back, except
// those already copied by an earlier, interrupted start.
TCopyBack copyBack(const std::string& folder) {
    TCopyBack result;
    const auto copy = [&](const std::string& from, const std::string& to, const std::string& label) {
        if (plat::entryExists(to)) return true;
        std::string error;
        if (plat::copyFile(from, to, error)) {
            stepDone("copied " + label);
            return true;
        }
        result.NotCopied.push_back(label);
        const std::size_t colon = error.rfind(": ");
        if (result.Reason.empty())
            result.Reason = colon == std::string::npos ? error : error.substr(colon + 2);
        return false;
    };
    const std::string profiles = profilesFolder();
    const std::string kept = folder + "profiles/";
    for (const std::string& name : plat::listFolder(kept, true, false)) {
        if (!IsProfileFileName(name)) continue;
        const std::string player = name.substr(0, name.rfind('.'));
        if (!ReadsAsPlayerFile(kept + name))
            ++result.Unreadable;
        else if (copy(kept + name, profiles + name, player))
            result.Carried.push_back(player);
    }
    if (TBestLevelScores::ReadsWhole(folder + kBestScores))
        result.Best = copy(folder + kBestScores, Game.SubPath + kBestScores, "the best scores");
    return result;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

void report(const std::string& folder, const std::string& version, const TCopyBack& copied,
            const std::string& notMoved) {
    std::string message = "The player data of an older version" +
                          (version.empty() ? "" : " (" + version + ")") + " is kept in " + folder + ".";
    if (!copied.Carried.empty()) message += " These players play on: " + joined(copied.Carried) + ".";
    if (copied.Best) message += " The best scores stay.";
    if (copied.Unreadable > 0)
        message += copied.Carried.empty() && copied.NotCopied.empty()
                       ? " This version cannot read its players: the game starts afresh."
                       : " The other players cannot be read by this version.";
    if (!copied.NotCopied.empty())
        message += " " + joined(copied.NotCopied) + " could not be copied back to play on (" + copied.Reason +
                   "): they wait in that folder, and the next start copies them back.";
    else if (copied.Carried.empty() && copied.Unreadable == 0)
        message += " The game starts afresh.";
    ReportError(message + (notMoved.empty() ? std::string() : " Not moved:" + notMoved), 0);
}

// From the moved files on: the copies back, the marker, the report.
TOldVersionMove copyBackAndReport(const std::string& folder, const std::string& version,
                                  const std::string& notMoved) {
    const TCopyBack copied = copyBack(folder);
    const bool whole = copied.NotCopied.empty() && renameMarker(folder, kCopying, kMoved);
    if (whole) stepDone("moved");
    report(folder, version, copied, notMoved);
    return whole ? TOldVersionMove::Finished : TOldVersionMove::Unfinished;
}

// A folder that an interrupted start made and left without a marker holds nothing (at
// most the temporary file of its first marker): it goes, so that no empty folder stays.
void removeIfEmpty(const std::string& folder) {
    plat::removeStaleTemporaries(folder);
    plat::deleteFolder(folder + "profiles", false);
    plat::deleteFolder(folder, false);
}

// The old-version folders in the shared folder, with a trailing "/".
std::vector<std::string> oldVersionFolders() {
    std::vector<std::string> folders;
    for (const std::string& name : plat::listFolder(Game.SubPath, false, true))
        if (name.rfind(kFolderPrefix, 0) == 0) folders.push_back(Game.SubPath + name + "/");
    return folders;
}

} // namespace

TOldVersionMove FinishOldVersionMove() {
    TOldVersionMove state = TOldVersionMove::None;
    for (const std::string& folder : oldVersionFolders()) {
        if (plat::fileExists(folder + kMoved)) {
            if (state == TOldVersionMove::None) state = TOldVersionMove::Finished;
        } else if (plat::fileExists(folder + kCopying)) {
            state = copyBackAndReport(folder, "", "");
        } else if (plat::fileExists(folder + kMoving)) {
            const std::string notMoved = moveRemaining(folder);
            renameMarker(folder, kMoving, kCopying);
            state = copyBackAndReport(folder, "", notMoved);
        } else {
            removeIfEmpty(folder);
        }
    }
    return state;
}

TOldVersionMove MoveOldVersionData(const std::string& version) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
    std::string folder = Game.SubPath + kFolderPrefix + stamp;
    for (int n = 2; plat::entryExists(folder); ++n)
        folder = Game.SubPath + kFolderPrefix + stamp + "-" + std::to_string(n);
    folder += "/";
    // The folder and its marker first: from here on every start finds how far the move got.
    std::string error;
    if (!plat::createFolders(folder + "profiles", 0700, error) ||
        !plat::writeFileAtomic(folder + kMoving, std::string(kMarkerText), error)) {
        removeIfEmpty(folder);
        const std::size_t colon = error.rfind(": ");
        ReportError("The player data of an older version (" + version + ") could not be moved to " + folder +
                        " (" + (colon == std::string::npos ? error : error.substr(colon + 2)) +
                        "), so it stays where it is; the next start tries again.",
                    0);
        return TOldVersionMove::Blocked;
    }
    stepDone("folder");
    const std::string notMoved = moveRemaining(folder);
    renameMarker(folder, kMoving, kCopying);
    stepDone("all moved");
    return copyBackAndReport(folder, version, notMoved);
}

void SettleOldVersionMove() {
    for (const std::string& folder : oldVersionFolders())
        if (plat::fileExists(folder + kMoved)) plat::deleteFile(folder + kMoved);
}
