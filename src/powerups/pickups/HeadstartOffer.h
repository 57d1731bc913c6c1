// The run-start headstart offer: a panel that slides in on the in-run display when a run starts
// and offers, for five seconds, the jet-pack headstart (free, or for 500 coins) and the fast-go
// dash (for 5 gems or a rewarded video). The rules of who gets what are RunStartHeadstart's;
// this is the panel, its layout and its timer.
#pragma once

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "profile/SharedEnums.h"
#include "run/ScoreBoostEvents.h"

class CheckFastGoVideoPopUp;
class Game;
class SliderPowerUpNew;

// What the panel shows, from the player's situation.
struct HeadstartOfferInputs {
    int headFlyTagConfig = 1;  // the remote switch; 0: the reduced offer only
    int playerLevel = 0;
    int bestScore = 0;
    int coins = 0;
    int gems = 0;
    bool freeDue = false;  // subscribed, or an outfit that starts flying
    bool videoReady = false;
    // The stored "PlayerBuySubscribeBillingId" is the subscription's (13): the panel's full
    // layouts; otherwise its compact one.
    bool subscriptionMark = false;
};

struct HeadstartOfferLayout {
    bool open = false;
    bool isFree = false;
    int curShowIdx = 0;  // 1: the full offer (flight and fast-go)
    bool fly = false;    // the flight's group
    bool freeButton = false, coinButton = false;
    bool fastGo = false;  // the fast-go group
    bool gemButton = false, videoButton = false;
    // Which face the panel wears. The compact one (the mark not kept): the two offers on the
    // panel's backdrop. The full one (the mark kept, the full offer due): the same with the
    // divider "Image" between them. The main button's face (the mark kept, the reduced offer):
    // one button that starts the free flight, nothing else.
    bool subscriptionMark = false;  // what the panel kept of the stored mark
    bool compact = false;
    bool face = false;       // the main button's own button, image and first two children
    bool backdrop = false;   // the panel's own image
    bool btnGroup = false;   // "BtnGroup"
    bool divider = false;    // "Image"
    bool ring = false;       // the countdown ring
};

class SlideinPowerupHelper : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    static SlideinPowerupHelper* Instance();

    static HeadstartOfferLayout Decide(const HeadstartOfferInputs& in);
    static HeadstartOfferInputs CurrentInputs();
    // "+" and half the best score: "k" below 2,000,000, "m" below 2,000,000,000, else "999m".
    static std::string HalfBestScoreText(int bestScore);

    // Opens the offer for the run that starts (when the rules give one).
    void ShowPowerups();
    // Decides the layout for this run and opens the panel with it (or, when the rules give no
    // offer, closes it and brings the video-only dash banner).
    void InitSlideinPowerUp();
    // Speed 1 opens the panel with the decided layout; any other speed closes it. The layout
    // already knows whether the flight is free.
    void PlayPowerUpBtn(float speed, bool IsFree);
    void HidePowerups();

    // ---- the panel's buttons ----
    void OnFree();
    void OnCoin();
    void OnGem();
    void OnVideo();
    // The main button's face: the flight it was opened for.
    void OnPressButton();

    // ---- the layouts, applied to the panel's children from `layout` ----
    void ShowPowerUpNew(bool show);
    void ShowPowup0(bool show);
    void ShowPowup1(bool show, bool IsFree);
    void ShowPowup1_fastGo();
    void ShowPowup1_flyGo(bool Isfree);
    // After the confirmation's video: the tip goes away, the run resumes with the free dash.
    void FastGoBuyCheckVideo();

    // ---- the send path: a button that spends one stored upgrade of kind types[index] ----
    // A score booster doubles this run's score from now on (and says so through
    // OnScoreBoostActivated); a mega headstart starts the long flight. Ignored while the run is
    // paused; an index without a kind is logged once and ignored.
    void SlideinPowerupClicked(int index);
    // Gives send-path button `index` its power-up kind (types[index], the list grown as
    // needed); nothing in the game calls it, as the shipped kinds are the list's defaults. A
    // negative index is logged and ignored.
    void InitSlideinButton(int index, PropType type);
    static inline engine::Event<>& OnScoreBoostActivated = ScoreBoostEvents::OnScoreBoostActivated;
    std::vector<PropType> types{PropType::scorebooster, PropType::headstart2000};
    int _currentHeadstartGear = 0;
    // A revive popup coming up closes the offer (the run it belonged to is over for now).
    void ScreenDidChange(const std::string& screenOrPopupName);

    static constexpr float kStaySeconds = 5;
    // The panel's clips, and how long after the exit clip starts the panel is put away.
    static constexpr const char* kOpenState = "Base Layer.UIpowerUpHelp";
    static constexpr const char* kExitState = "Base Layer.uipowerupHelp_exit";
    static constexpr float kExitSeconds = 1;
    // Puts the closed panel away: its buttons off (CloseAllShow) and the panel deactivated.
    void ForeceExit();
    // Hides every payment button of the panel; the next opening's layout shows its own again.
    void CloseAllShow();

    static void Reflect(engine::FieldList<SlideinPowerupHelper>& f);

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> flyGroup, fastGoGroup;
    engine::Ref<engine::GameObject> freeBtn, coinBtn, gemBtn, videoBtn;
    engine::Ref<engine::GameObject> mainButton;  // its first two children are its face
    engine::Ref<engine::GameObject> btnGroup, divider;
    engine::Ref<engine::Text> scoreNum;
    engine::Ref<engine::Image> timecountBg;
    engine::Ref<CheckFastGoVideoPopUp> sprintTip;  // the confirmation before the video
    // The video-only dash banner: it comes instead when the panel stays shut at a run's start.
    engine::Ref<SliderPowerUpNew> fastGoBanner;
    engine::Ref<engine::Animator> panelAnimator;  // plays the open and exit clips

    bool IsOpen = false;
    int runStartsSeen = 0;  // runs whose start the panel decided on
    bool StartHidePowerups = false;
    float starthidePowerStayTime = 0;
    HeadstartOfferLayout layout;

private:
    void Bind();
    void WatchRunStarts();
    void Bought(bool started);
    void PlayPanel(const char* state);
    void SetOtherBtnInterable(bool on);
    void ApplyLayout();
    engine::Routine ExitLater();
    engine::RoutineHandle exit_;
    static engine::Ref<SlideinPowerupHelper> instance_;
    engine::Ref<Game> watched_;
    bool bound_ = false;
    bool wasInGame_ = false;
};

// The video-only fast-go banner: at a run's start, for a player of level 5 or more with a best
// of 30,000 or more while a rewarded video is ready, it slides in with half the best score and
// stays five seconds (real time); its button plays the video, and the video's reward starts the
// dash. The run-start panel brings it in when the panel itself stays shut.
class SliderPowerUpNew : public engine::Component {
public:
    void Update() override;

    // True when the banner opened.
    bool ShowPowerups();
    void OnClickFastGo();
    void ShowPowerUp();
    void HidePowerUp();
    void InitScoreNum();
    // Who the banner is for (the same player as the full panel, without the remote switch).
    static bool IsFor(int playerLevel, int bestScore, bool videoReady);

    static constexpr float kStaySeconds = 5;
    static constexpr const char* kShowState = "UIpowerUpHelp";
    static constexpr const char* kExitState = "uipowerupHelp_exit";

    static void Reflect(engine::FieldList<SliderPowerUpNew>& f);

    engine::Ref<engine::GameObject> banner;  // shown while open
    engine::Ref<engine::Text> scoreTxt;
    engine::Ref<engine::Animator> powerShowHide;  // optional: plays the two states when it has them
    engine::Ref<engine::GameObject> fastGoBtn;

    bool IsOpen = false;
    float shownSeconds = 0;  // real time since it opened
    // Real time since it closed: the exit clip plays out before the banner is put away.
    float hiddenSeconds = -1;
    static constexpr float kExitSeconds = 0.35f;

private:
    void Play(const char* state);
    bool bound_ = false;
};
