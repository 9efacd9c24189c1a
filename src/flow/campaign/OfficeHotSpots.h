#pragma once
// The hot spots on the scanner's screen: one red box for each level of the disease still
// to be won, revealed by the scan; a cured disease shows all of them in grey to replay.
// The pointer over one shows the level's name; the hot spot of a level just won shrinks
// to its centre and pops.
#include <array>

#include "app/GameImage.h"

class TDisease;
class TResources;
class TSaveData;

class TOfficeHotSpots {
  public:
    static constexpr int MAX_HOTSPOTS = 10;

    void Load();
    void Kill();

    // The hot spots of `disease` (null: none); shown at once unless it is still to be scanned.
    void Change(const TDisease* disease, bool scanned);
    // Every hot spot not shown yet whose centre lies at or below `lineY`; how many that were.
    int RevealBelow(int lineY);
    void RevealAll();
    bool Visible(int i) const { return i >= 0 && i < HotSpotsCount && HotSpotsVisible[std::size_t(i)] == 1; }

    // The level's hot spot is fading, from now on, over `ticks`.
    void StartFade(int index, float ticks);
    // One tick of the fade; true on the tick it pops.
    bool ManageFade(float delta);
    bool FadeRunning() const { return FadingHotSpot >= 0 && !HotSpotPopped; }
    void ClearFade();

    // The boxes as the table of styles gives them; `scanning` hides the pictures on them.
    void Draw(const TSaveData& save, bool replay, bool scanning) const;
    // The highlighted level's name above its hot spot.
    void DrawName() const;

    const TDisease* Disease = nullptr;
    int HotSpotsCount = 0;
    std::array<int, MAX_HOTSPOTS> HotSpotsVisible{};
    std::array<int, MAX_HOTSPOTS> HotSpotsCentreY{};
    int HotSpotHighlighted = -1;
    int FadingHotSpot = -1;
    float FadingHotSpotCounter = 0.0f;
    float FadingHotSpotMax = 0.0f;
    bool HotSpotPopped = false;
    TGameImagePtr ClickHere, ReplayImage;

    // The level names in the office's resources' font.
    explicit TOfficeHotSpots(const TResources& resources) : Resources(resources) {}
    TOfficeHotSpots(const TOfficeHotSpots&) = delete;
    TOfficeHotSpots& operator=(const TOfficeHotSpots&) = delete;

  private:
    const TResources& Resources;
};
