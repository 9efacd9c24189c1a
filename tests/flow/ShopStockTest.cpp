// The salesman's rules on plain save data: the level he offers of each power-up, sold
// out, the prices, a sale (cash, ownership, charge, the "new" mark, the purchase note),
// leaving on the day he insists on the syringe, and the deliveries of his visits by the
// year's tables, never read past their end.
#include "flow/campaign/ShopStock.h"

#include <gtest/gtest.h>

#include <string>

#include "board/Powerup.h"
#include "flow/campaign/YearFile.h"
#include "flow/save/SaveData.h"

namespace {

// A player who owns power-up `i` at `owned` (1 to 3; 0: not owned) and whose salesman
// stocks it at `stock`.
TSaveData playerWith(int i, int stock, int owned, int cash = 0) {
    TSaveData s;
    s.CalendarDateCurrent = 40;
    s.ShopPowerupsUnlocked[std::size_t(i)] = stock;
    if (owned > 0) {
        s.PowerupUnlocked[std::size_t(i)] = 1;
        s.PowerupLevels[std::size_t(i)] = owned - 1;
        s.PowsUnlocked = 1;
    }
    s.TotalCash = cash;
    return s;
}

TEST(ShopStock, OffersTheNextLevelUpToTheStockedOneAndKnowsWhenItIsSoldOut) {
    struct Case {
        int power, stock, owned;
        int offered;
        bool soldOut;
        int price;
    } cases[] = {
        {0, 0, 0, 0, false, 0},     // not stocked: nothing offered, no price
        {0, 1, 0, 1, false, 500},   // first level of the syringe
        {1, 3, 0, 1, false, 2500},  // a new customer starts at level 1 whatever is stocked
        {1, 3, 1, 2, false, 30000}, // stock 3, owned 1: level 2 at the level-2 price
        {1, 3, 2, 3, false, 40000}, // then level 3
        {1, 3, 3, 3, true, 40000},  // everything owned
        {2, 2, 1, 2, false, 25000}, // the next level is the stocked one
        {4, 1, 1, 1, true, 16000},  // owned up to the stock
        {5, 1, 3, 3, true, 30000},  // owned above the stock (an old save): still sold out
        {6, 2, 2, 2, true, 22500},  {7, 3, 1, 2, false, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("power-up " + std::to_string(c.power) + " stock " + std::to_string(c.stock) + " owned " +
                     std::to_string(c.owned));
        const TSaveData save = playerWith(c.power, c.stock, c.owned);
        TShopStock stock;
        stock.SetDisplayLevels(save);
        EXPECT_EQ(stock.DisplayLevels[std::size_t(c.power)], c.offered);
        EXPECT_EQ(stock.CheckSoldOut(save, c.power), c.soldOut);
        EXPECT_EQ(stock.GetPrice(c.power), c.price);
        EXPECT_EQ(stock.Stocked(c.power), c.stock > 0);
    }
}

TEST(ShopStock, CashEqualToThePriceBuysAndOneLessDoesNot) {
    for (const int cash : {499, 500, 501}) {
        TSaveData save = playerWith(0, 1, 0, cash);
        TShopStock stock;
        stock.SetDisplayLevels(save);
        const bool enough = cash >= 500;
        EXPECT_EQ(stock.CanBuy(save, 0), enough) << cash;
        EXPECT_EQ(stock.Buy(save, 0), enough) << cash;
        EXPECT_EQ(save.TotalCash, enough ? cash - 500 : cash);
        EXPECT_EQ(save.PowerupUnlocked[0], enough ? 1 : 0);
    }
}

TEST(ShopStock, StockThreeOwnedOneSellsLevelTwoThenThreeThenIsSoldOut) {
    TSaveData save = playerWith(3, 3, 1, 60000);
    TShopStock stock;
    stock.SetDisplayLevels(save);
    ASSERT_TRUE(stock.Buy(save, 3));
    EXPECT_EQ(save.TotalCash, 60000 - 20000);
    EXPECT_EQ(save.PowerupLevels[3], 1);
    EXPECT_EQ(stock.DisplayLevels[3], 3);
    EXPECT_EQ(stock.GetPrice(3), 30000);
    ASSERT_TRUE(stock.Buy(save, 3));
    EXPECT_EQ(save.PowerupLevels[3], 2);
    EXPECT_TRUE(stock.CheckSoldOut(save, 3));
    EXPECT_FALSE(stock.Buy(save, 3)) << "a sold-out package is not sold again";
    EXPECT_EQ(save.TotalCash, 10000);
    EXPECT_EQ(stock.PowerupsBought, "POW4 LEV2 / POW4 LEV3");
}

TEST(ShopStock, AFirstPurchaseIsNewAndOwnedFullyChargedAnUpgradeIsNotNew) {
    TSaveData save = playerWith(0, 1, 0, 100000);
    save.ShopPowerupsUnlocked[1] = 2;
    TShopStock stock;
    stock.SetDisplayLevels(save);

    ASSERT_TRUE(stock.Buy(save, 0));
    EXPECT_EQ(save.PowerupUnlocked[0], 1);
    EXPECT_EQ(save.PowsUnlocked, 1);
    EXPECT_EQ(save.PowerupLevels[0], 0);
    EXPECT_EQ(save.PowerupCharges[0], 100) << "the syringe at level 1 is fully charged";
    EXPECT_EQ(save.NewPowerup[0], 1);

    ASSERT_TRUE(stock.Buy(save, 1)); // the dropper's first level
    save.NewPowerup[1] = 0;          // its tip seen in a level
    ASSERT_TRUE(stock.Buy(save, 1)); // and its upgrade
    EXPECT_EQ(save.PowsUnlocked, 2) << "an upgrade is no new power-up";
    EXPECT_EQ(save.PowerupLevels[1], 1);
    EXPECT_EQ(save.PowerupCharges[1], TPowerup::GetMultipliedMaxCharge(1, 1));
    EXPECT_EQ(save.NewPowerup[1], 0) << "an upgrade is not marked new";
    EXPECT_EQ(save.TotalCash, 100000 - 500 - 2500 - 30000);
    EXPECT_EQ(stock.PowerupsBought, "POW1 LEV1 / POW2 LEV1 / POW2 LEV2");
}

TEST(ShopStock, NothingOutsideTheCaseIsSold) {
    TSaveData save = playerWith(2, 0, 0, 100000);
    TShopStock stock;
    stock.SetDisplayLevels(save);
    for (const int i : {-1, 2, 8}) {
        EXPECT_FALSE(stock.Buy(save, i)) << i;
        EXPECT_EQ(stock.GetPrice(i), 0) << i;
    }
    EXPECT_EQ(save.TotalCash, 100000);
    EXPECT_EQ(stock.PowerupsBought, "None");
}

TEST(ShopStock, OnDaySixTheSyringeIsBoughtOrGivenNeverLeftBehind) {
    struct Case {
        int day, cash, owned, stock;
        TShopLeave leave;
    } cases[] = {
        {6, 500, 0, 1, TShopLeave::ForceSyringe}, // can pay: buy it first
        {6, 499, 0, 1, TShopLeave::GiveSyringe},  // cannot pay: he gives it
        {6, 9999, 0, 0, TShopLeave::GiveSyringe}, // not in the case at all: he gives it too
        {6, 0, 1, 1, TShopLeave::Leave},          // owned already
        {7, 0, 0, 1, TShopLeave::Leave},          // any other day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + " cash " + std::to_string(c.cash));
        TSaveData save = playerWith(0, c.stock, c.owned, c.cash);
        save.CalendarDateCurrent = c.day;
        TShopStock stock;
        stock.SetDisplayLevels(save);
        EXPECT_EQ(stock.CheckLeave(save), c.leave);
        if (c.leave != TShopLeave::GiveSyringe) continue;
        stock.GiveSyringe(save);
        EXPECT_EQ(save.TotalCash, c.cash) << "a gift costs nothing";
        EXPECT_EQ(save.PowerupUnlocked[0], 1);
        EXPECT_EQ(save.PowerupCharges[0], 100);
        EXPECT_EQ(save.NewPowerup[0], 1);
        EXPECT_EQ(stock.CheckLeave(save), TShopLeave::Leave) << "the player may go now";
    }
}

// The year's tables for the deliveries: salesman days on the 6th of each month and on
// 1 to 12 December; visit n delivers n % 2 + 1 items, the last visits none, 24 in all.
class ShopDeliveries : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = {PatientDays, SalesmanDays, DeliveryPowerups, DeliveryLevels, DeliveriesPerVisit};
        PatientDays = {};
        SalesmanDays = {};
        for (int m = 0; m < 11; ++m)
            SalesmanDays[std::size_t(m)][5] = 1;
        for (int d = 0; d < 13; ++d)
            SalesmanDays[11][std::size_t(d)] = 1;
        int n = 0;
        for (int v = 0; v < kSalesmanDays; ++v) {
            const int count = n >= kDeliveries ? 0 : std::min(v % 2 + 1, kDeliveries - n);
            DeliveriesPerVisit[std::size_t(v)] = count;
            for (int k = 0; k < count; ++k, ++n) {
                DeliveryPowerups[std::size_t(n)] = n % 8;
                DeliveryLevels[std::size_t(n)] = n / 8 + 1;
            }
        }
    }
    void TearDown() override {
        PatientDays = saved.patient;
        SalesmanDays = saved.salesman;
        DeliveryPowerups = saved.powerups;
        DeliveryLevels = saved.levels;
        DeliveriesPerVisit = saved.perVisit;
    }
    struct {
        TDayTable patient, salesman;
        std::array<int, kDeliveries> powerups, levels;
        std::array<int, kSalesmanDays> perVisit;
    } saved;
};

TEST_F(ShopDeliveries, AVisitBringsItsDeliveriesAndAPhoneCallNone) {
    TSaveData save;
    save.CalendarDateCurrent = 6;
    TShopStock stock;
    EXPECT_EQ(stock.UnlockNextPow(save, true), 0);
    EXPECT_EQ(save.ShopDay, 0) << "a phone call is no visit";

    EXPECT_EQ(stock.UnlockNextPow(save, false), 1); // visit 1: one item
    EXPECT_EQ(save.ShopDay, 1);
    EXPECT_EQ(save.ShopPowerupDelivery, 1);
    EXPECT_EQ(save.ShopPowerupsUnlocked[0], 1);
    EXPECT_EQ(stock.NewPow[0], 1);
    EXPECT_EQ(stock.NewPowLevel[0], 1);
    EXPECT_EQ(stock.UnlockNextPow(save, false), 0) << "a visit made again that day brings nothing twice";
    EXPECT_EQ(save.ShopDay, 1);

    save.CalendarDateCurrent = 37; // 6 February
    stock.ClearNewPow();
    EXPECT_EQ(stock.UnlockNextPow(save, false), 2); // visit 2: two items
    EXPECT_EQ(save.ShopPowerupDelivery, 3);
    EXPECT_EQ(stock.NewPow[0], 0);
    EXPECT_EQ(stock.NewPow[1], 1);
    EXPECT_EQ(stock.NewPow[2], 1);
}

TEST_F(ShopDeliveries, ADeliverySetsTheStockLevelItDoesNotRaiseIt) {
    TSaveData save;
    save.CalendarDateCurrent = 6;
    save.ShopPowerupsUnlocked[0] = 3;
    TShopStock stock;
    stock.UnlockNextPow(save, false);
    EXPECT_EQ(save.ShopPowerupsUnlocked[0], 1);
}

TEST_F(ShopDeliveries, ASalesmanDayMissedForThePatientIsDeliveredAtTheNextVisit) {
    // 6 February is a patient day too: the calendar went to the office.
    PatientDays[1][5] = 1;
    TSaveData save;
    save.CalendarDateCurrent = 6;
    TShopStock stock;
    stock.UnlockNextPow(save, false);
    save.CalendarDateCurrent = 65; // 6 March
    stock.ClearNewPow();
    EXPECT_EQ(stock.UnlockNextPow(save, false), 2 + 1) << "visit 2's two items and visit 3's one";
    EXPECT_EQ(save.ShopDay, 3);
    EXPECT_EQ(save.ShopPowerupDelivery, 4);
    for (const int p : {1, 2, 3})
        EXPECT_EQ(stock.NewPow[std::size_t(p)], 1) << p;
}

TEST_F(ShopDeliveries, AfterTheLastSalesmanDayNothingIsReadPastTheTables) {
    TSaveData save;
    TShopStock stock;
    int delivered = 0;
    for (int visit = 0; visit < 30; ++visit) {
        save.CalendarDateCurrent = std::min(kDaysInYear, 6 + visit * 13);
        delivered += stock.UnlockNextPow(save, false);
        EXPECT_LE(save.ShopDay, kSalesmanDays);
        EXPECT_LE(save.ShopPowerupDelivery, kDeliveries);
    }
    EXPECT_EQ(delivered, kDeliveries);
    EXPECT_EQ(save.ShopDay, kSalesmanDays);
    EXPECT_TRUE(stock.PastTheTable);
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(save.ShopPowerupsUnlocked[std::size_t(p)], 3) << p;
}

TEST(ShopStock, CountsTheSalesmanDaysUpToADay) {
    const TDayTable before = SalesmanDays;
    SalesmanDays = {};
    SalesmanDays[0][5] = 1;   // 6 January
    SalesmanDays[1][0] = 1;   // 1 February
    SalesmanDays[11][30] = 1; // 31 December
    EXPECT_EQ(SalesmanDaysUpTo(5), 0);
    EXPECT_EQ(SalesmanDaysUpTo(6), 1);
    EXPECT_EQ(SalesmanDaysUpTo(32), 2);
    EXPECT_EQ(SalesmanDaysUpTo(364), 2);
    EXPECT_EQ(SalesmanDaysUpTo(365), 3);
    EXPECT_EQ(SalesmanDaysUpTo(999), 3);
    SalesmanDays = before;
}

} // namespace
