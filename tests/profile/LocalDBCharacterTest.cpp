// The local store's character, experience, kitchen, card and collection state, with the
// definition tables and the other subsystems stood in by the service hooks.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MsgFacade.h"
#include "engine/PrefStore.h"
#include "engine/TempFolder.h"
#include "engine/Time.h"
#include "profile/CharacterStateServices.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "profile/ProfileServices.h"

namespace {

using Self::PlayerPrefsSelfSelf;
using S = CharacterStateServices;

// Keeps the ids of received messages in order of arrival, so a test can check both which messages
// were sent and that no others were.
class Receiver : public MsgMediator {
public:
    void handleMsg(MsgType msgId, const std::any&, const Action&, const Action&) override {
        received.push_back(msgId);
    }
    std::vector<MsgType> received;
};

// Gives each test an empty preference store, a clock that moves only when told to, and hooks that
// record calls in the fields below. LocalDB is used through static calls, so shared state has to
// be set up and taken down here.
class LocalDBCharacterTest : public ::testing::Test {
protected:
    LocalDBCharacterTest() {
        engine::PlayerPrefs::SetStore(store.get());
        PlayerPrefsSelfSelf::TutorialStepDirty = true;
        engine::SetWallClock(&clock);
        clock.SetUnixSeconds(kNow);
        // This static outlives a single test. -1 lies below every real level, so the first
        // experience change is treated as it would be in a new process.
        LocalDB::playerLastLevel = -1;
        // Hooks are emptied before the recorders go in, so any hook not set below is absent unless
        // the test installs it.
        S::ClearAll();
        ProfileServices::ClearAll();
        S::sendLocalGameData = [this] { ++uploads; };
        S::refreshScoreBooster = [this] { ++boosterRefreshes; };
        S::saveUserLevel = [this](int level) { savedLevels.push_back(level); };
        // Each report must pass -1 as its third argument; the check runs on every call, whichever
        // test triggers it.
        S::playerDidThis = [this](MissionType t, int v, int extra) {
            events.push_back({t, v});
            EXPECT_EQ(extra, -1);
        };
        // Removals go into the same list as progress reports, marked with -999999, so that a test
        // can see which of the two came first.
        ProfileServices::removeProgressForThis = [this](MissionType t, int) {
            events.push_back({t, -999999});
        };
        ProfileServices::trackEvent = [this](std::string_view name, std::string_view text) {
            tracked.push_back(std::string(name) + "|" + std::string(text));
        };
        MsgFacade::registorMediator(&bus);
    }
    ~LocalDBCharacterTest() override {
        // The hooks capture this fixture, and the bus, clock and store are its members. All of
        // them must be detached here, in the destructor body, because the members are destroyed
        // right after it.
        MsgFacade::removeMediator(&bus);
        S::ClearAll();
        ProfileServices::ClearAll();
        engine::SetWallClock(nullptr);
        engine::PlayerPrefs::SetStore(nullptr);
    }

    // A dish table: index -> experience; dishes unlock at the levels in `dishLevels`.
    void Dishes(std::vector<int> exp, std::vector<int> dishLevels = {}) {
        // The table is captured by copy, since the hook is called long after this helper has
        // returned. An index outside it, -1 included, gives no value, which stands for a dish that
        // does not exist.
        S::dishExp = [exp](int i) -> std::optional<int> {
            if (i < 0 || i >= static_cast<int>(exp.size())) return std::nullopt;
            return exp[static_cast<size_t>(i)];
        };
        S::dishUnlocksAtLevel = [dishLevels](int level) {
            for (int l : dishLevels)
                if (l == level) return true;
            return false;
        };
    }

    static constexpr int64_t kNow = 1'700'000'000;
    engine::testing::TempFolder folder;
    // Declared after the folder, so it is destroyed first and the database is closed before its
    // folder goes.
    std::unique_ptr<engine::PrefStore> store =
        std::make_unique<engine::PrefStore>(folder / "prefs.db");
    engine::ManualWallClock clock;
    Receiver bus;
    int uploads = 0;
    int boosterRefreshes = 0;
    std::vector<int> savedLevels;
    std::vector<std::pair<MissionType, int>> events;
    std::vector<std::string> tracked;
};

// ---- experience and level ----

TEST_F(LocalDBCharacterTest, ExperienceNeverGoesBelowZero) {
    LocalDB::UpdateCharacterExp(10);
    // 10 - 25 would be -15; the total stops at 0 instead.
    LocalDB::UpdateCharacterExp(-25);
    EXPECT_EQ(LocalDB::GetCharacterExp(), 0);
    // The default of -1 tells a stored zero from a key that was not written.
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("PExp", -1), 0);
    LocalDB::UpdateCharacterExp(std::numeric_limits<int>::max());
    // The second addition would overflow an int, so the sum has to be limited before it is stored.
    LocalDB::UpdateCharacterExp(std::numeric_limits<int>::max());
    EXPECT_EQ(LocalDB::GetCharacterExp(), std::numeric_limits<int>::max());  // no wrap-around
}

TEST_F(LocalDBCharacterTest, TheFirstChangeOfAProcessReportsTheCurrentLevelOnce) {
    // Level 1 is above the starting value of -1, so it counts as newly reached although the player
    // has not risen. The booster refresh does not depend on a new level.
    LocalDB::UpdateCharacterExp(1);  // still level 1
    EXPECT_EQ(boosterRefreshes, 1);
    EXPECT_EQ(LocalDB::playerLastLevel, 1);
    EXPECT_EQ(savedLevels, std::vector<int>{1});
    ASSERT_EQ(events.size(), 2u);
    // The order matters: a wipe after the report would remove the level just reported.
    EXPECT_EQ(events[0].first, MissionType::PlayerLevel);  // the old progress wiped first
    EXPECT_EQ(events[0].second, -999999);
    EXPECT_EQ(events[1], std::make_pair(MissionType::PlayerLevel, 1));
    EXPECT_EQ(tracked, std::vector<std::string>{"level_up|level,1"});

    // playerLastLevel is now 1, so reaching level 1 again is no news.
    LocalDB::UpdateCharacterExp(1);  // no new level: only the booster
    EXPECT_EQ(boosterRefreshes, 2);
    EXPECT_EQ(savedLevels.size(), 1u);
    EXPECT_EQ(tracked.size(), 1u);
}

TEST_F(LocalDBCharacterTest, ALevelUpAnnouncesTheDishItUnlocks) {
    // No dish has experience here; only the unlock at level 3 is set.
    Dishes({}, {3});
    LocalDB::UpdateCharacterExp(3);  // level 2: no dish
    EXPECT_FALSE(LocalDB::IsHaveNewFoodToHomePageMenuShow());
    LocalDB::UpdateCharacterExp(12);  // 15: level 3
    EXPECT_TRUE(LocalDB::IsHaveNewFoodToHomePageMenuShow());
    // The first change already lands on level 2, so level 1 is not reported.
    EXPECT_EQ(savedLevels, (std::vector<int>{2, 3}));
    EXPECT_EQ(tracked.back(), "level_up|level,3");
    LocalDB::SetNewFoodToHomePageMenuShow(false);
    // Switching the flag off stores -1, not 0.
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("newfoodtohomepagemenushow", 0), -1);
}

TEST_F(LocalDBCharacterTest, ALostLevelIsNotReportedAgain) {
    // One jump from 0 to 15 experience gives a single report for level 3; the level 2 passed on
    // the way gets none.
    LocalDB::UpdateCharacterExp(15);   // level 3
    LocalDB::UpdateCharacterExp(-15);  // back to level 1
    // Reports compare with the highest level seen, 3, and not with the level before the change.
    // Otherwise a player losing and regaining experience would be rewarded twice for one level.
    LocalDB::UpdateCharacterExp(3);    // level 2, below the highest seen
    EXPECT_EQ(savedLevels, std::vector<int>{3});
}

TEST_F(LocalDBCharacterTest, ConvertedOldExperienceIsStoredWithoutALevelReport) {
    // 40 experience is past the 15 that gives level 3, yet nothing is reported: this path stores
    // the total and refreshes the booster without the level check.
    LocalDB::UpdateOlderToNewCharExp(40);
    EXPECT_EQ(LocalDB::GetCharacterExp(), 40);
    EXPECT_EQ(boosterRefreshes, 1);
    EXPECT_TRUE(savedLevels.empty());
    EXPECT_TRUE(tracked.empty());
}

TEST_F(LocalDBCharacterTest, TheClaimedLevelRewardDefaultsToLevelOne) {
    EXPECT_EQ(LocalDB::GetLastLevelRewardClaimedLevel(), 1);
    LocalDB::UpdateLastLevelRewardClaimedLevel(6);
    EXPECT_EQ(LocalDB::GetLastLevelRewardClaimedLevel(), 6);
}

// ---- attribute levels ----

TEST_F(LocalDBCharacterTest, StoredUpgradeLevelsAreClampedToZeroToTen) {
    // Each pair is the level passed in and the level expected in the store; both ends of the range
    // are included.
    const std::pair<int, int> cases[] = {{12, 10}, {-3, 0}, {7, 7}, {10, 10}, {0, 0}};
    for (auto [in, stored] : cases) {
        LocalDB::UpdateCharacterPropLevel(CharacterType::Wuffel, 2, PropType::flypack, in);
        // The key is CPL, then the character's name, the index and the attribute's name, with no
        // separator between them.
        EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("CPLWuffel2flypack", -1), stored) << in;
    }
}

TEST_F(LocalDBCharacterTest, ALevelBelowTheAttributeMinimumIsRaisedAndStored) {
    // Only coinmagnet has a range, 1 to 8; for other kinds the hook has no answer.
    S::attributeRange = [](CharacterType, int, PropType p) -> std::optional<S::AttributeRange> {
        if (p == PropType::coinmagnet) return S::AttributeRange{1, 8};
        return std::nullopt;
    };
    // Nothing is stored yet, so the level reads as 0 and is raised to the minimum of 1. The getter
    // also writes that 1, so reading a level can change the store.
    EXPECT_EQ(LocalDB::GetCharacterPropLevel(CharacterType::Kittri, 0, PropType::coinmagnet), 1);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("CPLKittri0coinmagnet", -1), 1);
    // A kind without an attribute keeps its stored level, unstored.
    EXPECT_EQ(LocalDB::GetCharacterPropLevel(CharacterType::Kittri, 0, PropType::helmet), 0);
    EXPECT_FALSE(PlayerPrefsSelfSelf::HasKey("CPLKittri0helmet"));
    // A stored level of one or more is returned as it is; a damaged one is read inside 0..10.
    LocalDB::UpdateCharacterPropLevel(CharacterType::Kittri, 0, PropType::coinmagnet, 5);
    EXPECT_EQ(LocalDB::GetCharacterPropLevel(CharacterType::Kittri, 0, PropType::coinmagnet), 5);
    // Written straight to the store, because UpdateCharacterPropLevel would have cut the 99 to 10.
    PlayerPrefsSelfSelf::SetInt("CPLKittri0coinmagnet", 99);
    // The result is 10 and not 8: reading limits to the general range, and the attribute's own
    // maximum is not applied.
    EXPECT_EQ(LocalDB::GetCharacterPropLevel(CharacterType::Kittri, 0, PropType::coinmagnet), 10);
}

TEST_F(LocalDBCharacterTest, TheDurationIsTheUpgradeTablesValueAtTheLevel) {
    S::attributeRange = [](CharacterType, int, PropType) -> std::optional<S::AttributeRange> {
        return S::AttributeRange{1, 6};
    };
    // Rows exist for flypack up to level 3, with a duration of 8 plus the level.
    S::propDuration = [](PropType p, int level) -> std::optional<float> {
        if (p != PropType::flypack || level > 3) return std::nullopt;
        return 8.0f + static_cast<float>(level);
    };
    // No level is stored, so the minimum of 1 applies and the duration is 8 + 1 = 9.
    EXPECT_FLOAT_EQ(LocalDB::GetCharacterPropDuration(CharacterType::Tabbo, 0, PropType::flypack),
                    9);
    // Level 4 is inside the attribute range but has no row in the duration table; a missing row
    // reads as 0 seconds.
    LocalDB::UpdateCharacterPropLevel(CharacterType::Tabbo, 0, PropType::flypack, 4);
    EXPECT_FLOAT_EQ(LocalDB::GetCharacterPropDuration(CharacterType::Tabbo, 0, PropType::flypack),
                    0);
    EXPECT_FLOAT_EQ(LocalDB::GetCharacterPropDuration(CharacterType::Tabbo, 0, PropType::gem), 0);
    // With no table installed the duration is 0 as well, so the empty hook is not called.
    S::propDuration = {};
    EXPECT_FLOAT_EQ(LocalDB::GetCharacterPropDuration(CharacterType::Tabbo, 0, PropType::flypack),
                    0);
}

TEST_F(LocalDBCharacterTest, TheNextUpgradeIsPricedOnlyInsideTheAttributeRange) {
    // The store only passes the ladder's steps on, so three distinct addresses stand for them.
    static const int slots[3] = {};
    // The pointers are only compared, never dereferenced, so they need not point at real prices.
    // Static storage lets the hook below use this helper without capturing it.
    static const auto step = [](int i) { return reinterpret_cast<const Price*>(&slots[i]); };
    S::attributeRange = [](CharacterType, int, PropType p) -> std::optional<S::AttributeRange> {
        if (p == PropType::supershoes) return S::AttributeRange{1, 5};
        return std::nullopt;
    };
    // The ladder has steps 0 to 2, shorter than the attribute range of 1 to 5, so a level can be
    // in range and still have no price.
    S::upgradeLadderStep = [](PropType, int level) -> const Price* {
        return level >= 0 && level < 3 ? step(level) : nullptr;
    };
    auto price = [] {
        return LocalDB::GetUpgradePriceData(1, CharacterType::Wuffel, PropType::supershoes);
    };
    // The current level is the ladder index: the minimum level 1 gives step 1.
    EXPECT_EQ(price(), step(1));  // level 1 (the minimum)
    LocalDB::UpdateCharacterPropLevel(CharacterType::Wuffel, 1, PropType::supershoes, 4);
    EXPECT_EQ(price(), nullptr);  // past the ladder: logged as missing data
    LocalDB::UpdateCharacterPropLevel(CharacterType::Wuffel, 1, PropType::supershoes, 5);
    EXPECT_EQ(price(), nullptr);  // at the maximum: nothing more to buy
    // No range is defined for gem, so there is no upgrade to price.
    EXPECT_EQ(LocalDB::GetUpgradePriceData(1, CharacterType::Wuffel, PropType::gem), nullptr);
}

// ---- stocks ----

struct Stock {
    // One counted item: how to change it, how to read it, its key in the store, and whether a
    // change is sent on through sendLocalGameData. The functions hide the differing parameters of
    // the LocalDB calls, so one test covers them all.
    const char* name;
    std::function<void(int)> update;
    std::function<int()> get;
    const char* key;
    bool uploads;
};

class StockTest : public LocalDBCharacterTest, public ::testing::WithParamInterface<Stock> {};

TEST_P(StockTest, CountsNeverGoBelowZero) {
    GetParam().update(3);
    EXPECT_EQ(GetParam().get(), 3);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt(GetParam().key, -1), 3);
    // Updates add to the count, they do not set it: 3 - 5 would be -2 and is kept at 0.
    GetParam().update(-5);
    EXPECT_EQ(GetParam().get(), 0);
    GetParam().update(std::numeric_limits<int>::max());
    // Adding to a full count leaves it at the int maximum instead of wrapping below zero.
    GetParam().update(10);
    EXPECT_EQ(GetParam().get(), std::numeric_limits<int>::max());
    EXPECT_EQ(uploads, GetParam().uploads ? 4 : 0);  // every change, the clamped one too
}

// Single bags and ten packs share a type and differ only in the last argument, which selects the
// key prefix CardBagC or CardBagC_ten. Run pickups are the one stock here that is not uploaded.
const Stock kStocks[] = {
    {"Symbols", [](int n) { LocalDB::UpdateSymbolCount(SymbolType::K_haijun, n); },
     [] { return LocalDB::GetSymbolCount(SymbolType::K_haijun); }, "collectcardnumK_haijun", true},
    {"SingleBags", [](int n) { LocalDB::UpdateCardBagCount(CardBagType::CardBag2, n, true); },
     [] { return LocalDB::GetCardBagCount(CardBagType::CardBag2, true); }, "CardBagCCardBag2",
     true},
    {"TenPacks", [](int n) { LocalDB::UpdateCardBagCount(CardBagType::CardBag2, n, false); },
     [] { return LocalDB::GetCardBagCount(CardBagType::CardBag2, false); }, "CardBagC_tenCardBag2",
     true},
    {"Ingredients", [](int n) { LocalDB::UpdateIngredientCount(IngredientType::Meat, n); },
     [] { return LocalDB::GetIngredientCount(IngredientType::Meat); }, "IngredtMeat", true},
    {"RunPickups", [](int n) { LocalDB::UpdateOnceRunPickIngredient(IngredientType::Egg, n); },
     [] { return LocalDB::GetOnceRunPickIngredient(IngredientType::Egg); }, "OnceRunIngredientEgg",
     false},
};

INSTANTIATE_TEST_SUITE_P(Stocks, StockTest, ::testing::ValuesIn(kStocks),
                         [](const ::testing::TestParamInfo<Stock>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(LocalDBCharacterTest, SingleBagsAndTenPacksAreSeparateStocks) {
    LocalDB::UpdateCardBagCount(CardBagType::CardBag1, 2, true);
    LocalDB::UpdateCardBagCount(CardBagType::CardBag1, 1, false);
    EXPECT_EQ(LocalDB::GetCardBagCount(CardBagType::CardBag1, true), 2);
    EXPECT_EQ(LocalDB::GetCardBagCount(CardBagType::CardBag1, false), 1);
}

TEST_F(LocalDBCharacterTest, ClearingTheRunPickupsZeroesOnlyStoredKinds) {
    // Two kinds are stored and the rest are left alone, so clearing can be checked on both sorts.
    LocalDB::UpdateOnceRunPickIngredient(IngredientType::Cereal, 4);
    LocalDB::UpdateOnceRunPickIngredient(IngredientType::Dairy, 2);
    LocalDB::ClearOnceRunPickIngredient();
    EXPECT_EQ(LocalDB::GetOnceRunPickIngredient(IngredientType::Cereal), 0);
    EXPECT_EQ(LocalDB::GetOnceRunPickIngredient(IngredientType::Dairy), 0);
    // Clearing writes 0 and keeps the key, while a kind that had no key does not gain one.
    EXPECT_TRUE(PlayerPrefsSelfSelf::HasKey("OnceRunIngredientCereal"));
    EXPECT_FALSE(PlayerPrefsSelfSelf::HasKey("OnceRunIngredientMeat"));
}

TEST_F(LocalDBCharacterTest, OwnedCharactersAreStoredPerCharacter) {
    EXPECT_FALSE(LocalDB::GetCharacterUnlockedState(CharacterType::Wuffel));
    LocalDB::UpdateCharacterUnlockedState(CharacterType::Wuffel, true);
    EXPECT_TRUE(LocalDB::GetCharacterUnlockedState(CharacterType::Wuffel));
    EXPECT_FALSE(LocalDB::GetCharacterUnlockedState(CharacterType::Kittri));
    // Ownership is stored as the integer 1 under a key for each character, so unlocking Wuffel
    // leaves Kittri locked.
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("FirstCharacterHaveWuffel", 0), 1);
    LocalDB::UpdateCharacterUnlockedState(CharacterType::Wuffel, false);
    EXPECT_FALSE(LocalDB::GetCharacterUnlockedState(CharacterType::Wuffel));
}

// ---- plates ----

TEST_F(LocalDBCharacterTest, APlateNothingCooksOnStartsEmptyAndClosed) {
    // -1 means no dish, because 0 is a valid dish index.
    EXPECT_EQ(LocalDB::GetCurCookFoodIdx(), -1);
    EXPECT_EQ(LocalDB::GetCurCookFoodIdx_Glod(), -1);
    EXPECT_EQ(LocalDB::GetCookFoodStartTime(), 0);
    EXPECT_FALSE(LocalDB::GetPlateOpend());
    EXPECT_FALSE(LocalDB::GetPlateOpend_Glod());
}

TEST_F(LocalDBCharacterTest, CookingStoresTheDishAndTheStartTimeOnEachPlate) {
    LocalDB::StartCookFood(4);
    // Moving the clock between the two starts gives the plates different times, so a mix-up of
    // their keys would show.
    clock.Advance(std::chrono::seconds(30));
    LocalDB::StartCookFood_Glod(7);
    EXPECT_EQ(LocalDB::GetCurCookFoodIdx(), 4);
    EXPECT_EQ(LocalDB::GetCookFoodStartTime(), kNow);
    EXPECT_EQ(LocalDB::GetCurCookFoodIdx_Glod(), 7);
    EXPECT_EQ(LocalDB::GetCookFoodStartTime_Glod(), kNow + 30);
    // The start time is kept as decimal text, which holds the full 64-bit value.
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("FoodCTime", ""), std::to_string(kNow));
    LocalDB::SetFood_Cook_StartTimeToOrigin();  // deliberately nothing on the normal plate
    LocalDB::SetFood_Cook_StartTimeToOrigin_Glod();
    EXPECT_EQ(LocalDB::GetCookFoodStartTime(), kNow);
    EXPECT_EQ(LocalDB::GetCookFoodStartTime_Glod(), 0);
}

TEST_F(LocalDBCharacterTest, ADamagedStartTimeReadsAsZero) {
    // The leading 12 must not be taken as the time; the whole text has to be a number.
    PlayerPrefsSelfSelf::SetString("FoodCTime", "12ab");
    EXPECT_EQ(LocalDB::GetCookFoodStartTime(), 0);
}

TEST_F(LocalDBCharacterTest, AStampBefore1970ReadsAsZeroAndAnyLaterOneAsStored) {
    struct Case {
        const char* stored;
        int64_t read;
    };
    // The edges of the rule: negative stamps become 0, the largest 64-bit value is returned
    // unchanged, and one more than that no longer parses and so gives 0.
    const Case cases[] = {
        {"-9223372036854775808", 0},
        {"-1", 0},
        {"0", 0},
        {"1781517600", 1781517600},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", 0},  // past the range: damaged
    };
    for (const Case& c : cases) {
        // The same text goes under all three keys, since both plates and the dinner missions must
        // read stamps by the same rule.
        for (const char* key : {"FoodCTime", "FoodCTime_Glod", "Order1Time"})
            PlayerPrefsSelfSelf::SetString(key, c.stored);
        EXPECT_EQ(LocalDB::GetCookFoodStartTime(), c.read) << c.stored;
        EXPECT_EQ(LocalDB::GetCookFoodStartTime_Glod(), c.read) << c.stored;
        EXPECT_EQ(LocalDB::GetFinishDinnerMissionTime("Order1"), c.read) << c.stored;
    }
}

TEST_F(LocalDBCharacterTest, EatingADishAddsItsExperienceAndClosesThePlate) {
    // Dish 1 is worth 25, so a mistaken use of dish 0 would show as 10.
    Dishes({10, 25});
    LocalDB::StartCookFood(1);
    LocalDB::UpdatePlateOpened(true);
    LocalDB::FoodEated();
    EXPECT_EQ(LocalDB::GetCharacterExp(), 25);
    EXPECT_FALSE(LocalDB::GetPlateOpend());
    // Eating also empties the plate; with the index left in place the same dish could be eaten
    // again.
    EXPECT_EQ(LocalDB::GetCurCookFoodIdx(), -1);
    // Exactly one UpdateNums is sent, and only for a dish that gave experience.
    EXPECT_EQ(bus.received, std::vector<MsgType>{MsgType::UpdateNums});
}

TEST_F(LocalDBCharacterTest, TheFeedingTraitOfTheCurrentLookRaisesTheExperience) {
    Dishes({25});
    S::currentCharacter = [] { return CharacterType::Wuffel; };
    S::currentThemeIndex = [] { return 2; };
    // The hook below holds a reference to this local, so it is valid only while the test body
    // runs; the fixture's destructor drops the hook without calling it.
    std::vector<int> askedLevels;
    S::feedExpTrait = [&](CharacterType c, int outfit, int level) -> std::optional<float> {
        EXPECT_EQ(c, CharacterType::Wuffel);
        EXPECT_EQ(outfit, 2);
        askedLevels.push_back(level);
        // The trait is a share added on top: 0.5 means one and a half times the dish's experience.
        return 0.5f;
    };
    // Never upgraded: no trait row below level 0 is asked for, the dish counts plainly.
    LocalDB::StartCookFood_Glod(0);
    LocalDB::FoodEated_Glod();
    EXPECT_EQ(LocalDB::GetCharacterExp(), 25);
    EXPECT_TRUE(askedLevels.empty());
    // At upgrade count 3 the trait of level 2 applies: 25 * 1.5 = 37.5, truncated.
    PlayerPrefsSelfSelf::SetInt("CharacterUpgradeNumWuffel2", 3);
    LocalDB::StartCookFood_Glod(0);
    LocalDB::FoodEated_Glod();
    EXPECT_EQ(LocalDB::GetCharacterExp(), 25 + 37);
    // A single entry shows that the trait was asked for just once, by the second meal.
    EXPECT_EQ(askedLevels, std::vector<int>{2});
    // Eating from this plate also sets its start time back to 0.
    EXPECT_EQ(LocalDB::GetCookFoodStartTime_Glod(), 0);
}

TEST_F(LocalDBCharacterTest, EatingFromAnEmptyPlateOnlyClosesIt) {
    // One dish only, so index 0 is the sole valid one. The two meals below fail in different ways:
    // no dish set, and an index outside the table.
    Dishes({10});
    LocalDB::UpdatePlateOpened(true);
    LocalDB::FoodEated();                        // index -1
    // Put directly into the store to act as an index left behind by a table that no longer has
    // this dish.
    PlayerPrefsSelfSelf::SetInt("CCFoodId", 9);  // no dish there
    LocalDB::UpdatePlateOpened(true);
    LocalDB::FoodEated();
    EXPECT_EQ(LocalDB::GetCharacterExp(), 0);
    EXPECT_FALSE(LocalDB::GetPlateOpend());
    // The bad index is reset to -1 as well, so the plate can be used again.
    EXPECT_EQ(LocalDB::GetCurCookFoodIdx(), -1);
    // No experience changed, so no message goes out.
    EXPECT_TRUE(bus.received.empty());
}

TEST_F(LocalDBCharacterTest, AResetDinnerMissionCountsAsWaitedFor) {
    EXPECT_EQ(LocalDB::GetFinishDinnerMissionTime("Order3"), 0);
    LocalDB::SetFinishDinnerMissionTime("Order3");
    EXPECT_EQ(LocalDB::GetFinishDinnerMissionTime("Order3"), kNow);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("Order3Time", ""), std::to_string(kNow));
    // The check below pins the result and not the stored stamp: after a reset at least 24 hours
    // must seem to have passed, so a wait of a day is already over.
    LocalDB::ResetFinishDinnerMissionTime("Order3");
    constexpr int64_t kDayWait = 24 * 3600;
    EXPECT_GE(LocalDB::GetCurTimeSeconds() - LocalDB::GetFinishDinnerMissionTime("Order3"),
              kDayWait);
}

// ---- red dots ----

TEST_F(LocalDBCharacterTest, RedDotsAreOffUntilTheTablesAreInstalledAndThenAskThem) {
    // With its hook empty each query answers false instead of calling it.
    EXPECT_FALSE(LocalDB::IsHasAnyFoodToCook());
    EXPECT_FALSE(LocalDB::IsHasAnyCardToOpen());
    EXPECT_FALSE(LocalDB::IsHasAnySkillToUpgrade());
    EXPECT_FALSE(LocalDB::IsHasAnyCharacterToUnlock());
    S::isHasAnyFoodToCook = [] { return true; };
    S::isHasAnyCardToOpen = [] { return true; };
    EXPECT_TRUE(LocalDB::IsHasAnyFoodToCook());
    EXPECT_TRUE(LocalDB::IsHasAnyCardToOpen());
    // Each red dot asks its own hook, so installing two of them leaves the others off.
    EXPECT_FALSE(LocalDB::IsHasAnySkillToUpgrade());
}

}  // namespace
