/*
 * Shows the in-run banners and text messages one after another from two separate queues. Task
 * events and other callers add entries. ShowSlideIn fills the banner for the entry's type and
 * starts its timers, and ShowNextMessage hands a text to the message helper. When a banner or
 * message has run its time, it calls back through Instance(), and that call releases the next
 * entry. slideInActive and messageIsShowing mark the two lanes as busy, so a banner and a message
 * can be up together.
 */
#include "ui/run/UISliderInController.h"

#include "core/LanguageManager.h"
#include "engine/Time.h"
#include "profile/PlayerInfo.h"
#include "run/TasksManager.h"

engine::Ref<UISliderInController> UISliderInController::instance_;

namespace {

// Without a language manager the key itself is shown, so the label is not left blank.
std::string Localized(std::string_view key) {
    if (LanguageManager* m = LanguageManager::Instance())
        return m->GetLanguageStringByCountry("", key);
    return std::string(key);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

}  // namespace

// ---------------------------------------------------------------- banners

void UISlideIn::Start() {
    gameObject().SetActive(false);
}

// Arms both timers afresh: 3 seconds on show, then 1 second before the next banner may come, about
// 4 in all. Clearing the second trigger drops a countdown left over from an earlier showing.
void UISlideIn::SlideIn() {
    _readyForNextTimer = 1.0f;
    _slideOutTimer = 3.0f;
    _triggerSlideOut = true;
    _triggerReadyForNext = false;
}

void UISlideIn::SlideOut() {
    _triggerReadyForNext = true;
}

void UISlideIn::Update() {
    // Unscaled time, so banners keep moving on while the game's time scale is 0.
    const float dt = engine::Time::unscaledDeltaTime();
    if (_triggerSlideOut) {
        _slideOutTimer -= dt;
        if (_slideOutTimer <= 0) {
            _triggerSlideOut = false;
            SlideOut();
        }
    }
    // Not an else branch: in the frame where SlideOut sets the trigger, the second countdown
    // already takes its first step.
    if (_triggerReadyForNext) {
        _readyForNextTimer -= dt;
        if (_readyForNextTimer <= 0) {
            _triggerReadyForNext = false;
            ReadyForNewMessage();
        }
    }
}

// Hiding has to come first. ReadyForNextSlide may show the next entry at once on this same banner
// object, and hiding afterwards would switch that new banner off.
void UISlideIn::ReadyForNewMessage() {
    gameObject().SetActive(false);
    if (UISliderInController* c = UISliderInController::Instance()) c->ReadyForNextSlide();
}

void UISlideInTaskHelper::Reflect(engine::FieldList<UISlideInTaskHelper>& f) {
    f("line1", &UISlideInTaskHelper::line1)("line2", &UISlideInTaskHelper::line2);
}
void UISlideInTaskSetHelper::Reflect(engine::FieldList<UISlideInTaskSetHelper>& f) {
    f("line1", &UISlideInTaskSetHelper::line1)("lineReward", &UISlideInTaskSetHelper::lineReward);
}
void UISlideInUnlock::Reflect(engine::FieldList<UISlideInUnlock>& f) {
    f("UnlockName", &UISlideInUnlock::UnlockName);
}
void UISlideInErrorMessage::Reflect(engine::FieldList<UISlideInErrorMessage>& f) {
    f("messageLabel", &UISlideInErrorMessage::messageLabel);
}
void UISlideInTopRunTip::Reflect(engine::FieldList<UISlideInTopRunTip>& f) {
    f("_tipLabel", &UISlideInTopRunTip::_tipLabel);
}

// ---------------------------------------------------------------- messages

void UIMessageHelper::Awake() {
    // The label is looked up on the same object and made transparent until the first ShowMessage
    // sets its alpha to 1.
    _label = GetComponent<engine::Text>();
    if (engine::Text* t = _label.Get()) t->color.a = 0;
}

// Restarts the sequence from any phase. Colour, scale and the enabled state are all put back
// because an earlier message may have been hidden or shrunk halfway.
void UIMessageHelper::ShowMessage(const std::string& message, bool bigText) {
    _wasPermanentlyHidden = false;
    engine::Text* t = _label.Get();
    if (t == nullptr) return;
    t->SetEnabled(true);
    t->text = message;
    t->color = engine::Color{1, 1, 1, 1};
    t->fontSize = bigText ? 50 : 40;
    transform().SetLocalScale({1, 1, 1});
    phase_ = Phase::Wait;
    phaseTime_ = 0;
}

// One message takes about 2.7 seconds: 2 of waiting, 0.2 of shrinking and 0.5 of pause. The phase
// time starts from zero at each change, so a long frame's surplus is not carried over.
void UIMessageHelper::Update() {
    if (phase_ == Phase::Idle) return;
    phaseTime_ += engine::Time::deltaTime();  // game time: a paused game holds the message
    if (phase_ == Phase::Wait && phaseTime_ >= 2.0f) {
        phase_ = Phase::Shrink;
        phaseTime_ = 0;
    } else if (phase_ == Phase::Shrink) {
        // Linear from 1 to 0: at 0.05 seconds the scale is 0.75, and from 0.2 on it is exactly 0,
        // never negative.
        const float s = phaseTime_ >= 0.2f ? 0.0f : 1.0f - phaseTime_ / 0.2f;
        transform().SetLocalScale({s, s, 1});
        if (phaseTime_ >= 0.2f) {
            phase_ = Phase::After;
            phaseTime_ = 0;
        }
    } else if (phase_ == Phase::After && phaseTime_ >= 0.5f) {
        // The phase, text and scale are reset before the controller is told. ReadyForNextMessage
        // can call ShowMessage on this helper straight away, and a later reset would wipe out the
        // new message.
        phase_ = Phase::Idle;
        if (engine::Text* t = _label.Get()) t->text.clear();
        transform().SetLocalScale({1, 1, 1});
        if (UISliderInController* c = UISliderInController::Instance()) c->ReadyForNextMessage();
    }
}

void UIMessageHelper::DisableShowLabel() {
    engine::Text* t = _label.Get();
    if (t == nullptr) return;
    // The hide counts as permanent just when there was text to hide. It then outlasts
    // SetTemporaryHidden(false) until the next ShowMessage clears it.
    _wasPermanentlyHidden = !t->text.empty();
    t->SetEnabled(false);
}

void UIMessageHelper::SetTemporaryHidden(bool hidden) {
    if (engine::Text* t = _label.Get()) t->SetEnabled(!hidden && !_wasPermanentlyHidden);
}

// ---------------------------------------------------------------- the controller

void UISliderInController::Reflect(engine::FieldList<UISliderInController>& f) {
    f("messageHelper", &UISliderInController::messageHelper)(
        "taskHelperSlide", &UISliderInController::taskHelperSlide)(
        "taskSetHelperSlide", &UISliderInController::taskSetHelperSlide)(
        "unlockSlide", &UISliderInController::unlockSlide)(
        "errorMessageSlide", &UISliderInController::errorMessageSlide)(
        "topRunTipSlide", &UISliderInController::topRunTipSlide);
}

void UISliderInController::Awake() {
    // The first controller keeps the place. OnDestroy gives it up only if this object holds it, so
    // a second controller going away does not clear the first.
    if (!instance_) instance_ = engine::Ref<UISliderInController>(this);
}

void UISliderInController::Start() {
    stopping = false;
    slideInActive = false;
    TasksManager& tasks = TasksManager::Instance();
    // The handlers hold a Ref instead of a bare pointer, so a call after this object is gone does
    // nothing. The tokens are kept so OnDestroy can remove exactly these handlers.
    engine::Ref<UISliderInController> self(this);
    taskToken_ = tasks.onTaskComplete.Add([self](std::string text) {
        if (UISliderInController* c = self.Get()) c->QueueSlideIn({SlideInType::Task, text, 0});
    });
    achievementToken_ = tasks.onAchievementComplete.Add([self](std::string text) {
        if (UISliderInController* c = self.Get())
            c->QueueSlideIn({SlideInType::Achievement, text, 0});
    });
    setToken_ = tasks.onTaskSetComplete.Add([self] {
        if (UISliderInController* c = self.Get()) {
            // Counted before the set's own banner is queued, so a task banner this progress raises
            // at once goes in ahead of it.
            TasksManager::Instance().PlayerDidThis(MissionType::ReachTaskSet, 1);
            c->QueueSlideIn({SlideInType::TaskSet, "", 0});
        }
    });
}

void UISliderInController::OnDestroy() {
    TasksManager& tasks = TasksManager::Instance();
    tasks.onTaskComplete.Remove(taskToken_);
    tasks.onAchievementComplete.Remove(achievementToken_);
    tasks.onTaskSetComplete.Remove(setToken_);
    if (instance_.Get() == this) instance_.Reset();
}

// The comparison looks at the last waiting entry alone: "A", "B", "A" keeps all three. An entry
// already on screen has left the queue and is not compared.
void UISliderInController::QueueSlideIn(const SlideIn& s) {
    // The same banner twice in a row shows once.
    if (!queueSliderIn.empty() && queueSliderIn.back()._type == s._type &&
        queueSliderIn.back()._payload == s._payload)
        return;
    queueSliderIn.push_back(s);
    if (!stopping && !slideInActive) ShowSlideIn();
}

void UISliderInController::QueueMessage(const std::string& message) {
    queueMessage.push_back(message);
    if (!messageIsShowing) ShowNextMessage();
    if (!slideInActive) ShowSlideIn();
}

// Stopping does not take down the banner on screen. QueueSlideIn then just collects entries and
// ReadyForNextSlide starts nothing. Resuming clears the busy mark and shows the next waiting entry
// at once.
void UISliderInController::Stop(bool stop) {
    stopping = stop;
    if (!stop) {
        slideInActive = false;
        ShowSlideIn();
    }
}

// Counts waiting entries; a task set banner already on screen is no longer among them.
int UISliderInController::NumberOfTaskSetSlideIns() const {
    int n = 0;
    for (const SlideIn& s : queueSliderIn)
        if (s._type == SlideInType::TaskSet) ++n;
    return n;
}

void UISliderInController::ReadyForNextSlide() {
    slideInActive = false;
    if (!stopping) ShowSlideIn();
}

// The mark is cleared first, so it stays false when the queue turns out to be empty and the next
// QueueMessage shows its text directly.
void UISliderInController::ReadyForNextMessage() {
    messageIsShowing = false;
    ShowNextMessage();
}

void UISliderInController::ShowNextMessage() {
    if (queueMessage.empty()) return;
    UIMessageHelper* helper = messageHelper.Get();
    // Tested before the pop, so without a helper the message stays in the queue.
    if (helper == nullptr) return;
    std::string text = queueMessage.front();
    queueMessage.pop_front();
    helper->ShowMessage(text, false);
    messageIsShowing = true;
}

void UISliderInController::ShowSlideIn() {
    if (queueSliderIn.empty()) return;
    SlideIn s = queueSliderIn.front();
    queueSliderIn.pop_front();
    UISlideIn* banner = nullptr;
    switch (s._type) {
        case SlideInType::TopRunTip:
            if (UISlideInTopRunTip* b = topRunTipSlide.Get())
                SetText(b->_tipLabel, s._payload), banner = b;
            break;
        case SlideInType::Task:
            // Task and achievement entries share this banner and differ in the second line. That
            // works because banners take turns.
            if (UISlideInTaskHelper* b = taskHelperSlide.Get()) {
                SetText(b->line1, s._payload);
                SetText(b->line2, Localized("banner_mission_complete"));
                banner = b;
            }
            break;
        case SlideInType::TaskSet:
            if (UISlideInTaskSetHelper* b = taskSetHelperSlide.Get()) {
                SetText(b->line1, Localized("banner_task_set_complete"));
                // The multiplier is read when the banner appears, not when the set was completed.
                // A value of 5 gives "x5".
                SetText(b->lineReward,
                        "x" + std::to_string(PlayerInfo::Instance().rawMultiplier()));
                banner = b;
            }
            break;
        case SlideInType::Achievement:
            if (UISlideInTaskHelper* b = taskHelperSlide.Get()) {
                SetText(b->line1, s._payload);
                SetText(b->line2, Localized("banner_achievement_complete"));
                banner = b;
            }
            break;
        case SlideInType::Unlock:
            if (UISlideInUnlock* b = unlockSlide.Get())
                SetText(b->UnlockName, s._payload), banner = b;
            break;
        case SlideInType::ErrorMessage:
            if (UISlideInErrorMessage* b = errorMessageSlide.Get())
                SetText(b->messageLabel, s._payload), banner = b;
            break;
    }
    // With no banner to show, slideInActive must not be set: nothing would later call
    // ReadyForNextSlide to clear it, and the lane would stay busy.
    if (banner == nullptr) return;
    banner->gameObject().SetActive(true);
    banner->SlideIn();
    slideInActive = true;
}
