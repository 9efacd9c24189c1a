/*
 * Fills the ToolkitLinks table with small functions that forward to sprites and particle lists.
 * Those that take a sprite or a list ignore a null pointer.
 */
#include "toolkit/ToolkitInstall.h"

#include "app/ToolkitLinks.h"
#include "toolkit/ParticleList.h"
#include "toolkit/Sprite.h"

void InstallToolkitLinks() {
    // The core holds these sprites by plain pointer and gives them back to DeleteSprite.
    ToolkitLinks.CreateSprite = [](const std::shared_ptr<TGameImage>& image, float x, float y) -> TSprite* {
        // No shared_ptr owns this sprite, so shared_from_this must not be used on it.
        auto* s = new TSprite();
        s->SetImage(image);
        s->SetPosition(x, y);
        return s;
    };
    ToolkitLinks.CentreSprite = [](TSprite* s) {
        if (s) s->Centre();
    };
    ToolkitLinks.DrawSprite = [](TSprite* s) {
        if (s) s->Draw();
    };
    ToolkitLinks.DeleteSprite = [](TSprite* s) {
        if (!s) return;
        // The destructor does not call Kill, so an attached sprite has to be ended here first.
        s->Kill();
        delete s;
    };
    ToolkitLinks.ManageParticles = [](TParticleList* l) {
        if (l) l->Manage();
    };
    ToolkitLinks.DrawParticles = [](TParticleList* l) {
        if (l) l->Draw();
    };
    ToolkitLinks.ClearParticles = [](TParticleList* l) {
        if (l) l->Clear();
    };
}
