/*
 * Carries the runner through a boosted stretch in two phases: full extra speed first, then a fade
 * back to the run's own speed. Begin drives both with one shared step that moves the runner,
 * camera, meters and track once per frame. extraSpeed holds the boost of the current frame and
 * isActive marks a stretch under way; both are cleared however the routine ends. A finished
 * stretch raises OnStop and hands over to Running.
 */
#include "powerups/sections/SpeedUp.h"

#include <algorithm>

#include "character/Character.h"
#include "engine/CurveField.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "powerups/sections/SectionSteps.h"

engine::Ref<SpeedUp> SpeedUp::instance_;

void SpeedUp::Reflect(engine::FieldList<SpeedUp>& f) {
    f("characterChangeTrackLength", &SpeedUp::characterChangeTrackLength)(
        "speedCurve", &SpeedUp::speedCurve)("maxSpeed", &SpeedUp::maxSpeed)(
        "speedupAheadDuration", &SpeedUp::speedupAheadDuration)(
        "totalDuration", &SpeedUp::totalDuration)("overdriveDuration",
                                                  &SpeedUp::overdriveDuration);
}

void SpeedUp::Awake() {
    instance_ = engine::Ref<SpeedUp>(this);
    // The extra speed fades out smoothly from full to none.
    if (speedCurve.length() == 0) {
        speedCurve.AddKey(engine::Keyframe{0, 1, 0, 0});
        speedCurve.AddKey(engine::Keyframe{1, 0, 0, 0});
    }
}

void SpeedUp::Start() {
    if (Game* g = Game::Instance()) {
        game_ = engine::Ref<Game>(g);
        g->OnStageMenuSequence.AddKeyed(this, [this] { HandleOnStageMenu(); });
    }
}

void SpeedUp::OnDestroy() {
    if (Game* g = game_.Get()) g->OnStageMenuSequence.RemoveKey(this);
    // Cleared only when it still points here, so a newer instance that has already registered
    // itself stays in place.
    if (instance_.Get() == this) instance_.Reset();
}

SpeedUp* SpeedUp::Instance() {
    if (SpeedUp* s = instance_.Get()) return s;
    SpeedUp* found = engine::World::CurrentOrNull() ? engine::FindObjectOfType<SpeedUp>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<SpeedUp>(found);
    return found;
}

// The ratio counts from the entry, not from the start of the fade. With the built-in curve and the
// default times, t = 1 gives 1 / 2.5 = 0.4, a factor of about 0.65 and so about 78 of the 120. A
// total of 0 or below reads the curve's end instead of dividing by it.
float SpeedUp::FadeSpeedAt(float t) const {
    const float ratio = totalDuration > 0 ? t / totalDuration : 1;
    return speedCurve.Evaluate(ratio) * maxSpeed;
}

void SpeedUp::HandleSwipe(SwipeDir dir, bool withoutCtl) {
    if (TutorialTakesSwipe(dir, withoutCtl)) return;
    SwipeChangesLane(dir, characterChangeTrackLength);
}

engine::Routine SpeedUp::Begin() {
    Game* game = Game::Instance();
    IRunner* runner = IRunner::Current();
    if (game == nullptr || runner == nullptr) co_return;
    isActive = true;
    // Handed straight to a pad, rope or runway met inside it, the stretch is over too: without
    // this it would stay active and refuse every later "Speedup" zone of the run.
    struct Over {
        SpeedUp* s;
        ~Over() {
            s->isActive = false;
            s->extraSpeed = 0;
        }
    } over{this};
    Character* c = Character::Instance();
    if (c != nullptr) {
        c->inAirJump = false;
        c->isJumping = false;
        c->isFalling = false;
    }
    if (runner->IsStumbling()) runner->StopStumble();
    OnStart.Invoke();
    extraSpeed = maxSpeed;
    sections::CameraTransition(CameraFollowMode::SpeedUp, speedupAheadDuration);
    float t = 0;
    auto step = [&] {
        game->HandleControls();
        sections::StepForward(*game, *runner, game->currentSpeed + extraSpeed,
                              [](float) { return 0.0f; });
        sections::CameraFollow(runner->RunnerTransform().position());
        game->UpdateMeters();
        game->LayTrackChunks();
        t += engine::Time::deltaTime();
    };
    // The zone can hold the boost past speedupAheadDuration, but leaving it early can't shorten
    // that time. Without a Character only the time counts. If t has already reached totalDuration
    // here, the fade loop below is skipped.
    while ((c != nullptr && c->IsInspeedup()) || t < speedupAheadDuration) {
        step();
        co_await engine::NextFrame();
    }
    sections::CameraTransition(CameraFollowMode::SpeedDown,
                               std::max(totalDuration - speedupAheadDuration, 0.0f));
    while (t < totalDuration) {
        extraSpeed = FadeSpeedAt(t);
        step();
        co_await engine::NextFrame();
    }
    // Cleared before OnStop, so a listener that reads either field already finds the stretch over.
    isActive = false;
    extraSpeed = 0;
    OnStop.Invoke();
    game->ChangeState(game->GetRunning());
}
