#pragma once
#include <functional>
#include <string>

#include "app/PartOf.h"
#include "platform/Image.h"

class TGameWindow;

// The drawn mouse pointer and the mouse state of the current tick. Its pictures come
// from the image folder; positions are read relative to the game's window.
class TMousePointer {
  public:
    TMousePointer(TGameWindow& window, const std::string& imageFolder)
        : window_(window), imageFolder_(imageFolder) {}
    virtual ~TMousePointer() = default;

    int Active = 1;
    plat::ImagePtr Image;
    int ImageFrame = 0;
    std::string Ext = ".png";
    int Rotation = 0;
    plat::ImagePtr Image2;
    int Image2Frame = 0;
    int Image2xoff = 0, Image2yoff = 0;
    float Image2Scale = 1.0f;
    int x = 0, y = 0;
    int z = 0;
    int w = 0, h = 0;
    int b1 = 0, b2 = 0, b3 = 0;
    int mb = 0;
    int h1 = 0, h2 = 0, h3 = 0;
    int mh = 0;
    int offsetx = 0, offsety = 0;
    // Called every tick while active, to emit and move the pointer's trail; whoever
    // sets it keeps the trail's particles and draws them.
    std::function<void()> ParticleFunc;
    float SparkleCounter = 0.0f;
    int SparkleLength = 15;
    std::function<void(int x, int y)> UserDraw;

    void On();
    void Off();
    void Load(const std::string& stem);
    void CalcSize();
    void Update();
    void Manage();
    void UpdateCoords();
    void ClearButtons();
    void ClearMouseHit();
    int GetMb() const { return mb; }
    int GetMh(int clear);
    void CalcButtonTotals();
    void Draw();

  private:
    TPartOf<TGameWindow> window_;
    TPartOf<const std::string> imageFolder_;
};
