// Dialogs under the headless clock: the life cycle of a sliding dialog, the keys and Esc
// given back however a dialog ends, the answer of each kind for the mouse and the keys,
// the text dialog's checks, the dim and the fading of the activation sound.
#include <cmath>
#include <functional>
#include <set>

#include "WidgetFixture.h"
#include "app/ChannelArray.h"
#include "app/Framework.h"
#include "app/Utility.h"
#include "support/ResourcesSupport.h"
#include "ui/Dialog.h"
#include "ui/DialogOK.h"
#include "ui/DialogTextInput.h"
#include "ui/DialogYesNo.h"

namespace {

// Enter and Escape serve both as typed characters and as key codes. The letters are key codes,
// which equal the upper-case characters.
constexpr int Enter = 13, Escape = 27, Space = 32, KeyN = 78, KeyY = 89;

class DialogTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Each button needs its normal and its highlighted picture under its own name. The size of
        // 100 by 40 goes into the layout sums of the tests further down.
        for (const char* n : {"OK", "Yes", "No", "Cancel"}) {
            WriteSolidPng(menus / (std::string(n) + ".png"), 100, 40, 0x3fbf4fff);
            WriteSolidPng(menus / (std::string(n) + "MO.png"), 100, 40, 0x6fdf7fff);
        }
        for (const char* n : {"buttonMO", "buttonclick"})
            WriteWav(scratch / "sound" / (std::string(n) + ".wav"), 40);
    }

    // The middle of a button of the dialog, where a click lands.
    static TInputSnapshot ClickOn(const TDialog& d, const std::string& name) {
        // The button's slide offset is added, so the click hits it where it stands now, even
        // halfway through a slide. The name must be one of the dialog's buttons, as the result of
        // FindButton is used unchecked.
        const TButton* b = d.Menu->FindButton(name);
        return Pointer(b->x + b->offx + float(b->w) / 2, b->y + b->offy + float(b->h) / 2, true);
    }
    // Ticks with no input until the dialog answers or `limit` ticks have passed; the
    // answer and the ticks it took.
    static std::pair<int, int> RunUntilAnswer(TDialog& d, int limit) {
        // The pointer rests far outside the screen, so no button is hovered or clicked and only
        // the clock moves the dialog on. An answer in the first tick counts as 1; running out of
        // ticks gives {0, limit}.
        for (int t = 1; t <= limit; ++t) {
            TInputSnapshot none = Pointer(-100, -100);
            if (const int r = d.Manage(none); r != 0) return {r, t};
        }
        return {0, limit};
    }
    static std::unique_ptr<TDialogYesNo> Question() {
        auto d = TDialogYesNo::Create(testsupport::TestResources(), "Really leave the office?", nullptr, 0, 0,
                                      0, 1);
        return d;
    }
    static std::unique_ptr<TDialogTextInput> NameDialog(int withCancel) {
        // The dialog comes back set up but not started, so a test can still add transitions or
        // check functions before it calls Start.
        auto d = TDialogTextInput::Create(testsupport::TestResources(), "Your name, doctor?", "", 12, nullptr,
                                          400, 0, 0, 0);
        d->SetupCaption(nullptr, TColor::Create(255, 255, 255, 1), nullptr, nullptr);
        d->SetupText(nullptr, TColor::Create(255, 255, 255, 1), nullptr, 0, nullptr);
        d->MenuCreate(withCancel, 50);
        return d;
    }
};

TEST_F(DialogTest, SlidesInAnswersAndSlidesOutUnderTheClock) {
    auto d = Question();
    int yes = 0;
    d->YesFunc = [&] { ++yes; };
    // 200 ms in and 300 ms out, a dim of 0.5, no fade, a straight slide from the top. A tick is 5
    // ms, which gives the 40 and 60 ticks expected below.
    d->SetTransitions(200, 300, 0.5f, 0, SLIDE_TOP, 0);
    d->Start();
    ASSERT_EQ(d->Transitioning, 1);
    EXPECT_TRUE(Game.IgnoreEscapeKey);
    // Coming in from above: just beyond the top edge, then halfway, then in place.
    EXPECT_FLOAT_EQ(d->OffsetY, float(-d->y - d->h));
    // This click uses up the first tick of the slide-in, so the loop below starts at 2 and ends at
    // tick 20 of 40, halfway.
    TInputSnapshot early = ClickOn(*d, "Yes");
    EXPECT_EQ(d->Manage(early), 0);
    EXPECT_EQ(yes, 0) << "a click during the slide-in is ignored";
    for (int t = 2; t <= 20; ++t) {
        TInputSnapshot none = Pointer(-100, -100);
        d->Manage(none);
    }
    EXPECT_NEAR(d->OffsetY, float(-d->y - d->h) / 2, 1.0f);
    auto [r, ticks] = RunUntilAnswer(*d, 20);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(d->Transitioning, 0) << "200 ms are 40 ticks";
    EXPECT_FLOAT_EQ(d->OffsetY, 0.0f);

    // The button's function runs in the tick of the click, while Manage holds the answer back
    // until the slide-out is over. Code that needs the dialog gone must wait for the answer, not
    // for YesFunc.
    TInputSnapshot click = ClickOn(*d, "Yes");
    EXPECT_EQ(d->Manage(click), 0) << "the answer waits for the slide-out";
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(d->Transitioning, 2);
    std::tie(r, ticks) = RunUntilAnswer(*d, 100);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(ticks, 60) << "300 ms are 60 ticks";
    EXPECT_EQ(d->Active, 0);
    EXPECT_EQ(d->CloseResult, 1);
    EXPECT_FALSE(Game.IgnoreEscapeKey);
    std::tie(r, ticks) = RunUntilAnswer(*d, 10);
    EXPECT_EQ(r, 0) << "the answer is given once";
    d->Kill();
}

// However a dialog or its entry ends, the game's Esc setting and hot keys are as before.
TEST_F(DialogTest, KeysAndEscAreGivenBackHoweverTheDialogEnds) {
    struct Case {
        // The two settings before the start differ between the cases, since a dialog that simply
        // cleared both flags at its end would pass whenever they had been false. The function gets
        // the pointer itself, so a case can also destroy the dialog.
        const char* how;
        bool ignoreEscBefore, blockBefore;
        std::function<void(std::unique_ptr<TDialogTextInput>&)> end;
    };
    // The snapshot is taken by value because Manage changes what it is given, and a temporary
    // could not be passed to it directly.
    auto tick = [](TDialog& d, TInputSnapshot in) { return d.Manage(in); };
    const Case cases[] = {
        {"OK typed", false, false,
         [&](auto& d) {
             // 40 ticks bring the dialog past its slide-in, during which input is ignored. The
             // letter is needed because Enter on an empty entry is refused.
             RunUntilAnswer(*d, 40);
             tick(*d, Typed({'a'}));
             EXPECT_EQ(tick(*d, Typed({Enter})), 0);
             RunUntilAnswer(*d, 100);
         }},
        {"killed while sliding in", false, false, [](auto& d) { d->Kill(); }},
        {"killed while open", true, false,
         [&](auto& d) {
             RunUntilAnswer(*d, 40);
             d->Kill();
         }},
        {"killed while sliding out", false, true,
         [&](auto& d) {
             RunUntilAnswer(*d, 40);
             // Esc arrives once as a key and once as a character; after both the dialog must be on
             // its way out, which the assertion makes sure of before the kill.
             tick(*d, Keys({Escape}));
             tick(*d, Typed({Escape}));
             ASSERT_EQ(d->Transitioning, 2);
             d->Kill();
         }},
        {"dropped without a kill", false, false, [](auto& d) { d.reset(); }},
        {"killed behind its error dialog", false, false,
         [&](auto& d) {
             // A result of -1 refuses the entry and puts up the error dialog. That one holds Esc
             // as well, so killing the outer dialog must undo both in the right order to arrive at
             // the first setting.
             d->ErrorCheckFunc = [](const std::string&, std::string& m) {
                 m = "No";
                 return -1;
             };
             d->ErrorDialogFunc = [](const std::string& m) {
                 return TDialogOK::Create(testsupport::TestResources(), m, nullptr, 0, 0, 0);
             };
             RunUntilAnswer(*d, 40);
             tick(*d, Typed({'a'}));
             tick(*d, Typed({Enter}));
             ASSERT_TRUE(d->DialogOK);
             d->Kill();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Game.IgnoreEscapeKey = c.ignoreEscBefore;
        Game.BlockKeys = c.blockBefore;
        auto d = NameDialog(1);
        d->SetTransitions(200, 300, 0, 0, SLIDE_LEFT, 0);
        // A text input blocks the hot keys as soon as it is initialised, as the field in the
        // control tests does. The dialog has to hold that back until Start, or one prepared in
        // advance would silence the game's keys.
        EXPECT_EQ(Game.BlockKeys, c.blockBefore) << "the hot keys stay the game's until the dialog starts";
        d->Start();
        EXPECT_TRUE(Game.IgnoreEscapeKey);
        EXPECT_TRUE(Game.BlockKeys);
        c.end(d);
        EXPECT_EQ(Game.IgnoreEscapeKey, c.ignoreEscBefore);
        EXPECT_EQ(Game.BlockKeys, c.blockBefore);
    }
}

TEST_F(DialogTest, EachKindAnswersTheMouseAndTheKeys) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<TDialog>()> make;
        // The input is made from the dialog because a click needs the button's place, which is
        // known only once the dialog has been started and laid out.
        std::function<TInputSnapshot(const TDialog&)> input;
        int answer;
    };
    auto ok = [] {
        return std::unique_ptr<TDialog>(
            TDialogOK::Create(testsupport::TestResources(), "Saved.", nullptr, 0, 0, 0));
    };
    auto question = [] { return std::unique_ptr<TDialog>(Question()); };
    auto name = [] {
        auto d = NameDialog(1);
        // An empty entry would be refused, so the text is filled in to let OK and Enter through.
        d->TextInput->Text = "Nib";
        return std::unique_ptr<TDialog>(std::move(d));
    };
    // The outer function returns another one that outlives the call, so the button name is
    // captured by copy. The two below do the same with their codes.
    auto click = [](const char* button) { return [=](const TDialog& d) { return ClickOn(d, button); }; };
    auto keys = [](int key) { return [=](const TDialog&) { return Keys({key}); }; };
    auto typed = [](int ch) { return [=](const TDialog&) { return Typed({ch}); }; };
    // Message and question react to keys, while the entry dialog is ended by typed characters. No
    // and Cancel both answer -1, and 0 is left to mean that the dialog is still open.
    const Case cases[] = {
        {"OK clicked", ok, click("OK"), 1},
        {"OK by Esc", ok, keys(Escape), 1},
        {"OK by Enter", ok, keys(Enter), 1},
        {"OK by Space", ok, keys(Space), 1},
        {"Yes clicked", question, click("Yes"), 1},
        {"No clicked", question, click("No"), -1},
        {"Y", question, keys(KeyY), 1},
        {"N", question, keys(KeyN), -1},
        {"Esc means no", question, keys(Escape), -1},
        {"Enter means yes", question, keys(Enter), 1},
        {"Space means yes", question, keys(Space), 1},
        {"entry OK clicked", name, click("OK"), 1},
        {"entry Cancel clicked", name, click("Cancel"), -1},
        {"entry ended by Enter", name, typed(Enter), 1},
        {"entry abandoned by Esc", name, typed(Escape), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TDialog> d = c.make();
        // Start must come before the input is built, as it places the buttons that ClickOn looks
        // up.
        d->Start();
        TInputSnapshot in = c.input(*d);
        // Without transitions the answer comes in the tick of the click or key.
        EXPECT_EQ(d->Manage(in), c.answer);
        EXPECT_EQ(d->Active, 0);
        EXPECT_EQ(d->CloseResult, c.answer);
        EXPECT_FALSE(Game.IgnoreEscapeKey);
        d->Kill();
    }
}

TEST_F(DialogTest, AMessageCanCloseOnAnyClickAndIgnoresClicksBesideItsButton) {
    auto d = TDialogOK::Create(testsupport::TestResources(), "Saved.", nullptr, 0, 0, 0);
    d->Start();
    TInputSnapshot beside = Pointer(5, 5, true);
    EXPECT_EQ(d->Manage(beside), 0);
    // The same click that was ignored a moment ago now closes the message. It must also be removed
    // from the snapshot, or whatever lies under the dialog would react to it too.
    d->ClickAnywhereCloses = 1;
    TInputSnapshot again = Pointer(5, 5, true);
    EXPECT_EQ(d->Manage(again), 1);
    EXPECT_EQ(again.MouseHits(), 0) << "the click is taken";
}

TEST_F(DialogTest, TheTextDialogRefusesBlanksAndUpperCasesTheFirstLetter) {
    auto d = NameDialog(0);
    d->Start();
    // Space goes into the entry and does not press OK; Enter on blanks is refused.
    TInputSnapshot space = Typed({' '});
    EXPECT_EQ(d->Manage(space), 0);
    TInputSnapshot spaceKey = Typed({' '});
    // A real key press brings a key hit along with the character. A plain message would take the
    // hit as OK, but here it must not press the button, and the character still goes into the
    // entry.
    spaceKey.KeyHits[Space] = 1;
    EXPECT_EQ(d->Manage(spaceKey), 0);
    EXPECT_EQ(d->TextInput->Text, "  ");
    // Enter as character and key together, and then a click on OK, are all refused while the entry
    // holds just two blanks, and the dialog stays active.
    TInputSnapshot enter = Typed({Enter});
    enter.KeyHits[Enter] = 1;
    EXPECT_EQ(d->Manage(enter), 0);
    TInputSnapshot okClick = ClickOn(*d, "OK");
    EXPECT_EQ(d->Manage(okClick), 0);
    EXPECT_EQ(d->Active, 1);
    // Esc without a Cancel button does not abandon the entry.
    TInputSnapshot esc = Typed({Escape});
    esc.KeyHits[Escape] = 1;
    EXPECT_EQ(d->Manage(esc), 0);
    EXPECT_EQ(d->Active, 1);

    d->TextInput->Text = "nib";
    // Writing Text directly does not move the cursor, so it is set by hand to the place after the
    // last letter: three letters, counted from 1, give 4.
    d->TextInput->CurrentChar = 4;
    TInputSnapshot done = Typed({Enter});
    EXPECT_EQ(d->Manage(done), 1);
    EXPECT_EQ(d->TextInput->Text, "Nib");
    d->Kill();
}

// A name loses its blanks at both ends before it is checked and taken, so "Nib" and
// "Nib  " are never two players.
TEST_F(DialogTest, ANameDialogTrimsTheEntryBeforeItIsChecked) {
    auto d = NameDialog(0);
    d->TrimBlanks = true;
    std::string checked;
    // Keeps what the check was given, to show that it sees the cleaned text and not the raw one. A
    // result of 1 accepts the entry.
    d->ErrorCheckFunc = [&](const std::string& text, std::string&) {
        checked = text;
        return 1;
    };
    d->Start();
    // Two blanks, "nib", a blank, "ana" and two blanks are 11 characters, so the cursor stands at
    // 12. Trimming has to come before the upper-casing, or the first character would be a blank
    // and the "n" would stay small. The blank in the middle is kept.
    d->TextInput->Text = "  nib ana  ";
    d->TextInput->CurrentChar = 12;
    TInputSnapshot done = Typed({Enter});
    EXPECT_EQ(d->Manage(done), 1);
    EXPECT_EQ(checked, "Nib ana");
    EXPECT_EQ(d->TextInput->Text, "Nib ana");
    d->Kill();
}

TEST_F(DialogTest, ARefusedEntryShowsTheErrorDialogAndStartsAgain) {
    auto d = NameDialog(1);
    std::string checked;
    // The message is filled in every time, but only -1 brings up the error dialog; with 0 the
    // entry is accepted and the message ignored. The comparison is with "Taken" although "taken"
    // is entered, since the check runs after the first letter has been made upper case.
    d->ErrorCheckFunc = [&](const std::string& text, std::string& message) {
        checked = text;
        message = "That name is taken.";
        return text == "Taken" ? -1 : 0;
    };
    d->ErrorDialogFunc = [](const std::string& m) {
        return TDialogOK::Create(testsupport::TestResources(), m, nullptr, 0, 0, 0);
    };
    d->Start();
    d->TextInput->Text = "taken";
    d->TextInput->CurrentChar = 6;
    TInputSnapshot enter = Typed({Enter});
    EXPECT_EQ(d->Manage(enter), 0);
    EXPECT_EQ(checked, "Taken");
    ASSERT_TRUE(d->DialogOK);
    EXPECT_EQ(d->DialogOK->Caption->Text, "That name is taken.");
    // While the error shows, the entry takes nothing.
    TInputSnapshot typed = Typed({'x'});
    EXPECT_EQ(d->Manage(typed), 0);
    EXPECT_EQ(d->TextInput->Text, "Taken");
    // The click goes in through the outer dialog, which passes it on to the error dialog, drops
    // that one when it answers and still reports 0 itself, because its own question is open again.
    TInputSnapshot ok = ClickOn(*d->DialogOK, "OK");
    EXPECT_EQ(d->Manage(ok), 0);
    EXPECT_FALSE(d->DialogOK);
    EXPECT_EQ(d->Active, 1);
    EXPECT_EQ(d->TextInput->Active, 1) << "the entry starts again";
    EXPECT_TRUE(Game.IgnoreEscapeKey) << "the error dialog leaves Esc to the text dialog";
    EXPECT_TRUE(Game.BlockKeys);

    // A second try on the same dialog: the earlier refusal must leave nothing behind that stops a
    // good entry, and Esc and the hot keys are given back only now.
    d->TextInput->Text = "Fresh";
    TInputSnapshot again = Typed({Enter});
    EXPECT_EQ(d->Manage(again), 1);
    EXPECT_FALSE(Game.IgnoreEscapeKey);
    EXPECT_FALSE(Game.BlockKeys);
    d->Kill();
}

TEST_F(DialogTest, AnAcceptedEntryRunsTheInnerDialogBeforeClosing) {
    auto d = NameDialog(1);
    int calls = 0;
    // Runs once when the entry is accepted. By leaving a started dialog in OKClickedDialog it
    // keeps the outer one open; the outer Manage then drives the inner dialog until it answers.
    d->OKClickedFunc = [&](TDialogTextInput& self) {
        ++calls;
        self.OKClickedDialog = Question();
        self.OKClickedDialog->Start();
        return 0;
    };
    d->Start();
    d->TextInput->Text = "Nib";
    TInputSnapshot enter = Typed({Enter});
    EXPECT_EQ(d->Manage(enter), 0);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(d->OKClickedDialog);
    // The inner answer ends both in one tick, as neither has a slide-out. The inner dialog is gone
    // by then, and Esc is back to its setting from before the outer one.
    TInputSnapshot yes = ClickOn(*d->OKClickedDialog, "Yes");
    EXPECT_EQ(d->Manage(yes), 1);
    EXPECT_FALSE(d->OKClickedDialog);
    EXPECT_FALSE(Game.IgnoreEscapeKey);
    d->Kill();
}

// A screen run inside the dialog after OK: it runs until its logic says it is done.
class InnerScreen : public TScreen {
  public:
    // Returns 0 to go on and 1 in the third call to say it is done.
    int Logic() override { return ++Ticks == 3 ? 1 : 0; }
    void Kill() override { ++Kills; }
    int Ticks = 0;
    // A reference to the test's counter, because the dialog destroys the screen before the test
    // reads the count.
    int& Kills;
    explicit InnerScreen(int& kills) : Kills(kills) {}
};

TEST_F(DialogTest, AnAcceptedEntryCanRunAScreenInsideTheDialog) {
    auto d = NameDialog(1);
    int kills = 0;
    d->OKClickedFunc = [&](TDialogTextInput& self) {
        self.OKClickedScreen = std::make_unique<InnerScreen>(kills);
        return 0;
    };
    d->Start();
    d->TextInput->Text = "Nib";
    TInputSnapshot enter = Typed({Enter});
    EXPECT_EQ(d->Manage(enter), 0);
    ASSERT_TRUE(d->OKClickedScreen);
    // The tick of the Enter only creates the screen. Its Logic runs in the three ticks after it,
    // and the dialog answers 1 in the same tick in which the screen finishes.
    EXPECT_EQ(RunUntilAnswer(*d, 10), (std::pair<int, int>{1, 3}));
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(d->OKClickedScreen);
    d->Kill(); // the owner ends the dialog on its answer
    EXPECT_FALSE(Game.IgnoreEscapeKey);
    EXPECT_FALSE(Game.BlockKeys);
}

TEST_F(DialogTest, TheScreenDimsWithTheFadeOrAsFarAsTheDialogHasSlid) {
    struct Case {
        const char* what;
        int fade, sine;
        float dimAtQuarter; // after 10 of the 40 ticks of the slide-in
    };
    // A quarter of the way in time, the sine slide has covered sin(22.5 degrees), about 0.38 of
    // the distance, so the dim is about 0.31 where the straight slide gives 0.25 * 0.8 = 0.2.
    const float eased = 1.0f - (1.0f - std::sin(0.25f * 3.14159265f / 2.0f)); // sine slide a quarter in
    const Case cases[] = {
        {"fading", 1, 0, 0.25f * 0.8f},
        {"sliding, straight", 0, 0, 0.25f * 0.8f},
        {"sliding, eased", 0, 1, eased * 0.8f},
    };
    plat::Renderer& r = plat::backend().renderer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = TDialogOK::Create(testsupport::TestResources(), "Saved.", nullptr, 0, 0, 0);
        d->SetTransitions(200, 0, 0.8f, c.fade, SLIDE_BOTTOM, c.sine);
        d->Start();
        for (int t = 0; t < 10; ++t) {
            TInputSnapshot none = Pointer(-100, -100);
            d->Manage(none);
        }
        // Records of the case before are still there and are dropped first, since the test looks
        // at the front one. The dim must be that first record, as it lies under the dialog and
        // covers the full screen width of 800.
        r.clearRecords();
        r.setRecording(true);
        d->Draw();
        r.setRecording(false);
        ASSERT_FALSE(r.records().empty());
        const plat::DrawRecord& dim = r.records().front();
        EXPECT_EQ(dim.kind, plat::DrawRecord::Rect);
        EXPECT_FLOAT_EQ(dim.w, 800.0f);
        EXPECT_NEAR(dim.state.alpha, c.dimAtQuarter, 1e-3);
        d->Kill();
    }
}

TEST_F(DialogTest, TheActivationSoundFadesOutWithTheDialogButNotAChannelThatMovedOn) {
    for (bool movedOn : {false, true}) {
        SCOPED_TRACE(movedOn ? "moved on" : "still playing");
        auto d = TDialogOK::Create(testsupport::TestResources(), "Saved.", nullptr, 0, 0, 0);
        d->ActivateSound = std::make_shared<TGameSound>();
        d->ActivateSound->sound = ToneSound(2000);
        // 100 ms in are 20 ticks and 200 ms out are 40, so the 20 ticks run after Close end
        // halfway through the fade.
        d->SetTransitions(100, 200, 0, 0, SLIDE_NONE, 0);
        d->Start();
        RunUntilAnswer(*d, 20);
        // The dialog remembers the mixer channel its sound started on, so that it can turn it down
        // while closing.
        ASSERT_NE(d->FadeChannel, 0u);
        TGameChannel* pooled = nullptr;
        // The pool counts from 1. The entry is looked up by the channel it holds now, because the
        // test needs the pooled object itself to play another sound on it.
        for (int i = 1; i <= Game.Audio.Channels->Count(); ++i)
            if (Game.Audio.Channels->ChannelByIndex(i)->Channel == d->FadeChannel)
                pooled = Game.Audio.Channels->ChannelByIndex(i);
        ASSERT_NE(pooled, nullptr);
        if (movedOn) {
            // The pooled channel plays somebody else's long sound now.
            ChannelStop(pooled->Channel);
            auto other = std::make_shared<TGameSound>();
            other->sound = ToneSound(2000);
            Game.Audio.Channels->PlayGameSound(*other, pooled, 1.0f, 0.0f);
        }
        const float before = Peak();
        // Closing from code starts the slide-out like a button does. The fade has to notice that
        // the pooled channel has been given to another sound; otherwise it would turn that one
        // down along with the dialog.
        d->Close(1);
        RunUntilAnswer(*d, 20); // half the slide-out
        const float half = Peak();
        if (movedOn)
            EXPECT_NEAR(half, before, 0.02f);
        else
            EXPECT_NEAR(half, before / 2, 0.05f);
        d->Kill();
        // The tones are long and would sound on into the next round, where they would add to the
        // peak measured there.
        mixer().stopAll();
    }
}

TEST_F(DialogTest, SizesItselfAroundTheCaptionAndTheButtons) {
    auto d = TDialogYesNo::Create(testsupport::TestResources(), "Start the level now?", nullptr, 0, 0, 0, 1);
    d->SetupCaption(nullptr, TColor::Create(255, 255, 255, 1), nullptr, nullptr);
    d->Start();
    const int captionW = int(d->Caption->W);
    // The border is 20 on each side, hence the 40. The height adds the caption, a gap of 50 and
    // the 40 of the button row to the two borders.
    EXPECT_EQ(d->w, captionW + 40);
    EXPECT_EQ(d->h, int(40 + d->Caption->CalcHeight() + 50 + 40));
    EXPECT_EQ(d->x, (800 - d->w) / 2);
    EXPECT_EQ(d->y, (600 - d->h) / 2);
    // The pair of buttons, 100 + 50 + 100 wide, centred at the bottom inside the border.
    EXPECT_FLOAT_EQ(d->Menu->FindButton("Yes")->x, float(d->x + (d->w - 250) / 2));
    EXPECT_FLOAT_EQ(d->Menu->FindButton("No")->x, float(d->x + (d->w - 250) / 2 + 150));
    EXPECT_FLOAT_EQ(d->Menu->FindButton("No")->y, float(d->y + d->h - 40 - 20));
    EXPECT_EQ(d->Caption->Y, float(d->y + 20));
    // A fixed width wraps a long caption inside the border.
    auto wrapped =
        TDialogOK::Create(testsupport::TestResources(),
                          "A caption far too long for a box of two hundred pixels", nullptr, 200, 0, 0);
    wrapped->Start();
    // The given width is that of the whole box, so the caption has 200 - 2 * 20 = 160 pixels to
    // wrap in.
    EXPECT_EQ(wrapped->w, 200);
    EXPECT_EQ(wrapped->Caption->WordWrap, 160);
    EXPECT_GT(wrapped->Caption->TotalLines, 1);
}

// A plain box given a wrap width but no width of its own (the editor's messages): as wide as
// its widest wrapped line, never the whole screen, its text above its button.
TEST_F(DialogTest, APlainWrappedMessageFitsItsLinesAndKeepsThemAboveItsButton) {
    auto d =
        TDialogOK::Create(testsupport::TestResources(),
                          "Error: level layout Data/levels/layouts/damaged.txt, line 8: the chances give no "
                          "piece at all, so the board could never be filled",
                          nullptr, 0, 0, 0);
    d->SetupCaption(nullptr, TColor::Create(255, 50, 50, 1), nullptr, nullptr);
    // The wrap width limits only the text. It is set before the menu is made and the dialog
    // started, so the layout can use the wrapped lines.
    d->SetWordWrap(300);
    d->MenuCreate();
    d->Start();
    TLabel& c = *d->Caption;
    ASSERT_GT(c.TotalLines, 1) << "the text is wider than the wrap";
    // The widest line is rounded up to whole pixels, so its last fraction does not reach into the
    // border. With a wrap of 300 the box can be at most 300 plus both borders.
    EXPECT_EQ(d->w, int(std::ceil(c.WrappedWidth())) + 2 * d->Border);
    EXPECT_LE(d->w, 300 + 2 * d->Border);
    EXPECT_EQ(d->x, (800 - d->w) / 2);
    EXPECT_EQ(c.Y, float(d->y + d->Border));
    const TButton* ok = d->Menu->FindButton("OK");
    // The lower end of all the wrapped lines counts here. A layout that allowed for a single line
    // would put the button into the text.
    EXPECT_LE(c.Y + c.CalcHeight() + float(d->Gap), ok->y) << "the button stands on the text";
    EXPECT_LE(ok->y + float(ok->h), float(d->y + d->h)) << "the button hangs out of the box";
}

TEST_F(DialogTest, ARandomSlidePicksAnEdgeAtEachStart) {
    // A fixed seed makes the twenty picks the same in each run.
    SeedRandomRange(7);
    std::set<int> edges;
    for (int i = 0; i < 20; ++i) {
        // Start writes the edge it picked into Slide in place of SLIDE_RANDOM, so each round
        // begins with a new dialog.
        auto d = TDialogOK::Create(testsupport::TestResources(), "Hello", nullptr, 0, 0, 0);
        d->Slide = SLIDE_RANDOM;
        d->Start();
        EXPECT_GE(d->Slide, SLIDE_TOP);
        EXPECT_LE(d->Slide, SLIDE_LEFT);
        edges.insert(d->Slide);
    }
    // Asks for more than one edge and not for all of them, as twenty picks need not hit every
    // edge.
    EXPECT_GT(edges.size(), 1u);
}

} // namespace
