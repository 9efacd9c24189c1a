/*
 * Drives the doctor's office from the save data to the choice of the next screen. Load works out
 * what the last level left behind and builds the parts, Start brings the scanner in, and
 * PostFadeIn begins the fade of a won hot spot or the stamp of a cure. Manage then runs each tick
 * in a fixed order: dialogs, running sequences, scanner moves, and last the player's input.
 * BlockAll holds that input back during a fade or a cure, Leaving stops the ticks once a screen
 * change is accepted, and Reported limits the layout lines for scripts.
 */
#include "flow/campaign/OfficeScreen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/BitmapFont.h"
#include "app/DevSeams.h"
#include "app/Framework.h"
#include "app/Game.h"
#include "app/LoadingDisplay.h"
#include "app/Resources.h"
#include "board/Disease.h"
#include "board/VisualEffects.h"
#include "flow/campaign/OfficeSounds.h"
#include "flow/save/GameDialogs.h"
#include "flow/save/LevelRecord.h"
#include "flow/save/MoneyText.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "platform/Backend.h"
#include "play/GameScreen.h"
#include "play/InstructionsScreen.h"
#include "play/PlayProgress.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/ParticleList.h"
#include "toolkit/Profile.h"
#include "ui/Button.h"
#include "ui/DialogButtonStyle.h"

namespace {

constexpr int kEsc = 27, kEnter = 13, kSpace = 32;
constexpr int kReplayHint = 20, kFirstLevelHint = 19;
constexpr int kShopVisits = 4; // salesman visits before the shop can be phoned
constexpr int kSparkles = 50;

TGameImagePtr picture(const std::string& file, int mid) {
    auto image = TGameImage::Create(Game.ImagePath + file, plat::IMG_DEFAULT_FLAGS, mid);
    if (image) image->Precache();
    return image;
}

// For scripts: a point of the logical screen as the window shows it.
void printAt(const std::string& what, float x, float y) {
    if (!plat::hasBackend()) return;
    float wx = 0.0f, wy = 0.0f;
    plat::backend().window().toWindow(x, y, wx, wy);
    DevSeams().Line("office " + what + " " + std::to_string(int(wx)) + " " + std::to_string(int(wy)));
}

} // namespace

void TOfficeScreen::Load() {
    name = "map";
    if (Game.LoadingScreen) Game.LoadingScreen->DrawLoading(1);
    Game.Audio.MusicLoad("office" + std::to_string(RandomRange(1, 5)) + ".ogg", 1);
    ImageLoad("office/office.png", 0, 1);

    // What the level just played left behind: a cure whose bill is still owed is shown now,
    // whether the level was won a moment ago or before the game was closed.
    const int current = std::clamp(SaveData.CurrentDisease, 0, std::max(DiseaseCount - 1, 0));
    // The facts must be complete before Cured.Load below, because GetJustCompleted later decides
    // from Cured.Facts whether the selected disease is the one just cured.
    TCureFacts facts;
    facts.JustCured = SaveData.CureDue(current);
    facts.GameFinished = facts.JustCured && SaveData.CureEndsGame(current);
    facts.Disease = current;
    // The save does not record the cure yet, so the flag is passed along; it lets the progress
    // tell that this disease closes its group.
    const TAilmentProgress progress = CalcAilmentProgress(SaveData, facts.JustCured);
    NibFrame = progress.NibFrame;
    GaugeRatio = progress.GaugeRatio;
    AilmentCured = progress.AilmentCured;
    facts.AilmentCured = AilmentCured;
    facts.NibFrame = NibFrame;
    DiseaseJustCured = facts.JustCured;

    Nib.Load(NibFrame, AilmentCured, facts.GameFinished);
    Scanner.Load();
    Scanner.LoadOutline(NibFrame);
    Gauge.Load();
    Gauge.LoadName(NibFrame);
    HotSpots.Load();
    CuredImage = picture("Office/Cured.png", 1);
    LockedImage = picture("Office/Locked.png", 1);
    CertificateImage = picture("Office/certificate.png", 0);
    Cured.Load(facts);

    Menu = TMenu::Create("buttonMO", "buttonclick", 0.0f, 0.0f, 0);
    BackButton =
        AddDialogStyleButton(Resources, *Menu, "back", Resources.TextOrKey("Button Main Menu"), 52.0f, 61.0f);
    ShopButton = Shop ? AddDialogStyleButton(Resources, *Menu, "shop", Resources.TextOrKey("Button Shop"),
                                             52.0f, 105.0f)
                      : nullptr;
    // With 3 visits the button is still inactive, from the 4th on it can be used.
    if (ShopButton && SaveData.ShopDay < kShopVisits) ShopButton->Active = 0;
    // The scan button has a menu of its own because it lies on the scanner's screen: Draw paints
    // Menu before the scanner and ScanMenu after it.
    ScanMenu = TMenu::Create("buttonMO", "buttonclick", 0.0f, 0.0f, 0);
    ScanButton = ScanMenu->AddQuickAuto("scan", "scan");
    if (ScanButton) {
        ScanButton->MoveTo(360.0f, 319.0f);
        ScanButton->OKButton = 1;
        ScanButton->Active = 0;
    }

    PlayOldLevels = true;
    CurrentDisease = current;
    // Reads CurrentDisease and DiseaseJustCured, so both must be set by now. After a cure the list
    // is created with the flag true, and DiseaseUnlocked later fills it again with false.
    CreateDiseaseList();
    HotSpots.HotSpotHighlighted = -1;
    BlockAll = false;
    Leaving = false;
    Reported = false;
    Game.FadeMusic = false;
}

void TOfficeScreen::CreateDiseaseList() {
    List.Create(SaveData, CurrentDisease, DiseaseJustCured);
}

void TOfficeScreen::Start() {
    TWidgetScreen::Start();
    Game.Audio.MusicPlay(1, OfficeMusicVolume);
    Game.IgnoreEscapeKey = true; // Esc is the "back" button here
    // Coming back from a level, the scanner is already open and the list in place. From elsewhere
    // both slide in, and the list counts as moving until Manage sees ListSettled.
    if (Game.LastTScreen && Game.LastTScreen->name == "game")
        Scanner.ShowAtOnce();
    else {
        Scanner.SlideIn();
        List.SetMoving(true);
    }
    BlockAll = false;
    SetCurrentDisease();
    if (ParticleLayer2) ParticleLayer2->Clear();
    TInputSnapshot still = TInputSnapshot::Still();
    for (TMenu* m : {Menu.get(), ScanMenu.get()})
        if (m) m->ManageNoSound(still, 0.0f, 0.0f);
    Game.GameFade.FadeIn(Game.DefaultFadeTime);
    Game.FixedRateLogic.Init();
}

void TOfficeScreen::SetCurrentDisease() {
    List.Select(CurrentDisease);
    SetScanButtonState();
    // Without an input snapshot there is no key to take away, as this change does not come from
    // the list.
    ChangeDisease(nullptr);
}

void TOfficeScreen::PostFadeIn() {
    // May set BlockAll, in which case the layout is reported after the fade instead. While the
    // scanner is still sliding in ReportLayout does nothing, and Manage calls it again on Opened.
    StartHotSpotFade();
    if (!BlockAll) ReportLayout();
}

TDiseaseState TOfficeScreen::SelectedState() const {
    return DiseaseStateOf(SaveData, CurrentDisease);
}

const TDisease* TOfficeScreen::SelectedDisease() const {
    return CurrentDisease >= 0 && CurrentDisease < DiseaseCount ? Diseases[std::size_t(CurrentDisease)].get()
                                                                : nullptr;
}

bool TOfficeScreen::GetJustCompleted() const {
    // True just for the cured disease itself, so selecting another one in the list shows that one
    // by its saved state.
    return Cured.Facts.JustCured && CurrentDisease == Cured.Facts.Disease;
}

void TOfficeScreen::SetScanButtonState() {
    // Depends on the selection, the saved state and BlockInput, and nothing updates it by itself.
    // Call it after a change to one of them, as Manage does on opening, on a new selection and
    // around a scan.
    if (ScanButton)
        ScanButton->Active = SelectedState() == TDiseaseState::Open && !Scanner.BlockInput ? 1 : 0;
}

void TOfficeScreen::ChangeDisease(TInputSnapshot* input) {
    // The flag is false just for an open disease, whose hot spots wait for the scan. A locked one
    // passes true as well, so drawing and mouse checks have to test for locked themselves.
    HotSpots.Change(SelectedDisease(), SelectedState() != TDiseaseState::Open);
    // A key that moved the list must not press the scan button as well.
    if (input) {
        input->KeyHit(kEnter);
        input->KeyHit(kSpace);
    }
}

void TOfficeScreen::Manage(TInputSnapshot& input) {
    // Once a screen change is accepted, a second click must not start another one.
    if (Game.Fading() || Leaving) return;
    if (ParticleLayer2) ParticleLayer2->Manage();

    // The modal dialogs first: while one shows, nothing else moves.
    if (DialogOK) {
        if (DialogOK->Manage(input) != 0) {
            DialogOK->Kill();
            DialogOK.reset();
            // The click or key that closed the dialog is used up, so it cannot act on the office
            // too. PlayLevel then finishes the start that LevelSelected put off.
            input.TakeAll();
            PlayLevel();
        } else if (Menu) {
            Menu->ManageInactive();
        }
        return;
    }
    if (Cured.ManageDialogs(input)) {
        if (Menu) Menu->ManageInactive();
        return;
    }

    // This and the scanner's moves stand before the BlockAll test because they have to run while
    // input is blocked; the end of a fade is what clears BlockAll after an ordinary win.
    ManageFadingHotSpot();
    if (!Cured.ManageCuredAnim()) return;
    switch (Scanner.Manage()) {
    case TScannerStep::ListSettled:
        List.SetMoving(false);
        break;
    case TScannerStep::Opened:
        SetScanButtonState();
        // Input that arrives in the tick the screen opens is dropped, so it does not press
        // something that has just become active.
        input.TakeAll();
        ReportLayout();
        break;
    case TScannerStep::Closed:
        Cured.StartAilmentCured();
        break;
    case TScannerStep::None:
        break;
    }
    Cured.ManageAilmentCured();
    if (BlockAll) return;

    if (Menu) Menu->Manage(input, 0.0f, 0.0f);
    if (ScanMenu) ScanMenu->Manage(input, 0.0f, 0.0f);

    const TScanTick scan = Scanner.ManageScan();
    if (scan.Done) {
        // The last tick of a scan carries no RevealY, so spots the line has not reached by then
        // are shown here. Clearing Reported lets the new spots be printed.
        HotSpots.RevealAll();
        SetScanButtonState();
        Reported = false;
        ReportLayout();
    } else if (scan.Revealing && HotSpots.RevealBelow(scan.RevealY) > 0) {
        PlayOfficeSound(Resources, "HotSpot_Found", 0.8f);
    }

    // Read before the list box gets the input, then handed to CheckMouse, so the hover test and
    // the click belong to the same tick.
    const bool clicked = input.MouseHits() > 0;
    if (Scanner.BlockInput) {
        HotSpots.HotSpotHighlighted = -1;
    } else {
        if (List.ListBox) {
            const int before = List.Selected();
            List.ListBox->Manage(input);
            if (List.Selected() != before && List.Selected() >= 0) {
                CurrentDisease = List.Selected();
                SetScanButtonState();
                ChangeDisease(&input);
            }
        }
        // Read after the list has been managed, so a selection made in this tick already counts
        // for the hot spots and the scan button.
        const TDiseaseState state = SelectedState();
        // The list is asked instead of the saved state because it can also hide the disease after
        // a fresh cure until its unlocking has been shown.
        if (List.Locked(CurrentDisease))
            HotSpots.HotSpotHighlighted = -1;
        else if (state == TDiseaseState::Scanned || (state == TDiseaseState::Cured && PlayOldLevels))
            CheckMouse(input, clicked);
        if (ScanMenu && ScanMenu->Clicked("scan") == 1 && state == TDiseaseState::Open) {
            // The index is in range, since DiseaseStateOf gives Open for no other. The state
            // changes when the scan starts, not when it ends, so leaving in the middle keeps the
            // disease scanned.
            SaveData.DiseasesUnlocked[std::size_t(CurrentDisease)] = int(TDiseaseState::Scanned);
            Scanner.StartScan();
            SetScanButtonState();
        }
    }

    // Outside the BlockInput branch on purpose: leaving works while the scanner moves or scans,
    // and BlockAll alone holds it back.
    if (input.KeyHit(kEsc)) {
        if (BackButton) BackButton->SimulateClick();
        Close();
    } else if (Menu && Menu->Clicked("back") == 1) {
        Close();
    } else if (Menu && Menu->Clicked("shop") == 1) {
        CallSalesMan();
    }
}

void TOfficeScreen::CheckMouse(const TInputSnapshot& input, bool clicked) {
    // The old highlight is kept for comparison, so the hover sound plays on entering a spot and
    // not on each tick over it.
    const int old = HotSpots.HotSpotHighlighted;
    HotSpots.HotSpotHighlighted = -1;
    const TDisease* disease = SelectedDisease();
    if (!disease) return;
    for (int i = 0; i < HotSpots.HotSpotsCount; ++i) {
        const TLevel* level = disease->Levels[std::size_t(i)].get();
        if (!level || !HotSpots.Visible(i)) continue;
        if (!LevelChoosable(SaveData, *level, SelectedState(), PlayOldLevels, GetJustCompleted())) continue;
        if (!HotSpotHitBox(*level).Contains(input.MouseX, input.MouseY)) continue;
        HotSpots.HotSpotHighlighted = i;
        if (i != old) PlayOfficeSound(Resources, "HotSpot Mouse Over");
        if (clicked) LevelSelected(i);
        // The first match wins: where two hit boxes overlap, the lower index gets the click.
        return;
    }
}

void TOfficeScreen::LevelSelected(int index) {
    const TDisease* disease = SelectedDisease();
    if (!disease || index < 0 || index >= disease->LevelCount) return;
    const TLevel& level = *disease->Levels[std::size_t(index)];
    PlayOfficeSound(Resources, "HotSpot Clicked");
    PlayProgress().SetCurrentLevel(level.Number);
    // Stored and saved before the level starts, so the office reopens on this disease even if the
    // game is closed during play.
    SaveData.CurrentDisease = CurrentDisease;
    SaveCurrentProfile();
    PlainPlayProgress().Testing = false;
    const bool replaying = LevelWon(SaveData, level);
    // The hint dialog puts off the start: Manage calls PlayLevel once it is answered, and the
    // current level set above carries the choice over until then.
    if (replaying && PlayProgress().ShowHint(kReplayHint, true)) {
        DialogOK = CreateSimpleOKDialog(Resources, Resources.TextOrKey("Replay Level"), false);
        return;
    }
    PlayLevel();
}

void TOfficeScreen::PlayLevel() {
    const int level = PlayProgress().CurrentLevel();
    // Asked for whichever level starts, not just 1 or 2, so a player whose first start is level 3
    // goes straight to the game.
    const bool first = PlayProgress().ShowHint(kFirstLevelHint, true);
    TScreen* game = ::GameScreen;
    if (!game) return;
    if (LevelStartFor(level, first) == TLevelStart::Instructions && ::InstructionsScreen) {
        // Leaving takes the result of the call, so if the change is refused the office goes on
        // running. The other exits do the same.
        Leaving = ::InstructionsScreen->Open(*game, {.FromOffice = true});
        return;
    }
    Leaving = Game.ChangeScreen(game, {.FadeMusic = true});
}

void TOfficeScreen::Close() {
    SaveCurrentProfile();
    if (TScreen* title = PlayProgress().TitleScreen())
        Leaving = Game.ChangeScreen(title, {.FadeMusic = true});
}

void TOfficeScreen::CallSalesMan() {
    if (!Shop) return;
    // Set before the change, so the shop can already read it when it opens.
    if (ShopPhoneCall) *ShopPhoneCall = true;
    Leaving = Game.ChangeScreen(Shop, {.FadeMusic = true});
}

void TOfficeScreen::StartHotSpotFade() {
    HotSpots.ClearFade();
    const bool won = LevelJustCompleted;
    // Cleared at once, so the fade of a win plays a single time even if the office is opened
    // again.
    LevelJustCompleted = false;
    const TDisease* disease = SelectedDisease();
    if (won && disease) {
        for (int i = 0; i < HotSpots.HotSpotsCount; ++i) {
            const TLevel* level = disease->Levels[std::size_t(i)].get();
            // The won level is found by its number, because the hot spot index is not kept during
            // play. If none matches, the loop falls through to the check for an owed cure.
            if (!level || level->Number != PlayProgress().CurrentLevel()) continue;
            HotSpots.StartFade(i, Game.CalcAnimLength(HotSpotFadeMs));
            PlayOfficeSound(Resources, "HotSpotFade");
            BlockAll = true;
            return;
        }
    }
    // A cure still owed from a visit the game did not finish comes without a won level.
    if (GetJustCompleted()) {
        BlockAll = true;
        Cured.StartStamp();
    }
}

void TOfficeScreen::ManageFadingHotSpot() {
    // True in the tick the fade ends. After a plain win input is freed here; after a cure BlockAll
    // stays set, because the stamp and what follows it still have to run.
    if (!HotSpots.ManageFade(Delta)) return;
    PlayOfficeSound(Resources, "HotSpotPop");
    const TDisease* disease = SelectedDisease();
    const int i = HotSpots.FadingHotSpot;
    if (disease && i >= 0 && i < disease->LevelCount && disease->Levels[std::size_t(i)]) {
        const TLevel& level = *disease->Levels[std::size_t(i)];
        SpawnHotSpotSparkles(float(HotSpotCentreX(level)), float(HotSpotCentreY(level)), kSparkles);
    }
    if (GetJustCompleted()) {
        Cured.StartStamp();
    } else {
        BlockAll = false;
        Reported = false;
        ReportLayout();
    }
}

void TOfficeScreen::ScannerSlideOut() {
    // Starts the folding only. Manage carries it on tick by tick and starts the ailment's cure
    // sequence when the scanner reports Closed.
    Scanner.SlideOut();
}

void TOfficeScreen::DiseaseUnlocked() {
    List.Fill(SaveData, CurrentDisease, false);
}

void TOfficeScreen::ShowNextScreen(bool gameFinished) {
    BlockAll = false;
    if (gameFinished && Finale) {
        // The finale gets a fade six times as long as the default.
        Leaving = Game.ChangeScreen(Finale, {.FadeMs = 6 * Game.DefaultFadeTime, .FadeMusic = true});
        return;
    }
    // Until the calendar exists, the office opens again on the next disease.
    Leaving = Game.ChangeScreen(Calendar ? Calendar : this, {.FadeMusic = true});
}

void TOfficeScreen::ReportLayout() {
    // Prints once per layout and waits until the screen is unfolded. Code that changes which spots
    // can be clicked clears Reported first.
    if (Reported || !Scanner.DrawScanner) return;
    Reported = true;
    if (ScanButton && ScanButton->Active == 1)
        printAt("scan", ScanButton->x + float(ScanButton->w) / 2.0f,
                ScanButton->y + float(ScanButton->h) / 2.0f);
    const TDisease* disease = SelectedDisease();
    for (int i = 0; disease && i < HotSpots.HotSpotsCount; ++i) {
        const TLevel* level = disease->Levels[std::size_t(i)].get();
        if (!level || !HotSpots.Visible(i)) continue;
        // The same test as in CheckMouse, so scripts are not given a spot that would ignore a
        // click.
        if (!LevelChoosable(SaveData, *level, SelectedState(), PlayOldLevels, GetJustCompleted())) continue;
        printAt("hotspot " + std::to_string(level->Number), float(HotSpotCentreX(*level)),
                float(HotSpotCentreY(*level)));
    }
    if (plat::hasBackend()) {
        DevSeams().Line("office ready " + std::to_string(CurrentDisease));
    }
}

void TOfficeScreen::Draw() {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    DrawBackground();
    if (CertificateImage && CertificateImage->image) r.drawImage(*CertificateImage->image, 681.0f, 17.0f);

    // Ties the list to the scanner's slide: at a ratio of 0.25 and a width of 200 it is still 150
    // pixels out, and at 1 it is in place.
    List.SetSlide((1.0f - Scanner.SlideRatio()) * List.SlideWidth());
    if (List.ListBox) List.ListBox->Draw();
    r.resetState();
    r.setBlend(plat::Blend::Alpha);
    if (Menu) Menu->Draw();
    DrawUI();
    Gauge.Draw(Scanner.GaugeRise(), GaugeRatio);
    Cured.DrawAilmentCuredAnim();
    DrawNib();
    r.resetState();
    r.setBlend(plat::Blend::Alpha);
    if (ScanMenu) ScanMenu->Draw();
    if (ParticleLayer2) ParticleLayer2->Draw();
    r.resetState();
    r.setBlend(plat::Blend::Alpha);
    Cured.DrawDialogs();
    if (DialogOK) DialogOK->Draw();
    r.resetState();
}

void TOfficeScreen::DrawNib() {
    plat::Renderer& r = plat::backend().renderer();
    // Painted from back to front: the body lies behind Nib, the arm and the unfolding screen in
    // front of him. The border comes after the hot spots and the stamp to cover their edges, and
    // the hovered name comes last.
    Scanner.DrawBody();
    Nib.Draw(Cured.NibLook());
    Scanner.DrawMoving();
    if (!Scanner.DrawScanner) return;
    const TDiseaseState state = SelectedState();
    const bool justCompleted = GetJustCompleted();
    Scanner.DrawScreen(state == TDiseaseState::Scanned || state == TDiseaseState::Cured || justCompleted);
    const float sx = Scanner.ScreenX(), sy = Scanner.ScreenY();
    r.setBlend(plat::Blend::Alpha);
    if (List.Locked(CurrentDisease)) {
        if (LockedImage && LockedImage->image) r.drawImage(*LockedImage->image, sx + 131.0f, sy + 241.0f);
    } else if (state == TDiseaseState::Cured && !justCompleted) {
        // A disease just cured is left out here and drawn like a scanned one below, so that its
        // stamp can fade in over it.
        HotSpots.Draw(SaveData, true, Scanner.Scanning());
    } else if (state == TDiseaseState::Scanned || justCompleted) {
        HotSpots.Draw(SaveData, false, Scanner.Scanning());
        r.setBlend(plat::Blend::Alpha);
        Scanner.DrawScanLine();
    }
    const float stamp = justCompleted ? Cured.StampAlpha() : 0.0f;
    if (stamp > 0.0f && CuredImage && CuredImage->image) {
        r.setBlend(plat::Blend::Alpha);
        r.setAlpha(stamp);
        r.drawImage(*CuredImage->image, sx + 131.0f, sy + 241.0f);
        r.setAlpha(1.0f);
    }
    r.setBlend(plat::Blend::Alpha);
    Scanner.DrawBorder();
    HotSpots.DrawName();
}

void TOfficeScreen::DrawUI() {
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    if (Resources.FontAbadiSmall) {
        std::string title = Resources.TextOrKey("Doctor's Office");
        const std::string name = CurrentProfile() ? CurrentProfile()->Name : Game.ProfileName;
        // Replaced before the width is measured, so the plate fits the player's name. Text 180
        // wide gives w = 200 and nested rectangles of 204, 200 and 196, which leaves rims 2 pixels
        // thick.
        if (const std::size_t at = title.find("NN"); at != std::string::npos) title.replace(at, 2, name);
        const float w = float(Resources.FontAbadiSmall->StringWidth(title)) + 20.0f;
        const float h = float(Resources.FontAbadiSmall->StringHeight("ABCXYZ")) + 11.0f;
        // A door plate in the gauge's navy with a dark rim and a light inner line, so the
        // white title reads on the mint wall.
        r.setAlpha(1.0f);
        r.setColor(26, 26, 46);
        r.drawRect(53.0f, 11.0f, w + 4.0f, h + 4.0f);
        r.setColor(240, 160, 48);
        r.drawRect(55.0f, 13.0f, w, h);
        r.setColor(42, 52, 96);
        r.drawRect(57.0f, 15.0f, w - 4.0f, h - 4.0f);
        r.setColor(255, 255, 255);
        Resources.FontAbadiSmall->DrawAligned(title, 65.0, 19.0, 0, {.RoundX = true, .RoundY = true});
    }
    if (Resources.FontFlyer40) {
        const double before = Resources.FontFlyer40->ScaleFactor;
        Resources.FontFlyer40->ScaleFactor = before * 0.45;
        r.setColor(0, 0, 0);
        Resources.FontFlyer40->DrawAligned(FormatMoney(std::to_string(SaveData.TotalCash)), 736.0, 134.0, 1,
                                           {.RoundX = true, .RoundY = true});
        // The font is shared through the resources, so its scale is put back for whoever draws
        // with it next.
        Resources.FontFlyer40->ScaleFactor = before;
        r.setColor(255, 255, 255);
    }
}

void TOfficeScreen::Kill() {
    DiseaseJustCured = false;
    if (DialogOK) DialogOK->Kill();
    DialogOK.reset();
    Cured.Kill();
    List.Kill();
    Scanner.Kill();
    HotSpots.Kill();
    Gauge.Kill();
    Nib.Kill();
    for (TMenu* m : {Menu.get(), ScanMenu.get()})
        if (m) m->Kill();
    Menu.reset();
    ScanMenu.reset();
    // The buttons were made by the menus just released, so the plain pointers are cleared with
    // them.
    BackButton = ShopButton = ScanButton = nullptr;
    CuredImage.reset();
    LockedImage.reset();
    CertificateImage.reset();
    TWidgetScreen::Kill();
}
