#pragma once
// The game's start-up as far as the loading needs it, on the headless backend: a fresh
// application object, the banks, the screens, an open window, and reports that
// throw instead of ending the test program. The data folder is the build's Data/ or a
// copy of it made of links, with some files left out or replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Screen.h"
#include "flow/save/SaveData.h"
#include "platform/Backend.h"
#include "support/DataFolders.h"
#include "support/ReportSupport.h"
#include "support/ScratchDir.h"

namespace flowtest {

// A screen standing in for another one, where a screen under test leads: it only counts
// its starts.
class TStandInScreen : public TScreen {
  public:
    TStandInScreen() { name = "stand-in"; }
    void Start() override {
        ++Starts;
        TScreen::Start();
    }
    int Starts = 0;
};

// What a fatal report would have done.
using ProcessExit = testsupport::TProcessExit;

// The build's data folder ("<build>/Data"); empty when the data set is not built.
using testsupport::BuiltData;

// A private folder removed at the end.
using ScratchDir = testsupport::TScratchDir;

// <root>/Data mirrors the built data folder through links to its files, except the files
// `keep` turns down (paths relative to Data/, with "/").
void MirrorData(const std::filesystem::path& root, const std::function<bool(const std::string&)>& keep);

// Sets up the game on the headless backend with its data below `prefix` (the folder that
// holds Data/) and its shared folder in `scratch`; fatal reports throw ProcessExit.
plat::HeadlessBackend& PrepareGame(const std::filesystem::path& prefix, const std::filesystem::path& scratch);
// A suite of tests that share one start-up: PrepareGame, sixteen channels and the game's
// whole loading, once for the suite. A test skips itself when `Loaded` is false (the data
// set is not built or did not load).
class WholeGameSuite : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static bool Loaded() { return hb_ != nullptr; }

    static inline ScratchDir* scratch_ = nullptr;
    static inline plat::HeadlessBackend* hb_ = nullptr;
};
// The sounds the game's dialogs and the title look up in the bank.
void LoadDialogSounds();
// Frees what PrepareGame made.
void ReleaseGame();

// The value of a key in a settings file ("<absent>" when the key or the file is not there).
std::string SettingIn(const std::filesystem::path& file, const std::string& key);

// The fields of a comma-separated row, as the test log writes them (a comma inside quotes
// belongs to the text).
std::vector<std::string> CsvFields(const std::string& row);

// The game's shared data folder at `root`/share, its profiles in it and the program's
// folder at `root`/prog, as the start-up makes them.
void UseSharedFolderIn(const std::filesystem::path& root);

// The text of the error log in `scratch` ("" when there is none).
std::string ErrorLog(const std::filesystem::path& scratch);

// What the file of player `name` holds, loaded as the next start would load it; the
// game's own save data and current player are left as they were.
TSaveData SavedPlayer(const std::string& name);

} // namespace flowtest
