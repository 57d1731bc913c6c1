/*
 * Runs the purchase popups: the limited offer, two special offers, two level-banded offers and the
 * super sale, on one shared base. The base's Awake calls the popup's Bind, which ties each buy
 * button to a billing id, and registers the popup for messages until OnDestroy. A press goes to
 * XGlobal::DoBilling; the outcome comes back separately through handleMsg, which passes payment
 * results to the popup's OnResult. Each OnResult filters by billing id, because the messages are
 * not addressed to one popup. Small widgets fill the reward rows and the price labels, and the
 * offers helpers work out ids and countdowns.
 */
#include "screens/offers/OfferPopups.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "core/MsgType.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "ui/framework/UIScreenController.h"

namespace offers {

// Several ids share one result, so the mapping cannot be reversed. It must be applied only once:
// 26 gives 24, but 24 itself gives 23.
int GetIOSBillingId(int billingId) {
    switch (billingId) {
        case 23: case 24: return 23;
        case 25: case 26: case 27: return 24;
        case 28: return 18;
        case 29: return 19;
        default: return billingId;
    }
}

std::pair<int, int> SecondsToDaysHours(double seconds) {
    // Written as a negated test so that NaN ends here too, along with zero and negative times.
    if (!(seconds > 0)) return {0, 0};
    const auto whole = static_cast<int64_t>(seconds);
    // Hours are what is left after whole days, and minutes are dropped: 100000 seconds are 1 day
    // and 13600 seconds, so {1, 3}.
    return {static_cast<int>(whole / 86400), static_cast<int>(whole % 86400 / 3600)};
}

// Counts to the end of the coming Friday, on Friday itself to the end of that day. The time point
// must already be shifted to local time, since days are cut at multiples of 86400 seconds.
// Thursday 00:00 gives {1, 23}, Saturday 00:00 gives {6, 23}.
std::pair<int, int> FridayCountdown(std::chrono::system_clock::time_point localNow) {
    using namespace std::chrono;
    const auto secs = duration_cast<seconds>(localNow.time_since_epoch()).count();
    // Rounds down for times before 1970 as well, where plain division would round towards zero:
    // second -1 belongs to day -1, not day 0.
    const int64_t day = secs >= 0 ? secs / 86400 : (secs - 86399) / 86400;
    // 1 January 1970 was a Thursday: weekday 0 = Sunday, so Thursday is 4 and Friday 5.
    const int weekday = static_cast<int>(((day % 7) + 7 + 4) % 7);
    // The added 7 keeps the value from going negative on Saturday: (5 - 6 + 7) % 7 is 6, and
    // Friday gives 0.
    const int64_t daysToFriday = (5 - weekday + 7) % 7;
    const int64_t end = (day + daysToFriday) * 86400 + 86399;  // Friday 23:59:59
    return SecondsToDaysHours(static_cast<double>(end - secs));
}

// Accepts two ids besides the novice and leading ones that LimitOfferPopup binds, so its OnResult
// handles results for all four.
bool IsLimitOfferId(int billingId) {
    return billingId == XGlobal::XReadOnly::BuyGiftsLimit1 ||
           billingId == XGlobal::XReadOnly::BuyGiftsLimit2 ||
           billingId == XGlobal::XReadOnly::BuyGiftsLimit_Novice ||
           billingId == XGlobal::XReadOnly::BuyGiftsLimit_Leading;
}

}  // namespace offers

namespace {

using Prefs = Self::PlayerPrefsSelfSelf;

// The pointer form of any_cast returns null on another type instead of throwing, so a body that is
// not exactly an int becomes -1.
int BoxedId(const std::any& body) {
    if (const int* id = std::any_cast<int>(&body)) return *id;
    return -1;
}

bool IsPaymentResult(MsgType m) {
    return m == MsgType::PaySuccess || m == MsgType::PayFailed || m == MsgType::PayCancel;
}

// Any message other than success or failure reads as a cancel, so callers pass only what
// IsPaymentResult accepts. The trailing comma separates the word from the billing id that is
// appended.
const char* ResultWord(MsgType m) {
    if (m == MsgType::PaySuccess) return "PaySuccess,";
    if (m == MsgType::PayFailed) return "PayFailed,";
    return "PayCancel,";
}

// The store's price of an id, or the template's text when the store has none.
// The store's price stays on the label: its language text no longer writes over it.
void WritePrice(engine::Text* t, const std::string& price) {
    // An empty price and "{}" both count as no price; the label and its language component are
    // then left untouched.
    if (t == nullptr || price.empty() || price == "{}") return;
    if (auto* local = t->gameObject().GetComponent<LanguageLocal>()) local->SetEnabled(false);
    t->text = price;
}

}  // namespace

// ---------------------------------------------------------------- the two widgets

void Saleitem::Reflect(engine::FieldList<Saleitem>& f) {
    f("iconImg", &Saleitem::iconImg)("text", &Saleitem::text);
}

namespace {

bool SpriteExists(const std::string& sprite) {
    // Takes a name without folder or extension, in the form that is assigned to an image's sprite.
    return !sprite.empty() && engine::Resources::Exists("Sprites/" + sprite + ".png");
}

// A symbol's picture: the data's head icon when there is one, else the portrait of the
// character the symbol belongs to (its name's first letter), else the trophy.
std::string SymbolSprite(const GlobalData& data, SymbolType type) {
    const std::string icon = data.GetCharacterSymbolHeadIconSprite(type);
    if (SpriteExists(icon)) return icon;
    const std::string_view name = engine::EnumName(type);
    // The empty name is tested first because front() on an empty view is undefined.
    const char* character = name.empty()        ? nullptr
                            : name.front() == 'K' ? "Kittri"
                            : name.front() == 'T' ? "Tabbo"
                            : name.front() == 'W' ? "Wuffel"
                                                  : nullptr;
    if (character != nullptr) {
        std::string portrait = std::string("Portraits/") + character + "_0";
        if (SpriteExists(portrait)) return portrait;
    }
    return "RecordTrophy";
}

}  // namespace

// Fills one reward row from a card. The card is read only during the call, so it need not outlive
// it; a null card leaves the row as it was.
void Saleitem::InitShow(const Card* card) {
    if (card == nullptr) return;
    GlobalData* data = GlobalData::Instance();
    if (engine::Image* icon = iconImg.Get(); icon != nullptr && data != nullptr) {
        // The data's sprite when there is a picture of that name, else the game's own icon of
        // the kind (never a blank panel).
        std::string sprite;
        switch (card->type) {
            case CardType::CharSymbol:
                sprite = SymbolSprite(*data, card->characterSymbolType);
                break;
            case CardType::Ingredient:
                sprite = data->GetIngredientSprite(card->ingredientType);
                if (!SpriteExists(sprite)) sprite = "BasketIcon";
                break;
            case CardType::Coin:
                sprite = data->GetPropSprite(PropType::coin);
                if (!SpriteExists(sprite)) sprite = "CoinIcon";
                break;
            case CardType::Gem: sprite = "GemIcon"; break;
            case CardType::CardBag: sprite = "CardBagIcon"; break;
            // Other card types leave the name empty, and the image then keeps the picture it had.
            default: break;
        }
        if (!sprite.empty()) icon->sprite = sprite;
    }
    // A reward of 5 reads "x5". The amount is written even when the definitions are not loaded.
    if (engine::Text* t = text.Get()) t->text = std::string(1, 'x').append(std::to_string(card->rewardNum));
}

void BillingBtnitem::Reflect(engine::FieldList<BillingBtnitem>& f) {
    f("BillingID", &BillingBtnitem::BillingID)("discount", &BillingBtnitem::discount)(
        "original_price", &BillingBtnitem::original_price)("discount_price",
                                                           &BillingBtnitem::discount_price);
}

void BillingBtnitem::OnEnable() {
    InitShow();
}

// Runs each time the widget is enabled, and again from the popups once a panel is shown or a
// discount is set. An id of 0 or less means no product, and the labels stay as they are.
void BillingBtnitem::InitShow() {
    if (BillingID <= 0) return;
    WritePrice(discount_price.Get(), LocalDB::GetShowPricebyBillingID(BillingID, false, 0));
    // The price before the discount shows only when the store has a price to work it from.
    engine::Text* before = original_price.Get();
    if (before == nullptr) return;
    const std::string original =
        discount > 0 ? LocalDB::GetShowPricebyBillingID(BillingID, true, discount) : "";
    const bool known = !original.empty() && original != "{}";
    WritePrice(before, original);
    // WritePrice leaves old text in place when there is no price, so the label has to be hidden
    // here. A discount of 0 or less always ends up hidden.
    before->gameObject().SetActive(known);
}

// ---------------------------------------------------------------- the shared base

void OfferPopupBase::Awake() {
    // Guards against a second Awake, which would bind the buttons twice, add them to buyButtons_
    // again and register the popup once more.
    if (bound_) return;
    bound_ = true;
    BindButton("Window/CloseBtn", "OnClose", [this] { OnClose(); });
    Bind();
    MsgFacade::registorMediator(this, &gameObject());
}

void OfferPopupBase::OnDestroy() {
    // Pairs with the registration in Awake; without it the facade would keep a pointer to a
    // destroyed popup.
    MsgFacade::removeMediator(this);
}

engine::GameObject* OfferPopupBase::Child(std::string_view path) const {
    engine::Transform* t = gameObject().transform().Find(path);
    return t != nullptr ? &t->gameObject() : nullptr;
}

// Binds one buy button and remembers it for Setbtn. With `lock`, a press disables all remembered
// buttons of the popup, not just the pressed one, and the popup's OnResult or its next Show has to
// enable them again.
void OfferPopupBase::BindBuy(const char* path, const char* operation, int billingId, bool lock) {
    BindButton(path, operation, [this, billingId, lock] {
        // Locks before billing starts, so a result that arrives during DoBilling can still unlock
        // the buttons afterwards.
        if (lock) Setbtn(false);
        if (XGlobal* g = XGlobal::instance()) g->DoBilling(billingId, false);
    });
    if (engine::GameObject* go = Child(path))
        if (auto* b = go->GetComponent<engine::Button>())
            buyButtons_.push_back(engine::Ref<engine::Button>(b));
}

void OfferPopupBase::Setbtn(bool interactable) {
    for (auto& b : buyButtons_)
        if (engine::Button* button = b.Get()) button->interactable = interactable;
}

// One disabled button is enough for false. Buttons that no longer exist are skipped, and a popup
// without buy buttons reports true.
bool OfferPopupBase::ButtonsInteractable() const {
    for (const auto& b : buyButtons_)
        if (const engine::Button* button = b.Get(); button != nullptr && !button->interactable)
            return false;
    return true;
}

void OfferPopupBase::Show() {
    UIBaseScreen::Show();
}

// Called on each showing by the popups that delay their close button; it restarts the wait from
// zero, and Update ends it.
void OfferPopupBase::RevealCloseButtonsLater() {
    if (engine::GameObject* close = Child("Window/CloseBtn")) close->SetActive(false);
    revealClose_ = true;
    revealTimer_ = 0;
}

// A popup that overrides Update must call this one, or a close button hidden by
// RevealCloseButtonsLater would stay hidden.
void OfferPopupBase::Update() {
    if (!revealClose_) return;
    // The close button shows after a second of real time, whatever the time scale.
    revealTimer_ += engine::Time::unscaledDeltaTime();
    if (revealTimer_ < 1.0f) return;
    revealClose_ = false;
    if (engine::GameObject* close = Child("Window/CloseBtn")) close->SetActive(true);
}

void OfferPopupBase::OnClose() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
}

void OfferPopupBase::OnRestore() {
    SorvoSdk::Instance().RestorePayments();
}

// Gives the cards to the panel's rows in child order. Children without a Saleitem are passed over
// and do not count as rows. With four rows and two cards, the last two rows are hidden; with more
// cards than rows, the surplus is only logged.
void OfferPopupBase::FillRows(const char* panelPath, const std::vector<Card>& cards) {
    engine::GameObject* panel = Child(panelPath);
    if (panel == nullptr) return;
    size_t row = 0;
    for (engine::Transform* child : panel->transform().children()) {
        auto* item = child->gameObject().GetComponent<Saleitem>();
        if (item == nullptr) continue;
        const bool used = row < cards.size();
        // Sets both states, since a row hidden for a shorter list must come back for a longer one.
        child->gameObject().SetActive(used);
        if (used) item->InitShow(&cards[row]);
        ++row;
    }
    if (cards.size() > row)
        GlobalInit::LogError(std::string("offer: ") + panelPath + " has fewer rows than cards");
}

// Compares the paths by text, not by pointer. A null `shown` hides every listed panel.
void OfferPopupBase::ShowOnly(const std::vector<const char*>& panels, const char* shown) {
    for (const char* p : panels)
        if (engine::GameObject* go = Child(p))
            go->SetActive(shown != nullptr && std::string_view(p) == shown);
    // The shown panel's prices, once its texts have shown their own words.
    if (shown != nullptr)
        if (engine::GameObject* buy = Child(std::string(shown) + "/BuyBtn"))
            if (auto* price = buy->GetComponent<BillingBtnitem>()) price->InitShow();
}

// ClosePopup takes no name, so this check keeps a late payment result from closing another popup
// that has since become current.
void OfferPopupBase::ClosePopupIfCurrent(const char* name) {
    if (UIScreenController* c = UIScreenController::InstanceOrNull();
        c != nullptr && c->GetCurrentPopupName() == name)
        c->ClosePopup();
}

// Entry point for all messages to the offer popups. The two messages meant for one popup type are
// sorted out by dynamic_cast and ignored by the others; payment results go on to OnResult.
void OfferPopupBase::handleMsg(MsgType msgId, const std::any& body, const Action&,
                               const Action&) {
    if (msgId == MsgType::UpdateNums) {
        // The popup stays registered while it is not showing, so the counter is refreshed only
        // when it is active.
        if (isActive()) FreshCoin();
        return;
    }
    if (msgId == MsgType::RemoveADInSuperSale) {
        if (auto* l = dynamic_cast<LimitOfferPopup*>(this))
            if (const bool* b = std::any_cast<bool>(&body)) l->Isfirstadremove = *b;
        return;
    }
    if (msgId == MsgType::supersalebyself) {
        if (auto* s = dynamic_cast<SuperSalePopup*>(this)) {
            const int id = BoxedId(body);
            // The range test relies on the three gift ids being consecutive. Any of them turns ads
            // off and marks this showing as paid.
            if (id >= XGlobal::XReadOnly::BuyGifts1 && id <= XGlobal::XReadOnly::BuyGifts3) {
                LocalDB::SetRemoveAD(true);
                s->ispayed = true;
            }
        }
        return;
    }
    if (!IsPaymentResult(msgId)) return;
    // A body without an int id arrives in OnResult as -1.
    OnResult(msgId, BoxedId(body));
}

// ---------------------------------------------------------------- the limited offer

void LimitOfferPopup::Reflect(engine::FieldList<LimitOfferPopup>& f) {
    ReflectBaseScreen(f);
    f("Isfirstadremove", &LimitOfferPopup::Isfirstadremove);
}

// Both bundles lock the buttons, so each result other than success must unlock them, which
// OnResult does.
void LimitOfferPopup::Bind() {
    BindBuy("Window/PanelA/BuyBtn", "OnBuyGift1", XGlobal::XReadOnly::BuyGiftsLimit_Novice, true);
    BindBuy("Window/PanelB/BuyBtn", "OnBuyGift2", XGlobal::XReadOnly::BuyGiftsLimit_Leading,
            true);
}

void LimitOfferPopup::Show() {
    OfferPopupBase::Show();
    RevealCloseButtonsLater();
    InitItemUI();
}

void LimitOfferPopup::InitItemUI() {
    GlobalData* data = GlobalData::Instance();
    static const std::vector<Card> kNone;
    // The first showing presents the leading bundle, every later one the novice bundle.
    if (Prefs::GetInt("LimitOfferShowNum", 0) != 0) {
        variant = 'A';
        ShowOnly({"Window/PanelA", "Window/PanelB"}, "Window/PanelA");
        FillRows("Window/PanelA/Items", data != nullptr ? data->BuyGiftsNovice_Data : kNone);
    } else {
        variant = 'B';
        ShowOnly({"Window/PanelA", "Window/PanelB"}, "Window/PanelB");
        FillRows("Window/PanelB/Items", data != nullptr ? data->BuyGiftsLeading_Data : kNone);
    }
    Prefs::SetInt("LimitOfferShowNum", Prefs::GetInt("LimitOfferShowNum", 0) + 1);
    // Clears a lock left by a purchase that was still open when the popup was last shown.
    Setbtn(true);
    FreshCoin();
}

// Reports each result with a value made of the result word, a comma and the id, then closes on
// success or unlocks the buttons for another try.
void LimitOfferPopup::OnResult(MsgType msgId, int billingId) {
    if (!offers::IsLimitOfferId(billingId)) return;
    const std::string value = ResultWord(msgId) + std::to_string(billingId);
    // The flag is used up by the first result. Clearing it before autoClose keeps a purchase from
    // also being reported as a close without billing.
    if (Isfirstadremove) {
        Isfirstadremove = false;
        SorvoSdk::Instance().TrackEvent("RemoveAd_DoBilling", value);
    }
    SorvoSdk::Instance().TrackEvent("Billing_CloseShopLimit_Buy", value);
    if (msgId == MsgType::PaySuccess)
        autoClose();
    else
        Setbtn(true);
}

void LimitOfferPopup::OnClose() {
    autoClose();
}

void LimitOfferPopup::autoClose() {
    // Runs after a purchase as well as after the close button, so both count towards today's
    // closings.
    LocalDB::SetTimescloseSaleandlimitSaleToday();
    if (Isfirstadremove) {
        Isfirstadremove = false;
        SorvoSdk::Instance().TrackEvent("RemoveAd_CloseBilling", "");
    }
    ClosePopupIfCurrent("LimitOfferPopup");
}

// ---------------------------------------------------------------- the special offers

void SpecialOfferPopup::Reflect(engine::FieldList<SpecialOfferPopup>& f) {
    ReflectBaseScreen(f);
}

void SpecialOfferPopup::Bind() {
    // Bound without the lock, so a failed or cancelled payment leaves nothing for OnResult to
    // undo.
    BindBuy("Window/BuyBtn", "OnBuyNewYearChar", XGlobal::XReadOnly::BuyNewYearChar, false);
    BindButton("Window/RestoreBtn", "OnRestore", [this] {
        OnRestore();
        // Closes at once, without waiting for the outcome of the restore.
        OfferPopupBase::OnClose();
    });
}

void SpecialOfferPopup::Show() {
    OfferPopupBase::Show();
    if (engine::GameObject* buy = Child("Window/BuyBtn"))
        if (auto* price = buy->GetComponent<BillingBtnitem>()) price->InitShow();
    if (engine::GameObject* r = Child("Window/RestoreBtn")) r->SetActive(false);
}

void SpecialOfferPopup::OnResult(MsgType msgId, int billingId) {
    if (msgId == MsgType::PaySuccess && billingId == XGlobal::XReadOnly::BuyNewYearChar)
        ClosePopupIfCurrent("SpecialOfferPopup");
}

void SpecialOfferFridayPopup::Reflect(engine::FieldList<SpecialOfferFridayPopup>& f) {
    ReflectBaseScreen(f);
    f("discount", &SpecialOfferFridayPopup::discount);
}

void SpecialOfferFridayPopup::Bind() {
    BindBuy("Window/BuyBtn", "OnBuyBalckFridayChar", XGlobal::XReadOnly::BuyBalckFriday, false);
    BindButton("Window/RestoreBtn", "OnRestore", [this] {
        OnRestore();
        OfferPopupBase::OnClose();
    });
}

void SpecialOfferFridayPopup::Show() {
    OfferPopupBase::Show();
    if (XGlobal* g = XGlobal::instance()) g->ShowBanner(false);
    if (engine::GameObject* buy = Child("Window/BuyBtn"))
        if (auto* price = buy->GetComponent<BillingBtnitem>()) {
            // Must be set before InitShow, which works out the price before the discount from it.
            price->discount = discount;
            price->InitShow();
        }
    if (engine::GameObject* r = Child("Window/RestoreBtn")) r->SetActive(false);
    // Writes the countdown now, so the popup does not show the template's text until the next
    // frame.
    Update();
}

void SpecialOfferFridayPopup::Update() {
    OfferPopupBase::Update();
    engine::GameObject* timeObj = Child("Window/Time");
    auto* t = timeObj != nullptr ? timeObj->GetComponent<engine::Text>() : nullptr;
    if (t == nullptr) return;
    const auto [days, hours] = offers::FridayCountdown(engine::Wall().LocalNow());
    // Rewritten on each update, in the form "2d 5h".
    t->text = std::to_string(days) + "d " + std::to_string(hours) + "h";
}

void SpecialOfferFridayPopup::OnResult(MsgType msgId, int billingId) {
    if (msgId == MsgType::PaySuccess && billingId == XGlobal::XReadOnly::BuyBalckFriday)
        ClosePopupIfCurrent("SpecialFridayOfferPopup");
}

// ---------------------------------------------------------------- the level-banded offers

void DiscountOfferPopup::Reflect(engine::FieldList<DiscountOfferPopup>& f) {
    ReflectBaseScreen(f);
}

// Shows the panel of the player's level band and fills its rows. The first band whose minimum is
// reached wins, so callers list them from the highest minimum down. With minimums 16, 10 and 5,
// level 12 fails the first and takes the second; level 4 matches none and all the panels are
// hidden.
void OfferPopupBase::ShowLevelBand(std::initializer_list<LevelBand> bands) {
    GlobalData* data = GlobalData::Instance();
    const int level = XGlobal::GetPlayerCurLevel();
    const LevelBand* shown = nullptr;
    std::vector<const char*> panels;
    for (const LevelBand& band : bands) {
        panels.push_back(band.panel);
        if (shown == nullptr && data != nullptr && level >= band.minLevel) shown = &band;
    }
    ShowOnly(panels, shown != nullptr ? shown->panel : nullptr);
    // A band is chosen only when the definitions are loaded, so `data` is not null here. The
    // joined path is a temporary that lives until FillRows returns.
    if (shown != nullptr)
        FillRows((std::string(shown->panel) + "/Items").c_str(), data->*(shown->cards));
}

void DiscountOfferPopup::Bind() {
    BindBuy("Window/Level_5_9/BuyBtn", "OnBugGift2_level5_9",
            XGlobal::XReadOnly::BuyGifts2_level5_9, false);
    BindBuy("Window/Level_10_15/BuyBtn", "OnBugGift2_level10_15",
            XGlobal::XReadOnly::BuyGifts2_level10_15, false);
    BindBuy("Window/Level_16_/BuyBtn", "OnBugGift2_level16_",
            XGlobal::XReadOnly::BuyGifts2_level16_, false);
}

void DiscountOfferPopup::Show() {
    OfferPopupBase::Show();
    RevealCloseButtonsLater();
    // Highest minimum first, as ShowLevelBand needs; with 5 in front, each level from 5 up would
    // get the lowest bundle.
    ShowLevelBand({{16, "Window/Level_16_", &GlobalData::BuyGifts2_Level16_Data},
                   {10, "Window/Level_10_15", &GlobalData::BuyGifts2_Level10_15Data},
                   {5, "Window/Level_5_9", &GlobalData::BuyGifts2_Level5_9Data}});
    FreshCoin();
}

void DiscountOfferPopup::OnResult(MsgType msgId, int billingId) {
    // The range test takes the three level ids as consecutive, with the middle band's id between
    // the other two. Failures need no handling because these buttons are never locked.
    if (msgId == MsgType::PaySuccess && billingId >= XGlobal::XReadOnly::BuyGifts2_level5_9 &&
        billingId <= XGlobal::XReadOnly::BuyGifts2_level16_)
        ClosePopupIfCurrent("DiscountOfferPopup");
}

void SuperOfferPopup::Reflect(engine::FieldList<SuperOfferPopup>& f) {
    ReflectBaseScreen(f);
}

void SuperOfferPopup::Bind() {
    BindBuy("Window/Level_3_8/BuyBtn", "OnBugGift1_level3_8",
            XGlobal::XReadOnly::BuyGifts1_level3_8, false);
    BindBuy("Window/Level_9_/BuyBtn", "OnBugGift1_level9_", XGlobal::XReadOnly::BuyGifts1_level9_,
            false);
}

// Works like the discount offer with two bands: level 9 and above, and 3 to 8. Below level 3 no
// panel is shown.
void SuperOfferPopup::Show() {
    OfferPopupBase::Show();
    RevealCloseButtonsLater();
    ShowLevelBand({{9, "Window/Level_9_", &GlobalData::BuyGifts1_Level9_Data},
                   {3, "Window/Level_3_8", &GlobalData::BuyGifts1_Level3_8Data}});
    FreshCoin();
}

void SuperOfferPopup::OnResult(MsgType msgId, int billingId) {
    if (msgId == MsgType::PaySuccess && (billingId == XGlobal::XReadOnly::BuyGifts1_level3_8 ||
                                         billingId == XGlobal::XReadOnly::BuyGifts1_level9_))
        ClosePopupIfCurrent("SuperOfferPopup");
}

// ---------------------------------------------------------------- the super sale

void SuperSalePopup::Reflect(engine::FieldList<SuperSalePopup>& f) {
    ReflectBaseScreen(f);
}

void SuperSalePopup::Bind() {
    // The first gift does not lock on its own press, but it is remembered like the others, so
    // buying gift 2 or 3 disables it too.
    BindBuy("Window/Gift1/BuyBtn1", "OnBuyGift1", XGlobal::XReadOnly::BuyGifts1, false);
    BindBuy("Window/Gift2/BuyBtn2", "OnBuyGift2", XGlobal::XReadOnly::BuyGifts2, true);
    BindBuy("Window/Gift3/BuyBtn3", "OnBuyGift3", XGlobal::XReadOnly::BuyGifts3, true);
    BindButton("Window/RestoreBtn", "OnRestore", [this] { OnRestore(); });
}

void SuperSalePopup::Show() {
    OfferPopupBase::Show();
    InitItemUI();
    Setbtn(true);
    // Counts per showing: the supersalebyself message sets it again once a gift is paid.
    ispayed = false;
    UpdateCountDownTime = 30;  // the count-down text is written at once
    Update();
}

// Reads the ads flag again each time, so it serves both the opening and the refresh after a
// purchase.
void SuperSalePopup::InitItemUI() {
    isRemoved = LocalDB::IsRemoveADed();
    if (engine::GameObject* removed = Child("Window/AdsRemoved")) removed->SetActive(isRemoved);
    FreshCoin();
}

void SuperSalePopup::Update() {
    OfferPopupBase::Update();
    UpdateCountDownTime += engine::Time::unscaledDeltaTime();
    // Between texts 30 seconds of real time pass, independent of the time scale. Show presets the
    // counter to 30 to get past this test at once.
    if (UpdateCountDownTime < 30) return;
    UpdateCountDownTime = 0;
    const double now = static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(
                                               engine::Wall().UtcNow().time_since_epoch())
                                               .count());
    // The end time is compared in UTC seconds since 1970, unlike the Friday offer's local time.
    // Once it has passed, the difference is negative and the text reads "0d 0h".
    const auto [days, hours] = offers::SecondsToDaysHours(XGlobal::activityEndTime - now);
    if (engine::GameObject* go = Child("Window/Time"))
        if (auto* t = go->GetComponent<engine::Text>())
            t->text = std::to_string(days) + "d " + std::to_string(hours) + "h";
}

// Failure and cancel unlock the buttons that gifts 2 and 3 locked. A success leaves the popup open
// and updates the ads mark and the counter.
void SuperSalePopup::OnResult(MsgType msgId, int billingId) {
    if (billingId < XGlobal::XReadOnly::BuyGifts1 || billingId > XGlobal::XReadOnly::BuyGifts3)
        return;
    if (msgId == MsgType::PayFailed || msgId == MsgType::PayCancel) Setbtn(true);
    if (msgId == MsgType::PaySuccess) InitItemUI();
}

void SuperSalePopup::OnClose() {
    // The flag is cleared as it is read, so one opening from the shop's closing counts once
    // towards today's closings; a sale opened another way is not counted.
    if (XGlobal::IsInSuperSaleFromCloseShop) {
        XGlobal::IsInSuperSaleFromCloseShop = false;
        LocalDB::SetTimescloseSaleandlimitSaleToday();
    }
    OfferPopupBase::OnClose();
}
