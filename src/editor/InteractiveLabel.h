#pragma once
// A line of text at a fixed place that lights up under the pointer and reports a click;
// the editor's top band and its chance column are made of them.
#include <memory>
#include <string>

class TInteractiveLabel {
  public:
    int Highlighted = 0; // 1 when the pointer was over the label in this tick
    int Border = 1;      // margin around the text for the highlight and the hit area
    std::string Text;
    int x = 0, y = 0;

    static std::unique_ptr<TInteractiveLabel> Create(int x, int y);

    // 1 when the left button was pressed over the label in this tick (the label is then
    // not highlighted and the press is left for others); otherwise the label is
    // highlighted while the pointer is over it. The owner clears Highlighted each tick.
    bool Manage(int mx, int my, bool leftPressed); // true when pressed over the label
    // The highlight (yellow at half alpha) under the text, then the text in the current
    // colour, or yellow when highlighted; the built-in font.
    void Draw() const;
    // The pointer inside the hit area, which is also the highlight's rectangle.
    bool Contains(int mx, int my) const;
};
