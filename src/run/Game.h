// The run controller: one component of the run scene that takes the game from the end of
// loading to the menu stage, from the start button through the intro into a run, and from a
// fatal hit through the dying state to the game over.
//
// Cycle:
// - Start-up: StartInit waits 0.5 s, collects the runner and the states, then 0.2 s later the
//   menu routine (TopMenu) puts the game on the menu stage: no character state.
// - StartGame / StartNewRun: a new run; the Intro routine lays the track from 0, resets the
//   statistics, pans the camera and ends in the Running state.
// - Every frame, late (the frame driver, GameFrame.cpp): city scenery, the time-scale resume
//   ramp, the run clock and level speed, one step of the current state's routine, the
//   power-up attachments, the power-up timers, the run's seconds.
// - A fatal hit (OnCriticalHit -> the state -> WillDie): the run ends through the Die state,
//   which hands over to the game over and back to the menu (StartTopMenu).
// The current state's routine is not an engine routine: only the late step advances it, so
// stopping this component's routines (WillDie, Revive, a new run) never stops it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "character/CharacterState.h"
#include "run/track/TrackTypes.h"
#include "character/Die.h"
#include "character/Runner.h"
#include "character/Running.h"
#include "core/Variable.h"
#include "definitions/GlobalDataRecords.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "profile/SharedEnums.h"
#include "run/CameraEffects.h"
#include "run/RunAttachments.h"
#include "run/SpeedChangeConfig.h"

class GameStats;

// The current state's routine. It is held by its coroutine handle so that the frame driver can
// step it once per frame whatever it waits for: a timed wait it yields does not delay it.
class StateRoutine {
public:
    StateRoutine() = default;
    explicit StateRoutine(engine::Routine routine) : h_(routine.Release()) {}
    StateRoutine(StateRoutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    StateRoutine& operator=(StateRoutine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    StateRoutine(const StateRoutine&) = delete;
    StateRoutine& operator=(const StateRoutine&) = delete;
    ~StateRoutine() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }
    // One step, as of a moment at which every timed wait is over.
    void Step();

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    engine::Routine::Handle h_;
};

// The level-speed ramp: from `min` at the start of a run to `max` after `rampUpDuration`.
struct SpeedInfo {
    float min = 110;             // units per second
    float max = 220;             // units per second
    float rampUpDuration = 200;  // seconds of run time
    static void Reflect(engine::FieldList<SpeedInfo>& f);
};

// Swipe recognition settings.
struct SwipeInfo {
    float distanceMin = 0.1f;        // world units at depth 2 in front of the camera
    float doubleTapDuration = 0.3f;  // nothing reads it
    static void Reflect(engine::FieldList<SwipeInfo>& f);
};

class Game : public engine::Component {
public:
    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void LateUpdate() override;  // the frame driver (GameFrame.cpp)
    void OnDisable() override;
    void OnDestroy() override;

    static Game* Instance();
    // Puts the controller's process-wide flags (the tutorial's hold and hand-out of the controls,
    // the run's counters) back as at process start: each start of the game calls it.
    static void ResetProcessState();
    // The run controller that has woken up, or null; unlike Instance() it never searches.
    static Game* AwakeInstance() { return instance_.Get(); }

    // ---- menu and run lifecycle ----
    void StartTopMenu();
    void StageMenuSequence();
    // After a run: the runner back on the menu stage, standing where the menu shows it (the
    // start of the track, middle lane, on the ground), active and without a stumble. The menu
    // routine does it each time it starts; the screens ask for it when they end a run. A runner
    // hidden on request (the results show their own figure) is placed but stays hidden until
    // something shows it again (the main menu, a new run).
    void RestoreMenuStage();
    void StartGame();  // the main menu's start button
    void StartNewRun(bool duel);
    void GameStart();  // the running state, when its intro ends
    void InitGameStartData() { UseOneTimesRevive = 0; }
    float GetDuration() const;

    // ---- pause ----
    void Pause(bool active);
    void TriggerPause(bool pauseGame);
    bool isPaused() const { return _paused; }

    // ---- hits, death, revive, game over ----
    void OnCriticalHit(CriticalHitType type);
    void OnStumble(StumbleType, StumbleHorizontalHit, StumbleVerticalHit,
                   const std::string& colliderName);
    void WillDie();
    // Back into the run after a paid revive: the runner is put down at `checkpoint` after a
    // fall into water; the falling run or shark ride that was active, else Running, is made
    // current.
    void Revive(std::optional<engine::Vector3> checkpoint = std::nullopt);
    engine::Routine SkipRevive();
    void HandleGameover(bool forceIn);
    void ShowCardBag();
    void OnOpenCardShop(bool isHitBag);
    bool BuyGetCardBagShowopencardshop();
    // Ends a run that went wrong (an exception in its start or intro): back to the menu, then
    // the game over without the revive offer. Its own exceptions are logged only.
    void ExceptionGoGameOver();
    void NormalPlayerRunDuration();
    void NewPlayerRunDuration();
    void UM_OnRunDuration() {}
    // Kept empty on purpose: the rope pickup's entries (the sling run starts from its own
    // trigger) and the rival's reset between modes (the rival resets itself).
    void PickUpSling() {}
    void StartSling() {}
    void ResetEnemy() {}
    // The screen controller's game-over step (GameOverTriggered) as far as the run owns it:
    // completes the run in the profile, ends the in-run phase, counts the run, shows the game
    // over.
    void GameOverTriggered();
    // The analytics event names of the two run-length tables for a run of `seconds`.
    static std::string_view NormalRunDurationEvent(float seconds);
    static std::string_view NewPlayerRunDurationEvent(float seconds);

    // ---- the state switch ----
    // Makes `state` current with a fresh routine from its Begin(); none clears both. The state
    // left gets no exit call; its routine is dropped. A switch made while the current routine
    // is being stepped drops that routine once its step has returned.
    void ChangeState(CharacterState* state);
    CharacterState* CurrentState() const { return characterState.Get(); }
    // The state whose routine is stored (the same as CurrentState whenever a routine is).
    CharacterState* ThreadState() const { return threadState_.Get(); }
    bool HasThread() const { return currentThread.Valid(); }
    bool IsInRunningMode() const;
    bool IsInFlypackMode() const;
    // The jumping sections are the power-ups' own states, known here by name.
    bool IsInSpringJumpMode() const { return CurrentStateIs("SpringJump"); }
    bool IsInBoundJumpMode() const { return CurrentStateIs("BoundJump"); }
    bool CurrentStateIs(std::string_view name) const;
    bool IsInUFOMode() const { return false; }
    bool IsInSlingMode() const { return false; }
    float DefaultSpeedForAnimation() const { return 1; }
    Running* GetRunning() const;
    Die* GetDie() const;
    IRunner* Character() const { return IRunner::Current(); }
    CriticalHitType HitType() const { return type; }
    bool GoingBackToCheckpoint() const { return goingBackToCheckpoint; }

    // ---- power-ups and the flight ----
    // The run's timed power-ups (made once at start-up); null when the game has none.
    IRunAttachments* Attachment() const { return attachment_.get(); }
    // Stops every timed power-up at once, with its ending.
    void StopAllAttachment();
    // The jet pack picked up on the track: the flight, counted as a jet-pack pickup.
    void PickupFlypack();
    void StartFlypack();
    // A headstart flight (the debug key and the run-start headstart).
    void Megaheadstart();
    CharacterState* Jetpack() const { return flypack.Get(); }

    // ---- city transitions ----
    // A city transition begins: the once-per-city list is cleared, the transition under way
    // becomes the previous one, and the analytics hear which city is left and which entered.
    void SetTransitionCityOrder(CityTransitionType cur);
    // The city traversal state takes the runner into the city `curTransType` names.
    void PickupTransition();
    // "GamePlay_..._Finish" for the city left, then "GamePlay_..._Start" for the one entered
    // (the boss, west, Venice and relic cities; the others send nothing).
    static void GamePlayCityTrackEvent(CityTransitionType pre, CityTransitionType cur);
    CityTransitionType curTransType = CityTransitionType::Boss_Enter;
    CityTransitionType preTransType = CityTransitionType::Boss_Enter;
    // The city traversal state, when the scene has one.
    engine::Ref<CharacterState> traversingCity;

    // ---- food baskets (GameFood.cpp) ----
    // A basket picked up: one ingredient of the kind drawn for the player's level (the tutorial
    // basket: one Cereal) into the run's per-ingredient counts, and one more basket for the run.
    void PickFoodBasket();
    void PickTurialFoodBasket();
    // The ingredient a basket gives: a weighted draw over the highest tier the player's level
    // has unlocked (the first such tier in table order). Cereal, with a log line, when the table
    // has no unlocked tier or the tier lists no ingredient.
    IngredientType GetCurSelectType() const;
    // The weighted index for `random01` in [0, 1]: the first index whose running total exceeds
    // total * random01; the last index when none does (all weights zero). -1 for no weights.
    static int Choose(const std::vector<float>& weights, float random01);
    // A basket place of the track is being laid: whether it gets a basket. Before the tutorial
    // is completed every place does; after it, only once the run time passes the last basket's
    // run time by `FoodBasketShowTime`, and that run time is then remembered (inCityTime).
    bool TakeBasketPlace();
    static bool BasketPlaceDue(bool tutorialCompleted, float runTime, float showTime,
                               float& lastBasketRunTime);

    // ---- frame driver, controls and speed (GameFrame.cpp) ----
    void HandleControls();
    SwipeDir AnalyzeSwipe(const Swipe& s) const;
    void LayTrackChunks();
    void UpdateMeters();
    void UpdateCurvedWayMeters(float curvedMeters);
    // The level speed at run time t: a straight ramp from min to max over rampUpDuration.
    static float Speed(float t, const SpeedInfo& info);
    void ChangeCurrentSpeed(float timeOffset) { internalStartTime -= timeOffset; }
    float NormalizedGameSpeed() const;
    float SinceLastControllerTime() const;
    // A tap of the run's touch controls: clears wasButtonClicked, stamps lastTapTime; false.
    bool HandleTap();
    // The developer keyboard, each late step while the setting "debugOverlay" is on and a state
    // is current: O basket, F jet pack, B/N city traversal, Q keys, E coins, S/M/W/D power-ups,
    // X stops them, arrows swipe, F12 double tap, P exports the runner's mesh.
    void HandleDebugControls();
    // Writes the runner's first drawn part as OBJ text to kRunnerMeshFile in the data folder
    // (replaced whole); whether it was written.
    bool ExportRunnerMesh();
    static constexpr const char* kRunnerMeshFile = "runner.obj";
    float timeScale() const;
    void timeScale(float value);
    // The scale a resume ramps back to: the scale before the first of a run of pauses.
    float ResumeTargetScale() const { return resumeTargetScale_; }

    static void Reflect(engine::FieldList<Game>& f);

    // ---- events ----
    // A fatal hit that no board absorbed: the dying state follows (a revive may still save it).
    engine::Event<GameStats&> OnGameOver;
    // The run's real end, once per run: the revive was declined or not offered, the profile has
    // counted the run, and the results (or the card bags) come next.
    engine::Event<GameStats&> OnRunCompleted;
    engine::Event<> OnGameEnded;
    engine::Event<> OnGameStarted;
    engine::Event<> OnMenuScreenShown;
    engine::Event<bool> OnPauseChange;
    engine::Event<> OnStageMenuSequence;
    engine::Event<> OnIntroRun;
    engine::Event<> OnTurboHeadstartInput;
    engine::Event<float> OnSpeedChanged;
    // Raised by every state switch with the state made current (none for no state); the
    // play-through's report listens.
    engine::Event<CharacterState*> OnStateChanged;

    // ---- references collected at start-up ----
    engine::Ref<Running> running;
    engine::Ref<Die> die;
    engine::Ref<CharacterState> flypack;  // the flight state, when the scene has one
    GameStats* stats = nullptr;

    // ---- run state ----
    engine::Ref<CharacterState> characterState;
    StateRoutine currentThread;
    Variable<bool> IsInGame{false};
    Variable<bool> IsInTopMenu{false};
    bool StartCamMove = false;
    bool firstStart = false;
    bool awakeDone = false;
    bool isDead = false;
    CriticalHitType type = CriticalHitType::Train;
    bool goingBackToCheckpoint = false;
    bool _paused = false;
    double startTime = 0;          // game seconds: start of the run's clock
    double internalStartTime = 0;  // game seconds: start of the level-speed ramp
    int64_t runStartTime = 0;      // Unix seconds (UTC) the run was started
    // The trait skill of the run's character and outfit, fixed at the start of each run: the
    // row one below the outfit's card upgrade count; none for an outfit never upgraded.
    std::optional<CharacterTraitSkillUpgradeInfo> selectRunCharacterTriatSkill;
    bool RunTraitIs(TraitType trait) const {
        return selectRunCharacterTriatSkill &&
               selectRunCharacterTriatSkill->characterTraitSkill.traitType == trait;
    }
    int UseOneTimesRevive = 0;
    CardBagType hitCardBagtype = CardBagType::None;
    int onceRunPickFoodNum = 0;
    int OnceRunMeterNum = 0;
    // The season meters at the menu strip's last build, and whether the menu's show follows a
    // run (the strip's bar then fills from the old value).
    int preRunAllMeter = 0;
    bool isGameOverToMain = false;
    bool wasButtonClicked = false;
    float lastTapTime = -3.4e38f;
    float _lastControllerTime = 0;
    int showNum = 0;

    // ---- speed, input and modes ----
    SpeedInfo speed;
    SwipeInfo swipe;
    float currentLevelSpeed = 30;  // units per second
    float currentSpeed = 0;        // units per second
    float distancePerMeter = 8;    // world units per counted meter
    bool hasSwipe = false;         // currentSwipe holds a touch being recognised
    Swipe currentSwipe;
    int touchCount = 0;
    float doubleTapDelay = 0.5f;  // seconds
    engine::Vector2 delta;
    bool isPauseOutctl = false;
    SwipeDir curNoSwipeDir = SwipeDir::None;
    float resumeSpeed = 0.2f;  // time-scale gain per real second while resuming
    // The speed-change zone: entered (ramping to its speed since StartChangeTime, from
    // StartChangeLevelSpeed) or left (ramping back since EndChangeTime, from
    // EndChangeLevelSpeed). Game seconds and units per second.
    bool IsStartChangeSpeed = false;
    bool IsEndChangeSpeed = false;
    float StartChangeLevelSpeed = 0;
    float StartChangeTime = 0;
    float EndChangeLevelSpeed = 0;
    float EndChangeTime = 0;
    engine::Ref<SpeedChangeConfig> speedConfig;
    // The scene's z follower: on from a run's intro, off (back home) on the menu stage.
    engine::Ref<FollowZ> followZ;
    bool mineOneWay = false;
    float MineEnterSpeed = 160;
    bool isInFalling = false;
    int curOrder = -1;
    bool forceChangeScreenBg = false;
    // The far background: one child per city scenery (the relic city's with its lower and upper
    // view), kept 900 ahead of the runner.
    engine::Ref<engine::GameObject> FarBgModel;
    // Child `secenOrder` of the far background active, the others not; with `childIndex` not -1,
    // only that grandchild of it active.
    void CheckScreenBgModelActive(int secenOrder, int childIndex);
    // The city scenery of an order: the sky (the city's own at full rate) and which far
    // background shows; applied when the city changes or on request.
    void ApplyCityScenery(int order);
    // The west city's sky while the mine cart is ridden: the mine's, blended in over a second
    // when the cart was just boarded (mineSkyClock_ >= 0 while the blend runs).
    void StepMineSky(float dt);
    bool mineSkyShown_ = false;
    float mineSkyClock_ = -1;

    // ---- statics ----
    static inline float gameRunningSeconds = 0;
    static inline int gamereviveTimes = 0;
    static inline int gameHeadflyType = 0;
    static inline int gamedoubleCoinTimes = 0;
    static inline int gamedoubleScoreTimes = 0;
    static inline bool InTutorialPause = false;
    static inline SwipeDir tutorialSwipeDir = SwipeDir::None;
    static inline bool Handoutctl = false;
    static inline bool IsTestChar = false;
    static inline int preCharacter = 0;
    static inline int preCharacterSkin = 0;
    static inline bool pause2GameOver = false;              // PauseScreen.pause2GameOver
    static inline bool IS_PURCHASE_RUNNING_INGAME = false;  // SaveMeManager's flag
    static inline bool SettingsIsInPause = false;           // SettingsPopup.IsInPause
    // Whether the jump being made plays the rotating jump clip "Jump2" (set by the jump pick).
    static inline bool IsJump2 = false;
    // Whether the runner's root is hidden on request (SetMaincharacterRootShow(false)) and not
    // yet shown again.
    static inline bool runnerRootHidden = false;
    // Kept for other parts of the game; this controller only resets them.
    bool gameOverDoubleCardShow = true;
    int scoreLotteryAdd = 0;
    bool isMainScreenPushShop = false;
    int OncePlayNum = 0;
    float inCityTime = 0;

    float backToCheckpointDelayTime = 0.7f;  // seconds
    float backToCheckpointZoomTime = 1;      // seconds

private:
    engine::Routine StartInit();
    engine::Routine TopMenu();
    engine::Routine Intro();
    bool startingAfterWalk_ = false;  // StartGame called back by the figure's walk
    void StartNewRunSteps();
    double IntroFirstStep();  // the intro's first step; the game time its pan ends
    engine::Routine BackToCheckPointSequence();
    engine::Routine StumbleDeathSequence();
    void SubscribeRunner();
    // Everything a run may have left pending that a new run must not inherit.
    void ClearRunLeftovers();
    static float ScaleToComeBackTo();

    static engine::Ref<Game> instance_;
    engine::Ref<CharacterState> threadState_;
    bool stepping_ = false;               // the late step is advancing the state routine
    bool switchedWhileStepping_ = false;  // ChangeState ran during that step
    StateRoutine steppingThread_;         // the routine being stepped
    float resumeTargetScale_ = 1;         // the scale a resume ramps back to
    bool resuming_ = false;               // a resume ramp is under way or due
    bool runCompleted_ = false;           // the game over of this run has run
    IRunner* subscribedRunner_ = nullptr;
    std::unique_ptr<IRunAttachments> attachment_;
    IFlightState* flight_ = nullptr;  // the flight state's entry data, with `flypack`
};
