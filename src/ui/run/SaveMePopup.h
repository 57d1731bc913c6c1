// The revive popup ("SaveMePopup"), queued by the dying state: a revive for a rewarded video or
// for gems during a 10-second clock; a cancel or the clock's end ends the run.
//
// Each showing is one offer, settled once: the first of revive, decline or time-out wins, and a
// video's late success for an offer already settled (or for an earlier offer) does nothing. The
// popup closes itself only while it is the head popup, so settling never shuts another popup.
// Gems are charged once, when the revive happens; a video revive charges none. The clock counts
// real time while the popup has the focus and starts again at 10 s when it regains it. A video
// tap with no video ready says so (the reward videos' network-error tip) and leaves the gem and
// cancel choices open; the template's loading mask is not shown.
#pragma once

#include <functional>

#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "ui/framework/UIBaseScreen.h"

class SaveMeAnimateClock : public engine::Component {
public:
    void FillSpriteAmount(float fill);
    static void Reflect(engine::FieldList<SaveMeAnimateClock>& f);
    engine::Ref<engine::Image> clockSprite;
    engine::Ref<engine::Text> timeLabel;
};

class SaveMePopup;

// On the video, gem and free buttons: writes the current price when enabled.
class SaveMeButton : public engine::Component {
public:
    void OnEnable() override;
    static void Reflect(engine::FieldList<SaveMeButton>& f);
    engine::Ref<engine::Text> saveMePrice;

    // True once the player revived with a video in the current run: no banner or interstitial
    // for the rest of it (XGlobal::ShowBanner, ShowAd). A new run's start clears it.
    static inline bool videoRevived = false;
};

class SaveMeCancelButton : public engine::Component {
public:
    static void Reflect(engine::FieldList<SaveMeCancelButton>&) {}
};

class SaveMePopup : public UIBaseScreen {
public:
    static constexpr float ANIMATION_DURATION = 10.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Show() override;
    void GainFocus() override;
    void LooseFocus() override;
    void OnBack() override;  // as cancel

    void WatchVideoOnClick();
    void OnClick();  // the gem revive
    void OnClickSkillFree();
    void OnCancel();
    // Settles the offer as declined (the run ends) but leaves closing the popup to the caller.
    void DeclineWithoutClosing();
    // The revive popup made last, while it exists.
    static SaveMePopup* Current() { return current_.Get(); }

    float getAnimationDuration() const { return ANIMATION_DURATION; }
    float getAnimationTimeLeft() const { return timeLeft; }
    bool clockRunning() const { return clockRunning_; }
    int offer() const { return offer_; }

    static void Reflect(engine::FieldList<SaveMePopup>& f);

    engine::Ref<SaveMeAnimateClock> saveMeAnimateClock;
    engine::Ref<engine::GameObject> WatchVideoBtn;
    engine::Ref<engine::GameObject> UseKeysBtn;
    engine::Ref<engine::GameObject> SkillFreeBtn;
    engine::Ref<engine::GameObject> Tabbi_Icon;
    engine::Ref<engine::GameObject> Wuffel_Icon;
    engine::Ref<engine::GameObject> Kittri_Icon;
    engine::Ref<engine::GameObject> SaveTaskTip;
    engine::Ref<engine::Text> saveMeNum;
    engine::Ref<SaveMeCancelButton> cancelSaveMeBtn;
    engine::Ref<engine::GameObject> videoLoadingMaskObj;

    float timeLeft = ANIMATION_DURATION;

private:
    void EnableSteps();
    void StartClock();
    void StopClock();
    void ReviveGameSuc(int gemsPaid);  // gemsPaid 0: a video or free revive
    void CloseSaveMe();
    void CloseSelf();

    bool clockRunning_ = false;
    bool settled_ = false;  // the current offer got its outcome
    int offer_ = 0;         // counts the showings; a video answer names the offer it was for
    bool bound_ = false;
    static engine::Ref<SaveMePopup> current_;
};
