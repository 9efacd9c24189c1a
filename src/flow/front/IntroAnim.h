#pragma once
// A cartoon made of picture strips: a list file names the strips, the frames of the
// whole animation each one covers, where it stands and whether it loops. The animation
// runs at a fixed rate and draws the strip of the frame it has reached. The intro and
// the finale play theirs this way.
#include <memory>
#include <string>
#include <vector>

#include "app/ErrorReport.h"
#include "app/GameImage.h"

// One line of a strip list: a strip and the frames of the animation it covers (counted
// from 1, both ends included).
struct TIntroSectionLayout {
    std::string File; // the strip's name beside the list, without ".png"
    int StartFrame = 0, EndFrame = 0;
    int X = 0, Y = 0;
    int Width = 0, Height = 0; // of one frame
    int AnimFrames = 0;        // frames in the strip
    bool Loop = false;
};

// Reads a strip list's lines (the header line first; "END" or the end of the lines ends
// it). False with `error` on a line the animation cannot play: too few fields, no strip
// name or one that leaves the list's folder, frames that do not run forward from 1, or a
// frame size or strip length out of reason.
bool ParseAnimStripList(const std::vector<std::string>& lines, std::vector<TIntroSectionLayout>& out,
                        TFileError& error);

class TIntroSection {
  public:
    TIntroSectionLayout Layout;
    int RunFrames = 0;
    TGameImagePtr Image;

    static std::unique_ptr<TIntroSection> Create(const std::string& path, const TIntroSectionLayout& layout);
    // The strip `path` + ".png" cut into its frames.
    void Load(const std::string& path);
    void Kill();
    // The strip's frame shown at animation frame `frame` (in the section's range).
    int StripFrame(int frame) const;
};

class TIntroAnim {
  public:
    bool HideWhenFinished = true;
    int Active = 0;
    std::string Path; // the strips' folder, ending in "/"
    std::vector<std::unique_ptr<TIntroSection>> Sections;
    int Visible = 0;
    double Counter = 0.0, Length = 0.0; // logic ticks
    int TotalFrames = 0;

    static std::unique_ptr<TIntroAnim> Create(const std::string& folder);
    // Replaces the sections with those of the list file; a missing or faulty list is fatal.
    void ReadAnimData(const std::string& listPath);
    // Adds the sections without reading a list (the strips are loaded).
    void SetSections(const std::vector<TIntroSectionLayout>& layouts);
    void Init(int visible, int framesPerSecond);
    void Start();
    // One tick; true in the tick the animation ends.
    bool Manage();
    // The frame reached, from 0 to TotalFrames - 1.
    int GetFrame() const;
    // The section shown now (null when none is, or the animation has no frames).
    const TIntroSection* CurrentSection() const;
    // True when a frame was drawn.
    bool Draw(float x, float y) const;
    void Kill();
    void KillSections();
};
