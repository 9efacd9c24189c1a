#pragma once
#include <string>

// The game's version, as the settings file records it.
constexpr const char* GameVersion = "1.0";
// "V" and the game's version, drawn by the title screen.
inline const std::string VersionText = std::string("V") + GameVersion;
