// Settings file, data folders and the clean-exit markers: the start-up of the
// application object, the 23 settings keys and the crash recovery of the settings.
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
    return g.UseCorrectPath == 1 ? g.SubPath + name : g.DataPrefix + "data/" + name;
}

std::string defaultSettingsPath(const TGame& g) {
    return plat::resolvePath(g.DataPrefix + "data/Default.ini");
}

// The settings file: named after the program, in the shared data folder or beside the program.
std::string settingsFilePath(const TGame& g) {
    return (g.UseCorrectPath == 1 ? g.SubPath : plat::programFolder()) + kSettingsName + ".ini";
}

bool writeEmpty(const std::string& path) {
    std::string error;
    bool ok = plat::writeFileAtomic(path, std::string(), error);
    if (ok) FileWritten(path);
    return ok;
}

// The value of the first line whose key, upper-cased, is `key`; "" when absent.
std::string readValue(const std::vector<std::string>& lines, const std::string& key) {
    for (const auto& line : lines) {
        std::size_t eq = line.find('=');
        if (UpperAscii(line.substr(0, eq)) == key) return eq == std::string::npos ? "" : line.substr(eq + 1);
    }
    return "";
}

} // namespace

int TGame::Init(int soundDriverChoice) {
    StartupStage = 1;
    unsigned seed = unsigned(plat::clock().millis());
    plat::seedFromEnvironment(seed); // a fixed seed for tests and bug reports
    SeedUniformGenerator(seed);
    FixedRateLogic.Label = "Ticks   ";
    LogicTime.Label = "Logic   ";
    DrawTime.Label = "Draw    ";
    CodeTime.Label = "Code    ";
    FPS.Label = "FPS     ";

    if (UseCorrectPath == 1) {
        StartupStage = 1001;
        if (!plat::folderExists(SubPath)) {
            StartupStage = 1002;
            // Private to the player: no access is granted to other users of the machine.
            std::string why;
            if (!plat::createFolders(SubPath, 0700, why)) {
                ReportError("Cannot create shared data folder " + SubPath + " (" + why + ")", 1);
                return 0;
            }
        }
    }

    // This copy holds the single-instance lock: temporary files of our writes that a
    // crash or a kill left behind belong to no one any more.
    if (UseCorrectPath == 1) {
        plat::removeStaleTemporaries(SubPath);
        plat::removeStaleTemporaries(ProfilePath);
    }

    StartupStage = 3;
    std::string settings = settingsFilePath(*this);
    Ini.FileName = settings.substr(0, settings.size() - 4);
    StartupStage = 4;
    IniFill();

    StartupStage = 5;
    const std::string defaults = defaultSettingsPath(*this);
    if (!plat::fileExists(settings) && plat::fileExists(defaults)) {
        StartupStage = 5001;
        std::string error;
        if (plat::copyFile(defaults, settings, error)) FileWritten(settings);
    }
    StartupStage = 5002;
    Ini.Load();
    StartupStage = 6;
    IniExtract();

    StartupStage = 6001;
    if (!plat::folderExists(ProfilePath)) {
        StartupStage = 6002;
        std::string why;
        if (!plat::createFolders(ProfilePath, 0700, why)) {
            ReportError("Cannot create shared profiles folder " + ProfilePath + " (" + why + ")", 1);
            return 0;
        }
    }

    StartupStage = 7;
    SetFlipSync();

    StartupStage = 8;
    static const char* const kDrivers[3] = {"Caudamix", "DirectSound", "OpenAL Generic Software"};
    if (soundDriverChoice >= 1 && soundDriverChoice <= 3) {
        StartupStage = 8001;
        ChangeSoundDriver(kDrivers[soundDriverChoice - 1], 0);
    } else if (soundDriverChoice <= 0) {
        StartupStage = 8001;
        ChangeSoundDriver(SoundDriver == "None" ? std::string("Caudamix") : SoundDriver, 0);
    }
    StartupStage = 8002;
    OSVersion = GetOSVersionName();
    // Only one system plays through its own output; everywhere else the generic software one is used.
    if (OSVersion != "Windows XP") {
        SoundDriver = "OpenAL Generic Software";
        ChangeSoundDriver("OpenAL Generic Software", 0);
    }

    StartupStage = 8004;
    FixedRateLogic.Create();
    // The music, speech and escape channels are voices of the mixer, made when they play.
    StartupStage = 2;
    StartupStage = 9;
    return 0;
}

void TGame::IniFill() {
    Ini.Clear();
    const std::string ints[kKeyCount] = {
        DefaultVersionNumber,
        std::to_string(FullScreen),
        std::to_string(Sound),
        std::to_string(Music),
        std::to_string(Speech),
        std::to_string(SoundVolume),
        std::to_string(MusicVolume),
        std::to_string(SpeechVolume),
        std::to_string(Fade),
        std::to_string(Particles),
        std::to_string(PortalSplash),
        std::to_string(PortalSplash2),
        std::to_string(IntroShow),
        std::to_string(VSync),
        std::to_string(Driver),
        SoundDriver,
        std::to_string(FullScreenProcess),
        std::to_string(FullScreenThread),
        std::to_string(WindowedProcess),
        std::to_string(WindowedThread),
        ProfileName,
        std::to_string(Region),
        std::to_string(SubRegion),
    };
    for (int k = 0; k < kKeyCount; ++k)
        Ini.Add(kKeyNames[k], ints[k]);
}

void TGame::IniExtract() {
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
            if (usableText(line.Value)) VersionNumber = line.Value;
            break;
        case kFullScreen:
            FullScreen = clampTo(v, 0, 1);
            break;
        case kSound:
            Sound = clampTo(v, 0, 1);
            break;
        case kMusic:
            Music = clampTo(v, 0, 1);
            break;
        case kSpeech:
            Speech = clampTo(v, 0, 1);
            break;
        case kSoundVolume:
            SoundVolume = clampTo(v, 0, 100);
            break;
        case kMusicVolume:
            MusicVolume = clampTo(v, 0, 100);
            break;
        case kSpeechVolume:
            SpeechVolume = clampTo(v, 0, 100);
            break;
        case kFade:
            Fade = clampTo(v, 0, 1);
            break;
        case kParticles:
            Particles = clampTo(v, 0, 100);
            break;
        case kPortalSplash:
            PortalSplash = clampTo(v, 0, 1);
            break;
        case kPortalSplash2:
            PortalSplash2 = clampTo(v, 0, 1);
            break;
        case kIntro:
            IntroShow = clampTo(v, 0, 1);
            break;
        case kVSync:
            VSync = clampTo(v, 0, 1);
            break;
        case kDriver:
            Driver = clampTo(v, 0, 1);
            break;
        case kSoundDriver:
            if (usableText(line.Value)) SoundDriver = line.Value;
            break;
        // Carried only: the priority rule never raises the process above normal.
        case kFullScreenProcess:
            FullScreenProcess = v;
            break;
        case kFullScreenThread:
            FullScreenThread = v;
            break;
        case kWindowedProcess:
            WindowedProcess = v;
            break;
        case kWindowedThread:
            WindowedThread = v;
            break;
        case kProfileName:
            // The name becomes a profile's file name: one that breaks the name rules is dropped.
            ProfileName = IsValidPlayerName(line.Value) ? line.Value : std::string();
            break;
        // The region picks one of three currency signs.
        case kRegion:
            Region = clampTo(v, 0, 2);
            break;
        case kSubRegion:
            SubRegion = v;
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

void TGame::IniUpdate(int changed) {
    IniFill();
    // Before Init has chosen the settings file there is nothing to write to.
    if (Ini.FileName.empty()) return;
    Ini.Save();
    if (changed == 1) writeEmpty(markerPath(*this, kIniChanged));
}

std::string TGame::SettingsFilePath() const {
    return settingsFilePath(*this);
}

void TGame::MakeGoodExit() {
    writeEmpty(markerPath(*this, kGoodExit));
}

void TGame::CheckGoodExit() {
    const std::string goodExit = markerPath(*this, kGoodExit);
    const std::string changed = markerPath(*this, kIniChanged);
    if (plat::fileExists(goodExit)) {
        plat::deleteFile(goodExit);
    } else if (plat::fileExists(changed)) {
        // The last run changed a setting and did not end cleanly: back to the defaults,
        // keeping the player's name.
        const std::string settings = settingsFilePath(*this);
        std::vector<std::string> lines;
        std::string error;
        std::string name;
        if (plat::readLines(settings, lines, error)) {
            name = readValue(lines, kProfileNameKey);
        } else if (plat::entryExists(settings)) {
            // Something that cannot be read is left as it is (Init keeps it aside).
            plat::deleteFile(changed);
            return;
        }
        if (!IsValidPlayerName(name)) name.clear();

        std::vector<std::string> defaults;
        if (!plat::readLines(defaultSettingsPath(*this), defaults, error)) defaults.clear();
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

void TGame::ParticlesSet(int percent, int save) {
    Particles = clampTo(percent, 0, 100);
    if (save == 1) {
        IniUpdate(1);
        FixedRateLogic.Init();
    }
}

void TGame::ParticlesChange(int step) {
    Particles = clampTo(Particles + step, 0, 100);
    IniUpdate(1);
    FixedRateLogic.Init();
}

void TGame::DeleteAllProfiles() {
    for (const auto& name : plat::listFolder(ProfilePath, true, false))
        if (IsProfileFileName(name)) plat::deleteFile(AddTrailingSlash(ProfilePath) + name);
}

int TGame::ProfileFolderInUse() {
    if (!plat::folderExists(ProfilePath)) {
        ReportError("Failed to read directory '" + ProfilePath + "'", 1);
        return 0;
    }
    for (const auto& name : plat::listFolder(ProfilePath, true, false))
        if (name != ".dat" && IsProfileFileName(name)) return 1;
    return 0;
}
