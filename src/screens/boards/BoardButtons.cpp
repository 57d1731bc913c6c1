/*
 * Sells boards, shows how many the player owns and keeps the coin and gem amounts of the board
 * popup current. Amounts live in PlayerInfo; the widgets subscribe to its change events on enable,
 * with themselves as the key, and unsubscribe on disable. A purchase goes out through
 * PurchaseHandler, and its success callback raises the owned amount. The counter then climbs to a
 * higher amount one board at a time, driven by Update, while a lower one is written at once.
 */
#include "screens/boards/BoardButtons.h"

#include <algorithm>

#include "core/GlobalInit.h"
#include "definitions/Upgrades.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "profile/PlayerInfo.h"
#include "ui/framework/UIScreenController.h"
#include "ui/widgets/ScrollingTextLabel.h"

namespace {

// Null covers both a missing child and a child without a Text, so callers need a single check and
// a template lacking the label is passed over.
engine::Text* ChildText(const engine::Transform& t, const char* path) {
    engine::Transform* c = t.Find(path);
    return c != nullptr ? c->gameObject().GetComponent<engine::Text>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- buy button

void BuyHelmetButton::Reflect(engine::FieldList<BuyHelmetButton>& f) {
    ReflectBasic(f);
    f("number", &BuyHelmetButton::number);
}

engine::Text* BuyHelmetButton::Label(const char* child) const {
    return ChildText(transform(), child);
}

int BuyHelmetButton::Price() const {
    // The label shows what the purchase charges: the ladder's first step, not the table's
    // per-tier price (which is 0 for every tier and would advertise boards as free).
    const Upgrade* helmet = Upgrades::Get(PropType::helmet);
    // The leading :: is needed because the method Price hides the type of that name inside this
    // class. A ladder step of 300 with a number of 5 gives 1500; without an upgrade or a first
    // step the result is 0.
    const ::Price* unit = helmet != nullptr ? helmet->getPrice(0) : nullptr;
    return unit != nullptr ? unit->priceNum * number : 0;
}

// Written once, so number has to hold its final value before Start; a later change would alter
// what a click buys but not the label.
void BuyHelmetButton::Start() {
    if (engine::Text* price = Label("Price")) price->text = std::to_string(Price());
}

// Changes made while the button was disabled were not heard, so the label is brought up to date
// right after subscribing.
void BuyHelmetButton::OnEnable() {
    PlayerInfo::Instance().onPowerupAmountChanged.AddKeyed(this, [this] { UpdateLabels(); });
    UpdateLabels();
}

void BuyHelmetButton::OnDisable() {
    // Asks first whether PlayerInfo exists, so that a teardown in which it went first does not
    // call on it again.
    if (PlayerInfo::HasInstance()) PlayerInfo::Instance().onPowerupAmountChanged.RemoveKey(this);
}

void BuyHelmetButton::UpdateLabels() {
    if (engine::Text* amount = Label("Amount"))
        amount->text = std::to_string(PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet));
}

void BuyHelmetButton::OnClick() {
    if (_purchaseInProgress) return;
    // Blocks further clicks until one of the two callbacks lowers it. It is raised before the
    // request because a callback may run inside PurchaseHelmet. Both callbacks hold a plain this,
    // so the button has to outlive the request.
    _purchaseInProgress = true;
    PurchaseButton request;
    request.number = number;
    request.PurchaseSuccessful = [this] { PurchaseSuccessful(); };
    request.PurchaseFailure = [this] { PurchaseFailure(); };
    PurchaseHandler::Instance().PurchaseHelmet(request);
}

// Adds the boards only; nothing is charged here. The number is read now and not taken from the
// request, so it must not change while a purchase is running.
void BuyHelmetButton::PurchaseSuccessful() {
    _purchaseInProgress = false;
    PlayerInfo::Instance().IncreaseUpgradeAmount(PropType::helmet, number);
}

void BuyHelmetButton::PurchaseFailure() { _purchaseInProgress = false; }

// ---------------------------------------------------------------- counter

void UIHelmetUpdateLabel::Reflect(engine::FieldList<UIHelmetUpdateLabel>& f) {
    f("scrollingLabelPrefab", &UIHelmetUpdateLabel::scrollingLabelPrefab);
}

engine::Image* UIHelmetUpdateLabel::Blink() const {
    engine::Transform* b = transform().Find("Blink");
    return b != nullptr ? b->gameObject().GetComponent<engine::Image>() : nullptr;
}

void UIHelmetUpdateLabel::OnEnable() {
    PlayerInfo::Instance().onPowerupAmountChanged.AddKeyed(this, [this] { UpdateLabels(); });
    UpdateLabels();
    if (engine::Image* blink = Blink()) blink->SetEnabled(false);
}

void UIHelmetUpdateLabel::OnDisable() {
    if (PlayerInfo::HasInstance()) PlayerInfo::Instance().onPowerupAmountChanged.RemoveKey(this);
    // A count-up stops with the counter; the next enable shows the count as it is then.
    _countUpRunning = false;
    phase_ = Phase::Idle;
}

// The amount is remembered even when there is no label to show it, so a count-up still moves
// forward and ends.
void UIHelmetUpdateLabel::Write(int amount) {
    _lastAmountSet = amount;
    if (engine::Text* t = ChildText(transform(), "Amount")) t->text = std::to_string(amount);
}

// A remembered amount of -1 means nothing has been written yet, and that first count appears
// without counting up. A rise during a running count-up needs no new start, because NextStep reads
// the target afresh each time.
void UIHelmetUpdateLabel::UpdateLabels() {
    const int a = PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet);
    if (_lastAmountSet == -1 || a <= _lastAmountSet) {
        Write(a);
        return;
    }
    if (_countUpRunning) return;
    _countUpRunning = true;
    NextStep();
}

// One step of the count-up: ends at the target, jumps down to a lower one, else shows one more
// board with its "+1" and starts the flash.
void UIHelmetUpdateLabel::NextStep() {
    // With 3 shown and 5 owned, the first call writes 4, the second 5, and the third finds the
    // target reached and ends the run. If boards were spent in the meantime, the lower amount is
    // written instead.
    const int target = PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet);
    if (target <= _lastAmountSet) {
        if (target < _lastAmountSet) Write(target);
        _countUpRunning = false;
        phase_ = Phase::Idle;
        return;
    }
    Write(_lastAmountSet + 1);
    // The "+1" is decoration: if the prefab is missing or lacks its component, the number and the
    // flash go on without it.
    if (engine::GameObject* copy = engine::Instantiate(scrollingLabelPrefab, &transform())) {
        if (auto* scroll = copy->GetComponent<ScrollingTextLabel>())
            scroll->StartScrolling("+1", SCROLL_TEXT_STARTOFFSET, SCROLL_TEXT_ENDOFFSET, 0.5f,
                                   0.25f, true);
        else
            GlobalInit::LogError("No ScrollingTextLabel component on scrollingLabelPrefab");
    }
    if (engine::Image* blink = Blink()) blink->SetEnabled(true);
    f_ = 0;
    phase_ = Phase::Flash;
}

// f_ grows by 4 per second, so the flash fades from opaque to clear in about 0.25 s, and a pause
// of 0.1 s follows. Each board thus takes about 0.35 s plus frame rounding, and three take a
// little over a second.
void UIHelmetUpdateLabel::Update() {
    if (!_countUpRunning) return;
    const float dt = engine::Time::deltaTime();
    if (phase_ == Phase::Flash) {
        f_ = std::min(1.0f, f_ + 4 * dt);
        if (engine::Image* blink = Blink()) blink->color = {1, 1, 1, 1 - f_};
        if (f_ >= 1) {
            if (engine::Image* blink = Blink()) blink->SetEnabled(false);
            wait_ = 0;
            phase_ = Phase::Wait;
        }
    } else if (phase_ == Phase::Wait) {
        wait_ += dt;
        if (wait_ >= 0.1f) NextStep();
    }
}

// ---------------------------------------------------------------- popup

constexpr const char* kCoinBox = "Window/Funds/CoinBox";

// The path leads through the box that Init places and names, so before that there is nothing to
// find and the call has no effect.
void HelmetPopup::WriteCoins() {
    if (engine::Text* t = ChildText(transform(), "Window/Funds/CoinBox/Coins/Amount"))
        t->text = std::to_string(PlayerInfo::Instance().amountOfCoins());
}

// What the popup shows as gems is the key amount in PlayerInfo, which is why OnEnable ties this
// method to onKeysChanged.
void HelmetPopup::WriteGems() {
    if (engine::Text* t = ChildText(transform(), "Window/Funds/CoinBox/Gems/Amount"))
        t->text = std::to_string(PlayerInfo::Instance().amountOfKeys());
}

void HelmetPopup::Awake() {
    if (bound_) return;
    bound_ = true;
    BindButton("Window/KindsBtn", "OnKinds", [] {
        if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup("HelmScreen");
    });
}

void HelmetPopup::Init() {
    UIBaseScreen::Init();
    // The coins and gems show in the quick coin box, placed in the window's funds slot.
    if (engine::Transform* slot = transform().Find("Window/Funds");
        slot != nullptr && transform().Find(kCoinBox) == nullptr) {
        // The name matters twice: WriteCoins and WriteGems look the labels up beneath "CoinBox",
        // and a second Init finds the box by it and does not add another.
        if (engine::GameObject* box = engine::Instantiate("Prefabs/DynamicLoad/CoinboxQuick", slot))
            box->SetName("CoinBox");
        else
            GlobalInit::LogError("[UI] coin box template missing");
    }
    WriteCoins();
    WriteGems();
}

// Writes both amounts again, as they may have changed while the popup was disabled and heard no
// events.
void HelmetPopup::Show() {
    UIBaseScreen::Show();
    WriteCoins();
    WriteGems();
}

void HelmetPopup::Hide() { UIBaseScreen::Hide(); }

// Subscribes without writing the amounts; the first values come from Init and Show.
void HelmetPopup::OnEnable() {
    PlayerInfo& p = PlayerInfo::Instance();
    p.onCoinsChanged.AddKeyed(this, [this] { WriteCoins(); });
    p.onKeysChanged.AddKeyed(this, [this] { WriteGems(); });
}

void HelmetPopup::OnDisable() {
    if (!PlayerInfo::HasInstance()) return;
    PlayerInfo::Instance().onCoinsChanged.RemoveKey(this);
    PlayerInfo::Instance().onKeysChanged.RemoveKey(this);
}
