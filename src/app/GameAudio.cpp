// Sound, music, speech, the channel pool and the loading bar.
// Placeholder definitions until this area is written.
#include "app/Game.h"

void TGame::AudioCreate() {}

void TGame::AudioDestroy() {}

void TGame::GameChannelSetGain(TGameChannel*, float) {}

void TGame::GameChannelStop(TGameChannel*, int) {}

int TGame::MusicLoad(const std::string&, int) {
    return 0;
}

int TGame::MusicSet(const plat::SoundPtr&, const std::string&, int) {
    return 0;
}

int TGame::MusicStop() {
    return 0;
}

int TGame::MusicPlay(int, int) {
    return 0;
}

int TGame::MusicNone() {
    return 0;
}

int TGame::GetMusicVolume() {
    return 0;
}

float TGame::MusicFadeInCalc() {
    return 0.0f;
}

float TGame::MusicFadeOutCalc() {
    return 0.0f;
}

float TGame::PauseFadeCalc() {
    return 0.0f;
}

int TGame::MusicFadeInApply() {
    return 0;
}

int TGame::MusicFadeOutApply() {
    return 0;
}

int TGame::MusicFadeInManage() {
    return 0;
}

int TGame::MusicFadeOutManage() {
    return 0;
}

int TGame::MusicFadeOutSet(int) {
    return 0;
}

int TGame::MusicSetVolume(int, int) {
    return 0;
}

int TGame::MusicChangeVolume(int) {
    return 0;
}

int TGame::ToggleMusic() {
    return 0;
}

int TGame::MusicOff() {
    return 0;
}

int TGame::MusicOn() {
    return 0;
}

int TGame::PauseFadeApply() {
    return 0;
}

int TGame::PauseFadeManage() {
    return 0;
}

int TGame::ChannelsCreate(int) {
    return 0;
}

int TGame::ChannelsKill() {
    return 0;
}

int TGame::ChangeSoundDriver(const std::string&, int) {
    return 0;
}

int TGame::SoundPlay(const plat::SoundPtr&) {
    return 0;
}

int TGame::SoundPlaySameChannel(plat::VoiceId&, const plat::SoundPtr&) {
    return 0;
}

int TGame::SoundPlayReturnChannel(plat::VoiceId&, const plat::SoundPtr&, float) {
    return 0;
}

int TGame::GameSoundPlay(plat::VoiceId&, TGameSound*, float) {
    return 0;
}

int TGame::SoundSetVolume(int, int) {
    return 0;
}

int TGame::SoundChangeVolume(int) {
    return 0;
}

int TGame::ToggleSound() {
    return 0;
}

int TGame::SoundOff() {
    return 0;
}

int TGame::SoundOn() {
    return 0;
}

int TGame::SpeechStop() {
    return 0;
}

int TGame::SpeechPlay(TGameSound*, int) {
    return 0;
}

int TGame::SpeechSetVolume(int, int) {
    return 0;
}

int TGame::SpeechChangeVolume(int) {
    return 0;
}

int TGame::SpeechOff() {
    return 0;
}

int TGame::SpeechOn() {
    return 0;
}

int TGame::StopChannels() {
    return 0;
}

int TGame::SetEscapeSound(const std::string&) {
    return 0;
}

int TGame::EscapeSoundPlay() {
    return 0;
}

void TGame::LoadingCreate() {}

void TGame::LoadingDestroy() {}

int TGame::MoveBar() {
    return 0;
}
