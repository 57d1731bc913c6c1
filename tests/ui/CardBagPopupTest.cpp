// The card-bag popup and the basket count-up with their real templates: a run with a stocked
// bag ends in the popup, a tap on the bag opens it (every card credited at once, the stock
// spent once per bag), no button works during the opening, and closing goes on to the
// results; the results' card-bag button opens a ten-card bag; a claimed bag opens as itself.
// The basket count-up credits each kind when its row shows, in the kinds' order, and a popup
// closed early credits the rest.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "rewards/OpenCardPopup.h"
#include "rewards/TipManager.h"
#include "screens/basket/BasketCoutUpPopUp.h"

namespace {

class CardBagPopupTest : public uitest::ScreensTest {
protected:
    static int Gems() { return PlayerInfo::Instance().amountOfKeys(); }
    static int Coins() { return PlayerInfo::Instance().amountOfCoins(); }
    static int Stock(CardBagType t, bool one = true) { return LocalDB::GetCardBagCount(t, one); }
    OpenCardPopup* Popup() { return Cached<OpenCardPopup>("OpenCardPopup"); }
    // Gems and coins the opening's cards gave, by their cards.
    static std::pair<int, int> GemsAndCoins(const CardBagDraw& d) {
        int gems = 0, coins = 0;
        for (const Card* c : d.cards) {
            if (c->type == CardType::Gem) gems += c->rewardNum;
            if (c->type == CardType::Coin) coins += c->rewardNum;
        }
        return {gems, coins};
    }
    void RunToTheEnd() {
        StartRunFromMenu();
        Frames(60);
        CrashToRevivePopup();
        Frames(70);
        ASSERT_TRUE(Tap("Popups/SaveMePopup/Window/CancelBtn"));
    }
    // Frames until the bag waits to be opened.
    bool WaitForTipOpen() {
        for (int i = 0; i < 120; ++i) {
            if (Popup() != nullptr && Popup()->bagState == OpenCardPopup::CardBagState::TipOpen)
                return true;
            Frames(1);
        }
        return false;
    }
    // Frames until the opening is over and its buttons work.
    bool WaitForOpened(double seconds = 30) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (Popup() != nullptr && !Popup()->cardBagOpening &&
                Popup()->bagState == OpenCardPopup::CardBagState::Close)
                return true;
            Frames(1);
        }
        return false;
    }
};

TEST_F(CardBagPopupTest, AStockedBagOpensAfterTheRunAndClosingGoesOnToTheResults) {
    LocalDB::UpdateCardBagCount(CardBagType::CardBag2, 2, true);
    engine::Random::SetSeed(11);
    RunToTheEnd();
    ASSERT_TRUE(WaitFor("OpenCardPopup", 5));
    EXPECT_EQ(Popup()->curCardBagType, CardBagType::CardBag2);
    ASSERT_TRUE(WaitForTipOpen());
    const int gems = Gems(), coins = Coins();

    ASSERT_TRUE(Tap("Popups/OpenCardPopup/OpenArea"));  // a tap on the bag opens it

    const CardBagDraw& d = Popup()->lastDraw;
    EXPECT_EQ(d.bagsOpened, 2);
    ASSERT_EQ(d.cards.size(), 2u);
    EXPECT_EQ(Stock(CardBagType::CardBag2), 0);
    // Credited at once, before any stack shows.
    const auto [g, c] = GemsAndCoins(d);
    EXPECT_EQ(Gems(), gems + g);
    EXPECT_EQ(Coins(), coins + c);
    EXPECT_TRUE(Popup()->cardBagOpening);
    // Buttons do nothing while the cards come out.
    Popup()->OnClose();
    Frames(2);
    EXPECT_EQ(controller->GetCurrentPopupName(), "OpenCardPopup");

    ASSERT_TRUE(WaitForOpened());
    EXPECT_EQ(Popup()->CardStackCount(), 2);
    for (const auto& s : Popup()->GetCardStackItemList()) {
        ASSERT_NE(s.Get(), nullptr);
        EXPECT_TRUE(s.Get()->showComplete);
        EXPECT_TRUE(s.Get()->gameObject().activeInHierarchy());
    }
    // The end of the run offers the video bag once, with the close button beside it.
    EXPECT_TRUE(Shown("Popups/OpenCardPopup/Buttons/GameoverVideoBtn"));
    EXPECT_TRUE(Shown("Popups/OpenCardPopup/Buttons/CloseBtn"));
    ASSERT_TRUE(Tap("Popups/OpenCardPopup/Buttons/CloseBtn"));
    ASSERT_TRUE(WaitFor("GameoverUI", 2));
    EXPECT_FALSE(XGlobal::GameOverToOpenCard);
    EXPECT_FALSE(log.Contains("card bag opening:"));  // nothing refused or missing
}

TEST_F(CardBagPopupTest, TheResultsCardBagButtonOpensATenCardBagWithOneGuaranteedCard) {
    LocalDB::UpdateCardBagCount(CardBagType::CardBag3, 1, false);
    engine::Random::SetSeed(5);
    RunToTheEnd();
    ASSERT_TRUE(WaitFor("GameoverUI", 5));  // no one-card bag: straight to the results
    Frames(5);
    ASSERT_TRUE(Shown("Screens/GameoverUI/Panel/CardBagBtn"));
    ASSERT_TRUE(Tap("Screens/GameoverUI/Panel/CardBagBtn"));
    ASSERT_TRUE(WaitFor("OpenCardPopup", 2));
    ASSERT_TRUE(WaitForTipOpen());
    // A swipe across the bag opens it as a tap does.
    ASSERT_TRUE(engine::UiDriver::Drag("UIRoot/Popups/OpenCardPopup/OpenArea", {0, 200}));
    Frames(2);
    const CardBagDraw& d = Popup()->lastDraw;
    ASSERT_EQ(d.cards.size(), 10u);
    ASSERT_GE(d.guaranteedIndex, 0);
    EXPECT_TRUE(d.cards[static_cast<size_t>(d.guaranteedIndex)]->canTenHit);
    EXPECT_EQ(Stock(CardBagType::CardBag3, false), 0);
    ASSERT_TRUE(WaitForOpened());
    // The carousel shows the last card in front; a drag to the right brings the one before.
    DragCardStackHandler* carousel = Popup()->draggableCardStackPanel.Get();
    ASSERT_NE(carousel, nullptr);
    EXPECT_FLOAT_EQ(carousel->Position(), 9);
    ASSERT_TRUE(engine::UiDriver::Drag("UIRoot/Popups/OpenCardPopup/Carousel", {300, 0}));
    Frames(2);
    EXPECT_LT(carousel->Position(), 9);
    EXPECT_FLOAT_EQ(carousel->Position(), std::round(carousel->Position()));
    // A ten-card opening offers the next ten and the way back to the results.
    EXPECT_TRUE(Shown("Popups/OpenCardPopup/Buttons/TenBtn"));
    ASSERT_TRUE(Tap("Popups/OpenCardPopup/Buttons/BackBtn"));
    ASSERT_TRUE(WaitFor("GameoverUI", 2));
    EXPECT_FALSE(Shown("Screens/GameoverUI/Panel/CardBagBtn"));
}

TEST_F(CardBagPopupTest, AClaimedCardBagOpensAsTheBagClaimed) {
    // Another kind waits in stock and comes later in the list: the claim still opens its own.
    LocalDB::UpdateCardBagCount(CardBagType::CardBagAllChar, 1, true);
    ToMenu();
    ASSERT_TRUE(WaitFor("FrontUI"));
    TipManager::ShowTip(TipManager::TipMode::ClaimReward,
                        std::vector<GoodsData>{{GoodsType::Money, GoodsId::Coin, 10},
                                               {GoodsType::CardBag, GoodsId::CardBag2, 1}},
                        GoodsRewardPos::Task, false, nullptr);
    Frames(2);
    ASSERT_NE(TipManager::instance(), nullptr);
    GoodsRewardTip* claim = TipManager::instance()->claimRewardTip.Get();
    ASSERT_NE(claim, nullptr);
    claim->OnClaimReward();
    ASSERT_TRUE(WaitFor("OpenCardPopup", 2));
    EXPECT_EQ(Popup()->curCardBagType, CardBagType::CardBag2);
    ASSERT_TRUE(WaitForTipOpen());
    Popup()->StartOpenCardBag();
    EXPECT_EQ(Stock(CardBagType::CardBag2), 0);
    EXPECT_EQ(Stock(CardBagType::CardBagAllChar), 1);
    ASSERT_TRUE(WaitForOpened());
    // Closing a claimed bag's popup opens the next stocked bag, until none is left.
    Popup()->OnClose();
    Frames(2);
    ASSERT_EQ(controller->GetCurrentPopupName(), "OpenCardPopup");
    EXPECT_EQ(Popup()->curCardBagType, CardBagType::CardBagAllChar);
}

// A stack's reveal by the card it shows: the pictures, the count text as it runs and the
// moment the next stack may come out.
TEST_F(CardBagPopupTest, AStackRevealsItsPicturesAndReleasesTheNextStackOnTime) {
    ToMenu();
    ASSERT_TRUE(WaitFor("FrontUI"));
    ASSERT_TRUE(controller->PushPopup("OpenCardPopup"));  // nothing ready: an empty popup
    OpenCardPopup* p = Popup();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->originCardStackItem.Get(), nullptr);
    struct Case {
        CardType type;
        int amount;
        int pictures;
        std::vector<std::string> texts;  // the count text at each change
        int completeAtPicture;           // pictures out when the stack counts as shown
    };
    const std::vector<Case> cases = {
        {CardType::Coin, 500, 1, {"X 500"}, 0},
        {CardType::Ingredient, 7, 7, {"X 1", "X 2", "X 3", "X 4", "X 5", "X 6", "X 7"}, 3},
        {CardType::CharSymbol, 1, 1, {"X 1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Card card;
        card.type = c.type;
        card.rewardNum = c.amount;
        card.ingredientType = IngredientType::Meat;
        card.characterSymbolType = SymbolType::T_tanxian;
        CardStackItem* stack = engine::Instantiate(*p->originCardStackItem.Get(),
                                                   &p->cardStackPanel.Get()->transform());
        ASSERT_NE(stack, nullptr);
        stack->UpdateData(p, &card, 0);
        EXPECT_FALSE(stack->gameObject().activeSelf());
        int completedAt = -1;
        stack->StartShow([&] { completedAt = stack->curShowCardItemIdx; });
        std::vector<std::string> texts;
        for (int f = 0; f < 120; ++f) {
            if (!stack->countText.empty() && (texts.empty() || texts.back() != stack->countText))
                texts.push_back(stack->countText);
            Frames(1);
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(stack->curShowCardItemIdx, c.pictures);
        EXPECT_EQ(completedAt, c.completeAtPicture);
        EXPECT_TRUE(stack->showComplete);
    }
    // Two units: the stack counts as shown 0.2 s after its ready event, not at once.
    Card two;
    two.type = CardType::Ingredient;
    two.rewardNum = 2;
    two.ingredientType = IngredientType::Egg;
    CardStackItem* stack =
        engine::Instantiate(*p->originCardStackItem.Get(), &p->cardStackPanel.Get()->transform());
    stack->UpdateData(p, &two, 0);
    double readyAt = -1, completeAt = -1;
    stack->StartShow([&] { completeAt = engine::Time::time(); });
    for (int f = 0; f < 90 && completeAt < 0; ++f) {
        if (readyAt < 0 && !stack->countText.empty()) readyAt = engine::Time::time();
        Frames(1);
    }
    ASSERT_GE(readyAt, 0);
    ASSERT_GE(completeAt, 0);
    EXPECT_NEAR(completeAt - readyAt, 0.2, 2.0 / 60);
    // A carousel pose (one stack to the left, smaller) is kept for a stack shown again.
    stack->UpdatePosition(-1);
    stack->gameObject().SetActive(false);
    Frames(1);
    stack->gameObject().SetActive(true);
    Frames(1);
    auto* rect = dynamic_cast<engine::RectTransform*>(&stack->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -p->draggableCardStackPanel.Get()->cellWidth);
    EXPECT_FLOAT_EQ(stack->transform().localScale().x, 0.7f);
}

class BasketCountUpTest : public uitest::ScreensTest {
protected:
    BasketCoutUpPopUp* Show(const std::vector<std::pair<IngredientType, int>>& reward) {
        EXPECT_TRUE(controller->PushPopup("BasketCountUpPopup"));
        BasketCoutUpPopUp* p = Cached<BasketCoutUpPopUp>("BasketCountUpPopup");
        EXPECT_NE(p, nullptr);
        if (p == nullptr) return nullptr;
        for (const auto& [kind, n] : reward)
            EXPECT_TRUE(p->InitGetIngredientInfo(kind, n));
        p->ShowBasketCountUp();
        return p;
    }
    static int Stock(IngredientType t) { return LocalDB::GetIngredientCount(t); }
};

TEST_F(BasketCountUpTest, EachKindIsCreditedWhenItsRowShowsInTheKindsOrder) {
    ToMenu();
    ASSERT_TRUE(WaitFor("FrontUI"));
    BasketCoutUpPopUp* p = Show({{IngredientType::Egg, 3}, {IngredientType::Meat, 3}});
    ASSERT_NE(p, nullptr);
    // Meat comes before egg among the kinds, whatever the order they were added in.
    EXPECT_EQ(p->RewardInRowOrder(), (std::vector<std::pair<IngredientType, int>>{
                                         {IngredientType::Meat, 3}, {IngredientType::Egg, 3}}));
    EXPECT_FALSE(p->InitGetIngredientInfo(IngredientType::Meat, 1));  // a kind once a showing
    EXPECT_EQ(Stock(IngredientType::Meat), 0);
    int meatFrame = -1, eggFrame = -1;
    std::string firstShown;
    for (int f = 0; f < 300 && eggFrame < 0; ++f) {
        Frames(1);
        if (meatFrame < 0 && Stock(IngredientType::Meat) == 3) {
            meatFrame = f;
            // Credited as the row shows, before its number has counted up.
            firstShown = p->collectIngredientItems[0].Get()->Shown();
        }
        if (Stock(IngredientType::Egg) == 3) eggFrame = f;
    }
    ASSERT_GE(meatFrame, 0);
    ASSERT_GT(eggFrame, meatFrame);
    EXPECT_EQ(firstShown, "x0");
    Frames(60);
    EXPECT_EQ(p->collectIngredientItems[0].Get()->Shown(), "x3");
    EXPECT_EQ(p->collectIngredientItems[1].Get()->Shown(), "x3");
    // It closes itself, and nothing is credited twice.
    for (int f = 0; f < 300 && controller->GetCurrentPopupName() == "BasketCountUpPopup"; ++f)
        Frames(1);
    EXPECT_NE(controller->GetCurrentPopupName(), "BasketCountUpPopup");
    EXPECT_EQ(Stock(IngredientType::Meat), 3);
    EXPECT_EQ(Stock(IngredientType::Egg), 3);
}

TEST_F(BasketCountUpTest, APopupClosedEarlyCreditsWhatItHadNotShownAndANewShowingStartsEmpty) {
    ToMenu();
    ASSERT_TRUE(WaitFor("FrontUI"));
    BasketCoutUpPopUp* p = Show(
        {{IngredientType::Cereal, 5}, {IngredientType::Seafood, 2}, {IngredientType::Dairy, 1}});
    ASSERT_NE(p, nullptr);
    Frames(10);  // the basket is still opening
    controller->ClosePopup(nullptr);
    Frames(1);
    EXPECT_EQ(Stock(IngredientType::Cereal), 5);
    EXPECT_EQ(Stock(IngredientType::Seafood), 2);
    EXPECT_EQ(Stock(IngredientType::Dairy), 1);
    // Showing it again starts with an empty reward and credits nothing twice.
    p = Show({{IngredientType::Cereal, 1}});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->RewardInRowOrder().size(), 1u);
    Frames(400);
    EXPECT_EQ(Stock(IngredientType::Cereal), 6);
    EXPECT_EQ(Stock(IngredientType::Seafood), 2);
}

}  // namespace
