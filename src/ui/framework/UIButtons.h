// Components placed on buttons inside screen and popup templates. Each turns the button's
// pointer events (click, press and release; hover when a pointer device reports it) into an
// action: a named message to the objects below a target (the message center's object unless
// set), the start of a new run, or a forward to a subclass. MessageCenter is the default
// receiver object; the footer pair marks the selected tab of a four-button footer. BackBtn,
// UIButtonOverlayOff, UIPanelStaticDelayer and BgMaskTool keep their settings and do nothing.
#pragma once

#include <string>

#include "engine/Enum.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/UIBaseScreen.h"

#define UI_BUTTON_TRIGGER(X) \
    X(OnClick, 0) X(OnMouseOver, 1) X(OnMouseOut, 2) X(OnPress, 3) X(OnRelease, 4)

// Listens to the engine button on its own object and forwards its click and press.
class UIBasicButton : public engine::Component, public IBoundOperation {
public:
    ENGINE_NESTED_ENUM(Trigger, UI_BUTTON_TRIGGER)

    void Awake() override;
    void OnDestroy() override;

    virtual void OnClick();
    virtual void OnHover(bool isOver);
    virtual void OnPress(bool isPressed);
    virtual void Send() {}

    std::string BoundOperation() const override { return {}; }
    static void Reflect(engine::FieldList<UIBasicButton>& f);

    Trigger trigger = Trigger::OnClick;

protected:
    template <class T>
    static void ReflectBasic(engine::FieldList<T>& f) {
        f("trigger", &T::trigger);
    }

private:
    engine::Ref<engine::Button> button_;
    uint64_t clickToken_ = 0, pressToken_ = 0;
};

#define UI_SCREEN_CHANGE_TYPE(X) \
    X(PushScreen, 0)             \
    X(SwitchScreen, 1) X(BackToPrevious, 2) X(QueuePopup, 3) X(ClosePopup, 4) X(PushPopup, 5)

class UIButtonChangeScreen : public UIBasicButton {
public:
    ENGINE_NESTED_ENUM(ScreenChangeType, UI_SCREEN_CHANGE_TYPE)

    void Awake() override;  // names the message after the change type
    void Send() override;   // delivers the message to the target's hierarchy
    void SetScreenNameAndDoNotUseSendMessage(std::string_view name);

    std::string BoundOperation() const override;
    static void Reflect(engine::FieldList<UIButtonChangeScreen>& f);

    std::string functionName;
    ScreenChangeType screenChangeType = ScreenChangeType::PushScreen;
    std::string ScreenNameToOpen;
    engine::Ref<engine::GameObject> target;  // empty: the message center's object
    bool useSend = true;
};

#define UI_GAME_MESSAGE(X) X(_notSet, 0) X(StartNewRun, 1) X(RestartFromPause, 2)

class UIButtonGame : public UIBasicButton {
public:
    ENGINE_NESTED_ENUM(GameMessage, UI_GAME_MESSAGE)

    void Send() override;
    std::string BoundOperation() const override;
    static void Reflect(engine::FieldList<UIButtonGame>& f);

    GameMessage messageType = GameMessage::_notSet;
};

// The base of buttons whose subclasses fill Send (the run-start power-up button).
class UIButtonSender : public engine::Component, public IBoundOperation {
public:
    using Trigger = UIBasicButton::Trigger;

    void Awake() override;
    void OnDestroy() override;

    virtual void OnClick();
    virtual void OnHover(bool isOver);
    virtual void OnPress(bool isPressed);
    virtual void Send() {}
    virtual void Send(bool /*isPressed*/) {}

    std::string BoundOperation() const override { return {}; }
    static void Reflect(engine::FieldList<UIButtonSender>& f);

    Trigger trigger = Trigger::OnClick;

private:
    engine::Ref<engine::Button> button_;
    uint64_t clickToken_ = 0, pressToken_ = 0;
};

#define UI_BACK_CHANGE_TYPE(X) \
    X(PushScreen, 0)           \
    X(SwitchScreen, 1)         \
    X(BackToPrevious, 2)       \
    X(QueuePopup, 3) X(ClosePopup, 4) X(ExitGame, 5) X(SaveMePopup, 6) X(NotEnoughCurrency, 7)

// A back button of the templates; the back key itself is the screen controller's.
class BackBtn : public engine::Component {
public:
    ENGINE_NESTED_ENUM(ScreenChangeType, UI_BACK_CHANGE_TYPE)

    void CheckForFunction();
    void Send() {}
    static void Reflect(engine::FieldList<BackBtn>& f);

    ScreenChangeType screenChangeType = ScreenChangeType::PushScreen;
    engine::Ref<engine::GameObject> popupLayerAnchor;
    std::string ScreenNameToOpen;
    std::string functionName;
    engine::Ref<engine::GameObject> target;
};

// The scene's default receiver object of template buttons' messages.
class MessageCenter : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    // Searched for (and logged) when unset; nullptr (logged) when the scene has none.
    static MessageCenter* Instance();
    static bool IsInstanced();

private:
    static engine::Ref<MessageCenter> instance_;
};

struct FootItem {
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Image> fillIcon;
    bool isFilled = true;
    // Only a change is applied: both images follow the flag.
    void SetFill(bool filled);
    static void Reflect(engine::FieldList<FootItem>& f);
};

class UIFooterHandler : public engine::Component {
public:
    // 1 character, 2 helm, 3 upgrade, 4 store; anything else leaves all four unfilled.
    void OnButtonClick(int selected);
    static void Reflect(engine::FieldList<UIFooterHandler>& f);

    FootItem helm, character, upgrade, store;
};

#define UI_OVERLAY_BUTTON_TYPE(X) X(Custom, 0) X(Primary, 1) X(Tertiary, 2) X(Footer_shop, 3)

class UIButtonOverlayOff : public engine::Component {
public:
    ENGINE_NESTED_ENUM(ButtonType, UI_OVERLAY_BUTTON_TYPE)
    void LockState(bool locked) { _buttonStateLocked = locked; }
    void SetButtonType(ButtonType type) { buttonType = type; }
    static void Reflect(engine::FieldList<UIButtonOverlayOff>& f);

    engine::Ref<engine::GameObject> fillWithPrimeColor;
    engine::Ref<engine::Image> overlay;
    ButtonType buttonType = ButtonType::Custom;
    bool _buttonStateLocked = false;
    float DURATION = 0;
};

class UIPanelStaticDelayer : public engine::Component {
public:
    void Awake() override;
    static void Reflect(engine::FieldList<UIPanelStaticDelayer>& f);

    int framesToWait = 2;
    bool inited = false;
    bool refreshOnEnable = false;
};

class BgMaskTool : public engine::Component {};
