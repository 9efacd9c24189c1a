#include "flow/save/ProfileHooks.h"

#include <cstdio>

#include "app/BitmapFont.h"
#include "app/Game.h"
#include "app/Resources.h"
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

// The text table's entry for the key, or the given words where the table has none.
std::string textOr(const TResources& resources, const char* key, const char* otherwise) {
    const std::string found = resources.Text(key, std::string());
    return found.empty() ? std::string(otherwise) : found;
}

} // namespace

int CreateProfile(const std::string& name) {
    const int loaded = makeCurrent(name);
    Game.Settings.IniUpdate(true);
    LogEvent(TLogAction::PlayerCreated, "", CurrentProfile());
    return loaded < 0 ? -1 : 0;
}

int LoadLastPlayer(const std::string& name) {
    const int loaded = makeCurrent(name);
    LogEvent(TLogAction::PlayerAutoLoaded, "", CurrentProfile());
    return loaded < 0 ? -1 : 0;
}

bool NameFontsDraw(const TResources& resources, std::uint32_t code) {
    for (const TBitmapFontPtr* font : {&resources.FontLoungyPlainMedium, &resources.FontAbadiSmallPlain,
                                       &resources.FontAbadiSmall, &resources.FontFlyer40})
        if (*font && !(*font)->HasGlyph(code)) return false;
    return true;
}

std::string RefusedLetterMessage(const TResources& resources, const std::string& refused) {
    const std::vector<std::uint32_t> code = DecodeCodePoints(refused);
    // The character itself in quotes where the message's font draws it, else its code.
    std::string named;
    if (!code.empty() && code[0] > 32 &&
        (!resources.FontAbadiSmallPlain || resources.FontAbadiSmallPlain->HasGlyph(code[0]))) {
        named = "\"" + refused + "\"";
    } else {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", code.empty() ? 0u : unsigned(code[0]));
        named = textOr(resources, "Letter Unshown", "A letter the game cannot show (NN)");
        if (const std::size_t at = named.find("NN"); at != std::string::npos) named.replace(at, 2, hex);
    }
    std::string message = textOr(resources, "Letter Refused",
                                 "NN cannot be part of a doctor's name. Please type the name without it.");
    if (const std::size_t at = message.find("NN"); at != std::string::npos) message.replace(at, 2, named);
    return message;
}

int ValidateNewProfileName(const TResources& resources, const std::string& name, std::string& message) {
    message.clear();
    if (TrimPlayerName(name).empty()) {
        message = textOr(resources, "Empty Name", "A doctor needs a name. Please type one.");
        return -1;
    }
    if (!IsValidPlayerName(name)) {
        message = resources.Text("Invalid Name", std::string());
        return -1;
    }
    // A letter the name would be shown without is refused, never dropped.
    for (const std::uint32_t code : DecodeCodePoints(name))
        if (!NameFontsDraw(resources, code)) {
            std::string letter;
            plat::appendUtf8(letter, code);
            message = RefusedLetterMessage(resources, letter);
            return -1;
        }
    // Names are compared as they look: without letter case (so two players never share a
    // file on a file system that ignores case either) and without a difference in blanks.
    for (const std::string& file : plat::listFolder(Game.ProfilePath, true, false))
        if (IsProfileFileName(file) && SamePlayerName(file.substr(0, file.rfind('.')), name)) {
            message = resources.Text("Profile Exists", std::string());
            return -1;
        }
    return 1;
}

bool ReadsAsPlayerFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string error, reason;
    if (!plat::readFileBytes(path, bytes, error)) return false;
    // Read into a profile of its own; the save data of whoever plays stays as it is.
    const TSaveData playing = SaveData;
    TProfile profile;
    InstallProfileHooks(profile);
    plat::ByteReader in(std::move(bytes));
    const bool whole = profile.Deserialize(in, reason) && !in.pastEnd();
    SaveData = playing;
    return whole;
}

void LogPlayerDeleted(const std::string& name) {
    LogEvent(TLogAction::PlayerDeleted, name);
}

void SaveCurrentProfile() {
    if (TProfile* profile = CurrentProfile()) profile->Save();
}
