/*
 * Checks the object helpers, which write slash-separated paths and look for a component among the
 * parents or in the whole world, and the text helpers for dates, title case and binary digits. The
 * object tests build small trees in the fixture's world and read failures from its log, while the
 * date and text tests need no world. A look-up that finds nothing gives null, and a date that
 * can't be read gives the default passed in.
 */
#include "core/Utils.h"

#include <gtest/gtest.h>

#include <chrono>

#include "CoreWorldFixture.h"
#include "support/CaseName.h"

namespace {

// Two empty types that differ only in identity: tests attach Marker, while Absent is attached to
// nothing, so a search for it has to fail.
struct Marker : engine::Component {};
struct Absent : engine::Component {};

class UtilsTest : public coretest::CoreWorldTest {};

TEST_F(UtilsTest, LongNamesArePathsFromTheRoot) {
    engine::GameObject* root = world.CreateObject("Root");
    engine::GameObject* child = world.CreateObject("Child", &root->transform());
    EXPECT_EQ(Utils::GetLongName(&child->transform()), "/Root/Child");
    EXPECT_EQ(Utils::GetLongName(&root->transform()), "/Root");
    EXPECT_EQ(Utils::GetLongName(nullptr), "");
    EXPECT_EQ(Utils::GetLongNameList({&root->transform(), &child->transform()}),
              "/Root, /Root/Child");
}

TEST_F(UtilsTest, ParentLookUpsStartAboveOrAtTheObject) {
    engine::GameObject* root = world.CreateObject("Root");
    Marker* onRoot = root->AddComponent<Marker>();
    engine::GameObject* child = world.CreateObject("Child", &root->transform());
    Marker* onChild = child->AddComponent<Marker>();
    EXPECT_EQ(Utils::FindComponentInParents<Marker>(onChild), onRoot);
    EXPECT_EQ(Utils::FindComponentInThisOrParents<Marker>(onChild), onChild);
    // The root has a Marker itself, but this search starts one level above the given component,
    // where there is nothing.
    EXPECT_EQ(Utils::FindComponentInParents<Marker>(onRoot), nullptr);
    EXPECT_EQ(Utils::FindComponentInParents<Marker>(nullptr), nullptr);
}

TEST_F(UtilsTest, FindObjectLogsWhenThereIsNone) {
    Marker* m = world.CreateObject("Seeker")->AddComponent<Marker>();
    // The argument is the one who asks and may be null. It doesn't limit the search; its object's
    // name only goes into the log line, as the Seeker case shows.
    EXPECT_EQ(Utils::FindObject<Marker>(nullptr), m);
    EXPECT_EQ(Utils::FindObject<Absent>(nullptr), nullptr);
    EXPECT_TRUE(log.Contains("Could not find object of type"));
    EXPECT_TRUE(log.Contains("Absent."));
    EXPECT_EQ(Utils::FindObject<Absent>(m), nullptr);
    EXPECT_TRUE(log.Contains("Game object 'Seeker' could not find object of type"));
}

struct DateCase {
    // A year of 0 in the next field marks a text that can't be read, for which the default is
    // expected.
    const char* text;
    int y, mo, d, h, mi, s;
};
class StringToDateTimeTest : public ::testing::TestWithParam<DateCase> {};
TEST_P(StringToDateTimeTest, ReadsTheCommonDateForms) {
    using namespace std::chrono;
    const DateCase& c = GetParam();
    // No case names a date in 2000, so a result equal to the default can only come from the
    // fallback.
    Utils::DateTime def = local_days(year(2000) / 1 / 1);
    Utils::DateTime expected =
        c.y == 0 ? def
                 : local_days(year(c.y) / c.mo / c.d) + hours(c.h) + minutes(c.mi) + seconds(c.s);
    EXPECT_EQ(Utils::StringToDateTime(c.text, def), expected) << c.text;
}
// With slashes and the year last, the month comes first: 03/04/2021 is 4 March. Missing parts of
// the time count as 0. 30 February and 25:00 have the right form but don't exist, so they give the
// default like any other bad text.
INSTANTIATE_TEST_SUITE_P(Dates, StringToDateTimeTest,
                         ::testing::Values(DateCase{"2021-03-04", 2021, 3, 4, 0, 0, 0},
                                           DateCase{"2021-03-04 05:06:07", 2021, 3, 4, 5, 6, 7},
                                           DateCase{"2021-03-04T05:06", 2021, 3, 4, 5, 6, 0},
                                           DateCase{"2021/3/4", 2021, 3, 4, 0, 0, 0},
                                           DateCase{"03/04/2021 23:59:59", 2021, 3, 4, 23, 59, 59},
                                           DateCase{"", 0, 0, 0, 0, 0, 0},
                                           DateCase{"soon", 0, 0, 0, 0, 0, 0},
                                           DateCase{"2021-02-30", 0, 0, 0, 0, 0, 0},
                                           DateCase{"2021-03-04 25:00", 0, 0, 0, 0, 0, 0}),
                         [](const auto& p) {
                             return testsupport::CaseName(p.index, p.param.text);
                         });

// A word wholly in capitals is kept as it is, while wORLD has one small letter and becomes World.
// Binary text has no leading zeros, except that 0 is written as one digit; -1 shows all 32 bits of
// its two's complement form.
TEST(UtilsTextTest, TitleCaseAndBinaryDigits) {
    EXPECT_EQ(Utils::toTitleCase("hello wORLD of NASA"), "Hello World Of NASA");
    EXPECT_EQ(Utils::GetIntBinaryString(5), "101");
    EXPECT_EQ(Utils::GetIntBinaryString(0), "0");
    EXPECT_EQ(Utils::GetIntBinaryString(-1), std::string(32, '1'));
}

}  // namespace
