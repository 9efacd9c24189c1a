#pragma once
// The torch as the heads-up display keeps it: its fuel gauge at the pointer, and its
// looping sound, which fades out over 500 ms when the flame goes out and stops at once
// when the game is paused.
class TGameGrid;

class TTorch {
  public:
    // The torch of `grid`'s power-up hand.
    explicit TTorch(TGameGrid& grid) : Grid(grid) {}

    // Ticks left of the loop's fade-out (0: none runs) and the fade's length.
    float CauterizerVolumeCounter = 0.0f;
    int CauterizerVolumeLength = 0;

    // A new level: no fade runs.
    void Init();
    void DrawCauterizerFuel(int x, int y);
    // The flame goes out; its loop fades.
    void CauterizerOff();
    // The fade's tick.
    void ManageChannels();
    void StopCauterizerSound();
    // The game is paused: a burning torch's loop stops at once.
    void Paused();

  private:
    TGameGrid& Grid;
};
