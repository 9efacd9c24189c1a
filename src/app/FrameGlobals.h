#pragma once
// The frame's shared values: what the logic timer, the drawing helpers and every animation
// read without the application object.

// The step of the logic tick now running, in ticks (1.0 for a whole tick, times the
// delta multiplier). Every counter and animation advances by it once per tick; the logic
// timer sets it (Game.cpp defines it).
extern float Delta;

// The logical screen every layout and full-screen overlay is drawn in.
inline constexpr int ScreenWidth = 800;
inline constexpr int ScreenHeight = 600;
