#include "play/ProjectionMatrix.h"

#include "app/Game.h"
#include "platform/Backend.h"

namespace {

double Steps(float ms) {
    return double(ms) / (1000.0 / double(Game.FixedRateLogic.FramerateDefault));
}

} // namespace

void TProjectionMatrix::Change(float width, float height) {
    SetSize(width, height);
    Set();
}

void TProjectionMatrix::SetSize(float width, float height) {
    OriginalWidth = Width = width;
    OriginalHeight = Height = height;
    ZoomCentreX = width / 2.0f;
    ZoomCentreY = height / 2.0f;
}

void TProjectionMatrix::SetZoomCentre(float x, float y) {
    ZoomCentreX = x;
    ZoomCentreY = y;
}

void TProjectionMatrix::StartZoomIn(float target, float ms, bool resetWhenComplete) {
    ZoomTarget = target;
    const double steps = Steps(ms);
    ZoomSpeed = steps > 0.0 ? (double(target) - Zoom) / steps : 0.0;
    ZoomDirection = 1.0;
    ZoomResetOriginWhenComplete = resetWhenComplete;
}

void TProjectionMatrix::StartZoomOut(float target, float ms, bool resetWhenComplete) {
    StartZoomIn(target, ms, resetWhenComplete);
    ZoomDirection = -1.0;
}

int TProjectionMatrix::ManageZoom() {
    const auto reach = [this](int result) {
        Zoom = ZoomTarget;
        ZoomDirection = 0.0;
        // The picture takes the final zoom at once, so the pointer's projection and the
        // picture agree.
        if (ZoomResetOriginWhenComplete)
            ClearZoom();
        else
            SetZoom();
        return result;
    };
    if (ZoomDirection > 0.0) {
        if (Zoom < ZoomTarget) Zoom += ZoomSpeed * double(Delta);
        if (Zoom >= ZoomTarget) return reach(1);
        SetZoom();
    } else if (ZoomDirection < 0.0) {
        if (Zoom > ZoomTarget) Zoom += ZoomSpeed * double(Delta);
        if (Zoom > ZoomTarget) {
            SetZoom();
            return 0;
        }
        return reach(-1);
    }
    return 0;
}

void TProjectionMatrix::SetZoom() {
    Width = float(double(OriginalWidth) / Zoom);
    Height = float(double(OriginalHeight) / Zoom);
    Set();
}

void TProjectionMatrix::Set() {
    // The renderer draws every logical point p at centre + (p - centre) × zoom.
    if (plat::hasBackend()) plat::backend().renderer().setView(float(Zoom), ZoomCentreX, ZoomCentreY);
}

void TProjectionMatrix::ClearZoom() {
    Zoom = 1.0;
    ZoomTarget = ZoomSpeed = ZoomDirection = 0.0;
    ZoomResetOriginWhenComplete = false;
    SetZoom();
}

void ResumeFullScreen(TProjectionMatrix* levelInPlay) {
    if (Game.Window.FullScreen != 1) return;
    // Full screen here is a window the size of the desktop: the display keeps its mode and
    // the renderer keeps every texture while the game is away, so the display is not closed
    // and opened again, as a display whose mode changed and whose textures were lost would
    // need. The pointer and the projection are put back as they were.
    Game.RestoreMouseCoords();
    if (!levelInPlay) return;
    levelInPlay->SetZoom();
    levelInPlay->Set();
}

void TProjectionMatrix::ProjectMouse(float& x, float& y) const {
    x = ZoomCentreX + (x - ZoomCentreX) / float(Zoom);
    y = ZoomCentreY + (y - ZoomCentreY) / float(Zoom);
}
