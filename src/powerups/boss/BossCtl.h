// The UFO fight: a flying saucer comes up from behind the runner, holds station ahead of it,
// swallows the robots standing near it and, once its opening is over, throws pooled robots and
// bombs down the lanes whenever the runner crosses a throw-order volume. A bomb the runner runs
// into is kicked back and hits the UFO; the hit that brings its life down to 2 beats it, the
// explosion plays and the fight ends. The run speed is held at the fight's speed meanwhile.
//
// `BossCtl` is the scene's one controller, `BossItem` one pooled thrown item, `BezierCurve` a
// lane's throw path and `BossTriggerType` a volume of the boss pieces (start or throw order).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/DelayInvoke.h"
#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/Enum.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "powerups/boss/BossPaths.h"

// The integer material value of the space scenery that the fight's start sets.
inline constexpr std::string_view kStencilRef = "StencilRef";

class BossCtl;

#define BOSS_TRIGGER_TYPE(X)                                                                  \
    X(None, 0) X(Trigger_BigObs, 1) X(Trigger_SmallObs, 2) X(Trigger_boom, 3)                  \
        X(Trigger_Start, 4) X(Trigger_End, 5) X(Trigger_SpaceStart, 6) X(Trigger_SpaceEnd, 7) \
            X(Trigger_UfoLaser, 8)
ENGINE_ENUM(BossTriggerTYPE, BOSS_TRIGGER_TYPE)

// What a throw-order volume asks for, lane by lane.
struct BossTriggerChoose {
    bool right = false;
    BossTriggerTYPE right_curobstacle = BossTriggerTYPE::None;
    bool mid = false;
    BossTriggerTYPE mid_curobstacle = BossTriggerTYPE::None;
    bool left = false;
    BossTriggerTYPE left_curobstacle = BossTriggerTYPE::None;
    static void Reflect(engine::FieldList<BossTriggerChoose>& f);
};

// One pooled thrown item: a robot (lands with a squash and stands as an obstacle) or a bomb
// (waits on the lane; the runner's body kicks it back at the UFO).
class BossItem : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void StartComeMove(const std::vector<engine::Vector3>& points);
    bool CheckOutRun() const;
    void ResetItem();
    void StartBackMove();
    // One movement step along the current path, with the hit test.
    void Moveto();
    // Its parts: the current point of the path is reached; a hit of the UFO is due.
    bool CheckEnd() const;
    bool HitingOver() const;
    // The item's box collider on, as a trigger. The kick-back's end no longer pending.
    void SetCollider();
    void StopEndMove() { IsComingEnd = false; }

    static void Reflect(engine::FieldList<BossItem>& f);

    bool Isboom = false;
    int curIdx = 0;
    bool IsComingEnd = false;
    bool IsComing = false;
    bool isGo = false;
    engine::Vector3 oldLocalpos;
    engine::Ref<engine::ParticleSystem> arrow;
    bool boomHit = false;
    bool playDown = false;
    std::vector<engine::Vector3> CurRealPoint;
    engine::Vector3 start, end, center;

private:
    void Hit();
    bool recorded_ = false;
    float kickClock_ = -1;     // scaled seconds since the kick; < 0 while no kick timer runs
    float squashClock_ = -1;   // seconds into the landing squash; < 0 while none runs
};

// A lane's throw path: from `start` down to 10 below `center` (`end` does not shape it).
class BezierCurve : public engine::Component {
public:
    void Awake() override { GegRealPoint(); }
    void StartMove(BossItem& item);
    void GegRealPoint();
    // `needPointNumber` + 1 points evenly spaced from `start` to `center` (`end` does not
    // shape a lane path).
    static std::vector<engine::Vector3> GetPathPoints(engine::Vector3 start, engine::Vector3 end,
                                                      engine::Vector3 center, int needPointNumber);
    static void Reflect(engine::FieldList<BezierCurve>& f);

    engine::Ref<engine::Transform> start, end, center;
    std::vector<engine::Vector3> CurRealPoint;
};

// A volume of a boss piece: a start volume begins the fight, a throw order (type None) throws
// into its chosen lanes. Only the runner's collider (tag "Player") counts.
class BossTriggerType : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    static void Reflect(engine::FieldList<BossTriggerType>& f);

    BossTriggerTYPE triggerType = BossTriggerTYPE::None;
    BossTriggerChoose chooseTri;
};

// What the fight tells its observers (the run report listens).
struct BossNotice {
    enum class Kind { Start, Open, Throw, Kick, Hit, Defeat, End, Hide };
    Kind kind = Kind::Start;
    int life = 0;
    BossTriggerTYPE item = BossTriggerTYPE::None;  // Throw: the kind thrown
    std::string lane;                              // Throw: "right", "left" or "middle"
};

class BossCtl : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static BossCtl* Instance();

    void StartBossLevel();
    void BossHit(const BossTriggerChoose& choose);
    void GetBossNow(BezierCurve* curCurve, BossTriggerTYPE triggerType);
    BossItem* GetBoss_BoomItem();
    BossItem* GetBoss_BoomSmallRob();
    BossItem* GetBoss_BoomBigRob();
    void SetAllRob(bool visual, bool isover);
    void ResetALLwithoutBoom();
    void ResetBoom();
    void ResetAllRob();
    void Fly();
    void ShowSmoke();
    void StopGlow();
    // After the UFO's defeat: the runner is brought in from an outer lane to the middle one.
    void SetCharPostion();
    void EndBossLevel();
    // A hit of a kicked bomb (the item calls it).
    void TakeHit();
    // A revive in the fight: every thrown item goes, the fight goes on.
    void ReviveHide();

    // ---- the space ride after the fight ----
    // The climb calls it each frame: within 10 of the entry marker the ride enters space.
    void CheckSpaceStart(float CharZ);
    // The hand-over into space: the stars and the space plane shown, the fight's hit phase over.
    void Trigger_Enter_trans();
    // Moves the space camera into its pose over a second (`setSpaceCam` once it is there).
    void StartChangeIntoSpaceCam();
    // In space: the UFO's life back to full, the run out of the fight.
    void LeaveSpace();
    // Within 10 of the end marker the section ends (bound by scenes that want it).
    void CheckSpaceEnd(float CharZ);
    // For scenes and animation events (nothing in the code calls them): the UFO throws again
    // after a revive; the track lays its sub-pieces at once; the fight's end flags cleared and
    // the bombs back in their pool.
    void ReviveBossSet() { OpenBossSkill = true; }
    void Trigger_Start_trans();
    void DelayEnd();

    static void Reflect(engine::FieldList<BossCtl>& f);
    static inline engine::Event<const BossNotice&> OnNotice;

    int BossMaxLife = 4;
    engine::Ref<engine::Transform> boss;
    // The UFO's animated model: its arrival "Step0", its jolt "hit" and its end "BossEnd" on the
    // turning pivot, and its spin "zhuan" on the model under it (a layer of its own, so the
    // spin goes on under the other clips).
    engine::Ref<engine::Animation> boss_robot;
    engine::Ref<engine::Animation> boss_spin;
    engine::Ref<BezierCurve> right, center, left;
    bool IsStart = false;
    std::vector<engine::Ref<BossItem>> bossItem_List_Boom;
    std::vector<engine::Ref<BossItem>> bossItem_List_SmallRob;
    std::vector<engine::Ref<BossItem>> bossItem_List_BigRob;
    int BossLife = 1;
    engine::Ref<BossItem> curBossItem;
    bool OpenBossSkill = false;
    float ufo_dis = 210;
    float ufo_height = 10;
    engine::Ref<engine::Transform> UFO_absorb_trans;
    engine::Ref<engine::Transform> UFO_trans;
    engine::Ref<engine::Transform> UFO_Render_trans;
    engine::Ref<engine::ParticleSystem> hitBoom, hitEndBoom;
    float endBoomDelay = 0.6f;
    std::vector<engine::Ref<engine::ParticleSystem>> glow;
    engine::Ref<engine::ParticleSystem> up, down, smoke;
    float scaleTime = 0.15f;
    bool InHitUfo = false;
    bool IntoSpace = false;
    float UFOMaxSpeed = 160;
    // Seconds of the fight before the UFO opens its throwing.
    float openingTime = 8;
    // The run controller's out-of-boss flag (the track changes cities only outside the fight).
    bool IsoutBoss = true;
    // The gates of the space ride (placed by the ride), its star fields, the markers where the
    // ride enters space (a child of the entry gate) and where a city may end it.
    engine::Ref<engine::Transform> SpaceDoor, SpaceEndDoor;
    std::vector<engine::Ref<engine::Transform>> SpaceStars;
    engine::Ref<engine::Transform> startSpace, endSpace;
    // The space camera's local pose behind the runner, and whether it has reached it.
    engine::Vector3 inSpaceCameraPos{0, 26, -60};
    engine::Vector3 inSpaceCamRotation{3, 0, 0};
    bool setSpaceCam = false;
    engine::Vector3 spaceCamPos;
    // Seconds over which the world's bend fades out after the defeat (space is flat).
    float changeShaderTime = 1;

private:
    engine::Routine LerpCharSpeedStart();
    engine::Routine BossItemMove();
    engine::Routine BossInLongTime();
    engine::Routine LerpCharSpeedEnd();
    engine::Routine MoveInSpaceCame();
    engine::Routine ChangeSpaceDistort(engine::Vector3 distort);
    void Notice(BossNotice::Kind kind, BossTriggerTYPE item = BossTriggerTYPE::None,
                std::string lane = {});
    static engine::Ref<BossCtl> instance_;
    engine::RoutineHandle approach_;
    int section_ = 0;  // counts the fights begun; a routine of an earlier one stops
    int beatenSection_ = -1;  // the fight in which the UFO was beaten (it takes no more hits)
};
