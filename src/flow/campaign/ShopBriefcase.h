#pragma once
// The open briefcase with the salesman's packages in it: which package the pointer is
// on (pixel-exact, on the packages' own shapes), which one was clicked, and the drawing
// of the packages with their sold-out labels and delivery notes.
#include <array>

#include "app/GameImage.h"
#include "flow/campaign/ShopItem.h"
#include "flow/campaign/ShopPrices.h"
#include "platform/Collision.h"

class TInputSnapshot;
class TResources;
class TSaveData;
class TShopStock;

// What one look at the pointer found.
struct TShopPointer {
    bool NewHighlight = false; // the pointer moved onto another package
    bool Clicked = false;      // a package was clicked (the click is taken)
    bool NewClick = false;     // and it is another package than the one clicked before
};

class TShopBriefcase {
  public:
    std::array<TShopItem, shop::PowerupCount> Items;
    int HighlightedPowerup = -1;
    int ClickedPowerup = -1;
    TGameImagePtr SoldOutLabelImage;

    // Its texts and font from the shop's resources.
    explicit TShopBriefcase(const TResources& resources) : Resources(resources) {}

    // The packages of every stocked power-up and the sold-out label.
    void LoadPowerups(const TShopStock& stock);
    void KillPowerups();
    void InitCollideObjects();
    // The stocked packages go into the collision layer; the pointer is tested against
    // them, and a click on one is taken.
    TShopPointer CollidePowerups(TInputSnapshot& input, const TShopStock& stock);
    void ManageFlashers();
    // The delivery note of package i stops.
    void ReleaseFlasher(int i);
    void Draw(const TShopStock& stock, const TSaveData& save) const;

  private:
    const TResources& Resources;
    plat::CollisionLayers Layers;
};
