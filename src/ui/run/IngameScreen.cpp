#include "ui/run/IngameScreen.h"

#include <algorithm>
#include <cmath>

#include "character/Character.h"
#include "character/CharacterHooks.h"
#include "character/model/CharacterModel.h"
#include "core/AudioPlayer.h"
#include "core/CoreServices.h"
#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "definitions/XGlobal.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/RunHooks.h"
#include "run/TasksManager.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIPosScalesAndAtlas.h"
#include "ui/framework/UIScreenController.h"

engine::Ref<IngameScreen> IngameScreen::instance_;

namespace {

// The strip's caption in the language tables.
constexpr std::string_view kHighScoreKey = "ingame_high_score";

bool OnTutorialTrack() {
    return RunHooks::isRunningOnTutorialTrack && RunHooks::isRunningOnTutorialTrack();
}

}  // namespace

void IngameScreen::Reflect(engine::FieldList<IngameScreen>& f) {
    ReflectBaseScreen(f);
    f("panel", &IngameScreen::panel)("scoreLabel", &IngameScreen::scoreLabel)(
        "scoreMultiplierLabel", &IngameScreen::scoreMultiplierLabel)(
        "coinLabel", &IngameScreen::coinLabel)("coinMultiplierLabel",
                                               &IngameScreen::coinMultiplierLabel)(
        "foodLabel", &IngameScreen::foodLabel)("pauseButton", &IngameScreen::pauseButton)(
        "countdownStartingLabel", &IngameScreen::countdownStartingLabel)(
        "countdownLabel", &IngameScreen::countdownLabel)(
        "highScoreHandler", &IngameScreen::highScoreHandler)(
        "bossWarning", &IngameScreen::bossWarning)("bossBar", &IngameScreen::bossBar)(
        "bossHp", &IngameScreen::bossHp)("WavePhonetip", &IngameScreen::WavePhonetip)(
        "TouchPhonetip", &IngameScreen::TouchPhonetip)("Topui", &IngameScreen::Topui)(
        "TopuiparentBanner", &IngameScreen::TopuiparentBanner)("TopuiparentNormal",
                                                               &IngameScreen::TopuiparentNormal);
}

std::string IngameScreen::PaddedScore(int value) {
    std::string digitsText = std::to_string(value < 0 ? 0 : value);
    if (digitsText.size() >= 6) return digitsText;
    return std::string(6 - digitsText.size(), '0') + digitsText;
}

void IngameScreen::Awake() {
    if (!instance_) instance_ = engine::Ref<IngameScreen>(this);
    if (bound_) return;
    bound_ = true;
    // The pause button moves with the top bar, so it is bound by reference, not by path.
    engine::GameObject* pause = pauseButton.Get();
    BindButton(pause ? pause->GetComponent<engine::Button>() : nullptr, "OnPause",
               [this] { OnPause(); });
}

void IngameScreen::OnEnable() {
    mTimeStarted = true;
    mTimeDelta = 0;
    mTimeStart = static_cast<float>(engine::Time::realtimeSinceStartup());
    if (engine::GameObject* b = highScoreHandler ? &highScoreHandler->gameObject() : nullptr)
        b->SetActive(false);
}

void IngameScreen::Init() {
    UIBaseScreen::Init();
    resetMultiplierLabel();
    if (engine::Text* t = scoreLabel.Get()) t->text = std::to_string(GameStats::Instance().score());
    ShowCountdownLabels(false);
    if (subscribed_) return;
    subscribed_ = true;
    // The handlers hold the screen by reference, so they do nothing once it is gone.
    engine::Ref<IngameScreen> self(this);
    PlayerInfo::Instance().onScoreMultiplierChanged.Add([self] {
        if (IngameScreen* s = self.Get()) s->resetMultiplierLabel();
    });
    GameStats::Instance().OnCoinsChanged.Add([self] {
        if (IngameScreen* s = self.Get()) s->RefreshCoins();
    });
    if (Game* g = Game::Instance())
        g->OnGameStarted.Add([self] {
            if (IngameScreen* s = self.Get()) s->OnGameStarted();
        });
}

void IngameScreen::OnGameStarted() {
    start = true;
    digits = 0;
    if (!OnTutorialTrack())
        if (TabboHighScoreHandler* h = highScoreHandler.Get()) h->GameStartShow();
}

void IngameScreen::RefreshCoins() {
    if (engine::Text* t = coinLabel.Get()) t->text = std::to_string(GameStats::Instance().coins());
}

void IngameScreen::Show() {
    UIBaseScreen::Show();
    PlaceTopBar();
    RefreshCoins();
    if (TabboHighScoreHandler* h = highScoreHandler.Get()) h->InitShow();
    if (engine::Text* m = coinMultiplierLabel.Get()) m->gameObject().SetActive(false);
    Game* game = Game::Instance();
    if (game == nullptr) {
        GlobalInit::LogError("You must be running the wrong scene");
    } else {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        if (game->isPaused() && c != nullptr && c->GameIsFocused()) {
            // By default no countdown after a pause: the run goes on at once.
            if (engine::Settings::GetBool("resumeCountdown", false))
                StartCountdown(kResumeCountdownSeconds);
            else
                ResumeGame(true);
        } else if (engine::Text* food = foodLabel.Get()) {
            food->text = "0";
        }
        TasksManager::Instance().inRun(true);
        SetPauseButtonVisibility(true);
    }
    HideBossParts();
}

void IngameScreen::GainFocus() {
    UIBaseScreen::GainFocus();
    PlaceTopBar();
    HideBossParts();
}

void IngameScreen::LooseFocus() {
    UIBaseScreen::LooseFocus();
    hideSet();
}

void IngameScreen::Hide() {
    UIBaseScreen::Hide();
    hideSet();
    if (TabboHighScoreHandler* h = highScoreHandler.Get()) h->Hide();
}

void IngameScreen::OnBack() {
    OnPause();
}

void IngameScreen::hideSet() {
    resetMultiplierLabel();
    _countingDown = false;
    ShowCountdownLabels(false);
}

void IngameScreen::ShowCountdownLabels(bool show) {
    // The caption keeps its localised text; the seconds are cleared.
    if (engine::Text* t = countdownStartingLabel.Get()) t->gameObject().SetActive(show);
    if (engine::Text* t = countdownLabel.Get()) {
        if (!show) t->text.clear();
        t->gameObject().SetActive(show);
    }
}

void IngameScreen::StartCountdown(float seconds) {
    ResumeGame(false);
    _countdownSeconds = seconds;
    _countingDown = true;
    // The delta tracker starts now, so time spent before the countdown is not counted.
    mActual = 0;
    mTimeStart = static_cast<float>(engine::Time::realtimeSinceStartup());
    mTimeStarted = true;
}

float IngameScreen::RealTimeDelta() {
    const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    mActual += std::max(0.0f, now - mTimeStart);
    const float ms = std::nearbyint(mActual * 1000);  // halves to even (default rounding mode)
    mTimeDelta = ms / 1000;
    mActual -= mTimeDelta;
    mTimeStart = now;
    return mTimeDelta;
}

void IngameScreen::UpdateMultiplierLable() {
    PlayerInfo& p = PlayerInfo::Instance();
    if (engine::Text* label = scoreMultiplierLabel.Get();
        label != nullptr && GameStats::Instance().scoreBoosterActivated() &&
        !_isMultiplierLabelUpdated && !p.doubleScore()) {
        lerpFactor += engine::Time::deltaTime() * 2;
        if (lerpFactor > 1) {
            resetMultiplierLabel();
            lerpFactor = 0;
        } else {
            const bool last =
                doLastIteration && label->text == "x" + std::to_string(p.scoreMultiplier());
            label->color = engine::Color::Lerp(
                SCOREBOOSTER_WHITE, last ? SCOREBOOSTER_ACTIVE_COLOR : SCOREBOOSTER_ELECTRICBLUE,
                lerpFactor);
        }
    }
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (!_countingDown || (c != nullptr && !c->GameIsFocused())) return;
    _countdownSeconds -= kCountdownSpeed * RealTimeDelta();
    if (_countdownSeconds < 0) {
        _countingDown = false;
        ShowCountdownLabels(false);
        ResumeGame(true);
        if (Character* ch = Character::Instance())
            ch->sameLaneTimeStamp = static_cast<float>(engine::Time::time());
        return;
    }
    ShowCountdownLabels(true);
    if (engine::Text* t = countdownLabel.Get())
        t->text = std::to_string(static_cast<int>(std::ceil(_countdownSeconds)));
}

void IngameScreen::HideBossParts() {
    // The life bar and warning belong to a UFO fight: shown while one is under way (a pause or
    // a revive in the fight brings the screen back with them), hidden otherwise.
    if (CharacterHooks::bossStarted && CharacterHooks::bossStarted()) return;
    if (engine::GameObject* b = bossBar.Get()) b->SetActive(false);
    if (engine::GameObject* w = bossWarning.Get()) w->SetActive(false);
}

void IngameScreen::PlaceTopBar() {
    engine::Transform* top = Topui.Get();
    if (top == nullptr) return;
    const bool banner = !LocalDB::subscribed && !LocalDB::hasFreeAd && !LocalDB::adRemoved &&
                        LocalDB::GetTutorialStep() > 1;
    engine::Transform* parent = nullptr;
    if (banner) {
        parent = TopuiparentBanner.Get();
        if (XGlobal* g = XGlobal::instance()) g->ShowBanner(true);
    } else {
        parent = XGlobal::curDeviceType == XGlobal::DeviceType::iPhoneX ? TopuiparentBanner.Get()
                                                                        : TopuiparentNormal.Get();
    }
    if (parent != nullptr && top->parent() != parent) top->SetParent(parent, false);
    // The bar sits where its anchors put it in the new parent: for a laid-out rectangle that is
    // a zero anchored position (a zero local position would move it by the parent's pivot).
    if (auto* rect = dynamic_cast<engine::RectTransform*>(top))
        rect->anchoredPosition = {0, 0};
    else
        top->SetLocalPosition({0, 0, 0});
}

void IngameScreen::Update() {
    UpdateMultiplierLable();
    if (!start) return;
    GameStats& stats = GameStats::Instance();
    stats.CalculateScore();
    if (stats.score() == score) return;
    score = stats.score();
    digits = static_cast<int>(std::to_string(score < 0 ? 0 : score).size());
    if (engine::Text* t = scoreLabel.Get()) t->text = PaddedScore(score);
    if (OnTutorialTrack()) return;
    if (TabboHighScoreHandler* h = highScoreHandler.Get()) {
        if (!h->gameObject().activeSelf()) h->gameObject().SetActive(true);
        h->UpdateScore(score);
    }
}

void IngameScreen::resetMultiplierLabel() {
    engine::Text* label = scoreMultiplierLabel.Get();
    if (label == nullptr) return;
    PlayerInfo& p = PlayerInfo::Instance();
    const int multiplier = p.scoreMultiplier();
    if (!GameStats::Instance().scoreBoosterActivated() || p.doubleScore()) {
        label->text = "x" + std::to_string(multiplier);
        return;
    }
    // With the score booster the label steps up by one per refresh.
    int shown = 0;
    if (label->text.size() > 1 && label->text[0] == 'x') shown = std::atoi(label->text.c_str() + 1);
    if (shown >= multiplier) {
        label->text = "x" + std::to_string(multiplier);
        if (doLastIteration) _isMultiplierLabelUpdated = true;
        doLastIteration = true;
    } else {
        _isMultiplierLabelUpdated = false;
        doLastIteration = false;
        label->text = "x" + std::to_string(shown + 1);
    }
}

void IngameScreen::RefreshBossHP(int curHP, int maxLife) {
    if (curHP == 2) {
        if (engine::GameObject* b = bossBar.Get()) b->SetActive(false);
        return;
    }
    const float range = static_cast<float>(maxLife - 2);
    float fill = range > 0 ? static_cast<float>(curHP - 2) / range : 0.0f;
    if (fill < 0) fill = 0;
    if (fill > 1) fill = 1;
    if (engine::Image* hp = bossHp.Get()) hp->fillAmount = fill;
}

void IngameScreen::ShowBossWarningTip(float delayTime) {
    if (engine::GameObject* b = bossBar.Get()) b->SetActive(true);
    engine::GameObject* warning = bossWarning.Get();
    if (warning == nullptr) return;
    warning->SetActive(true);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound("boss_tip", false);
    engine::Ref<engine::GameObject> w(warning);
    engine::World::Current().StartDelayedCall(
        [w] {
            if (AudioPlayer* audio = AudioPlayer::Instance()) audio->StopSound("boss_tip");
            if (engine::GameObject* g = w.Get()) g->SetActive(false);
        },
        delayTime, true, this);
}

void IngameScreen::OnPickFoodBasket() {
    // The basket flies to the counter first; the counter shows the new count when it lands, in
    // real time so that a pause in between does not hold it. The call ends with this screen, so
    // it captures only the screen: a pointer fits the call's own storage and allocates nothing.
    engine::World::Current().StartDelayedCall(
        [this] {
            if (engine::Text* food = foodLabel.Get())
                if (Game* g = Game::Instance()) food->text = std::to_string(g->onceRunPickFoodNum);
        },
        kFoodFlyInSeconds, true, this);
}

void IngameScreen::ShowWavePhone(bool show) {
    if (engine::GameObject* g = WavePhonetip.Get()) g->SetActive(show);
}

void IngameScreen::ShowTouchPhone(bool show) {
    if (engine::GameObject* g = TouchPhonetip.Get()) g->SetActive(show);
}

void IngameScreen::CountDown() {
    ResumeGame(false);
    ResumeGame(true);
}

void IngameScreen::ResumeGame(bool resume) {
    if (Game* g = Game::Instance()) g->TriggerPause(!resume);
}

void IngameScreen::SetPauseButtonVisibility(bool isActive) {
    if (engine::GameObject* b = pauseButton.Get()) b->SetActive(isActive);
}

void IngameScreen::OnPause() {
    Game* game = Game::Instance();
    if (game != nullptr && !game->isDead)
        if (UIScreenController* c = UIScreenController::Instance()) c->PushPopup("PausePopup");
}

// ---------------------------------------------------------------- best-score banner

void TabboHighScoreHandler::Reflect(engine::FieldList<TabboHighScoreHandler>& f) {
    f("scoreTxt", &TabboHighScoreHandler::scoreTxt)("avatarImg", &TabboHighScoreHandler::avatarImg)(
        "lastBestObj", &TabboHighScoreHandler::lastBestObj)(
        "newBestObj", &TabboHighScoreHandler::newBestObj)("nextRankObj",
                                                          &TabboHighScoreHandler::nextRankObj);
}

void TabboHighScoreHandler::InitShow() {
    if (PlayerInfo::Instance().tutorialCompleted()) gameObject().SetActive(true);
}

void TabboHighScoreHandler::GameStartShow() {
    overtaked = false;
    targetPlayer.reset();
    scoreNow_ = 0;
    gameObject().SetActive(true);
    UpdateTargetPlayer(0);
    Show();
}

void TabboHighScoreHandler::UpdateTargetPlayer(int runScore) {
    if (ScreenServices::nextRankTarget)
        targetPlayer = ScreenServices::nextRankTarget(targetPlayer, runScore);
    else
        targetPlayer.reset();
    target = targetPlayer ? targetPlayer->score : WeekBest();
}

void TabboHighScoreHandler::ShowAvatar() {
    engine::Image* avatar = avatarImg.Get();
    if (avatar == nullptr) return;
    // The week's record is raced by the character running: its portrait in its outfit; a
    // player of the board shows the player's picture once it has come.
    const PlayerInfo& p = PlayerInfo::Instance();
    avatar->sprite = CharacterModel::PortraitOf(p.currentCharacter(), p.currentThemeIndex());
    avatar->color = engine::Color{1, 1, 1, 1};
    if (!targetPlayer || targetPlayer->avatarUrl.empty() || !CoreServices::downloadAvatar) return;
    const std::string url = targetPlayer->avatarUrl;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return;
    engine::Ref<TabboHighScoreHandler> self(this);
    CoreServices::downloadAvatar(url, 128, 128, [self, url](const std::string& sprite) {
        TabboHighScoreHandler* h = self.Get();
        if (h == nullptr || sprite.empty() || !h->targetPlayer || h->targetPlayer->avatarUrl != url)
            return;  // no picture, or another player is raced by now
        if (engine::Image* img = h->avatarImg.Get()) img->sprite = sprite;
    });
}

int TabboHighScoreHandler::WeekBest() {
    // No online ranking yet: the target is the player's own best of the week, including one
    // the board has not confirmed (offline the stored best stays behind until it answers).
    if (ScreenServices::weekBest) return ScreenServices::weekBest();
    return PlayerInfo::Instance().WeekhighestScore();
}

void TabboHighScoreHandler::UpdateScore(int score) {
    scoreNow_ = score;
    if (target < 0) target = targetPlayer ? targetPlayer->score : WeekBest();
    engine::Text* t = scoreTxt.Get();
    // Equalling the best is no new best (the results screen agrees): only a higher score is.
    if (score <= target) {
        if (t) t->text = std::to_string(target - score);
        return;
    }
    if (t) t->text = std::to_string(score);
    if (!overtaked) Overtake();
}

void TabboHighScoreHandler::Overtake() {
    // Past the raced player: the next one above, or the week's best is beaten.
    UpdateTargetPlayer(scoreNow_);
    overtaked = !targetPlayer;
    Show();
}

void TabboHighScoreHandler::Show() {
    const bool racing = targetPlayer.has_value();
    if (engine::GameObject* o = nextRankObj.Get()) o->SetActive(racing);
    if (engine::GameObject* o = lastBestObj.Get()) o->SetActive(!racing && !overtaked);
    if (engine::GameObject* o = newBestObj.Get()) o->SetActive(!racing && overtaked);
    ShowAvatar();
    if (engine::Text* t = scoreTxt.Get()) t->gameObject().SetActive(true);
}

void TabboHighScoreHandler::Hide() {
    gameObject().SetActive(false);
}

// ---------------------------------------------------------------- best-score strip

void HighestScoreHelper::Reflect(engine::FieldList<HighestScoreHelper>& f) {
    f("background", &HighestScoreHelper::background)("points", &HighestScoreHelper::points)(
        "scoreType", &HighestScoreHelper::scoreType);
}

void HighestScoreHelper::Awake() {
    Init();
    NewGame();
}

void HighestScoreHelper::Init() {
    if (inited) return;
    Game* game = Game::Instance();
    if (game == nullptr) return;  // tried again each frame until the run controller is there
    inited = true;
    // The handler holds the strip by reference, so it does nothing once the strip is gone.
    engine::Ref<HighestScoreHelper> self(this);
    game->OnGameStarted.Add([self] {
        if (HighestScoreHelper* h = self.Get()) h->NewGame();
    });
}

void HighestScoreHelper::NewGame() {
    // The run controller has reset the run's figures before it announces the start, so the
    // strip only reads them (resetting them here would drop what other start handlers set).
    GameOver();
    _gameRunning = true;
    if (PlayerInfo::Instance().tutorialCompleted()) SetNewHighScore();
}

void HighestScoreHelper::GameOver() {
    _gameRunning = false;
    _current = 0;
    shownScore_ = -1;
    MoveTo(kResetPosition);
    currentAnimationState = AnimatingState::OffScreen;
}

void HighestScoreHelper::SetNewHighScore() {
    if (!_gameRunning) return;
    _HighestScore = PlayerInfo::Instance().highestScore();
    _passedHighScore = false;
    CheckNewHighScore();
}

bool HighestScoreHelper::CheckNewHighScore() {
    if (_HighestScore <= GameStats::Instance().score()) return false;
    if (engine::Text* p = points.Get()) {
        p->color = UIPosScalesAndAtlas::IngameHighScorePointsColor();
        p->text = std::to_string(_HighestScore);
    }
    if (engine::Text* t = scoreType.Get()) {
        t->color = UIPosScalesAndAtlas::IngameHighScoreScoreTxtColor();
        if (auto* local = t->gameObject().GetComponent<LanguageLocal>())
            local->ReplaceText(kHighScoreKey, "");
        else
            t->text = "high score";
    }
    return true;
}

void HighestScoreHelper::AnimateIn() {
    if (!_passedHighScore) BeginSlideIn();
}

void HighestScoreHelper::AnimateOut() {
    if (!_gameRunning) return;
    _current = 0;
    currentAnimationState = AnimatingState::AnimatingOut;
}

void HighestScoreHelper::BeginSlideIn() {
    _current = 0;
    currentAnimationState = AnimatingState::AnimatingIn;
    ++slideIns_;
}

void HighestScoreHelper::MoveTo(engine::Vector2 position) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform()))
        rect->anchoredPosition = position;
    else
        transform().SetLocalPosition({position.x, position.y, 0});
}

void HighestScoreHelper::Update() {
    if (!inited) Init();
    const float dt = engine::Time::deltaTime();
    if (currentAnimationState == AnimatingState::AnimatingIn ||
        currentAnimationState == AnimatingState::AnimatingOut) {
        const bool in = currentAnimationState == AnimatingState::AnimatingIn;
        _current += dt;
        const float t = _current >= _duration ? 1.0f : _current / _duration;
        const engine::Vector2 from = in ? kResetPosition : kInPosition;
        const engine::Vector2 to = in ? kInPosition : kResetPosition;
        MoveTo(from + (to - from) * t);
        if (_current >= _duration) {
            _current = 0;
            currentAnimationState = in ? AnimatingState::OnScreen : AnimatingState::OffScreen;
        }
    }
    if (!_gameRunning || !PlayerInfo::Instance().tutorialCompleted()) return;
    const int score = GameStats::Instance().score();
    if (!_passedHighScore) {
        if (currentAnimationState != AnimatingState::OffScreen &&
            currentAnimationState != AnimatingState::OnScreen &&
            currentAnimationState != AnimatingState::AnimatingIn)
            return;
        if (_HighestScore < score) {
            // Past the best: the strip comes in, once in this run, with the run's new best.
            _passedHighScore = true;
            BeginSlideIn();
        } else if (score != shownScore_) {
            // Still below: the figure is the distance to the best.
            shownScore_ = score;
            if (engine::Text* p = points.Get()) p->text = std::to_string(_HighestScore - score);
            return;
        } else {
            return;
        }
    }
    if (score == shownScore_) return;
    shownScore_ = score;
    if (engine::Text* p = points.Get()) p->text = std::to_string(score);
}
