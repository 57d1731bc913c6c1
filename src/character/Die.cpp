/*
 * Plays the end of a run as one step routine: the hit settles under the camera, a revive may be
 * offered and its answer awaited, then the game over starts. The phases share the clock time_,
 * which CameraPass advances while settling and the offer step advances by hand, so it is reset
 * between them. The final trigger runs in a second routine beside Begin.
 */
#include "character/Die.h"

#include <cmath>

#include "core/GlobalInit.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"
#include "run/RunHooks.h"
#include "run/TasksManager.h"

engine::Ref<Die> Die::instance_;

namespace {
constexpr float kSettleSeconds = 0.5f;  // the drop's longest fall and each camera phase
constexpr float kRopeSeconds = 2;       // the rope shown before the offer
constexpr int kTutorialEndStep = 18;
}  // namespace

void Die::Reflect(engine::FieldList<Die>& f) {
    f("waitTimeBeforeScreen", &Die::waitTimeBeforeScreen)("RelayTimes", &Die::RelayTimes);
}

void Die::Awake() {
    instance_ = engine::Ref<Die>(this);
}

void Die::OnDestroy() {
    // Awake lets the newest object take the slot, so an older one being destroyed must not empty
    // it.
    if (instance_.Get() == this) instance_.Reset();
}

Die* Die::Instance() {
    if (Die* d = instance_.Get()) return d;
    Die* found = engine::World::CurrentOrNull() ? engine::FindObjectOfType<Die>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<Die>(found);
    return found;
}

void Die::InitState() {
    // Begin runs this on every entry; a skip left from an earlier death would otherwise end the
    // new offer at once.
    skipRevive_ = false;
    isShowHelpMe_ = false;
    time_ = 0;
}

void Die::CameraPass() {
    const float dt = engine::Time::deltaTime();
    // The settling loops end only through this sum, so it advances even when there is no camera or
    // runner.
    time_ += dt;
    IRunner* r = IRunner::Current();
    if (CharacterCamera* cam = CharacterCamera::Current(); cam != nullptr && r != nullptr)
        cam->UpdatePosition(r->RunnerTransform().position(), engine::Quaternion::Identity(), dt,
                            true);
}

bool Die::PlayerLetGo() const {
    if (engine::Input::GetMouseButtonUp(0)) return true;
    if (engine::Input::touchCount() == 0) return false;
    const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

engine::Routine Die::Begin() {
    InitState();
    Game* game = Game::Instance();
    // The speed stays as it was at the hit: no state moves the runner now, and the revive
    // clears a stretch of track by it.
    const CriticalHitType hit = game != nullptr ? game->HitType() : CriticalHitType::Train;
    IRunner* runner = IRunner::Current();
    // This hit skips the drop and both camera phases and reaches the offer step after one frame.
    if (hit == CriticalHitType::MovingTrain) {
        co_await engine::NextFrame();
    } else {
        if (hit == CriticalHitType::FallIntoWater) {
            TasksManager::Instance().PlayerDidThis(MissionType::FallIntoWaterDie, 1);
            while (time_ < kSettleSeconds) {
                CameraPass();
                co_await engine::NextFrame();
            }
        } else {
            while (runner != nullptr && !runner->IsGrounded() && time_ < kSettleSeconds) {
                runner->MoveWithGravity();
                CameraPass();
                co_await engine::NextFrame();
                // Fetched again after each yield, because the runner may have gone meanwhile; null
                // ends the loop.
                runner = IRunner::Current();
            }
        }
        // Gives the second camera phase its own half second. With steps of 0.125 s, the pass below
        // counts 0.125 and the loop adds three more to reach 0.5.
        time_ = 0;
        CameraPass();
        co_await engine::NextFrame();
        while (time_ < kSettleSeconds) {
            CameraPass();
            co_await engine::NextFrame();
        }
    }

    // The offer step.
    game = Game::Instance();
    // Whole seconds only: a run of 83.9 s reports 83.
    const int seconds = game != nullptr ? static_cast<int>(std::floor(game->GetDuration())) : 0;
    TasksManager::Instance().PlayerDidThis(MissionType::TimeDeath, seconds);
    // When set, both the offer and the wait before the game over are skipped.
    bool gameOverNow = Game::pause2GameOver;
    if (!gameOverNow) {
        const int used = RunHooks::reviveKeysUsedInRun ? RunHooks::reviveKeysUsedInRun() : 0;
        const int bound = LocalDB::GetTutorialStep() < kTutorialEndStep ? kMaxReviveKeysInTutorial
                                                                        : kMaxReviveKeys;
        // Without anything to show the offer, no offer is made: the run goes on to its end.
        isShowHelpMe_ = used < bound && static_cast<bool>(RunHooks::offerRevive);
        time_ = 0;
        // The comparison is strict, so a run that has used exactly its bound of keys gets no
        // offer.
        if (isShowHelpMe_) {
            // The rope of the revive; its picture belongs to the shark run's line.
            while (true) {
                co_await engine::NextFrame();
                time_ += engine::Time::deltaTime();
                if (time_ >= kRopeSeconds) break;
            }
            time_ = 0;
            if (!RunHooks::offerRevive()) {
                GlobalInit::Log("Die: the revive offer could not be shown; the run ends");
                // Clearing the flag keeps the routine out of the open-ended wait below, which
                // nobody could answer.
                isShowHelpMe_ = false;
            }
        }
        // Runs with or without an offer; a release or a skip cuts it short.
        while (time_ < waitTimeBeforeScreen && !PlayerLetGo() && !skipRevive_) {
            time_ += engine::Time::deltaTime();
            co_await engine::NextFrame();
        }
        if (isShowHelpMe_) {
            // No time limit: the routine passes here only once skipRevive_ is set, and a change of
            // state drops it mid-wait.
            while (!skipRevive_)
                co_await engine::NextFrame();
        }
    }

    // The game over.
    game = Game::Instance();
    if (game != nullptr) game->NormalPlayerRunDuration();
    // That routine yields once before GameOverTriggered, while this one yields twice before
    // opening the top menu.
    StartRoutine(DelayGameOverScreen());
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (Game* g = Game::Instance()) {
        g->StartTopMenu();
        g->UM_OnRunDuration();
    }
}

engine::Routine Die::DelayGameOverScreen() {
    if (Self::PlayerPrefsSelfSelf::GetInt("IsNewPlayerStatus", 0) == 1) {
        if (Game* g = Game::Instance()) g->NewPlayerRunDuration();
        // Moving from 1 to 2 makes the new-player duration a one-time report; later deaths skip
        // this block.
        Self::PlayerPrefsSelfSelf::SetInt("IsNewPlayerStatus", 2);
    }
    co_await engine::NextFrame();
    if (Game* g = Game::Instance()) g->GameOverTriggered();
}
