// The run controller's frame driver, touch controls and level speed.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "character/CharacterHooks.h"
#include "core/DebugOverlays.h"
#include "core/GlobalInit.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "engine/Time.h"
#include "run/Game.h"
#include "run/track/TrackController.h"
#include "run/track/TrackPieceController.h"
#include "run/GameStats.h"
#include "run/RunHooks.h"
#include "character/Character.h"
#include "engine/Settings.h"
#include "profile/PlayerInfo.h"

namespace {
constexpr float kDefaultDistancePerMeter = 8;
constexpr float kLowerSkyRate = 0.55f;  // the relic city's sky from the bottom of its shaft
}

// ---------------------------------------------------------------- the late per-frame step

void Game::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    // 1. City scenery: the sky and far background follow the track's city once it exists.
    if (RunHooks::currentCityOrder) {
        const int order = RunHooks::currentCityOrder();
        if (order != curOrder || forceChangeScreenBg) {
            curOrder = order;
            ApplyCityScenery(order);
            forceChangeScreenBg = false;
        }
        StepMineSky(dt);
        if (engine::GameObject* bg = FarBgModel.Get()) {
            if (IRunner* r = IRunner::Current())
                bg->transform().SetPosition({0, 0, r->RunnerTransform().position().z + 900});
        }
    }
    // 2. The resume ramp after a pause: slow motion back up to the scale before the pause.
    const float scale = engine::Time::timeScale();
    if (!_paused && (resuming_ || scale < 0.9f)) {
        const float target = resumeTargetScale_;
        if (!IsInGame.Value()) {
            engine::Time::SetTimeScale(target);
            resuming_ = false;
        } else if (scale < target) {
            float next = scale + engine::Time::unscaledDeltaTime() * resumeSpeed;
            if (next > 0.8f * target) {
                next = target;
                resuming_ = false;
            }
            engine::Time::SetTimeScale(next);
        } else {
            resuming_ = false;
        }
    }
    // 3. Run clock and level speed; both stand still during an in-run purchase and on the
    // tutorial track.
    const bool tutorial =
        RunHooks::isRunningOnTutorialTrack && RunHooks::isRunningOnTutorialTrack();
    if (IS_PURCHASE_RUNNING_INGAME || tutorial) {
        startTime += dt;
        internalStartTime += dt;
    } else {
        currentLevelSpeed =
            Speed(static_cast<float>(engine::Time::time() - internalStartTime), speed);
    }
    // Developer keys, only in a build run with the debug overlay on.
    if (CurrentState() != nullptr && engine::Settings::GetBool("debugOverlay", false))
        HandleDebugControls();
    // 4. One step of the current state's routine. The routine is held aside while it runs, so
    // a switch made from inside it (a fatal hit during the step) drops it only once its step
    // has returned.
    if (currentThread.Valid()) {
        steppingThread_ = std::move(currentThread);
        stepping_ = true;
        switchedWhileStepping_ = false;
        steppingThread_.Step();
        stepping_ = false;
        if (!switchedWhileStepping_) currentThread = std::move(steppingThread_);
        steppingThread_ = StateRoutine();
    }
    // The in-run display asks for the meter score every frame; until it exists the run does.
    if (CurrentState() != nullptr &&
        !(RunHooks::displayCountsScore && RunHooks::displayCountsScore()))
        GameStats::Instance().CalculateScore();
    // 5. The timed power-ups beside the state, while the game runs and a state is current.
    if (!_paused && CurrentState() != nullptr && attachment_) attachment_->Update();
    // 6. Power-up timers.
    GameStats::Instance().UpdatePowerupTimes(dt);
    // 7. The run's seconds.
    gameRunningSeconds += dt;
}

void StateRoutine::Step() {
    if (Done()) return;
    // Whatever the routine yielded: every timed wait reads as over, so it steps once per frame.
    engine::TimeState now = engine::Time::State();
    now.frameCount = std::numeric_limits<int64_t>::max();
    now.time = now.unscaledTime = now.realtimeSinceStartup = std::numeric_limits<double>::max();
    engine::Routine::Step(h_, now);
}

// ---------------------------------------------------------------- speed

float Game::Speed(float t, const SpeedInfo& info) {
    if (t < info.rampUpDuration) {
        if (info.rampUpDuration <= 0) {
            // A ramp without length would divide by zero: its first value, logged.
            GlobalInit::LogError("Game.Speed: rampUpDuration is not positive; using min");
            return info.min;
        }
        return info.min + (info.max - info.min) * t / info.rampUpDuration;
    }
    return info.max;
}

float Game::NormalizedGameSpeed() const {
    return speed.min != 0 ? currentSpeed / speed.min : 1.0f;
}

float Game::SinceLastControllerTime() const {
    return static_cast<float>(engine::Time::time()) - _lastControllerTime;
}

bool Game::HandleTap() {
    wasButtonClicked = false;
    lastTapTime = static_cast<float>(engine::Time::time());
    return false;
}

void Game::HandleDebugControls() {
    using engine::Input;
    using engine::KeyCode;
    if (CurrentState() == nullptr) return;
    if (Input::GetKeyUp(KeyCode::O)) PickFoodBasket();
    if (Input::GetKeyUp(KeyCode::F)) PickupFlypack();
    if (Input::GetKeyUp(KeyCode::B)) {
        if (::Character* c = ::Character::Instance()) c->showSpacePlane(false);
        SetTransitionCityOrder(CityTransitionType::Boss_Enter);
        PickupTransition();
    }
    if (Input::GetKeyUp(KeyCode::N)) {
        PickupTransition();
        Megaheadstart();
        _lastControllerTime = static_cast<float>(engine::Time::time());
    }
    if (Input::GetKeyDown(KeyCode::Q)) {
        PlayerInfo& p = PlayerInfo::Instance();
        p.amountOfKeys(p.amountOfKeys() + 100);
    }
    if (Input::GetKeyDown(KeyCode::E)) {
        PlayerInfo& p = PlayerInfo::Instance();
        p.amountOfCoins(p.amountOfCoins() + 10000);
    }
    // Space would break into a debugger; with none attached it does nothing here.
    struct PowerupKey {
        KeyCode key;
        PropType kind;
    };
    static constexpr PowerupKey kPowerupKeys[] = {
        {KeyCode::S, PropType::supershoes},
        {KeyCode::M, PropType::coinmagnet},
        {KeyCode::W, PropType::doubleMultiplier},
        {KeyCode::D, PropType::doubleCoins},
    };
    GameStats& counts = GameStats::Instance();
    for (const PowerupKey& k : kPowerupKeys) {
        if (!Input::GetKeyDown(k.key)) continue;
        switch (k.kind) {
            case PropType::supershoes:
                counts.superShoesPickups(counts.superShoesPickups() + 1);
                break;
            case PropType::coinmagnet:
                counts.coinMagnetsPickups(counts.coinMagnetsPickups() + 1);
                break;
            case PropType::doubleMultiplier:
                counts.doubleMultiplierPickups(counts.doubleMultiplierPickups() + 1);
                break;
            default:
                counts.doubleCoinsPickups(counts.doubleCoinsPickups() + 1);
                break;
        }
        if (RunHooks::addPowerupAttachment) RunHooks::addPowerupAttachment(k.kind);
    }
    if (Input::GetKeyDown(KeyCode::X)) {
        StopAllAttachment();
        counts.ClearPowerups();
    }
    struct SwipeKey {
        KeyCode key;
        SwipeDir dir;
    };
    static constexpr SwipeKey kSwipeKeys[] = {
        {KeyCode::LeftArrow, SwipeDir::Left},
        {KeyCode::RightArrow, SwipeDir::Right},
        {KeyCode::UpArrow, SwipeDir::Up},
        {KeyCode::DownArrow, SwipeDir::Down},
    };
    for (const SwipeKey& k : kSwipeKeys) {
        if (!Input::GetKeyDown(k.key)) continue;
        if (k.dir == curNoSwipeDir) return;  // a forbidden direction ends the keys of this frame
        if (CharacterState* s = CurrentState()) s->HandleSwipe(k.dir, false);
    }
    if (Input::GetKeyDown(KeyCode::F12)) {
        if (CharacterState* s = CurrentState()) s->HandleDoubleTap();
    }
    if (Input::GetKeyUp(KeyCode::P)) ExportRunnerMesh();
}

bool Game::ExportRunnerMesh() {
    IRunner* r = IRunner::Current();
    if (r == nullptr) return false;
    // The runner's first drawn part, depth first: its figure's body.
    std::vector<engine::MeshRenderer*> parts;
    r->RunnerTransform().gameObject().GetComponentsInChildren(parts);
    const engine::MeshRenderer* part = nullptr;
    for (const engine::MeshRenderer* p : parts)
        if (p->mesh()) {
            part = p;
            break;
        }
    if (part == nullptr) {
        GlobalInit::LogError("ExportRunnerMesh: the runner has no mesh to export");
        return false;
    }
    // The exporter reads a mesh filter: a passing object carries the part's mesh under its name.
    engine::World& world = engine::World::Current();
    engine::GameObject* carrier = world.CreateObject(part->gameObject().name());
    auto* filter = carrier->AddComponent<engine::MeshFilter>();
    filter->SetMesh(part->mesh());
    const bool written = ObjExporter::MeshToFile(*filter, kRunnerMeshFile, 1.0f);
    world.Destroy(carrier);
    GlobalInit::Log(std::string(written ? "ExportRunnerMesh: wrote " : "ExportRunnerMesh: failed ") +
                    kRunnerMeshFile);
    return written;
}

float Game::timeScale() const {
    return engine::Time::timeScale();
}

void Game::timeScale(float value) {
    engine::Time::SetTimeScale(value > 0.8f ? 1.0f : value);
}

// ---------------------------------------------------------------- track and meters

void Game::LayTrackChunks() {
    IRunner* r = IRunner::Current();
    const float z = r != nullptr ? r->RunnerTransform().position().z : 0;
    if (RunHooks::changeBackgroundMusic) RunHooks::changeBackgroundMusic(z);
    if (RunHooks::layTrackPieces) RunHooks::layTrackPieces(z);
}

void Game::UpdateMeters() {
    IRunner* r = IRunner::Current();
    const float z = r != nullptr ? r->RunnerTransform().position().z : 0;
    float perMeter = distancePerMeter;
    if (!(perMeter > 0) || !std::isfinite(perMeter)) {
        // Meters divided by zero would be infinite and could not be counted: the default
        // length of a meter, logged.
        GlobalInit::LogError("Game.UpdateMeters: distancePerMeter is not positive; using 8");
        perMeter = kDefaultDistancePerMeter;
    }
    GameStats& s = GameStats::Instance();
    s.meters = std::ceil(s.curveTotalRunMeters + z / perMeter);
}

void Game::UpdateCurvedWayMeters(float curvedMeters) {
    GameStats& s = GameStats::Instance();
    s.meters += curvedMeters;
    s.curveTotalRunMeters += curvedMeters;
}

// ---------------------------------------------------------------- touch controls

void Game::HandleControls() {
    if (SettingsIsInPause) return;
    if (isPauseOutctl) {
        isPauseOutctl = false;
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (doubleTapDelay <= 0) {
        doubleTapDelay = 0;
        touchCount = 0;
    } else {
        doubleTapDelay -= dt;
    }
    const int touches = engine::Input::touchCount();
    if (!((!_paused && touches > 0) || (InTutorialPause && touches > 0))) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    const float now = InTutorialPause ? static_cast<float>(engine::Time::realtimeSinceStartup())
                                      : static_cast<float>(engine::Time::time());
    const engine::Vector3 at(touch.position.x, touch.position.y, 0);
    CharacterState* state = CurrentState();
    if (touch.phase == engine::TouchPhase::Began) {
        currentSwipe = Swipe{at, at, now, now};
        hasSwipe = true;
        if (touchCount == 0) {
            touchCount = 1;
            doubleTapDelay = 0.25f;
        } else {
            touchCount += 1;
            if (touchCount == 2) {
                if (state != nullptr) state->HandleDoubleTap();
                touchCount = 0;
            }
        }
    }
    if (touch.phase == engine::TouchPhase::Moved) {
        delta = delta + touch.deltaPosition;
        if (delta.x * delta.x + delta.y * delta.y > 0.1f) touchCount = 0;
    }
    const bool moveOrEnd = touch.phase == engine::TouchPhase::Moved ||
                           touch.phase == engine::TouchPhase::Ended ||
                           touch.phase == engine::TouchPhase::Canceled;
    if (moveOrEnd && hasSwipe) {
        if (touch.phase == engine::TouchPhase::Ended) delta = {};
        currentSwipe.endTime = now;
        currentSwipe.end = at;
        const SwipeDir d = AnalyzeSwipe(currentSwipe);
        if (d != SwipeDir::None) {
            // Recognised while the finger is still down: a touch yields at most one swipe.
            if (CharacterState* s = CurrentState()) {
                s->HandleSwipe(d, false);
                _lastControllerTime = now;
            }
            hasSwipe = false;
        }
    }
    if (touch.phase == engine::TouchPhase::Ended && hasSwipe) {
        currentSwipe.endTime = now;
        currentSwipe.end = at;
        if (AnalyzeSwipe(currentSwipe) == SwipeDir::None && CurrentState() != nullptr) {
            // A tap; taps are not sent to the state.
            HandleTap();
            _lastControllerTime = now;
        }
        hasSwipe = false;
    }
}

SwipeDir Game::AnalyzeSwipe(const Swipe& s) const {
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return SwipeDir::None;
    const engine::Vector3 a = cam->ScreenToWorldPoint(engine::Vector3(s.start.x, s.start.y, 2));
    const engine::Vector3 b = cam->ScreenToWorldPoint(engine::Vector3(s.end.x, s.end.y, 2));
    const engine::Vector3 w = b - a;
    if (std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z) < swipe.distanceMin) return SwipeDir::None;
    const float vx = s.end.x - s.start.x;
    const float vy = s.end.y - s.start.y;
    // Up, down, left, right in this order; a later one wins only when strictly greater, so
    // exact ties go to the earlier direction.
    const float dots[4] = {vy, -vy, -vx, vx};
    const SwipeDir dirs[4] = {SwipeDir::Up, SwipeDir::Down, SwipeDir::Left, SwipeDir::Right};
    float best = 0;
    SwipeDir result = SwipeDir::None;
    for (int i = 0; i < 4; ++i) {
        if (dots[i] > best) {
            best = dots[i];
            result = dirs[i];
        }
    }
    if (result == curNoSwipeDir) return SwipeDir::None;
    return result;
}

// ---------------------------------------------------------------- city scenery

void Game::CheckScreenBgModelActive(int secenOrder, int childIndex) {
    engine::GameObject* bg = FarBgModel.Get();
    if (bg == nullptr) return;
    const auto& children = bg->transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        engine::GameObject& child = children[i]->gameObject();
        child.SetActive(static_cast<int>(i) == secenOrder);
        if (childIndex == -1 || static_cast<int>(i) != secenOrder) continue;
        const auto& grand = child.transform().children();
        for (size_t j = 0; j < grand.size(); ++j)
            grand[j]->gameObject().SetActive(static_cast<int>(j) == childIndex);
    }
}

void Game::StepMineSky(float dt) {
    if (mineSkyClock_ < 0) return;
    mineSkyClock_ += dt;
    const float rate = 1 - std::min(mineSkyClock_, 1.0f);
    if (TrackController* t = TrackController::Instance()) t->ApplyMineSky(rate);
    if (rate <= 0) mineSkyClock_ = -1;
}

void Game::ApplyCityScenery(int order) {
    if (order != 2) {
        mineSkyShown_ = false;
        mineSkyClock_ = -1;
    }
    // The sky: the city's own at full rate (the main city's for the boss and the forest city,
    // the wall city keeps the sky it has).
    TrackController* t = TrackController::Instance();
    const auto sky = [t](int cityOrder, float rate = 1) {
        if (t == nullptr) return;
        for (const auto& [name, ref] : t->tracks())
            if (Track* track = ref.Get(); track != nullptr && track->HasCity() &&
                                          track->city().order == cityOrder) {
                track->ApplySky(rate);
                return;
            }
    };
    switch (order) {
        case 0: sky(0); CheckScreenBgModelActive(0, -1); break;
        case 1: sky(0); CheckScreenBgModelActive(1, -1); break;
        case 2:
            if (CharacterHooks::mineCarRiding && CharacterHooks::mineCarRiding()) {
                // Boarded just now: a second's blend into the mine; else the mine's sky at once.
                if (!mineSkyShown_) {
                    mineSkyShown_ = true;
                    mineSkyClock_ = forceChangeScreenBg ? 0.0f : -1.0f;
                    if (mineSkyClock_ < 0 && t != nullptr) t->ApplyMineSky(0);
                }
            } else {
                mineSkyShown_ = false;
                mineSkyClock_ = -1;
                sky(2);
            }
            CheckScreenBgModelActive(2, -1);
            break;
        case 3: sky(3); CheckScreenBgModelActive(3, -1); break;
        case 4:
            // The relic city seen from above, or from the bottom of its shaft in a falling run.
            if (TrackServices::fallingRunActive && TrackServices::fallingRunActive()) {
                sky(4, kLowerSkyRate);
                CheckScreenBgModelActive(4, 0);
            } else {
                sky(4);
                CheckScreenBgModelActive(4, 1);
            }
            break;
        case 5: sky(0); CheckScreenBgModelActive(0, -1); break;
        case 6: CheckScreenBgModelActive(5, -1); break;
        default: sky(0); break;
    }
}
