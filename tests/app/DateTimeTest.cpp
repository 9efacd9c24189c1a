// Dates: day numbers, weekdays, calendar arithmetic and the formatting patterns.
#include "app/DateTime.h"

#include <gtest/gtest.h>

namespace {

// Checks TDateTime against fixed answers: day numbers, weekdays, formatted text, sums, differences
// and parsed text. One helper builds a value from its parts, at midnight unless told otherwise,
// and another compares only the date. Where the time of day matters too, the debug text is
// compared, since it shows both. The last check takes the current time, so it can only test
// ranges.
TDateTime date(int y, int m, int d, int hh = 0, int nn = 0, int ss = 0) {
    TDateTime t;
    t.Set_DateTimeSerial(y, m, d, hh, nn, ss);
    return t;
}

bool sameDay(const TDateTime& a, const TDateTime& b) {
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

} // namespace

TEST(DateTime, EveryDateConvertsToItsDayNumberAndBack) {
    int lengths[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    long long previous = 0;
    for (int year : {1899, 1900, 1999, 2026}) {
        for (int month = 1; month <= 12; ++month) {
            // The table holds February's leap length, and one day comes off when the year does not
            // divide by 4. By this rule 1900 keeps 29 February, which the Gregorian calendar does
            // not have.
            int days = lengths[month] - (month == 2 && year % 4 != 0 ? 1 : 0);
            for (int day = 1; day <= days; ++day) {
                TDateTime d = date(year, month, day), back;
                long long j = TDateTime::Conv_Date2Julian(d);
                TDateTime::Conv_Julian2Date(j, back);
                ASSERT_TRUE(sameDay(d, back)) << year << "-" << month << "-" << day;
                // The listed years are not all neighbours, so 1 January is not compared with the
                // day before it. It still becomes `previous`, so 2 January is checked against it.
                if (previous != 0 && !(month == 1 && day == 1)) {
                    ASSERT_EQ(j, previous + 1);
                }
                previous = j;
            }
        }
    }
}

TEST(DateTime, NineteenHundredHasALeapDay) {
    TDateTime feb29 = date(1900, 2, 29), mar1 = date(1900, 3, 1), back;
    EXPECT_EQ(TDateTime::Conv_Date2Julian(mar1) - TDateTime::Conv_Date2Julian(feb29), 1);
    TDateTime::Conv_Julian2Date(TDateTime::Conv_Date2Julian(feb29), back);
    EXPECT_TRUE(sameDay(back, feb29));
    TDateTime t = date(2026, 1, 1, 7, 8, 9);
    TDateTime::Conv_Julian2Date(TDateTime::Conv_Date2Julian(feb29), t);
    EXPECT_EQ(t.Hour, 7) << "the time is not touched";
}

TEST(DateTime, WeekDays) {
    struct Case {
        TDateTime d;
        // Counted from Sunday as 0 to Saturday as 6, so Thursday 29 February 2024 is 4.
        int weekday;
    } cases[] = {
        {date(2026, 12, 13), 0}, // a Sunday
        {date(2026, 12, 12), 6}, // the Saturday before it
        {date(2026, 12, 15), 2}, {date(2024, 2, 29), 4}, {date(2000, 1, 1), 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDateTime::WeekDay(c.d), c.weekday) << c.d.Debug_DateText();
}

TEST(DateTime, PatternsAreRunsOfLetters) {
    TDateTime t = date(2026, 3, 7, 9, 5, 7);
    struct Case {
        // The length of a run picks the form, as in M for 3 and MMM for Mar, and a length without
        // a form gives no text. Other characters are copied, lower-case letters included. Minutes
        // are N, because M is the month.
        const char* pattern;
        const char* text;
    } cases[] = {
        {"YYYY-MM-DD HHNNSS screenshot.png", "2026-03-07 090507 screenshot.png"},
        {"YY", "26"},
        {"YYY", ""},
        {"Y", ""},
        {"YYYYY", ""},
        {"M", "3"},
        {"MMM", "Mar"},
        {"MMMM", "March"},
        {"D", "7"},
        {"DDD", "Sat"},
        {"DDDD", "Saturday"},
        {"H:N:S", "9:5:7"},
        {"HHH", ""},
        {"hh mm", "hh mm"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDateTime::Get_String(t, c.pattern), c.text) << c.pattern;
    // The number is fitted to the width from its right end: 2026 in two places keeps 26, and 5 in
    // three places is padded to 005.
    EXPECT_EQ(TDateTime::Get_String_Parser_Formater(2026, 2), "26");
    EXPECT_EQ(TDateTime::Get_String_Parser_Formater(5, 3), "005");
}

TEST(DateTime, AddingCarriesIntoTheNextUnit) {
    struct Case {
        // An unknown unit, such as X here, leaves the date as it was. For 25 months from November
        // 2026, two years lead to November 2028 and the last month to December.
        const char* unit;
        int amount;
        TDateTime from, to;
    } cases[] = {
        {"M", 1, date(2026, 11, 10), date(2026, 12, 10)},
        {"M", 2, date(2026, 11, 10), date(2027, 1, 10)},
        {"M", 25, date(2026, 11, 10), date(2028, 12, 10)},
        {"Y", 3, date(2026, 2, 1), date(2029, 2, 1)},
        {"D", 1, date(1900, 2, 28), date(1900, 2, 29)},
        {"D", 365, date(2026, 1, 1), date(2027, 1, 1)},
        {"N", 90, date(2026, 12, 31, 23, 45, 0), date(2027, 1, 1, 1, 15, 0)},
        {"H", 25, date(2026, 5, 5, 1, 2, 3), date(2026, 5, 6, 2, 2, 3)},
        {"S", 61, date(2026, 5, 5, 23, 59, 59), date(2026, 5, 6, 0, 1, 0)},
        {"X", 5, date(2026, 5, 5), date(2026, 5, 5)},
    };
    for (const auto& c : cases) {
        TDateTime r = TDateTime::Add(c.unit, c.amount, c.from);
        EXPECT_EQ(r.Debug_DateText(), c.to.Debug_DateText()) << c.unit << " " << c.amount;
    }
}

TEST(DateTime, DifferencesAndOrder) {
    TDateTime a = date(2026, 12, 31, 23, 0, 0), b = date(2027, 1, 1, 1, 30, 15);
    // The two moments are only 2 h 30 min 15 s apart, yet year, month and day each differ by 1
    // because midnight on New Year's Eve lies between them.
    EXPECT_EQ(TDateTime::Diff("Y", a, b), 1);
    EXPECT_EQ(TDateTime::Diff("M", a, b), 1);
    EXPECT_EQ(TDateTime::Diff("D", a, b), 1);
    EXPECT_EQ(TDateTime::Diff("H", a, b), 2);
    EXPECT_EQ(TDateTime::Diff("N", a, b), 150);
    // 2 * 3600 + 30 * 60 + 15 = 9015.
    EXPECT_EQ(TDateTime::Diff("S", a, b), 9015);
    EXPECT_EQ(TDateTime::Diff("Q", a, b), 0);
    EXPECT_LT(a.compare(b), 0);
    EXPECT_GT(b.compare(a), 0);
    EXPECT_LT(date(2026, 1, 1, 1).compare(date(2026, 1, 1, 2)), 0);
    EXPECT_EQ(a.compare(a), 0);
    auto copy = b.Copy(nullptr);
    EXPECT_EQ(copy->Debug_DateText(), "2027/1/1  1:30:15");
}

TEST(DateTime, TheLocalDateTextIsReadByItsColumns) {
    TDateTime t;
    t.Set_DateFromText("05 Dec 2026");
    EXPECT_EQ(t.Debug_DateText(), "2026/12/5  0:0:0");
    t.Set_DateFromText("21 Jan 1999");
    EXPECT_EQ(t.Month, 1);
    t.Set_DateFromText("14 Okt 2026");
    EXPECT_EQ(t.Month, 1) << "a month that is not English is January";
    t.Set_TimeFromText("09:05:07");
    // Packs the three parts into one number, 9 * 10000 + 5 * 100 + 7, so a single check covers
    // them all.
    EXPECT_EQ(t.Hour * 10000 + t.Minute * 100 + t.Second, 90507);
    t.Set_DateTimeCurrent();
    EXPECT_GE(t.Year, 2020);
    EXPECT_GE(t.Month, 1);
    EXPECT_LE(t.Month, 12);
}
