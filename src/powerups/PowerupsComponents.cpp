#include "powerups/PowerupsComponents.h"

#include <memory>

#include "character/CharacterHooks.h"
#include "engine/ComponentRegistry.h"
#include "powerups/PowerupHooks.h"
#include "powerups/attachments/CharacterAttachmentCollection.h"
#include "powerups/attachments/TimedPowerups.h"
#include "powerups/pickups/FoodBasketPickUp.h"
#include "powerups/pickups/GetPoolEntity.h"
#include "powerups/pickups/PickupOnPiece.h"
#include "powerups/pickups/TrackPickup.h"
#include "powerups/sections/Flypack.h"
#include "run/CameraEffects.h"
#include "run/RunHooks.h"
#include "run/objects/Coin.h"
#include "run/objects/CoinPatterns.h"
#include "run/track/TrackController.h"

namespace powerups {

void RegisterPowerupsComponents() {
    engine::ComponentRegistry::Register<Flypack>("Flypack");
    engine::ComponentRegistry::Register<PickupParticles>("PickupParticles");
    engine::ComponentRegistry::Register<CoinMagnetPickup>("CoinMagnetPickup");
    engine::ComponentRegistry::Register<DoubleCoinPickup>("DoubleCoinPickup");
    engine::ComponentRegistry::Register<DoubleScoreMultiplierPickup>("DoubleScoreMultiplierPickup");
    engine::ComponentRegistry::Register<SuperShoesPickup>("SuperShoesPickup");
    engine::ComponentRegistry::Register<ChestPickup>("ChestPickup");
    engine::ComponentRegistry::Register<GemPickup>("GemPickup");
    engine::ComponentRegistry::Register<CarBagPikckup>("CarBagPikckup");
    engine::ComponentRegistry::Register<FlypackPickup>("FlypackPickup");
    engine::ComponentRegistry::Register<TransltionPickup>("TransltionPickup");
    engine::ComponentRegistry::Register<FoodBasketPickUp>("FoodBasketPickUp");
    engine::ComponentRegistry::Register<GetPoolEntity>("GetPoolEntity");
    engine::ComponentRegistry::Register<PickupOnPiece>("PickupOnPiece");
    engine::ComponentRegistry::Register<PickupSuperChest>("PickupSuperChest");
    engine::ComponentRegistry::Register<SuperChestPickup>("SuperChestPickup");
    engine::ComponentRegistry::Register<CamFadePickup>("CamFadePickup");
    engine::ComponentRegistry::Register<RaftPickup>("RaftPickup");
    engine::ComponentRegistry::Register<SpringJumpPickup>("SpringJumpPickup");
    engine::ComponentRegistry::Register<BoundJumpPickup>("BoundJumpPickup");
    engine::ComponentRegistry::Register<MineBoundJumpPickUp>("MineBoundJumpPickUp");
    engine::ComponentRegistry::Register<MineCarPickUP>("MineCarPickUP");
    engine::ComponentRegistry::Register<SwingPickup>("SwingPickup");
    // What a collected coin asks of the power-ups (the trait bonuses and the coin counters).
    CoinServices::magnetActive = [] { return CoinMagnet::Instance().IsActive; };
    CoinServices::superShoesActive = [] { return SuperShoes::Instance().IsActive; };
    CharacterHooks::superShoesActive = [] { return SuperShoes::Instance().IsActive; };
    CoinServices::flypackActive = [] {
        Game* g = Game::Instance();
        return g != nullptr && g->IsInFlypackMode();
    };
    // What the runner asks of the flight: a "JetpakFall" trigger met in flight ends it early.
    CharacterHooks::flypackActive = [] {
        Flypack* f = Flypack::Instance();
        return f != nullptr && f->isActive;
    };
    CharacterHooks::flypackEndFly = [] {
        if (Flypack* f = Flypack::Instance()) f->EndFly();
    };
    CharacterHooks::flypackInLanding = [] {
        Flypack* f = Flypack::Instance();
        return f != nullptr && f->IsInLanding;
    };
    CharacterHooks::flypackResetLanding = [] {
        if (Flypack* f = Flypack::Instance()) f->IsInLanding = false;
    };
    // The flight's track: jet-pack pieces laid under it and its landing piece, cleared when a
    // flight ends early; the coin lines above the track go when a flight starts.
    PowerupHooks::layJetpackPieces = [](float z, float distance) {
        TrackController* track = TrackController::Instance();
        return track != nullptr ? track->LayJetpackPieces(z, distance) : distance;
    };
    PowerupHooks::trackPosition = [](float x, float z) {
        TrackController* track = TrackController::Instance();
        return track != nullptr ? track->GetPosition(x, z) : engine::Vector3(x, 0, z);
    };
    PowerupHooks::forceClearFlyTrackPiece = [] {
        if (TrackController* track = TrackController::Instance()) track->ForceClearFlyTrackPiece();
    };
    PowerupHooks::clearTopLevelCoinLines = [] {
        if (CoinLineManager* lines = CoinLineManager::Instance()) lines->ClearTopLevelLines();
    };
    // The camera-fade pickup flashes the run camera.
    PowerupHooks::cameraFlash = [](engine::Color color, float up, float wait, float down) {
        if (CameraCulling* culling = CameraCulling::Instance())
            culling->SetToAndThenBack(color, up, wait, down);
    };
    // The jet pack's coin trail in the air, laid by the run's air-coin manager.
    PowerupHooks::spawnAirCoins = [](float startZ, float length, float height) {
        InAirCoinsManager* m = InAirCoinsManager::Instance();
        if (m == nullptr) return;
        if (Flypack* f = Flypack::Instance()) m->changeTrackLength = f->characterChangeTrackLength;
        m->Spawn(startZ, length, height);
    };
    PowerupHooks::releaseAirCoins = [] {
        if (InAirCoinsManager* m = InAirCoinsManager::Instance()) m->ReleaseCoins();
    };
    RunHooks::makeAttachments = []() -> std::unique_ptr<IRunAttachments> {
        return std::make_unique<CharacterAttachmentCollection>();
    };
}

}  // namespace powerups
