#include "flow/save/ScratchPlayer.h"

#include <cstdint>
#include <vector>

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "flow/save/ProfileHooks.h"
#include "platform/Files.h"
#include "toolkit/Profile.h"

namespace {

std::string scratchFolder() {
    return Game.SubPath + "scratch/";
}

} // namespace

void TidyScratchFolder() {
    // This copy holds the single-instance lock: what a killed run left half-written is no one's.
    if (plat::folderExists(scratchFolder())) plat::removeStaleTemporaries(scratchFolder());
}

std::string UseScratchPlayer() {
    if (!CurrentProfile()) return {};
    const std::string folder = scratchFolder();
    const std::string copy = folder + CurrentProfile()->Name + ".dat";
    if (!plat::fileExists(copy)) {
        // The player's file as it is (a new player's is made before the entry runs).
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!plat::readFileBytes(CurrentProfile()->FilePath(), bytes, error))
            bytes = CurrentProfile()->Serialize();
        if (!plat::createFolders(folder, 0700) ||
            !plat::writeFileAtomic(copy, bytes.data(), bytes.size(), error)) {
            ReportError("Cannot make the scratch player " + copy + ": " + error, 1);
            return {};
        }
    }
    Game.ProfilePath = folder;
    CurrentProfile()->Load();
    return copy;
}
