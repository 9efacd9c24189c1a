/*
 * Runs the how-to-play page from opening to return. Open notes where to go back to and asks for
 * the screen change, Load builds the menu, the demonstrations and the wrapped texts, and Start
 * rewinds them and fades in. Each tick moves the particles before the demonstrations add new ones.
 * Close sets the Closing flag once a change of screen is accepted, and from then on the menu takes
 * no input.
 */
#include "play/InstructionsScreen.h"

#include <cmath>

#include "app/BitmapFont.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "app/TextDraw.h"
#include "board/GameGrid.h"
#include "platform/Backend.h"
#include "platform/Renderer.h"
#include "ui/Button.h"
#include "ui/DialogButtonStyle.h"
#include "ui/Menu.h"

TInstructionsScreen* InstructionsScreen = nullptr;

bool TInstructionsScreen::Open(TScreen& destination, const TInstructionsOpening& how) {
    // Tested before anything is stored, so a refused call leaves the destination and the origin as
    // they were.
    if (Game.Fading()) return false;
    Destination = &destination;
    FromOffice = how.FromOffice;
    return Game.ChangeScreen(this);
}

// Pointers to the page's own lists, in the order of the struct's fields: they are good as long as
// the page exists.
TInstructionLayers TInstructionsScreen::Layers() {
    return {&InstructionParticles, &InstructionAnimatedParticles, &InstructionBackgroundParticles};
}

void TInstructionsScreen::Load() {
    name = "instructions";
    ImageLoad("instructions/instructions.jpg", 0, 1);
    auto menu = TMenu::Create("buttonMO", "buttonclick", 0.0f, 0.0f, 10);
    AddMenuOKButton(Resources, *menu, "");
    // The widget list takes the menu over; Menu is a plain pointer to it, which Kill clears.
    Menu = &AddWidget(std::move(menu));
    Demos.Load(Resources);
    InstructionsFont = Resources.FontAbadiSmallPlain;
    for (int n = 0; n < TInstructionsDemos::BOARDS; ++n) {
        // Emptied first, so no text of an earlier visit stays when there is no text table. The
        // keys count from 1: board 0 reads "Instructions 1".
        Text[std::size_t(n)].clear();
        if (Resources.GameText)
            Text[std::size_t(n)] =
                WordWrapLines(Resources.GameText->Find("Instructions " + std::to_string(n + 1)),
                              InstructionsWidth, InstructionsFont.get(), 1.0f);
    }
    Closing = false;
    // On the way to a level the music fades with the page; elsewhere it plays on.
    if (!FromOffice) Game.FadeMusic = false;
}

void TInstructionsScreen::Start() {
    TWidgetScreen::Start();
    Game.IgnoreEscapeKey = true; // Esc leaves through the OK button, below
    Demos.Start();
    ClearParticles();
    Game.GameFade.FadeIn(Game.DefaultFadeTime);
    Game.FixedRateLogic.Init();
}

void TInstructionsScreen::Manage(TInputSnapshot& input) {
    InstructionParticles.Move();
    InstructionAnimatedParticles.Manage();
    InstructionBackgroundParticles.Manage();
    Demos.Manage(Layers());
    if (!Menu) return;
    // The particles and demonstrations above keep running while the page fades out.
    if (Closing) {
        Menu->ManageInactive();
        return;
    }
    Menu->Manage(input);
    if (input.KeyHit(ESC) || input.MouseHit()) {
        // Anywhere on the page counts as the OK button.
        if (Close())
            if (TButton* ok = Menu->FindButton("ok")) ok->SimulateClick();
    } else if (Menu->Clicked("ok") == 1) {
        Close();
    }
}

bool TInstructionsScreen::Close() {
    if (Closing || Destination == nullptr || Game.Fading()) return false;
    // Closing takes the result of the request, so the page stays usable if the change is refused.
    Closing = Game.ChangeScreen(Destination, {.FadeMusic = FromOffice});
    return Closing;
}

void TInstructionsScreen::SetEscDestination() {
    Close();
}

void TInstructionsScreen::ClearParticles() {
    InstructionParticles.Clear();
    InstructionAnimatedParticles.Clear();
    InstructionBackgroundParticles.Clear();
}

void TInstructionsScreen::Draw() {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    DrawBackground();
    if (Menu) Menu->Draw();
    // Drawn before the boards so that the splashes lie under them; the other two layers come after
    // and cover boards and texts.
    InstructionBackgroundParticles.Draw();
    for (int n = 0; n < TInstructionsDemos::BOARDS; ++n) {
        Demos.DrawAnim(n);
        DrawInstructions(n);
    }
    InstructionParticles.Draw();
    InstructionAnimatedParticles.Draw();
    r.resetState();
}

void TInstructionsScreen::DrawInstructions(int n) {
    // A board is 3 x 48 = 144 wide and 96 high, so 72 is its middle and 106 leaves 10 pixels below
    // it. Board 0 has its text centred on 182, from 264 down.
    OutputText(Text[std::size_t(n)], float(TInstructionsDemos::CoordsX[std::size_t(n)] + TEXT_X),
               float(TInstructionsDemos::CoordsY[std::size_t(n)] + TEXT_Y));
}

void TInstructionsScreen::OutputText(const std::vector<std::string>& lines, float x, float y) {
    if (!InstructionsFont || !plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    // One height for all lines, cut to whole pixels, keeps the spacing even whatever letters a
    // line has.
    const float gap = std::trunc(float(InstructionsFont->StringHeight("XYZ")));
    for (const std::string& line : lines) {
        r.setColor(255, 255, 0);
        InstructionsFont->DrawAligned(line, std::round(x), y, 1, {.RoundX = true});
        r.setColor(255, 255, 255);
        y += gap;
    }
}

void TInstructionsScreen::Kill() {
    // Cleared before the base class lets go of the widgets, so it does not outlive the menu it
    // points to.
    Menu = nullptr;
    TWidgetScreen::Kill();
    Demos.Kill();
    for (auto& lines : Text)
        lines.clear();
    ClearParticles();
    InstructionsFont.reset();
    Closing = false;
    // A page reached by a plain screen change next time comes from elsewhere.
    FromOffice = false;
}
