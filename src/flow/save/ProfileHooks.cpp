#include "flow/save/ProfileHooks.h"

#include "app/Game.h"
#include "app/GameText.h"
#include "app/Utility.h"
#include "flow/save/LogEvents.h"
#include "flow/save/SaveData.h"
#include "toolkit/Profile.h"

void InitSaveDataHook(TProfile&) {
    SaveData.Init();
}

void SaveProfileData(plat::ByteWriter& out) {
    SaveData.Save(out);
}

bool LoadProfileData(plat::ByteReader& in, std::string& reason) {
    return SaveData.Load(in, reason);
}

void InstallProfileHooks(TProfile& profile) {
    profile.SaveUserFunction = SaveProfileData;
    profile.LoadUserFunction = LoadProfileData;
    profile.PayloadSize = TSaveData::PayloadSize;
}

namespace {

// A new profile object for the name with the hooks, read from its file (or written anew);
// what TProfile::Load says.
int makeCurrent(const std::string& name) {
    Game.ProfileName = name;
    SetCurrentProfile(TProfile::Create(name));
    InstallProfileHooks(*CurrentProfile());
    return CurrentProfile()->Load();
}

} // namespace

int CreateProfile(const std::string& name) {
    const int loaded = makeCurrent(name);
    Game.IniUpdate(1);
    LogEvent(TLogAction::PlayerCreated, "", CurrentProfile());
    return loaded < 0 ? -1 : 0;
}

int LoadLastPlayer(const std::string& name) {
    const int loaded = makeCurrent(name);
    LogEvent(TLogAction::PlayerAutoLoaded, "", CurrentProfile());
    return loaded < 0 ? -1 : 0;
}

int ValidateNewProfileName(const std::string& name, std::string& message) {
    message.clear();
    const auto text = [](const char* key, const char* otherwise) {
        const std::string found = GameText ? GameText->FindString(key) : std::string();
        return found.empty() ? std::string(otherwise) : found;
    };
    if (TrimPlayerName(name).empty()) {
        message = text("Empty Name", "A doctor needs a name. Please type one.");
        return -1;
    }
    if (!IsValidPlayerName(name)) {
        message = GameText ? GameText->FindString("Invalid Name") : std::string();
        return -1;
    }
    // Names are compared as they look: without letter case (so two players never share a
    // file on a file system that ignores case either) and without a difference in blanks.
    for (const std::string& file : plat::listFolder(Game.ProfilePath, true, false))
        if (IsProfileFileName(file) && SamePlayerName(file.substr(0, file.rfind('.')), name)) {
            message = GameText ? GameText->FindString("Profile Exists") : std::string();
            return -1;
        }
    return 1;
}

void LogPlayerDeleted(const std::string& name) {
    LogEvent(TLogAction::PlayerDeleted, name);
}

void SaveCurrentProfile() {
    if (TProfile* profile = CurrentProfile()) profile->Save();
}
