// The multicast event, enumeration name tables and the record mapper.
#include <gtest/gtest.h>

#include "engine/Enum.h"
#include "engine/Event.h"
#include "engine/Reflect.h"

namespace {

TEST(EventTest, HandlersMayRemoveAndAddHandlersWhileItIsRaised) {
    engine::Event<int> ev;
    std::vector<std::string> calls;
    // Declared before the first handler, which captures it by reference, and filled in before the
    // event is raised.
    engine::Event<int>::Token second = 0;
    ev.Add([&](int v) {
        calls.push_back("first" + std::to_string(v));
        // In the second raise this token has already been removed, so removing it again must do no
        // harm.
        ev.Remove(second);
        ev.Add([&](int w) { calls.push_back("added" + std::to_string(w)); });
    });
    second = ev.Add([&](int) { calls.push_back("second"); });
    ev.Invoke(1);
    // The second handler was removed before its turn and is skipped; the one added during the
    // raise waits for the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"first1"}));
    calls.clear();
    ev.Invoke(2);
    // Only the handler added in the first raise answers. The first handler has just added another,
    // which again has to wait.
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "added2"}));
}

TEST(EventTest, AKeyedHandlerReplacesTheEarlierOneOfTheSameKey) {
    engine::Event<> ev;
    int a = 0, b = 0;
    int owner = 0;
    ev.AddKeyed(&owner, [&] { ++a; });
    // The address of owner is the key, so this handler takes the place of the one above and a
    // stays 0.
    ev.AddKeyed(&owner, [&] { ++b; });
    ev.Invoke();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    ev.RemoveKey(&owner);
    EXPECT_TRUE(ev.Empty());
}

// The values leave a gap after 0, so a mix-up of value and position shows: Pear has the value 3
// but is second in the list.
#define FRUIT(X) X(Apple, 0) X(Pear, 3) X(Plum, 4)
ENGINE_ENUM(Fruit, FRUIT)

struct Basket {
// An enumeration inside a class goes through its own macro, and its names are then looked up as
// for one at namespace scope.
#define SIZE(X) X(Small, 1) X(Large, 2)
    ENGINE_NESTED_ENUM(Size, SIZE)
#undef SIZE
};

TEST(EnumTest, NamesAndValuesGoBothWays) {
    for (const auto& e : engine::EnumValues<Fruit>())
        EXPECT_EQ(engine::EnumParse<Fruit>(e.name), e.value);
    EXPECT_EQ(engine::EnumName(Fruit::Pear), "Pear");
    EXPECT_EQ(engine::EnumInt(Fruit::Plum), 4);
    // A value outside the list gives an empty name rather than an error.
    EXPECT_EQ(engine::EnumName(static_cast<Fruit>(9)), "");
    EXPECT_FALSE(engine::EnumParse<Fruit>("pear").has_value());
    EXPECT_EQ(engine::EnumParse<Fruit>("pEAR", true), Fruit::Pear);
    EXPECT_EQ(engine::EnumName(Basket::Size::Large), "Large");
    // 1 lies between Apple and Pear, so a mere check of the lowest and highest value would wrongly
    // accept it.
    EXPECT_TRUE(engine::EnumIsDefined<Fruit>(3));
    EXPECT_FALSE(engine::EnumIsDefined<Fruit>(1));
}

struct Reward {
    Fruit fruit = Fruit::Apple;
    int count = 0;
    // Ties each JSON name to a member. ToJson and FromJson both work from this list, so a member
    // left out of it is neither written nor read.
    static void Reflect(engine::FieldList<Reward>& f) {
        f("fruit", &Reward::fruit)("count", &Reward::count);
    }
};

// The defaults of weight and locked differ from what the round trip stores, so a field that was
// never read back would be noticed.
struct Row {
    std::string name;
    float weight = 1;
    bool locked = true;
    std::vector<int> levels;
    std::vector<Reward> rewards;
    Reward bonus;
    static void Reflect(engine::FieldList<Row>& f) {
        f("name", &Row::name)("weight", &Row::weight)("locked", &Row::locked)(
            "levels", &Row::levels)("rewards", &Row::rewards)("bonus", &Row::bonus);
    }
};

TEST(RecordMapperTest, ARecordRoundTripsThroughJsonWithEnumerationsAsIntegers) {
    // The values follow the member order of Row, so reordering its members changes what they mean.
    Row row{"Tabbo",         2.5f, false, {1, 2, 3}, {{Fruit::Pear, 2}, {Fruit::Plum, 7}},
            {Fruit::Plum, 1}};
    engine::Json j = engine::ToJson(row);
    // The enumeration is written as its value, 3 for Pear, not as its name or position.
    EXPECT_EQ(j["rewards"][0]["fruit"], 3);
    Row back;
    ASSERT_TRUE(engine::FromJson(j, back));
    EXPECT_EQ(back.name, "Tabbo");
    EXPECT_FLOAT_EQ(back.weight, 2.5f);
    EXPECT_FALSE(back.locked);
    EXPECT_EQ(back.levels, row.levels);
    ASSERT_EQ(back.rewards.size(), 2u);
    EXPECT_EQ(back.rewards[1].fruit, Fruit::Plum);
    EXPECT_EQ(back.rewards[1].count, 7);
    EXPECT_EQ(back.bonus.fruit, Fruit::Plum);
}

TEST(RecordMapperTest, NestedRecordsMayBeStoredAsTheirOwnJsonText) {
    // The nested records are strings holding JSON of their own, both as a list element and as a
    // single field. The bonus text gives only fruit.
    auto j = engine::ParseJson(R"({"name": "x", "rewards": ["{\"fruit\":4,\"count\":9}"],
                                   "bonus": "{\"fruit\":3}", "unknown": 1})",
                               "test");
    ASSERT_TRUE(j);
    Row row;
    EXPECT_TRUE(engine::FromJson(*j, row)) << "unknown names are skipped by the record mapper";
    ASSERT_EQ(row.rewards.size(), 1u);
    EXPECT_EQ(row.rewards[0].fruit, Fruit::Plum);
    EXPECT_EQ(row.rewards[0].count, 9);
    EXPECT_EQ(row.bonus.fruit, Fruit::Pear);
}

TEST(RecordMapperTest, WrongKindsAreReportedAndLeaveTheFieldAlone) {
    // Each field gets a different mismatch: a number for text, text for a number, an object for a
    // list, and nested text that is not valid JSON.
    auto j = engine::ParseJson(R"({"name": 5, "weight": "heavy", "rewards": {}, "bonus": "{bad"})",
                               "test");
    ASSERT_TRUE(j);
    Row row;
    row.name = "kept";
    engine::LogCapture log;
    EXPECT_FALSE(engine::FromJson(*j, row, "table Test"));
    EXPECT_EQ(row.name, "kept");
    // Still the default of Row, since "heavy" was not converted.
    EXPECT_FLOAT_EQ(row.weight, 1.0f);
    EXPECT_TRUE(log.Contains("table Test: field 'weight': expected a number"));
}

struct FractionCase {
    const char* name;
    const char* count;  // the JSON number given for Reward::count (an int)
    bool read;
    int value;  // the field afterwards (it starts at 7)
};

class RecordMapperFractionTest : public ::testing::TestWithParam<FractionCase> {};

// A fraction read into an integer field is cut to its whole part; one the field cannot hold is
// an error that leaves the field alone (converting it would be undefined).
TEST_P(RecordMapperFractionTest, AFractionIsCutOrRefusedBeyondTheFieldsRange) {
    const FractionCase& c = GetParam();
    // The number is pasted in as text, so the parser sees it as written, for example {"count":
    // 2.75}.
    auto j = engine::ParseJson(std::string(R"({"count": )") + c.count + "}", "test");
    ASSERT_TRUE(j);
    Reward reward;
    // No accepted case yields 7, so a field left alone can be told from one that was read.
    reward.count = 7;
    engine::LogCapture log;
    EXPECT_EQ(engine::FromJson(*j, reward, "table Test"), c.read);
    EXPECT_EQ(reward.count, c.value);
    // The range message has to appear in the refused cases and must not appear in the accepted
    // ones.
    EXPECT_EQ(log.Contains("beyond the field's range"), !c.read);
}

// The limit applies after the cut: 2147483647.5 becomes 2147483647 and fits, while 2147483648.0 is
// the first whole number too large for a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Numbers, RecordMapperFractionTest,
    ::testing::Values(FractionCase{"fraction", "2.75", true, 2},
                      FractionCase{"negative_fraction", "-2.75", true, -2},
                      FractionCase{"largest", "2147483647.5", true, 2147483647},
                      FractionCase{"smallest", "-2147483648.5", true, -2147483648},
                      FractionCase{"just_beyond", "2147483648.0", false, 7},
                      FractionCase{"far_beyond", "3.66667e+86", false, 7},
                      FractionCase{"far_below", "-1e300", false, 7}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
