#pragma once
#include <string>

#include "platform/Image.h"

class TSprite;
class TMenu;

// Base of every screen: one is current at a time and screens change behind a fade.
// Each screen object is made once and reused for every visit.
class TScreen {
  public:
    TScreen() = default;
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;
    virtual ~TScreen();

    plat::ImagePtr Image;      // background drawn at (0, 0)
    TSprite* Header = nullptr; // title picture, a toolkit sprite
    std::string Ext = ".png";
    TMenu* Menu = nullptr; // the screen's buttons, a toolkit menu
    std::string name;
    int StopKill = 0;
    int StopInit = 0;
    TScreen* Destination = nullptr;

    virtual int ImageLoad(const std::string& file, int flags, int precache);
    virtual int HeaderLoad(const std::string& stem, float x, float y, int precache);
    virtual int PreStart();
    virtual int ResetStops();
    virtual int Load();
    virtual int Start();
    virtual int CoreStart();
    virtual int PostFadeIn();
    virtual int Kill();
    virtual int Logic();
    virtual int Draw();
    // Length of the Esc fade-out in ms (0: the default), after setting the destination.
    virtual int SetEscDestination();
    virtual int SpecificKeys();
};
