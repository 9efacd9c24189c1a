#include "play/GameScreen.h"

// Placeholder bodies; the screen is being built.
TGameScreen* GameScreen = nullptr;
std::array<TColor, 6> FireworkColours{};

TGameScreen::TGameScreen() {
    name = "game";
}

int TGameScreen::Load() {
    return 0;
}
int TGameScreen::Start() {
    return 0;
}
int TGameScreen::CoreStart() {
    return 0;
}
int TGameScreen::PostFadeIn() {
    return 0;
}
int TGameScreen::Kill() {
    return 0;
}
int TGameScreen::Logic() {
    return 0;
}
int TGameScreen::Draw() {
    return 0;
}
int TGameScreen::SetEscDestination() {
    return 0;
}
int TGameScreen::SpecificKeys() {
    return 0;
}
int TGameScreen::ChangeLevel(int) {
    return 0;
}
int TGameScreen::ClearAll() {
    return 0;
}
int TGameScreen::ClearCounters() {
    return 0;
}
int TGameScreen::ClearHint() {
    return 0;
}
int TGameScreen::ClearParticles() {
    return 0;
}
int TGameScreen::CreateFireworkColours() {
    return 0;
}
int TGameScreen::CreateTestGrid() {
    return 0;
}
int TGameScreen::CreateTestGem(int, int, int) {
    return 0;
}
int TGameScreen::DrawSlideModeFilter() {
    return 0;
}
int TGameScreen::FillGrid() {
    return 0;
}
std::string TGameScreen::GetBackgroundFileName() {
    return {};
}
int TGameScreen::KillGameObjects() {
    return 0;
}
int TGameScreen::KillScreens() {
    return 0;
}
int TGameScreen::LoadLevel() {
    return 0;
}
int TGameScreen::LoadMusic() {
    return 0;
}
int TGameScreen::LoadParticles() {
    return 0;
}
int TGameScreen::LoadSlideModeBackground() {
    return 0;
}
int TGameScreen::MakeFirework() {
    return 0;
}
int TGameScreen::ManageBonusAnims() {
    return 0;
}
int TGameScreen::ManageDialogs() {
    return 0;
}
int TGameScreen::ManageFreshStartAnim() {
    return 0;
}
int TGameScreen::ManageHintShow() {
    return 0;
}
int TGameScreen::ManageIntroAnim() {
    return 0;
}
int TGameScreen::ManageNoMoreMovesAnim() {
    return 0;
}
int TGameScreen::ManageOutroAnim() {
    return 0;
}
int TGameScreen::ManageParticles() {
    return 0;
}
int TGameScreen::Quit() {
    return 0;
}
int TGameScreen::PlayStartSound() {
    return 0;
}
int TGameScreen::ProcessLevelEnd() {
    return 0;
}
int TGameScreen::RestartLevel() {
    return 0;
}
int TGameScreen::SetMenuCoords() {
    return 0;
}
int TGameScreen::ShowSuccess() {
    return 0;
}
int TGameScreen::StartBugsComplete() {
    return 0;
}
int TGameScreen::StartGunkComplete() {
    return 0;
}
int TGameScreen::StartFreshStart() {
    return 0;
}
int TGameScreen::StartHintScreen() {
    return 0;
}
int TGameScreen::StartLevel() {
    return 0;
}
int TGameScreen::StartNoMoreMoves() {
    return 0;
}
int TGameScreen::StartOutroAnim() {
    return 0;
}
int TGameScreen::StartRefill() {
    return 0;
}
int TGameScreen::StartTimeUp() {
    return 0;
}
int TGameScreen::StopRefill() {
    return 0;
}
bool TGameScreen::OutroRunning() const {
    return false;
}
bool TGameScreen::IntroRunning() const {
    return false;
}
