#include "flow/front/TitleScreen.h"

#include <algorithm>

#include "app/BitmapFont.h"
#include "app/ChannelArray.h"
#include "app/ErrorReport.h"
#include "app/Framework.h"
#include "app/Game.h"
#include "app/Input.h"
#include "app/LoadingDisplay.h"
#include "app/Resources.h"
#include "app/TextDraw.h"
#include "app/Utility.h"
#include "flow/EditorEntry.h"
#include "flow/front/OptionsScreen.h"
#include "flow/front/TitleMenu.h"
#include "flow/save/GameDialogs.h"
#include "flow/save/LogEvents.h"
#include "flow/save/ProfileHooks.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/StaticLayer.h"
#include "play/GameScreen.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/Profile.h"
#include "ui/Button.h"
#include "ui/Menu.h"

namespace {

constexpr int kEsc = 27;
constexpr float kPlayX = 388.0f, kPlayY = 297.0f;
constexpr float kLogoX = 209.0f, kLogoY = 125.0f;
constexpr float kWelcomeMaxWidth = 120.0f;
const char* const kBackground = "title/title.png";
const char* const kLogo = "title/mainlogo";
const char* const kPlayDownBackground = "Title/playdown_background.png";

void playSound(const TResources& resources, const char* name) {
    const TSoundBank* bank = resources.SoundBank.get();
    if (!bank || !bank->Contains(name) || !Game.Audio.Channels) return;
    if (TGameSoundPtr sound = bank->Find(name))
        Game.Audio.Channels->PlayGameSound(*sound, nullptr, 1.0f, 0.0f);
}

} // namespace

void TTitleScreen::DecodePicturesAhead() const {
    for (const char* picture : {kBackground, kPlayDownBackground})
        DecodePictureAhead(Game.ImagePath + picture);
    DecodePictureAhead(Game.ImagePath + kLogo + Ext);
    TTitleDoors::DecodeAhead();
    TTitleBlades::DecodeAhead();
    DecodeTitleMenuAhead();
    if (PlayersHere().FirstStart()) DecodeEnterNameDialogAhead();
}

void TTitleScreen::SpecialLoad(bool loadingDone, bool music) {
    name = "title";
    if (!loadingDone && Game.LoadingScreen) Game.LoadingScreen->DrawLoading(1);
    if (music) Game.Audio.MusicLoad("title.ogg", 1);
    // A second load (the title loaded during the resource loading, then left for a level
    // by the developer entry) replaces the first.
    DropWidgets();
    ImageLoad(kBackground, 0, 0);
    HeaderLoad(kLogo, kLogoX, kLogoY, 0);
    if (Header) Header->SetShadow(1, 3.0f, 3.0f, 0.4f);
    PlayDownBackground = TGameImage::Create(Game.ImagePath + kPlayDownBackground, plat::IMG_DEFAULT_FLAGS, 0);
    Doors.Load();
    Blades.Load();
    Menu = &AddWidget(CreateTitleMenu());
    if (Editor) AddEditorButton(Resources, *Menu, Resources.TextOrKey("Button Editor"));
    Game.FadeMusic = false;
    Logo.Load();
    // Within the loading the pictures become textures once the loading screen is shown
    // (or, at the latest, as the title starts), not while the player waits for the bar.
    if (loadingDone)
        PromptForName();
    else
        PrecachePictures();
}

void TTitleScreen::PrecachePictures() const {
    if (Image) PrecacheImage(*Image);
    if (Header && Header->image) Header->image->Precache();
    if (PlayDownBackground) PlayDownBackground->Precache();
    Doors.Precache();
    Blades.Precache();
    if (Menu) Menu->Precache();
}

TTitleScreen::TPlayersHere TTitleScreen::PlayersHere() {
    // The last player's name comes from the settings, which the player can edit and a
    // spoiled file loses. A valid one is played on: the player here of that name in
    // whatever letter case (so no second file is begun beside theirs), else under the name
    // itself while the folder holds players or something stands there (the load begins a
    // file, or keeps aside what is in the way).
    TPlayersHere here;
    here.Players = ListPlayers(Game.ProfileName);
    if (IsValidPlayerName(Game.ProfileName)) {
        const auto listed = std::find_if(here.Players.begin(), here.Players.end(), [](const std::string& p) {
            return SamePlayerName(p, Game.ProfileName);
        });
        if (listed != here.Players.end())
            here.Last = *listed;
        else if (!here.Players.empty() || plat::entryExists(Game.ProfilePath + Game.ProfileName + ".dat"))
            here.Last = Game.ProfileName;
    }
    return here;
}

void TTitleScreen::PromptForName() {
    // A last player whose file stands in the way (reported by the load) cannot play.
    const TPlayersHere here = PlayersHere();
    if (!here.Last.empty() && LoadLastPlayer(here.Last) >= 0) return;
    // The first start's prompt only when no player exists at all; otherwise the players
    // are offered, never a fresh start in front of them.
    if (here.FirstStart()) {
        SetupPrompt();
        return;
    }
    ShowPlayerManager();
    if (Game.CurrentTScreen != this) Choice.WaitUnseen();
}

void TTitleScreen::SetupPrompt() {
    Choice.PromptForName();
    // Made during the loading, the prompt holds the keys only once the title shows it: a
    // screen that a developer entry opens instead keeps its keys.
    if (Game.CurrentTScreen != this) Choice.WaitUnseen();
}

bool TTitleScreen::ComingBack() const {
    return std::find(ComingBackFrom.begin(), ComingBackFrom.end(), Game.CurrentTScreen) !=
           ComingBackFrom.end();
}

void TTitleScreen::PreStart() {
    const bool comingBack = ComingBack();
    if (LoadingScreen && Game.CurrentTScreen == LoadingScreen && Menu) {
        Game.Audio.MusicLoad("title.ogg", 1);
        PrecachePictures(); // nothing left to do once the loading screen has been shown
    } else {
        SpecialLoad(false, comingBack);
    }
    SpecialStart(comingBack);
}

void TTitleScreen::SpecialStart(bool music) {
    TWidgetScreen::Start();
    if (music) Game.Audio.MusicPlay(1, 0);
    Game.IgnoreEscapeKey = true;
    Exited = false;
    SetupWelcome();
    Choice.StartDialog();
    if (Game.LoadingScreen) Game.LoadingScreen->SetLoadingY(ScreenHeight / 2);
    Blades.Start();
    Game.GameFade.FadeIn(Game.DefaultFadeTime, nullptr, {.AllowAnim = true});
    Game.FixedRateLogic.Init();
}

void TTitleScreen::PostFadeIn() {
    BoingLogo();
    if (Choice.NamePromptOpen()) playSound(Resources, "slide");
}

void TTitleScreen::BoingLogo() {
    if (Choice.NamePromptOpen()) return;
    playSound(Resources, "Boing");
    Logo.Boing();
}

void TTitleScreen::PlayerManagerClosed() {
    SetupWelcome();
    if (TButton* change = Menu ? Menu->FindButton(titlemenu::ChangePlayer) : nullptr) {
        change->ClearClick();
        change->MouseClickCounter = 0.0f;
        change->Glow = 0.0f;
    }
    const std::string now = CurrentProfile() ? CurrentProfile()->Name : std::string();
    if (now != CurrentName) LogEvent(TLogAction::PlayerChanged, "", CurrentProfile());
    CurrentName.clear();
}

void TTitleScreen::SetupWelcome() {
    if (!CurrentProfile()) return;
    Reserved.reset();
    Welcome.reset();
    const TButton* change = Menu ? Menu->FindButton(titlemenu::ChangePlayer) : nullptr;
    if (!change) return;
    const float x = float(int(change->x + float(change->w) / 2.0f));
    const float y = float(int(change->y - 48.0f));

    Reserved = TLabel::CreateSpecial(Resources.TextOrKey("Reserved"), x, y, 1, 114);
    Reserved->Init(nullptr, TColor::Create(0, 0, 0, 1.0f), nullptr, 0, Resources.FontAbadiSmallPlain, nullptr,
                   "");
    Reserved->Scale = 0.75f;
    Reserved->RoundCoords = 0;
    Reserved->PreCalcWordWrap();

    Welcome = TLabel::CreateSpecial(Resources.TextOrKey("Dr.") + " " + CurrentProfile()->Name, x,
                                    y + Reserved->CalcHeight(), 1, 0);
    Welcome->Init(nullptr, TColor::Create(199, 8, 37, 1.0f), nullptr, 0, Resources.FontAbadiSmallPlain,
                  nullptr, "");
    Welcome->Scale = 0.75f;
    Welcome->RoundCoords = 0;
    // A long name shrinks until it fits on the plate.
    while (Welcome->CalcWidth() > kWelcomeMaxWidth && Welcome->Scale > 0.01f)
        Welcome->Scale -= 0.01f;
}

void TTitleScreen::ShowPlayerManager() {
    CurrentName = CurrentProfile() ? CurrentProfile()->Name : std::string();
    Choice.ShowPlayerManager();
}

void TTitleScreen::StartClose() {
    ExitDialog = CreateConfirmDialog(Resources, Resources.TextOrKey("Game Exit"));
}

void TTitleScreen::Close() {
    Game.ChangeScreen(Game.ExitScreen.get(), {.FadeMusic = true});
}

int TTitleScreen::Logic() {
    TScreen::Logic();
    CaptureInput();
    Manage(Input);
    return 0;
}

void TTitleScreen::LeaveThroughTheDoors() {
    if (!Exited) {
        // Without a screen behind them the doors open straight onto the player's level.
        TScreen* to = MapScreen ? MapScreen : static_cast<TScreen*>(GameScreen);
        if (to) Game.ChangeScreen(to, {.FadeMusic = true});
    }
    Exited = true;
}

void TTitleScreen::Manage(TInputSnapshot& input) {
    Blades.Manage();
    if (Game.Fading()) return;
    if (!Menu) return;

    // The new-player prompt, or the player manager: nothing else acts while one is open.
    if (Choice.Open()) {
        const bool prompt = Choice.NamePromptOpen();
        if (!Choice.Manage(input)) return;
        // The dialog has closed: no click of it reaches the menu.
        input.TakeAll();
        if (prompt) {
            SetupWelcome();
            BoingLogo();
        } else {
            PlayerManagerClosed();
        }
        Menu->ManageNoSound(input, 0.0f, 0.0f);
        return;
    }

    if (ExitDialog) {
        const int answer = ExitDialog->Manage(input);
        if (answer == 0) {
            Menu->ManageInactive();
            return;
        }
        ExitDialog->Kill();
        ExitDialog.reset();
        input.TakeAll();
        Menu->ManageNoSound(input, 0.0f, 0.0f);
        Menu->ClearMouseClick();
        if (answer == 1) Close();
        return;
    }

    if (Doors.Manage()) {
        LeaveThroughTheDoors();
        return;
    }
    Logo.Manage();
    if (Doors.Opening()) {
        Doors.UpdateFrame();
        return;
    }

    Menu->Manage(input, 0.0f, 0.0f);
    if (Menu->Clicked(titlemenu::ChangePlayer) == 1) ShowPlayerManager();
    bool play = Menu->Clicked(titlemenu::Play) == 1;
    // The swing doors under the sign are the way in too: a click on them presses the sign.
    if (!play && input.ButtonHits[0] > 0 &&
        input.PointerIn(TTitleDoors::X, TTitleDoors::Y, float(TTitleDoors::FrameW),
                        float(TTitleDoors::FrameH))) {
        input.MouseHit();
        if (TButton* sign = Menu->FindButton(titlemenu::Play)) sign->SimulateClick();
        play = true;
    }
    if (play) {
        if (CurrentProfile()) {
            playSound(Resources, "door");
            Doors.Open();
        } else {
            // The prompt or the player manager was left without a player: one is needed now
            // (and the button does not stay pressed behind it).
            if (TButton* play = Menu->FindButton(titlemenu::Play)) {
                play->ClearClick();
                play->MouseClickCounter = 0.0f;
            }
            PromptForName();
        }
    }
    if (Menu->Clicked(titlemenu::Options) == 1 && OptionsScreen) OptionsScreen->Open(*this);
    // The designer build's editor: its button or Ctrl+E. It goes back to the title.
    if (Editor && Menu->Clicked(titlemenu::Editor) == 1 && !Game.Fading())
        Game.ChangeScreen(Editor, {.FadeMusic = true});
    if (OpenEditorOnCtrlE(input, Editor)) return;

    if (input.KeyHit(kEsc)) {
        if (TButton* exit = Menu->FindButton(titlemenu::Exit)) exit->SimulateClick();
        StartClose();
    } else if (Menu->Clicked(titlemenu::Exit) == 1) {
        StartClose();
    }
}

void TTitleScreen::DrawWelcome() {
    if (!Welcome) return;
    if (Reserved) Reserved->Draw(0.0f, 0.0f, 1);
    Welcome->Draw(0.0f, 0.0f, 1);
}

void TTitleScreen::Draw() {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.resetState();
    r.setBlend(plat::Blend::Solid);
    if (Image) r.drawImage(*Image, 0, 0);
    Doors.Draw();
    // The room and its doors stand still while the fan turns: the renderer may keep them.
    plat::markStaticLayer();

    r.setBlend(plat::Blend::Alpha);
    Blades.Draw();
    Logo.Draw(Header.get(), Resources.FontAbadiSmall);

    if (const TBitmapFontPtr& font = Resources.FontAbadiSmall) {
        r.setColor(64, 40, 24); // dark on the light floor
        r.setScale(0.6f, 0.6f);
        // Its lowest glyph (the descenders of "p" and ",") ends 2 pixels above the screen's
        // bottom edge; 8 pixels in: the baked outline of the last letter reaches past its
        // advance.
        const std::string legal = Resources.TextOrKey("Legal Notice");
        const float bottom = float(font->StringBottom(legal)) * 0.6f;
        font->DrawAligned(legal, float(ScreenWidth - 8), float(ScreenHeight) - bottom - 2.0f, 2);
        r.setScale(1.0f, 1.0f);
        r.setColor(255, 255, 255);
    }
    DrawWelcome();

    const TButton* play = Menu ? Menu->FindButton(titlemenu::Play) : nullptr;
    if (play && play->MouseClickCounter > 0.0f && PlayDownBackground)
        PlayDownBackground->Draw(kPlayX, kPlayY);
    if (Menu) Menu->Draw();
    if (ParticleLayer2) ParticleLayer2->Draw();
    Choice.Draw();
    if (ExitDialog) ExitDialog->Draw();
    r.resetState();
}

void TTitleScreen::Kill() {
    // Any way out of the screen closes what it had open.
    Choice.Kill();
    if (ExitDialog) ExitDialog->Kill();
    ExitDialog.reset();
    TWidgetScreen::Kill();
    Menu = nullptr;
    Reserved.reset();
    Welcome.reset();
    PlayDownBackground.reset();
    Doors.Kill();
    Blades.Kill();
    Logo.Kill();
}
