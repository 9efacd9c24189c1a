#include "flow/HeadlessGame.h"

#include <filesystem>
#include <stdexcept>

#include "app/ErrorReport.h"
#include "app/Framework.h"
#include "app/Game.h"
#include "app/Input.h"
#include "app/Resources.h"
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
    Delta = 1.0f;
    Game.DefaultFadeTime = 300;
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
    Game.FixedRateLogic.JitterCorrection = false;
    Game.FixedRateLogic.SetDefaultFramerate(200);
    Game.FixedRateLogic.Create();
    Game.FadeMouse = true;

    // The resources live as long as the program, as the main program's do.
    static TResources resources;
    resources.MakeBanks(Game.ImagePath, Game.SoundPath);
    Screens = std::make_unique<TScreens>(resources);

    std::string error;
    if (!hb.window().open(plat::WindowConfig{}, error)) throw std::runtime_error(error);
    FlushInput();
    return hb;
}
