/*
 * Draws a level's status display afresh on each call, from the board, the player and the level
 * clock, and keeps no copy of their figures. Load fetches the pictures and Kill lets go of them;
 * Draw skips a picture that is null, so it also works before Load or after Kill. Texts go through
 * one small font and are left out while that font is not set.
 */
#include "play/LevelReadout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Game.h"
#include "app/GameFonts.h"
#include "app/GameText.h"
#include "app/ImageBank.h"
#include "board/GameGrid.h"
#include "board/Powerup.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "play/Player.h"

namespace {

// Null both when the file is missing and when an image object comes back without a picture in it,
// so callers need a single null test.
TGameImagePtr Panel(const std::string& file) {
    const std::string path = Game.ImagePath + "HUD/Panels/" + file;
    if (!plat::fileExists(path)) return nullptr;
    TGameImagePtr img = TGameImage::Create(path, -1, 0);
    return img && img->image ? img : nullptr;
}

// An empty text from the table counts as missing, so the fallback is used then too.
std::string TableText(const char* key, const char* fallback) {
    if (!GameText) return fallback;
    const std::string s = GameText->FindString(key);
    return s.empty() ? fallback : s;
}

void Text(const std::string& s, float x, float y, int alignment) {
    if (FontAbadiSmall) FontAbadiSmall->DrawAligned(s, x, y, alignment, 1, 1, 0);
}

} // namespace

int TLevelReadout::Load() {
    GoalPanel = Panel("GoalPanel.png");
    ScorePanel = Panel("ScorePanel.png");
    LevelNamePanel = Panel("LevelNamePanel.png");
    RedLight = BankImageOrNull("RedLight");
    GreenLight = BankImageOrNull("GreenLight");
    return 0;
}

int TLevelReadout::Kill() {
    GoalPanel.reset();
    ScorePanel.reset();
    LevelNamePanel.reset();
    RedLight.reset();
    GreenLight.reset();
    return 0;
}

int TLevelReadout::Draw() const {
    if (!plat::hasBackend()) return 0;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    r.setColor(255, 255, 255);
    r.setAlpha(1.0f);
    if (GoalPanel) GoalPanel->Draw(0.0f, 0.0f);
    if (LevelNamePanel) LevelNamePanel->Draw(203.0f, 0.0f);
    // The panel's own width sets it flush with the right edge: on an 800 wide screen a 200 wide
    // panel starts at 600.
    const float scoreX = ScorePanel ? float(ScreenWidth - ScorePanel->w) : 600.0f;
    if (ScorePanel) ScorePanel->Draw(scoreX, 0.0f);
    // The power-ups in their slots down the left edge.
    for (const auto& p : Powerups)
        if (p) p->Draw();
    // The power-ups draw with the same renderer, so the state the lamps need is set again.
    r.setBlend(plat::Blend::Alpha);
    r.setAlpha(1.0f);

    // The goal lamps: green once a goal is met.
    if (const TGameImagePtr& gunk = Grid.IceTotal <= 0 ? GreenLight : RedLight) gunk->Draw(119.0f, 20.0f);
    // A total below zero also counts as met, and the texts below clamp it to show 0.
    if (const TGameImagePtr& bugs = Grid.BugsTotal <= 0 ? GreenLight : RedLight) bugs->Draw(114.0f, 50.0f);
    r.setColor(235, 235, 235);
    Text(TableText("Gunk", "Gunk") + ": " + std::to_string(std::max(0, Grid.IceTotal)), 12.0f, 18.0f, 0);
    Text(TableText("Bugs", "Bugs") + ": " + std::to_string(std::max(0, Grid.BugsTotal)), 12.0f, 48.0f, 0);
    Text(LevelName, float(ScreenWidth) / 2.0f - 28.0f, 7.0f, 1);
    char score[16];
    // Padded to six digits: 1250 shows as 001250. A longer score widens the text, and the buffer
    // has room for the largest int.
    std::snprintf(score, sizeof score, "%06d", std::max(0, Player.LevelScore));
    Text(score, 700.0f, 6.0f, 1);
    if (Timed) {
        // Whole seconds, rounded up, as the display shows them, on a strip in the
        // panels' blue under the goals.
        const int seconds = int(std::ceil(GetTimeLeftMs() / 1000.0f));
        char time[16];
        // With 61200 ms left, 61.2 rounds up to 62 and shows as 1:02.
        std::snprintf(time, sizeof time, "%d:%02d", seconds / 60, seconds % 60);
        r.setColor(28, 44, 96);
        r.setAlpha(0.85f);
        r.drawRect(6.0f, 80.0f, 110.0f, 24.0f);
        r.setAlpha(1.0f);
        r.setColor(235, 235, 235);
        Text(TableText("Time", "Time") + ": ", 12.0f, 84.0f, 0);
        // Set after the label is drawn, so only the figures change colour. 10000 ms gives 10 and
        // changes it, while 10001 ms rounds up to 11 and does not.
        if (seconds <= 10) r.setColor(255, 90, 50);
        Text(time, 110.0f, 84.0f, 2);
    }
    r.setColor(255, 255, 255);
    return 0;
}
