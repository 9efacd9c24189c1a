// The main program: the start-up steps in their order, the frame loop and the exit procedure.
#include "flow/MainProgram.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/DevSeams.h"
#include "app/ErrorReport.h"
#include "app/Framework.h"
#include "app/Game.h"
#include "app/GameText.h"
#include "app/ImageBank.h"
#include "app/IniFile.h"
#include "app/Input.h"
#include "app/SoundBank.h"
#include "app/Utility.h"
#include "board/BoardHost.h"
#include "board/Disease.h"
#include "board/Powerup.h"
#include "flow/BuildSwitches.h"
#include "flow/CommandLine.h"
#include "flow/GameVersion.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "flow/campaign/Bill.h"
#include "flow/campaign/YearFile.h"
#include "flow/save/BestLevelScores.h"
#include "flow/save/GameDialogs.h"
#include "flow/save/LogEvents.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "flow/save/SavedProgress.h"
#include "flow/save/ScratchPlayer.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "play/GameScreen.h"
#include "play/PlayProgress.h"
#include "play/ProjectionMatrix.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/Profile.h"

namespace {

// Test seam: FERROWNIB_TEST_MISSING_IMAGE names a picture that a checked load asks
// for once the window is open, to show how a missing file is reported.
void loadTestImage() {
    const char* name = DevSeams().Value(DevVar::MissingImage);
    if (!name || !*name) return;
    Game.ScreenDraw();
    LoadImageChecked(Game.ImagePath + name, -1);
}

// The stored version's two pieces: its first character, and the number its third and
// fourth characters read as ("0.96" gives 96, "0.9" gives 9).
bool storedVersionBelow(int limit) {
    const std::string& v = Game.VersionNumber;
    if (v.empty() || v[0] != '0') return false;
    const std::string minor = v.size() > 2 ? v.substr(2, 2) : std::string();
    return ReadLenientInt(minor) < limit;
}

// Test seam: FERROWNIB_TEST_INTRO_HOLD_MS=<ms> (1 to 120000) holds the splashes (the games
// portal's and the studio's), the intro's classroom and its closing logo that long, so
// that a script sees them stand until its click or key cuts them short, however slowly
// the machine runs.
void introHoldsFromEnvironment(TIntroScreen& intro) {
    const char* ms = DevSeams().Value(DevVar::IntroHoldMs);
    if (!ms || !*ms) return;
    const int hold = std::clamp(ReadLenientInt(ms), 1, 120000);
    intro.SplashFullMs = hold;
    intro.Timeline.Hold1Ms = hold;
    intro.Timeline.Hold2Ms = hold;
}

// Test seams of the developer entry, for scripts that look at the heads-up display:
// FERROWNIB_TEST_PLAY_MODE=relaxed plays the level relaxed (without a current player);
// FERROWNIB_TEST_POWERUPS=<1..3> owns all eight power-ups at that level, fully charged,
// the syringe marked as just bought.
void prepareTestPlay() {
    if (const char* mode = DevSeams().Value(DevVar::PlayMode); mode && std::string(mode) == "relaxed")
        PlainPlayProgress().PlayMode = 0;
    const char* pows = DevSeams().Value(DevVar::Powerups);
    const int level = pows ? std::atoi(pows) : 0;
    if (level < 1 || level > powerup::Levels) return;
    for (int i = 0; i < powerup::Count; ++i) {
        const std::size_t slot = std::size_t(i);
        const int full = TPowerup::GetMultipliedMaxCharge(PowerupSlotToType[slot], level - 1);
        const int charge = level == 1 ? PowerupBaseCharge[std::size_t(PowerupSlotToType[slot])] : full;
        if (CurrentProfile()) {
            SaveData.PowerupUnlocked[slot] = 1;
            SaveData.PowerupLevels[slot] = level - 1;
            SaveData.PowerupCharges[slot] = charge;
            SaveData.NewPowerup[slot] = i == 0 ? 1 : 0;
        } else {
            PowerupSave.Unlocked[slot] = 1;
            PowerupSave.Levels[slot] = level - 1;
            PowerupSave.Charges[slot] = charge;
            PowerupSave.New[slot] = i == 0 ? 1 : 0;
        }
    }
}

// Developer entry: FERROWNIB_LEVEL=<n> opens the game screen on level n once the
// resources are loaded, instead of waiting on the continue button.
void openLevelFromEnvironment() {
    const char* text = DevSeams().Value(DevVar::Level);
    if (!text) return;
    int level = 0;
    if (!flow::ParseStartLevel(text, Game.MaxLevels, level)) {
        ReportError(DevSeams().Name(DevVar::Level) + " must be a level number from 1 to " +
                        std::to_string(Game.MaxLevels),
                    1);
        return;
    }
    PlayProgress().SetCurrentLevel(level);
    prepareTestPlay();
    // Test seam: FERROWNIB_TEST_INSTRUCTIONS=1 shows the how-to-play page first, as the
    // office does before a player's first level, and the page leads on to the level.
    if (const char* page = DevSeams().Value(DevVar::Instructions); page && std::string(page) == "1") {
        Screens->InstructionsScreen.Destination = &Screens->GameScreen;
        Screens->InstructionsScreen.FromOffice = true;
        Game.ChangeScreen(&Screens->InstructionsScreen, {.AtOnce = true});
        return;
    }
    Game.ChangeScreen(&Screens->GameScreen, {.AtOnce = true});
}

// Test seam of the shop before the calendar and the office lead to it: a visit (or the
// office's phone call) for the current player, on the day FERROWNIB_TEST_DAY and with
// the cash FERROWNIB_TEST_CASH when given; the shop prints where its packages and its
// buttons are once the salesman rests.
void openShopFromEnvironment(bool phoneCall) {
    TShopScreen& shop = Screens->ShopScreen;
    if (const char* cash = DevSeams().Value(DevVar::Cash); cash && *cash)
        SaveData.TotalCash = std::atoi(cash);
    if (const char* day = DevSeams().Value(DevVar::Day); day && *day) {
        const int d = std::atoi(day);
        if (d < 1 || d > kDaysInYear) {
            ReportError(DevSeams().Name(DevVar::Day) + " must be a day of the year from 1 to 365", 1);
            return;
        }
        SaveData.CalendarDateCurrent = SaveData.CalendarDateTarget = d;
    }
    SaveCurrentProfile();
    shop.ReportPlaces = true;
    shop.PhoneCall = phoneCall;
    Game.ChangeScreen(&shop, {.AtOnce = true});
}

// Test seam: FERROWNIB_TEST_SHOW=calendar opens the calendar on the current player's
// date (a new game's without a player); FERROWNIB_TEST_CALENDAR_DAY=<1..364> puts the
// cursor on that day first, with the next special day as its target, and
// FERROWNIB_TEST_CALENDAR_STEP_MS=<ms> (up to 10000) makes each step of the cursor last
// that long, so that a script can look at the walk. The walk's progress is printed.
void showCalendar() {
    if (!CurrentProfile()) SaveData.Init();
    if (const char* text = DevSeams().Value(DevVar::CalendarDay)) {
        const int day = ReadLenientInt(text);
        if (day < 1 || day >= kDaysInYear) {
            ReportError(DevSeams().Name(DevVar::CalendarDay) + " must be a day of the year from 1 to 364", 1);
            return;
        }
        SaveData.CalendarDateCurrent = day;
        SaveData.CalendarDateTarget = GetDestinationDay(day);
    }
    TMapScreen& calendar = Screens->MapScreen;
    if (const char* ms = DevSeams().Value(DevVar::CalendarStepMs))
        calendar.StepMs = std::clamp(ReadLenientInt(ms), 0, 10000);
    calendar.ScriptLines = true;
    Game.ChangeScreen(&calendar, {.AtOnce = true});
}

// The first disease's levels won, as the bill and cure entries have them, saved.
void markFirstDiseaseWon() {
    const TDisease* d = DiseaseCount > 0 ? Diseases[0].get() : nullptr;
    for (int i = 0; d && i < d->LevelCount; ++i) {
        const int number = d->Levels[std::size_t(i)]->Number;
        if (number <= 0 || number >= TSaveData::MaxLevelStats) continue;
        const int cash = 120 + 35 * i;
        SaveData.LevelStats[std::size_t(number)] = {1, 41 + 9 * i, 1850 + 375 * i, cash};
        SaveData.TotalCash += cash;
    }
    if (SaveData.DiseasesUnlocked[0] < 2) SaveData.DiseasesUnlocked[0] = 2;
    SaveCurrentProfile();
}

// Test seam: FERROWNIB_TEST_SHOW=bill|unlocked|gameend|finale|office opens that dialog of
// the office (on a plain stage), the finale or the office itself once the resources are
// loaded, so that scripts can look at them without playing the campaign up to there. The bill's disease is
// the first, its levels marked won by the seam (and the player's file saved with them);
// "cure" marks them so and opens the office, which plays the cure still owed.
void showFromEnvironment() {
    const char* what = DevSeams().Value(DevVar::Show);
    if (!what) return;
    const std::string name = what;
    const auto text = [](const char* key) { return GameText ? GameText->FindString(key) : std::string(key); };
    TDialogStage& stage = Screens->DialogStage;
    stage.Back = &Screens->TitleScreen;
    if (name == "finale") {
        Game.ChangeScreen(&Screens->GameFinishedScreen, {.AtOnce = true});
        return;
    }
    if (name == "office" || name == "cure") {
        if (name == "cure") markFirstDiseaseWon();
        Game.ChangeScreen(&Screens->OfficeScreen, {.AtOnce = true});
        return;
    }
    if (name == "shop" || name == "shopcall") {
        openShopFromEnvironment(name == "shopcall");
        return;
    }
    if (name == "calendar") {
        showCalendar();
        return;
    }
    if (name == "bill") {
        markFirstDiseaseWon();
        stage.Make = [] {
            return TBill::CreateSpecial(TGameImage::Create(Game.ImagePath + "Office/bill.png", 0, 0), 0);
        };
    } else if (name == "unlocked") {
        stage.Make = [text] {
            auto d = CreateUnlockedDialog(text("Disease Unlocked"), text("Disease Unlocked Dialog"));
            d->CreateExtra(UnlockedDiseaseName(0));
            return d;
        };
    } else if (name == "gameend") {
        stage.Make = [text] { return CreateGameEndDialog(text("Nib is Cured"), text("End Game Dialog")); };
    } else {
        ReportError(DevSeams().Name(DevVar::Show) +
                        " must be bill, unlocked, gameend, finale, office, cure, shop, shopcall or calendar",
                    1);
        return;
    }
    Game.ChangeScreen(&stage, {.AtOnce = true});
}

// Test seam: FERROWNIB_TEST_EDITOR=1 opens the level editor of the designer build once
// the resources are loaded; the player's build has none and says so.
void openEditorFromEnvironment() {
    const char* what = DevSeams().Value(DevVar::Editor);
    if (!what || std::string(what) != "1") return;
    if (!Screens->EditorScreen) {
        ReportError(DevSeams().Name(DevVar::Editor) + " needs the designer build (FERROWNIB_DESIGNER)", 1);
        return;
    }
    Game.ChangeScreen(Screens->EditorScreen.get(), {.AtOnce = true});
}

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
        if (Game.MainLogicLoop() == -1) ExitGame();
        Game.ScreenDraw();
    }
}

void flow::StartUp() {
    // 1. The framework.
    InitFramework();
    CreateParticleLayers();

    // 3. One copy per user; a second one ends here, silently.
    EnsureSingleInstance("FerrowNib");

    if (!plat::hasBackend()) {
        std::string error;
        std::unique_ptr<plat::Backend> backend = plat::createDesktopBackend(error);
        if (!backend) {
            // The report names no cause; the error stream keeps it for whoever looks.
            std::fprintf(stderr, "Ferrow Nib: %s\n", error.c_str());
            RuntimeError("No 3D Hardware Found (could not count graphics modes.)");
        }
        plat::setBackend(std::move(backend));
    }

    // 4, 5. Version, caption and the logical screen.
    DefaultVersionNumber = GameVersion;
    ApplicationTitleText = "Ferrow Nib - (c) 2026 Varnholt Games Quillmoor";
    ScreenWidth = 800;
    ScreenHeight = 600;

    // 6. Until the screens exist, reports go to the system's notice box.
    ErrorBoxEnabled = 0;

    // 7. The application object; the data folder sits beside the program wherever it is
    // started from, or in the share folder of an installed program.
    Game.Reset();
    Game.DataInAppBundle = 0;
    Game.DataPrefix = plat::dataParentFolder();
    if (!plat::dataFolderFound()) {
        std::string places;
        for (const std::string& place : plat::dataFolderCandidates())
            places += (places.empty() ? "" : " or ") + place;
        ReportError("The game's data set was not found: it was looked for in " + places, 1);
    }
    Game.SetSubPathWrapper("Varnholt Games Quillmoor/Ferrow Nib");

    // 8.
    Game.FixedRateLogic.JitterCorrection = 0;
    // 9-13. The clean-exit and format checks, the settings, an old installation's data,
    // the logic rate, the forced settings.
    ReadSettingsAtStart();
    // 14. The channels.
    Game.ChannelsCreate(16);
    Game.DebugDisplayX = 5;
    Game.DebugDisplayY = 98;
    Game.MusicFadeIn = 0.0f;
    Game.SetEscapeSound("buttonclick");
    Game.IgnoreFrameworkKeys = 1;
    Game.IgnoreDebugKey = 1;
    Game.FadeMouse = 1;
    DefaultFadeTime = 300;
    Game.SlowMotionSpeed = 0.2f;
    Game.PauseOnLossOfFullScreenFocus = 1;
    Game.TerminatedUserFunction = SaveBeforeClose;
    plat::setDisplayLostHook(saveOnDisplayLoss);

    // 19, 20. New players get a new game's save data; the test log gets its header.
    ProfileCreateHook = InitSaveDataHook;
    StartTestLog();
    InstallSavedProgress();
    // Level play's hint scroll closes with the game's own OK button.
    SetOKButtonMaker([](TMenu& menu) { return AddMenuOKButton(menu, ""); });

    // 21. Framework hotkeys the game does without.
    HotkeyVolumeDown = 0;
    HotkeyVolumeUp = 0;
    HotkeyMinimise = 0;
    HotkeySound = 0;
    HotkeyFast = 0;
    HotkeyFlipSync = 0;
    HotkeyNoTiming = 0;
    HotkeySoundDriver = 0;

    // 22. The image and sound banks.
    Game.MakeBanks();
    DecodeLoadingScreenAhead();

    // 23. The screens, each once.
    Screens = std::make_unique<TScreens>();

    // 24, 25. From here on reports use the game's own box; open the window, and show
    // what was reported before it (a file kept aside, a save that failed).
    ErrorBoxEnabled = 1;
    Game.GraphicsCreate();
    ShowWaitingReports();

    // 26. The zoom's projection of the level in play is applied again whenever the game
    // comes back.
    Game.UserResumeFunction = [] {
        if (GameScreen && GameScreen->Session) GameScreen->Session->ProjectionMatrix.UserResumeFunction();
    };

    // 27. The random sources from the clock: the rules' and the effects' own.
    SeedRandomSources(clockSeed());

    // 28. The game draws its own pointer.
    plat::backend().window().showPointer(false);

    // 29. The loading screen and the shared resources.
    loadTestImage();
    // The developer entries open their screen as soon as the resources are loaded: no intro.
    const bool developerEntry = DevSeams().Value(DevVar::Level) || DevSeams().Value(DevVar::Show);
    introHoldsFromEnvironment(Screens->IntroScreen);
    StartIntroAndLoading(Screens->LoadingScreen, developerEntry ? nullptr : &Screens->IntroScreen);
    // What the developer entry opens plays on a scratch copy of the current player.
    if (DevSeams().DeveloperEntry())
        if (const std::string copy = UseScratchPlayer(); !copy.empty())
            DevSeams().Line("scratch player " + copy);
    openLevelFromEnvironment();
    showFromEnvironment();
    openEditorFromEnvironment();

    // 30. Forget what arrived during start-up and start the timer from now.
    FlushInput();
    Game.DebugReset();
    Game.FixedRateLogic.Init();
}

void WipeDataFromOldVersion() {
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
    if (!plat::readLines(Game.SettingsFilePath(), lines, error)) return;
    if (!SettingsStartWithVersion(lines)) DeleteAllPlayerData();
}

void ReadSettingsAtStart() {
    Game.CheckGoodExit();
    CheckIniVersion();
    Game.Init(0);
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
    Game.Speech = 1;
    Game.SpeechVolume = 80;
    Game.Region = 0;
    Game.SubRegion = 0;
    Game.PortalSplash2 = 0;
    // Written without the change marker: forcing these is no change by the player.
    Game.IniFill();
    Game.Ini.Save();
}

void DeleteAllPlayerData() {
    // Nothing a player made is deleted: the profiles, the best scores and the test log move
    // into a dated folder beside them, and the game starts afresh as after a wipe.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
    std::string folder = Game.SubPath + "Old version " + stamp;
    for (int n = 2; plat::entryExists(folder); ++n)
        folder = Game.SubPath + "Old version " + stamp + "-" + std::to_string(n);
    folder += "/";
    if (!plat::createFolders(folder + "profiles", 0700)) {
        ReportError("The player data of an older version could not be moved to " + folder +
                        ", so it stays where it is.",
                    0);
        return;
    }
    std::string failed;
    const auto move = [&failed](const std::string& from, const std::string& to) {
        std::string error;
        if (plat::entryExists(from) && !plat::renameFile(from, to, error)) failed += " " + error + ";";
    };
    const std::string profiles = AddTrailingSlash(Game.ProfilePath);
    for (const std::string& name : plat::listFolder(profiles, true, false))
        if (IsProfileFileName(name)) move(profiles + name, folder + "profiles/" + name);
    move(Game.SubPath + "BestLevel.dat", folder + "BestLevel.dat");
    move(Game.SubPath + "test log.csv", folder + "Test Log.csv");
    // Players whose files this version reads whole play on from a copy; what cannot be
    // read stays in the folder. Either way the player is told where it all went.
    std::string carried;
    int left = 0;
    for (const std::string& name : plat::listFolder(folder + "profiles/", true, false)) {
        if (!IsProfileFileName(name)) continue;
        std::string error;
        if (ReadsAsPlayerFile(folder + "profiles/" + name) &&
            plat::copyFile(folder + "profiles/" + name, profiles + name, error))
            carried += (carried.empty() ? "" : ", ") + name.substr(0, name.rfind('.'));
        else
            ++left;
    }
    std::string error;
    const bool best = TBestLevelScores::ReadsWhole(folder + "BestLevel.dat") &&
                      plat::copyFile(folder + "BestLevel.dat", Game.SubPath + "BestLevel.dat", error);
    std::string message =
        "The player data of an older version (" + Game.VersionNumber + ") is kept in " + folder + ".";
    if (!carried.empty()) message += " These players play on: " + carried + ".";
    if (best) message += " The best scores stay.";
    if (left > 0)
        message += carried.empty() ? " This version cannot read its players: the game starts afresh."
                                   : " The other players cannot be read by this version.";
    if (carried.empty() && left == 0) message += " The game starts afresh.";
    ReportError(message + (failed.empty() ? std::string() : " Not moved:" + failed), 0);
}

void ExitGame() {
    LogEvent(TLogAction::GameExited);
    Game.MakeGoodExit();
    if (plat::hasBackend()) plat::backend().window().showPointer(true);
    Screens.reset();
    Game.Kill();
    ExitProgram(0);
}

namespace flow {

bool ParseStartLevel(const std::string& text, int levelCount, int& level) {
    if (text.empty() || text.size() > 9) return false;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > levelCount) return false;
    level = n;
    return true;
}

int RunMainProgram(int argc, char** argv) {
    const CommandLineResult line = ReadCommandLine(argc, argv, stdout, stderr);
    if (line.Action == CommandLineAction::Exit) return line.ExitCode;
    GameMain();
    return 0;
}

} // namespace flow
