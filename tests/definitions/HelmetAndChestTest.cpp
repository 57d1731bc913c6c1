// The board table with HelmetManager, and the mystery-box table with Chest.Roll: the first-box
// rewards, the weighted prize draw, the amount ranges and the loaders.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "DefinitionsFixture.h"
#include "definitions/Chest.h"
#include "definitions/HelmetManager.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "profile/Helmets.h"

namespace {

// A prize list as "Text/Chest" stores it: a JSON string holding an array of record texts.
engine::Json PrizeList(std::initializer_list<engine::Json> prizes) {
    // The nesting is text in text in text: each prize is dumped to a string, the array of those
    // strings is dumped again, and the returned value is a JSON string. A reader must therefore
    // parse the list once and then each entry once more. No prizes gives the text of an empty
    // array.
    engine::Json list = engine::Json::array();
    for (const auto& p : prizes)
        list.push_back(p.dump());
    return list.dump();
}

// The weight is passed as text because the record stores it that way. The amount range includes
// min and excludes max, so a range such as 10 to 11 can only give 10; many tests use this to make
// a draw predictable.
engine::Json Prize(const char* item, const char* weight, int min, int max,
                   const char* powerup = "none") {
    return {{"itemType", item},
            {"weight", weight},
            {"min", min},
            {"max", max},
            {"powerupType", powerup}};
}

// Chest is used through static calls and PlayerInfo through its instance, so the number of boxes
// opened so far decides what the next roll gives. Tests of the draw must first spend the fixed
// rewards.
class ChestTest : public deftest::DefinitionsTest {
protected:
    void SetUp() override {
        DefinitionsTest::SetUp();
        UseOwnResources();
        // Three symbols of equal weight; the test of bad top levels counts on finding exactly
        // these three afterwards.
        WriteResource("Text/CharacterSymbolWeight.json", R"({"Tabbo":1,"Wuffel":1,"Kittri":1})");
        // Replaces the mission hook with a recorder, so a test can check what a roll reports. The
        // third argument is dropped.
        CharacterStateServices::playerDidThis = [this](MissionType t, int value, int) {
            events.push_back({t, value});
        };
    }
    // Writes the three prize lists (Normal, Super, Mini) and loads them.
    void Prizes(engine::Json normal, engine::Json super = PrizeList({}),
                engine::Json mini = PrizeList({})) {
        // The position in the outer array selects the box type: normal, super, mini. A failed
        // assertion here leaves only this helper, and the calling test runs on.
        WriteResource("Text/Chest.json", engine::Json::array({normal, super, mini}).dump());
        ASSERT_TRUE(Chest::LoadFile());
    }
    // Uses up the first-box rewards of the normal box.
    void OpenFirstNormalBoxes() {
        // Four is the number of fixed normal rewards, so the next normal roll is the first that
        // draws from the list. The results are discarded.
        for (int i = 0; i < 4; ++i)
            Chest::Roll(Chest::Type::Normal);
    }

    // Type and value of each reported event, in order of arrival.
    std::vector<std::pair<MissionType, int>> events;
};

TEST_F(ChestTest, TheFirstFourNormalBoxesAreFixedAndTheFifthIsDrawn) {
    Prizes(PrizeList({Prize("coins", "1", 10, 11)}));
    struct Expected {
        CelebrationRewardType type;
        int amount;
        PropType powerup;
    };
    // The first four rows do not depend on the prize list. The fifth is the list's single prize,
    // whose range 10 to 11 leaves 10 as the only amount.
    const Expected first[] = {{CelebrationRewardType::coins, 1000, PropType::none},
                              {CelebrationRewardType::symbol, 1, PropType::none},
                              {CelebrationRewardType::powerup, 2, PropType::scorebooster},
                              {CelebrationRewardType::keys, 1, PropType::none},
                              {CelebrationRewardType::coins, 10, PropType::none}};
    for (const auto& e : first) {
        auto r = Chest::Roll(Chest::Type::Normal);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->rewardType, e.type);
        EXPECT_EQ(r->amount, e.amount);
        EXPECT_EQ(r->powerupType, e.powerup);
    }
    // Fixed and drawn normal boxes both count: four and one make five.
    EXPECT_EQ(PlayerInfo::Instance().amountOfChestesOpened(), 5);
    EXPECT_TRUE(PlayerInfo::Instance().hasFirstMBKey());
}

TEST_F(ChestTest, TheFirstSuperBoxIsAGiftThatDoesNotCountAsOpened) {
    Prizes(PrizeList({}), PrizeList({Prize("keys", "1", 3, 4)}));
    auto first = Chest::Roll(Chest::Type::Super);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->rewardType, CelebrationRewardType::keys);
    // The list could only give 3, so an amount of 2 shows that the gift bypassed the draw.
    EXPECT_EQ(first->amount, 2);
    EXPECT_EQ(PlayerInfo::Instance().amountOfSuperChestesOpened(), 0);
    auto second = Chest::Roll(Chest::Type::Super);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->amount, 3);  // drawn
    // The counter moves from 0 to 1 with the second roll, the first one drawn from the list.
    EXPECT_EQ(PlayerInfo::Instance().amountOfSuperChestesOpened(), 1);
}

TEST_F(ChestTest, TheFirstTwoMiniBoxesAreFixed) {
    // The mini list is the third argument, so the other two are passed empty. Its range leaves 50
    // as the only drawn amount.
    Prizes(PrizeList({}), PrizeList({}), PrizeList({Prize("coins", "1", 50, 51)}));
    auto a = Chest::Roll(Chest::Type::Mini);
    auto b = Chest::Roll(Chest::Type::Mini);
    auto c = Chest::Roll(Chest::Type::Mini);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->powerupType, PropType::scorebooster);
    EXPECT_EQ(b->rewardType, CelebrationRewardType::keys);
    EXPECT_EQ(c->amount, 50);
}

TEST_F(ChestTest, AWeightZeroPrizeIsNeverDrawnAndTheOthersFollowTheirWeights) {
    // Each entry has a range of one value, so the amount 1, 2 or 3 tells which entry was drawn.
    // The weights 1, 0 and 3 add up to 4, which gives shares of 0.25, 0 and 0.75. The text "3.0"
    // also covers a weight with a decimal point.
    Prizes(PrizeList(
        {Prize("coins", "1", 1, 2), Prize("coins", "0", 2, 3), Prize("coins", "3.0", 3, 4)}));
    // Without this the fixed rewards would enter the tally with amounts of their own, such as 1000
    // coins.
    OpenFirstNormalBoxes();
    std::map<int, int> seen;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i)
        ++seen[Chest::Roll(Chest::Type::Normal)->amount];
    EXPECT_EQ(seen[2], 0);
    // With 4000 draws the standard deviation of a share is about 0.007, so the tolerance of 0.03
    // is more than four deviations and a chance failure is very unlikely.
    EXPECT_NEAR(seen[1] / double(kDraws), 0.25, 0.03);
    EXPECT_NEAR(seen[3] / double(kDraws), 0.75, 0.03);
}

TEST_F(ChestTest, OnlyACoinPrizeOfFiveThousandOrMoreReportsTheGrandPrize) {
    // The range lies on both sides of the 5000 limit, so one list yields draws that must report
    // and draws that must not.
    Prizes(PrizeList({Prize("coins", "1", 4000, 6000)}));
    OpenFirstNormalBoxes();
    // Drops whatever the fixed boxes reported, so the count below covers drawn prizes alone.
    events.clear();
    int big = 0;
    for (int i = 0; i < 300; ++i) {
        int amount = Chest::Roll(Chest::Type::Normal)->amount;
        ASSERT_GE(amount, 4000);
        ASSERT_LT(amount, 6000);  // max is excluded
        big += amount >= 5000 ? 1 : 0;
    }
    EXPECT_GT(big, 0);
    // Equal counts mean one event for each big prize and none for the smaller ones. The event's
    // value is 1, not the number of coins.
    EXPECT_EQ(events.size(), static_cast<size_t>(big));
    for (const auto& e : events)
        EXPECT_EQ(e, std::make_pair(MissionType::ChestGrandPrize, 1));
}

TEST_F(ChestTest, PrizesThatGiveNoRewardGiveNothing) {
    // Both entries have weight 1 and are the only ones in their lists, so they are drawn; the
    // missing reward comes from their item type, not from the weights.
    Prizes(PrizeList({Prize("trophy", "1", 1, 2)}), PrizeList({Prize("symbol", "1", 1, 2)}));
    OpenFirstNormalBoxes();
    EXPECT_FALSE(Chest::Roll(Chest::Type::Normal).has_value());
    Chest::Roll(Chest::Type::Super);  // the first super box is the gift
    EXPECT_FALSE(Chest::Roll(Chest::Type::Super).has_value());
}

TEST_F(ChestTest, AnEmptyOrWeightlessListGivesNothingWithALogLine) {
    // The single entry has weight 0, so the total weight is zero although the list is not empty.
    // The super list is left at its default, which has no entries.
    Prizes(PrizeList({Prize("coins", "0", 1, 2)}));
    OpenFirstNormalBoxes();
    // Cleared after the fixed boxes, so the line found below comes from the drawn roll.
    log.Clear();
    EXPECT_FALSE(Chest::Roll(Chest::Type::Normal).has_value());
    EXPECT_TRUE(log.Contains("nothing to draw"));
    Chest::Roll(Chest::Type::Super);
    EXPECT_FALSE(Chest::Roll(Chest::Type::Super).has_value());  // an empty list
}

TEST_F(ChestTest, AnEmptyOrInvertedAmountRangeGivesItsMinimum) {
    // With max excluded, 3 to 3 holds no value and 9 to 2 runs backwards. Both fall back to min,
    // giving 3 and 9, and the backwards range is logged as well.
    Prizes(PrizeList({Prize("powerup", "1", 3, 3, "helmet")}),
           PrizeList({Prize("keys", "1", 9, 2)}));
    OpenFirstNormalBoxes();
    auto r = Chest::Roll(Chest::Type::Normal);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->powerupType, PropType::helmet);
    EXPECT_EQ(r->amount, 3);
    Chest::Roll(Chest::Type::Super);
    EXPECT_EQ(Chest::Roll(Chest::Type::Super)->amount, 9);
    EXPECT_TRUE(log.Contains("inverted amount range"));
}

TEST_F(ChestTest, APrizeEntryReadsItsFiveKeysAndRoundTrips) {
    Chest::PrizeEntry e = Chest::PrizeEntry::Parse(
        R"({"itemType":"powerup","weight":"2.5","min":2,"max":5,"powerupType":"headstart500"})");
    EXPECT_EQ(e.itemType, CelebrationRewardType::powerup);
    EXPECT_FLOAT_EQ(e.weight, 2.5f);
    EXPECT_EQ(e.min, 2);
    EXPECT_EQ(e.max, 5);
    EXPECT_EQ(e.propType, PropType::headstart500);
    // Feeding ToJson back into Parse shows that the written form is one the loader accepts,
    // including the weight, which must be text again.
    Chest::PrizeEntry back = Chest::PrizeEntry::Parse(e.ToJson());
    EXPECT_EQ(back.itemType, e.itemType);
    EXPECT_FLOAT_EQ(back.weight, e.weight);
    EXPECT_EQ(back.max, e.max);
    EXPECT_TRUE(engine::Json::parse(e.ToJson())["weight"].is_string());

    // Missing keys leave the defaults. A range of 1 to 1 is empty under the excluded max, so by
    // the minimum rule it stands for an amount of 1.
    Chest::PrizeEntry defaults = Chest::PrizeEntry::Parse("{}");
    EXPECT_EQ(defaults.itemType, CelebrationRewardType::_notset);
    EXPECT_EQ(defaults.min, 1);
    EXPECT_EQ(defaults.max, 1);
}

TEST_F(ChestTest, ARollLoadsTheTablesItNeedsFirst) {
    // Writes the file without calling Prizes, which would load it. The outer array holds just the
    // normal list, and that is enough for the tables to count as loaded.
    WriteResource("Text/Chest.json",
                  engine::Json::array({PrizeList({Prize("coins", "1", 7, 8)})}).dump());
    ASSERT_FALSE(Chest::IsLoaded());
    // The first of these rolls has to trigger the load itself.
    OpenFirstNormalBoxes();
    EXPECT_TRUE(Chest::IsLoaded());
    EXPECT_EQ(Chest::Roll(Chest::Type::Normal)->amount, 7);
}

TEST_F(ChestTest, AMissingOrEmptyWeightAssetGivesNoWeightsAndWritesTheEmptyTable) {
    // Null stands for a file that does not exist. The cast gives both elements the same type,
    // which the braced list needs to compile.
    for (const char* text : {static_cast<const char*>(nullptr), ""}) {
        const std::string name = text ? "empty" : "missing";
        // A leftover weight, so that an empty table afterwards proves the load replaced it.
        Chest::characterSymbolWeight = {{CharacterType::Tabbo, 4}};
        if (text)
            WriteResource("Text/CharacterSymbolWeight.json", text);
        else
            std::filesystem::remove(resources.Path() / "Text" / "CharacterSymbolWeight.json");
        // Drops cached assets, so the load sees the folder as it is now and not the file from the
        // set-up.
        engine::Resources::ClearCache();
        WriteResource("Text/Chest.json", engine::Json::array({PrizeList({})}).dump());
        log.Clear();
        // Missing weights do not fail the load as a whole; they are logged and the table ends up
        // empty.
        EXPECT_TRUE(Chest::LoadFile()) << name;
        EXPECT_TRUE(Chest::characterSymbolWeight.empty()) << name;
        EXPECT_TRUE(log.Contains("Text/CharacterSymbolWeight")) << name;
        // The game's resource folder is never written; the author's copy goes to the data folder.
        EXPECT_FALSE(
            std::filesystem::exists(resources.Path() / "Text" / "CharacterSymbolWeight.txt"))
            << name;
        auto written = engine::Files::ReadText(engine::Files::PersistentDataPath() / "Resources" /
                                               "Text" / "CharacterSymbolWeight.txt");
        ASSERT_TRUE(written) << name;
        EXPECT_EQ(*written, "{}") << name;
    }
}

TEST_F(ChestTest, BadTopLevelsKeepThePreviousTables) {
    Prizes(PrizeList({Prize("coins", "1", 7, 8)}));
    // The last text is a valid array whose element is not valid JSON, so it fails at the second
    // level of parsing. The one entry loaded before must survive each failure, which means the
    // tables may be replaced only after a successful parse.
    for (const char* bad : {"[]", "{}", "", "[\"[\"]"}) {
        WriteResource("Text/Chest.json", bad);
        EXPECT_FALSE(Chest::LoadPrizeTables()) << bad;
        EXPECT_EQ(Chest::PrizeTable(Chest::Type::Normal).size(), 1u) << bad;
    }
    // An array where an object is expected is refused and the three weights stay, unlike a missing
    // file, which empties the table.
    WriteResource("Text/CharacterSymbolWeight.json", "[1]");
    EXPECT_FALSE(Chest::LoadCharacterSymbolWeight());
    EXPECT_EQ(Chest::characterSymbolWeight.size(), 3u);
}

// ---- boards ----

class HelmetTest : public deftest::DefinitionsTest {
protected:
    void SetUp() override {
        DefinitionsTest::SetUp();
        UseOwnResources();
        // The table maps a board's name to the text of its record, hence the escaped quotes. The
        // adjacent literals join into one object. The four boards cover an open board, one for
        // coins, a hidden one and an unlock type that does not exist.
        WriteResource("Text/Helm.json",
                      R"({"normal":"{\"name\":\"n\",\"unlockType\":\"alwaysUnlocked\"}",)"
                      R"("bouncer":"{\"name\":\"b\",\"price\":600,\"unlockType\":\"coins\"}",)"
                      R"("monster":"{\"unlockType\":\"hiddenUntillUnlocked\"}",)"
                      R"("rome":"{\"unlockType\":\"sometimes\"}"})");
    }
};

TEST_F(HelmetTest, TheTableAndItsOrderLoad) {
    // The order differs from the one in the table, so the check shows that helmOrder follows this
    // file.
    WriteResource("Text/HelmOrder.json", R"(["bouncer","normal","monster","rome"])");
    ASSERT_TRUE(Helmets::Load());
    EXPECT_EQ(Helmets::helmOrder, (std::vector<Helmets::HelmType>{
                                      Helmets::HelmType::bouncer, Helmets::HelmType::normal,
                                      Helmets::HelmType::monster, Helmets::HelmType::rome}));
    EXPECT_EQ(Helmets::Get(Helmets::HelmType::bouncer)->price, 600);
    // An unknown unlock type is logged and leaves the board always unlocked.
    EXPECT_TRUE(log.Contains("sometimes is not one of UnlockType!"));
    EXPECT_EQ(Helmets::Get(Helmets::HelmType::rome)->unlockType,
              Helmets::UnlockType::alwaysUnlocked);
}

TEST_F(HelmetTest, AnOrderNamingABoardTwiceFails) {
    // A repeated name makes the whole load fail; the second entry is not just skipped.
    WriteResource("Text/HelmOrder.json", R"(["normal","bouncer","bouncer"])");
    EXPECT_FALSE(Helmets::Load());
    EXPECT_TRUE(log.Contains("bouncer has exist!"));
}

TEST_F(HelmetTest, TheManagerAnswersFromTheTableAndTheProfile) {
    WriteResource("Text/HelmOrder.json", R"(["normal","bouncer","monster","rome"])");
    ASSERT_TRUE(Helmets::Load());
    HelmetManager& m = HelmetManager::Instance();
    // Active and unlocked are separate answers: bouncer is active while still locked, but monster,
    // hidden until unlocked, is not active.
    EXPECT_TRUE(m.isHelmActive(Helmets::HelmType::bouncer));
    EXPECT_FALSE(m.isHelmActive(Helmets::HelmType::monster));
    EXPECT_TRUE(m.isHelmetUnlocked(Helmets::HelmType::normal));
    EXPECT_FALSE(m.isHelmetUnlocked(Helmets::HelmType::bouncer));
    // The profile is asked on each query, so the answer changes without a new load.
    PlayerInfo::Instance().UnlockHelmet(Helmets::HelmType::bouncer);
    EXPECT_TRUE(m.isHelmetUnlocked(Helmets::HelmType::bouncer));

    std::vector<Helmets::HelmType> shown;
    // The handler refers to a local vector while the manager is a singleton, so it has to be
    // removed by its id before the test ends.
    auto id = m.OnDisplayedHelmetChange.Add([&](Helmets::HelmType k) { shown.push_back(k); });
    m.ChangedDisplayedHelmet(Helmets::HelmType::rome);
    m.OnDisplayedHelmetChange.Remove(id);
    EXPECT_EQ(m.CurrentlyDisplayedHelmet(), Helmets::HelmType::rome);
    EXPECT_EQ(shown, (std::vector<Helmets::HelmType>{Helmets::HelmType::rome}));
}

}  // namespace
