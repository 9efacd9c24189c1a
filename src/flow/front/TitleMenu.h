#pragma once
// The title's menu: the play sign over the doors, the doctor's "change" plate, the
// options tag and the way out, each at its place on the picture.
#include <memory>
#include <string>

class TButton;
class TMenu;
class TResources;

namespace titlemenu {
// The buttons' names, as the menu reports them.
inline constexpr const char* Play = "play";
inline constexpr const char* ChangePlayer = "changeplayer";
inline constexpr const char* Options = "titleoptions";
inline constexpr const char* Exit = "exit";
inline constexpr const char* Editor = "editor"; // the designer build's only
} // namespace titlemenu

// The menu with its four buttons placed (the title makes their pictures ready to draw).
std::unique_ptr<TMenu> CreateTitleMenu();
// Queues the menu's pictures, in the order CreateTitleMenu loads them, for decoding ahead
// on the loading's workers.
void DecodeTitleMenuAhead();
// The designer build's fifth button, which opens the level editor, in the top right
// corner with the caption given.
TButton* AddEditorButton(const TResources& resources, TMenu& menu, const std::string& caption);
