#include "play/LevelSession.h"

#include "board/BoardHost.h"
#include "play/PlayerDisplay.h"
#include "play/hud/HUD.h"

TLevelSession::TLevelSession(ILevelState& level, const TResources& resources)
    : Level(level), Resources(resources), Player(level, Grid, resources), Host(*this) {
    // The board starts with slow motion off, which it asks of its host: this one.
    InstallBoardHost();
    Grid.Init();
    ProjectionMatrix.SetSize(800.0f, 600.0f);
}

TLevelSession::~TLevelSession() {
    DropHUD();
    if (&BoardHost() == &Host) SetBoardHost(nullptr);
    // The pieces may hold each other (joined bugs): they go with the board.
    Grid.GemList.ClearAll();
}

void TLevelSession::InstallBoardHost() {
    SetBoardHost(&Host);
}

void TLevelSession::CreateHUD() {
    DropHUD();
    HUD = THUD::Create(Level, Grid, Player, Resources);
    SetPlayerDisplay(HUD.get());
}

void TLevelSession::DropHUD() {
    if (!HUD) return;
    HUD->Kill();
    if (&PlayerDisplay() == HUD.get()) SetPlayerDisplay(nullptr);
    HUD.reset();
}
