/*
 * Makes and draws the bill shown for a cured disease. CreateSpecial sets up the dialog and its
 * button, then has UpdateProfile add up the levels' results and record the cure, and
 * CalcWidestLabel measure the finished texts. Draw uses those stored texts and widths, so the
 * totals must be worked out before the measuring, and both before the first frame. The title is
 * built and fitted afresh at each drawing.
 */
#include "flow/campaign/Bill.h"

#include <algorithm>

#include "app/Game.h"
#include "app/Resources.h"
#include "board/Disease.h"
#include "flow/save/GameDialogs.h"
#include "flow/save/LogEvents.h"
#include "flow/save/MoneyText.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "platform/Backend.h"
#include "toolkit/Profile.h"
#include "ui/Button.h"
#include "ui/Menu.h"

namespace {

// The bill's five rows, each also the text-table key of its label.
const std::array<std::string, 5> BillLabels = {"Total Time", "Total Score", "Cash Received", "Bonus Cash",
                                               "Total Cash"};

// A missing font counts as width 0 here and draws nothing below, so the bill still works without
// it.
double widthOf(const TBitmapFontPtr& font, const std::string& s) {
    return font ? font->StringWidth(s) : 0.0;
}

void drawText(const TBitmapFontPtr& font, const std::string& s, float x, float y, int alignment) {
    if (font) font->DrawAligned(s, x, y, alignment);
}

} // namespace

// Minutes are not split into hours and seconds have two digits: 125 gives "2:05", 3725 gives
// "62:05", and a negative time gives "0:00".
std::string FormatBillTime(int seconds) {
    seconds = std::max(seconds, 0);
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

std::unique_ptr<TBill> TBill::CreateSpecial(const TResources& resources, TGameImagePtr background,
                                            int disease) {
    auto b = std::make_unique<TBill>(resources);
    b->Disease = disease;
    b->Init("", std::move(background), 0, 100, 0, 0);
    b->MenuCreate();
    b->ClickAnywhereCloses = true;
    b->DrawHighlight = false;
    if (b->Menu) {
        b->Menu->SetShadow(0, 0.0f, 0.0f, 0.0f);
        if (TButton* ok = b->Menu->FindButton("OK")) {
            ok->SetFixedGlowOnMO(0.3f, 0.008f, 0);
            ok->LoadMouseClick("OK_down", 350);
            StyleDialogButton(resources, *ok, resources.TextOrKey("Button OK"));
            if (ok->Caption) ok->Caption->RoundCoords = 0;
        }
    }
    b->CalcAll();
    if (b->Menu) {
        // The menu is measured after its button has been styled, because the centred position
        // depends on the final width.
        b->Menu->CalcWidth();
        b->MenuOX = b->MenuGetCentredX();
        b->MenuOY = b->y + kMenuTop;
    }
    const TGameSoundPtr slide = resources.SoundOrNull("bigslide");
    b->SlideInSound = slide;
    b->SlideOutSound = slide;
    b->SetTransitions(200, 200, 0.5f, 0, SLIDE_TOP, 1);
    b->Start();
    if (resources.FontHandwriting) resources.FontHandwriting->Precache();
    // This fills in the value texts that CalcWidestLabel measures next. It also records the cure,
    // so it does more than refresh the display.
    b->UpdateProfile();
    b->CalcWidestLabel();
    b->LineImage = TGameImage::Create(Game.ImagePath + "office/line.png", plat::IMG_FILTER, 0);
    if (b->LineImage) b->LineImage->Precache();
    Game.FixedRateLogic.Init();
    return b;
}

// Adds up time, score and cash over the disease's levels from the saved statistics. An index out
// of range or an empty slot gives no disease, and the sums and the bonus stay 0.
void TBill::UpdateProfile() {
    int seconds = 0, cash = 0;
    TotalScore = 0;
    const TDisease* d =
        Disease >= 0 && Disease < DiseaseCount ? Diseases[std::size_t(Disease)].get() : nullptr;
    if (d) {
        for (int i = 0; i < d->LevelCount && i < TDisease::MaxLevels; ++i) {
            const TLevel* level = d->Levels[std::size_t(i)].get();
            // The level's number is the index into LevelStats, so empty slots and numbers outside
            // 1 to MaxLevelStats - 1 are skipped.
            if (!level || level->Number <= 0 || level->Number >= TSaveData::MaxLevelStats) continue;
            const TLevelStats& stats = SaveData.LevelStats[std::size_t(level->Number)];
            seconds += stats.TimeTaken;
            TotalScore += stats.Score;
            cash += stats.Cash;
        }
    }
    const int bonus = d ? d->CashBonus : 0;
    CashReceived = FormatMoney(std::to_string(cash));
    BonusCash = FormatMoney(std::to_string(bonus));
    // The total is added up from the numbers, not from the formatted texts: cash of 300 and a
    // bonus of 50 are formatted as 350.
    TotalCash = FormatMoney(std::to_string(cash + bonus));
    TotalTimeString = FormatBillTime(seconds);
    // The levels' cash came with each level's result; the bill adds the cure's bonus, and
    // records the cure with it in the same save.
    CurePaid = SaveData.RecordCure(Disease);
    // The profile is saved and the event logged just when RecordCure reports true; otherwise the
    // bill merely shows its figures.
    if (CurePaid) {
        SaveCurrentProfile();
        LogEvent(TLogAction::DiseaseComplete);
    }
}

// Finds the widths of the two columns, which Draw needs to centre the rows as one block. Fractions
// are cut off: a widest label of 110.6 and a widest value of 60.9 make RowWidth 110 + ColumnGap +
// 60.
void TBill::CalcWidestLabel() {
    double label = 0.0;
    for (const std::string& key : BillLabels)
        label = std::max(label, widthOf(Resources.FontHandwriting, Resources.TextOrKey(key)));
    WidestLabel = int(label);
    double value = 0.0;
    for (const std::string* s : {&TotalTimeString, &CashReceived, &BonusCash, &TotalCash})
        value = std::max(value, widthOf(Resources.FontHandwriting, *s));
    // The score is kept as a number, so it is measured apart from the texts, in the same form in
    // which Draw writes it.
    value = std::max(value, widthOf(Resources.FontHandwriting, std::to_string(TotalScore)));
    RowWidth = WidestLabel + ColumnGap + int(value);
}

// Puts the doctor's name in place of the first "NN": with the name Max, "Bill From NN" becomes
// "Bill From Dr. Max". A text without "NN" is left as it is.
std::string TBill::TitleText() const {
    std::string title = Resources.TextOrKey("Bill From NN");
    const std::string name = CurrentProfile() ? CurrentProfile()->Name : Game.ProfileName;
    const std::size_t at = title.find("NN");
    if (at != std::string::npos) title.replace(at, 2, Resources.TextOrKey("Dr.") + " " + name);
    return title;
}

// Shrinks the title step by step until it fits kTitleWidth. Were the step 0.05, a title 10% too
// wide would go from 1.0 to 0.95 (still 1.045 of the width) and stop at 0.9 (0.99). The loop also
// ends once the scale is down to one step, so the result stays above 0 but a very long title may
// still be too wide.
float TBill::TitleScale() const {
    if (!Resources.FontFlyer40) return 1.0f;
    const double width = Resources.FontFlyer40->StringWidth(TitleText());
    float scale = 1.0f;
    while (scale > kTitleStep && width * double(scale) > double(kTitleWidth))
        scale -= kTitleStep;
    return scale;
}

bool TBill::Draw() {
    if (!TDialogOK::Draw() || !plat::hasBackend()) return false;
    plat::Renderer& r = plat::backend().renderer();
    // The offsets are part of both base positions, so the whole content moves along with them.
    const float cx = float(x) + OffsetX + float(w) / 2.0f;
    const float y0 = float(y) + OffsetY;
    r.setBlend(plat::Blend::Alpha);

    if (Resources.FontFlyer40) {
        const double before = Resources.FontFlyer40->ScaleFactor;
        // TitleScale runs before the assignment, so it measures the title with the font's factor
        // still unchanged.
        Resources.FontFlyer40->ScaleFactor = before * double(TitleScale());
        r.setColor(65, 75, 57);
        drawText(Resources.FontFlyer40, TitleText(), cx, y0 + 24.0f, 1);
        // The font is shared with other users of the resources, so its own factor is put back.
        Resources.FontFlyer40->ScaleFactor = before;
    }
    // From y0 the lines stand at 69 and 99, the four rows at 129, 153, 183 and 207, the ruled line
    // at 231 and the total at 235.
    float row = y0 + 24.0f + 45.0f;
    r.setColor(0, 0, 0);
    drawText(Resources.FontHandwriting, Resources.TextOrKey("To Nib"), cx, row, 1);
    row += 30.0f;
    const TDisease* d =
        Disease >= 0 && Disease < DiseaseCount ? Diseases[std::size_t(Disease)].get() : nullptr;
    r.setColor(0, 120, 0);
    drawText(Resources.FontHandwriting, Resources.TextOrKey("Cured") + " " + (d ? d->Name : std::string()),
             cx, row, 1);

    // Labels start at the left edge of the centred block and values one gap past the widest label,
    // so both columns line up.
    const float lx = cx - float(RowWidth) / 2.0f;
    const float vx = lx + float(WidestLabel + ColumnGap);
    const std::string values[] = {TotalTimeString, std::to_string(TotalScore), CashReceived, BonusCash};
    // The two rows of a pair stand 24 pixels apart: our handwriting's lines are 18 high,
    // and 20 pixels left them touching.
    const float gaps[] = {30.0f, 24.0f, 30.0f, 24.0f};
    r.setColor(0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        row += gaps[i];
        drawText(Resources.FontHandwriting, Resources.TextOrKey(BillLabels[std::size_t(i)]), lx, row, 0);
        drawText(Resources.FontHandwriting, values[i], vx, row, 0);
    }
    r.setColor(255, 255, 255);
    if (LineImage && LineImage->image) {
        // The picture is cropped, not stretched: with a RowWidth of 200, a picture 400 wide shows
        // its first 202 pixels, and one 150 wide is drawn whole.
        const float lw = float(RowWidth + 2);
        const float lh = float(LineImage->h);
        r.drawImageRect(*LineImage->image, lx - 1.0f, row + 24.0f, std::min(lw, float(LineImage->w)), lh,
                        0.0f, 0.0f, std::min(lw, float(LineImage->w)), lh);
    }
    r.setColor(150, 0, 0);
    drawText(Resources.FontHandwriting, Resources.TextOrKey(BillLabels[4]), lx, row + 28.0f, 0);
    drawText(Resources.FontHandwriting, TotalCash, vx, row + 28.0f, 0);
    r.setColor(255, 255, 255);
    return true;
}

void TBill::Kill() {
    TDialogOK::Kill();
    // Draw checks for the picture first, so a drawing after this merely leaves out the line.
    LineImage.reset();
}
