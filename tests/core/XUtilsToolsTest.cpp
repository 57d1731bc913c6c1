/*
 * Checks the Tools helpers for duration texts, dates, number comparisons and the cloning and
 * parenting of game objects. The date tests install a manual wall clock, so the test chooses both
 * the present moment and the offset from UTC. The object tests start from a parent on layer 5 and
 * an inactive template with an unusual position and scale, so it shows which values a helper keeps
 * and which it resets. The UI tests build on that fixture and add a canvas and a panel with rect
 * transforms.
 */
#include "core/XUtilsTools.h"

#include <gtest/gtest.h>

#include <chrono>

#include "CoreWorldFixture.h"
#include "engine/Animator.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "support/CaseName.h"

namespace {

using XUtils::Tools;

struct TextCase {
    // A duration in milliseconds for both the hour form and the minute form.
    int64_t input;
    const char* text;
};

class HourTimeTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(HourTimeTest, WritesHoursMinutesAndSeconds) {
    EXPECT_EQ(Tools::convertToHourTime(GetParam().input), GetParam().text) << GetParam().input;
}
// 3725000 ms is 1 hour, 2 minutes and 5 seconds. Parts of a second are cut off and not rounded, so
// 59999 still shows 59. Hours have at least two digits and may grow to three, and a negative
// duration is shown as zero.
INSTANTIATE_TEST_SUITE_P(
    Times, HourTimeTest,
    ::testing::Values(TextCase{0, "00:00:00"}, TextCase{59999, "00:00:59"},
                      TextCase{60000, "00:01:00"}, TextCase{3599999, "00:59:59"},
                      TextCase{3600000, "01:00:00"}, TextCase{3725000, "01:02:05"},
                      TextCase{36000000, "10:00:00"}, TextCase{360000000, "100:00:00"},
                      TextCase{-5000, "00:00:00"}),
    [](const auto& p) { return testsupport::CaseName(p.param.input, "ms"); });

class MinuteTimeTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(MinuteTimeTest, WritesMinutesSecondsAndHundredths) {
    EXPECT_EQ(Tools::convertToMinuteTime(static_cast<double>(GetParam().input)), GetParam().text)
        << GetParam().input;
}
// The last field is hundredths of a second, but the input is still milliseconds: 61050 is 1
// minute, 1 second and 50 ms, which makes 5 hundredths. 599999 is cut to 99 hundredths and doesn't
// roll over to 10 minutes.
INSTANTIATE_TEST_SUITE_P(Times, MinuteTimeTest,
                         ::testing::Values(TextCase{0, "00:00:00"}, TextCase{1230, "00:01:23"},
                                           TextCase{61050, "01:01:05"},
                                           TextCase{599999, "09:59:99"},
                                           TextCase{600000, "10:00:00"}, TextCase{-1, "00:00:00"}),
                         [](const auto& p) {
                             return testsupport::CaseName(p.param.input, "hundredths");
                         });

TEST(XUtilsToolsTest, DayHourMinuteTexts) {
    // 90061 is 86400 + 3600 + 60 + 1; the single second left over is dropped.
    EXPECT_EQ(Tools::convertSecondToDHMTime(90061), "1d 1h 1m");
    EXPECT_EQ(Tools::convertSecondToDHMTime(59), "0d 0h 0m");
    // The 70 seconds are less than an hour and vanish. The full stop is part of the text.
    EXPECT_EQ(Tools::convertSecondToDHTime(2 * 86400 + 5 * 3600 + 70), "2D 5H.");
    // One second short of two days, so only one whole day counts.
    EXPECT_EQ(Tools::convertSecondToDTime(172799), 1);
}

// ---- dates ----

class DateTextTest : public coretest::CoreWorldTest {
protected:
    void SetUp() override {
        CoreWorldTest::SetUp();
        // The engine keeps a pointer to this member, so TearDown has to detach it before the
        // fixture and its clock are destroyed.
        engine::SetWallClock(&clock);
    }
    void TearDown() override {
        engine::SetWallClock(nullptr);
        CoreWorldTest::TearDown();
    }
    engine::ManualWallClock clock;
};

TEST_F(DateTextTest, TheEpochTextInUniversalTimeIsZero) {
    // With no offset, local time is UTC and the results don't depend on the machine's time zone.
    clock.SetOffset(std::chrono::seconds(0));
    EXPECT_EQ(Tools::convertDateTimeToSecond("1970-1-1"), 0);
    // A missing month and day count as 1, so the year alone means 1 January. An empty text also
    // gives 0 and, unlike a malformed one, logs nothing.
    EXPECT_EQ(Tools::convertDateTimeToSecond("1970"), 0);
    EXPECT_EQ(Tools::convertDateTimeToSecond(""), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DateTextTest, TheTextIsReadAsLocalTime) {
    clock.SetOffset(std::chrono::hours(8));
    // 08:30 at UTC+8 is 00:30 UTC on 1 January 2020.
    EXPECT_EQ(Tools::convertDateTimeToSecond("2020-1-1-8-30"), 1577836800 + 30 * 60);
    clock.SetOffset(std::chrono::hours(-5));
    // Local midnight at UTC-5 is 05:00 UTC, hence the five hours added to the seconds of 1 January
    // 2020, and then the 59 seconds of the text.
    EXPECT_EQ(Tools::convertDateTimeToSecond("2020-01-01-00-00-59"), 1577836800 + 5 * 3600 + 59);
}

TEST_F(DateTextTest, ABadTextGivesZeroAndIsLogged) {
    // Month 13, 29 February in a year that isn't a leap year, a letter, an empty part, and hour
    // 24, one past the last.
    for (const char* bad : {"2020-13-1", "2021-2-29", "2020-x", "2020--1", "2020-1-1-24"}) {
        // Drops the lines of the text before, so each must log its own. The log matters because 0
        // is also the valid result for the epoch.
        log.Clear();
        EXPECT_EQ(Tools::convertDateTimeToSecond(bad), 0) << bad;
        EXPECT_TRUE(
            log.Contains(std::string("dateStr: ") + bad + ", convertDateTimeToSecond error:\n"))
            << bad;
    }
}

TEST_F(DateTextTest, TheDateFormGivesTheLocalDateOrNow) {
    using namespace std::chrono;
    clock.SetUnixSeconds(1577836800);
    clock.SetOffset(hours(2));
    // The parts are taken as local time and returned as such, so the offset of two hours doesn't
    // shift them.
    EXPECT_EQ(Tools::convertDateTimeToDateTime("2020-2-3-4-5-6"),
              local_days(year(2020) / 2 / 3) + hours(4) + minutes(5) + seconds(6));
    // The clock stands at midnight UTC, which is 02:00 local time. This form falls back to the
    // present moment, where the one giving seconds falls back to 0.
    const Tools::DateTime now = local_days(year(2020) / 1 / 1) + hours(2);
    EXPECT_EQ(Tools::convertDateTimeToDateTime(""), now);
    EXPECT_EQ(Tools::convertDateTimeToDateTime("never"), now);
}

// ---- numbers ----

TEST(XUtilsToolsTest, FloatComparisons) {
    // The default tolerance lies between 0.00005 and 0.0002; a third argument replaces it, as in
    // the next but one check.
    EXPECT_TRUE(Tools::FloatEqual(1.0f, 1.00005f));
    EXPECT_FALSE(Tools::FloatEqual(1.0f, 1.0002f));
    EXPECT_TRUE(Tools::FloatEqual(1.0f, 1.4f, 0.5f));
    // Compares signs and not sizes: 2 and 0.1 match, 2 and -0.1 don't. Zero has no sign here and
    // doesn't match even itself.
    EXPECT_TRUE(Tools::FloatFlagEqual(2, 0.1f));
    EXPECT_TRUE(Tools::FloatFlagEqual(-2, -0.1f));
    EXPECT_FALSE(Tools::FloatFlagEqual(2, -0.1f));
    EXPECT_FALSE(Tools::FloatFlagEqual(0, 0));
    int a = 1, b = 2;
    Tools::Swap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

struct DirCase {
    engine::Vector3 v;
    Tools::VectorDir dir;
};
class VectorDirTest : public ::testing::TestWithParam<DirCase> {};
TEST_P(VectorDirTest, PicksTheAxisByItsRules) {
    const DirCase& c = GetParam();
    EXPECT_EQ(Tools::GetVectorDir(c.v), c.dir) << c.v.x << "," << c.v.y << "," << c.v.z;
}
// The expected axes fit one reading: X when x is larger than both others, Y when x is smaller than
// both, and Z for the rest, ties included. So 3,1,3 gives Z because x only equals z, and 2,3,1
// gives Z because x lies between.
INSTANTIATE_TEST_SUITE_P(
    Axes, VectorDirTest,
    ::testing::Values(DirCase{{3, 1, 2}, Tools::VectorDir::X},
                      DirCase{{1, 2, 3}, Tools::VectorDir::Y},
                      DirCase{{1, 3, 2}, Tools::VectorDir::Y},  // x smallest, not y largest
                      DirCase{{2, 3, 1}, Tools::VectorDir::Z},
                      DirCase{{3, 1, 3}, Tools::VectorDir::Z},
                      DirCase{{0, 0, 0}, Tools::VectorDir::Z}),
    [](const auto& p) { return testsupport::CaseName(p.param.v.x, p.param.v.y, p.param.v.z); });

// ---- building objects ----

class ToolsObjectTest : public coretest::CoreWorldTest {
protected:
    void SetUp() override {
        CoreWorldTest::SetUp();
        parent = world.CreateObject("Parent");
        // A layer other than the template's own, so a clone that takes the parent's layer can be
        // recognised.
        parent->SetLayer(5);
        templ = world.CreateObject("Item");
        templ->transform().SetLocalPosition({7, 7, 7});
        templ->transform().SetLocalScale({3, 3, 3});
        // Inactive, so that a helper which activates its result shows it.
        templ->SetActive(false);
    }
    engine::GameObject* parent = nullptr;
    engine::GameObject* templ = nullptr;
};

TEST_F(ToolsObjectTest, InstantiateGivesTheCloneItsLocalPlacement) {
    engine::Quaternion turn = engine::Quaternion::Euler({0, 90, 0});
    engine::GameObject* go =
        Tools::Instantiate(templ, &parent->transform(), {1, 2, 3}, turn, {2, 2, 2});
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go, templ);
    EXPECT_EQ(go->transform().parent(), &parent->transform());
    EXPECT_EQ(go->transform().localPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(go->transform().localRotation(), turn);
    EXPECT_EQ(go->transform().localScale(), (engine::Vector3{2, 2, 2}));

    // Without a rotation and scale the clone gets identity and one. The template's scale of 3 is
    // not carried over.
    engine::GameObject* plain = Tools::Instantiate(templ, &parent->transform(), {4, 5, 6});
    EXPECT_EQ(plain->transform().localScale(), engine::Vector3::One());
    EXPECT_EQ(plain->transform().localRotation(), engine::Quaternion::Identity());
    EXPECT_EQ(Tools::Instantiate(nullptr, &parent->transform(), {}), nullptr);
}

// Unlike Instantiate, this form keeps what the template has: 7,7,7 stays without a position, and
// with one only the position changes, while the scale remains 3.
TEST_F(ToolsObjectTest, InstantiateUIKeepsTheLocalPlacementUnlessGivenAPosition) {
    engine::GameObject* kept = Tools::instantiateUI(templ, &parent->transform());
    EXPECT_EQ(kept->transform().localPosition(), (engine::Vector3{7, 7, 7}));
    engine::GameObject* placed = Tools::instantiateUI(templ, &parent->transform(), {1, 0, 0});
    EXPECT_EQ(placed->transform().localPosition(), (engine::Vector3{1, 0, 0}));
    EXPECT_EQ(placed->transform().localScale(), (engine::Vector3{3, 3, 3}));
}

TEST_F(ToolsObjectTest, InstantiateAddUIChildPlacesAnActiveCloneAtTheParentsOrigin) {
    engine::GameObject* go = Tools::InstantiateAddUIChild(parent, templ);
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go, templ);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform().parent(), &parent->transform());
    EXPECT_EQ(go->transform().localPosition(), engine::Vector3::Zero());
    EXPECT_EQ(go->transform().localScale(), engine::Vector3::One());
    EXPECT_EQ(go->layer(), 5);

    // With the last argument false nothing is cloned: the template itself is moved under the
    // parent and returned.
    engine::GameObject* same = Tools::InstantiateAddUIChild(parent, templ, true, false);
    EXPECT_EQ(same, templ);
    EXPECT_EQ(templ->transform().parent(), &parent->transform());
    EXPECT_EQ(Tools::InstantiateAddUIChild(parent, nullptr), nullptr);
}

TEST_F(ToolsObjectTest, CreateAddUIChildMakesAChildOnTheParentsLayer) {
    engine::GameObject* child = Tools::CreateAddUIChild(parent);
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    EXPECT_EQ(child->layer(), 5);
    // A null parent is accepted and leaves the new object at the root.
    engine::GameObject* loose = Tools::CreateAddUIChild(nullptr, true, false);
    EXPECT_EQ(loose->transform().parent(), nullptr);
}

// A UI parent and a UI template: rect transforms with their own anchors and offsets.
class ToolsUiTest : public ToolsObjectTest {
protected:
    void SetUp() override {
        ToolsObjectTest::SetUp();
        // The last argument gives the object a rect transform, on which the rect helper relies.
        canvas = world.CreateObject("Canvas", nullptr, false, true);
        canvas->SetLayer(5);
        panel = world.CreateObject("Panel", &canvas->transform(), false, true);
        // None of these values is what a reset would produce, so anything a helper clears or keeps
        // can be told apart.
        rect(panel).anchorMin = {0.2f, 0.2f};
        rect(panel).anchorMax = {0.8f, 0.8f};
        rect(panel).pivot = {0, 1};
        rect(panel).anchoredPosition = {15, -5};
        rect(panel).sizeDelta = {40, 20};
        panel->transform().SetLocalScale({2, 2, 1});
    }
    static engine::RectTransform& rect(engine::GameObject* go) {
        auto* rt = dynamic_cast<engine::RectTransform*>(&go->transform());
        EXPECT_NE(rt, nullptr) << go->name();
        return *rt;
    }
    engine::GameObject* canvas = nullptr;
    engine::GameObject* panel = nullptr;
};

TEST_F(ToolsUiTest, ANewUiChildStretchesOverItsParent) {
    engine::GameObject* child = Tools::CreateAddUIChild(canvas, false, true);
    ASSERT_NE(dynamic_cast<engine::RectTransform*>(&child->transform()), nullptr);
    EXPECT_EQ(child->transform().parent(), &canvas->transform());
    EXPECT_EQ(child->layer(), 5);
    EXPECT_EQ(rect(child).anchoredPosition, (engine::Vector2{0, 0}));
    // Both offsets at zero put the child's edges exactly on its anchors.
    EXPECT_EQ(rect(child).offsetMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect(child).offsetMax(), (engine::Vector2{0, 0}));
}

TEST_F(ToolsUiTest, AClonedUiChildKeepsItsOffsetsUnlessItsAnchorsStartAtTheCorner) {
    // Anchors at 0.2: only the anchored position is reset.
    engine::GameObject* kept = Tools::InstantiateAddUIChild(canvas, panel);
    // The panel's 15,-5 is cleared, while its size of 40,20 stays because the lower anchor isn't
    // at the corner.
    EXPECT_EQ(rect(kept).anchoredPosition, (engine::Vector2{0, 0}));
    EXPECT_EQ(rect(kept).sizeDelta, (engine::Vector2{40, 20}));

    // Anchors at the corner: the offsets go to zero too, unless the caller says not to.
    rect(panel).anchorMin = {0, 0};
    engine::GameObject* filled = Tools::InstantiateAddUIChild(canvas, panel, true);
    EXPECT_EQ(rect(filled).offsetMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect(filled).offsetMax(), (engine::Vector2{0, 0}));
    // The anchors are still at the corner, so only the false keeps the size this time.
    engine::GameObject* sized = Tools::InstantiateAddUIChild(canvas, panel, false);
    EXPECT_EQ(rect(sized).sizeDelta, (engine::Vector2{40, 20}));

    // A plain template cloned under a UI parent gets a rect transform.
    engine::GameObject* plain = Tools::InstantiateAddUIChild(canvas, templ);
    // The template was made with a plain transform, so the type of transform has to follow the
    // parent here.
    EXPECT_NE(dynamic_cast<engine::RectTransform*>(&plain->transform()), nullptr);
}

TEST_F(ToolsUiTest, AGuideCopySitsExactlyOnItsElementWithoutAnimationOrLayout) {
    panel->AddComponent<engine::Animator>();
    panel->AddComponent<engine::LayoutElement>();
    // A separate root, so that the copy is made under a parent other than the panel's own.
    engine::GameObject* overlay = world.CreateObject("Overlay", nullptr, false, true);

    engine::GameObject* copy = Tools::instantiateGuideUI(panel, &overlay->transform(), false);
    ASSERT_NE(copy, nullptr);
    // The copy has the bare name of its source, so code that looks it up by name finds it.
    EXPECT_EQ(copy->name(), "Panel");
    EXPECT_EQ(copy->transform().parent(), &overlay->transform());
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->GetComponent<engine::Animator>(), nullptr);
    EXPECT_EQ(copy->GetComponent<engine::LayoutElement>(), nullptr);
    // The components are removed from the copy only; the source keeps its own.
    EXPECT_NE(panel->GetComponent<engine::Animator>(), nullptr);
    EXPECT_EQ(copy->transform().localScale(), (engine::Vector3{2, 2, 1}));
    // Anchors, pivot and offsets are all relative to the parent rect, so all of them must match
    // for the copy to cover its element.
    EXPECT_EQ(rect(copy).anchorMin, rect(panel).anchorMin);
    EXPECT_EQ(rect(copy).anchorMax, rect(panel).anchorMax);
    EXPECT_EQ(rect(copy).pivot, rect(panel).pivot);
    EXPECT_EQ(rect(copy).offsetMin(), rect(panel).offsetMin());
    EXPECT_EQ(rect(copy).offsetMax(), rect(panel).offsetMax());
    // The third argument alone decides whether the copy is active, here with the same source as
    // before.
    EXPECT_TRUE(Tools::instantiateGuideUI(panel, &overlay->transform(), true)->activeSelf());
    EXPECT_EQ(Tools::instantiateGuideUI(nullptr, &overlay->transform(), true), nullptr);
}

TEST_F(ToolsUiTest, ARectCloneTakesTheGivenScaleAndAnchoredPosition) {
    engine::RectTransform* rt =
        Tools::InstantiateRectTransform(&rect(panel), &canvas->transform(), {3, 4}, {1, 1, 1});
    ASSERT_NE(rt, nullptr);
    EXPECT_NE(&rt->gameObject(), panel);
    EXPECT_EQ(rt->parent(), &canvas->transform());
    // Position and scale come from the arguments and replace the panel's 15,-5 and 2,2,1. The
    // anchors have no argument and stay as they were.
    EXPECT_EQ(rt->anchoredPosition, (engine::Vector2{3, 4}));
    EXPECT_EQ(rt->localScale(), engine::Vector3::One());
    EXPECT_EQ(rt->anchorMin, (engine::Vector2{0.2f, 0.2f}));
    EXPECT_EQ(Tools::InstantiateRectTransform(nullptr, &canvas->transform(), {}, {}), nullptr);
}

TEST_F(ToolsObjectTest, AddUIChildActivatesAndPlacesTheChild) {
    // A turn is added because the template has none, and without it the check for identity would
    // prove nothing.
    templ->transform().SetLocalEulerAngles({0, 45, 0});
    Tools::AddUIChild(parent, templ);
    EXPECT_TRUE(templ->activeSelf());
    EXPECT_EQ(templ->transform().parent(), &parent->transform());
    EXPECT_EQ(templ->transform().localPosition(), engine::Vector3::Zero());
    EXPECT_EQ(templ->transform().localRotation(), engine::Quaternion::Identity());
    EXPECT_EQ(templ->transform().localScale(), engine::Vector3::One());
    // A null on either side does nothing: the child keeps the parent it got from the first call.
    Tools::AddUIChild(nullptr, templ);
    Tools::AddUIChild(parent, nullptr);
    EXPECT_EQ(templ->transform().parent(), &parent->transform());
}

TEST_F(ToolsObjectTest, DestroyChildrenRemovesEveryChild) {
    for (int i = 0; i < 3; ++i)
        world.CreateObject("Child", &parent->transform());
    Tools::DestroyChildren(&parent->transform());
    Tools::DestroyChildren(nullptr);
    // Destroyed objects leave the tree when a frame runs, so the children are counted only after
    // one.
    Frames(1);
    EXPECT_EQ(parent->transform().childCount(), 0u);
}

}  // namespace
