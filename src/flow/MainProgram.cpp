// The main program: the start-up steps in their order, the frame loop and the exit procedure.
#include "flow/MainProgram.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/DevSeams.h"
#include "app/ErrorReport.h"
#include "app/Framework.h"
#include "app/Game.h"
#include "app/IniFile.h"
#include "app/Input.h"
#include "app/Resources.h"
#include "app/Utility.h"
#include "board/BoardHost.h"
#include "flow/BuildSwitches.h"
#include "flow/CommandLine.h"
#include "flow/GameVersion.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "flow/save/BestLevelScores.h"
#include "flow/save/GameDialogs.h"
#include "flow/save/LogEvents.h"
#include "flow/save/OldVersionMove.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SavedProgress.h"
#include "flow/save/ScratchPlayer.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "play/GameScreen.h"
#include "play/ProjectionMatrix.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/Profile.h"

namespace {

// The stored version's two pieces: its first character, and the number its third and
// fourth characters read as ("0.96" gives 96, "0.9" gives 9).
bool storedVersionBelow(int limit) {
    const std::string& v = Game.VersionNumber;
    if (v.empty() || v[0] != '0') return false;
    const std::string minor = v.size() > 2 ? v.substr(2, 2) : std::string();
    return ReadLenientInt(minor) < limit;
}

// How far this start got with an older version's data.
TOldVersionMove oldVersionMove = TOldVersionMove::None;

unsigned clockSeed() {
    unsigned seed = 0;
    if (plat::seedFromEnvironment(seed)) return seed;
    return unsigned(plat::clock().millis());
}

} // namespace

int SaveBeforeClose() {
    // Settings are written as they change, except on the options screen, which writes them
    // as it is left; the player's progress is saved, so a window closed in the middle of a
    // level keeps what the level gave (charges, hints).
    if (Screens) Screens->OptionsScreen.SaveBeforeClose();
    SaveCurrentProfile();
    return 0;
}

namespace {

// The game's images, sounds, fonts and text table: made before the screens, which are
// handed them, and freed after them, when the program ends.
TResources resources;

// The display went away: nothing can be drawn or asked any more, so a save that fails goes
// to the log alone; the progress and the settings are saved as a close saves them.
void saveOnDisplayLoss() {
    ErrorBoxEnabled = 0;
    plat::setNoticesToStderr(true);
    SaveBeforeClose();
}

} // namespace

void GameMain() {
    static bool started = false;
    if (started) return;
    started = true;

    flow::StartUp();
    for (;;) {
        if (!Game.MainLogicLoop()) ExitGame();
        Game.ScreenDraw();
    }
}

void flow::StartUp() {
    // 1. The framework and the particle layers.
    InitFramework();
    CreateParticleLayers();

    // 2. One copy per user; a second one ends here, silently.
    EnsureSingleInstance("FerrowNib");

    // 3. The desktop's window system, unless a test has installed a backend of its own.
    if (!plat::hasBackend()) {
        std::string error;
        std::unique_ptr<plat::Backend> backend = plat::createDesktopBackend(error);
        // The cause alone: no display is not a lack of graphics hardware.
        if (!backend) RuntimeError("Ferrow Nib: " + error);
        plat::setBackend(std::move(backend));
    }

    // 4. Version and caption.
    Game.DefaultVersionNumber = GameVersion;
    ApplicationTitleText = "Ferrow Nib - (c) 2026 Varnholt Games Quillmoor";

    // 5. Until the screens exist, reports go to the system's notice box.
    ErrorBoxEnabled = 0;

    // 6. The application object; the data folder sits beside the program wherever it is
    // started from, or in the share folder of an installed program.
    Game.Reset();
    Game.DataInAppBundle = false;
    Game.DataPrefix = plat::dataParentFolder();
    if (!plat::dataFolderFound()) {
        std::string places;
        for (const std::string& place : plat::dataFolderCandidates())
            places += (places.empty() ? "" : " or ") + place;
        ReportError("The game's data set was not found: it was looked for in " + places, 1);
    }
    Game.SetSubPathWrapper("Varnholt Games Quillmoor/Ferrow Nib");

    // 7. No jitter correction in the frame timing.
    Game.FixedRateLogic.JitterCorrection = false;
    // 8. The clean-exit and format checks, the settings, an old installation's data,
    // the logic rate, the forced settings.
    ReadSettingsAtStart();
    // 9. The channels and the game's values: where the debug panel would stand, music
    // without a fade-in, the escape sound, the framework's keys, fades, slow motion, the
    // pause on a lost focus and what a close or a lost display saves.
    Game.Audio.ChannelsCreate(16);
    Game.Diagnostics.DebugDisplayX = 5;
    Game.Diagnostics.DebugDisplayY = 98;
    Game.Audio.MusicFadeIn = 0.0f;
    Game.Audio.SetEscapeSound("buttonclick");
    Game.IgnoreFrameworkKeys = true;
    Game.IgnoreDebugKey = true;
    Game.FadeMouse = true;
    Game.DefaultFadeTime = 300;
    Game.SlowMotionSpeed = 0.2f;
    Game.PauseOnLossOfFullScreenFocus = true;
    Game.TerminatedUserFunction = SaveBeforeClose;
    plat::setDisplayLostHook(saveOnDisplayLoss);

    // 10. New players get a new game's save data; the test log gets its header.
    ProfileCreateHook = InitSaveDataHook;
    StartTestLog();
    InstallSavedProgress();

    // 11. Framework hotkeys the game does without.
    HotkeyVolumeDown = 0;
    HotkeyVolumeUp = 0;
    HotkeyMinimise = 0;
    HotkeySound = 0;
    HotkeyFast = 0;
    HotkeyFlipSync = 0;
    HotkeyNoTiming = 0;
    HotkeySoundDriver = 0;

    // 12. The image and sound banks.
    resources.MakeBanks(Game.ImagePath, Game.SoundPath);
    DecodeLoadingScreenAhead(resources);

    // 13. The screens, each once.
    Screens = std::make_unique<TScreens>(resources);
    DecodeLoadingAhead(resources);

    // 14. From here on reports use the game's own box; open the window, and show
    // what was reported before it (a file kept aside, a save that failed).
    ErrorBoxEnabled = 1;
    Game.Window.GraphicsCreate();
    ShowWaitingReports();

    // 15. Whenever the game comes back in full screen, the pointer is put back, and the
    // zoom's projection of the level in play when there is one.
    Game.UserResumeFunction = [] {
        ResumeFullScreen(GameScreen && GameScreen->Session ? &GameScreen->Session->ProjectionMatrix
                                                           : nullptr);
    };

    // 16. The random sources from the clock: the rules' and the effects' own.
    SeedRandomSources(clockSeed());

    // 17. The game draws its own pointer.
    plat::backend().window().showPointer(false);

    // 18. The loading screen and the shared resources: behind the intro, which runs the
    // loading as it ends, unless the developer entry opens its own screen at once.
    DevSeams().StartLoading([](bool withIntro) {
        StartIntroAndLoading(Screens->LoadingScreen, resources, withIntro ? &Screens->IntroScreen : nullptr);
    });

    // 19. Forget what arrived during start-up and start the timer from now.
    FlushInput();
    Game.Diagnostics.DebugReset();
    Game.FixedRateLogic.Init();
}

void WipeDataFromOldVersion() {
    // A move that an earlier start began is finished first, whatever the settings say:
    // it was begun before they could record this version.
    oldVersionMove = FinishOldVersionMove();
    if (oldVersionMove != TOldVersionMove::None) return;
    // Player data of the pre-release versions up to 0.97 is not carried over.
    if (storedVersionBelow(98)) DeleteAllPlayerData();
    // With the switch built in, no other version's data is carried over either.
    if (WipeOnVersionChangeBuilt() && !storedVersionBelow(98) && Game.VersionNumber != GameVersion)
        DeleteAllPlayerData();
}

void CheckIniVersion() {
    if (!SettingsFormatCheckBuilt()) return;
    std::vector<std::string> lines;
    std::string error;
    if (!plat::readLines(Game.Settings.SettingsFilePath(), lines, error)) return;
    if (!SettingsStartWithVersion(lines)) DeleteAllPlayerData();
}

void ReadSettingsAtStart() {
    Game.Settings.CheckGoodExit();
    CheckIniVersion();
    Game.Settings.Init(0);
    TidyScratchFolder();
    WipeDataFromOldVersion();
    Game.FixedRateLogic.SetDefaultFramerate(200);
    ApplyDefaultSettings();
}

bool SettingsStartWithVersion(const std::vector<std::string>& lines) {
    const std::string first = lines.empty() ? std::string() : lines.front();
    return UpperAscii(first.substr(0, first.find('='))) == "VERSION NO";
}

void ApplyDefaultSettings() {
    // Players coming from 0.96 or earlier see the intro once more.
    if (storedVersionBelow(97)) Game.IntroShow = 1;
    Game.Audio.Speech = 1;
    Game.Audio.SpeechVolume = 80;
    Game.Region = 0;
    Game.SubRegion = 0;
    Game.PortalSplash2 = 0;
    // Written without the change marker: forcing these is no change by the player. The
    // file records this version only once an older version's data is out of the way: a
    // move that could not begin is tried again by the next start.
    Game.Settings.KeepStoredVersion = oldVersionMove == TOldVersionMove::Blocked;
    // Data moved aside is no newer version's any more: the file is this version's.
    if (oldVersionMove == TOldVersionMove::Finished || oldVersionMove == TOldVersionMove::Unfinished) {
        Game.Settings.Ini.Newer = false;
        Game.Settings.Ini.Kept.clear();
    }
    Game.Settings.IniFill();
    if (Game.Settings.Ini.Save() && oldVersionMove == TOldVersionMove::Finished) SettleOldVersionMove();
    oldVersionMove = TOldVersionMove::None;
}

void DeleteAllPlayerData() {
    // Nothing a player made is deleted: the profiles, the best scores and the test log move
    // into a dated folder beside them, and the players this version reads play on.
    oldVersionMove = MoveOldVersionData(Game.VersionNumber);
}

void ExitGame() {
    LogEvent(TLogAction::GameExited);
    Game.Settings.MakeGoodExit();
    if (plat::hasBackend()) plat::backend().window().showPointer(true);
    Screens.reset();
    Game.Kill();
    ExitProgram(0);
}

namespace flow {

int RunMainProgram(int argc, char** argv) {
    const CommandLineResult line = ReadCommandLine(argc, argv, stdout, stderr);
    if (line.Action == CommandLineAction::Exit) return line.ExitCode;
    GameMain();
    return 0;
}

} // namespace flow
