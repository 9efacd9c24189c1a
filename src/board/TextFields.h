#pragma once
// Reading numbers and lists out of the board's text files (layouts, diseases,
// the particle list). Numbers follow the framework's rule: leading blanks, an
// optional sign, digits up to the first other character; no digits read as 0.
#include <string>
#include <string_view>
#include <vector>

namespace board {
// Values beyond the int range are held at its ends.
int ParseInt(std::string_view text);
// A decimal number rounded to the nearest integer, halves upward; 0 when there is none.
int ParseRoundedNumber(std::string_view text);
// The fields between separators ("a,,b" gives three; "" gives one empty field).
std::vector<std::string> SplitFields(const std::string& text, char separator);
// The text after the first "=", or "" when there is none.
std::string ValueAfterEquals(const std::string& line);
} // namespace board
