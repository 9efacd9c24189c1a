#pragma once
// The title's menu: the play sign over the doors, the doctor's "change" plate, the
// options tag and the way out, each at its place on the picture.
#include <memory>

class TMenu;

namespace titlemenu {
// The buttons' names, as the menu reports them.
inline constexpr const char* Play = "play";
inline constexpr const char* ChangePlayer = "changeplayer";
inline constexpr const char* Options = "titleoptions";
inline constexpr const char* Exit = "exit";
} // namespace titlemenu

// The menu with its four buttons placed and their pictures made ready to draw.
std::unique_ptr<TMenu> CreateTitleMenu();
