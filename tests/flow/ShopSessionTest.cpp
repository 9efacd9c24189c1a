// The shop on the built data set, headless, after the game's whole loading: a visit on
// the first salesman day delivers the syringe, a click on its package and on "Buy" sells
// it, the purchase is in the player's file at once and level play owns it fully charged;
// the salesman holds a player who can pay for the syringe on day 6 and gives it to one
// who cannot; a phone call delivers nothing and returns to the office.
#include "flow/campaign/ShopScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Game.h"
#include "app/Input.h"
#include "board/Powerup.h"
#include "flow/LoadingFixture.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "flow/campaign/YearFile.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "flow/save/SavedProgress.h"
#include "play/GameScreen.h"
#include "play/PlayProgress.h"
#include "support/GameScreenHost.h"
#include "support/InputSupport.h"
#include "support/PlayerState.h"
#include "toolkit/Profile.h"
#include "ui/Button.h"
#include "ui/Menu.h"

namespace fs = std::filesystem;
using testsupport::KeysHit;
using testsupport::PointerAt;

namespace {

constexpr int kEsc = 27, kEnter = 13;

class ShopSession : public flowtest::WholeGameSuite {
  protected:
    void SetUp() override {
        if (!Loaded()) GTEST_SKIP() << "the data set is not built or did not load";
        Game.ProfilePath = scratch_->folder() + "profiles/";
        fs::create_directories(Game.ProfilePath);
        ProfileCreateHook = InitSaveDataHook;
        InstallSavedProgress();
        shop = &Screens->ShopScreen;
        shop->Office = &office;
        shop->Calendar = &calendar;
        CreateProfile("Bea" + std::to_string(++players_));
        name = Game.ProfileName;
    }
    void TearDown() override {
        if (!Loaded()) return;
        if (Game.CurrentTScreen && Game.CurrentTScreen != &office && Game.CurrentTScreen != &calendar)
            Game.CurrentTScreen->Kill();
        shop->Office = shop->Calendar = nullptr;
        // A test that ends on its way out of the shop leaves no fade for the next to meet.
        Game.GameFade.Active = false;
        testsupport::LeaveScreensAndPlayer();
        ProfileCreateHook = nullptr;
        RemoveSavedProgress();
    }

  public:
    // The shop entered as the calendar or the office enter it, the salesman at rest.
    void open(bool phoneCall) {
        ASSERT_TRUE(phoneCall ? shop->CallSalesMan() : shop->Visit());
        Game.GameFade.Finish();
        Game.ScreenChange();
        ASSERT_EQ(Game.CurrentTScreen, shop);
        Game.GameFade.Finish(); // the fade-in
        for (int i = 0; i < 100; ++i)
            tick(PointerAt(-50, -50));
        ASSERT_EQ(shop->GetSlideOffset(), 0.0f);
    }
    void tick(TInputSnapshot in) { shop->Manage(in); }
    void click(float x, float y) {
        tick(PointerAt(x, y));
        tick(PointerAt(x, y, true));
        tick(PointerAt(x, y));
    }
    void clickPackage(int i) {
        const TShopItem& item = shop->Briefcase.Items[std::size_t(i)];
        ASSERT_TRUE(item.Loaded()) << "package " << i;
        click(item.CentreX(), item.CentreY());
    }
    void clickButton(const char* button) {
        const TButton* b = shop->Menu->FindButton(button);
        ASSERT_NE(b, nullptr) << button;
        click(b->x + b->offx + float(b->w) / 2, b->y + b->offy + float(b->h) / 2);
    }
    bool buyActive() const { return shop->BuyButton() && shop->BuyButton()->Active == 1; }
    // What the player's file holds: the game killed and the player loaded again.
    TSaveData saved() const { return flowtest::SavedPlayer(name); }

    static inline int players_ = 0;
    testsupport::TDestination office{"office"}, calendar{"calendar"};
    TShopScreen* shop = nullptr;
    std::string name;
};

TEST_F(ShopSession, APurchaseIsKeptAtOnceAndOwnedFullyChargedInLevelPlay) {
    SaveData.CalendarDateCurrent = 6; // the year's first salesman day
    SaveData.TotalCash = 600;
    open(false);
    EXPECT_EQ(SaveData.ShopDay, 1);
    EXPECT_EQ(SaveData.ShopPowerupsUnlocked[0], 1) << "the first visit brings the syringe";
    EXPECT_EQ(saved().ShopDay, 1) << "the delivery is kept as it is made";
    EXPECT_FALSE(buyActive()) << "nothing is clicked yet";

    clickPackage(0);
    EXPECT_EQ(shop->Briefcase.ClickedPowerup, 0);
    EXPECT_TRUE(buyActive());
    EXPECT_NE(shop->ToolTip.TextLabel->Text.find("Level 1:"), std::string::npos);
    clickButton("buy");
    EXPECT_EQ(SaveData.TotalCash, 100);
    EXPECT_TRUE(shop->CheckSoldOut(0));
    EXPECT_FALSE(buyActive()) << "a sold-out package cannot be bought again";

    const TSaveData disk = saved();
    EXPECT_EQ(disk.TotalCash, 100) << "the purchase is in the player's file before the shop is left";
    EXPECT_EQ(disk.PowerupUnlocked[0], 1);
    EXPECT_EQ(disk.PowerupCharges[0], 100);

    tick(KeysHit({kEsc}));
    EXPECT_EQ(shop->DialogOK, nullptr) << "the syringe is owned: nothing holds the player";
    EXPECT_EQ(Game.DestinationTScreen, &calendar);
    EXPECT_EQ(SaveData.CalendarDateTarget, GetDestinationDay(6));
    Game.GameFade.Finish();
    Game.ScreenChange();

    // Level play sees what was bought.
    PlayProgress().SetCurrentLevel(1);
    testsupport::TGameScreenHost host([] { return hb_; });
    host.Enter(Screens->GameScreen);
    EXPECT_EQ(PowerupStore().IsUnlocked(0), 1);
    EXPECT_EQ(PowerupStore().LevelOf(0), 0);
    ASSERT_NE(PowerupInSlot(0), nullptr);
    EXPECT_EQ(PowerupInSlot(0)->Charge(), 100);
    EXPECT_EQ(PowerupStore().IsNew(0), 1) << "the level shows the new power-up's tip";
}

TEST_F(ShopSession, OnDaySixTheSalesmanHoldsWhoCanPayAndGivesTheSyringeToWhoCannot) {
    SaveData.CalendarDateCurrent = 6;
    SaveData.TotalCash = 700;
    open(false);
    clickButton("ok");
    ASSERT_NE(shop->DialogOK, nullptr) << "the forced syringe's message";
    EXPECT_FALSE(Game.Fading()) << "the player stays";
    for (int i = 0; i < 400 && shop->DialogOK; ++i)
        tick(i % 2 ? KeysHit({kEnter}) : PointerAt(-50, -50));
    ASSERT_EQ(shop->DialogOK, nullptr);
    EXPECT_EQ(SaveData.PowerupUnlocked[0], 0) << "whoever can pay buys it";

    SaveData.TotalCash = 499;
    tick(KeysHit({kEsc}));
    ASSERT_NE(shop->DialogOK, nullptr) << "the salesman's gift is told";
    EXPECT_FALSE(Game.Fading());
    EXPECT_EQ(SaveData.PowerupUnlocked[0], 1);
    EXPECT_EQ(SaveData.PowerupCharges[0], 100);
    EXPECT_EQ(SaveData.TotalCash, 499);
    EXPECT_EQ(saved().PowerupUnlocked[0], 1) << "the gift is kept at once";
    for (int i = 0; i < 400 && shop->DialogOK; ++i)
        tick(i % 2 ? KeysHit({kEnter}) : PointerAt(-50, -50));
    ASSERT_EQ(shop->DialogOK, nullptr);
    tick(KeysHit({kEsc}));
    EXPECT_EQ(Game.DestinationTScreen, &calendar) << "with the syringe the player may go";
}

TEST_F(ShopSession, APhoneCallDeliversNothingAndReturnsToTheOfficeWithoutMovingTheCalendar) {
    SaveData.CalendarDateCurrent = 40;
    SaveData.CalendarDateTarget = 40;
    SaveData.ShopDay = 4;
    SaveData.ShopPowerupDelivery = 5;
    SaveData.ShopPowerupsUnlocked = {1, 1, 0, 1, 0, 0, 0, 0};
    SaveData.TotalCash = 2499;
    open(true);
    EXPECT_EQ(SaveData.ShopDay, 4);
    EXPECT_EQ(SaveData.ShopPowerupDelivery, 5);
    EXPECT_FALSE(shop->Briefcase.Items[2].Loaded()) << "only stocked packages are in the case";
    EXPECT_EQ(shop->ToolTip.TextLabel->Text, shop->Resources.TextOrKey("Shop Instructions Default"));

    clickPackage(1); // the dropper: 2500, one short
    EXPECT_EQ(shop->Briefcase.ClickedPowerup, 1);
    EXPECT_FALSE(buyActive()) << "one less than the price does not buy";
    clickButton("buy");
    EXPECT_EQ(SaveData.TotalCash, 2499);
    EXPECT_EQ(SaveData.PowerupUnlocked[1], 0);

    click(-40, 590); // outside the packages: the description stays
    EXPECT_EQ(shop->Briefcase.ClickedPowerup, 1);
    clickButton("ok");
    EXPECT_EQ(Game.DestinationTScreen, &office);
    EXPECT_EQ(SaveData.CalendarDateTarget, 40);
    Game.GameFade.Finish();
    Game.ScreenChange();
    EXPECT_FALSE(shop->PhoneCall) << "the calendar's way in, which says nothing, is a visit again";
}

} // namespace
