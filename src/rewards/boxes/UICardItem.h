// One card-bag offer of the box screen's card-bag row: the bag's name, its buy-one and buy-ten
// buttons with their prices, or an "open" state on the button whose kind (one-card or ten-card)
// is in stock; the free daily bag instead offers itself once per day and otherwise shows the
// time left until the next one.
//
// The day of the free bag is the server day (the server time less its zone offset, the device
// clock while the server time is unknown); a claim stores that day of the year under
// "GetDailyFreeCardDayTime", so the bag is offered again only on another day.
//
// A tap on the item folds or unfolds its card list (the cards the bag may hold, recycled
// UICardCellItem cells); its tip button opens the box tips popup for the bag.
#pragma once

#include <string>

#include "core/SpirraScrollRect.h"
#include "engine/Animator.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "profile/SharedEnums.h"

struct Card;
struct CardBag;

class UICardItem : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;

    // Redraws both buttons (and the free bag's offer) from the stock and the prices.
    void refreshAllBtn();
    // Buys (or takes from stock, or claims free) one bag of `times` cards and opens it.
    void OnBuy(int times);
    // Folds or unfolds the card list; the first unfold fills it from its first card.
    void OnClick();
    // The box tips popup for this item's bag.
    void ShowCardTip();
    // Card i of the bag, none past its end.
    const Card* GetCard(int i) const;
    const CardBag* cardBag() const;
    bool Unfolded() const { return curAnimState % 2 == 1; }

    static void Reflect(engine::FieldList<UICardItem>& f);

    // ---- the free daily bag's day ----
    // The server day now: day of the year, hour and minute.
    struct Day {
        int dayOfYear = 1;
        int hour = 0;
        int minute = 0;
    };
    static Day Today();
    static bool DailyFreeOffered();
    // Stores today as the day the free bag was taken and stocks one; false (nothing changes)
    // when it was taken today already.
    static bool ClaimDailyFree();

    CardBagType cardBagType = CardBagType::CardBag1;
    engine::Ref<engine::GameObject> BuyOneBtn, BuyTenBtn, freeDailyBuy, freeNextDayTip;
    engine::Ref<engine::Text> freeNextTime, nameText;
    // The card list: the animator's integer "State" follows the fold (0 folded, 1 unfolded),
    // `cardList` is the part shown only while unfolded.
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> leftBtn, rightBtn, originCellItem, cardList;
    engine::Ref<SpirraScrollRect> hScrollRect;
    int curAnimState = 0;  // taps so far
    bool hasInit = false;  // the list was filled
    int itemCount = 0;     // the bag's card count

private:
    void RefreshBuyBtn(engine::GameObject* button, bool one);
    void OpenStocked(int times);
};
