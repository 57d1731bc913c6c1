// The run-start headstart offer: a panel that slides in on the in-run display when a run starts
// and offers, for five seconds, the jet-pack headstart (free, or for 500 coins) and the fast-go
// dash (for 5 gems or a rewarded video). The rules of who gets what are RunStartHeadstart's;
// this is the panel, its layout and its timer.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "profile/SharedEnums.h"
#include "run/ScoreBoostEvents.h"

class CheckFastGoVideoPopUp;
class Game;

// What the panel shows, from the player's situation.
struct HeadstartOfferInputs {
    int headFlyTagConfig = 1;  // the remote switch; 0: the reduced offer only
    int playerLevel = 0;
    int bestScore = 0;
    int coins = 0;
    int gems = 0;
    bool freeDue = false;  // subscribed, or an outfit that starts flying
    bool videoReady = false;
};

struct HeadstartOfferLayout {
    bool open = false;
    bool isFree = false;
    int curShowIdx = 0;  // 1: the full offer (flight and fast-go)
    bool fly = false;    // the flight's group
    bool freeButton = false, coinButton = false;
    bool fastGo = false;  // the fast-go group
    bool gemButton = false, videoButton = false;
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
    void HidePowerups();

    // ---- the panel's buttons ----
    void OnFree();
    void OnCoin();
    void OnGem();
    void OnVideo();
    // After the confirmation's video: the tip goes away, the run resumes with the free dash.
    void FastGoBuyCheckVideo();

    // ---- the send path: a button that spends one stored upgrade of kind types[index] ----
    // A score booster doubles this run's score from now on (and says so through
    // OnScoreBoostActivated); a mega headstart starts the long flight. Ignored while the run is
    // paused; an index without a kind is logged once and ignored.
    void SlideinPowerupClicked(int index);
    static inline engine::Event<>& OnScoreBoostActivated = ScoreBoostEvents::OnScoreBoostActivated;
    std::vector<PropType> types{PropType::scorebooster, PropType::headstart2000};
    int _currentHeadstartGear = 0;
    // A revive popup coming up closes the offer (the run it belonged to is over for now).
    void ScreenDidChange(const std::string& screenOrPopupName);

    static constexpr float kStaySeconds = 5;

    static void Reflect(engine::FieldList<SlideinPowerupHelper>& f);

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> flyGroup, fastGoGroup;
    engine::Ref<engine::GameObject> freeBtn, coinBtn, gemBtn, videoBtn;
    engine::Ref<engine::Text> scoreNum;
    engine::Ref<engine::Image> timecountBg;
    engine::Ref<CheckFastGoVideoPopUp> sprintTip;  // the confirmation before the video

    bool IsOpen = false;
    bool StartHidePowerups = false;
    float starthidePowerStayTime = 0;
    HeadstartOfferLayout layout;

private:
    void Bind();
    void WatchRunStarts();
    void Bought(bool started);
    static engine::Ref<SlideinPowerupHelper> instance_;
    engine::Ref<Game> watched_;
    bool bound_ = false;
    bool wasInGame_ = false;
};
