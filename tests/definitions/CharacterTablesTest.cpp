// The character and outfit tables read from "Characters/character" and "Characters/theme".
#include <string>

#include "DefinitionsFixture.h"
#include "definitions/Characters.h"
#include "engine/Json.h"

namespace {

// Record text as the tables store it: a JSON string holding an object's text.
std::string Str(const engine::Json& record) {
    // The inner dump turns the object into text, Json wraps that text as a string, and the outer
    // dump adds quotes and escapes. So {{"name", "k"}} comes out as "{\"name\":\"k\"}", outer
    // quotes included, ready to stand after a colon in a hand-built file.
    return engine::Json(record.dump()).dump();
}

class CharacterTablesTest : public deftest::DefinitionsTest {
protected:
    void SetUp() override {
        DefinitionsTest::SetUp();
        UseOwnResources();
        // The tables are static members and outlive a test. Without clearing them, leftovers from
        // an earlier test would upset the size and null checks below.
        Characters::characterData.clear();
        Characters::characterOrder.clear();
        CharacterThemes::characterCustomThemes.clear();
    }
    void WriteCharacters(const std::string& text) {
        WriteResource("Characters/character.json", text);
    }
    void WriteThemes(const std::string& text) { WriteResource("Characters/theme.json", text); }
};

TEST_F(CharacterTablesTest, CharactersKeepTheFileOrder) {
    WriteCharacters("{\"Kittri\":" + Str({{"name", "k"}}) + ",\"Tabbo\":" + Str({{"name", "t"}}) +
                    ",\"Wuffel\":" + Str({{"name", "w"}}) + "}");
    ASSERT_TRUE(Characters::LoadFile());
    EXPECT_EQ(Characters::characterOrder,
              (std::vector<CharacterType>{CharacterType::Kittri, CharacterType::Tabbo,
                                          CharacterType::Wuffel}));
    EXPECT_EQ(Characters::Get(CharacterType::Tabbo)->name, "t");
}

TEST_F(CharacterTablesTest, AbsentKeysKeepTheRecordDefaults) {
    // unknownKey has no field to go to and must be ignored rather than fail the load.
    WriteCharacters("{\"Wuffel\":" + Str({{"name", "w"}, {"unknownKey", 3}}) + "}");
    // An outfit value is nested text: the record is dumped, its text goes into an array, the array
    // is dumped, and that text is stored as a JSON string. Without the last wrapping the file
    // would hold a bare array, which stops the load.
    WriteThemes(
        "{\"Wuffel\":" +
        engine::Json(engine::Json::array({engine::Json({{"title", "o1"}}).dump()}).dump()).dump() +
        "}");
    ASSERT_TRUE(Characters::LoadFile());
    ASSERT_TRUE(CharacterThemes::LoadFile());
    const auto* model = Characters::Get(CharacterType::Wuffel);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->expRate, 1);
    EXPECT_EQ(model->ability, CharacterAbility::AutoRevive);
    const auto* outfit = CharacterThemes::GetThemeForCharacter(CharacterType::Wuffel, 1);
    ASSERT_NE(outfit, nullptr);
    EXPECT_EQ(outfit->title, "o1");
    EXPECT_EQ(outfit->ability, CharacterAbility::AutoRevive);
}

TEST_F(CharacterTablesTest, AttributesAreReadAsRecordTextsOrAsObjects) {
    engine::Json attribute = {{"type", 1}, {"min", 2}, {"max", 6}, {"description", "d"}};
    // Tabbo's array holds the attribute as dumped text, Kittri's holds it as a plain nested
    // object. The loop below expects the same result from both, with type 1 read as CoinMagnet.
    WriteCharacters("{\"Tabbo\":" +
                    Str({{"name", "t"}, {"attributes", engine::Json::array({attribute.dump()})}}) +
                    ",\"Kittri\":" + Str({{"attributes", engine::Json::array({attribute})}}) + "}");
    ASSERT_TRUE(Characters::LoadFile());
    for (CharacterType c : {CharacterType::Tabbo, CharacterType::Kittri}) {
        const auto& attributes = Characters::Get(c)->attributes;
        ASSERT_EQ(attributes.size(), 1u);
        EXPECT_EQ(attributes[0].type, AttributeType::CoinMagnet);
        EXPECT_EQ(attributes[0].min, 2);
        EXPECT_EQ(attributes[0].max, 6);
    }
}

TEST_F(CharacterTablesTest, OutfitsAreNumberedFromOneAndBounded) {
    auto list = engine::Json::array(
        {engine::Json({{"title", "a"}}).dump(), engine::Json({{"title", "b"}}).dump()});
    WriteThemes("{\"Tabbo\":" + engine::Json(list.dump()).dump() + "}");
    ASSERT_TRUE(CharacterThemes::LoadFile());
    // Number n reads element n - 1, so with two outfits 1 gives "a", 2 gives "b", and 0, 3 and -1
    // give null instead of reaching outside the list. Kittri has no entry in this file, so even
    // number 1 is null for it.
    EXPECT_EQ(CharacterThemes::GetThemeForCharacter(CharacterType::Tabbo, 0), nullptr);
    EXPECT_EQ(CharacterThemes::GetThemeForCharacter(CharacterType::Tabbo, 1)->title, "a");
    EXPECT_EQ(CharacterThemes::GetThemeForCharacter(CharacterType::Tabbo, 2)->title, "b");
    EXPECT_EQ(CharacterThemes::GetThemeForCharacter(CharacterType::Tabbo, 3), nullptr);
    EXPECT_EQ(CharacterThemes::GetThemeForCharacter(CharacterType::Tabbo, -1), nullptr);
    EXPECT_EQ(CharacterThemes::GetThemeForCharacter(CharacterType::Kittri, 1), nullptr);
    EXPECT_EQ(CharacterThemes::TryGetCustomThemesForChar(CharacterType::Kittri), nullptr);
}

TEST_F(CharacterTablesTest, AnEmptyOrNonArrayOutfitListIsPresentAndEmpty) {
    // Three string values that yield no outfits: the text of an empty array, the text of an
    // object, and text that does not parse. The load still succeeds with an empty list for each,
    // unlike a character absent from the file, whose lookup is null.
    WriteThemes(R"({"Tabbo":"[]","Wuffel":"{\"title\":\"x\"}","Kittri":"not json"})");
    ASSERT_TRUE(CharacterThemes::LoadFile());
    for (CharacterType c : {CharacterType::Tabbo, CharacterType::Wuffel, CharacterType::Kittri}) {
        const auto* list = CharacterThemes::TryGetCustomThemesForChar(c);
        ASSERT_NE(list, nullptr) << engine::EnumName(c);
        EXPECT_TRUE(list->empty());
    }
}

TEST_F(CharacterTablesTest, EmptyTopLevelsDifferBetweenTheTwoTables) {
    WriteCharacters("{\"Tabbo\":" + Str({{"name", "old"}}) + "}");
    ASSERT_TRUE(Characters::LoadFile());
    // An empty character file is refused and the rows of the previous load stay in use, while an
    // empty outfit file is accepted as a table without rows.
    WriteCharacters("{}");
    EXPECT_FALSE(Characters::LoadFile());
    EXPECT_EQ(Characters::Get(CharacterType::Tabbo)->name, "old");  // kept

    WriteThemes("{}");
    EXPECT_TRUE(CharacterThemes::LoadFile());
    EXPECT_TRUE(CharacterThemes::characterCustomThemes.empty());
}

TEST_F(CharacterTablesTest, AMissingAssetFailsWithItsPathLogged) {
    EXPECT_FALSE(Characters::LoadFile());
    EXPECT_FALSE(CharacterThemes::LoadFile());
    EXPECT_TRUE(log.Contains("Characters/character"));
    EXPECT_TRUE(log.Contains("Characters/theme"));
    EXPECT_EQ(Characters::Get(CharacterType::Tabbo), nullptr);
}

struct BadFile {
    const char* name;
    const char* text;
    const char* logged;
};

class BadCharacterFileTest : public CharacterTablesTest,
                             public ::testing::WithParamInterface<BadFile> {};

// A failed load is not rolled back. Tabbo, the valid first row of each case, remains, and the size
// of 1 shows that the bad second row did not get into the order.
TEST_P(BadCharacterFileTest, StopsTheLoadKeepingTheEntriesBeforeIt) {
    WriteCharacters(GetParam().text);
    EXPECT_FALSE(Characters::LoadFile());
    EXPECT_TRUE(log.Contains(GetParam().logged));
    ASSERT_NE(Characters::Get(CharacterType::Tabbo), nullptr);  // the first entry stays
    EXPECT_EQ(Characters::characterOrder.size(), 1u);
}

const BadFile kBadCharacterFiles[] = {
    {"UnknownCharacter", R"({"Tabbo":"{}","Garfield":"{}"})", "'Garfield' is no character"},
    {"ListedTwice", R"({"Tabbo":"{}","Tabbo":"{}"})", "Tabbo is listed twice"},
    {"RecordNotAnObject", R"({"Tabbo":"{}","Wuffel":"[1,2]"})", "not a JSON object"},
    {"WrongFieldKind", R"({"Tabbo":"{}","Wuffel":"{\"expRate\":\"fast\"}"})", "wrong kind"},
};

INSTANTIATE_TEST_SUITE_P(Files, BadCharacterFileTest, ::testing::ValuesIn(kBadCharacterFiles),
                         [](const ::testing::TestParamInfo<BadFile>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(CharacterTablesTest, AnOutfitValueThatIsNoStringStopsTheLoad) {
    // Wuffel's value is a real array, not text holding one, and that ends the load. A string with
    // useless content, as in the empty-list test above, passes as an empty list instead.
    WriteThemes(R"({"Tabbo":"[]","Wuffel":[1]})");
    EXPECT_FALSE(CharacterThemes::LoadFile());
    EXPECT_TRUE(log.Contains("Wuffel: the value is not a JSON string"));
    EXPECT_NE(CharacterThemes::TryGetCustomThemesForChar(CharacterType::Tabbo), nullptr);
}

TEST_F(CharacterTablesTest, RecordTextRoundTrips) {
    Characters::Model m;
    m.name = "n";
    m.modelName = "M";
    // The rate 3 and the ability None differ from the defaults 1 and AutoRevive, so a field that
    // ToJson left out or Parse skipped would show up as its default and fail the checks.
    m.expRate = 3;
    m.ability = CharacterAbility::None;
    m.attributes.push_back({AttributeType::AddExp, 0, 7, "d"});
    Characters::Model back;
    back.Parse(m.ToJson());
    EXPECT_EQ(back.name, "n");
    EXPECT_EQ(back.modelName, "M");
    EXPECT_EQ(back.expRate, 3);
    EXPECT_EQ(back.ability, CharacterAbility::None);
    ASSERT_EQ(back.attributes.size(), 1u);
    EXPECT_EQ(back.attributes[0].max, 7);

    CharacterTheme t;
    t.title = "x";
    t.reviveCount = 2;
    CharacterTheme tb;
    tb.Parse(t.ToJson());
    EXPECT_EQ(tb.title, "x");
    EXPECT_EQ(tb.reviveCount, 2);
}

}  // namespace
