/*
 * Connects the run to the engine and to the libraries it is built on. Its one function first ties
 * component names to their classes, then fills function hooks that the character, profile, core,
 * economy and scene code call without including the run's headers. The hook bodies written here
 * capture nothing and look up their object at each call, so they can be installed before a scene
 * exists. Those that need Game or a CurvedRunway instance test the pointer first and give a
 * neutral answer without one, while GameStats and TasksManager are reached by reference.
 */
#include "run/RunComponents.h"

#include "core/CoreServices.h"
#include "core/SceneBehaviours.h"
#include "definitions/EconomyServices.h"
#include "engine/ComponentRegistry.h"
#include "profile/ProfileServices.h"
#include "run/CameraEffects.h"
#include "run/CharacterCamera.h"
#include "run/CharacterStats.h"
#include "run/stage/InitAssets.h"
#include "run/stage/StartScenesCtl.h"
#include "run/Game.h"
#include "character/CharacterHooks.h"
#include "run/camera/CurvedCameraConfig.h"
#include "run/camera/CurvedRunway.h"
#include "run/camera/TraversingCity.h"
#include "run/track/OnlyOneTheme.h"
#include "run/camera/Tunnel.h"
#include "run/GameStats.h"
#include "run/SpeedChangeConfig.h"
#include "run/TasksManager.h"
#include "run/objects/AnimationActivators.h"
#include "run/objects/Coin.h"
#include "run/objects/CoinPatterns.h"
#include "run/objects/MovingObstacles.h"
#include "run/objects/TriggeredObjects.h"
#include "run/track/Randomizer.h"
#include "run/track/SpawnUpgradePoint.h"
#include "run/track/Track.h"
#include "run/track/TrackController.h"
#include "run/track/TrackObject.h"
#include "run/track/TrackObstacle.h"
#include "run/track/TrackPiece.h"
#include "run/tutorial/Tutorial.h"

namespace run {

// Only the types are made known here; no component is created. The string and the class are
// independent arguments, so renaming a class leaves its registered name as it was, and changing
// the string changes the name it is found by. The hooks are static slots filled by plain
// assignment: whoever assigns one later replaces the entry made here.
void RegisterRunComponents() {
    engine::ComponentRegistry::Register<Game>("Game");
    engine::ComponentRegistry::Register<StartScenesCtl>("StartScenesCtl");
    engine::ComponentRegistry::Register<InitAssets>("InitAssets");
    engine::ComponentRegistry::Register<InitMaterials>("InitMaterials");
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
    engine::ComponentRegistry::Register<RandomizerOne>("RandomizerOne");
    engine::ComponentRegistry::Register<RandomizerTarget>("RandomizerTarget");
    engine::ComponentRegistry::Register<RandomizerHold>("RandomizerHold");
    engine::ComponentRegistry::Register<RandomizerOneWarpGate>("RandomizerOneWarpGate");
    engine::ComponentRegistry::Register<SelectorOffset>("SelectorOffset");
    engine::ComponentRegistry::Register<RendererActivator>("RendererActivator");
    engine::ComponentRegistry::Register<RenderersActivator>("RenderersActivator");
    engine::ComponentRegistry::Register<MovingTrain>("MovingTrain");
    engine::ComponentRegistry::Register<MovingAnimal>("MovingAnimal");
    engine::ComponentRegistry::Register<MovingOCrocodile>("MovingOCrocodile");
    engine::ComponentRegistry::Register<MovingFish>("MovingFish");
    engine::ComponentRegistry::Register<CoinRing>("CoinRing");
    engine::ComponentRegistry::Register<InAirCoinsManager>("InAirCoinsManager");
    engine::ComponentRegistry::Register<CoinJumpCurve>("CoinJumpCurve");
    engine::ComponentRegistry::Register<CoinBag>("CoinBag");
    engine::ComponentRegistry::Register<JumpCoinRows>("JumpCoinRows");
    engine::ComponentRegistry::Register<TriggerOAnimation>("TriggerOAnimation");
    engine::ComponentRegistry::Register<TriggerOMoveOCrocodile>("TriggerOMoveOCrocodile");
    engine::ComponentRegistry::Register<KickedInFly>("KickedInFly");
    engine::ComponentRegistry::Register<Mirror>("Mirror");
    engine::ComponentRegistry::Register<TriggerFishMoveingAnimation>("TriggerFishMoveingAnimation");
    engine::ComponentRegistry::Register<AnimationColliderPlay>("AnimationColliderPlay");
    engine::ComponentRegistry::Register<AnimationActivator>("AnimationActivator");
    engine::ComponentRegistry::Register<AnimationsActivator>("AnimationsActivator");
    engine::ComponentRegistry::Register<CharacterCamera>("CharacterCamera");
    engine::ComponentRegistry::Register<CameraShakeController>("CameraShakeController");
    engine::ComponentRegistry::Register<CameraWobbleController>("CameraWobbleController");
    engine::ComponentRegistry::Register<CameraCulling>("CameraCulling");
    engine::ComponentRegistry::Register<FollowCameraField>("FollowCameraField");
    engine::ComponentRegistry::Register<FollowZ>("FollowZ");
    engine::ComponentRegistry::Register<SpeedChangeConfig>("SpeedChangeConfig");
    engine::ComponentRegistry::Register<Tutorial>("Tutorial");
    engine::ComponentRegistry::Register<TraversingCity>("TraversingCity");
    engine::ComponentRegistry::Register<Tunnel>("Tunnel");
    engine::ComponentRegistry::Register<CurvedRunway>("CurvedRunway");
    engine::ComponentRegistry::Register<OnlyOneTheme>("OnlyOneTheme");
    engine::ComponentRegistry::Register<CurvedCameraConfig>("CurvedCameraConfig");

    // The camera fills its own hooks, unlike the entries written out below.
    CharacterCamera::InstallRunHooks();
    // The curved runway: a touched collider with a spline and a runway config starts it.
    CharacterHooks::isCurvedRunway = [](engine::Collider& c) { return CurvedRunway::IsRunway(c); };
    // Being a runway and starting one are separate questions: IsRunway is static and looks only at
    // the collider, while Enter needs the live instance. Without an instance the touch starts
    // nothing.
    CharacterHooks::startCurvedRunway = [](engine::Collider& c) {
        if (CurvedRunway* r = CurvedRunway::Instance()) r->Enter(c);
    };
    // The null test has to stay on the left of the &&, since isActive is read through the pointer.
    // A scene without a curved runway reads as not active.
    CharacterHooks::curvedRunwayActive = [] {
        CurvedRunway* r = CurvedRunway::Instance();
        return r != nullptr && r->isActive;
    };

    // GameStats is created on first use, so this may be asked before any run; the flag then has
    // its initial value, false.
    ProfileServices::scoreBoosterActivated = [] {
        return GameStats::Instance().scoreBoosterActivated();
    };
    // The value is read from the current Game at each call, so a change to it shows at once.
    // Without a Game the lottery part is 0.
    ProfileServices::scoreLotteryAdd = [] {
        Game* g = Game::Instance();
        return g != nullptr ? g->scoreLotteryAdd : 0;
    };
    // The hook's type carries a second int, which is dropped here: the removal depends on the
    // mission type alone.
    ProfileServices::removeProgressForThis = [](MissionType t, int) {
        TasksManager::Instance().RemoveProgressForThis(t);
    };
    // Reads the live counter of the run, not a stored total, so a reset of the statistics shows
    // here too.
    ProfileServices::runCoins = [] { return GameStats::Instance().coins(); };
    // This says that a Game object exists, not that a run is under way; a paused or waiting Game
    // also answers true.
    CoreServices::gameExists = [] { return Game::Instance() != nullptr; };
    // Sets a flag on the Game and moves nothing itself. A request made while there is no Game is
    // dropped, not kept for the next one.
    CoreServices::gameStartCamMove = [] {
        if (Game* g = Game::Instance()) g->StartCamMove = true;
    };
    // The same test as the CoreServices entry, but a separate slot: filling one does not fill the
    // other.
    EconomyServices::gameExists = [] { return Game::Instance() != nullptr; };
    // Passes the flag on unchanged. With no Game there is nothing to pause and the call does
    // nothing.
    EconomyServices::gamePause = [](bool active) {
        if (Game* g = Game::Instance()) g->Pause(active);
    };
    // This hook can only clear the flag; it offers its callers no way to set it.
    EconomyServices::clearMainScreenPushShop = [] {
        if (Game* g = Game::Instance()) g->isMainScreenPushShop = false;
    };
    SceneBehaviourHooks::hasRunController = [] { return Game::Instance() != nullptr; };
    // Callers get the speed of the moment, so they must ask again to follow a change. Without a
    // Game the speed is 0, as if the runner stood still.
    SceneBehaviourHooks::runSpeed = [] {
        Game* g = Game::Instance();
        return g != nullptr ? g->currentSpeed : 0.0f;
    };
}

}  // namespace run
