#include "flow/HeadlessGame.h"

#include <filesystem>
#include <stdexcept>

#include "app/ErrorReport.h"
#include "app/Framework.h"
#include "app/Game.h"
#include "app/ImageBank.h"
#include "app/Input.h"
#include "app/SoundBank.h"
#include "flow/Screens.h"
#include "platform/System.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/Profile.h"

plat::HeadlessBackend& PrepareHeadlessGame(const std::string& dataPrefix, const std::string& userFolder) {
    auto backend = plat::createHeadlessBackend();
    plat::HeadlessBackend& hb = *backend;
    plat::setBackend(std::move(backend));
    hb.virtualClock().advance(1000.0);

    InitFramework();
    CreateParticleLayers();
    ScreenWidth = 800;
    ScreenHeight = 600;
    Delta = 1.0f;
    DefaultFadeTime = 300;
    plat::setNoticesToStderr(true);

    Game.Reset();
    SetCurrentProfile(nullptr); // a fresh game has no player yet
    Game.DataPrefix = dataPrefix + "/";
    Game.SetDefaultPaths();
    Game.SubPath = userFolder + "/";
    SetErrorLogFolder(Game.SubPath);
    // The players' folder, as the start-up makes it: the loading looks for the last player.
    Game.ProfilePath = Game.SubPath + "profiles/";
    std::filesystem::create_directories(Game.ProfilePath);
    Game.FixedRateLogic.JitterCorrection = 0;
    Game.FixedRateLogic.SetDefaultFramerate(200);
    Game.FixedRateLogic.Create();
    Game.FadeMouse = 1;

    Game.MakeBanks();
    Screens = std::make_unique<TScreens>();

    std::string error;
    if (!hb.window().open(plat::WindowConfig{}, error)) throw std::runtime_error(error);
    FlushInput();
    return hb;
}
