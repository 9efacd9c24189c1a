#pragma once
// What ties a player's profile to the save data: the creation hook, the payload's save
// and load, making a named player current, the check of a new player's name and the
// note of a deleted player.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Files.h"

class TProfile;
class TResources;

// The framework's profile-creation hook: a new player's save data.
void InitSaveDataHook(TProfile& profile);
void SaveProfileData(plat::ByteWriter& out);
bool LoadProfileData(plat::ByteReader& in, std::string& reason);
// Makes the named player current: a new profile with the hooks, read from its file (or
// written with a new game's defaults), the settings told the last player. -1 when a file
// in the way could not be moved aside (nothing is saved under the name), else 0.
int CreateProfile(const std::string& name);
// The same for the last player at start-up, which is no change of the settings.
int LoadLastPlayer(const std::string& name);
// Whether every font a player's name is shown in draws the character.
bool NameFontsDraw(const TResources& resources, std::uint32_t code);
// The message for a character (UTF-8) a name cannot hold, naming it.
std::string RefusedLetterMessage(const TResources& resources, const std::string& refused);
// 1 when `name` can be a new player (message empty), else -1 with the message to show: a
// blank name, one that is not a plain file name, one with a letter the fonts cannot draw,
// or one taken already (compared without case).
int ValidateNewProfileName(const TResources& resources, const std::string& name, std::string& message);
void LogPlayerDeleted(const std::string& name);
// Whether the file reads whole as a player's profile of this version (or a shorter older
// one), values in range; nothing is changed or reported.
bool ReadsAsPlayerFile(const std::string& path);
// Installs the hooks of a profile object that already exists (a player chosen in the
// player manager is loaded into the current profile object).
void InstallProfileHooks(TProfile& profile);
// Saves the current player's profile, when there is one.
void SaveCurrentProfile();
