// The full shop ("ShopPopup"): a paged carousel of gift offers above one vertically scrolled
// content with the gem packs, the coin packs and the card bags, and tab buttons that scroll the
// content to a panel. Every request by the name "ShopPopup" is served with the not-enough
// notice; the full shop opens only through UIScreenController::PushShopScreen (the notice's
// "more offers" button).
//
// Money packs and offers only start the payment (XGlobal::DoBilling): the economy grants what
// was paid, once, when it applies the stored purchase's success. On `PaySuccess` this screen
// flies the icons and shows the new balance, and never credits anything itself. Card bags are
// paid in coins or gems through XGlobal::DoBuy, which takes the price once.
#pragma once

#include <any>
#include <vector>

#include "core/MsgMediator.h"
#include "core/SpirraScrollRect.h"
#include "definitions/ShopTabType.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "profile/SharedEnums.h"
#include "screens/videos/FreeVideoOffers.h"
#include "ui/framework/UIBaseScreen.h"
#include "ui/widgets/CoinsAnimation.h"

struct CardBag;

class ShopScreen : public UIBaseScreen, public MsgMediator {
public:
    // What a pay button carries: a billing id (packs and money offers), the pack size of a card
    // bag (1 or 10) and the bag, if the button sells one.
    struct PayAttribute {
        int intValue = 0;
        int intValue2 = 0;
        CardBagType bag = CardBagType::None;
        engine::Vector3 position{0, 0, 0};
    };
    // A pack button under the content, by its path and billing id.
    struct PackButton {
        const char* path;
        int billingId;
    };
    static const PackButton kPacks[12];
    // A card-bag row under the card panel, by its path and the bag it sells.
    struct BagRow {
        const char* path;
        CardBagType bag;
    };
    static const BagRow kBags[3];

    // ---- the carousel's rules ----
    // The content's local x for page p.
    static float PageX(int page) { return -330.0f - 668.0f * static_cast<float>(page); }
    // The page after paging right (or left) from `cur` of `count` pages; it wraps around.
    static int NextPage(int cur, int count, bool isRight);
    // The content's local y that brings a tab's panel into view, for the content's height H and
    // one panel's height h.
    static float TabContentY(ShopTabType tab, float H, float h);

    static ShopScreen* instance;
    static bool inshopbyself;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void Show() override;
    void Hide() override;
    void GainFocus() override;

    // ---- bound to the template's controls ----
    void OnPay(const PayAttribute* attribute);
    void OnGemToggleValueChange(bool state);
    void OnCoinToggleValueChange(bool state);
    void OnCardToggleValueChange(bool state);
    void OnIngredientCardToggleValueChange(bool state);
    void OnAddGem();
    void OnAddCoin();
    void OnClose();
    void OfferListChange(bool isRight);
    // Asked by the free-video buttons after a claimed video; kept empty on purpose: the
    // buttons refresh themselves.
    void UpdateFreevideoShow() {}
    void UpdateVideoMultipleData() {}
    // The card-tip panel over the card bags: shown, its video part follows whether the bag is
    // the video bag; hidden, the free card's countdown refreshes its state.
    void ShowCardTip(bool visiable);
    // Fills the card-tip panel for a bag (nothing without the bag's row): its picture, and the
    // one- and ten-pack buttons of the bags sold in packs.
    void ResetCardTipInof(CardBagType _cartbagtype, const CardBag* _cardBag,
                          engine::GameObject* _cardItem);
    // The card-tip arrows: the contents strip glides 40 units right (left arrow) or left.
    void ClickCardTipLeft();
    void ClickCardTipRight();

    void handleMsg(MsgType msgId, const std::any& body, const Action& action1,
                   const Action& action2) override;

    static void Reflect(engine::FieldList<ShopScreen>& f);

    engine::Ref<engine::Transform> offerlistcontent, offerlistPoints, shopallcontent;
    engine::Ref<engine::Transform> coinFlyPos, gemFlyPos;
    engine::Ref<engine::GameObject> Offerlistplane, gemPanel, coinPanel, cardPanel;
    // The card-tip panel and its parts.
    engine::Ref<engine::GameObject> cardTipPanel, BuyOneBtn, BuyTenBtn;
    engine::Ref<engine::Image> cardimage;
    engine::Ref<RewardVideoBtnHelper> shopcardTipvideobtnhelp;
    engine::Ref<FreeCountDownShow> freeCountDownShow_Card;
    // The panel's contents strip (one cell per card the bag may hold) and its template cell.
    engine::Ref<SpirraScrollRect> hScrollRect;
    engine::Ref<engine::GameObject> originCellItem;

    // ---- state, readable by tests ----
    int allOfferlistCount = 7;
    int curIndex = 0;
    float objmoveXpos = -330.0f;
    bool moving = false;
    bool inshophaveBuyother = false;
    bool inshopIscoin = false;
    bool inshophavepay = false;
    engine::Vector3 onPayPos{0, 0, 0};
    fly_type curFlytype = fly_type::Coin;
    CardBagType inBuyCardBagType = CardBagType::None;
    int inBuyCardBagOpenTimes = 0;
    // The bag shown in the card-tip panel.
    CardBagType cardBagType = CardBagType::None;
    const CardBag* cardBag = nullptr;
    engine::GameObject* cardItem = nullptr;
    // The card panel's rows, revealed one by one each time the shop opens.
    std::vector<engine::Ref<engine::GameObject>> cardBagListInShop;
    // Seconds between two rows of the reveal.
    static constexpr float kRevealStep = 0.2f;
    // Local y of the card panel's "Content" when the shop opens for a missing symbol.
    static constexpr float kSymbolJumpY = 1350.0f;

private:
    void UpdateNums();
    // The card-bag cells: each bag's one and ten prices with their currency.
    void ReFreshAllItem();
    // The bought icons have landed: the counters follow.
    static void PaySuccessComplete();
    // Kept empty on purpose: the tabs keep their place between openings.
    void ResetTab() {}
    void refreshOfflistPoint();
    void RemoveSlot(engine::Transform& slot);
    void PlaceContent(float x);
    void ScrollTo(ShopTabType tab);
    void ChangeTab();
    void ResumeNormal();
    void PaySuccess(int billingId);
    void BuyFailed(bool isgem);
    void ClearBagInPurchase();
    engine::Routine ShowCardBagItem();

    bool bound_ = false;
    engine::RoutineHandle reveal_;
    PayAttribute packAttributes_[12];
    PayAttribute bagAttributes_[3][2];
    PayAttribute tipAttributes_[2];
};
