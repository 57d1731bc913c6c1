// The card-bag opening popup ("OpenCardPopup"): a bag drops in, the player taps or swipes it
// open, the drawn cards come out one stack after another, and buttons then offer to open the
// same bag again (from stock or paid), a video bag after a run, or to close.
//
// Cycle: the opener readies a bag (XGlobal::curReadyCardBagType and curCardBagReadyOpenTimes)
// and pushes the popup -> Show runs InitState: the bag shows, then waits (TipOpen) -> a press
// on the open area runs StartOpenCardBag: every stocked bag of the kind is opened and each card
// credited at once (CardBagOpening), then the stacks are revealed in draw order (Open, KeepOpen
// per stack) -> Close: the carousel of stacks and the final buttons; buttons do nothing from
// the start of an opening until two seconds after Close. Closing a popup opened at the end of
// a run goes on to the results; one opened for claimed bags opens the next stocked bag.
#pragma once

#include <string>
#include <vector>

#include "core/MsgMediator.h"
#include "definitions/CardData.h"
#include "engine/Enum.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "rewards/CardBagOpening.h"
#include "rewards/CardStacks.h"
#include "ui/framework/UIBaseScreen.h"

class OpenCardPopup : public UIBaseScreen, public MsgMediator {
public:
#define OPEN_CARD_POPUP_CARD_BAG_STATE(X) \
    X(Show, 0) X(TipOpen, 1) X(Open, 2) X(KeepOpen, 3) X(Close, 4)
    ENGINE_NESTED_ENUM(CardBagState, OPEN_CARD_POPUP_CARD_BAG_STATE)

    // ---- lifecycle ----
    void Awake() override;
    void OnDestroy() override;

    // ---- framework ----
    void Show() override;
    void Hide() override;
    void OnBack() override;  // as OnClose
    void handleMsg(MsgType msgId, const std::any& body, const Action& action1,
                   const Action& action2) override;

    // ---- buttons ----
    void OnStartOpen();  // = StartOpenCardBag
    void OnBuyOneCard();
    void OnBuyTenCard();
    void OnVideoBuyCard();
    void TipCheckVideoBuy();
    void OnCloseTipCheckVideoBuy();
    void OnSkipOpen();
    void OnClose();

    // ---- the opening ----
    void InitState();
    void StartOpenCardBag();
    void PaySuccess();
    void PayFail();

    // ---- called by the stacks and the bag's events ----
    void OnCardBagShowComplete();
    void OnCardStackStartShow();
    void OnReadyShowNextCardStack();  // the bag's stack-ready event
    void MoveCardStackLeft(int stackItemIdx);
    int CardStackCount() const {
        return static_cast<int>(cardStackList.size());
    }
    const std::vector<engine::Ref<CardStackItem>>& GetCardStackItemList() const {
        return cardStackList;
    }
    float AnimSpeed() const {
        return animSpeed;
    }  // 3 while skipping, else 1

    static void Reflect(engine::FieldList<OpenCardPopup>& f);
    static OpenCardPopup* instance() {
        return instance_.Get();
    }

    // ---- editor-set ----
    engine::Ref<engine::GameObject> cardBag;  // the bag (its "Name" label shows the kind)
    engine::Ref<engine::GameObject> BtnGroup;
    engine::Ref<engine::GameObject> btnTenbuy;
    engine::Ref<engine::GameObject> btnOnebuy;
    engine::Ref<engine::GameObject> btnVideoBuy;
    engine::Ref<engine::GameObject> btnGameoverVideoBuy;
    engine::Ref<engine::GameObject> btnGameoverClose;
    engine::Ref<engine::GameObject> btnBack;
    engine::Ref<engine::Text> gemTxt;
    engine::Ref<engine::Text> coinTxt;
    engine::Ref<CardStackItem> originCardStackItem;
    engine::Ref<engine::GameObject> tapSkipObj;
    engine::Ref<engine::GameObject> openingMaskBtn;
    engine::Ref<engine::GameObject> cardStackPanel;
    engine::Ref<engine::GameObject> leftCardStackPos;
    engine::Ref<DragOpenCardHandler> dragOpenArea;
    engine::Ref<engine::GameObject> startOpenBtn;
    engine::Ref<DragCardStackHandler> draggableCardStackPanel;
    engine::Ref<engine::GameObject> firstCheckShowVideoTip;
    engine::Ref<engine::GameObject> showVideoToggle;  // its "On" child is the toggle state
    engine::Ref<engine::GameObject> videoCardRedPoint;

    // ---- state ----
    CardBagState bagState = CardBagState::Show;
    CardBagType curCardBagType = CardBagType::None;
    int curCardBagOpenTimes = 0;
    CardBagType NoinitcurCardBagType = CardBagType::None;  // what the buy-again buttons buy
    int NoinitCardBagOpenTimes = 0;
    bool cardBagOpening = false;
    std::vector<engine::Ref<CardStackItem>> cardStackList;
    int curShowStackItemIdx = 0;
    int cardStackShowCompleteAtCardItemCoutLeft = 4;
    bool btnOverCloseShow = false;
    float animSpeed = 1;
    CardBagDraw lastDraw;  // the cards of the last opening, as credited
    static int curReadyCardBagCount;

private:
    void PlayCardBagAnim(CardBagState state);
    void OnPay(int times);
    void ShowFinalButtons();
    void ShowPrice(engine::GameObject* button, int times);
    void SetOpenCompleteState();
    void RefreshCurrency();
    void StartVideo();
    CardStackItem* TakeStack();
    engine::Routine BagShow();
    engine::Routine BagOpen();
    engine::Routine NextStackOut();
    engine::Routine AfterClose();

    std::vector<engine::Ref<CardStackItem>> pool_;  // the "OCardStack" pool: stacks made so far
    engine::RoutineHandle bag_;
    engine::RoutineHandle finish_;
    bool bound_ = false;
    bool finished_ = false;
    static engine::Ref<OpenCardPopup> instance_;
};
