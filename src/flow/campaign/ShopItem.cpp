/*
 * Loads a package's three pictures and its flasher, and draws the package and its delivery note at
 * the place the shop tables give for Number. Number has to be set before drawing, as the centre
 * and both drawing methods look their position up by it. Drawing leaves the colour white.
 */
#include "flow/campaign/ShopItem.h"

#include <algorithm>

#include "app/BitmapFont.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "flow/campaign/ShopPrices.h"
#include "platform/Backend.h"

namespace {

// A thousand million milliseconds is about eleven and a half days.
constexpr int kFlashTotalMs = 1000000000; // flashes for as long as the visit lasts
constexpr int kFlashOnMs = 667, kFlashOffMs = 334;

TGameImagePtr package(int number, const char* suffix) {
    auto img = TGameImage::Create(
        Game.ImagePath + "Briefcase/package" + std::to_string(number) + suffix + ".png", 0, 0);
    img->Precache();
    return img;
}

} // namespace

void TShopItem::Load(int number) {
    Number = number;
    CollideObject.Value = number;
    Image = package(number, "");
    MOImage = package(number, "_MO");
    SmallImage = package(number, "_SM");
    Flasher = TFlasher::Create(kFlashTotalMs, kFlashOnMs, kFlashOffMs, 0);
}

void TShopItem::Kill() {
    Image.reset();
    MOImage.reset();
    SmallImage.reset();
    Flasher.reset();
}

// Package 1 lies at 362, so a picture 100 wide gives 412; without a picture the result is the left
// edge, 362.
float TShopItem::CentreX() const {
    return float(shop::ShopItemX[std::size_t(Number)]) + (Image ? float(Image->w) / 2.0f : 0.0f);
}

float TShopItem::CentreY() const {
    return float(shop::ShopItemY[std::size_t(Number)]) + (Image ? float(Image->h) / 2.0f : 0.0f);
}

void TShopItem::Draw(bool highlighted, bool soldOut) const {
    if (!Image || !plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    // Without a brighter picture the plain one is drawn even under the pointer.
    const TGameImagePtr& picture = highlighted && MOImage ? MOImage : Image;
    if (soldOut) r.setColor(150, 150, 150);
    picture->Draw(float(shop::ShopItemX[std::size_t(Number)]), float(shop::ShopItemY[std::size_t(Number)]));
    r.setColor(255, 255, 255);
}

// Draws nothing in the flasher's off phase or once the flasher is released. The note sits 9 above
// the package's top but at least 2 down the screen: package 3 at 123 gives 114, package 6 at 4
// would give -5 and is held at 2.
void TShopItem::DrawNewNote(const TResources& resources, int deliveredLevel) const {
    if (!Flasher || Flasher->FlashState != 1 || !resources.FontAbadiSmall || !plat::hasBackend()) return;
    const char* key = deliveredLevel == 1   ? "New Product"
                      : deliveredLevel == 2 ? "New Upgrade1"
                                            : "New Upgrade2";
    plat::Renderer& r = plat::backend().renderer();
    const float sx = r.state().scaleX, sy = r.state().scaleY;
    r.setScale(1.75f, 1.75f);
    // On the package's top edge, where it covers the rim and not the tool's sign (the box
    // begins 7 pixels into its picture); never above the screen.
    const float y = std::max(2.0f, float(shop::ShopItemY[std::size_t(Number)]) + 7.0f - 16.0f);
    // The shadow first, then the note in green over it.
    r.setColor(0, 0, 0);
    r.setAlpha(0.6f);
    resources.FontAbadiSmall->DrawAligned(resources.TextOrKey(key), CentreX() + 1.5f, y + 1.5f, 1);
    r.setAlpha(1.0f);
    r.setColor(0, 200, 0);
    resources.FontAbadiSmall->DrawAligned(resources.TextOrKey(key), CentreX(), y, 1);
    r.setColor(255, 255, 255);
    r.setScale(sx, sy);
}
