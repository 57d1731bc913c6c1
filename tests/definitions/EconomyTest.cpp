// Paying prices and crediting goods: DoBuy, DoBuyUpgrade, IfHaveMoneyToSpend and
// ClaimGoodsReward against the player's balances, and the goods conversions.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "definitions/PurchaseHandler.h"
#include "definitions/Upgrades.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "support/CaseName.h"

namespace {

using econtest::EconomyTest;
using Self::PlayerPrefsSelfSelf;

// Keeps one flag per callback, so a call that ran neither action, as a pending money purchase
// does, can be told from one that succeeded or failed.
struct Outcome {
    bool success = false;
    bool failure = false;
};

// ---------------------------------------------------------------- DoBuy

struct DoBuyCase {
    const char* name;
    PriceType type;
    int price;
    // Balances before the purchase. The symbols are of the kind the test passes to DoBuy, W_jiqi.
    int coins, gems, symbols;
    bool succeeds;
    // Balances expected afterwards. In a failing row they repeat the starting ones, because a
    // refused purchase must not take a part of the price.
    int coinsAfter, gemsAfter, symbolsAfter;
    const char* popup;  // nullptr: none
    // Price minus balance, so 10 gems asked with 7 held gives 3. It is compared only in rows that
    // name a popup; the others carry -1, the recorder's starting value.
    int missing;        // shown by the not-enough popup
};

// Each row runs as a test of its own with its own SetUp, so balances, popups and bus counts from
// one row cannot leak into the next.
class DoBuyTable : public EconomyTest, public ::testing::WithParamInterface<DoBuyCase> {};

TEST_P(DoBuyTable, ChargesOrFailsByPriceAndBalance) {
    const DoBuyCase& c = GetParam();
    SetBalances(c.coins, c.gems);
    // This adds to the stored count instead of setting it, which works as a setter here because
    // the fixture starts every test on a new preference store.
    LocalDB::UpdateSymbolCount(SymbolType::W_jiqi, c.symbols);
    Outcome o;
    // The lambdas write to a local, and the checks follow at once, so for the price types in this
    // table DoBuy has to run its action before it returns. Money prices do not, and have a test of
    // their own below.
    global->DoBuy(
        c.type, c.price, [&] { o.success = true; }, [&] { o.failure = true; }, SymbolType::W_jiqi);
    EXPECT_EQ(o.success, c.succeeds);
    // Together with the line above this demands that exactly one of the two actions runs.
    EXPECT_EQ(o.failure, !c.succeeds);
    EXPECT_EQ(Player().amountOfCoins(), c.coinsAfter);
    EXPECT_EQ(Player().amountOfKeys(), c.gemsAfter);
    EXPECT_EQ(LocalDB::GetSymbolCount(SymbolType::W_jiqi), c.symbolsAfter);
    // A success announces the new numbers once. The zero for failures also means that SetBalances,
    // called while the recorder was already listening, sends no such message itself.
    EXPECT_EQ(bus->Count(MsgType::UpdateNums), c.succeeds ? 1 : 0);
    if (c.popup != nullptr) {
        // Comparing the whole list also catches a second popup, which a search for the name would
        // miss.
        EXPECT_EQ(popups, std::vector<std::string>{c.popup});
        EXPECT_EQ(missingShown, c.missing);
        EXPECT_EQ(bus->Count(MsgType::Inshopbyself), 1);
    } else {
        EXPECT_TRUE(popups.empty());
    }
    // Spending counts towards the task of its own currency only. CoinsExact must report 100 to
    // SpendCoin and 0 to SpendKeys, and a refused purchase reports 0 to both.
    EXPECT_EQ(TaskTotal(MissionType::SpendCoin),
              c.succeeds && c.type == PriceType::coins ? c.price : 0);
    EXPECT_EQ(TaskTotal(MissionType::SpendKeys),
              c.succeeds && c.type == PriceType::gems ? c.price : 0);
}

// The rows sit on both sides of the price: 99 coins against 100 fail with 1 missing, while 100
// against 100 pass and leave 0. A symbol shortfall fails without a popup, unlike coins and gems.
// NegativePriceRefused matters because 10 coins do cover a price of -500, and charging it would
// raise the balance to 510. The row's name becomes the test's name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Prices, DoBuyTable,
    ::testing::Values(
        DoBuyCase{"CoinsShortByOne", PriceType::coins, 100, 99, 0, 0, false, 99, 0, 0,
                  "NotEnoughCoinKeyPopup", 1},
        DoBuyCase{"CoinsExact", PriceType::coins, 100, 100, 0, 0, true, 0, 0, 0, nullptr, -1},
        DoBuyCase{"GemsExact", PriceType::gems, 10, 0, 10, 0, true, 0, 0, 0, nullptr, -1},
        DoBuyCase{"GemsShort", PriceType::gems, 10, 0, 7, 0, false, 0, 7, 0,
                  "NotEnoughCoinKeyPopup", 3},
        DoBuyCase{"SymbolsShort", PriceType::symbols, 3, 0, 0, 2, false, 0, 0, 2, nullptr, -1},
        DoBuyCase{"SymbolsExact", PriceType::symbols, 3, 0, 0, 3, true, 0, 0, 0, nullptr, -1},
        DoBuyCase{"Free", PriceType::free, 0, 5, 5, 0, true, 5, 5, 0, nullptr, -1},
        DoBuyCase{"PlayerLevelNeverPays", PriceType::playerLevel, 5, 50, 50, 0, false, 50, 50, 0,
                  nullptr, -1},
        DoBuyCase{"NegativePriceRefused", PriceType::coins, -500, 10, 0, 0, false, 10, 0, 0,
                  nullptr, -1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EconomyTest, AMoneyPriceWaitsForThePaymentResultBeforeEitherAction) {
    Outcome o;
    global->DoBuy(
        PriceType::money, 15, [&] { o.success = true; }, [&] { o.failure = true; });
    // The fixture clears the layer's recorded calls after the SDK is initialised, so the one call
    // counted here comes from this purchase.
    EXPECT_EQ(layer->CallCount("pay"), 1);
    EXPECT_FALSE(o.success);
    EXPECT_FALSE(o.failure);  // the purchase is still under way
    // The pending purchase is looked up by the same 15 that was passed as the price.
    EXPECT_EQ(XGlobal::PendingBillingCount(15), 1);
}

TEST_F(EconomyTest, IfHaveMoneyToSpendTestsCoinsAndGemsWithoutTakingThem) {
    // One balance of 10 for both currencies puts the two questions on either side of the limit: 10
    // gems are enough for 10, 10 coins are not enough for 11.
    SetBalances(10, 10);
    // A separate record for each question, so the answer to one cannot hide the answer to the
    // other.
    Outcome gems, coins;
    global->IfHaveMoneyToSpend(
        PriceType::gems, 10, [&] { gems.success = true; }, [&] { gems.failure = true; });
    global->IfHaveMoneyToSpend(
        PriceType::coins, 11, [&] { coins.success = true; }, [&] { coins.failure = true; });
    EXPECT_TRUE(gems.success);
    EXPECT_TRUE(coins.failure);
    EXPECT_EQ(Player().amountOfKeys(), 10);
    EXPECT_EQ(Player().amountOfCoins(), 10);
    // Here a shortfall is answered through the failure action alone, whereas DoBuy also opens the
    // not-enough popup.
    EXPECT_TRUE(popups.empty());
}

// ---------------------------------------------------------------- DoBuyUpgrade

struct UpgradeCase {
    const char* name;
    // The price is a list of entries that are owed together, and their order matters at tutorial
    // step 12.
    std::vector<PriceInfo> prices;
    // Step 12 is the one at which a coin shortfall is forgiven; the rows use 30 wherever the usual
    // rules should apply.
    int coins, gems, symbols, tutorialStep;
    bool succeeds;
    int coinsAfter, gemsAfter, symbolsAfter;
    // ShopPopup answers missing symbols and NotEnoughCoinKeyPopup missing coins or gems. A null
    // pointer means that no popup may appear, even on a failure.
    const char* popup;
};

class DoBuyUpgradeTable : public EconomyTest, public ::testing::WithParamInterface<UpgradeCase> {};

// Every balance is checked after each row, so an entry charged before a later one turned out to be
// short would show up as a changed number.
TEST_P(DoBuyUpgradeTable, ChargesTheWholeListOrNothing) {
    const UpgradeCase& c = GetParam();
    SetBalances(c.coins, c.gems);
    LocalDB::UpdateSymbolCount(SymbolType::T_tabbu, c.symbols);
    LocalDB::UpdateTutorialStep(c.tutorialStep);
    Outcome o;
    global->DoBuyUpgrade(
        c.prices, [&] { o.success = true; }, [&] { o.failure = true; }, SymbolType::T_tabbu);
    EXPECT_EQ(o.success, c.succeeds);
    EXPECT_EQ(o.failure, !c.succeeds);
    EXPECT_EQ(Player().amountOfCoins(), c.coinsAfter);
    EXPECT_EQ(Player().amountOfKeys(), c.gemsAfter);
    EXPECT_EQ(LocalDB::GetSymbolCount(SymbolType::T_tabbu), c.symbolsAfter);
    // One message for the whole list and not one per entry: GemsAndCoinsPaid charges two
    // currencies and still expects 1.
    EXPECT_EQ(bus->Count(MsgType::UpdateNums), c.succeeds ? 1 : 0);
    if (c.popup) {
        EXPECT_EQ(popups, std::vector<std::string>{c.popup});
    } else {
        EXPECT_TRUE(popups.empty());
    }
    if (!c.succeeds) {
        EXPECT_TRUE(tasks.empty()) << "nothing was charged, nothing is reported";
    }
}

using P = PriceInfo;
// TwoCoinEntriesAreCheckedTogether holds 500 coins against 300 and 300: each entry passes alone,
// but the sum of 600 does not, and the 10 gems listed first must stay too. At step 12, 200 coins
// against 500 succeed and leave 0, not -300. An empty list fails while a list with just a free
// entry succeeds, so having nothing to charge is not by itself a success. Values after the prices
// run in the order of the struct: coins, gems, symbols, step, result, the three balances
// afterwards, popup.
INSTANTIATE_TEST_SUITE_P(
    PriceLists, DoBuyUpgradeTable,
    ::testing::Values(
        UpgradeCase{"SymbolShortChargesNoCoins",
                    {P{PriceType::coins, 500}, P{PriceType::symbols, 3}},
                    600,
                    0,
                    2,
                    30,
                    false,
                    600,
                    0,
                    2,
                    "ShopPopup"},
        UpgradeCase{"CoinsAndSymbolsPaid",
                    {P{PriceType::coins, 500}, P{PriceType::symbols, 3}},
                    600,
                    0,
                    3,
                    30,
                    true,
                    100,
                    0,
                    0,
                    nullptr},
        UpgradeCase{"TutorialStep12ForgivesTheCoinShortfall",
                    {P{PriceType::coins, 500}},
                    200,
                    0,
                    0,
                    12,
                    true,
                    0,
                    0,
                    0,
                    nullptr},
        // The forgiven coins end the price: the symbols after them are not asked for.
        UpgradeCase{"TutorialStep12EndsThePriceAtTheForgivenCoins",
                    {P{PriceType::coins, 500}, P{PriceType::symbols, 3}},
                    200,
                    0,
                    0,
                    12,
                    true,
                    0,
                    0,
                    0,
                    nullptr},
        UpgradeCase{"TutorialStep12StillNeedsTheEntriesBefore",
                    {P{PriceType::symbols, 3}, P{PriceType::coins, 500}},
                    200,
                    0,
                    2,
                    12,
                    false,
                    200,
                    0,
                    2,
                    "ShopPopup"},
        UpgradeCase{"CoinShortfallOutsideTheTutorial",
                    {P{PriceType::coins, 500}},
                    200,
                    0,
                    0,
                    30,
                    false,
                    200,
                    0,
                    0,
                    "NotEnoughCoinKeyPopup"},
        UpgradeCase{"EmptyListFails", {}, 100, 100, 0, 30, false, 100, 100, 0, nullptr},
        UpgradeCase{"OnlyMoneyFails",
                    {P{PriceType::money, 15}},
                    100,
                    100,
                    0,
                    30,
                    false,
                    100,
                    100,
                    0,
                    nullptr},
        UpgradeCase{"OnlyFreeSucceeds",
                    {P{PriceType::free, 0}},
                    100,
                    100,
                    0,
                    30,
                    true,
                    100,
                    100,
                    0,
                    nullptr},
        UpgradeCase{"TwoCoinEntriesAreCheckedTogether",
                    {P{PriceType::gems, 10}, P{PriceType::coins, 300}, P{PriceType::coins, 300}},
                    500,
                    10,
                    0,
                    30,
                    false,
                    500,
                    10,
                    0,
                    "NotEnoughCoinKeyPopup"},
        UpgradeCase{"GemsAndCoinsPaid",
                    {P{PriceType::gems, 10}, P{PriceType::coins, 300}},
                    300,
                    10,
                    0,
                    30,
                    true,
                    0,
                    0,
                    0,
                    nullptr},
        UpgradeCase{"GemShortChargesNothing",
                    {P{PriceType::coins, 100}, P{PriceType::gems, 5}},
                    100,
                    4,
                    0,
                    30,
                    false,
                    100,
                    4,
                    0,
                    "NotEnoughCoinKeyPopup"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EconomyTest, APaidUpgradeReportsItsSpendingToTheTasks) {
    SetBalances(300, 10);
    // Both actions are left empty, so the upgrade has to be paid and reported without anything to
    // call back.
    global->DoBuyUpgrade({P{PriceType::gems, 10}, P{PriceType::coins, 300}}, {}, {});
    EXPECT_EQ(TaskTotal(MissionType::SpendKeys), 10);
    EXPECT_EQ(TaskTotal(MissionType::SpendCoin), 300);
}

// ---------------------------------------------------------------- ClaimGoodsReward

struct ClaimCase {
    const char* name;
    std::vector<GoodsData> goods;
    // Doubling applies to coins, gems and card bags, but not to experience or box keys.
    bool doubled;
    // Balances start at zero, so these are the amounts granted. Experience is compared as a gain
    // over its earlier value.
    int coins, gems, exp, epicKeys;
    // symbolNone is the count stored under SymbolType::None. It would grow if an id that names no
    // symbol were credited under a default value.
    int cardBag1, meat, cereal, jiqi, symbolNone;
};

class ClaimTable : public EconomyTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimTable, CreditsEachGoodByItsKind) {
    const ClaimCase& c = GetParam();
    SetBalances(0, 0);
    // Read before the claim so that the check holds whatever experience a new profile starts with.
    const int expBefore = LocalDB::GetCharacterExp();
    global->ClaimGoodsReward(c.goods, GoodsRewardPos::Task, c.doubled);
    EXPECT_EQ(Player().amountOfCoins(), c.coins);
    EXPECT_EQ(Player().amountOfKeys(), c.gems);
    EXPECT_EQ(LocalDB::GetCharacterExp() - expBefore, c.exp);
    // The epic key is read straight from its preference entry; the default of 0 makes an entry
    // that was never written count as no keys.
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("VipBoxKeyNum", 0), c.epicKeys);
    EXPECT_EQ(LocalDB::GetCardBagCount(CardBagType::CardBag1, true), c.cardBag1);
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Meat), c.meat);
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Cereal), c.cereal);
    EXPECT_EQ(LocalDB::GetSymbolCount(SymbolType::W_jiqi), c.jiqi);
    EXPECT_EQ(LocalDB::GetSymbolCount(SymbolType::None), c.symbolNone);
}

using G = GoodsData;
using GT = GoodsType;
using GI = GoodsId;
// In DoubleSparesExpAndKeys 100 coins become 200 while 50 experience and 1 key stay as they are;
// in GemsAndBags 7 gems become 14 and 2 bags become 4. UnconvertibleIdsGrantNoDefaultGood pairs
// each kind with an id of another kind, such as an ingredient with Gem, and expects zeros
// throughout. UnsetCountGrantsNothing expects a count of -1 to leave the coins at 0 and not at -1.
// The numbers after the doubling flag follow the struct: coins, gems, exp, epicKeys, cardBag1,
// meat, cereal, jiqi, symbolNone.
INSTANTIATE_TEST_SUITE_P(
    Rewards, ClaimTable,
    ::testing::Values(ClaimCase{"DoubleSparesExpAndKeys",
                                {G{GT::Exp, GI::FirstNone, 50}, G{GT::Money, GI::Coin, 100},
                                 G{GT::BoxKey, GI::EpicBoxKey, 1}},
                                true,
                                200,
                                0,
                                50,
                                1,
                                0,
                                0,
                                0,
                                0,
                                0},
                      ClaimCase{"GemsAndBags",
                                {G{GT::Money, GI::Gem, 7}, G{GT::CardBag, GI::CardBag1, 2}},
                                true,
                                0,
                                14,
                                0,
                                0,
                                4,
                                0,
                                0,
                                0,
                                0},
                      ClaimCase{"AllCharactersBagGrantsNothing",
                                {G{GT::CardBag, GI::CardBagAllChar, 3}},
                                false,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0},
                      ClaimCase{"IngredientsAndSymbols",
                                {G{GT::Ingredient, GI::Meat, 3}, G{GT::Symbol, GI::W_jiqi, 5}},
                                false,
                                0,
                                0,
                                0,
                                0,
                                0,
                                3,
                                0,
                                5,
                                0},
                      ClaimCase{"UnconvertibleIdsGrantNoDefaultGood",
                                {G{GT::Ingredient, GI::Gem, 3}, G{GT::Symbol, GI::Coin, 4},
                                 G{GT::Money, GI::Meat, 9}, G{GT::BoxKey, GI::Coin, 2}},
                                false,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0},
                      ClaimCase{"UnsetCountGrantsNothing",
                                {G{GT::Money, GI::Coin, -1}},
                                false,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EconomyTest, ANullRewardListGrantsNothing) {
    SetBalances(5, 5);
    // Doubling is on and the balances are not zero, so a claim that touched them without a list
    // would show.
    global->ClaimGoodsReward(nullptr, GoodsRewardPos::None, true);
    EXPECT_EQ(Player().amountOfCoins(), 5);
    EXPECT_EQ(Player().amountOfKeys(), 5);
}

TEST_F(EconomyTest, ACardBagOrKindThatDoesNotConvertGrantsNoDefaultGood) {
    SetBalances(0, 0);
    // Two bags carry ids that name no bag, and the third good has a kind that is cast from a bare
    // number. Its id is a valid Coin, so crediting by id alone would add 5 coins.
    global->ClaimGoodsReward({G{GT::CardBag, GI::Gem, 2}, G{GT::CardBag, GI::FirstNone, 2},
                              G{static_cast<GoodsType>(42), GI::Coin, 5}},
                             GoodsRewardPos::None, false);
    EXPECT_EQ(LocalDB::GetCardBagCount(CardBagType::None, true), 0);
    EXPECT_EQ(Player().amountOfCoins(), 0);
    // The two messages belong to different failures: this one to an id that does not convert, the
    // next to a kind that is not known.
    EXPECT_TRUE(log.Contains("Convert Enum Type Error"));
    EXPECT_TRUE(log.Contains("a good of no known kind grants nothing"));
}

TEST_F(EconomyTest, AnUnconvertibleGoodIsLogged) {
    // The claim table sees only that nothing was credited; this test makes sure that the dropped
    // good leaves a trace in the log.
    global->ClaimGoodsReward({G{GT::Ingredient, GI::Gem, 3}}, GoodsRewardPos::None, false);
    EXPECT_TRUE(log.Contains("Convert Enum Type Error"));
}

// ---------------------------------------------------------------- conversions

TEST_F(EconomyTest, GoodsConversionsGiveNoneForTextsThatNameNothing) {
    // 50 is just past the last index that names a good, 49, checked below. Index 0 gives the same
    // FirstNone, so a caller cannot tell an index out of range from the empty good.
    EXPECT_EQ(XGlobal::GetGoodsIdByIdx(50), GoodsId::FirstNone);
    EXPECT_EQ(XGlobal::GetGoodsIdByIdx(0), GoodsId::FirstNone);
    EXPECT_EQ(XGlobal::GetGoodsIdByIdx(49), GoodsId::LegendBoxKey);
    // A kind is given as its number in text. The whole text must be a number, so "x3" is refused,
    // and the number must belong to a kind, so "9" is refused too.
    EXPECT_EQ(XGlobal::GetGoodsTypeByName("3"), GoodsType::Ingredient);
    EXPECT_EQ(XGlobal::GetGoodsTypeByName("x3"), GoodsType::None);
    EXPECT_EQ(XGlobal::GetGoodsTypeByName("9"), GoodsType::None);
    // Letter case is ignored, both here and when "Coin" finds PropType::coin below.
    EXPECT_EQ(XGlobal::GetGoodsIdByName("w_JIQI"), GoodsId::W_jiqi);
    EXPECT_EQ(XGlobal::GetGoodsIdByName("nothing"), GoodsId::FirstNone);
    EXPECT_EQ(XGlobal::ConvertEnumType<PropType>("Coin"), PropType::coin);
    // A failed conversion returns no value at all instead of a default one. That is what lets a
    // claim drop the good and not credit a wrong one.
    EXPECT_EQ(XGlobal::ConvertEnumType<CardBagType>("Gem"), std::nullopt);
    // The two names differ by a final s, so matching names without regard to case would not be
    // enough to pair them.
    EXPECT_EQ(XGlobal::ConvertAttributeTypeToPropType(AttributeType::SuperShoe),
              PropType::supershoes);
    EXPECT_EQ(XGlobal::ConvertAttributeTypeToPropType(AttributeType::None), PropType::none);
}

// ---------------------------------------------------------------- gift packs

TEST_F(EconomyTest, AGiftPackCardThatNamesNoGoodIsLeftOut) {
    Card coin;
    coin.type = CardType::Coin;
    coin.rewardNum = 500;
    Card bag;
    bag.type = CardType::CardBag;
    bag.cardbagtype = CardBagType::CardBagDailyFree;  // no such good
    bag.rewardNum = 1;
    Card symbol;
    symbol.type = CardType::CharSymbol;
    symbol.characterSymbolType = SymbolType::K_kitu;
    symbol.rewardNum = 4;
    // Three cards go in and two goods are expected out, in the order of the cards, with the bag in
    // the middle skipped without ending the pack.
    global->OnFinish({coin, bag, symbol}, 31);
    // The pack opens a single claim display. These two size checks are fatal because the lines
    // below index into the lists.
    ASSERT_EQ(claims.size(), 1u);
    ASSERT_EQ(claims[0].size(), 2u);
    EXPECT_EQ(claims[0][0].goodsId, GoodsId::Coin);
    EXPECT_EQ(claims[0][0].goodsNum, 500);
    EXPECT_EQ(claims[0][1].goodsType, GoodsType::Symbol);
    EXPECT_EQ(claims[0][1].goodsId, GoodsId::K_kitu);
}

// ---------------------------------------------------------------- character and in-run purchases

class PurchaseTest : public EconomyTest {
protected:
    // The base SetUp must run first: it clears the economy services, so hooks installed before it
    // would be lost, and it creates the global controller.
    void SetUp() override {
        EconomyTest::SetUp();
        data = GlobalData::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer without a check of their own.
        ASSERT_NE(data, nullptr);
        EconomyServices::characterPurchaseSuccessful = [this](CharacterType, int) { ++unlocks; };
        EconomyServices::characterPurchaseFailure = [this] { ++failures; };
    }
    // Returns the character's existing row, or appends a new one, so a test can set a price
    // whether or not the loaded data lists that character. The tests hold one such reference at a
    // time, since a later append could move the rows.
    CharacterData& Row(CharacterType c) {
        // Iterates by reference; with a copy, the price a test sets would never reach the shared
        // data.
        for (auto& r : data->characterDataList)
            if (r.type == c) return r;
        data->characterDataList.push_back({});
        // The type is set at once so that the next search for this character finds the row.
        data->characterDataList.back().type = c;
        return data->characterDataList.back();
    }
    // Borrowed from GlobalData and not owned by the test.
    GlobalData* data = nullptr;
    int unlocks = 0;
    int failures = 0;
};

TEST_F(PurchaseTest, ACharacterIsPricedByItsPriceTypeAndAmount) {
    CharacterData& wuffel = Row(CharacterType::Wuffel);
    wuffel.unlockType = PriceType::gems;
    wuffel.priceNum = 300;
    // Locks the character explicitly, so that the unlocked state checked later can only come from
    // the purchase.
    LocalDB::UpdateCharacterUnlockedState(CharacterType::Wuffel, false);
    // One gem short of the price of 300.
    SetBalances(0, 299);
    PurchaseHandler::Instance().PurchaseCharacter(CharacterType::Wuffel, 0, nullptr);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(LocalDB::GetCharacterUnlockedState(CharacterType::Wuffel));
    // The symbol tip is kept for symbol prices; a gem shortfall must not raise it.
    EXPECT_TRUE(noSymbolTips.empty());

    // The same call is repeated with the missing gem in place, which shows that the failed attempt
    // neither unlocked the character nor blocked a second try.
    SetBalances(0, 300);
    PurchaseHandler::Instance().PurchaseCharacter(CharacterType::Wuffel, 0, nullptr);
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(LocalDB::GetCharacterUnlockedState(CharacterType::Wuffel));
    EXPECT_EQ(Player().amountOfKeys(), 0);
}

TEST_F(PurchaseTest, ASymbolShortfallShowsTheMissingSymbol) {
    CharacterData& kittri = Row(CharacterType::Kittri);
    kittri.unlockType = PriceType::symbols;
    kittri.priceNum = 60;
    // The list names which symbol is asked for, and the tip checked below has to show that one.
    // Its amount agrees with priceNum.
    kittri.neededCharacterSymbolList = {CharacterSymbol{SymbolType::K_kitu, 60}};
    LocalDB::UpdateCharacterUnlockedState(CharacterType::Kittri, false);
    LocalDB::UpdateSymbolCount(SymbolType::K_kitu, 59);
    PurchaseHandler::Instance().PurchaseCharacter(CharacterType::Kittri, 0, nullptr);
    EXPECT_EQ(noSymbolTips, std::vector<SymbolType>{SymbolType::K_kitu});
    // The failed attempt keeps all 59 symbols.
    EXPECT_EQ(LocalDB::GetSymbolCount(SymbolType::K_kitu), 59);
    // Adds one to the 59 still stored, which makes exactly 60, and the purchase then takes the
    // count to 0.
    LocalDB::UpdateSymbolCount(SymbolType::K_kitu, 1);
    PurchaseHandler::Instance().PurchaseCharacter(CharacterType::Kittri, 0, nullptr);
    EXPECT_TRUE(LocalDB::GetCharacterUnlockedState(CharacterType::Kittri));
    EXPECT_EQ(LocalDB::GetSymbolCount(SymbolType::K_kitu), 0);
}

TEST_F(PurchaseTest, AnInRunItemIsPricedByItsLadderStep) {
    Upgrade helmet;
    helmet.name = "helmet";
    // A ladder with a single step, so the price is 200 coins.
    helmet.pricesLadder = {Price{200, PriceType::coins}};
    Upgrades::upgrades[PropType::helmet] = helmet;
    // The amount owned is compared with this reading, so the test does not depend on how many a
    // new profile holds.
    const int before = Player().GetUpgradeAmount(PropType::helmet);
    int ok = 0, failed = 0;
    // The button carries the number of items, then the success action and the failure action. One
    // button serves both attempts, which is why the actions count their calls.
    PurchaseButton button{1, [&] { ++ok; }, [&] { ++failed; }};
    SetBalances(199, 0);
    PurchaseHandler::Instance().PurchaseUpgrade(PropType::helmet, button);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(Player().GetUpgradeAmount(PropType::helmet), before);
    SetBalances(200, 0);
    PurchaseHandler::Instance().PurchaseUpgrade(PropType::helmet, button);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(Player().amountOfCoins(), 0);
    EXPECT_EQ(Player().GetUpgradeAmount(PropType::helmet), before + 1);
    // The total covers both attempts: 200 means that the refused one reported no spending,
    // otherwise it would be 400.
    EXPECT_EQ(TaskTotal(MissionType::SpendCoin), 200);
}

TEST_F(PurchaseTest, AnInRunItemWithoutALadderStepIsNotGivenAway) {
    Upgrade magnet;
    magnet.name = "coinmagnet";
    // Tiers are declared but the price ladder stays empty, so there is no price to find. This has
    // to count as a failure and not as a price of zero.
    magnet.numberOfTiers = 3;
    Upgrades::upgrades[PropType::coinmagnet] = magnet;
    int failed = 0;
    PurchaseButton button{1, {}, [&] { ++failed; }};
    SetBalances(1000, 0);
    PurchaseHandler::Instance().PurchaseUpgrade(PropType::coinmagnet, button);
    EXPECT_EQ(failed, 1);
    // Even with plenty of coins nothing may be charged when no price is known.
    EXPECT_EQ(Player().amountOfCoins(), 1000);
}

struct HelmetCase {
    int coins;
    bool succeeds;
    int coinsAfter;
};

class HelmetTable : public PurchaseTest, public ::testing::WithParamInterface<HelmetCase> {};

TEST_P(HelmetTable, BoardsCostTheUnitPriceTimesTheirNumber) {
    Upgrade helmet;
    // The ladder's entry is the price of one board.
    helmet.pricesLadder = {Price{150, PriceType::coins}};
    Upgrades::upgrades[PropType::helmet] = helmet;
    bool ok = false, failed = false;
    // Three boards at 150 coins each cost 450.
    PurchaseButton button{3, [&] { ok = true; }, [&] { failed = true; }};
    SetBalances(GetParam().coins, 0);
    PurchaseHandler::Instance().PurchaseHelmet(button);
    EXPECT_EQ(ok, GetParam().succeeds);
    EXPECT_EQ(failed, !GetParam().succeeds);
    EXPECT_EQ(Player().amountOfCoins(), GetParam().coinsAfter);
}

// 449 coins are one short and stay untouched, 450 leave 0, and 1000 leave 550. Charging for one
// board only would let the first row succeed.
INSTANTIATE_TEST_SUITE_P(Balances, HelmetTable,
                         ::testing::Values(HelmetCase{449, false, 449}, HelmetCase{450, true, 0},
                                           HelmetCase{1000, true, 550}),
                         [](const auto& p) {
                             // The test name is built from the coins alone, so two rows must not
                             // start with the same balance.
                             return testsupport::CaseName(p.param.coins, "coins");
                         });

TEST_F(EconomyTest, TheCatalogueHasItsNinePacks) {
    const auto& table = InAppData::inAppData();
    // Fatal, because the lookups below rely on the keys 0 to 8 being there.
    ASSERT_EQ(table.size(), 9u);
    EXPECT_EQ(table.at(0).amountOfCoins, 7500);
    EXPECT_EQ(table.at(8).amountOfKeys, 300);
    // Two packs share an icon, so an icon name does not identify a pack.
    EXPECT_EQ(table.at(3).iconName, table.at(4).iconName);
    EXPECT_EQ(table.at(5).type, InAppData::DataType::Key);
    EXPECT_TRUE(table.at(7).isConsumable);
}

}  // namespace
