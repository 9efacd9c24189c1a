// The one table from SDL keycodes to the virtual-key codes the game works with.
#include <SDL_keycode.h>

#include "platform/KeyCodes.h"

namespace plat {

namespace {

// A row maps the SDL keycodes first..last onto consecutive virtual-key codes.
struct KeyRow {
    // `last` is inclusive, so a single key names itself twice. `vk` is the code of `first`, and
    // both sides of a range must run without gaps in the same order.
    int first, last, vk;
};

// The keypad digits take two rows because SDL numbers keypad 0 after keypad 9, while NUMPAD0 comes
// before NUMPAD1. The arrows have a row each for the same reason: their order differs between the
// two sets. Shift, Ctrl and Alt give the left or right code, not SHIFT, CONTROL or MENU.
constexpr KeyRow kKeyTable[] = {
    {SDLK_a, SDLK_z, vk::KEY_A},
    {SDLK_0, SDLK_9, vk::KEY_0},
    {SDLK_F1, SDLK_F12, vk::F1},
    {SDLK_LEFT, SDLK_LEFT, vk::LEFT},
    {SDLK_UP, SDLK_UP, vk::UP},
    {SDLK_RIGHT, SDLK_RIGHT, vk::RIGHT},
    {SDLK_DOWN, SDLK_DOWN, vk::DOWN},
    {SDLK_RETURN, SDLK_RETURN, vk::RETURN},
    {SDLK_KP_ENTER, SDLK_KP_ENTER, vk::RETURN},
    {SDLK_ESCAPE, SDLK_ESCAPE, vk::ESCAPE},
    {SDLK_SPACE, SDLK_SPACE, vk::SPACE},
    {SDLK_BACKSPACE, SDLK_BACKSPACE, vk::BACK},
    {SDLK_TAB, SDLK_TAB, vk::TAB},
    {SDLK_PAGEUP, SDLK_PAGEUP, vk::PRIOR},
    {SDLK_PAGEDOWN, SDLK_PAGEDOWN, vk::NEXT},
    {SDLK_HOME, SDLK_HOME, vk::HOME},
    {SDLK_END, SDLK_END, vk::END},
    {SDLK_INSERT, SDLK_INSERT, vk::INSERT},
    {SDLK_DELETE, SDLK_DELETE, vk::DELETE_},
    {SDLK_LSHIFT, SDLK_LSHIFT, vk::LSHIFT},
    {SDLK_RSHIFT, SDLK_RSHIFT, vk::RSHIFT},
    {SDLK_LCTRL, SDLK_LCTRL, vk::LCONTROL},
    {SDLK_RCTRL, SDLK_RCTRL, vk::RCONTROL},
    {SDLK_LALT, SDLK_LALT, vk::LMENU},
    {SDLK_RALT, SDLK_RALT, vk::RMENU},
    {SDLK_SEMICOLON, SDLK_SEMICOLON, vk::OEM_1},
    {SDLK_EQUALS, SDLK_EQUALS, vk::OEM_PLUS},
    {SDLK_PLUS, SDLK_PLUS, vk::OEM_PLUS},
    {SDLK_COMMA, SDLK_COMMA, vk::OEM_COMMA},
    {SDLK_MINUS, SDLK_MINUS, vk::OEM_MINUS},
    {SDLK_PERIOD, SDLK_PERIOD, vk::OEM_PERIOD},
    {SDLK_SLASH, SDLK_SLASH, vk::OEM_2},
    {SDLK_BACKQUOTE, SDLK_BACKQUOTE, vk::OEM_3},
    {SDLK_LEFTBRACKET, SDLK_LEFTBRACKET, vk::OEM_4},
    {SDLK_BACKSLASH, SDLK_BACKSLASH, vk::OEM_5},
    {SDLK_RIGHTBRACKET, SDLK_RIGHTBRACKET, vk::OEM_6},
    {SDLK_QUOTE, SDLK_QUOTE, vk::OEM_7},
    {SDLK_KP_0, SDLK_KP_0, vk::NUMPAD0},
    {SDLK_KP_1, SDLK_KP_9, vk::NUMPAD0 + 1},
    {SDLK_KP_MULTIPLY, SDLK_KP_MULTIPLY, vk::MULTIPLY},
    {SDLK_KP_PLUS, SDLK_KP_PLUS, vk::ADD},
    {SDLK_KP_MINUS, SDLK_KP_MINUS, vk::SUBTRACT},
    {SDLK_KP_PERIOD, SDLK_KP_PERIOD, vk::DECIMAL},
    {SDLK_KP_DIVIDE, SDLK_KP_DIVIDE, vk::DIVIDE},
    {SDLK_PAUSE, SDLK_PAUSE, vk::PAUSE},
    {SDLK_CAPSLOCK, SDLK_CAPSLOCK, vk::CAPITAL},
    {SDLK_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, vk::NUMLOCK},
    {SDLK_SCROLLLOCK, SDLK_SCROLLLOCK, vk::SCROLL},
    {SDLK_PRINTSCREEN, SDLK_PRINTSCREEN, vk::SNAPSHOT},
};

} // namespace

// A key's place in its row's range is added to the row's code: SDLK_c lies 2 past SDLK_a, so it
// gives 0x41 + 2 = 0x43, the code of 'C'.
int virtualKeyFromSdl(int sdlKeycode) {
    // The first matching row wins. No two ranges overlap, so the order of the rows doesn't matter;
    // a new row must keep that true.
    for (const KeyRow& row : kKeyTable)
        if (sdlKeycode >= row.first && sdlKeycode <= row.last) return row.vk + (sdlKeycode - row.first);
    // No row yields 0, so it can't be mistaken for a mapped key.
    return 0;
}

} // namespace plat
