#pragma once
// The salesman's speech bubble: his greeting of the visit, or what the clicked package
// does at the level offered, with its small picture over the text, and under the bubble
// the price tag with "Sold Out" or "Not enough cash".
#include <memory>
#include <string>

#include "app/GameImage.h"
#include "ui/Label.h"

class TResources;

class TShopToolTip {
  public:
    static constexpr int SPEECHBUBBLE_X = 631, SPEECHBUBBLE_Y = 60;
    static constexpr int SMALLIMAGE_X = 631, SMALLIMAGE_Y = 60;
    static constexpr int InstructionsY = 102;
    static constexpr int PriceBoxY = 369;

    // Its texts and font from the shop's resources.
    explicit TShopToolTip(const TResources& resources) : Resources(resources) {}

    TGameImagePtr SpeechBubbleImage, PriceBoxImage;
    std::unique_ptr<TLabel> TextLabel;
    int SmallImageYOffset = 0;

    void Load();
    void Kill();
    float BubbleCentreX(float offset) const;
    // Power-up `number`'s description at `level` under its small picture; the adsec's
    // text of relaxed play when `relaxed`.
    void SetItemText(int number, int level, bool relaxed, const TGameImagePtr& smallImage);
    // The salesman's greeting: the default one on a phone call or when the year's
    // deliveries are used up, else the one of this visit (1 to 24).
    void SetInstructionsText(bool defaultGreeting, int visit);
    // The bubble slid `offset` pixels to the right; whole pixels only once it rests.
    void Position(float offset);

    // What the price tag shows of the clicked package.
    struct TPriceTag {
        int Price = 0;
        bool SoldOut = false;
        bool TooDear = false;
    };
    void Draw(float offset) const;
    // The clicked package's small picture and its price tag.
    void DrawItem(float offset, const TGameImagePtr& smallImage, const TPriceTag& tag) const;
    void DrawText() const;

  private:
    const TResources& Resources;
};
