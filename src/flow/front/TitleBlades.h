#pragma once
// The ceiling fan over the surgery's door, its blades turning for as long as the title shows.
#include "app/GameImage.h"
#include "toolkit/Animation.h"

class TTitleBlades {
  public:
    static constexpr int Frames = 7;
    static constexpr int FrameW = 280, FrameH = 100;
    static constexpr float X = 481.0f, Y = 1.0f;
    static constexpr int TurnMs = 280;

    TGameImagePtr BladesImage;
    TAnimationPtr BladesAnim; // counts down, repeating

    static constexpr const char* File = "Title/blades.png";

    // Starts decoding the picture ahead of Load, on the loading's workers.
    static void DecodeAhead();
    void Load();
    // Makes the picture ready to draw.
    void Precache() const;
    void Kill();
    void Start();
    void Manage();
    int Frame() const;
    void Draw() const;
};
