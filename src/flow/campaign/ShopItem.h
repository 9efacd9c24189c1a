#pragma once
// One package in the salesman's briefcase: its picture, the brighter one under the
// pointer, the small one shown over the speech bubble, and the flashing note of a
// delivery made on this visit.
#include <string>

#include "app/CollideObject.h"
#include "app/GameImage.h"
#include "toolkit/Flasher.h"

class TResources;

class TShopItem {
  public:
    int Number = 0; // the power-up, 0 to 7
    TGameImagePtr Image, MOImage, SmallImage;
    TFlasherPtr Flasher;          // null once the delivery note has done its work
    TCollideObject CollideObject; // carries Number in the collision layer

    // "Briefcase/package<i>.png" with its "_MO" and "_SM" pictures, made ready to draw.
    void Load(int number);
    void Kill();
    bool Loaded() const { return Image != nullptr; }
    float CentreX() const;
    float CentreY() const;
    // The package at its place in the case: brighter when `highlighted`, greyed with the
    // "Sold Out" label when `soldOut`.
    void Draw(bool highlighted, bool soldOut) const;
    // The green "New!" / "Upgrade!" / "Top Model!" note of a level delivered on this
    // visit, while its flasher is on.
    // Its text and font from `resources`.
    void DrawNewNote(const TResources& resources, int deliveredLevel) const;
};
