// Loading of the shared resources: the fixed order of the 243 steps behind the loading bar.
#include "flow/ResourceLoading.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/BitmapFont.h"
#include "app/DevSeams.h"
#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Input.h"
#include "app/Resources.h"
#include "app/Utility.h"
#include "board/BoardGeometry.h"
#include "board/Bonus.h"
#include "board/Cell.h"
#include "board/Disease.h"
#include "board/GameParticles.h"
#include "board/Gem.h"
#include "board/Powerup.h"
#include "flow/Screens.h"
#include "flow/campaign/YearFile.h"
#include "flow/front/IntroScreen.h"
#include "flow/save/BestLevelScores.h"
#include "platform/Backend.h"
#include "platform/System.h"
#include "ui/LoadingScreen.h"

namespace {

// One sound of the loading list; anything not given is the default.
struct SoundStep {
    const char* file;
    float pitch = 1.0f;
    float volume = 1.0f;
    const char* key = "";
    int flags = 0;
};

// clang-format off
const SoundStep kSounds[] = {
    {"GameScreen/click"}, {"GameScreen/click reverse", 0.8f}, {"GameScreen/Failed Slide Mode"},
    {"GameScreen/Invalid Click.ogg"}, {"GameScreen/swap"}, {"GameScreen/failed swap"},
    {"GameScreen/gunk explosion"}, {"GameScreen/hard gunk explosion.ogg"}, {"GameScreen/match1"},
    {"GameScreen/match2"}, {"GameScreen/match3"}, {"GameScreen/locked click.ogg"}, {"GameScreen/unlock"},
    {"GameScreen/shape landing"}, {"GameScreen/hint.ogg"}, {"GameScreen/Level End Explosion.ogg"},
    {"GameScreen/Bugs/InvalidZadovav.ogg"}, {"GameScreen/Bugs/RodovadiExplode"},
    {"GameScreen/Bugs/RazovuruExplode"}, {"GameScreen/Bugs/VadovirazaExplode.ogg"},
    {"GameScreen/Bugs/ZadovavExplode"}, {"GameScreen/Bugs/ZadovavJoin"}, {"GameScreen/Bugs/VadoVirazaSplat"},
    {"GameScreen/Fireworks.ogg"}, {"GameScreen/level start.ogg"}, {"GameScreen/goal complete bugs.ogg"},
    {"GameScreen/goal complete gunk.ogg"}, {"GameScreen/level end tinkle.ogg"},
    {"GameScreen/No More Moves.ogg"}, {"GameScreen/No More Moves Pop.ogg", 1.2f}, {"GameScreen/Time Up.ogg"},
    {"GameScreen/Time Up Groan"}, {"GameScreen/Time Up explosion.ogg"}, {"GameScreen/time low tick"},
    {"GameScreen/medical bag"}, {"GameScreen/Medical Particle Hit"}, {"GameScreen/grantbonus.ogg"},
    {"GameScreen/ticking.ogg", 1.1f, 1.0f, "ticking", SOUND_LOOP}, {"GameScreen/Board Slide.ogg"},
    {"GameScreen/Shape Growing.ogg"}, {"dialogs/unlock_disease.ogg"}, {"dialogs/confirm.ogg"},
    {"dialogs/error.ogg"}, {"dialogs/slide.ogg"}, {"dialogs/bigslide.ogg"},
    {"Office/Selector_Cycle.ogg", 1.4f}, {"Office/Scan"}, {"Office/Scanner Slide In.ogg"},
    {"Office/Scanner Slide Out.ogg"}, {"Office/Arm Phase1"}, {"Office/Arm Phase2"},
    {"Office/HotSpot_Found.ogg"}, {"Office/HotSpot Mouse Over.ogg"}, {"Office/HotSpot Clicked.ogg"},
    {"Office/HotSpotPop.ogg"}, {"Office/HotSpotFade.ogg"}, {"Office/DiseaseCured.ogg"},
    {"Office/LabelThump.ogg"}, {"Office/CallOutFlash.ogg"}, {"Office/AilmentFadeOut.ogg"},
    {"Level Complete/Screen Slide On.ogg"}, {"Level Complete/Screen Slide Off.ogg"},
    {"Level Complete/StatThump.ogg", 1.25f},
    {"Level Complete/StatCount.ogg", 1.0f, 1.0f, "statcount", SOUND_LOOP},
    {"Level Complete/bestscore.ogg"}, {"Calendar/page turn"}, {"Calendar/Calendar Cursor Landing.ogg"},
    {"GameScreen/Bonuses/bonus appears"}, {"GameScreen/Bonuses/bonus appears2"},
    {"GameScreen/Bonuses/coin.ogg"}, {"GameScreen/Bonuses/Coin Hit"}, {"GameScreen/Bonuses/coin lost.ogg"},
    {"GameScreen/Bonuses/medical grant"}, {"GameScreen/Bonuses/Fresh Start.ogg"},
    {"GameScreen/bonuses/bomb.ogg"}, {"GameScreen/bonuses/fireball.ogg"},
    {"GameScreen/bonuses/destroy item.ogg"}, {"GameScreen/bonuses/candy bag.ogg"},
    {"GameScreen/bonuses/mega pill.ogg"}, {"GameScreen/bonuses/slow down.ogg", 1.0f, 0.85f},
    {"GameScreen/bonuses/speed up.ogg"}, {"GameScreen/Powerups/tool tip.ogg"},
    {"GameScreen/Powerups/Powerup Click.ogg"}, {"GameScreen/Powerups/Powerup Click Reverse.ogg"},
    {"GameScreen/Powerups/Powerup Click Invalid"}, {"GameScreen/Powerups/Powerup Wasted"},
    {"GameScreen/Powerups/Powerup Charged.ogg"}, {"GameScreen/powerups/blowtorch loop", 1.0f, 1.0f, "", SOUND_LOOP},
    {"GameScreen/powerups/Bug Zapper"}, {"GameScreen/powerups/Syringe.ogg"},
    {"GameScreen/powerups/Varnholt Oil.ogg"}, {"GameScreen/powerups/bite.wav"},
    {"GameScreen/powerups/leech placement.ogg"}, {"GameScreen/Powerups/Adsec Open.ogg"},
    {"GameScreen/Powerups/Adsec Released"}, {"GameScreen/Powerups/Adsec Hit.ogg"},
    {"GameScreen/Powerups/Hammer Swing", 0.85f}, {"GameScreen/Powerups/Freeze.ogg"},
    {"GameScreen/Powerups/UnFreeze"}, {"Title/Door.ogg"}, {"Title/Boing"}, {"Briefcase/Buy.ogg"},
    {"Briefcase/ShopItemClick.ogg"}, {"Briefcase/ShopMouseOver.ogg"}, {"buttonMO"}, {"Typing"},
};
// clang-format on
static_assert(sizeof kSounds / sizeof kSounds[0] == LoadingSoundCount);

// One picture of the loading list: a single picture, or a strip of equal frames when
// `frames` is given. Centred pictures have their handle in the middle, the others at
// the top-left corner.
struct ImageStep {
    const char* file;
    bool centred;
    int frames = 0;
    int w = 0, h = 0;
};

constexpr bool kCentred = true;
constexpr bool kTopLeft = false;

const ImageStep kBoardPictures[] = {
    {"GameScreen/gems", kCentred, 27, 48, 48},
    {"GameScreen/lock", kCentred},
    {"GameScreen/tiles", kTopLeft, board::TileColourCount, 48, 48},
    {"GameScreen/gunk", kTopLeft},
    {"GameScreen/armour", kTopLeft},
    {"GameScreen/cursor", kTopLeft},
    {"GameScreen/AreaAffected", kTopLeft},
    {"GameScreen/No_Entry", kTopLeft},
    {"GameScreen/magichighlight", kTopLeft},
    {"GameScreen/matchhighlight", kTopLeft},
    {"GameScreen/HintArrow", kCentred},
};

const char* const kBorderPieces[] = {"border_bottom",    "border_left",      "border_right",
                                     "border_top",       "corner_BL",        "corner_BR",
                                     "corner_TL",        "corner_TR",        "inside_corner_BL",
                                     "inside_corner_BR", "inside_corner_TL", "inside_corner_TR"};

const ImageStep kHudPictures[] = {
    {"HUD/Panels/RedLight.png", kTopLeft},
    {"HUD/Panels/GreenLight.png", kTopLeft},
    {"HUD/TimerEmpty.png", kTopLeft},
    {"HUD/TimerFull.png", kTopLeft},
    {"HUD/TimerTopLayer.png", kTopLeft},
    {"HUD/TimerTip.png", kTopLeft},
    {"HUD/PowBlank", kTopLeft, 8, 48, 48},
    {"HUD/PowReady", kTopLeft, 8, 60, 60},
    {"HUD/BackgroundCircleEmpty.png", kTopLeft},
    {"HUD/BackgroundCircleFull.png", kTopLeft},
    {"HUD/CircleRim", kTopLeft, 8, 48, 48},
    {"HUD/PowEmptyFilling", kTopLeft, 8, 48, 48},
    {"HUD/PowEmpty_L1", kTopLeft, 8, 48, 48},
    {"HUD/PowReady_L1", kTopLeft, 8, 48, 48},
    {"HUD/FillLine", kTopLeft},
    {"HUD/Power_levels", kTopLeft, 3, 16, 16},
    {"HUD/Cursors/Torch_Flame", kTopLeft, 2, 24, 16},
    {"HUD/Cursors/Gauge_empty.png", kTopLeft},
    {"HUD/Cursors/Gauge_full.png", kTopLeft},
    {"HUD/TipArrowLeft.png", kCentred},
    {"HUD/TipArrowLeft_BIG.png", kCentred},
    {"HUD/TipArrowRight.png", kCentred},
};

const int kScoreValues[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 20, 30, 40, 50, 60, 70, 80, 100};

// The fonts with the letter gap the game sets on them (negative: the font's own).
struct FontStep {
    const char* name;
    double charGap;
};

const FontStep kFonts[] = {
    {"AbadiSmall", -1.0}, {"AbadiSmallplain", -1.0},  {"Flyer40", 1.0},          {"ArialNarrow15", -1.0},
    {"LoungyPlain", 1.0}, {"LoungyPlainMedium", 1.0}, {"LoungyPlainBig", 2.0},   {"Loungy33", 1.0},
    {"Loungy60", 2.0},    {"Handwriting", -1.0},      {"ListHandwriting", -1.0}, {"Handwriting40", -1.0},
};
constexpr int kFontFlags = plat::IMG_FILTER | plat::IMG_MIPMAP;

// "Success" comes twice: the second load replaces the first under the same key and
// still makes its step.
const char* const kBigTexts[] = {"No_More_Moves", "Time_Up",       "Success", "go",         "fresh_start",
                                 "Gunk Complete", "Bugs Complete", "Success", "Grant Bonus"};

// Test seam: FERROWNIB_TEST_LOADING_STEP_MS makes each step last that long at least
// (up to a second), so that a test can watch the bar fill however fast the machine is.
int stepDelayMs() {
    static const int ms = [] {
        const char* v = DevSeams().Value(DevVar::LoadingStepMs);
        return v ? std::clamp(std::atoi(v), 0, 1000) : 0;
    }();
    return ms;
}

void step() {
    if (const int ms = stepDelayMs()) plat::clock().sleep(ms);
    Game.MoveBar();
}

void loadPicture(TResources& res, const ImageStep& s) {
    const int mid = s.centred ? 1 : 0;
    if (s.frames > 0)
        res.ImageBank->LoadAnim(s.file, s.w, s.h, 0, s.frames, plat::IMG_DEFAULT_FLAGS, mid);
    else
        res.ImageBank->Load(s.file, "", plat::IMG_DEFAULT_FLAGS, mid);
}

void loadPictures(TResources& res, const ImageStep* first, const ImageStep* last) {
    for (const ImageStep* s = first; s != last; ++s) {
        loadPicture(res, *s);
        step();
    }
}

// The cursor frame sits centred on a 48-pixel cell, one pixel lower.
void placeCursorHandle(TResources& res) {
    TGameImagePtr cursor = res.ImageBank->Find("cursor");
    if (!cursor || !cursor->image) return;
    const int w = cursor->image->width(), h = cursor->image->height();
    cursor->image->setHandle(float((w - 48) / 2),
                             float((h - 48) / 2 + 1)); // NOLINT(bugprone-integer-division)
}

// The bugs' strips with their frame counts (the gem's tables are filled first).
struct Strip {
    const char* name;
    int frames;
};

std::vector<Strip> bugStrips() {
    TGem::FillAnimArrays();
    return {
        {"razovuru_fidget", TGem::BugAnimFrames[gemtype::Razovuru]},
        {"vadoviraza_inflate", TGem::BugAnimFrames[gemtype::Vadoviraza]},
        {"rodovadi_agitated", TGem::BugAnimFrames[gemtype::Rodovadi]},
        {"razovuru_blink", TGem::BugBlinkFrames[gemtype::Razovuru]},
        {"zadovavs_blink", TGem::BugBlinkFrames[gemtype::Zadovav]},
        {"rodovadi_blink", TGem::BugBlinkFrames[gemtype::Rodovadi]},
        {"zadovavs_join_LT", TGem::ZadovavJoinFrames},
        {"zadovavs_join_RT", TGem::ZadovavJoinFrames},
        {"zadovavs_join_middle", TGem::ZadovavJoinFrames},
        {"zadovavs_join_both_LT", TGem::ZadovavJoinFrames},
        {"zadovavs_join_both_RT", TGem::ZadovavJoinFrames},
        {"zadovavs_blink_LT", TGem::BugBlinkFrames[gemtype::Zadovav]},
        {"zadovavs_blink_RT", TGem::BugBlinkFrames[gemtype::Zadovav]},
        {"razovuru_shock", TGem::SHOCK_FRAMES},
        {"vadoviraza_shock", TGem::SHOCK_FRAMES},
        {"rodovadi_shock", TGem::SHOCK_FRAMES},
        {"zadovavs_shock", TGem::SHOCK_FRAMES},
    };
}

std::string bugStripFile(const Strip& s) {
    return std::string("GameScreen/Bugs/") + s.name;
}

void loadBugStrips(TResources& res) {
    for (const Strip& s : bugStrips()) {
        res.ImageBank->LoadAnim(bugStripFile(s), TGem::w, TGem::h, 0, s.frames, plat::IMG_DEFAULT_FLAGS, 1);
        step();
    }
}

std::string borderFile(const char* piece, const char* suffix) {
    return std::string("GameScreen/borders/") + piece + suffix;
}

std::string scoreFile(int value) {
    return "gamescreen/scores/score" + std::to_string(value);
}

std::string bigTextFile(const char* text) {
    return std::string("GameScreen/BigText/") + text;
}

// The data folder is "Data", as in every other path: a build tree may hold a "data"
// folder of its own beside it.
std::string fontPath(const FontStep& f) {
    return Game.DataPrefix + "Data/fonts/" + f.name;
}

std::string particleList() {
    return Game.ImagePath + "Particles/particles.txt";
}

void decodePictureAhead(const TResources& res, const ImageStep& s) {
    if (s.frames > 0)
        res.ImageBank->DecodeAnimAhead(s.file);
    else
        res.ImageBank->DecodeAhead(s.file);
}

// Every sound and picture file of the steps below, in their order, decoded on worker
// threads while the steps run: the steps then mostly find their files decoded.
void decodeFilesAhead(const TResources& res) {
    for (const SoundStep& s : kSounds)
        res.SoundBank->DecodeAhead(s.file);
    TGameParticles::DecodePicturesAhead(particleList());
    for (const ImageStep& s : kBoardPictures)
        decodePictureAhead(res, s);
    for (const char* suffix : {"", "_blue"})
        for (const char* piece : kBorderPieces)
            res.ImageBank->DecodeAhead(borderFile(piece, suffix));
    for (const Strip& s : bugStrips())
        res.ImageBank->DecodeAnimAhead(bugStripFile(s));
    for (const ImageStep& s : kHudPictures)
        decodePictureAhead(res, s);
    for (int value : kScoreValues)
        res.ImageBank->DecodeAhead(scoreFile(value));
    for (const FontStep& f : kFonts)
        DecodePictureAhead(fontPath(f) + ".png");
    for (const char* text : kBigTexts)
        res.ImageBank->DecodeAhead(bigTextFile(text));
    if (Screens) Screens->TitleScreen.DecodePicturesAhead();
    TPowerup::DecodePicturesAhead();
    TBonus::DecodePicturesAhead();
}

// Whether the steps' files are queued: from the start-up on when the loading follows it
// at once, else from the loading's beginning, until the decoding ahead ends.
bool stepsQueued = false;

// From the start-up the files are queued on a thread of their own: looking up some 300
// files and reading the particle list would hold the window back. Made after the
// decoding's workers, so ended before them, even at an exit in between.
std::jthread& queueing() {
    static std::jthread thread;
    return thread;
}

// The queueing thread is done: the loading may ask for the files.
void queueingDone() {
    if (queueing().joinable()) queueing().join();
}

void decodeStepsAhead(const TResources& res) {
    queueingDone();
    if (stepsQueued) return;
    decodeFilesAhead(res);
    stepsQueued = true;
}

// The resources' fonts in the order of kFonts.
std::array<TBitmapFontPtr*, 12> fontSlots(TResources& res) {
    return {&res.FontAbadiSmall,     &res.FontAbadiSmallPlain, &res.FontFlyer40,
            &res.FontArialNarrow15,  &res.FontLoungyPlain,     &res.FontLoungyPlainMedium,
            &res.FontLoungyPlainBig, &res.FontLoungy33,        &res.FontLoungy60,
            &res.FontHandwriting,    &res.FontListHandwriting, &res.FontHandwriting40};
}

void loadFonts(TResources& res) {
    const std::array<TBitmapFontPtr*, 12> slots = fontSlots(res);
    static_assert(std::size(kFonts) == 12);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const FontStep& f = kFonts[i];
        TBitmapFontPtr& font = *slots[i];
        font = TBitmapFont::Create(fontPath(f), kFontFlags);
        if (font && f.charGap >= 0.0) font->CharGap = f.charGap;
        step();
    }
}

const char* const kLoadingBackground = "loading/loadingscreen.png";
const char* const kLoadingBar = "loading/LoadingBar.png";
const char* const kLoadingText = "loading/loading.png";
const char* const kContinueButton = "Loading/click_continue";
const char* const kContinueButtonOver = "Loading/click_continueMO";
const char* const kPausedPicture = "paused";

bool windowInBackground() {
    if (!plat::hasBackend()) return false;
    const plat::Window& win = plat::backend().window();
    return win.isOpen() && !win.hasFocus();
}

// Whatever way the loading ends, the files decoded ahead and not loaded are forgotten
// and the workers end with it.
struct DecodingAheadEnds {
    DecodingAheadEnds() = default;
    DecodingAheadEnds(const DecodingAheadEnds&) = delete;
    DecodingAheadEnds& operator=(const DecodingAheadEnds&) = delete;
    ~DecodingAheadEnds() {
        queueingDone();
        EndDecodingAhead();
        stepsQueued = false;
    }
};

} // namespace

void DecodeLoadingScreenAhead(const TResources& res) {
    for (const char* picture : {kLoadingBackground, kLoadingBar, kLoadingText, kPausedPicture})
        res.ImageBank->DecodeAhead(picture);
}

void DecodeLoadingAhead(const TResources& res) {
    // Behind the intro the loading comes long after: its files are queued when it begins.
    if (Game.IntroShow == 1) return;
    queueingDone();
    if (stepsQueued) return;
    stepsQueued = true;
    queueing() = std::jthread([&res] {
        // The continue button is made before the steps run.
        for (const char* picture : {kContinueButton, kContinueButtonOver})
            DecodePictureAhead(Game.ImagePath + picture + ".png");
        decodeFilesAhead(res);
    });
}

void StartIntroAndLoading(TLoadingScreen& loading, TResources& res, TIntroScreen* intro) {
    const DecodingAheadEnds decodingEnds;
    // The loading screen's own pictures were decoded while the window and renderer were
    // made, and so were the steps' files when no intro comes first.
    ClearScreenAndFlipSynced(0, 0, 0);
    loading.SpecialLoad(kLoadingBackground, kLoadingBar, kLoadingText);

    res.SoundBank->Load("buttonclick", 1.0f, 1.0f, "", 0);
    res.ImageBank->Load(kPausedPicture, "", plat::IMG_DEFAULT_FLAGS, 1);
    Game.SpritePausedCreate(res.ImageBank->Find(kPausedPicture));

    if (intro) {
        // The intro runs the loading as it ends (at once when the "Intro" setting is off).
        intro->Loading = &loading;
        intro->Destination = &loading;
        intro->PreStart();
    } else {
        LoadAllResources(loading, res);
        Game.ChangeScreen(&loading, {.AtOnce = true});
    }
    if (windowInBackground()) Game.SuspendedEvent = true;
}

void LoadAllResources(TLoadingScreen& loading, TResources& res) {
    const DecodingAheadEnds decodingEnds;
    // Nothing of the loading runs beside the queueing thread (it fills the gem's tables).
    queueingDone();
    if (loading.LoadingBar) {
        loading.LoadingBar->Centre(ScreenHeight - 75);
        loading.LoadingBar->Mode = 1;
        loading.LoadingBar->DrawEmptyUnderFinal = true;
    }
    loading.LoadingY = ScreenHeight - 95;
    loading.SetSteps(LoadingStepCount);

    loading.SetClickHereButton(kContinueButton, kContinueButtonOver, "buttonMO", "buttonClick",
                               ScreenHeight - 123);
    loading.EscapeCloses = false;

    loading.Draw();
    FlipScreenAtOnce();
    decodeStepsAhead(res);
    loading.FadeMusic = true;

    LoadGameText(res);
    step();
    LoadAllSounds(res);
    GameParticles.Load(particleList(), TGameParticles::UsedNumbers());
    LoadAllImages(res);
    TDisease::ReadAllDiseases();
    step();
    ReadYearFile();
    step();
    // The title's pictures and buttons, and the last player or the new player's prompt.
    if (Screens) Screens->TitleScreen.SpecialLoad(true, false);
    step();
    LoadBestLevelScores();
    step();
    TPowerup::CreateArray(res, [] { step(); }, {.LoadPointers = true});
    TGem::Load(res);
    TCell::Load(res.ImageBank.get());
    TBonus::Load(res, [] { step(); });
    InitPowerupColours();

    // The title's textures are made once the loading screen with its button is up.
    loading.WhenShown = [] {
        if (Screens) Screens->TitleScreen.PrecachePictures();
    };
    loading.LoadingDone();

    if (windowInBackground()) Game.SuspendedEvent = true;
    Game.Mouse.UpdateCoords();
    Game.Mouse.On();
    FlushInput();
    Game.FixedRateLogic.Init();
}

void LoadGameText(TResources& res) {
    // The entries the level's readout and tips look up: a table without them is cut off.
    static const std::vector<std::string> kUsedKeys = {"Gunk", "Bugs", "Nearly Done Tip", "Low Time Tip"};
    res.GameText = TGameText::Create("gametext.txt", kUsedKeys);
}

void LoadAllSounds(TResources& res) {
    for (const SoundStep& s : kSounds) {
        res.SoundBank->Load(s.file, s.pitch, s.volume, s.key, s.flags);
        step();
    }
}

void LoadAllImages(TResources& res) {
    // 1, 2: the pointer, drawn by the game, and its picture in the bank.
    Game.Mouse.offsetx = 6;
    Game.Mouse.offsety = 6;
    Game.Mouse.Load("pointer");
    step();
    res.ImageBank->Load("pointer", "", plat::IMG_DEFAULT_FLAGS, 0);
    step();

    // 3 to 13: the board's pieces and marks.
    for (const ImageStep& s : kBoardPictures) {
        loadPicture(res, s);
        if (std::string(s.file) == "GameScreen/cursor") placeCursorHandle(res);
        step();
    }

    // 14 to 37: the borders, then the same in blue.
    for (const char* suffix : {"", "_blue"})
        for (const char* piece : kBorderPieces) {
            res.ImageBank->Load(borderFile(piece, suffix), "", plat::IMG_DEFAULT_FLAGS, 0);
            step();
        }

    // 38 to 54: the bugs' strips.
    loadBugStrips(res);

    // 55 to 76: the heads-up display.
    loadPictures(res, std::begin(kHudPictures), std::end(kHudPictures));

    // 77 to 93: the score pop-ups.
    for (int value : kScoreValues) {
        res.ImageBank->Load(scoreFile(value), "", plat::IMG_DEFAULT_FLAGS, 1);
        step();
    }

    // 94 to 105: the fonts.
    loadFonts(res);

    // 106 to 114: the big texts.
    for (const char* text : kBigTexts) {
        res.ImageBank->Load(bigTextFile(text), "", plat::IMG_DEFAULT_FLAGS, 1);
        step();
    }
}

void LoadBestLevelScores() {
    TBestLevelScores::Create();
    TBestLevelScores::Load();
}
