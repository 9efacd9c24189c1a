#pragma once
// The whole picture zoomed about a point, ramped over a given time; the pointer is
// projected back through the zoom so the player acts on what they see.
class TProjectionMatrix {
  public:
    float OriginalWidth = 0.0f, OriginalHeight = 0.0f;
    float Width = 0.0f, Height = 0.0f; // the visible part of the logical screen
    double Zoom = 1.0;
    float ZoomCentreX = 0.0f, ZoomCentreY = 0.0f;
    double ZoomTarget = 0.0, ZoomSpeed = 0.0, ZoomDirection = 0.0;
    bool ZoomResetOriginWhenComplete = false;

    void Change(float width, float height);
    void ClearZoom();
    // One step: 1 when a zoom-in reaches its target, -1 when a zoom-out does, else 0.
    int ManageZoom();
    // A point on the screen to the logical point drawn there (the inverse of the zoom).
    void ProjectMouse(float& x, float& y) const;
    void Set();
    void SetSize(float width, float height);
    void SetZoom();
    void SetZoomCentre(float x, float y);
    // With `resetWhenComplete` the zoom's centre goes back to the screen's middle once the
    // target is reached.
    void StartZoomIn(float target, float ms, bool resetWhenComplete);
    void StartZoomOut(float target, float ms, bool resetWhenComplete);
};

// The application's resume hook (the main program installs it): in full screen the pointer
// goes back where it was on every screen, and the zoom of the level in play, when there is
// one, is applied again; in a window nothing happens.
void ResumeFullScreen(TProjectionMatrix* levelInPlay);
