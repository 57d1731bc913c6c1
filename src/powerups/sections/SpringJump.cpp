/*
 * Flies the runner along one arc over the track, with coin rows on the way and a reward box past
 * the landing point. Start builds the box and its weighted draw table once; each Begin places the
 * coins, shows the box with one drawn pickup and then moves the runner frame by frame. EndSpring
 * is the regular way out, reached at the end of the arc or from a downward swipe, and it undoes
 * what Begin switched off. Coins and box are cleared by RemovePickups, a routine of its own that
 * keeps going after the jump is over.
 */
#include "powerups/sections/SpringJump.h"

#include <algorithm>

#include "character/Character.h"
#include "core/GlobalInit.h"
#include "engine/CurveField.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "definitions/Upgrades.h"
#include "engine/Template.h"
#include "powerups/pickups/TrackPickup.h"
#include "powerups/sections/SectionMath.h"
#include "powerups/sections/SectionSteps.h"
#include "run/GameStats.h"
#include "run/objects/CoinPatterns.h"

engine::Ref<SpringJump> SpringJump::instance_;

void SpringJump::Reflect(engine::FieldList<SpringJump>& f) {
    f("jumpHeight", &SpringJump::jumpHeight)("jumpCurve", &SpringJump::jumpCurve)(
        "jumpDistance", &SpringJump::jumpDistance)("characterChangeTrackLength",
                                                   &SpringJump::characterChangeTrackLength)(
        "fadeInPosition", &SpringJump::fadeInPosition)("hangtimePosition",
                                                       &SpringJump::hangtimePosition)(
        "rows", &SpringJump::rows)("startRowPosition", &SpringJump::startRowPosition)(
        "endRowPosition", &SpringJump::endRowPosition)("mysteryBoxPrefab",
                                                       &SpringJump::mysteryBoxPrefab)(
        "weightList", &SpringJump::weightList);
}

// With pickups A, B, A and weights A 2, B 1 the table is 0, 0, 2, 2, 1: pickups that share a name
// each get the full weight. An entry whose name matches no pickup adds nothing.
std::vector<int> SpringRewardTable(const std::vector<std::string>& pickups,
                                   const std::vector<std::pair<std::string, int>>& weights,
                                   bool* badWeight) {
    std::vector<int> table;
    for (const auto& [name, weight] : weights) {
        // The flag is only ever raised, never lowered, so the caller must set it to false
        // beforehand.
        if (weight < 0 && badWeight != nullptr) *badWeight = true;
        if (weight <= 0) continue;
        for (size_t i = 0; i < pickups.size(); ++i)
            if (pickups[i] == name) table.insert(table.end(), static_cast<size_t>(weight), int(i));
    }
    return table;
}

int SpringRewardPick(const std::vector<int>& table, int idx, int pickupCount) {
    if (idx >= 0 && static_cast<size_t>(idx) < table.size()) return table[size_t(idx)];
    return pickupCount > 0 ? 0 : -1;
}

void SpringJump::Awake() {
    instance_ = engine::Ref<SpringJump>(this);
}

void SpringJump::OnDestroy() {
    if (Game* g = game_.Get()) g->OnStageMenuSequence.RemoveKey(this);
    // The box is this component's own copy of the template and goes away with it.
    if (engine::GameObject* b = box_.Get()) engine::Destroy(b);
    if (instance_.Get() == this) instance_.Reset();
}

void SpringJump::Start() {
    if (Game* g = Game::Instance()) {
        game_ = engine::Ref<Game>(g);
        g->OnStageMenuSequence.AddKeyed(this, [this] { HandleOnStageMenu(); });
    }
    BuildRewardBox();
}

void SpringJump::BuildRewardBox() {
    // A box that still exists is kept; building again would append to pickupPropList a second
    // time.
    if (mysteryBoxPrefab.empty() || box_.Get() != nullptr) return;
    engine::GameObject* copy = mysteryBoxPrefab.Instantiate();
    if (copy == nullptr) return;  // logged by the template loader
    copy->transform().SetPosition(engine::Vector3(0, -200, 0));
    box_ = engine::Ref<engine::GameObject>(copy);
    std::vector<std::string> names;
    std::vector<TrackPickup*> found;
    copy->GetComponentsInChildren<TrackPickup>(found, true);
    // Both lists grow together, so an index into names, and with it each entry of the draw table,
    // is also an index into pickupPropList.
    for (TrackPickup* p : found) {
        pickupPropList.emplace_back(p);
        names.push_back(p->gameObject().name());
    }
    std::vector<std::pair<std::string, int>> weights;
    for (const pickupWeight& w : weightList) {
        // A kind without an upgrade entry weighs 0 and therefore never enters the table.
        const Upgrade* u = Upgrades::Get(w.type);
        weights.emplace_back(w.pickupName, u != nullptr ? u->spawnProbability : 0);
    }
    bool bad = false;
    weightedList = SpringRewardTable(names, weights, &bad);
    if (bad)
        GlobalInit::LogError("SpringJump: a reward weight below 0 in the upgrade table counts 0");
    if (weightedList.empty())
        GlobalInit::LogError("SpringJump: the reward box has no weighted pickup; it offers its "
                             "first one");
    copy->SetActive(false);
}

void SpringJump::HandleOnStageMenu() {
    if (engine::GameObject* b = box_.Get()) b->SetActive(false);
}

// The box stands 20 past the end of the arc, at the arc's height there, which is 0 with the
// built-in parabola. For a jump from z 1000 over 800 that is z 1820, still ahead of the point at
// 1900 where RemovePickups hides it.
void SpringJump::ShowRewardBox(float x, float endZ) {
    engine::GameObject* b = box_.Get();
    if (b == nullptr || !willShowPickup) return;
    b->transform().SetPosition(engine::Vector3(x, HeightFactor(1) * jumpHeight, endZ + 20));
    b->SetActive(true);
    const int n = static_cast<int>(pickupPropList.size());
    const int idx = engine::Random::Range(0, static_cast<int>(weightedList.size()));
    // No index fits an empty table, so in that case this logs at every jump and the pick below
    // falls back to the first pickup.
    if (static_cast<size_t>(idx) >= weightedList.size()) {
        GlobalInit::LogError("Generate SpringJump pickup prop ERROR,  randomNum: " +
                             std::to_string(idx) +
                             ", len: " + std::to_string(weightedList.size()));
        GlobalInit::LogError("randomedObj is Null? True");
    }
    const int chosen = SpringRewardPick(weightedList, idx, n);
    // All are switched off first, which leaves just the chosen one on whatever the previous jump
    // showed.
    for (const auto& p : pickupPropList)
        if (TrackPickup* tp = p.Get()) tp->Deactivate();
    if (chosen >= 0)
        if (TrackPickup* tp = pickupPropList[size_t(chosen)].Get()) tp->Activate();
}

// Waits until the runner is 100 past the end of the arc, so a jump cut short by a swipe keeps its
// coins and box until the runner has passed them. A runner that no longer exists ends the wait
// too.
engine::Routine SpringJump::RemovePickups(float endZ) {
    for (;;) {
        IRunner* r = IRunner::Current();
        if (r == nullptr || !(r->RunnerTransform().position().z < endZ + 100)) break;
        co_await engine::NextFrame();
    }
    JumpCoinsManager::Instance().ReleaseCoins();
    if (engine::GameObject* b = box_.Get()) b->SetActive(false);
    // Every pickup object of the box shows again for the next jump.
    for (const auto& p : pickupPropList)
        if (TrackPickup* tp = p.Get()) tp->gameObject().SetActive(true);
}

SpringJump* SpringJump::Instance() {
    if (SpringJump* s = instance_.Get()) return s;
    SpringJump* found =
        engine::World::CurrentOrNull() ? engine::FindObjectOfType<SpringJump>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<SpringJump>(found);
    return found;
}

float SpringJump::HeightFactor(float t) const {
    if (jumpCurve.length() == 0) return sections::SpringHeightFactor(t);
    return jumpCurve.Evaluate(t);
}

void SpringJump::CheckSettings() {
    // The test is written so that a NaN setting also takes its default. warned_ is shared by all
    // the settings: one message is logged for the component's lifetime, while every bad value is
    // still replaced.
    auto fix = [this](auto& value, auto fallback, const char* name) {
        if (value > 0) return;
        if (!warned_)
            GlobalInit::LogError(std::string("SpringJump: ") + name + " " +
                                 std::to_string(value) + " is not above 0; using " +
                                 std::to_string(fallback));
        warned_ = true;
        value = fallback;
    };
    fix(jumpDistance, 800.0f, "jumpDistance");
    fix(jumpHeight, 95.0f, "jumpHeight");
    fix(rows, 5, "rows");
    // 0 turns off the blend at take-off in Begin.
    if (!(fadeInPosition >= 0)) fadeInPosition = 0;
}

void SpringJump::HandleSwipe(SwipeDir dir, bool withoutCtl) {
    if (TutorialTakesSwipe(dir, withoutCtl)) return;
    SwipeChangesLane(dir, characterChangeTrackLength);
    // The jump is ended first so that the roll begins with Running already current. Begin notices
    // the changed state after HandleControls and stops.
    if (dir == SwipeDir::Down) {
        EndSpring();
        if (IRunner* r = IRunner::Current()) r->Roll();
    }
}

// Only marks the jump as over and tells the listeners. Unlike EndSpring it leaves the state, the
// runner's collisions and the paused attachments as they are, and an EndSpring that follows it
// does nothing.
void SpringJump::Stop() {
    isActive = false;
    OnStop.Invoke();
}

void SpringJump::EndSpring() {
    Game* game = Game::Instance();
    if (!isActive || game == nullptr) return;
    // Cleared before the event, so a listener that calls EndSpring again returns at once.
    isActive = false;
    OnStop.Invoke();
    sections::RunnerCollisions(true);
    // Set before the state change so that Running can already read it when it takes over.
    if (Running* running = game->GetRunning()) running->transitionFromPogostick = true;
    game->ChangeState(game->GetRunning());
    sections::SetRunnerFall(0);
    if (IRunAttachments* a = game->Attachment()) a->Resume();
    reachedHangtime = false;
}

engine::Routine SpringJump::Begin() {
    Game* game = Game::Instance();
    IRunner* runner = IRunner::Current();
    if (game == nullptr || runner == nullptr) co_return;
    // Must come before the arithmetic below, which divides by rows and by jumpDistance.
    CheckSettings();
    isActive = true;
    if (Character* c = Character::Instance()) {
        c->inAirJump = false;
        c->isJumping = false;
        c->isFalling = false;
    }
    GameStats& stats = GameStats::Instance();
    stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
    if (IRunAttachments* a = game->Attachment()) a->PauseInFlypackMode();
    if (runner->IsStumbling()) runner->StopStumble();
    // Nothing under the arc stops or trips the runner; pickups on the way still count.
    sections::RunnerCollisions(false);
    OnStart.Invoke();
    startPosition = runner->RunnerTransform().position();
    // The coin rows along the arc, in the row slots between the start and end positions.
    const float spacing = jumpDistance / static_cast<float>(rows);
    // Both positions are exclusive. Start 1 and end 5 fill slots 2, 3 and 4, and equal positions
    // place no row. At the default 800 over 5 rows, slot 2 lies 320 past the start, where the
    // parabola gives 0.96 of 95, about 91 high.
    for (int i = 0; i < endRowPosition; ++i)
        if (i > startRowPosition)
            JumpCoinsManager::Instance().placeRow(
                startPosition.z + static_cast<float>(i) * spacing,
                HeightFactor(static_cast<float>(i) / static_cast<float>(rows)) * jumpHeight);
    static constexpr float kLanes[] = {-20, 0, 20};
    const float boxX = kLanes[engine::Random::Range(0, 3)];
    endPosition = startPosition + engine::Vector3(0, 0, jumpDistance);
    // A clean-up left from an earlier jump would otherwise release this jump's coins and hide its
    // box. No frame passes between placing the rows and this stop, so it can't run in between.
    if (removeRoutine_) StopRoutine(removeRoutine_);
    removeRoutine_ = StartRoutine(RemovePickups(endPosition.z));
    ShowRewardBox(boxX, endPosition.z);
    // The jump keeps the speed it took off with, whatever the level speed does meanwhile.
    speed = game->currentSpeed;
    sections::CameraTransition(CameraFollowMode::SpringUp, 1);
    sections::CameraStartY();
    // Height above the track at take-off, the value the arc is blended from.
    const float startHeight = startPosition.y - sections::TrackHeightAt(startPosition.z);
    while (true) {
        const float z = runner->RunnerTransform().position().z;
        // A jump without forward speed would never reach its end, so it is ended here as well.
        if (!(z < endPosition.z) || !(speed > 0)) {
            EndSpring();
            co_return;
        }
        game->HandleControls();
        if (game->CurrentState() != this) co_return;  // a downward swipe landed
        float t = 0;
        sections::StepForward(*game, *runner, speed, [&](float nz) {
            t = (nz - startPosition.z) / jumpDistance;
            float height = HeightFactor(t) * jumpHeight;
            // Eases from the take-off height into the arc over the first part of the distance.
            // Starting 10 above the track, at t = 0.05 with a fade of 0.1, the arc's 18.05 is
            // taken by half: 10 + 8.05 * 0.5, about 14.
            if (t <= fadeInPosition && fadeInPosition > 0)
                height = startHeight + (height - startHeight) * (t / fadeInPosition);
            return height;
        });
        // Raised once per jump, on the first frame past the position; t was set by the height
        // function during the step above. EndSpring clears the flag for the next jump.
        if (t > hangtimePosition && !reachedHangtime) {
            OnHangtime.Invoke();
            reachedHangtime = true;
        }
        sections::CameraSpringProgress(t);
        sections::CameraFollow(runner->RunnerTransform().position());
        game->UpdateMeters();
        game->LayTrackChunks();
        co_await engine::NextFrame();
    }
}
