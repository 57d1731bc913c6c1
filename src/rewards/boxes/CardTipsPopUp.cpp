/*
 * Runs the popup that acts on one box: a slot's box, or a box sold in the shop. Its static
 * openCardIndex and curCardBagType have to be set before Show, which reads them, picks the layout
 * and fills the texts. For a slot, FreshUI copies the stored state into curBoxOpenstate, and
 * Update and the button handlers branch on that copy. The handlers write state and end time back
 * to PlayerInfo; gem and video openings finish in callbacks that go through OpenSlotNow or OpenBox
 * to the card popup.
 */
#include "rewards/boxes/CardTipsPopUp.h"

#include <chrono>
#include <string>

#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "core/XUtilsTools.h"
#include "definitions/BoxBags.h"
#include "definitions/Goods.h"
#include "definitions/RewardIcons.h"
#include "definitions/XGlobal.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "profile/DateUtil.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/TipManager.h"
#include "rewards/boxes/BoxRules.h"
#include "rewards/boxes/CardOpenScreen.h"
#include "rewards/boxes/OpenSymbolCardPopUp.h"
#include "ui/framework/UIScreenController.h"

engine::Ref<CardTipsPopUp> CardTipsPopUp::instance_;

namespace {

using Self::PlayerPrefsSelfSelf;

void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.Get()) o->SetActive(on);
}

// Gives null for a null parent or a missing path, so lookups can be passed on without a check at
// each call.
engine::GameObject* Child(engine::GameObject* go, std::string_view path) {
    if (go == nullptr) return nullptr;
    engine::Transform* t = go->transform().Find(path);
    return t != nullptr ? &t->gameObject() : nullptr;
}

void SetText(const engine::Ref<engine::Text>& t, std::string value) {
    if (engine::Text* text = t.Get()) text->text = std::move(value);
}

// A range text and its line: the line hides when the table leaves the range empty.
void SetRange(const engine::Ref<engine::Text>& t, const std::string& value) {
    // It is the text's direct parent that is switched, so each range text has to sit right under
    // its line node.
    engine::Text* text = t.Get();
    if (text == nullptr) return;
    text->text = value;
    if (engine::Transform* line = text->transform().parent())
        line->gameObject().SetActive(!value.empty());
}

// An amount of 0 means an event without a value. "GemCost_BoxTime" with 12 sends
// "GemCost_BoxTime,12" to the first service and the bare number 12 to the second.
void Track(const std::string& event, int amount) {
    SorvoSdk::Instance().TrackEvent(event,
                                    amount != 0 ? event + "," + std::to_string(amount) : "");
    OzmiCloud::Instance().Statistics("", "", event, 0, amount);
}

// The cast truncates toward zero: 0.9 seconds past the end still gives 0, and the result turns
// negative one full second after it.
int64_t SecondsLeft() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               PlayerInfo::Instance().LastOpenCardDate() - DateUtil::UtcNow())
        .count();
}

// The box screen draws its slots from the profile, so it is told after a change made here; without
// a live screen nothing happens.
void RedrawSlots() {
    if (CardOpenScreen* s = CardOpenScreen::instance()) s->InitAllCardItem();
}

}  // namespace

// The price's currency picture: the goods sprite, or the plain coin or gem icon when the goods
// table has no picture for it.
std::string CardTipsPopUp::PriceIcon(XGlobal& x, PriceType priceType) {
    // Every price type other than gems is treated as coins.
    const bool gems = priceType == PriceType::gems;
    return rewardicons::OrFallback(
        x.GetGoodsSprite(GoodsType::Money, gems ? GoodsId::Gem : GoodsId::Coin),
        gems ? "GemIcon" : "CoinIcon", gems ? "gem price" : "coin price");
}

void CardTipsPopUp::Reflect(engine::FieldList<CardTipsPopUp>& f) {
    using C = CardTipsPopUp;
    ReflectBaseScreen(f);
    f("unlockObj", &C::unlockObj)("Opening", &C::Opening)("Other", &C::Other)("openobj", &C::openobj)(
        "videoObj", &C::videoObj)("gemObj", &C::gemObj)("BoxImage", &C::BoxImage)(
        "waitTime", &C::waitTime)("coinRangeText", &C::coinRangeText)(
        "allSymbolRangeText", &C::allSymbolRangeText)("purpleSymbolRangeText",
                                                      &C::purpleSymbolRangeText)(
        "goldSymbolRangeText", &C::goldSymbolRangeText)("openingcdprice", &C::openingcdprice)(
        "title", &C::title)("vipObj", &C::vipObj)("queueObj", &C::queueObj)(
        "label_vip", &C::label_vip)("label_novip", &C::label_novip);
    f("ShopBuy", &C::ShopBuy)("videoBuy", &C::videoBuy)("panel_1", &C::panel_1)(
        "ShopBuySprite", &C::ShopBuySprite)("bagPrice", &C::bagPrice);
}

void CardTipsPopUp::Awake() {
    // The first live popup stays the shared instance; a later one does not replace it.
    if (instance_.Get() == nullptr) instance_ = this;
    // A repeated Awake keeps the lookups and handlers made the first time instead of binding them
    // again.
    if (bound_) return;
    bound_ = true;
    if (engine::GameObject* t = Child(unlockObj.Get(), "Icon/time"))
        unlockboxTime_ = t->GetComponent<engine::Text>();
    if (engine::GameObject* t = Child(Other.Get(), "gem_open/numb"))
        other_gem_pay_ = t->GetComponent<engine::Text>();
    // A node absent from the layout simply gets no handler.
    auto bind = [this](engine::GameObject* o, std::string_view name, std::function<void()> op) {
        if (o != nullptr) BindButton(o->GetComponent<engine::Button>(), name, std::move(op));
    };
    // The start and open buttons share one handler, which tells them apart by curBoxOpenstate.
    bind(Child(unlockObj.Get(), "StartBtn"), "OnClickOpenCard", [this] { OnClickOpenCard(); });
    bind(Child(openobj.Get(), "OpenBtn"), "OnClickOpenCard", [this] { OnClickOpenCard(); });
    bind(gemObj.Get(), "OnClickOpeningCD", [this] { OnClickOpeningCD(); });
    bind(videoObj.Get(), "OnClickVideoBtn_byOpening", [this] { OnClickVideoBtn_byOpening(); });
    bind(Child(Other.Get(), "gem_open"), "OnClickUseMoney", [this] { OnClickUseMoney(); });
    bind(queueObj.Get(), "OnClickQueue", [this] { OnClickQueue(); });
    bind(vipObj.Get(), "OnClickShowVip", [this] { OnClickShowVip(); });
    bind(Child(&gameObject(), "Window/CloseBtn"), "OnClickClose", [this] { OnClickClose(); });
    bind(ShopBuy.Get(), "OnClickBuyShop", [this] { OnClickBuyShop(); });
    bind(videoBuy.Get(), "OnClickVideoBuy", [this] { OnClickVideoBuy(); });
}

void CardTipsPopUp::ShowBoxPicture() {
    // One picture per box kind under the box node; a kind without its own picture keeps the
    // one shown last.
    const char* shown = nullptr;
    switch (curCardBagType) {
        case CardBagType::CardBagBuleSymbol: shown = "Video"; break;
        case CardBagType::CardBagPurpleSymbol: shown = "Purple"; break;
        case CardBagType::CardBagOrangeSymbol: shown = "Gold"; break;
        case CardBagType::BoxBagNormal: shown = "Normal"; break;
        case CardBagType::BoxBagRare: shown = "Rare"; break;
        // Leaving here also keeps the comparison below from building a string view out of a null
        // pointer.
        default: return;
    }
    // Wrapping the name in a string view compares characters; two plain literals would be compared
    // by address.
    if (engine::GameObject* box = BoxImage.Get())
        for (const char* name : {"Video", "Purple", "Gold", "Normal", "Rare"})
            if (engine::GameObject* g = Child(box, name))
                g->SetActive(std::string_view(name) == shown);
}

void CardTipsPopUp::Show() {
    UIBaseScreen::Show();
    ShowBoxPicture();
    const BagCountData* row = BoxBags::Get(curCardBagType);
    if (row == nullptr)
        GlobalInit::Log("CardTipsPopUp: the box-bag table has no row for " +
                        std::string(engine::EnumName(curCardBagType)));
    // The price fields are filled before the layout is chosen, because the shop layout and
    // OnClickBuyShop use them. Without a table row they become 0 coins.
    curBuyPriceType = row != nullptr ? row->buyOnePriceType : PriceType::coins;
    curBagPrice = row != nullptr ? row->buyOnePriceNum : 0;
    UIScreenController* c = UIScreenController::InstanceOrNull();
    // Decided anew at each showing. While it is true, Update leaves the countdown alone, since no
    // slot is involved.
    IsInshop = c != nullptr && c->GetCurrentPopupName_notenough() == "ShopPopup";
    if (IsInshop)
        FreshUIFromShop(curBagPrice, curBuyPriceType);
    else
        FreshUI();
    if (row != nullptr) {
        SetText(coinRangeText, row->coinRange);
        SetText(allSymbolRangeText, row->allSymbolRange);
        SetRange(purpleSymbolRangeText, row->purpleSymbolRange);
        SetRange(goldSymbolRangeText, row->goldSymbolRange);
        SetText(bagPrice, std::to_string(curBagPrice));
        // The row's name is a language key, not display text, so the title is set through its
        // language component; a title without one keeps its text.
        if (engine::Text* t = title.Get())
            if (auto* label = t->GetComponent<LanguageLocal>()) {
                label->languageKey = row->name;
                label->ReplaceText(row->name, "");
            }
    }
}

void CardTipsPopUp::Hide() {
    UIBaseScreen::Hide();
}

void CardTipsPopUp::FreshUIFromShop(int price, PriceType priceType) {
    // Drops the state left by an earlier slot showing, on which Update and the handlers branch.
    curBoxOpenstate = BoxOpenState::NO_Card;
    for (const engine::Ref<engine::GameObject>* g :
         {&panel_1, &unlockObj, &Opening, &Other, &videoObj, &gemObj, &openobj, &vipObj, &queueObj,
          &label_vip, &label_novip})
        SetActive(*g, false);
    if (priceType == PriceType::gems || priceType == PriceType::coins)
        if (engine::Image* icon = ShopBuySprite.Get())
            if (XGlobal* x = XGlobal::instance())
                icon->sprite = PriceIcon(*x, priceType);
    // The two buttons exclude each other: a price of 50 shows the buy button, a price of 0 the
    // video button.
    SetActive(ShopBuy, price != 0);
    SetActive(videoBuy, price == 0);
}

// Rereads everything from the profile and switches each slot panel explicitly on or off, so it can
// be called after any state change without traces of the former state.
void CardTipsPopUp::FreshUI() {
    SetActive(ShopBuy, false);
    SetActive(videoBuy, false);
    SetActive(panel_1, false);
    PlayerInfo& p = PlayerInfo::Instance();
    const BoxOpenState s = p.GetBoxState(openCardIndex);
    const bool counting = p.IsBoxInCD();
    // The same flag and kind feed the cooldown text, the video offer and the waiting price, which
    // keeps the three in step for one box.
    const bool first = p.GetFirstBoxState(openCardIndex) == 1;
    const int kind = p.GetBoxType(openCardIndex);
    curBoxOpenstate = s;
    // A waiting box can be started only while nothing counts down. If another box is counting, the
    // same state leads to the Other panel and its gem price instead.
    SetActive(unlockObj, s == BoxOpenState::Has_Card_Unlock && !counting);
    if (unlockboxTime_ != nullptr) unlockboxTime_->text = boxes::CooldownText(first, kind);
    SetActive(Opening, s == BoxOpenState::Has_Card_CD);
    const bool video = boxes::OffersVideoSkip(first, kind,
                                              PlayerPrefsSelfSelf::GetInt("NORMALBOXDAYTIMES", 0),
                                              SorvoSdk::Instance().HasRewardAd());
    // A counting box offers the video or the gem button, not both, as the two lines use the same
    // flag with opposite sense.
    SetActive(videoObj, s == BoxOpenState::Has_Card_CD && video);
    SetActive(gemObj, s == BoxOpenState::Has_Card_CD && !video);
    if (s == BoxOpenState::Has_Card_CD && video &&
        SorvoSdk::Instance().HasRewardAd(XGlobal::rewardVideoTag))
        Track("Video_BoxLineup_Show", 0);
    const bool other = s == BoxOpenState::Has_Card_Auto ||
                       (s == BoxOpenState::Has_Card_Unlock && counting);
    SetActive(Other, other);
    if (other) {
        // Kept in a member because OnClickUseMoney charges this number, so the player pays what
        // the button shows.
        otheropenprice = boxes::WaitingGemPrice(first, kind);
        if (other_gem_pay_ != nullptr) other_gem_pay_->text = std::to_string(otheropenprice);
    }
    SetActive(openobj, s == BoxOpenState::Has_Card_Open);
    // Subscribers queue a waiting box behind the counting one; others are shown the offer.
    SetActive(label_novip, !LocalDB::subscribed);
    SetActive(vipObj, !LocalDB::subscribed);
    SetActive(label_vip, LocalDB::subscribed);
    SetActive(queueObj,
              LocalDB::subscribed && p.HasBoxIsCD() && s == BoxOpenState::Has_Card_Unlock);
    // Fills in time and price now instead of on the next frame. If the countdown has already run
    // out, Update marks the box open and calls FreshUI once more; that inner pass reads
    // Has_Card_Open, so its own Update returns at once and the nesting ends.
    Update();
}

void CardTipsPopUp::Update() {
    if (!isActive() || IsInshop || curBoxOpenstate != BoxOpenState::Has_Card_CD) return;
    const int64_t left = SecondsLeft();
    // The popup itself moves an expired box to ready. The state is stored first, since FreshUI and
    // the slot redraw both read it back from the profile.
    if (left < 0) {
        PlayerInfo::Instance().SetBoxState(openCardIndex, BoxOpenState::Has_Card_Open);
        FreshUI();
        RedrawSlots();
        return;
    }
    // The formatter is given milliseconds: 90 seconds go in as 90000.
    SetText(waitTime, XUtils::Tools::convertToHourTime(left * 1000));
    // The price follows the time left on each frame and is stored so that OnClickOpeningCD charges
    // the figure on screen.
    openingcdpriceval = boxes::CountingGemPrice(left);
    SetText(openingcdprice, std::to_string(openingcdpriceval));
}

void CardTipsPopUp::Close() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup(&gameObject());
    RedrawSlots();
}

void CardTipsPopUp::OpenSlotNow() {
    // The box's goods are drawn and credited first; the slot empties with them.
    curBoxOpenstate = BoxOpenState::NO_Card;
    // Closing comes before opening, so that the card popup is not pushed on top of this one. The
    // redraw inside Close still finds the box in its slot, hence the second redraw after the
    // opening.
    Close();
    OpenSymbolCardPopUp::OpenSlotBox(openCardIndex);
    RedrawSlots();
}

// Handles three cases in order: a ready box is opened, an early tutorial box is made ready, and
// any other box starts its countdown.
void CardTipsPopUp::OnClickOpenCard() {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    PlayerInfo& p = PlayerInfo::Instance();
    if (curBoxOpenstate == BoxOpenState::Has_Card_Open) {
        OpenSlotNow();
        return;
    }
    const int step = LocalDB::GetTutorialStep();
    if (step < 16) {
        // The tutorial's box is ready at once.
        p.SetBoxState(openCardIndex, BoxOpenState::Has_Card_Open);
        p.ResetLastOpenCardDate(0);
        // The box is made ready but not opened here; the player opens it with a further tap on the
        // slot.
        FreshUI();
        Close();
        return;
    }
    // From step 19 on, a countdown needs the server time; without it the slot stays as it was and
    // a tip appears. Steps 16 to 18 pass without this check.
    if (step >= 19 && !LocalDB::getAppStartServiceTime) {
        TipManager::ShowTip(TipManager::TipMode::NetError);
        return;
    }
    const bool first = p.GetFirstBoxState(openCardIndex) == 1;
    // State and end time change together. A counting state with an old end time would make Update
    // take the box for finished.
    p.SetBoxState(openCardIndex, BoxOpenState::Has_Card_CD);
    p.ResetLastOpenCardDate(boxes::CooldownHours(first, p.GetBoxType(openCardIndex)));
    PlayerInfo::SaveCreditedGoods();  // the countdown's end survives a restart
    Close();
}

void CardTipsPopUp::OnClickVideoBtn_byOpening() {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    Track("Video_BoxLineup_Click", 0);
    XGlobal* x = XGlobal::instance();
    if (x == nullptr) return;
    // The video ends later, when the popup may be gone, so the callback holds a reference and
    // tests it. Without the popup the skip is still counted and the wait still ended, but the box
    // is not opened from here.
    x->ShowRewardAd([ref = engine::Ref<CardTipsPopUp>(this)] {
        AddNormalboxtimes();
        PlayerInfo& p = PlayerInfo::Instance();
        // An end time one minute in the past finishes the wait: at 12:00 it becomes 11:59, and
        // SecondsLeft gives about -60 when both clocks agree.
        p.LastOpenCardDate(PlayerInfo::AppStartToNowServiceTime() - std::chrono::minutes(1));
        if (CardTipsPopUp* popup = ref.Get()) popup->OpenSlotNow();
    });
}

void CardTipsPopUp::OnClickOpeningCD() {
    GemSkip(openingcdpriceval, true);
}

void CardTipsPopUp::OnClickUseMoney() {
    GemSkip(otheropenprice, false);
}

// The flag `counting` selects just the tracked event. Whether the countdown is ended depends on
// the popup's state when the purchase succeeds.
void CardTipsPopUp::GemSkip(int price, bool counting) {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    XGlobal* x = XGlobal::instance();
    if (x == nullptr) return;
    x->DoBuy(
        PriceType::gems, price,
        [ref = engine::Ref<CardTipsPopUp>(this), price, counting] {
            CardTipsPopUp* popup = ref.Get();
            // LastOpenCardDate takes no slot, so there is a single end time. When a waiting or
            // queued box is bought open, that time belongs to another box and must stay untouched.
            if (popup != nullptr && popup->curBoxOpenstate == BoxOpenState::Has_Card_CD)
                PlayerInfo::Instance().LastOpenCardDate(PlayerInfo::AppStartToNowServiceTime() -
                                                        std::chrono::minutes(1));
            // Sent after payment with the captured price, because openingcdpriceval may have
            // changed since the tap.
            Track(counting ? "GemCost_BoxTime" : "GemCost_BoxLineup", price);
            if (popup != nullptr) popup->OpenSlotNow();
        },
        [] { BuyFailed(); });
}

void CardTipsPopUp::BuyFailed() {
    // Too little money: this popup and the one under it close, and the request for the shop is
    // served with the not-enough-money popup.
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) {
        // Both closes have to precede the push, or they would take away the popup just requested.
        c->ClosePopup();
        c->ClosePopup();
        c->PushPopup("ShopPopup");
    }
}

// Static and given the kind as an argument, so that a purchase or video callback can use it after
// the popup is gone.
void CardTipsPopUp::OpenBox(CardBagType type) {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    if (!OpenSymbolCardPopUp::OpenBoxPop(type))
        GlobalInit::Log("CardTipsPopUp: nothing came out of a box " +
                        std::string(engine::EnumName(type)));
}

void CardTipsPopUp::AddNormalboxtimes() {
    // A missing entry counts as 0, so the first skip stores 1. FreshUI passes this count to the
    // rule that decides whether a video is offered.
    PlayerPrefsSelfSelf::SetInt("NORMALBOXDAYTIMES",
                                PlayerPrefsSelfSelf::GetInt("NORMALBOXDAYTIMES", 0) + 1);
}

void CardTipsPopUp::OnClickBuyShop() {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    XGlobal* x = XGlobal::instance();
    if (x == nullptr) return;
    // Copied before the purchase starts, as the static field may be set for another box before the
    // callback runs.
    const CardBagType type = curCardBagType;
    x->DoBuy(
        curBuyPriceType, curBagPrice,
        [ref = engine::Ref<CardTipsPopUp>(this), type] {
            if (CardTipsPopUp* popup = ref.Get()) popup->Close();
            OpenBox(type);
            // Both amounts are written here and not taken from curBagPrice, so a price change in
            // the box-bag table does not reach these events.
            if (type == CardBagType::CardBagPurpleSymbol) Track("CoinCost_chip", 5000);
            if (type == CardBagType::CardBagOrangeSymbol) Track("GemCost_chip", 50);
        },
        [] { BuyFailed(); });
}

void CardTipsPopUp::OnClickVideoBuy() {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    // Counts the tap, whether or not the video is watched to its end.
    Track("Video_FreeboxShop_Click", 0);
    XGlobal* x = XGlobal::instance();
    if (x == nullptr) return;
    const CardBagType type = curCardBagType;
    x->ShowRewardAd([ref = engine::Ref<CardTipsPopUp>(this), type] {
        if (CardTipsPopUp* popup = ref.Get()) popup->Close();
        OpenBox(type);
    });
}

void CardTipsPopUp::OnClickVideoBtn() {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    XGlobal* x = XGlobal::instance();
    if (x == nullptr) return;
    x->ShowRewardAd([ref = engine::Ref<CardTipsPopUp>(this)] {
        PlayerInfo::Instance().LastOpenCardDate(PlayerInfo::AppStartToNowServiceTime() -
                                                std::chrono::minutes(1));
        if (CardTipsPopUp* popup = ref.Get()) popup->OpenSlotNow();
    });
}

void CardTipsPopUp::OnClickQueue() {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    // One box waits in the queue at a time: an earlier queued box goes back to waiting.
    PlayerInfo& p = PlayerInfo::Instance();
    // Clearing has to come first; after the next line it would also clear the box just queued.
    p.ClearAutoBox();
    p.SetBoxState(openCardIndex, BoxOpenState::Has_Card_Auto);
    PlayerInfo::SaveCreditedGoods();
    // The popup stays open and now shows the Other panel, where the queued box can be opened with
    // gems.
    FreshUI();
    RedrawSlots();
}

void CardTipsPopUp::OnClickShowVip() {
    // Up to tutorial step 17 the tap does nothing, so the subscription popup cannot interrupt the
    // guided steps.
    if (!GlobalInit::ShowNoNetWorkGetPopup() || LocalDB::GetTutorialStep() <= 17) return;
    Close();
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup("SubscribePopup");
}

void CardTipsPopUp::OnClickClose() {
    Close();
}
