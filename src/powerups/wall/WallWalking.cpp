/*
 * Finds a wall waiting in one of the character's side slots, carries the runner onto it and along
 * it, and then hands back to Running. Update finds the zone, SetData receives the wall's values,
 * and Begin places the runner frame by frame. isActive marks a run in progress, onWall_ the part
 * after the jump. The wall's end and an accepted swipe both leave through EndWallWalking, while a
 * routine dropped midway is tidied up by the guard object inside Begin.
 */
#include "powerups/wall/WallWalking.h"

#include "character/Character.h"
#include "core/GlobalInit.h"
#include "engine/CharacterController.h"
#include "engine/CurveField.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "powerups/wall/Wall.h"
#include "run/CharacterCamera.h"
#include "run/track/TrackController.h"

engine::Ref<WallWalking> WallWalking::instance_;

namespace {
// The runner's solid body: off on the wall (the run places the runner itself), so it slides
// along nothing; the runner's trigger capsule still takes the coins along the wall.
void SetBodyCollisions(Character* c, bool on) {
    if (c == nullptr) return;
    if (engine::CharacterController* body = c->Body()) body->SetEnabled(on);
}
}  // namespace

void WallWalking::Reflect(engine::FieldList<WallWalking>& f) {
    // These are the tuning values. The side, height and end of the wall are left out because
    // SetData supplies them for each run.
    f("deltaX", &WallWalking::deltaX)("aheadDuration", &WallWalking::aheadDuration)(
        "jumpAC", &WallWalking::jumpAC)("characterChangeTrackLength",
                                        &WallWalking::characterChangeTrackLength);
}

void WallWalking::Awake() {
    instance_ = engine::Ref<WallWalking>(this);
    // The jump onto the wall rises quickly and settles at the running height.
    if (jumpAC.length() == 0) {
        jumpAC.AddKey(engine::Keyframe{0, 0, 0, 2});
        jumpAC.AddKey(engine::Keyframe{1, 1, 0, 0});
    }
}

void WallWalking::OnDestroy() {
    // Another instance may have registered since, and its reference must survive this one's
    // destruction.
    if (instance_.Get() == this) instance_.Reset();
}

WallWalking* WallWalking::Instance() {
    // The reference set by Awake is the quick path. Before Awake, or after the registered instance
    // is gone, the world is searched and a hit is remembered; without a world the answer is null.
    if (WallWalking* w = instance_.Get()) return w;
    WallWalking* found =
        engine::World::CurrentOrNull() ? engine::FindObjectOfType<WallWalking>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<WallWalking>(found);
    return found;
}

void WallWalking::Update() {
    Game* game = Game::Instance();
    Character* c = Character::Instance();
    if (game == nullptr || c == nullptr || isActive) return;
    // A wall can start only from Running. The null test comes first so that a missing current
    // state cannot match a missing running state.
    if (game->CurrentState() == nullptr || game->CurrentState() != game->GetRunning()) return;
    // Left is looked at first, so it wins if both slots hold a zone; the return below starts one
    // run per update at most.
    for (SwipeDir side : {SwipeDir::Left, SwipeDir::Right}) {
        engine::Collider* zone = c->CanWallWithSwipeDir(side);
        if (zone == nullptr) continue;
        Wall* wall = zone->gameObject().GetComponent<Wall>();
        if (wall == nullptr) continue;
        // The zone is switched off before the start so that BeTouched refuses it from now on. The
        // call after it needs its leading :: because the plain name would find this class's event
        // member.
        wall->OnTrigger();
        ::OnStartWall(side, *wall);
        return;
    }
}

void WallWalking::InitState() {}

void WallWalking::SetData(SwipeDir dir, float height, float wallEndZ) {
    // Anything but Left is stored as Right, so the later side tests have two cases to deal with.
    lastWallDir = dir == SwipeDir::Left ? SwipeDir::Left : SwipeDir::Right;
    jumpHeight = height;
    endZ = wallEndZ;
}

void WallWalking::EndWallWalking() {
    Game* game = Game::Instance();
    Character* c = Character::Instance();
    // Remembered before the flags are cleared, so the leave event fires once for a run that was
    // active and not for a call outside one.
    const bool wasActive = isActive;
    // Cleared before the state change below: Begin tests this flag after the controls, and its
    // guard must find nothing left to undo.
    isActive = false;
    onWall_ = false;
    SetBodyCollisions(c, true);
    if (game != nullptr)
        if (IRunAttachments* a = game->Attachment()) a->Resume();
    if (wasActive) OnLeaveWall.Invoke(lastWallDir);
    if (CharacterCamera* cam = CharacterCamera::Current())
        cam->SetCameraTransition(CameraFollowMode::WallDown, aheadDuration);
    if (c != nullptr) {
        // The runner leaves with the speed of a jump of height 0 and is lifted by 0.1; a swipe's
        // own jump or roll is started by the caller afterwards.
        c->VerticalSpeed(c->CalculateJumpVerticalSpeed(0));
        engine::Transform& t = c->transform();
        t.SetPosition(t.position() + engine::Vector3(0, 0.1f, 0));
    }
    if (game != nullptr) game->ChangeState(game->GetRunning());
    endZ = -1;
    // lastWallDir is still the side of this wall here, so the character is told about the right
    // slot.
    if (c != nullptr) c->WallEndWithSwipeDir(lastWallDir);
}

void WallWalking::HandleSwipe(SwipeDir dir, bool withoutCtl) {
    if (TutorialTakesSwipe(dir, withoutCtl)) return;
    Character* c = Character::Instance();
    Game* game = Game::Instance();
    // Swipes during the jump onto the wall are dropped, because onWall_ is set only when that jump
    // is over.
    if (!onWall_ || c == nullptr || game == nullptr) return;
    switch (dir) {
        case SwipeDir::Up:
            // The wall run has to end first: it makes Running current and sets the vertical speed,
            // which would otherwise overwrite the jump started below.
            EndWallWalking();
            c->ForceChangeTrack(0, 0.5f, true, false);
            c->Jump();
            return;
        case SwipeDir::Down:
            EndWallWalking();
            c->ForceChangeTrack(0, 0.05f, true, false);
            c->Roll();
            return;
        case SwipeDir::Left:
        case SwipeDir::Right: {
            // A swipe towards the wall, or away from it with no lane on that side, changes nothing
            // and the run goes on.
            if (!wallrun::SwipeLeavesWall(dir, lastWallDir, c->TrackIndexTarget())) return;
            EndWallWalking();
            c->Jump();
            // Turns the length of the lane change into a time: a length of 30 at speed 60 takes
            // 0.5 seconds. A speed of zero or below is replaced by 1 to keep the division valid.
            const float speed = game->currentSpeed > 0 ? game->currentSpeed : 1;
            c->ChangeTrack(dir == SwipeDir::Left ? -1 : 1, characterChangeTrackLength / speed,
                           false, false);
            return;
        }
        default:
            return;
    }
}

engine::Routine WallWalking::Begin() {
    Game* game = Game::Instance();
    Character* c = Character::Instance();
    TrackController* track = TrackController::Instance();
    // Leaving here happens before any flag or collision is changed, so there is nothing to
    // restore.
    if (game == nullptr || c == nullptr || track == nullptr) co_return;
    // Dropped unfinished (a fatal hit, the menu): collisions back and the wall left behind.
    struct Over {
        WallWalking* w;
        // Runs whenever the coroutine's frame goes away, also after a normal end. EndWallWalking
        // has then cleared isActive already, and the destructor does nothing.
        ~Over() {
            if (!w->isActive) return;
            w->isActive = false;
            w->onWall_ = false;
            w->endZ = -1;
            SetBodyCollisions(Character::Instance(), true);
        }
    } over{this};
    InitState();
    c->inAirJump = false;
    c->IsGroundedFlag.SetValue(false);
    if (c->IsStumbling()) c->StopStumble();
    SetBodyCollisions(c, false);
    // From here Update looks for no further wall, and the guard above has something to undo.
    isActive = true;
    onWall_ = false;
    if (IRunAttachments* a = game->Attachment()) a->PauseInFlypackMode();
    OnStartWall.Invoke(lastWallDir);

    const engine::Vector3 start = c->transform().position();
    // The speed is read once, so the run keeps its starting pace to the end.
    const float speed = game->currentLevelSpeed;
    wallrun::JumpSetup setup;
    setup.startX = c->X();
    setup.laneX = track->GetTrackX(c->TrackIndexTarget());
    setup.lanePosition = c->TrackIndexPosition();
    // The height is taken relative to the track's surface, because place adds the surface height
    // again at every new position.
    setup.startY = start.y - track->GetPosition(c->X(), c->Z()).y;
    setup.deltaX = deltaX;
    setup.jumpHeight = jumpHeight;
    setup.aheadDuration = aheadDuration;
    setup.side = lastWallDir;
    CharacterCamera* cam = CharacterCamera::Current();
    if (cam != nullptr) cam->SetCameraTransition(CameraFollowMode::WallUp, aheadDuration);
    OnJumpAheadStart.Invoke(lastWallDir);

    // Moves the runner one frame ahead. The sideways offset and z are updated before the track is
    // asked for its position, so the pivot fits the new z; the camera, the meters and the track
    // chunks then follow from the moved runner.
    auto place = [&](const wallrun::Pose& pose) {
        c->SetSideways(pose.x, pose.lanePosition);
        c->Z(c->Z() + speed * engine::Time::deltaTime());
        const engine::Vector3 pivot =
            track->GetPosition(pose.x, c->Z()) + engine::Vector3(0, pose.y, 0);
        c->transform().SetPosition(pivot);
        if (CharacterCamera* camera = CharacterCamera::Current())
            camera->UpdatePosition(pivot, engine::Quaternion::Identity(),
                                   engine::Time::deltaTime(), true);
        game->UpdateMeters();
        game->LayTrackChunks();
    };
    float time = 0;
    // The last pose drawn here lies just short of full progress; the first on-wall pose completes
    // the jump. With a duration of zero the loop is skipped and the runner is on the wall at once.
    while (time < aheadDuration) {
        place(wallrun::JumpPoseAt(setup, jumpAC, time));
        time += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    OnJumpAheadEnd.Invoke(lastWallDir);
    onWall_ = true;
    // Both the offset and the height above the track stay fixed for the whole run, so one pose
    // serves every frame.
    const wallrun::Pose onWall = wallrun::OnWallPose(setup);
    while (true) {
        // Tested before the controls and the next step, so a wall already passed during the jump
        // ends the run without an on-wall frame.
        if (endZ <= c->Z()) {
            EndWallWalking();
            // The return to the lane takes twice the jump's time, 0.6 seconds with the default of
            // 0.3.
            c->ForceChangeTrack(0, aheadDuration * 2, true, false);
            co_return;
        }
        game->HandleControls();
        // A swipe that left the wall made another state current: this routine is done.
        if (!isActive) co_return;
        // Reached only while the run is still active; placing the runner after an accepted swipe
        // would pull it back to the wall.
        place(onWall);
        co_await engine::NextFrame();
    }
}
