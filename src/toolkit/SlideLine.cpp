/*
 * Moves captions along straight segments and draws them. A line keeps the start and end points of
 * its phases in arrays indexed like the phases of its TAnimation base, and CalcDistance caches the
 * current phase's travel in DX and DY. That cache must be refreshed when the phase changes, which
 * Manage does, because GetX and GetY multiply it.
 */
#include "toolkit/SlideLine.h"

#include "app/TextDraw.h"
#include "platform/Backend.h"

int TSlideLine::Manage() {
    const int ended = TAnimation::Manage();
    if (ended == 1) CalcDistance();
    return ended;
}

void TSlideLine::InitLine(const std::string& t, int sx, int sy, int ex, int ey, int ms) {
    Init(ms);
    text = t;
    StartX[0] = float(sx);
    StartY[0] = float(sy);
    EndX[0] = float(ex);
    EndY[0] = float(ey);
    CalcDistance();
}

void TSlideLine::AddPhaseSpecial(int sx, int sy, int ex, int ey, int ms) {
    // The phase tables end where the animation's do.
    if (TotalPhases >= MAX_PHASES) return;
    const std::size_t i = std::size_t(TotalPhases);
    StartX[i] = float(sx);
    StartY[i] = float(sy);
    EndX[i] = float(ex);
    EndY[i] = float(ey);
    AddPhase(ms);
}

void TSlideLine::CalcDistance() {
    const std::size_t i = std::size_t(CurrentPhase);
    DX = EndX[i] - StartX[i];
    DY = EndY[i] - StartY[i];
}

float TSlideLine::GetX() const {
    // One minus the ratio is the share already travelled: from 100 to 300, a ratio of 0.25 gives
    // 100 + 0.75 * 200 = 250.
    if (Active) return StartX[std::size_t(CurrentPhase)] + (1.0f - GetRatio()) * DX;
    return EndX[std::size_t(TotalPhases - 1)];
}

float TSlideLine::GetY() const {
    if (Active) return StartY[std::size_t(CurrentPhase)] + (1.0f - GetRatio()) * DY;
    return EndY[std::size_t(TotalPhases - 1)];
}

void TSlideLine::Draw() const {
    if (Color) Color->Apply();
    DrawTextAt(text, GetX(), GetY(), 0, 0);
    if (Color) Color->Restore();
}

void TSlideLine::AttachObject(std::shared_ptr<void> object) {
    AttachedObject = std::move(object);
}

TSlideLine* TSlideLineList::Add(const std::string& text, int sx, int sy, int ex, int ey, int ms) {
    auto line = std::make_unique<TSlideLine>();
    line->InitLine(text, sx, sy, ex, ey, ms);
    // Replacing the list's Color pointer later does not reach lines already added.
    line->Color = Color;
    Lines.push_back(std::move(line));
    // The list owns the line; the pointer survives growth of Lines because only the unique_ptrs
    // move.
    return Lines.back().get();
}

void TSlideLineList::Start() {
    for (auto& l : Lines)
        l->Start();
}

void TSlideLineList::Manage() {
    for (auto& l : Lines)
        l->Manage();
}

void TSlideLineList::Draw() const {
    for (const auto& l : Lines)
        l->Draw();
    if (plat::hasBackend()) plat::backend().renderer().setColor(255, 255, 255);
}
