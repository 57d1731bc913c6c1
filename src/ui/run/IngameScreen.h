// The in-run display ("IngameUI"): the run's score, multiplier, coins and food baskets, the
// pause button, the boss warning and health bar, the special runs' hand hints and the
// best-score banner. Its per-frame step is what grows the run's score
// (GameStats::CalculateScore is called from nowhere else while the display is up).
#pragma once

#include <optional>
#include <string>

#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIBaseScreen.h"

class TabboHighScoreHandler;

class IngameScreen : public UIBaseScreen {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Init() override;
    void Show() override;
    void GainFocus() override;
    void LooseFocus() override;
    void Hide() override;
    void OnBack() override;  // as the pause button

    // ---- called by the run and its features ----
    // Boss health: fill = (curHP - 2) / (maxLife - 2); at exactly 2 the bar hides. A boss of
    // two or fewer lives has no range to show: the fill is 0 rather than a division by zero.
    void RefreshBossHP(int curHP, int maxLife);
    void ShowBossWarningTip(float delayTime);
    // A basket picked up: after the fly-in (kFoodFlyInSeconds, real time) the basket counter
    // shows the run's baskets.
    void OnPickFoodBasket();
    static constexpr double kFoodFlyInSeconds = 1.45;
    void ShowWavePhone(bool show);
    void ShowTouchPhone(bool show);
    void CountDown();  // the end of a revive: a pause and at once a resume
    void ResumeGame(bool resume);
    void SetPauseButtonVisibility(bool isActive);
    void OnPause();
    void resetMultiplierLabel();
    // The label step and the resume countdown, once a frame while the display is up: with the
    // score booster the multiplier label fades from white to electric blue and steps up once per
    // half second; while counting down, the seconds left (ceiling) show in `countdownLabel` and
    // run 1.75 times faster than real time; below zero the labels go and the run resumes.
    void UpdateMultiplierLable();
    // Holds the run (paused) behind a countdown of `seconds`; the run resumes when it is over.
    void StartCountdown(float seconds);
    bool countingDown() const { return _countingDown; }
    // Returning from the pause popup counts down first when the setting "resumeCountdown" is on
    // (off by default: the run goes on at once).
    static constexpr float kResumeCountdownSeconds = 3;
    static constexpr float kCountdownSpeed = 1.75f;
    // Real seconds since the last call, in whole milliseconds (the rest carries over).
    float RealTimeDelta();

    // The multiplier label's colours: at rest, and while a score booster runs.
    static constexpr engine::Color MULTIPLIER_LABEL_ORIGINAL_COLOR{255 / 255.0f, 219 / 255.0f, 0, 1};
    static constexpr engine::Color SCOREBOOSTER_ACTIVE_COLOR{191 / 255.0f, 233 / 255.0f,
                                                             253 / 255.0f, 1};
    static constexpr engine::Color SCOREBOOSTER_ELECTRICBLUE{0, 156 / 255.0f, 1, 1};
    static constexpr engine::Color SCOREBOOSTER_WHITE{1, 1, 1, 1};

    // The score label's text: the score left-padded with zeros to six digits.
    static std::string PaddedScore(int score);

    static IngameScreen* instance() { return instance_.Get(); }
    bool started() const { return start; }
    static void Reflect(engine::FieldList<IngameScreen>& f);

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> scoreLabel;
    engine::Ref<engine::Text> scoreMultiplierLabel;
    engine::Ref<engine::Text> coinLabel;
    engine::Ref<engine::Text> coinMultiplierLabel;
    engine::Ref<engine::Text> foodLabel;
    engine::Ref<engine::Text> countdownStartingLabel;
    engine::Ref<engine::Text> countdownLabel;
    engine::Ref<engine::GameObject> pauseButton;
    engine::Ref<TabboHighScoreHandler> highScoreHandler;
    engine::Ref<engine::GameObject> bossWarning;
    engine::Ref<engine::GameObject> bossBar;
    engine::Ref<engine::Image> bossHp;
    engine::Ref<engine::GameObject> WavePhonetip;
    engine::Ref<engine::GameObject> TouchPhonetip;
    engine::Ref<engine::Transform> Topui;
    engine::Ref<engine::Transform> TopuiparentBanner;
    engine::Ref<engine::Transform> TopuiparentNormal;

    bool _isMultiplierLabelUpdated = false;
    bool doLastIteration = false;
    bool start = false;
    int digits = 0;
    int score = -1;
    float _countdownSeconds = 0;
    bool _countingDown = false;
    float lerpFactor = 0;
    float mActual = 0, mTimeDelta = 0, mTimeStart = 0;
    bool mTimeStarted = false;

private:
    void ShowCountdownLabels(bool show);
    void PlaceTopBar();
    void HideBossParts();
    void hideSet();
    void RefreshCoins();
    void OnGameStarted();

    static engine::Ref<IngameScreen> instance_;
    bool subscribed_ = false;
    bool bound_ = false;
};

// The best-score banner: how far the player's best (or the next better player) is, and a
// celebration when it is passed.
class TabboHighScoreHandler : public engine::Component {
public:
    void GameStartShow();
    void InitShow();
    void UpdateScore(int score);
    void Hide();
    static void Reflect(engine::FieldList<TabboHighScoreHandler>& f);

    engine::Ref<engine::Text> scoreTxt;
    engine::Ref<engine::Image> avatarImg;
    engine::Ref<engine::GameObject> lastBestObj;
    engine::Ref<engine::GameObject> newBestObj;
    engine::Ref<engine::GameObject> nextRankObj;
    bool overtaked = false;
    int target = -1;  // the score to beat in this run; -1 until read
    // The next better player of the week's board being raced; none: the week's best.
    std::optional<ScreenServices::RankTarget> targetPlayer;

    // The week's best the banner races (see ScreenServices::weekBest).
    static int WeekBest();

private:
    void Show();
    void Overtake();
    // The next player to race after the current target (or, at the start, above the player).
    void UpdateTargetPlayer(int runScore);
    void ShowAvatar();
    int scoreNow_ = 0;
};

// The best-score strip: a small strip at the edge of the in-run display that stays out of
// sight while the run's score is below the player's best and slides in (over kSlideSeconds)
// the moment the score passes it, once per run, showing the run's new best under the "high
// score" caption. Each run start (the game's start event) puts it back out of sight and reads
// the best again; before the tutorial is completed it stays out.
class HighestScoreHelper : public engine::Component {
public:
    enum class AnimatingState { _notset = 0, OnScreen = 1, OffScreen = 2, AnimatingIn = 3,
                                AnimatingOut = 4 };
    static constexpr float kSlideSeconds = 0.5f;
    // Where the strip rests in sight, and out of sight (position from its anchors).
    static constexpr engine::Vector2 kInPosition{0, -240};
    static constexpr engine::Vector2 kResetPosition{150, -240};

    void Awake() override;
    void Update() override;
    void Init();
    void NewGame();
    void GameOver();
    void SetNewHighScore();
    // Writes the best and the caption; whether the best is still ahead of the run's score.
    bool CheckNewHighScore();
    void AnimateIn();
    void AnimateOut();

    AnimatingState state() const { return currentAnimationState; }
    bool passedHighScore() const { return _passedHighScore; }
    int highestScore() const { return _HighestScore; }
    // Slides begun since the game started (a test reads how often the strip came in).
    int slideIns() const { return slideIns_; }
    static void Reflect(engine::FieldList<HighestScoreHelper>& f);

    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> points;
    engine::Ref<engine::Text> scoreType;

private:
    void MoveTo(engine::Vector2 position);
    void BeginSlideIn();

    AnimatingState currentAnimationState = AnimatingState::_notset;
    int _HighestScore = 0;
    bool _passedHighScore = false;
    float _duration = kSlideSeconds;
    float _current = 0;
    bool _gameRunning = false;
    bool inited = false;
    int slideIns_ = 0;
    int shownScore_ = -1;
};
