/*
 * Works out what the salesman delivers, offers and sells, on save data handed in with each call.
 * UnlockNextPow raises the stocked levels in the save; SetDisplayLevels then copies them here and
 * derives the level offered. The stock, sold-out, price and buying rules read those copies, so
 * SetDisplayLevels has to run after a delivery and before any of them. Buy and GiveSyringe refresh
 * the copies themselves once the save has changed.
 */
#include "flow/campaign/ShopStock.h"

#include <algorithm>

#include "flow/campaign/YearFile.h"
#include "flow/save/SaveData.h"

namespace {

constexpr std::size_t kSyringe = 0; // power-up 0

bool validNumber(int i) {
    return i >= 0 && i < shop::PowerupCount;
}

// The owned level counted from 1; 0 when not owned.
int ownedLevel(const TSaveData& save, int i) {
    const auto n = std::size_t(i);
    // The save counts levels from 0 beside a separate unlocked flag, so an unlocked power-up with
    // a saved level of 0 is owned at level 1.
    return save.PowerupUnlocked[n] != 0 ? save.PowerupLevels[n] + 1 : 0;
}

} // namespace

int SalesmanDaysUpTo(int dayOfYear) {
    int count = 0;
    for (int d = 1; d <= std::min(dayOfYear, kDaysInYear); ++d) {
        const int month = MonthFromDayOfYear(d, 0), day = DayOfMonthFromDayOfYear(d, 0);
        if (month >= 1 && day >= 1 && SalesmanDays[std::size_t(month - 1)][std::size_t(day - 1)] != 0)
            ++count;
    }
    return count;
}

void TShopStock::ClearNewPow() {
    NewPow.fill(0);
    NewPowLevel.fill(0);
}

int TShopStock::UnlockNextPow(TSaveData& save, bool phoneCall) {
    PastTheTable = false;
    if (phoneCall) return 0;
    // Tested before the loop moves ShopDay, so the visit that brings the last delivery does not
    // yet count as past the table.
    PastTheTable = save.ShopDay >= kSalesmanDays;
    // What the salesman days up to today owe: a day that went to the office (a patient
    // day too) is delivered now, and a visit made again on the same day brings nothing twice.
    const int visits = std::min(kSalesmanDays, SalesmanDaysUpTo(save.CalendarDateCurrent));
    int delivered = 0;
    // ShopDay counts the visits already delivered and ShopPowerupDelivery is the place in the flat
    // delivery lists; both stay in the save and move on together. With ShopDay 2 and 4 visits
    // owed, the counts at 2 and 3 are delivered.
    for (; save.ShopDay < visits; ++save.ShopDay) {
        const int count = DeliveriesPerVisit[std::size_t(save.ShopDay)];
        for (int k = 0; k < count && save.ShopPowerupDelivery < kDeliveries;
             ++k, ++save.ShopPowerupDelivery) {
            const auto n = std::size_t(save.ShopPowerupDelivery);
            const int p = DeliveryPowerups[n], level = DeliveryLevels[n];
            // A skipped entry still uses up its place, because continue runs both increments.
            if (!validNumber(p) || level < 1 || level > shop::Levels) continue;
            NewPow[std::size_t(p)] = 1;
            NewPowLevel[std::size_t(p)] = level;
            save.ShopPowerupsUnlocked[std::size_t(p)] = level;
            ++delivered;
        }
    }
    return delivered;
}

void TShopStock::SetDisplayLevels(const TSaveData& save) {
    for (int i = 0; i < shop::PowerupCount; ++i) {
        const auto n = std::size_t(i);
        const int s = save.ShopPowerupsUnlocked[n];
        if (s <= 0) {
            PowerupLevels[n] = DisplayLevels[n] = 0;
            continue;
        }
        PowerupLevels[n] = s;
        const int o = ownedLevel(save, i);
        // Levels are offered one at a time. Stock 3 with level 1 owned offers 2; with 2 owned it
        // offers 3; with 3 owned the offer stays 3, which CheckSoldOut reads as sold out.
        DisplayLevels[n] = s < o ? o : o < s - 1 ? o + 1 : s;
    }
}

bool TShopStock::Stocked(int i) const {
    return validNumber(i) && PowerupLevels[std::size_t(i)] > 0;
}

bool TShopStock::CheckSoldOut(const TSaveData& save, int i) const {
    if (!validNumber(i) || save.PowerupUnlocked[std::size_t(i)] == 0) return false;
    return ownedLevel(save, i) >= DisplayLevels[std::size_t(i)];
}

int TShopStock::GetPrice(int i) const {
    return validNumber(i) ? shop::PriceOf(i, DisplayLevels[std::size_t(i)]) : 0;
}

bool TShopStock::CanBuy(const TSaveData& save, int i) const {
    return Stocked(i) && !CheckSoldOut(save, i) && GetPrice(i) <= save.TotalCash;
}

bool TShopStock::Buy(TSaveData& save, int i) {
    if (!CanBuy(save, i)) return false;
    // The level and the price are taken before SetDisplayLevels moves the offer on to the next
    // level; read afterwards, they would belong to that next level.
    const int level = DisplayLevels[std::size_t(i)];
    save.AddCash(-GetPrice(i));
    save.BuyPowerup(i, level);
    SetDisplayLevels(save);
    NotePurchase(i, level);
    return true;
}

bool TShopStock::DeliveryTaken(const TSaveData& save, int i) const {
    return validNumber(i) && NewPow[std::size_t(i)] == 1 &&
           ownedLevel(save, i) == PowerupLevels[std::size_t(i)];
}

TShopLeave TShopStock::CheckLeave(const TSaveData& save) const {
    if (save.CalendarDateCurrent != ForcedSyringeDay || save.PowerupUnlocked[kSyringe] != 0)
        return TShopLeave::Leave;
    return CanBuy(save, 0) ? TShopLeave::ForceSyringe : TShopLeave::GiveSyringe;
}

void TShopStock::GiveSyringe(TSaveData& save) {
    if (save.PowerupUnlocked[kSyringe] != 0) return;
    save.BuyPowerup(0, 1);
    SetDisplayLevels(save);
    NotePurchase(0, 1);
}

void TShopStock::Kill() {
    PowerupLevels.fill(0);
    DisplayLevels.fill(0);
}

void TShopStock::NotePurchase(int i, int level) {
    // "None" stands until the first purchase. Buying power-up 0 at level 1 and then power-up 2 at
    // level 2 gives "POW1 LEV1 / POW3 LEV2".
    if (PowerupsBought == "None") PowerupsBought.clear();
    if (!PowerupsBought.empty()) PowerupsBought += " / ";
    PowerupsBought += "POW" + std::to_string(i + 1) + " LEV" + std::to_string(level);
}
