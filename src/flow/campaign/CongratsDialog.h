#pragma once
// The congratulation dialog: the unlocking of the next disease, whose name thumps onto
// the card in big red letters half a second after it opens, and the final dialog of the
// game.
#include <memory>
#include <string>

#include "ui/DialogOK.h"
#include "ui/Label.h"

class TCongratsDialog : public TDialogOK {
  public:
    static constexpr int kLabelDelayMs = 500;
    static constexpr int kLabelY = 345;

    std::unique_ptr<TLabel> DiseaseLabel; // null when the dialog names no disease
    float Counter = 0.0f;                 // logic ticks until the label shows

    // The dialog with its OK menu.
    static std::unique_ptr<TCongratsDialog> Create(const std::string& text, TGameImagePtr background, int w,
                                                   int h, int x);
    // The big label; an empty text (no disease to name) makes none.
    void CreateExtra(const std::string& text);
    int Manage(TInputSnapshot& input) override;
    bool Draw() override;
    void Kill() override;
};
