/*
 * Lays out and draws the salesman's bubble, either with a greeting or with the clicked package's
 * description, picture and price tag. Load comes first, since it makes the label that the text
 * setters fill; without a label they do nothing. SetItemText also stores the picture's height for
 * DrawItem, so the two need the same picture. Position moves the label to the slide's offset,
 * while Draw and DrawItem take that offset as an argument, so all of them must be given the same
 * one in a frame.
 */
#include "flow/campaign/ShopToolTip.h"

#include <cmath>

#include "app/BitmapFont.h"
#include "app/Color.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "flow/save/MoneyText.h"
#include "platform/Backend.h"

namespace {

// The bubble is 168 wide: wrapped at 132 with a little air between the lines, the text
// keeps clear of its rim.
constexpr int kWrapWidth = 132;
constexpr int kLineAir = 2;
// From this many lines on, the greeting starts one line higher.
constexpr int kManyLines = 15;

// The space between a package's small picture and its text; the pictures leave
// different margins of their own.
int pictureGap(int number) {
    switch (number) {
    case 0:
    case 7:
        return 7;
    case 3:
    case 5:
        return 13;
    case 4:
        return 8;
    default:
        return 11;
    }
}

} // namespace

void TShopToolTip::Load() {
    SpeechBubbleImage = TGameImage::Create(Game.ImagePath + "Briefcase/Speech_Bubble.png", 0, 0);
    PriceBoxImage = TGameImage::Create(Game.ImagePath + "Briefcase/pricebox.png", 0, 1);
    // The bubble picture is loaded before this because BubbleCentreX reads its width; without the
    // picture the label would be centred on the bubble's left edge.
    TextLabel = TLabel::CreateSpecial("", BubbleCentreX(0.0f), float(InstructionsY), 1, kWrapWidth);
    TextLabel->Init(nullptr, TColor::Create(0, 0, 0, 1.0f), nullptr, 0, Resources.FontAbadiSmallPlain,
                    nullptr, "");
    TextLabel->RoundCoords = 1;
    if (Resources.FontAbadiSmallPlain)
        TextLabel->SetLineGap(int(Resources.FontAbadiSmallPlain->StringHeight("ABCXYZ")) + kLineAir);
    SmallImageYOffset = 0;
}

void TShopToolTip::Kill() {
    SpeechBubbleImage.reset();
    PriceBoxImage.reset();
    TextLabel.reset();
}

float TShopToolTip::BubbleCentreX(float offset) const {
    return float(SPEECHBUBBLE_X) + (SpeechBubbleImage ? float(SpeechBubbleImage->w) / 2.0f : 0.0f) + offset;
}

void TShopToolTip::SetItemText(int number, int level, bool relaxed, const TGameImagePtr& smallImage) {
    if (!TextLabel) return;
    // Power-ups count from 0 here and from 1 in the text keys: number 0 at level 2 reads "Powerup1
    // Tooltip Level 2".
    std::string key = "Powerup" + std::to_string(number + 1) + " Tooltip Level " + std::to_string(level);
    if (number == 5 && relaxed) key += " Relaxed";
    TextLabel->Text = "Level " + std::to_string(level) + ":\n" + Resources.TextOrKey(key);
    TextLabel->PreCalcWordWrap();
    TextLabel->CalcHeight();
    // The picture and the text below it, as one block centred on the bubble.
    const int small = smallImage ? smallImage->h : 0;
    const int a = pictureGap(number);
    // The block is centred on height 205, which is 145 plus SMALLIMAGE_Y. A picture 40 high, a gap
    // of 11 and a text 60 high make h 111: the picture's offset is 90, so it is drawn at 150, and
    // the text starts at 201, right below picture and gap.
    const int h = int(float(small) + TextLabel->H + float(a));
    SmallImageYOffset = 145 - h / 2;
    TextLabel->Y = float(small + a - h / 2 + 205);
}

void TShopToolTip::SetInstructionsText(bool defaultGreeting, int visit) {
    if (!TextLabel) return;
    // Set anew each time, since SetItemText leaves the label at another height and the shift for
    // long greetings is taken from this base.
    TextLabel->Y = float(InstructionsY);
    TextLabel->Text = Resources.TextOrKey(defaultGreeting ? std::string("Shop Instructions Default")
                                                          : "Shop Instructions" + std::to_string(visit));
    TextLabel->PreCalcWordWrap();
    if (TextLabel->TotalLines >= kManyLines) TextLabel->Y -= float(TextLabel->LineGap);
}

void TShopToolTip::Position(float offset) {
    if (!TextLabel) return;
    TextLabel->X = BubbleCentreX(offset);
    // Rounding during the slide would make the text move in whole-pixel jumps against the bubble.
    TextLabel->RoundCoords = offset == 0.0f ? 1 : 0;
}

void TShopToolTip::Draw(float offset) const {
    if (SpeechBubbleImage) SpeechBubbleImage->Draw(float(SPEECHBUBBLE_X) + offset, float(SPEECHBUBBLE_Y));
}

void TShopToolTip::DrawItem(float offset, const TGameImagePtr& smallImage, const TPriceTag& tag) const {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    const float bubbleW = SpeechBubbleImage ? float(SpeechBubbleImage->w) : 0.0f;
    // The floor keeps the picture on whole pixels when the widths differ by an odd number: a
    // picture 41 wide in a bubble 168 wide would otherwise stand 63.5 pixels in.
    if (smallImage)
        smallImage->Draw(std::floor(float(SMALLIMAGE_X) + offset + (bubbleW - float(smallImage->w)) / 2.0f),
                         float(SmallImageYOffset + SMALLIMAGE_Y));
    const float cx = BubbleCentreX(offset);
    if (PriceBoxImage) PriceBoxImage->Draw(cx, float(PriceBoxY));
    if (!Resources.FontAbadiSmallPlain) return;
    // The price turns red whenever it is above the cash, even on a sold-out package; in the line
    // below the box, "Sold Out" takes precedence.
    if (tag.TooDear)
        r.setColor(180, 0, 0);
    else
        r.setColor(0, 0, 0);
    Resources.FontAbadiSmallPlain->DrawAligned(FormatMoney(std::to_string(tag.Price)), cx,
                                               float(PriceBoxY - 12), 1, {.RoundX = true, .RoundY = true});
    if (tag.SoldOut) {
        r.setColor(0, 0, 200);
        Resources.FontAbadiSmallPlain->DrawAligned(Resources.TextOrKey("Sold Out"), cx, float(PriceBoxY + 24),
                                                   1, {.RoundX = true, .RoundY = true});
    } else if (tag.TooDear) {
        r.setColor(200, 0, 0);
        Resources.FontAbadiSmallPlain->DrawAligned(Resources.TextOrKey("Can't Afford"), cx,
                                                   float(PriceBoxY + 24), 1,
                                                   {.RoundX = true, .RoundY = true});
    }
    // The colour belongs to the shared renderer, so it goes back to white or it would tint what is
    // drawn next.
    r.setColor(255, 255, 255);
}

void TShopToolTip::DrawText() const {
    if (TextLabel) TextLabel->Draw(0.0f, 0.0f, 1);
}
