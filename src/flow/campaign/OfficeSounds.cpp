#include "flow/campaign/OfficeSounds.h"

#include "app/ChannelArray.h"
#include "app/Game.h"
#include "app/SoundBank.h"

void PlayOfficeSound(const std::string& name, float volume) {
    ++OfficeSoundsPlayed()[name];
    if (!SoundBank || !SoundBank->Contains(name) || !Game.Channels) return;
    if (TGameSoundPtr sound = SoundBank->Find(name))
        Game.Channels->PlayGameSound(*sound, nullptr, volume, 0.0f);
}

std::map<std::string, int>& OfficeSoundsPlayed() {
    static std::map<std::string, int> played;
    return played;
}
