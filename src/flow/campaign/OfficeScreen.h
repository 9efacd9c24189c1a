#pragma once
// The doctor's office, the hub of the campaign: the list of Nib's diseases on the left,
// the Scan-O-Matic with Nib in the middle and the ailment gauge in the corner. An open
// disease is scanned once to reveal a hot spot per level; a click on one plays that
// level, and the office comes back after it. A won level's hot spot pops; the last one
// of a disease starts the cured sequence.
#include <memory>

#include "app/GameImage.h"
#include "flow/campaign/OfficeCuredSequence.h"
#include "flow/campaign/OfficeDiseaseList.h"
#include "flow/campaign/OfficeGauge.h"
#include "flow/campaign/OfficeHotSpots.h"
#include "flow/campaign/OfficeNib.h"
#include "flow/campaign/OfficeRules.h"
#include "flow/campaign/OfficeScanner.h"
#include "ui/DialogOK.h"
#include "ui/Menu.h"
#include "ui/WidgetScreen.h"

class TResources;

class TOfficeScreen : public TWidgetScreen, public IOfficeCuredHost {
  public:
    static constexpr int GAP = 20;
    static constexpr int HotSpotFadeMs = 500;
    static constexpr int OfficeMusicVolume = 200; // the mixer holds it to full volume

    explicit TOfficeScreen(const TResources& resources)
        : Resources(resources), List(resources), Scanner(resources), HotSpots(resources), Gauge(resources),
          Cured(*this, resources) {
        name = "map";
    }

    // Owned by who makes the screens; the panels read it too.
    const TResources& Resources;

    // Where the office leads; null ones fall back (the shop button stays away, a cure
    // comes back to the office).
    TScreen* Calendar = nullptr;
    TScreen* Shop = nullptr;
    TScreen* Finale = nullptr;
    // Tells the shop that it is reached by phone (set with Shop).
    bool* ShopPhoneCall = nullptr;

    void Load() override;
    void Start() override;
    void PostFadeIn() override;
    void Draw() override;
    void Kill() override;

    // One tick with the given input (Logic captures it from the framework).
    void Manage(TInputSnapshot& input) override;

    void ChangeDisease(TInputSnapshot* input);
    void CheckMouse(const TInputSnapshot& input, bool clicked);
    void Close();
    void CallSalesMan();
    void CreateDiseaseList();
    // The disease list's selection is the disease just cured, still being shown.
    bool GetJustCompleted() const;
    void LevelSelected(int index);
    void PlayLevel();
    void SetCurrentDisease();
    void SetScanButtonState();
    void StartHotSpotFade();
    void ManageFadingHotSpot();
    void ScannerSlideOut();
    void ShowNextScreen(bool gameFinished);
    TDiseaseState SelectedState() const;
    const TDisease* SelectedDisease() const;

    // IOfficeCuredHost
    void FoldScanner() override { ScannerSlideOut(); }
    void DiseaseUnlocked() override;
    void Leave(bool gameFinished) override { ShowNextScreen(gameFinished); }

    int CurrentDisease = 0;
    int NibFrame = 0;
    float GaugeRatio = 0.0f;
    bool AilmentCured = false;
    bool BlockAll = false;
    bool PlayOldLevels = false;
    bool Leaving = false; // a fade to another screen has begun

    TOfficeDiseaseList List;
    TOfficeScanner Scanner;
    TOfficeHotSpots HotSpots;
    TOfficeGauge Gauge;
    TOfficeNib Nib;
    TOfficeCuredSequence Cured;
    std::unique_ptr<TMenu> Menu;     // "back" and "shop"
    std::unique_ptr<TMenu> ScanMenu; // "scan", pressed by Enter and Space as well
    TButton* BackButton = nullptr;
    TButton* ShopButton = nullptr;
    TButton* ScanButton = nullptr;
    std::unique_ptr<TDialogOK> DialogOK; // the replay question
    TGameImagePtr CuredImage, LockedImage, CertificateImage;

  private:
    void DrawNib();
    void DrawUI();
    void ReportLayout();
    bool Reported = false; // the developer line of the open scanner is printed
};
