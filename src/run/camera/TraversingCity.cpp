/*
 * Swaps the track to another city as a character state, in a single coroutine. `Begin` copies the
 * game's transition types, records the city being left, switches the track, moves runner and
 * camera where needed, and then gives control back to the running state. The helpers read
 * whichever city is current, so the same call means the old city before `ChangeToNextCity` and the
 * new one after it.
 */
#include "run/camera/TraversingCity.h"

#include "character/Runner.h"
#include "character/Running.h"
#include "character/view/CharacterRendering.h"
#include "core/DelayInvoke.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "run/CameraEffects.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"
#include "run/track/TrackController.h"

engine::Ref<TraversingCity> TraversingCity::instance_;

void TraversingCity::Awake() { instance_ = engine::Ref<TraversingCity>(this); }

void TraversingCity::Start() { InitState(); }

// The check keeps a destroyed duplicate from unregistering the instance in use.
void TraversingCity::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

// Null is a normal result when there is no world or the scene has no such state.
TraversingCity* TraversingCity::Instance() {
    if (TraversingCity* t = instance_.Get()) return t;
    TraversingCity* found =
        engine::World::CurrentOrNull() ? engine::FindObjectOfType<TraversingCity>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<TraversingCity>(found);
    return found;
}

void TraversingCity::Reflect(engine::FieldList<TraversingCity>& f) {
    f("color", &TraversingCity::color);
    f("fadeUpTime", &TraversingCity::fadeUpTime);
    f("waitTime", &TraversingCity::waitTime);
    f("fadeDownTime", &TraversingCity::fadeDownTime);
    f("cameraCulling", &TraversingCity::cameraCulling);
}

void TraversingCity::InitState() {
    CharacterState::InitState();
    progress = 0;
}

namespace {

// A missing city reads as order 0, so `Begin` treats it just like a city whose order is 0.
int CityOrder(const TrackController& t) {
    const City* c = t.GetCurrentCity();
    return c != nullptr ? c->order : 0;
}

// Has to run before the switch, because it reads the track's current city. Without a current
// sub-scene the earlier sub-order stays as it was.
void StorePreviousCity(TrackController& t) {
    t.SetPreTrackOrder(CityOrder(t));
    if (const SubScene* s = t.GetCurrentSubScene()) t.SetPreTrackSubOrder(s->order);
}

// The runner's view is told whether the city it arrives in allows snow.
void AskForSnow(const TrackController& t) {
    const City* c = t.GetCurrentCity();
    if (CharacterRendering* view = CharacterRendering::Instance())
        view->ActivateSnow(c != nullptr && c->allowSnow);
}

}  // namespace

engine::Routine TraversingCity::Begin() {
    InitState();
    float clock = 0;
    Game* game = Game::Instance();
    TrackController* track = TrackController::Instance();
    IRunner* runner = IRunner::Current();
    if (game == nullptr || track == nullptr || runner == nullptr) {
        // Nothing to traverse with: the run goes on where it is.
        if (game != nullptr && game->running) game->ChangeState(game->running.Get());
        co_return;
    }
    // Copied up front because the routine suspends below; a change to the game's fields during a
    // wait then can't send the later steps down another path.
    const CityTransitionType cur = game->curTransType;
    const CityTransitionType pre = game->preTransType;
    // The transition type's number is itself the city the track is asked for.
    const int target = engine::EnumInt(cur);
    if (cur == CityTransitionType::Boss_Enter) {
        StorePreviousCity(*track);
        track->ChangeToNextCity(target, true);
        game->LayTrackChunks();
        AskForSnow(*track);
    } else {
        // Read before the switch, after which `CityOrder` would give the new city.
        const int leaving = CityOrder(*track);
        if (leaving == 0 || leaving == 4) {
            CameraCulling* flash = cameraCulling.Get();
            // Without a flash of its own this state borrows the shared one. If neither exists, the
            // wait below still takes its full time.
            if (flash == nullptr) flash = CameraCulling::Instance();
            if (flash != nullptr) flash->SetToAndThenBack(color, fadeUpTime, waitTime, fadeDownTime);
            while (clock < fadeUpTime) {
                co_await engine::NextFrame();
                clock += engine::Time::deltaTime();
            }
        }
        StorePreviousCity(*track);
        track->ChangeToNextCity(target, true);
        const int order = CityOrder(*track);
        const bool fromFalling = pre == CityTransitionType::FallingCity_Enter;
        // Arriving in a city of order 0 leaves runner and camera where they are, unless the runner
        // comes from the falling city. In the other cases the camera is reset to the runner's new
        // position, so it must follow the move.
        if (order != 0 || fromFalling) {
            track->SetCharacterPosition(*runner);
            position = runner->RunnerTransform().position();
            if (CharacterCamera* cam = CharacterCamera::Instance())
                cam->Reset(position, engine::Quaternion::Identity(), true);
        }
        if (fromFalling) track->LayRelicToCityPieces();
        game->LayTrackChunks();
        AskForSnow(*track);
        // Read after the move, so the limit fits the runner's new place: at z 1000 it is 1300
        // coming from the falling city, otherwise 1100.
        const float z = runner->RunnerTransform().position().z;
        if (fromFalling)
            track->RemovePieceObstacles(z + 300, false);
        else if (order != 0)
            track->RemovePieceObstacles(z + 100, false);
        // The clock is reused and still holds the fade-up time, which would cut this wait short.
        clock = 0;
        if (pre == CityTransitionType::MainCity_Enter || fromFalling) {
            while (clock < waitTime + 0.2f) {
                co_await engine::NextFrame();
                clock += engine::Time::deltaTime();
            }
        }
    }
    // Out of the main city or the boss into another city: back to the middle lane.
    const bool fromMainOrBoss =
        pre == CityTransitionType::MainCity_Enter || pre == CityTransitionType::Boss_Enter;
    const bool intoMainOrBoss =
        cur == CityTransitionType::MainCity_Enter || cur == CityTransitionType::Boss_Enter;
    if (fromMainOrBoss && !intoMainOrBoss) {
        const float laneLength = Running::Instance() ? Running::Instance()->characterChangeTrackLength : 30;
        // The lane change takes as long as the runner needs for that length: 30 at speed 60 is
        // half a second. A speed of zero gives duration 0 instead of a division by zero.
        const float duration = game->currentSpeed > 0 ? laneLength / game->currentSpeed : 0;
        if (runner->TrackIndex() == 0) runner->ChangeTrack(1, duration);
        if (runner->TrackIndex() == 2) runner->ChangeTrack(-1, duration);
    }
    // The action runs after this state has ended, so it captures nothing and looks the runner up
    // afresh.
    DelayInvoke::delayDo(
        [] {
            if (IRunner* r = IRunner::Current()) {
                engine::Vector3 p = r->RunnerTransform().position();
                if (p.y < 0) {
                    p.y = 10;
                    r->PlaceAt(p);
                }
            }
        },
        1.0f, true);
    if (game->running) game->ChangeState(game->running.Get());
}
