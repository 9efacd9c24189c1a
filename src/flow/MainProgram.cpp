// The main program: the start-up steps in their order, the frame loop and the exit procedure.
#include "flow/MainProgram.h"

#include <cstdlib>
#include <string>

#include "app/ErrorReport.h"
#include "app/Framework.h"
#include "app/Game.h"
#include "app/ImageBank.h"
#include "app/Input.h"
#include "app/SoundBank.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/ToolkitInstall.h"
#include "app/Utility.h"
#include "flow/StartScreen.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/System.h"

std::string VersionText;
TStartScreen* StartScreen = nullptr;

namespace {

constexpr const char* kGameVersion = "1.0";

// Test seam: FERROWNIB_TEST_MISSING_IMAGE names a picture that a checked load asks
// for once the window is open, to show how a missing file is reported.
void loadTestImage() {
    const char* name = std::getenv("FERROWNIB_TEST_MISSING_IMAGE");
    if (!name || !*name) return;
    Game.ScreenDraw();
    LoadImageChecked(Game.ImagePath + name, -1);
}

unsigned clockSeed() {
    unsigned seed = 0;
    if (plat::seedFromEnvironment(seed)) return seed;
    return unsigned(plat::clock().millis());
}

} // namespace

int GameMain() {
    static bool started = false;
    if (started) return 0;
    started = true;

    // 1. The framework.
    InitFramework();
    InstallToolkitLinks();
    CreateParticleLayers();

    // 3. One copy per user; a second one ends here, silently.
    EnsureSingleInstance("FerrowNib");

    if (!plat::hasBackend()) {
        std::string error;
        std::unique_ptr<plat::Backend> backend = plat::createDesktopBackend(error);
        if (!backend) RuntimeError("No 3D Hardware Found (could not count graphics modes.)");
        plat::setBackend(std::move(backend));
    }

    // 4, 5. Version, caption and the logical screen.
    DefaultVersionNumber = kGameVersion;
    VersionText = std::string("V") + kGameVersion;
    ApplicationTitleText = "Ferrow Nib - (c) 2026 Varnholt Games Quillmoor";
    ScreenWidth = 800;
    ScreenHeight = 600;

    // 6. Until the screens exist, reports go to the system's notice box.
    ErrorBoxEnabled = 0;

    // 7. The application object; the data folder sits beside the program wherever it is started from.
    RecreateGame();
    Game.DataInAppBundle = 0;
    Game.DataPrefix = plat::programFolder();
    Game.SetSubPathWrapper("Varnholt Games Quillmoor/Ferrow Nib");

    // 8-10.
    Game.FixedRateLogic.JitterCorrection = 0;
    Game.CheckGoodExit();
    Game.Init(0);

    // 12, 14-18.
    Game.FixedRateLogic.SetDefaultFramerate(200);
    Game.ChannelsCreate(16);
    Game.DebugDisplayX = 5;
    Game.DebugDisplayY = 98;
    Game.MusicFadeIn = 0.0f;
    Game.SetEscapeSound("buttonclick");
    Game.IgnoreFrameworkKeys = 1;
    Game.IgnoreDebugKey = 1;
    Game.FadeMouse = 1;
    DefaultFadeTime = 300;
    Game.SlowMotionSpeed = 0.2f;
    Game.PauseOnLossOfFullScreenFocus = 1;

    // 21. Framework hotkeys the game does without.
    HotkeyVolumeDown = 0;
    HotkeyVolumeUp = 0;
    HotkeyMinimise = 0;
    HotkeySound = 0;
    HotkeyFast = 0;
    HotkeyFlipSync = 0;
    HotkeyNoTiming = 0;
    HotkeySoundDriver = 0;

    // 22. The image and sound banks.
    ImageBank = new TImageBank();
    ImageBank->SetPath(Game.ImagePath);
    SoundBank = new TSoundBank();
    SoundBank->SetPath(Game.SoundPath);

    // 23. The screens.
    StartScreen = new TStartScreen();

    // 24, 25. From here on reports use the game's own box; open the window.
    ErrorBoxEnabled = 1;
    Game.GraphicsCreate();

    // 27. Both random sources from the clock.
    SeedUniformGenerator(clockSeed());
    SeedRandomRange(int(clockSeed() + 1));

    // 28. The game draws its own pointer.
    plat::backend().window().showPointer(false);

    // 29. The first screen.
    StartScreen->PreStart();
    loadTestImage();

    // 30. Forget what arrived during start-up and start the timer from now.
    FlushInput();
    Game.DebugReset();
    Game.FixedRateLogic.Init();

    for (;;) {
        if (Game.MainLogicLoop() == -1) ExitGame();
        Game.ScreenDraw();
    }
}

void ExitGame() {
    Game.MakeGoodExit();
    if (plat::hasBackend()) plat::backend().window().showPointer(true);
    Game.Kill();
    ExitProgram(0);
}

namespace flow {

int RunMainProgram(int, char**) {
    return GameMain();
}

} // namespace flow
