/*
 * Builds a card with an OK menu and, given a text, a red label that stays hidden until a countdown
 * of logic ticks runs out and then shows with a sound. CreateExtra sets label and countdown
 * together, Manage runs the countdown after the base dialog has handled the input, and Draw lays
 * the label over the card at the dialog's own offset.
 */
#include "flow/campaign/CongratsDialog.h"

#include "app/Game.h"
#include "app/Resources.h"

std::unique_ptr<TCongratsDialog> TCongratsDialog::Create(const TResources& resources, const std::string& text,
                                                         TGameImagePtr background, int nw, int nh, int nx) {
    auto d = std::make_unique<TCongratsDialog>(resources);
    d->Init(text, std::move(background), nw, nh, nx, 0);
    d->MenuCreate();
    return d;
}

void TCongratsDialog::CreateExtra(const TResources& resources, const std::string& text) {
    DiseaseLabel.reset();
    ThumpSound.reset();
    if (text.empty()) return;
    ThumpSound = resources.SoundOrNull("LabelThump");
    DiseaseLabel = TLabel::CreateSpecial(text, float(ScreenWidth) / 2.0f, float(kLabelY), 1, 0);
    DiseaseLabel->Init(nullptr, TColor::Create(150, 0, 0, 1.0f), TShadow::Create(1.0f, 1.0f, 0.6f), 0,
                       resources.FontFlyer40, nullptr, "");
    // It rides in and out with the card; whole pixels would make it judder against it.
    DiseaseLabel->RoundCoords = 0;
    // A long name stays on the card.
    if (Background) DiseaseLabel->AutoScale(float(Background->w - 2 * Border));
    DiseaseLabel->Visible = 0;
    Counter = Game.CalcAnimLength(kLabelDelayMs);
}

int TCongratsDialog::Manage(TInputSnapshot& input) {
    const int closed = TDialogOK::Manage(input);
    // A dialog that closes in this tick returns before the countdown, so the thump cannot sound as
    // the card goes.
    if (closed != 0) return closed;
    // Once the card is on its way out nothing more shows.
    if (Active == 0 || Transitioning == 2 || !DiseaseLabel || DiseaseLabel->Visible == 1) return 0;
    Counter -= Delta;
    if (Counter <= 0.0f) {
        Counter = 0.0f;
        DiseaseLabel->Visible = 1;
        if (ThumpSound) PlayPooled(ThumpSound);
    }
    return 0;
}

bool TCongratsDialog::Draw() {
    if (Active == 0) return false;
    const float headerScale = TextHeader ? TextHeader->Scale : 1.0f;
    // The header is drawn at 0.85 in this call alone; its own scale is put back afterwards, so the
    // field reads the same between frames.
    if (TextHeader) TextHeader->Scale = 0.85f;
    TDialogOK::Draw();
    if (TextHeader) TextHeader->Scale = headerScale;
    if (DiseaseLabel) DiseaseLabel->Draw(OffsetX, OffsetY, 1);
    return true;
}

void TCongratsDialog::Kill() {
    DiseaseLabel.reset();
    TDialogOK::Kill();
}
