/*
 * Drives one popup through showing, opening and re-buying card bags, with PlayCardBagAnim as the
 * state switch and small routines that call the next step when their time is up. A purchase, a
 * stocked bag and a watched video all meet in the same place: they set the ready kind and count in
 * XGlobal, then call InitState, which copies both into members and starts the bag's entrance.
 * StartOpenCardBag works only after that entrance has reached TipOpen, and it settles the whole
 * result before the first stack is revealed. From there the reveal only plays back cardStackList,
 * advancing curShowStackItemIdx until SetOpenCompleteState ends it. Two flags guard the flow:
 * cardBagOpening blocks the buttons, and finished_ makes the end happen once per opening although
 * several paths lead to it.
 */
#include "rewards/OpenCardPopup.h"

#include <algorithm>
#include <string>

#include "core/AudioPlayer.h"
#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "core/SoundManager.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/Game.h"
#include "run/TasksManager.h"
#include "ui/framework/UIScreenController.h"

engine::Ref<OpenCardPopup> OpenCardPopup::instance_;
// Number of bags the last StartOpenCardBag opened, as reported by the draw; static, so it outlives
// the popup.
int OpenCardPopup::curReadyCardBagCount = 0;

namespace {

constexpr float kBagShowSeconds = 0.6f;     // the bag drops in
constexpr float kBagOpenSeconds = 0.5f;     // from the press to the first stack
constexpr float kNextStackSeconds = 0.35f;  // from one stack's completion to the next

void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.Get()) o->SetActive(on);
}

// Accepts a null object and returns null for a missing path, so callers can look up optional parts
// of the layout without checking first.
engine::GameObject* Child(engine::GameObject* go, std::string_view path) {
    if (go == nullptr) return nullptr;
    engine::Transform* t = go->transform().Find(path);
    return t != nullptr ? &t->gameObject() : nullptr;
}

void SetChildActive(engine::GameObject* go, std::string_view path, bool on) {
    if (engine::GameObject* c = Child(go, path)) c->SetActive(on);
}

// Sends one event to both trackers. An amount of 0 means no amount: 50 coins give SorvoSdk
// "CoinGet_shop_Card,50" as detail, while a plain click sends an empty detail.
void Track(std::string_view event, int amount = 0) {
    OzmiCloud::Instance().Statistics("", "", event, 0, amount);
    if (amount != 0)
        SorvoSdk::Instance().TrackEvent(event, std::string(event) + "," + std::to_string(amount));
    else
        SorvoSdk::Instance().TrackEvent(event, "");
}

// True when stock exists for this kind and number of draws. OnPay then skips payment and ShowPrice
// hides the price, so both must ask with the same times value.
bool OnlyStockOpens(CardBagType type, int times) {
    return CardBagOpening::Stock(type, times) > 0;
}

}  // namespace

// Registers the editor-set references and the one tunable count. The run state (current kind,
// stack list, flags) is left out on purpose of this list: InitState and StartOpenCardBag fill it
// anew.
void OpenCardPopup::Reflect(engine::FieldList<OpenCardPopup>& f) {
    ReflectBaseScreen(f);
    f("cardBag", &OpenCardPopup::cardBag)("BtnGroup", &OpenCardPopup::BtnGroup)(
        "btnTenbuy", &OpenCardPopup::btnTenbuy)("btnOnebuy", &OpenCardPopup::btnOnebuy)(
        "btnVideoBuy", &OpenCardPopup::btnVideoBuy)("btnGameoverVideoBuy",
                                                    &OpenCardPopup::btnGameoverVideoBuy)(
        "btnGameoverClose", &OpenCardPopup::btnGameoverClose)("btnBack", &OpenCardPopup::btnBack)(
        "gemTxt", &OpenCardPopup::gemTxt)("coinTxt", &OpenCardPopup::coinTxt)(
        "originCardStackItem", &OpenCardPopup::originCardStackItem)(
        "tapSkipObj", &OpenCardPopup::tapSkipObj)("openingMaskBtn", &OpenCardPopup::openingMaskBtn)(
        "cardStackPanel", &OpenCardPopup::cardStackPanel)("leftCardStackPos",
                                                          &OpenCardPopup::leftCardStackPos)(
        "dragOpenArea", &OpenCardPopup::dragOpenArea)("startOpenBtn", &OpenCardPopup::startOpenBtn)(
        "draggableCardStackPanel", &OpenCardPopup::draggableCardStackPanel)(
        "firstCheckShowVideoTip", &OpenCardPopup::firstCheckShowVideoTip)(
        "showVideoToggle", &OpenCardPopup::showVideoToggle)("videoCardRedPoint",
                                                            &OpenCardPopup::videoCardRedPoint)(
        "cardStackShowCompleteAtCardItemCoutLeft",
        &OpenCardPopup::cardStackShowCompleteAtCardItemCoutLeft);
}

// ---------------------------------------------------------------- lifecycle

void OpenCardPopup::Awake() {
    // The first popup to wake takes the shared slot; a later one does not displace it while it is
    // still referenced.
    if (instance_.Get() == nullptr) instance_ = this;
    // A second Awake must not register the mediator again or bind each button twice.
    if (bound_) return;
    bound_ = true;
    MsgFacade::registorMediator(this, this);
    // Both drag handlers get their way back to the popup here.
    if (DragOpenCardHandler* area = dragOpenArea.Get()) area->cardPopup = this;
    if (DragCardStackHandler* carousel = draggableCardStackPanel.Get()) carousel->cardPopup = this;
    BindButton(startOpenBtn.Get() ? startOpenBtn.Get()->GetComponent<engine::Button>() : nullptr,
               "OnStartOpen", [this] { OnStartOpen(); });
    // Skips buttons the layout leaves unset, so a variant without one of them still binds the
    // rest.
    auto bind = [this](const engine::Ref<engine::GameObject>& g, std::string_view name,
                       std::function<void()> op) {
        if (engine::GameObject* o = g.Get())
            BindButton(o->GetComponent<engine::Button>(), name, std::move(op));
    };
    bind(btnOnebuy, "OnBuyOneCard", [this] { OnBuyOneCard(); });
    bind(btnTenbuy, "OnBuyTenCard", [this] { OnBuyTenCard(); });
    bind(btnVideoBuy, "OnVideoBuyCard", [this] { OnVideoBuyCard(); });
    // Both video buttons share one handler; they differ only in when ShowFinalButtons shows them.
    bind(btnGameoverVideoBuy, "OnVideoBuyCard", [this] { OnVideoBuyCard(); });
    bind(btnGameoverClose, "OnClose", [this] { OnClose(); });
    bind(btnBack, "OnClose", [this] { OnClose(); });
    bind(tapSkipObj, "OnSkipOpen", [this] { OnSkipOpen(); });
    if (engine::GameObject* tip = firstCheckShowVideoTip.Get()) {
        BindButton(Child(tip, "Window/WatchBtn")
                       ? Child(tip, "Window/WatchBtn")->GetComponent<engine::Button>()
                       : nullptr,
                   "TipCheckVideoBuy", [this] { TipCheckVideoBuy(); });
        BindButton(Child(tip, "Window/CloseBtn")
                       ? Child(tip, "Window/CloseBtn")->GetComponent<engine::Button>()
                       : nullptr,
                   "OnCloseTipCheckVideoBuy", [this] { OnCloseTipCheckVideoBuy(); });
    }
    // The toggle has no variable of its own: whether its "On" child is active is the state, and
    // the tip's two handlers read it back from there.
    if (engine::GameObject* toggle = showVideoToggle.Get())
        BindButton(toggle->GetComponent<engine::Button>(), "ToggleShowVideo", [this] {
            if (engine::GameObject* on = Child(showVideoToggle.Get(), "On"))
                on->SetActive(!on->activeSelf());
        });
    // The original stack is only a template for TakeStack and must stay hidden itself.
    if (CardStackItem* origin = originCardStackItem.Get()) origin->gameObject().SetActive(false);
}

void OpenCardPopup::OnDestroy() {
    MsgFacade::removeMediator(this);
}

// Keeps the gem and coin labels current when the numbers change while the popup exists.
void OpenCardPopup::handleMsg(MsgType msgId, const std::any&, const Action&, const Action&) {
    if (msgId == MsgType::UpdateNums) RefreshCurrency();
}

void OpenCardPopup::Show() {
    SetActive(firstCheckShowVideoTip, false);
    UIBaseScreen::Show();
    InitState();
    // Must follow InitState: Hide resets curCardBagType to None, and InitState is what fills it
    // from the ready bag. For these three kinds the close button is available from the start.
    SetActive(btnGameoverClose, curCardBagType == CardBagType::VideoBag ||
                                    curCardBagType == CardBagType::CardBag1 ||
                                    curCardBagType == CardBagType::CardBagDailyFree);
    // Paired with ResumeTopScreenScale in Hide; one without the other would leave the screen below
    // at the wrong scale.
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ScaleTopScreenToZero();
    SetActive(videoCardRedPoint, SorvoSdk::Instance().HasRewardAd(XGlobal::rewardVideoTag));
}

void OpenCardPopup::Hide() {
    // Stopping finish_ also cancels the last step of AfterClose, the one that unlocks the buttons,
    // so the flag has to be cleared by hand below.
    if (bag_) StopRoutine(bag_);
    if (finish_) StopRoutine(finish_);
    UIBaseScreen::Hide();
    // Hidden in the middle of an opening (its cards are credited already): the next showing
    // must not find its buttons locked.
    cardBagOpening = false;
    // With no kind set, StartOpenCardBag refuses to run until InitState has taken a new ready bag.
    curCardBagType = CardBagType::None;
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ResumeTopScreenScale();
}

void OpenCardPopup::OnBack() {
    OnClose();
}

// ---------------------------------------------------------------- preparing

void OpenCardPopup::InitState() {
    // Nothing ready and the remembered bag neither stocked nor affordable: nothing to buy again.
    if (XGlobal::curReadyCardBagType == CardBagType::None && NoinitCardBagOpenTimes >= 1 &&
        !OnlyStockOpens(NoinitcurCardBagType, NoinitCardBagOpenTimes)) {
        if (const CardBag* bag = GlobalData::Instance() != nullptr
                                     ? GlobalData::Instance()->GetCardBag(NoinitcurCardBagType)
                                     : nullptr) {
            // A count of 1 uses the single price; any other count uses the price for ten.
            const bool one = NoinitCardBagOpenTimes == 1;
            if (XGlobal* x = XGlobal::instance())
                x->IfHaveMoneyToSpend(one ? bag->buyOnePriceType : bag->buyTenPriceType,
                                      one ? bag->buyOnePriceNum : bag->buyTenPriceNum, nullptr, [] {
                                          XGlobal::curReadyCardBagType = CardBagType::None;
                                          XGlobal::InOpenCardnoOUT = true;
                                      });
        }
    }
    // Without a ready bag nothing below runs, so the bag, the stacks and the buttons keep the
    // state they had.
    if (XGlobal::curReadyCardBagType == CardBagType::None) return;
    curCardBagOpenTimes = XGlobal::curCardBagReadyOpenTimes;
    curCardBagType = XGlobal::curReadyCardBagType;
    // Only the first bag of a visit is remembered for buying again. InOpenCardnoOUT then stays
    // true until OnClose, so a video bag opened in between does not replace it: after CardBag1 and
    // then a VideoBag, the buy buttons still buy CardBag1.
    if (!XGlobal::InOpenCardnoOUT) {
        NoinitCardBagOpenTimes = curCardBagOpenTimes;
        NoinitcurCardBagType = curCardBagType;
        XGlobal::InOpenCardnoOUT = true;
    }
    RefreshCurrency();
    SetActive(startOpenBtn, false);
    if (DragOpenCardHandler* area = dragOpenArea.Get()) area->Hide();
    SetActive(tapSkipObj, false);
    SetActive(openingMaskBtn, false);
    if (CardStackItem* origin = originCardStackItem.Get()) origin->gameObject().SetActive(false);
    SetActive(leftCardStackPos, false);
    if (DragCardStackHandler* carousel = draggableCardStackPanel.Get()) carousel->Show();
    // No draws to make: the bag goes straight to its lowered pose beside the carousel.
    // PlayCardBagAnim starts no stack here because it also requires a count above 0.
    if (curCardBagOpenTimes <= 0) {
        PlayCardBagAnim(CardBagState::KeepOpen);
        return;
    }
    if (DragCardStackHandler* carousel = draggableCardStackPanel.Get()) carousel->Hide();
    if (AudioPlayer* a = AudioPlayer::Instance()) a->PlaySound("sfx_ui_cardPack_show", true);
    // The cards go back first, while the list still knows its stacks. Clearing the list then frees
    // these stacks for TakeStack, which treats every pooled stack outside the list as available.
    for (const engine::Ref<CardStackItem>& s : cardStackList)
        if (CardStackItem* stack = s.Get()) stack->RecycleCardItems();
    cardStackList.clear();
    // Has to be reset for each bag; left true, the stack callbacks would be ignored and
    // SetOpenCompleteState would return at once.
    finished_ = false;
    animSpeed = 1;
    // Stays hidden through the whole opening, so ShowFinalButtons can arrange its buttons unseen;
    // AfterClose shows it again.
    SetActive(BtnGroup, false);
    if (engine::GameObject* name = Child(cardBag.Get(), "Name"))
        if (auto* label = name->GetComponent<LanguageLocal>()) {
            const CardBag* bag = GlobalData::Instance()
                                     ? GlobalData::Instance()->GetCardBag(curCardBagType)
                                     : nullptr;
            if (bag != nullptr) {
                label->languageKey = bag->name;
                label->ReplaceText(bag->name, "");
            }
        }
    // Ten draws read "x10".
    if (engine::GameObject* times = Child(cardBag.Get(), "Times"))
        if (auto* t = times->GetComponent<engine::Text>())
            t->text = std::string(1, 'x') += std::to_string(curCardBagOpenTimes);
    PlayCardBagAnim(CardBagState::Show);
}

// Enters a state: places the bag, shows the hint only in TipOpen, and starts the routine that
// leads to the next state. TipOpen waits for the player, and Close ends the bag's part.
void OpenCardPopup::PlayCardBagAnim(CardBagState state) {
    bagState = state;
    // One handle serves all bag animations, so the earlier one has to stop first or two routines
    // would move the bag at once.
    if (bag_) StopRoutine(bag_);
    engine::GameObject* bag = cardBag.Get();
    if (bag == nullptr) return;
    auto* r = dynamic_cast<engine::RectTransform*>(&bag->transform());
    bag->SetActive(state != CardBagState::Close);
    SetChildActive(bag, "Hint", state == CardBagState::TipOpen);
    switch (state) {
        case CardBagState::Show:
            if (r != nullptr) r->anchoredPosition = {0, 0};
            bag_ = StartRoutine(BagShow());
            break;
        case CardBagState::TipOpen:
            if (r != nullptr) r->anchoredPosition = {0, 0};
            // Sets full size explicitly, because a slow frame can end BagShow early: a first frame
            // of 0.7 s ends its loop with the bag still at scale 0.3.
            bag->transform().SetLocalScale(engine::Vector3::One());
            break;
        case CardBagState::Open:
            bag_ = StartRoutine(BagOpen());
            break;
        case CardBagState::KeepOpen:
            // The exact end pose of BagOpen (380 down, scale 0.6), whose loop may stop a little
            // short of it.
            if (r != nullptr) r->anchoredPosition = {0, -380};
            bag->transform().SetLocalScale(engine::Vector3::One() * 0.6f);
            // During an opening this state also times the next stack; outside one it is just the
            // resting pose.
            if (curCardBagOpenTimes > 0 && cardBagOpening) bag_ = StartRoutine(NextStackOut());
            break;
        case CardBagState::Close:
            break;
    }
}

// Grows the bag from scale 0.3 and caps it at 1. Full size is reached after 0.42 s (0.3 + 0.42 /
// 0.6 = 1), and the bag rests for the remaining 0.18 s. animSpeed plays no part here.
engine::Routine OpenCardPopup::BagShow() {
    engine::GameObject* bag = cardBag.Get();
    for (float t = 0; t < kBagShowSeconds; t += engine::Time::deltaTime()) {
        if (bag != nullptr)
            bag->transform().SetLocalScale(engine::Vector3::One() *
                                           std::min(1.0f, 0.3f + t / kBagShowSeconds));
        co_await engine::NextFrame();
    }
    OnCardBagShowComplete();
}

engine::Routine OpenCardPopup::BagOpen() {
    engine::GameObject* bag = cardBag.Get();
    auto* r = bag != nullptr ? dynamic_cast<engine::RectTransform*>(&bag->transform()) : nullptr;
    // Scaling the elapsed time lets a skip take effect in mid-animation: at animSpeed 3 the 0.5 s
    // pass in about 0.17 s.
    for (float t = 0; t < kBagOpenSeconds; t += engine::Time::deltaTime() * animSpeed) {
        const float k = std::min(1.0f, t / kBagOpenSeconds);
        if (r != nullptr) r->anchoredPosition = {0, -380 * k};
        // Halfway through (k = 0.5) the bag is 190 down at scale 0.8.
        if (bag != nullptr) bag->transform().SetLocalScale(engine::Vector3::One() * (1 - 0.4f * k));
        co_await engine::NextFrame();
    }
    // The bag's first stack-ready event.
    OnCardStackStartShow();
}

engine::Routine OpenCardPopup::NextStackOut() {
    // The pause also follows animSpeed, so 0.35 s shrink to about 0.12 s while skipping.
    for (float t = 0; t < kNextStackSeconds; t += engine::Time::deltaTime() * animSpeed)
        co_await engine::NextFrame();
    OnReadyShowNextCardStack();
}

void OpenCardPopup::OnCardBagShowComplete() {
    // The open area appears only once the bag has settled, together with the TipOpen state that
    // StartOpenCardBag demands.
    if (DragOpenCardHandler* area = dragOpenArea.Get()) area->Show();
    PlayCardBagAnim(CardBagState::TipOpen);
}

// ---------------------------------------------------------------- opening

void OpenCardPopup::OnStartOpen() {
    StartOpenCardBag();
}

// Returns a pooled stack that cardStackList does not hold, or clones the template when all are in
// use. The caller must add the result to cardStackList before asking again, or the same stack
// comes back. Null means the template or its panel is unset.
CardStackItem* OpenCardPopup::TakeStack() {
    for (const engine::Ref<CardStackItem>& s : pool_)
        if (CardStackItem* stack = s.Get())
            if (std::none_of(cardStackList.begin(), cardStackList.end(),
                             [stack](const engine::Ref<CardStackItem>& used) {
                                 return used.Get() == stack;
                             }))
                return stack;
    CardStackItem* origin = originCardStackItem.Get();
    engine::GameObject* panel = cardStackPanel.Get();
    if (origin == nullptr || panel == nullptr) return nullptr;
    CardStackItem* made = engine::Instantiate(*origin, &panel->transform());
    if (made != nullptr) pool_.emplace_back(made);
    return made;
}

// Draws the bags, clears the ready bag, prepares all stacks and final buttons, then starts the
// reveal.
void OpenCardPopup::StartOpenCardBag() {
    // Rejects a second press during an opening and a press before the bag has settled or after it
    // has closed.
    if (cardBagOpening || curCardBagType == CardBagType::None || bagState != CardBagState::TipOpen)
        return;
    lastDraw = CardBagOpening::Open(curCardBagType, curCardBagOpenTimes);
    curReadyCardBagCount = lastDraw.bagsOpened;
    SetActive(startOpenBtn, false);
    if (DragOpenCardHandler* area = dragOpenArea.Get()) area->Hide();
    // The ready bag is used up, so a later InitState must not start it again. The kind and count
    // remain in curCardBagType and curCardBagOpenTimes, which ShowFinalButtons still needs.
    XGlobal::curCardBagReadyOpenTimes = 0;
    XGlobal::curReadyCardBagType = CardBagType::None;
    if (!lastDraw.Opened()) {
        // Nothing could be drawn: the bag stays in stock and the player can only leave.
        PlayCardBagAnim(CardBagState::Close);
        // Shown directly, since this path never reaches AfterClose. cardBagOpening is still false,
        // so the back button works at once.
        SetActive(BtnGroup, true);
        SetActive(btnOnebuy, false);
        SetActive(btnTenbuy, false);
        SetActive(btnVideoBuy, false);
        SetActive(btnGameoverVideoBuy, false);
        SetActive(btnBack, true);
        return;
    }
    // Locks buying, videos and closing until AfterClose or Hide releases them.
    cardBagOpening = true;
    curShowStackItemIdx = 0;
    SetActive(tapSkipObj, true);
    SetActive(openingMaskBtn, true);
    for (size_t i = 0; i < lastDraw.cards.size(); ++i) {
        CardStackItem* stack = TakeStack();
        // Stopping instead of skipping keeps each stack's index equal to its place in
        // cardStackList, which MoveCardStackLeft relies on. Cards left without a stack are simply
        // not revealed.
        if (stack == nullptr) break;
        stack->UpdateData(this, lastDraw.cards[i], static_cast<int>(i));
        cardStackList.emplace_back(stack);
    }
    if (LocalDB::GetTutorialStep() == 1) {
        SetActive(btnOnebuy, false);
        SetActive(btnTenbuy, false);
        LocalDB::UpdateTutorialStep(2);
    }
    PlayCardBagAnim(CardBagState::Open);
    if (AudioPlayer* a = AudioPlayer::Instance()) a->PlaySound("box_into", true);
    TasksManager::Instance().PlayerDidThis(MissionType::OpenCardBag, 1);
    // Runs now although the group is hidden, because the result is already known; AfterClose later
    // only has to show it.
    ShowFinalButtons();
}

// Chooses the buttons by kind, count and place of the opening, and reports the coins and gems won.
// btnOverCloseShow only records whether the close button should appear; AfterClose applies it.
// Later blocks override earlier ones, so their order matters.
void OpenCardPopup::ShowFinalButtons() {
    const int coins = lastDraw.coins, gems = lastDraw.gems;
    const int times = curCardBagOpenTimes;
    if (curCardBagType == CardBagType::VideoBag) {
        SetActive(btnOnebuy, false);
        SetActive(btnTenbuy, false);
        SetActive(btnVideoBuy, false);
        btnOverCloseShow = true;
        SetActive(btnBack, false);
        SetActive(btnGameoverVideoBuy, false);
        if (coins > 0) Track("CoinGet_shop_Card", coins);
        if (gems > 0) Track("GemGet_shop_Card", gems);
    } else {
        if (coins > 0) Track("CoinGet_game_Card", coins);
        if (gems > 0) Track("GemGet_game_Card", gems);
        SetActive(btnOnebuy, times == 1);
        SetActive(btnTenbuy, times == 10);
        // Ten draws offer ten more or the back button, wherever the popup was opened.
        if (times == 10) {
            SetActive(btnBack, true);
            SetActive(btnVideoBuy, false);
            SetActive(btnGameoverVideoBuy, false);
            btnOverCloseShow = false;
            ShowPrice(btnTenbuy.Get(), 10);
        } else {
            UIScreenController* c = UIScreenController::InstanceOrNull();
            // The end of a run is recognised by the in-game screen being the top screen of the
            // controller.
            const bool endOfRun = c != nullptr && c->GetTopScreenName() == "IngameUI";
            Game* game = Game::Instance();
            if (endOfRun) {
                if (game != nullptr && game->gameOverDoubleCardShow) {
                    // The video bag is offered once per run, after its first opening.
                    game->gameOverDoubleCardShow = false;
                    SetActive(btnVideoBuy, false);
                    SetActive(btnOnebuy, false);
                    SetActive(btnGameoverVideoBuy, true);
                    if (SorvoSdk::Instance().HasRewardAd(XGlobal::rewardVideoTag))
                        Track("Video_Gameover_cardShow");
                } else {
                    SetActive(btnBack, true);
                    SetActive(btnVideoBuy, false);
                    SetActive(btnOnebuy, false);
                    SetActive(btnGameoverVideoBuy, false);
                }
                btnOverCloseShow = true;
            } else {
                SetActive(btnVideoBuy, false);
                SetActive(btnOnebuy, true);
                SetActive(btnBack, true);
                SetActive(btnGameoverVideoBuy, false);
                btnOverCloseShow = false;
            }
            // Placed after the run check to override it: a daily free bag cannot be bought again
            // here, so only the close button remains.
            if (curCardBagType == CardBagType::CardBagDailyFree) {
                SetActive(btnVideoBuy, false);
                SetActive(btnOnebuy, false);
                SetActive(btnBack, false);
                btnOverCloseShow = true;
            }
            ShowPrice(btnOnebuy.Get(), 1);
        }
    }
    // Last, so it wins over every case above: bags that were paid for in advance leave neither
    // buy-again nor back, just the close button.
    if (XGlobal::PayToOpenCard) {
        btnOverCloseShow = true;
        SetActive(btnBack, false);
        SetActive(btnOnebuy, false);
        SetActive(btnTenbuy, false);
    }
}

// Fills a buy-again button for one or ten draws. Stock hides the "Again" mark and all price icons;
// otherwise the icon matching the price type shows.
void OpenCardPopup::ShowPrice(engine::GameObject* button, int times) {
    if (button == nullptr) return;
    GlobalData* data = GlobalData::Instance();
    const CardBag* bag = data != nullptr ? data->GetCardBag(curCardBagType) : nullptr;
    const bool stocked = OnlyStockOpens(curCardBagType, times);
    const PriceType type = bag == nullptr ? PriceType::free
                           : times == 1   ? bag->buyOnePriceType
                                          : bag->buyTenPriceType;
    // A bag without a definition counts as free with amount 0, so no icon matches.
    const int amount = bag == nullptr ? 0 : times == 1 ? bag->buyOnePriceNum : bag->buyTenPriceNum;
    SetChildActive(button, "Again", !stocked);
    SetChildActive(button, "Price/Coin", !stocked && type == PriceType::coins);
    SetChildActive(button, "Price/Gem", !stocked && type == PriceType::gems);
    SetChildActive(button, "Price/Money", !stocked && type == PriceType::money);
    if (engine::GameObject* text = Child(button, "Price/Text"))
        if (auto* t = text->GetComponent<engine::Text>()) {
            // For a money price the text is left as it is, because the number here is written only
            // for the other price types.
            if (stocked)
                t->text = "";
            else if (type != PriceType::money)
                t->text = std::to_string(amount);
        }
}

// ---------------------------------------------------------------- the reveal

void OpenCardPopup::OnCardStackStartShow() {
    // Also covers an opening without stacks, which ends right after the bag animation.
    if (curShowStackItemIdx >= CardStackCount()) {
        SetOpenCompleteState();
        return;
    }
    CardStackItem* stack = cardStackList[static_cast<size_t>(curShowStackItemIdx)].Get();
    if (stack == nullptr) {
        SetOpenCompleteState();
        return;
    }
    if (curShowStackItemIdx == 0) SoundManager::Cue(LoopType::chestshow);  // the first prize
    // The reference is looked up again when the stack reports back, as the popup may be gone by
    // then; a report after the end is dropped. With three stacks the index goes 0, 1, 2 with a
    // KeepOpen between, and the third report makes it 3 and finishes.
    stack->StartShow([ref = engine::Ref<OpenCardPopup>(this)] {
        OpenCardPopup* p = ref.Get();
        if (p == nullptr || p->finished_) return;
        ++p->curShowStackItemIdx;
        if (p->curShowStackItemIdx >= p->CardStackCount())
            p->SetOpenCompleteState();
        else
            p->PlayCardBagAnim(CardBagState::KeepOpen);
    });
    // The last stack has nothing left to skip to. The end then comes from its own report or from
    // this one-second timer, whichever is first; finished_ turns the other into a no-op.
    if (curShowStackItemIdx == CardStackCount() - 1) {
        SetActive(tapSkipObj, false);
        DelayInvoke::delayDo(
            [ref = engine::Ref<OpenCardPopup>(this)] {
                if (OpenCardPopup* p = ref.Get()) p->SetOpenCompleteState();
            },
            1.0f, false);
    }
}

void OpenCardPopup::OnReadyShowNextCardStack() {
    animSpeed = 1;  // a skip lasts until the next stack comes out
    OnCardStackStartShow();
}

// Slides one stack aside and hides its predecessor halfway through the move. For index 2, stack 1
// disappears after half of stack 2's moveLeftTime; index 0 has no predecessor. An index past the
// end finishes the opening, a negative one does nothing.
void OpenCardPopup::MoveCardStackLeft(int stackItemIdx) {
    if (stackItemIdx >= CardStackCount()) {
        SetOpenCompleteState();
        return;
    }
    if (stackItemIdx < 0) return;
    if (CardStackItem* s = cardStackList[static_cast<size_t>(stackItemIdx)].Get()) {
        s->MoveToLeft(true);
        if (stackItemIdx >= 1)
            if (CardStackItem* before = cardStackList[static_cast<size_t>(stackItemIdx - 1)].Get())
                DelayInvoke::delayDo(
                    [ref = engine::Ref<CardStackItem>(before),
                     this_ = engine::Ref<OpenCardPopup>(this)] {
                        OpenCardPopup* p = this_.Get();
                        CardStackItem* b = ref.Get();
                        // After the end the carousel shows the stacks, so a late timer must not
                        // hide one of them.
                        if (p != nullptr && b != nullptr && !p->finished_)
                            b->gameObject().SetActive(false);
                    },
                    s->moveLeftTime / 2, false);
    }
}

void OpenCardPopup::OnSkipOpen() {
    // Speeds up BagOpen and NextStackOut, and whatever reads AnimSpeed(). Nothing is cut off, so
    // every step still runs in order.
    animSpeed = 3;
}

// Reached from a stack's report, the last-stack timer and MoveCardStackLeft; only the first call
// per opening has an effect.
void OpenCardPopup::SetOpenCompleteState() {
    if (finished_) return;
    finished_ = true;
    animSpeed = 1;
    SetActive(tapSkipObj, false);
    SetActive(openingMaskBtn, false);
    PlayCardBagAnim(CardBagState::Close);
    if (DragCardStackHandler* carousel = draggableCardStackPanel.Get()) carousel->Show();
    RefreshCurrency();
    finish_ = StartRoutine(AfterClose());
}

// The buttons appear after one second but respond only after a second one, because OnPay,
// OnVideoBuyCard and OnClose all return while cardBagOpening is set. A tap meant for the reveal
// thus does not buy or close.
engine::Routine OpenCardPopup::AfterClose() {
    co_await engine::WaitForSeconds(1.0);
    SetActive(BtnGroup, true);
    SetActive(btnGameoverClose, btnOverCloseShow);
    co_await engine::WaitForSeconds(1.0);
    cardBagOpening = false;
}

void OpenCardPopup::RefreshCurrency() {
    PlayerInfo& p = PlayerInfo::Instance();
    // The gem label shows the player's key count.
    if (engine::Text* t = gemTxt.Get()) t->text = std::to_string(p.amountOfKeys());
    if (engine::Text* t = coinTxt.Get()) t->text = std::to_string(p.amountOfCoins());
}

// ---------------------------------------------------------------- buying again, videos

void OpenCardPopup::OnBuyOneCard() {
    OnPay(1);
}

void OpenCardPopup::OnBuyTenCard() {
    OnPay(10);
}

// Buys the remembered bag again, not the one just opened. The ready kind and count are set before
// payment because InitState reads them once the bag is available.
void OpenCardPopup::OnPay(int times) {
    if (cardBagOpening || NoinitcurCardBagType == CardBagType::None) return;
    XGlobal::curReadyCardBagType = NoinitcurCardBagType;
    XGlobal::curCardBagReadyOpenTimes = times;
    // A stocked bag is opened without paying.
    if (OnlyStockOpens(NoinitcurCardBagType, times)) {
        XGlobal::InOpenCardnoOUT = true;
        InitState();
        return;
    }
    GlobalData* data = GlobalData::Instance();
    const CardBag* bag = data != nullptr ? data->GetCardBag(NoinitcurCardBagType) : nullptr;
    XGlobal* x = XGlobal::instance();
    if (bag == nullptr || x == nullptr) {
        PayFail();
        return;
    }
    // Labels the spending before the purchase starts, for example "BuyOne_CardBag1".
    PlayerInfo::Instance().curSpend_itemName =
        (times == 1 ? "BuyOne_" : "BuyTen_") + std::string(engine::EnumName(bag->type));
    const CardBagType kind = bag->type;
    x->DoBuy(
        times == 1 ? bag->buyOnePriceType : bag->buyTenPriceType,
        times == 1 ? bag->buyOnePriceNum : bag->buyTenPriceNum,
        [ref = engine::Ref<OpenCardPopup>(this), kind, times] {
            // Stocks the bought bag before the popup is checked, so the purchase is kept even if
            // the popup has gone. InitState must come after it, as the opening draws from stock.
            LocalDB::UpdateCardBagCount(kind, 1, times == 1);
            if (OpenCardPopup* p = ref.Get()) p->InitState();
        },
        [ref = engine::Ref<OpenCardPopup>(this)] {
            if (OpenCardPopup* p = ref.Get()) p->PayFail();
        });
}

void OpenCardPopup::PaySuccess() {
    InitState();
}

// Withdraws the ready kind that OnPay set, so the next InitState does not show an unpaid bag. The
// remembered kind stays, and the player can try again.
void OpenCardPopup::PayFail() {
    XGlobal::curReadyCardBagType = CardBagType::None;
    XGlobal::InOpenCardnoOUT = true;
}

void OpenCardPopup::OnVideoBuyCard() {
    if (cardBagOpening) return;
    btnOverCloseShow = true;
    SetActive(btnGameoverClose, true);
    Track("Video_Gameover_cardClick");
    // 0, also the default, asks through the tip first; 1 means the player switched the tip off,
    // and the video starts directly.
    if (Self::PlayerPrefsSelfSelf::GetInt("CheckVideoCardGameOver", 0) == 0) {
        SetActive(firstCheckShowVideoTip, true);
        return;
    }
    StartVideo();
}

void OpenCardPopup::TipCheckVideoBuy() {
    engine::GameObject* on = Child(showVideoToggle.Get(), "On");
    // Saves the toggle as 1 or 0; a missing "On" child counts as off, so the tip will appear
    // again.
    Self::PlayerPrefsSelfSelf::SetInt("CheckVideoCardGameOver",
                                      on != nullptr && on->activeSelf() ? 1 : 0);
    SetActive(firstCheckShowVideoTip, false);
    StartVideo();
}

void OpenCardPopup::OnCloseTipCheckVideoBuy() {
    engine::GameObject* on = Child(showVideoToggle.Get(), "On");
    // The choice is saved here too, even though the player declines this video.
    Self::PlayerPrefsSelfSelf::SetInt("CheckVideoCardGameOver",
                                      on != nullptr && on->activeSelf() ? 1 : 0);
    SetActive(firstCheckShowVideoTip, false);
    SetActive(btnGameoverClose, true);
}

void OpenCardPopup::StartVideo() {
    XGlobal* x = XGlobal::instance();
    if (x == nullptr) return;
    x->ShowRewardAd([ref = engine::Ref<OpenCardPopup>(this)] {
        // The watched video gives one video bag, which this opening then opens: the bag
        // added is the bag opened.
        XGlobal::curReadyCardBagType = CardBagType::VideoBag;
        XGlobal::curCardBagReadyOpenTimes = 1;
        // Done without needing the popup, so the bag is in stock even if the popup was destroyed
        // during the video.
        LocalDB::UpdateCardBagCount(CardBagType::VideoBag, 1, true);
        // The card video's cool-down starts: the card countdowns show it until it is over.
        LocalDB::StartFreeCardAdTime();
        if (OpenCardPopup* p = ref.Get()) p->InitState();
    });
}

// ---------------------------------------------------------------- closing

void OpenCardPopup::OnClose() {
    // Leaving is refused until the opening has unlocked its buttons; OnBack passes through here as
    // well.
    if (cardBagOpening) return;
    UIScreenController* c = UIScreenController::InstanceOrNull();
    Game* game = Game::Instance();
    // When the game has another bag to show, this popup is closed and pushed again for it. The
    // early return keeps PayToOpenCard set, so the next close asks again.
    if (XGlobal::PayToOpenCard && game != nullptr && game->BuyGetCardBagShowopencardshop()) {
        if (c != nullptr) {
            c->ClosePopup(&gameObject());
            c->PushPopup("OpenCardPopup");
        }
        return;
    }
    XGlobal::PayToOpenCard = false;
    // Lets the next visit remember its own first bag in InitState.
    XGlobal::InOpenCardnoOUT = false;
    NoinitcurCardBagType = CardBagType::None;
    NoinitCardBagOpenTimes = 0;
    if (c != nullptr) c->ClosePopup(&gameObject());
    if (XGlobal::GameOverToOpenCard) {
        // Cleared before the call, so the end of the run is handled once for this popup.
        XGlobal::GameOverToOpenCard = false;
        if (game != nullptr) game->HandleGameover(true);
    }
}
