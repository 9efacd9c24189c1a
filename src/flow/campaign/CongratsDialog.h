#pragma once
// The congratulation dialog: the unlocking of the next disease, whose name thumps onto
// the card in big red letters half a second after it opens, and the final dialog of the
// game.
#include <memory>
#include <string>

#include "ui/DialogOK.h"
#include "ui/Label.h"

class TResources;

class TCongratsDialog : public TDialogOK {
  public:
    using TDialogOK::TDialogOK;
    static constexpr int kLabelDelayMs = 500;
    static constexpr int kLabelY = 345;

    std::unique_ptr<TLabel> DiseaseLabel; // null when the dialog names no disease
    float Counter = 0.0f;                 // logic ticks until the label shows
    TGameSoundPtr ThumpSound;             // as the label shows; null without the sound

    // The dialog with its OK menu.
    static std::unique_ptr<TCongratsDialog> Create(const TResources& resources, const std::string& text,
                                                   TGameImagePtr background, int w, int h, int x);
    // The big label in the resources' font, with their thump; an empty text (no disease
    // to name) makes none.
    void CreateExtra(const TResources& resources, const std::string& text);
    int Manage(TInputSnapshot& input) override;
    bool Draw() override;
    void Kill() override;
};
