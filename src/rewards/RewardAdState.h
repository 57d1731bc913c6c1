// Reward-video availability. Every button that starts a rewarded video carries a RewardAdBtn
// and, on an overlay child, a RewardAdBtnMask. One process-wide RewardAdStateManager knows
// whether the device is online and whether a rewarded video is loaded, and pushes that state
// into every registered mask: a mask hides itself and unlocks its button when a video can be
// shown, or shows its no-network or no-video overlay and locks the button otherwise, and sends
// the button's shown event once per showing.
//
// Cycle: the manager is made on first use on a persistent object. 2 s after its start it polls
// the bridge's network state once per second of real time; readiness is asked of the bridge
// when a button shows or the app regains focus, and otherwise taken from the load-completed
// event. Masks register when created and are dropped from the list once their object is gone.
// The video itself is always started through XGlobal::ShowRewardAd; this only sets the look.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/Selectable.h"

// clang-format off
#define REWARD_VIDEO_TYPE_MEMBERS(X) \
    X(None, 0) X(Gem, 1) X(Coin, 2) X(Card, 3) X(Revive, 4) X(Ingredient, 5)
// clang-format on
ENGINE_ENUM(RewardVideoType, REWARD_VIDEO_TYPE_MEMBERS)

class RewardAdBtnMask;

class RewardAdStateManager : public engine::Component {
public:
    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

    // The one manager: made on a hidden persistent object "RewardAdStateManager" when none
    // exists; null only while no world exists.
    static RewardAdStateManager* instance();
    static bool HasInstance();

    void addBtnMask(RewardAdBtnMask* mask);
    // Pushes the state into every mask; with `recheckRewardAdStatus` asks the bridge first.
    void checkNetworkAndRewardAdState(bool recheckRewardAdStatus);
    void clear();
    void init() {}
    size_t MaskCount() const { return btnMaskList.size(); }

    float lastCheckedTime = 0;        // real seconds since start-up of the last poll
    bool sdkNetworkReachable = true;  // the bridge's last network state
    bool sdkVideoAdLoaded = false;    // a rewarded video is ready

private:
    engine::Routine Poll();
    bool Registered(const RewardAdBtnMask* mask) const;

    std::vector<engine::Ref<RewardAdBtnMask>> btnMaskList;
    std::recursive_mutex btnMaskLock_;  // the list of masks
    static engine::Ref<RewardAdStateManager> instance_;
};

class RewardAdBtn : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void updateBtnInteractable(bool state);
    void ReadyShowBtnSendTrackEvent();
    RewardAdBtnMask* getRewardAdBtnMask() const { return rewardAdBtnMask.Get(); }

    static void Reflect(engine::FieldList<RewardAdBtn>& f);

    std::string trackKey;  // the event sent when the ready button shows; empty: none
    bool isReadyShowBtn = false;
    bool isCanSendTrack = false;  // the button is interactable
    engine::Ref<engine::Selectable> btn;
    engine::Ref<RewardAdBtnMask> rewardAdBtnMask;
};

class RewardAdBtnMask : public engine::Component {
public:
    void Awake() override;

    void updateBtnActiveState(bool state);
    void updateMaskActive();
    void updateUIState(bool networkState, bool rewardAdState);
    bool getRewardAdState() const { return rewardAdEnabled; }

    static void Reflect(engine::FieldList<RewardAdBtnMask>& f);

    bool isSend = false;      // the shown event was handled for this showing
    int gameovershownum = 0;  // the game-over button's cycle: its event on every third showing
    engine::Ref<RewardAdBtn> rewardAdBtn;
    engine::Ref<engine::GameObject> videoMask, networkMask, otherHideObj;
    bool btnEnabled = false;
    bool rewardAdEnabled = false;
    bool networkEnabled = false;
};
