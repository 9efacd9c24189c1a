/*
 * Raises the sound's count by name first, then plays it if there are channels and the bank has it,
 * so silent requests are counted too.
 */
#include "flow/campaign/OfficeSounds.h"

#include "app/ChannelArray.h"
#include "app/Game.h"
#include "app/Resources.h"

void PlayOfficeSound(const TResources& resources, const std::string& name, float volume) {
    ++OfficeSoundsPlayed()[name];
    if (!Game.Audio.Channels) return;
    if (TGameSoundPtr sound = resources.SoundOrNull(name))
        Game.Audio.Channels->PlayGameSound(*sound, nullptr, volume, 0.0f);
}

std::map<std::string, int>& OfficeSoundsPlayed() {
    static std::map<std::string, int> played;
    return played;
}
