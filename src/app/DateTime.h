#pragma once
// Calendar dates with a time of day: day-number conversion, calendar arithmetic
// and formatting by a letter pattern (screenshot names use it).
#include <memory>
#include <string>

class TDateTime {
  public:
    static constexpr const char* MonthList = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    static constexpr int lngEnglish = 0;
    static constexpr int lngFrench = 1;

    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    static std::shared_ptr<TDateTime> Create() { return std::make_shared<TDateTime>(); }

    // A copy of `date` moved by `amount` units: "Y", "M", "D", "H", "N" or "S".
    static TDateTime Add(const std::string& unit, int amount, const TDateTime& date);
    // b minus a in the given unit.
    static long long Diff(const std::string& unit, const TDateTime& a, const TDateTime& b);
    // The date formatted by a pattern of letter runs ("YYYY-MM-DD HHNNSS").
    static std::string Get_String(const TDateTime& date, const std::string& pattern);
    static std::string Get_String_Parser(const TDateTime& date, char ch, int length);
    static std::string Get_String_Parser_Formater(long long value, int width);

    static long long Conv_Date2Julian(const TDateTime& date);
    static void Conv_Julian2Date(long long julian, TDateTime& date);
    static int WeekDay(const TDateTime& date); // 0 Sunday .. 6 Saturday

    // Fills `out` (a new date when null) with this date's six fields.
    std::shared_ptr<TDateTime> Copy(std::shared_ptr<TDateTime> out) const;
    void Set_DateSerial(int year, int month, int day);
    void Set_TimeSerial(int hour, int minute, int second);
    void Set_DateTimeSerial(int year, int month, int day, int hour, int minute, int second);
    void Set_DateCurrent();
    void Set_TimeCurrent();
    void Set_DateTimeCurrent();
    // Reads the fields from texts shaped like "15 Dec 2026" and "14:05:09".
    void Set_DateFromText(const std::string& dateText);
    void Set_TimeFromText(const std::string& timeText);
    std::string Debug_DateText() const; // "2026/12/15  14:5:9"
    void Debug_PrintDate() const;

    // Orders dates: negative when this one is earlier than `other`.
    long long compare(const TDateTime& other) const;
};
