/*
 * Prepares the headless game for the flow tests, releases it again and reads back what it wrote to
 * disk. PrepareGame makes a process exit throw and lets message boxes close themselves, and
 * WholeGameSuite builds on it to load all resources once per suite. ReleaseGame is the counterpart
 * and has to follow each use. All of this works on the globals Game, Screens and SaveData, so only
 * one game exists at a time.
 */
#include "LoadingFixture.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/ErrorReport.h"
#include "app/Framework.h"
#include "app/Game.h"
#include "app/ImageBank.h"
#include "app/Input.h"
#include "app/SoundBank.h"
#include "flow/HeadlessGame.h"
#include "flow/MainProgram.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "flow/save/ProfileHooks.h"
#include "platform/System.h"
#include "support/ReportSupport.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/Profile.h"

namespace fs = std::filesystem;

namespace flowtest {

void MirrorData(const fs::path& root, const std::function<bool(const std::string&)>& keep) {
    const fs::path from = BuiltData();
    const fs::path to = root / "Data";
    fs::create_directories(to);
    // A folder is visited before its contents, so the parent of each link already exists. Folders
    // are made even when keep turns down all their files.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
        const fs::path rel = fs::relative(e.path(), from);
        if (e.is_directory()) {
            fs::create_directories(to / rel);
        } else if (keep(rel.generic_string())) {
            // A link, not a copy: writing through it would change the built data set itself.
            fs::create_symlink(e.path(), to / rel);
        }
    }
}

plat::HeadlessBackend& PrepareGame(const fs::path& prefix, const fs::path& scratch) {
    ErrorBoxEnabled = 1;
    ExitProcessHandler = testsupport::ThrowProcessExit;
    // A report's box closes at once, as if the player pressed a key.
    MessageBoxPassHook = [] {
        plat::Event ev;
        ev.type = plat::Event::KeyDown;
        ev.key = 32;
        // Looked up when a box opens, because the hook is set before the headless game below is
        // prepared.
        static_cast<plat::HeadlessBackend&>(plat::backend()).pushEvent(ev);
    };
    return PrepareHeadlessGame(prefix.string(), scratch.string());
}

void WholeGameSuite::SetUpTestSuite() {
    if (BuiltData().empty()) return;
    scratch_ = new ScratchDir();
    plat::HeadlessBackend& hb = PrepareGame(BuiltData().parent_path(), scratch_->path());
    Game.Audio.ChannelsCreate(16);
    try {
        LoadAllResources(Screens->LoadingScreen, Screens->Resources);
        // Set only after a complete load, so a null hb_ tells that the data is absent or the
        // loading ended early.
        hb_ = &hb;
    } catch (const ProcessExit&) {
    }
    FlushInput();
}

void WholeGameSuite::TearDownTestSuite() {
    if (!scratch_) return;
    // The game is released while its scratch folder still exists.
    ReleaseGame();
    hb_ = nullptr;
    delete scratch_;
    scratch_ = nullptr;
}

void LoadDialogSounds() {
    for (const char* sound : {"buttonMO", "buttonclick", "Typing", "dialogs/slide.ogg", "dialogs/confirm.ogg",
                              "dialogs/error.ogg"})
        Screens->Resources.SoundBank->Load(sound, 1.0f, 1.0f, "", 0);
}

void ReleaseGame() {
    ExitProcessHandler = nullptr;
    MessageBoxPassHook = nullptr;
    // These point at screens that are destroyed with Screens below.
    Game.CurrentTScreen = nullptr;
    Game.DestinationTScreen = nullptr;
    Game.LastTScreen = nullptr;
    if (Screens) Screens->Resources.DropBanks();
    Screens.reset();
}

std::string SettingIn(const fs::path& file, const std::string& key) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The key must start the line, so DRIVER does not match a line with SOUND DRIVER.
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    return "<absent>";
}

// Commas inside quotes do not split, and the quotes stay in the field. An empty row gives one
// empty field.
std::vector<std::string> CsvFields(const std::string& row) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (const char c : row) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

void UseSharedFolderIn(const fs::path& root) {
    Game.UseCorrectPath = 1;
    Game.DataPrefix = (root / "prog").string() + "/";
    Game.SubPath = (root / "share").string() + "/";
    Game.ProfilePath = Game.SubPath + "profiles/";
    SetErrorLogFolder(Game.SubPath);
}

// Gives an empty string when no log was written.
std::string ErrorLog(const fs::path& scratch) {
    std::ifstream in(scratch / "ErrorLog.txt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Loading a player replaces the global SaveData and the current profile, so both are set aside
// first and put back afterwards; the running game goes on unchanged.
TSaveData SavedPlayer(const std::string& name) {
    const TSaveData now = SaveData;
    auto profile = TakeCurrentProfile();
    LoadLastPlayer(name);
    const TSaveData onDisk = SaveData;
    SaveData = now;
    SetCurrentProfile(std::move(profile));
    return onDisk;
}

} // namespace flowtest
