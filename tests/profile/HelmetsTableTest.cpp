// The board table's loader: members read in file order, a board listed twice refused with the
// first listing kept, and the display order list.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "profile/Helmets.h"

namespace {

using Kind = Helmets::HelmType;

// Points the resource root at a temporary folder, so that Load sees just the tables a test has
// written with Write.
class HelmetsTableTest : public profiletest::ProfileTest {
protected:
    HelmetsTableTest() {
        // The old root has to be read before SetRoot replaces it, as the destructor puts it back.
        // Members are built before this body runs, so the folder already exists.
        savedRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(resources.Path());
        engine::Resources::ClearCache();
    }
    ~HelmetsTableTest() override {
        // The tables are static and outlive the fixture. Without clearing them, boards from one
        // test would still be found in the next.
        Helmets::helmData.clear();
        Helmets::helmOrder.clear();
        engine::Resources::SetRoot(savedRoot_);
        engine::Resources::ClearCache();
    }
    void Write(const std::string& relPath, const std::string& text) {
        auto file = resources.Path() / relPath;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the cache is dropped and the next Load reads it.
        std::ofstream(file) << text;
        engine::Resources::ClearCache();
    }
    // A table member: the board's record as a JSON string.
    static std::string Board(const std::string& kind, const std::string& name) {
        // The record is dumped to text and that text is dumped again as a JSON string, which
        // escapes its quotes. Board("rome", "r") gives "rome":"{\"name\":\"r\",\"price\":100}".
        engine::Json record = {{"name", name}, {"price", 100}};
        std::ostringstream out;
        out << engine::Json(kind).dump() << ':' << engine::Json(record.dump()).dump();
        return out.str();
    }
    // The table text with the members as given, repeats included.
    static std::string Table(std::initializer_list<std::string> members) {
        std::ostringstream out;
        out << '{';
        // After the opening brace tellp() is 1, so the first member gets no comma; from the second
        // member on it is larger and a comma goes in front. Joining text by hand keeps repeated
        // keys, which a JSON object would merge.
        for (const std::string& m : members)
            out << (out.tellp() > 1 ? "," : "") << m;
        out << '}';
        return out.str();
    }

    engine::testing::TempFolder resources;

private:
    std::filesystem::path savedRoot_;
};

TEST_F(HelmetsTableTest, ATableAndItsOrderLoadInFileOrder) {
    Write("Text/Helm.json", Table({Board("rome", "r"), Board("normal", "n")}));
    Write("Text/HelmOrder.json", R"(["rome","normal"])");
    // ASSERT ends the test on a failed load, before the lines below dereference what Get returns.
    ASSERT_TRUE(Helmets::Load());
    ASSERT_EQ(Helmets::helmData.size(), 2u);
    EXPECT_EQ(Helmets::Get(Kind::rome)->name, "r");
    EXPECT_EQ(Helmets::Get(Kind::rome)->price, 100);
    EXPECT_EQ(Helmets::helmOrder, (std::vector<Kind>{Kind::rome, Kind::normal}));
}

TEST_F(HelmetsTableTest, ABoardListedTwiceFailsAndKeepsItsFirstListing) {
    // The unrelated board between the two listings shows that entries read before the repeat stay
    // in the table.
    Write("Text/Helm.json",
          Table({Board("normal", "first"), Board("bouncer", "b"), Board("normal", "second")}));
    Write("Text/HelmOrder.json", R"(["normal","bouncer"])");
    EXPECT_FALSE(Helmets::Load());
    EXPECT_TRUE(log.Contains("normal has exist!"));
    ASSERT_NE(Helmets::Get(Kind::normal), nullptr);
    EXPECT_EQ(Helmets::Get(Kind::normal)->name, "first");
    EXPECT_NE(Helmets::Get(Kind::bouncer), nullptr);  // read before the repeat
    EXPECT_TRUE(Helmets::helmOrder.empty());          // the load stopped before the order list
}

TEST_F(HelmetsTableTest, ABadEntryStopsTheLoadWhereItStandsInTheFile) {
    // In file order rome comes first and loads; bouncer, after the bad entry, does not (sorted
    // by key, the bad entry would come before both).
    Write("Text/Helm.json", Table({Board("rome", "r"), Board("aaa", "x"), Board("bouncer", "b")}));
    EXPECT_FALSE(Helmets::Load());
    // The log names the asset without its .json ending, followed by the key of the entry that
    // failed.
    EXPECT_TRUE(log.Contains("Text/Helm: bad entry aaa"));
    // A failed load does not roll back: boards read before the bad entry remain available.
    EXPECT_NE(Helmets::Get(Kind::rome), nullptr);
    EXPECT_EQ(Helmets::Get(Kind::bouncer), nullptr);
}

// One failing load. The name becomes part of the gtest test name, so it must be unique and made of
// letters, digits or underscores; logged needs to be only a part of the log line.
struct BadTable {
    const char* name;
    const char* table;  // nullptr: no asset
    const char* order;  // nullptr: no asset
    const char* logged;
};

class HelmetsBadTable : public HelmetsTableTest, public ::testing::WithParamInterface<BadTable> {};

TEST_P(HelmetsBadTable, FailsWithALogLineNamingThePath) {
    const BadTable& c = GetParam();
    // A null pointer skips the write, so the asset is absent from the fresh folder.
    if (c.table) Write("Text/Helm.json", c.table);
    if (c.order) Write("Text/HelmOrder.json", c.order);
    EXPECT_FALSE(Helmets::Load());
    // The last log line is added to the failure message. The empty check comes first because
    // back() on an empty list is undefined.
    EXPECT_TRUE(log.Contains(c.logged)) << (log.lines.empty() ? "" : log.lines.back().second);
}

// The order cases use an empty object as the table. It loads without error, so Load goes on to the
// order list and the failure comes from there.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelmetsBadTable,
    ::testing::Values(
        BadTable{"Missing", nullptr, nullptr, "Text/Helm: the asset is missing"},
        BadTable{"Empty", "", nullptr, "Text/Helm: the asset is empty"},
        BadTable{"Malformed", R"({"normal":)", nullptr, "Text/Helm: the asset is not valid JSON"},
        BadTable{"NotAnObject", R"(["normal"])", nullptr, "Text/Helm: the top level is not an"},
        BadTable{"ValueNotAString", R"({"normal":{"name":"n"}})", nullptr,
                 "Text/Helm: bad entry normal"},
        BadTable{"OrderMissing", R"({})", nullptr, "Text/HelmOrder: the asset is missing"},
        BadTable{"OrderNotAList", R"({})", R"({"normal":1})",
                 "Text/HelmOrder: the top level is not an array"},
        BadTable{"OrderUnknownKind", R"({})", R"(["normal","cape"])",
                 "Text/HelmOrder: 'cape' is no board kind"}),
    [](const ::testing::TestParamInfo<BadTable>& p) { return std::string(p.param.name); });

}  // namespace
