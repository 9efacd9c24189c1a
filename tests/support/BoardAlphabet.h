#pragma once
// The one alphabet of boards drawn as text, shared by every test. A drawing is a list
// of rows, one letter a cell:
//   pieces  a..l ordinary gems 1..12, V Vadoviraza, Y Razovuru, B Rodovadi, Z Zadovav,
//           W wildcard, M medical item, C coin, S square bomb, H row bomb, U column bomb,
//           X cross bomb, D diagonal cross bomb, F fresh start, K candy bag, P mega pill,
//           G medical grant, ? a piece drawn at random,
//           $ a bonus item
//   cells   . not part of the level, o an empty cell of the level,
//           # locked, * gunk, + hard gunk, & locked on gunk
// A board of pieces can carry a second drawing of the same size with the cells' marks
// (#, *, +, &; any other letter marks nothing).
#include <string>
#include <vector>

#include "board/Gem.h"

namespace testsupport {

// The piece type of a letter; 0 for a letter that is no piece.
inline int TypeOf(char c) {
    if (c >= 'a' && c <= 'l') return c - 'a' + 1;
    switch (c) {
    case 'V':
        return gemtype::Vadoviraza;
    case 'Y':
        return gemtype::Razovuru;
    case 'B':
        return gemtype::Rodovadi;
    case 'Z':
        return gemtype::Zadovav;
    case 'W':
        return gemtype::Wildcard;
    case 'M':
        return gemtype::Medical;
    case 'C':
        return gemtype::Coin;
    case 'S':
        return gemtype::SquareBomb;
    case 'H':
        return gemtype::SquareBomb + 1;
    case 'U':
        return gemtype::SquareBomb + 2;
    case 'X':
        return gemtype::SquareBomb + 3;
    case 'D':
        return gemtype::SquareBomb + 4;
    case 'F':
        return gemtype::SquareBomb + 5;
    case 'K':
        return gemtype::SquareBomb + 6;
    case 'P':
        return gemtype::SquareBomb + 7;
    case 'G':
        return gemtype::MedicalGrant;
    default:
        return 0;
    }
}

inline bool PartOfLevel(char c) {
    return c != '.';
}
inline bool RandomPiece(char c) {
    return c == '?';
}
inline bool BonusItem(char c) {
    return c == '$';
}

// The marks of a cell.
struct TCellMarks {
    bool locked = false, gunk = false, hardGunk = false;
};
inline TCellMarks MarksOf(char c) {
    TCellMarks m;
    m.locked = c == '#' || c == '&';
    m.gunk = c == '*' || c == '+' || c == '&';
    m.hardGunk = c == '+';
    return m;
}

// The letter at (x, y) of a drawing; '.' outside it (a smaller marks drawing marks nothing there).
inline char LetterAt(const std::vector<std::string>& rows, int x, int y) {
    if (y < 0 || y >= int(rows.size()) || x < 0 || x >= int(rows[std::size_t(y)].size())) return '.';
    return rows[std::size_t(y)][std::size_t(x)];
}

} // namespace testsupport
