/*
 * Runs the UFO boss fight, from a start volume in the track to the hand-over to the space ride and
 * back. A start volume launches the fight, whose routines bring the UFO ahead of the runner and
 * steer the speed range. Throw volumes then send pooled bombs and robots down the lanes, and a
 * bomb the runner touches flies back and costs the UFO a life. Routines and delayed steps remember
 * the section counter at their start. Both the start and the end of a fight raise it first, so
 * leftovers of an earlier section can tell they are out of date.
 */
#include "powerups/boss/BossCtl.h"

#include "powerups/boss/SpaceRide.h"
#include "powerups/boss/UFORun.h"

#include <algorithm>
#include <cmath>

#include "character/Character.h"
#include "character/CharacterAudio.h"
#include "character/view/CharacterRendering.h"
#include "character/Runner.h"
#include "core/AudioPlayer.h"
#include "core/GlobalInit.h"
#include "definitions/GlobalData.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "powerups/attachments/TimedPowerups.h"
#include "powerups/sections/SectionSteps.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/Game.h"
#include "run/RunHooks.h"
#include "run/track/Track.h"
#include "run/track/TrackController.h"

using engine::Vector3;

engine::Ref<BossCtl> BossCtl::instance_;

namespace {

// Without a runner this gives 0, so callers need no null check but then work from the world's
// origin: the UFO would start at z -70.
float RunnerZ() {
    IRunner* r = IRunner::Current();
    return r != nullptr ? r->RunnerTransform().position().z : 0;
}

// The run speed a kicked bomb's arc and the hit test read: the runner's speed, or the level's
// before the runner moved.
float RunSpeed() {
    Game* g = Game::Instance();
    if (g == nullptr) return 0;
    return g->currentSpeed > 0 ? g->currentSpeed : g->currentLevelSpeed;
}

// The object is switched on before playing because an effect may have been hidden, as the bomb's
// arrow is after a kick. Stop leaves the object active.
void Play(const engine::Ref<engine::ParticleSystem>& p) {
    if (engine::ParticleSystem* ps = p.Get()) {
        ps->gameObject().SetActive(true);
        ps->Play();
    }
}

void Stop(const engine::Ref<engine::ParticleSystem>& p) {
    if (engine::ParticleSystem* ps = p.Get()) ps->Stop();
}

void Show(const engine::Ref<engine::Transform>& t, bool on) {
    if (engine::Transform* tr = t.Get()) tr->gameObject().SetActive(on);
}

// A turn part of the way from a to b (the shorter way round), t clamped to 0..1.
engine::Quaternion Nlerp(engine::Quaternion a, engine::Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same turn, so a negative dot flips b to stay on the shorter way. With a =
    // (0,0,0,1) and b = (0,0,0,-1) the dot is -1, b is flipped onto a, and the result stays at a
    // for every t.
    const float s = dot < 0 ? -1.0f : 1.0f;
    engine::Quaternion q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t,
                         a.z + (s * b.z - a.z) * t, a.w + (s * b.w - a.w) * t};
    const float m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A blend of almost no length can't be normalised; b is returned instead of dividing by zero.
    if (m < 1e-6f) return b;
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

// A missing animation or a clip the model doesn't have is skipped silently, so a changed clip name
// shows up as a model that doesn't move, not as an error.
void PlayClip(const engine::Ref<engine::Animation>& a, const char* clip) {
    if (engine::Animation* anim = a.Get())
        if (anim->GetClip(clip) != nullptr) anim->Play(clip);
}

void ShowModel(const engine::Ref<engine::Animation>& a, bool on) {
    if (engine::Animation* anim = a.Get()) anim->gameObject().SetActive(on);
}

// Lane codes as GetBossNow assigns them: 0 right, 1 left, anything else middle. They aren't the
// runner's track indices, where 1 is the middle.
const char* LaneName(int lane) {
    return lane == 0 ? "right" : lane == 1 ? "left" : "middle";
}

}  // namespace

// ---------------------------------------------------------------- reflection

void BossTriggerChoose::Reflect(engine::FieldList<BossTriggerChoose>& f) {
    // The names are plain strings apart from the members, so renaming a member does not rename its
    // field here; change both with care.
    f("right", &BossTriggerChoose::right)("right_curobstacle", &BossTriggerChoose::right_curobstacle)(
        "mid", &BossTriggerChoose::mid)("mid_curobstacle", &BossTriggerChoose::mid_curobstacle)(
        "left", &BossTriggerChoose::left)("left_curobstacle", &BossTriggerChoose::left_curobstacle);
}

void BossItem::Reflect(engine::FieldList<BossItem>& f) {
    f("Isboom", &BossItem::Isboom)("arrow", &BossItem::arrow);
}

void BezierCurve::Reflect(engine::FieldList<BezierCurve>& f) {
    f("start", &BezierCurve::start)("end", &BezierCurve::end)("center", &BezierCurve::center);
}

void BossTriggerType::Reflect(engine::FieldList<BossTriggerType>& f) {
    f("triggerType", &BossTriggerType::triggerType)("chooseTri", &BossTriggerType::chooseTri);
}

void BossCtl::Reflect(engine::FieldList<BossCtl>& f) {
    f("BossMaxLife", &BossCtl::BossMaxLife)("boss", &BossCtl::boss)("right", &BossCtl::right)(
        "center", &BossCtl::center)("left", &BossCtl::left)(
        "bossItem_List_Boom", &BossCtl::bossItem_List_Boom)(
        "bossItem_List_SmallRob", &BossCtl::bossItem_List_SmallRob)(
        "bossItem_List_BigRob", &BossCtl::bossItem_List_BigRob)("ufo_dis", &BossCtl::ufo_dis)(
        "ufo_height", &BossCtl::ufo_height)("UFO_absorb_trans", &BossCtl::UFO_absorb_trans)(
        "UFO_trans", &BossCtl::UFO_trans)("UFO_Render_trans", &BossCtl::UFO_Render_trans)(
        "hitBoom", &BossCtl::hitBoom)("hitEndBoom", &BossCtl::hitEndBoom)(
        "endBoomDelay", &BossCtl::endBoomDelay)("glow", &BossCtl::glow)("up", &BossCtl::up)(
        "down", &BossCtl::down)("smoke", &BossCtl::smoke)("scaleTime", &BossCtl::scaleTime)(
        "UFOMaxSpeed", &BossCtl::UFOMaxSpeed)("openingTime", &BossCtl::openingTime)(
        "boss_robot", &BossCtl::boss_robot)("boss_spin", &BossCtl::boss_spin)(
        "changeShaderTime", &BossCtl::changeShaderTime)(
        "SpaceDoor", &BossCtl::SpaceDoor)("SpaceEndDoor", &BossCtl::SpaceEndDoor)(
        "SpaceStars", &BossCtl::SpaceStars)("startSpace", &BossCtl::startSpace)(
        "endSpace", &BossCtl::endSpace)("inSpaceCameraPos", &BossCtl::inSpaceCameraPos)(
        "inSpaceCamRotation", &BossCtl::inSpaceCamRotation);
}

// ---------------------------------------------------------------- lane paths

void BezierCurve::GegRealPoint() {
    // Takes a snapshot of the lane in world space, made anew for each throw; an item under way
    // doesn't follow the markers if they move. A missing start or centre empties the path, which
    // StartMove reports.
    const engine::Transform* s = start.Get();
    const engine::Transform* c = center.Get();
    if (s == nullptr || c == nullptr) {
        CurRealPoint.clear();
        return;
    }
    const engine::Transform* e = end.Get();
    // The path aims 10 units below the centre marker: a marker at (10, 12, 200) gives the target
    // (10, 2, 200). A missing end point does no harm, since GetPathPoints ignores it.
    CurRealPoint = GetPathPoints(s->position(), e != nullptr ? e->position() : s->position(),
                                 c->position() - Vector3(0, 10, 0), 10);
}

// The lane path is a straight line from start to centre despite the class's name; the end point
// has no influence.
std::vector<Vector3> BezierCurve::GetPathPoints(Vector3 start, Vector3 /*end*/, Vector3 center,
                                                int needPointNumber) {
    return boss::LinePoints(start, center, needPointNumber);
}

void BezierCurve::StartMove(BossItem& item) {
    GegRealPoint();
    if (CurRealPoint.empty()) {
        GlobalInit::LogError("BezierCurve: a lane path without its start or centre point");
        return;
    }
    item.StartComeMove(CurRealPoint);
}

// ---------------------------------------------------------------- items

void BossItem::Awake() {
    // The pool place is recorded once. Recording it again during a flight would make ResetItem
    // return the item to a spot on the track.
    if (!recorded_) {
        oldLocalpos = transform().localPosition();
        recorded_ = true;
    }
    if (arrow) Play(arrow);
}

// Puts the item on the path's first point at once and clears what an earlier flight left behind:
// the pending hit, both clocks and the landing squash. An empty path leaves the item as it was.
// The scale is not touched, so GetBossNow sets it before the throw.
void BossItem::StartComeMove(const std::vector<Vector3>& points) {
    if (points.empty()) return;
    playDown = false;
    boomHit = false;
    kickClock_ = -1;
    squashClock_ = -1;
    IsComing = true;
    IsComingEnd = false;
    CurRealPoint = points;
    isGo = true;
    curIdx = 0;
    transform().SetPosition(points[0]);
}

// True means the item may be thrown again; FirstFree takes the first item of a pool for which this
// holds.
bool BossItem::CheckOutRun() const {
    return boss::IsFree(isGo, IsComing, transform().position().z, RunnerZ());
}

// Ends the flight and returns the item to its recorded pool place. It changes neither the scale
// nor whether the object is active; SetAllRob and GetBossNow deal with those.
void BossItem::ResetItem() {
    isGo = false;
    IsComingEnd = false;
    IsComing = false;
    curIdx = 0;
    kickClock_ = -1;
    squashClock_ = -1;
    transform().SetLocalPosition(oldLocalpos);
}

void BossItem::StartBackMove() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound(CharacterAudio::JumpSound(), true);
    boomHit = false;
    IsComingEnd = false;
    // From here IsComing being false marks the way back: OnTriggerEnter ignores further touches,
    // and LateUpdate hides the item if the path ends without a hit.
    IsComing = false;
    const boss::KickBack k =
        boss::KickBackPath(transform().position(), RunSpeed(), engine::Random::Range(0, 100));
    start = k.start;
    center = k.center;
    end = k.end;
    CurRealPoint = k.points;
    isGo = true;
    curIdx = 0;
    // Zero starts the kick timer in Update; -1 means it is not running.
    kickClock_ = 0;
    if (CharacterRendering* view = CharacterRendering::Instance()) view->OnCharAttackUfo();
    BossNotice n;
    n.kind = BossNotice::Kind::Kick;
    // The notice carries the life before the hit, because the bomb is still in the air; without a
    // controller it reports 0.
    n.life = BossCtl::Instance() ? BossCtl::Instance()->BossLife : 0;
    BossCtl::OnNotice.Invoke(n);
}

void BossItem::Update() {
    // The kick timer: 0.6 s of scaled time after the kick a hit is due.
    if (kickClock_ >= 0) {
        kickClock_ += engine::Time::deltaTime();
        if (kickClock_ >= 0.6f) {
            boomHit = true;
            kickClock_ = -1;
        }
    }
    // Moving comes after the timer, so a hit that falls due in this frame is judged in the same
    // frame.
    if (isGo) Moveto();
}

void BossItem::Moveto() {
    if (CurRealPoint.empty()) {
        isGo = false;
        return;
    }
    const Vector3 at = transform().position();
    // Moves on by at most one path point per frame. With three points the index runs 0, 1, 2, and
    // reaching point 2 stops the flight and sets IsComingEnd. The step below is still made in that
    // last frame, towards the final point.
    if (CheckEnd()) {
        if (curIdx + 1 < static_cast<int>(CurRealPoint.size())) {
            ++curIdx;
        } else {
            isGo = false;
            IsComingEnd = true;
        }
    }
    const Vector3 next = CurRealPoint[static_cast<size_t>(curIdx)];
    transform().SetPosition(boss::MoveStepOver(at, next, engine::Time::fixedDeltaTime(),
                                               engine::Time::deltaTime(), Isboom));
    // The check follows the step, so it judges the new position. The timer's flag is cleared right
    // after being read and therefore counts for a single check.
    const bool due = HitingOver();
    boomHit = false;
    if (due) Hit();
}

bool BossItem::CheckEnd() const {
    if (curIdx < 0 || curIdx >= static_cast<int>(CurRealPoint.size())) return false;
    const Vector3 at = transform().position();
    const Vector3 target = CurRealPoint[static_cast<size_t>(curIdx)];
    // Compares squared lengths, which saves the root: an offset of (0, 3, 4) gives 25, and that is
    // held against the squared limit. An index outside the path counts as not reached.
    return Vector3::Dot(target - at, target - at) < boss::kPointReachedSqr;
}

bool BossItem::HitingOver() const {
    BossCtl* ctl = BossCtl::Instance();
    const float ufoZ = ctl != nullptr && ctl->boss ? ctl->boss->position().z : 0;
    // Without a controller the check falls back to a UFO at z 0 and a top speed of 160.
    return boss::HitDue(IsComing, curIdx, transform().position().z, ufoZ, RunSpeed(),
                        ctl != nullptr ? ctl->UFOMaxSpeed : 160, boomHit);
}

void BossItem::SetCollider() {
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(true);
        box->isTrigger = true;
    }
}

void BossItem::Hit() {
    kickClock_ = -1;
    BossCtl* ctl = BossCtl::Instance();
    if (arrow) Play(arrow);
    // The reset comes before the controller is told, so a defeat that hides the pools finds this
    // item already back in its place. It also clears IsComingEnd, which keeps LateUpdate from
    // moving the item out of sight after a hit on the path's last step.
    ResetItem();
    if (ctl != nullptr) ctl->TakeHit();
}

void BossItem::LateUpdate() {
    if (!IsComingEnd) return;
    if (!IsComing) {
        // A kick-back path that ran out without a hit: out of sight until reset.
        transform().SetPosition(Vector3(0, -1000, 0));
        return;
    }
    if (Isboom) return;  // a bomb waits on the lane at its throw size
    // playDown lets the squash start once per throw; without it the clock would restart as soon as
    // it had run out, since IsComingEnd stays set while the robot stands on the lane.
    if (!playDown) {
        playDown = true;
        squashClock_ = 0;
    }
    if (squashClock_ < 0) return;
    BossCtl* ctl = BossCtl::Instance();
    const float length = ctl != nullptr && ctl->scaleTime > 0 ? ctl->scaleTime : 0.15f;
    if (squashClock_ >= length) {
        transform().SetLocalScale(Vector3::One());
        squashClock_ = -1;
        return;
    }
    // A short squash: flattened and widened at the landing, back to full size at the end.
    const float f = squashClock_ / length;
    // The height grows from 0.6 to 1 while the width shrinks from 1.4 to 1. Halfway, f = 0.5 gives
    // a height of 0.8 and a width of 1.2. The branch above then sets the exact full size, whatever
    // the last frame's step was.
    const float squash = 1 - 0.4f * (1 - f);
    transform().SetLocalScale(Vector3(2 - squash, squash, 1));
    squashClock_ += engine::Time::deltaTime();
}

void BossItem::OnTriggerEnter(engine::Collider& other) {
    if (!Isboom) {
        // A robot touched by anything goes back to its pool place.
        if (IsComing) ResetItem();
        return;
    }
    if (other.gameObject().name() != "ColliderPlayerCharacter") return;
    if (!IsComing) return;  // already on its way back
    StartBackMove();
    // The arrow stays hidden on the way back; Play switches its object on again at the hit or at
    // the next throw.
    if (engine::ParticleSystem* a = arrow.Get()) a->gameObject().SetActive(false);
}

// ---------------------------------------------------------------- trigger volumes

void BossTriggerType::OnTriggerEnter(engine::Collider& other) {
    // The runner's object and its body collider both carry the tag: the body alone counts, or
    // one crossing would order every throw twice.
    const engine::GameObject& o = other.gameObject();
    if (o.tag() != "Player" || o.name() != "ColliderPlayerCharacter") return;
    BossCtl* ctl = BossCtl::Instance();
    if (ctl == nullptr) return;
    // A volume of kind None is the one that orders throws, with the lanes and kinds in chooseTri.
    // Kinds other than None and Trigger_Start do nothing here.
    if (triggerType == BossTriggerTYPE::None)
        ctl->BossHit(chooseTri);
    else if (triggerType == BossTriggerTYPE::Trigger_Start)
        ctl->StartBossLevel();
}

// ---------------------------------------------------------------- the controller

void BossCtl::Awake() {
    // The first controller keeps the role; a second one doesn't replace it while the first is
    // still there.
    if (!instance_) instance_ = engine::Ref<BossCtl>(this);
    StopGlow();
    ShowModel(boss_robot, false);
    Show(UFO_trans, false);
}

void BossCtl::Start() {
    // The handler is keyed by this object so that OnDestroy can remove exactly this one; left in
    // place, it would call into a destroyed controller.
    if (Game* g = Game::Instance()) g->OnStageMenuSequence.AddKeyed(this, [this] { EndBossLevel(); });
}

void BossCtl::OnDestroy() {
    if (Game* g = Game::Instance()) g->OnStageMenuSequence.RemoveKey(this);
    // Cleared only by the controller that holds the role, so destroying a duplicate leaves the
    // current one in place.
    if (instance_.Get() == this) instance_.Reset();
}

// Uses the remembered controller and searches the world when there is none. The result can be
// null, with no world or no controller in it, so callers must check it.
BossCtl* BossCtl::Instance() {
    if (BossCtl* b = instance_.Get()) return b;
    BossCtl* found = engine::World::CurrentOrNull() ? engine::FindObjectOfType<BossCtl>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<BossCtl>(found);
    return found;
}

// Adds the life as it stands at the call, so a caller that changes the life has to do so first, as
// TakeHit does.
void BossCtl::Notice(BossNotice::Kind kind, BossTriggerTYPE item, std::string lane) {
    OnNotice.Invoke(BossNotice{kind, BossLife, item, std::move(lane)});
}

void BossCtl::Update() {
    // While a fight counts as started, life at the defeat value is set to 1 at the next update.
    // The life therefore can't tell whether the UFO is beaten; TakeHit uses beatenSection_ for
    // that.
    if (IsStart && BossLife == boss::kDefeatLife) BossLife = 1;
}

void BossCtl::StartBossLevel() {
    // Both flags are needed: after a defeat InHitUfo goes false while IsStart may still be true,
    // and a start volume must then be able to open a new fight.
    if (IsStart && InHitUfo) return;  // a second start volume of the same fight
    Self::PlayerPrefsSelfSelf::SetInt("SpaceNotShowNum", 0);
    Self::PlayerPrefsSelfSelf::SetInt("FirstEnterSpace", 1);
    PlayerInfo::Instance().LastEnterSpaceDate(engine::Wall().UtcNow());
    sections::CameraTransition(CameraFollowMode::Normal, 1);
    ShowModel(boss_robot, false);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound("UFOloop", false);
    Show(UFO_Render_trans, false);
    if (engine::Transform* r = UFO_Render_trans.Get())
        if (engine::Transform* pivot = r->parent()) pivot->SetLocalRotation(engine::Quaternion::Identity());
    Show(UFO_trans, true);
    Stop(smoke);
    // Has to come before the routines start, since they remember this value. It also makes delayed
    // steps of the previous section stop, and lets TakeHit count hits again after an earlier
    // defeat.
    ++section_;
    StartRoutine(LerpCharSpeedStart());
    BossLife = BossMaxLife;
    CoinMagnet::Instance().ResetCoinMagnetTime();
    IsStart = true;
    IsoutBoss = false;
    if (TrackController* t = TrackController::Instance()) t->isOutBoss = false;
    InHitUfo = true;
    PlayClip(boss_spin, "zhuan");
    OpenBossSkill = false;
    if (RunHooks::bossWarning) RunHooks::bossWarning(2);
    // InHitUfo must already be true here, because the routine's loop ends as soon as it reads
    // false.
    approach_ = StartRoutine(BossItemMove());
    IntoSpace = false;
    setSpaceCam = false;
    // The space scenery's sky and ground draw with the stencil reference 1 from now on.
    if (GlobalData* data = GlobalData::Instance()) {
        data->Space_sky.SetFloat(kStencilRef, 1);
        data->Space_ground.SetFloat(kStencilRef, 1);
    }
    Notice(BossNotice::Kind::Start);
}

engine::Routine BossCtl::LerpCharSpeedStart() {
    const int section = section_;
    Game* g = Game::Instance();
    if (g == nullptr) co_return;
    boss::SpeedRange r{g->speed.min, g->speed.max, false};
    while (true) {
        g = Game::Instance();
        // The fight ended (its end counts as a new section): the end's own easing takes over.
        if (g == nullptr || section != section_) co_return;
        // The range is read again each frame, so a change made elsewhere between two frames is
        // steered from and not overwritten with an old value.
        r.min = g->speed.min;
        r.max = g->speed.max;
        r = boss::SteerSpeedStart(r, UFOMaxSpeed, g->currentLevelSpeed, engine::Time::deltaTime());
        g->speed.min = r.min;
        g->speed.max = r.max;
        if (r.done) co_return;
        co_await engine::NextFrame();
    }
}

engine::Routine BossCtl::BossItemMove() {
    ShowModel(boss_robot, true);
    Play(up);
    for (const auto& g : glow) Play(g);
    Show(UFO_Render_trans, true);
    PlayClip(boss_spin, "zhuan");
    PlayClip(boss_robot, "Step0");
    engine::Transform* b = boss.Get();
    if (b == nullptr) {
        GlobalInit::LogError("BossCtl: no UFO transform; the fight has no UFO to show");
        co_return;
    }
    // The UFO starts 70 units behind the runner and overtakes from there.
    const Vector3 origin(0, ufo_height, RunnerZ() - 70);
    b->SetPosition(origin);
    float elapsed = 0;
    while (InHitUfo) {
        co_await engine::NextFrame();
        // The fight may have ended or the UFO may be gone after the wait, so both are checked
        // again before the UFO is moved.
        if (!InHitUfo) break;
        b = boss.Get();
        if (b == nullptr) co_return;
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        const float runnerZ = RunnerZ();
        // The target is read anew because the runner keeps moving, and the factor reaches 1 after
        // 2 seconds. Say the runner was at z 0 at the start and is at 100 one second later, with
        // ufo_dis 80: the UFO is halfway between -70 and 180, at 55.
        b->SetPosition(Vector3::Lerp(origin, Vector3(0, ufo_height, runnerZ + ufo_dis), elapsed * 0.5f));
        // The suction begins once the UFO is within 50 units of its place ahead of the runner, and
        // works until the throwing opens.
        if (!OpenBossSkill && b->position().z >= runnerZ + ufo_dis - 50) Fly();
        if (elapsed > openingTime && !OpenBossSkill && BossLife > boss::kDefeatLife) {
            // Robots the suction didn't finish vanish here, and the sizes Fly shrank are restored.
            // FirstFree switches items on again one at a time as they are thrown.
            SetAllRob(false, false);
            OpenBossSkill = true;
            StartRoutine(BossInLongTime());
            Notice(BossNotice::Kind::Open);
        }
    }
}

engine::Routine BossCtl::BossInLongTime() {
    // Only for the fight it was started in: once that fight ends, the end's own easing has the
    // speed range, and a later fight's range is never touched.
    const int section = section_;
    float waited = 0;
    // Counts 90 seconds of frame time before the top speed is raised, checking after each frame
    // that the section is still the same.
    while (waited < 90) {
        co_await engine::NextFrame();
        if (section != section_) co_return;
        waited += engine::Time::deltaTime();
    }
    float eased = 0;
    while (eased < 3 && IsStart && section == section_) {
        Game* g = Game::Instance();
        if (g == nullptr || 220 - g->speed.max <= 2) break;
        // Closes a share of the remaining gap each frame: at a top speed of 160 and a frame of
        // 0.02 s the step is 60 * 0.006 = 0.36. This goes on for 3 seconds at most or until the
        // gap is 2 or less; what remains is then covered in one jump to 220.
        g->speed.max = g->speed.max + (220 - g->speed.max) * std::min(1.0f, engine::Time::deltaTime() * 0.3f);
        eased += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (section != section_) co_return;
    if (Game* g = Game::Instance()) g->speed.max = 220;
}

engine::Routine BossCtl::LerpCharSpeedEnd() {
    const int section = section_;
    Game* g = Game::Instance();
    if (g == nullptr) co_return;
    // The lower limit starts from 110 whatever the fight left in the game's range; the upper one
    // is taken from the game and read again each frame.
    boss::SpeedRange r{110, g->speed.max, false};
    float elapsed = 0;
    while (true) {
        g = Game::Instance();
        // A new fight began: its own steering has the speed range.
        if (g == nullptr || section != section_) co_return;
        r.max = g->speed.max;
        r = boss::SteerSpeedEnd(r, elapsed, engine::Time::deltaTime());
        g->speed.min = r.min;
        g->speed.max = r.max;
        if (r.done) co_return;
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

// Draws the active robots into the UFO, one step per call; bombs are left alone. It has to be
// called every frame to look smooth, which BossItemMove does before the throwing opens.
void BossCtl::Fly() {
    const engine::Transform* suction = UFO_absorb_trans.Get();
    if (suction == nullptr) return;
    const Vector3 at = suction->position();
    const float dt = engine::Time::deltaTime();
    auto pull = [&](const std::vector<engine::Ref<BossItem>>& list, float shrink) {
        for (const auto& ref : list) {
            BossItem* item = ref.Get();
            if (item == nullptr || !item->gameObject().activeSelf()) continue;
            engine::Transform& t = item->transform();
            const float d = Vector3::Distance(t.position(), at);
            // A robot is gone when it is near the suction point or has become tiny. The distance
            // is measured to that point, although the pull below aims 30 units beyond it; robots
            // at 150 or more stay where they are.
            if (d < 15 || t.localScale().x < 0.2f) {
                item->gameObject().SetActive(false);
            } else if (d < 150) {
                // With a frame of 0.02 s a robot moves 6% of the way per call. A big one at full
                // size shrinks to 0.978 and a small one to 0.984.
                t.SetPosition(Vector3::Lerp(t.position(), at + Vector3(0, 0, 30), dt * 3));
                t.SetLocalScale(Vector3::Lerp(t.localScale(), Vector3::Zero(), dt * shrink));
            }
        }
    };
    pull(bossItem_List_BigRob, 1.1f);
    pull(bossItem_List_SmallRob, 0.8f);
}

void BossCtl::BossHit(const BossTriggerChoose& choose) {
    // Throw volumes crossed before the opening are ignored and not made up for later. One volume
    // can order up to three throws, handled in the order right, left, middle.
    if (!OpenBossSkill) return;
    if (choose.right) GetBossNow(right.Get(), choose.right_curobstacle);
    if (choose.left) GetBossNow(left.Get(), choose.left_curobstacle);
    if (choose.mid) GetBossNow(center.Get(), choose.mid_curobstacle);
}

namespace {

// Returns the first free item in list order and switches it on, or null when none is free. The
// caller should throw it at once, because a shown item still stands at its pool place.
BossItem* FirstFree(const std::vector<engine::Ref<BossItem>>& list) {
    for (const auto& ref : list) {
        BossItem* item = ref.Get();
        if (item == nullptr || !item->CheckOutRun()) continue;
        item->gameObject().SetActive(true);
        return item;
    }
    return nullptr;
}

}  // namespace

BossItem* BossCtl::GetBoss_BoomItem() {
    return FirstFree(bossItem_List_Boom);
}
BossItem* BossCtl::GetBoss_BoomSmallRob() {
    return FirstFree(bossItem_List_SmallRob);
}
BossItem* BossCtl::GetBoss_BoomBigRob() {
    return FirstFree(bossItem_List_BigRob);
}

// Picks an item of the ordered kind, sets its throw size and sends it down the given lane. The
// throw effect plays even if no item or no lane is available; the notice goes out only when there
// are both.
void BossCtl::GetBossNow(BezierCurve* curCurve, BossTriggerTYPE triggerType) {
    BossItem* item = nullptr;
    bool ordered = true;
    if (triggerType == BossTriggerTYPE::Trigger_BigObs) {
        item = GetBoss_BoomBigRob();
        if (item != nullptr) item->transform().SetLocalScale(Vector3::One());
    } else if (triggerType == BossTriggerTYPE::Trigger_SmallObs) {
        item = GetBoss_BoomSmallRob();
        if (item != nullptr) item->transform().SetLocalScale(Vector3::One());
    } else if (triggerType == BossTriggerTYPE::Trigger_boom) {
        item = GetBoss_BoomItem();
        if (item != nullptr) {
            item->transform().SetLocalScale(Vector3(1.5f, 1.5f, 1.5f));
            if (item->arrow) Play(item->arrow);
        }
    } else {
        ordered = false;  // any other kind throws the previous item again
    }
    // With an exhausted pool this stores an empty reference, so the order is dropped and doesn't
    // throw the previous item again.
    if (ordered) curBossItem = engine::Ref<BossItem>(item);
    Play(down);
    BossItem* thrown = curBossItem.Get();
    if (thrown != nullptr && curCurve != nullptr) {
        curCurve->StartMove(*thrown);
        const int lane = curCurve == right.Get() ? 0 : curCurve == left.Get() ? 1 : 2;
        // The kind is worked out from the item itself, since a repeated throw comes with a trigger
        // type that doesn't name it.
        Notice(BossNotice::Kind::Throw,
               thrown->Isboom ? BossTriggerTYPE::Trigger_boom
               : std::find(bossItem_List_BigRob.begin(), bossItem_List_BigRob.end(),
                           engine::Ref<BossItem>(thrown)) != bossItem_List_BigRob.end()
                   ? BossTriggerTYPE::Trigger_BigObs
                   : BossTriggerTYPE::Trigger_SmallObs,
               LaneName(lane));
    }
    engine::Ref<engine::ParticleSystem> effect = down;
    // The callback keeps just the effect's reference and not the controller, so it doesn't matter
    // if the controller is gone by then.
    DelayInvoke::delayDo([effect] { Stop(effect); }, 1, true);
}

// Changes visibility and size but not the flight state; an item that has to be free again needs
// ResetItem as well. The second argument has no effect.
void BossCtl::SetAllRob(bool visual, bool /*isover*/) {
    auto each = [visual](const std::vector<engine::Ref<BossItem>>& list, float scale) {
        for (const auto& ref : list)
            if (BossItem* item = ref.Get()) {
                item->gameObject().SetActive(visual);
                item->transform().SetLocalScale(Vector3(scale, scale, scale));
            }
    };
    each(bossItem_List_Boom, 2);
    each(bossItem_List_BigRob, 1);
    each(bossItem_List_SmallRob, 1);
}

void BossCtl::ResetALLwithoutBoom() {
    for (const auto& ref : bossItem_List_BigRob)
        if (BossItem* item = ref.Get()) item->ResetItem();
    for (const auto& ref : bossItem_List_SmallRob)
        if (BossItem* item = ref.Get()) item->ResetItem();
}

void BossCtl::ResetBoom() {
    for (const auto& ref : bossItem_List_Boom)
        if (BossItem* item = ref.Get()) item->ResetItem();
}

// Besides clearing both robot pools and the bombs, this stops throw volumes from ordering anything
// until OpenBossSkill is set again.
void BossCtl::ResetAllRob() {
    ResetBoom();
    ResetALLwithoutBoom();
    OpenBossSkill = false;
}

void BossCtl::ShowSmoke() {
    Play(smoke);
}

void BossCtl::StopGlow() {
    for (const auto& g : glow) Stop(g);
}

void BossCtl::TakeHit() {
    // A beaten UFO takes no more hits: a second kicked bomb still in the air would otherwise
    // lower the life again and run the defeat (and the hand-over to space) twice.
    if (beatenSection_ == section_) return;
    Play(hitBoom);
    PlayClip(boss_robot, "hit");
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound("boom", true);
    // The life goes down before the life bar, the smoke check and the notice, so they see the new
    // value.
    BossLife -= 1;
    if (RunHooks::bossLifeBar) RunHooks::bossLifeBar(BossLife, BossMaxLife);
    if (boss::Smokes(BossLife, BossMaxLife)) ShowSmoke();
    Notice(BossNotice::Kind::Hit);
    engine::Ref<engine::ParticleSystem> flash = hitBoom;
    DelayInvoke::delayDo([flash] { Stop(flash); }, 0.15f, true);
    if (BossLife > boss::kDefeatLife) return;

    beatenSection_ = section_;
    // Beaten: the throwing stops, the pooled items go, the runner comes to the middle lane and
    // the explosion plays out.
    if (CharacterRendering* view = CharacterRendering::Instance()) view->OnHitBossOver();
    OpenBossSkill = false;
    SetAllRob(false, false);
    SetCharPostion();
    Notice(BossNotice::Kind::Defeat);
    const int section = section_;
    // The defeat plays out in three delayed steps; with endBoomDelay at 2 they come at 0.2, 2.5
    // and 3.0. Each gives up if the controller was replaced or a new section began. Instance() is
    // compared first, so section_ isn't read from a controller that is gone.
    DelayInvoke::delayDo([this, section] {
        if (Instance() != this || section != section_) return;
        Play(hitEndBoom);
        PlayClip(boss_robot, "BossEnd");
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound("boom_end", true);
        StopGlow();
    }, 0.2f, true);
    DelayInvoke::delayDo([this, section] {
        if (Instance() != this || section != section_) return;
        if (AudioPlayer* audio = AudioPlayer::Instance()) {
            audio->StopSound("UFOloop");
            audio->StopSound("boom_end");
        }
        Show(UFO_Render_trans, false);
    }, endBoomDelay + 0.5f, true);
    DelayInvoke::delayDo([this, section] {
        if (Instance() != this || section != section_) return;
        Stop(hitEndBoom);
        Stop(smoke);
        Show(UFO_trans, false);
        // Ends the loop of BossItemMove, and has to stay in the last step so that the UFO keeps
        // pace with the runner during the explosion.
        InHitUfo = false;
        powerups::PickUpUFO();
    }, endBoomDelay + 1.0f, true);
}

// Hides the pooled items while a fight is on. OpenBossSkill stays as it is, so later throw volumes
// can still bring free items back.
void BossCtl::ReviveHide() {
    if (!IsStart || IsoutBoss) return;
    SetAllRob(false, false);
    Notice(BossNotice::Kind::Hide);
}

void BossCtl::SetCharPostion() {
    IntoSpace = true;
    const int section = section_;
    DelayInvoke::delayDo([this, section] {
        // The check covers just the bend's fade. The lane change below uses the runner and the
        // game, not this controller.
        if (Instance() == this && section == section_) {
            // The world's bend fades out towards space; the city's own comes back with the
            // main city.
            engine::Vector3 bend;
            if (TrackController* t = TrackController::Instance())
                if (const Track* track = t->currentTrack())
                    bend = {track->city().distort.x, track->city().distort.y, track->city().distort.z};
            StartRoutine(ChangeSpaceDistort(bend));
        }
        IRunner* r = IRunner::Current();
        Game* g = Game::Instance();
        if (r == nullptr || g == nullptr) return;
        // The fallback of 1 avoids a division by zero when there is no speed yet. The change takes
        // length / speed seconds: 30 units at a speed of 120 take 0.25 s.
        const float speed = RunSpeed() > 0 ? RunSpeed() : 1;
        const float length = g->GetRunning() != nullptr
                                 ? g->GetRunning()->characterChangeTrackLength
                                 : 30;
        const int lane = r->TrackIndex();
        // Track 0 moves up by one and track 2 down by one, so both end on track 1, the middle; a
        // runner already there stays.
        if (lane == 0) r->ChangeTrack(1, length / speed);
        if (lane == 2) r->ChangeTrack(-1, length / speed);
    }, 0.1f, true);
}

void BossCtl::EndBossLevel() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->StopSound("UFOloop");
    ShowModel(boss_robot, false);
    // IsStart stays true until the delayed step at the bottom. It tells a fight that ran from a
    // call with none, as when the menu opens; without a fight the speed range is left alone and no
    // End notice is sent.
    const bool wasOn = IsStart;
    Game* g = Game::Instance();
    // The end is a section of its own: the fight's speed routines stop at it, and its easing
    // stops when a new fight begins.
    ++section_;
    // During a run the range eases back over several frames. The routine must start after the
    // counter was raised, or it would remember the old section.
    if (g != nullptr && g->IsInGame.Value() && wasOn) StartRoutine(LerpCharSpeedEnd());
    else if (g != nullptr && wasOn) {
        // Back on the menu: the run's own speed range at once.
        g->speed.min = 110;
        g->speed.max = 220;
    }
    IsoutBoss = true;
    if (TrackController* t = TrackController::Instance()) t->isOutBoss = true;
    OpenBossSkill = false;
    if (UFORun* ride = UFORun::Instance()) ride->EndSetting();
    Show(UFO_trans, false);
    Show(SpaceDoor, false);
    if (RunHooks::spaceTouchHint) RunHooks::spaceTouchHint(false);
    // Robots are put back at once, while the bombs wait for the delayed step below.
    ResetALLwithoutBoom();
    IntoSpace = false;
    setSpaceCam = false;
    InHitUfo = false;
    if (wasOn) Notice(BossNotice::Kind::End);
    const int section = section_;
    DelayInvoke::delayDo([this, section] {
        // If a new fight starts within the delay, this step must not clear its IsStart flag or
        // pull back its bombs.
        if (Instance() != this || section != section_) return;
        IsStart = false;
        InHitUfo = false;
        ResetBoom();
    }, 1, false);
}

// ---------------------------------------------------------------- the space ride

void BossCtl::CheckSpaceStart(float CharZ) {
    const engine::Transform* marker = startSpace.Get();
    if (marker == nullptr) marker = SpaceDoor.Get();  // a scene without a marker: the gate itself
    // Does nothing while neither a marker nor a gate is there, so it can be called repeatedly with
    // the runner's current z.
    if (marker != nullptr && space::HandOverDue(marker->position().z, CharZ)) Trigger_Enter_trans();
}

void BossCtl::Trigger_Enter_trans() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->StopSound("UFOloop");
    UFORun::spacestartover = true;
    if (Character* c = dynamic_cast<Character*>(IRunner::Current())) c->showSpacePlane(true);
    if (UFORun* ride = UFORun::Instance())
        if (engine::Transform* plane = ride->spacePlane.Get()) plane->gameObject().SetActive(true);
    // Stops BossItemMove from placing the UFO any further; clearing IntoSpace ends the approach
    // that SetCharPostion began.
    InHitUfo = false;
    IntoSpace = false;
    for (const auto& star : SpaceStars) Show(star, true);
    Show(SpaceDoor, false);
}

engine::Routine BossCtl::ChangeSpaceDistort(engine::Vector3 distort) {
    const float length = changeShaderTime > 0 ? changeShaderTime : 1;
    float t = 0;
    while (t < length) {
        // Time is added before the bend is set, so the last pass uses a value at or beyond the
        // full length. With a length of 1 and frames of 0.4 s the passes use 0.4, 0.8 and 1.2.
        // FadedBend has to give the finished fade for values past the end.
        t += engine::Time::deltaTime();
        const Vector3 d = space::FadedBend(distort, t, length);
        engine::Shader::SetGlobalVector("_Distort", d);
        engine::Shader::SetGlobalFloat(engine::Shader::kBendX, d.x);
        engine::Shader::SetGlobalFloat(engine::Shader::kBendY, d.y);
        co_await engine::NextFrame();
    }
}

void BossCtl::StartChangeIntoSpaceCam() {
    StartRoutine(MoveInSpaceCame());
}

engine::Routine BossCtl::MoveInSpaceCame() {
    UFORun* ride = UFORun::Instance();
    engine::Camera* cam = ride != nullptr ? ride->spaceCam.Get() : nullptr;
    if (cam == nullptr) co_return;
    engine::Transform& t = cam->transform();
    const Vector3 fromPos = t.localPosition();
    const engine::Quaternion fromRot = t.localRotation();
    const engine::Quaternion toRot = engine::Quaternion::Euler(inSpaceCamRotation);
    // False during the move and true once the camera has arrived and spaceCamPos holds its world
    // position; a move that is cut short leaves it false.
    setSpaceCam = false;
    float f = 0;
    while (f < 1) {
        // The move takes about one second. The last f can exceed 1; Nlerp clamps it for the turn.
        f += engine::Time::deltaTime();
        t.SetLocalPosition(Vector3::Lerp(fromPos, inSpaceCameraPos, f));
        t.SetLocalRotation(Nlerp(fromRot, toRot, f));
        co_await engine::NextFrame();
        if (ride->spaceCam.Get() != cam) co_return;
    }
    spaceCamPos = t.position();
    setSpaceCam = true;
}

// Refills the life and marks the fight as over, but leaves IsStart set; DelayEnd clears that flag.
void BossCtl::LeaveSpace() {
    BossLife = BossMaxLife;
    IsoutBoss = true;
    if (TrackController* t = TrackController::Instance()) t->isOutBoss = true;
    InHitUfo = false;
}

// Starts no fight despite its name: it has the track controller lay sub-track pieces at the
// runner's current z.
void BossCtl::Trigger_Start_trans() {
    if (TrackController* track = TrackController::Instance()) track->LaySubTrackPiecesNow(RunnerZ());
}

// Does at once what the delayed step of EndBossLevel does, without a section check, so calling it
// during a new fight would end that fight's started state.
void BossCtl::DelayEnd() {
    IsStart = false;
    InHitUfo = false;
    ResetBoom();
}

void BossCtl::CheckSpaceEnd(float CharZ) {
    // Unlike the entrance there is no gate to fall back on: without the endSpace marker this check
    // doesn't end the ride.
    const engine::Transform* marker = endSpace.Get();
    if (marker != nullptr && space::HandOverDue(marker->position().z, CharZ))
        if (UFORun* ride = UFORun::Instance()) ride->EndCity();
}
