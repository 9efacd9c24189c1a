// The game screen: entering and leaving a level, building and filling its board, and
// the per-tick order in which the board, the player and the level's sequences run.
#include "play/GameScreen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/DevSeams.h"
#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/LoadingDisplay.h"
#include "app/Resources.h"
#include "app/SoundChannel.h"
#include "app/Utility.h"
#include "board/BoardHost.h"
#include "board/BoardInput.h"
#include "board/Bonus.h"
#include "board/Deal.h"
#include "board/Disease.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "board/GemList.h"
#include "board/Powerup.h"
#include "board/VisualEffects.h"
#include "platform/Backend.h"
#include "play/LevelSession.h"
#include "play/PlayBoardHost.h"
#include "play/PlayProgress.h"
#include "play/Player.h"
#include "play/PlayerDisplay.h"
#include "play/SlowMotion.h"
#include "play/hud/HUD.h"
#include "toolkit/ParticleLayers.h"

TGameScreen* GameScreen = nullptr;

namespace {

constexpr int IdleHintMs = 15000;

} // namespace

TGameScreen::TGameScreen(const TResources& resources)
    : Resources(resources), HintScreen(resources), LevelCompleteScreen(resources),
      InGameMenu(*this, resources) {
    name = "game";
}

TGameScreen::~TGameScreen() {
    DropSession();
}

void TGameScreen::NewSession() {
    DropSession();
    Session = std::make_unique<TLevelSession>(*this, Resources);
    Session->Grid.ScorePopupImages = ScorePopupImages;
    InGameMenu.SetSession(Session.get());
}

void TGameScreen::DropSession() {
    InGameMenu.SetSession(nullptr);
    Session.reset();
}

// With sounds loaded, a missing name is the bank's fatal report.
TGameSoundPtr TGameScreen::BankSound(const char* name) const {
    return Resources.LoadedSound(name);
}

void TGameScreen::PlayScreenSound(const TGameSoundPtr& sound) {
    if (!sound) return;
    plat::VoiceId channel = 0;
    sound->PlayInChannel(channel, 0.0f);
}

void TGameScreen::PlayBankSound(const char* name) const {
    PlayScreenSound(BankSound(name));
}

// --- entering and leaving ---

void TGameScreen::Load() {
    name = "game";
    if (Game.LoadingScreen && plat::hasBackend()) {
        Game.LoadingScreen->SetLoadingY(ScreenHeight / 2);
        Game.LoadingScreen->DrawLoading(1);
    }
    LoadMusic();
    Game.FadeMusic = false;
    IntroAnim = TAnimation::Create(INTRO_ANIM_LENGTH);
    OutroAnim = TAnimation::Create(OUTRO_ANIM_LENGTH, {.LeaveActive = true});
    SoundLevelStart = BankSound("level start");
    SoundLevelEnd = BankSound("level end tinkle");
    SoundNoMore = BankSound("No More Moves");
    SoundExplode = BankSound("Time Up Explosion");
    SoundExplodeMini = BankSound("no more moves pop");
    SoundTimeUp = BankSound("time up");
    SoundTimeUpGroan = BankSound("time up groan");
    SoundFireworks = BankSound("fireworks");
    LoadMenu();
    LevelCompleteScreen.Load();
    InGameMenu.Load();
    LoadParticles();
    CreateFireworkColours();
    // The bank's pictures become textures when they are first drawn: many show only at a
    // level's events (the big texts, the score pop-ups, the bugs' shocks), some never, and
    // a texture made ahead holds its memory for the whole level.
}

void TGameScreen::Start() {
    TWidgetScreen::Start();
    Game.Audio.MusicPlay(1, 0);
    TPowerup::InitGlow();
    StartLevel();
    Game.FixedRateLogic.Init();
    Game.GameFade.FadeIn(Game.DefaultFadeTime);
}

void TGameScreen::CoreStart() {
    TWidgetScreen::CoreStart();
    Game.IgnoreEscapeKey = true;
    ResetStops();
    if (InGameMenu.Menu) InGameMenu.Menu->ClearStates();
    DevSeams().LevelMoment(*this, DevLevelMoment::Entered);
    // Back from a page the in-game menu opened: the paused level fades in under it.
    if (InGameMenu.Active) {
        Game.GameFade.FadeIn(Game.DefaultFadeTime);
        Session->Grid.GemList.SetShadow();
    }
    Game.FixedRateLogic.Init();
}

void TGameScreen::PostFadeIn() {
    // An open hint scroll plays its sound now that it can be seen; the "go" text waits
    // until it has closed. Back under the in-game menu, neither.
    if (InGameMenu.Active) return;
    if (HintScreen.Active)
        HintScreen.PlayActivateSound();
    else
        ShowGo();
}

void TGameScreen::ShowGo() {
    // The screen clears the particle layers as it is killed, the "go" text with them.
    ShowGoText([this] { PlayStartSound(); });
}

void TGameScreen::Kill() {
    TWidgetScreen::Kill();
    ClearParticles();
    IntroAnim.reset();
    OutroAnim.reset();
    SoundLevelStart.reset();
    SoundLevelEnd.reset();
    KillGameObjects();
    KillScreens();
    SlideModeBackground.reset();
    if (Menu) Menu->Kill();
    Menu.reset();
}

void TGameScreen::KillGameObjects() {
    if (!Session) return;
    // A power-up still in hand when the level is left goes back: the plain pointer returns.
    Session->Grid.Hand.PutBackPowerupAtLevelEnd();
    Session->Grid.Kill();
    Session->Grid.GemList.ClearAll();
    Session->Grid.Clear();
    DropSession();
}

void TGameScreen::KillScreens() {
    InGameMenu.Kill();
    LevelCompleteScreen.Kill();
    HintScreen.Kill();
}

void TGameScreen::SetEscDestination() {
    Game.ChangeScreen(PlayProgress().TitleScreen(), Game.EscapeChange());
}

void TGameScreen::SpecificKeys() {}

void TGameScreen::LoadMusic() {
    const int level = std::max(1, PlayProgress().CurrentLevel());
    const int tune = (level - 1) % MusicTrackCount + 1;
    Game.Audio.MusicLoad("game" + std::to_string(tune) + ".ogg", 1);
}

void TGameScreen::LoadParticles() {
    static const char* const popups[] = {"score1",  "score2",  "score3",  "score4",  "score5",  "score6",
                                         "score7",  "score8",  "",        "",        "score10", "score20",
                                         "score30", "score40", "score50", "score60", "score70", "score80",
                                         "",        "",        "score100"};
    for (std::size_t i = 0; i < ScorePopupImages.size(); ++i) {
        ScorePopupImages[i] = popups[i][0] != '\0' ? Resources.ImageOrNull(popups[i]) : nullptr;
    }
}

void TGameScreen::CreateFireworkColours() {
    FireworkColours = {TColor(255, 150, 50, 1.0f), TColor(100, 255, 50, 1.0f), TColor(255, 70, 50, 1.0f),
                       TColor(220, 30, 10, 1.0f),  TColor(50, 150, 255, 1.0f), TColor(120, 50, 220, 1.0f)};
}

void TGameScreen::LoadMenu() {
    if (Menu) Menu->Kill();
    Menu = TMenu::Create("buttonMO", "buttonclick", 0.0f, 0.0f, 10);
    TButton* menu = Menu->AddQuick("Menu", "");
    menu->LoadMouseClick("menu_down", 50);
    menu->SoundClick = nullptr;
    menu->SetFixedGlowOnMO(0.3f, 0.008f, 0);
    const std::string caption = Resources.Text("Button Menu", std::string());
    menu->SetupCaption(caption, nullptr, TColor::Create(235, 235, 235, 1.0f), nullptr,
                       Resources.FontAbadiSmall, TColor::Create(255, 255, 255, 1.0f));
    menu->SetupCaptionDown(TColor::Create(150, 150, 150, 1.0f), 0.95f, 0.0f, 0.5f);
    menu->Caption->Y += 1.0f;
    TButton* done = Menu->AddQuick("DoneButton", "Done");
    done->LoadMouseClick("DoneButton_down", 1000);
    done->SetFixedGlowOnMO(0.3f, 0.008f, 0);
    done->MoveTo(499.0f, float(DONE_BUTTON_Y));
    done->Active = 0; // slide mode shows it
    SetMenuCoords();
    Menu->Precache();
}

void TGameScreen::SetMenuCoords() {
    if (TButton* menu = Menu ? Menu->FindButton("menu") : nullptr) menu->MoveTo(float(MENU_X), float(MENU_Y));
}

// --- the level start ---

bool TGameScreen::StartLevel() {
    LoadLevel();
    if (!DealLevel(Session->Grid, BoardRandom()).Playable) {
        ReportUnplayableLevel();
        return false;
    }
    CreateTestGrid();
    DevSeams().LevelMoment(*this, DevLevelMoment::Dealt);
    Session->Grid.RecordGrid();
    ClearAll();
    Session->Grid.GemList.SortAll();
    IntroAnim->Start();
    StartHintScreen();
    return true;
}

void TGameScreen::ReportUnplayableLevel() {
    ReportError("Sorry, there appears to be a problem loading level \"" + Session->Grid.LevelName + "\"", 1);
}

bool TGameScreen::LoadLevel() {
    NewSession();
    Session->ProjectionMatrix.ClearZoom();
    Session->Player.InitNewLevelStats();
    InstallBoardHooks();
    const int level = PlayProgress().CurrentLevel();
    std::string layout;
    if (level >= 1 && level <= LevelsRead) layout = LevelFileNames[std::size_t(level - 1)];
    if (layout.empty() && !PlayProgress().TestingLevel()) {
        // A level number from outside the campaign (a damaged save, a mistyped developer
        // entry) would otherwise read past the level table.
        ReportError("Sorry, there appears to be a problem loading level " + std::to_string(level), 1);
        return false;
    }
    Session->Grid.LoadLevel(0, layout);
    Session->Player.Target = Session->Grid.IceTotal;
    // The display reads what the player owns of the power-ups.
    Session->CreateHUD();
    Image.reset();
    if (Session->Grid.Background != 0) ImageLoad(GetBackgroundFileName(), -1, 1);
    SlideModeBackground.reset();
    if (PowerupStore().IsUnlocked(PowerupSlotToType[powerup::SlideMode])) LoadSlideModeBackground();
    return true;
}

std::string TGameScreen::GetBackgroundFileName() {
    return BackgroundFileName(Session->Grid.Background);
}

std::string TGameScreen::BackgroundFileName(int background) {
    char stem[16];
    std::snprintf(stem, sizeof stem, "%02d", background);
    return std::string("backgrounds/bg") + stem + ".png";
}

void TGameScreen::LoadSlideModeBackground() {
    SlideModeBackground = TGameImage::Create(Game.ImagePath + "backgrounds/slide_mode.jpg", -1, 0);
    if (SlideModeBackground) SlideModeBackground->Precache();
}

void TGameScreen::CreateTestGrid() {}

void TGameScreen::CreateTestGem(int x, int y, int type) {
    TCell* cell = Session->Grid.Cells(x, y);
    if (cell == nullptr) return;
    Session->Grid.DeleteGem(x, y);
    const TGemPtr gem = TGem::CreateSpecial(Session->Grid, x, y, type, 0);
    Session->Grid.GemList.InsertGem(gem);
    cell->Gem = gem;
}

void TGameScreen::ClearAll() {
    // The editor clears the screen between levels too, when no level is loaded.
    if (Session) {
        Session->Grid.Hand.PowerupUnderMouse = -1;
        Session->Grid.DiagonalMoves = false;
    }
    BugsExploded = false;
    BugsExplodedTrigger = false;
    TBonus::StartCounters();
    BoardSlide = false;
    BoardSlideY = 0.0f;
    LowTime = false;
    NearlyDone = false;
    ClearCounters();
    ClearParticles();
}

void TGameScreen::ClearCounters() {
    if (IntroAnim) IntroAnim->Clear();
    if (OutroAnim) OutroAnim->Clear();
    SwapHintCounter = 0.0f;
    NoMoreCounter = 0.0f;
    NoMore = false;
    TimeUp = false;
    TimeUpFade = false;
    FreshStartCounter = 0.0f;
}

void TGameScreen::ClearHint() {
    SwapHintCounter = 0.0f;
}

void TGameScreen::ClearParticles() {
    for (int n = 0; n < 8; ++n)
        if (TParticleList* layer = ParticleLayer(n)) layer->Clear();
}

bool TGameScreen::RelaxedPlay() const {
    return Session && Session->HUD ? Session->HUD->Relaxed() : PlayProgress().Timer() == 0;
}

void TGameScreen::StartHintScreen() {
    const int level = PlayProgress().CurrentLevel();
    const bool hinted = (level >= 1 && level <= 10) || (level >= 13 && level <= 15);
    if (!hinted || PlayProgress().TestingLevel()) return;
    // Silent until the screen's fade-in has ended (PostFadeIn).
    HintScreen.Relaxed = RelaxedPlay();
    HintScreen.LoadSpecial(level);
    HintScreen.Show(false);
}

bool TGameScreen::ShowProfileHintScroll(int hint) {
    if (PlayProgress().TestingLevel() || !PlayProgress().ShowHint(hint, true)) return false;
    HintScreen.Relaxed = RelaxedPlay();
    HintScreen.LoadSpecial(hint);
    HintScreen.Show(true);
    return true;
}

void TGameScreen::RestartLevel() {
    KillGameObjects();
    StartLevel();
    PostFadeIn();
    SetMenuCoords();
    if (TButton* done = Menu ? Menu->FindButton("Done") : nullptr) {
        done->Active = 0;
        done->AlwaysDraw = false;
    }
}

void TGameScreen::ChangeLevel(int level) {
    PlayProgress().SetCurrentLevel(level);
    RestartLevel();
}

void TGameScreen::InstallBoardHooks() {
    Session->Grid.BoardInput = TBoardInput{};
    Session->InstallBoardHost();
}

void TGameScreen::PlayTimeUpExplosion() {
    PlayScreenSound(SoundExplode);
}

// --- the tick ---

void TGameScreen::FillBoardInput() {
    // From this tick's input snapshot; the board only looks, it takes no hit.
    Session->Grid.BoardInput.Active = Input.PointerActive ? 1 : 0;
    // While zoomed the pointer acts on the cell drawn under it.
    Session->Grid.BoardInput.ScreenX = Input.MouseX;
    Session->Grid.BoardInput.ScreenY = Input.MouseY;
    float x = float(Input.MouseX), y = float(Input.MouseY);
    Session->ProjectionMatrix.ProjectMouse(x, y);
    Session->Grid.BoardInput.x = x;
    Session->Grid.BoardInput.y = y;
    // A click whose press and release fall into one tick still counts as held for it.
    Session->Grid.BoardInput.Hit = Input.ButtonHits[0] > 0 ? 1 : 0;
    Session->Grid.BoardInput.Held = Input.ButtonsHeld[0] || Session->Grid.BoardInput.Hit ? 1 : 0;
    Session->Grid.BoardInput.Released = Session->Grid.BoardInput.Hit && !Input.ButtonsHeld[0] ? 1 : 0;
}

int TGameScreen::Logic() {
    // Everything the tick reads of the player's input comes from the snapshot.
    CaptureInput();
    // The speed-up's end brings the music back.
    if (Session->SlowMotionControl.Manage() == 1) Game.Audio.MusicFadeInCounter = Game.CalcAnimLength(50);
    Session->ProjectionMatrix.ManageZoom();
    ManageDialogs();
    if (TimeUpFade) {
        Session->Grid.GemList.MoveAll();
        if (ParticleLayer7) ParticleLayer7->Move();
    } else if (!HintScreen.Active && !InGameMenu.Active && !LevelCompleteScreen.Active) {
        ManageIntroAnim();
        if (!IntroRunning()) {
            if (Menu) {
                Menu->Manage(Input, 0.0f, 0.0f);
                // While the mega pill zooms the view the button does nothing.
                if (Menu->Clicked("Menu") == 1 && Session->ProjectionMatrix.Zoom == 1.0) {
                    InGameMenu.Show(true);
                    Session->Grid.Hand.TogglePointer(TInGameMenu::LOGIC_OPENED);
                    return 0;
                }
                if (Menu->Clicked("Done") == 1) Session->Grid.SlideModeDone();
            }
            Session->Player.Manage();
            FillBoardInput();
            Session->Grid.Manage();
            Session->Player.SyncFromBoard();
            ManageNoMoreMovesAnim();
            ManageBonusAnims();
            ManageParticles();
            if (BugsExplodedTrigger) {
                BugsExplodedTrigger = false;
                BugsExploded = true;
                Session->Grid.GemList.ExplodeBugs();
            }
            Session->Grid.CheckLevelEndAfterEffects();
            if (Session->HUD) Session->HUD->Manage(Input);
            ManageHintShow();
            Session->Grid.ProcessSoundTriggers();
        }
        if (ParticleLayer7) ParticleLayer7->Move();
        ManageOutroAnim();
        if (Session->HUD) Session->HUD->Torch.ManageChannels();
    } else {
        // Under the pause panel the "Menu" button's glow and press picture run out.
        if (InGameMenu.Active && Menu) Menu->ManageInactive();
        // Under the scroll, the menu and the result the display's sounds still follow their
        // channels.
        if (Session->HUD) Session->HUD->Torch.ManageChannels();
    }
    if (LevelCompleteScreen.Active) {
        if (ParticleLayer7) ParticleLayer7->Move();
        if (ParticleLayer2) ParticleLayer2->Move();
    }
    DevSeams().LevelMoment(*this, DevLevelMoment::Ticked);
    return 1;
}

void TGameScreen::ManageDialogs() {
    // The menu reads Esc (the result takes Esc itself); opening it puts a held power-up
    // pointer aside, closing it gives the pointer back.
    if (!LevelCompleteScreen.Active) Session->Grid.Hand.TogglePointer(InGameMenu.ManageTick(Input));
    LevelCompleteScreen.LogicWith(Input);
    if (InGameMenu.Active) return;
    if (HintScreen.Active && Session->HUD) Session->HUD->PowerupBar.ToolTipFade(Input);
    if (HintScreen.LogicWith(Input)) {
        // The level's intro waited under the scroll; slide mode waited for its hint.
        if (IntroRunning()) ShowGo();
        if (HintScreen.Hint == SLIDE_MODE_HINT && Session->HUD) Session->HUD->SlideMode.StartSlideMode();
    }
}

void TGameScreen::ManageParticles() {
    Session->Grid.ManageEffects([] {
        if (ParticleLayer0) ParticleLayer0->Move();
        if (ParticleLayer2) ParticleLayer2->Move();
        for (TParticleList* layer :
             {ParticleLayer1.get(), ParticleLayer3.get(), ParticleLayer4.get(), ParticleLayer5.get()})
            if (layer) layer->Manage();
        if (ParticleLayer6) ParticleLayer6->Move();
    });
}

void TGameScreen::ManageHintShow() {
    if (Session->Grid.Vibrating || Session->Grid.ChainReacting || Session->Grid.GameMode != 0 ||
        !ShowSwapHint)
        return;
    SwapHintCounter += Delta;
    if (SwapHintCounter >= Game.CalcAnimLength(IdleHintMs)) {
        Session->Grid.StartHint();
        SwapHintCounter = 0.0f;
    }
}

void TGameScreen::ManageBonusAnims() {
    ManageFreshStartAnim();
}

void TGameScreen::Quit() {
    if (!Session->Player.Alive || Game.Fading()) return;
    ClearCounters();
    if (Session->HUD) Session->HUD->ClearCounters();
    StartNoMoreMoves();
}

void TGameScreen::PlayStartSound() {
    PlayScreenSound(SoundLevelStart);
}

bool TGameScreen::OutroRunning() const {
    return OutroAnim && OutroAnim->Active != 0;
}

bool TGameScreen::IntroRunning() const {
    return IntroAnim && IntroAnim->Active != 0;
}

float TGameScreen::OutroCounter() const {
    return OutroRunning() ? OutroAnim->Counter : 0.0f;
}

TButton* TGameScreen::ScreenButton(const char* caption) {
    return Menu ? Menu->FindButton(caption) : nullptr;
}

bool TGameScreen::MarkNearlyDone() {
    return !std::exchange(NearlyDone, true);
}

bool TGameScreen::MarkLowTime() {
    return !std::exchange(LowTime, true);
}

bool TGameScreen::FadeOutTo(TScreen* preferred) {
    TScreen* target = preferred ? preferred : PlayProgress().TitleScreen();
    if (target == nullptr) return false;
    return Game.ChangeScreen(target, {.FadeMusic = true});
}

void TGameScreen::SetMusicShare(float share) {
    ChannelSetGain(Game.Audio.MusicChannel,
                   std::clamp(share, 0.0f, 1.0f) * float(Game.Audio.GetMusicVolume()) / 100.0f);
}

// --- drawing ---

void TGameScreen::Draw() {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.resetState();
    if (OutroRunning()) {
        // The background dims to half brightness as the outro advances, and stays so.
        r.clear();
        if (Image) {
            r.setBlend(plat::Blend::Alpha);
            r.setAlpha(std::max(0.5f, 0.5f + (1.0f - OutroAnim->GetRatioInvSine()) / 2.0f));
            r.drawImage(*Image, 0, 0);
            r.setAlpha(1.0f);
        }
    } else if (Image) {
        r.setBlend(plat::Blend::Solid);
        r.drawImage(*Image, 0, 0);
    } else {
        r.clear();
    }
    r.setBlend(plat::Blend::Alpha);
    DrawSlideModeFilter();
    Session->Grid.Draw();
    // The result covers the display and the screen's buttons.
    if (Session->HUD && !LevelCompleteScreen.Active) Session->HUD->Draw();
    if (ParticleLayer0) ParticleLayer0->Draw();
    if (Menu && !LevelCompleteScreen.Active) Menu->Draw(0.0f, 0.0f);
    r.setBlend(plat::Blend::Alpha);
    for (TParticleList* layer : {ParticleLayer2.get(), ParticleLayer3.get(), ParticleLayer4.get(),
                                 ParticleLayer5.get(), ParticleLayer6.get(), ParticleLayer7.get()})
        if (layer) layer->Draw();
    r.resetState();
    r.setBlend(plat::Blend::Alpha);
    HintScreen.Draw();
    r.resetState();
    r.setBlend(plat::Blend::Alpha);
    InGameMenu.Draw();
    r.resetState();
    r.setBlend(plat::Blend::Alpha);
    LevelCompleteScreen.Draw();
    r.resetState();
    r.setBlend(plat::Blend::Alpha);
}

void TGameScreen::DrawSlideModeFilter() {
    if (Session->Grid.GameMode != 1 || !SlideModeBackground || !SlideModeBackground->image ||
        !plat::hasBackend())
        return;
    plat::Renderer& r = plat::backend().renderer();
    r.setAlpha(Session->Grid.CalcSlideModeRatio());
    r.drawImage(*SlideModeBackground->image, 0.0f, 0.0f);
    r.setAlpha(1.0f);
    r.setColor(255, 255, 255);
}
