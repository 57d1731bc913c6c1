/*
 * Runs the shop popup: offer carousel, gem and coin packs, card bags and the card-tip panel. Awake
 * ties each pay button to a PayAttribute kept in the screen, and OnPay decides from it whether to
 * open a stocked bag, spend currency or start a real-money payment. Payment results come back over
 * the message bus to handleMsg. The shortage flags in XGlobal choose the page in ChangeTab, so
 * they must be set before Show or GainFocus. The carousel's state is curIndex, allOfferlistCount
 * and objmoveXpos, which refreshOfflistPoint keeps in step with the active slots and Update
 * animates.
 */
#include "screens/shop/ShopScreen.h"

#include "profile/PlayerPrefsSelfSelf.h"

#include <cmath>
#include <string>

#include "core/GlobalInit.h"
#include "core/MsgFacade.h"
#include "core/MsgType.h"
#include "definitions/CardData.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/Game.h"
#include "rewards/boxes/UICardItem.h"
#include "screens/shop/ShopHelpers.h"
#include "screens/shop/UICardCellItem.h"
#include "screens/videos/VideoOfferTips.h"
#include "ui/framework/UIScreenController.h"

// Set by the first shop to wake and cleared when that same shop is destroyed.
ShopScreen* ShopScreen::instance = nullptr;
bool ShopScreen::inshopbyself = true;

// The order of the ids carries meaning: PaySuccess takes 1 to 6 as gems and 7 to 12 as coins to
// choose the icon and its target. Changing an id here needs the same change there.
const ShopScreen::PackButton ShopScreen::kPacks[12] = {
    {"Window/Scroll/Content/Gems/PackGem1", 1},   {"Window/Scroll/Content/Gems/PackGem2", 2},
    {"Window/Scroll/Content/Gems/PackGem3", 3},   {"Window/Scroll/Content/Gems/PackGem4", 4},
    {"Window/Scroll/Content/Gems/PackGem5", 5},   {"Window/Scroll/Content/Gems/PackGem6", 6},
    {"Window/Scroll/Content/Coins/PackCoin1", 7}, {"Window/Scroll/Content/Coins/PackCoin2", 8},
    {"Window/Scroll/Content/Coins/PackCoin3", 9}, {"Window/Scroll/Content/Coins/PackCoin4", 10},
    {"Window/Scroll/Content/Coins/PackCoin5", 11}, {"Window/Scroll/Content/Coins/PackCoin6", 12},
};

// Each path is a prefix: Awake appends "/BuyOne", "/BuyTen" and "/TipBtn" to it, and
// ReFreshAllItem the price labels below the two buy buttons.
const ShopScreen::BagRow ShopScreen::kBags[3] = {
    {"Window/Scroll/Content/Cards/Bag1", CardBagType::CardBag1},
    {"Window/Scroll/Content/Cards/Bag2", CardBagType::CardBag2},
    {"Window/Scroll/Content/Cards/BagFood", CardBagType::CardBagAllIngredient},
};

namespace {

// Gift offers of the carousel's first slot, by the level band each stands for.
constexpr int kGiftLowBillingId = 31;   // levels 3 to 8
constexpr int kGiftHighBillingId = 32;  // levels 9 and above

// Tells handleMsg which failed payments leave the pending bag untouched: 15, 16 and 17.
bool IsGiftPack(int billingId) {
    return billingId >= 15 && billingId <= 17;
}

float Height(engine::Transform* t) {
    // dynamic_cast of a null pointer gives null, so ScrollTo may pass a missing panel and get
    // height 0.
    auto* r = dynamic_cast<engine::RectTransform*>(t);
    return r != nullptr ? r->rect().height : 0.0f;
}

}  // namespace

// Wraps at both ends: with 3 pages, right from 2 gives 0 and left from 0 gives 2. An empty
// carousel stays on page 0.
int ShopScreen::NextPage(int cur, int count, bool isRight) {
    if (count <= 0) return 0;
    if (isRight) return cur >= count - 1 ? 0 : cur + 1;
    return cur <= 0 ? count - 1 : cur - 1;
}

// H is the height of the whole content and h that of the coin panel, which serves as the unit for
// every page. With H = 3000 and h = 800, Gem gives 3000 - 1600 + 480 = 1880, Coin gives 3000 - 800
// + 320 = 2520, and the card page, like other values, gives 3000 - 2400 + 320 = 920.
float ShopScreen::TabContentY(ShopTabType tab, float H, float h) {
    switch (tab) {
        case ShopTabType::Gem: return H - 2 * h + 0.6f * h;
        case ShopTabType::Coin: return H - h + 0.4f * h;
        default: return H - 3 * h + 0.4f * h;
    }
}

void ShopScreen::Reflect(engine::FieldList<ShopScreen>& f) {
    ReflectBaseScreen(f);
    f("offerlistcontent", &ShopScreen::offerlistcontent)(
        "offerlistPoints", &ShopScreen::offerlistPoints)("shopallcontent",
                                                         &ShopScreen::shopallcontent)(
        "coinFlyPos", &ShopScreen::coinFlyPos)("gemFlyPos", &ShopScreen::gemFlyPos)(
        "Offerlistplane", &ShopScreen::Offerlistplane)("gemPanel", &ShopScreen::gemPanel)(
        "coinPanel", &ShopScreen::coinPanel)("cardPanel", &ShopScreen::cardPanel);
    f("cardTipPanel", &ShopScreen::cardTipPanel)("BuyOneBtn", &ShopScreen::BuyOneBtn)(
        "BuyTenBtn", &ShopScreen::BuyTenBtn)("cardimage", &ShopScreen::cardimage)(
        "shopcardTipvideobtnhelp", &ShopScreen::shopcardTipvideobtnhelp)(
        "freeCountDownShow_Card", &ShopScreen::freeCountDownShow_Card)(
        "hScrollRect", &ShopScreen::hScrollRect)("originCellItem", &ShopScreen::originCellItem);
}

void ShopScreen::Awake() {
    // A second Awake would bind the buttons again, so that one tap paid twice, and would append
    // the reveal rows a second time.
    if (bound_) return;
    bound_ = true;
    if (instance == nullptr) instance = this;
    MsgFacade::registorMediator(this, &gameObject());
    BindButton("Window/CloseBtn", "OnClose", [this] { OnClose(); });
    BindButton("Window/Tabs/GemTab", "OnGemToggleValueChange",
               [this] { OnGemToggleValueChange(true); });
    BindButton("Window/Tabs/CoinTab", "OnCoinToggleValueChange",
               [this] { OnCoinToggleValueChange(true); });
    BindButton("Window/Tabs/CardTab", "OnCardToggleValueChange",
               [this] { OnCardToggleValueChange(true); });
    BindButton("Window/Balance/Coins/AddBtn", "OnAddCoin", [this] { OnAddCoin(); });
    BindButton("Window/Balance/Gems/AddBtn", "OnAddGem", [this] { OnAddGem(); });
    BindButton("Window/Offers/PrevBtn", "OfferListChange", [this] { OfferListChange(false); });
    BindButton("Window/Offers/NextBtn", "OfferListChange", [this] { OfferListChange(true); });
    if (engine::Transform* v = transform().Find("Window/Offers/Viewport"))
        if (auto* slider = v->gameObject().GetComponent<SliderSelectOfferlistinShop>())
            slider->curScreen = engine::Ref<ShopScreen>(this);
    // The whole coin and gem catalogue with its prices.
    BindButton("Window/Scroll/Content/Coins/CatalogueBtn", "OpenCoinScreen", [] {
        if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup("CoinScreen");
    });
    BindButton("Window/Scroll/Content/Coins/UpgradesBtn", "OpenUpgradeScreen", [] {
        if (UIScreenController* c = UIScreenController::InstanceOrNull())
            c->PushPopup("UpgradeScreen");
    });
    // The level-banded gift offers start their payment; the economy grants them on success.
    const struct {
        const char* path;
        int billingId;
    } gifts[] = {{"Window/Offers/Viewport/Content/Slot0/Low/BuyBtn", kGiftLowBillingId},
                 {"Window/Offers/Viewport/Content/Slot0/High/BuyBtn", kGiftHighBillingId}};
    for (const auto& g : gifts) {
        // Copied for the lambda, which outlives the local gifts table.
        const int id = g.billingId;
        BindButton(g.path, "OnBuyGift", [id] {
            if (XGlobal* x = XGlobal::instance()) x->DoBilling(id, false);
        });
    }
    for (size_t i = 0; i < std::size(kPacks); ++i) {
        packAttributes_[i].intValue = kPacks[i].billingId;
        // The handlers keep a pointer into the screen's own array, so the attribute lives as long
        // as the screen. Its position is read again at each tap, because the pack moves with the
        // scrolled content and the icons must start from where it is now.
        PayAttribute* a = &packAttributes_[i];
        const std::string path = kPacks[i].path;
        BindButton(path, "OnPay", [this, a, path] {
            if (engine::Transform* t = transform().Find(path))
                a->position = t->position();
            OnPay(a);
        });
    }
    for (size_t i = 0; i < std::size(kBags); ++i) {
        for (int k = 0; k < 2; ++k) {
            PayAttribute* a = &bagAttributes_[i][k];
            // The pack size, which OnPay later compares with 1 to tell a single bag from a ten.
            a->intValue2 = k == 0 ? 1 : 10;
            a->bag = kBags[i].bag;
            const std::string path = std::string(kBags[i].path) + (k == 0 ? "/BuyOne" : "/BuyTen");
            BindButton(path, "OnPay", [this, a, path] {
                if (engine::Transform* t = transform().Find(path))
                    a->position = t->position();
                OnPay(a);
            });
        }
    }
    // Each bag row's tip button shows the card-tip panel for its bag; the panel's buttons pay
    // for the bag shown, its close button hides it.
    for (const BagRow& row : kBags) {
        const CardBagType bag = row.bag;
        const std::string path = std::string(row.path);
        BindButton(path + "/TipBtn", "ShowCardTip", [this, bag, path] {
            const GlobalData* data = GlobalData::Instance();
            engine::Transform* cell = transform().Find(path);
            // Comes before ShowCardTip, which reads the cardBagType stored here to decide on the
            // video button.
            ResetCardTipInof(bag, data != nullptr ? data->GetCardBag(bag) : nullptr,
                             cell != nullptr ? &cell->gameObject() : nullptr);
            ShowCardTip(true);
        });
    }
    for (int k = 0; k < 2; ++k) {
        PayAttribute* a = &tipAttributes_[k];
        a->intValue2 = k == 0 ? 1 : 10;
        const std::string path = k == 0 ? "Window/CardTip/BuyOne" : "Window/CardTip/BuyTen";
        BindButton(path, "OnPay", [this, a, path] {
            // Filled in at the tap, not at binding: these two attributes serve whichever bag the
            // panel was last set to.
            a->bag = cardBagType;
            if (engine::Transform* t = transform().Find(path)) a->position = t->position();
            OnPay(a);
        });
    }
    // The rows the reveal shows in turn, top to bottom.
    for (const char* row : {"Window/Scroll/Content/Cards/Bag1", "Window/Scroll/Content/Cards/Bag2",
                            "Window/Scroll/Content/Cards/BagFood",
                            "Window/Scroll/Content/Cards/Boxes"})
        if (engine::Transform* t = transform().Find(row))
            cardBagListInShop.emplace_back(&t->gameObject());
    BindButton("Window/CardTip/CloseBtn", "ShowCardTip", [this] { ShowCardTip(false); });
    BindButton("Window/CardTip/LeftBtn", "ClickCardTipLeft", [this] { ClickCardTipLeft(); });
    BindButton("Window/CardTip/RightBtn", "ClickCardTipRight", [this] { ClickCardTipRight(); });
    // The symbol boxes' row: a tap on a box folds or unfolds its card list (its arrows glide the
    // list), its tip button opens the box tips popup, where the box is bought.
    for (const char* name : {"Blue", "Purple", "Gold"}) {
        const std::string path = std::string("Window/Scroll/Content/Cards/Boxes/") + name;
        engine::Transform* t = transform().Find(path);
        UICardItem* item = t != nullptr ? t->gameObject().GetComponent<UICardItem>() : nullptr;
        if (item == nullptr) continue;
        // The item may be destroyed before the shop, so the three kinds of handler below go
        // through a reference and do nothing once it is gone.
        engine::Ref<UICardItem> r(item);
        BindButton(path, "OnClick", [r] {
            if (UICardItem* i = r.Get()) i->OnClick();
        });
        BindButton(path + "/TipBtn", "ShowCardTip", [r] {
            if (UICardItem* i = r.Get()) i->ShowCardTip();
        });
        // The left arrow sends a positive step and the right arrow a negative one, the same 40
        // units and signs as the tip panel's own arrows.
        for (const auto& [arrow, step] :
             {std::pair{"/List/LeftBtn", 40.0f}, {"/List/RightBtn", -40.0f}})
            BindButton(path + arrow, "OnScroll", [r, dx = step] {
                if (UICardItem* i = r.Get())
                    if (SpirraScrollRect* list = i->hScrollRect.Get())
                        list->ClickUpdateScrollBar({dx, 0});
            });
    }
    ShowCardTip(false);
}

// Expects ResetCardTipInof to have stored the bag before the panel is shown. Hiding leaves the
// stored bag as it is and refreshes the free countdown instead, which also happens at the end of
// Awake and on each tab change.
void ShopScreen::ShowCardTip(bool visiable) {
    if (engine::GameObject* panel = cardTipPanel.Get()) panel->SetActive(visiable);
    if (visiable) {
        if (RewardVideoBtnHelper* video = shopcardTipvideobtnhelp.Get()) {
            if (cardBagType == CardBagType::VideoBag) {
                video->gameObject().SetActive(true);
                video->SetVideoCardBag();
                video->UpdateBtnState();
            } else {
                video->CloseNoVideoCard();
                // A bag without a video shows no video button at all, not an empty bar.
                video->gameObject().SetActive(false);
            }
        }
        return;
    }
    if (FreeCountDownShow* countdown = freeCountDownShow_Card.Get()) countdown->UpdateBtnState();
}

// Loads one bag into the tip panel without showing it. A null _cardItem leaves the panel on its
// former bag. A null _cardBag is accepted: both price types then count as free and both numbers as
// 0, so neither currency icon shows and the texts read 0.
void ShopScreen::ResetCardTipInof(CardBagType _cartbagtype, const CardBag* _cardBag,
                                  engine::GameObject* _cardItem) {
    if (_cardItem == nullptr) return;
    cardBagType = _cartbagtype;
    cardBag = _cardBag;
    cardItem = _cardItem;
    if (engine::Image* picture = cardimage.Get()) {
        const GlobalData* data = GlobalData::Instance();
        const std::string texture = data != nullptr ? data->GetCardBagTexture(_cartbagtype) : "";
        picture->sprite = texture;
        picture->gameObject().SetActive(!texture.empty());
    }
    const bool video = _cartbagtype == CardBagType::VideoBag;
    const bool symbol = _cartbagtype == CardBagType::CardBagBuleSymbol ||
                        _cartbagtype == CardBagType::CardBagPurpleSymbol ||
                        _cartbagtype == CardBagType::CardBagOrangeSymbol;
    // A video bag offers neither buy button, a symbol bag just the single one, and other bags
    // both.
    if (engine::GameObject* one = BuyOneBtn.Get()) one->SetActive(!video);
    if (engine::GameObject* ten = BuyTenBtn.Get()) ten->SetActive(!video && !symbol);
    // The panel's prices are the shown bag's.
    for (int k = 0; k < 2; ++k) {
        const std::string base = k == 0 ? "Window/CardTip/BuyOne/Price/" : "Window/CardTip/BuyTen/Price/";
        const PriceType type = _cardBag == nullptr ? PriceType::free
                                                   : (k == 0 ? _cardBag->buyOnePriceType
                                                             : _cardBag->buyTenPriceType);
        const int num = _cardBag == nullptr ? 0
                                            : (k == 0 ? _cardBag->buyOnePriceNum
                                                      : _cardBag->buyTenPriceNum);
        if (engine::Transform* t = transform().Find(base + "Coin"))
            t->gameObject().SetActive(type == PriceType::coins);
        if (engine::Transform* t = transform().Find(base + "Gem"))
            t->gameObject().SetActive(type == PriceType::gems);
        if (engine::Transform* t = transform().Find(base + "Text"))
            if (auto* text = t->gameObject().GetComponent<engine::Text>())
                text->text = std::to_string(num);
    }
    // The contents strip: one cell per card the bag may hold, from the first.
    if (SpirraScrollRect* strip = hScrollRect.Get()) {
        // Set ahead of the refill, so that the strip is rebuilt with this bag's count and not the
        // previous bag's.
        strip->totalCount = UICardCellItem::CellCount(_cartbagtype, _cardBag);
        strip->RefillCells(0);
    }
    if (engine::GameObject* cell = originCellItem.Get()) cell->SetActive(false);
}

void ShopScreen::ClickCardTipLeft() {
    if (SpirraScrollRect* strip = hScrollRect.Get()) strip->ClickUpdateScrollBar({40, 0});
}

void ShopScreen::ClickCardTipRight() {
    if (SpirraScrollRect* strip = hScrollRect.Get()) strip->ClickUpdateScrollBar({-40, 0});
}

void ShopScreen::OnDestroy() {
    MsgFacade::removeMediator(this);
    if (instance == this) instance = nullptr;
}

void ShopScreen::Start() {
    curIndex = 0;
    PlaceContent(-330.0f);
}

void ShopScreen::PlaceContent(float x) {
    engine::Transform* c = offerlistcontent.Get();
    if (c == nullptr) return;
    // Moves the carousel sideways: y is kept and z is set to 0.
    c->SetLocalPosition({x, c->localPosition().y, 0});
}

// Brings the whole screen up to date on each opening. ChangeTab comes last, after the offers and
// panels have been switched on or off, so the scroll position is set on the finished arrangement.
void ShopScreen::Show() {
    UIBaseScreen::Show();
    UpdateNums();
    refreshOfflistPoint();
    // The panels follow whether money purchases are allowed; card bags are not sold in a run.
    if (engine::GameObject* g = gemPanel.Get()) g->SetActive(XGlobal::purchaseEnabled);
    if (engine::GameObject* g = coinPanel.Get()) g->SetActive(XGlobal::purchaseEnabled);
    if (engine::GameObject* g = cardPanel.Get()) {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        const bool inRun = c != nullptr && c->GetTopScreenName() == "IngameUI";
        g->SetActive(!inRun && XGlobal::purchaseEnabled);
    }
    ReFreshAllItem();
    // An earlier reveal still waiting would go on switching rows on while the new one hides them.
    StopRoutine(reveal_);
    if (gameObject().activeInHierarchy()) {
        reveal_ = StartRoutine(ShowCardBagItem());
    } else {
        // No reveal starts while the object is inactive. The rows are switched on directly, since
        // a reveal stopped halfway may have left some of them hidden.
        for (auto& cell : cardBagListInShop)
            if (engine::GameObject* g = cell.Get()) g->SetActive(true);
    }
    for (const PackButton& pack : kPacks)
        if (engine::Transform* t = transform().Find(pack.path)) WritePackPrice(*t, pack.billingId);
    ChangeTab();
}

// Hides the rows, then brings them back one at a time, or together when NotEnoughSymbolToShop is
// set. Show stops a running reveal before starting this one, so two do not work on the same rows.
engine::Routine ShopScreen::ShowCardBagItem() {
    for (auto& cell : cardBagListInShop)
        if (engine::GameObject* g = cell.Get()) g->SetActive(false);
    if (XGlobal::NotEnoughSymbolToShop) {
        // Sent here for a missing symbol: every row at once, and the panel's content jumps to
        // the symbol boxes.
        for (auto& cell : cardBagListInShop)
            if (engine::GameObject* g = cell.Get()) g->SetActive(true);
        if (engine::Time::timeScale() > 0) co_await engine::NextFrame();
        // Cleared after the wait: if the routine is stopped during that frame, the flag survives
        // and the next reveal still jumps to the boxes. Once it is cleared, later openings use the
        // stepwise reveal.
        XGlobal::NotEnoughSymbolToShop = false;
        if (engine::GameObject* panel = cardPanel.Get())
            if (engine::Transform* content = panel->transform().Find("Content")) {
                const engine::Vector3 p = content->localPosition();
                content->SetLocalPosition({p.x, kSymbolJumpY, p.z});
            }
        co_await engine::NextFrame();
        co_return;
    }
    for (auto& cell : cardBagListInShop) {
        // The wait stands before each row, the first included, so four rows appear after 1, 2, 3
        // and 4 steps. With time stopped the waits are skipped and the rows appear together.
        if (engine::Time::timeScale() > 0) co_await engine::WaitForSeconds(kRevealStep);
        if (engine::GameObject* g = cell.Get()) g->SetActive(true);
    }
    co_await engine::NextFrame();
}

// Writes the prices of both pack sizes in each bag row. One icon at most is on, chosen by the
// price type: a bag costing 30 gems shows the gem icon and "30". A bag without data counts as
// free, with both icons off and the number 0.
void ShopScreen::ReFreshAllItem() {
    const GlobalData* data = GlobalData::Instance();
    for (const BagRow& row : kBags) {
        const CardBag* bag = data != nullptr ? data->GetCardBag(row.bag) : nullptr;
        for (int k = 0; k < 2; ++k) {
            const std::string base =
                std::string(row.path) + (k == 0 ? "/BuyOne/Price/" : "/BuyTen/Price/");
            const PriceType type =
                bag == nullptr ? PriceType::free : (k == 0 ? bag->buyOnePriceType : bag->buyTenPriceType);
            const int num = bag == nullptr ? 0 : (k == 0 ? bag->buyOnePriceNum : bag->buyTenPriceNum);
            if (engine::Transform* t = transform().Find(base + "Coin"))
                t->gameObject().SetActive(type == PriceType::coins);
            if (engine::Transform* t = transform().Find(base + "Gem"))
                t->gameObject().SetActive(type == PriceType::gems);
            if (engine::Transform* t = transform().Find(base + "Text"))
                if (auto* text = t->gameObject().GetComponent<engine::Text>())
                    text->text = std::to_string(num);
        }
    }
}

void ShopScreen::Hide() {
    UIBaseScreen::Hide();
    // The request that opened the shop ends with the visit; left set, these values would steer the
    // next opening to an old page. The symbol and ingredient flags are cleared by their own tab
    // handlers.
    XGlobal::shopTabReadyShow = ShopTabType::None;
    XGlobal::gemNotEnough = false;
    XGlobal::coinNotEnough = false;
    ClearBagInPurchase();
}

void ShopScreen::GainFocus() {
    UIBaseScreen::GainFocus();
    // The balance and the shortage flags may have changed while another popup was in front, so
    // both are read again.
    UpdateNums();
    ChangeTab();
}

void ShopScreen::UpdateNums() {
    if (!PlayerInfo::HasInstance()) return;
    const PlayerInfo& p = PlayerInfo::Instance();
    if (engine::Text* t = coinAmount.Get()) t->text = std::to_string(p.amountOfCoins());
    // The profile counts gems as keys: amountOfKeys feeds the gem label.
    if (engine::Text* t = GemAmout.Get()) t->text = std::to_string(p.amountOfKeys());
}

// Takes an active slot out of the carousel. The slot must be active, since the count drops by one
// without a further check. The dots are interchangeable, so the last lit one goes whichever slot
// left: with 3 offers, dot 2 is switched off and the count becomes 2. The carousel then returns to
// its first page.
void ShopScreen::RemoveSlot(engine::Transform& slot) {
    slot.gameObject().SetActive(false);
    if (engine::Transform* dots = offerlistPoints.Get()) {
        const int last = allOfferlistCount - 1;
        // The sign is tested before the cast, because -1 as size_t would be a huge index.
        if (last >= 0 && static_cast<size_t>(last) < dots->childCount())
            dots->GetChild(static_cast<size_t>(last))->gameObject().SetActive(false);
    }
    --allOfferlistCount;
    curIndex = 0;
    objmoveXpos = PageX(0);
    PlaceContent(objmoveXpos);
}

// Matches the slots, the count, the dots and the highlight to the player's level. A slot's active
// state doubles as the record that it has been counted, so repeated calls change nothing while the
// level stays in the same band.
void ShopScreen::refreshOfflistPoint() {
    engine::Transform* content = offerlistcontent.Get();
    if (content == nullptr) return;
    const int level = XGlobal::GetPlayerCurLevel();
    if (content->childCount() > 0) {
        engine::Transform* slot0 = content->GetChild(0);
        if (level >= 3) {
            // Without this test each refresh would count the slot again and throw the player back
            // to page 0.
            if (!slot0->gameObject().activeSelf()) {
                slot0->gameObject().SetActive(true);
                if (engine::Transform* dots = offerlistPoints.Get())
                    if (static_cast<size_t>(allOfferlistCount) < dots->childCount())
                        dots->GetChild(static_cast<size_t>(allOfferlistCount))
                            ->gameObject()
                            .SetActive(true);
                ++allOfferlistCount;
                curIndex = 0;
                objmoveXpos = PageX(0);
                PlaceContent(objmoveXpos);
            }
            if (slot0->childCount() >= 2) {
                // The two children exclude each other: level 8 shows the first, level 9 the
                // second.
                slot0->GetChild(0)->gameObject().SetActive(level < 9);
                slot0->GetChild(1)->gameObject().SetActive(level >= 9);
            }
        } else if (slot0->gameObject().activeSelf()) {
            RemoveSlot(*slot0);
        }
    }
    // Slots 1 to 6 are taken out wherever the template has them active, which leaves the first
    // slot as the one this method can add.
    for (size_t i = 1; i < content->childCount() && i <= 6; ++i) {
        engine::Transform* slot = content->GetChild(i);
        if (slot->gameObject().activeSelf()) RemoveSlot(*slot);
    }
    if (engine::GameObject* plane = Offerlistplane.Get()) plane->SetActive(allOfferlistCount > 0);
    if (engine::Transform* dots = offerlistPoints.Get()) {
        for (size_t i = 0; i < dots->childCount(); ++i) {
            engine::Transform* dot = dots->GetChild(i);
            // Inactive dots stand for no offer, and a dot with fewer than two children has no
            // highlight to switch.
            if (!dot->gameObject().activeSelf() || dot->childCount() < 2) continue;
            dot->GetChild(1)->gameObject().SetActive(static_cast<int>(i) == curIndex);
        }
    }
}

void ShopScreen::OfferListChange(bool isRight) {
    curIndex = NextPage(curIndex, allOfferlistCount, isRight);
    objmoveXpos = PageX(curIndex);
    // Called after curIndex changes so the highlight moves at once, ahead of the glide. If the
    // refresh adds or removes a slot, it resets the page and the target to the first, and the
    // glide below heads there.
    refreshOfflistPoint();
    moving = true;
}

// Glides the carousel toward objmoveXpos and stops itself by clearing moving.
void ShopScreen::Update() {
    if (!moving) return;
    engine::Transform* c = offerlistcontent.Get();
    if (c == nullptr) {
        moving = false;
        return;
    }
    const engine::Vector3 p = c->localPosition();
    if (std::fabs(p.x - objmoveXpos) > 5.0f) {
        // Covers a fixed share of the remaining way, so the glide slows as it nears. With a step
        // of 0.02 s the share is 0.2: from 100 units away it moves 20, then 16. The cap at 1
        // prevents overshooting, and within 5 units the branch below snaps to the target so the
        // glide ends.
        const float k = std::fmin(1.0f, 10.0f * engine::Time::fixedDeltaTime());
        c->SetLocalPosition({p.x + (objmoveXpos - p.x) * k, p.y, 0});
    } else {
        c->SetLocalPosition({objmoveXpos, p.y, 0});
        moving = false;
    }
}

void ShopScreen::ScrollTo(ShopTabType tab) {
    engine::Transform* content = shopallcontent.Get();
    if (content == nullptr) return;
    // Measured at each call. Without a coin panel h is 0, and TabContentY then gives H for
    // whichever page is asked for.
    const float H = Height(content);
    const float h = Height(coinPanel.Get() != nullptr ? &coinPanel.Get()->transform() : nullptr);
    content->SetLocalPosition({0, TabContentY(tab, H, h), 0});
}

void ShopScreen::OnGemToggleValueChange(bool) {
    ScrollTo(ShopTabType::Gem);
    ShowCardTip(false);
}

void ShopScreen::OnCoinToggleValueChange(bool) {
    ScrollTo(ShopTabType::Coin);
    ShowCardTip(false);
}

void ShopScreen::OnCardToggleValueChange(bool) {
    // The shortage is served by going to the page. Left set, it would make ChangeTab pull the
    // player back here each time the shop regains focus.
    XGlobal::symbolNotEnough = false;
    ScrollTo(ShopTabType::Card);
    ShowCardTip(false);
}

void ShopScreen::OnIngredientCardToggleValueChange(bool) {
    // The ingredient bags sit in the card panel: the same place as the card tab.
    XGlobal::ingredientNotEnough = false;
    ScrollTo(ShopTabType::Card);
    ShowCardTip(false);
}

// Picks one page by priority: gems, coins, symbols, ingredients, then the requested page. With
// both gemNotEnough and coinNotEnough set, gems win. With nothing set the scroll position stays
// where the player left it.
void ShopScreen::ChangeTab() {
    if (XGlobal::gemNotEnough) OnGemToggleValueChange(true);
    else if (XGlobal::coinNotEnough) OnCoinToggleValueChange(true);
    else if (XGlobal::symbolNotEnough) OnCardToggleValueChange(true);
    else if (XGlobal::ingredientNotEnough) OnIngredientCardToggleValueChange(true);
    else if (XGlobal::shopTabReadyShow != ShopTabType::None) {
        // No shortage: the page an open-shop button asked for.
        ScrollTo(XGlobal::shopTabReadyShow);
    }
}

// Drops the currency shortages when the player picks a page himself. If gems were short and he
// taps the add button for coins, ChangeTab would otherwise return him to the gems at the next
// GainFocus.
void ShopScreen::ResumeNormal() {
    XGlobal::gemNotEnough = false;
    XGlobal::coinNotEnough = false;
}

void ShopScreen::OnAddGem() {
    ResumeNormal();
    OnGemToggleValueChange(true);
}

void ShopScreen::OnAddCoin() {
    ResumeNormal();
    OnCoinToggleValueChange(true);
}

void ShopScreen::ClearBagInPurchase() {
    inBuyCardBagType = CardBagType::None;
    inBuyCardBagOpenTimes = 0;
}

// Takes the player to the packs of the currency he lacked. The caller passes true for a price in
// gems, so other price types lead to the coin page.
void ShopScreen::BuyFailed(bool isgem) {
    if (isgem) OnGemToggleValueChange(true);
    else OnCoinToggleValueChange(true);
}

// Serves the bag and pack buttons alike. With a bag set, a pack in stock is opened; otherwise its
// price is charged through DoBuy. Without a bag, a positive intValue is a billing id and starts a
// real-money payment.
void ShopScreen::OnPay(const PayAttribute* attribute) {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    // A card popup still in front is closed first, so the one pushed below does not stack on it.
    if (c != nullptr && c->GetCurrentPopupName() == "OpenCardPopup") c->ClosePopup();
    if (attribute == nullptr) {
        GlobalInit::LogError("Card Data is Null, Add AttributeValue Component First");
        return;
    }
    onPayPos = attribute->position;
    inBuyCardBagOpenTimes = attribute->intValue2;
    inBuyCardBagType = attribute->bag;
    XGlobal* x = XGlobal::instance();
    if (inBuyCardBagType != CardBagType::None) {
        const CardBag* bag =
            GlobalData::Instance() != nullptr ? GlobalData::Instance()->GetCardBag(attribute->bag)
                                              : nullptr;
        // Sizes other than 1 are handled as a ten, both for the stock and for the price.
        const bool one = inBuyCardBagOpenTimes == 1;
        // Stock is looked at before any price, so a pack already owned opens without a charge.
        if (LocalDB::GetCardBagCount(attribute->bag, one) >= 1) {
            XGlobal::curCardBagReadyOpenTimes = one ? 1 : 10;
            XGlobal::curReadyCardBagType = attribute->bag;
            XGlobal::InOpenCardnoOUT = false;
            if (c != nullptr) c->PushPopup("OpenCardPopup");
            return;
        }
        if (bag == nullptr || x == nullptr) {
            GlobalInit::LogError("[Shop] no card bag " + std::string(engine::EnumName(attribute->bag)));
            return;
        }
        // Written before DoBuy, so the item's name is in place when the currency is spent.
        if (PlayerInfo::HasInstance())
            PlayerInfo::Instance().curSpend_itemName =
                std::string(one ? "BuyOne_" : "BuyTen_") + std::string(engine::EnumName(attribute->bag));
        const PriceType priceType = one ? bag->buyOnePriceType : bag->buyTenPriceType;
        const int price = one ? bag->buyOnePriceNum : bag->buyTenPriceNum;
        const CardBagType kind = attribute->bag;
        engine::Ref<ShopScreen> self(this);
        x->DoBuy(
            priceType, price,
            [self, attribute, kind, one] {
                // The callbacks may run after the shop is gone. The raw attribute pointer leads
                // into the screen's own arrays for the buttons bound in Awake, so it may be used
                // only after this test has passed.
                ShopScreen* s = self.Get();
                if (s == nullptr) return;
                s->inshophaveBuyother = true;
                // The ingredient bag is stocked even when bought singly, as tens are; other single
                // bags leave through this branch.
                if (one && kind != CardBagType::CardBagAllIngredient) {
                    // A single bag is drawn and opened at once; nothing goes into stock.
                    XGlobal::curCardBagReadyOpenCount = 3;
                    XGlobal::curReadyCardBagType = kind;
                    if (UIScreenController* sc = UIScreenController::InstanceOrNull())
                        sc->PushPopup("OpenCard");
                    return;
                }
                // Stocked: the same button now finds the pack and opens it.
                LocalDB::UpdateCardBagCount(kind, 1, one);
                s->OnPay(attribute);
            },
            [self, priceType] {
                if (ShopScreen* s = self.Get()) s->BuyFailed(priceType == PriceType::gems);
            });
        return;
    }
    // An attribute with neither a bag nor a positive id does nothing.
    if (attribute->intValue > 0 && x != nullptr) x->DoBilling(attribute->intValue, false);
}

// Reacts to a finished real-money payment. The shortage flags are dropped first, so the next
// ChangeTab does not return to a shortage that the purchase may have ended.
void ShopScreen::PaySuccess(int billingId) {
    XGlobal::gemNotEnough = false;
    XGlobal::coinNotEnough = false;
    XGlobal::symbolNotEnough = false;
    if (billingId >= 1 && billingId <= 12) {
        // The economy has credited the pack already: only the flight and the counters.
        const bool gem = billingId <= 6;
        curFlytype = gem ? fly_type::Gem : fly_type::Coin;
        engine::Transform* target = gem ? gemFlyPos.Get() : coinFlyPos.Get();
        // The flight needs a target and a shop on screen. Without it the visit still counts as a
        // paying one, and UpdateNums at the end refreshes the labels regardless.
        if (target != nullptr && isActiveAndEnabled()) {
            CoinsAnimation::Play(
                curFlytype, onPayPos, target->position(), 8, 0.03f, nullptr, true,
                &ShopScreen::PaySuccessComplete);
        }
        inshophavepay = true;
    }
    if (billingId == 14 || billingId == 20 || billingId == 21) refreshOfflistPoint();
    ClearBagInPurchase();
    UpdateNums();
}

// Runs when the flight completes and tells the other counters on the bus to refresh. It needs no
// shop object, so it still works if the popup has closed by then.
void ShopScreen::PaySuccessComplete() {
    MsgFacade::sendMsg(MsgType::UpdateNums);
}

void ShopScreen::handleMsg(MsgType msgId, const std::any& body, const Action&, const Action&) {
    // The pointer form of any_cast gives null for a body of another type instead of throwing, so
    // messages without an int pass through here unharmed.
    const int* id = std::any_cast<int>(&body);
    switch (msgId) {
        case MsgType::UpdateNums: UpdateNums(); break;
        case MsgType::PaySuccess:
            if (id != nullptr) PaySuccess(*id);
            break;
        case MsgType::PayFailed:
            if (id != nullptr && !IsGiftPack(*id)) ClearBagInPurchase();
            break;
        case MsgType::Inshopbyself:
            if (const InShopType* t = std::any_cast<InShopType>(&body)) {
                // None leaves both fields as they were. For the others the two answers are
                // independent: AutoInCoin sets inshopbyself to false and inshopIscoin to true.
                if (*t == InShopType::None) break;
                inshopbyself = *t == InShopType::SelfinGem || *t == InShopType::SelfinCoin;
                inshopIscoin = *t == InShopType::SelfinCoin || *t == InShopType::AutoInCoin;
            }
            break;
        default: break;
    }
}

void ShopScreen::OnClose() {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    // Closed before an offer is pushed; the other way round, ClosePopup would take the offer away
    // instead of the shop.
    if (c != nullptr) c->ClosePopup();
    // Leaving the shop offers the limited bundle, at most three times and only while the
    // bundle it would show is not bought (the first showing is the leading bundle).
    const int shown = Self::PlayerPrefsSelfSelf::GetInt("LimitOfferShowNum", 0);
    const char* next = shown == 0 ? "BuyGiftsLimit_Leading" : "BuyGiftsLimit_Novice";
    bool offered = false;
    if (c != nullptr && shown < 3 && Self::PlayerPrefsSelfSelf::GetInt(next, 0) != 1)
        offered = c->PushPopup("LimitOfferPopup");
    // Otherwise, a visit that bought nothing may end with the video offer of coins or gems.
    if (!offered && !inshophavepay) video_tips::OfferOnShopClose(inshopIscoin);
    // What was bought during the visit is forgotten.
    inshophavepay = false;
    inshophaveBuyother = false;
}
