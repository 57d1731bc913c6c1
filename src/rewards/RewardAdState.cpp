/*
 * Keeps every registered mask in step with two facts, network reachability and a loaded rewarded
 * video. Listener callbacks write the manager's flags, and checkNetworkAndRewardAdState, run by
 * the poll, a focus gain, a registration or a button's showing, copies them into the masks. Each
 * mask then sets its overlays, its button and its shown event. The list of masks is guarded by one
 * recursive lock, since these calls nest.
 */
#include "rewards/RewardAdState.h"

#include <algorithm>

#include "core/DelayInvoke.h"
#include "core/LoadScene.h"
#include "definitions/EconomyServices.h"
#include "definitions/XGlobal.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "native/SorvoSdkListener.h"

engine::Ref<RewardAdStateManager> RewardAdStateManager::instance_;

// ---------------------------------------------------------------- manager

RewardAdStateManager* RewardAdStateManager::instance() {
    if (RewardAdStateManager* m = instance_.Get()) return m;
    if (engine::World::CurrentOrNull() == nullptr) return nullptr;
    engine::GameObject* host = engine::GameObject::Create("RewardAdStateManager");
    RewardAdStateManager* m = host->AddComponent<RewardAdStateManager>();
    return m;
}

bool RewardAdStateManager::HasInstance() {
    return instance_.Get() != nullptr;
}

void RewardAdStateManager::Awake() {
    // A second manager switches itself off and destroys its object, so the first one keeps
    // instance_ and the masks registered with it.
    if (RewardAdStateManager* other = instance_.Get(); other != nullptr && other != this) {
        SetEnabled(false);
        engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void RewardAdStateManager::Start() {
    // The delayed call holds a Ref, so a manager destroyed during the two seconds is passed over;
    // a bare this would dangle.
    DelayInvoke::delayDo(
        [ref = engine::Ref<RewardAdStateManager>(this)] {
            if (RewardAdStateManager* m = ref.Get()) m->StartRoutine(m->Poll());
        },
        2.0f, false);
    // Taking the key off first keeps a repeated Start from adding the handler twice.
    SorvoSdkListener::OnNetworkStatusChanged.RemoveKey(this);
    SorvoSdkListener::OnNetworkStatusChanged.AddKeyed(this, [this](SorvoSdk::NetworkStatus s) {
        sdkNetworkReachable = s == SorvoSdk::NetworkStatus::Online;
    });
    SorvoSdkListener::OnAdEvent.RemoveKey(this);
    SorvoSdkListener::OnAdEvent.AddKeyed(
        this, [this](SorvoSdk::AdEventType e, int, const std::string&, int) {
            // Only a load sets the flag; a finished or failed video leaves it to the next
            // re-check.
            if (e == SorvoSdk::AdEventType::RewardAdLoadCompleted) sdkVideoAdLoaded = true;
        });
}

// The handlers capture this, so they have to go before the object does. Only the holder clears
// instance_: a duplicate destroyed by Awake leaves the real manager in place.
void RewardAdStateManager::OnDestroy() {
    SorvoSdkListener::OnNetworkStatusChanged.RemoveKey(this);
    SorvoSdkListener::OnAdEvent.RemoveKey(this);
    if (instance_.Get() == this) instance_ = nullptr;
}

void RewardAdStateManager::OnApplicationFocus(bool focus) {
    if (focus) checkNetworkAndRewardAdState(true);
}

engine::Routine RewardAdStateManager::Poll() {
    // Starting the clock here puts the first check a full second after polling begins, not on its
    // first frame.
    lastCheckedTime = static_cast<float>(engine::Time::realtimeSinceStartup());
    for (;;) {
        const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
        // Tested once a frame and strictly, so the interval ends on the first frame past one
        // second: at 60 frames a second that is the 61st, about 1.017 s.
        if (now - lastCheckedTime > 1.0f) {
            sdkNetworkReachable = SorvoSdk::Instance().IsNetworkConnected();
            lastCheckedTime = now;
            // The poll renews the network state alone and reuses the last sdkVideoAdLoaded, so
            // HasRewardAd is not asked every second.
            checkNetworkAndRewardAdState(false);
        }
        co_await engine::NextFrame();
    }
}

bool RewardAdStateManager::Registered(const RewardAdBtnMask* mask) const {
    return std::any_of(btnMaskList.begin(), btnMaskList.end(),
                       [mask](const engine::Ref<RewardAdBtnMask>& m) { return m.Get() == mask; });
}

void RewardAdStateManager::addBtnMask(RewardAdBtnMask* mask) {
    // checkNetworkAndRewardAdState below takes this lock again on the same thread; a plain mutex
    // would deadlock there.
    std::lock_guard<std::recursive_mutex> lock(btnMaskLock_);
    if (mask == nullptr || Registered(mask)) return;
    btnMaskList.emplace_back(mask);
    // A new mask starts with both flags false, so it gets the current state now and does not wait
    // for the next poll.
    checkNetworkAndRewardAdState(false);
}

void RewardAdStateManager::clear() {
    std::lock_guard<std::recursive_mutex> lock(btnMaskLock_);
    btnMaskList.clear();
}

void RewardAdStateManager::checkNetworkAndRewardAdState(bool recheck) {
    std::lock_guard<std::recursive_mutex> lock(btnMaskLock_);
    // Only this answer can bring the flag back to false here; the load event just sets it.
    if (recheck) sdkVideoAdLoaded = SorvoSdk::Instance().HasRewardAd(XGlobal::rewardVideoTag);
    // An empty hook counts as offline, and the result then rests on the bridge's state alone.
    const bool engineOnline =
        EconomyServices::internetReachable ? EconomyServices::internetReachable() : false;
    const bool network = sdkNetworkReachable || engineOnline;
    // Walked from the last entry, so a removal leaves the entries still to visit in place.
    for (size_t i = btnMaskList.size(); i-- > 0;) {
        RewardAdBtnMask* m = btnMaskList[i].Get();
        if (m == nullptr) {
            btnMaskList.erase(btnMaskList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        m->networkEnabled = network;
        m->rewardAdEnabled = sdkVideoAdLoaded;
        m->updateMaskActive();
    }
}

// ---------------------------------------------------------------- button

void RewardAdBtn::Reflect(engine::FieldList<RewardAdBtn>& f) {
    f("trackKey", &RewardAdBtn::trackKey)("isReadyShowBtn", &RewardAdBtn::isReadyShowBtn)(
        "btn", &RewardAdBtn::btn)("rewardAdBtnMask", &RewardAdBtn::rewardAdBtnMask);
}

void RewardAdBtn::Awake() {
    // A reference already set wins. The search includes inactive children, because a mask switches
    // itself off while its button is ready.
    if (rewardAdBtnMask.Get() == nullptr)
        rewardAdBtnMask = gameObject().GetComponentInChildren<RewardAdBtnMask>(true);
    if (btn.Get() == nullptr) btn = gameObject().GetComponent<engine::Selectable>();
    if (RewardAdBtnMask* m = rewardAdBtnMask.Get()) {
        if (m->rewardAdBtn.Get() == nullptr) m->rewardAdBtn = this;
        // The mask registers itself as well; addBtnMask ignores whichever call comes second.
        if (RewardAdStateManager* mgr = RewardAdStateManager::instance()) mgr->addBtnMask(m);
    }
}

void RewardAdBtn::OnEnable() {
    if (RewardAdBtnMask* m = rewardAdBtnMask.Get()) m->updateBtnActiveState(true);
}

void RewardAdBtn::OnDisable() {
    if (RewardAdBtnMask* m = rewardAdBtnMask.Get()) {
        m->updateBtnActiveState(false);
        m->isSend = false;  // the next showing may send its event again
    }
}

void RewardAdBtn::updateBtnInteractable(bool state) {
    isCanSendTrack = state;
    if (engine::Selectable* b = btn.Get()) b->interactable = state;
}

void RewardAdBtn::ReadyShowBtnSendTrackEvent() {
    if (isCanSendTrack) OzmiCloud::Instance().Statistics("", "", trackKey, 0, 0);
}

// ---------------------------------------------------------------- mask

void RewardAdBtnMask::Reflect(engine::FieldList<RewardAdBtnMask>& f) {
    f("rewardAdBtn", &RewardAdBtnMask::rewardAdBtn)("videoMask", &RewardAdBtnMask::videoMask)(
        "networkMask", &RewardAdBtnMask::networkMask)("otherHideObj",
                                                      &RewardAdBtnMask::otherHideObj);
}

void RewardAdBtnMask::Awake() {
    if (rewardAdBtn.Get() == nullptr) {
        if (engine::Transform* p = transform().parent())
            rewardAdBtn = p->gameObject().GetComponent<RewardAdBtn>();
    }
    if (RewardAdStateManager* mgr = RewardAdStateManager::instance()) mgr->addBtnMask(this);
}

void RewardAdBtnMask::updateBtnActiveState(bool state) {
    btnEnabled = state;
    // Switching on asks the bridge through the manager, which updates all registered masks. The
    // call after it covers a mask that is not in the list, a missing manager, and switching off.
    if (state) {
        if (RewardAdStateManager* mgr = RewardAdStateManager::instance())
            mgr->checkNetworkAndRewardAdState(true);
    }
    updateMaskActive();
}

void RewardAdBtnMask::updateUIState(bool networkState, bool rewardAdState) {
    networkEnabled = networkState;
    rewardAdEnabled = rewardAdState;
    updateMaskActive();
}

void RewardAdBtnMask::updateMaskActive() {
    RewardAdBtn* button = rewardAdBtn.Get();
    const bool ready = rewardAdEnabled && networkEnabled;
    // The event waits until all of this holds. Because isSend is set only then, a button shown
    // before its video is loaded still reports once the video arrives.
    if (ready && !isSend && button != nullptr && !button->trackKey.empty() && LoadScene::finished &&
        button->gameObject().activeInHierarchy()) {
        isSend = true;
        bool send = true;
        if (button->trackKey == "Video_GameOver_Show") {
            // Deliberate: the game-over button reports its first showing and every third after.
            send = gameovershownum == 0;
            // The counter runs 0, 1, 2, 0: showing 1 sends, showings 2 and 3 do not, showing 4
            // sends again. It survives OnDisable, which resets only isSend.
            gameovershownum = gameovershownum + 1 >= 3 ? 0 : gameovershownum + 1;
        } else if (button->trackKey == "Video_HeadFly_Show") {
            send = false;  // only for the first slide-in offer, which no flow shows here
        }
        if (send) {
            OzmiCloud::Instance().Statistics("", "", button->trackKey, 0, 0);
            SorvoSdk::Instance().TrackEvent(button->trackKey, "");
        }
    }
    if (engine::GameObject* o = otherHideObj.Get()) o->SetActive(ready);
    // A lost network wins over a missing video, so the two overlays are not on together: offline
    // shows the network one, online without a video the video one.
    if (engine::GameObject* n = networkMask.Get()) n->SetActive(!networkEnabled);
    if (engine::GameObject* v = videoMask.Get()) v->SetActive(networkEnabled && !rewardAdEnabled);
    if (button != nullptr) button->updateBtnInteractable(networkEnabled && rewardAdEnabled);
    // Last, as it may switch off the mask's own object.
    gameObject().SetActive(!ready);
}
