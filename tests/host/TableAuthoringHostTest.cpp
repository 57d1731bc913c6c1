// The upgrade and box-bag tables' authoring aids on the booted game's tables: adding a kind
// writes the whole table to the data folder in the form it is read in, a kind already listed
// keeps its entry and writes nothing, Init starts the table over, and a folder that cannot be
// written is logged and leaves the table and any old file alone.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "definitions/BoxBags.h"
#include "definitions/Upgrades.h"
#include "engine/Files.h"
#include "engine/Json.h"

namespace hosttest {
namespace {

// Edits the live Upgrades and BoxBags tables of a booted game and compares three things: the table
// in memory, the file written under the persistent data folder, and a copy of the table taken
// after boot. Written reads a file back as record texts, which the tables' own Parse functions
// turn into entries again. Each test copies the tables before it changes them, since the copy
// gives the expected values and is also what TearDown restores.
class TableAuthoringHostTest : public QuietNewPlayerTest {
protected:
    TableAuthoringHostTest() : QuietNewPlayerTest("table-authoring-host") {}
    void SetUp() override {
        QuietNewPlayerTest::SetUp();
        overrides.push_back("clearTrack=true");
    }
    // A copy that is still empty means the test never took one, so that table is left alone;
    // assigning it would empty the live table.
    void TearDown() override {
        // The next test boots with the shipped tables again; put the live ones back anyway.
        if (!upgrades.empty()) Upgrades::upgrades = upgrades;
        if (!bags.empty()) BoxBags::boxBagDict = bags;
        QuietNewPlayerTest::TearDown();
    }
    // Both tables are written to this one folder, so a listing of it shows every file a test
    // caused to be written.
    std::filesystem::path Folder() const {
        return engine::Files::PersistentDataPath() / "Resources" / "Text";
    }
    // The written file as member name -> record text.
    std::map<std::string, std::string> Written(const char* file) const {
        std::map<std::string, std::string> out;
        auto text = engine::Files::ReadText(Folder() / file);
        // A missing file gives an empty map, so the callers' size checks report it.
        if (!text) return out;
        auto j = engine::Json::parse(*text);
        EXPECT_TRUE(j.is_object()) << file;
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Each record is stored as a string that itself holds text for Parse, not as a nested
            // object. A member of another type fails the test and is left out of the map.
            EXPECT_TRUE(it->is_string()) << file << " " << it.key();
            if (it->is_string()) out[it.key()] = it->get<std::string>();
        }
        return out;
    }
    // Copies of the live tables as loaded at boot; they stay empty in a test that does not use
    // them.
    std::map<PropType, Upgrade> upgrades;
    std::map<CardBagType, BagCountData> bags;
};

// The entry a newly added kind starts with: one tier, two zero durations and a single free price.
// The ladder's size is asserted before its first element is read; that assertion leaves only this
// helper, and the calling test goes on.
void ExpectBlankUpgrade(const Upgrade& u, const std::string& kind) {
    EXPECT_EQ(u.numberOfTiers, 1) << kind;
    EXPECT_EQ(u.durations, (std::vector<float>{0, 0})) << kind;
    ASSERT_EQ(u.pricesLadder.size(), 1u) << kind;
    EXPECT_EQ(u.pricesLadder[0].priceNum, 0) << kind;
    EXPECT_EQ(u.pricesLadder[0].priceType, PriceType::free) << kind;
}

// The entry a newly added bag kind starts with: one group holding one coin row of 20 to 30 at 10
// percent. Both sizes are asserted before the row is reached through index 0.
void ExpectBlankBag(const BagCountData& d, const std::string& kind) {
    EXPECT_EQ(d.name, "null") << kind;
    EXPECT_EQ(d.coinRange, "0-100") << kind;
    ASSERT_EQ(d.bagDatas.size(), 1u) << kind;
    ASSERT_EQ(d.bagDatas[0].bags.size(), 1u) << kind;
    const BoxBag& row = d.bagDatas[0].bags[0];
    EXPECT_EQ(row.cardType, CardType::Coin) << kind;
    EXPECT_EQ(row.percentNum, 10) << kind;
    EXPECT_EQ(row.getMin, 20) << kind;
    EXPECT_EQ(row.getMax, 30) << kind;
}

TEST_F(TableAuthoringHostTest, AddingAKindWritesTheWholeUpgradeTableAndAListedKindIsKept) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    upgrades = Upgrades::upgrades;
    ASSERT_TRUE(upgrades.contains(PropType::coinmagnet));
    ASSERT_FALSE(upgrades.at(PropType::coinmagnet).durations.empty());

    // A kind already listed keeps its entry and nothing is written.
    EXPECT_FALSE(Upgrades::AddPropType(PropType::coinmagnet));
    EXPECT_EQ(Upgrades::upgrades.at(PropType::coinmagnet).durations,
              upgrades.at(PropType::coinmagnet).durations);
    EXPECT_FALSE(engine::Files::Exists(Folder() / "Upgrades.txt"));

    // Only the live table loses letters; the copy still lists it. Adding it back therefore brings
    // the written file to the copy's size again, N - 1 + 1 = N.
    Upgrades::upgrades.erase(PropType::letters);
    ASSERT_TRUE(Upgrades::AddPropType(PropType::letters));
    ExpectBlankUpgrade(Upgrades::upgrades.at(PropType::letters), "letters");
    const auto written = Written("Upgrades.txt");
    ASSERT_EQ(written.size(), upgrades.size());
    for (const auto& [kind, was] : upgrades) {
        const std::string name(engine::EnumName(kind));
        ASSERT_TRUE(written.contains(name)) << name;
        const Upgrade back = Upgrade::Parse(written.at(name));
        // The copy holds the loaded values of letters, but the entry was erased and added anew, so
        // the file must hold the blank one.
        if (kind == PropType::letters) {
            ExpectBlankUpgrade(back, name);
            continue;
        }
        EXPECT_EQ(back.name, was.name) << name;
        EXPECT_EQ(back.durations, was.durations) << name;
        EXPECT_EQ(back.spawnProbability, was.spawnProbability) << name;
        // The ladders are compared index by index below, so a differing length has to stop the
        // test first.
        ASSERT_EQ(back.pricesLadder.size(), was.pricesLadder.size()) << name;
        for (size_t i = 0; i < was.pricesLadder.size(); ++i)
            EXPECT_EQ(back.pricesLadder[i].priceNum, was.pricesLadder[i].priceNum) << name << i;
    }

    // Init starts over: one blank entry per kind from helmet to addScore.
    ASSERT_TRUE(Upgrades::Init());
    EXPECT_EQ(Upgrades::upgrades.size(), 31u);
    EXPECT_FALSE(Upgrades::upgrades.contains(PropType::none));
    // Neither end marker of the enum may become an entry.
    EXPECT_FALSE(Upgrades::upgrades.contains(PropType::countType));
    const auto fresh = Written("Upgrades.txt");
    ASSERT_EQ(fresh.size(), 31u);
    for (const auto& [name, text] : fresh)
        ExpectBlankUpgrade(Upgrade::Parse(text), name);
    // An exact listing also shows that no temporary file stays behind and that the second write
    // reused the same file.
    EXPECT_EQ(engine::Files::List(Folder()), (std::vector<std::string>{"Upgrades.txt"}));
}

TEST_F(TableAuthoringHostTest, AddingABagKindWritesTheWholeBoxBagTableAndAListedKindIsKept) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    bags = BoxBags::boxBagDict;
    // The test needs one kind that is listed and one that is not; with both listed, the add below
    // would be refused.
    ASSERT_TRUE(bags.contains(CardBagType::BoxBagNormal));
    ASSERT_FALSE(bags.contains(CardBagType::CardBagGift2));

    EXPECT_FALSE(BoxBags::AddBoxBag(CardBagType::BoxBagNormal));
    EXPECT_EQ(BoxBags::boxBagDict.at(CardBagType::BoxBagNormal).bagDatas.size(),
              bags.at(CardBagType::BoxBagNormal).bagDatas.size());
    EXPECT_FALSE(engine::Files::Exists(Folder() / "BoxBags.txt"));

    ASSERT_TRUE(BoxBags::AddBoxBag(CardBagType::CardBagGift2));
    const auto written = Written("BoxBags.txt");
    // Nothing was erased here, unlike in the upgrade test, so the file holds one record more than
    // the copy.
    ASSERT_EQ(written.size(), bags.size() + 1);
    ExpectBlankBag(BagCountData::Parse(written.at("CardBagGift2")), "CardBagGift2");
    for (const auto& [kind, was] : bags) {
        const std::string name(engine::EnumName(kind));
        ASSERT_TRUE(written.contains(name)) << name;
        const BagCountData back = BagCountData::Parse(written.at(name));
        EXPECT_EQ(back.name, was.name) << name;
        EXPECT_EQ(back.buyOnePriceNum, was.buyOnePriceNum) << name;
        ASSERT_EQ(back.bagDatas.size(), was.bagDatas.size()) << name;
        // Sizes are asserted at both levels before indexing, so a lost group or row stops the test
        // instead of reading past the end.
        for (size_t p = 0; p < was.bagDatas.size(); ++p) {
            ASSERT_EQ(back.bagDatas[p].bags.size(), was.bagDatas[p].bags.size()) << name << p;
            for (size_t r = 0; r < was.bagDatas[p].bags.size(); ++r)
                EXPECT_EQ(back.bagDatas[p].bags[r].percentNum, was.bagDatas[p].bags[r].percentNum)
                    << name << p << "/" << r;
        }
    }

    ASSERT_TRUE(BoxBags::Init());
    // Init of this table leaves a single kind, BoxBagNormal, where Init of the upgrades fills in a
    // whole range of kinds.
    ASSERT_EQ(BoxBags::boxBagDict.size(), 1u);
    ExpectBlankBag(BoxBags::boxBagDict.at(CardBagType::BoxBagNormal), "BoxBagNormal");
    const auto fresh = Written("BoxBags.txt");
    ASSERT_EQ(fresh.size(), 1u);
    ExpectBlankBag(BagCountData::Parse(fresh.at("BoxBagNormal")), "BoxBagNormal");
    EXPECT_EQ(engine::Files::List(Folder()), (std::vector<std::string>{"BoxBags.txt"}));
}

TEST_F(TableAuthoringHostTest, AFolderThatCannotBeWrittenIsLoggedAndChangesNothingOnDisk) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    upgrades = Upgrades::upgrades;
    bags = BoxBags::boxBagDict;
    // "Resources" is a file: the table folder cannot be made under it.
    const auto resources = engine::Files::PersistentDataPath() / "Resources";
    // The file has to be in place before either writer runs, because it takes the name that the
    // first folder of the path needs.
    ASSERT_TRUE(engine::Files::WriteText(resources, "not a folder"));
    const struct {
        const char* what;
        // Lambdas without captures convert to plain function pointers, so both writers fit in one
        // list.
        bool (*write)();
    } writers[] = {{"Upgrades::Save", [] { return Upgrades::Save(); }},
                   {"BoxBags::SaveFile", [] { return BoxBags::SaveFile(); }}};
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        EXPECT_FALSE(w.write());
    }
    // If the file were gone, value_or would give an empty text and the comparison would fail.
    EXPECT_EQ(engine::Files::ReadText(resources).value_or(""), "not a folder");
    EXPECT_EQ(Upgrades::upgrades.size(), upgrades.size());
    EXPECT_EQ(BoxBags::boxBagDict.size(), bags.size());
}

}  // namespace
}  // namespace hosttest
