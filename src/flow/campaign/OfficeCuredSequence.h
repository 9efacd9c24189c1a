#pragma once
// What follows a cure in the office: the cured stamp on the scanner, the doctor's bill
// (which records the cure and pays its bonus in one save), the scanner folding away,
// the list of Nib's ailments with the cured one flashing and fading when a whole group is
// cured, the dialog that unlocks the next disease, and after the last disease Nib's smiles
// and the final dialog before the finale.
#include <array>
#include <memory>

#include "app/GameImage.h"
#include "flow/campaign/Bill.h"
#include "flow/campaign/CongratsDialog.h"
#include "flow/campaign/OfficeNib.h"
#include "toolkit/Animation.h"
#include "toolkit/Flasher.h"

class TInputSnapshot;
class TResources;

// What the sequence asks of the office.
class IOfficeCuredHost {
  public:
    virtual ~IOfficeCuredHost() = default;
    // The bill is closed: the scanner folds away (the sequence goes on once it is gone).
    virtual void FoldScanner() = 0;
    // The unlock dialog was seen: the list shows the next disease.
    virtual void DiseaseUnlocked() = 0;
    // The last dialog is closed: on to the calendar, or to the finale.
    virtual void Leave(bool gameFinished) = 0;
};

// What a visit to the office after a level found.
struct TCureFacts {
    bool JustCured = false;    // the disease's levels are all won and its bill is owed
    bool GameFinished = false; // and that cure ends the game
    bool AilmentCured = false; // and it ends its ailment group
    int Disease = -1;          // the disease cured
    int NibFrame = 0;          // its ailment group
};

class TOfficeCuredSequence {
  public:
    static constexpr int CALLOUT_OFFX = 34, CALLOUT_OFFY = -6;
    static constexpr std::array<int, 11> CallOutRemapping{8, 2, 6, 3, 7, 4, 1, 9, 5, 0, 10};
    static constexpr std::array<int, 11> CallOutX{279, 463, 522, 112, 154, 134, 459, 114, 105, 510, 480};
    static constexpr std::array<int, 11> CallOutY{93, 143, 400, 437, 521, 180, 219, 247, 352, 291, 501};

    // Its fonts, sounds, texts and dialogs from the office's resources.
    TOfficeCuredSequence(IOfficeCuredHost& host, const TResources& resources)
        : Host(host), Resources(resources) {}

    // The moves and the pictures the visit needs.
    void Load(const TCureFacts& facts);
    void Kill();

    // The hot spot has popped on a cured disease: the stamp comes down.
    void StartStamp();
    // One tick of the stamp; false on the tick the bill opens.
    bool ManageCuredAnim();
    void ShowBill();
    // The scanner is folded away: the call-outs or the unlock dialog.
    void StartAilmentCured();
    // One tick of the call-outs and Nib's smiles.
    void ManageAilmentCured();
    void ShowUnlockedDialog();
    void ShowFinalDialog();
    // The bill or the last dialogs, one tick; true while one of them is open.
    bool ManageDialogs(TInputSnapshot& input);
    bool DialogOpen() const { return BillDialog || DiseaseUnlockedDialog; }

    // The white screen with Nib's ailments still to cure, while it shows.
    void DrawAilmentCuredAnim() const;
    void DrawDialogs() const;
    bool AilmentListShowing() const { return AilmentCuredFadeIn && AilmentCuredFadeIn->Active; }
    // The cured stamp's opacity on the scanner (0 while it is not down).
    float StampAlpha() const;
    TNibLook NibLook() const;

    TCureFacts Facts;
    TAnimationPtr CuredAnim1, CuredAnim2, CuredAnim3, AilmentCuredFadeIn, AilmentFade, AilmentFade2,
        SmileAnim1, SmileAnim2, SmileAnim3;
    TFlasherPtr CallOutFlasher;
    TGameImagePtr BillImage;
    std::array<TGameImagePtr, 11> CallOuts;
    std::unique_ptr<TBill> BillDialog;
    std::unique_ptr<TCongratsDialog> DiseaseUnlockedDialog;
    bool FinalDialog = false;  // the open dialog is the final one
    bool BillReported = false; // the bill at rest was told to scripts

  private:
    IOfficeCuredHost& Host;
    const TResources& Resources;
};
