/*
 * Draws the box screen and handles its taps: the timed box slots, and a shop row whose bags open
 * for free, by video, for coins, for gems or with keys. Box state lives in the profile and key
 * counts in the stored preferences; InitAllCardItem redraws the widgets from both and tells each
 * slot whether any box is counting down. A counting slot then updates itself every frame and turns
 * ready on its own, and the screen does the same for the free bag's wait. Slot and shop taps pass
 * a network check before changing anything, and bags are opened through OpenSymbolCardPopUp.
 */
#include "rewards/boxes/CardOpenScreen.h"

#include <chrono>
#include <string>

#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "core/XUtilsTools.h"
#include "definitions/BoxBags.h"
#include "definitions/XGlobal.h"
#include "engine/Animation.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "profile/DateUtil.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "core/DelayInvoke.h"
#include "rewards/boxes/BoxRules.h"
#include "rewards/boxes/CardTipsPopUp.h"
#include "rewards/boxes/OpenSymbolCardPopUp.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainButtomButtonCtrl.h"

engine::Ref<CardOpenScreen> CardOpenScreen::instance_;

namespace {

using Self::PlayerPrefsSelfSelf;

void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.Get()) o->SetActive(on);
}

void SetActive(engine::GameObject* g, bool on) {
    if (g != nullptr) g->SetActive(on);
}

// Accepts a null parent and returns null for a missing path, so callers can look up children of
// widgets that may not be bound.
engine::GameObject* Child(engine::GameObject* go, std::string_view path) {
    if (go == nullptr) return nullptr;
    engine::Transform* t = go->transform().Find(path);
    return t != nullptr ? &t->gameObject() : nullptr;
}

void SetText(const engine::Ref<engine::Text>& t, std::string value) {
    if (engine::Text* text = t.Get()) text->text = std::move(value);
}

// Sends the event to both analytics services. With an amount the first one gets text such as
// "CoinCost_chip,5000"; with 0 it gets an empty text.
void Track(const std::string& event, int amount) {
    SorvoSdk::Instance().TrackEvent(event,
                                    amount != 0 ? event + "," + std::to_string(amount) : "");
    OzmiCloud::Instance().Statistics("", "", event, 0, amount);
}

// The cast drops fractions towards zero, so half a second past the end still gives 0. Callers test
// for a negative value, which therefore needs a whole second past the end.
int64_t SecondsUntil(PlayerInfo::Date end) {
    return std::chrono::duration_cast<std::chrono::seconds>(end - DateUtil::UtcNow()).count();
}

}  // namespace

// ---------------------------------------------------------------- one slot

void CardOpenItem::Reflect(engine::FieldList<CardOpenItem>& f) {
    using C = CardOpenItem;
    f("curCardIndex", &C::curCardIndex)("has_box", &C::has_box)("no_box", &C::no_box)(
        "box_no_open", &C::box_no_open)("box_no_open_lock", &C::box_no_open_lock)(
        "box_queue", &C::box_queue)("box_cd", &C::box_cd)("box_open", &C::box_open)(
        "box_Mesh", &C::box_Mesh)("video_obj", &C::video_obj)("gem_obj", &C::gem_obj)(
        "waitTime", &C::waitTime)("boxcdprice", &C::boxcdprice);
}

void CardOpenItem::Awake() {
    Lookup();
}

void CardOpenItem::Lookup() {
    // Runs once, from whichever comes first: Awake, or a redraw by the screen before this slot has
    // been woken.
    if (looked_) return;
    looked_ = true;
    unlock_btn_ = Child(box_no_open.Get(), "unlock_button");
    boxTimeNeed_ = Child(box_no_open.Get(), "time_need");
    boxfree_ = Child(box_Mesh.Get(), "box_free");
    boxnormal_ = Child(box_Mesh.Get(), "box_normal");
}

bool CardOpenItem::GetItemVideo() const {
    const PlayerInfo& p = PlayerInfo::Instance();
    return boxes::OffersVideoSkip(p.GetFirstBoxState(curCardIndex) == 1,
                                  p.GetBoxType(curCardIndex),
                                  PlayerPrefsSelfSelf::GetInt("NORMALBOXDAYTIMES", 0),
                                  SorvoSdk::Instance().HasRewardAd());
}

// Redraws the whole slot from the profile. hasotherCD says that some box is counting down, which
// may be this very one, so the lock below has to exclude the counting state itself.
void CardOpenItem::ShowUIItemState(bool hasotherCD) {
    Lookup();
    const PlayerInfo& p = PlayerInfo::Instance();
    const BoxOpenState s = p.GetBoxState(curCardIndex);
    const int kind = p.GetBoxType(curCardIndex);
    const bool first = p.GetFirstBoxState(curCardIndex) == 1;
    curBoxOpenstate = s;
    SetActive(no_box, s == BoxOpenState::NO_Card);
    SetActive(has_box, s != BoxOpenState::NO_Card);
    SetActive(box_no_open, s == BoxOpenState::Has_Card_Unlock);
    // While slot 0 counts down, a waiting box in slot 1 shows its lock and loses its unlock
    // button; slot 0 gets no lock.
    SetActive(box_no_open_lock, s != BoxOpenState::NO_Card && hasotherCD &&
                                    s != BoxOpenState::Has_Card_CD);
    SetActive(unlock_btn_, s == BoxOpenState::NO_Card || !hasotherCD);
    if (boxTimeNeed_ != nullptr)
        if (auto* label = boxTimeNeed_->GetComponent<LanguageLocal>()) {
            const boxes::SlotLabel l = boxes::CooldownLabel(first, kind);
            // First boxes and later ones use different texts (minutes or hours), so the key is
            // changed along with the value; a first rare box gets "Text_Time_Min" with "4".
            label->languageKey = l.key;
            label->ReplaceText(l.key, l.value);
        }
    SetActive(box_cd, s == BoxOpenState::Has_Card_CD);
    if (engine::Text* t = waitTime.Get()) t->gameObject().SetActive(s == BoxOpenState::Has_Card_CD);
    SetActive(box_open, s == BoxOpenState::Has_Card_Open);
    SetActive(box_queue, s == BoxOpenState::Has_Card_Auto);
    // Video and gems exclude each other. Whether a video is loaded is read at this redraw, not
    // followed between redraws.
    const bool video = GetItemVideo();
    SetActive(video_obj, video);
    SetActive(gem_obj, !video);
    if (boxfree_ != nullptr && boxnormal_ != nullptr) {
        boxfree_->SetActive(kind == boxes::kNormalBox);
        boxnormal_->SetActive(kind == boxes::kRareBox);
    }
    if (engine::GameObject* mesh = box_Mesh.Get()) {
        const float y = s == BoxOpenState::Has_Card_CD     ? 25.0f
                        : s == BoxOpenState::Has_Card_Open ? 20.0f
                                                           : 0.0f;
        mesh->transform().SetLocalPosition({0, y, 0});
    }
    // The animation plays on entering the countdown, not on each redraw during it. That is why the
    // last state is stored after this test.
    if (s == BoxOpenState::Has_Card_CD && lastBoxOpenstste != BoxOpenState::Has_Card_CD)
        if (engine::Text* t = waitTime.Get())
            if (engine::Transform* parent = t->transform().parent())
                if (auto* anim = parent->gameObject().GetComponent<engine::Animation>())
                    anim->Play("time_scale");
    lastBoxOpenstste = s;
    // Fills in the time and price at once instead of showing old text until the next frame. If the
    // time is already up, this call makes the slot ready and redraws it; the nested call then
    // returns at its first line.
    Update();
}

void CardOpenItem::Update() {
    if (curBoxOpenstate != BoxOpenState::Has_Card_CD) return;
    // The countdown runs on the device's UTC clock: a game that never reaches its server (the
    // headless host, a device offline) still sees its boxes become ready. The server time only
    // guards starting a countdown after the tutorial (the tips popup).
    PlayerInfo& p = PlayerInfo::Instance();
    // The profile gives this end time without a slot index, so the code relies on one box counting
    // down at a time.
    const int64_t left = SecondsUntil(p.LastOpenCardDate());
    if (left < 0) {
        p.SetBoxState(curCardIndex, BoxOpenState::Has_Card_Open);
        // The countdown that has just ended was this slot's own, so it is drawn as if no box were
        // counting.
        ShowUIItemState(false);
        return;
    }
    // The formatter takes milliseconds.
    SetText(waitTime, XUtils::Tools::convertToHourTime(left * 1000));
    // The price falls as time passes: 5400 s left cost 4 gems, 5399 s cost 3.
    SetText(boxcdprice, std::to_string(boxes::CountingGemPrice(left)));
}

// A ready box opens directly; a box in any other filled state leads to the tips popup.
void CardOpenItem::OnClickOpenCardBtn() {
    PlayerInfo& p = PlayerInfo::Instance();
    const BoxOpenState s = p.GetBoxState(curCardIndex);
    if (s == BoxOpenState::NO_Card) return;
    // A false result ends the tap before any state has changed.
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    // Set before the popup is shown, because the popup call below passes the bag type but not the
    // slot.
    CardTipsPopUp::openCardIndex = curCardIndex;
    const CardBagType type = boxes::BoxBagTypeOfKind(p.GetBoxType(curCardIndex));
    if (s == BoxOpenState::Has_Card_Open) {
        // The box's goods are drawn and credited before its slot is emptied.
        OpenSymbolCardPopUp::OpenSlotBox(curCardIndex);
        // Opening the box completes the tutorial's box steps. Moving to 16 leaves the range 13 to
        // 15 in which RefreshTutorialStep shows its hand; a later step is never set back.
        if (LocalDB::GetTutorialStep() <= 15) LocalDB::UpdateTutorialStep(16);
        if (CardOpenScreen* screen = CardOpenScreen::instance()) {
            screen->CloseTurtorial();
            // Redrawn after the opening, when the slot is already empty.
            screen->InitAllCardItem();
        }
        return;
    }
    if (UIScreenController* c = UIScreenController::InstanceOrNull())
        c->CardTipsPopupShow(engine::EnumInt(type));
}

// ---------------------------------------------------------------- the screen

void CardOpenScreen::Reflect(engine::FieldList<CardOpenScreen>& f) {
    using C = CardOpenScreen;
    ReflectBaseScreen(f);
    f("cardOpenItems", &C::cardOpenItems)("TutorialMask", &C::TutorialMask)("freeBlue", &C::freeBlue)(
        "freePurple", &C::freePurple)("sliveBlue", &C::sliveBlue)("slivePurple", &C::slivePurple)(
        "sliveGold", &C::sliveGold)("goldBlue", &C::goldBlue)("goldPurple", &C::goldPurple)(
        "goldGold", &C::goldGold)("FirstVideoBtn", &C::FirstVideoBtn)("FirstTimeCD", &C::FirstTimeCD)(
        "Free_btn", &C::Free_btn)("box_1_Coin", &C::box_1_Coin)("box_1_Key", &C::box_1_Key)(
        "box_1_KeyNum", &C::box_1_KeyNum)("box_2_Coin", &C::box_2_Coin)("box_2_Key", &C::box_2_Key)(
        "box_2_KeyNum", &C::box_2_KeyNum)("cardItems", &C::cardItems);
}

void CardOpenScreen::Awake() {
    // The first screen to wake stays the shared instance as long as it exists.
    if (instance_.Get() == nullptr) instance_ = this;
    // Keeps a repeated Awake from binding the buttons again.
    if (bound_) return;
    bound_ = true;
    // The missing key marks a player who has not yet taken the very first free bag;
    // OpenShopBox_firstFree writes it.
    IsFirstBoxUI = !PlayerPrefsSelfSelf::HasKey("FirstBoxUI");
    noBoxTips_ = Child(&gameObject(), "Card_void/no_box_tips");
    for (const engine::Ref<CardOpenItem>& ref : cardOpenItems)
        if (CardOpenItem* item = ref.Get())
            BindButton(item->gameObject().GetComponent<engine::Button>(), "OnClickOpenCardBtn",
                       [r = engine::Ref<CardOpenItem>(item)] {
                           if (CardOpenItem* i = r.Get()) i->OnClickOpenCardBtn();
                       });
    // Skips widgets the layout does not supply, so one absent button does not stop the others from
    // being bound.
    auto bind = [this](const engine::Ref<engine::GameObject>& g, std::string_view name,
                       std::function<void()> op) {
        if (engine::GameObject* o = g.Get())
            BindButton(o->GetComponent<engine::Button>(), name, std::move(op));
    };
    for (const engine::Ref<UICardItem>& ref : cardItems)
        if (UICardItem* item = ref.Get()) {
            engine::Ref<UICardItem> r(item);
            bind(item->BuyOneBtn, "OnBuyOneCard", [r] {
                if (UICardItem* i = r.Get()) i->OnBuy(1);
            });
            bind(item->BuyTenBtn, "OnBuyTenCard", [r] {
                if (UICardItem* i = r.Get()) i->OnBuy(10);
            });
        }
    bind(Free_btn, "OpenShopBox_firstFree", [this] { OpenShopBox_firstFree(); });
    bind(FirstVideoBtn, "OpenShopBox_first", [this] { OpenShopBox_first(); });
    bind(box_1_Coin, "OpenShopBox_sceond", [this] { OpenShopBox_sceond(); });
    bind(box_1_Key, "OpenShopBox_sceond_ByKey", [this] { OpenShopBox_sceond_ByKey(); });
    bind(box_2_Coin, "OpenShopBox_third", [this] { OpenShopBox_third(); });
    bind(box_2_Key, "OpenShopBox_third_ByKey", [this] { OpenShopBox_third_ByKey(); });
}

void CardOpenScreen::Show() {
    UIBaseScreen::Show();
    InitAllCardItem();
    // Clears the bottom bar's moving flag 0.4 s after the screen is shown; the bar is looked up
    // when the timer fires, not now.
    DelayInvoke::delayDo(
        [] {
            if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance()) bar->isInMove = false;
        },
        0.4f, false);
    RefreshTutorialStep();
    ShowRanges();
    CheckNewDay();
    // Must come before FreshFirstBoxUI, which sends the show event while this is false. The result
    // is at most one event per Show for the waiting free bag.
    sendFreeShowTrack = false;
    FreshFirstBoxUI();
    if (!LocalDB::getAppStartServiceTime) LocalDB::RequestTimeServer(0);
}

// Repeats the redraws of Show for a return from a popup, such as after opening a box, but leaves
// sendFreeShowTrack alone, so coming back does not report the free bag again.
void CardOpenScreen::GainFocus() {
    UIBaseScreen::GainFocus();
    InitAllCardItem();
    RefreshTutorialStep();
    CheckNewDay();
    if (!LocalDB::getAppStartServiceTime) LocalDB::RequestTimeServer(0);
}

void CardOpenScreen::Hide() {
    UIBaseScreen::Hide();
    LocalDB::CloseBoxPopup = true;
}

void CardOpenScreen::OnBack() {
    // Back does nothing up to tutorial step 17, which keeps the player on this screen during the
    // guided steps.
    if (LocalDB::GetTutorialStep() > 17)
        if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance()) bar->OnClickButtonByIndex(2);
}

void CardOpenScreen::Update() {
    // Keeps the free bag's countdown running; the slots have an Update of their own.
    if (isActive()) FreshFirstBoxUI();
}

void CardOpenScreen::InitAllCardItem() {
    const PlayerInfo& p = PlayerInfo::Instance();
    // Read once for all slots, since each slot's lock and unlock button depend on the others.
    const bool hasotherCD = p.IsBoxInCD();
    for (const engine::Ref<CardOpenItem>& ref : cardOpenItems)
        if (CardOpenItem* item = ref.Get()) item->ShowUIItemState(hasotherCD);
    SetActive(noBoxTips_, p.IsBoxEmpty());
    for (const engine::Ref<UICardItem>& ref : cardItems)
        if (UICardItem* item = ref.Get()) item->refreshAllBtn();
    const int vipKeys = PlayerPrefsSelfSelf::GetInt("VipBoxKeyNum", 0);
    const int legendKeys = PlayerPrefsSelfSelf::GetInt("LegendBoxKeyNum", 0);
    // A key takes precedence over the price: with 0 keys the coin button shows, with 2 the key
    // button shows with "X2". The gem bag's row below works the same way.
    SetActive(box_1_Coin, vipKeys < 1);
    SetActive(box_1_Key, vipKeys > 0);
    SetText(box_1_KeyNum, std::string(1, 'X') += std::to_string(vipKeys));
    SetActive(box_2_Coin, legendKeys < 1);
    SetActive(box_2_Key, legendKeys > 0);
    SetText(box_2_KeyNum, std::string(1, 'X') += std::to_string(legendKeys));
}

// Gives a subscriber one key on the first check of a new local day. Missed days are not made up:
// after five days away the count still rises by 1.
void CardOpenScreen::CheckNewDay() {
    if (LocalDB::subscribed) {
        const CalendarDate today = DateUtil::LocalToday();
        if (boxes::IsNewVipKeyDay(PlayerPrefsSelfSelf::GetString("LastGetBoxKeyDate", "0,0"),
                                  today.year, today.dayOfYear)) {
            // The day is stored together with the new count, so the checks made by Show and
            // GainFocus later that day add nothing.
            PlayerPrefsSelfSelf::SetString("LastGetBoxKeyDate",
                                           boxes::VipKeyDayText(today.year, today.dayOfYear));
            PlayerPrefsSelfSelf::SetInt("VipBoxKeyNum",
                                        PlayerPrefsSelfSelf::GetInt("VipBoxKeyNum", 0) + 1);
            PlayerPrefsSelfSelf::Save();
        }
    }
    InitAllCardItem();  // the key rows, for every player
}

// Fills the symbol ranges of the three shop bags. The member pointer picks the column, and a bag
// without a table row yields an empty text, which hides the line just as an empty cell does.
void CardOpenScreen::ShowRanges() {
    auto range = [](CardBagType type, std::string BagCountData::*field) {
        const BagCountData* row = BoxBags::Get(type);
        return row != nullptr ? row->*field : std::string();
    };
    // A range the table leaves empty hides its line.
    auto SetRange = [](const engine::Ref<engine::Text>& t, std::string value) {
        engine::Text* text = t.Get();
        if (text == nullptr) return;
        // The text's parent is switched, so whatever else stands in that line disappears with it.
        if (engine::Transform* line = text->transform().parent())
            line->gameObject().SetActive(!value.empty());
        text->text = std::move(value);
    };
    SetRange(freeBlue, range(CardBagType::CardBagBuleSymbol, &BagCountData::buleSymbolRange));
    SetRange(freePurple, range(CardBagType::CardBagBuleSymbol, &BagCountData::purpleSymbolRange));
    SetRange(sliveBlue, range(CardBagType::CardBagPurpleSymbol, &BagCountData::buleSymbolRange));
    SetRange(slivePurple, range(CardBagType::CardBagPurpleSymbol, &BagCountData::purpleSymbolRange));
    SetRange(sliveGold, range(CardBagType::CardBagPurpleSymbol, &BagCountData::goldSymbolRange));
    SetRange(goldBlue, range(CardBagType::CardBagOrangeSymbol, &BagCountData::buleSymbolRange));
    SetRange(goldPurple, range(CardBagType::CardBagOrangeSymbol, &BagCountData::purpleSymbolRange));
    SetRange(goldGold, range(CardBagType::CardBagOrangeSymbol, &BagCountData::goldSymbolRange));
}

void CardOpenScreen::RefreshTutorialStep() {
    SetActive(TutorialMask, false);
    // This copy keeps the value from before the update below. At step 13 the stored step becomes
    // 15, while the rest of the method still works with 13, which is inside the range as well.
    const int step = LocalDB::GetTutorialStep();
    if (step >= 13 && step <= 15) {
        SetActive(TutorialMask, true);
        if (step < 15) LocalDB::UpdateTutorialStep(15);
    }
    if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance()) bar->RefreshToturailStep();
    engine::GameObject* slot0 =
        cardOpenItems.empty() || cardOpenItems[0].Get() == nullptr
            ? nullptr
            : &cardOpenItems[0].Get()->gameObject();
    if (slot0 == nullptr) return;
    if (step >= 13 && step <= 15) {
        // The hand points at the first slot, so the tutorial relies on its box being there.
        if (ScreenServices::showTutorialHand)
            ScreenServices::showTutorialHand(slot0->transform().position(), "Dir_right", slot0);
    } else {
        // Outside the guided steps a hand left over from an earlier visit is removed.
        CloseTurtorial();
    }
}

void CardOpenScreen::CloseTurtorial() {
    if (cardOpenItems.empty() || cardOpenItems[0].Get() == nullptr) return;
    if (ScreenServices::closeTutorialHand)
        ScreenServices::closeTutorialHand(&cardOpenItems[0].Get()->gameObject());
}

// Switches between three views: the first free bag with no wait, a free bag whose wait is over,
// and the video button with the time left. Called every frame while the screen is active, so it
// has to stay cheap and repeatable.
void CardOpenScreen::FreshFirstBoxUI() {
    if (IsFirstBoxUI) {
        SetActive(Free_btn, true);
        SetActive(FirstVideoBtn, false);
        if (engine::Text* t = FirstTimeCD.Get()) t->gameObject().SetActive(false);
        return;
    }
    const int64_t left = SecondsUntil(PlayerInfo::Instance().LastFirstOpenBoxDate());
    const bool free = left < 0;
    SetActive(Free_btn, free);
    SetActive(FirstVideoBtn, !free);
    if (engine::Text* t = FirstTimeCD.Get()) {
        t->gameObject().SetActive(!free);
        if (!free) t->text = XUtils::Tools::convertToHourTime(left * 1000);
    }
    // The flag limits this to one event, although the method runs each frame.
    if (!free && !sendFreeShowTrack) {
        sendFreeShowTrack = true;
        Track("Video_Freebox_Show", 0);
    }
}

// ---------------------------------------------------------------- the shop row

void CardOpenScreen::OpenShopBox_firstFree() {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    // The date is reset and the first-time flag cleared before the final FreshFirstBoxUI, which
    // then draws from the new date instead of the first-time view.
    PlayerInfo::Instance().ResetFirstOpenBoxDate(4);
    IsFirstBoxUI = false;
    PlayerPrefsSelfSelf::SetInt("FirstBoxUI", 1);
    OpenSymbolCardPopUp::OpenBoxPop(CardBagType::CardBagBuleSymbol);
    FreshFirstBoxUI();
}

void CardOpenScreen::OpenShopBox_first() {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    Track("Video_Freebox_Click", 0);
    // The bag opens from the ad's callback, not from the tap, and the free bag's date is left
    // unchanged.
    if (XGlobal* x = XGlobal::instance())
        x->ShowRewardAd([] { OpenSymbolCardPopUp::OpenBoxPop(CardBagType::CardBagBuleSymbol); });
}

void CardOpenScreen::OpenShopBox_sceond() {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    if (XGlobal* x = XGlobal::instance())
        x->DoBuy(PriceType::coins, 5000, [] {
            Track("CoinCost_chip", 5000);
            OpenSymbolCardPopUp::OpenBoxPop(CardBagType::CardBagPurpleSymbol);
        }, nullptr);
}

void CardOpenScreen::OpenShopBox_sceond_ByKey() {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    const int keys = PlayerPrefsSelfSelf::GetInt("VipBoxKeyNum", 0);
    if (keys < 1) return;
    // The key is taken before the bag opens. With one key left the count becomes 0, and the redraw
    // at the end brings the coin button back.
    PlayerPrefsSelfSelf::SetInt("VipBoxKeyNum", keys - 1);
    OpenSymbolCardPopUp::OpenBoxPop(CardBagType::CardBagPurpleSymbol);
    InitAllCardItem();
}

void CardOpenScreen::OpenShopBox_third() {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    if (XGlobal* x = XGlobal::instance())
        x->DoBuy(PriceType::gems, 50, [] {
            Track("GemCost_chip", 50);
            OpenSymbolCardPopUp::OpenBoxPop(CardBagType::CardBagOrangeSymbol);
        }, nullptr);
}

void CardOpenScreen::OpenShopBox_third_ByKey() {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    const int keys = PlayerPrefsSelfSelf::GetInt("LegendBoxKeyNum", 0);
    if (keys < 1) return;
    // Uses its own key count, separate from the daily subscriber keys that CheckNewDay adds to
    // "VipBoxKeyNum".
    PlayerPrefsSelfSelf::SetInt("LegendBoxKeyNum", keys - 1);
    OpenSymbolCardPopUp::OpenBoxPop(CardBagType::CardBagOrangeSymbol);
    InitAllCardItem();
}
