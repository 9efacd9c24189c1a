#pragma once
// The how-to-play page: a picture with four small looping demonstrations of the rules,
// each with its text below it, and an OK button. Esc, any click or OK return to the
// screen that the opener named; the board's tile colour is as it was when the page ends.
#include <array>
#include <string>
#include <vector>

#include "app/BitmapFont.h"
#include "play/InstructionsDemos.h"
#include "toolkit/ParticleList.h"
#include "ui/WidgetScreen.h"

class TResources;

class TMenu;

// How the page is opened. From the office it leads on to a level, so the music fades
// out with the page; from anywhere else the music plays on.
struct TInstructionsOpening {
    bool FromOffice = false;
};

class TInstructionsScreen : public TWidgetScreen {
  public:
    static constexpr int InstructionsWidth = 200;   // wrap width of the texts
    static constexpr int TEXT_X = 72, TEXT_Y = 106; // a text's centre and top below its board
    static constexpr int ESC = 27;

    explicit TInstructionsScreen(const TResources& resources) : Resources(resources) {
        name = "instructions";
    }
    const TResources& Resources;

    // Opens the page over a fade; it returns to `destination`. False while a fade runs.
    bool Open(TScreen& destination, const TInstructionsOpening& how = {});

    void Load() override;
    void Start() override;
    void Draw() override;
    void Kill() override;
    void SetEscDestination() override;

    // One tick with the given input (Logic captures it from the framework).
    void Manage(TInputSnapshot& input) override;
    void ClearParticles();
    // Fades out to Destination; false when a fade already runs (nothing changes then).
    bool Close();
    // The text of board n (0..3) under it.
    void DrawInstructions(int n);
    // Lines in yellow, centred on x, one below the other from y.
    void OutputText(const std::vector<std::string>& lines, float x, float y);

    TInstructionsDemos Demos;
    // The wrapped text of each board (none where the text table has no entry).
    std::array<std::vector<std::string>, TInstructionsDemos::BOARDS> Text;
    TBitmapFontPtr InstructionsFont;
    TParticleList InstructionParticles, InstructionAnimatedParticles, InstructionBackgroundParticles;
    TMenu* Menu = nullptr;
    bool FromOffice = false; // this visit comes from the office (Open says so; back to false after it)

  private:
    TInstructionLayers Layers();
    bool Closing = false;
};

// The one instructions page, made by the main program with the other screens.
extern TInstructionsScreen* InstructionsScreen;
