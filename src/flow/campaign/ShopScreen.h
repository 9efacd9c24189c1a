#pragma once
// The travelling salesman's shop: he slides in beside his open briefcase, delivers
// what the year file brings on this visit, and sells the power-ups and their upgrades
// for the player's cash. A visit comes from the calendar and returns to it; a phone
// call comes from the office, delivers nothing and returns there.
#include <memory>

#include "app/GameImage.h"
#include "flow/campaign/ShopBriefcase.h"
#include "flow/campaign/ShopStock.h"
#include "flow/campaign/ShopToolTip.h"
#include "toolkit/Animation.h"
#include "ui/DialogOK.h"
#include "ui/WidgetScreen.h"

class TButton;
class TMenu;
class TResources;

class TShopScreen : public TWidgetScreen {
  public:
    static constexpr int CASHBOX_X = 621, CASHBOX_Y = 13;
    static constexpr int SALESMAN_X = 634, SALESMAN_Y = 415;
    static constexpr int SlideMs = 400;

    explicit TShopScreen(const TResources& resources)
        : Resources(resources), Briefcase(resources), ToolTip(resources) {
        name = "shop";
    }

    // Owned by who makes the screens; the panels read it too.
    const TResources& Resources;

    // Where the shop leads: the calendar after a visit, the office after a phone call.
    // Until a screen is given, the title screen stands in for it.
    TScreen* Calendar = nullptr;
    TScreen* Office = nullptr;
    TScreen* Title = nullptr;

    int MenuX = 642, MenuY = 383;
    // Reached by phone from the office; whoever phones sets it, and it is cleared as the
    // shop is left, so any other way in is a visit.
    bool PhoneCall = false;
    // For scripts: once the salesman rests, the window places of the packages and of the
    // buttons are printed.
    bool ReportPlaces = false;

    TShopStock Stock;
    TShopBriefcase Briefcase;
    TShopToolTip ToolTip;
    TGameImagePtr CashBoxImage, SalesmanImage;
    std::unique_ptr<TDialogOK> DialogOK;
    TAnimationPtr SlideAnim;
    TMenu* Menu = nullptr;

    // The salesman's visit on a salesman day.
    bool Visit();
    // The office's phone: the same stock, no delivery, back to the office.
    bool CallSalesMan();

    void Load() override;
    void Start() override;
    void Draw() override;
    void Kill() override;

    // One tick with the given input (Logic captures it from the framework).
    void Manage(TInputSnapshot& input) override;

    int UnlockNextPow();
    void SetDisplayLevels();
    bool CheckSoldOut(int i) const;
    int GetPrice(int i) const;
    // True when item `i` was paid for.
    bool Buy(int i);
    // The buy button follows whether the selected item can be bought; true when it can.
    bool EnableBuyButton();
    // True when the pointer clicked an item.
    bool CollidePowerups(TInputSnapshot& input, bool sound);
    void SetItemText();
    void SetInstructionsText();
    float GetSlideOffset() const;
    void PositionComponents();
    // True when the shop is left; false while a fade runs or the salesman holds the player.
    bool Close();

    // Where leaving leads now.
    TScreen* LeaveTo() const;
    TButton* BuyButton() const;

  private:
    void PlaySound(const char* name) const;
    void ReportPlacesOnce();
    bool Reported = false;
};
