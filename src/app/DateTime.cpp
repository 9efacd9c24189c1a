/*
 * Converts, shifts, compares and formats dates held as six plain fields, which the setters store
 * unchecked. Arithmetic in days or smaller units goes through a day number: Conv_Date2Julian makes
 * it, Conv_Julian2Date turns it back, and Add, Diff and compare build on them. Get_String cuts a
 * pattern into runs of one letter and has Get_String_Parser render each. The current date and time
 * come from the platform as text and are read by column.
 */
#include "app/DateTime.h"

#include <cstdio>

#include "app/Utility.h"
#include "platform/System.h"

namespace {

// The language of every name; the French names are kept for a translated build.
constexpr int kLanguage = TDateTime::lngEnglish;

const char* const kShortMonths[2][12] = {
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"Janv", "Févr", "Mars", "Avr", "Mai", "Juin", "Juil", "Août", "Sept", "Oct", "Nov", "Déc"}};
const char* const kLongMonths[2][12] = {{"January", "February", "March", "April", "May", "June", "July",
                                         "August", "September", "October", "November", "December"},
                                        {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet",
                                         "Août", "Septembre", "Octobre", "Novembre", "Décembre"}};
const char* const kShortDays[2][7] = {{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
                                      {"Dim", "Lun", "Mar", "Mer", "Jeu", "Ven", "Sam"}};
const char* const kLongDays[2][7] = {
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"}};

// Division and remainder rounding toward minus infinity, for carrying negative amounts.
long long floorDiv(long long a, long long b) {
    // C++ division truncates toward zero, so a negative inexact quotient is lowered by one: -1 /
    // 12 gives -1, and floorMod then gives 11.
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
long long floorMod(long long a, long long b) {
    return a - floorDiv(a, b) * b;
}

// Blanks skipped, an optional sign, decimal digits; anything else ends the number.
int numberAt(const std::string& s, std::size_t from, std::size_t count) {
    // A field past the end of the text reads as 0, so "14:05" has second 0.
    if (from >= s.size()) return 0;
    std::string part = s.substr(from, count);
    std::size_t i = 0;
    while (i < part.size() && part[i] == ' ')
        ++i;
    bool neg = false;
    if (i < part.size() && (part[i] == '-' || part[i] == '+')) neg = part[i++] == '-';
    long long v = 0;
    // The limit on v stops after at most nine significant digits, which keeps the result within an
    // int.
    while (i < part.size() && part[i] >= '0' && part[i] <= '9' && v < 100000000)
        v = v * 10 + (part[i++] - '0');
    return int(neg ? -v : v);
}

const char* nameAt(const char* const* table, int count, int index) {
    // Fields are unchecked, so a month of 0 or 13 yields an empty name instead of a read outside
    // the table.
    if (index < 0 || index >= count) return "";
    return table[index];
}

// Moves the date by whole days through the day number, keeping the time.
void addDays(TDateTime& d, long long days) {
    // Returning early leaves the fields as given. The round trip would rewrite a date such as 31
    // February 2026 as 3 March.
    if (days == 0) return;
    TDateTime::Conv_Julian2Date(TDateTime::Conv_Date2Julian(d) + days, d);
}

} // namespace

long long TDateTime::Conv_Date2Julian(const TDateTime& d) {
    long long y = d.Year, m = d.Month, day = d.Day;
    // (m - 9) / 7 is -1 for January and February and 0 for the other months, so those two count
    // with the year before and a leap day falls at the end of the counted year. 1 January 2000
    // gives 734000 - 12250 + 30 + 1 + 1729777 = 2451558.
    return 367 * y - (7 * (y + 5001 + (m - 9) / 7)) / 4 + (275 * m) / 9 + day + 1729777;
}

void TDateTime::Conv_Julian2Date(long long julian, TDateTime& d) {
    // Undoes Conv_Date2Julian by splitting the number into four-year blocks of 1461 days (k),
    // years within the block (n) and days within the year. For 2451558, k is 1678, l 1402, n 3, i
    // 337 and m 11, which gives day 1, month 1, year 2000. The time fields are not touched, and
    // addDays relies on that.
    long long j = julian + 1402;
    long long k = (j - 1) / 1461;
    long long l = j - 1461 * k;
    // The last term keeps day 1461 of a block, its leap day, in year 3 instead of opening a year
    // 4.
    long long n = (l - 1) / 365 - l / 1461;
    long long i = l - 365 * n + 30;
    long long m = (80 * i) / 2447;
    d.Day = int(i - (2447 * m) / 80);
    long long t = m / 11;
    d.Month = int(m + 2 - 12 * t);
    d.Year = int(4 * k + n + t - 4716);
}

int TDateTime::WeekDay(const TDateTime& d) {
    int m = d.Month, y = d.Year;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // last.
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    // For 15 December 2026 the sum is 15 + 25 + 2026 + 506 + 5 - 20 = 2557, and the remainder 2 is
    // Tuesday.
    int w = (d.Day + (13 * m - 27) / 5 + y + y / 4 + y / 400 - y / 100) % 7;
    return w < 0 ? w + 7 : w;
}

TDateTime TDateTime::Add(const std::string& unit, int amount, const TDateTime& date) {
    TDateTime r = date;
    if (unit == "Y") {
        r.Year += amount;
    } else if (unit == "M") {
        // Months count from 0 here so that the carry works both ways: December plus 1 gives 12, so
        // January of the next year; January minus 1 gives -1, so December of the year before.
        long long months = (long long)r.Month - 1 + amount;
        r.Year += int(floorDiv(months, 12));
        r.Month = int(floorMod(months, 12)) + 1;
    } else if (unit == "D") {
        addDays(r, amount);
    } else if (unit == "H" || unit == "N" || unit == "S") {
        // The time becomes seconds since midnight, and whole days carry into the date. 23:30 plus
        // one hour is 88200 seconds: one day and 0:30. Ten seconds past midnight minus 20 seconds
        // is -10: one day back and 23:59:50.
        long long secs = (long long)r.Hour * 3600 + (long long)r.Minute * 60 + r.Second;
        long long step = unit == "H" ? 3600 : unit == "N" ? 60 : 1;
        secs += step * amount;
        long long days = floorDiv(secs, 86400);
        secs = floorMod(secs, 86400);
        r.Hour = int(secs / 3600);
        r.Minute = int(secs / 60 % 60);
        r.Second = int(secs % 60);
        addDays(r, days);
    }
    return r;
}

long long TDateTime::Diff(const std::string& unit, const TDateTime& a, const TDateTime& b) {
    long long days = Conv_Date2Julian(b) - Conv_Date2Julian(a);
    // Years and months compare only those fields, so 31 December to 1 January is already one year
    // apart. Likewise "H" ignores the minutes and "N" the seconds.
    if (unit == "Y") return (long long)b.Year - a.Year;
    if (unit == "M") return 12LL * (b.Year - a.Year) + (b.Month - a.Month);
    if (unit == "D") return days;
    if (unit == "H") return days * 24 + (b.Hour - a.Hour);
    if (unit == "N") return days * 1440 + (b.Hour * 60 + b.Minute) - (a.Hour * 60 + a.Minute);
    if (unit == "S")
        return days * 86400 + (b.Hour * 3600 + b.Minute * 60 + b.Second) -
               (a.Hour * 3600 + a.Minute * 60 + a.Second);
    return 0;
}

std::string TDateTime::Get_String_Parser_Formater(long long value, int width) {
    std::string s = std::to_string(value);
    if (width <= 0) return s;
    // Too long a number keeps its last digits, so year 2026 at width 2 becomes "26"; a short one
    // gets leading zeros.
    if (int(s.size()) >= width) return s.substr(s.size() - std::size_t(width));
    return std::string(std::size_t(width) - s.size(), '0') + s;
}

std::string TDateTime::Get_String_Parser(const TDateTime& d, char ch, int n) {
    // N stands for minutes because M is the month. A run length that a field letter does not
    // support yields nothing, while other characters, lower-case letters among them, are copied as
    // they stand.
    switch (ch) {
    case 'Y':
        if (n == 2) return Get_String_Parser_Formater(d.Year, 2);
        if (n == 4) return Get_String_Parser_Formater(d.Year, 4);
        return "";
    case 'M':
        if (n == 1) return std::to_string(d.Month);
        if (n == 2) return Get_String_Parser_Formater(d.Month, 2);
        if (n == 3) return nameAt(kShortMonths[kLanguage], 12, d.Month - 1);
        if (n == 4) return nameAt(kLongMonths[kLanguage], 12, d.Month - 1);
        return "";
    case 'D':
        if (n == 1) return std::to_string(d.Day);
        if (n == 2) return Get_String_Parser_Formater(d.Day, 2);
        if (n == 3) return nameAt(kShortDays[kLanguage], 7, WeekDay(d));
        if (n == 4) return nameAt(kLongDays[kLanguage], 7, WeekDay(d));
        return "";
    case 'H':
    case 'N':
    case 'S': {
        int v = ch == 'H' ? d.Hour : ch == 'N' ? d.Minute : d.Second;
        if (n == 1) return std::to_string(v);
        if (n == 2) return Get_String_Parser_Formater(v, 2);
        return "";
    }
    default:
        return std::string(std::size_t(n), ch);
    }
}

std::string TDateTime::Get_String(const TDateTime& date, const std::string& pattern) {
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        // The run includes at least the character at i, so the loop always advances. "HHNNSS"
        // needs no separators, since each change of letter ends a run.
        std::size_t j = i;
        while (j < pattern.size() && pattern[j] == pattern[i])
            ++j;
        out += Get_String_Parser(date, pattern[i], int(j - i));
        i = j;
    }
    return out;
}

std::shared_ptr<TDateTime> TDateTime::Copy(std::shared_ptr<TDateTime> out) const {
    if (!out) out = Create();
    *out = *this;
    return out;
}

void TDateTime::Set_DateSerial(int year, int month, int day) {
    Year = year;
    Month = month;
    Day = day;
}

void TDateTime::Set_TimeSerial(int hour, int minute, int second) {
    Hour = hour;
    Minute = minute;
    Second = second;
}

void TDateTime::Set_DateTimeSerial(int year, int month, int day, int hour, int minute, int second) {
    Set_DateSerial(year, month, day);
    Set_TimeSerial(hour, minute, second);
}

void TDateTime::Set_DateFromText(const std::string& text) {
    Day = numberAt(text, 0, 2);
    // The columns are fixed, so a one-digit day needs a leading blank or zero to keep the month at
    // column 3.
    const std::string abbrev = UpperAscii(text.size() >= 6 ? text.substr(3, 3) : std::string());
    std::string months = MonthList;
    std::size_t pos = abbrev.size() == 3 ? months.find(abbrev) : std::string::npos;
    // Each name takes three letters of MonthList: "DEC" is at 33, and 34 / 3 + 1 is 12. An unknown
    // name gives January.
    Month = (pos == std::string::npos ? 0 : int(pos) + 1) / 3 + 1;
    Year = text.size() >= 4 ? numberAt(text, text.size() - 4, 4) : numberAt(text, 0, text.size());
}

void TDateTime::Set_TimeFromText(const std::string& text) {
    Hour = numberAt(text, 0, 2);
    Minute = numberAt(text, 3, 2);
    Second = numberAt(text, 6, std::string::npos);
}

void TDateTime::Set_DateCurrent() {
    Set_DateFromText(plat::dateText());
}
void TDateTime::Set_TimeCurrent() {
    Set_TimeFromText(plat::timeText());
}

void TDateTime::Set_DateTimeCurrent() {
    Set_DateCurrent();
    Set_TimeCurrent();
}

std::string TDateTime::Debug_DateText() const {
    return std::to_string(Year) + "/" + std::to_string(Month) + "/" + std::to_string(Day) + "  " +
           std::to_string(Hour) + ":" + std::to_string(Minute) + ":" + std::to_string(Second);
}

void TDateTime::Debug_PrintDate() const {
    std::printf("%s\n", Debug_DateText().c_str());
}

long long TDateTime::compare(const TDateTime& other) const {
    // Only the sign has a steady meaning: the size is in days when the dates differ and in seconds
    // when just the times do.
    long long days = Conv_Date2Julian(*this) - Conv_Date2Julian(other);
    if (days != 0) return days;
    return (long long)(Hour * 3600 + Minute * 60 + Second) -
           (other.Hour * 3600 + other.Minute * 60 + other.Second);
}
