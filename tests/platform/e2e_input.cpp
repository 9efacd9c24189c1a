// Opens the real window, makes it 1200x900 (the picture then sits at 1.5 times its
// size), has xdotool click and type into it, and checks the events that arrive:
// virtual-key codes, characters, button numbers, wheel steps and logical positions.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/KeyCodes.h"
#include "support/TestWindow.h"

namespace {

using plat::Event;

// The title serves twice: the window is opened with it, and xdotool looks the window up by it. It
// is pasted into a single-quoted shell argument and read there as a regular expression between ^
// and $, so a quote or a pattern character in it would break the search.
const char* kTitle = "Ferrow Nib input check";

// A negative x, which is the default, means that the position is not compared. Only button events
// look at x and y at all, so the wheel and key entries leave them out.
struct Expect {
    const char* what;
    Event::Type type;
    int value; // key, character or button
    float x = -1, y = -1;
};

// The type decides which one field of the event is compared with value. A type without a case of
// its own matches on the type alone.
bool matches(const Event& e, const Expect& x) {
    if (e.type != x.type) return false;
    switch (e.type) {
    case Event::KeyDown:
    case Event::KeyUp:
        return e.key == x.value;
    case Event::Char:
        return int(e.ch) == x.value;
    case Event::MouseDown:
    case Event::MouseUp:
        // One logical unit of slack on each axis absorbs rounding when window pixels are scaled
        // down by 1.5.
        return e.button == x.value && (x.x < 0 || (std::abs(e.x - x.x) <= 1 && std::abs(e.y - x.y) <= 1));
    case Event::Wheel:
        return e.wheel == x.value;
    default:
        return true;
    }
}

} // namespace

int main() {
    auto backend = openTestWindow(kTitle);
    if (!backend) return -1;
    plat::Window& w = backend->window();
    plat::Renderer& r = backend->renderer();
    std::vector<Event> events;
    // The queue is emptied before each frame is presented, and everything is kept in arrival
    // order, which the matching below relies on. Events that come in after the last frame's drain
    // wait for the next call.
    auto pump = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Event ev;
            while (w.pollEvent(ev))
                events.push_back(ev);
            r.clear(0, 0, 0);
            r.present();
        }
    };
    pump(5);

    // 600,450 in the 1200x900 window is the picture's middle: logical 400,300.
    const std::string script = std::string("xdotool search --sync --name '^") + kTitle +
                               "$' windowsize --sync %1 1200 900 windowfocus --sync %1 sleep 0.2 "
                               "mousemove --window %1 600 450 sleep 0.1 click 1 "
                               "mousemove --window %1 300 150 sleep 0.1 click 3 click 2 click 4 click 5 "
                               "key a key Return key KP_Enter key Escape key BackSpace key shift+F1 key KP_7 "
                               "key minus key bracketleft";
    // The call blocks until xdotool has finished, so nothing is polled and no frame is presented
    // meanwhile. The input is collected by the 30 frames that follow.
    if (std::system(script.c_str()) != 0) {
        std::fputs("xdotool failed\n", stderr);
        return 1;
    }
    pump(30);
    float px, py;
    int buttons;
    w.pointerState(px, py, buttons);

    // The second position is 300,150 in the window, and 300 / 1.5 = 200 and 150 / 1.5 = 100. X11
    // numbers the middle button 2 and the right one 3, so click 3 has to arrive as button 2 and
    // click 2 as button 3. X11 buttons 4 and 5 are the wheel, hence +1 and -1.
    const Expect expected[] = {
        {"left button at the middle", Event::MouseDown, 1, 400, 300},
        {"left button released", Event::MouseUp, 1, 400, 300},
        {"right button is 2", Event::MouseDown, 2, 200, 100},
        {"middle button is 3", Event::MouseDown, 3, 200, 100},
        {"wheel away from the player", Event::Wheel, 1},
        {"wheel toward the player", Event::Wheel, -1},
        {"key A", Event::KeyDown, plat::vk::KEY_A},
        {"typed a", Event::Char, 'a'},
        {"Enter", Event::KeyDown, plat::vk::RETURN},
        {"Enter gives 13", Event::Char, 13},
        {"keypad Enter is Enter too", Event::KeyDown, plat::vk::RETURN},
        {"and gives 13 too", Event::Char, 13},
        {"Esc", Event::KeyDown, plat::vk::ESCAPE},
        {"Esc gives 27", Event::Char, 27},
        {"Backspace", Event::KeyDown, plat::vk::BACK},
        {"Backspace gives 8", Event::Char, 8},
        {"left Shift", Event::KeyDown, plat::vk::LSHIFT},
        {"F1", Event::KeyDown, plat::vk::F1},
        {"left Shift released", Event::KeyUp, plat::vk::LSHIFT},
        {"keypad 7", Event::KeyDown, plat::vk::NUMPAD0 + 7},
        {"minus", Event::KeyDown, plat::vk::OEM_MINUS},
        {"typed -", Event::Char, '-'},
        {"left bracket", Event::KeyDown, plat::vk::OEM_4},
    };
    // Each expected event must arrive, in this order (others may come between).
    int failures = 0;
    // The search resumes just after the last match and stays put when an entry is missing, so one
    // lost event does not fail the rest. With A, C arriving and A, B, C expected, A moves the
    // start to 1, B runs to the end and is counted, and C is still found at 1.
    std::size_t at = 0;
    for (const Expect& x : expected) {
        std::size_t i = at;
        while (i < events.size() && !matches(events[i], x))
            ++i;
        if (i == events.size()) {
            std::fprintf(stderr, "missing: %s\n", x.what);
            ++failures;
        } else {
            at = i + 1;
        }
    }
    if (std::abs(px - 200) > 1 || std::abs(py - 100) > 1) {
        std::fprintf(stderr, "polled pointer at %.1f,%.1f, expected 200,100\n", px, py);
        ++failures;
    }
    if (failures) {
        std::fputs("events that arrived:\n", stderr);
        for (const Event& e : events)
            std::fprintf(stderr, "  type %d key %d ch %u button %d x %.1f y %.1f wheel %d\n", int(e.type),
                         e.key, unsigned(e.ch), e.button, e.x, e.y, e.wheel);
    }
    // The pointer check counts as one expectation more than the table holds, hence the + 1: 23
    // entries give a total of 24.
    std::printf("%zu events, %d of %zu expected missing\n", events.size(), failures,
                sizeof expected / sizeof expected[0] + 1);
    return failures ? 1 : 0;
}
