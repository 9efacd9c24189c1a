// The developer entry of the start-up: what the test variables open once the resources
// are loaded (a level, a screen or dialog, the editor), and what they change first (a
// missing picture loaded with a check, the intro's holds, the power-ups, the shop's day).
#include "dev/DeveloperEntry.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/DevSeams.h"
#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "app/Utility.h"
#include "board/Disease.h"
#include "board/Powerup.h"
#include "flow/Screens.h"
#include "flow/campaign/Bill.h"
#include "flow/campaign/YearFile.h"
#include "flow/save/GameDialogs.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "flow/save/SavedProgress.h"
#include "flow/save/ScratchPlayer.h"
#include "play/PlayProgress.h"
#include "toolkit/Profile.h"

namespace {

// Test seam: FERROWNIB_TEST_MISSING_IMAGE names a picture that a checked load asks
// for once the window is open, to show how a missing file is reported.
void loadTestImage() {
    const char* name = DevSeams().Value(DevVar::MissingImage);
    if (!name || !*name) return;
    Game.ScreenDraw();
    LoadImageChecked(Game.ImagePath + name, -1);
}

// Test seam: FERROWNIB_TEST_INTRO_HOLD_MS=<ms> (1 to 120000) holds the splashes (the games
// portal's and the studio's), the intro's classroom and its closing logo that long, so
// that a script sees them stand until its click or key cuts them short, however slowly
// the machine runs.
void introHoldsFromEnvironment(TIntroScreen& intro) {
    const char* ms = DevSeams().Value(DevVar::IntroHoldMs);
    if (!ms || !*ms) return;
    const int hold = std::clamp(ReadLenientInt(ms), 1, 120000);
    intro.SplashFullMs = hold;
    intro.Timeline.Hold1Ms = hold;
    intro.Timeline.Hold2Ms = hold;
}

// Test seams of the developer entry, for scripts that look at the heads-up display:
// FERROWNIB_TEST_PLAY_MODE=relaxed plays the level relaxed (without a current player);
// FERROWNIB_TEST_POWERUPS=<1..3> owns all eight power-ups at that level, fully charged but
// the syringe, which is just bought and empty (so that its new tool's tip shows).
void prepareTestPlay() {
    if (const char* mode = DevSeams().Value(DevVar::PlayMode); mode && std::string(mode) == "relaxed")
        PlainPlayProgress().PlayMode = 0;
    const char* pows = DevSeams().Value(DevVar::Powerups);
    const int level = pows ? std::atoi(pows) : 0;
    if (level < 1 || level > powerup::Levels) return;
    for (int i = 0; i < powerup::Count; ++i) {
        const std::size_t slot = std::size_t(i);
        const int full = TPowerup::GetMultipliedMaxCharge(PowerupSlotToType[slot], level - 1);
        const int charge = i == 0       ? 0
                           : level == 1 ? PowerupBaseCharge[std::size_t(PowerupSlotToType[slot])]
                                        : full;
        if (CurrentProfile()) {
            SaveData.PowerupUnlocked[slot] = 1;
            SaveData.PowerupLevels[slot] = level - 1;
            SaveData.PowerupCharges[slot] = charge;
            SaveData.NewPowerup[slot] = i == 0 ? 1 : 0;
        } else {
            PowerupSave.Unlocked[slot] = 1;
            PowerupSave.Levels[slot] = level - 1;
            PowerupSave.Charges[slot] = charge;
            PowerupSave.New[slot] = i == 0 ? 1 : 0;
        }
    }
}

// Developer entry: FERROWNIB_LEVEL=<n> opens the game screen on level n once the
// resources are loaded, instead of waiting on the continue button.
void openLevelFromEnvironment() {
    const char* text = DevSeams().Value(DevVar::Level);
    if (!text) return;
    int level = 0;
    if (!dev::ParseStartLevel(text, Game.MaxLevels, level)) {
        ReportError(DevSeams().Name(DevVar::Level) + " must be a level number from 1 to " +
                        std::to_string(Game.MaxLevels),
                    1);
        return;
    }
    PlayProgress().SetCurrentLevel(level);
    prepareTestPlay();
    // Test seam: FERROWNIB_TEST_INSTRUCTIONS=1 shows the how-to-play page first, as the
    // office does before a player's first level, and the page leads on to the level.
    if (const char* page = DevSeams().Value(DevVar::Instructions); page && std::string(page) == "1") {
        Screens->InstructionsScreen.Destination = &Screens->GameScreen;
        Screens->InstructionsScreen.FromOffice = true;
        Game.ChangeScreen(&Screens->InstructionsScreen, {.AtOnce = true});
        return;
    }
    Game.ChangeScreen(&Screens->GameScreen, {.AtOnce = true});
}

// Test seam of the shop before the calendar and the office lead to it: a visit (or the
// office's phone call) for the current player, on the day FERROWNIB_TEST_DAY and with
// the cash FERROWNIB_TEST_CASH when given; the shop prints where its packages and its
// buttons are once the salesman rests.
void openShopFromEnvironment(bool phoneCall) {
    TShopScreen& shop = Screens->ShopScreen;
    if (const char* cash = DevSeams().Value(DevVar::Cash); cash && *cash)
        SaveData.TotalCash = std::atoi(cash);
    if (const char* day = DevSeams().Value(DevVar::Day); day && *day) {
        const int d = std::atoi(day);
        if (d < 1 || d > kDaysInYear) {
            ReportError(DevSeams().Name(DevVar::Day) + " must be a day of the year from 1 to 365", 1);
            return;
        }
        SaveData.CalendarDateCurrent = SaveData.CalendarDateTarget = d;
    }
    SaveCurrentProfile();
    shop.ReportPlaces = true;
    shop.PhoneCall = phoneCall;
    Game.ChangeScreen(&shop, {.AtOnce = true});
}

// Test seam: FERROWNIB_TEST_SHOW=calendar opens the calendar on the current player's
// date (a new game's without a player); FERROWNIB_TEST_CALENDAR_DAY=<1..364> puts the
// cursor on that day first, with the next special day as its target, and
// FERROWNIB_TEST_CALENDAR_STEP_MS=<ms> (up to 10000) makes each step of the cursor last
// that long, so that a script can look at the walk. The walk's progress is printed.
void showCalendar() {
    if (!CurrentProfile()) SaveData.Init();
    if (const char* text = DevSeams().Value(DevVar::CalendarDay)) {
        const int day = ReadLenientInt(text);
        if (day < 1 || day >= kDaysInYear) {
            ReportError(DevSeams().Name(DevVar::CalendarDay) + " must be a day of the year from 1 to 364", 1);
            return;
        }
        SaveData.CalendarDateCurrent = day;
        SaveData.CalendarDateTarget = GetDestinationDay(day);
    }
    TMapScreen& calendar = Screens->MapScreen;
    if (const char* ms = DevSeams().Value(DevVar::CalendarStepMs))
        calendar.StepMs = std::clamp(ReadLenientInt(ms), 0, 10000);
    calendar.ScriptLines = true;
    Game.ChangeScreen(&calendar, {.AtOnce = true});
}

// The first disease's levels won, as the bill and cure entries have them, saved.
void markFirstDiseaseWon() {
    const TDisease* d = DiseaseCount > 0 ? Diseases[0].get() : nullptr;
    for (int i = 0; d && i < d->LevelCount; ++i) {
        const int number = d->Levels[std::size_t(i)]->Number;
        if (number <= 0 || number >= TSaveData::MaxLevelStats) continue;
        const int cash = 120 + 35 * i;
        SaveData.LevelStats[std::size_t(number)] = {1, 41 + 9 * i, 1850 + 375 * i, cash};
        SaveData.TotalCash += cash;
    }
    if (SaveData.DiseasesUnlocked[0] < 2) SaveData.DiseasesUnlocked[0] = 2;
    SaveCurrentProfile();
}

// Test seam: FERROWNIB_TEST_SHOW=bill|unlocked|gameend|finale|office opens that dialog of
// the office (on a plain stage), the finale or the office itself once the resources are
// loaded, so that scripts can look at them without playing the campaign up to there. The bill's disease is
// the first, its levels marked won by the seam (and the player's file saved with them);
// "cure" marks them so and opens the office, which plays the cure still owed.
void showFromEnvironment() {
    const char* what = DevSeams().Value(DevVar::Show);
    if (!what) return;
    const std::string name = what;
    const TResources& resources = Screens->Resources;
    const auto text = [&resources](const char* key) { return resources.TextOrKey(key); };
    TDialogStage& stage = Screens->DialogStage;
    stage.Back = &Screens->TitleScreen;
    if (name == "finale") {
        Game.ChangeScreen(&Screens->GameFinishedScreen, {.AtOnce = true});
        return;
    }
    if (name == "office" || name == "cure") {
        if (name == "cure") markFirstDiseaseWon();
        Game.ChangeScreen(&Screens->OfficeScreen, {.AtOnce = true});
        return;
    }
    if (name == "shop" || name == "shopcall") {
        openShopFromEnvironment(name == "shopcall");
        return;
    }
    if (name == "calendar") {
        showCalendar();
        return;
    }
    if (name == "bill") {
        markFirstDiseaseWon();
        stage.Make = [] {
            return TBill::CreateSpecial(Screens->Resources,
                                        TGameImage::Create(Game.ImagePath + "Office/bill.png", 0, 0), 0);
        };
    } else if (name == "unlocked") {
        stage.Make = [text] {
            auto d = CreateUnlockedDialog(Screens->Resources, text("Disease Unlocked"),
                                          text("Disease Unlocked Dialog"));
            d->CreateExtra(Screens->Resources, UnlockedDiseaseName(0));
            return d;
        };
    } else if (name == "gameend") {
        stage.Make = [&resources, text] {
            return CreateGameEndDialog(resources, text("Nib is Cured"), text("End Game Dialog"));
        };
    } else {
        ReportError(DevSeams().Name(DevVar::Show) +
                        " must be bill, unlocked, gameend, finale, office, cure, shop, shopcall or calendar",
                    1);
        return;
    }
    Game.ChangeScreen(&stage, {.AtOnce = true});
}

// Test seam: FERROWNIB_TEST_EDITOR=1 opens the level editor of the designer build once
// the resources are loaded; the player's build has none and says so.
void openEditorFromEnvironment() {
    const char* what = DevSeams().Value(DevVar::Editor);
    if (!what || std::string(what) != "1") return;
    if (!Screens->EditorScreen) {
        ReportError(DevSeams().Name(DevVar::Editor) + " needs the designer build (FERROWNIB_DESIGNER)", 1);
        return;
    }
    Game.ChangeScreen(Screens->EditorScreen.get(), {.AtOnce = true});
}

} // namespace

namespace dev {

void StartLoading(const std::function<void(bool withIntro)>& start) {
    loadTestImage();
    // The developer entries open their screen as soon as the resources are loaded: no intro.
    const bool developerEntry = DevSeams().Value(DevVar::Level) || DevSeams().Value(DevVar::Show);
    introHoldsFromEnvironment(Screens->IntroScreen);
    start(!developerEntry);
    // What the developer entry opens plays on a scratch copy of the current player.
    if (DevSeams().DeveloperEntry())
        if (const std::string copy = UseScratchPlayer(); !copy.empty())
            DevSeams().Line("scratch player " + copy);
    openLevelFromEnvironment();
    showFromEnvironment();
    openEditorFromEnvironment();
}

bool ParseStartLevel(const std::string& text, int levelCount, int& level) {
    if (text.empty() || text.size() > 9) return false;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > levelCount) return false;
    level = n;
    return true;
}

} // namespace dev
