// Card-bag openings over the seeded random source: every stocked bag of the kind is opened
// together and leaves the stock once, each drawn card is credited and saved, a ten-card opening
// has exactly one guaranteed card, and a table with nothing to draw spends nothing.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/GlobalData.h"
#include "engine/Time.h"
#include "rewards/CardBagOpening.h"
#include "screens/ResultsFixture.h"

namespace {

Card MakeCard(CardType type, int weight, int amount, bool tenHit = false,
              IngredientType ingredient = IngredientType::None) {
    Card c;
    c.type = type;
    c.percentNum = weight;
    c.rewardNum = amount;
    c.canTenHit = tenHit;
    c.ingredientType = ingredient;
    return c;
}

// Replaces the shared bag list with three small tables and a fixed seed, so each test knows which
// cards can come out. The original list is kept in savedBags and put back afterwards, because
// GlobalData::Instance() would otherwise hand these tables to whoever reads it next.
class CardBagOpeningTest : public resultstest::ResultsTest {
public:
    void SetUp() override {
        resultstest::ResultsTest::SetUp();
        data = GlobalData::Instance();
        ASSERT_NE(data, nullptr);
        savedBags = data->cardBagList;
        // Coins, gems and meat by weight; the gem jackpot only as the guaranteed card.
        data->cardBagList = {
            Bag(CardBagType::VideoBag, {MakeCard(CardType::Coin, 1, 10)}),
            Bag(CardBagType::CardBag2,
                {MakeCard(CardType::Coin, 50, 100), MakeCard(CardType::Gem, 30, 3),
                 MakeCard(CardType::Ingredient, 20, 4, false, IngredientType::Meat),
                 MakeCard(CardType::Gem, 0, 500, true)}),
            Bag(CardBagType::CardBag3, {MakeCard(CardType::Coin, 1, 7)})};
        engine::Random::SetSeed(20);
    }
    void TearDown() override {
        data->cardBagList = savedBags;
        resultstest::ResultsTest::TearDown();
    }
    static CardBag Bag(CardBagType type, std::vector<Card> cards) {
        CardBag b;
        b.type = type;
        b.cardList = std::move(cards);
        return b;
    }
    // Gem cards are checked against the profile's key amount, which is the balance they raise.
    static int Gems() { return PlayerInfo::Instance().amountOfKeys(); }
    // Totals of the drawn cards by kind, to compare with what the profile gained.
    struct Totals {
        int coins = 0, gems = 0, meat = 0;
    };
    // Adds up the drawn rows by pointer, so a row drawn twice counts twice. Card kinds outside the
    // three totals are skipped.
    static Totals Sum(const CardBagDraw& d) {
        Totals t;
        for (const Card* c : d.cards) {
            if (c->type == CardType::Coin) t.coins += c->rewardNum;
            if (c->type == CardType::Gem) t.gems += c->rewardNum;
            if (c->type == CardType::Ingredient) t.meat += c->rewardNum;
        }
        return t;
    }

    GlobalData* data = nullptr;
    std::vector<CardBag> savedBags;
};

TEST_F(CardBagOpeningTest, ThreeStockedOneCardBagsOpenTogetherAndLeaveTheStockOnce) {
    // The last argument picks the stock: true for one-card bags, false for ten-card bags. The two
    // counts are separate.
    LocalDB::UpdateCardBagCount(CardBagType::CardBag2, 3, true);
    LocalDB::UpdateCardBagCount(CardBagType::CardBag3, 2, true);  // another kind stays
    const int coins = Coins(), gems = Gems();
    const int meat = LocalDB::GetIngredientCount(IngredientType::Meat);

    const CardBagDraw d = CardBagOpening::Open(CardBagType::CardBag2, 1);

    EXPECT_EQ(d.bagsOpened, 3);
    EXPECT_EQ(d.cards.size(), 3u);
    EXPECT_EQ(d.guaranteedIndex, -1);
    EXPECT_EQ(LocalDB::GetCardBagCount(CardBagType::CardBag2, true), 0);
    EXPECT_EQ(LocalDB::GetCardBagCount(CardBagType::CardBag3, true), 2);
    // No guaranteed card in a one-card opening: the weight-0 jackpot never comes out.
    for (const Card* c : d.cards)
        EXPECT_FALSE(c->canTenHit);
    const Totals t = Sum(d);
    EXPECT_EQ(d.coins, t.coins);
    EXPECT_EQ(d.gems, t.gems);
    EXPECT_EQ(Coins(), coins + t.coins);
    EXPECT_EQ(Gems(), gems + t.gems);
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Meat), meat + t.meat);
    // The credit is in the saved profile, not only in memory.
    EXPECT_EQ(SavedCoins(), coins + t.coins);
    EXPECT_EQ(Gems(), gems + t.gems);
}

// Two bags of ten give 20 cards, but the guarantee holds once for the whole opening, not once per
// bag. Its index lies among the first ten. The jackpot has weight 0, so the weighted draw cannot
// add a second one, and the count of canTenHit cards is exactly 1.
TEST_F(CardBagOpeningTest, TwoTenCardBagsGiveTwentyCardsWithOneGuaranteedCard) {
    LocalDB::UpdateCardBagCount(CardBagType::CardBag2, 2, false);
    LocalDB::UpdateCardBagCount(CardBagType::CardBag2, 1, true);  // one-card stock is apart
    const int gems = Gems();

    const CardBagDraw d = CardBagOpening::Open(CardBagType::CardBag2, 10);

    EXPECT_EQ(d.bagsOpened, 2);
    ASSERT_EQ(d.cards.size(), 20u);
    ASSERT_GE(d.guaranteedIndex, 0);
    ASSERT_LT(d.guaranteedIndex, 10);
    EXPECT_TRUE(d.cards[static_cast<size_t>(d.guaranteedIndex)]->canTenHit);
    EXPECT_EQ(
        std::count_if(d.cards.begin(), d.cards.end(), [](const Card* c) { return c->canTenHit; }),
        1);
    EXPECT_EQ(LocalDB::GetCardBagCount(CardBagType::CardBag2, false), 0);
    EXPECT_EQ(LocalDB::GetCardBagCount(CardBagType::CardBag2, true), 1);
    EXPECT_EQ(Gems(), gems + Sum(d).gems);
    // 500 of these come from the guaranteed card; further gem cards add 3 each.
    EXPECT_GE(Sum(d).gems, 500);
}

// Opening empties the stock and moves the random source on, so each draw sets both again; without
// the new bag the second opening would draw nothing. The lists hold pointers, so equality means
// the same table rows in the same order, not merely cards with equal fields.
TEST_F(CardBagOpeningTest, TheSameSeedDrawsTheSameCards) {
    auto draw = [] {
        engine::Random::SetSeed(7);
        LocalDB::UpdateCardBagCount(CardBagType::CardBag2, 1, false);
        std::vector<const Card*> cards = CardBagOpening::Open(CardBagType::CardBag2, 10).cards;
        return cards;
    };
    EXPECT_EQ(draw(), draw());
}

TEST_F(CardBagOpeningTest, NothingToOpenOrNothingToDrawSpendsNothing) {
    struct Case {
        const char* what;
        CardBagType kind;
        int times;
        int stock;
        std::vector<Card> table;  // replaces the CardBag2 table when not empty
        bool emptyTable;          // the bag's table has no rows
    };
    const std::vector<Case> cases = {
        {"empty stock", CardBagType::CardBag2, 1, 0, {}, false},
        {"no kind", CardBagType::None, 1, 0, {}, false},
        {"no times", CardBagType::CardBag2, 0, 2, {}, false},
        {"all weights zero",
         CardBagType::CardBag2,
         1,
         2,
         {MakeCard(CardType::Coin, 0, 100), MakeCard(CardType::Gem, 0, 5)},
         false},
        {"an empty table", CardBagType::CardBag2, 10, 1, {}, true},
        {"a bag the data lacks", CardBagType::CardBag7, 1, 1, {}, false},
    };
    const std::vector<Card> normal = data->cardBagList[1].cardList;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty c.table can mean two things, and emptyTable tells them apart: unset, CardBag2
        // keeps its normal rows; set, the bag really has none. Index 1 is CardBag2 in the order
        // SetUp builds.
        data->cardBagList[1].cardList = c.table.empty() && !c.emptyTable ? normal : c.table;
        // With times 0 the last argument is false, so the two bags of that row go to the ten-card
        // stock, where Stock(kind, 0) has to find them.
        if (c.kind != CardBagType::None) LocalDB::UpdateCardBagCount(c.kind, c.stock, c.times == 1);
        const int coins = Coins(), gems = Gems();
        const CardBagDraw d = CardBagOpening::Open(c.kind, c.times);
        EXPECT_FALSE(d.Opened());
        EXPECT_TRUE(d.cards.empty());
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(Gems(), gems);
        if (c.kind != CardBagType::None) {
            EXPECT_EQ(CardBagOpening::Stock(c.kind, c.times), c.stock);
            // Takes the row's bags out again. Otherwise the two left by the times 0 row would make
            // the empty-table row count 3 ten-card bags instead of 1.
            LocalDB::UpdateCardBagCount(c.kind, -c.stock, c.times == 1);
        }
    }
}

// Coins and gems get one picture whatever the amount, and their text gives the amount: 500 coins
// read X 500. Ingredients and symbols get a picture per piece, and the text follows the shown
// argument: 7 eggs with 3 shown read X 3. A symbol card of 0 still has one picture.
TEST_F(CardBagOpeningTest, PicturesAndCountTextFollowTheCardKind) {
    struct Case {
        Card card;
        int shown;
        int pictures;
        const char* text;
    };
    const std::vector<Case> cases = {
        {MakeCard(CardType::Coin, 1, 500), 1, 1, "X 500"},
        {MakeCard(CardType::Gem, 1, 20), 1, 1, "X 20"},
        {MakeCard(CardType::Ingredient, 1, 7, false, IngredientType::Egg), 3, 7, "X 3"},
        {MakeCard(CardType::CharSymbol, 1, 2), 2, 2, "X 2"},
        {MakeCard(CardType::CharSymbol, 1, 0), 1, 1, "X 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CardBagOpening::PictureCount(c.card), c.pictures);
        EXPECT_EQ(CardBagOpening::CountText(c.card, c.shown), c.text);
    }
}

}  // namespace
