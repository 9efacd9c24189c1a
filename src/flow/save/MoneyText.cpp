/*
 * Decorates decimal text with a currency symbol picked from the game's region settings.
 */
#include "flow/save/MoneyText.h"

#include "app/Game.h"

std::string GetCurrencySymbol() {
    switch (Game.Region) {
    case 0:
        return "$";
    case 1:
        return "\u20AC";
    case 2:
        return "\u00A5";
    default:
        return "";
    }
}

std::string FormatMoney(const std::string& amount) {
    // With region 1, subregion 2 turns "250" into "250€", subregion 0 into "€250".
    const bool symbolAfter = Game.Region == 1 && (Game.SubRegion == 2 || Game.SubRegion == 3);
    return symbolAfter ? amount + GetCurrencySymbol() : GetCurrencySymbol() + amount;
}
