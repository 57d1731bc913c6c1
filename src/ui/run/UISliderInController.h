// The slide-in notices: banners (a completed mission, task set or achievement, an unlock, a
// network error, a weekly top-run tip) shown one at a time in arrival order for 3 s plus 1 s
// before the next, in real time; and one-line messages (tutorial hints) that show for 2 s, then
// shrink away, in game time.
#pragma once

#include <deque>
#include <string>

#include "engine/Enum.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"

// Each entry pairs a name with a fixed number, so a kind added at the end leaves the existing
// numbers as they are.
#define UI_SLIDE_IN_TYPE(X) \
    X(TopRunTip, 0) X(Task, 1) X(TaskSet, 2) X(Achievement, 3) X(Unlock, 4) X(ErrorMessage, 5)
ENGINE_ENUM(SlideInType, UI_SLIDE_IN_TYPE)

struct SlideIn {
    // A default-built notice counts as a TopRunTip with an empty payload, so whoever queues
    // another kind must set the type.
    SlideInType _type = SlideInType::TopRunTip;
    std::string _payload;
    int _payloadInt = 0;
};

// One banner object: shown by SlideIn, hidden again after its timers (real time).
class UISlideIn : public engine::Component {
public:
    void Start() override;
    void Update() override;
    virtual void ReadyForNewMessage();
    // Inside this class the plain name SlideIn means this method and hides the struct above; code
    // here that needs the struct must write ::SlideIn.
    virtual void SlideIn();
    virtual void SlideOut();

    // Both timers are in seconds and run one after the other: a banner that appears at 0 s slides
    // out at 3 s, and the next may come at 4 s.
    float _readyForNextTimer = 1.0f;
    float _slideOutTimer = 3.0f;
    bool _triggerReadyForNext = false;
    bool _triggerSlideOut = false;
};

// This banner and the four after it add only label references and override none of the virtual
// methods, so a change to the timing in UISlideIn reaches all five.
class UISlideInTaskHelper : public UISlideIn {
public:
    static void Reflect(engine::FieldList<UISlideInTaskHelper>& f);
    engine::Ref<engine::Text> line1, line2;
};
class UISlideInTaskSetHelper : public UISlideIn {
public:
    static void Reflect(engine::FieldList<UISlideInTaskSetHelper>& f);
    engine::Ref<engine::Text> line1, lineReward;
};
class UISlideInUnlock : public UISlideIn {
public:
    static void Reflect(engine::FieldList<UISlideInUnlock>& f);
    engine::Ref<engine::Text> UnlockName;
};
class UISlideInErrorMessage : public UISlideIn {
public:
    static void Reflect(engine::FieldList<UISlideInErrorMessage>& f);
    engine::Ref<engine::Text> messageLabel;
};
class UISlideInTopRunTip : public UISlideIn {
public:
    static void Reflect(engine::FieldList<UISlideInTopRunTip>& f);
    engine::Ref<engine::Text> _tipLabel;
};

// The one-line message label.
class UIMessageHelper : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void ShowMessage(const std::string& message, bool bigText);
    void DisableShowLabel();
    void SetTemporaryHidden(bool hidden);
    // True in every phase but Idle, so a message still counts as showing while it shrinks and
    // during After.
    bool showing() const { return phase_ != Phase::Idle; }
    static void Reflect(engine::FieldList<UIMessageHelper>&) {}

    bool _wasPermanentlyHidden = false;

private:
    enum class Phase { Idle, Wait, Shrink, After };
    engine::Ref<engine::Text> _label;
    Phase phase_ = Phase::Idle;
    float phaseTime_ = 0;
};

// Banners and one-line messages are kept apart, each with its own queue and its own showing flag.
// SlideInType has six values but there are five banner references: Achievement has none of its
// own, so a new kind needs a choice of banner as well as an enum entry.
class UISliderInController : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void QueueSlideIn(const SlideIn& s);
    void QueueMessage(const std::string& message);
    void Stop(bool stop);
    // This overload only reads the flag; calling Stop() without an argument halts nothing.
    bool Stop() const { return stopping; }
    int NumberOfTaskSetSlideIns() const;
    void ReadyForNextSlide();
    void ReadyForNextMessage();
    // This is the live queue, not a copy, so iterators into it don't survive a notice being added
    // or removed.
    const std::deque<SlideIn>& queued() const { return queueSliderIn; }
    bool slideInShowing() const { return slideInActive; }

    // Can be null when there is no controller, so check the result before use.
    static UISliderInController* Instance() { return instance_.Get(); }
    static void Reflect(engine::FieldList<UISliderInController>& f);

    engine::Ref<UIMessageHelper> messageHelper;
    engine::Ref<UISlideInTaskHelper> taskHelperSlide;
    engine::Ref<UISlideInTaskSetHelper> taskSetHelperSlide;
    engine::Ref<UISlideInUnlock> unlockSlide;
    engine::Ref<UISlideInErrorMessage> errorMessageSlide;
    engine::Ref<UISlideInTopRunTip> topRunTipSlide;

    bool slideInActive = false;
    bool messageIsShowing = false;
    bool stopping = false;

private:
    void ShowSlideIn();
    void ShowNextMessage();

    std::deque<SlideIn> queueSliderIn;
    std::deque<std::string> queueMessage;
    uint64_t taskToken_ = 0, setToken_ = 0, achievementToken_ = 0;
    static engine::Ref<UISliderInController> instance_;
};
