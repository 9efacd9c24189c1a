/*
 * Runs a visit to the shop, from the delivery in Load to the saved departure in Close. Visit and
 * CallSalesMan note how the shop was reached before the screen changes, and that choice later
 * steers the delivery, the texts and the way out. Each tick of Manage moves the slide, then lets
 * an open dialog hold everything else back, then handles buttons, packages and purchases. The
 * rules of stock and price are asked of Stock, which works on SaveData; the selection lives in
 * Briefcase.ClickedPowerup, and the buy button and tooltip are refreshed from it after clicks and
 * purchases.
 */
#include "flow/campaign/ShopScreen.h"

#include <cstdio>

#include "app/BitmapFont.h"
#include "app/ChannelArray.h"
#include "app/DevSeams.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "flow/campaign/YearFile.h"
#include "flow/save/GameDialogs.h"
#include "flow/save/LogEvents.h"
#include "flow/save/MoneyText.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "platform/Backend.h"
#include "ui/Button.h"
#include "ui/Menu.h"

namespace {

constexpr int kEsc = 27;

} // namespace

// PhoneCall is set before the change, as Load already reads it, and only when no fade runs, so a
// request made during a fade cannot alter how a visit under way ends.
bool TShopScreen::Visit() {
    if (Game.Fading()) return false;
    PhoneCall = false;
    return Game.ChangeScreen(this, {.FadeMusic = true});
}

bool TShopScreen::CallSalesMan() {
    if (Game.Fading()) return false;
    PhoneCall = true;
    return Game.ChangeScreen(this, {.FadeMusic = true});
}

TScreen* TShopScreen::LeaveTo() const {
    TScreen* to = PhoneCall ? Office : Calendar;
    return to ? to : Title;
}

TButton* TShopScreen::BuyButton() const {
    return Menu ? Menu->FindButton("buy") : nullptr;
}

void TShopScreen::PlaySound(const char* name) const {
    if (!Game.Audio.Channels) return;
    if (TGameSoundPtr sound = Resources.SoundOrNull(name))
        Game.Audio.Channels->PlayGameSound(*sound, nullptr, 1.0f, 0.0f);
}

void TShopScreen::Load() {
    Game.Audio.MusicLoad("Shop.ogg", 1);
    ImageLoad("briefcase/briefcase.png", 0, 1);

    Stock.ClearNewPow();
    // The order matters: the delivery can change the stock, and LoadPowerups loads pictures just
    // for what is stocked by then.
    UnlockNextPow();
    SetDisplayLevels();
    Briefcase.LoadPowerups(Stock);

    CashBoxImage = TGameImage::Create(Game.ImagePath + "Briefcase/cash_box.png", 0, 0);
    SalesmanImage = TGameImage::Create(Game.ImagePath + "Briefcase/salesman.png", 0, 0);
    ToolTip.Load();
    Briefcase.InitCollideObjects();

    auto menu = TMenu::Create("buttonMO", "buttonclick", 0.0f, 0.0f, 10);
    if (TButton* ok = AddMenuOKButton(Resources, *menu, Resources.TextOrKey("Button Done")))
        ok->MoveBy(165.0f, 6.0f);
    if (TButton* buy = menu->AddQuick("buttonsmall", "buy")) {
        buy->LoadMouseClick("buttonsmall_down", 350);
        buy->SetFixedGlowOnMO(0.3f, 0.008f, 0);
        StyleDialogButton(Resources, *buy, Resources.TextOrKey("Button Buy"));
        buy->MoveTo(float(MenuX), float(MenuY));
        buy->Active = 0;
    }
    Menu = &AddWidget(std::move(menu));

    SlideAnim = TAnimation::Create(SlideMs, {.LeaveActive = true});
    Game.FadeMusic = false;
}

void TShopScreen::Start() {
    TWidgetScreen::Start();
    Reported = false;
    Game.Audio.MusicPlay(1, 0);
    Briefcase.ClickedPowerup = -1;
    // Finds the package already under the pointer without a sound. The button hits are emptied so
    // that the click that led here does not choose a package.
    TInputSnapshot settle;
    settle.Capture();
    settle.ButtonHits = {};
    CollidePowerups(settle, false);
    Stock.PowerupsBought = "None";
    SetInstructionsText();
    SlideAnim->Start();
    PositionComponents();
    Game.IgnoreEscapeKey = true; // Esc is "Done" here, handled below
    Game.GameFade.FadeIn(Game.DefaultFadeTime);
}

void TShopScreen::Manage(TInputSnapshot& input) {
    if (!Menu) return;
    if (SlideAnim) SlideAnim->Manage();
    PositionComponents();
    if (DialogOK) {
        if (DialogOK->Manage(input) == 0) {
            Menu->ManageInactive();
            return;
        }
        DialogOK->Kill();
        DialogOK.reset();
        // The input that closed the dialog is used up, so it cannot also press a button or choose
        // a package. The menu still gets its tick, without sound, and a click left on "ok" is
        // dropped, or the shop could close on the next tick.
        input.TakeAll();
        Menu->ManageNoSound(input, 0.0f, 0.0f);
        if (TButton* ok = Menu->FindButton("ok")) ok->ClearClick();
        return;
    }
    ReportPlacesOnce();
    Menu->Manage(input);
    Briefcase.ManageFlashers();
    // Before the buy check: choosing another package clears the button's click, so an earlier
    // press does not buy the newly chosen one.
    CollidePowerups(input, true);
    if (Menu->Clicked("buy") == 1) Buy(Briefcase.ClickedPowerup);
    // Esc calls Close itself besides clicking the button, so the button's own click is checked
    // only without Esc, and Close runs at most once a tick.
    if (input.KeyHit(kEsc)) {
        if (TButton* ok = Menu->FindButton("ok")) ok->SimulateClick();
        Close();
    } else if (Menu->Clicked("ok") == 1) {
        Close();
    }
}

void TShopScreen::ReportPlacesOnce() {
    // Waits for the slide to end, because the buy button moves with it and its place would be
    // wrong before.
    if (!ReportPlaces || Reported || GetSlideOffset() != 0.0f || !plat::hasBackend()) return;
    Reported = true;
    const auto place = [](float x, float y) {
        float wx = 0.0f, wy = 0.0f;
        plat::backend().window().toWindow(x, y, wx, wy);
        return " " + std::to_string(int(wx)) + " " + std::to_string(int(wy));
    };
    for (int i = 0; i < shop::PowerupCount; ++i) {
        const TShopItem& item = Briefcase.Items[std::size_t(i)];
        if (!Stock.Stocked(i) || !item.Loaded()) continue;
        DevSeams().Line("package " + std::to_string(i) + place(item.CentreX(), item.CentreY()));
    }
    for (const char* button : {"ok", "buy"}) {
        const TButton* b = Menu->FindButton(button);
        if (!b) continue;
        DevSeams().Line(std::string("button ") + button +
                        place(b->x + b->offx + float(b->w) / 2.0f, b->y + b->offy + float(b->h) / 2.0f));
    }
    DevSeams().Line("shop ready");
}

int TShopScreen::UnlockNextPow() {
    // Copied before the call, which may change them in SaveData; the profile is written only if
    // one of them did change.
    const int shopDay = SaveData.ShopDay, delivery = SaveData.ShopPowerupDelivery;
    const int delivered = Stock.UnlockNextPow(SaveData, PhoneCall);
    // What the visit brought is kept at once, with the purchases that follow.
    if (SaveData.ShopDay != shopDay || SaveData.ShopPowerupDelivery != delivery) SaveCurrentProfile();
    return delivered;
}

void TShopScreen::SetDisplayLevels() {
    Stock.SetDisplayLevels(SaveData);
}

bool TShopScreen::CheckSoldOut(int i) const {
    return Stock.CheckSoldOut(SaveData, i);
}

int TShopScreen::GetPrice(int i) const {
    return Stock.GetPrice(i);
}

// When the stock refuses, nothing is saved or played. After a purchase the button and text are
// worked out again, since the cash, and what the package offers next, may have changed.
bool TShopScreen::Buy(int i) {
    if (!Stock.Buy(SaveData, i)) return false;
    PlaySound("Buy");
    if (Stock.DeliveryTaken(SaveData, i)) Briefcase.ReleaseFlasher(i);
    // Kept at once: a game closed or killed in the shop keeps what was paid for.
    SaveCurrentProfile();
    EnableBuyButton();
    SetItemText();
    return true;
}

bool TShopScreen::EnableBuyButton() {
    TButton* buy = BuyButton();
    if (!buy) return false;
    buy->Active = Stock.CanBuy(SaveData, Briefcase.ClickedPowerup) ? 1 : 0;
    if (buy->Active == 0) buy->ClearClick();
    return buy->Active != 0;
}

// Returns true for a click on the package already chosen too; that refreshes the button and text
// but makes no click sound.
bool TShopScreen::CollidePowerups(TInputSnapshot& input, bool sound) {
    const TShopPointer found = Briefcase.CollidePowerups(input, Stock);
    if (found.NewHighlight && sound) PlaySound("ShopMouseOver");
    if (!found.Clicked) return false;
    EnableBuyButton();
    SetItemText();
    if (found.NewClick) {
        PlaySound("ShopItemClick");
        if (TButton* buy = BuyButton()) buy->ClearClick();
    }
    return true;
}

void TShopScreen::SetItemText() {
    const int c = Briefcase.ClickedPowerup;
    if (c >= 0 && Stock.Stocked(c)) {
        ToolTip.SetItemText(c, Stock.DisplayLevels[std::size_t(c)], SaveData.Timer == 0,
                            Briefcase.Items[std::size_t(c)].SmallImage);
        return;
    }
    SetInstructionsText();
    Briefcase.ClickedPowerup = -1;
}

void TShopScreen::SetInstructionsText() {
    ToolTip.SetInstructionsText(PhoneCall || Stock.PastTheTable, SaveData.ShopDay);
}

// The full way puts the bubble's left edge at the right edge of the screen. A ratio of 0.75 leaves
// a quarter of it, and 1 leaves nothing.
float TShopScreen::GetSlideOffset() const {
    if (!SlideAnim || !SlideAnim->Active) return 0.0f;
    return (1.0f - SlideAnim->GetRatioInvSine()) * float(ScreenWidth - TShopToolTip::SPEECHBUBBLE_X);
}

void TShopScreen::PositionComponents() {
    const float offset = GetSlideOffset();
    ToolTip.Position(offset);
    if (TButton* buy = BuyButton()) buy->MoveTo(float(MenuX) + offset, float(MenuY));
}

bool TShopScreen::Close() {
    // A fade still running would refuse the change and leave the shop saved but shown.
    if (Game.Fading()) return false;
    // Both syringe cases keep the player in the shop with a dialog and return false; Close has to
    // be asked for again afterwards. The first only tells the player, the second gives the syringe
    // and saves at once.
    switch (Stock.CheckLeave(SaveData)) {
    case TShopLeave::ForceSyringe:
        DialogOK = CreateSimpleOKDialog(Resources, Resources.TextOrKey("Force Syringe"), true);
        return false;
    case TShopLeave::GiveSyringe:
        // The player cannot pay for the syringe the salesman insists on: he gives it.
        Stock.GiveSyringe(SaveData);
        Briefcase.ReleaseFlasher(0);
        SaveCurrentProfile();
        EnableBuyButton();
        SetItemText();
        DialogOK = CreateSimpleOKDialog(Resources, Resources.TextOrKey("Free Syringe"), false);
        return false;
    case TShopLeave::Leave:
        break;
    }
    // A phone call leaves the calendar's target as it is. The target is set before the save so
    // that it is part of it.
    if (!PhoneCall) SaveData.CalendarDateTarget = GetDestinationDay(SaveData.CalendarDateCurrent);
    SaveCurrentProfile();
    LogEvent(TLogAction::ShopExited, Stock.PowerupsBought);
    Game.ChangeScreen(LeaveTo(), {.FadeMusic = true});
    return true;
}

void TShopScreen::Draw() {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    const float o = GetSlideOffset();
    DrawBackground();
    Briefcase.Draw(Stock, SaveData);

    if (CashBoxImage) CashBoxImage->Draw(float(CASHBOX_X), float(CASHBOX_Y));
    if (Resources.FontLoungyPlain) {
        r.setColor(0, 0, 0);
        const float w2 = CashBoxImage ? float(CashBoxImage->w) / 2.0f : 0.0f;
        Resources.FontLoungyPlain->DrawAligned(FormatMoney(std::to_string(SaveData.TotalCash)),
                                               float(CASHBOX_X) + w2, 16, 1,
                                               {.RoundX = true, .RoundY = true});
        Resources.FontLoungyPlain->DrawAligned(Resources.TextOrKey("Shop Cash"), 611, 16, 2,
                                               {.RoundX = true, .RoundY = true});
        Resources.FontLoungyPlain->DrawAligned(":", 618, 16, 2, {.RoundX = true, .RoundY = true});
        r.setColor(255, 255, 255);
    }

    if (SalesmanImage) SalesmanImage->Draw(float(SALESMAN_X) + o, float(SALESMAN_Y));
    ToolTip.Draw(o);
    const int c = Briefcase.ClickedPowerup;
    if (c >= 0 && Stock.Stocked(c)) {
        TShopToolTip::TPriceTag tag;
        tag.Price = GetPrice(c);
        tag.SoldOut = CheckSoldOut(c);
        // With 400 in cash a price of 500 is too dear; with exactly 500 it is not. A sold-out
        // package is never marked so.
        tag.TooDear = !tag.SoldOut && SaveData.TotalCash < tag.Price;
        ToolTip.DrawItem(o, Briefcase.Items[std::size_t(c)].SmallImage, tag);
    }
    ToolTip.DrawText();
    Menu->Draw();
    if (DialogOK) DialogOK->Draw();
    r.resetState();
}

void TShopScreen::Kill() {
    // AddWidget took the menu over, so the pointer is only dropped here; Manage does nothing while
    // it is null.
    Menu = nullptr;
    Briefcase.KillPowerups();
    Stock.Kill();
    ToolTip.Kill();
    CashBoxImage.reset();
    SalesmanImage.reset();
    if (DialogOK) DialogOK->Kill();
    DialogOK.reset();
    SlideAnim.reset();
    PhoneCall = false;
    TWidgetScreen::Kill();
}
