/*
 * Loads a sound under a name taken from its file name and hands playback to the game's audio
 * object, which receives the channel, the sound and the balance.
 */
#include "app/GameSound.h"

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Utility.h"

std::string SoundStem(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // Searched after the folders are cut off, so "a.b/Door.old.wav" gives "DOOR.OLD".
    std::size_t dot = file.rfind('.');
    if (dot != std::string::npos) file.erase(dot);
    return UpperAscii(file);
}

TGameSoundPtr TGameSound::Create(const std::string& path, int flags) {
    auto s = std::make_shared<TGameSound>();
    s->Load(path, flags);
    return s;
}

void TGameSound::Load(const std::string& path, int flags) {
    name = SoundStem(path);
    Flags = flags;
    sound = LoadSoundChecked(path, flags);
}

void TGameSound::PlayInChannel(plat::VoiceId& channel, float balance) {
    Game.Audio.GameSoundPlay(channel, this, balance);
}
