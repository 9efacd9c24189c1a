// Rows of the key table: SDL keycodes to virtual-key codes.
#include <gtest/gtest.h>

#include "platform/KeyCodes.h"

namespace {

// SDL2 keycodes are fixed by its ABI: printable keys are their character, the
// others their scan code with bit 30 set.
constexpr int sc(int scancode) {
    // F1 has scan code 58, so its keycode is 0x4000003A. The bit keeps it apart from the character
    // with the same number, ':'.
    return scancode | (1 << 30);
}

// The name serves only the failure message; the other two are the input and the expected answer.
struct Row {
    const char* key;
    int sdl;
    int vk;
};

// Letters go in as lower case and come out as the upper-case code: 'a' is 0x61 and gives 0x41.
// Both Enter keys share 0x0D, while left and right Shift, Ctrl and Alt each keep a code of their
// own.
const Row kRows[] = {
    {"a", 'a', 0x41},
    {"z", 'z', 0x5A},
    {"0", '0', 0x30},
    {"9", '9', 0x39},
    {"F1", sc(58), 0x70},
    {"F12", sc(69), 0x7B},
    {"Left", sc(80), 0x25},
    {"Up", sc(82), 0x26},
    {"Right", sc(79), 0x27},
    {"Down", sc(81), 0x28},
    {"Enter", '\r', 0x0D},
    {"keypad Enter", sc(88), 0x0D},
    {"Esc", 27, 0x1B},
    {"Space", ' ', 0x20},
    {"Backspace", 8, 0x08},
    {"Tab", 9, 0x09},
    {"PgUp", sc(75), 0x21},
    {"PgDn", sc(78), 0x22},
    {"Home", sc(74), 0x24},
    {"End", sc(77), 0x23},
    {"Ins", sc(73), 0x2D},
    {"Del", 127, 0x2E},
    {"left Shift", sc(225), 0xA0},
    {"right Shift", sc(229), 0xA1},
    {"left Ctrl", sc(224), 0xA2},
    {"right Ctrl", sc(228), 0xA3},
    {"left Alt", sc(226), 0xA4},
    {"right Alt", sc(230), 0xA5},
    {";", ';', 0xBA},
    {"=", '=', 0xBB},
    {",", ',', 0xBC},
    {"-", '-', 0xBD},
    {".", '.', 0xBE},
    {"/", '/', 0xBF},
    {"`", '`', 0xC0},
    {"[", '[', 0xDB},
    {"\\", '\\', 0xDC},
    {"]", ']', 0xDD},
    {"'", '\'', 0xDE},
    {"keypad 0", sc(98), 0x60},
    {"keypad 1", sc(89), 0x61},
    {"keypad 9", sc(97), 0x69},
    {"keypad *", sc(85), 0x6A},
    {"keypad +", sc(87), 0x6B},
    {"keypad -", sc(86), 0x6D},
    {"keypad .", sc(99), 0x6E},
    {"keypad /", sc(84), 0x6F},
    {"Pause", sc(72), 0x13},
    {"Print Screen", sc(70), 0x2C},
};

TEST(KeyTable, EveryRowGivesItsVirtualKey) {
    for (const Row& r : kRows)
        EXPECT_EQ(plat::virtualKeyFromSdl(r.sdl), r.vk) << r.key;
}

TEST(KeyTable, KeysWithoutACodeGiveZero) {
    // 'A' is 0x41, itself a valid virtual key, so passing unknown numbers through would be wrong.
    // In -1 bit 30 is set as well, so that bit alone does not make a keycode valid.
    const int none[] = {0, 'A' /* SDL has no upper-case keycodes */, sc(104) /* F13 */, sc(127) /* mute */,
                        -1};
    for (int k : none)
        EXPECT_EQ(plat::virtualKeyFromSdl(k), 0) << k;
}

} // namespace
