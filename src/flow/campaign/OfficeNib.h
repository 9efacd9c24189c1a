#pragma once
// Nib on the office's couch, as ill as the ailment group he is in; when a group is cured
// his shadow shows, he turns into the next group's picture, and after the last one he
// smiles.
#include "app/GameImage.h"

// How Nib shows this frame.
struct TNibLook {
    int Smile = 0;            // 1 or 2: that smile (over the cured shadow)
    float CrossFade = -1.0f;  // 0 to 1: the share of the first picture while turning into the next
    float ShadowAlpha = 0.0f; // the first picture's shadow
};

class TOfficeNib {
  public:
    static constexpr float NibX = 346.0f, NibY = 149.0f, ShadowX = 303.0f, ShadowY = 457.0f;

    // The group's pictures; the next group's and the smiles only when they will be seen.
    void Load(int nibFrame, bool ailmentCured, bool gameFinished);
    void Kill();
    // The shadow under Nib's picture `frame` (1 to 12; none outside them).
    static TGameImagePtr LoadShadow(int frame);
    void Draw(const TNibLook& look) const;

    TGameImagePtr NibImage, NibImage2, NibSmile1, NibSmile2, NibShadow1, NibShadow2;
};

// The shadow picture of Nib's frame, "" where there is none.
const char* NibShadowFile(int frame);
