// The space ride that follows a beaten UFO: the runner rides its space plane off the track,
// climbs through the entry gate into space, flies on steered freely by a dragging finger while
// the coins of a line and a spiral pass by, and is drawn through the end gate back into the
// main city, where normal running resumes.
//
// The state carries the space camera, the space plane and the speed lines as children of its
// own object; when a ride begins they move under the runner, so the camera and the plane follow
// it. The gates and the star fields belong to the fight's controller (`BossCtl`).
#pragma once

#include <string_view>

#include "character/CharacterState.h"
#include "engine/AnimationCurve.h"
#include "engine/Camera.h"
#include "engine/CurveField.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ParticleSystem.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"

class UFORun : public CharacterState {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static UFORun* Instance();

    engine::Routine Begin() override;
    // Swipes do nothing during the ride: the finger steers by dragging.
    void HandleSwipe(SwipeDir, bool) override {}
    std::string_view StateName() const override { return "UFORun"; }

    // Leaves space: speed lines off, the run's speed range back, the follow camera back; half a
    // second later Running (unless the city traversal is still carrying the runner, which hands
    // over to Running itself when it is done).
    void EndSpace();
    // The follow camera and the runner's figure as they were: the space camera and the plane
    // hidden, the figure's root back to no offset and no turn.
    void EndSetting();
    // Ends the fight's section (the controller's end).
    void EndCity();
    void EnterSpaceSetting() {}

    // The space ride under way (the coins' trail and the report read it).
    bool isActive = false;
    // Set by the controller when the runner passes the entry gate (the climb ends).
    static inline bool spacestartover = false;

    // ---- settings ----
    float allCoinDistance = 3000;
    float lineCoinDistance = 1000;
    float spiralCoinDistance = 500;
    float startUpFrame = 5;
    float endUpFrame = 15;
    engine::AnimationCurve up_y_curve;
    float startSpeedFrame = 15;
    float endSpeedChangeFrame = 55;
    engine::AnimationCurve speedCurve;
    // The space camera, the plane the runner rides, the speed lines (children of this object).
    engine::Ref<engine::Camera> spaceCam;
    engine::Ref<engine::Transform> spacePlane;
    engine::Ref<engine::ParticleSystem> spaceSpeedLine;
    // The frame rate the climb's frames are counted at when the runner has no start clip.
    float defaultFrameRate = 30;

    engine::Event<> OnUFORunStart;
    engine::Event<> OnUFOFly;
    engine::Event<> OnUFORunStop;
    engine::Event<> OnUFOExit;
    engine::Event<> OnUFOStartExit;

    // What the ride tells its observers (the run report): its phases and the runner's place.
    struct Notice {
        enum class Kind { Climb, Space, Tip, Pull, Exit, Stop };
        Kind kind = Kind::Climb;
        engine::Vector3 at;
        int coins = 0;     // the run's coins so far
        float bendY = 0;   // the world's upward bend now
    };
    static inline engine::Event<const Notice&> OnNotice;

    // The values of the ride (tests read them).
    float coinsStartZ() const { return coinsStartZ_; }
    float rideEndZ() const { return rideEndZ_; }
    engine::Vector3 target() const { return target_; }

    static void Reflect(engine::FieldList<UFORun>& f);

private:
    void Tell(Notice::Kind kind);
    void Steer();
    void ConnectView();
    void ShowSpaceGear(bool show);
    float ClipFrameRate() const;
    static engine::Ref<UFORun> instance_;
    float coinsStartZ_ = 0;
    float rideEndZ_ = 0;
    engine::Vector3 dragOrigin_, dragOffset_, dragBase_, target_;
    int ride_ = 0;  // counts the rides begun; a delayed exit of an earlier one does nothing
    bool collisionsOff_ = false;  // the ride turned the runner's collisions off
};

namespace powerups {
// Registers the state and installs the space-entry rule of the track and the coins' trail hook.
void InstallSpaceRun();
// The run controller's entry into the space ride.
void PickUpUFO();
}  // namespace powerups
