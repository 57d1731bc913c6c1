// The runner's animation and voice driver in a run: one component on the runner's object, after
// the runner (`Character`) and beside the figure (`RunnerFigure`, which makes the model and
// shows the player's character on it). It decides nothing about movement: it answers the
// runner's events, the run controller's and the flight's with a fixed reaction each. A reaction
// asks the current character's live clip-name table (`Animations`) for a role (run, jump, roll,
// stumble to the left corner, ...), cross-fades the figure to the name it gets, queues the clip
// that should follow, and plays a voice line of a role of the character's sound-name table.
//
// Which names stand behind a role depends on the character (and on the mode, whose owner
// rewrites the table): the driver reads the live table at every request. The roll lasts its
// clip: while a roll clip of the figure plays, the driver ends the roll when the clip ends or is
// faded out (`CharacterHooks::renderingEndsRoll`).
//
// Bad data never stops the run: a role whose list is empty (or names only ""), a name no clip
// of the figure has and a cross-fade of no or negative length are each logged once (per role,
// per figure and name, per component) and skipped, or played at once for the fade.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "character/CharacterHooks.h"
#include "character/CharacterNameTables.h"
#include "character/CharacterState.h"
#include "character/Runner.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"

class CharacterRenderingEffects;
class ChangeCharModel;
class Character;
class CharacterModel;
class Game;
class RunnerFigure;
namespace engine {
class Animation;
class AnimationState;
}  // namespace engine

class CharacterRendering : public engine::Component {
public:
    // A role of the clip-name table: its member and its name (logs, the report).
    struct Role {
        std::string_view name;
        character::NameList character::Animations::*list;
    };

    // The scene's driver, or nullptr.
    static CharacterRendering* Instance();
    // The runner model's transform (the screen effects burst there), or nullptr.
    engine::Transform* ModelTransform() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- reactions (public: the tests raise them one by one as well) ----
    void OnGameStart();
    void OnIntroRun();
    void OnRun();
    void OnChangeTrack(OnChangeTrackDirection direction);
    void OnJump();
    void OnHangtime();
    void OnLanding(engine::Transform* characterTransform);
    void OnRoll();
    void OnBackRun();
    void OnStumble(StumbleType stumbleType, StumbleHorizontalHit horizontalHit,
                   StumbleVerticalHit verticalHit, const std::string& colliderName);
    // A fatal hit by its kind: the death clip of that kind, unless its own event (hit by a
    // train, fall into water, fire) played one in this frame.
    void OnCriticalHit(CriticalHitType type);
    void OnHitByTrain();
    void OnFallIntoWater();
    void OnHitByFire();
    void OnTutorialMoveBackToCheckPoint(float duration);
    void OnTutorialStartFromCheckPoint();
    void OnSpeedupEndlessStart();
    void OnMineCarSpeedupEndlessStart();
    // The mine cart: boarded (the cart's clips and its run), left (running's names back and a
    // hop out of the cart), and the throw from one cart to the next.
    void OnMineCarStart();
    void OnMineCarStop();
    void OnMineBoundStart();
    void OnMineBoundStop();
    void OnSpeedupEndlessEnd();
    void OnFallingStart();
    void OnFallingStumble();
    void OnFallingEnd();
    void OnFallingStateEnd();
    void OnRevive();
    // The ground shadow: shown or hidden as a whole (a thrown-off runner, the special runs),
    // drawn only while the runner is on the ground, sized (1, 1, 1 normal) and turned by the
    // falling run.
    void CtlCharacterShadow(bool show);
    void OnChangeIsGrounded(bool isGrounded);
    void SetCharacterShadowSize(float x, float y, float z);
    void SetCharacterShadowRotation(engine::Quaternion target);
    void OnSwitchToRunning();
    void IsInGame_OnChange(bool isInGame);
    // The flight (the jet pack and the head start).
    void OnSwitchToFlypack();
    void FlypackOnFlyAheadEnd();
    void OnStartFlyDown();
    void FlypackOnFlyEndtoLanding();
    void FlypackOnStop();
    // The super shoes: their run clips while they last (in plain running).
    void OnSwitchToSuperShoes();
    void SuperShoesOnStop();
    // The pogo stick and the jump pads: their run and hang-time clips while they last.
    void SpringJumpOnStart();
    void SpringJumpOnHangtime();
    void SpringJumpOnStop();
    // The speed-up section: the fast run clip and the speed-up effect while it lasts; a board
    // under the feet plays its own copy of the clip.
    void OnSpeedupStart();
    void OnSpeedupStop();
    // The carried board's animation component, or null (no board model or none on it).
    engine::Animation* HelmetAnimation() const;
    // The board's name for the runner's clip `name`: the board clip paired with it while the
    // board is on (`boardClipOf`), else `name` when the board has that clip, else the table's
    // default clip.
    std::string GetHelmetAnimationName(const std::string& name) const;
    // The raft's clip for a runner clip: the same name when the raft has it, else the default.
    std::string GetRaftAnimationName(const std::string& name) const;
    // The board goes on: the runner hops on (a `GET_ON` clip) and runs on, or hangs in the air
    // when jumping or falling; the board plays its clips of the same moves with it.
    void OnSwitchToHelmet(engine::GameObject* helmet = nullptr);
    // The board model the runner carries now (none: no board any more): its animation plays
    // the board's copies of the runner's clips. Without a board the board's clip pairs go too.
    // A board model given before (the same one or another) is not destroyed: the board
    // attachment is made once and only hidden.
    void ToggleCustomHelmet(engine::GameObject* newHelmet);
    engine::GameObject* currentHelmet() const { return currentHelmet_.Get(); }
    // The board's own clip for each runner clip of a ride on it; given while the board is on
    // (the board's pairs), empty otherwise.
    std::map<std::string, std::string, std::less<>> boardClipOf;
    // The rope: the sling's clips while it carries the runner.
    void OnSwitchSlingRun();
    void OnSlingRunStop();
    // The shark ride: the shark clip set and its start clip; the exit clip as the shark swims
    // out (the ride's end returns to running through OnSwitchToRunning); the end clip when the
    // ride reports the shark's exit.
    void OnSwitchToSharkRun();
    void OnSwitchSharkStartExit();
    void OnSwitchSharkExit();
    void OnSharkStartEnd();  // the start leap is over: the towed run clip
    void OnSwitchSharkRunStop();  // back to the running look, then the jump clip
    // The raft: its get-on clip and then its run; at its end the running look and the bounce.
    void OnSwitchToRaft(engine::GameObject* raft = nullptr);
    // The raft model under the runner now: its animation (the first one in it or below) and its
    // clip set tied to the figure (CharacterHooks::initializeRaftRendering). None: both go.
    void ToggleRaft(engine::GameObject* raft);
    engine::Animation* raftAnimation() const { return raftAnimation_.Get(); }
    void OnEndRaft();
    // Water boards by lane: getting on one (the board's clips), off it, and a lane change onto
    // or off a lane with a board.
    void OnGetOnWaterBoard(int lane);
    void OnGetOffWaterBoard(int lane);
    void OnHandleWaterBoard(int lane);
    void OnSwitchToWaterBoard();
    bool waterBoards[3] = {false, false, false};
    // The lengths of the shark ride's start and exit clips (the ride times its phases by them);
    // `fallback` without the clip.
    float SharkClipLength(bool exit, float fallback);
    // The playback speed of the shark ride's start or exit clip now playing.
    void SetSharkClipSpeed(bool exit, float speed);
    // The wall run, on the wall's side: the jump onto it, the start of the run, leaving it.
    void WallWalkingOnJumpAheadStart(SwipeDir dir);
    void WallWalkingOnJumpAheadEnd(SwipeDir) {}  // the jump off a wall plays nothing of its own
    void OnStartWallRun(SwipeDir dir);
    void OnLeaveWallRun(SwipeDir dir);
    // The curved runway's poses; the roll-to-run, fly-to-hang and landing poses last their clip
    // and then go on by themselves (the runway's stop cuts the roll-to-run short).
    void CurvedRunwayStart();
    void CurvedRunwayJump();
    void CurvedRunwayHangTime();
    void CurvedRunwayFly();
    void CurvedRunwaySprint();
    void CurvedRunwayRoll();
    void CurvedRunwayRollToRun();
    void CurvedRunwayFlyToHang();
    void CurvedRunwayLanding();
    void CurvedRunwayStop();
    // The curved runway's start lights the speed lines; its landing pose ends into running.
    void OnSpeedupEndlessCurvedRunStart();
    void EndCurvedLanding();
    // A city change asks for snow; the runner's view has none to show.
    void ActivateSnow(bool) {}
    // The descent's announcement (the head-start buttons go; their particles are the effects').
    void OnHidTurboHeadstartButtons() {}

    // The pickups' catches: a clip of the card-bag or basket set, then running; below height 80
    // only (higher up nothing plays). The runner holds back its run, landing and hang-time clips
    // while it catches.
    void OnGetCardBagAnim();
    // The current character's happy voice line (a card bag was picked up).
    void PlayHappyPick() { Voice(&character::AudioSouceNames::HAPPYPICK); }
    void OnGetFoodBasketAnim();
    // The end of a catch: the runner runs, lands and hangs in the air again.
    void EndGetCardAnim();
    void EndGetFoodBasketAnim() { EndGetCardAnim(); }  // one mark for both pickups
    // The head-start input: ends a roll and every sequence, then shakes the camera for 1 s.
    void HandleOnTurboHeadstart();
    // Ends every timed sequence (the roll, the catches, the throw, the head start's shaking).
    void StopSequences();

    // The bubbles a towed runner spits out after a centre hit: from frame 50 of the hit clip
    // until the clip's length has passed. Only the clip "WaterSkiing_death_egg" spits.
    struct TuPaoPao {
        enum class Step { Wait, Show, Stop };
        float factor = 0;
        float alltime = 0;  // the clip's length
        float showAt = 0;   // 50 frames of the clip, in seconds
        bool showTuPaopao = false;
        // One frame of `frameTime`: Stop once the clip's length had passed before it, Show the
        // frame the time reaches `showAt`, else Wait.
        Step Advance(float frameTime);
    };
    static constexpr std::string_view kSpitClip = "WaterSkiing_death_egg";
    // Starts the bubbles of the hit clip `aniName` (its first step at once); false, with
    // nothing started, for any other clip.
    bool CheckShowTuPaoPao(const std::string& aniName);
    size_t BubblesRunning() const { return bubbles_.size(); }

    // Ends the roll: the driver's and the runner's.
    void EndRollAnim();
    // Whether a roll clip of the figure is playing and will end the roll.
    bool EndsRoll() const { return isRolling && rollClaimed_; }
    // The length of the current character's fly-down clip; 3 s without one.
    float FlyDownClipLength();
    // The falling run's slide effect under the runner's feet, on or off.
    static void PlayXiaHuaEffect(bool on);
    // The anchors the effects follow, handed on to the runner's effects object: the held
    // magnet's glow, the mine cart's magnet glow, the dizzy stars, the fire, the slide dust, and
    // the jet pack's burst (placed there at once). Nothing without the effects object.
    static void SetMagnetPos(engine::Transform* anchor);
    static void SetMineMagnetPos(engine::Transform* anchor);
    static void SetXuanYunPos(engine::Transform* anchor);
    static void SetZhaoHuoPos(engine::Transform* anchor);
    static void SetXiaHuaPos(engine::Transform* anchor);
    static void SetFlyBoomPos(engine::Transform* anchor);
    // Places the runner's figure (its model object) on the menu stage: its local position
    // under the runner. Nothing without a runner or a figure.
    static void SetCharLocalPosition(engine::Vector3 pos);
    // The length of the falling run's landing clip (1 s when the figure has none).
    float FallingLandingLength();

    // The live tables of the player's current character.
    const character::Animations& animations() const;
    const character::AudioSouceNames& souceNames() const;
    engine::Animation* animation() const;

    // ---- the UFO fight and the space ride ----
    // The runner kicks a bomb at the UFO: its voice, an attack clip, then its run again.
    void OnCharAttackUfo();
    // The UFO is beaten: a cheer (the card-bag clip), then the run at the default speed.
    void OnHitBossOver();
    // The ride begins (the model's space look and its start clip), enters space (the run
    // clip) and ends (running's names and clip back).
    void OnSwitchToUFORun();
    void OnSwitchToUFOFly();
    void OnSwitchUFORunStop();

    // ---- the guard's catch ----
    // The guard has caught the runner: the clip `currentCharacterCaught` fades in over every
    // other clip after `catchUpTime` seconds and holds its last frame until a revive or the menu
    // stage lets go. `waitTimeBeforeScreen` is the guard's business (when the screen follows).
    void OnCatchPlayer(const std::string& currentCharacterCaught, float catchUpTime,
                       float waitTimeBeforeScreen);
    // The catch's own steps: the clip set to hold its last frame, unweighted, from its start;
    // after `delay` seconds of game time its weight rises to 1 over 0.2 s.
    engine::Routine BegainCatchPlayerAnim(std::string caughtClip, float delay);
    // The clip the catch holds ("" when none), and whether it holds it now.
    const std::string& caught() const { return caught_; }
    bool CatchHeld() const;
    // A roll cut short by another move: the run follows (and the board's copy of it).
    void OverrideRollTransition();
    // Raised once when the driver starts, with the object of the model's board bone (the
    // figure's own object when it has no board bone).
    engine::Event<engine::GameObject*> CharacterModelInitialized;

    static void Reflect(engine::FieldList<CharacterRendering>&) {}
    // Every clip the driver starts, with its role (the report listens).
    static inline engine::Event<std::string_view, std::string_view> OnClipPlayed;
    // Raised when the driver has subscribed to the runner and the run controller: owners of
    // other sources (the flight) connect theirs.
    static inline engine::Event<CharacterRendering&> OnInitialized;

    // The clips the board and raft set-ups added to the figure, each once.
    std::vector<std::string> addedAnimClipsNames;
    bool isRolling = false;
    bool isOnWaterBoard = false;
    std::string jumpAnimation;
    std::string hangtimeAnimation;

private:
    void Subscribe();
    // The player's runner's model part (the owner of the live tables' mode rewrites), or null.
    ChangeCharModel* ModelPart() const;
    CharacterModel* Model() const;
    void PlaySpaceInto();
    static void RunnerEffect(CharacterHooks::RunnerEffect effect);
    // The running look's index: 1 with the super shoes, 2 on a water board, else 0.
    int RunningLook() const;
    // A special run ends: the board keeps its look; else running's, then `follow`.
    void ResumeRunning(void (CharacterRendering::*follow)());
    // One name of the role (the jump pick for JUMP); "" when the role has none (logged once).
    const std::string& Pick(const Role& role);
    // The figure's state of that clip; nullptr (logged once per figure and name) when it has none.
    engine::AnimationState* State(std::string_view name);
    // Each returns whether the clip was started or queued.
    bool CrossFade(const Role& role, const std::string& name, float fade);
    // Whether that role's clip was started in this frame already (and notes it if not).
    bool StartedThisFrame(const Role& role, const std::string& name);
    bool Queue(const Role& role, const std::string& name, float fade);
    bool Play(const Role& role, const std::string& name);
    bool PlayQueued(const Role& role, const std::string& name);
    void SetSpeed(const std::string& name, float speed);
    // A fade of no or negative length: logged once; the clip plays at once.
    bool BadFade(float fade, const Role& role);
    void Voice(character::NameList character::AudioSouceNames::*role);
    void StartRoll();
    void CheckRoll();
    void StartCatch(bool foodBasket);
    void StepSequences();
    float DefaultSpeed() const;
    bool MineCar() const;
    bool Helmet() const;
    // The board (when it is on and has its animation) cross-fades (or queues) its copy of
    // `clip`.
    void MirrorOnBoard(const std::string& clip, float fade, bool queued = false);
    // The same for the plain moves (run, dodge, jump, hang, landing), except on a wall or with
    // the raft under the feet (the raft follows them).
    void MirrorMove(const std::string& clip, float fade, bool queued = false);
    // Whether the runner runs along a wall (the board plays its same-named copies there).
    static bool OnWall();
    // Whether the raft is under the runner's feet now (shown, with its animation).
    static bool RaftRiding();
    // The runner's effects object, or null.
    static CharacterRenderingEffects* Effects();

    engine::Ref<Character> character_;
    engine::Ref<RunnerFigure> figure_;
    engine::Ref<engine::GameObject> currentHelmet_;
    engine::Ref<engine::Animation> raftAnimation_;
    std::set<std::string> logged_;  // the faults already logged
    bool rollClaimed_ = false;
    std::string rollClip_;
    double rollEndsAt_ = 0;
    int64_t deathFrame_ = -1;    // the frame a death clip was played in
    int64_t startedFrame_ = -1;  // the last clip started: its frame, role and name
    std::string_view startedRole_;
    std::string startedName_;
    // A catch of a card bag or a food basket: its clip until it ends or is faded out.
    struct Catch {
        std::string clip;  // "" without a clip: it ends at its next step
        double endsAt = 0;
        bool waitsAFrame = false;  // a catch too high up ends a frame later
        bool foodBasket = false;   // else a card bag
    };
    std::vector<Catch> catches_;
    // Thrown off by a train: from where it was hit, for 0.5 s, towards the camera.
    struct Throw {
        engine::Vector3 from;
        engine::Vector3 to;
        double start = 0;
    };
    std::optional<Throw> thrown_;
    std::optional<double> shakeUntil_;
    // A curved-runway pose that lasts its clip, then the pose that follows it.
    enum class CurvedStep { RollToRun, FlyToHang, Landing };
    struct Curved {
        CurvedStep step;
        double endsAt = 0;
    };
    std::vector<Curved> curved_;
    std::vector<CurvedStep> dueCurved_;  // the poses that ended this frame (kept for its storage)
    struct Bubbles {
        TuPaoPao timer;
        int64_t startFrame = -1;  // its first step ran in that frame
    };
    std::vector<Bubbles> bubbles_;
    void ApplyBubbles(TuPaoPao::Step step);
    void StartCurved(CurvedStep step, const Role& role, float fade);  // the head start's shaking
    void ReleaseCaught();
    std::string caught_;
    engine::RoutineHandle catchRoutine_;
    bool subscribed_ = false;
    bool fallingLanded_ = false;  // the falling run's landing clip started for this fall
};
