#include "app/Screen.h"

#include "app/ErrorReport.h"
#include "app/Framework.h"
#include "app/Game.h"
#include "app/Input.h"
#include "app/ToolkitLinks.h"
#include "platform/Backend.h"

TScreen::~TScreen() {
    if (Header && ToolkitLinks.DeleteSprite) ToolkitLinks.DeleteSprite(Header);
    if (Menu && ToolkitLinks.KillMenu) ToolkitLinks.KillMenu(Menu);
}

int TScreen::ImageLoad(const std::string& file, int flags, int precache) {
    Image = LoadImageChecked(Game.ImagePath + file, flags);
    if (!Image) return 0;
    Image->setHandle(0, 0);
    if (precache == 1) PrecacheImage(*Image);
    return 0;
}

int TScreen::HeaderLoad(const std::string& stem, float x, float y, int precache) {
    TGameImagePtr picture = TGameImage::Create(Game.ImagePath + stem + Ext, -1, 1);
    if (!picture || !picture->image) return 0;
    if (precache == 1) picture->Precache();
    if (Header && ToolkitLinks.DeleteSprite) ToolkitLinks.DeleteSprite(Header);
    Header = ToolkitLinks.CreateSprite ? ToolkitLinks.CreateSprite(picture, x, y) : nullptr;
    return 0;
}

int TScreen::PreStart() {
    if (StopInit == 1) {
        CoreStart();
    } else {
        Load();
        Start();
    }
    return 0;
}

int TScreen::ResetStops() {
    StopKill = 0;
    StopInit = 0;
    return 0;
}

int TScreen::Load() {
    return 0;
}

int TScreen::Start() {
    Game.Mouse.On();
    Game.IgnoreEscapeKey = 0;
    CoreStart();
    return 0;
}

int TScreen::CoreStart() {
    Game.CurrentTScreen = this;
    if (Menu && ToolkitLinks.ManageMenu) ToolkitLinks.ManageMenu(Menu, 0, 0, 0);
    FlushInput();
    Game.Mouse.ClearButtons();
    Game.FixedRateLogic.Init();
    return 0;
}

int TScreen::PostFadeIn() {
    return 0;
}

int TScreen::Kill() {
    Image.reset();
    if (Header && ToolkitLinks.DeleteSprite) ToolkitLinks.DeleteSprite(Header);
    Header = nullptr;
    if (Menu && ToolkitLinks.KillMenu) ToolkitLinks.KillMenu(Menu);
    Menu = nullptr;
    return 0;
}

int TScreen::Logic() {
    if (Menu && ToolkitLinks.ManageMenu) ToolkitLinks.ManageMenu(Menu, 0, 0, 1);
    return 0;
}

int TScreen::Draw() {
    if (!plat::hasBackend()) return 0;
    plat::Renderer& r = plat::backend().renderer();
    if (Image) {
        r.setBlend(plat::Blend::Solid);
        r.drawImage(*Image, 0, 0);
    } else {
        r.clear();
    }
    if (Header && ToolkitLinks.DrawSprite) {
        r.setBlend(plat::Blend::Alpha);
        ToolkitLinks.DrawSprite(Header);
    }
    if (Menu && ToolkitLinks.DrawMenu) ToolkitLinks.DrawMenu(Menu, 0, 0);
    return 0;
}

int TScreen::SetEscDestination() {
    Game.DestinationTScreen = Game.ExitScreen;
    return 0;
}

int TScreen::SpecificKeys() {
    return 0;
}
