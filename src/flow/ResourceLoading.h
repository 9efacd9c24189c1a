#pragma once
// The shared resources of the game, loaded once behind the loading screen's bar: the
// text table, the sounds, the particle pictures, the pictures and fonts, the disease
// and level lists and the pieces' and cells' pictures.

class TIntroScreen;
class TLoadingScreen;
class TResources;

// Steps of the loading bar: 5 of the loading itself, 106 sounds, 114 picture steps,
// 8 power-ups and 10 bonus items.
constexpr int LoadingStepCount = 243;
constexpr int LoadingSoundCount = 106;
constexpr int LoadingImageSteps = 114;

// Prepares the loading screen and the pause picture and makes the intro current, which
// runs the loading as it ends and leads to the loading screen; without an intro (the
// developer entries, tests) the loading runs at once and the loading screen follows.
// The loading screen leads to its destination once the player continues.
void StartIntroAndLoading(TLoadingScreen& loading, TResources& resources, TIntroScreen* intro = nullptr);
// Starts decoding the loading screen's pictures and the pause picture on worker threads,
// for the loading screen's first frame: called once the image bank knows its folder,
// while the window and its renderer are still being made.
void DecodeLoadingScreenAhead(const TResources& resources);
// Starts decoding the steps' files on the same workers, behind the loading screen's, when
// the loading follows the start-up at once (no intro): called once the screens exist.
void DecodeLoadingAhead(const TResources& resources);
// Every shared resource in its fixed order, one step of the loading screen's bar after
// each, into `resources`; a missing or unreadable file is a fatal report.
void LoadAllResources(TLoadingScreen& loading, TResources& resources);

void LoadGameText(TResources& resources);
void LoadAllSounds(TResources& resources);
void LoadAllImages(TResources& resources);
void LoadBestLevelScores();
