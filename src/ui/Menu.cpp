/*
 * Keeps a set of buttons and treats them as one block. Adding a button puts it at NextY and moves
 * NextY on; the layout methods later shift the buttons themselves and work out x, y, w and h from
 * them. Manage hands the input to the buttons and notes their names in MouseOverName and
 * ClickedName, which MouseOver and Clicked then compare in upper case.
 */
#include "ui/Menu.h"

#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "app/Utility.h"
#include "platform/Files.h"

std::unique_ptr<TMenu> TMenu::Create(const std::string& mouseOverSound, const std::string& clickSound,
                                     float nx, float ny, int gap) {
    auto m = std::make_unique<TMenu>();
    m->Init(mouseOverSound, clickSound, nx, ny, gap);
    return m;
}

void TMenu::Init(const std::string& mouseOverSound, const std::string& clickSound, float nx, float ny,
                 int gap) {
    // Drops the old buttons first, so a menu in use can be set up again.
    Kill();
    x = nx;
    y = ny;
    Gap = gap;
    // No gap is counted in h before the first button.
    AddGap = false;
    w = 0;
    NextY = int(ny);
    MouseOverName.clear();
    ClickedName.clear();
    // Loaded once here and handed to the buttons by DoAddNew; null when the name is empty.
    SoundMouseOver =
        mouseOverSound.empty() ? nullptr : TGameSound::Create(Game.SoundPath + mouseOverSound + ".wav", 0);
    SoundClick = clickSound.empty() ? nullptr : TGameSound::Create(Game.SoundPath + clickSound + ".wav", 0);
}

void TMenu::Kill() {
    for (auto& b : Buttons)
        b->Kill();
    Buttons.clear();
}

// Sets what buttons added later receive. ResetShadow alters those already there, and ChangeShadow
// does both.
void TMenu::SetShadow(int on, float sx, float sy, float alpha) {
    Shadow = on;
    ShadowX = sx;
    ShadowY = sy;
    ShadowAlpha = alpha;
}

void TMenu::ChangeShadow(int on, float sx, float sy, float alpha) {
    ResetShadow(on, sx, sy, alpha);
    SetShadow(on, sx, sy, alpha);
}

void TMenu::SetAlpha(float alpha) {
    for (auto& b : Buttons)
        b->Alpha = alpha;
}

void TMenu::ResetShadow(int on, float sx, float sy, float alpha) {
    for (auto& b : Buttons)
        b->SetShadow(on, sx, sy, alpha);
}

// The menu owns the returned button. The pointer survives further additions, because the vector
// holds pointers, and ends with Kill.
TButton* TMenu::AddNew(const std::string& image, const std::string& mouseOverImage,
                       const std::string& buttonName, int frameW, int frameH, int frames) {
    TButton* b = DoAddNew(image, mouseOverImage, buttonName, frameW, frameH, frames);
    IncreaseHeight(*b);
    return b;
}

TButton* TMenu::DoAddNew(const std::string& image, const std::string& mouseOverImage,
                         const std::string& buttonName, int frameW, int frameH, int frames) {
    auto b = std::make_unique<TButton>();
    // Set before Load, so that it already holds when the pictures are looked for.
    b->UseMenuPath = true;
    b->Load(image, mouseOverImage, "", "", frameW, frameH, frames);
    // Centring needs the button's width, hence after Load.
    b->CentreX(NextY);
    b->SoundMouseOver = SoundMouseOver;
    b->SoundClick = SoundClick;
    b->SetShadow(Shadow, ShadowX, ShadowY, ShadowAlpha);
    if (!buttonName.empty()) b->SetName(buttonName);
    Buttons.push_back(std::move(b));
    return Buttons.back().get();
}

// NextY includes a gap after the last button, h does not. With Gap 5, a start at 100 and two
// buttons 40 high, NextY goes to 145 and 190, while h goes from 0 to 40 and 85.
void TMenu::IncreaseHeight(const TButton& button) {
    NextY += button.h + Gap;
    h += button.h;
    if (AddGap) h += Gap;
    AddGap = true;
}

TButton* TMenu::AddQuick(const std::string& image, const std::string& buttonName) {
    return AddNew(image, image + "MO", buttonName, 0, 0, 1);
}

TButton* TMenu::AddQuickAuto(const std::string& image, const std::string& buttonName) {
    TButton* b = AddQuick(image, buttonName);
    if (plat::fileExists(b->GetPath() + image + "_disabled.png")) b->LoadDisabled(image + "_disabled");
    if (plat::fileExists(b->GetPath() + image + "_down.png")) b->LoadMouseClick(image + "_down", 200);
    return b;
}

// Both buttons are made at the same NextY, and the second is then set to the right of the first.
// That is why DoAddNew is used: AddNew would move NextY on between them.
void TMenu::AddPair(const std::string& image1, const std::string& image2, int gap,
                    const std::string& prefix) {
    TButton* first = DoAddNew(image1, image1 + "MO", "", 0, 0, 1);
    TButton* second = DoAddNew(image2, image2 + "MO", "", 0, 0, 1);
    if (!prefix.empty()) {
        first->name = UpperAscii(prefix) + first->name;
        second->name = UpperAscii(prefix) + second->name;
    }
    second->x = first->x + float(first->w + gap);
    second->y = first->y;
    // The pair counts as one row, as high as its taller button: heights of 40 and 50 move NextY by
    // 50 plus Gap.
    IncreaseHeight(second->h < first->h ? *first : *second);
}

// Just the wanted name is put in upper case here, so the buttons must hold theirs that way
// already. Of two equal names the first added wins; null if there is none.
TButton* TMenu::FindButton(const std::string& name) const {
    const std::string wanted = UpperAscii(name);
    for (const auto& b : Buttons)
        if (b->name == wanted) return b.get();
    return nullptr;
}

void TMenu::StoreOriginalCoords() {
    for (auto& b : Buttons)
        b->StoreOriginalCoords();
    OX = x;
    OY = y;
}

// The left edge is measured afresh, since x may be out of date after buttons were moved singly.
// With the leftmost button at 120, SetX(100) moves them all by -20.
void TMenu::SetX(float nx) {
    CalcLeft();
    for (auto& b : Buttons)
        b->MoveBy(nx - x, 0.0f);
    x = nx;
}

void TMenu::SetY(float ny) {
    CalcTop();
    for (auto& b : Buttons)
        b->MoveBy(0.0f, ny - y);
    y = ny;
}

void TMenu::SetPairX(const std::string& name1, const std::string& name2, float nx) {
    TButton* a = FindButton(name1);
    TButton* b = FindButton(name2);
    if (!a || !b) return;
    // Taken before MoveTo changes a->x. The second button follows by whole pixels: a move of 10.7
    // shifts it by 10. If either name is unknown, neither button moves.
    const float moved = nx - a->x;
    a->MoveTo(nx, a->y);
    b->MoveBy(std::trunc(moved), 0.0f);
}

// Scales about the menu's x, y from the stored ox, oy, so StoreOriginalCoords belongs before it
// and repeated calls do not add up. With x 100, ox 160 and sx 0.5 the button lands at 130, however
// often it is called.
void TMenu::ScaleMenu(float sx, float sy) {
    for (auto& b : Buttons) {
        b->ScaleX = sx;
        b->ScaleY = sy;
        b->x = sx * (b->ox - x) + x;
        b->y = sy * (b->oy - y) + y;
    }
}

void TMenu::CalcCoords() {
    CalcLeft();
    CalcTop();
}

void TMenu::CalcLeft() {
    x = 10000.0f;
    for (const auto& b : Buttons)
        x = std::min(x, b->x);
}

void TMenu::CalcTop() {
    y = 10000.0f;
    for (const auto& b : Buttons)
        y = std::min(y, b->y);
}

// Measured from the leftmost edge to the rightmost, gaps included; the figure means something only
// when there is at least one button.
int TMenu::CalcWidth() {
    int lo = 10000, hi = -10000;
    for (const auto& b : Buttons) {
        lo = std::min(lo, int(b->x));
        hi = std::max(hi, int(b->x + float(b->w)));
    }
    w = hi - lo;
    return w;
}

int TMenu::CalcHeight() {
    int lo = 10000, hi = -10000;
    for (const auto& b : Buttons) {
        lo = std::min(lo, int(b->y));
        hi = std::max(hi, int(b->y + float(b->h)));
    }
    h = hi - lo;
    return h;
}

void TMenu::CentreHoriz() {
    // SetX needs the current width: 300 on a screen 800 wide puts the left edge at 250.
    CalcWidth();
    SetX(float((ScreenWidth - w) / 2));
}

void TMenu::CentreVert() {
    CalcHeight();
    SetY(float((ScreenHeight - h) / 2));
}

void TMenu::Centre() {
    CentreHoriz();
    CentreVert();
}

// Stacks from 0, 0, as only the distances matter until Centre moves the block. The gap given is
// used instead of Gap, and NextY stays as it was, so a button added afterwards still goes to the
// old stacking position.
void TMenu::MakeColumn(int gap) {
    float next = 0.0f;
    for (auto& b : Buttons) {
        b->MoveTo(0.0f, next);
        next += float(b->h + gap);
    }
    Centre();
}

void TMenu::MakeRow(int gap) {
    float next = 0.0f;
    for (auto& b : Buttons) {
        b->MoveTo(next, 0.0f);
        next += float(b->w + gap);
    }
    Centre();
}

// Resets the buttons' looks and press state. MouseOverName and ClickedName stay until Manage next
// clears them.
void TMenu::ClearStates() {
    ClearGlow();
    ClearMouseClick();
    ClearMouseOver();
    ClearScale();
}

void TMenu::ClearScale() {
    for (auto& b : Buttons)
        b->ScaleOnMO = 1.0f;
}

void TMenu::ClearGlow() {
    for (auto& b : Buttons)
        b->Glow = 0.0f;
}

void TMenu::ClearMouseClick() {
    for (auto& b : Buttons) {
        b->Clicked = 0;
        b->MouseClickCounter = 0.0f;
    }
}

void TMenu::ClearMouseOver() {
    for (auto& b : Buttons)
        b->MouseOver = 0;
}

bool TMenu::Clicked(const std::string& name) {
    // Without the test for empty, asking for an empty name would succeed when nothing was clicked.
    if (ClickedName.empty() || UpperAscii(name) != ClickedName) return false;
    if (ClearClickedName) ClickedName.clear();
    return true;
}

bool TMenu::MouseOver(const std::string& name) {
    if (MouseOverName.empty() || UpperAscii(name) != MouseOverName) return false;
    if (ClearMouseOverName) MouseOverName.clear();
    return true;
}

bool TMenu::ManageNoSound(TInputSnapshot& input, float offsetX, float offsetY) {
    // The old value is put back afterwards, so a menu that is silent anyway stays silent.
    const int saved = NoSound;
    NoSound = 1;
    const int result = Manage(input, offsetX, offsetY);
    NoSound = saved;
    return result;
}

void TMenu::Precache() {
    for (auto& b : Buttons)
        b->Precache();
}

bool TMenu::Manage(TInputSnapshot& input, float offsetX, float offsetY) {
    // Both early returns come before the names are cleared, so a click not yet asked about
    // outlasts them.
    if (Game.Fading() || !AcceptInput) {
        ManageInactive();
        return false;
    }
    if (Game.Mouse.Active == 0) return false;
    MouseOverName.clear();
    ClickedName.clear();
    for (auto& b : Buttons) {
        b->offx = offsetX;
        b->offy = offsetY;
        if (NoSound == 1)
            b->ManageNoSound(input);
        else
            b->Manage(input);
        // If several buttons report the pointer or a click, the last in the list gives the name.
        if (b->MouseOver == 1) MouseOverName = b->name;
        if (b->Clicked == 1) ClickedName = b->name;
    }
    return true;
}

void TMenu::Settle(TInputSnapshot& input) {
    for (auto& b : Buttons)
        b->Settle(input);
}

void TMenu::ManageInactive() {
    for (auto& b : Buttons) {
        if (b->FixedGlowOnMO) b->ManageGlow();
        // A press picture runs out as it would: a dialog opened by the click must not
        // leave the button shown pressed under it.
        if (b->MouseClickCounter > 0.0f) b->MouseClickCounter = std::max(0.0f, b->MouseClickCounter - Delta);
    }
}

void TMenu::ManageScaleOnMO() {
    for (auto& b : Buttons)
        b->ManageScaleOnMO();
}

int TMenu::Draw(float offsetX, float offsetY) {
    for (auto& b : Buttons) {
        // Set again here, because the buttons keep the offset of the last Manage, which may differ
        // from the one drawn with.
        b->offx = offsetX;
        b->offy = offsetY;
        b->Draw();
    }
    return 0;
}
