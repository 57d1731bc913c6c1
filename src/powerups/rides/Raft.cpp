/*
 * Runs the raft ride as a routine on one shared Raft. StartAt fixes the distance where the ride
 * ends and has to come before the routine's first distance check, which would otherwise use the
 * previous end. The routine turns protection and look on and waits frame by frame; reaching the
 * end or a changed stop_ both lead to End, which undoes them and bounces the runner off.
 */
#include "powerups/rides/Raft.h"

#include <cmath>
#include <string>

#include "character/Character.h"
#include "character/view/RunnerAttachments.h"
#include "core/GlobalInit.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "run/TasksManager.h"

Raft& Raft::Instance() {
    static Raft raft;
    return raft;
}

float Raft::RideLengthOrDefault(float length) {
    // NaN already fails the first test; infinity passes it and would give an end that is never
    // reached.
    if (length > 0 && std::isfinite(length)) return length;
    static bool logged = false;
    if (!logged) {
        logged = true;
        GlobalInit::LogError("Raft: ride length " + std::to_string(length) +
                             " is bad data; using " + std::to_string(kDefaultRideLength));
    }
    return kDefaultRideLength;
}

void Raft::StartAt(float z, float length) {
    // From z 1000, a length of 250 ends at 1250, and a length of 0 at 1600.
    endZ = z + RideLengthOrDefault(length);
}

void Raft::ShowRaft(bool on) {
    if (RunnerAttachments* a = RunnerAttachments::Instance()) a->Show(RunnerAttachmentKind::Raft, on);
}

void Raft::Pause() {
    paused_ = true;
    ShowRaft(false);
}

void Raft::Resume() {
    paused_ = false;
    // The ride may have ended while paused, and its raft must then stay hidden.
    if (IsActive) ShowRaft(true);
}

void Raft::Reset() {
    paused_ = false;
    if (Character* c = Character::Instance()) c->immuneToCriticalHit = true;
    ShowRaft(true);
}

StateRoutine Raft::Begain() {
    return StateRoutine(Routine());
}

engine::Routine Raft::Routine() {
    if (!isAllowed) co_return;
    Character* c = Character::Instance();
    TasksManager::Instance().PlayerDidThis(MissionType::Raft, 1, -1);
    paused_ = false;
    if (c != nullptr && c->IsStumbling()) c->StopStumble();
    IsActive = true;
    ++rides;
    ShowRaft(true);
    // The raft model is the figure's raft attachment; a figure without one rides without it
    // (said once) rather than handing the model nothing to hold.
    raft_.Reset();
    RunnerAttachments* look = RunnerAttachments::Instance();
    if (look != nullptr && !look->Objects(RunnerAttachmentKind::Raft).empty())
        raft_ = look->Objects(RunnerAttachmentKind::Raft).front();
    engine::GameObject* model = raft_.Get();
    if (model == nullptr && !warnedNoModel_) {
        warnedNoModel_ = true;
        GlobalInit::LogError("Raft: the runner's figure has no raft model; riding without one");
    }
    // The runner's view ties the raft's clips to the runner's (CharacterRendering::ToggleRaft).
    OnSwitchToRoft.Invoke(model);
    if (c != nullptr) c->immuneToCriticalHit = true;
    // Clears a stop left from an earlier ride, which would end this one at once.
    stop_ = StopFlag::DONT_STOP;
    while (stop_ == StopFlag::DONT_STOP) {
        // The water ends where the pickup said: so does the raft's protection.
        if (c != nullptr && !StillOnRaft(c->Z(), endZ)) break;
        co_await engine::NextFrame();
        // Fetched again after each wait; while there is no character, only stop_ can end the ride.
        c = Character::Instance();
    }
    End();
}

void Raft::End() {
    // Cleared before OnEndRaft is raised, so its listeners already see the ride as over.
    IsActive = false;
    ShowRaft(false);
    raft_.Reset();
    Character* c = Character::Instance();
    if (c != nullptr) c->immuneToCriticalHit = false;
    OnEndRaft.Invoke();
    if (c == nullptr) return;
    c->isJumping = true;
    c->isFalling = false;
    c->VerticalSpeed(c->CalculateJumpVerticalSpeed(kBounceHeight));
}
