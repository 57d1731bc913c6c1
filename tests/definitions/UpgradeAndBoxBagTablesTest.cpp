// The upgrade table ("Text/Upgrades") and the box-bag table ("Text/BoxBags"): record texts,
// nested record lists, defaults and the loaders' failures.
#include <string>

#include "DefinitionsFixture.h"
#include "definitions/BoxBags.h"
#include "definitions/Upgrades.h"
#include "engine/Json.h"

namespace {

// A table member's value: the record's text as a JSON string.
std::string Str(const engine::Json& record) {
    // The inner dump gives the record's own text. Wrapping that text in a Json string and dumping
    // again adds the quotes and escapes, so {"a":1} comes out as "{\"a\":1}" and can be pasted
    // straight after a key in a hand-built table.
    return engine::Json(record.dump()).dump();
}
// A nested record list: a JSON array of record texts.
engine::Json Texts(std::initializer_list<engine::Json> records) {
    // The elements are strings, not objects: a reader of the list has to parse each one again to
    // reach the record inside.
    engine::Json out = engine::Json::array();
    for (const auto& r : records)
        out.push_back(r.dump());
    return out;
}

// Gives each test its own resources and empty upgrade and box-bag tables. Both tables are static,
// so entries loaded by one test would otherwise still answer lookups in the next.
class TableFilesTest : public deftest::DefinitionsTest {
protected:
    void SetUp() override {
        DefinitionsTest::SetUp();
        // No asset exists until a test writes one, so WriteResource has to come before LoadFile
        // wherever the load should succeed.
        UseOwnResources();
        Upgrades::upgrades.clear();
        BoxBags::boxBagDict.clear();
    }
};

// ---- upgrades ----

TEST_F(TableFilesTest, AnUpgradeReadsItsFieldsAndItsPriceLadder) {
    // Two levels of text: the whole record becomes a string in the table, and each price step is
    // again a string inside the record. The durations and plain numbers stay ordinary JSON values.
    engine::Json record = {{"name", "k_name"},
                           {"durations", {10.0, 11.5, 13.0}},
                           {"spawnProbability", 30},
                           {"minMeters", 120},
                           {"pricesLadder", Texts({{{"priceNum", 500}, {"priceType", 2}},
                                                   {{"priceNum", 9}, {"priceType", 3}}})}};
    WriteResource("Text/Upgrades.json", "{\"coinmagnet\":" + Str(record) + "}");
    ASSERT_TRUE(Upgrades::LoadFile());
    const Upgrade* u = Upgrades::Get(PropType::coinmagnet);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->GetName(), "k_name");
    EXPECT_EQ(u->durations, (std::vector<float>{10.0f, 11.5f, 13.0f}));
    EXPECT_EQ(u->spawnProbability, 30);
    EXPECT_EQ(u->minMeters, 120);
    // Stops the test here if the ladder is short, because the next lines dereference what getPrice
    // returns.
    ASSERT_EQ(u->pricesLadder.size(), 2u);
    // The index counts from zero, so 1 is the second step, 9 gems. Index 2 is one past the end and
    // gives null, as does a negative index.
    EXPECT_EQ(u->getPrice(1)->priceNum, 9);
    EXPECT_EQ(u->getPrice(1)->priceType, PriceType::gems);
    EXPECT_EQ(u->getPrice(2), nullptr);  // the ladder's length
    EXPECT_EQ(u->getPrice(-1), nullptr);
}

TEST_F(TableFilesTest, InRunPricesAreZeroWhateverTheLadderHolds) {
    // GetPrice is a different method from getPrice: it answers 0 for tier 0, although that step
    // holds 700, and also for tiers 1 and 5, which lie past the single step.
    Upgrade u =
        Upgrade::Parse(engine::Json({{"pricesLadder", Texts({{{"priceNum", 700}}})}}).dump());
    ASSERT_EQ(u.pricesLadder.size(), 1u);
    for (int tier : {0, 1, 5})
        EXPECT_EQ(u.GetPrice(tier), 0);
}

TEST_F(TableFilesTest, ALadderThatIsAbsentOrEmptyLeavesNoSteps) {
    // A missing key and an empty array parse to the same empty ladder, so a reader of the Upgrade
    // cannot tell them apart.
    EXPECT_TRUE(Upgrade::Parse(R"({"name":"a"})").pricesLadder.empty());
    EXPECT_TRUE(Upgrade::Parse(R"({"name":"a","pricesLadder":[]})").pricesLadder.empty());
    // And the written text has no ladder key then.
    EXPECT_EQ(Upgrade::Parse(R"({"name":"a"})").ToJson().find("pricesLadder"), std::string::npos);
}

TEST_F(TableFilesTest, AnUpgradeRoundTripsThroughItsRecordText) {
    Upgrade u;
    u.name = "n";
    u.numberOfTiers = 1;
    u.durations = {1, 2};
    u.pricesLadder = {{300, PriceType::coins}, {4, PriceType::gems}};
    // Parse and ToJson work on the text of one record, so this round trip needs neither a table
    // file nor the static map.
    Upgrade back = Upgrade::Parse(u.ToJson());
    EXPECT_EQ(back.name, "n");
    EXPECT_EQ(back.numberOfTiers, 1);
    EXPECT_EQ(back.durations, u.durations);
    ASSERT_EQ(back.pricesLadder.size(), 2u);
    EXPECT_EQ(back.pricesLadder[1].priceType, PriceType::gems);
    // A price's record text holds exactly its two keys, the type as an integer.
    EXPECT_EQ(engine::Json::parse(u.pricesLadder[0].ToJson()),
              engine::Json({{"priceNum", 300}, {"priceType", 2}}));
}

TEST_F(TableFilesTest, AnUnknownKindStopsTheUpgradeLoadAfterTheKindsBeforeIt) {
    // The loader goes through the entries in file order: flypack is stored, jetski matches no kind
    // and ends the load, and gem is never reached. Nothing is rolled back, so flypack stays
    // although LoadFile returns false.
    WriteResource("Text/Upgrades.json", R"({"flypack":"{}","jetski":"{}","gem":"{}"})");
    EXPECT_FALSE(Upgrades::LoadFile());
    EXPECT_NE(Upgrades::Get(PropType::flypack), nullptr);
    EXPECT_EQ(Upgrades::Get(PropType::gem), nullptr);
    // Exactly one message shows that the load ended at the first bad entry and did not go on
    // collecting errors.
    size_t messages = 0;
    for (const auto& [level, line] : log.lines)
        messages += line.starts_with("load upgrade ERROR:") ? 1 : 0;
    EXPECT_EQ(messages, 1u);
}

TEST_F(TableFilesTest, AKindListedTwiceInTheUpgradeFileIsRefused) {
    // Written as raw text so that both gem entries reach the loader. Their different minMeters
    // values show which of them was stored.
    WriteResource("Text/Upgrades.json", R"({"gem":"{\"minMeters\":1}","gem":"{\"minMeters\":2}"})");
    EXPECT_FALSE(Upgrades::LoadFile());
    EXPECT_TRUE(log.Contains("gem is listed twice"));
    EXPECT_EQ(Upgrades::Get(PropType::gem)->minMeters, 1);  // the first entry is kept
}

// One unusable table file. The name becomes the last part of the test's name, so it has to be
// unique and made of letters and digits.
struct BadTop {
    const char* name;
    const char* text;  // nullptr: no asset at all
};

// The fixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class BadUpgradeFileTest : public TableFilesTest, public ::testing::WithParamInterface<BadTop> {};

// A file that fails as a whole leaves the earlier table alone. A bad entry is different: the
// entries read before it are stored.
TEST_P(BadUpgradeFileTest, KeepsTheOldTable) {
    WriteResource("Text/Upgrades.json", R"({"gem":"{\"minMeters\":5}"})");
    ASSERT_TRUE(Upgrades::LoadFile());
    // Removed in every case, so that the one with null text really finds no asset; the other cases
    // then write their own file.
    std::filesystem::remove(resources.Path() / "Text" / "Upgrades.json");
    if (GetParam().text != nullptr) WriteResource("Text/Upgrades.json", GetParam().text);
    // Without this the second load could be served the good text cached by the first one, and the
    // bad file would never be read.
    engine::Resources::ClearCache();
    EXPECT_FALSE(Upgrades::LoadFile());
    EXPECT_TRUE(log.Contains("Text/Upgrades"));
    ASSERT_NE(Upgrades::Get(PropType::gem), nullptr);
    EXPECT_EQ(Upgrades::Get(PropType::gem)->minMeters, 5);
}

// "{}" is well-formed JSON but still counts as a failure, because a table without entries must not
// replace a filled one.
const BadTop kBadTops[] = {{"Missing", nullptr},
                           {"Empty", ""},
                           {"EmptyObject", "{}"},
                           {"Array", "[1]"},
                           {"Malformed", "{\"gem\":"}};

INSTANTIATE_TEST_SUITE_P(Files, BadUpgradeFileTest, ::testing::ValuesIn(kBadTops),
                         [](const ::testing::TestParamInfo<BadTop>& p) {
                             // Yields names such as
                             // Files/BadUpgradeFileTest.KeepsTheOldTable/Missing in place of a
                             // bare index.
                             return std::string(p.param.name);
                         });

// ---- box bags ----

TEST_F(TableFilesTest, ABagWithoutRangeKeysShowsTheDefaultRangesAndTitle) {
    BagCountData d = BagCountData::Parse(R"({"buyOnePriceNum":30})");
    for (const std::string* range : {&d.coinRange, &d.allSymbolRange, &d.buleSymbolRange,
                                     &d.purpleSymbolRange, &d.goldSymbolRange})
        EXPECT_EQ(*range, "0-100");
    // The default title is the four-letter text "null", so a check for an empty name does not
    // detect a missing one.
    EXPECT_EQ(d.name, "null");
    EXPECT_EQ(d.buyOnePriceNum, 30);
}

TEST_F(TableFilesTest, APrizeSettingOnlyItsWeightIsACoinRowFromLevelZero) {
    // Every field but the weight keeps its default, which makes the row a coin prize of 20 to 30.
    BoxBag b = BoxBag::Parse(R"({"percentNum":7})");
    EXPECT_EQ(b.cardType, CardType::Coin);
    EXPECT_EQ(b.percentNum, 7);
    EXPECT_EQ(b.getLevel, 0);
    EXPECT_EQ(b.getMin, 20);
    EXPECT_EQ(b.getMax, 30);
    EXPECT_EQ(b.ingredientType, IngredientType::None);
    EXPECT_EQ(b.characterSymbolType, SymbolType::None);
}

TEST_F(TableFilesTest, CardPositionsAndPrizesAreNestedRecordTexts) {
    engine::Json prize = {{"cardType", 3}, {"characterSymbolType", 9}, {"percentNum", 4}};
    // The second prize gives only its weight and so falls back to the coin defaults, while the
    // first one's numbers 3 and 9 are read as enum values.
    engine::Json position = {{"boxBagData", Texts({prize, {{"percentNum", 6}}})}};
    // Three levels of text: prizes inside a position, positions inside the bag, the bag inside the
    // table. The third position is an empty object, which still takes up index 2.
    engine::Json bag = {{"name", "bag_key"},
                        {"buyOnePriceType", 3},
                        {"boxCountData", Texts({position, position, engine::Json::object()})}};
    WriteResource("Text/BoxBags.json", "{\"BoxBagRare\":" + Str(bag) + "}");
    ASSERT_TRUE(BoxBags::LoadFile());
    const BagCountData* d = BoxBags::Get(CardBagType::BoxBagRare);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name, "bag_key");
    EXPECT_EQ(d->buyOnePriceType, PriceType::gems);
    ASSERT_EQ(d->bagDatas.size(), 3u);
    const auto* rows = BoxBags::GetBags(CardBagType::BoxBagRare, 0);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].cardType, CardType::CharSymbol);
    EXPECT_EQ((*rows)[0].characterSymbolType, SymbolType::W_wufe);
    EXPECT_EQ((*rows)[1].cardType, CardType::Coin);
    // Position 2 exists but has no prizes, so the result is a pointer to an empty list. Null is
    // kept for a position outside 0 to 2 and for a bag that is not in the table.
    EXPECT_TRUE(BoxBags::GetBags(CardBagType::BoxBagRare, 2)->empty());
    EXPECT_EQ(BoxBags::GetBags(CardBagType::BoxBagRare, 3), nullptr);
    EXPECT_EQ(BoxBags::GetBags(CardBagType::BoxBagRare, -1), nullptr);
    EXPECT_EQ(BoxBags::GetBags(CardBagType::BoxBagNormal, 0), nullptr);
}

TEST_F(TableFilesTest, AnEmptyPositionListLeavesNoPositions) {
    EXPECT_TRUE(BagCountData::Parse(R"({"boxCountData":[]})").bagDatas.empty());
    EXPECT_EQ(BagCountData::Parse(R"({"name":"x"})").ToJson().find("boxCountData"),
              std::string::npos);
}

TEST_F(TableFilesTest, ABagRoundTripsThroughItsRecordText) {
    BagCountData d;
    d.name = "n";
    d.goldSymbolRange = "";
    // The first position stays empty on purpose: it must survive the round trip as an entry, or
    // the prize in the second would move to index 0.
    d.bagDatas.resize(2);
    d.bagDatas[1].bags.push_back({});
    // Differs from the default of 30, so finding 99 again proves that the value was written and
    // read.
    d.bagDatas[1].bags[0].getMax = 99;
    BagCountData back = BagCountData::Parse(d.ToJson());
    EXPECT_EQ(back.name, "n");
    EXPECT_EQ(back.goldSymbolRange, "");
    ASSERT_EQ(back.bagDatas.size(), 2u);
    EXPECT_TRUE(back.bagDatas[0].bags.empty());
    ASSERT_EQ(back.bagDatas[1].bags.size(), 1u);
    EXPECT_EQ(back.bagDatas[1].bags[0].getMax, 99);
}

TEST_F(TableFilesTest, ABagKindListedTwiceKeepsTheFirstAndFails) {
    WriteResource(
        "Text/BoxBags.json",
        R"({"BoxBagNormal":"{\"name\":\"first\"}","BoxBagNormal":"{\"name\":\"second\"}"})");
    EXPECT_FALSE(BoxBags::LoadFile());
    ASSERT_NE(BoxBags::Get(CardBagType::BoxBagNormal), nullptr);
    EXPECT_EQ(BoxBags::Get(CardBagType::BoxBagNormal)->name, "first");
    // The box-bag loader logs with the same "load upgrade ERROR:" prefix as the upgrade loader.
    size_t messages = 0;
    for (const auto& [level, line] : log.lines)
        messages += line.starts_with("load upgrade ERROR:") ? 1 : 0;
    EXPECT_EQ(messages, 1u);
}

TEST_F(TableFilesTest, BagKindsLoadInTheFileOrderUpToABadEntry) {
    // The middle record is an array where an object is expected. CardBagOrangeSymbol is stored
    // before it, and CardBagBuleSymbol, though valid, comes too late.
    WriteResource("Text/BoxBags.json",
                  R"({"CardBagOrangeSymbol":"{}","BoxBagNormal":"[]","CardBagBuleSymbol":"{}"})");
    EXPECT_FALSE(BoxBags::LoadFile());
    EXPECT_NE(BoxBags::Get(CardBagType::CardBagOrangeSymbol), nullptr);
    EXPECT_EQ(BoxBags::Get(CardBagType::BoxBagNormal), nullptr);
    EXPECT_EQ(BoxBags::Get(CardBagType::CardBagBuleSymbol), nullptr);  // after the failure
}

TEST_F(TableFilesTest, AMissingBoxBagAssetLeavesTheMapEmpty) {
    // No file was written and SetUp emptied the map, so an empty map afterwards means the failed
    // load added nothing.
    EXPECT_FALSE(BoxBags::LoadFile());
    EXPECT_TRUE(BoxBags::boxBagDict.empty());
    EXPECT_TRUE(log.Contains("Text/BoxBags"));
}

}  // namespace
