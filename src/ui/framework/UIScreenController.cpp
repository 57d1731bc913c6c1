/*
 * Runs the game's screens and popups by name. Both come from one cache of loaded objects: screens
 * live on a stack whose last entry is the top, popups in a queue whose first entry is the current
 * one. Pushes and closes change these lists first and then let _ActivateScreen or
 * _ActivateNextPopup show the result and move the focus. Actions on runs and the 3D scene go
 * through optional ScreenServices hooks, which are skipped when unset. Focus and pause changes set
 * a flag that LateUpdate turns into one resume event; the colour mask and movements run as
 * routines.
 */
#include "ui/framework/UIScreenController.h"

#include <algorithm>

#include "character/model/CharacterModel.h"
#include "core/CoreServices.h"
#include "core/DebugOverlays.h"
#include "core/GlobalInit.h"
#include "core/LoadScene.h"
#include "core/XAudioPlayer.h"
#include "core/XUtilsTools.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Settings.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/RewardManager.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIHelpers.h"
#include "ui/run/UISliderInController.h"

engine::Ref<UIScreenController> UIScreenController::instance_;
// While this is set, focus and pause changes neither save the profile nor mark a resume.
bool UIScreenController::isGetBtnPressed = false;
engine::Event<const std::string&, bool> UIScreenController::OnScreenOpened;
engine::Event<> UIScreenController::OnApplicationResumed;

namespace {

constexpr std::string_view kIngame = "IngameUI";

// Removes every entry equal to the name, so the name is gone afterwards even if it was listed
// twice.
void Erase(std::vector<std::string>& list, std::string_view name) {
    list.erase(std::remove(list.begin(), list.end(), name), list.end());
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// What a popup request is served as: the shop and the not-enough popup show the not-enough-money
// popup; the like-us popup is not shown through a push. Empty: dropped.
std::string_view ServedPopupName(std::string_view name) {
    if (name == "ShopPopup" || name == "NotEnoughCoinKeyPopup") return "NotEnoughMoneyCNPopUp";
    if (name == "LikeUsPopup") return {};
    return name;
}

}  // namespace

// ---------------------------------------------------------------- records and the singleton

void UIScreenController::UIData::Reflect(engine::FieldList<UIData>& f) {
    f("uiName", &UIData::uiName)("isPopup", &UIData::isPopup)("prefab", &UIData::prefab);
}

void UIScreenController::Reflect(engine::FieldList<UIScreenController>& f) {
    f("screenAnchor", &UIScreenController::screenAnchor)(
        "popupAnchor", &UIScreenController::popupAnchor)("root", &UIScreenController::root)(
        "LoadMenuOnStart", &UIScreenController::LoadMenuOnStart)("uiPoolList",
                                                                 &UIScreenController::uiPoolList)(
        "doSaveAndDelayRemainingPopups", &UIScreenController::doSaveAndDelayRemainingPopups)(
        "ignoreLastPopupClosed", &UIScreenController::ignoreLastPopupClosed)(
        "messageHelper", &UIScreenController::messageHelper);
}

// Does not search the world, so it stays null until a controller has woken or Instance() has found
// one.
UIScreenController* UIScreenController::InstanceOrNull() {
    return instance_.Get();
}

UIScreenController* UIScreenController::Instance() {
    if (UIScreenController* c = instance_.Get()) return c;
    if (engine::World* world = engine::World::CurrentOrNull())
        if (auto* found = world->FindObjectOfType<UIScreenController>())
            instance_ = engine::Ref<UIScreenController>(found);
    GlobalInit::LogError("::::::::WARNING:UIScreenController::::::::");
    return instance_.Get();
}

bool UIScreenController::isInstanced() {
    return Instance() != nullptr;
}

// ---------------------------------------------------------------- lifecycle

void UIScreenController::Awake() {
    DebugShow::SetWillShowDebugInfoByGUI(false);
    // The first controller to register keeps the slot; another one waking while it lives does not
    // replace it.
    if (instance_.Get() == nullptr) instance_ = engine::Ref<UIScreenController>(this);
    // Preloaded templates are made hidden, last entry first; they get Init before their first
    // show.
    for (size_t i = uiPoolList.size(); i-- > 0;) {
        UIData& d = uiPoolList[i];
        engine::GameObject* anchor = d.isPopup ? popupAnchor.Get() : screenAnchor.Get();
        engine::GameObject* go =
            d.prefab.empty()
                ? nullptr
                : engine::Instantiate(d.prefab.path, anchor ? &anchor->transform() : nullptr);
        UIBaseScreen* screen = go ? go->GetComponent<UIBaseScreen>() : nullptr;
        if (screen == nullptr) {
            if (go) engine::Destroy(go);
            // Walking from the last entry means an erase shifts only entries already handled:
            // dropping index 1 of three moves the old index 2 down, and the loop goes on with 0.
            uiPoolList.erase(uiPoolList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        d.uiNameStr = std::string(engine::EnumName(d.uiName));
        go->SetName(d.uiNameStr);
        if (anchor) XUtils::Tools::InstantiateAddUIChild(anchor, go, true, false);
        go->SetActive(false);
        d.uiObj = screen;
        // The cache gets its own copy of the record, filled in with object and name, and is what
        // the later lookups use.
        cache_.push_back(d);
    }
}

void UIScreenController::Start() {
    if (LoadMenuOnStart) ShowMainMenu();
    PlayerInfo::Instance().BragCompleted();
}

void UIScreenController::OnDestroy() {
    // Another controller may hold the slot by now; it must not be cleared by this one's end.
    if (instance_.Get() == this) instance_ = nullptr;
}

void UIScreenController::Update() {
    // The back key asks the native side to exit, once the tutorial is over.
    if (engine::Input::backKeyDown() && LocalDB::GetTutorialStep() > 17)
        SorvoSdk::Instance().OnExit();
}

void UIScreenController::LateUpdate() {
    if (!_isApplicationResuming) return;
    // Focus and pause callbacks may both set the flag on one return to the game; clearing it here
    // makes that a single resume.
    _isApplicationResuming = false;
    // The pause popup is pushed before the event, so listeners already find it at the front of the
    // queue. Without the runCanBePaused hook no pause popup appears.
    if (GetTopScreenName() == kIngame && ScreenServices::runCanBePaused &&
        ScreenServices::runCanBePaused())
        PushPopup("PausePopup");
    OnApplicationResumed.Invoke();
}

void UIScreenController::OnApplicationFocus(bool focus) {
    // Recorded before the early return, so the focus state stays right even while isGetBtnPressed
    // is set.
    _gameIsFocused = focus;
    if (isGetBtnPressed) return;
    if (!focus)
        PlayerInfo::Instance().SaveIfDirty();
    else
        _isApplicationResuming = true;
}

// Pausing mirrors losing focus and shares its flag with OnApplicationFocus, but leaves
// _gameIsFocused alone.
void UIScreenController::OnApplicationPause(bool paused) {
    if (isGetBtnPressed) return;
    if (paused)
        PlayerInfo::Instance().SaveIfDirty();
    else
        _isApplicationResuming = true;
}

// ---------------------------------------------------------------- the cache

UIBaseScreen* UIScreenController::GetScreenFromCache(std::string_view screenName) const {
    for (const UIData& d : cache_) {
        UIBaseScreen* s = d.uiObj.Get();
        // Records of destroyed screens stay in the cache and are passed over here. A reload
        // appends a new record under the same name, which this search then reaches.
        if (s != nullptr && !s->IsDestroying() && d.uiNameStr == screenName) return s;
    }
    return nullptr;
}

// Instantiates a template under its anchor, initialises it and caches it without showing it. The
// file may differ from the name, but object and record keep the requested name: "SettingsPopup"
// loads the file "SettingsPopup_CN" and is still found as "SettingsPopup". Null, after a logged
// error, when there is no template or it carries no UIBaseScreen.
UIBaseScreen* UIScreenController::LoadUIToCache(std::string_view name, bool isPopup) {
    std::string file(name);
    if (isPopup && (name == "SettingsPopup" || name == "LeaderboardPopup")) file += "_CN";
    // The popup name "TaskPopup" carries the missions popup unless the setting asks for the
    // task-set popup.
    if (isPopup && name == "TaskPopup" && engine::Settings::GetBool("taskSetPopup", false))
        file = "TaskSetPopup";
    std::string path = std::string(isPopup ? kPopupFolder : kScreenFolder) + file;
    engine::GameObject* anchor = isPopup ? popupAnchor.Get() : screenAnchor.Get();
    engine::GameObject* go = nullptr;
    if (engine::Resources::Exists(path))
        go = engine::Instantiate(path, anchor ? &anchor->transform() : nullptr);
    UIBaseScreen* screen = go ? go->GetComponent<UIBaseScreen>() : nullptr;
    if (screen == nullptr) {
        if (go) engine::Destroy(go);
        GlobalInit::LogError("[UI] _LoadUIToCache, load " + std::string(name) +
                             " error:::prefab is NULL, name:::" + std::string(name) +
                             ", isPopup:::" + (isPopup ? "True" : "False"));
        return nullptr;
    }
    go->SetName(name);
    if (anchor) XUtils::Tools::InstantiateAddUIChild(anchor, go, true, false);
    screen->Init();
    UIData d;
    // Names outside the enumeration ("HelmetPopup", "TutorialPopup", ...) are loaded the same
    // way; only their cached type stays the first member.
    auto parsed = engine::EnumParse<UITypeName>(name, true);
    d.uiName = parsed.value_or(engine::EnumValues<UITypeName>().front().value);
    d.uiObj = screen;
    d.isPopup = isPopup;
    d.uiNameStr = std::string(name);
    cache_.push_back(std::move(d));
    return screen;
}

// Null means the name could not be loaded; callers use that to refuse a request before they touch
// the stack or the queue.
UIBaseScreen* UIScreenController::CachedOrLoad(std::string_view name, bool isPopup) {
    if (UIBaseScreen* s = GetScreenFromCache(name)) return s;
    return LoadUIToCache(name, isPopup);
}

// ---------------------------------------------------------------- screens

std::string UIScreenController::GetTopScreenName() const {
    return _screenStack.empty() ? std::string() : _screenStack.back();
}

void UIScreenController::PushScreen(std::string_view screenName) {
    if (screenName.empty()) return;
    // Copied before activation changes the stack. LastScreenName is written only after the load
    // succeeded, so a bad name leaves it as it was.
    std::string top = GetTopScreenName();
    if (CachedOrLoad(screenName, false) == nullptr) return;
    LastScreenName = top;
    _ActivateScreen(screenName);
}

void UIScreenController::PushScreen(engine::GameObject* /*sender*/,
                                    std::string_view screenNameToOpen) {
    // Unlike the overload with just a name, this one leaves LastScreenName untouched.
    _ActivateScreen(screenNameToOpen);
}

void UIScreenController::PushScreen(engine::GameObject* /*sender*/) {
    _ActivateScreen({});
}

// Makes a screen the top of the stack. A name is on the stack at most once: activating a listed
// screen cuts the stack back to it, a new one is added after the old top is hidden. From [FrontUI,
// HelmScreen, IngameUI], activating FrontUI hides HelmScreen, then IngameUI, and leaves [FrontUI].
void UIScreenController::_ActivateScreen(std::string_view name) {
    if (name.empty()) return;
    // Loading comes before hiding, so a name that cannot be loaded leaves the current screen up
    // and the stack unchanged.
    UIBaseScreen* screen = CachedOrLoad(name, false);
    if (screen == nullptr) return;
    // Searched from the top. The distance to rend is the index plus one, hence the subtraction
    // below: in a stack of three, a match in the middle has distance 2 and index 1.
    auto it = std::find(_screenStack.rbegin(), _screenStack.rend(), name);
    if (it != _screenStack.rend()) {
        // Back to a screen on the stack: the screens above it go, lowest first.
        size_t index = static_cast<size_t>(std::distance(it, _screenStack.rend())) - 1;
        for (size_t i = index + 1; i < _screenStack.size(); ++i)
            if (UIBaseScreen* above = GetScreenFromCache(_screenStack[i])) above->Hide();
        _screenStack.resize(index + 1);
    } else {
        if (!_screenStack.empty())
            if (UIBaseScreen* top = GetScreenFromCache(_screenStack.back())) top->Hide();
        _screenStack.emplace_back(name);
    }
    // Screens loaded by name were initialised by LoadUIToCache; this catches preloaded ones, which
    // reach their first show without Init.
    if (!screen->hasInit) screen->Init();
    screen->Show();
    // The hook gets the results screen after Show, so what it sets is not overwritten by the
    // screen's own showing.
    if (name == "GameoverUI" && ScreenServices::setupResultsScreen)
        ScreenServices::setupResultsScreen(*screen);
    if (name != kIngame) DisableMessageLabel();
    // The second argument tells listeners what opened: false for a screen, true for a popup, as
    // sent by _ActivateNextPopup.
    OnScreenOpened.Invoke(std::string(name), false);
}

void UIScreenController::TopScreenLooseFocus() {
    if (_screenStack.empty()) return;
    if (UIBaseScreen* s = GetScreenFromCache(_screenStack.back())) s->LooseFocus();
}

void UIScreenController::TopScreenGainFocus() {
    // With a popup still queued the focus belongs to it, so the screen beneath does not get it
    // back.
    if (_screenStack.empty() || !_popupQueue.empty()) return;
    if (UIBaseScreen* s = GetScreenFromCache(_screenStack.back())) s->GainFocus();
}

void UIScreenController::BackToPrevScreen() {
    // At least one screen has to remain, which also lets the code below read back() after the pop.
    if (_screenStack.size() < 2) {
        GlobalInit::Log("[UI] Tried to remove the only screen in the stack. You dun goofed.");
        return;
    }
    if (UIBaseScreen* top = GetScreenFromCache(_screenStack.back())) top->Hide();
    _screenStack.pop_back();
    // If the screen beneath no longer exists, the stack is shortened all the same but nothing is
    // shown and no event is sent.
    if (UIBaseScreen* s = GetScreenFromCache(_screenStack.back())) {
        s->Show();
        OnScreenOpened.Invoke(_screenStack.back(), false);
    }
    if (_screenStack.back() != kIngame) DisableMessageLabel();
}

// Replaces the top instead of stacking on it: from [A, B], switching to C gives [A, C], so going
// back leads to A.
void UIScreenController::_SwitchScreen(std::string_view screenName) {
    if (!_screenStack.empty()) {
        if (UIBaseScreen* top = GetScreenFromCache(_screenStack.back())) top->Hide();
        _screenStack.pop_back();
    }
    _ActivateScreen(screenName);
}

bool UIScreenController::CheckNetwork() {
    // Without a hook to ask, the network counts as connected.
    return CoreServices::isNetworkConnected ? CoreServices::isNetworkConnected() : true;
}

void UIScreenController::_PauseAnimations(bool pause, engine::Transform* trans) {
    if (trans == nullptr) return;
    std::vector<CharacterModel*> models;
    trans->gameObject().GetComponentsInChildren(models, true);
    // On the board screen a request to resume is ignored, while a request to pause still stops the
    // idle animations.
    const bool boardScreen = GetTopScreenName() == "HelmScreen";
    for (CharacterModel* model : models) {
        if (pause)
            model->StopIdleAnimations();
        else if (!boardScreen)
            model->StartIdleAnimations(true, false);
    }
}

void UIScreenController::ShowMainMenu() {
    // No birth year is stored yet on a first start, so the menu is left to the age gate, which
    // pushes it itself.
    if (LocalDB::GetUserBornYear() <= 0) return;
    StartRoutine(WaitAndShowMainMenu());
}

engine::Routine UIScreenController::WaitAndShowMainMenu() {
    // Checked once a frame; the menu must not come up while the scene is still loading.
    while (!LoadScene::finished)
        co_await engine::NextFrame();
    // The age gate of a first start pushes the menu itself; it is not shown a second time.
    if (GetTopScreenName() == "FrontUI") co_return;
    _ActivateScreen("FrontUI");
}

// ---------------------------------------------------------------- popups

bool UIScreenController::PushPopup(std::string_view name) {
    std::string_view served = ServedPopupName(name);
    // A non-empty name served as empty is a dropped request. A name that was empty from the start
    // goes on to _PushPopup, which then just activates the current queue again.
    if (served.empty() && !name.empty()) {
        GlobalInit::Log("[UI] popup request not shown: " + std::string(name));
        return false;
    }
    return _PushPopup(served);
}

// Puts a popup at the front of the queue, ahead of the one now shown, which stays queued behind
// it. The result is false for an empty name or one that cannot be loaded.
bool UIScreenController::_PushPopup(std::string_view name) {
    if (!name.empty() && CachedOrLoad(name, true) == nullptr) return false;
    // Taken before the queue changes, so that _ActivateNextPopup can tell whether the front is
    // new. With [A, B], pushing B gives [B, A] and shows B; pushing A keeps the order, and A is
    // not shown a second time.
    std::string last = GetCurrentPopupName();
    if (!name.empty()) {
        Erase(_popupQueue, name);
        _popupQueue.insert(_popupQueue.begin(), std::string(name));
    }
    _ActivateNextPopup(last);
    if (XAudioPlayer* audio = XAudioPlayer::InstanceOrNull()) {
        audio->StopMainScreenAnimationSound();
        audio->StopDinnerScreenAnimationSound();
        audio->StopCharacterScreenAnimationSound();
    }
    return !name.empty();
}

// Adds a popup at the end of the queue, where it waits its turn. True means it was accepted, not
// that it is visible yet.
bool UIScreenController::QueuePopup(std::string_view popupName) {
    DisableMessageLabel();
    if (!popupName.empty()) {
        if (CachedOrLoad(popupName, true) == nullptr) return false;
        // A popup already waiting moves to the end rather than being listed twice.
        Erase(_popupQueue, popupName);
        _popupQueue.emplace_back(popupName);
    }
    // With a popup active the new one just waits; ClosePopupImpl brings it up later. Otherwise the
    // front is activated now, and the empty last name makes sure its Show runs.
    if (!_popupActive) _ActivateNextPopup({});
    return !popupName.empty();
}

void UIScreenController::ClosePopup(engine::GameObject* /*go*/) {
    // The empty name stands for the front popup; the object passed in plays no part.
    ClosePopupImpl({});
}

void UIScreenController::ClosePopupNamed(std::string_view name) {
    // Refused here, because ClosePopupImpl would read an empty name as the front popup.
    if (name.empty()) return;
    ClosePopupImpl(name);
}

// Closes one popup and brings up what follows. The popup leaves the queue and is hidden, a screen
// left without popups gets the focus back, OnPopupClosed is sent, and the next popup is activated;
// an emptied queue ends with OnLastPopupClosed. An empty queue or a name that is not queued
// changes nothing.
void UIScreenController::ClosePopupImpl(std::string_view name) {
    if (_popupQueue.empty()) return;
    // An own copy, since erasing from the queue below would invalidate a reference into it, and
    // the name is still needed for the hide and the event.
    std::string closed = name.empty() ? _popupQueue.front() : std::string(name);
    if (!Contains(_popupQueue, closed)) return;
    Erase(_popupQueue, closed);
    if (UIBaseScreen* s = GetScreenFromCache(closed)) s->Hide();
    if (_popupQueue.empty() && !_screenStack.empty())
        if (UIBaseScreen* top = GetScreenFromCache(_screenStack.back())) top->GainFocus();
    OnPopupClosed.Invoke(closed);
    // Cleared after the event, not before: while it is set, a listener that calls QueuePopup just
    // adds to the queue, and the activation below then picks the front once.
    _popupActive = false;
    // A one-time request: after closing A from [A, B, C], B and C move to _delayedPopups and stay
    // there until RequeueDelayedPopups.
    if (doSaveAndDelayRemainingPopups) {
        doSaveAndDelayRemainingPopups = false;
        for (const std::string& p : _popupQueue)
            _delayedPopups.push_back(p);
        // Nothing is shown until the set-aside popups come back, so the top screen has the
        // focus again meanwhile.
        if (!_popupQueue.empty() && !_screenStack.empty())
            if (UIBaseScreen* top = GetScreenFromCache(_screenStack.back())) top->GainFocus();
        _popupQueue.clear();
    }
    // The empty last name means the new front goes through Show even if it was already up beneath
    // the closed popup.
    _ActivateNextPopup({});
    // Tested again because a listener may have queued something during the close.
    // ignoreLastPopupClosed swallows one such event, and is used up only when someone is
    // listening.
    if (_popupQueue.empty() && OnLastPopupClosed.Count() > 0) {
        if (ignoreLastPopupClosed)
            ignoreLastPopupClosed = false;
        else
            OnLastPopupClosed.Invoke();
    }
}

// Brings the front of the queue up: focus goes to it and away from other active popups, the model
// anchors are switched, and it is loaded if needed, shown and moved to the end of its siblings.
// `last` names the popup that was in front before; if it still is, Show and the opened event are
// skipped. An empty `last` forces them.
void UIScreenController::_ActivateNextPopup(std::string_view last) {
    OnPopupShown.Invoke();
    if (_popupQueue.empty()) {
        ShowAnchors(true);
        return;
    }
    for (size_t i = 0; i < _popupQueue.size(); ++i) {
        UIBaseScreen* s = GetScreenFromCache(_popupQueue[i]);
        // Popups that wait without having been shown have no focus to change.
        if (s == nullptr || !s->isActive()) continue;
        if (i == 0)
            s->GainFocus();
        else
            s->LooseFocus();
    }
    // Copied because the queue may change during the steps below, while the name is still needed
    // for the event.
    std::string head = _popupQueue.front();
    // The card panel's popup shows the card's figure too.
    ShowAnchors(head == "CharacterBufferPopup" || head == "SubscribePopup" ||
                head == "CharacterCardPanelPopup");
    UIBaseScreen* screen = CachedOrLoad(head, true);
    if (screen == nullptr) {
        // Only names that can be shown stay queued.
        _popupQueue.erase(_popupQueue.begin());
        // Each retry works on a queue that is one name shorter, so this ends at a popup that loads
        // or at the empty queue, where the anchors are shown again.
        _ActivateNextPopup(last);
        return;
    }
    // The top screen gives up the focus when the first popup arrives; with more in the queue it
    // has normally lost it already.
    if (_popupQueue.size() == 1 && !_screenStack.empty())
        if (UIBaseScreen* top = GetScreenFromCache(_screenStack.back())) top->LooseFocus();
    if (head != last) {
        if (!screen->hasInit) screen->Init();
        screen->Show();
        OnScreenOpened.Invoke(head, true);
    }
    // Done even when Show was skipped, since another popup or the colour mask may have become the
    // last sibling meanwhile.
    screen->transform().SetAsLastSibling();
    _popupActive = true;
}

void UIScreenController::DisableMessageLabel() {
    // There are two labels to switch off, the one of this root's helper and one reached through
    // the hook.
    if (UIMessageHelper* m = messageHelper.Get()) m->DisableShowLabel();
    if (ScreenServices::disableMessageLabel) ScreenServices::disableMessageLabel();
}

void UIScreenController::ShowAnchors(bool show) {
    if (ScreenServices::showModelAnchors) ScreenServices::showModelAnchors(show);
}

void UIScreenController::CloseAllPopups() {
    // Every pass is a full close, so the popup behind is activated before its own turn comes and
    // the close events are sent for each. If doSaveAndDelayRemainingPopups is set, the first pass
    // sets the rest aside and the loop ends there.
    while (!_popupQueue.empty())
        ClosePopupImpl({});
}

void UIScreenController::CloseActivePopups(std::string_view popupToStopAt) {
    if (!Contains(_popupQueue, popupToStopAt)) return;
    // Names are collected first, because each close changes the queue. The stop popup is included:
    // with A, B and C active, stopping at B closes A and B and leaves C. Popups that are queued
    // but not active are left out, and an unknown stop name closes nothing.
    std::vector<std::string> toClose;
    for (const std::string& p : _popupQueue) {
        if (UIBaseScreen* s = GetScreenFromCache(p); s && s->isActive()) toClose.push_back(p);
        if (p == popupToStopAt) break;
    }
    for (const std::string& p : toClose)
        ClosePopupImpl(p);
}

bool UIScreenController::QueuePopupRightAfterCurrentActivePopup(std::string_view name) {
    if (_popupQueue.empty()) return QueuePopup(name);
    if (CachedOrLoad(name, true) == nullptr) return false;
    // Takes the place behind the current popup without showing anything: [A, B] becomes [A, C, B],
    // and C comes up when A closes.
    _popupQueue.insert(_popupQueue.begin() + 1, std::string(name));
    return true;
}

void UIScreenController::HidePopup() {
    if (!_popupQueue.empty()) HidePopup(_popupQueue.front());
}

void UIScreenController::HidePopup(std::string_view name) {
    // Only hides: the popup keeps its place in the queue, no close event is sent and no other
    // popup comes up. ClosePopup is the call that removes it.
    if (UIBaseScreen* s = GetScreenFromCache(name); s && s->isActive()) s->Hide();
}

void UIScreenController::HidePopupQueue() {
    for (const std::string& p : _popupQueue)
        HidePopup(p);
}

void UIScreenController::ShowPopupQueue() {
    // Counterpart of HidePopupQueue. The front popup has not changed since, so the empty last name
    // is needed to make its Show run again.
    _ActivateNextPopup({});
}

void UIScreenController::RecalculateViewportRectForClipCamera(engine::Camera* camera,
                                                              bool popupSizedClip) {
    if (camera == nullptr) return;
    // A camera without the clipping component keeps its viewport as it is.
    if (auto* clip = camera->gameObject().GetComponent<UICameraScreenClipping>())
        clip->CalculateClipping(popupSizedClip);
}

bool UIScreenController::IsPopupAlreadyQueued(std::string_view name) const {
    return Contains(_popupQueue, name);
}

std::string UIScreenController::GetCurrentPopupName() const {
    return _popupQueue.empty() ? std::string() : _popupQueue.front();
}

std::string UIScreenController::GetCurrentPopupName_notenough() const {
    // Names the popup behind the front one: [A, B] gives B, [A] gives A, and an empty queue gives
    // an empty string.
    if (_popupQueue.size() >= 2) return _popupQueue[1];
    return GetCurrentPopupName();
}

void UIScreenController::RequeueDelayedPopups() {
    std::vector<std::string> delayed;
    // Emptied by the swap before queueing starts, since QueuePopup can show a popup and lead to
    // new names being set aside. The old order is kept.
    delayed.swap(_delayedPopups);
    for (const std::string& p : delayed)
        QueuePopup(p);
}

void UIScreenController::CardTipsPopupShow(int boxtype) {
    // The type is handed over before the push, so it is already set when the popup is shown.
    if (ScreenServices::setCardTipsBagType) ScreenServices::setCardTipsBagType(boxtype);
    PushPopup("CardTipsPopup");
}

// ---------------------------------------------------------------- coins and scale

void UIScreenController::RefreshTopUICoinGemNum() {
    // The popup and the screen beneath it can each show amounts, so both are refreshed.
    if (!_popupQueue.empty())
        if (UIBaseScreen* p = GetScreenFromCache(_popupQueue.front())) p->FreshCoin();
    if (!_screenStack.empty())
        if (UIBaseScreen* s = GetScreenFromCache(_screenStack.back())) s->FreshCoin();
}

engine::Text* UIScreenController::GetTopUICoinTxt() const {
    GlobalInit::Log("GetTopUIcointxt" + GetCurrentPopupName());
    // A current popup without a coin text does not end the search; the top screen's text is used
    // then, and null when neither has one.
    if (UIBaseScreen* p = GetScreenFromCache(GetCurrentPopupName()); p && p->coinAmount)
        return p->coinAmount.Get();
    if (UIBaseScreen* s = GetScreenFromCache(GetTopScreenName()); s && s->coinAmount)
        return s->coinAmount.Get();
    return nullptr;
}

engine::Text* UIScreenController::GetTopUIGemTxt() const {
    if (UIBaseScreen* p = GetScreenFromCache(GetCurrentPopupName()); p && p->coinAmount)
        return p->GemAmout.Get();
    if (UIBaseScreen* s = GetScreenFromCache(GetTopScreenName()); s && s->coinAmount)
        return s->GemAmout.Get();
    return nullptr;
}

engine::Text* UIScreenController::GetTopUICoinTxt_notenough() const {
    // Starts from the popup behind the front one, so that a popup lying over it does not supply
    // the text; with a single popup it is that one.
    const std::string under = GetCurrentPopupName_notenough();
    GlobalInit::LogError("GetTopUIcointxt" + under);
    if (UIBaseScreen* p = GetScreenFromCache(under); p && p->coinAmount)
        return p->coinAmount.Get();
    if (UIBaseScreen* s = GetScreenFromCache(GetTopScreenName()); s && s->coinAmount)
        return s->coinAmount.Get();
    return nullptr;
}

engine::Text* UIScreenController::GetTopUIGemTxt_notenough() const {
    if (UIBaseScreen* p = GetScreenFromCache(GetCurrentPopupName_notenough()); p && p->coinAmount)
        return p->GemAmout.Get();
    if (UIBaseScreen* s = GetScreenFromCache(GetTopScreenName()); s && s->coinAmount)
        return s->GemAmout.Get();
    return nullptr;
}

// ---------------------------------------------------------------- colour masks

engine::Image* UIScreenController::EnsureBgMask() {
    // One image serves both colours and is made on first use; if it was destroyed with its anchor,
    // it is loaded again.
    if (engine::Image* m = bgMask_.Get()) return m;
    engine::GameObject* anchor = popupAnchor.Get();
    const std::string path = std::string(kPopupFolder) + std::string(kBgMask);
    engine::GameObject* go = nullptr;
    if (engine::Resources::Exists(path))
        go = engine::Instantiate(path, anchor ? &anchor->transform() : nullptr);
    engine::Image* image = go ? go->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) {
        if (go) engine::Destroy(go);
        GlobalInit::LogError("[UI] BgMask, load " + path + " error:::prefab is NULL");
        return nullptr;
    }
    go->SetName(kBgMask);
    if (anchor) XUtils::Tools::InstantiateAddUIChild(anchor, go, true, false);
    engine::Vector3 p = go->transform().localPosition();
    p.z = kBgMaskZ;
    go->transform().SetLocalPosition(p);
    // Stays hidden until BgMaskRoutine has given it a colour.
    go->SetActive(false);
    bgMask_ = image;
    return image;
}

void UIScreenController::ShowWhiteBgMask(float delayShowTime, float showTime,
                                         MaskDone showComplete, float delayHideTime,
                                         float hideTime, MaskDone hideComplete) {
    ShowBgMask(true, delayShowTime, showTime, std::move(showComplete), delayHideTime, hideTime,
               std::move(hideComplete));
}

void UIScreenController::ShowBlackBgMask(float delayShowTime, float showTime,
                                         MaskDone showComplete, float delayHideTime,
                                         float hideTime, MaskDone hideComplete) {
    ShowBgMask(false, delayShowTime, showTime, std::move(showComplete), delayHideTime, hideTime,
               std::move(hideComplete));
}

void UIScreenController::ShowBgMask(bool white, float delayShowTime, float showTime,
                                    MaskDone showComplete, float delayHideTime, float hideTime,
                                    MaskDone hideComplete) {
    engine::Image* mask = EnsureBgMask();
    if (mask == nullptr) return;
    mask->transform().SetAsLastSibling();
    // White and black share the same image, so a fade of either colour still running would fight
    // the new one over its alpha.
    StopRoutine(whiteBgMaskCrt);
    StopRoutine(blackBgMaskCrt);
    engine::RoutineHandle h =
        StartRoutine(BgMaskRoutine(white, delayShowTime, showTime, std::move(showComplete),
                                   delayHideTime, hideTime, std::move(hideComplete)));
    (white ? whiteBgMaskCrt : blackBgMaskCrt) = h;
}

namespace {

// One fade of the mask's alpha from `from` to `to` over `seconds` of scaled time.
engine::Routine FadeMask(engine::Ref<engine::Image> mask, engine::Color base, float from,
                         float to, float seconds) {
    float t = 0;
    while (true) {
        // Read anew on every pass, because the image may be destroyed while the routine waits for
        // the next frame.
        engine::Image* m = mask.Get();
        if (m == nullptr) co_return;
        // The first pass has t = 0 and sets `from` exactly. Going from 0 to 1 over 0.5 seconds,
        // 0.25 seconds in gives f = 0.5 and alpha 0.5. A duration of zero or less jumps to `to` at
        // once, without a division by zero.
        const float f = seconds > 0 ? std::clamp(t / seconds, 0.0f, 1.0f) : 1.0f;
        m->color = {base.r, base.g, base.b, from + (to - from) * f};
        if (f >= 1) co_return;
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
}

}  // namespace

// Waits, fades in, reports, waits again, fades out and reports. Both callbacks run even if the
// image has been destroyed, since FadeMask then simply returns; code waiting on them is not left
// hanging.
engine::Routine UIScreenController::BgMaskRoutine(bool white, float delayShowTime,
                                                  float showTime, MaskDone showComplete,
                                                  float delayHideTime, float hideTime,
                                                  MaskDone hideComplete) {
    engine::Ref<engine::Image> mask(bgMask_);
    const engine::Color base = white ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
    if (delayShowTime > 0) co_await engine::WaitForSeconds(delayShowTime);
    if (engine::Image* m = mask.Get()) {
        // Made fully transparent before it is activated, so that alpha left from an earlier use
        // does not flash up during the first frame.
        m->color = {base.r, base.g, base.b, 0};
        m->gameObject().SetActive(true);
    }
    co_await FadeMask(mask, base, 0, 1, showTime);
    if (showComplete) showComplete();
    if (delayHideTime > 0) co_await engine::WaitForSeconds(delayHideTime);
    co_await FadeMask(mask, base, 1, 0, hideTime);
    if (hideComplete) hideComplete();
    if (white)
        if (engine::Image* m = mask.Get()) m->gameObject().SetActive(false);
}

void UIScreenController::ShowScreensUnderPopups(bool show) {
    engine::GameObject* anchor = screenAnchor.Get();
    if (anchor == nullptr) return;
    // The group dims and blocks the whole anchor while the screens below stay active objects, so
    // the stack and their own state are unaffected.
    auto* group = anchor->GetComponent<engine::CanvasGroup>();
    if (group == nullptr) {
        // Without a group nothing was ever hidden this way, so there is nothing to undo.
        if (show) return;
        group = anchor->AddComponent<engine::CanvasGroup>();
    }
    group->alpha = show ? 1.0f : 0.0f;
    group->interactable = show;
    group->blocksRaycasts = show;
}

engine::Routine UIScreenController::MoveTransform(engine::Ref<engine::Transform> trans,
                                                  float duration, engine::Vector3 toPos) {
    engine::Transform* t0 = trans.Get();
    if (t0 == nullptr) co_return;
    // Each position is worked out from this start and not from the current place, so rounding does
    // not build up and other moves meanwhile are overwritten.
    const engine::Vector3 from = t0->localPosition();
    float f = 0;
    while (true) {
        // The first step is taken at once, before any wait. With a duration of 0.5 and frames of
        // 0.1 seconds, f goes 0.2, 0.4 and so on; the cap at 1 makes the move end exactly on
        // toPos.
        f = duration > 0 ? std::min(1.0f, f + engine::Time::deltaTime() / duration) : 1.0f;
        engine::Transform* t = trans.Get();
        if (t == nullptr) co_return;
        t->SetLocalPosition(from + (toPos - from) * f);
        if (f >= 1) co_return;
        co_await engine::NextFrame();
    }
}

void UIScreenController::ScaleTopScreenToZero() {
    // An earlier scaling is undone first. Otherwise a second call on the same screen would store
    // the zero scale as the original, and the screen could not be brought back.
    ResumeTopScreenScale();
    UIBaseScreen* s = GetScreenFromCache(GetTopScreenName());
    if (s == nullptr) return;
    lastScaledScreenName = GetTopScreenName();
    lastScreenOriginScale = s->transform().localScale();
    s->SetRootScale({0, 0, 0});
}

void UIScreenController::ResumeTopScreenScale() {
    if (UIBaseScreen* s = GetScreenFromCache(lastScaledScreenName))
        s->SetRootScale(lastScreenOriginScale);
    // Clearing the name makes a further call find no screen, so a scale changed later is not
    // overwritten with the old one.
    lastScaledScreenName.clear();
}

// ---------------------------------------------------------------- run transitions

void UIScreenController::GameOverTriggered() {
    // With the results screen already on top the run is not ended again, so a repeated trigger
    // does not count it twice; the scene is restored in either case.
    if (GetTopScreenName() != "GameoverUI") {
        // The run controller completes the run (profile, tasks, run count) once per run; the
        // profile counts it here only when no run owns the game over.
        if (ScreenServices::endRunFromOutside)
            ScreenServices::endRunFromOutside();
        else
            PlayerInfo::Instance().RunCompleted();
    }
    if (ScreenServices::restoreSceneAfterRun) ScreenServices::restoreSceneAfterRun();
}

void UIScreenController::GoToMainMenuFromGame(engine::GameObject* /*sender*/) {
    // Two hooks are needed: one to tell that a run controller exists, one to do the change.
    // Without them nothing happens.
    if (ScreenServices::hasRunController && ScreenServices::hasRunController() &&
        ScreenServices::goToMainMenuFromGame)
        ScreenServices::goToMainMenuFromGame();
}

void UIScreenController::PayoutCelebrationReward(const CelebrationReward& reward) {
    PlayerInfo& p = PlayerInfo::Instance();
    // Coins and keys are added to the present amount: 100 coins and a reward of 50 make 150. Other
    // reward types credit nothing here but are still reported as paid out below.
    switch (reward.rewardType) {
        case CelebrationRewardType::coins:
            p.amountOfCoins(p.amountOfCoins() + reward.amount);
            break;
        case CelebrationRewardType::keys:
            p.amountOfKeys(p.amountOfKeys() + reward.amount);
            break;
        case CelebrationRewardType::powerup:
            p.IncreaseUpgradeAmount(reward.powerupType, reward.amount);
            break;
        default:
            break;
    }
    RewardManager::RewardPayedOut(reward);
    // Saved last, after both the credit and the RewardManager call, so that one save covers them.
    p.SaveIfDirty();
}

void UIScreenController::ShowUnlockAnimationForCharacter(CharacterType ctype, int themeIndex) {
    // Only describes the unlock and hands it to RewardManager; the profile is not changed here.
    CelebrationReward r;
    r.CelebrationRewardOrigin = CelebrationRewardOrigin::CharacterUnlock;
    r.rewardType = CelebrationRewardType::character;
    r.characterType = ctype;
    r.characterThemeIndex = themeIndex;
    RewardManager::AddRewardToUnlock(r, true);
}

void UIScreenController::ShowUnlockAnimationForHelmet(Helmets::HelmType helmType) {
    // Same path as for a character, with the helmet type in place of character and theme.
    CelebrationReward r;
    r.CelebrationRewardOrigin = CelebrationRewardOrigin::HelmetUnlock;
    r.rewardType = CelebrationRewardType::specialHelm;
    r.helmType = helmType;
    RewardManager::AddRewardToUnlock(r, true);
}

// ---------------------------------------------------------------- report and messages

std::vector<ControlBinding> UIScreenController::TopControls() const {
    if (!_popupQueue.empty())
        if (UIBaseScreen* p = GetScreenFromCache(_popupQueue.front()); p && p->isActive())
            return p->ActiveControls();
    if (UIBaseScreen* s = GetScreenFromCache(GetTopScreenName())) return s->ActiveControls();
    return {};
}

bool UIScreenController::ReceiveMessage(std::string_view name, engine::GameObject* argument) {
    // The result tells whether the name was recognised, not whether a popup or screen changed:
    // closing with an empty queue still returns true.
    if (name == "ClosePopup") {
        ClosePopup(argument);
        return true;
    }
    if (name == "PushScreen") {
        PushScreen(argument);
        return true;
    }
    // The other screen operations take a name, not an object.
    return false;
}
