#include "run/Game.h"

#include <chrono>
#include <exception>

#include "character/Character.h"
#include "character/Die.h"
#include "character/Running.h"
#include "character/menu/TopMenuAnimations.h"
#include "character/view/CharacterRendering.h"
#include "character/view/RunnerAnimation.h"
#include "core/AudioPlayer.h"
#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/Camera.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "run/camera/CurvedCameraConfig.h"
#include "run/camera/CurvedRunway.h"
#include "run/camera/TraversingCity.h"
#include "run/track/TrackController.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/CharacterCamera.h"
#include "run/GameStats.h"
#include "run/RunHooks.h"
#include "run/RunnerRoot.h"
#include "run/SpawnUpgradeManager.h"
#include "run/TasksManager.h"
#include "run/objects/MovingObstacles.h"

namespace {

// The far background from the effects manager's template, when the scene brought none.
void MakeSceneBg(Game& game) {
    if (game.FarBgModel || !RunSceneHooks::makeSceneBg) return;
    engine::GameObject* bg = RunSceneHooks::makeSceneBg(&game.transform());
    if (bg == nullptr) return;
    game.FarBgModel = engine::Ref<engine::GameObject>(bg);
    game.forceChangeScreenBg = true;  // the next frame shows the current city's skyline
}

}  // namespace

engine::Ref<Game> Game::instance_;

void SpeedInfo::Reflect(engine::FieldList<SpeedInfo>& f) {
    f("min", &SpeedInfo::min)("max", &SpeedInfo::max)("rampUpDuration", &SpeedInfo::rampUpDuration);
}

void SwipeInfo::Reflect(engine::FieldList<SwipeInfo>& f) {
    f("distanceMin", &SwipeInfo::distanceMin)("doubleTapDuration", &SwipeInfo::doubleTapDuration);
}

void Game::Reflect(engine::FieldList<Game>& f) {
    f("speed", &Game::speed)("swipe", &Game::swipe)("distancePerMeter", &Game::distancePerMeter)(
        "resumeSpeed", &Game::resumeSpeed)("MineEnterSpeed", &Game::MineEnterSpeed)(
        "backToCheckpointDelayTime", &Game::backToCheckpointDelayTime)(
        "backToCheckpointZoomTime", &Game::backToCheckpointZoomTime)("followZ", &Game::followZ)(
        "FarBgModel", &Game::FarBgModel);
}

void Game::ResetProcessState() {
    RunnerAnimation::ResetProcessState();
    gameRunningSeconds = 0;
    gamereviveTimes = 0;
    gameHeadflyType = 0;
    gamedoubleCoinTimes = 0;
    gamedoubleScoreTimes = 0;
    InTutorialPause = false;
    tutorialSwipeDir = SwipeDir::None;
    Handoutctl = false;
    IsTestChar = false;
    preCharacter = 0;
    preCharacterSkin = 0;
    pause2GameOver = false;
    IS_PURCHASE_RUNNING_INGAME = false;
    SettingsIsInPause = false;
    IsJump2 = false;
    runnerRootHidden = false;
}

Game* Game::Instance() {
    if (Game* g = instance_.Get()) return g;
    if (engine::World::CurrentOrNull() == nullptr) return nullptr;
    Game* found = engine::FindObjectOfType<Game>();
    if (found != nullptr) {
        GlobalInit::LogError(
            "Game.instance not set in Awake yet, find object now, in Game.Instance");
        instance_ = engine::Ref<Game>(found);
        GlobalInit::LogError("::::::::WARNING:Game::::::::");
    }
    return found;
}

// ---------------------------------------------------------------- lifecycle

void Game::Awake() {
    instance_ = engine::Ref<Game>(this);
}

void Game::Start() {
    StartRoutine(StartInit());
    engine::Shader::SetGlobalVector("clipRange", engine::Vector3(0, 8000, 0));
}

namespace {
// What went wrong in a run's start, for the log (the back end's exception upload comes with
// the online client).
void ReportException(std::string_view where, const std::exception_ptr& e) {
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        what = ex.what();
    } catch (...) {
    }
    GlobalInit::LogError("Game: " + std::string(where) + " failed: " + what);
}
}  // namespace

void Game::OnDisable() {
    // Try-out mode gives the player's own character and outfit back.
    if (!IsTestChar) return;
    IsTestChar = false;
    PlayerInfo& p = PlayerInfo::Instance();
    p.currentCharacter(preCharacter);
    p.currentThemeIndex(preCharacterSkin);
    p.SaveIfDirty();
}

void Game::OnDestroy() {
    if (IRunner* r = IRunner::Current(); r != nullptr && r == subscribedRunner_) {
        r->events.OnCriticalHit.RemoveKey(this);
        r->events.OnStumble.RemoveKey(this);
    }
    if (instance_.Get() == this) instance_.Reset();
}

void Game::SubscribeRunner() {
    IRunner* r = IRunner::Current();
    if (r == nullptr) {
        GlobalInit::LogError("Game: no runner in the run scene");
        return;
    }
    subscribedRunner_ = r;
    // Keyed: a second subscription replaces the first, so one hit is handled once.
    r->events.OnCriticalHit.AddKeyed(this, [this](CriticalHitType t) { OnCriticalHit(t); });
    r->events.OnStumble.AddKeyed(this,
                                 [this](StumbleType s, StumbleHorizontalHit h, StumbleVerticalHit v,
                                        const std::string& name) { OnStumble(s, h, v, name); });
}

engine::Routine Game::StartInit() {
    co_await engine::WaitForSeconds(0.5);
    forceChangeScreenBg = false;
    running = engine::Ref<Running>(Running::Instance());
    die = engine::Ref<Die>(Die::Instance());
    if (!running) GlobalInit::LogError("Game: no Running state in the run scene");
    if (!die) GlobalInit::LogError("Game: no Die state in the run scene");
    // The flight state is the power-ups' own; it is found by what it offers.
    if (engine::World* w = engine::World::CurrentOrNull()) {
        std::vector<CharacterState*> states;
        w->FindObjectsOfType<CharacterState>(states);
        for (CharacterState* s : states) {
            if (auto* f = dynamic_cast<IFlightState*>(s)) {
                flypack = engine::Ref<CharacterState>(s);
                flight_ = f;
                break;
            }
        }
    }
    traversingCity = engine::Ref<CharacterState>(TraversingCity::Instance());
    if (!attachment_ && RunHooks::makeAttachments) attachment_ = RunHooks::makeAttachments();
    LocalDB::UpdateCharacterUnlockedState(CharacterType::Tabbo, true);
    if (IRunner* r = IRunner::Current()) r->Initialize();
    SubscribeRunner();
    currentLevelSpeed = Speed(0, speed);
    stats = &GameStats::Instance();
    awakeDone = true;
    firstStart = true;
    StartRoutine(DelayInvoke::start(
        [this] {
            MakeSceneBg(*this);
            StartRoutine(TopMenu());
        },
        0.2f));
    XGlobal::EFXLoaded = true;
}

// ---------------------------------------------------------------- menu

engine::Routine Game::TopMenu() {
    ChangeState(nullptr);
    // The run counter counts runs: it moved to the start of a run (StartNewRun), so visits
    // to the menu no longer count.
    IsInGame.SetValue(false);
    IsInTopMenu.SetValue(true);
    if (FollowZ* follower = followZ.Get()) follower->SetEnabled(false);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayMusic("Start_station_bg", 1.0f);
    mineOneWay = false;
    if (RunHooks::deactivateTrackPieces) RunHooks::deactivateTrackPieces();
    // Back on the menu no power-up runs on: each ends without its ending, then the timers go.
    if (attachment_) {
        attachment_->StopWithNoEnding();
        attachment_->Update();
    }
    GameStats::Instance().ClearPowerups();
    RestoreMenuStage();
    StageMenuSequence();
    if (RunHooks::cameraToTopMenu) RunHooks::cameraToTopMenu();
    while (!StartCamMove)
        co_await engine::NextFrame();
    if (firstStart) {
        firstStart = false;
        if (RunHooks::screenControllerExists && RunHooks::screenControllerExists() &&
            RunHooks::showMainMenu)
            RunHooks::showMainMenu();
    }
    OnMenuScreenShown.Invoke();
    co_await engine::NextFrame();
}

void Game::StartTopMenu() {
    StartRoutine(TopMenu());
    if (IRunner* r = IRunner::Current()) r->StopStumble();
    curNoSwipeDir = SwipeDir::None;
}

void Game::RestoreMenuStage() {
    IRunner* r = IRunner::Current();
    if (r == nullptr) return;
    // A run leaves the runner where it ended, far down the track, where the menu's camera
    // does not look: back to the start of the track, where the menu stage shows it.
    engine::GameObject& root = r->RunnerTransform().gameObject();
    root.SetActive(true);  // active, so that it settles onto the ground
    r->Restart();
    r->StopStumble();  // a run begins stumbling; the menu stage does not
    // The results hide the runner while their own figure shows; the menu routine that starts
    // behind them must not bring it back.
    if (runnerRootHidden) root.SetActive(false);
}

void SetMaincharacterRootShow(bool isshow) {
    Game::runnerRootHidden = !isshow;
    if (IRunner* r = IRunner::Current()) {
        engine::GameObject& root = r->RunnerTransform().gameObject();
        if (root.activeSelf() != isshow) root.SetActive(isshow);
    }
    CharacterRendering::PlayXiaHuaEffect(false);
}

void Game::StageMenuSequence() {
    // The runner stands on the menu stage with its shadow under it, whatever a run left.
    if (CharacterRendering* view = CharacterRendering::Instance()) {
        view->CtlCharacterShadow(true);
        view->OnChangeIsGrounded(true);
    }
    if (engine::Camera* cam = engine::Camera::main()) {
        float aspect = cam->aspect();
        cam->fieldOfView = aspect == 0.75f ? 71.0f : (aspect > 0 ? 43.0f / aspect : 43.0f);
    }
    OnStageMenuSequence.Invoke();
    GameStats& s = GameStats::Instance();
    s.ClearPowerups();
    s.pausePowerups = false;
}

// ---------------------------------------------------------------- starting a run

void Game::StartGame() {
    // The menu figure first walks off its stage point into the run; the run starts when it
    // stops (a figure not on the stage starts it at once).
    if (!startingAfterWalk_)
        if (TopMenuAnimations* stage = TopMenuAnimations::Instance())
            if (stage->WalkIntoRun([this] {
                    startingAfterWalk_ = true;
                    StartGame();
                    startingAfterWalk_ = false;
                }))
                return;
    pause2GameOver = false;
    XGlobal::layZpre = -10000;
    SorvoSdk::curAdType = SorvoSdk::AdType::Gameover_open;
    LocalDB::SetNextADinterTime_Gameover();
    if (Instance() == nullptr) {
        HandleGameover(false);
        return;
    }
    StartNewRun(false);
    if (RunHooks::pushScreen) RunHooks::pushScreen("IngameUI");
    if (RunHooks::showIngamePanel) RunHooks::showIngamePanel(false);
}

void Game::ClearRunLeftovers() {
    // A run must not inherit what the last one left pending: its routines (the menu routine,
    // a stumble death, a checkpoint return, a revive skip), a pause and the resume ramp.
    StopAllRoutines();
    ChangeState(nullptr);
    _paused = false;
    resuming_ = false;
    resumeTargetScale_ = 1;
    engine::Time::SetTimeScale(1);
    InTutorialPause = false;
    goingBackToCheckpoint = false;
    isPauseOutctl = false;
    hasSwipe = false;
    touchCount = 0;
    delta = {};
    curNoSwipeDir = SwipeDir::None;
    if (IRunner* r = IRunner::Current()) r->StopStumble();
    GameStats& s = GameStats::Instance();
    s.pausePowerups = false;
    StopAllAttachment();
    s.ClearPowerups();
}

void Game::StartNewRun(bool) {
    try {
        StartNewRunSteps();
    } catch (...) {
        ReportException("StartNewRun", std::current_exception());
        ExceptionGoGameOver();
    }
}

void Game::StartNewRunSteps() {
    ClearRunLeftovers();
    ::SetMaincharacterRootShow(true);  // the results may have hidden the runner
    runCompleted_ = false;
    pause2GameOver = false;
    runStartTime =
        std::chrono::duration_cast<std::chrono::seconds>(engine::Wall().UtcNow().time_since_epoch())
            .count();
    IsStartChangeSpeed = false;
    IsEndChangeSpeed = false;
    speedConfig.Reset();  // a new run enters no zone the last one was in
    IS_PURCHASE_RUNNING_INGAME = false;
    IsInTopMenu.SetValue(false);
    IsInGame.SetValue(true);
    // No runway of the last run carries over, nor the coins its config placed.
    if (CurvedRunway* r = CurvedRunway::Instance()) {
        r->Spline(nullptr);
        r->CurrentCurvedCameraConfig(nullptr);
        r->isActive = false;
    }
    if (CurvedCameraConfig* c = CurvedCameraConfig::Instance()) c->ClearCoins();
    // The run begins in the menu stage's city: that is the transition under way.
    if (TrackController* t = TrackController::Instance())
        SetTransitionCityOrder(static_cast<CityTransitionType>(t->RunnerCityOrder()));
    // The run counter ("totalruntimes") counts runs, once per run started.
    LocalDB::SetRunTimeTotal();
    if (PlayerInfo::Instance().currentCharacter() == 0) {
        if (AudioPlayer* audio = AudioPlayer::Instance())
            audio->PlaySound("ChristmasGameStart", 0.5f, 1.0f, 1.0f);
    }
    LocalDB::ClearOnceRunPickIngredient();
    LocalDB::ResetRomoteConfig_Billing(
        engine::EnumInt(RemoteConfigVideoAndBilling::Video_SaveMe_Enable));
    // A video revive of the last run no longer keeps the banner and interstitials away.
    if (RunHooks::newRunStarted) RunHooks::newRunStarted();
    gameRunningSeconds = 0;
    XGlobal::fastGoScore = 0;
    showNum = 1;
    inCityTime = 0;
    gamereviveTimes = gameHeadflyType = gamedoubleCoinTimes = gamedoubleScoreTimes = 0;
    StartRoutine(Intro());
    gameOverDoubleCardShow = true;
    XGlobal::IsUseHeadFlyNoWatchVideo = false;
}

engine::Routine Game::Intro() {
    OnceRunMeterNum = 0;
    double end = engine::Time::time();
    bool crashed = false;
    try {
        end = IntroFirstStep();
    } catch (...) {
        ReportException("Intro1", std::current_exception());
        crashed = true;
    }
    if (crashed) {
        ExceptionGoGameOver();
        co_await engine::NextFrame();
        co_return;
    }
    while (end > engine::Time::time())
        co_await engine::NextFrame();
    try {
        if (RunHooks::cameraStartRun) RunHooks::cameraStartRun();
        GameStats::Instance().Reset();
        UseOneTimesRevive = 0;
        ChangeState(running.Get());
    } catch (...) {
        ReportException("Intro3", std::current_exception());
        ExceptionGoGameOver();
    }
    co_await engine::NextFrame();
}

double Game::IntroFirstStep() {
    ChangeState(nullptr);
    PlayerInfo& player = PlayerInfo::Instance();
    {
        const auto runCharacter = static_cast<CharacterType>(player.currentCharacter());
        const int outfit = player.currentThemeIndex();
        selectRunCharacterTriatSkill.reset();
        if (const CharacterTraitSkillUpgradeInfo* trait = player.GetCharacterCurTraitSkillLevelInfo(
                runCharacter, outfit, LocalDB::GetCharacterUpgradeNum(runCharacter, outfit) - 1))
            selectRunCharacterTriatSkill = *trait;
    }
    if (LocalDB::GetTutorialStep() >= 2)
        LocalDB::UpdateCardBagCount(CardBagType::CardBag1,
                                    -LocalDB::GetCardBagCount(CardBagType::CardBag1, true), true);
    if (FollowZ* follower = followZ.Get()) {
        // The scene's follower trails the runner unless it was given a target of its own.
        if (IRunner* r = IRunner::Current(); r != nullptr && !follower->target)
            follower->target = engine::Ref<engine::Transform>(&r->RunnerTransform());
        follower->SetEnabled(true);
    }
    onceRunPickFoodNum = 0;
    GameStats::Instance().Reset();
    // No power-up of the last run carries into this one.
    StopAllAttachment();
    SpawnUpgradeManager::Instance().Restart();
    isDead = false;
    player.hasDoubleCoins(false);
    player.doubleScore(false);
    if (RunHooks::trackRestart) RunHooks::trackRestart();
    if (RunHooks::layTrackPieces) RunHooks::layTrackPieces(0);
    currentLevelSpeed = Speed(0, speed);
    currentSpeed = 0;
    startTime = engine::Time::time();
    internalStartTime = engine::Time::time();
    if (IRunner* r = IRunner::Current()) r->Restart();
    const int character = player.currentCharacter();
    std::string_view clip =
        character == engine::EnumInt(CharacterType::Kittri)   ? "startPan_2_Kittri"
        : character == engine::EnumInt(CharacterType::Wuffel) ? "startPan_1_Wuffel"
                                                              : "startPan_0_Tabbo";
    float length = 0;
    if (RunHooks::introClipLength) length = RunHooks::introClipLength(clip).value_or(0.0f);
    DelayInvoke::delayDo(
        [] {
            if (RunHooks::showIngamePanel) RunHooks::showIngamePanel(true);
        },
        length + 0.2f, true);
    _lastControllerTime = static_cast<float>(engine::Time::time());
    OnIntroRun.Invoke();
    return engine::Time::time() + length / 0.6;  // the end of the pan
}

void Game::ExceptionGoGameOver() {
    try {
        StartTopMenu();
        TriggerPause(false);
        if (Instance() != nullptr) {
            pause2GameOver = true;  // the dying state skips the revive offer
            WillDie();
            StartRoutine(SkipRevive());
            GameOverTriggered();
        }
    } catch (...) {
        ReportException("ExceptionGoGameOver", std::current_exception());
    }
}

void Game::GameStart() {
    OnGameStarted.Invoke();
}

float Game::GetDuration() const {
    return static_cast<float>(engine::Time::time() - startTime);
}

// ---------------------------------------------------------------- pause

float Game::ScaleToComeBackTo() {
    // A game already frozen by something else comes back at full speed, not at 0.
    const float scale = engine::Time::timeScale();
    return scale > 0 ? scale : 1.0f;
}

void Game::Pause(bool active) {
    // A tutorial zone's hold ends with the swipe it waits for, never with another resume.
    if (!active && InTutorialPause) return;
    if (active) {
        if (!_paused && !resuming_) resumeTargetScale_ = ScaleToComeBackTo();
        _paused = true;
        engine::Time::SetTimeScale(0);
    } else {
        _paused = false;
        resuming_ = true;
    }
}

void Game::TriggerPause(bool pauseGame) {
    if (InTutorialPause) return;
    if (pauseGame) {
        // The scale to come back to is the one before the first pause; pausing again during
        // the resume ramp keeps it, so the ramp still ends where it started from.
        if (!_paused && !resuming_) resumeTargetScale_ = ScaleToComeBackTo();
        _paused = true;
        engine::Time::SetTimeScale(0);
    } else {
        _paused = false;
        if (CurrentState() == nullptr) {
            engine::Time::SetTimeScale(resumeTargetScale_);
            resuming_ = false;
        } else {
            resuming_ = true;
        }
    }
    OnPauseChange.Invoke(_paused);
}

// ---------------------------------------------------------------- hits

void Game::OnCriticalHit(CriticalHitType t) {
    CharacterState* state = CurrentState();
    if (state == nullptr) return;
    type = t;
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound("vemra_Hr_death", true);
    state->HandleCriticalHit(t != CriticalHitType::FallIntoWater);
}

void Game::OnStumble(StumbleType, StumbleHorizontalHit, StumbleVerticalHit, const std::string&) {
    IRunner* r = IRunner::Current();
    if (r == nullptr || !r->IsStumbling() || CurrentState() == nullptr) return;
    PlayerInfo& p = PlayerInfo::Instance();
    const int outfit = p.currentThemeIndex();
    if (outfit >= 1) {
        if (GlobalData* data = GlobalData::Instance()) {
            const ThemeData* theme =
                data->GetThemeData(static_cast<CharacterType>(p.currentCharacter()), outfit - 1);
            if (theme != nullptr && theme->m_themeSkill == ThemeSkill::Nodizzy) return;
        }
    }
    StartRoutine(StumbleDeathSequence());
}

engine::Routine Game::StumbleDeathSequence() {
    currentSpeed = speed.min;
    co_await engine::WaitForSeconds(0.2);
    if (IsInGame.Value() && !IsInFlypackMode() && !IsInSpringJumpMode() && !IsInBoundJumpMode()) {
        if (CharacterState* state = CurrentState()) state->HandleCriticalHit(true);
    }
}

void Game::WillDie() {
    const bool tutorial =
        RunHooks::isRunningOnTutorialTrack && RunHooks::isRunningOnTutorialTrack();
    if (tutorial) {
        if (!goingBackToCheckpoint) StartRoutine(BackToCheckPointSequence());
        return;
    }
    if (RunHooks::boardAbsorbsHit && RunHooks::boardAbsorbsHit()) return;
    GameStats& s = GameStats::Instance();
    s.pausePowerups = true;
    isDead = true;
    // Nothing drives into the crash: the movers just ahead stand still from here.
    MovingO::ActivateAutoPilot();
    s.duration = static_cast<float>(engine::Time::time() - startTime);
    OnGameOver.Invoke(s);
    OnGameEnded.Invoke();
    StopAllRoutines();
    ChangeState(die.Get());
}

engine::Routine Game::BackToCheckPointSequence() {
    goingBackToCheckpoint = true;
    ChangeState(nullptr);
    co_await engine::WaitForSeconds(backToCheckpointDelayTime);
    if (IsInGame.Value()) {
        // The runner's checkpoint move brings the running state back; the plain runner has
        // none, so the controller does.
        if (IRunner* r = IRunner::Current()) r->StopStumble();
        ChangeState(running.Get());
        co_await engine::WaitForSeconds(backToCheckpointZoomTime);
    }
    goingBackToCheckpoint = false;
}

void Game::Revive(std::optional<engine::Vector3> checkpoint) {
    if (IRunner* r = IRunner::Current(); r != nullptr && r->IsStumbling()) r->StopStumble();
    // The walls the runner held are forgotten (their zones on again): the revive goes on in
    // Running, never back onto a wall.
    if (::Character* c = ::Character::Instance()) c->ResetWalls();
    GameStats::Instance().pausePowerups = false;
    IsInGame.SetValue(true);
    StopAllRoutines();
    if (CharacterCamera* cam = CharacterCamera::Current()) cam->Revive();  // no height cap
    // After a fall into water or a hit on a great wall the runner goes on from the checkpoint
    // past it: put down where it fell it would face the wall again.
    if (checkpoint &&
        (type == CriticalHitType::FallIntoWater || type == CriticalHitType::HitGreatWall)) {
        if (IRunner* r = IRunner::Current()) r->PlaceAt(*checkpoint);
    }
    CharacterState* section = RunHooks::reviveSection ? RunHooks::reviveSection() : nullptr;
    ChangeState(section != nullptr ? section : running.Get());
    isDead = false;
}

// ---------------------------------------------------------------- power-ups and the flight

void Game::StopAllAttachment() {
    if (!attachment_) return;
    attachment_->Stop();
    attachment_->Update();
}

bool Game::CurrentStateIs(std::string_view name) const {
    const CharacterState* s = CurrentState();
    return s != nullptr && s->StateName() == name;
}

bool Game::IsInFlypackMode() const {
    return flypack && CurrentState() == flypack.Get();
}

void Game::StartFlypack() {
    if (flight_ == nullptr || !flypack) {
        GlobalInit::LogError("Game.StartFlypack: no flight state in the run scene");
        return;
    }
    flight_->PrepareFlight(false, PropType::flypack);
    ChangeState(flypack.Get());
}

void Game::PickupFlypack() {
    if (Game* g = Instance()) g->StartFlypack();
    GameStats& s = GameStats::Instance();
    s.flypackPickups(s.flypackPickups() + 1);
}

void Game::Megaheadstart() {
    if (flight_ == nullptr || !flypack) {
        GlobalInit::LogError("Game.Megaheadstart: no flight state in the run scene");
        return;
    }
    if (!flight_->TurboHeadstartOn()) {
        if (isDead) return;
        flight_->PrepareFlight(true, PropType::headstart);
        ChangeState(flypack.Get());
    }
    OnTurboHeadstartInput.Invoke();
}

engine::Routine Game::SkipRevive() {
    co_await engine::WaitForSeconds(0.1);
    if (Die* d = GetDie()) d->SkipRevive(true);
}

// ---------------------------------------------------------------- game over

void Game::GameOverTriggered() {
    if (RunHooks::topScreenName && RunHooks::topScreenName() == "GameoverUI") return;
    // One run is completed once, also when an emergency end and the dying state both get here.
    if (runCompleted_) return;
    runCompleted_ = true;
    PlayerInfo::Instance().RunCompleted();
    TasksManager::Instance().inRun(false);
    OnRunCompleted.Invoke(GameStats::Instance());
    ++OncePlayNum;
    HandleGameover(false);
}

void Game::HandleGameover(bool forceIn) {
    if (forceIn) {
        if (RunHooks::pushScreen) RunHooks::pushScreen("GameoverUI");
        return;
    }
    ShowCardBag();
}

void Game::ShowCardBag() {
    if (hitCardBagtype != CardBagType::None) {
        const int n = LocalDB::GetCardBagCount(hitCardBagtype, true);
        if (n > 0) {
            XGlobal::curCardBagReadyOpenTimes = 1;
            XGlobal::curCardBagReadyOpenCount = std::min(n + 1, 6);
            XGlobal::curReadyCardBagType = hitCardBagtype;
            OnOpenCardShop(true);
            return;
        }
    }
    if (GlobalData* data = GlobalData::Instance()) {
        // The list's first entry is skipped on purpose: it is the video bag, opened elsewhere.
        for (size_t i = 1; i < data->cardBagList.size(); ++i) {
            const CardBagType kind = data->cardBagList[i].type;
            const int n = LocalDB::GetCardBagCount(kind, true);
            if (n >= 1) {
                XGlobal::curCardBagReadyOpenTimes = 1;
                XGlobal::curCardBagReadyOpenCount = n;
                XGlobal::curReadyCardBagType = kind;
                OnOpenCardShop(false);
                return;
            }
        }
    }
    XGlobal::curReadyCardBagType = CardBagType::None;
    if (RunHooks::pushScreen) RunHooks::pushScreen("GameoverUI");
}

void Game::OnOpenCardShop(bool isHitBag) {
    XGlobal::GameOverToOpenCard = true;
    if (RunHooks::pushPopup) RunHooks::pushPopup(isHitBag ? "OpenCard" : "OpenCardPopup");
}

bool Game::BuyGetCardBagShowopencardshop() {
    bool any = false;
    if (GlobalData* data = GlobalData::Instance()) {
        for (size_t i = 1; i < data->cardBagList.size(); ++i) {
            const CardBagType kind = data->cardBagList[i].type;
            if (LocalDB::GetCardBagCount(kind, true) > 0) {
                XGlobal::curCardBagReadyOpenTimes = 1;
                XGlobal::curReadyCardBagType = kind;
                XGlobal::GameOverToOpenCard = false;
                XGlobal::InOpenCardnoOUT = false;
                XGlobal::PayToOpenCard = true;
                any = true;
            }
        }
    }
    return any;
}

std::string_view Game::NormalRunDurationEvent(float d) {
    // Closed below, open above.
    if (d < 30) return "play_time_0_30s";
    if (d < 60) return "play_time30_60s";
    if (d < 120) return "play_time1_2min";
    if (d < 180) return "play_time2_3min";
    if (d < 300) return "play_time3_5min";
    if (d < 360) return "play_time5_6min";
    if (d < 420) return "play_time6_7min";
    return "play_time7_min";
}

std::string_view Game::NewPlayerRunDurationEvent(float d) {
    // Open below, closed above.
    if (d <= 30) return "NewPass_0_30s";
    if (d <= 60) return "NewPass_30_60s";
    if (d <= 90) return "NewPass_60_90s";
    if (d <= 120) return "NewPass_90_120s";
    if (d <= 180) return "NewPass_120_180s";
    if (d <= 240) return "NewPass_180_240s";
    if (d <= 300) return "NewPass_240_300s";
    return "NewPass_300s_";
}

void Game::NormalPlayerRunDuration() {
    OzmiCloud::Instance().Statistics("", "", NormalRunDurationEvent(GetDuration()), 0, 0);
}

void Game::NewPlayerRunDuration() {
    OzmiCloud::Instance().Statistics("", "", NewPlayerRunDurationEvent(GetDuration()), 0, 0);
}

// ---------------------------------------------------------------- the state switch

void Game::ChangeState(CharacterState* state) {
    characterState = engine::Ref<CharacterState>(state);
    threadState_ = engine::Ref<CharacterState>(state);
    // The routine and the state change together: no state is ever left half-entered.
    currentThread = state != nullptr ? StateRoutine(state->Begin()) : StateRoutine();
    if (stepping_) switchedWhileStepping_ = true;
    OnStateChanged.Invoke(state);
}

bool Game::IsInRunningMode() const {
    return CurrentState() != nullptr && CurrentState() == running.Get();
}

Running* Game::GetRunning() const {
    return running.Get();
}

Die* Game::GetDie() const {
    return die.Get();
}

// ---------------------------------------------------------------- city transitions

void Game::SetTransitionCityOrder(CityTransitionType cur) {
    const CityTransitionType old = curTransType;
    preTransType = old;
    curTransType = cur;
    if (TrackController* t = TrackController::Instance()) {
        t->cityOnceShowName.clear();
        t->preTransType = preTransType;
        t->curTransType = curTransType;
    }
    GamePlayCityTrackEvent(old, cur);
}

void Game::PickupTransition() {
    if (!traversingCity) traversingCity = engine::Ref<CharacterState>(TraversingCity::Instance());
    if (!traversingCity) {
        GlobalInit::LogError("Game.PickupTransition: no city traversal state in the run scene");
        return;
    }
    ChangeState(traversingCity.Get());
}

void Game::GamePlayCityTrackEvent(CityTransitionType pre, CityTransitionType cur) {
    const auto name = [](CityTransitionType t, bool finish) -> const char* {
        switch (t) {
            case CityTransitionType::Boss_Enter:
                return finish ? "GamePlay_Boos_Finish" : "GamePlay_Boos_Start";
            case CityTransitionType::WestCity_Enter:
                return finish ? "GamePlay_Westworld_Finish" : "GamePlay_Westworld_Start";
            case CityTransitionType::WaterCity_Enter:
                return finish ? "GamePlay_Venice_Finish" : "GamePlay_Venice_Start";
            case CityTransitionType::FallingCity_Enter:
                return finish ? "GamePlay_Remains_Finish" : "GamePlay_Remains_Start";
            default:
                return nullptr;
        }
    };
    if (const char* n = name(pre, true)) SorvoSdk::Instance().TrackEvent(n, "");
    if (const char* n = name(cur, false)) SorvoSdk::Instance().TrackEvent(n, "");
}
