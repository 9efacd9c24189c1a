#pragma once
// The office's sounds come from the sound bank by name; a sound the bank lacks is skipped.
// Each one played is also counted by name, so that tests can follow a sequence by ear.
#include <map>
#include <string>

class TResources;

void PlayOfficeSound(const TResources& resources, const std::string& name, float volume = 1.0f);
// Times each sound was played since the last reset.
std::map<std::string, int>& OfficeSoundsPlayed();
