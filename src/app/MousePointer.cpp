/*
 * Keeps the pointer's position and button state, and draws it. Update takes the polled presses and
 * rebuilds the totals that GetMb and GetMh return, so a second Update replaces hits nobody has
 * read yet. Draw works from the same position, refreshed first when the game is in a window.
 */
#include "app/MousePointer.h"

#include "app/ErrorReport.h"
#include "app/GameWindow.h"
#include "app/Input.h"
#include "platform/Backend.h"

void TMousePointer::On() {
    Active = 1;
}

void TMousePointer::Off() {
    Active = 0;
}

void TMousePointer::Load(const std::string& stem) {
    Image = LoadImageChecked(*imageFolder_ + stem + Ext, -1);
    // The offsets become the picture's handle, so they must be set before Load.
    if (Image) Image->setHandle(float(offsetx), float(offsety));
    CalcSize();
}

void TMousePointer::CalcSize() {
    w = Image ? Image->width() : 0;
    h = Image ? Image->height() : 0;
}

void TMousePointer::Update() {
    int held[3] = {}, hits[3] = {};
    PolledMouse(x, y, held, hits);
    b1 = held[0];
    b2 = held[1];
    b3 = held[2];
    h1 = hits[0];
    h2 = hits[1];
    h3 = hits[2];
    // The totals are stored, not computed on reading, so they must follow every change: left and
    // right held give mb 2.
    CalcButtonTotals();
}

void TMousePointer::Manage() {
    if (Active != 0 && ParticleFunc) ParticleFunc();
}

void TMousePointer::UpdateCoords() {
    // Positions are read relative to the window, which stands for the client area.
    if (!plat::hasBackend() || !plat::backend().window().isOpen()) return;
    window_->SetClientCoords();
    float fx = 0, fy = 0;
    int buttons = 0;
    plat::backend().window().pointerState(fx, fy, buttons);
    x = int(fx);
    y = int(fy);
}

void TMousePointer::ClearButtons() {
    b1 = b2 = b3 = mb = 0;
    ClearMouseHit();
}

void TMousePointer::ClearMouseHit() {
    h1 = h2 = h3 = mh = 0;
}

int TMousePointer::GetMh(int clear) {
    // Copied first, because the clearing below zeroes mh as well.
    int result = mh;
    if (clear != 0) ClearMouseHit();
    return result;
}

void TMousePointer::CalcButtonTotals() {
    mb = b1 + b2 + b3;
    mh = h1 + h2 + h3;
}

void TMousePointer::Draw() {
    // Done before the Active test, so the coordinates stay current even while the pointer is
    // hidden.
    if (window_->FullScreen == 0) UpdateCoords();
    if (Active == 0 || !plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    r.setRotation(float(Rotation));
    if (Image2) {
        r.setScale(Image2Scale, Image2Scale);
        r.drawImage(*Image2, float(x + Image2xoff), float(y + Image2yoff), Image2Frame);
        // The scale belongs to Image2 alone, while the rotation stays on for both pictures.
        r.setScale(1.0f, 1.0f);
    }
    if (Image)
        r.drawImage(*Image, float(x), float(y), ImageFrame);
    else
        r.drawPoint(float(x), float(y));
    r.setRotation(0.0f);
    if (UserDraw) UserDraw(x, y);
}
