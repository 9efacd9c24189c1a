#pragma once
// A caption that moves along straight lines, one line per phase of its animation, and
// a list of them that share one colour.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/Color.h"
#include "toolkit/Animation.h"

class TSlideLine : public TAnimation {
  public:
    std::array<float, MAX_PHASES> StartX{}, StartY{}, EndX{}, EndY{};
    float DX = 0.0f, DY = 0.0f; // the travel of the current phase
    std::string text;
    TColorPtr Color = TColor::Create(0, 0, 0, 1.0f);
    std::shared_ptr<void> AttachedObject; // kept for owners

    // The animation's tick; at the end of a phase the next one's travel.
    int Manage();
    // The first phase, from (sx, sy) to (ex, ey) in ms; not started.
    void InitLine(const std::string& text, int sx, int sy, int ex, int ey, int ms);
    // One more phase; beyond the animation's last phase nothing is added.
    void AddPhaseSpecial(int sx, int sy, int ex, int ey, int ms);
    void CalcDistance();
    // Along the current phase while running; before the start and after the end, the last phase's end.
    float GetX() const;
    float GetY() const;
    void Draw() const;
    void AttachObject(std::shared_ptr<void> object);
};

class TSlideLineList {
  public:
    std::vector<std::unique_ptr<TSlideLine>> Lines;
    TColorPtr Color = TColor::Create(0, 0, 0, 1.0f); // shared by every line

    TSlideLine* Add(const std::string& text, int sx, int sy, int ex, int ey, int ms);
    void Start();
    void Manage();
    void Draw() const;
};
