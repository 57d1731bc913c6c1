// The card-bag and symbol-box draws over the seeded random source: weighted picks, filters by
// player level and unlocked ingredients, the guaranteed card, amounts and crediting.
#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "DefinitionsFixture.h"
#include "definitions/BoxBags.h"
#include "definitions/CardDraws.h"
#include "definitions/GlobalData.h"
#include "engine/Json.h"
#include "profile/PlayerLevelCurve.h"

namespace {

// The result points into the caller's vector, which must live as long as the card is read. A call
// with a temporary vector is good only for a null check within the same statement.
const Card* PickOf(const std::vector<Card>& cards) {
    std::vector<const Card*> candidates;
    for (const Card& c : cards)
        candidates.push_back(&c);
    return CardDraws::WeightedPick<Card>(
        candidates, [](const Card& c) { return c.percentNum; }, "test draw");
}

// Builds one card per weight and leaves the other fields at their defaults, so that only the
// weight can decide a draw.
std::vector<Card> Weighted(const std::vector<int>& weights) {
    std::vector<Card> cards;
    int n = 0;
    for (int w : weights) {
        Card c;
        c.percentNum = w;
        c.rewardNum = n++;  // the card's position, to tell draws apart
        cards.push_back(c);
    }
    return cards;
}

class CardDrawsTest : public deftest::DefinitionsTest {
protected:
    // Frequencies of each position over `draws` draws of `draw`.
    template <class Draw>
    std::map<int, double> Frequencies(int draws, Draw draw) {
        // A negative draw is dropped but still counts in the divisor, so the shares then add up to
        // less than 1. Positions never drawn have no entry. Reading one with [] returns 0 and also
        // inserts it, so a test that checks the map's size must do so before reading shares.
        std::map<int, double> f;
        for (int i = 0; i < draws; ++i)
            if (int k = draw(); k >= 0) f[k] += 1.0 / draws;
        return f;
    }
    // Replaces the global data with a tree of one GlobalData component that holds just the given
    // fields. The switch to the test's own resources comes first, so that the file is written
    // there, and the instance is asked for last, once the file exists. A failed load would leave
    // nothing to dereference here.
    GlobalData& Make(const engine::Json& fields) {
        UseOwnResources();
        engine::Json tree = {{"name", "GlobalData"},
                             {"components", {{{"type", "GlobalData"}, {"fields", fields}}}}};
        WriteResource("Data/GlobalData.json", tree.dump());
        return *GlobalData::Instance();
    }
};

TEST_F(CardDrawsTest, TheWeightedPickMapsEachDrawToTheRunningSum) {
    // Weights 10, 0, 30: r in 0..9 picks the first card, 10..39 the third.
    auto cards = Weighted({10, 0, 30});
    std::map<int, int> byR;
    for (uint32_t seed = 0; seed < 400; ++seed) {
        engine::Random::SetSeed(seed);
        int r = engine::Random::Range(0, 40);
        // Setting the same seed again makes the pick see the r computed above. This relies on the
        // pick taking a single draw from 0 up to the weight total, here 10 + 0 + 30 = 40, as its
        // first use of the random source.
        engine::Random::SetSeed(seed);
        const Card* c = PickOf(cards);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->rewardNum, r < 10 ? 0 : 2) << "r " << r;
        ++byR[c->rewardNum];
    }
    // The zero weight leaves the running sum at 10, so r = 10 must pass over the second card and
    // land on the third.
    EXPECT_EQ(byR.count(1), 0u);
}

struct Frequency {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    std::vector<int> weights;
};

// Runs one test body for each row of kFrequencies, so a new weight list needs only a new row.
class WeightedFrequencyTest : public CardDrawsTest,
                              public ::testing::WithParamInterface<Frequency> {};

TEST_P(WeightedFrequencyTest, DrawsFollowTheWeights) {
    auto cards = Weighted(GetParam().weights);
    // Negative weights add nothing to the total: -50, 40, 60 gives 100, hence expected shares of
    // 0, 0.4 and 0.6.
    double total = 0;
    for (int w : GetParam().weights)
        total += std::max(0, w);
    // With this many draws the standard deviation of a share is at most sqrt(0.25 / 20000), about
    // 0.0035. The tolerance of 0.015 is therefore more than four deviations wide. Fewer draws
    // would need a wider tolerance.
    constexpr int kDraws = 20000;
    auto f = Frequencies(kDraws, [&] { return PickOf(cards)->rewardNum; });
    for (size_t i = 0; i < cards.size(); ++i) {
        // The share is exactly 0 for a weight of zero or less, so the exact test below holds. Even
        // a share of 1 needs the tolerance, because it is a sum of 20000 rounded fractions.
        double expected = std::max(0, GetParam().weights[i]) / total;
        if (expected == 0)
            EXPECT_EQ(f[static_cast<int>(i)], 0) << "position " << i;  // never drawn
        else
            EXPECT_NEAR(f[static_cast<int>(i)], expected, 0.015) << "position " << i;
    }
}

const Frequency kFrequencies[] = {{"Even", {1, 1, 1, 1}},
                                  {"Skewed", {1, 9}},
                                  {"ZeroInTheMiddle", {25, 0, 75}},
                                  {"NegativeCountsAsZero", {-50, 40, 60}},
                                  {"One", {7}}};

INSTANTIATE_TEST_SUITE_P(Weights, WeightedFrequencyTest, ::testing::ValuesIn(kFrequencies),
                         [](const ::testing::TestParamInfo<Frequency>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(CardDrawsTest, NothingToDrawGivesNullWithALogLine) {
    // An empty list, all zeros and only negatives each leave a total weight of zero, and each must
    // end in null rather than a draw from an empty range.
    EXPECT_EQ(PickOf({}), nullptr);
    EXPECT_EQ(PickOf(Weighted({0, 0})), nullptr);
    EXPECT_EQ(PickOf(Weighted({-3})), nullptr);
    EXPECT_TRUE(log.Contains("test draw: nothing to draw"));
}

TEST_F(CardDrawsTest, ABagThatIsNotDefinedDrawsNothing) {
    // The list is present but empty, so both ways of opening a bag meet a kind they cannot find.
    Make({{"cardBagList", engine::Json::array()}});
    EXPECT_EQ(CardDraws::OpenCardBag(CardBagType::CardBag2, false), nullptr);
    EXPECT_EQ(CardDraws::OpenSymbolCard(CardBagType::CardBag2, 0), nullptr);
}

TEST_F(CardDrawsTest, TheFirstBagSkipsIngredientsThePlayerHasNotUnlocked) {
    // The same two cards go into both bags, so a difference in the draws can come only from the
    // bag's kind. The egg opens at level 5 and the player starts below that, which leaves the
    // first bag with its coin card alone.
    engine::Json cards = {
        {{"type", "Ingredient"}, {"ingredientType", "Egg"}, {"percentNum", 90}, {"rewardNum", 1}},
        {{"type", "Coin"}, {"percentNum", 10}, {"rewardNum", 2}}};
    Make({{"ingredientList", {{{"type", "Egg"}, {"unlockLevel", 5}}}},
          {"cardBagList",
           {{{"type", "CardBag1"}, {"cardList", cards}},
            {{"type", "CardBag2"}, {"cardList", cards}}}}});
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(CardDraws::OpenCardBag(CardBagType::CardBag1, false)->type, CardType::Coin);
    // Other bags keep their ingredient cards, and so does the first bag once the egg is open.
    auto f = Frequencies(4000, [] {
        return engine::EnumInt(CardDraws::OpenCardBag(CardBagType::CardBag2, false)->type);
    });
    // With nothing filtered out the ingredient's share is 90 / (90 + 10) = 0.9.
    EXPECT_NEAR(f[engine::EnumInt(CardType::Ingredient)], 0.9, 0.03);
    LocalDB::UpdateCharacterExp(PlayerLevelCurve::CalcExpAllLevl(5));
    bool egg = false;
    // Stops at the first egg. At a 90 percent share, a hundred misses in a row would mean that the
    // filter still holds.
    for (int i = 0; i < 100 && !egg; ++i)
        egg = CardDraws::OpenCardBag(CardBagType::CardBag1, false)->type == CardType::Ingredient;
    EXPECT_TRUE(egg);
}

TEST_F(CardDrawsTest, TheGuaranteedCardIgnoresTheWeights) {
    engine::Json cards = {
        {{"type", "Gem"}, {"canTenHit", true}, {"percentNum", 1}, {"rewardNum", 1}},
        {{"type", "Gem"}, {"canTenHit", true}, {"percentNum", 99}, {"rewardNum", 2}},
        {{"type", "Coin"}, {"percentNum", 500}, {"rewardNum", 3}}};
    Make({{"cardBagList", {{{"type", "CardBag3"}, {"cardList", cards}}}}});
    // The guaranteed draw takes only cards marked canTenHit and treats them as equals: weights 1
    // and 99 still give half each, and the unmarked coin card never comes despite its weight of
    // 500.
    auto f = Frequencies(
        6000, [] { return CardDraws::OpenCardBag(CardBagType::CardBag3, true)->rewardNum; });
    EXPECT_NEAR(f[1], 0.5, 0.03);
    EXPECT_NEAR(f[2], 0.5, 0.03);
    EXPECT_EQ(f[3], 0);
}

TEST_F(CardDrawsTest, WithoutGuaranteedCardsATenPullFallsBackToTheWeights) {
    // Neither card is marked canTenHit. The gem has weight 0, so once the draw falls back to the
    // weights the coin card is the only possible result. An even pick over the whole list would
    // soon show the gem.
    engine::Json cards = {{{"type", "Gem"}, {"percentNum", 0}, {"rewardNum", 1}},
                          {{"type", "Coin"}, {"percentNum", 5}, {"rewardNum", 2}}};
    Make({{"cardBagList", {{{"type", "CardBag3"}, {"cardList", cards}}}}});
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(CardDraws::OpenCardBag(CardBagType::CardBag3, true)->rewardNum, 2);
}

TEST_F(CardDrawsTest, SymbolCardsFilterByPositionAndLevel) {
    // The three bags share these cards and differ only in their flags. Cards 2 and 3 belong to
    // position 1, and only card 3 asks for a level.
    engine::Json cards = {
        {{"openCardIndex", 0}, {"percentNum", 1}, {"rewardNum", 1}},
        {{"openCardIndex", 1}, {"percentNum", 1}, {"rewardNum", 2}},
        {{"openCardIndex", 1}, {"getLevel", 4}, {"percentNum", 1}, {"rewardNum", 3}}};
    // A bag opened by index ignores getLevel, so position 1 gives cards 2 and 3 evenly. A bag
    // opened by level keeps the position filter as well: card 1 has no level condition, yet it
    // must not appear at position 1.
    Make({{"cardBagList",
           {{{"type", "CardBag4"}, {"openByIndex", true}, {"cardList", cards}},
            {{"type", "CardBag5"}, {"openByLevel", true}, {"cardList", cards}},
            {{"type", "CardBag6"}, {"cardList", cards}}}}});
    auto byIndex = Frequencies(
        2000, [] { return CardDraws::OpenSymbolCard(CardBagType::CardBag4, 1)->rewardNum; });
    EXPECT_EQ(byIndex[1], 0);
    EXPECT_NEAR(byIndex[3], 0.5, 0.05);
    for (int i = 0; i < 100; ++i)  // level 1: the level-4 card is filtered out
        ASSERT_EQ(CardDraws::OpenSymbolCard(CardBagType::CardBag5, 1)->rewardNum, 2);
    // Without either flag no filter applies: position 7 matches none of the cards, and still all
    // three are drawn.
    auto all = Frequencies(
        3000, [] { return CardDraws::OpenSymbolCard(CardBagType::CardBag6, 7)->rewardNum; });
    EXPECT_EQ(all.size(), 3u);
}

TEST_F(CardDrawsTest, SymbolBoxesDrawOnlyPrizesOpenAtThePlayerLevel) {
    UseOwnResources();
    // The table nests JSON as text: each row is a string inside a position, each position a string
    // inside a bag, and the bag a string in the file. Every level must therefore be dumped before
    // it goes into the next. Equal minimum and maximum let getMin identify the row that was drawn.
    auto row = [](int weight, int level, int amount) {
        return engine::Json{
            {"percentNum", weight}, {"getLevel", level}, {"getMin", amount}, {"getMax", amount}}
            .dump();
    };
    engine::Json position0 = {{"boxBagData", {row(1, 2, 10), row(1, 3, 20)}}};
    engine::Json position1 = {{"boxBagData", {row(1, 0, 30), row(0, 0, 40), row(3, 2, 50)}}};
    engine::Json bag = {{"boxCountData", {position0.dump(), position1.dump()}}};
    WriteResource("Text/BoxBags.json", engine::Json{{"BoxBagNormal", bag.dump()}}.dump());
    ASSERT_TRUE(BoxBags::LoadFile());
    // Both rows at position 0 ask for a higher level, 2 and 3, so nothing is left to draw.
    EXPECT_EQ(CardDraws::OpenSymbolBoxBag(CardBagType::BoxBagNormal, 0), nullptr);  // level 1
    // At level 1 the row for 50 is still closed and the row for 40 has weight 0, so 30 is the only
    // outcome.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(CardDraws::OpenSymbolBoxBag(CardBagType::BoxBagNormal, 1)->getMin, 30);
    LocalDB::UpdateCharacterExp(3);  // level 2
    auto f = Frequencies(
        4000, [] { return CardDraws::OpenSymbolBoxBag(CardBagType::BoxBagNormal, 1)->getMin; });
    // At level 2 the weights in play are 1, 0 and 3, which gives 1/4 for 30 and 3/4 for 50.
    EXPECT_NEAR(f[30], 0.25, 0.03);
    EXPECT_NEAR(f[50], 0.75, 0.03);
    EXPECT_EQ(f[40], 0);
    // A kind or position the table lacks is logged, not read out of range.
    EXPECT_EQ(CardDraws::OpenSymbolBoxBag(CardBagType::BoxBagNormal, 2), nullptr);
    EXPECT_EQ(CardDraws::OpenSymbolBoxBag(CardBagType::BoxBagRare, 0), nullptr);
    EXPECT_TRUE(log.Contains("has no BoxBagRare card position 0"));
}

TEST_F(CardDrawsTest, BoxAmountsIncludeBothEndsAndAnInvertedRangeGivesTheMinimum) {
    BoxBag b;
    b.getMin = 3;
    b.getMax = 5;
    auto f = Frequencies(3000, [&] { return CardDraws::DrawAmount(b); });
    // Checked before the loop below, whose reads with [] would add missing amounts to the map.
    EXPECT_EQ(f.size(), 3u);
    for (int k : {3, 4, 5})
        EXPECT_NEAR(f[k], 1.0 / 3, 0.04);
    b.getMin = 8;
    b.getMax = 8;
    EXPECT_EQ(CardDraws::DrawAmount(b), 8);
    // The range now runs from 8 down to 2. The draw must log this and return the minimum.
    b.getMax = 2;
    EXPECT_EQ(CardDraws::DrawAmount(b), 8);
    EXPECT_TRUE(log.Contains("inverted amount range"));
    // At the top of the int range, an exclusive bound formed as maximum plus one would overflow. A
    // wrapped result would fall below the minimum.
    b.getMin = std::numeric_limits<int>::max() - 1;
    b.getMax = std::numeric_limits<int>::max();
    EXPECT_GE(CardDraws::DrawAmount(b), b.getMin);
}

TEST_F(CardDrawsTest, SymbolsMapToTheirCharacterAndOutfit) {
    struct Row {
        int symbol;
        CharacterType character;
        int outfit;
    };
    // The rows are the first and last symbol of each character's run: 1 to 8, 9 to 15 and 16 to
    // 22. The outfit is the distance from the start of the run, so 15 gives 15 - 9 = 6. Outfit 0
    // is the character's own look.
    const Row rows[] = {{1, CharacterType::Tabbo, 0},   {8, CharacterType::Tabbo, 7},
                        {9, CharacterType::Wuffel, 0},  {15, CharacterType::Wuffel, 6},
                        {16, CharacterType::Kittri, 0}, {22, CharacterType::Kittri, 6}};
    for (const auto& r : rows) {
        auto d =
            CardDraws::GetCharacterTypeThemIndexBySymbolType(static_cast<SymbolType>(r.symbol));
        EXPECT_EQ(d.characterType, r.character) << r.symbol;
        EXPECT_EQ(d.characterThemIndex, r.outfit) << r.symbol;
        EXPECT_EQ(engine::EnumInt(d.symbolType), r.symbol);
    }
    // None belongs to no run, so the result must keep the default character and outfit.
    auto none = CardDraws::GetCharacterTypeThemIndexBySymbolType(SymbolType::None);
    EXPECT_EQ(none.characterType, CharacterSymbolData{}.characterType);
    EXPECT_EQ(none.characterThemIndex, 0);
}

TEST_F(CardDrawsTest, ADrawnCardIsCreditedAndTheUploadIsAskedForEvenWithoutOne) {
    int uploads = 0;
    CharacterStateServices::sendLocalGameData = [&] { ++uploads; };
    PlayerInfo& p = PlayerInfo::Instance();
    // The balances are read first because the checks below compare against what the player already
    // had. Gems are kept in the amount called keys.
    int coins = p.amountOfCoins();
    int gems = p.amountOfKeys();
    Card coin;
    coin.type = CardType::Coin;
    coin.rewardNum = 250;
    Card gem;
    gem.type = CardType::Gem;
    gem.rewardNum = 4;
    Card meat;
    meat.type = CardType::Ingredient;
    meat.ingredientType = IngredientType::Meat;
    meat.rewardNum = 3;
    Card bag;
    bag.type = CardType::CardBag;
    bag.cardbagtype = CardBagType::CardBag2;
    bag.rewardNum = 1;
    for (const Card* c : {&coin, &gem, &meat, &bag})
        CardDraws::ReceiveCardReward(c);
    // A null card must credit nothing, yet still ask for the upload.
    CardDraws::ReceiveCardReward(nullptr);
    EXPECT_EQ(p.amountOfCoins(), coins + 250);
    EXPECT_EQ(p.amountOfKeys(), gems + 4);
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Meat), 3);
    EXPECT_EQ(LocalDB::GetCardBagCount(CardBagType::CardBag2, true), 0);  // bags give nothing here
    EXPECT_GE(uploads, 5);  // one per card, the null one included (ingredients add their own)
}

TEST_F(CardDrawsTest, TheRealBagsAndBoxesAlwaysDrawAtLevelOne) {
    ASSERT_TRUE(definitions::LoadDefinitionTables());
    GlobalData* g = GlobalData::Instance();
    ASSERT_NE(g, nullptr);
    // Both modes must give a card for every bag in the shipped data, so a bag needs either a
    // guaranteed card or a drawable one to fall back on.
    for (const CardBag& bag : g->cardBagList)
        for (bool ten : {false, true})
            EXPECT_NE(CardDraws::OpenCardBag(bag.type, ten), nullptr) << engine::EnumName(bag.type);
    for (const auto& [kind, data] : BoxBags::boxBagDict)
        for (size_t i = 0; i < data.bagDatas.size(); ++i) {
            // The profile is new, so each position needs at least one prize that is open at level
            // 1 with a weight above zero. The null check must stop the test, since the next line
            // reads through the pointer.
            const BoxBag* b = CardDraws::OpenSymbolBoxBag(kind, static_cast<int>(i));
            ASSERT_NE(b, nullptr) << engine::EnumName(kind) << " " << i;
            EXPECT_LE(b->getMin, b->getMax);
        }
}

}  // namespace
