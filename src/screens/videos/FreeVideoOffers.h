// The shop's free offers that a rewarded video pays for, each followed by a cool-down, and the
// menu's prop box that opens them ("WatchVideoPopup").
//
// Cool-downs run on the device clock (Unix seconds of LocalDB::GetCurTimeSeconds), whose user
// may set it back or forward: the time left is always within [0, length], a stored start later
// than now counts as over (as the other offer timers do), and every granted offer stamps a new
// start, so a clock set forward grants one offer, never a backlog of them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/SceneBehaviours.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "profile/SharedEnums.h"
#include "rewards/RewardAdState.h"
#include "ui/framework/UIBaseScreen.h"

namespace free_video {

// Seconds left of a cool-down of `length` seconds started at `start`, at `now`: never negative,
// never more than the length; a start in the future (the clock was set back) is over.
float RemainingSeconds(int64_t start, float length, int64_t now);
// The stored start of an offer's cool-down; 0 for offers without one.
int64_t GetAdStartSeconds(RewardVideoType type);
// The cool-down length of an offer: field 2 of its remote configuration (30 s by default).
float GetAdTotalSeconds(RewardVideoType type);
// The two kinds the ingredient offer grants, each with its amount, drawn from the ingredients
// the player has unlocked (their kinds, never a locked one). The same kind drawn twice is
// granted once with both amounts; with nothing unlocked the first kind is granted.
std::vector<std::pair<IngredientType, int>> IngredientOffer(
    const std::vector<IngredientType>& unlocked, int amountEach);

}  // namespace free_video

// One named cool-down kept in the preference store as the Unix seconds of the next free time.
class TimeCoolDown {
public:
    TimeCoolDown(std::string key, int interval);
    bool IsCoolingDownOver() const;
    // "MM:SS" of the time left (hours not shown), "00:00" once over.
    std::string GetCoolingDownTime() const;
    void SetFreeTime();
    int64_t NextFreeTime() const { return next_; }

private:
    std::string prefsKey_;
    int interval_;
    int64_t next_ = 0;
};

// The process-wide registry of named cool-downs.
class WatchFreeViewSystem {
public:
    static WatchFreeViewSystem& Instance();
    void AddNewTime(const std::string& key, int interval);  // an existing entry stays
    void RemoveTime(const std::string& key);
    void SetFreeTime(const std::string& key);
    std::string GetCoolingDownTime(const std::string& key) const;  // "" when not registered
    bool IsCoolingDownOver(const std::string& key) const;          // false when not registered
    void ClearForTests() { times_.clear(); }

private:
    std::map<std::string, TimeCoolDown> times_;
};

// The button of one free offer: a countdown while the offer cools down, the video otherwise.
class RewardVideoBtnHelper : public engine::Component {
public:
    void OnEnable() override { UpdateBtnState(); }
    void Update() override;

    void UpdateBtnState();
    // The tap: refused while counting down; otherwise the offer's video, granted on success.
    void OnClick();
    void SetVideoCardBag() { IsVideoCardBag = true; }
    void CloseCardVideoShow() { IsVideoCardBag = false; }
    // No video for this bag: neither the countdown nor the video icon shows.
    void CloseNoVideoCard();

    bool CountingDown() const { return countingDown; }
    float RemainingSeconds() const { return nextAdRemainSeconds; }

    static void Reflect(engine::FieldList<RewardVideoBtnHelper>& f);

    bool IsVideoCardBag = true;
    RewardVideoType type = RewardVideoType::None;
    engine::Ref<engine::Text> countDownTxt;
    engine::Ref<engine::GameObject> iconPanel;
    engine::Ref<engine::Button> btn;

private:
    void Grant();
    bool countingDown = false;
    float nextAdRemainSeconds = 0;
    bool bound_ = false;
};

// The display-only twin of an offer button: the offer's video button while the offer is free,
// its countdown panel while it cools down (the card offer's start is stored when the video
// card bag's video has been watched). It grants nothing.
class FreeCountDownShow : public engine::Component {
public:
    void OnEnable() override { UpdateBtnState(); }
    void Update() override;
    void UpdateBtnState();

    bool CountingDown() const { return countingDown; }
    float RemainingSeconds() const { return nextAdRemainSeconds; }

    static void Reflect(engine::FieldList<FreeCountDownShow>& f);

    RewardVideoType type = RewardVideoType::None;
    engine::Ref<engine::Text> countDownTxt;
    engine::Ref<engine::Text> opentext;
    engine::Ref<engine::GameObject> videobtn;
    engine::Ref<engine::GameObject> TimeCountshow;

private:
    bool countingDown = false;
    float nextAdRemainSeconds = 0;
};

// The popup of the free offers ("WatchVideoPopup"), opened by the menu's prop box.
class WatchFreeViewPopup : public UIBaseScreen {
public:
    void Awake() override;
    void Show() override;
    static void Reflect(engine::FieldList<WatchFreeViewPopup>& f);

private:
    bool bound_ = false;
};

// The menu's prop box: drops into view after `wait` seconds on the quiet main menu (the top
// screen "FrontUI", no popup queued); a tap opens "WatchVideoPopup". A run's intro hides it and
// starts the wait again.
class FreeViewBox : public engine::Component {
public:
    void Start() override;
    void Update() override;
    void OnIntroRun();
    void OnTap();
    bool Shown() const { return isShow; }
    // The box's sparkles.
    void PlayParticleSystem();
    void StopParticleSystem();

    static void Reflect(engine::FieldList<FreeViewBox>& f);

    float wait = 3.0f;
    engine::Ref<engine::GameObject> box;  // the shown box and its tap target
    engine::Ref<PaticlesHelper> particlesHelp;  // sparkles while the box is shown

private:
    bool isShow = false;
    float time = 0;
    bool subscribed_ = false;
};
