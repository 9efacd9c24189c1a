/*
 * Reads the year's calendar and deliveries into global tables and answers date questions on them.
 * ParseYearFile checks the lines and fills a TYearTables; ReadYearFile copies that into the
 * globals once every check has passed, so a faulty file leaves them as they were.
 * GetDestinationDay and the shop's stock read the globals, which are all zero until then. The date
 * conversions build on DaysInMonth and count days and months from 1.
 */
#include "flow/campaign/YearFile.h"

#include "app/Game.h"
#include "board/Disease.h"
#include "board/Powerup.h"
#include "board/TextFields.h"

// Both day tables are indexed by month - 1 and day - 1 and hold 1 on a special day. The places
// past the end of a short month stay 0.
TDayTable PatientDays{};
TDayTable SalesmanDays{};
std::array<int, kDeliveries> DeliveryPowerups{};
std::array<int, kDeliveries> DeliveryLevels{};
std::array<int, kSalesmanDays> DeliveriesPerVisit{};

namespace {

constexpr std::array<int, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

std::string countMessage(const std::string& what, int found, const std::string& wanted) {
    return what + " in Year file (" + std::to_string(found) + ") <> " + wanted + " !";
}

} // namespace

int DaysInMonth(int month, int leap) {
    // Callers use the -1 as their own range check, so a bad month never reaches the array.
    if (month < 1 || month > 12) return -1;
    return kMonthLengths[static_cast<std::size_t>(month - 1)] + (month == 2 && leap != 0 ? 1 : 0);
}

int DayOfYearFromDate(int day, int month, int leap) {
    const int length = DaysInMonth(month, leap);
    if (length < 0 || day < 1 || day > length) return -1;
    int dayOfYear = day;
    // Adds the full months before this one: 1 March without a leap year is 1 + 31 + 28 = 60.
    for (int m = 1; m < month; ++m)
        dayOfYear += DaysInMonth(m, leap);
    return dayOfYear;
}

int MonthFromDayOfYear(int dayOfYear, int leap) {
    // This range check is also what ends the loop below: a day within the year is used up by
    // December at the latest, so DaysInMonth never returns -1 there.
    if (dayOfYear < 1 || dayOfYear > kDaysInYear + (leap != 0 ? 1 : 0)) return -1;
    int month = 1;
    // Day 60 without a leap year: 60 is over 31, leaving 29; 29 is over 28, leaving 1; 1 fits into
    // month 3.
    while (dayOfYear > DaysInMonth(month, leap)) {
        dayOfYear -= DaysInMonth(month, leap);
        ++month;
    }
    return month;
}

int DayOfMonthFromDayOfYear(int dayOfYear, int leap) {
    const int month = MonthFromDayOfYear(dayOfYear, leap);
    if (month < 0) return -1;
    // Counts from the first of the month: day 60 lies in March, which starts at 60, so the result
    // is 1.
    return dayOfYear - DayOfYearFromDate(1, month, leap) + 1;
}

bool ParseYearFile(const std::vector<std::string>& lines, int diseaseCount, TYearTables& year,
                   TFileError& error) {
    // Starts from empty tables, because the day counts below are differences against what the
    // tables hold. After a failure `year` keeps the part read so far.
    year = TYearTables{};
    int month = 0;
    int patientDays = 0, salesmanDays = 0, visitSum = 0;
    // Index 0 is the header. Reported line numbers count from 1, hence the i + 1 below.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.compare(0, 3, "END") == 0) break;
        const int lineNumber = static_cast<int>(i) + 1;
        std::vector<std::string> fields = board::SplitFields(line, ',');
        // A short line is padded with empty fields, so that fields 4 to 6 can be read without a
        // length check.
        fields.resize(7);
        // The month is written where it changes and holds for the lines after it. It starts at 0,
        // so a first line without a month is refused below.
        if (!fields[4].empty()) month = board::ParseInt(fields[4]);
        const int day = board::ParseInt(fields[0]);
        if (month < 1 || month > 12) {
            error = {lineNumber, "the month " + std::to_string(month) + " is not 1 to 12"};
            return false;
        }
        if (day < 1 || day > DaysInMonth(month, 0)) {
            error = {lineNumber,
                     "day " + std::to_string(day) + " is not a day of month " + std::to_string(month)};
            return false;
        }
        const bool patient = fields[2] == "Y", salesman = fields[3] == "Y";
        const auto m = static_cast<std::size_t>(month - 1), d = static_cast<std::size_t>(day - 1);
        // A day listed twice counts by its last line.
        patientDays += (patient ? 1 : 0) - year.Patient[m][d];
        // Adds the change against the earlier entry, so the table must be read before it is
        // overwritten. A day listed with Y and then without it counts +1 and then -1, in all 0.
        salesmanDays += (salesman ? 1 : 0) - year.Salesman[m][d];
        year.Patient[m][d] = patient ? 1 : 0;
        year.Salesman[m][d] = salesman ? 1 : 0;
        if (!fields[5].empty()) {
            const std::string& delivery = fields[5];
            const std::size_t blank = delivery.find(' ');
            const int powerup = board::ParseInt(delivery.substr(0, blank));
            // The field is "powerup level", so "3 2" is power-up 3 at level 2. Without a blank the
            // level becomes 0, which the check below refuses.
            const int level = blank == std::string::npos ? 0 : board::ParseInt(delivery.substr(blank + 1));
            if (powerup < 0 || powerup >= powerup::Count || level < 1 || level > 3) {
                error = {lineNumber,
                         "the delivery \"" + delivery + "\" is not a power-up 0 to 7 at level 1 to 3"};
                return false;
            }
            // Tested before adding, so the 24th delivery is accepted and the 25th is refused with
            // its line.
            if (static_cast<int>(year.DeliveryPowerups.size()) == kDeliveries) {
                error = {lineNumber, "more than " + std::to_string(kDeliveries) + " deliveries"};
                return false;
            }
            year.DeliveryPowerups.push_back(powerup);
            year.DeliveryLevels.push_back(level);
        }
        if (!fields[6].empty()) {
            const int count = board::ParseInt(fields[6]);
            if (count < 0 || count > kDeliveries) {
                error = {lineNumber, "a visit cannot deliver " + std::to_string(count) + " power-ups"};
                return false;
            }
            if (static_cast<int>(year.DeliveriesPerVisit.size()) == kSalesmanDays) {
                error = {lineNumber, "more than " + std::to_string(kSalesmanDays) + " visit counts"};
                return false;
            }
            // The counts are kept in file order, not by date: the first one read belongs to the
            // first salesman visit.
            year.DeliveriesPerVisit.push_back(count);
            visitSum += count;
        }
    }
    const std::string wanted = "(" + std::to_string(kDeliveries) + ")";
    if (patientDays != diseaseCount)
        error = {0, countMessage("Total Nib Days", patientDays,
                                 "Total Diseases (" + std::to_string(diseaseCount) + ")")};
    else if (salesmanDays != kSalesmanDays)
        error = {0, countMessage("Total Salesman Days", salesmanDays, wanted)};
    else if (static_cast<int>(year.DeliveryPowerups.size()) != kDeliveries)
        error = {0, countMessage("Total Powerup Deliveries", static_cast<int>(year.DeliveryPowerups.size()),
                                 wanted)};
    else if (visitSum != kDeliveries)
        error = {0, countMessage("Total Powerup Deliveries Unlocked", visitSum, wanted)};
    else if (static_cast<int>(year.DeliveriesPerVisit.size()) != kSalesmanDays)
        error = {0, countMessage("Total Powerup Deliveries Unlocked Days",
                                 static_cast<int>(year.DeliveriesPerVisit.size()), wanted)};
    else
        return true;
    return false;
}

bool ReadYearFile() {
    const std::string path = Game.DataPrefix + "Data/levels/year.csv";
    std::vector<std::string> lines;
    if (!ReadLinesChecked(path, lines)) return false;
    TYearTables year;
    TFileError error;
    if (!ParseYearFile(lines, DiseaseCount, year, error)) {
        // The count checks carry the game's own messages; a bad line names its place.
        ReportError(error.Line > 0 ? FileErrorText("Year file", path, error) : error.Reason, 1);
        return false;
    }
    PatientDays = year.Patient;
    SalesmanDays = year.Salesman;
    // The parser has made sure that each list holds exactly as many entries as its array, so these
    // copies neither overrun nor leave old values behind.
    std::copy(year.DeliveryPowerups.begin(), year.DeliveryPowerups.end(), DeliveryPowerups.begin());
    std::copy(year.DeliveryLevels.begin(), year.DeliveryLevels.end(), DeliveryLevels.begin());
    std::copy(year.DeliveriesPerVisit.begin(), year.DeliveriesPerVisit.end(), DeliveriesPerVisit.begin());
    return true;
}

int GetDestinationDay(int dayOfYear) {
    // Day 0 is allowed and searches from 1 January. The last day of the year has no day after it
    // and gives -1.
    if (dayOfYear < 0 || dayOfYear >= kDaysInYear) return -1;
    // The day after, and the month it lies in.
    const int next = dayOfYear + 1;
    const int month = MonthFromDayOfYear(next, 0);
    // The search covers the rest of the following day's month and one whole month more. From day
    // 31 the next day is 1 February, so February and March are searched; December has no second
    // month.
    for (int m = month; m <= month + 1 && m <= 12; ++m) {
        const int first = m == month ? DayOfMonthFromDayOfYear(next, 0) : 1;
        for (int day = first; day <= DaysInMonth(m, 0); ++day) {
            const auto mi = static_cast<std::size_t>(m - 1), di = static_cast<std::size_t>(day - 1);
            if (PatientDays[mi][di] != 0 || SalesmanDays[mi][di] != 0) return DayOfYearFromDate(day, m, 0);
        }
    }
    return -1;
}
