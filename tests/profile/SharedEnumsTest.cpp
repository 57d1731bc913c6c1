/*
 * Pins the names, numbers and order of the profile's enumerations, so that a renamed, inserted or
 * moved member fails a test. ExpectMembers does the checking: it takes the members that
 * engine::EnumValues reports, compares them pair by pair with a table written out by hand, and
 * converts each entry from number to name and from name to number. Numbered builds such a table
 * for enumerations whose values simply count up from 0. The remaining tests spell out single
 * values and the results for names and numbers that match no member.
 */
#include "profile/SharedEnums.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Enum.h"
#include "profile/Helmets.h"

namespace {

using Members = std::vector<std::pair<std::string_view, int>>;

// Members numbered 0, 1, 2, ... in the order given.
Members Numbered(std::vector<std::string_view> names) {
    // The parameter is a copy that dies on return, but its views point at string literals, which
    // live as long as the program, so the views stored in the result stay valid. Views of
    // temporary strings would dangle here.
    Members out;
    // The position becomes the value: {"none", "helmet"} gives {"none", 0} and {"helmet", 1}. An
    // empty list gives an empty table.
    for (size_t i = 0; i < names.size(); ++i)
        out.emplace_back(names[i], static_cast<int>(i));
    return out;
}

// The enumeration has exactly these members, in this (ascending) order, and converts each name to
// its value and back.
template <class E>
void ExpectMembers(std::string_view enumName, const Members& expected) {
    // Checked while compiling, so an enumeration of another width or signedness does not build
    // here. The tables hold their values as int.
    static_assert(std::is_same_v<std::underlying_type_t<E>, int32_t>);
    // Puts the enumeration's name into the failure messages below. The label serves no other
    // purpose, so a misspelt one would not fail the test.
    SCOPED_TRACE(std::string(enumName));
    const auto values = engine::EnumValues<E>();
    // This has to stop the helper, not just record a failure: the loop indexes values by the
    // positions of expected and would read past the end of a shorter list. It returns from this
    // helper only, so the test still goes on to its next enumeration. That return is also why the
    // helper must be void.
    ASSERT_EQ(values.size(), expected.size());
    // Both lists are walked in step, so the order is checked as well. A table with the right pairs
    // in another order fails.
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& [name, value] = expected[i];
        // Nests inside the outer trace, so a failure shows both the enumeration and the member,
        // such as CharacterType and Kittri. It ends with each pass, so no message carries the name
        // of an earlier member.
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(values[i].name, name);
        EXPECT_EQ(engine::EnumInt(values[i].value), value);
        // From number to name, starting at the table's value and not at values[i], so the
        // conversion itself is tested and not only the listing. One number yields one name, so two
        // members sharing a value could not both pass.
        EXPECT_EQ(engine::EnumName(static_cast<E>(value)), name);
        // From name to number. The result holds a value only if a member has this name.
        const auto parsed = engine::EnumParse<E>(name);
        // The dereference below needs a value, so a failed conversion leaves the helper here. The
        // members after this one are then not checked.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(engine::EnumInt(*parsed), value);
    }
}

// Each call compares one enumeration with its complete table, so a member added to an enumeration
// must be added to the table too, or the size check fails. The calls share no state and can stand
// in any order.
TEST(SharedEnumsTest, EveryMemberKeepsItsStoredNameAndValueInAscendingOrder) {
    // None comes last here, as 3, and 0 is Tabbo. A zero-initialised CharacterType therefore names
    // a character and not None.
    ExpectMembers<CharacterType>("CharacterType",
                                 {{"Tabbo", 0}, {"Wuffel", 1}, {"Kittri", 2}, {"None", 3}});
    // The 32 names before countType take 0 to 31, so countType is 32, which equals the number of
    // members ahead of it. A member added just before it moves it to 33, and then the separate
    // check on countType further down has to change as well. A member inserted earlier renumbers
    // everything after it.
    ExpectMembers<PropType>("PropType", Numbered({"none",
                                                  "helmet",
                                                  "headstart500",
                                                  "headstart2000",
                                                  "chest",
                                                  "superchest",
                                                  "flypack",
                                                  "supershoes",
                                                  "coinmagnet",
                                                  "letters",
                                                  "doubleMultiplier",
                                                  "skiptask1",
                                                  "skiptask2",
                                                  "skiptask3",
                                                  "doubleCoins",
                                                  "scorebooster",
                                                  "easteregg",
                                                  "gem",
                                                  "springJump",
                                                  "boundJump",
                                                  "headstartLong",
                                                  "headstart",
                                                  "mysteryPowerup",
                                                  "doubleCoinsMysteryPowerup",
                                                  "plusMultiplier",
                                                  "characterLetter",
                                                  "coin",
                                                  "charSymbol",
                                                  "cardbag",
                                                  "addExp",
                                                  "addCoins",
                                                  "addScore",
                                                  "countType"}));
    // The list has 96 names, so the last one, EarnCoinTask, is 95. Related names do not sit
    // together: SuperSneakersSecond is 15 but SuperSneakers is 54, and PickUpPowerJumpers is 6 but
    // PickUpPowerJumpersSingleRun is 93. Placing a new name beside a related one would shift all
    // later values, while adding it at the end leaves the existing ones alone. The spelling counts
    // too, so Chestes has to match as it stands.
    ExpectMembers<MissionType>("MissionType", Numbered({"None",
                                                        "JumpBarriers",
                                                        "RollUnderBarriers",
                                                        "DodgeBarriers",
                                                        "JumpSmallCar",
                                                        "JumpTrain",
                                                        "PickUpPowerJumpers",
                                                        "Score",
                                                        "NoCoinsWithoutScore",
                                                        "NoJumpsWithoutScore",
                                                        "NoRollsWithoutScore",
                                                        "EarnCoin",
                                                        "CoinsWithMagnet",
                                                        "Dizzy",
                                                        "JetpackSecond",
                                                        "SuperSneakersSecond",
                                                        "DoubleMultiplierSecond",
                                                        "MagnetSecond",
                                                        "Headstart",
                                                        "OpenCardBag",
                                                        "CoinsWithJetpack",
                                                        "Powerups",
                                                        "RunMeter",
                                                        "TabboRunMeter",
                                                        "WuffelRunMeter",
                                                        "KittriRunMeter",
                                                        "SneakerRunMeter",
                                                        "RunMeterOnWestworld",
                                                        "RunMeterOnVenice",
                                                        "CookFood",
                                                        "CookFoodFast",
                                                        "TabboEat",
                                                        "WuffelEat",
                                                        "KittriEat",
                                                        "PlayerLevel",
                                                        "UpgradePropCoin",
                                                        "ThemeUnlocked",
                                                        "TabboThemeUnlocked",
                                                        "WuffelThemeUnlocked",
                                                        "KittriThemeUnlocked",
                                                        "RunMeterOnTrain",
                                                        "TabboEatLasagna",
                                                        "FallIntoWaterDie",
                                                        "LandOnTrain",
                                                        "ReachTaskSet",
                                                        "SpendCoin",
                                                        "Jump",
                                                        "Roll",
                                                        "RollLeft",
                                                        "RollCenter",
                                                        "RollRight",
                                                        "DieToTrain",
                                                        "Raft",
                                                        "Jetpack",
                                                        "SuperSneakers",
                                                        "Magnets",
                                                        "Chestes",
                                                        "DailyQuests",
                                                        "Symbols",
                                                        "CrashBarriers",
                                                        "CrashTrains",
                                                        "BuyMysterybox",
                                                        "TimeDeath",
                                                        "BumpTrain",
                                                        "BumpBush",
                                                        "BumpLightSignal",
                                                        "BumpBarrier",
                                                        "Helmet",
                                                        "HelmetExpire",
                                                        "DoubleMultiplier",
                                                        "GuardJump",
                                                        "HaveUpgrades",
                                                        "HaveHeadStartLarge",
                                                        "HaveCharacters",
                                                        "ChestGrandPrize",
                                                        "TaskSetSingleRun",
                                                        "TaskSet",
                                                        "ActivePowerups",
                                                        "StayInOneLane",
                                                        "DailyQuestInRow",
                                                        "NoPowerUpsWithoutScore",
                                                        "OneOfEachPowerup",
                                                        "ScoreBooster",
                                                        "BeatOwnHighscore",
                                                        "SkipTask",
                                                        "PickupKeys",
                                                        "SpendKeys",
                                                        "ScoreWithScorebooster",
                                                        "EarnCoinWithoutTouchingGround",
                                                        "CollectCoinsLeftLane",
                                                        "CollectCoinsCenterLane",
                                                        "CollectCoinsRightLane",
                                                        "GetExactlyAmountOfCoins",
                                                        "PickUpPowerJumpersSingleRun",
                                                        "CollectCoinsWithPowerJumper",
                                                        "EarnCoinTask"}));
    // Here None is 0, unlike in CharacterType, so a zero-initialised value reads as None.
    ExpectMembers<MissionContentType>("MissionContentType",
                                      {{"None", 0}, {"Task", 1}, {"Achieve", 2}});
    // The values run from 0 to 22 without a gap. Names are compared letter by letter, underscores
    // and case included, so respelling a member such as ADSint_bwteen_3_position would stop the
    // old text from converting.
    ExpectMembers<RemoteConfigVideoAndBilling>("RemoteConfigVideoAndBilling",
                                               {{"None", 0},
                                                {"Video_FreeCard_Enable", 1},
                                                {"Video_FreeCoin_Enable", 2},
                                                {"Video_FreeGem_Enable", 3},
                                                {"Video_GameOver_Enable", 4},
                                                {"Video_GoldPlate_Enable", 5},
                                                {"Video_NormalPlate_Enable", 6},
                                                {"Video_SaveMe_Enable", 7},
                                                {"Video_GameOver_Lottery_Enable", 8},
                                                {"Video_GameOver_LotteryAgain_Enable", 9},
                                                {"Billing_SuperSale_Enable", 10},
                                                {"Billing_SpecialOffer_TabboLoin_Enable", 11},
                                                {"Billing_SpecialOffer_Kittri_Enable", 12},
                                                {"Billing_Subscribe_Enable", 13},
                                                {"Billing_BlackFriday_Enable", 14},
                                                {"RemoveAd_Ask_Show", 15},
                                                {"CloseShopLimit_AB_Enable", 16},
                                                {"CloseShopSale_Enable", 17},
                                                {"CloseShop_Video_Enable", 18},
                                                {"SuperSalePopup_Enable", 19},
                                                {"ADSint_lockscreen", 20},
                                                {"ADSint_bwteen_3_position", 21},
                                                {"ADSint_Gameover", 22}});
    // The type is nested in Helmets. The dot in the label is only text for the trace, and the
    // member that stands for 0 is called notset, not None.
    ExpectMembers<Helmets::HelmType>("Helmets.HelmType", {{"notset", 0},
                                                          {"normal", 1},
                                                          {"bouncer", 2},
                                                          {"snowhelm", 3},
                                                          {"miami", 4},
                                                          {"monster", 5},
                                                          {"rome", 6}});
    // This enumeration has no None member, and its 0 is NO_Card. Code written for any of these
    // enumerations cannot count on a None being there.
    ExpectMembers<BoxOpenState>("BoxOpenState", {{"NO_Card", 0},
                                                 {"Has_Card_Unlock", 1},
                                                 {"Has_Card_Open", 2},
                                                 {"Has_Card_CD", 3},
                                                 {"Has_Card_Auto", 4}});
    // The number in a name is not the value: None and VideoBag come first, so CardBag1 is 2 and
    // CardBag10 is 11. For n from 1 to 10 the value of CardBag n is n + 1. The rule ends there,
    // since CardBagGift2 is 14 and CardBagGift3 is 15.
    ExpectMembers<CardBagType>("CardBagType", {{"None", 0},
                                               {"VideoBag", 1},
                                               {"CardBag1", 2},
                                               {"CardBag2", 3},
                                               {"CardBag3", 4},
                                               {"CardBag4", 5},
                                               {"CardBag5", 6},
                                               {"CardBag6", 7},
                                               {"CardBag7", 8},
                                               {"CardBag8", 9},
                                               {"CardBag9", 10},
                                               {"CardBag10", 11},
                                               {"CardBagAllIngredient", 12},
                                               {"CardBagAllChar", 13},
                                               {"CardBagGift2", 14},
                                               {"CardBagGift3", 15},
                                               {"CardBagDailyFree", 16},
                                               {"CardBagBuleSymbol", 17},
                                               {"CardBagPurpleSymbol", 18},
                                               {"CardBagOrangeSymbol", 19},
                                               {"BoxBagNormal", 20},
                                               {"BoxBagRare", 21}});
    // None closes the list as 6, which is also the number of members before it, so counting from 0
    // up to but not including None visits the other six. A new ingredient placed before None
    // changes the value of None.
    ExpectMembers<IngredientType>("IngredientType", {{"Cereal", 0},
                                                     {"Meat", 1},
                                                     {"Vegetable", 2},
                                                     {"Dairy", 3},
                                                     {"Seafood", 4},
                                                     {"Egg", 5},
                                                     {"None", 6}});
    // None is 0, and the other members form three unbroken runs by prefix: T_ from 1 to 8, W_ from
    // 9 to 15 and K_ from 16 to 22. A member added at the end of the T_ run would push every W_
    // and K_ value up by one.
    ExpectMembers<SymbolType>(
        "SymbolType", {{"None", 0},      {"T_tabbu", 1},     {"T_tanxian", 2},   {"T_haidao", 3},
                       {"T_niuzai", 4},  {"T_gongji", 5},    {"T_zuoluo", 6},    {"T_yuhang", 7},
                       {"T_shizi", 8},   {"W_wufe", 9},      {"W_dianwan", 10},  {"W_shangban", 11},
                       {"W_jiqi", 12},   {"W_xiaochou", 13}, {"W_xioafang", 14}, {"W_feixing", 15},
                       {"K_kitu", 16},   {"K_tanxian", 17},  {"K_guizu", 18},    {"K_nvzhuang", 19},
                       {"K_niuzai", 20}, {"K_haijun", 21},   {"K_shengdan", 22}});
    // None is 8 here, 14 in TraitType and 0 in SymbolType. A bare number therefore means something
    // only together with its enumeration, and None cannot be tested by comparing with one shared
    // constant.
    ExpectMembers<AttributeType>("AttributeType", {{"FlyPack", 0},
                                                   {"CoinMagnet", 1},
                                                   {"SuperShoe", 2},
                                                   {"DoubleMulti", 3},
                                                   {"DoubleCoins", 4},
                                                   {"AddExp", 5},
                                                   {"AddCoins", 6},
                                                   {"AddScore", 7},
                                                   {"None", 8}});
    // Members with a common prefix are not always neighbours: SuperShoeCoinAdd is 7 and
    // SuperShoeScoreAdd is 8, but SuperShoeProbilityAdd is 12. A range check on the values would
    // miss such a member. The spelling Probility is part of the names that have to convert.
    ExpectMembers<TraitType>("TraitType", {{"MagnetCoinAdd", 0},
                                           {"RunCoinAdd", 1},
                                           {"RunScoreAdd", 2},
                                           {"FlyProbilityAdd", 3},
                                           {"FlyCoinAdd", 4},
                                           {"FlyScoreAdd", 5},
                                           {"FeedExpAdd", 6},
                                           {"SuperShoeCoinAdd", 7},
                                           {"SuperShoeScoreAdd", 8},
                                           {"FoodBasketGetAdd", 9},
                                           {"DoubleCoinProbilityAdd", 10},
                                           {"MagnetProbilityAdd", 11},
                                           {"SuperShoeProbilityAdd", 12},
                                           {"DoubleScoreProbilityAdd", 13},
                                           {"None", 14}});
}

// Values that other parts of the game name directly.
TEST(SharedEnumsTest, NamedValuesMatchTheirUses) {
    // These numbers stand apart from the tables on purpose of comparison: a name inserted before
    // PlayerLevel in both the enumeration and its table would still pass the table test, but
    // PlayerLevel would become 35 and fail here.
    EXPECT_EQ(engine::EnumInt(MissionType::PlayerLevel), 34);
    EXPECT_EQ(engine::EnumInt(MissionType::ActivePowerups), 77);
    EXPECT_EQ(engine::EnumInt(MissionType::EarnCoinTask), 95);
    // With the last value at 95, a count of 96 means that 0 to 95 are all in use. The u suffix
    // makes the literal unsigned like the size, which avoids a comparison of mixed signedness.
    EXPECT_EQ(engine::EnumValues<MissionType>().size(), 96u);
    EXPECT_EQ(engine::EnumInt(PropType::countType), 32);
    EXPECT_EQ(engine::EnumInt(AttributeType::None), 8);
    EXPECT_EQ(engine::EnumInt(RemoteConfigVideoAndBilling::CloseShop_Video_Enable), 18);
    EXPECT_EQ(engine::EnumInt(RemoteConfigVideoAndBilling::ADSint_Gameover), 22);
}

TEST(SharedEnumsTest, KittriConvertsToItsNameAndBack) {
    // The name comes without the enumeration in front of it, so it is "Kittri" and not
    // "CharacterType.Kittri".
    EXPECT_EQ(engine::EnumName(CharacterType::Kittri), "Kittri");
    const auto parsed = engine::EnumParse<CharacterType>("Kittri");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(engine::EnumInt(*parsed), 2);
}

TEST(SharedEnumsTest, ParsingAcceptsOnlyTheExactMemberName) {
    // Each text misses the real name in its own way: letter case, a space before or after, no text
    // at all, a number, or the type name in front. Kittri has the value 2, so the "2" case shows
    // that digits are not taken as a value. Callers have to trim and spell the text correctly
    // before parsing.
    for (std::string_view text :
         {"kittri", "KITTRI", " Kittri", "Kittri ", "", "2", "CharacterType.Kittri"}) {
        SCOPED_TRACE(std::string(text));
        EXPECT_FALSE(engine::EnumParse<CharacterType>(text).has_value());
    }
    // A member of MissionType; PropType's is spelled "doubleMultiplier".
    EXPECT_FALSE(engine::EnumParse<PropType>("DoubleMultiplier").has_value());
    // The values of CharacterType end at 3, so 4 has no name and gives an empty one. Since parsing
    // "" fails as well, such a value cannot make the round trip through text.
    EXPECT_EQ(engine::EnumName(static_cast<CharacterType>(4)), "");  // no such member
}

}  // namespace
