/*
 * Drives the menu's speech bubble and floating gift bubble, which share one screen but are decided
 * separately. A speech decision checks the two kitchen orders, then queues two delayed steps: the
 * first shows the speech and hides the gift, the second hides the speech and decides the gift
 * again. A counter ties those steps to the decision that queued them, so a newer decision or
 * hiding the menu makes them do nothing. The gift is decided from the friend's gift held in
 * XGlobal, or else from the free video. Each frame paces the push request and moves the gift
 * bubble while it is active.
 */
#include "ui/menu/MenuBubbles.h"

#include <cctype>
#include <cmath>

#include "core/CoreServices.h"
#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "core/MsgFacade.h"
#include "definitions/EconomyServices.h"
#include "definitions/GlobalData.h"
#include "definitions/KitchenData.h"
#include "definitions/XGlobal.h"
#include "engine/Enum.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainButtomButtonCtrl.h"
#include "ui/menu/MainScreen.h"

engine::Event<const std::string&, bool, const std::string&> MenuBubbles::OnBubble;

namespace menu {

bool IsWebAddress(std::string_view url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// Coordinates count from the area's centre. In an area of 600 by 1000, draws of 1 and 1 give
// (-223, -423), and the largest draws, 299 and 499, give (75, 75).
engine::Vector3 BubbleStart(float w, float h, int a, int b) {
    return {76 - w / 2 + static_cast<float>(a), 76 - h / 2 + static_cast<float>(b), 0};
}

// With a width of 600 the turning points are x = 224 and x = -224. The direction is set by the
// side the bubble is on rather than negated, so a bubble beyond the limit keeps heading inwards
// over several frames instead of flipping back and forth there.
engine::Vector3 BubbleDrift(engine::Vector3 at, engine::Vector3& dir, float w, float h,
                            float dt) {
    if (at.x > w / 2 - 76)
        dir.x = -1;
    else if (at.x < -w / 2 + 76)
        dir.x = 1;
    if (at.y > h / 2 - 76)
        dir.y = -1;
    else if (at.y < -h / 2 + 76)
        dir.y = 1;
    return {at.x + dir.x * dt * 8, at.y + dir.y * dt * 8, at.z + dir.z * dt * 8};
}

}  // namespace menu

namespace {

// The bubble's place in its area. It is a rectangle of the UI, centred on the area's centre:
// its anchored position is its local position, and the layout pass keeps it (also for a
// bubble placed while hidden, before its first layout).
void Place(engine::Transform& t, engine::Vector3 p) {
    if (auto* r = dynamic_cast<engine::RectTransform*>(&t)) r->anchoredPosition = {p.x, p.y};
    t.SetLocalPosition(p);
}

// Reads back what Place wrote, from the same source, so that a drift step continues from the last
// placed position.
engine::Vector3 PlaceOf(const engine::Transform& t) {
    if (const auto* r = dynamic_cast<const engine::RectTransform*>(&t))
        return {r->anchoredPosition.x, r->anchoredPosition.y, t.localPosition().z};
    return t.localPosition();
}

void Show(engine::GameObject* g, bool on) {
    if (g != nullptr) g->SetActive(on);
}

// The dish an order key names; none (logged once per text) when the key holds no dish.
const Food* OrderDish(std::string_view key) {
    // A missing key means there is no order, which is normal, so it returns before the logging
    // below.
    if (!Self::PlayerPrefsSelfSelf::HasKey(std::string(key))) return nullptr;
    const std::string text = Self::PlayerPrefsSelfSelf::GetString(std::string(key), "");
    const std::optional<FoodType> type = engine::EnumParse<FoodType>(text);
    const GlobalData* data = GlobalData::Instance();
    const Food* food = type && data != nullptr ? data->GetDinnerMissionFoodInfo(*type) : nullptr;
    if (food == nullptr) {
        static std::string reported;
        if (reported != text) {
            reported = text;
            GlobalInit::LogError("MenuBubbles: the dinner order \"" + text + "\" names no dish");
        }
    }
    return food;
}

// A dish of 300 s stamped 120 s ago gives 180. The value is not clamped: 20 s after the end it is
// -20.
long long Remaining(std::string_view key, const Food& dish) {
    return menu::OrderRemaining(dish.finishSecoinds, LocalDB::GetFinishDinnerMissionTime(key),
                                LocalDB::GetCurTimeSeconds());
}

}  // namespace

void MenuBubbles::Reflect(engine::FieldList<MenuBubbles>& f) {
    f("airObj", &MenuBubbles::airObj)("airText", &MenuBubbles::airText)(
        "airText_canCook", &MenuBubbles::airText_canCook)("airText_feed", &MenuBubbles::airText_feed)(
        "airText_Waiting", &MenuBubbles::airText_Waiting)("RewardsBubble", &MenuBubbles::RewardsBubble);
}

// The fixed seed makes the sequence of places the same on each launch unless the generator is
// seeded anew.
std::mt19937& MenuBubbles::PlacementRandom() {
    // Its own generator: the bubble's place never shifts the game's seeded draws.
    static std::mt19937 generator(7);
    return generator;
}

void MenuBubbles::Awake() {
    // A second call would otherwise register the mediator again and add a second click listener,
    // so that one tap would run the claim twice.
    if (bound_) return;
    bound_ = true;
    MsgFacade::registorMediator(this, this);
    if (engine::GameObject* b = RewardsBubble.Get())
        if (auto* button = b->GetComponent<engine::Button>()) {
            // The listener holds a Ref and checks it on each click, because the button may outlive
            // this component.
            engine::Ref<MenuBubbles> self(this);
            button->onClick.AddListener([self] {
                if (MenuBubbles* m = self.Get()) m->GetFriendGrift();
            });
        }
}

void MenuBubbles::OnDestroy() {
    MsgFacade::removeMediator(this);
}

void MenuBubbles::handleMsg(MsgType msgId, const std::any&, const Action&, const Action&) {
    if (msgId == MsgType::FriendReward) ShowRewardFromFriend();
}

void MenuBubbles::Start() {
    ResetBubblePos();
}

void MenuBubbles::Update() {
    // The request pace runs on unscaled time and the drift below on scaled time, so slowing or
    // stopping game time affects the movement only.
    PollPushes(engine::Time::unscaledDeltaTime());
    if (engine::GameObject* b = RewardsBubble.Get(); b != nullptr && b->activeSelf())
        RewardBubbleMove(engine::Time::deltaTime());
}

// The countdown restarts before the login check, so a player who logs in just after a missed turn
// waits for the next one.
void MenuBubbles::PollPushes(float dt) {
    pushPollLeft_ -= dt;
    if (pushPollLeft_ > 0) return;
    const double pace = engine::Settings::GetDouble("pushPollSeconds", 30);
    // A setting of 1 second or less falls back to 30, which keeps a zero or negative value from
    // sending a request every frame.
    pushPollLeft_ = static_cast<float>(pace > 1 ? pace : 30);
    if (XGlobal::fbLoginState) SorvoSdk::Instance().CheckPushes();
}

// Looks at the stock only, not at the order's wait. A missing or unreadable order is never in
// stock; a dish with no ingredients is.
bool MenuBubbles::AllInStock(std::string_view key) {
    const Food* dish = OrderDish(key);
    if (dish == nullptr) return false;
    for (const FoodIngredient& i : dish->foodIngredientList)
        if (LocalDB::GetIngredientCount(i.ingredientType) < i.needCount) return false;
    return true;
}

bool MenuBubbles::CanCook(std::string_view key) {
    const Food* dish = OrderDish(key);
    if (dish == nullptr || Remaining(key, *dish) > 0) return false;
    return AllInStock(key);
}

bool MenuBubbles::CheckDinnerMission1CanCook() {
    return CanCook(menu::kOrder1);
}

bool MenuBubbles::CheckDinnerMission2CanCook() {
    return CanCook(menu::kOrder2);
}

// One order past its wait is enough for true. An order without a dish counts as not finished.
bool MenuBubbles::CheckAllMissionIsInWaiting() {
    const Food* d1 = OrderDish(menu::kOrder1);
    const Food* d2 = OrderDish(menu::kOrder2);
    const bool done1 = d1 != nullptr && Remaining(menu::kOrder1, *d1) < 0;
    const bool done2 = d2 != nullptr && Remaining(menu::kOrder2, *d2) < 0;
    if (done1 || done2) return true;
    HideSpeech();
    return false;
}

void MenuBubbles::HideSpeech() {
    if (engine::GameObject* a = airObj.Get(); a != nullptr && a->activeSelf()) {
        a->SetActive(false);
        OnBubble("speech", false, "");
    }
}

void MenuBubbles::HideAll() {
    ++speechShowing_;  // pending messages of this showing are dropped
    HideSpeech();
    SetGiftShown(false, "");
}

// Both delays start now, so the speech stays for about 8 s: from 2 s to 10 s. The message is kept
// as a bare pointer until the first delay ends, so pass a string literal or other text that lives
// that long.
void MenuBubbles::ShowSpeechLater(const char* message, engine::GameObject* text) {
    const uint64_t showing = speechShowing_;
    engine::Ref<MenuBubbles> self(this);
    engine::Ref<engine::GameObject> shown(text);
    DelayInvoke::delayDo(
        [self, shown, showing, message] {
            MenuBubbles* m = self.Get();
            if (m == nullptr || m->speechShowing_ != showing) return;
            for (engine::GameObject* t : {m->airText.Get(), m->airText_canCook.Get(),
                                          m->airText_feed.Get(), m->airText_Waiting.Get()})
                Show(t, t == shown.Get());
            Show(m->airObj.Get(), true);
            // The gift gives way while the speech is up; the second delay decides it again.
            m->SetGiftShown(false, "");
            OnBubble("speech", true, message);
        },
        2.0f, true);
    DelayInvoke::delayDo(
        [self, showing] {
            MenuBubbles* m = self.Get();
            if (m == nullptr || m->speechShowing_ != showing) return;
            m->HideSpeech();
            m->ShowRewardFromFriend();
        },
        10.0f, true);
}

void MenuBubbles::CheckDinnerMissionStatus() {
    // Drops the delayed steps of an earlier decision, even when this one returns early and queues
    // none.
    ++speechShowing_;
    canEatFood = false;
    if (LocalDB::GetTutorialStep() < 10) {
        Show(airObj.Get(), false);
        return;
    }
    // The kitchen tab's point: an order that can be cooked now.
    if (CheckDinnerMission2CanCook() || CheckDinnerMission1CanCook())
        if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance())
            Show(bar->DinnerRedPoint.Get(), true);
    if (!Self::PlayerPrefsSelfSelf::HasKey(std::string(menu::kOrder2))) return;
    if (OrderDish(menu::kOrder1) == nullptr || OrderDish(menu::kOrder2) == nullptr) return;
    // This call also hides a speech still on screen when it answers false.
    if (!CheckAllMissionIsInWaiting()) return;
    // Dish 1 in stock says "can cook" whatever its order's wait; else dish 2 decides.
    if (AllInStock(menu::kOrder1) || AllInStock(menu::kOrder2))
        ShowSpeechLater("canCook", airText_canCook.Get());
    else
        ShowSpeechLater("default", airText.Get());
}

std::string MenuBubbles::defaultSprite() const {
    const GlobalData* data = GlobalData::Instance();
    return data != nullptr ? data->def_Bubble_Sprite : std::string();
}

// An empty sprite name leaves the current picture in place.
void MenuBubbles::SetIcon(const std::string& sprite) {
    engine::GameObject* b = RewardsBubble.Get();
    if (b == nullptr || sprite.empty()) return;
    if (engine::Transform* t = b->transform().Find("RewardsIcon"))
        if (auto* img = t->gameObject().GetComponent<engine::Image>()) img->sprite = sprite;
}

void MenuBubbles::SetGiftShown(bool shown, const char* kind) {
    // The object is set before the comparison, so its active state is corrected even when the
    // remembered state already matches. The event follows changes only.
    Show(RewardsBubble.Get(), shown);
    if (shown == giftShown_) return;
    giftShown_ = shown;
    OnBubble("gift", shown, kind);
}

// Hides the gift first, so each early return leaves it hidden. A friend's gift goes before the
// free video, and only the friend's gift draws a new place.
void MenuBubbles::ShowRewardFromFriend() {
    SetGiftShown(false, "");
    if (LocalDB::GetTutorialStep() < 20) return;
    XGlobal* x = XGlobal::instance();
    const char* kind = nullptr;
    if (x != nullptr && !x->friendsgift.goods.empty()) {
        ResetBubblePos();
        LoadAvatarSprite(x->friendsgift.AvatarUrl);
        kind = "friend";
    } else if (XGlobal::IsUseBubbleVideo && LocalDB::IsHasVedioToFreeGetBubble()) {
        SetIcon(defaultSprite());
        kind = "video";
    } else {
        return;
    }
    const MainScreen* screen = gameObject().GetComponent<MainScreen>();
    // The icon is prepared either way, but the bubble appears only on an active, focused menu; the
    // MainScreen must sit on this same object.
    if (screen != nullptr && screen->isActive() && screen->hasFocus()) SetGiftShown(true, kind);
}

void MenuBubbles::ResetBubblePos() {
    engine::GameObject* b = RewardsBubble.Get();
    if (b == nullptr) return;
    const int halfW = static_cast<int>(std::floor(img_screenwidth / 2));
    const int halfH = static_cast<int>(std::floor(img_screenheight / 2));
    auto draw = [](int hi) {
        // A half size of 1 or less would give the distribution an inverted range, so the draw is
        // then 1.
        if (hi <= 1) return 1;
        return std::uniform_int_distribution<int>(1, hi - 1)(PlacementRandom());
    };
    // Separate statements fix the order of the draws, x before y, so a seeded generator gives
    // repeatable places.
    const int a = draw(halfW);
    const int bb = draw(halfH);
    Place(b->transform(), menu::BubbleStart(img_screenwidth, img_screenheight, a, bb));
}

void MenuBubbles::RewardBubbleMove(float dt) {
    engine::GameObject* b = RewardsBubble.Get();
    if (b == nullptr) return;
    Place(b->transform(), menu::BubbleDrift(PlaceOf(b->transform()), bubbleMovedir,
                                            img_screenwidth, img_screenheight, dt));
}

void MenuBubbles::GetFriendGrift() {
    MainBuubleClickTime = engine::Time::realtimeSinceStartup();
    SetGiftShown(false, "");
    LocalDB::StartFreeBubbleAdTime();
    XGlobal* x = XGlobal::instance();
    if (x == nullptr || x->friendsgift.goods.empty()) {
        if (UIScreenController* c = UIScreenController::Instance()) c->PushPopup("BubbleRed");
        return;
    }
    // The gift is emptied before the claim is shown, so another tap finds no goods and opens the
    // offer instead. The explicit clear is needed because a moved-from vector has no guaranteed
    // content.
    std::vector<GoodsData> goods = std::move(x->friendsgift.goods);
    x->friendsgift.goods.clear();
    if (EconomyServices::showClaimReward)
        EconomyServices::showClaimReward(goods, GoodsRewardPos::FriendGift, nullptr);
}

void MenuBubbles::LoadAvatarSprite(const std::string& url) {
    if (url.empty()) {
        // No sender's picture: the default one.
        SetIcon(defaultSprite());
        return;
    }
    // Recorded before the address is checked, so a refused address also makes a late answer for an
    // earlier one stale.
    lastAvatarUrl = url;
    if (!menu::IsWebAddress(url) || !CoreServices::downloadAvatar) {
        SetIcon(defaultSprite());
        return;
    }
    engine::Ref<MenuBubbles> self(this);
    CoreServices::downloadAvatar(url, 128, 128, [self, url](const std::string& sprite) {
        MenuBubbles* m = self.Get();
        if (m == nullptr || m->lastAvatarUrl != url) return;  // a later gift asked meanwhile
        // An empty result from the download falls back to the default picture.
        m->SetIcon(sprite.empty() ? m->defaultSprite() : sprite);
    });
}
