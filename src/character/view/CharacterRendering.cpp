/*
 * Answers the events of a run with clips, voices, effects and shadow changes on the runner's
 * figure. `Start` finds the figure and the runner and subscribes the handlers under the key
 * `this`, which `OnDestroy` uses to take them off again. A handler typically picks a clip name for
 * a role from the live name table and hands it to `CrossFade`, `Play` or `Queue`; the mirror
 * methods repeat it on the board under the feet. Special runs first let the model part swap the
 * names in that table, so the switch has to come before the pick. Whatever lasts longer, such as a
 * catch, a throw, a camera shake or a curved-runway pose, is kept as a record that `StepSequences`
 * moves on against engine time.
 */
#include "character/view/CharacterRendering.h"

#include <algorithm>

#include "character/Character.h"
#include "character/CharacterHooks.h"
#include "character/Die.h"
#include "character/Revive.h"
#include "character/guard/Boss.h"
#include "character/model/ChangeCharModel.h"
#include "character/model/CharacterModel.h"
#include "character/view/CharacterRenderingEffects.h"
#include "character/view/RunnerAttachments.h"
#include "character/view/RunnerFigure.h"
#include "core/AudioPlayer.h"
#include "core/DelayInvoke.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "profile/PlayerInfo.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"
#include "run/RunHooks.h"
#include "run/camera/CurvedRunway.h"

namespace {

using character::Animations;
using character::AudioSouceNames;
using Role = CharacterRendering::Role;

// Builds a role from one member name, so the text used in logs and in `OnClipPlayed` cannot drift
// from the list it stands for: `DRIVER_ROLE(RUN)` gives "RUN" and `&Animations::RUN`.
#define DRIVER_ROLE(member)          \
    Role {                           \
#member, &Animations::member \
    }
// A role holds a pointer to a member, not a clip. The list is read at the moment of the pick, so
// the same role yields other clips once the live table has been switched.
const Role kRun = DRIVER_ROLE(RUN);
const Role kBackRun = DRIVER_ROLE(BACKRUN);
const Role kLand = DRIVER_ROLE(LAND);
const Role kJump = DRIVER_ROLE(JUMP);
const Role kHangtime = DRIVER_ROLE(HANGTIME);
const Role kRoll = DRIVER_ROLE(ROLL);
const Role kDodgeLeft = DRIVER_ROLE(DODGE_LEFT);
const Role kDodgeRight = DRIVER_ROLE(DODGE_RIGHT);
const Role kHitMid = DRIVER_ROLE(HIT_MID);
const Role kHitUpper = DRIVER_ROLE(HIT_UPPER);
const Role kHitLower = DRIVER_ROLE(HIT_LOWER);
const Role kHitMoving = DRIVER_ROLE(HIT_MOVING);
const Role kFallWater = DRIVER_ROLE(FALLWATER);
const Role kStumbleMix = DRIVER_ROLE(STUMBLE_MIX);
const Role kStumbleLeftSide = DRIVER_ROLE(STUMBLE_LEFT_SIDE);
const Role kStumbleRightSide = DRIVER_ROLE(STUMBLE_RIGHT_SIDE);
const Role kStumbleLeftCorner = DRIVER_ROLE(STUMBLE_LEFT_CORNER);
const Role kStumbleRightCorner = DRIVER_ROLE(STUMBLE_RIGHT_CORNER);
const Role kStumble = DRIVER_ROLE(STUMBLE);
const Role kSpeedUpEndless = DRIVER_ROLE(SPEEDUPENDLESS);
const Role kFalling = DRIVER_ROLE(FALLING);
const Role kFallingLanding = DRIVER_ROLE(FALLINGLANDING);
const Role kMineFalling = DRIVER_ROLE(MINEFALLING);
const Role kDeathFire = DRIVER_ROLE(DEATHFIRE);
const Role kFlyUp = DRIVER_ROLE(FLYUP);
const Role kFlyDown = DRIVER_ROLE(FLYDOWN);
const Role kJetpackLanding = DRIVER_ROLE(JetpackLanding);
const Role kGetCardBag = DRIVER_ROLE(GetCardBag);
const Role kUfoAttack = DRIVER_ROLE(UFOATTACK);
const Role kUfoStart = DRIVER_ROLE(UFOSTART);
const Role kGetFoodBasket = DRIVER_ROLE(GetFoodBasket);
const Role kSuperRun = DRIVER_ROLE(SUPERRUN);
const Role kSlingMoxing = DRIVER_ROLE(SLINGMOXING);
const Role kSharkStart = DRIVER_ROLE(SHARKSTART);
const Role kGetOn = DRIVER_ROLE(GET_ON);
const Role kSharkExit = DRIVER_ROLE(SHARKEXIT);
const Role kSharkEnd = DRIVER_ROLE(SHARKEND);
const Role kStartWallRunLeft = DRIVER_ROLE(START_WALLRUN_LEFT);
const Role kWallRunLeft = DRIVER_ROLE(WALLRUN_LEFT);
const Role kEndWallRunLeft = DRIVER_ROLE(END_WALLRUN_LEFT);
const Role kStartWallRunRight = DRIVER_ROLE(START_WALLRUN_RIGHT);
const Role kWallRunRight = DRIVER_ROLE(WALLRUN_RIGHT);
const Role kEndWallRunRight = DRIVER_ROLE(END_WALLRUN_RIGHT);
const Role kCurvedRun = DRIVER_ROLE(CURVEDRUN);
const Role kCurvedJump = DRIVER_ROLE(CURVEDJUMP);
const Role kCurvedFly = DRIVER_ROLE(CURVEDFLY);
const Role kCurvedLand = DRIVER_ROLE(CURVEDLAND);
const Role kCurvedHangTime = DRIVER_ROLE(CURVEDHANGTIME);
const Role kCurvedFlyToHang = DRIVER_ROLE(CURVEDFLYTOHANG);
const Role kCurvedRoll = DRIVER_ROLE(CURVEDROLL);
const Role kCurvedSprint = DRIVER_ROLE(CURVEDSPRINT);
const Role kCurvedRollToRun = DRIVER_ROLE(CURVEDROLLTORUN);
#undef DRIVER_ROLE

// The figure that started last; `Instance` hands it out.
engine::Ref<CharacterRendering> g_instance;

// A hook that nobody has set counts as "no", so the features behind the hooks are optional here.
bool Hooked(const std::function<bool()>& hook) {
    return hook && hook();
}

}  // namespace

CharacterRendering* CharacterRendering::Instance() {
    return g_instance.Get();
}

// ---------------------------------------------------------------- set-up

void CharacterRendering::Start() {
    // Set before the runner is looked for, so `Instance` also answers for a figure without a
    // runner.
    g_instance = engine::Ref<CharacterRendering>(this);
    figure_ = engine::Ref<RunnerFigure>(GetComponent<RunnerFigure>());
    Character* runner = GetComponent<Character>();
    character_ = engine::Ref<Character>(runner);
    if (runner == nullptr) {
        engine::Debug::LogWarning("CharacterRendering: no runner on '" + gameObject().name() +
                                  "'; the figure answers nothing");
        // Leaves before `Subscribe`, so `subscribed_` is not set and `OnDestroy` has nothing to
        // take off.
        return;
    }
    Subscribe();
    // The figure is ready: whoever dresses it (the board) learns where the board bone is.
    if (!CharacterModelInitialized.Empty()) {
        CharacterModel* m = Model();
        // Stays null when there is no model; a model without a helmet bone hands out its own
        // object instead. Listeners have to expect both.
        engine::GameObject* bone = nullptr;
        if (m != nullptr)
            bone = m->BoneHelmet() != nullptr ? &m->BoneHelmet()->gameObject() : &m->gameObject();
        CharacterModelInitialized.Invoke(bone);
    }
}

// Needs a runner: `Start` calls it after its null check. Every handler added here captures `this`,
// so each needs its `RemoveKey` in `OnDestroy`.
void CharacterRendering::Subscribe() {
    Character* runner = character_.Get();
    RunnerEvents& e = runner->events;
    e.OnChangeTrack.AddKeyed(this, [this](OnChangeTrackDirection d) { OnChangeTrack(d); });
    e.OnStumble.AddKeyed(this,
                         [this](StumbleType t, StumbleHorizontalHit h, StumbleVerticalHit v,
                                const std::string& collider) { OnStumble(t, h, v, collider); });
    e.OnTutorialMoveBackToCheckPoint.AddKeyed(
        this, [this](float duration) { OnTutorialMoveBackToCheckPoint(duration); });
    e.OnTutorialStartFromCheckPoint.AddKeyed(this, [this] { OnTutorialStartFromCheckPoint(); });
    e.OnHitByTrain.AddKeyed(this, [this] { OnHitByTrain(); });
    e.OnFallIntoWater.AddKeyed(this, [this] { OnFallIntoWater(); });
    e.OnJump.AddKeyed(this, [this] { OnJump(); });
    // A jump forced by a train hit looks like any other jump.
    e.OnJumpIfHitByTrain.AddKeyed(this, [this] { OnJump(); });
    e.OnRoll.AddKeyed(this, [this] { OnRoll(); });
    e.OnLanding.AddKeyed(this, [this](engine::Transform* t) { OnLanding(t); });
    e.OnHangtime.AddKeyed(this, [this] { OnHangtime(); });
    e.OnBackRun.AddKeyed(this, [this] { OnBackRun(); });
    e.OnSpeedUpEndlessStart.AddKeyed(this, [this] { OnSpeedupEndlessStart(); });
    e.OnMineCarSpeedUpEndlessStart.AddKeyed(this, [this] { OnMineCarSpeedupEndlessStart(); });
    e.OnSpeedUpEndlessEnd.AddKeyed(this, [this] { OnSpeedupEndlessEnd(); });
    e.OnFallingStart.AddKeyed(this, [this] { OnFallingStart(); });
    e.OnFallingEnd.AddKeyed(this, [this] { OnFallingEnd(); });
    e.OnFallingStumble.AddKeyed(this, [this] { OnFallingStumble(); });
    e.OnFallingRunStateEnd.AddKeyed(this, [this] { OnFallingStateEnd(); });
    e.OnHitByFire.AddKeyed(this, [this] { OnHitByFire(); });
    e.OnCriticalHit.AddKeyed(this, [this](CriticalHitType t) { OnCriticalHit(t); });
    // The game, the revive, the guard and the runway are taken as they are at this moment; one
    // that is not there yet is passed over.
    if (Game* game = Game::AwakeInstance()) {
        game->IsInGame.OnChange.AddKeyed(this, [this](bool in) { IsInGame_OnChange(in); });
        game->OnIntroRun.AddKeyed(this, [this] { OnIntroRun(); });
        game->OnGameStarted.AddKeyed(this, [this] { OnGameStart(); });
        game->OnTurboHeadstartInput.AddKeyed(this, [this] { HandleOnTurboHeadstart(); });
        // A special run replaced by another state before its own end (a jump pad landing on a
        // curved runway) never raises its stop: back in plain running, running's names return.
        game->OnStateChanged.AddKeyed(this, [this](CharacterState* state) {
            // The state must still be the current one, so a notice about a state already replaced
            // changes nothing. In a mine car the car's own names have to stay.
            Game* g = Game::AwakeInstance();
            if (g != nullptr && state != nullptr && state == g->CurrentState() &&
                g->IsInRunningMode() && !MineCar())
                OnSwitchToRunning();
        });
    }
    if (Revive* revive = Revive::Instance()) {
        revive->OnRevive.AddKeyed(this, [this] { OnRevive(); });
        revive->OnSwitchToRunning.AddKeyed(this, [this] { OnSwitchToRunning(); });
    }
    if (CurvedRunway* curved = CurvedRunway::Instance()) {
        // Wraps a member function in a keyed handler. The member pointer is captured by value
        // because it has to outlive this scope.
        auto on = [this](engine::Event<>& event, void (CharacterRendering::*handler)()) {
            event.AddKeyed(this, [this, handler] { (this->*handler)(); });
        };
        on(curved->OnCurvedRunwayStart, &CharacterRendering::CurvedRunwayStart);
        on(curved->OnCurvedRunwayJump, &CharacterRendering::CurvedRunwayJump);
        on(curved->OnCurvedRunwayHangTime, &CharacterRendering::CurvedRunwayHangTime);
        on(curved->OnCurvedRunwayFly, &CharacterRendering::CurvedRunwayFly);
        on(curved->OnCurvedRunwaySprint, &CharacterRendering::CurvedRunwaySprint);
        on(curved->OnCurvedRunwayRoll, &CharacterRendering::CurvedRunwayRoll);
        on(curved->OnCurvedRunwayRollToRun, &CharacterRendering::CurvedRunwayRollToRun);
        on(curved->OnCurvedRunwayFlyToHang, &CharacterRendering::CurvedRunwayFlyToHang);
        on(curved->OnCurvedRunwayLanding, &CharacterRendering::CurvedRunwayLanding);
        on(curved->OnCurvedRunwayStop, &CharacterRendering::CurvedRunwayStop);
    }
    if (Game* game = Game::AwakeInstance())
        game->OnStageMenuSequence.AddKeyed(this, [this] {
            // The menu shows the figure upright and free: the guard's clip is let go and any turn
            // of the figure is taken back.
            ReleaseCaught();
            if (engine::Animation* a = animation())
                a->transform().SetLocalRotation(engine::Quaternion::Identity());
        });
    if (Boss* boss = Boss::Instance())
        boss->OnCatchPlayer.AddKeyed(this, [this](std::string clip, float catchUp, float wait) {
            OnCatchPlayer(clip, catchUp, wait);
        });
    // Switches the shadow's renderer as the runner leaves or meets the ground.
    runner->IsGroundedFlag.OnChange.AddKeyed(this, [this](bool g) { OnChangeIsGrounded(g); });
    subscribed_ = true;
    // Raised last, so a listener finds the figure, the runner and the subscriptions in place.
    OnInitialized.Invoke(*this);
}

void CharacterRendering::OnDestroy() {
    // A figure that has since been replaced as the instance must not clear its successor.
    if (g_instance.Get() == this) g_instance = {};
    if (!subscribed_) return;
    // The runner may be gone before its figure; its events are then gone as well and need no
    // removal.
    if (Character* runner = character_.Get()) {
        RunnerEvents& e = runner->events;
        e.OnChangeTrack.RemoveKey(this);
        e.OnStumble.RemoveKey(this);
        e.OnTutorialMoveBackToCheckPoint.RemoveKey(this);
        e.OnTutorialStartFromCheckPoint.RemoveKey(this);
        e.OnHitByTrain.RemoveKey(this);
        e.OnFallIntoWater.RemoveKey(this);
        e.OnJump.RemoveKey(this);
        e.OnJumpIfHitByTrain.RemoveKey(this);
        e.OnRoll.RemoveKey(this);
        e.OnLanding.RemoveKey(this);
        e.OnHangtime.RemoveKey(this);
        e.OnBackRun.RemoveKey(this);
        e.OnSpeedUpEndlessStart.RemoveKey(this);
        e.OnMineCarSpeedUpEndlessStart.RemoveKey(this);
        e.OnSpeedUpEndlessEnd.RemoveKey(this);
        e.OnFallingStart.RemoveKey(this);
        e.OnFallingEnd.RemoveKey(this);
        e.OnFallingStumble.RemoveKey(this);
        e.OnFallingRunStateEnd.RemoveKey(this);
        e.OnHitByFire.RemoveKey(this);
        e.OnCriticalHit.RemoveKey(this);
        runner->IsGroundedFlag.OnChange.RemoveKey(this);
    }
    if (Game* game = Game::AwakeInstance()) {
        game->IsInGame.OnChange.RemoveKey(this);
        game->OnIntroRun.RemoveKey(this);
        game->OnGameStarted.RemoveKey(this);
        game->OnTurboHeadstartInput.RemoveKey(this);
        game->OnStateChanged.RemoveKey(this);
        game->OnStageMenuSequence.RemoveKey(this);
    }
    if (Boss* boss = Boss::Instance()) boss->OnCatchPlayer.RemoveKey(this);
    if (Revive* revive = Revive::Instance()) {
        revive->OnRevive.RemoveKey(this);
        revive->OnSwitchToRunning.RemoveKey(this);
    }
    if (CurvedRunway* curved = CurvedRunway::Instance()) {
        // A runway event bound in `Subscribe` has to stand in this list too, or its handler would
        // outlive the figure.
        for (engine::Event<>* e :
             {&curved->OnCurvedRunwayStart, &curved->OnCurvedRunwayJump,
              &curved->OnCurvedRunwayHangTime, &curved->OnCurvedRunwayFly,
              &curved->OnCurvedRunwaySprint, &curved->OnCurvedRunwayRoll,
              &curved->OnCurvedRunwayRollToRun, &curved->OnCurvedRunwayFlyToHang,
              &curved->OnCurvedRunwayLanding, &curved->OnCurvedRunwayStop})
            e->RemoveKey(this);
    }
    subscribed_ = false;
}

// ---------------------------------------------------------------- tables and clips

const character::Animations& CharacterRendering::animations() const {
    // Looked up at each call by the player's current character, so a change of character or mode
    // shows at the next pick without anything being told here.
    return character::LiveNameTables(
               static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter()))
        .animations;
}

const character::AudioSouceNames& CharacterRendering::souceNames() const {
    return character::LiveNameTables(
               static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter()))
        .souceNames;
}

engine::Animation* CharacterRendering::animation() const {
    RunnerFigure* f = figure_.Get();
    return f != nullptr ? f->animation() : nullptr;
}

// Picks a clip name for the role from the live table. The result may be empty: the playing methods
// then do nothing, so callers pass it on unchecked. It is a reference into the table, and what has
// to last (the jump, hang-time and roll names) is copied into a member.
const std::string& CharacterRendering::Pick(const Role& role) {
    const Animations& table = animations();
    // The jump pick of this jump: the one the sound driver chose its sound by, when it answered
    // first. The name is the live table's own (a view of it, so a state's start copies nothing).
    const std::string& name = role.list == &Animations::JUMP
                           ? character::JumpOfThisFrame(table)
                           : Animations::GetRandomAnimationName(table.*role.list);
    if (name.empty()) {
        // One warning for each pair of character and role, with a key such as "role/3/JUMP"; a
        // role without clips would otherwise log at every pick.
        const std::string key = "role/" +
                                std::to_string(PlayerInfo::Instance().currentCharacter()) + "/" +
                                std::string(role.name);
        if (logged_.insert(key).second)
            engine::Debug::LogWarning("CharacterRendering: the role " + std::string(role.name) +
                                      " names no clip for character " +
                                      std::to_string(PlayerInfo::Instance().currentCharacter()) +
                                      "; nothing is played for it");
    }
    return name;
}

// The gate before playing: null without a figure, for an empty name or for a clip the figure
// lacks. A result other than null also proves that `animation()` is there, which is why the
// playing methods use it unchecked.
engine::AnimationState* CharacterRendering::State(std::string_view name) {
    engine::Animation* a = animation();
    // An empty name is not logged here, since `Pick` has already reported the role.
    if (a == nullptr || name.empty()) return nullptr;
    if (engine::AnimationState* s = a->GetState(name)) return s;
    // The figure's name is part of the key, so the same missing clip is reported again for another
    // figure.
    const std::string key = "clip/" + a->gameObject().name() + "/" + std::string(name);
    if (logged_.insert(key).second)
        engine::Debug::LogWarning("CharacterRendering: the figure '" + a->gameObject().name() +
                                  "' has no clip '" + std::string(name) + "'; it is skipped");
    return nullptr;
}

// True for a fade of 0 or less. The caller then plays the clip without a blend.
bool CharacterRendering::BadFade(float fade, const Role& role) {
    if (fade > 0) return false;
    // One key for all roles: the first bad fade is logged and later ones are silent.
    if (logged_.insert("fade").second)
        engine::Debug::LogWarning("CharacterRendering: a cross-fade of " + std::to_string(fade) +
                                  " s for the role " + std::string(role.name) +
                                  " has no length; the clip plays at once");
    return true;
}

// Not a pure test: a call that answers false also records the clip as started, so it belongs
// directly before the start. It remembers just the latest start, so another clip in between lets
// the first one start again in the same frame.
bool CharacterRendering::StartedThisFrame(const Role& role, const std::string& name) {
    const int64_t frame = engine::Time::frameCount();
    if (startedFrame_ == frame && startedRole_ == role.name && startedName_ == name) return true;
    startedFrame_ = frame;
    startedRole_ = role.name;
    startedName_ = name;
    return false;
}

// True when the clip was started now or already in this frame, false when the figure does not have
// it. `StartRoll`, `StartCatch` and `StartCurved` rely on the result to know whether there is a
// clip to wait for.
bool CharacterRendering::CrossFade(const Role& role, const std::string& name, float fade) {
    if (State(name) == nullptr) return false;
    // Two answers in one frame with the same clip (a head-on stumble and the fatal hit it is)
    // start it once.
    if (BadFade(fade, role)) return Play(role, name);
    if (StartedThisFrame(role, name)) return true;
    animation()->CrossFade(name, fade);
    // Not raised for the second request of a frame, so listeners hear of one start once.
    OnClipPlayed.Invoke(role.name, name);
    return true;
}

bool CharacterRendering::Play(const Role& role, const std::string& name) {
    if (State(name) == nullptr) return false;
    if (StartedThisFrame(role, name)) return true;
    animation()->Play(name);
    OnClipPlayed.Invoke(role.name, name);
    return true;
}

// Starts the clip after those now playing. A queued clip raises no `OnClipPlayed` and is not noted
// as started in this frame.
bool CharacterRendering::Queue(const Role& role, const std::string& name, float fade) {
    if (State(name) == nullptr) return false;
    if (BadFade(fade, role)) return PlayQueued(role, name);
    animation()->CrossFadeQueued(name, fade);
    return true;
}

bool CharacterRendering::PlayQueued(const Role&, const std::string& name) {
    if (State(name) == nullptr) return false;
    animation()->PlayQueued(name);
    return true;
}

// The speed is stored on the clip's state, not passed with a start, so it holds until it is set
// again. Handlers therefore set it before they start or queue the clip.
void CharacterRendering::SetSpeed(const std::string& name, float speed) {
    if (engine::AnimationState* s = State(name)) s->speed = speed;
}

void CharacterRendering::Voice(character::NameList character::AudioSouceNames::*role) {
    AudioPlayer* audio = AudioPlayer::Instance();
    if (audio == nullptr) return;
    // A role without a sound gives null, and the moment stays silent.
    if (const std::string* name = AudioSouceNames::PickAudioSourceName(&(souceNames().*role)))
        audio->PlayCharModelSound(*name, true);
}

// Without a game the clips run at their own speed.
float CharacterRendering::DefaultSpeed() const {
    Game* g = Game::AwakeInstance();
    return g != nullptr ? g->DefaultSpeedForAnimation() : 1.0f;
}

bool CharacterRendering::MineCar() const {
    return Hooked(CharacterHooks::mineCarRiding);
}

bool CharacterRendering::Helmet() const {
    return Hooked(CharacterHooks::helmetActive);
}

float CharacterRendering::FlyDownClipLength() {
    // Read straight from the table rather than through `Pick`, so a question about the length logs
    // no empty role. Without a clip the answer is 3 s.
    const std::string& name = Animations::GetRandomAnimationName(animations().FLYDOWN);
    engine::AnimationState* s = name.empty() ? nullptr : State(name);
    return s != nullptr ? s->length() : 3.0f;
}

void CharacterRendering::PlayXiaHuaEffect(bool on) {
    if (CharacterRenderingEffects* e = Effects()) e->PlayXiaHuaEffect(on);
}

void CharacterRendering::SetMagnetPos(engine::Transform* anchor) {
    if (CharacterRenderingEffects* e = Effects()) e->SetMagnetPos(anchor);
}

void CharacterRendering::SetMineMagnetPos(engine::Transform* anchor) {
    if (CharacterRenderingEffects* e = Effects()) e->SetMineMagnetPos(anchor);
}

void CharacterRendering::SetXuanYunPos(engine::Transform* anchor) {
    if (CharacterRenderingEffects* e = Effects()) e->SetXuanYunPos(anchor);
}

// The anchor goes to the effects' `SetFirePos`; the two names differ.
void CharacterRendering::SetZhaoHuoPos(engine::Transform* anchor) {
    if (CharacterRenderingEffects* e = Effects()) e->SetFirePos(anchor);
}

void CharacterRendering::SetXiaHuaPos(engine::Transform* anchor) {
    if (CharacterRenderingEffects* e = Effects()) e->SetXiaHuaPos(anchor);
}

void CharacterRendering::SetFlyBoomPos(engine::Transform* anchor) {
    if (CharacterRenderingEffects* e = Effects()) e->SetFlyBoomPos(anchor);
}

void CharacterRendering::SetCharLocalPosition(engine::Vector3 pos) {
    // The stage places the figure, not the runner: the run starts from the runner's own place.
    IRunner* r = IRunner::Current();
    // The figure is found by the child name "CharacterModel" under the runner. With another name
    // the call does nothing.
    engine::Transform* figure = r != nullptr ? r->RunnerTransform().Find("CharacterModel") : nullptr;
    if (figure != nullptr) figure->SetLocalPosition(pos);
}

float CharacterRendering::FallingLandingLength() {
    const std::string& name = Animations::GetRandomAnimationName(animations().FALLINGLANDING);
    engine::AnimationState* s = name.empty() ? nullptr : State(name);
    // A clip of length 0 also answers 1 s, so callers get a length above zero.
    return s != nullptr && s->length() > 0 ? s->length() : 1.0f;
}

// ---------------------------------------------------------------- per frame

void CharacterRendering::Update() {
    // The roll and the sequences come first, so a clip they start in this frame is there when the
    // check below asks whether anything plays.
    if (isRolling) CheckRoll();
    StepSequences();
    // In a run, a figure left with no clip (a jump clip ended in the air, a run clip stopped)
    // runs again.
    Game* g = Game::AwakeInstance();
    engine::Animation* a = animation();
    // A dead runner keeps the last pose of its death clip, and the menu and the flight have looks
    // of their own; in those cases a figure without a clip is left alone.
    if (g == nullptr || a == nullptr || g->isDead || g->IsInTopMenu.Value() ||
        !g->IsInGame.Value() || g->IsInFlypackMode() || a->isPlaying())
        return;
    Character* c = character_.Get();
    if (c != nullptr && (c->IsJumping() || c->IsFalling()))
        CrossFade(kHangtime, Pick(kHangtime), 0.2f);
    else
        CrossFade(kRun, Pick(kRun), 0.2f);
}

// ---------------------------------------------------------------- running, lanes, jumps

void CharacterRendering::OnRun() {
    Character* c = character_.Get();
    Game* g = Game::AwakeInstance();
    // In the air, during a catch or after death another clip has the say. Landing or the end of
    // the catch brings the run back through its own queue.
    if (c == nullptr || c->IsFalling() || c->IsJumping() || c->isOnGetCardBaging ||
        (g != nullptr && g->isDead))
        return;
    const std::string& run = Pick(kRun);
    if (!c->IsGrounded()) return;
    SetSpeed(run, DefaultSpeed());
    CrossFade(kRun, run, 0.3f);
    // The board blends with the same length as the runner, so the two stay together.
    MirrorMove(run, 0.3f);
}

void CharacterRendering::OnGameStart() {
    // Unlike `OnRun` this does not ask whether the runner is grounded or dead: a new run starts
    // from the run clip in either case.
    const std::string& run = Pick(kRun);
    SetSpeed(run, DefaultSpeed());
    CrossFade(kRun, run, 0.1f);
    // A new run may be revived once again.
    if (Die* die = Die::Instance()) die->SetRelayTimes(1);
}

void CharacterRendering::OnIntroRun() {
    // Cleared before `OnSwitchToRunning`, which reads `isOnWaterBoard` to choose the look; a flag
    // left from the last run would bring the water board's names back.
    isOnWaterBoard = false;
    waterBoards[0] = waterBoards[1] = waterBoards[2] = false;
    OnSwitchToRunning();
    // The intro runs too: the menu's idle ends as the runner sets off.
    CrossFade(kRun, Pick(kRun), 0.2f);
}

// On the ground the dodge plays and the run is queued behind it. A runner that falls without
// jumping gets just the queued run, and one that jumps keeps its jump clip and has the voice and
// the effect alone.
void CharacterRendering::OnChangeTrack(OnChangeTrackDirection direction) {
    Voice(MineCar() ? &AudioSouceNames::MINECHANGETRACK : &AudioSouceNames::CHANGETRACK);
    Character* c = character_.Get();
    if (c == nullptr) return;
    if (c->IsGrounded()) {
        // Any direction other than Right takes the left dodge.
        const Role& dodge = direction == OnChangeTrackDirection::Right ? kDodgeRight : kDodgeLeft;
        const std::string& name = Pick(dodge);
        SetSpeed(name, DefaultSpeed());
        CrossFade(dodge, name, 0.02f);
        MirrorMove(name, 0.02f);  // the board leans into the dodge with the runner
    }
    if (!c->IsJumping()) {
        const std::string& run = Pick(kRun);
        // The run follows with a longer blend on the board, 0.4 s instead of 0.02 s.
        Queue(kRun, run, Helmet() ? 0.4f : 0.02f);
        MirrorMove(run, 0.02f, true);
    }
    RunnerEffect(CharacterHooks::RunnerEffect::Dodge);
}

void CharacterRendering::OnJump() {
    Voice(&AudioSouceNames::JUMP);
    // Both names are kept for the whole jump. `OnHangtime` goes on with the hang-time name chosen
    // here when the runner is on a board.
    jumpAnimation = Pick(kJump);
    hangtimeAnimation = Pick(kHangtime);
    CrossFade(kJump, jumpAnimation, 0.15f);
    // The super shoes burst their own jump effect (the attachments play it).
    if (!Hooked(CharacterHooks::superShoesActive)) RunnerEffect(CharacterHooks::RunnerEffect::Jump);
    MirrorMove(jumpAnimation, 0.15f);
}

void CharacterRendering::OnHangtime() {
    Character* c = character_.Get();
    if (c != nullptr && (c->IsRolling() || c->isOnGetCardBaging)) return;
    // On a board the name chosen at the jump or at getting on is kept; without one, or without a
    // board, a new name is picked.
    if (!(Helmet() && !hangtimeAnimation.empty())) hangtimeAnimation = Pick(kHangtime);
    CrossFade(kHangtime, hangtimeAnimation, 0.3f);
    MirrorMove(hangtimeAnimation, 0.3f);
}

void CharacterRendering::OnLanding(engine::Transform*) {
    const std::string& run = Pick(kRun);
    // Set before the early return: a landing swallowed by a roll or a catch still leaves the run
    // clip at the right speed for when it is queued.
    SetSpeed(run, DefaultSpeed());
    Character* c = character_.Get();
    // The roll and the catch have queued their own run clip, which a landing clip would push
    // aside.
    if (isRolling || (c != nullptr && (c->IsRolling() || c->isOnGetCardBaging))) return;
    std::string land;
    std::string follow = run;
    Role followRole = kRun;
    float landFade = 0.05f, followFade = 0.1f;
    // Riding the board on something above the ground, the runner grinds instead of running.
    if (Helmet() && c != nullptr && c->IsAboveGround()) {
        static const Role kGrind{"GRIND", &Animations::GRIND};
        follow = Pick(kGrind);
        followRole = kGrind;
        // The landing is found by its name: a grind clip called "grind1" needs a partner
        // "grind1_land". Without it the figure skips the landing, and the grind is still queued.
        land = follow + "_land";
        landFade = 0.1f;
        followFade = 0.2f;
    } else {
        land = Pick(kLand);
        if (Helmet()) landFade = 0.1f, followFade = 0.2f;
    }
    // Blends are 0.05 s into the landing and 0.1 s into the run, and twice that on a board.
    CrossFade(kLand, land, landFade);
    Queue(followRole, follow, followFade);
    MirrorMove(land, 0.1f);
    MirrorMove(follow, 0.2f, true);
}

void CharacterRendering::OnBackRun() {
    Character* c = character_.Get();
    if (c == nullptr || c->IsRolling() || !c->IsGrounded()) return;
    Game* g = Game::AwakeInstance();
    // This clip and the run after it follow the normalized game speed, not the default animation
    // speed the other handlers use.
    const float speed = g != nullptr ? g->NormalizedGameSpeed() : 1.0f;
    const std::string& back = Pick(kBackRun);
    SetSpeed(back, speed);
    CrossFade(kBackRun, back, 0.02f);
    // When a jump or a catch is on, no run is queued, because those moves bring their own
    // follow-up.
    if (c->IsJumping() || c->isOnGetCardBaging) return;
    const std::string& run = Pick(kRun);
    SetSpeed(run, speed);
    Queue(kRun, run, 0.02f);
}

void CharacterRendering::OnTutorialMoveBackToCheckPoint(float duration) {
    // The way back to the checkpoint is one long blend into the run. A duration of 0 or less makes
    // `CrossFade` play the clip at once.
    CrossFade(kRun, Pick(kRun), duration);
}

void CharacterRendering::OnTutorialStartFromCheckPoint() {
    Play(kRun, Pick(kRun));
}

// ---------------------------------------------------------------- the roll

void CharacterRendering::OnRoll() {
    // In a mine car the move is silent, but the roll itself starts all the same.
    if (!MineCar()) Voice(&AudioSouceNames::ROLL);
    StartRoll();
}

// Starts the roll clip with the run queued behind it and notes when the clip will be over;
// `CheckRoll` then looks each frame whether the roll has to end.
void CharacterRendering::StartRoll() {
    isRolling = true;
    // Copied, because `CheckRoll` looks the state up by this name in later frames, when the live
    // table may have changed.
    rollClip_ = Pick(kRoll);
    RunnerEffect(CharacterHooks::RunnerEffect::Slide);
    const std::string& run = Pick(kRun);
    SetSpeed(run, DefaultSpeed());
    // Decides who ends the roll: with a clip its length and state do, without one the runner's own
    // rolling flag.
    rollClaimed_ = CrossFade(kRoll, rollClip_, 0.1f);
    Queue(kRun, run, Helmet() ? 0.2f : 0.1f);
    // The board ducks with the runner and hovers on after it.
    MirrorOnBoard(rollClip_, 0.1f);
    MirrorOnBoard(run, 0.2f, true);
    engine::AnimationState* s = rollClaimed_ ? State(rollClip_) : nullptr;
    // A clip of 0.8 s started at 12.0 ends the roll at 12.8. It has to be set before `CheckRoll`,
    // which compares against it.
    rollEndsAt_ = engine::Time::time() + (s != nullptr ? s->length() : 0.0);
    // Without a roll clip the runner's own roll time ends the roll.
    if (rollClaimed_) CheckRoll();
}

// Ends the roll on the figure. Called from `Update` while `isRolling` is set, and once directly
// from `StartRoll`.
void CharacterRendering::CheckRoll() {
    if (!rollClaimed_) {
        // Without a clip this just follows the runner: the flag falls when its roll does, and the
        // runner's roll is not touched.
        Character* c = character_.Get();
        if (c == nullptr || !c->IsRolling()) isRolling = false;
        return;
    }
    engine::Animation* a = animation();
    engine::AnimationState* s = a != nullptr ? a->GetState(rollClip_) : nullptr;
    Character* c = character_.Get();
    // Whichever comes first ends it: the clip's time is up, its state is gone or switched off by
    // another clip, or the runner has stopped rolling.
    if (engine::Time::time() >= rollEndsAt_ || s == nullptr || !s->enabled || c == nullptr ||
        !c->IsRolling())
        EndRollAnim();
}

void CharacterRendering::EndRollAnim() {
    // The flags fall before the runner is told, so whatever `EndRoll` sets off finds no roll here
    // any more.
    isRolling = false;
    rollClaimed_ = false;
    // Asked first because the runner may have ended its roll itself, which is one of the reasons
    // to come here.
    if (Character* c = character_.Get(); c != nullptr && c->IsRolling()) c->EndRoll();
}

// ---------------------------------------------------------------- stumbles and deaths

void CharacterRendering::OnStumble(StumbleType stumbleType, StumbleHorizontalHit horizontalHit,
                                   StumbleVerticalHit verticalHit,
                                   const std::string& colliderName) {
    // Heard for every stumble, before the clip is chosen.
    Voice(&AudioSouceNames::STUMBLE);
    Character* c = character_.Get();
    Game* g = Game::AwakeInstance();
    const bool dead = g != nullptr && g->isDead;
    // A stumble on top of a running stumble is a fall: the lower hit plays at once, and no run is
    // queued behind it.
    if (c != nullptr && c->IsStumbling() && g != nullptr && g->CurrentState() != nullptr &&
        g->IsInRunningMode()) {
        Play(kHitLower, Pick(kHitLower));
        return;
    }
    // The general stumble, shared by bushes, the two named colliders and the centre hits that are
    // neither upper nor middle. The run follows for a living runner.
    auto mixed = [&] {
        CrossFade(kStumbleMix, Pick(kStumbleMix), 0.05f);
        if (!dead) Queue(kRun, Pick(kRun), 0.5f);
    };
    // Two obstacles are told by the name of their collider and stumble like a bush, whatever side
    // was hit.
    if (stumbleType == StumbleType::Bush || colliderName == "lightSignal" ||
        colliderName == "powerbox") {
        mixed();
        return;
    }
    const bool helmet = Helmet();
    if (stumbleType == StumbleType::Side) {
        // Flying or bouncing, the runner does not lean away from a side bump, and neither does one
        // on a board.
        const bool flying = g != nullptr && (g->IsInFlypackMode() || g->IsInSpringJumpMode() ||
                                             g->IsInBoundJumpMode());
        if (!helmet && !flying) {
            if (horizontalHit == StumbleHorizontalHit::Left ||
                horizontalHit == StumbleHorizontalHit::LeftCorner)
                CrossFade(kStumbleLeftSide, Pick(kStumbleLeftSide), 0.2f);
            else if (horizontalHit == StumbleHorizontalHit::RightCorner ||
                     horizontalHit == StumbleHorizontalHit::Right)
                CrossFade(kStumbleRightSide, Pick(kStumbleRightSide), 0.2f);
        }
        // Queued also when no side clip was played, so the run goes on after a bump in the flight
        // or on the board. In a jump the landing brings it back.
        if (c == nullptr || !c->IsJumping()) Queue(kRun, Pick(kRun), helmet ? 0.4f : 0.02f);
        return;
    }
    switch (horizontalHit) {
        case StumbleHorizontalHit::Left: {
            // On a board a plain side hit borrows the corner clip; the right side below does the
            // same.
            const Role& r = helmet ? kStumbleLeftCorner : kStumbleLeftSide;
            Play(r, Pick(r));
            break;
        }
        case StumbleHorizontalHit::LeftCorner:
            Play(kStumbleLeftCorner, Pick(kStumbleLeftCorner));
            break;
        case StumbleHorizontalHit::RightCorner:
            Play(kStumbleRightCorner, Pick(kStumbleRightCorner));
            break;
        case StumbleHorizontalHit::Right: {
            const Role& r = helmet ? kStumbleRightCorner : kStumbleRightSide;
            Play(r, Pick(r));
            break;
        }
        case StumbleHorizontalHit::Center:
            // The height of the hit matters just for the centre: upper and middle have their own
            // clips, and any other height takes the general stumble.
            if (verticalHit == StumbleVerticalHit::Upper)
                CrossFade(kHitUpper, Pick(kHitUpper), 0.07f);
            else if (verticalHit == StumbleVerticalHit::Middle) {
                CrossFade(kHitMid, Pick(kHitMid), 0.07f);
                // Towed by the shark, the runner spits out the water it swallowed.
                if (CharacterHooks::sharkRunActive && CharacterHooks::sharkRunActive())
                    CheckShowTuPaoPao(Pick(kHitMid));
            }
            else
                mixed();
            return;  // no run clip follows a centre hit
    }
    // Reached from the side and corner hits, whose clips start without a blend; the run is queued
    // the same way.
    if (!dead) PlayQueued(kRun, Pick(kRun));
}

void CharacterRendering::OnCriticalHit(CriticalHitType type) {
    // A train, water or fire handler that answered in this frame has already started its death
    // clip, and the general one must not cover it.
    if (deathFrame_ == engine::Time::frameCount()) return;
    switch (type) {
        case CriticalHitType::MovingTrain:
            CrossFade(kHitMoving, Pick(kHitMoving), 0.07f);
            break;
        case CriticalHitType::FallIntoWater:
            CrossFade(kFallWater, Pick(kFallWater), 0.07f);
            break;
        // Both are hits from the front at head height for the figure, so they share one clip.
        case CriticalHitType::Barrier:
        case CriticalHitType::HitGreatWall:
            CrossFade(kHitUpper, Pick(kHitUpper), 0.07f);
            break;
        default:
            CrossFade(kHitMid, Pick(kHitMid), 0.07f);
            break;
    }
    // Marks the frame, so a second critical hit within it is ignored as well.
    deathFrame_ = engine::Time::frameCount();
}

void CharacterRendering::OnHitByTrain() {
    Voice(&AudioSouceNames::HITOVER);
    // Everything that plays is stopped first, so the hit shows at once and no queued run follows
    // it.
    if (engine::Animation* a = animation()) a->Stop();
    Play(kHitMoving, Pick(kHitMoving));
    // The thrown runner casts no shadow on the ground; `OnRevive` shows it again.
    CtlCharacterShadow(false);
    deathFrame_ = engine::Time::frameCount();
    // Thrown off: the runner flies towards a point below and ahead of the camera, where the
    // camera is at the hit (it follows the dying runner: a target taken anew each frame would
    // run away from the runner it pulls).
    Character* c = character_.Get();
    // The target lies 10 below and 20 further along z than the camera. Without a runner or a
    // camera there is no throw, just the clip.
    CharacterCamera* cam = CharacterCamera::Current();
    if (c != nullptr && cam != nullptr)
        thrown_ =
            Throw{c->transform().position(),
                  cam->transform().position() + engine::Vector3{0, -10, 20}, engine::Time::time()};
    // The first step runs in the frame of the hit. No time has passed then, so the runner stays at
    // its starting point.
    StepSequences();
}

void CharacterRendering::OnFallIntoWater() {
    const bool mine = MineCar();
    Voice(mine ? &AudioSouceNames::MINEFALL : &AudioSouceNames::FALL);
    // A fall from the mine car has its own clip and its own voice.
    const Role& r = mine ? kMineFalling : kFallWater;
    Play(r, Pick(r));
    // Keeps `OnCriticalHit` from blending another death clip over this one in the same frame.
    deathFrame_ = engine::Time::frameCount();
    // The water city splashes as the runner goes under, three quarters into a fall clip.
    if (RunHooks::currentCityOrder && RunHooks::currentCityOrder() == 3) {
        // Looked up just for its length: a fall clip of 2 s puts the splash at 1.5 s. Without one
        // the delay is 0.
        const std::string& clip = Pick(kFallWater);
        engine::AnimationState* s = clip.empty() ? nullptr : State(clip);
        const float delay = 0.75f * (s != nullptr ? s->length() : 0.0f);
        StartRoutine(DelayInvoke::start(
            [] { RunnerEffect(CharacterHooks::RunnerEffect::FallInWater); }, delay));
    }
}

void CharacterRendering::OnHitByFire() {
    CrossFade(kDeathFire, Pick(kDeathFire), 0.01f);
    deathFrame_ = engine::Time::frameCount();
}

// ---------------------------------------------------------------- run and revive

void CharacterRendering::IsInGame_OnChange(bool isInGame) {
    // Leaving the game ends a special run the way a flight ends: running's names come back, and
    // the follow-up clip depends on the check of the game in `ResumeRunning`.
    if (!isInGame) FlypackOnStop();
}

// Clears what the death left behind before the runner moves again. A throw still under way would
// go on pulling the runner, and the guard's clip on its own layer would cover the jump, so both go
// before `OnJump`.
void CharacterRendering::OnRevive() {
    isOnWaterBoard = false;
    waterBoards[0] = waterBoards[1] = waterBoards[2] = false;
    StopSequences();
    ReleaseCaught();
    // No frame has this number, so the next critical hit gets its clip.
    deathFrame_ = -1;
    // The revived runner starts with a jump, with its voice and effect.
    OnJump();
    CtlCharacterShadow(true);
}

// The lift-off: the figure's ring and sparks for two seconds of real time (the ride's start
// slows the game's clock).
void CharacterRendering::PlaySpaceInto() {
    CharacterModel* m = Model();
    engine::Animation* ani = m != nullptr ? m->spaceIntoAni.Get() : nullptr;
    // A model without the ring skips the whole effect, sparks included.
    if (ani == nullptr) return;
    ani->gameObject().SetActive(true);
    ani->Play();
    if (engine::ParticleSystem* ps = m->spaceIntoParticle.Get()) ps->Play();
    // Held as refs and asked again when the two seconds are over, because the figure may be
    // changed or destroyed by then.
    const engine::Ref<engine::Animation> aniRef(ani);
    const engine::Ref<engine::ParticleSystem> psRef(m->spaceIntoParticle);
    DelayInvoke::delayDo(
        [aniRef, psRef] {
            // The sparks and the ring are checked one by one: either may be gone without the
            // other.
            if (engine::ParticleSystem* ps = psRef.Get()) ps->Stop();
            if (engine::Animation* a = aniRef.Get()) {
                a->Stop();
                a->gameObject().SetActive(false);
            }
        },
        2.0f, true);
}

// ---------------------------------------------------------------- the ground shadow

CharacterModel* CharacterRendering::Model() const {
    RunnerFigure* f = figure_.Get();
    return f != nullptr ? f->model() : nullptr;
}

// Switches the shadow's whole object, while `OnChangeIsGrounded` switches its renderer. The two do
// not undo each other: the shadow shows when both are on.
void CharacterRendering::CtlCharacterShadow(bool show) {
    CharacterModel* m = Model();
    if (engine::MeshRenderer* r = m != nullptr ? m->shadow.Get() : nullptr)
        r->gameObject().SetActive(show);
}

// A runner in the air has no shadow on the ground.
void CharacterRendering::OnChangeIsGrounded(bool isGrounded) {
    CharacterModel* m = Model();
    if (engine::MeshRenderer* r = m != nullptr ? m->shadow.Get() : nullptr)
        r->SetEnabled(isGrounded);
}

void CharacterRendering::SetCharacterShadowSize(float x, float y, float z) {
    if (CharacterModel* m = Model()) m->SetShadowSize({x, y, z});
}

void CharacterRendering::SetCharacterShadowRotation(engine::Quaternion target) {
    CharacterModel* m = Model();
    engine::MeshRenderer* r = m != nullptr ? m->shadow.Get() : nullptr;
    if (r == nullptr) return;
    // Meant to be called each frame: it covers a share of the remaining angle, 0.06 of it at 0.02
    // s. The cap of 1 keeps a frame longer than a third of a second from turning past the target.
    const float t = std::min(1.0f, 3 * engine::Time::deltaTime());
    r->transform().SetRotation(engine::Slerp(r->transform().rotation(), target, t));
}

void CharacterRendering::RunnerEffect(CharacterHooks::RunnerEffect effect) {
    if (CharacterHooks::runnerEffect) CharacterHooks::runnerEffect(effect);
}

engine::Transform* CharacterRendering::ModelTransform() const {
    RunnerFigure* f = figure_.Get();
    CharacterModel* m = f != nullptr ? f->model() : nullptr;
    return m != nullptr ? &m->transform() : nullptr;
}

// The part of the model that belongs to the current character, and the way to the live name
// table's switches. It is null without a figure or for a part that is not the main runner's; the
// callers then skip the switch and play with the names as they are.
ChangeCharModel* CharacterRendering::ModelPart() const {
    RunnerFigure* f = figure_.Get();
    CharacterModel* m = f != nullptr ? f->model() : nullptr;
    if (m == nullptr) return nullptr;
    ChangeCharModel* part =
        m->ModelPartOf(static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter()));
    return part != nullptr && part->role() == ChangeCharModel::Role::MainRunner ? part : nullptr;
}

// The number tells the model part which run names to set: 1 for the super shoes, 2 for the water
// board, 0 for plain running. The shoes win when both are on.
int CharacterRendering::RunningLook() const {
    if (Hooked(CharacterHooks::superShoesActive)) return 1;
    return isOnWaterBoard ? 2 : 0;
}

void CharacterRendering::OnSwitchToRunning() {
    // The live table gets running's names back (the super shoes' or the board's run); no clip
    // is played.
    if (ChangeCharModel* part = ModelPart()) part->OnSwitchToRunning(RunningLook());
}

// The common end of the special runs: names first, then the follow-up clip, which differs by run
// and comes as a member function. The order matters because the follow-up picks from the table
// just restored.
void CharacterRendering::ResumeRunning(void (CharacterRendering::*follow)()) {
    // Running's names come back even under the board: its own clips are the board's, and a
    // table left in the mode before would keep playing that mode's run.
    OnSwitchToRunning();
    if (Helmet()) return;  // the board keeps its own look
    Game* g = Game::AwakeInstance();
    // After the run or after death the names are still reset, but no clip starts.
    if (g != nullptr && g->IsInGame.Value() && !g->isDead) (this->*follow)();
}

// ---------------------------------------------------------------- super shoes, jump pads, speed

void CharacterRendering::OnSwitchToSuperShoes() {
    // Picked up in a special run, the shoes' run comes with the return to running.
    Game* g = Game::AwakeInstance();
    // A game without a current state counts as running, so the switch goes through.
    if (g != nullptr && g->CurrentState() != nullptr && !g->IsInRunningMode()) return;
    OnSwitchToRunning();
}

void CharacterRendering::SuperShoesOnStop() {
    // Ending in a special run, they must not take that run's names away.
    Game* g = Game::AwakeInstance();
    if (g != nullptr && g->CurrentState() != nullptr && !g->IsInRunningMode()) return;
    // Back on plain feet, `OnRun` starts the new run clip if the runner is on the ground.
    ResumeRunning(&CharacterRendering::OnRun);
}

void CharacterRendering::SpringJumpOnStart() {
    // Switched before the pick: the same role RUN then yields this mode's clip. The other special
    // runs below follow the same order.
    if (ChangeCharModel* part = ModelPart()) part->OnSwitchToPogostickJump();
    CrossFade(kRun, Pick(kRun), 0.3f);
}

void CharacterRendering::SpringJumpOnHangtime() {
    CrossFade(kHangtime, Pick(kHangtime), 0.2f);
}

void CharacterRendering::SpringJumpOnStop() {
    // A jump out of the mine car ends back in it: the car's names return instead of running's, and
    // no clip is started here.
    if (MineCar() && !Helmet()) {
        if (ChangeCharModel* part = ModelPart()) part->OnSwitchMineCarRun();
        return;
    }
    // The jump ends in the air, so it goes on with the hang-time clip.
    ResumeRunning(&CharacterRendering::OnHangtime);
}

void CharacterRendering::OnSpeedupStart() {
    if (CharacterRenderingEffects* fx = Effects()) fx->SetSpeedupActive();
    // No run is queued behind it: the clip stays until `OnSpeedupStop` blends back.
    const std::string& clip = Pick(kSuperRun);
    CrossFade(kSuperRun, clip, 0.1f);
    // Goes to the board directly instead of through `MirrorMove`, so it is mirrored on a wall or
    // over a raft too.
    MirrorOnBoard(clip, 0.1f);
}

void CharacterRendering::OnSpeedupStop() {
    if (CharacterRenderingEffects* fx = Effects()) fx->SetSpeedupDeactive();
    const std::string& clip = Pick(kRun);
    CrossFade(kRun, clip, 0.2f);
    MirrorOnBoard(clip, 0.2f);
}

CharacterRenderingEffects* CharacterRendering::Effects() {
    RunnerAttachments* a = RunnerAttachments::Instance();
    return a != nullptr ? a->effects() : nullptr;
}

// The board put on by `ToggleCustomHelmet` comes first, then the first board among the
// attachments. A custom board without an animation gives null and does not fall back to the other.
engine::Animation* CharacterRendering::HelmetAnimation() const {
    if (engine::GameObject* board = currentHelmet_.Get()) return board->GetComponent<engine::Animation>();
    RunnerAttachments* a = RunnerAttachments::Instance();
    if (a == nullptr) return nullptr;
    const auto& boards = a->Objects(RunnerAttachmentKind::Board);
    engine::GameObject* board = boards.empty() ? nullptr : boards.front().Get();
    return board != nullptr ? board->GetComponent<engine::Animation>() : nullptr;
}

// Finds the board's clip for a clip of the runner. With the pair "run1" to "board_run1" the board
// plays "board_run1" if it has it, else its own "run1", else the default clip.
std::string CharacterRendering::GetHelmetAnimationName(const std::string& name) const {
    engine::Animation* board = HelmetAnimation();
    if (board == nullptr || name.empty()) return animations().DEFAULT_ANIMATION;
    // The board's partner of the clip first; a clip it has no partner for (the wall run's)
    // plays the board's copy of the same name.
    if (const auto partner = boardClipOf.find(name);
        !OnWall() && partner != boardClipOf.end() && board->GetClip(partner->second) != nullptr)
        return partner->second;
    if (board->GetClip(name) != nullptr) return name;
    return animations().DEFAULT_ANIMATION;
}

// The clip of the same name on the raft, or the default one. The raft given to `ToggleRaft` is
// asked first, then the first raft among the attachments.
std::string CharacterRendering::GetRaftAnimationName(const std::string& name) const {
    engine::Animation* anim = raftAnimation_.Get();
    if (anim == nullptr) {
        RunnerAttachments* a = RunnerAttachments::Instance();
        const auto* rafts = a != nullptr ? &a->Objects(RunnerAttachmentKind::Raft) : nullptr;
        engine::GameObject* raft =
            rafts != nullptr && !rafts->empty() ? rafts->front().Get() : nullptr;
        // Searched in the raft's children as well, because its animation may sit below the raft's
        // own object.
        anim = raft != nullptr ? raft->GetComponentInChildren<engine::Animation>(true) : nullptr;
    }
    if (anim != nullptr && !name.empty() && anim->GetClip(name) != nullptr) return name;
    return animations().DEFAULT_ANIMATION;
}

void CharacterRendering::ToggleCustomHelmet(engine::GameObject* newHelmet) {
    currentHelmet_ = engine::Ref<engine::GameObject>(newHelmet);
    // The pairs belong to the board that is taken off; the next one must not inherit them.
    if (newHelmet == nullptr) boardClipOf.clear();
}

void CharacterRendering::OnSwitchToHelmet(engine::GameObject* helmet) {
    // A call without a board keeps the present one and just plays the getting on.
    if (helmet != nullptr) ToggleCustomHelmet(helmet);
    const std::string& getOn = Pick(kGetOn);
    CrossFade(kGetOn, getOn, 0.1f);
    MirrorOnBoard(getOn, 0.1f);
    // Picked anew because `OnHangtime` keeps the stored name while a board is on and would go on
    // with the one from before.
    hangtimeAnimation = Pick(kHangtime);
    Character* c = character_.Get();
    // In the air the hang-time clip takes over from getting on at once and no run is queued; the
    // landing brings the run. On the board itself the clip is queued behind getting on.
    if (c != nullptr && (c->IsFalling() || c->IsJumping())) {
        CrossFade(kHangtime, hangtimeAnimation, 0.2f);
        MirrorOnBoard(hangtimeAnimation, 0.2f, true);
        return;
    }
    const std::string& run = Pick(kRun);
    Queue(kRun, run, 0.2f);
    MirrorOnBoard(run, 0.2f, true);
}

void CharacterRendering::MirrorMove(const std::string& clip, float fade, bool queued) {
    // On a wall the wall run's handlers play the board's copies of their clips. The raft under
    // the feet takes the runner's moves first (its own pairs follow them); a board carried over
    // the raft keeps what it plays.
    if (!OnWall() && !RaftRiding()) MirrorOnBoard(clip, fade, queued);
}

bool CharacterRendering::OnWall() {
    Game* g = Game::AwakeInstance();
    // Known by the name of the state, so renaming "WallWalking" there has to be followed here.
    return g != nullptr && g->CurrentState() != nullptr &&
           g->CurrentState()->StateName() == "WallWalking";
}

// True when the first raft is active in the scene and has an animation on its own object; one that
// sits just in a child does not count.
bool CharacterRendering::RaftRiding() {
    RunnerAttachments* a = RunnerAttachments::Instance();
    if (a == nullptr) return false;
    const auto& rafts = a->Objects(RunnerAttachmentKind::Raft);
    engine::GameObject* raft = rafts.empty() ? nullptr : rafts.front().Get();
    return raft != nullptr && raft->activeInHierarchy() &&
           raft->GetComponent<engine::Animation>() != nullptr;
}

void CharacterRendering::MirrorOnBoard(const std::string& clip, float fade, bool queued) {
    // The check is here so that handlers can mirror their clips without asking whether a board is
    // on.
    if (!Helmet()) return;
    engine::Animation* board = HelmetAnimation();
    const std::string name = GetHelmetAnimationName(clip);
    // A board without the clip (nor a default one) keeps what it plays.
    if (board == nullptr || name.empty() || board->GetClip(name) == nullptr) return;
    // A board put away for a while (the wall run pauses it) stands still: a clip queued behind
    // the one it holds would never start, so it takes the clip at once and shows it when back.
    if (queued && board->gameObject().activeInHierarchy())
        board->CrossFadeQueued(name, fade);
    else
        board->CrossFade(name, fade);
}

void CharacterRendering::OnSwitchSlingRun() {
    if (ChangeCharModel* part = ModelPart()) part->OnSwitchSlingRun();
    CrossFade(kSlingMoxing, Pick(kSlingMoxing), 0.3f);
}

void CharacterRendering::OnSlingRunStop() {
    // The sling lets go in the air, so hang-time follows.
    ResumeRunning(&CharacterRendering::OnHangtime);
}

void CharacterRendering::OnCharAttackUfo() {
    Voice(&AudioSouceNames::HITBOOM);
    // The run is queued just when the attack has started; without an attack clip the figure keeps
    // what it plays.
    if (CrossFade(kUfoAttack, Pick(kUfoAttack), 0.1f)) Queue(kRun, Pick(kRun), 0.3f);
}

void CharacterRendering::OnHitBossOver() {
    // The cheer after the boss borrows the clips of the card-bag catch, but without the mark that
    // holds other clips back.
    const std::string& cheer = Pick(kGetCardBag);
    const std::string& run = Pick(kRun);
    if (Game* g = Game::AwakeInstance()) SetSpeed(run, g->DefaultSpeedForAnimation());
    CrossFade(kGetCardBag, cheer, 0.1f);
    Queue(kRun, run, 0.1f);
}

void CharacterRendering::OnSwitchToUFORun() {
    if (ChangeCharModel* part = ModelPart()) part->OnSwitchUFOkRun();
    // The ring and the jump effect go with the lift-off clip, which comes in almost without a
    // blend.
    PlaySpaceInto();
    RunnerEffect(CharacterHooks::RunnerEffect::Jump);
    CrossFade(kUfoStart, Pick(kUfoStart), 0.01f);
}

void CharacterRendering::OnSwitchToUFOFly() {
    CrossFade(kRun, Pick(kRun), 0.2f);
}

void CharacterRendering::OnSwitchUFORunStop() {
    // Does not go through `ResumeRunning`: the run clip starts here even on a board or outside a
    // run.
    OnSwitchToRunning();
    CrossFade(kRun, Pick(kRun), 0.2f);
}

// The ride is played in steps by separate calls: the start clip here, the run in
// `OnSharkStartEnd`, the two leaving clips in the exit calls, and the names of running back in
// `OnSwitchSharkRunStop`.
void CharacterRendering::OnSwitchToSharkRun() {
    if (ChangeCharModel* part = ModelPart()) part->OnSwitchSharkRun();
    CrossFade(kSharkStart, Pick(kSharkStart), 0.2f);
}

void CharacterRendering::OnSwitchSharkStartExit() {
    CrossFade(kSharkExit, Pick(kSharkExit), 0.2f);
}

void CharacterRendering::OnSwitchSharkExit() {
    CrossFade(kSharkEnd, Pick(kSharkEnd), 0.2f);
}

void CharacterRendering::OnSharkStartEnd() {
    CrossFade(kRun, Pick(kRun), 0.2f);
}

void CharacterRendering::OnSwitchSharkRunStop() {
    ResumeRunning(&CharacterRendering::OnJump);
}

// Remembers the raft's animation, and null forgets it. The hook gets both animations and the list
// of added clip names, so it can match the raft's clips to the runner's.
void CharacterRendering::ToggleRaft(engine::GameObject* raft) {
    if (raft == nullptr) {
        raftAnimation_.Reset();
        return;
    }
    raftAnimation_ = engine::Ref<engine::Animation>(raft->GetComponentInChildren<engine::Animation>(true));
    if (CharacterHooks::initializeRaftRendering)
        CharacterHooks::initializeRaftRendering(*raft, animation(), raftAnimation_.Get(),
                                                addedAnimClipsNames);
}

void CharacterRendering::OnSwitchToRaft(engine::GameObject* raft) {
    ToggleRaft(raft);
    const std::string& getOn = Pick(kGetOn);
    // A character without a clip for getting on goes straight into the run; `Pick` has then logged
    // the empty role.
    CrossFade(getOn.empty() ? kRun : kGetOn, getOn.empty() ? Pick(kRun) : getOn, 0.2f);
}

void CharacterRendering::OnEndRaft() {
    ResumeRunning(&CharacterRendering::OnJump);
}

void CharacterRendering::OnSwitchToWaterBoard() {
    if (ChangeCharModel* part = ModelPart()) part->OnSwitchToWaterBoard();
    // In the mine car the car's falling clip stands in for the run.
    if (MineCar())
        CrossFade(kMineFalling, Pick(kMineFalling), 0.1f);
    else
        CrossFade(kRun, Pick(kRun), 0.1f);
}

// Lanes are 0 to 2, the slots of `waterBoards`; any other number is ignored, which keeps the index
// inside the array.
void CharacterRendering::OnGetOnWaterBoard(int lane) {
    if (lane < 0 || lane > 2) return;
    // A stumble still going on would hold its clip and state over the board's run.
    if (Character* c = Character::Instance(); c != nullptr && c->IsStumbling()) c->StopStumble();
    waterBoards[lane] = true;
    isOnWaterBoard = true;
    OnSwitchToWaterBoard();
}

void CharacterRendering::OnGetOffWaterBoard(int lane) {
    if (lane < 0 || lane > 2) return;
    waterBoards[lane] = false;
    // Cleared before `ResumeRunning`, whose look depends on it; otherwise the water board's names
    // would be set again.
    isOnWaterBoard = false;
    ResumeRunning(&CharacterRendering::OnRun);
}

// Brings the look in line with the lane the runner is on. With just `waterBoards[1]` set, a call
// for lane 2 goes back to running and a later call for lane 1 puts the board's run on again;
// repeated calls for the same lane change nothing.
void CharacterRendering::OnHandleWaterBoard(int lane) {
    if (lane < 0 || lane > 2) return;
    if (waterBoards[lane] && !isOnWaterBoard) {
        OnSwitchToWaterBoard();
        isOnWaterBoard = true;
    } else if (!waterBoards[lane] && isOnWaterBoard) {
        isOnWaterBoard = false;
        ResumeRunning(&CharacterRendering::OnRun);
    }
}

float CharacterRendering::SharkClipLength(bool exit, float fallback) {
    const std::string& name = Animations::GetRandomAnimationName(
        exit ? animations().SHARKEXIT : animations().SHARKSTART);
    engine::AnimationState* s = name.empty() ? nullptr : State(name);
    // A missing clip or one without length gives the caller's own value, so the ride can still be
    // timed.
    return s != nullptr && s->length() > 0 ? s->length() : fallback;
}

void CharacterRendering::SetSharkClipSpeed(bool exit, float speed) {
    const Animations& table = animations();
    // Every name of the list gets the speed, because a pick may choose any of them.
    for (const std::string& name : exit ? table.SHARKEXIT : table.SHARKSTART)
        if (!name.empty()) SetSpeed(name, speed);
}

// ---------------------------------------------------------------- the wall run

void CharacterRendering::WallWalkingOnJumpAheadStart(SwipeDir dir) {
    // Any direction other than Right counts as left; the two methods below do the same.
    const bool right = dir == SwipeDir::Right;
    const Role& start = right ? kStartWallRunRight : kStartWallRunLeft;
    const Role& loop = right ? kWallRunRight : kWallRunLeft;
    // The reference binds to the first name alone: `loopClip` is a copy.
    const std::string& startClip = Pick(start), loopClip = Pick(loop);
    CrossFade(start, startClip, 0.1f);
    // The loop is queued, so it starts when the start clip is over.
    Queue(loop, loopClip, 0.1f);
    // The board under the feet plays its copies of the wall-run clips.
    MirrorOnBoard(startClip, 0.1f);
    MirrorOnBoard(loopClip, 0.1f, true);
}

void CharacterRendering::OnStartWallRun(SwipeDir dir) {
    const Role& loop = dir == SwipeDir::Right ? kWallRunRight : kWallRunLeft;
    // Without a start clip of its own: the jump leads into the wall's loop.
    const std::string& jump = Pick(kJump), loopClip = Pick(loop);
    CrossFade(kJump, jump, 0.1f);
    Queue(loop, loopClip, 0.1f);
    MirrorOnBoard(jump, 0.1f);
    MirrorOnBoard(loopClip, 0.1f, true);
}

void CharacterRendering::OnLeaveWallRun(SwipeDir dir) {
    const Role& end = dir == SwipeDir::Right ? kEndWallRunRight : kEndWallRunLeft;
    const std::string& endClip = Pick(end);
    CrossFade(end, endClip, 0.1f);
    MirrorOnBoard(endClip, 0.1f);
}

// ---------------------------------------------------------------- the curved runway

void CharacterRendering::CurvedRunwayStart() {
    CrossFade(kCurvedRun, Pick(kCurvedRun), 0.2f);
}
void CharacterRendering::CurvedRunwayJump() {
    CrossFade(kCurvedJump, Pick(kCurvedJump), 0.2f);
}
void CharacterRendering::CurvedRunwayHangTime() {
    CrossFade(kCurvedHangTime, Pick(kCurvedHangTime), 0.2f);
}
void CharacterRendering::CurvedRunwayFly() {
    CrossFade(kCurvedFly, Pick(kCurvedFly), 0.2f);
}
void CharacterRendering::CurvedRunwaySprint() {
    CrossFade(kCurvedSprint, Pick(kCurvedSprint), 0.1f);
}
void CharacterRendering::CurvedRunwayRoll() {
    CrossFade(kCurvedRoll, Pick(kCurvedRoll), 0.2f);
}
void CharacterRendering::CurvedRunwayRollToRun() {
    // The poses started through `StartCurved` lead on by themselves once their clip is over: this
    // one into the curved run, `FlyToHang` into hang-time and the landing into the normal run.
    StartCurved(CurvedStep::RollToRun, kCurvedRollToRun, 0.02f);
}
void CharacterRendering::CurvedRunwayFlyToHang() {
    StartCurved(CurvedStep::FlyToHang, kCurvedFlyToHang, 0.2f);
}
void CharacterRendering::CurvedRunwayLanding() {
    StartCurved(CurvedStep::Landing, kCurvedLand, 0.2f);
}

void CharacterRendering::EndCurvedLanding() {
    CrossFade(kRun, Pick(kRun), 0.2f);
}

void CharacterRendering::OnSpeedupEndlessCurvedRunStart() {
    if (CharacterRenderingEffects* fx = Effects()) fx->SetSpeedupEndlessActive();
}

// Takes the mark off the runner, after which run, landing and hang-time clips are played again.
void CharacterRendering::EndGetCardAnim() {
    if (Character* c = character_.Get()) c->isOnGetCardBaging = false;
}

// Plays the pose and records when its follow-up is due: a clip of 0.5 s started at 20.0 goes on at
// 20.5. `StepSequences` looks the records through.
void CharacterRendering::StartCurved(CurvedStep step, const Role& role, float fade) {
    const std::string& clip = Pick(role);
    engine::AnimationState* s = CrossFade(role, clip, fade) ? State(clip) : nullptr;
    // Without its clip the pose goes on at its next step.
    curved_.push_back({step, engine::Time::time() + (s != nullptr ? s->length() : 0.0)});
}

void CharacterRendering::CurvedRunwayStop() {
    engine::Debug::Log("CurvedRunwayStopAni!!!!");
    // A pending roll would start the curved run again after the runway has ended, so it is
    // dropped. Hang-time and landing stay pending and play their follow-up.
    std::erase_if(curved_, [](const Curved& c) { return c.step == CurvedStep::RollToRun; });
    CrossFade(kRun, Pick(kRun), 0.5f);
}

// ---------------------------------------------------------------- speed sections, falling run

void CharacterRendering::OnSpeedupEndlessStart() {
    // On the curved runway the sprint voice stays silent.
    if (!Hooked(CharacterHooks::curvedRunwayActive)) Voice(&AudioSouceNames::SPRINTNORMAL);
    CrossFade(kSpeedUpEndless, Pick(kSpeedUpEndless), 0.2f);
}

void CharacterRendering::OnMineCarSpeedupEndlessStart() {
    CrossFade(kSpeedUpEndless, Pick(kSpeedUpEndless), 0.2f);
}

void CharacterRendering::OnMineCarStart() {
    if (ChangeCharModel* part = ModelPart()) part->OnSwitchMineCarRun();
    CrossFade(kRun, Pick(kRun), 0.2f);
}

void CharacterRendering::OnMineCarStop() {
    // The names come back first, so clips picked while `Jump` runs are running's and not the
    // car's.
    OnSwitchToRunning();
    if (Character* c = character_.Get()) c->Jump();
}

void CharacterRendering::OnMineBoundStart() {
    if (ChangeCharModel* part = ModelPart()) part->OnSwitchToMineBoundJump();
    CrossFade(kRun, Pick(kRun), 0.2f);
}

void CharacterRendering::OnMineBoundStop() {
    // Ends like the spring jump: back to the car's names if the runner still rides it without a
    // board, else back to running.
    SpringJumpOnStop();
}

void CharacterRendering::OnSpeedupEndlessEnd() {
    CrossFade(kRun, Pick(kRun), 0.5f);
}

void CharacterRendering::OnFallingStart() {
    // The falling run's clips from the drop on (its landing, its run, its jumps).
    if (ChangeCharModel* part = ModelPart()) part->OnSwitchFallingRun();
    // Makes the landing clip ready for this fall; `OnFallingEnd` plays it once and sets the flag.
    fallingLanded_ = false;
    CrossFade(kFalling, Pick(kFalling), 0.01f);
}

void CharacterRendering::OnFallingStumble() {
    CrossFade(kStumble, Pick(kStumble), 0.01f);
}

void CharacterRendering::OnFallingEnd() {
    // The landing is signalled at every step of the fall's end: its clip starts once.
    if (fallingLanded_) return;
    fallingLanded_ = true;
    CrossFade(kFallingLanding, Pick(kFallingLanding), 0.01f);
    // Still the falling run's clip: its names stay until `OnFallingStateEnd` brings running's
    // back.
    Queue(kRun, Pick(kRun), 0.1f);
}

void CharacterRendering::OnFallingStateEnd() {
    OnSwitchToRunning();
    CrossFade(kRun, Pick(kRun), 0.01f);
}

// ---------------------------------------------------------------- the flight

void CharacterRendering::OnSwitchToFlypack() {
    if (ChangeCharModel* part = ModelPart()) part->OnSwitchToFlypack();
    Voice(&AudioSouceNames::FLY);
    CrossFade(kFlyUp, Pick(kFlyUp), 0.3f);
}

void CharacterRendering::FlypackOnFlyAheadEnd() {
    CrossFade(kRun, Pick(kRun), 0.3f);
}

void CharacterRendering::OnStartFlyDown() {
    CrossFade(kFlyDown, Pick(kFlyDown), 0.3f);
}

void CharacterRendering::FlypackOnFlyEndtoLanding() {
    // Has to come before the names are read below, since the model part may change the table.
    if (ChangeCharModel* part = ModelPart()) part->FlypackOnFlyEndtoLanding();
    // The landing's first name, never a random one.
    const character::NameList& names = animations().JetpackLanding;
    const std::string first = names.empty() ? std::string() : names.front();
    if (first.empty()) {
        Pick(kJetpackLanding);  // logs the empty role
        return;
    }
    CrossFade(kJetpackLanding, first, 0.2f);
}

void CharacterRendering::FlypackOnStop() {
    // Also reached when the game is left; `ResumeRunning` then decides whether a clip follows.
    ResumeRunning(&CharacterRendering::OnHangtime);
}

// ---------------------------------------------------------------- timed sequences

void CharacterRendering::OnGetCardBagAnim() {
    StartCatch(false);
}

void CharacterRendering::OnGetFoodBasketAnim() {
    StartCatch(true);
}

void CharacterRendering::StartCatch(bool foodBasket) {
    Character* c = character_.Get();
    if (c == nullptr) return;
    // Too high up for a catch: nothing plays, and the mark clears a frame later.
    if (c->transform().position().y >= 80) {
        // The record has an empty clip and waits a frame: the first pass of `StepSequences` takes
        // the wait away and the next one ends it. The mark itself is not set here.
        catches_.push_back({{}, 0, true, foodBasket});
        return;
    }
    // While this is set, `OnRun`, `OnLanding` and `OnHangtime` leave the figure alone, so the
    // catch is not covered by them.
    c->isOnGetCardBaging = true;
    const Role& role = foodBasket ? kGetFoodBasket : kGetCardBag;
    const std::string& clip = Pick(role);
    const std::string& run = Pick(kRun);
    SetSpeed(run, DefaultSpeed());
    // False when the figure lacks the clip; the record below then stays without a name.
    const bool played = CrossFade(role, clip, 0.1f);
    Queue(kRun, run, 0.1f);
    engine::AnimationState* s = played ? State(clip) : nullptr;
    // Without the clip the catch ends at once: the runner never stays held back.
    Catch k;
    k.foodBasket = foodBasket;
    // An empty name tells `StepSequences` that there is nothing to wait for.
    if (played) k.clip = clip;
    // A clip of 1.2 s started at 30.0 lets the runner go at 31.2.
    k.endsAt = engine::Time::time() + (s != nullptr ? s->length() : 0.0);
    catches_.push_back(std::move(k));
    // Run at once, so a catch without a clip clears the mark within this call.
    StepSequences();
}

void CharacterRendering::HandleOnTurboHeadstart() {
    if (isRolling) EndRollAnim();
    // Comes before the shake is set, because it also clears `shakeUntil_`.
    StopSequences();
    shakeUntil_ = engine::Time::time() + 1.0;
    StepSequences();
}

CharacterRendering::TuPaoPao::Step CharacterRendering::TuPaoPao::Advance(float frameTime) {
    if (!(factor < alltime)) return Step::Stop;
    factor += frameTime;
    // The flag lets the bubbles start once, although the time stays past the mark.
    if (!showTuPaopao && factor >= showAt) {
        showTuPaopao = true;
        return Step::Show;
    }
    return Step::Wait;
}

bool CharacterRendering::CheckShowTuPaoPao(const std::string& aniName) {
    // Just one clip has bubbles; for others the answer is false and nothing starts.
    if (aniName != kSpitClip) return false;
    engine::AnimationState* s = State(aniName);
    Bubbles b;
    b.timer.alltime = s != nullptr ? s->length() : 0;
    // The bubbles start at the clip's 50th frame: at 25 frames a second that is 2 s, and about
    // 0.83 s at the 60 assumed without a clip.
    b.timer.showAt = 50 / (s != nullptr ? s->clip().frameRate() : 60.0f);
    // Keeps `StepSequences` from moving this timer on again in the frame in which its first step
    // runs here.
    b.startFrame = engine::Time::frameCount();
    const TuPaoPao::Step first = b.timer.Advance(engine::Time::deltaTime());
    // A timer that stops at its first step, as one without a clip does, is not stored.
    if (first != TuPaoPao::Step::Stop) bubbles_.push_back(b);
    ApplyBubbles(first);
    return true;
}

void CharacterRendering::ApplyBubbles(TuPaoPao::Step step) {
    // Nothing changes between start and stop, so the effect is told just twice: on at Show, off at
    // Stop.
    if (step == TuPaoPao::Step::Wait) return;
    if (CharacterRenderingEffects* fx = Effects()) fx->PlayTuPaoPao(step == TuPaoPao::Step::Show);
}

// Ends whatever lasts longer than a frame, except the guard's catch, which `ReleaseCaught` ends.
// Pending curved poses are dropped without their follow-up, and a thrown runner stays where it is.
void CharacterRendering::StopSequences() {
    if (isRolling) EndRollAnim();
    // Stopped early, the bubbles stop with their routine rather than spout on.
    if (!bubbles_.empty()) ApplyBubbles(TuPaoPao::Step::Stop);
    bubbles_.clear();
    // A catch stopped early still lets the runner go: its mark would hold back every run,
    // landing and hang-time clip after it.
    if (!catches_.empty()) EndGetCardAnim();
    catches_.clear();
    thrown_.reset();
    shakeUntil_.reset();
    curved_.clear();
}

// Moves every timed record on. It is called from `Update` and also by the methods that start a
// record, so it may run more than once in a frame; the throw, the shake and the poses are worked
// out from the clock and do not run faster for it.
void CharacterRendering::StepSequences() {
    const double now = engine::Time::time();
    Character* c = character_.Get();
    // Erasing moves the next record to index `i`, so the index goes up just for records that stay.
    for (size_t i = 0; i < bubbles_.size();) {
        Bubbles& b = bubbles_[i];
        if (b.startFrame == engine::Time::frameCount()) {  // its first step ran this frame
            ++i;
            continue;
        }
        const TuPaoPao::Step step = b.timer.Advance(engine::Time::deltaTime());
        ApplyBubbles(step);
        if (step == TuPaoPao::Step::Stop)
            bubbles_.erase(bubbles_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    // A catch lasts its clip, while the clip plays and the runner is still marked as catching.
    for (size_t i = 0; i < catches_.size();) {
        Catch& k = catches_[i];
        bool done = true;
        // The wait is used up on this pass, so the record ends on the next.
        if (k.waitsAFrame) {
            k.waitsAFrame = false;
            done = false;
        } else if (!k.clip.empty()) {
            engine::Animation* a = animation();
            engine::AnimationState* s = a != nullptr ? a->GetState(k.clip) : nullptr;
            // It ends early when another clip has switched the state off or the mark was cleared
            // elsewhere.
            done = !(now < k.endsAt && s != nullptr && s->enabled && c != nullptr &&
                     c->isOnGetCardBaging);
        }
        if (done) {
            if (k.foodBasket)
                EndGetFoodBasketAnim();
            else
                EndGetCardAnim();
            catches_.erase(catches_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (thrown_ && c != nullptr) {
        // The throw takes half a second in a straight line: hit at 10.0, the runner is halfway at
        // 10.25. The clamp makes the last step land exactly on the target.
        const float t = static_cast<float>(std::clamp((now - thrown_->start) / 0.5, 0.0, 1.0));
        c->transform().SetPosition(thrown_->from + (thrown_->to - thrown_->from) * t);
        if (t >= 1) thrown_.reset();
    }
    if (shakeUntil_) {
        // Asked for on each pass as long as the second lasts, the last pass included.
        if (RunHooks::cameraShake) RunHooks::cameraShake();
        if (now >= *shakeUntil_) shakeUntil_.reset();
    }
    // Curved-runway poses whose clip has run its length go on; the follow-up may start another.
    if (curved_.empty()) return;
    // The list is taken over from the member and handed back at the end, so its memory is used
    // again instead of being allocated each time.
    std::vector<CurvedStep> due = std::move(dueCurved_);
    due.clear();
    // Due poses are collected and removed before any follow-up runs, because a follow-up may add
    // to `curved_`, which would upset a loop over it.
    std::erase_if(curved_, [&](const Curved& k) {
        if (now < k.endsAt) return false;
        due.push_back(k.step);
        return true;
    });
    for (CurvedStep step : due) {
        switch (step) {
            case CurvedStep::RollToRun: CrossFade(kCurvedRun, Pick(kCurvedRun), 0.2f); break;
            case CurvedStep::FlyToHang: CurvedRunwayHangTime(); break;
            case CurvedStep::Landing: EndCurvedLanding(); break;
        }
    }
    dueCurved_ = std::move(due);
}

// ---------------------------------------------------------------- the guard's catch

void CharacterRendering::OnCatchPlayer(const std::string& currentCharacterCaught,
                                       float catchUpTime, float) {
    if (State(currentCharacterCaught) == nullptr) return;  // logged once by State
    // Two routines at once would both write the weight of their clip.
    if (catchRoutine_) StopRoutine(catchRoutine_);
    // Remembered so that `ReleaseCaught` and `CatchHeld` can find the state again later.
    caught_ = currentCharacterCaught;
    catchRoutine_ = StartRoutine(BegainCatchPlayerAnim(currentCharacterCaught, catchUpTime));
}

// Takes the name by value: the routine goes on after the caller's string may be gone.
engine::Routine CharacterRendering::BegainCatchPlayerAnim(std::string caughtClip, float delay) {
    // The state is looked up at every step: the figure's clip list may change under a routine.
    engine::AnimationState* s = State(caughtClip);
    if (s == nullptr) co_return;
    // Over every other clip, on its own layer: the death clip beneath still plays out.
    s->layer = 4;
    s->wrapMode = engine::WrapMode::ClampForever;
    // Switched on without weight, so nothing shows until the fade below raises it after the delay.
    s->weight = 0;
    s->time = 0;
    s->enabled = true;
    OnClipPlayed.Invoke("CAUGHT", caughtClip);
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    constexpr double kFadeIn = 0.2;
    const double start = engine::Time::time();
    for (;;) {
        // The fade goes by elapsed time: 0.05 s in, the weight is 0.25, and at 0.2 s it is full
        // and the routine ends.
        const double t = std::clamp((engine::Time::time() - start) / kFadeIn, 0.0, 1.0);
        s = State(caughtClip);
        // `ReleaseCaught` switches the state off; going on would make the clip visible again.
        if (s == nullptr || !s->enabled) co_return;  // let go meanwhile
        s->weight = static_cast<float>(t);
        if (t >= 1) co_return;
        co_await engine::NextFrame();
    }
}

// Asks the state and not the routine, so it is also true during the delay before the clip shows
// and after the fade has ended.
bool CharacterRendering::CatchHeld() const {
    engine::Animation* a = animation();
    if (caught_.empty() || a == nullptr) return false;
    const engine::AnimationState* s = a->GetState(caught_);
    return s != nullptr && s->enabled;
}

void CharacterRendering::ReleaseCaught() {
    // The routine is stopped before the state is reset, so it cannot raise the weight afterwards.
    if (catchRoutine_) StopRoutine(catchRoutine_);
    catchRoutine_ = {};
    // Without a held catch there is nothing more to do, so the revive and the menu call this
    // without asking first.
    if (caught_.empty()) return;
    if (engine::Animation* a = animation())
        if (engine::AnimationState* s = a->GetState(caught_)) {
            s->enabled = false;
            s->weight = 0;
        }
    // Cleared even when the figure no longer has the state, so a later release does not look for
    // the old clip.
    caught_.clear();
}

// Queues the run behind the clip now playing, with the same blends as in `StartRoll`: 0.1 s on
// foot, 0.2 s on a board, where the board's own clip is queued along with it.
void CharacterRendering::OverrideRollTransition() {
    const std::string& run = Pick(kRun);
    if (!Helmet()) {
        Queue(kRun, run, 0.1f);
        return;
    }
    Queue(kRun, run, 0.2f);
    MirrorOnBoard(run, 0.2f, true);
}
