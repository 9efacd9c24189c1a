#pragma once
// The pointer as the board sees it in one tick; the game screen fills it, tests script it.

// The pointer in one tick: position, button held, button hit since the last clear.
struct TBoardInput {
    int Active = 1;           // 0 while the pointer is hidden or captured elsewhere
    float x = 0.0f, y = 0.0f; // on the board, through the zoom's projection
    // Where the pointer is drawn on the screen (the zoom does not move it): a tool's strip
    // plays and flies from there.
    int ScreenX = 0, ScreenY = 0;
    int Held = 0;
    int Hit = 0;
    // A press let go again within the tick: held for the tick, released at its end.
    int Released = 0;
    void ClearHits() { Hit = 0; }
};
