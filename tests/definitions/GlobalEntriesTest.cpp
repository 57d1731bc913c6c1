// The global controller's entries the screens, the run and the kitchen call: the level curve at
// its band edges, the card-bag and symbol-box draws, the sound names, the hand-over state; the
// profile's look-ups in the character data and the daily sign-in award table.
#include <optional>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "definitions/BoxBags.h"
#include "definitions/CardDraws.h"
#include "definitions/DailyLandingAwards.h"
#include "definitions/DefinitionTables.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace {

using econtest::EconomyTest;

// ---- the level curve at the edges of its rate bands ----

// The rate of a level, written out from the band table.
int Rate(int level) {
    // Each band includes its upper level, so 10 still has rate 3 and 11 already has 5. The table
    // is repeated here instead of being asked of the controller, so a band moved by mistake in the
    // game code makes the tests fail.
    if (level <= 2) return 1;
    if (level <= 10) return 3;
    if (level <= 30) return 5;
    if (level <= 50) return 7;
    if (level <= 70) return 10;
    if (level <= 90) return 15;
    if (level <= 99) return 20;
    return 300;
}

// The experience at which a level begins, added up level by level. Total(3) is 1 * 3 + 3 * 4 = 15.
// For level 1 the loop does not run and the sum is 0.
int Total(int level) {
    int sum = 0;
    for (int l = 2; l <= level; ++l)
        sum += Rate(l) * (l + 1);
    return sum;
}

// One level to test. The name becomes the last part of the test's name, so it must be unique and
// made of letters and digits.
struct Edge {
    const char* name;
    int level;
};

// Runs the same checks for both sides of each band edge, with the economy fixture's fresh profile
// for each level.
class LevelEdgeTest : public EconomyTest, public ::testing::WithParamInterface<Edge> {};

TEST_P(LevelEdgeTest, TheCurveChangesRateExactlyAtTheBandEdge) {
    const int L = GetParam().level;
    EXPECT_EQ(XGlobal::GetLevelRateByLevel(L), Rate(L));
    // The cost of a single level, for example 5 * 12 = 60 for level 11. The guard covers levels
    // below 2, which cost nothing.
    EXPECT_EQ(XGlobal::CalcExpOneLevel(L), L < 2 ? 0 : Rate(L) * (L + 1));
    EXPECT_EQ(XGlobal::CalcExpAllLevl(L), Total(L));
    // The first experience of level L reaches it; one point less is still level L - 1.
    EXPECT_EQ(XGlobal::CalcLevelByExp(Total(L)), L + 1);
    // CalcLevelByExp answers one more than the level the player is on. At 15 points, the start of
    // level 3, it gives 4; at 14 points it gives 3, and the player is still level 2.
    EXPECT_EQ(XGlobal::CalcLevelByExp(Total(L) - 1), L);

    // The stored experience is set directly, which puts the player on the exact first point of the
    // level without going through a reward.
    Self::PlayerPrefsSelfSelf::SetInt("PExp", Total(L));
    EXPECT_EQ(XGlobal::GetPlayerCurLevel(), L);
    // The level has just begun, so none of the way to the next one is done.
    EXPECT_FLOAT_EQ(XGlobal::GetPlayerCurLevelUpPercent(L), 0.0f);
    EXPECT_EQ(XGlobal::GetPlayerScoreBooster(), L);
    // The last point that still belongs to level L. One more would begin L + 1.
    Self::PlayerPrefsSelfSelf::SetInt("PExp", Total(L + 1) - 1);
    EXPECT_EQ(XGlobal::GetPlayerCurLevel(), L);
    // The span of a level is the cost of the next one, so its rate is that of L + 1, which at a
    // band edge differs from the rate of L. For level 2 the next level costs 3 * 4 = 12, and the
    // last point before it gives 11 / 12.
    const float almost =
        static_cast<float>(Rate(L + 1) * (L + 2) - 1) / static_cast<float>(Rate(L + 1) * (L + 2));
    // Called without a level, the function uses the player's current one.
    EXPECT_FLOAT_EQ(XGlobal::GetPlayerCurLevelUpPercent(), almost);
}

// The levels come in pairs, the last of one band and the first of the next, so an edge that is off
// by one fails on at least one side. The largest step is between 99 and 100, where the rate goes
// from 20 to 300.
INSTANTIATE_TEST_SUITE_P(Bands, LevelEdgeTest,
                         ::testing::Values(Edge{"level2", 2}, Edge{"level3", 3},
                                           Edge{"level10", 10}, Edge{"level11", 11},
                                           Edge{"level30", 30}, Edge{"level31", 31},
                                           Edge{"level50", 50}, Edge{"level51", 51},
                                           Edge{"level70", 70}, Edge{"level71", 71},
                                           Edge{"level90", 90}, Edge{"level91", 91},
                                           Edge{"level99", 99}, Edge{"level100", 100}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EconomyTest, TheCurveBelowLevelTwoAndTheOlderCurve) {
    EXPECT_EQ(XGlobal::CalcExpOneLevel(0), 0);
    EXPECT_EQ(XGlobal::CalcExpOneLevel(1), 0);
    EXPECT_EQ(XGlobal::CalcExpAllLevl(1), 0);
    EXPECT_EQ(XGlobal::CalcLevelByExp(-1), 1);  // level 0
    EXPECT_EQ(XGlobal::CalcLevelByExp(0), 2);   // a new player is level 1
    EXPECT_EQ(XGlobal::CalcOlderExpAllLevel(3), 11);
    // The older curve has the same offset of one: 1000 points give 26 here, while the older player
    // level below is 25.
    EXPECT_EQ(XGlobal::CalcOlderLevelByExp(1000), 26);
    EXPECT_EQ(XGlobal::GetOlderLeveRateByLevel(100), 100);
    // The form with five arguments takes the curve's factors from the caller instead of the band
    // table. This gives 6 * 2 * 17 = 204.
    EXPECT_EQ(XGlobal::CalcExpOneLevel(2, 3, 4, 5, 6), 6 * 2 * (4 * 3 + 5));
    // The argument is a band's position counted from 0 and not a rate. Band 5 ends at level 90,
    // and band 2, used in the next check, ends at 30. A rate of 5 would belong to levels 11 to 30.
    EXPECT_EQ(XGlobal::GetMaxLevelByLevelRate(5), 90);
    EXPECT_EQ(XGlobal::GetLevelRateMaxExp(2, 1, 3, 4), 1 * 2 * (3 * 30 + 4));
    Self::PlayerPrefsSelfSelf::SetInt("PExp", 1000);
    // Level 10 begins at 183 points, level 19 at 903 and level 20 at 1008, so 1000 points are
    // level 19.
    EXPECT_EQ(XGlobal::GetPlayerCurLevel(), 19);
    EXPECT_EQ(XGlobal::GetOlderPlayerLevel(), 25);
    // At level 19 the coin booster is 20, one above the level, whereas the score booster checked
    // earlier equals the level.
    EXPECT_FLOAT_EQ(XGlobal::GetPlayerCoinBooster(), 20.0f);
}

// ---- draws ----

TEST_F(EconomyTest, TheControllersDrawsAreTheSameDrawsAsTheTables) {
    ASSERT_TRUE(definitions::LoadDefinitionTables());
    for (uint32_t seed = 0; seed < 50; ++seed) {
        // The generator is seeded again before each single call, so both calls see the same random
        // numbers. If one of them drew an extra number or drew in another order, the results would
        // part for some of the 50 seeds.
        engine::Random::SetSeed(seed);
        const Card* expected = CardDraws::OpenCardBag(CardBagType::CardBag1, false);
        engine::Random::SetSeed(seed);
        // The pointers are compared, so both calls must return the same record of the table and
        // not an equal copy.
        EXPECT_EQ(XGlobal::OpenCardBag(CardBagType::CardBag1, false), expected);
        engine::Random::SetSeed(seed);
        const BoxBag* prize = CardDraws::OpenSymbolBoxBag(CardBagType::BoxBagNormal, 0);
        engine::Random::SetSeed(seed);
        EXPECT_EQ(XGlobal::OpenSymbolBoxBag(CardBagType::BoxBagNormal, 0), prize);
        // Fatal, because the next check reads the prize. That check shows that a box does not hand
        // out a prize meant for a level the player has not reached.
        ASSERT_NE(prize, nullptr);
        EXPECT_LE(prize->getLevel, XGlobal::GetPlayerCurLevel());
        engine::Random::SetSeed(seed);
        const Card* card = CardDraws::OpenSymbolCard(CardBagType::CardBag1, 0);
        engine::Random::SetSeed(seed);
        EXPECT_EQ(XGlobal::OpenSymbolCard(CardBagType::CardBag1, 0), card);
    }
    // A draw that matches nothing returns null, so callers have to check the result before they
    // read it.
    EXPECT_EQ(XGlobal::OpenCardBag(CardBagType::None, false), nullptr);
    EXPECT_EQ(XGlobal::OpenSymbolBoxBag(CardBagType::BoxBagNormal, 999), nullptr);
    // Goes the other way, from a symbol to the character card it belongs to. Index 0 is the
    // character's own look.
    CharacterSymbolData d = XGlobal::GetCharacterTypeThemIndexBySymbolType(SymbolType::W_wufe);
    EXPECT_EQ(d.characterType, CharacterType::Wuffel);
    EXPECT_EQ(d.characterThemIndex, 0);
}

TEST_F(EconomyTest, AReceivedCardIsCreditedAndUploaded) {
    int uploads = 0;
    // Counts the sends. The counter is a local captured by reference, so this function must not be
    // called after the test has ended.
    CharacterStateServices::sendLocalGameData = [&] { ++uploads; };
    SetBalances(100, 5);
    Card coin;
    coin.type = CardType::Coin;
    coin.rewardNum = 250;
    Card symbol;
    symbol.type = CardType::CharSymbol;
    symbol.characterSymbolType = SymbolType::K_kitu;
    symbol.rewardNum = 7;
    // The coin card adds its 250 to the 100 set above, which gives 350. The symbol card is counted
    // under its own symbol type and does not touch the coins. The null card must leave both
    // results as they are.
    XGlobal::ReceiveCardReward(&coin);
    XGlobal::ReceiveCardReward(&symbol);
    XGlobal::ReceiveCardReward(nullptr);
    EXPECT_EQ(Player().amountOfCoins(), 350);
    EXPECT_EQ(LocalDB::GetSymbolCount(SymbolType::K_kitu), 7);
    // A lower bound: how many sends one credited reward causes is left open.
    EXPECT_GE(uploads, 3);
}

// ---- sounds, holders and hand-over state ----

TEST_F(EconomyTest, GameSoundsAreTheirClipNames) {
    struct Case {
        XGlobal::GameSound sound;
        int value;
        const char* clip;
    };
    for (const Case& c : {Case{XGlobal::GameSound::sfx_ui_cook_meal, 1, "sfx_ui_cook_meal"},
                          Case{XGlobal::GameSound::sfx_ui_cook_levelup, 4, "sfx_ui_cook_levelup"},
                          Case{XGlobal::GameSound::sfx_ui_expfly_get, 7, "sfx_ui_expfly_get"},
                          Case{XGlobal::GameSound::sfx_ui_coinfly_get, 9, "sfx_ui_coinfly_get"},
                          Case{XGlobal::GameSound::sfx_ui_gemfly_get, 10, "sfx_ui_gemfly_get"},
                          Case{XGlobal::GameSound::sfx_ui_coins, 11, PlayerInfo::SOUND_COINS},
                          Case{XGlobal::GameSound::sfx_ui_gems, 12, PlayerInfo::SOUND_GEMS}}) {
        // The numbers are pinned as well as the names, so inserting a sound in the middle of the
        // enum makes this fail.
        EXPECT_EQ(engine::EnumInt(c.sound), c.value) << c.clip;
        // The last two rows take the clip from PlayerInfo's constants, which keeps the controller
        // and the profile on the same names for coins and gems.
        EXPECT_EQ(XGlobal::GameSoundName(c.sound), c.clip);
        // Every sound has a clip to play.
        EXPECT_TRUE(engine::Resources::LoadText("Audio/clips")->find(c.clip) != std::string::npos)
            << c.clip;
    }
}

TEST_F(EconomyTest, TheHandOverStateStartsEmptyAndIsResetWithTheController) {
    XGlobal::XVariant v;
    EXPECT_FALSE(v.boolValue);
    EXPECT_EQ(v.intValue, 0);
    EXPECT_EQ(v.floatValue, 0.0f);
    EXPECT_TRUE(v.stringValue.empty());

    // Run twice, before anything is changed and after the reset. These fields are static and
    // outlive a test, so the first run also shows that nothing was left over from an earlier one.
    auto expectStart = [] {
        EXPECT_FALSE(XGlobal::EFXLoaded || XGlobal::CoinEffectLoaded || XGlobal::CharModelLoaded);
        EXPECT_EQ(XGlobal::shopTabReadyShow, ShopTabType::None);
        EXPECT_EQ(XGlobal::curReadyCardBagType, CardBagType::None);
        EXPECT_EQ(XGlobal::curCardBagReadyOpenTimes, 0);
        EXPECT_EQ(XGlobal::curCardBagReadyOpenCount, 0);
        EXPECT_FALSE(XGlobal::GameOverToOpenCard || XGlobal::PayToOpenCard ||
                     XGlobal::InOpenCardnoOUT);
        EXPECT_FALSE(XGlobal::newHighScore || XGlobal::newPlayerLevel);
        EXPECT_FALSE(XGlobal::ingredientNotEnough || XGlobal::NotEnoughSymbolToShop);
        EXPECT_FALSE(XGlobal::otherFoodFeed || XGlobal::IsMailLoadFailure ||
                     XGlobal::firstconnectwithfbLoginPopshow);
        EXPECT_EQ(XGlobal::curSelectFoodIdx, 0);
        EXPECT_EQ(XGlobal::layZpre, 0.0f);
        EXPECT_FALSE(XGlobal::curSelectUICardItem);
    };
    expectStart();

    engine::GameObject* item = world.CreateObject("UICardItem");
    // Any live component will do for the reference, and the transform is at hand on a new object.
    XGlobal::curSelectUICardItem = engine::Ref<engine::Component>(&item->transform());
    EXPECT_TRUE(XGlobal::curSelectUICardItem);
    // From here on each field that expectStart looks at gets a value other than its start value. A
    // new field needs an entry in both places, or a reset that forgets it would go unnoticed.
    XGlobal::EFXLoaded = XGlobal::CoinEffectLoaded = XGlobal::CharModelLoaded = true;
    XGlobal::shopTabReadyShow = ShopTabType::Gem;
    XGlobal::curReadyCardBagType = CardBagType::CardBag10;
    XGlobal::curCardBagReadyOpenTimes = 10;
    XGlobal::curCardBagReadyOpenCount = 3;
    XGlobal::GameOverToOpenCard = XGlobal::PayToOpenCard = XGlobal::InOpenCardnoOUT = true;
    XGlobal::newHighScore = XGlobal::newPlayerLevel = true;
    XGlobal::ingredientNotEnough = XGlobal::NotEnoughSymbolToShop = true;
    XGlobal::otherFoodFeed = XGlobal::IsMailLoadFailure = true;
    XGlobal::firstconnectwithfbLoginPopshow = true;
    XGlobal::curSelectFoodIdx = 4;
    XGlobal::layZpre = -10000;
    // The item still exists at this point, so the reference is empty afterwards because the reset
    // cleared it and not because its object was destroyed.
    XGlobal::ResetForTests();
    expectStart();
}

// ---- the profile's look-ups in the character data ----

TEST_F(EconomyTest, TheProfileFindsTheSymbolsAndTraitsOfEachCard) {
    PlayerInfo& p = Player();
    const GlobalData* data = GlobalData::Instance();
    ASSERT_NE(data, nullptr);
    struct Case {
        CharacterType character;
        int outfit;
    };
    // The outfit number is the profile's: 0 is the character's own look and n is entry n - 1 of
    // the outfit list. The cases cover both kinds, so the shift by one is tested too.
    for (const Case& c : {Case{CharacterType::Wuffel, 0}, Case{CharacterType::Kittri, 0},
                          Case{CharacterType::Tabbo, 1}, Case{CharacterType::Kittri, 2}}) {
        SCOPED_TRACE(std::string(engine::EnumName(c.character)) + " " + std::to_string(c.outfit));
        const std::vector<CharacterSymbol>& needed =
            c.outfit == 0
                ? data->GetCharacterData(c.character)->neededCharacterSymbolList
                : data->GetThemeData(c.character, c.outfit - 1)->neededCharacterSymbolList;
        // The checks below read the first entry of this list, so an empty one has to end the test
        // here.
        ASSERT_FALSE(needed.empty());
        // A card may need several symbols; these two lookups report the type and the number of the
        // first one.
        EXPECT_EQ(p.GetSymbolByCTThemeIdx(c.character, c.outfit), needed.front().symbolType);
        EXPECT_EQ(p.GetSymbolByCTThemeIdxPrice(c.character, c.outfit), needed.front().needCount);
        const CharacterTraitSkillUpgradeInfo* first =
            p.GetCharacterCurTraitSkillLevelInfo(c.character, c.outfit, 0);
        ASSERT_NE(first, nullptr);
        // The profile must hand out the very record of the game data, so the addresses are
        // compared and not the contents.
        EXPECT_EQ(first, data->GetCharacterTraitSkillLevelInfo(c.character, c.outfit, 0));
        EXPECT_EQ(p.GetCharacterAttributeTypeByCTThemeIdx(c.character, c.outfit),
                  first->characterTraitSkill.attributeType);
        // A level at or beyond the last row keeps the last row; below 0 there is none.
        const CharacterTraitSkillUpgradeInfo* last =
            p.GetCharacterCurTraitSkillLevelInfo(c.character, c.outfit, 1000);
        ASSERT_NE(last, nullptr);
        // Levels 1000 and 1001 lead to the same record, which shows that the level is held at the
        // last row and that this row is not a match by chance.
        EXPECT_EQ(last, p.GetCharacterCurTraitSkillLevelInfo(c.character, c.outfit, 1001));
        EXPECT_EQ(p.GetCharacterCurTraitSkillLevelInfo(c.character, c.outfit, -1), nullptr);
    }
    // The lead cat's own look needs no symbol; an outfit past the list has no record.
    EXPECT_EQ(p.GetSymbolByCTThemeIdx(CharacterType::Tabbo, 0), SymbolType::None);
    // Past the outfit list each lookup has its own empty answer: a price of 0, a null record, or
    // the attribute None.
    EXPECT_EQ(p.GetSymbolByCTThemeIdxPrice(CharacterType::Tabbo, 99), 0);
    EXPECT_EQ(p.GetCharacterCurTraitSkillLevelInfo(CharacterType::Tabbo, 99, 0), nullptr);
    EXPECT_EQ(p.GetCharacterAttributeTypeByCTThemeIdx(CharacterType::Tabbo, 99),
              AttributeType::None);

    CelebrationReward outfit;
    outfit.characterType = CharacterType::Kittri;
    outfit.characterThemeIndex = 2;
    EXPECT_EQ(
        p.GetSymbolByThemeIdx(outfit),
        data->GetThemeData(CharacterType::Kittri, 1)->neededCharacterSymbolList[0].symbolType);
    // Index 0 finds no symbol here, although GetSymbolByCTThemeIdx found one for the same
    // character and index above. The two lookups cannot be swapped for each other without handling
    // the character's own look.
    outfit.characterThemeIndex = 0;
    EXPECT_EQ(p.GetSymbolByThemeIdx(outfit), SymbolType::None);
}

TEST_F(EconomyTest, TheOutfitUpgradeMigrationOwesEachOwnedCardItsOwnSymbol) {
    ASSERT_TRUE(definitions::LoadDefinitionTables());
    PlayerInfo& p = Player();
    LocalDB::UpdateCharacterUnlockedState(CharacterType::Wuffel, true);
    p.UnlockTheme(CharacterType::Tabbo, 1);
    // Both needs are read at level 0 before the migration runs, so the expected numbers do not
    // depend on what it changes.
    const int wuffelNeeds = p.GetCharacterCurTraitSkillLevelInfo(CharacterType::Wuffel, 0, 0)
                                ->upgradeNeedSymbol.needCount;
    const int explorerNeeds = p.GetCharacterCurTraitSkillLevelInfo(CharacterType::Tabbo, 1, 0)
                                  ->upgradeNeedSymbol.needCount;
    GlobalInit::InitNewCharUpgradeNum();
    // Each card pays back in its own symbol and in the number its first upgrade needs. If both
    // cards were booked on one symbol, one of these two counts would be wrong.
    EXPECT_EQ(LocalDB::GetSymbolCount(p.GetSymbolByCTThemeIdx(CharacterType::Wuffel, 0)),
              wuffelNeeds);
    EXPECT_EQ(LocalDB::GetSymbolCount(p.GetSymbolByCTThemeIdx(CharacterType::Tabbo, 1)),
              explorerNeeds);
    // What the player is owed in gems and coins is recorded in the preferences under these two
    // keys.
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("OlderPlayerUpdateGem", 0), 50 + 10);
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("OlderPlayerUpdateCoin", 0), 5000);
    // The symbols replace the cards: after the migration neither the character nor the outfit
    // counts as owned.
    EXPECT_FALSE(p.IsCollectionComplete(CharacterType::Wuffel, 0));
    EXPECT_FALSE(p.IsThemeUnlockedForCharacter(CharacterType::Tabbo, 1));
}

TEST_F(EconomyTest, WithoutTheDataServicesTheLookUpsFindNothing) {
    // The profile reaches the game data through these services. With all of them cleared each
    // lookup must give its empty answer and not call a service that is not there.
    ProfileServices::ClearAll();
    PlayerInfo& p = Player();
    EXPECT_EQ(p.GetSymbolByCTThemeIdx(CharacterType::Wuffel, 0), SymbolType::None);
    EXPECT_EQ(p.GetCharacterCurTraitSkillLevelInfo(CharacterType::Wuffel, 0, 0), nullptr);
    EXPECT_EQ(p.GetCharacterAttributeTypeByCTThemeIdx(CharacterType::Wuffel, 0),
              AttributeType::None);
    EXPECT_EQ(p.GetDailyLandingType(), nullptr);
}

// ---- the daily sign-in award table ----

class DailyLandingTest : public EconomyTest {
protected:
    // The award table is static and would carry over from one test to the next. It is emptied
    // after the base set-up and again before the base tear-down, so each test begins without a
    // table and leaves none behind.
    void SetUp() override {
        EconomyTest::SetUp();
        DailyLandingAwards::Reset();
    }
    void TearDown() override {
        DailyLandingAwards::Reset();
        EconomyTest::TearDown();
    }
};

TEST_F(DailyLandingTest, StartUpLoadsTheTableAndTheProfileGivesTodaysAward) {
    definitions::LoadDefinitionTables();
    // The load's own result is not tested above; whether this table came in is what counts here.
    ASSERT_TRUE(DailyLandingAwards::Loaded());
    ASSERT_GE(DailyLandingAwards::awards.size(), 2u);
    PlayerInfo& p = Player();
    p.dailyLandingInRow(0);
    p.dailyLandingPayedOut(false);
    // The number of days in a row is the index of today's award while it has not been paid out, so
    // 0 gives the first record.
    EXPECT_EQ(p.GetDailyLandingType(), &DailyLandingAwards::awards[0]);
    p.dailyLandingInRow(1);
    // Ids start at 1, so one day in a row leads to index 1, which is id 2.
    EXPECT_EQ(p.GetDailyLandingType(), DailyLandingAwards::GetDailyLandingAwardByID(2));
    p.dailyLandingPayedOut(true);  // today's award was taken
    EXPECT_EQ(p.GetDailyLandingType(), nullptr);
    // Cleared again so that the next null can be put down to the day and not to an award already
    // taken.
    p.dailyLandingPayedOut(false);
    // The first index past the table. The lookup does not start over at day one; it logs its name
    // and gives null.
    p.dailyLandingInRow(static_cast<int>(DailyLandingAwards::awards.size()));
    EXPECT_EQ(p.GetDailyLandingType(), nullptr);
    EXPECT_TRUE(log.Contains("GetDailyLandingType"));
}

TEST_F(DailyLandingTest, RecordsReadTheirTextForm) {
    struct Case {
        const char* name;
        const char* json;
        DailyLandingAward::DailyLandingRewardType type;
        int amount;
        ChestType chest;
        bool parseError;
    };
    using T = DailyLandingAward::DailyLandingRewardType;
    // A field that cannot be read keeps its default while the others are still taken: the unknown
    // type becomes Coins but its amount 2 is read, and the amount given as text becomes 1 but its
    // type stays Keys. Both log an error. A field that is just absent, as in no_amount, gets its
    // default without one.
    for (const Case& c :
         {Case{"full", R"({"type":"Keys","Amount":3,"chestType":"Super"})", T::Keys, 3,
               ChestType::Super, false},
          Case{"unknown_type", R"({"type":"Gems","Amount":2})", T::Coins, 2, ChestType::Normal,
               true},
          Case{"no_amount", R"({"type":"Chest","chestType":"Mini"})", T::Chest, 1, ChestType::Mini,
               false},
          Case{"amount_text", R"({"type":"Keys","Amount":"3"})", T::Keys, 1, ChestType::Normal,
               true},
          Case{"not_an_object", R"([1,2])", T::Coins, 1, ChestType::Normal, true}}) {
        SCOPED_TRACE(c.name);
        // Otherwise an error logged for an earlier row would be found again and counted for this
        // one.
        log.Clear();
        DailyLandingAward a;
        a.Parse(c.json);
        EXPECT_EQ(a.type, c.type);
        EXPECT_EQ(a.Amount, c.amount);
        EXPECT_EQ(a.chestType, c.chest);
        // None of the texts names an ingredient or a symbol, so these two show the defaults of a
        // new record.
        EXPECT_EQ(a.ingredientType, IngredientType::Cereal);
        EXPECT_EQ(a.symbolType, SymbolType::T_tabbu);
        EXPECT_EQ(log.Contains("Parse Error."), c.parseError);
    }
    DailyLandingAward fresh;
    // Compared as parsed documents, so the order of the fields and the spacing do not matter. The
    // ingredient and the symbol are not written at all.
    EXPECT_EQ(engine::Json::parse(fresh.ToJson()),
              engine::Json::parse(R"({"type":"Coins","Amount":1,"chestType":"Normal"})"));
    DailyLandingAward back;
    // The ingredient and the symbol are set to values other than their defaults, but the text form
    // has no place for them. The checks after this cover just the three fields that do survive the
    // trip.
    back.Parse(DailyLandingAward{T::LegendBoxKey, IngredientType::Egg, SymbolType::None, 2,
                                 ChestType::Super}
                   .ToJson());
    EXPECT_EQ(back.type, T::LegendBoxKey);
    EXPECT_EQ(back.Amount, 2);
    EXPECT_EQ(back.chestType, ChestType::Super);
}

TEST_F(DailyLandingTest, ABrokenTableKeepsTheTableLoadedBefore) {
    UseOwnResources();
    // The file is an array of strings, and each string is itself a JSON text, hence the escaped
    // quotes. The 5 in the middle is deliberately not a string.
    WriteResource("Text/dailyLanding.json",
                  R"(["{\"type\":\"Keys\",\"Amount\":3}", 5, "{\"type\":\"Chest\"}"])");
    ASSERT_TRUE(DailyLandingAwards::LoadFile());
    // The bad element keeps its place in the table. If it were dropped, the Chest record would
    // move from day 3 to day 2.
    ASSERT_EQ(DailyLandingAwards::awards.size(), 3u);
    EXPECT_EQ(DailyLandingAwards::GetDailyLandingAwardByID(1)->Amount, 3);
    // An element that is no record text keeps the default record.
    EXPECT_EQ(DailyLandingAwards::GetDailyLandingAwardByID(2)->type,
              DailyLandingAward::DailyLandingRewardType::Coins);
    // Ids run from 1 to the table's size, here 3, so 0 and 4 are the nearest values outside.
    EXPECT_EQ(DailyLandingAwards::GetDailyLandingAwardByID(0), nullptr);
    EXPECT_EQ(DailyLandingAwards::GetDailyLandingAwardByID(4), nullptr);
    // An empty array is valid JSON but fails too, because a table without days is of no use. The
    // size of 3 after each round shows that the old table is replaced after a successful read and
    // not before.
    for (const char* broken : {"", "{}", "[]", "[not json"}) {
        SCOPED_TRACE(broken);
        WriteResource("Text/dailyLanding.json", broken);
        EXPECT_FALSE(DailyLandingAwards::LoadFile());
        EXPECT_EQ(DailyLandingAwards::awards.size(), 3u);
    }
}

// The authoring aid writes the table in the form the loader reads: reloaded, every record comes
// back; without a table it writes nothing.
TEST_F(DailyLandingTest, SavingWritesTheTableBackInItsFileForm) {
    UseOwnResources();
    EXPECT_FALSE(DailyLandingAwards::SaveFile()) << "no table loaded";
    WriteResource("Text/dailyLanding.json",
                  R"(["{\"type\":\"Keys\",\"Amount\":3,\"chestType\":\"Super\"}",)"
                  R"("{\"type\":\"Chest\",\"Amount\":2,\"chestType\":\"Mini\"}",)"
                  R"("{\"type\":\"LegendBoxKey\",\"Amount\":7}"])");
    ASSERT_TRUE(DailyLandingAwards::LoadFile());
    // A copy, because the table itself is changed and emptied below.
    const std::vector<DailyLandingAward> before = DailyLandingAwards::awards;
    // The file is rewritten from the records, not copied: change one, save, reload.
    DailyLandingAwards::awards[2].Amount = 9;
    ASSERT_TRUE(DailyLandingAwards::SaveFile());
    // Without this the checks could pass on the records still in memory, even if the file had been
    // written wrongly.
    DailyLandingAwards::Reset();
    ASSERT_TRUE(DailyLandingAwards::LoadFile());
    ASSERT_EQ(DailyLandingAwards::awards.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        const DailyLandingAward& a = DailyLandingAwards::awards[i];
        EXPECT_EQ(a.type, before[i].type);
        // The third record must show the changed 9 and not the 7 from the first file; the other
        // two keep their amounts.
        EXPECT_EQ(a.Amount, i == 2 ? 9 : before[i].Amount);
        EXPECT_EQ(a.chestType, before[i].chestType);
    }
    // The text is also read without the loader, so that the file's form is checked apart from what
    // the loader accepts.
    const auto text = engine::Resources::LoadText(DailyLandingAwards::path);
    ASSERT_TRUE(text.has_value());
    const auto doc = engine::ParseJson(*text, "saved table");
    ASSERT_TRUE(doc && doc->is_array());
    for (const auto& element : *doc)
        EXPECT_TRUE(element.is_string()) << "each day is a record text";
    // The table was loaded but now has no records. Saving it would leave an array that LoadFile
    // refuses, so SaveFile has to decline here as well.
    DailyLandingAwards::awards.clear();
    EXPECT_FALSE(DailyLandingAwards::SaveFile()) << "an empty table";
}

}  // namespace
