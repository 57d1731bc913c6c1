/*
 * Runs one card bag's entry in the shop: its buy-one and buy-ten buttons, the daily free offer and
 * a card list that folds out on a click. A buy press first uses a bag already in stock, then the
 * daily claim for the free bag, and otherwise starts a purchase. Each successful path ends in
 * OpenStocked, which leaves the bag kind and count in XGlobal and pushes the opening popup. The
 * button faces are derived anew from stock, prices and the stored claim day by refreshAllBtn, so
 * it has to run after any of these change.
 */
#include "rewards/boxes/UICardItem.h"

#include <chrono>

#include "core/GlobalInit.h"
#include "core/SpirraScrollRect.h"
#include "definitions/CardData.h"
#include "engine/Animator.h"
#include "core/LanguageManager.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "profile/DateUtil.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/boxes/BoxRules.h"
#include "screens/shop/UICardCellItem.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Self::PlayerPrefsSelfSelf;

// Stores the day of the year of the last claim, not a time stamp.
constexpr std::string_view kDailyFreeKey = "GetDailyFreeCardDayTime";

// Gives null for a null object or a path that is not found, so callers can chain lookups and skip
// parts a button lacks.
engine::GameObject* Child(engine::GameObject* go, std::string_view path) {
    if (go == nullptr) return nullptr;
    engine::Transform* t = go->transform().Find(path);
    return t != nullptr ? &t->gameObject() : nullptr;
}

void SetChildActive(engine::GameObject* go, std::string_view path, bool on) {
    if (engine::GameObject* c = Child(go, path)) c->SetActive(on);
}

void SetRefActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.Get()) o->SetActive(on);
}

const CardBag* BagOf(CardBagType type) {
    GlobalData* data = GlobalData::Instance();
    return data != nullptr ? data->GetCardBag(type) : nullptr;
}

}  // namespace

void UICardItem::Reflect(engine::FieldList<UICardItem>& f) {
    using C = UICardItem;
    f("cardBagType", &C::cardBagType)("BuyOneBtn", &C::BuyOneBtn)("BuyTenBtn", &C::BuyTenBtn)(
        "freeDailyBuy", &C::freeDailyBuy)("freeNextDayTip", &C::freeNextDayTip)(
        "freeNextTime", &C::freeNextTime)("nameText", &C::nameText)("anim", &C::anim)(
        "leftBtn", &C::leftBtn)("rightBtn", &C::rightBtn)("originCellItem", &C::originCellItem)(
        "cardList", &C::cardList)("hScrollRect", &C::hScrollRect);
}

void UICardItem::Awake() {
    const CardBag* bag = BagOf(cardBagType);
    // The symbol bags list every n-th card: the list has as many cells as there are cards to
    // show, never an empty one.
    itemCount = UICardCellItem::CellCount(cardBagType, bag);
    curAnimState = 0;
    if (engine::Animator* a = anim.Get()) a->SetInteger("State", 0);
    SetRefActive(cardList, false);
    if (bag == nullptr)
        GlobalInit::Log("UICardItem: the game data lists no card bag " +
                        std::string(engine::EnumName(cardBagType)));
    if (engine::Text* t = nameText.Get())
        if (auto* label = t->GetComponent<LanguageLocal>(); label != nullptr && bag != nullptr) {
            // The key is stored on the label as well as being used for the text shown now.
            label->languageKey = bag->name;
            label->ReplaceText(bag->name, "");
        }
}

// Stock and the current day can change while the item is disabled, so the buttons are worked out
// again on each enable.
void UICardItem::OnEnable() {
    refreshAllBtn();
}

// Shifts the server's clock by a fixed number of seconds before splitting it into calendar parts.
// The free offer's day therefore follows that shifted clock, not the device's.
UICardItem::Day UICardItem::Today() {
    const int64_t seconds = LocalDB::ServerNow() - LocalDB::ServerTimeToAmericaTime;
    const CalendarDate c =
        DateUtil::Calendar(engine::SystemTimePoint(std::chrono::seconds(seconds)));
    return {c.dayOfYear, c.hour, c.minute};
}

// Compares for equality with the stored day: after a claim on day 45 the offer is off for the rest
// of day 45 and back on day 46.
bool UICardItem::DailyFreeOffered() {
    return PlayerPrefsSelfSelf::GetInt(kDailyFreeKey, 0) != Today().dayOfYear;
}

// Puts the free bag into the single-bag stock rather than opening it; the caller opens it from
// there. The day and the bag are both set before the save. When today's bag is already claimed,
// nothing changes and the result is false.
bool UICardItem::ClaimDailyFree() {
    if (!DailyFreeOffered()) return false;
    PlayerPrefsSelfSelf::SetInt(kDailyFreeKey, Today().dayOfYear);
    LocalDB::UpdateCardBagCount(CardBagType::CardBagDailyFree, 1, true);
    PlayerInfo::SaveCreditedGoods();
    return true;
}

void UICardItem::refreshAllBtn() {
    RefreshBuyBtn(BuyOneBtn.Get(), true);
    RefreshBuyBtn(BuyTenBtn.Get(), false);
    if (cardBagType == CardBagType::CardBagDailyFree) {
        // A claimed bag that is still in stock also counts as offered, so the player can still
        // reach it after the day's claim is used.
        const bool offered = DailyFreeOffered() ||
                             LocalDB::GetCardBagCount(CardBagType::CardBagDailyFree, true) > 0;
        SetRefActive(freeDailyBuy, offered);
        SetRefActive(freeNextDayTip, !offered);
        if (engine::Text* t = freeNextTime.Get()) {
            const Day d = Today();
            t->text = boxes::TimeToMidnightText(d.hour, d.minute);
        }
    } else {
        SetRefActive(freeNextDayTip, false);
    }
}

void UICardItem::RefreshBuyBtn(engine::GameObject* button, bool one) {
    if (button == nullptr) return;
    const CardBag* bag = BagOf(cardBagType);
    // Single and ten-card bags have separate stock counts, chosen by `one`, so one button can show
    // "open" while the other shows a price.
    const bool stocked = LocalDB::GetCardBagCount(cardBagType, one) > 0;
    // Without bag data the price falls back to free and 0, which hides the currency icons and the
    // price text.
    const PriceType type = bag == nullptr ? PriceType::free
                           : one          ? bag->buyOnePriceType
                                          : bag->buyTenPriceType;
    const int amount = bag == nullptr ? 0 : one ? bag->buyOnePriceNum : bag->buyTenPriceNum;
    SetChildActive(button, "Price", !stocked);
    SetChildActive(button, "OpenText", stocked);
    SetChildActive(button, "Price/Coin", type == PriceType::coins);
    SetChildActive(button, "Price/Gem", type == PriceType::gems);
    SetChildActive(button, "Price/Money", type == PriceType::money);
    if (engine::GameObject* text = Child(button, "Price/Text")) {
        text->SetActive(type != PriceType::free);
        if (auto* t = text->GetComponent<engine::Text>()) t->text = std::to_string(amount);
    }
}

// Sets the bag kind and count before the push, so they are in place by the time the popup is
// created. The stock is not reduced here.
void UICardItem::OpenStocked(int times) {
    XGlobal::curReadyCardBagType = cardBagType;
    XGlobal::curCardBagReadyOpenTimes = times;
    XGlobal::InOpenCardnoOUT = false;
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup("OpenCardPopup");
    refreshAllBtn();
}

// `times` picks the stock and price: 1 means the single bag, any other value the ten-card one. The
// order of the checks matters, since a stocked bag must be used before a claim or a payment is
// tried.
void UICardItem::OnBuy(int times) {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    const bool one = times == 1;
    if (LocalDB::GetCardBagCount(cardBagType, one) > 0) {
        OpenStocked(times);
        return;
    }
    if (cardBagType == CardBagType::CardBagDailyFree) {
        // Once a day: the claim stores its day, so the bag is not offered again until tomorrow.
        if (one && ClaimDailyFree()) OpenStocked(1);
        refreshAllBtn();
        return;
    }
    const CardBag* bag = BagOf(cardBagType);
    XGlobal* x = XGlobal::instance();
    if (bag == nullptr || x == nullptr) return;
    const CardBagType kind = cardBagType;
    // The callback keeps its own copy of the bag kind and a Ref to this item. If the item is gone
    // when the purchase completes, the bag is still added to stock and just the opening is
    // skipped.
    x->DoBuy(one ? bag->buyOnePriceType : bag->buyTenPriceType,
             one ? bag->buyOnePriceNum : bag->buyTenPriceNum,
             [ref = engine::Ref<UICardItem>(this), kind, times, one] {
                 // Adds 1 for a ten-card purchase too, because the stock counts bags and not
                 // cards.
                 LocalDB::UpdateCardBagCount(kind, 1, one);
                 if (UICardItem* item = ref.Get()) item->OpenStocked(times);
             },
             nullptr);
}

const CardBag* UICardItem::cardBag() const {
    return BagOf(cardBagType);
}

// Gives null for an index outside the bag's list or when the bag has no data, so callers must
// check the result.
const Card* UICardItem::GetCard(int i) const {
    const CardBag* bag = cardBag();
    if (bag == nullptr || i < 0 || i >= static_cast<int>(bag->cardList.size())) return nullptr;
    return &bag->cardList[static_cast<size_t>(i)];
}

// The click counter's parity drives the animator: the first click sends state 1, the second 0, the
// third 1 again. The list is filled on the first unfolding; later clicks just animate and show or
// hide it.
void UICardItem::OnClick() {
    ++curAnimState;
    if (engine::Animator* a = anim.Get()) a->SetInteger("State", curAnimState % 2);
    SetRefActive(cardList, Unfolded());
    if (hasInit || !Unfolded()) return;
    hasInit = true;
    SetRefActive(leftBtn, true);
    SetRefActive(rightBtn, true);
    if (SpirraScrollRect* list = hScrollRect.Get()) {
        // The count has to be set before the refill, which builds the cells from it starting at
        // index 0.
        list->totalCount = itemCount;
        list->RefillCells(0);
    }
    SetRefActive(originCellItem, false);
    refreshAllBtn();
}

// The popup call takes the bag kind as a plain integer, hence the conversion.
void UICardItem::ShowCardTip() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull())
        c->CardTipsPopupShow(engine::EnumInt(cardBagType));
}
