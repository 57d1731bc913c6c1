/*
 * Turns engine button events into UI actions. Awake of the two base classes hooks listeners onto
 * the button of the same object, the handlers compare the event with trigger, and a match calls
 * the virtual Send, where subclasses put their effect. UIButtonChangeScreen broadcasts a named
 * message, by default below the MessageCenter's object, while UIButtonGame calls the
 * ScreenServices hooks and the screen controller. Awake has to run before a click can arrive, and
 * OnDestroy takes the listeners off again.
 */
#include "ui/framework/UIButtons.h"

#include "core/GlobalInit.h"
#include "engine/NamedMessage.h"
#include "engine/World.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIScreenController.h"

// ---------------------------------------------------------------- UIBasicButton

void UIBasicButton::Awake() {
    // Listens once, also when set up again after its fields changed.
    OnDestroy();
    // The removal above needs the old button_ and its tokens, so it comes before this assignment;
    // on a first Awake button_ is empty and nothing is removed.
    button_ = GetComponent<engine::Button>();
    if (engine::Button* b = button_.Get()) {
        // Both closures hold a bare this, so the listeners must be gone before the component is;
        // the calls are virtual and reach a subclass's override.
        clickToken_ = b->onClick.AddListener([this] { OnClick(); });
        pressToken_ = b->onPressChanged.AddListener([this](bool p) { OnPress(p); });
    }
}

void UIBasicButton::OnDestroy() {
    if (engine::Button* b = button_.Get()) {
        b->onClick.RemoveListener(clickToken_);
        b->onPressChanged.RemoveListener(pressToken_);
    }
}

void UIBasicButton::OnClick() {
    if (trigger == Trigger::OnClick) Send();
}

void UIBasicButton::OnHover(bool isOver) {
    if ((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut))
        Send();
}

// A press and its release arrive as true, then false, and a trigger matches at most one of them,
// so the pair sends at most once, unlike in UIButtonSender.
void UIBasicButton::OnPress(bool isPressed) {
    if ((isPressed && trigger == Trigger::OnPress) || (!isPressed && trigger == Trigger::OnRelease))
        Send();
}

void UIBasicButton::Reflect(engine::FieldList<UIBasicButton>& f) {
    ReflectBasic(f);
}

// ---------------------------------------------------------------- UIButtonChangeScreen

void UIButtonChangeScreen::Awake() {
    UIBasicButton::Awake();
    // Replaces any functionName set earlier with the enumerator's name, such as ClosePopup. A
    // later change of screenChangeType needs another Awake to reach the message.
    if (useSend) functionName = std::string(engine::EnumName(screenChangeType));
}

void UIButtonChangeScreen::SetScreenNameAndDoNotUseSendMessage(std::string_view name) {
    ScreenNameToOpen = name;
    useSend = false;
}

void UIButtonChangeScreen::Send() {
    if (!useSend) return;
    if (!isActiveAndEnabled()) return;
    if (ScreenNameToOpen.empty() && (screenChangeType == ScreenChangeType::PushScreen ||
                                     screenChangeType == ScreenChangeType::SwitchScreen ||
                                     screenChangeType == ScreenChangeType::QueuePopup))
        GlobalInit::LogError(gameObject().name() + " tried to send an empty Change Screen message");
    // The lookup waits for the first send and its result is kept in target. With no MessageCenter,
    // target stays empty, nothing is broadcast, and the next send looks again.
    if (!target) {
        if (MessageCenter* center = MessageCenter::Instance())
            target = engine::Ref<engine::GameObject>(&center->gameObject());
    }
    // The message carries the button's object, not the screen name, so a receiver that needs
    // ScreenNameToOpen has to read it from that object.
    if (engine::GameObject* t = target.Get())
        engine::BroadcastMessage(*t, functionName, &gameObject());
}

std::string UIButtonChangeScreen::BoundOperation() const {
    if (!useSend) return {};
    return ScreenNameToOpen.empty() ? functionName : functionName + " " + ScreenNameToOpen;
}

void UIButtonChangeScreen::Reflect(engine::FieldList<UIButtonChangeScreen>& f) {
    ReflectBasic(f);
    f("functionName", &UIButtonChangeScreen::functionName)("screenChangeType",
                                                           &UIButtonChangeScreen::screenChangeType)(
        "ScreenNameToOpen", &UIButtonChangeScreen::ScreenNameToOpen)(
        "target", &UIButtonChangeScreen::target)("useSend", &UIButtonChangeScreen::useSend);
}

// ---------------------------------------------------------------- UIButtonGame

void UIButtonGame::Send() {
    if (messageType != GameMessage::StartNewRun) return;
    // The hook is tested before it is called; an unset hook and one that reports no run controller
    // both log and leave run and screens untouched.
    if (!ScreenServices::hasRunController || !ScreenServices::hasRunController()) {
        GlobalInit::LogError("UIButtonGame:Send");
        return;
    }
    // Each of the three steps has its own guard: a missing hook or controller skips that step and
    // the others still run.
    if (ScreenServices::startNewRun) ScreenServices::startNewRun();
    if (UIScreenController* c = UIScreenController::Instance()) c->PushScreen("IngameUI");
    if (ScreenServices::resetSaveMeForNewRun) ScreenServices::resetSaveMeForNewRun();
}

std::string UIButtonGame::BoundOperation() const {
    return messageType == GameMessage::StartNewRun ? "StartNewRun" : std::string();
}

void UIButtonGame::Reflect(engine::FieldList<UIButtonGame>& f) {
    ReflectBasic(f);
    f("messageType", &UIButtonGame::messageType);
}

// ---------------------------------------------------------------- UIButtonSender

void UIButtonSender::Awake() {
    // Listens once, also when set up again after its fields changed.
    OnDestroy();
    button_ = GetComponent<engine::Button>();
    if (engine::Button* b = button_.Get()) {
        clickToken_ = b->onClick.AddListener([this] { OnClick(); });
        pressToken_ = b->onPressChanged.AddListener([this](bool p) { OnPress(p); });
    }
}

void UIButtonSender::OnDestroy() {
    if (engine::Button* b = button_.Get()) {
        b->onClick.RemoveListener(clickToken_);
        b->onPressChanged.RemoveListener(pressToken_);
    }
}

// Click and hover call Send() while a press trigger calls Send(bool), so a subclass has to
// override the overload that fits its trigger.
void UIButtonSender::OnClick() {
    if (trigger == Trigger::OnClick) Send();
}

void UIButtonSender::OnHover(bool isOver) {
    if ((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut))
        Send();
}

void UIButtonSender::OnPress(bool isPressed) {
    // Pressing and releasing both send, with the pressed flag; a release trigger never sends.
    if (trigger == Trigger::OnPress) Send(isPressed);
}

void UIButtonSender::Reflect(engine::FieldList<UIButtonSender>& f) {
    f("trigger", &UIButtonSender::trigger);
}

// ---------------------------------------------------------------- BackBtn

void BackBtn::CheckForFunction() {
    // Indexed by the enum's value, so the order must follow UI_BACK_CHANGE_TYPE. The enumerator's
    // own name would not do for the last two: SaveMePopup (6) gives CloseSaveMe and
    // NotEnoughCurrency (7) gives CloseNotEnoughCurrency.
    static constexpr const char* kNames[] = {
        "PushScreen", "SwitchScreen", "BackToPrevious", "QueuePopup",
        "ClosePopup", "ExitGame",     "CloseSaveMe",    "CloseNotEnoughCurrency"};
    int i = engine::EnumInt(screenChangeType);
    if (i >= 0 && i < 8) functionName = kNames[i];
}

void BackBtn::Reflect(engine::FieldList<BackBtn>& f) {
    f("screenChangeType", &BackBtn::screenChangeType)("popupLayerAnchor",
                                                      &BackBtn::popupLayerAnchor)(
        "ScreenNameToOpen", &BackBtn::ScreenNameToOpen)("functionName", &BackBtn::functionName)(
        "target", &BackBtn::target);
}

// ---------------------------------------------------------------- MessageCenter

engine::Ref<MessageCenter> MessageCenter::instance_;

void MessageCenter::Awake() {
    instance_ = engine::Ref<MessageCenter>(this);
}

void MessageCenter::OnDestroy() {
    // A later MessageCenter's Awake may have replaced this one; without the test, the old center
    // going away would drop its successor.
    if (instance_.Get() == this) instance_ = nullptr;
}

MessageCenter* MessageCenter::Instance() {
    if (MessageCenter* m = instance_.Get()) return m;
    GlobalInit::Log("Instance requested before being instantiated");
    // A found center is stored, so later calls return at the top without searching or logging.
    if (engine::World* world = engine::World::CurrentOrNull())
        if (auto* found = world->FindObjectOfType<MessageCenter>())
            instance_ = engine::Ref<MessageCenter>(found);
    if (!instance_) GlobalInit::LogError("MessageCenter not found in the scene.");
    return instance_.Get();
}

bool MessageCenter::IsInstanced() {
    return instance_.Get() != nullptr;
}

// ---------------------------------------------------------------- footer

void FootItem::SetFill(bool filled) {
    // isFilled stands for what the images show. If other code switches an image, a SetFill with
    // the same value returns here and leaves it so.
    if (filled == isFilled) return;
    isFilled = filled;
    if (engine::Image* i = fill.Get()) i->SetEnabled(filled);
    if (engine::Image* i = fillIcon.Get()) i->SetEnabled(filled);
}

void FootItem::Reflect(engine::FieldList<FootItem>& f) {
    f("fill", &FootItem::fill)("fillIcon", &FootItem::fillIcon)("isFilled", &FootItem::isFilled);
}

void UIFooterHandler::OnButtonClick(int selected) {
    // All four are cleared first so that at most one ends up filled: going from 2 to 1 turns helm
    // off, then character on.
    helm.SetFill(false);
    character.SetFill(false);
    upgrade.SetFill(false);
    store.SetFill(false);
    switch (selected) {
        case 1:
            character.SetFill(true);
            break;
        case 2:
            helm.SetFill(true);
            break;
        case 3:
            upgrade.SetFill(true);
            break;
        case 4:
            store.SetFill(true);
            break;
        default:
            GlobalInit::Log("No button was selected in the footer?");
            break;
    }
}

void UIFooterHandler::Reflect(engine::FieldList<UIFooterHandler>& f) {
    f("helm", &UIFooterHandler::helm)("character", &UIFooterHandler::character)(
        "upgrade", &UIFooterHandler::upgrade)("store", &UIFooterHandler::store);
}

// ---------------------------------------------------------------- inert shells

void UIButtonOverlayOff::Reflect(engine::FieldList<UIButtonOverlayOff>& f) {
    f("fillWithPrimeColor", &UIButtonOverlayOff::fillWithPrimeColor)(
        "overlay", &UIButtonOverlayOff::overlay)("buttonType", &UIButtonOverlayOff::buttonType)(
        "DURATION", &UIButtonOverlayOff::DURATION);
}

// Zero is accepted: 0 and the default 2 set inited, while -1 leaves it false.
void UIPanelStaticDelayer::Awake() {
    // Its warnings go through LogWarning, which prints nothing.
    if (framesToWait >= 0)
        inited = true;
    else
        GlobalInit::LogWarning("UIPanelStaticDelayer.framesToWait can not be less than 0");
}

void UIPanelStaticDelayer::Reflect(engine::FieldList<UIPanelStaticDelayer>& f) {
    f("framesToWait", &UIPanelStaticDelayer::framesToWait)("refreshOnEnable",
                                                           &UIPanelStaticDelayer::refreshOnEnable);
}
