#pragma once
// The labels that pop up over the cartoon as the narration names each ailment: one
// picture per ailment, shown from its frame of the cartoon on, at its place.
#include <array>
#include <string>

#include "app/GameImage.h"

class TIntroCallOuts {
  public:
    static constexpr int BackgroundChangeCount = 11;

    struct TCallOut {
        const char* Name;
        int FromFrame; // of the cartoon, counted from 1
        int X, Y;
    };
    static const std::array<TCallOut, BackgroundChangeCount> Table;

    std::array<TGameImagePtr, BackgroundChangeCount> CallOutImages{};

    // The pictures "intro/callouts/<name>.png" of the image folder; a missing one is fatal.
    void Load();
    void Kill();
    // How many call-outs show at the cartoon's frame (counted from 1).
    static int ShownAt(int frame);
    // Those call-outs, moved by the offsets, in the current alpha.
    void Draw(int frame, float x, float y) const;
};
