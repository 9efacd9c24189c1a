// The year file and the date arithmetic of the campaign.
#include <gtest/gtest.h>

#include "flow/campaign/YearFile.h"

namespace {

// A valid year for `diseases` diseases: patient days on the 2nd of each month from
// January, salesman days on the 10th and 20th of every month, each visit bringing one
// delivery of power-up (visit mod 8) at level 1.
std::vector<std::string> validYear(int diseases) {
    // The tests edit the result by index, so the layout matters: 0 is the header, 1 the line that
    // sets January, 2 the patient day, 3 and 4 the salesman days of the 10th and 20th.
    std::vector<std::string> lines = {"Day,Weekday,Patient,Salesman,Month,Delivery,Visit Deliveries"};
    int visit = 0;
    for (int month = 1; month <= 12; ++month) {
        // Only this line states the month; the lines after it leave the field empty and stay in
        // that month.
        lines.push_back("1,x,,," + std::to_string(month) + ",,");
        if (month <= diseases) lines.push_back("2,x,Y,,,,");
        for (const int day : {10, 20}) {
            lines.push_back(std::to_string(day) + ",x,,Y,," + std::to_string(visit % 8) + " 1,1");
            ++visit;
        }
    }
    lines.push_back("END");
    return lines;
}

TEST(YearFile, APatientLineAndASalesmanLineMarkTheirDays) {
    // The second line has no month of its own and takes 3 from the line before it. The tables
    // count from 0, so 15 March is [2][14] and the 16th is [2][15].
    const std::vector<std::string> lines = {"header", "15,Sun,Y,,3,,", "16,Mon,,Y,,0 1,1"};
    TYearTables year;
    TFileError error;
    // One salesman day is not a year's 24: the count check names it.
    EXPECT_FALSE(ParseYearFile(lines, 1, year, error));
    // The tables can be checked although the call returned false, because the lines are stored
    // before the totals are compared. The one patient day matches the one disease, so the salesman
    // total is the first to fail.
    EXPECT_EQ(year.Patient[2][14], 1);
    EXPECT_EQ(year.Salesman[2][14], 0);
    EXPECT_EQ(year.Salesman[2][15], 1);
    EXPECT_EQ(year.Patient[2][15], 0);
    EXPECT_EQ(year.DeliveryPowerups, std::vector<int>{0});
    EXPECT_EQ(year.DeliveryLevels, std::vector<int>{1});
    EXPECT_EQ(year.DeliveriesPerVisit, std::vector<int>{1});
    EXPECT_EQ(error.Reason, "Total Salesman Days in Year file (1) <> (24) !");
}

TEST(YearFile, EachCountCheckFailsWithItsOwnMessage) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> change;
        const char* message;
    };
    // Each change touches January only and leaves the other totals as they were, so just the check
    // under test can fail.
    const Case cases[] = {
        {"patient days", [](auto& l) { l[2] = "2,x,,,,,"; },
         "Total Nib Days in Year file (2) <> Total Diseases (3) !"},
        {"salesman days", [](auto& l) { l[3] = "10,x,,,,0 1,1"; },
         "Total Salesman Days in Year file (23) <> (24) !"},
        {"deliveries", [](auto& l) { l[3] = "10,x,,Y,,,1"; },
         "Total Powerup Deliveries in Year file (23) <> (24) !"},
        {"visit sum", [](auto& l) { l[3] = "10,x,,Y,,0 1,2"; },
         "Total Powerup Deliveries Unlocked in Year file (25) <> (24) !"},
        {"visit lines",
         [](auto& l) {
             // An explicit 0 still counts as a visit line: 0 + 2 replaces 1 + 1, and the sum stays
             // 24.
             l[3] = "10,x,,Y,,0 1,0";
             l[4] = "20,x,,Y,,1 1,2";
         },
         "Total Powerup Deliveries Unlocked in Year file (24) <> (24) !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = validYear(3);
        TYearTables year;
        TFileError error;
        // The unchanged year must pass first, so that a later failure comes from the change alone.
        // The second call reuses the same tables and must start afresh: 23 deliveries are
        // expected, not 47.
        ASSERT_TRUE(ParseYearFile(lines, 3, year, error)) << error.Reason;
        c.change(lines);
        if (std::string(c.what) == "visit lines") {
            // 24 visit lines adding up to 24 pass; one line fewer fails on the line count.
            EXPECT_TRUE(ParseYearFile(lines, 3, year, error)) << error.Reason;
            // An empty last field is no visit line at all. The sum is still 24 thanks to the 2 on
            // the 20th, but only 23 lines carry a number.
            lines[3] = "10,x,,Y,,0 1,";
            EXPECT_FALSE(ParseYearFile(lines, 3, year, error));
            EXPECT_EQ(error.Reason, "Total Powerup Deliveries Unlocked Days in Year file (23) <> (24) !");
            continue;
        }
        EXPECT_FALSE(ParseYearFile(lines, 3, year, error));
        // A wrong total belongs to no single line, so the line stays 0.
        EXPECT_EQ(error.Line, 0);
        EXPECT_EQ(error.Reason, c.message);
    }
}

TEST(YearFile, LinesOutsideTheTablesAreRejectedWithTheirLine) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"32,x,Y,,1,,", "day 32 is not a day of month 1"},
        {"29,x,Y,,2,,", "day 29 is not a day of month 2"},
        {"0,x,Y,,1,,", "day 0 is not a day of month 1"},
        {"5,x,Y,,13,,", "the month 13 is not 1 to 12"},
        {"5,x,,,,8 1,", "the delivery \"8 1\" is not a power-up 0 to 7 at level 1 to 3"},
        {"5,x,,,,2 4,", "the delivery \"2 4\" is not a power-up 0 to 7 at level 1 to 3"},
        {"5,x,,,,,-1", "a visit cannot deliver -1 power-ups"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> lines = validYear(3);
        // Index 2 is the third line of the file, and reported line numbers count from 1 with the
        // header included, hence 3 below.
        lines.insert(lines.begin() + 2, c.line);
        TYearTables year;
        TFileError error;
        EXPECT_FALSE(ParseYearFile(lines, 3, year, error));
        EXPECT_EQ(error.Line, 3);
        EXPECT_EQ(error.Reason, c.reason);
    }
    // A first data line without a month, and a 25th delivery.
    std::vector<std::string> lines = {"header", "5,x,Y,,,,"};
    TYearTables year;
    TFileError error;
    EXPECT_FALSE(ParseYearFile(lines, 1, year, error));
    EXPECT_EQ(error.Reason, "the month 0 is not 1 to 12");
    lines = validYear(3);
    // This delivery is valid in itself and adds neither a salesman day nor a visit, so only the
    // limit of 24 can reject it.
    lines.insert(lines.end() - 1, "30,x,,,12,3 3,");
    EXPECT_FALSE(ParseYearFile(lines, 3, year, error));
    EXPECT_EQ(error.Reason, "more than 24 deliveries");
}

TEST(YearFile, DatesConvertBothWays) {
    struct Case {
        int dayOfYear, day, month;
    };
    // Both sides of the month ends in a year of 365 days: 31 + 28 = 59 is the last of February,
    // and 60 is 1 March.
    const Case cases[] = {{1, 1, 1}, {31, 31, 1}, {32, 1, 2}, {59, 28, 2}, {60, 1, 3}, {365, 31, 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(DayOfMonthFromDayOfYear(c.dayOfYear, 0), c.day) << c.dayOfYear;
        EXPECT_EQ(MonthFromDayOfYear(c.dayOfYear, 0), c.month) << c.dayOfYear;
        EXPECT_EQ(DayOfYearFromDate(c.day, c.month, 0), c.dayOfYear) << c.dayOfYear;
    }
    EXPECT_EQ(MonthFromDayOfYear(0, 0), -1);
    EXPECT_EQ(MonthFromDayOfYear(366, 0), -1);
    // With 1 as the last argument February has 29 days, so day 366 exists and is 31 December.
    EXPECT_EQ(MonthFromDayOfYear(366, 1), 12);
    EXPECT_EQ(DaysInMonth(2, 1), 29);
    EXPECT_EQ(DaysInMonth(13, 0), -1);
    EXPECT_EQ(DayOfYearFromDate(29, 2, 0), -1);
    EXPECT_EQ(DayOfYearFromDate(1, 0, 0), -1);
}

TEST(YearFile, TheNextSpecialDayLiesInThisMonthOrTheNext) {
    // GetDestinationDay reads these two global tables, so they are emptied here, and again at the
    // end for the tests that follow.
    PatientDays = {};
    SalesmanDays = {};
    PatientDays[0][30] = 1;  // 31 January
    SalesmanDays[2][4] = 1;  // 5 March
    PatientDays[11][30] = 1; // 31 December
    EXPECT_EQ(GetDestinationDay(1), 31);
    // The starting day itself does not count, though 31 January is marked. The answer is 5 March:
    // 31 + 28 + 5 = 64.
    EXPECT_EQ(GetDestinationDay(31), 64); // the month's last day looks at February and March
    EXPECT_EQ(GetDestinationDay(40), 64);
    EXPECT_EQ(GetDestinationDay(64), -1); // nothing in the rest of March or in April
    // Day 334 is 30 November, the last of its month, so the search covers December.
    EXPECT_EQ(GetDestinationDay(334), 365);
    // The search does not wrap into the next year, or it would find 31 January.
    EXPECT_EQ(GetDestinationDay(365), -1);
    PatientDays = {};
    SalesmanDays = {};
}

} // namespace
