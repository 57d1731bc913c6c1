#include "powerups/PowerupsComponents.h"

#include <memory>

#include "engine/ComponentRegistry.h"
#include "powerups/attachments/CharacterAttachmentCollection.h"
#include "powerups/attachments/TimedPowerups.h"
#include "powerups/pickups/FoodBasketPickUp.h"
#include "powerups/pickups/GetPoolEntity.h"
#include "powerups/pickups/PickupOnPiece.h"
#include "powerups/pickups/TrackPickup.h"
#include "powerups/sections/Flypack.h"
#include "run/RunHooks.h"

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
    RunHooks::makeAttachments = []() -> std::unique_ptr<IRunAttachments> {
        return std::make_unique<CharacterAttachmentCollection>();
    };
}

}  // namespace powerups
