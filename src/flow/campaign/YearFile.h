#pragma once
// The game's year: 365 days without leap years, the patient days on which Nib brings the
// next disease, the salesman days with the power-ups each visit delivers, read from the
// year file; the date conversions; and which special day comes next.
#include <array>
#include <string>
#include <vector>

#include "app/ErrorReport.h"

constexpr int kDaysInYear = 365;
constexpr int kSalesmanDays = 24;
constexpr int kDeliveries = 24;

using TDayTable = std::array<std::array<int, 31>, 12>;

// The weekday of the 1st of each month, 0 for Sunday.
inline constexpr std::array<int, 12> MonthFirstWeekday = {4, 0, 0, 3, 5, 1, 3, 6, 2, 4, 0, 2};
extern TDayTable PatientDays;
extern TDayTable SalesmanDays;
extern std::array<int, kDeliveries> DeliveryPowerups;
extern std::array<int, kDeliveries> DeliveryLevels;
extern std::array<int, kSalesmanDays> DeliveriesPerVisit;

// Each takes a leap-year flag (the game passes 0); -1 for a day, month or date outside
// the year.
int DayOfMonthFromDayOfYear(int dayOfYear, int leap);
int MonthFromDayOfYear(int dayOfYear, int leap);
int DaysInMonth(int month, int leap);
int DayOfYearFromDate(int day, int month, int leap);

// What one year file holds.
struct TYearTables {
    TDayTable Patient{};
    TDayTable Salesman{};
    std::vector<int> DeliveryPowerups, DeliveryLevels, DeliveriesPerVisit;
};

// Reads the lines of a year file (the header line first) into `year`. A line whose day,
// month or delivery lies outside the tables, or more deliveries or visit counts than the
// tables hold, is an error with its line; then each count check in turn fails with the
// game's own message (no line): patient days against `diseaseCount`, 24 salesman days,
// 24 deliveries, the visit counts adding up to 24 on 24 lines.
bool ParseYearFile(const std::vector<std::string>& lines, int diseaseCount, TYearTables& year,
                   TFileError& error);
// Reads "Data/levels/year.csv" into the tables above; any fault ends the program. True
// when the tables were read.
bool ReadYearFile();

// The next patient or salesman day after `dayOfYear`, in the rest of its month or in the
// next month; -1 when there is none.
int GetDestinationDay(int dayOfYear);
