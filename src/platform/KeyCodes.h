#pragma once
// Windows virtual-key codes, the codes every key reaches the game with.
namespace plat::vk {

constexpr int LBUTTON = 0x01, RBUTTON = 0x02, MBUTTON = 0x04;
constexpr int BACK = 0x08, TAB = 0x09, RETURN = 0x0D;
constexpr int SHIFT = 0x10, CONTROL = 0x11, MENU = 0x12, PAUSE = 0x13, CAPITAL = 0x14;
constexpr int ESCAPE = 0x1B, SPACE = 0x20, PRIOR = 0x21, NEXT = 0x22, END = 0x23, HOME = 0x24;
constexpr int LEFT = 0x25, UP = 0x26, RIGHT = 0x27, DOWN = 0x28;
constexpr int SNAPSHOT = 0x2C, INSERT = 0x2D, DELETE_ = 0x2E;
// '0'..'9' are 0x30..0x39, 'A'..'Z' are 0x41..0x5A.
constexpr int KEY_0 = 0x30, KEY_A = 0x41;
constexpr int NUMPAD0 = 0x60; // ..NUMPAD9 = 0x69
constexpr int MULTIPLY = 0x6A, ADD = 0x6B, SEPARATOR = 0x6C, SUBTRACT = 0x6D, DECIMAL = 0x6E, DIVIDE = 0x6F;
constexpr int F1 = 0x70; // ..F12 = 0x7B
constexpr int NUMLOCK = 0x90, SCROLL = 0x91;
constexpr int LSHIFT = 0xA0, RSHIFT = 0xA1, LCONTROL = 0xA2, RCONTROL = 0xA3, LMENU = 0xA4, RMENU = 0xA5;
constexpr int OEM_1 = 0xBA;      // ;:
constexpr int OEM_PLUS = 0xBB;   // =+
constexpr int OEM_COMMA = 0xBC;  // ,<
constexpr int OEM_MINUS = 0xBD;  // -_
constexpr int OEM_PERIOD = 0xBE; // .>
constexpr int OEM_2 = 0xBF;      // /?
constexpr int OEM_3 = 0xC0;      // `~
constexpr int OEM_4 = 0xDB;      // [{
constexpr int OEM_5 = 0xDC;      // \|
constexpr int OEM_6 = 0xDD;      // ]}
constexpr int OEM_7 = 0xDE;      // '"

} // namespace plat::vk

namespace plat {
// SDL keycode (SDL_Keycode value) to virtual-key code; 0 when the key has no code.
// Keypad Enter gives RETURN. Defined in the desktop backend's key table.
int virtualKeyFromSdl(int sdlKeycode);
} // namespace plat
