// Settings file, data folders and the clean-exit markers.
// Placeholder definitions until this area is written.
#include "app/Game.h"
#include "platform/Files.h"

void TGame::SettingsCreate() {}

void TGame::SettingsDestroy() {}

int TGame::Init(int) {
    SetFlipSync();
    FixedRateLogic.Create();
    return 0;
}

int TGame::IniFill() {
    return 0;
}

int TGame::IniExtract() {
    return 0;
}

int TGame::IniUpdate(int) {
    return 0;
}

int TGame::MakeGoodExit() {
    std::string error;
    plat::writeFileAtomic(SubPath + "GoodExit.dat", std::string(), error);
    return 0;
}

int TGame::CheckGoodExit() {
    plat::deleteFile(SubPath + "GoodExit.dat");
    return 0;
}

int TGame::ParticlesSet(int, int) {
    return 0;
}

int TGame::ParticlesChange(int) {
    return 0;
}

int TGame::DeleteAllProfiles() {
    return 0;
}

int TGame::ProfileFolderInUse() {
    return 0;
}
