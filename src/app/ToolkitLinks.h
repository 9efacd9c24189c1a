#pragma once
#include <functional>
#include <memory>

class TSprite;
class TMenu;
class TParticleList;
class TProfile;
class TGameImage;

// The application core holds sprites, menus, particle lists and profiles of the
// toolkit, which sits above it; the toolkit fills these in at start-up so that
// screens, the pointer and the pause picture can use them. Unset entries do nothing.
class TToolkitLinks {
  public:
    // A new sprite of `image` at (x, y).
    std::function<TSprite*(const std::shared_ptr<TGameImage>& image, float x, float y)> CreateSprite;
    std::function<void(TSprite*)> CentreSprite;
    std::function<void(TSprite*)> DrawSprite;
    std::function<void(TSprite*)> DeleteSprite;

    // sound: 0 settles the menu without its sounds.
    std::function<void(TMenu*, int xoff, int yoff, int sound)> ManageMenu;
    std::function<void(TMenu*, int xoff, int yoff)> DrawMenu;
    std::function<void(TMenu*)> KillMenu; // also frees it

    std::function<void(TParticleList*)> ManageParticles;
    std::function<void(TParticleList*)> DrawParticles;
    std::function<void(TParticleList*)> ClearParticles;

    std::function<void(TProfile*)> SaveProfile;
};

extern TToolkitLinks ToolkitLinks;
