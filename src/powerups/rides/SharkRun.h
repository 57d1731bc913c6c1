// The shark ride: on the water stretches a shark tows the runner, who water-skis behind it and
// can still change lanes, jump and roll. An entry trigger starts the ride (the shark leaps out
// with its rope: the start leap, swipes ignored, the runner carried at the leap's speed), the
// runner is towed at the level speed, and an end trigger starts the exit: the runner is carried
// to the landing point the trigger marks and the run goes on in Running.
//
// The puffer-fish knock (PufferFishHit) interrupts a ride and returns to it; a revive during a
// ride returns to it too (the ride goes on where it was).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "powerups/pickups/TrackPickup.h"
#include "run/Game.h"

class Character;
class SharkController;

class SharkRun : public CharacterState {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static SharkRun* Instance();

    engine::Routine Begin() override;
    void HandleCriticalHit(bool isShake) override;
    void HandleSwipe(SwipeDir dir, bool withoutCtl) override;
    std::string_view StateName() const override { return "SharkRun"; }

    // Resets the whole ride (the way back to the menu).
    void SharkRunStop();
    // The shark object under the runner ("Prefabs/dynamicload/Shark"), made once; null when the
    // template is missing (said once, the ride goes on unseen).
    engine::GameObject* LoadShark();

    // The run speed while the shark leaps (start or end): the leap's playback speed × 160.
    static constexpr float kLeapSpeed = 160;
    // The start leap's playback speed `timer` seconds into the leap: slowed to `resetToSpeed`
    // from its frame `startSlowFrame` to its frame `endSlowFrame`, else 1.
    static float StartLeapPlayback(float timer, float frameRate, float startSlowFrame,
                                   float endSlowFrame, float resetToSpeed);
    // Where the exit has carried the runner at `t` (0..1) of it: towards `endZ`, and, once the
    // shark's final leap plays (`sharkExit`), down towards the landing height 0.5.
    static engine::Vector3 ExitPosition(engine::Vector3 from, float endZ, float t, bool sharkExit);

    // The exit's clock: the runner's exit clip and the exit's `ratio` run at full speed until
    // the clip has passed its frame `exitFrame` (at `frameRate`), then both at `exitSpeed`
    // (`slowed`). A speed that is not positive and finite would never end the exit: it is
    // taken as full speed.
    struct ExitClock {
        float clip = 0;
        float ratio = 0;
        bool slowed = false;
    };
    static ExitClock StepExitClock(ExitClock clock, float dt, float exitFrame, float frameRate,
                                   float exitSpeed);

    // The tow rope's points: the runner's left hand `l`, its right hand `r`, then `lineVertex`
    // points from the right hand on towards the shark's anchor `e` at t = i / lineVertex for
    // i = 2 .. lineVertex + 1 (the last one a little past the anchor). Sideways the rope follows
    // `lineCurve`(t) of the way, up the plain share t, plus the sag `endMaxY` × `lineCurveY`(t)
    // while `useYcurve`. A segment count below one is bad data: the default 30.
    static std::vector<engine::Vector3> RopePoints(engine::Vector3 l, engine::Vector3 r,
                                                   engine::Vector3 e, int lineVertex,
                                                   const engine::AnimationCurve& lineCurve,
                                                   const engine::AnimationCurve& lineCurveY,
                                                   bool useYcurve, float endMaxY);
    // The same into `points` (cleared first), which keeps its storage from frame to frame.
    static void RopePoints(engine::Vector3 l, engine::Vector3 r, engine::Vector3 e, int lineVertex,
                           const engine::AnimationCurve& lineCurve,
                           const engine::AnimationCurve& lineCurveY, bool useYcurve, float endMaxY,
                           std::vector<engine::Vector3>& points);
    static constexpr int kDefaultLineVertex = 30;

    // The swimming shark once it tows (the runner's hands hold its rope): in the middle lane, its
    // root risen from `kDeepY` to `kSwimDepth` under the water's face as `factorToRun` (seconds
    // since the rope was first drawn) goes from 0 to 1, and closing in from its own distance
    // `sharkZ` on `maxDistance` ahead of the runner's `runnerZ` by the frame time `dt` of the way.
    static constexpr float kDeepY = -60;
    static constexpr float kSwimDepth = -10;
    static engine::Vector3 SwimmingSharkPosition(float sharkZ, float runnerZ, float factorToRun,
                                                 float dt, float maxDistance);
    // The spherical blend from `a` to `b` by `t` (clamped to 0..1): direction turned and length
    // blended, as a straight blend where no turn is defined (a vector of no length, or opposite
    // ones).
    static engine::Vector3 SphericalBlend(engine::Vector3 a, engine::Vector3 b, float t);
    // Where the camera looks while towed: from the runner `runner` towards the point `head`
    // (10 under the figure's dizzy-stars anchor) by `factor` during the start leap, then back
    // from there to the runner by `factorNormal`.
    static engine::Vector3 CameraTarget(bool inStart, engine::Vector3 runner, engine::Vector3 head,
                                        float factor, float factorNormal);
    // That point under the dizzy-stars anchor of the figure shown (the runner when it has none).
    static engine::Vector3 HeadPoint(engine::Vector3 runner);

    static void Reflect(engine::FieldList<SharkRun>& f);

    // Raised as a fresh ride starts, as its start leap ends, as the shark starts its swim-out,
    // and as the ride hands the run back to Running. The runner's view answers the start and
    // the swim-out with the lengths of its clips (`startLeapLength`, `sharkExitAlltime`).
    engine::Event<> OnSharkRunStart;
    engine::Event<> OnSharkStartEnd;
    engine::Event<> OnSharkStartExit;
    engine::Event<> OnSharkRunStop;
    // Raised only through NotifySharkExit.
    engine::Event<> OnSharkExit;

    // For animation events (nothing in the code calls them): the rope's anchor, the end of the
    // ride, and the ride's events raised by hand.
    void SetSharkLineTransform(engine::Transform* trans) { lineTransform = trans; }
    void SetEndSharkZ(float z) { EndZ = z; }
    void NotifySharkRunStart() { OnSharkRunStart.Invoke(); }
    void NotifySharkRunStop() { OnSharkRunStop.Invoke(); }
    void NotifySharkExit() { OnSharkExit.Invoke(); }
    void NotifySharkStartExit() { OnSharkStartExit.Invoke(); }
    engine::Ref<engine::Transform> lineTransform;

    // ---- settings ----
    float MaxSharkCharDistance = 180;
    float characterChangeTrackLength = 30;
    float startLeapLength = 2.5f;  // seconds of the shark's start leap
    float leapFrameRate = 30;
    float startSlowFrameRate = 10;
    float endSlowFrameRate = 26;
    float resetToSpeed = 0.5f;
    float sharkExitAlltime = 1.2f;  // seconds of the runner's exit
    float swimOutLength = 0.5f;     // the part of the exit before the shark's final leap
    engine::AnimationCurve lineCurve;    // the rope's sideways share over its length
    engine::AnimationCurve lineCurve_Y;  // its sag in the final leap
    float endMaxY = 10;
    int lineVertex = kDefaultLineVertex;
    float exitFrame = 75;           // the runner's exit clip slows after this frame of it
    float exitSpeed = 0.75f;        // to this playback speed (the exit's ratio with it)

    // ---- the ride ----
    bool isActive = false;
    bool isInStart = false;
    bool isInEnd = false;
    bool exitToCity = false;
    bool sharkExit = false;
    bool isNewStart = true;
    float AniSpeed = 1;
    bool changeExitAniSpeed = false;
    bool canReplaceRope = false;  // the thrown rope is caught: the tow rope is drawn
    bool useYcurve = false;       // the rope sags by `lineCurve_Y`
    // The points the rope was last drawn through (empty while it is not drawn).
    std::vector<engine::Vector3> ropePoints;  // the exit has slowed to `exitSpeed`
    float startTimer = 0;
    // The camera's blends of the start leap and of the towing, and the time since the tow rope
    // was first drawn (it raises the shark from the deep).
    float factor = 0;
    float factor_normal = 0;
    float factor_ToRun = 0;
    engine::Vector3 cameraTarget;  // what the camera followed last
    float EndZ = 0;
    float sharkZ = 0;  // the towing shark's distance along the track

    // The shark object's controller (its splashes, wakes and sounds), or null.
    SharkController* Controller();
    // The runner's water: the spray while towed on the water (0) and a landing's splash (1).
    static void RunnerWater(int index, bool on);
    // While a puffer fish knocks the towed runner aside: the shark waits at its towing distance
    // in the middle lane, the rope (once caught) drawn through `kKnockRopePoints` points, the
    // last short of the shark.
    void KnockedShark();
    static constexpr size_t kKnockRopePoints = 30;
    // Whether straight under the runner's `root` lies ground tagged "Ground" (the towing water's
    // face): a landing there splashes, one elsewhere does not.
    static bool OverGround(engine::Vector3 root);
    // How long a landing's splash lasts, seconds.
    static constexpr float kLandingSplash = 1;

private:
    engine::Routine PlayLandingWater();
    engine::RoutineHandle landingWater_;
    engine::Ref<Character> landingOf_;  // the runner whose landings splash
    void FollowCamera(engine::Vector3 target);
    // Shows the shark's body with its root at `at` and (when `roped`) the tow rope from the
    // runner's paws to the rope's anchor on the shark.
    void PlaceShark(engine::Vector3 at, bool roped = true, size_t keep = SIZE_MAX);
    // Draws the tow rope to the shark's rope anchor and moves the swimming shark on
    // (`SwimmingSharkPosition`, `leap` above it in its final leap); the rope is hidden when
    // `roped` is false.
    void DrawLineRendener(Character& c, float leap, bool roped);
    // The tow rope's two ends in the runner's paws: the figure's `sharkLine_L` / `sharkLine_R`.
    // A figure without them is bad data (said once): the ends are put beside the runner's chest.
    void RopeEnds(engine::Vector3 runner, engine::Vector3& l, engine::Vector3& r);
    bool warnedNoRopeEnds_ = false;
    void HideShark();
    engine::Ref<engine::GameObject> shark_;
    bool warnedNoShark_ = false;
    bool warnedExitSpeed_ = false;
    float rise_ = 0;
    static engine::Ref<SharkRun> instance_;
};

// The trigger of a shark ride on the track: the entry starts the ride, the end marks the
// landing point `endOffset` past itself and starts the exit.
class SharkPickUp : public TrackPickup {
public:
    std::string_view PickupName() const override { return "shark"; }
    static void Reflect(engine::FieldList<SharkPickUp>& f);
    bool IsEnter = true;
    float endOffset = 120;

protected:
    void Collect(PickupParticles* particles) override;
};
