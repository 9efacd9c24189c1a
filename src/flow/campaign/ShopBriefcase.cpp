/*
 * Shows the stocked packages and tracks which one the pointer is over and which was clicked last,
 * both as an index with -1 for none. CollidePowerups rebuilds the collision layer from the loaded
 * pictures, tests the pointer against it and reports what changed; the caller decides on sounds
 * and texts. Draw then reads the highlight. LoadPowerups must run before packages can be hit or
 * drawn, since unloaded ones are skipped.
 */
#include "flow/campaign/ShopBriefcase.h"

#include "app/BitmapFont.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "flow/campaign/ShopStock.h"
#include "flow/save/SaveData.h"
#include "platform/Backend.h"
#include "ui/InputSnapshot.h"

namespace {

constexpr std::uint32_t kPackagesLayer = 1u << 1;

} // namespace

void TShopBriefcase::LoadPowerups(const TShopStock& stock) {
    for (int i = 0; i < shop::PowerupCount; ++i)
        if (stock.Stocked(i)) Items[std::size_t(i)].Load(i);
    SoldOutLabelImage = TGameImage::Create(Game.ImagePath + "Briefcase/SoldOutlabel.png", 0, 1);
}

void TShopBriefcase::KillPowerups() {
    for (TShopItem& item : Items)
        item.Kill();
    SoldOutLabelImage.reset();
    Layers.clear(~0u);
    HighlightedPowerup = ClickedPowerup = -1;
}

// Runs over all the slots, stocked or not, so that the index CollidePowerups gets back from a hit
// is the package's own place in Items.
void TShopBriefcase::InitCollideObjects() {
    for (int i = 0; i < shop::PowerupCount; ++i) {
        Items[std::size_t(i)].Number = i;
        Items[std::size_t(i)].CollideObject.Value = i;
    }
}

TShopPointer TShopBriefcase::CollidePowerups(TInputSnapshot& input, const TShopStock& stock) {
    TShopPointer found;
    Layers.clear(~0u);
    for (int i = 0; i < shop::PowerupCount; ++i) {
        const TShopItem& item = Items[std::size_t(i)];
        if (!stock.Stocked(i) || !item.Loaded()) continue;
        Layers.store(item.Image->image, 0, float(shop::ShopItemX[std::size_t(i)]),
                     float(shop::ShopItemY[std::size_t(i)]), kPackagesLayer, item.CollideObject.Value);
    }
    const std::vector<int> hits =
        input.PointerActive
            ? Layers.collideRect(float(input.MouseX), float(input.MouseY), 1.0f, 1.0f, kPackagesLayer)
            : std::vector<int>{};
    if (hits.empty()) {
        // Off the packages only the highlight goes; the clicked package stays chosen. Because of
        // the -1, coming back to the same package counts as a new highlight.
        HighlightedPowerup = -1;
        return found;
    }
    // Packages overlap in the case: the one drawn last lies on top.
    int hit = hits.front();
    for (const int h : hits)
        hit = std::max(hit, h);
    found.NewHighlight = hit != HighlightedPowerup;
    HighlightedPowerup = hit;
    if (input.MouseHit()) {
        found.Clicked = true;
        // Compared before ClickedPowerup is overwritten: with 2 chosen, a click on 5 is new, a
        // second click on 5 is not.
        found.NewClick = hit != ClickedPowerup;
        ClickedPowerup = hit;
    }
    return found;
}

void TShopBriefcase::ManageFlashers() {
    for (TShopItem& item : Items)
        if (item.Flasher) item.Flasher->Manage();
}

void TShopBriefcase::ReleaseFlasher(int i) {
    if (i >= 0 && i < shop::PowerupCount) Items[std::size_t(i)].Flasher.reset();
}

void TShopBriefcase::Draw(const TShopStock& stock, const TSaveData& save) const {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    for (int i = 0; i < shop::PowerupCount; ++i) {
        const TShopItem& item = Items[std::size_t(i)];
        if (!stock.Stocked(i) || !item.Loaded()) continue;
        const bool soldOut = stock.CheckSoldOut(save, i);
        // Ends by setting the colour back to white, so the label below is not greyed.
        item.Draw(i == HighlightedPowerup, soldOut);
        if (!soldOut) continue;
        if (SoldOutLabelImage) SoldOutLabelImage->Draw(item.CentreX(), item.CentreY());
        if (Resources.FontAbadiSmallPlain) {
            r.setColor(0, 0, 0);
            Resources.FontAbadiSmallPlain->DrawAligned(Resources.TextOrKey("Sold Out"), item.CentreX(),
                                                       item.CentreY() - 13.0f, 1,
                                                       {.RoundX = true, .RoundY = true});
            r.setColor(255, 255, 255);
        }
    }
    // A second pass, so that no package drawn later covers a neighbour's note.
    for (int i = 0; i < shop::PowerupCount; ++i)
        if (stock.Stocked(i) && stock.NewPow[std::size_t(i)] == 1)
            Items[std::size_t(i)].DrawNewNote(Resources, stock.NewPowLevel[std::size_t(i)]);
}
