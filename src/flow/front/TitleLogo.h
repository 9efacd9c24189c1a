#pragma once
// The game's logo on the title: it bounces in ("Boing") as the title greets a player,
// growing past its full size and settling at it, and carries the version under it.
#include <memory>

#include "app/BitmapFont.h"
#include "toolkit/SineCounter.h"
#include "toolkit/Sprite.h"

class TTitleLogo {
  public:
    // The sine runs to 120 degrees; this brings its ratio there to exactly 1.
    static constexpr float Overshoot = 1.1547f;

    TSineCounterPtr LogoAnim;
    bool AnimateLogo = false; // true while the bounce runs

    void Load();
    void Kill();
    // Starts the bounce.
    void Boing();
    void Manage();
    // The logo's scale now: 1, or the bounce's.
    float Scale() const;
    // The logo at its scale, and the version text that fades and grows with it.
    void Draw(TSprite* logo, const std::shared_ptr<TBitmapFont>& versionFont) const;
};
