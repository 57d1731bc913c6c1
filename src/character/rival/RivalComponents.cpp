/*
 * Makes the rival runner's component types known to the engine's component registry, each under a
 * string equal to its class name.
 */
#include "character/rival/RivalComponents.h"

#include "character/rival/RacePlayer.h"
#include "character/rival/RacePlayerRendering.h"
#include "character/rival/RivalSpeed.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "run/Game.h"
#include "engine/ComponentRegistry.h"

namespace rival {

void RegisterRivalComponents() {
    // Scene data that names a component has to use these exact strings, so renaming a class does
    // not by itself call for a change of its string.
    engine::ComponentRegistry::Register<SpeedManager>("SpeedManager");
    engine::ComponentRegistry::Register<Speed>("Speed");
    engine::ComponentRegistry::Register<RacePlayerRendering>("RacePlayerRendering");
    engine::ComponentRegistry::Register<RacePlayer>("RacePlayer");
    engine::ComponentRegistry::Register<RacePlayerRunning>("RacePlayerRunning");
    engine::ComponentRegistry::Register<RacePlayerColliderHandle>("RacePlayerColliderHandle");
    engine::ComponentRegistry::Register<RacePlayerStartHandle>("RacePlayerStartHandle");
}

}  // namespace rival
