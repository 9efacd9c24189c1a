#pragma once
// The salesman's price list and where each package lies in the briefcase, by power-up
// number. Plain tables without dependencies, so that the data set's own checks of the
// year can weigh the deliveries against the same prices the shop asks.
#include <array>

namespace shop {

constexpr int PowerupCount = 8;
constexpr int Levels = 3;

constexpr std::array<int, PowerupCount> ShopItemX = {-11, 362, 238, 310, 422, 186, 230, 23};
constexpr std::array<int, PowerupCount> ShopItemY = {144, 225, 339, 123, 99, 222, 4, 290};
constexpr std::array<int, PowerupCount> ShopPricesLevel1 = {500,   2500,  6000,  10000,
                                                            16000, 30000, 20000, 20000};
constexpr std::array<int, PowerupCount> ShopPricesLevel2 = {8000,  30000, 25000, 20000,
                                                            18000, 30000, 22500, 20000};
constexpr std::array<int, PowerupCount> ShopPricesLevel3 = {15000, 40000, 30000, 30000,
                                                            20000, 30000, 25000, 20000};

// The price of power-up `number` at `level` (1 to 3); 0 for anything else.
constexpr int PriceOf(int number, int level) {
    if (number < 0 || number >= PowerupCount) return 0;
    const auto i = static_cast<std::size_t>(number);
    switch (level) {
    case 1:
        return ShopPricesLevel1[i];
    case 2:
        return ShopPricesLevel2[i];
    case 3:
        return ShopPricesLevel3[i];
    default:
        return 0;
    }
}

} // namespace shop
