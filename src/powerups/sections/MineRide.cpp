#include <memory>

#include "character/CharacterHooks.h"
#include "character/view/CharacterRendering.h"
#include "powerups/PowerupHooks.h"
#include "powerups/sections/MineCar.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/RunHooks.h"
#include "run/camera/Tunnel.h"
#include "run/track/TrackController.h"

namespace {
// The mine's bound jump from `position` to the pad's landing point.
void StartMineBoundJump(Game& g, MineBoundJump& j, const BoundJumpData& d,
                        engine::Vector3 position) {
    j.SetBoundJumpData(d.jumpHeight, d.jumpDistance, d.totalDistance, position, d.IsOutCtl,
                       d.curJumpSpeed, d.EndPos, d.EndTrans);
    g.ChangeState(&j);
}
}  // namespace

void InstallMineRide() {
    PowerupHooks::mineCar = []() -> ICharacterAttachment* { return &MineCar::Instance(); };
    // The pad's throw: from the runner's x and z at the pad's height, to the pad's landing point.
    PowerupHooks::pickupMineBound = [](const BoundJumpData& d) {
        Game* g = Game::Instance();
        MineBoundJump* j = MineBoundJump::Instance();
        IRunner* r = IRunner::Current();
        if (g == nullptr || j == nullptr || r == nullptr) return;
        const engine::Vector3 at = r->RunnerTransform().position();
        GameStats& stats = GameStats::Instance();
        stats.powerJumperPickups(stats.powerJumperPickups() + 1);
        StartMineBoundJump(*g, *j, d, engine::Vector3(at.x, d.startY, at.z));
    };
    CharacterHooks::mineCarRiding = [] { return MineCar::InMinCar(); };
    // The mine's exit zone blends the mine's sky back into the west city's.
    Tunnel::mineSky = [](float rate) {
        if (TrackController* t = TrackController::Instance()) t->ApplyMineSky(rate);
    };
    // A run that ends, one that starts, and the way back to the menu: no cart.
    // (The run controller makes its attachments once at start-up: its events are there then.)
    RunHooks::makeAttachments = [make = RunHooks::makeAttachments]() {
        if (Game* g = Game::Instance()) {
            MineCar* car = &MineCar::Instance();
            g->OnRunCompleted.AddKeyed(car, [](GameStats&) { MineCar::SetInMinCar(false); });
            // A run starts outside a cart, and one left for the menu leaves it (a ride cut
            // short by a world torn down must not carry into the next game).
            g->IsInGame.OnChange.AddKeyed(car, [](bool) { MineCar::SetInMinCar(false); });
        }
        return make ? make() : std::unique_ptr<IRunAttachments>();
    };
    // The runner's view answers the ride's events with the cart's clips.
    CharacterRendering::OnInitialized.AddKeyed(&MineCar::Instance(), [](CharacterRendering& view) {
        const engine::Ref<CharacterRendering> ref(&view);
        auto on = [&view, ref](engine::Event<>& e, void (CharacterRendering::*handler)()) {
            e.AddKeyed(&view, [ref, handler] {
                if (CharacterRendering* v = ref.Get()) (v->*handler)();
            });
        };
        MineCar& car = MineCar::Instance();
        on(car.OnMineCarStart, &CharacterRendering::OnMineCarStart);
        on(car.OnMineCarStop, &CharacterRendering::OnMineCarStop);
        if (MineBoundJump* j = MineBoundJump::Instance()) {
            on(j->OnMineBoundStart, &CharacterRendering::OnMineBoundStart);
            on(j->OnMineBoundStop, &CharacterRendering::OnMineBoundStop);
        }
    });
}
