#include "run/RunComponents.h"

#include "core/CoreServices.h"
#include "core/SceneBehaviours.h"
#include "definitions/EconomyServices.h"
#include "engine/ComponentRegistry.h"
#include "profile/ProfileServices.h"
#include "run/CameraEffects.h"
#include "run/CharacterCamera.h"
#include "run/CharacterStats.h"
#include "run/stage/StartScenesCtl.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/SpeedChangeConfig.h"
#include "run/TasksManager.h"
#include "run/objects/Coin.h"
#include "run/track/SpawnUpgradePoint.h"
#include "run/track/Track.h"
#include "run/track/TrackController.h"
#include "run/track/TrackObject.h"
#include "run/track/TrackObstacle.h"
#include "run/track/TrackPiece.h"

namespace run {

void RegisterRunComponents() {
    engine::ComponentRegistry::Register<Game>("Game");
    engine::ComponentRegistry::Register<StartScenesCtl>("StartScenesCtl");
    engine::ComponentRegistry::Register<CharacterStats>("CharacterStats");
    engine::ComponentRegistry::Register<TrackController>("TrackController");
    engine::ComponentRegistry::Register<Track>("Track");
    engine::ComponentRegistry::Register<TrackPiece>("TrackPiece");
    engine::ComponentRegistry::Register<TrackObject>("TrackObject");
    engine::ComponentRegistry::Register<TrackObstacle>("TrackObstacle");
    engine::ComponentRegistry::Register<SpawnUpgradePoint>("SpawnUpgradePoint");
    engine::ComponentRegistry::Register<TransCityType>("TransCityType");
    engine::ComponentRegistry::Register<Coin>("Coin");
    engine::ComponentRegistry::Register<CoinPool>("CoinPool");
    engine::ComponentRegistry::Register<CoinLine>("CoinLine");
    engine::ComponentRegistry::Register<CoinPlaceholder>("CoinPlaceholder");
    engine::ComponentRegistry::Register<CoinLineManager>("CoinLineManager");
    engine::ComponentRegistry::Register<CharacterCamera>("CharacterCamera");
    engine::ComponentRegistry::Register<CameraShakeController>("CameraShakeController");
    engine::ComponentRegistry::Register<CameraWobbleController>("CameraWobbleController");
    engine::ComponentRegistry::Register<CameraCulling>("CameraCulling");
    engine::ComponentRegistry::Register<FollowCameraField>("FollowCameraField");
    engine::ComponentRegistry::Register<FollowZ>("FollowZ");
    engine::ComponentRegistry::Register<SpeedChangeConfig>("SpeedChangeConfig");

    CharacterCamera::InstallRunHooks();

    ProfileServices::scoreBoosterActivated = [] {
        return GameStats::Instance().scoreBoosterActivated();
    };
    ProfileServices::scoreLotteryAdd = [] {
        Game* g = Game::Instance();
        return g != nullptr ? g->scoreLotteryAdd : 0;
    };
    ProfileServices::removeProgressForThis = [](MissionType t, int) {
        TasksManager::Instance().RemoveProgressForThis(t);
    };
    ProfileServices::runCoins = [] { return GameStats::Instance().coins(); };
    CoreServices::gameExists = [] { return Game::Instance() != nullptr; };
    CoreServices::gameStartCamMove = [] {
        if (Game* g = Game::Instance()) g->StartCamMove = true;
    };
    EconomyServices::gameExists = [] { return Game::Instance() != nullptr; };
    EconomyServices::gamePause = [](bool active) {
        if (Game* g = Game::Instance()) g->Pause(active);
    };
    EconomyServices::clearMainScreenPushShop = [] {
        if (Game* g = Game::Instance()) g->isMainScreenPushShop = false;
    };
    SceneBehaviourHooks::hasRunController = [] { return Game::Instance() != nullptr; };
    SceneBehaviourHooks::runSpeed = [] {
        Game* g = Game::Instance();
        return g != nullptr ? g->currentSpeed : 0.0f;
    };
}

}  // namespace run
