/*
 * Turns raw text into numbers and pieces without reporting errors: unusable input comes back as 0,
 * an end of the int range, or an empty string. The functions share no state, and each works on its
 * arguments alone.
 */
#include "board/TextFields.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace board {

int ParseInt(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10 + (s[i] - '0');
        // Holding at 2147483648 lets "-2147483648" reach INT_MIN exactly and keeps the next
        // multiplication by ten inside long long.
        if (value > 1LL + INT_MAX) value = 1LL + INT_MAX; // held, so the sign still applies
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}

int ParseRoundedNumber(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    // std::from_chars takes a minus but rejects a leading plus, so the plus is stepped over here.
    if (i < s.size() && s[i] == '+') ++i;
    double value = 0.0;
    const auto result = std::from_chars(s.data() + i, s.data() + s.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc() || std::isnan(value)) return 0;
    // Adding a half before floor sends 2.5 to 3 and -2.5 to -2.
    const double rounded = std::floor(value + 0.5);
    if (rounded > double(INT_MAX)) return INT_MAX;
    if (rounded < double(INT_MIN)) return INT_MIN;
    return int(rounded);
}

std::vector<std::string> SplitFields(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string ValueAfterEquals(const std::string& line) {
    const std::size_t at = line.find('=');
    return at == std::string::npos ? std::string() : line.substr(at + 1);
}

} // namespace board
