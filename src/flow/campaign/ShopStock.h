#pragma once
// What the salesman has in his case and what he lets the player take: the deliveries a
// visit brings by the year file, the level offered of each power-up, the prices, a sale
// and the note of this stay's purchases for the play-test log. It works on the save
// data it is given, so its rules can be checked without a screen.
#include <array>
#include <string>

#include "flow/campaign/ShopPrices.h"

class TSaveData;

// What leaving the shop meets on the day the salesman insists on the syringe.
enum class TShopLeave {
    Leave,        // nothing holds the player
    ForceSyringe, // the syringe is not owned and the player can pay for it: buy it first
    GiveSyringe,  // the syringe is not owned and cannot be bought: the salesman gives it
};

class TShopStock {
  public:
    static constexpr int ForcedSyringeDay = 6;

    std::array<int, shop::PowerupCount> PowerupLevels{}; // the stocked level, copied at SetDisplayLevels
    std::array<int, shop::PowerupCount> DisplayLevels{}; // the level offered, 0 when not stocked
    std::array<int, shop::PowerupCount> NewPow{};        // 1: delivered on this visit
    std::array<int, shop::PowerupCount> NewPowLevel{};   // the level delivered
    std::string PowerupsBought = "None";
    // This visit found the year's deliveries used up (a visit after the last salesman day).
    bool PastTheTable = false;

    void ClearNewPow();
    // The visit's deliveries (nothing on a phone call): what the year file assigns to the
    // salesman days up to today that have not delivered yet, in its order; nothing is read
    // past the tables. Returns the number of deliveries made.
    int UnlockNextPow(TSaveData& save, bool phoneCall);
    void SetDisplayLevels(const TSaveData& save);
    bool Stocked(int i) const;
    bool CheckSoldOut(const TSaveData& save, int i) const;
    int GetPrice(int i) const;
    // Stocked, not sold out and no dearer than the cash (equal is enough).
    bool CanBuy(const TSaveData& save, int i) const;
    // The sale of the offered level of power-up i: paid, owned, fully charged, the next
    // level offered and the purchase noted. False (and nothing changes) when it cannot
    // be bought.
    bool Buy(TSaveData& save, int i);
    // The delivery note of power-up i has done its work: the level delivered is owned.
    bool DeliveryTaken(const TSaveData& save, int i) const;
    TShopLeave CheckLeave(const TSaveData& save) const;
    // The salesman's gift of the syringe at level 1, fully charged, noted like a sale.
    void GiveSyringe(TSaveData& save);
    // No stock and no offers (the screen is left).
    void Kill();

  private:
    void NotePurchase(int i, int level);
};

// The number of salesman days of the year up to and including `dayOfYear`.
int SalesmanDaysUpTo(int dayOfYear);
