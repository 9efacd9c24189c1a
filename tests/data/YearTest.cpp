// The calendar file as built into Data/levels: the game's five checks, one line for every
// day, and a year that a player can walk from the first day to the last special day.
#include "DataFiles.h"

#include <gtest/gtest.h>

#include "flow/campaign/ShopPrices.h"

#include <array>
#include <map>
#include <set>

using namespace fndata;

namespace {

constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int dayOfYear(int month, int day) {
    int d = day;
    for (int m = 1; m < month; ++m)
        d += kMonthDays[std::size_t(m - 1)];
    return d;
}

struct Year {
    std::array<std::array<int, 31>, 12> patient{}, salesman{};
    std::vector<std::pair<int, int>> deliveries; // power-up, level
    std::vector<int> perVisit;
    int patientDays = 0, salesmanDays = 0, visitSum = 0;
    std::vector<std::string> errors;
    std::set<int> linesSeen; // day of year of every line
};

// Reads the year file as the calendar does, noting what the game would not catch.
Year readYear() {
    Year y;
    std::vector<std::string> L;
    if (!readLines(dataDir() / "levels" / "year.csv", L)) {
        y.errors.push_back("year.csv is missing");
        return y;
    }
    int month = 0;
    for (std::size_t i = 1; i < L.size(); ++i) {
        if (L[i].compare(0, 3, "END") == 0) break;
        auto f = splitOn(L[i], ',');
        f.resize(7);
        if (!f[4].empty()) month = parseInt(f[4]);
        int day = parseInt(f[0]);
        if (month < 1 || month > 12 || day < 1 || day > kMonthDays[std::size_t(month - 1)]) {
            y.errors.push_back("line " + std::to_string(i + 1) + " has no valid date");
            continue;
        }
        if (!y.linesSeen.insert(dayOfYear(month, day)).second)
            y.errors.push_back("day listed twice: line " + std::to_string(i + 1));
        bool p = f[2] == "Y", s = f[3] == "Y";
        y.patient[std::size_t(month - 1)][std::size_t(day - 1)] = p;
        y.salesman[std::size_t(month - 1)][std::size_t(day - 1)] = s;
        y.patientDays += p;
        y.salesmanDays += s;
        if (!f[5].empty()) {
            auto d = splitOn(f[5], ' ');
            y.deliveries.emplace_back(parseInt(d[0]), d.size() > 1 ? parseInt(d[1]) : 0);
            if (!s)
                y.errors.push_back("a delivery on a day without the salesman: line " + std::to_string(i + 1));
        }
        if (!f[6].empty()) {
            y.perVisit.push_back(parseInt(f[6]));
            y.visitSum += y.perVisit.back();
        }
    }
    return y;
}

// What curing a disease pays a player who only meets the goals: the cure bonus, plus 10
// for every gunk layer and every bug of its levels.
std::vector<long> diseasePay() {
    std::vector<long> pay;
    std::vector<std::string> cat;
    readLines(dataDir() / "levels" / "All Diseases.csv", cat);
    for (std::size_t i = 1; i < cat.size(); ++i) {
        auto f = splitOn(cat[i], ',');
        long p = f.size() > 1 ? parseInt(f[1]) : 0;
        std::vector<std::string> d;
        readLines(dataDir() / "levels" / "diseases" / (f[0] + ".properties"), d);
        for (std::size_t k = 2; k < d.size(); k += 3) {
            std::vector<std::string> L;
            readLines(dataDir() / "levels" / "layouts" / d[k], L);
            if (d[k].size() > 4 && d[k].substr(d[k].size() - 4) == ".txt" && L.size() > 5) {
                p += 10L * (parseInt(valueOf(L[4])) + parseInt(valueOf(L[5])));
            } else if (L.size() > 5) {
                p += 10L * parseInt(L[5]);
                for (std::size_t j = 9; j < L.size() && L[j] != "PieceList"; ++j)
                    p += L[j].rfind("1 ", 0) == 0 ? 10 : 0;
            }
        }
        pay.push_back(p);
    }
    return pay;
}

int diseaseCount() {
    std::vector<std::string> L;
    readLines(dataDir() / "levels" / "All Diseases.csv", L);
    return L.empty() ? 0 : int(L.size()) - 1;
}

bool special(const Year& y, int doy) {
    int m = 0;
    while (doy > kMonthDays[std::size_t(m)])
        doy -= kMonthDays[std::size_t(m++)];
    return y.patient[std::size_t(m)][std::size_t(doy - 1)] ||
           y.salesman[std::size_t(m)][std::size_t(doy - 1)];
}

// The calendar's next special day: the rest of the month after d, then the next month.
int nextSpecial(const Year& y, int d) {
    int next = d + 1;
    if (next > 365) return -1;
    int m = 1, rest = next;
    while (rest > kMonthDays[std::size_t(m - 1)])
        rest -= kMonthDays[std::size_t(m++ - 1)];
    int end = dayOfYear(m, kMonthDays[std::size_t(m - 1)]);
    if (m < 12) end = dayOfYear(m + 1, kMonthDays[std::size_t(m)]);
    for (int t = next; t <= end; ++t)
        if (special(y, t)) return t;
    return -1;
}

TEST(Year, PassesTheCalendarsOwnChecks) {
    Year y = readYear();
    EXPECT_TRUE(y.errors.empty()) << y.errors.front();
    EXPECT_EQ(y.patientDays, diseaseCount()) << "one patient day per disease";
    EXPECT_EQ(y.salesmanDays, 24);
    EXPECT_EQ(y.deliveries.size(), 24u);
    EXPECT_EQ(y.visitSum, 24);
    EXPECT_EQ(y.perVisit.size(), 24u);
}

TEST(Year, ListsEveryDayOnceAndNoDayIsBothKinds) {
    Year y = readYear();
    EXPECT_EQ(y.linesSeen.size(), 365u);
    for (int m = 0; m < 12; ++m)
        for (int d = 0; d < 31; ++d)
            EXPECT_FALSE(y.patient[m][d] && y.salesman[m][d]) << m + 1 << "/" << d + 1;
}

TEST(Year, DeliversEveryPowerupLevelOnceAndInOrder) {
    Year y = readYear();
    std::set<std::pair<int, int>> seen;
    std::array<int, 8> stocked{};
    for (auto [p, l] : y.deliveries) {
        ASSERT_TRUE(p >= 0 && p < 8 && l >= 1 && l <= 3) << p << " " << l;
        EXPECT_TRUE(seen.insert({p, l}).second) << "power-up " << p << " level " << l << " delivered twice";
        EXPECT_EQ(stocked[std::size_t(p)], l - 1)
            << "power-up " << p << " level " << l << " before level " << l - 1;
        stocked[std::size_t(p)] = l;
    }
    EXPECT_EQ(seen.size(), 24u);
}

// Walking the year as a player does: from day 1 the calendar always finds the next
// special day, the first visit brings the syringe on day 6, and what the salesman brings
// is never dearer, at the shop's own prices, than the cash the cured diseases have paid
// by then.
TEST(Year, CanBeWalkedAndTheShopFitsTheCash) {
    Year y = readYear();
    std::vector<long> cash = diseasePay();

    int day = 1, cured = 0, visits = 0, specials = 0;
    long earned = 0, owedByVisits = 0;
    while ((day = nextSpecial(y, day)) != -1) {
        ++specials;
        int m = 1, rest = day;
        while (rest > kMonthDays[std::size_t(m - 1)])
            rest -= kMonthDays[std::size_t(m++ - 1)];
        if (y.patient[std::size_t(m - 1)][std::size_t(rest - 1)]) {
            ASSERT_LT(cured, int(cash.size()));
            earned += cash[std::size_t(cured++)];
        } else {
            if (visits == 0) {
                EXPECT_EQ(day, 6) << "the first visit must be on day 6, when the shop insists on the syringe";
                ASSERT_FALSE(y.deliveries.empty());
                EXPECT_EQ(y.deliveries[0], std::make_pair(0, 1)) << "the syringe comes on the first visit";
            }
            int n = visits < int(y.perVisit.size()) ? y.perVisit[std::size_t(visits)] : 0;
            for (int k = 0; k < n && owedByVisits < 24; ++k) {
                auto [p, l] = y.deliveries[std::size_t(owedByVisits++)];
                const int price = shop::PriceOf(p, l);
                EXPECT_LE(price, earned) << "visit " << visits + 1 << " offers a " << price
                                         << " item before the player can have earned it";
            }
            ++visits;
        }
    }
    EXPECT_EQ(specials, y.patientDays + y.salesmanDays) << "a special day is out of the calendar's reach";
    long all = 0;
    for (int p = 0; p < shop::PowerupCount; ++p)
        for (int l = 1; l <= shop::Levels; ++l)
            all += shop::PriceOf(p, l);
    EXPECT_LE(all, earned) << "a thorough player should be able to own every tool by the end";
    EXPECT_EQ(cured, diseaseCount());
    EXPECT_EQ(visits, 24);
}

} // namespace
