#include "powerups/boss/BossInstall.h"

#include "character/CharacterHooks.h"
#include "engine/ComponentRegistry.h"
#include "powerups/boss/BossCtl.h"
#include "run/RunHooks.h"
#include "run/track/TrackPieceController.h"

namespace powerups {

void InstallBoss() {
    engine::ComponentRegistry::Register<BossCtl>("BossCtl");
    engine::ComponentRegistry::Register<BossItem>("BossItem");
    engine::ComponentRegistry::Register<BezierCurve>("BezierCurve");
    engine::ComponentRegistry::Register<BossTriggerType>("BossTriggerType");
    // A fight under way: the runner's automatic back-run waits, and recycled pieces keep their
    // particles running.
    CharacterHooks::bossStarted = [] {
        BossCtl* b = BossCtl::Instance();
        return b != nullptr && b->IsStart;
    };
    TrackServices::bossStarted = CharacterHooks::bossStarted;
    // The beaten UFO brings the runner to the middle lane: swipes wait meanwhile.
    CharacterHooks::bossIntoSpace = [] {
        BossCtl* b = BossCtl::Instance();
        return b != nullptr && b->IntoSpace;
    };
    // While the UFO can be hit the track lays only the pieces of its life band.
    TrackServices::bossInHitUfo = []() -> std::optional<TrackServices::BossLife> {
        BossCtl* b = BossCtl::Instance();
        if (b == nullptr || !b->InHitUfo) return std::nullopt;
        return TrackServices::BossLife{b->BossLife, b->BossMaxLife};
    };
    RunHooks::hideBossRobots = [] {
        if (BossCtl* b = BossCtl::Instance()) b->ReviveHide();
    };
}

}  // namespace powerups
