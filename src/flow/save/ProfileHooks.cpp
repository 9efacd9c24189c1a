#include "flow/save/ProfileHooks.h"

#include "app/Game.h"
#include "app/GameText.h"
#include "app/Utility.h"
#include "flow/save/LogFile.h"
#include "flow/save/SaveData.h"
#include "toolkit/Profile.h"

std::unique_ptr<TProfile> CurrentProfileObject;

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
}

namespace {

// A new profile object for the name with the hooks, read from its file (or written anew).
void makeCurrent(const std::string& name) {
    Game.ProfileName = name;
    CurrentProfileObject = TProfile::Create(name);
    Game.CurrentProfile = CurrentProfileObject.get();
    InstallProfileHooks(*CurrentProfileObject);
    CurrentProfileObject->Load();
}

} // namespace

int CreateProfile(const std::string& name) {
    makeCurrent(name);
    Game.IniUpdate(1);
    if (LogFile) LogFile->Log(3, "0");
    return 0;
}

int LoadLastPlayer(const std::string& name) {
    makeCurrent(name);
    if (LogFile) LogFile->Log(5, "");
    return 0;
}

int ValidateNewProfileName(const std::string& name, std::string& message) {
    message.clear();
    if (!IsValidPlayerName(name)) {
        message = GameText ? GameText->FindString("Invalid Name") : std::string();
        return -1;
    }
    // Names are compared without letter case, so two players never share a file on a
    // file system that ignores case either.
    const std::string wanted = UpperAscii(name) + ".DAT";
    for (const std::string& file : plat::listFolder(Game.ProfilePath, true, false))
        if (UpperAscii(file) == wanted) {
            message = GameText ? GameText->FindString("Profile Exists") : std::string();
            return -1;
        }
    return 1;
}

int LogPlayerDeleted(const std::string& name) {
    if (LogFile) LogFile->Log(4, name);
    return 0;
}

void SaveCurrentProfile() {
    if (CurrentProfileObject) CurrentProfileObject->Save();
}
