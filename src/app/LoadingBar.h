#pragma once
// The progress bar of the loading screen: a picture revealed from the left, step by step.
#include "platform/Image.h"

class TLoadingBar {
  public:
    int Mode = 0;              // 0 rectangle under the bar, 1 empty picture under it, 2 bar alone
    plat::ImagePtr Image;      // the full bar
    plat::ImagePtr EmptyImage; // drawn under it (mode 1, and under the final picture)
    plat::ImagePtr FinalImage; // shown instead of the bar once it is full
    int x = 0, y = 0;
    int w = 0, h = 0;      // size of Image
    float Position = 0.0f; // filled width, pixels
    float Steps = 0.0f;
    float StepSize = 0.0f;
    int CurrentStep = 0;
    int Finished = 0;
    int BgR = 50, BgG = 50, BgB = 50;
    int BorderR = 0, BorderG = 0, BorderB = 0;
    bool DrawEmptyUnderFinal = false;

    void Init(plat::ImagePtr bar, plat::ImagePtr empty, plat::ImagePtr final);
    void Centre(int y);
    void SetSteps(int steps);
    void SetBackgroundColour(int r, int g, int b);
    void SetBorderColour(int r, int g, int b);
    void Progress();
    // False when mode 1 has no bar picture to draw.
    bool Draw();
};
