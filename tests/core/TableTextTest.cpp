// The table readers: an asset's text and JSON with failures logged by path, and the member
// reader, which keeps a table's members in file order and a key listed twice twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CoreWorldFixture.h"
#include "core/TableText.h"
#include "engine/TempFolder.h"

namespace {

// Points the resource loader at a temporary folder, so a test writes its own asset files and loads
// them by path. The cache is cleared on both sides of a test, which keeps one test's text from
// reaching the next.
class TableTextTest : public coretest::CoreWorldTest {
protected:
    void SetUp() override {
        CoreWorldTest::SetUp();
        engine::Resources::SetRoot(folder.Path());
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        engine::Resources::ClearCache();
        CoreWorldTest::TearDown();
    }
    void Write(const std::string& relPath, const std::string& text) {
        auto file = folder.Path() / relPath;
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // a load reads it.
        std::ofstream(file) << text;
        // A path loaded earlier may be cached; clearing makes the next load read the new file.
        engine::Resources::ClearCache();
    }

    engine::testing::TempFolder folder;
};

TEST_F(TableTextTest, MembersComeInFileOrderWithARepeatedKeyKeptTwice) {
    Write("Text/T.json", R"({"zeta":"z","alpha":{"n":[1,{"x":2}]},"zeta":3,"beta":[]})");
    auto doc = core::LoadTableMembers("Text/T");
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->isObject);
    // Nested members stay inside the value of alpha, so only the top level counts: zeta, alpha,
    // zeta, beta. A map by key would hold three.
    ASSERT_EQ(doc->members.size(), 4u);
    EXPECT_EQ(doc->members[0].key, "zeta");
    EXPECT_EQ(doc->members[0].value, "z");
    EXPECT_EQ(doc->members[1].key, "alpha");
    EXPECT_EQ(doc->members[1].value, engine::Json::parse(R"({"n":[1,{"x":2}]})"));
    EXPECT_EQ(doc->members[2].key, "zeta");
    EXPECT_EQ(doc->members[2].value, 3);
    EXPECT_EQ(doc->members[3].key, "beta");
    EXPECT_EQ(doc->members[3].value, engine::Json::array());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(TableTextTest, ATopLevelOtherThanAnObjectHasNoMembers) {
    Write("Text/T.json", R"([{"a":1},"b"])");
    auto doc = core::LoadTableMembers("Text/T");
    // An array is valid JSON, so a document comes back; the object inside the array adds no
    // members.
    ASSERT_TRUE(doc);
    EXPECT_FALSE(doc->isObject);
    EXPECT_TRUE(doc->members.empty());
}

struct Unreadable {
    const char* name;
    const char* text;  // nullptr: no asset
    const char* logged;
};

class TableTextUnreadable : public TableTextTest,
                            public ::testing::WithParamInterface<Unreadable> {};

TEST_P(TableTextUnreadable, GivesNothingAndLogsThePath) {
    const Unreadable& c = GetParam();
    // A null text writes no file, which is the missing asset, while "" writes an empty file and
    // must be told apart from it.
    if (c.text) Write("Text/T.json", c.text);
    EXPECT_FALSE(core::LoadTableMembers("Text/T"));
    EXPECT_FALSE(core::LoadTableJson("Text/T"));
    EXPECT_TRUE(log.Contains(std::string("definition table Text/T: ") + c.logged));
}

// In TrailingText the object is complete, and the text after it alone makes the asset invalid.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableTextUnreadable,
    ::testing::Values(Unreadable{"Missing", nullptr, "the asset is missing"},
                      Unreadable{"Empty", "", "the asset is empty"},
                      Unreadable{"Malformed", R"({"a":1,)", "the asset is not valid JSON"},
                      Unreadable{"TrailingText", R"({"a":1} x)", "the asset is not valid JSON"}),
    [](const ::testing::TestParamInfo<Unreadable>& p) { return std::string(p.param.name); });

}  // namespace
