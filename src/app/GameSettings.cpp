// Settings file, data folders and the clean-exit markers: the start-up of the
// application object, the 23 settings keys and the crash recovery of the settings.
#include "app/GameSettings.h"

#include <algorithm>

#include "app/DebugVar.h"
#include "app/ErrorReport.h"
#include "app/FPSCounter.h"
#include "app/Framework.h"
#include "app/Game.h"
#include "app/HighScoreList.h"
#include "app/IniFile.h"
#include "app/Utility.h"
#include "platform/Files.h"
#include "platform/System.h"

namespace {

// The settings file is named after the program file.
constexpr const char* kSettingsName = "ferrownib";
constexpr const char* kGoodExit = "GoodExit.dat";
constexpr const char* kIniChanged = "inichanged.dat";
constexpr const char* kProfileNameKey = "PROFILE NAME";

// The 23 keys in file order.
enum Key {
    kVersionNo,
    kFullScreen,
    kSound,
    kMusic,
    kSpeech,
    kSoundVolume,
    kMusicVolume,
    kSpeechVolume,
    kFade,
    kParticles,
    kPortalSplash,
    kPortalSplash2,
    kIntro,
    kVSync,
    kDriver,
    kSoundDriver,
    kFullScreenProcess,
    kFullScreenThread,
    kWindowedProcess,
    kWindowedThread,
    kProfileName,
    kRegion,
    kSubRegion,
    kKeyCount
};

const char* const kKeyNames[kKeyCount] = {"Version No",
                                          "Full Screen",
                                          "Sound",
                                          "Music",
                                          "Speech",
                                          "Sound Volume",
                                          "Music Volume",
                                          "Speech Volume",
                                          "Fade",
                                          "Particles",
                                          "Portal Splash",
                                          "Portal Splash2",
                                          "Intro",
                                          "VSync",
                                          "Driver",
                                          "Sound Driver",
                                          "Full Screen Process Priority",
                                          "Full Screen Thread Priority",
                                          "Windowed Process Priority",
                                          "Windowed Thread Priority",
                                          "Profile Name",
                                          "Region",
                                          "Sub-Region"};

int clampTo(int v, int lo, int hi) {
    return std::clamp(v, lo, hi);
}

// Text settings are short; a longer value is no setting of ours and is not kept.
constexpr std::size_t kMaxTextSetting = 64;

bool usableText(const std::string& value) {
    return value.size() <= kMaxTextSetting;
}

// A marker file beside the settings: in the shared data folder, or in "data/" beside
// the program when the shared folder is not used.
std::string markerPath(const TGame& g, const char* name) {
    return g.UseCorrectPath ? g.SubPath + name : g.DataPrefix + "data/" + name;
}

std::string defaultSettingsPath(const TGame& g) {
    return plat::resolvePath(g.DataPrefix + "data/Default.ini");
}

// The settings file: named after the program, in the shared data folder or beside the program.
std::string settingsFilePath(const TGame& g) {
    return (g.UseCorrectPath ? g.SubPath : plat::programFolder()) + kSettingsName + ".ini";
}

bool writeEmpty(const std::string& path) {
    std::string error;
    bool ok = plat::writeFileAtomic(path, std::string(), error);
    if (ok) FileWritten(path);
    return ok;
}

} // namespace

TGameSettings::TGameSettings(TGame& game) : game_(game) {}
TGameSettings::~TGameSettings() = default;
TGameSettings& TGameSettings::operator=(TGameSettings&&) noexcept = default;

void TGameSettings::Init(int soundDriverChoice) {
    StartupStage = 1;
    unsigned seed = unsigned(plat::clock().millis());
    plat::seedFromEnvironment(seed); // a fixed seed for tests and bug reports
    SeedUniformGenerator(seed);
    game_->FixedRateLogic.Label = "Ticks   ";
    game_->Diagnostics.LogicTime.Label = "Logic   ";
    game_->Diagnostics.DrawTime.Label = "Draw    ";
    game_->Diagnostics.CodeTime.Label = "Code    ";
    game_->Diagnostics.FPS.Label = "FPS     ";

    if (game_->UseCorrectPath) {
        StartupStage = 1001;
        if (!plat::folderExists(game_->SubPath)) {
            StartupStage = 1002;
            // Private to the player: no access is granted to other users of the machine.
            std::string why;
            if (!plat::createFolders(game_->SubPath, 0700, why)) {
                ReportError("Cannot create shared data folder " + game_->SubPath + " (" + why + ")", 1);
                return;
            }
        }
    }

    // This copy holds the single-instance lock: temporary files of our writes that a
    // crash or a kill left behind belong to no one any more.
    if (game_->UseCorrectPath) {
        plat::removeStaleTemporaries(game_->SubPath);
        plat::removeStaleTemporaries(game_->ProfilePath);
    }

    StartupStage = 3;
    std::string settings = settingsFilePath(*game_);
    Ini.FileName = settings.substr(0, settings.size() - 4);
    StartupStage = 4;
    IniFill();

    StartupStage = 5;
    const std::string defaults = defaultSettingsPath(*game_);
    if (!plat::fileExists(settings) && plat::fileExists(defaults)) {
        StartupStage = 5001;
        std::string error;
        if (plat::copyFile(defaults, settings, error)) FileWritten(settings);
    }
    StartupStage = 5002;
    Ini.OwnVersion = game_->DefaultVersionNumber;
    Ini.Load();
    StartupStage = 6;
    IniExtract();
    // Until the start-up has dealt with an older version's data, the file keeps naming the
    // version that wrote it, so that a start cut short before then deals with it again.
    KeepStoredVersion = true;

    StartupStage = 6001;
    if (!plat::folderExists(game_->ProfilePath)) {
        StartupStage = 6002;
        std::string why;
        if (!plat::createFolders(game_->ProfilePath, 0700, why)) {
            ReportError("Cannot create shared profiles folder " + game_->ProfilePath + " (" + why + ")", 1);
            return;
        }
    }

    StartupStage = 7;
    game_->SetFlipSync();

    StartupStage = 8;
    static const char* const kDrivers[3] = {"Caudamix", "DirectSound", "OpenAL Generic Software"};
    if (soundDriverChoice >= 1 && soundDriverChoice <= 3) {
        StartupStage = 8001;
        game_->Audio.ChangeSoundDriver(kDrivers[soundDriverChoice - 1], false);
    } else if (soundDriverChoice <= 0) {
        StartupStage = 8001;
        game_->Audio.ChangeSoundDriver(
            game_->Audio.SoundDriver == "None" ? std::string("Caudamix") : game_->Audio.SoundDriver, false);
    }
    StartupStage = 8002;
    game_->OSVersion = GetOSVersionName();
    // Only one system plays through its own output; everywhere else the generic software one is used.
    if (game_->OSVersion != "Windows XP") {
        game_->Audio.SoundDriver = "OpenAL Generic Software";
        game_->Audio.ChangeSoundDriver("OpenAL Generic Software", false);
    }

    StartupStage = 8004;
    game_->FixedRateLogic.Create();
    // The music, speech and escape channels are voices of the mixer, made when they play.
    StartupStage = 2;
    StartupStage = 9;
}

void TGameSettings::IniFill() {
    Ini.Clear();
    // A newer version's file keeps its version, as it keeps its lines this one does not know.
    const bool stored = (KeepStoredVersion || Ini.Newer) && usableText(game_->VersionNumber);
    const std::string ints[kKeyCount] = {
        stored ? game_->VersionNumber : game_->DefaultVersionNumber,
        std::to_string(game_->Window.FullScreen),
        std::to_string(game_->Audio.Sound),
        std::to_string(game_->Audio.Music),
        std::to_string(game_->Audio.Speech),
        std::to_string(game_->Audio.SoundVolume),
        std::to_string(game_->Audio.MusicVolume),
        std::to_string(game_->Audio.SpeechVolume),
        std::to_string(game_->Fade),
        std::to_string(game_->Particles),
        std::to_string(game_->PortalSplash),
        std::to_string(game_->PortalSplash2),
        std::to_string(game_->IntroShow),
        std::to_string(game_->Window.VSync),
        std::to_string(game_->Window.Driver),
        game_->Audio.SoundDriver,
        std::to_string(game_->Window.FullScreenProcess),
        std::to_string(game_->Window.FullScreenThread),
        std::to_string(game_->Window.WindowedProcess),
        std::to_string(game_->Window.WindowedThread),
        game_->ProfileName,
        std::to_string(game_->Region),
        std::to_string(game_->SubRegion),
    };
    for (int k = 0; k < kKeyCount; ++k)
        Ini.Add(kKeyNames[k], ints[k]);
}

void TGameSettings::IniExtract() {
    std::string notNumbers;
    for (const TIniLine& line : Ini.Lines) {
        int k = 0;
        while (k < kKeyCount && UpperAscii(kKeyNames[k]) != line.Name)
            ++k;
        if (k == kKeyCount) continue;
        // A number setting that holds no number (a word, nothing, a line without "=") keeps
        // its default: read as 0 it would mute the game or switch things off.
        if (k != kVersionNo && k != kSoundDriver && k != kProfileName && !StartsWithNumber(line.Value)) {
            notNumbers += (notNumbers.empty() ? "" : ", ") + line.Name + "=" + line.Value.substr(0, 32);
            continue;
        }
        const int v = ReadLenientInt(line.Value);
        // Values from the file are held to what their setters accept.
        switch (Key(k)) {
        case kVersionNo:
            if (usableText(line.Value)) game_->VersionNumber = line.Value;
            break;
        case kFullScreen:
            game_->Window.FullScreen = clampTo(v, 0, 1);
            break;
        case kSound:
            game_->Audio.Sound = clampTo(v, 0, 1);
            break;
        case kMusic:
            game_->Audio.Music = clampTo(v, 0, 1);
            break;
        case kSpeech:
            game_->Audio.Speech = clampTo(v, 0, 1);
            break;
        case kSoundVolume:
            game_->Audio.SoundVolume = clampTo(v, 0, 100);
            break;
        case kMusicVolume:
            game_->Audio.MusicVolume = clampTo(v, 0, 100);
            break;
        case kSpeechVolume:
            game_->Audio.SpeechVolume = clampTo(v, 0, 100);
            break;
        case kFade:
            game_->Fade = clampTo(v, 0, 1);
            break;
        case kParticles:
            game_->Particles = clampTo(v, 0, 100);
            break;
        case kPortalSplash:
            game_->PortalSplash = clampTo(v, 0, 1);
            break;
        case kPortalSplash2:
            game_->PortalSplash2 = clampTo(v, 0, 1);
            break;
        case kIntro:
            game_->IntroShow = clampTo(v, 0, 1);
            break;
        case kVSync:
            game_->Window.VSync = clampTo(v, 0, 1);
            break;
        case kDriver:
            game_->Window.Driver = clampTo(v, 0, 1);
            break;
        case kSoundDriver:
            if (usableText(line.Value)) game_->Audio.SoundDriver = line.Value;
            break;
        // Carried only: the priority rule never raises the process above normal.
        case kFullScreenProcess:
            game_->Window.FullScreenProcess = v;
            break;
        case kFullScreenThread:
            game_->Window.FullScreenThread = v;
            break;
        case kWindowedProcess:
            game_->Window.WindowedProcess = v;
            break;
        case kWindowedThread:
            game_->Window.WindowedThread = v;
            break;
        case kProfileName:
            // The name becomes a profile's file name: one that breaks the name rules is dropped.
            game_->ProfileName = IsValidPlayerName(line.Value) ? line.Value : std::string();
            break;
        // The region picks one of three currency signs.
        case kRegion:
            game_->Region = clampTo(v, 0, 2);
            break;
        case kSubRegion:
            game_->SubRegion = v;
            break;
        case kKeyCount:
            break;
        }
    }
    // Once: the file is written with the defaults in their place at this start.
    if (!notNumbers.empty())
        WriteErrorLog("The settings file " + Ini.Path() + " holds settings that are not numbers (" +
                      notNumbers + "): they keep their defaults.");
}

void TGameSettings::IniUpdate(bool changed) {
    IniFill();
    // Before Init has chosen the settings file there is nothing to write to.
    if (Ini.FileName.empty()) return;
    Ini.Save();
    if (changed) writeEmpty(markerPath(*game_, kIniChanged));
}

std::string TGameSettings::SettingsFilePath() const {
    return settingsFilePath(*game_);
}

void TGameSettings::MakeGoodExit() {
    writeEmpty(markerPath(*game_, kGoodExit));
}

void TGameSettings::CheckGoodExit() {
    const std::string goodExit = markerPath(*game_, kGoodExit);
    const std::string changed = markerPath(*game_, kIniChanged);
    if (plat::fileExists(goodExit)) {
        plat::deleteFile(goodExit);
    } else if (plat::fileExists(changed)) {
        // The last run changed a setting and did not end cleanly: back to the defaults,
        // keeping the player's name.
        const std::string settings = settingsFilePath(*game_);
        std::string error;
        std::string name;
        bool found = false;
        // A line at a time: only the name is wanted, however long the file has grown.
        const auto first = [&](std::string_view line, bool whole) {
            const std::size_t eq = line.find('=');
            if (found || !whole || UpperAscii(std::string(line.substr(0, eq))) != kProfileNameKey) return;
            name = eq == std::string_view::npos ? std::string() : std::string(line.substr(eq + 1));
            found = true;
        };
        if (!plat::forEachLine(settings, TIniFile::kLongestLine, first, error) &&
            plat::entryExists(settings)) {
            // Something that cannot be read is left as it is (Init keeps it aside).
            plat::deleteFile(changed);
            return;
        }
        if (!IsValidPlayerName(name)) name.clear();

        std::vector<std::string> defaults;
        if (!plat::readLines(defaultSettingsPath(*game_), defaults, error)) defaults.clear();
        std::string text;
        bool named = false;
        for (const auto& line : defaults) {
            std::size_t eq = line.find('=');
            if (UpperAscii(line.substr(0, eq)) == kProfileNameKey) {
                text += std::string(kProfileNameKey) + "=" + name + "\r\n";
                named = true;
            } else {
                text += line + "\r\n";
            }
        }
        // A default file without the name (or no default file at all) must not cost the player it.
        if (!named) text += std::string(kProfileNameKey) + "=" + name + "\r\n";
        // Written over the old file in one step, so a crash here leaves one or the other.
        if (plat::writeFileAtomic(settings, text, error)) FileWritten(settings);
        // The defaults are back before the notice waits for the player: a game ended
        // while it shows has nothing left to restore on its next start.
        plat::deleteFile(changed);
        plat::showNotice(ApplicationTitleText, "Default ini file restored!", false);
    }
    plat::deleteFile(changed);
}

void TGameSettings::ParticlesSet(int percent, bool save) {
    game_->Particles = clampTo(percent, 0, 100);
    if (save) {
        IniUpdate(true);
        game_->FixedRateLogic.Init();
    }
}

void TGameSettings::ParticlesChange(int step) {
    game_->Particles = clampTo(game_->Particles + step, 0, 100);
    IniUpdate(true);
    game_->FixedRateLogic.Init();
}

void TGameSettings::DeleteAllProfiles() {
    for (const auto& name : plat::listFolder(game_->ProfilePath, true, false))
        if (IsProfileFileName(name)) plat::deleteFile(AddTrailingSlash(game_->ProfilePath) + name);
}

bool TGameSettings::ProfileFolderInUse() {
    if (!plat::folderExists(game_->ProfilePath)) {
        ReportError("Failed to read directory '" + game_->ProfilePath + "'", 1);
        return false;
    }
    for (const auto& name : plat::listFolder(game_->ProfilePath, true, false))
        if (name != ".dat" && IsProfileFileName(name)) return true;
    return false;
}
