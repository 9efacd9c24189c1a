#pragma once
// The surgery's doors under the play sign: shut while the title waits, swinging open
// over 600 ms once "play" is pressed. The title leaves for the calendar when they are open.
#include "app/GameImage.h"
#include "toolkit/Animation.h"

class TTitleDoors {
  public:
    static constexpr int Frames = 8;
    static constexpr int FrameW = 149, FrameH = 78;
    static constexpr float X = 416.0f, Y = 343.0f;
    static constexpr int OpenMs = 600;

    TGameImagePtr DoorsImage;
    TAnimationPtr DoorAnim; // counts down and stays active at its end
    int DoorsFrame = 0;     // the frame drawn, 0 shut

    static constexpr const char* File = "Title/doors.png";

    // Starts decoding the picture ahead of Load, on the loading's workers.
    static void DecodeAhead();
    void Load();
    // Makes the picture ready to draw.
    void Precache() const;
    void Kill();
    void Open();
    // The doors are opening (or stand open): the menu does not react.
    bool Opening() const { return DoorAnim && DoorAnim->Active == 1; }
    // Advances the opening; true in every tick from the one they are fully open.
    bool Manage();
    // The frame the opening shows now into DoorsFrame.
    void UpdateFrame();
    void Draw() const;
};
