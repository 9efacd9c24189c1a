#pragma once
// The Scan-O-Matic: it drops in from above while the list slides in from the left, swings
// its arm over and unfolds its screen, and the ailment gauge rises from the bottom edge;
// folding away runs the same steps backwards. A scan sweeps a line down the screen,
// drawing Nib's outline, and back up, revealing the hot spots it passes.
#include "app/GameImage.h"
#include "toolkit/Animation.h"

class TResources;

// What one tick of the scanner's moves brought about.
enum class TScannerStep {
    None,
    ListSettled, // the scanner and the list are in place (text may be rounded again)
    Opened,      // the screen is unfolded: the office takes input
    Closed,      // folded away and gone
};

// What one tick of a scan brought about.
struct TScanTick {
    bool PassEnded = false; // the line turned at the bottom
    bool Done = false;      // both passes are over
    bool Revealing = false; // the line moves up and reveals what lies below RevealY
    int RevealY = 0;
};

class TOfficeScanner {
  public:
    static constexpr int SCANNER_X = 325, SCANNER_Y = -7, SCANNER_SCREEN_OFFY = 108;
    static constexpr int ScanHeight = 410; // the screen's height the line sweeps
    static constexpr int ArmFrames = 8, UnfoldFrames = 4;

    // Its sounds from the office's resources.
    explicit TOfficeScanner(const TResources& resources) : Resources(resources) {}

    // Pictures and moves.
    void Load();
    void Kill();
    // The outline of Nib for the group.
    void LoadOutline(int nibFrame);

    // Starts dropping in (the screen folded); input stays blocked until it is open.
    void SlideIn();
    // Shown at rest at once, with the gauge up (back from a level).
    void ShowAtOnce();
    // Folds away: the gauge goes down first, then the screen, the arm and the scanner.
    void SlideOut();
    // The chain of moves, one tick.
    TScannerStep Manage();
    bool Moving() const;

    void StartScan();
    TScanTick ManageScan();
    bool Scanning() const { return ScanningAnim && ScanningAnim->Active; }
    bool FirstPass() const { return Scanning() && !ScanningAnim->Reverse; }
    // The line's ratio down the screen, 0 at its top.
    float ScanRatio() const { return ScanningAnim ? ScanningAnim->GetRatioInv() : 0.0f; }

    // How far in the scanner has come, 0 out of sight to 1 at rest.
    float SlideRatio() const;
    float X() const { return float(SCANNER_X); }
    float Y() const;
    // The screen's top-left corner.
    float ScreenX() const { return X() - 12.0f; }
    float ScreenY() const { return Y() + float(SCANNER_SCREEN_OFFY); }
    // The gauge's rise, 0 below the screen to 1 up.
    float GaugeRise() const;

    void DrawBody() const;               // the scanner itself
    void DrawMoving() const;             // its arm or its screen unfolding, while they move
    void DrawScreen(bool outline) const; // the screen's inside and Nib's outline
    void DrawScanLine() const;
    void DrawBorder() const;

    bool DrawScanner = false; // the screen is unfolded and shows its contents
    bool BlockInput = false;  // moving or scanning: the list, hot spots and scan button wait
    TGameImagePtr ScannerImage, ScannerInnerImage, ScannerBorderImage, ScannerOutlineImage, ScannerArmImage,
        ScannerUnfoldImage, ScanLineImage;
    TAnimationPtr ScannerSlide, ScannerArm, ScannerUnfold, ScanningAnim, AilmentGaugeAnim;

  private:
    const TResources& Resources;
};

// An animation's end, reported once even when it stays active after it.
bool AnimEnded(TAnimation* a);
