// A test stand-in for the transition pickup a city change piece carries (a powerups type the run
// library's tests do not have): it touches the piece when the runner is halfway along it, as
// the pickup would, so the city traversal takes the run into the next city.
#pragma once

#include "character/Runner.h"
#include "engine/Component.h"
#include "run/Game.h"
#include "run/track/TrackController.h"
#include "run/track/TrackPiece.h"

namespace runtest {

class TransitionToucher : public engine::Component {
public:
    void Update() override {
        TrackController* t = TrackController::AwakeInstance();
        Game* g = Game::AwakeInstance();
        IRunner* r = IRunner::Current();
        if (t == nullptr || g == nullptr || r == nullptr || !g->IsInRunningMode()) return;
        const float z = r->RunnerTransform().position().z;
        for (TrackPiece* p : t->activePieces()) {
            const float start = p->transform().position().z;
            if (p->trackPieceType != TrackPieceType::CityTransition || z < start + p->zSize / 2 ||
                z > start + p->zSize || start == touchedAt)
                continue;
            touchedAt = start;
            const TransCityType* c = p->GetComponent<TransCityType>();
            g->SetTransitionCityOrder(c ? c->curType : CityTransitionType::MainCity_Enter);
            g->PickupTransition();
            return;
        }
    }
    float touchedAt = -1;
};


}  // namespace runtest
