#pragma once
// The doctor's bill for a cured disease: the time, score and cash of its levels added up,
// the cure's bonus and the total. Making the bill records the cure and pays the bonus,
// in one save of the player's file.
#include <array>
#include <memory>
#include <string>

#include "app/GameImage.h"
#include "ui/DialogOK.h"

class TResources;

// Minutes, a colon and two-digit seconds: 125 seconds read "2:05".
std::string FormatBillTime(int seconds);

class TBill : public TDialogOK {
  public:
    using TDialogOK::TDialogOK;
    static constexpr int kMenuTop = 265;       // the OK button below the dialog's top
    static constexpr int kTitleWidth = 400;    // the widest the title may be
    static constexpr float kTitleStep = 0.01f; // the title shrinks by this until it fits

    int Disease = -1; // the cured disease, an index into Diseases
    int WidestLabel = 0;
    std::string TotalTimeString;
    int TotalScore = 0;
    std::string CashReceived, BonusCash, TotalCash;
    int ColumnGap = 20;
    int RowWidth = 0;
    TGameImagePtr LineImage;
    bool CurePaid = false; // this bill recorded the cure and paid its bonus

    // A new bill of `disease` on `background`, started; making it records the cure and
    // saves (nothing is paid again for a disease cured already).
    static std::unique_ptr<TBill> CreateSpecial(const TResources& resources, TGameImagePtr background,
                                                int disease);
    void CalcWidestLabel();
    void UpdateProfile();
    // The header's text and the font scale at which it fits.
    std::string TitleText() const;
    float TitleScale() const;
    bool Draw() override;
    void Kill() override;
};
