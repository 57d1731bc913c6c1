// The symbol-box opening popup ("OpenCard"): a box drops in, the player opens it, and its items
// come out one by one as a flying card (Next shows the next one, Fast shows all at once); after
// the last one a summary lists every item, offers a video that doubles them, and closes.
//
// Openers go through OpenBoxPop (a shop or claimed box) or OpenSlotBox (a slot's ready box):
// the box is drawn and credited there (SymbolBoxOpening), before the popup shows anything, so
// the popup only plays the items back. A push of "OpenCard" with only the ready box kind set
// (the claim display) draws that kind when the popup shows.
#pragma once

#include <vector>

#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "rewards/boxes/CardBagAnimEvent.h"
#include "rewards/boxes/SymbolBoxOpening.h"
#include "ui/framework/UIBaseScreen.h"

// A symbol item's progress towards its card's next step, as the summary shows it: the symbol's
// stored count over what the card's next level needs, or, once enough are held, the control
// that leads to the card (unlock when the card is not owned, upgrade when it is). `line` is
// false when the card has no further step.
struct SymbolBar {
    CharacterType character = CharacterType::None;
    int outfit = 0;
    int have = 0, need = 0;
    bool complete = false;  // have >= need: the control instead of the bar
    bool unlock = false;    // the control unlocks (else upgrades)
    bool line = false;      // the card has a further step
};
SymbolBar SymbolBarOf(SymbolType symbol);

class OpenSymbolCardPopUp : public UIBaseScreen {
public:
#define OPEN_SYMBOL_CARD_STATE(X) X(Show, 0) X(TipOpen, 1) X(Open, 2) X(KeepOpen, 3) X(Close, 4)
    ENGINE_NESTED_ENUM(CardBagState, OPEN_SYMBOL_CARD_STATE)

    // Draws and credits a box of `type` and shows it; false when nothing came out.
    static bool OpenBoxPop(CardBagType type);
    // Draws and credits the box of `slot`, empties the slot and shows it; false when nothing
    // came out (the box stays in its slot).
    static bool OpenSlotBox(int slot);

    void Awake() override;
    void Show() override;
    void Hide() override;
    void OnBack() override {}

    void OnCardBagShowComplete();
    void StartOpenCardBag();
    void OnClickGetNextCard();
    void FastGetReward();
    void GetDoubleReward();
    void OnClickClose();
    // A summary item's complete control: leaves the popup for the item's card on the character
    // screen (past the tutorial only).
    void OnClickSymbolCompleteBtn(SymbolType symbol);
    // The popup's coin and gem counters show the profile's.
    void UpdateNums();

    static void Reflect(engine::FieldList<OpenSymbolCardPopUp>& f);
    static OpenSymbolCardPopUp* instance() { return instance_.Get(); }
    const SymbolBoxDraw& Shown() const { return draw_; }

    // ---- editor-set ----
    engine::Ref<engine::GameObject> boxModel, cardTransform, rewardSumPanel, openCardBtn,
        GetNextBtn, CloseBtn, FastBtn, DoubleBtn;
    engine::Ref<engine::Text> openCountText;
    std::vector<engine::Ref<engine::GameObject>> openSymbolCardItems;
    engine::Ref<CardBagAnimEvent> animEvent;  // the box's events and effects
    float cardMoveSpeed = 2.2f;

    // ---- state ----
    CardBagState bagState = CardBagState::Show;
    CardBagType curCardBagType = CardBagType::None;
    int openCount = 0;
    int openIndex = 0;
    bool isInMoveCard = false;
    bool doubled = false;

private:
    void Reveal(bool fast);
    void ShowSummary();
    // An item view: its kind's panel, its symbol's progress and "x" + the amount.
    static void ShowCardItem(engine::GameObject* view, const SymbolBoxItem& item);
    // The view's count as `factor` times the amount (2 once doubled), its progress redrawn.
    static void ResetSymbolSliderValue(engine::GameObject* view, const SymbolBoxItem& item,
                                       int factor);
    // The symbol's progress towards its card; none for SymbolType::None.
    static void SetRewardHeadIcon(engine::GameObject* view, SymbolType symbolType);
    void ShowCount();
    engine::Routine BoxShow();
    engine::Routine FlyIn();
    engine::Routine SummaryAfter(float seconds);

    SymbolBoxDraw draw_;
    engine::RoutineHandle routine_;
    bool bound_ = false;
    static inline SymbolBoxDraw pending_;
    static inline bool hasPending_ = false;
    static engine::Ref<OpenSymbolCardPopUp> instance_;
};
