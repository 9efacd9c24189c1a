#pragma once
// A headless player of the campaign: it plays a level on the real game screen, with the
// game's own rules and resources, as a reasonable player would (swaps that serve the
// level's goals, bonus items clicked, the power-ups owned at that point of the campaign
// used once they are ready), and says whether it won in time, how much of the time it
// used and what it scored. The level designer's measure of the campaign's curve.
#include <array>
#include <string>
#include <vector>

namespace campaign {

// The power-ups a player owns when a level starts, by slot.
struct TOwnedPowerups {
    std::array<int, 8> Unlocked{}, Levels{}, Charges{};
};

// How the player paces its moves, in logic ticks (200 a second).
struct TPlayerPace {
    int ThinkMin = 100, ThinkMax = 250;           // from a board at rest to the first click
    int SecondClickMin = 30, SecondClickMax = 60; // from the first click to the second
};

struct TRunResult {
    bool Won = false;
    double TimeShare = 0.0; // of the level's limit, when won or when time ran out
    int Score = 0;          // with the result's time and combo bonuses when won
    int Moves = 0;
    // Clicks on an offered swap that neither acted nor were refused aloud.
    int UnansweredClicks = 0;
};

// The game on the headless backend with the data folder below `dataPrefix` (the folder
// that holds Data/) and the player's files in `scratch`: every resource loaded as the
// game loads them. False with the reason when that fails.
bool StartHeadlessGame(const std::string& dataPrefix, const std::string& scratch, std::string& error);

// The cash each disease pays a player who meets its goals (entry d for disease d): its
// levels' cash for the gunk and the bugs (10 a piece of each level's goals), then its
// bill. A layout that cannot be read pays nothing.
std::vector<int> DiseasePay();

// What the player owns on each level of the campaign (entry n - 1 for level n): walking
// the calendar, each salesman visit delivers its stock, and what the cash earned so far
// (the levels' cash for their goals, the cured diseases' bills) pays for is bought, in
// the order delivered. A power-up bought on the visit before a disease starts its first
// level fully charged; every other starts empty and is charged in play.
std::vector<TOwnedPowerups> CampaignPowerups();

// Plays level `level` (from 1) once, in the timed mode, its random sources seeded with
// `seed`. The game must have been started.
TRunResult PlayLevel(int level, unsigned seed, const TOwnedPowerups& owned, const TPlayerPace& pace = {});

} // namespace campaign
