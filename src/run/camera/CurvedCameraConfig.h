// The settings of one curved runway, a track object on the runway piece beside the piece's
// spline: the runner's top speed and speed curve, the jump window, the camera node at each
// marker along the way, and the line of coins placed along the spline when the piece is laid.
#pragma once

#include <vector>

#include "engine/CurveField.h"
#include "engine/Enum.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "run/track/TrackObject.h"

#include "engine/GameObject.h"
#include "engine/Spline.h"
class CoinPool;

#define CURVED_CAMERA_CONFIG_TYPE(X) X(Normal, 0) X(None, 1)
ENGINE_ENUM(CurvedCameraConfigType, CURVED_CAMERA_CONFIG_TYPE)
#define CURVED_START_AROUND_DIRECTION(X) X(Left, 0) X(Right, 1)
ENGINE_ENUM(StartAroundDirection, CURVED_START_AROUND_DIRECTION)
#define CURVED_NODE_CAMERA_CONFIG_TYPE(X) X(Normal, 0) X(Locked, 1) X(StartAround, 2) X(InAround, 3)
ENGINE_ENUM(NodeCameraConfigType, CURVED_NODE_CAMERA_CONFIG_TYPE)
#define CURVED_NODE_CHAR_POSE(X)                                                               \
    X(CurvedNormal, 0)                                                                         \
    X(CurvedJump, 1) X(CurvedFly, 2) X(CurvedFlyToHang, 3) X(CurvedHangTime, 4) X(CurvedLanding, 5) \
        X(CurvedRoll, 6) X(CurvedRollToRun, 7) X(CurvedSprint, 8) X(None, 9)
ENGINE_ENUM(NodeCharPose, CURVED_NODE_CHAR_POSE)

// The camera record of one runway node.
struct CameraChangeNodeConfig {
    NodeCameraConfigType currentNodeCamerType = NodeCameraConfigType::Normal;
    NodeCharPose currentNodeCharPose = NodeCharPose::None;
    engine::Ref<engine::Transform> NodeTransformObj;
    engine::Vector3 PositionOffset{0, 33, -33};
    engine::Vector3 LookAtOffset{0, 20, 0};
    float cameraFOV = 45;
    engine::Vector2 CameraClamp{-15, 15};
    bool CameraBelowChar = false;
    bool CameraIsLocked = false;
    engine::Ref<engine::Transform> NodeLockedCameraTransformObj;
    bool CameraStartAround = false;
    engine::Ref<engine::Transform> CameraAroundTransformObj;
    float CameraAroundSpeed = 200;
    bool CameraEndAround = false;
    bool CameraChangeAroundSpeed = false;
    bool CameraChangeFocusChar = false;
    float cameraToNextSpeed = 1;
    bool ChangeCharMaxSpeed = false;
    float CharMaxSpeed = 220;

    static void Reflect(engine::FieldList<CameraChangeNodeConfig>& f);
};

class CurvedCameraConfig : public BaseO {
public:
    void Awake() override;
    void OnDestroy() override;
    void OnActivate() override;
    void OnDeactivate() override;
    static CurvedCameraConfig* Instance() { return instance_.Get(); }

    // Every coin this config placed and nobody has taken since is deactivated, put out of sight
    // and given back to the coin cache; the list is emptied, so each coin is cleared once.
    void ClearCoins();
    // The spline distances at which the coin line puts its coins: the first sample of the walk
    // past each spacing mark between the start and stop lengths. `step` is the walk's parameter
    // step; one of no length is replaced by that of a frame at 60 fps.
    std::vector<float> CoinParameters(float step) const;
    // The same into `out` (cleared first): laying the piece again allocates nothing.
    void CoinParameters(float step, std::vector<float>& out) const;

    engine::Spline* spline() const { return spline_.Get(); }

    static void Reflect(engine::FieldList<CurvedCameraConfig>& f);

    float currentSpeed = 220;
    float startPlaceCionLength = 200;
    float stopPlaceCionLength = 600;
    float coinDistance = 80;
    bool canJump = true;
    float curvedJumpHeight = 60;
    float curvedJumpLength = 120;
    float startJumpLength = 10;
    float stopJumpLength = 800;
    std::vector<CameraChangeNodeConfig> cameraChangeNodes;
    engine::AnimationCurve speedCurvel;
    int configNum = 1;
    CurvedCameraConfigType curvedCameraConfigMode = CurvedCameraConfigType::Normal;
    StartAroundDirection aroundDirection = StartAroundDirection::Left;
    std::vector<TrackObject*> coins;

private:
    // Lays the coin line at once (capacity kept: a laying allocates nothing once grown).
    void PlaceCoins();
    std::vector<float> params_;
    // The coins' activation counts when placed: a coin collected (or recycled) since is no
    // longer this config's to clear.
    std::vector<uint32_t> placedActivations_;
    engine::Ref<engine::Spline> spline_;
    static engine::Ref<CurvedCameraConfig> instance_;
};
