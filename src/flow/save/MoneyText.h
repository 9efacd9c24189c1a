#pragma once
// Amounts of cash as the player reads them: the region's currency symbol before the
// amount, or after it where that region writes it so; no space, no thousands separator.
#include <string>

// By Game.Region: 0 "$", 1 "€", 2 "¥", any other the empty text.
std::string GetCurrencySymbol();
// `amount` is already decimal text.
std::string FormatMoney(const std::string& amount);
