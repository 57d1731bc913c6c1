// The recycling list: which item each pooled cell shows after a scroll, refill, refresh and clear,
// the drag with its elastic edge, the inertia against time and the click scroll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CoreWorldFixture.h"
#include "core/ObjectManager.h"
#include "core/ScrollCellCallBack.h"
#include "core/SpirraScrollRect.h"
#include "engine/ComponentRegistry.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vector2;

// Points at the running fixture's list. It is null between tests, and cells then record nothing.
std::vector<int>* gReturned = nullptr;  // items of cells in the order they went back

// A cell that remembers what the list told it last. An idx of -1 means that it holds no item, so a
// cell given back cannot pass for one that still shows its old item.
struct IndexCell : ScrollCellCallBack {
    void ScrollCellIndex(int i) override { idx = i; }
    void ScrollCellContent(const std::any& data) override {
        // An item beyond the end of the data arrives as an empty any. Casting that would throw, so
        // it is written down as a text the tests can compare.
        content = data.has_value() ? std::any_cast<std::string>(data) : "(none)";
    }
    std::string content;
    void ScrollCellReturn() override {
        // The index is recorded before the reset below; the other way round, each entry would be
        // -1.
        if (gReturned) gReturned->push_back(idx);
        idx = -1;
    }
    int idx = -1;
};

class SpirraScrollRectTest : public coretest::CoreWorldTest {
protected:
    void SetUp() override {
        CoreWorldTest::SetUp();
        engine::ComponentRegistry::Register<IndexCell>("test.IndexCell");
        engine::Screen::SetSize(400, 800);
        engine::EventSystem::Reset();
        gReturned = &returned;
    }
    void TearDown() override {
        // Cleared before the base takes the world down, so cells given back during that teardown
        // are not recorded.
        gReturned = nullptr;
        engine::Screen::Reset();
        CoreWorldTest::TearDown();
    }
    static engine::RectTransform& RT(engine::GameObject* go) {
        // A cast to a reference throws std::bad_cast when the object has no RectTransform, so this
        // is meant for objects made with Ui.
        return dynamic_cast<engine::RectTransform&>(go->transform());
    }
    engine::GameObject* Ui(const char* name, engine::GameObject* parent) {
        return world.CreateObject(name, parent ? &parent->transform() : nullptr, false, true);
    }

    // A vertical list 300 x 400 in the middle of the screen, cells 100 high in a column.
    // With gridColumns > 0 the cells sit in a grid of that many columns instead.
    SpirraVerticalScrollRect* MakeVertical(int count, float cellHeight = 100, int gridColumns = 0) {
        auto* canvas = Ui("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        auto* view = Ui("List", canvas);
        RT(view).anchorMin = RT(view).anchorMax = {0.5f, 0.5f};
        RT(view).sizeDelta = {300, 400};
        auto* content = Ui("Content", view);
        // Anchors and pivot sit at the top edge, so anchoredPosition.y is 0 at the start of the
        // list and grows as the items move up. Scrolled counts on this.
        RT(content).anchorMin = {0, 1};
        RT(content).anchorMax = {1, 1};
        RT(content).pivot = {0.5f, 1};
        RT(content).sizeDelta = {0, 0};
        if (gridColumns > 0) {
            auto* grid = content->AddComponent<engine::GridLayoutGroup>();
            grid->constraint = engine::GridConstraint::FixedColumnCount;
            grid->constraintCount = gridColumns;
            grid->cellSize = {100, cellHeight};
        } else {
            content->AddComponent<engine::VerticalLayoutGroup>();
        }
        // The fitter keeps the content as high as its cells, so its edges move whenever the list
        // adds or removes a row.
        content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::FitMode::PreferredSize;
        templ = Ui("RowTemplate", nullptr);
        RT(templ).anchorMin = RT(templ).anchorMax = {0.5f, 1};
        RT(templ).sizeDelta = {300, cellHeight};
        templ->AddComponent<IndexCell>();
        templ->SetActive(false);
        auto* list = view->AddComponent<SpirraVerticalScrollRect>();
        list->SetContent(&RT(content));
        list->m_Horizontal = false;
        list->itemPrefabName = "Rows";
        list->itemPrefab = templ;
        list->totalCount = count;
        // Content, template and count are set before this call. A refill does not create cells
        // itself, as the "more" case of RefillTest shows; they come with the frames that follow,
        // which is why the tests run some before they look.
        list->RefillCells(0);
        return list;
    }
    // A horizontal list 400 x 100, cells 100 wide in a row.
    SpirraHorizontalScrollRect* MakeHorizontal(int count) {
        auto* canvas = Ui("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        auto* view = Ui("Strip", canvas);
        RT(view).anchorMin = RT(view).anchorMax = {0.5f, 0.5f};
        RT(view).sizeDelta = {400, 100};
        auto* content = Ui("Content", view);
        // The sideways counterpart of the vertical list: anchors and pivot sit at the left edge,
        // so anchoredPosition.x starts at 0 and falls as the cards move left.
        RT(content).anchorMin = {0, 0};
        RT(content).anchorMax = {0, 1};
        RT(content).pivot = {0, 0.5f};
        RT(content).sizeDelta = {0, 0};
        content->AddComponent<engine::HorizontalLayoutGroup>();
        content->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
            engine::FitMode::PreferredSize;
        templ = Ui("CardTemplate", nullptr);
        RT(templ).anchorMin = RT(templ).anchorMax = {0, 0.5f};
        RT(templ).sizeDelta = {100, 100};
        templ->AddComponent<IndexCell>();
        templ->SetActive(false);
        auto* list = view->AddComponent<SpirraHorizontalScrollRect>();
        list->SetContent(&RT(content));
        list->m_Vertical = false;
        list->itemPrefabName = "Cards";
        list->itemPrefab = templ;
        list->totalCount = count;
        list->RefillCells(0);
        return list;
    }
    // Reads the cells in sibling order, so a comparison checks their order on screen as well as
    // which items they show.
    static std::vector<int> Shown(SpirraScrollRect* list) {
        std::vector<int> out;
        for (engine::Transform* t : list->content()->children())
            out.push_back(t->gameObject().GetComponent<IndexCell>()->idx);
        return out;
    }
    static std::vector<int> Range(int from, int to) {  // from .. to - 1
        std::vector<int> v;
        for (int i = from; i < to; ++i)
            v.push_back(i);
        return v;
    }
    // Hands one phase straight to the list, with only the position filled in. The order of phases
    // is up to the caller: one test sends an end without a beginning.
    void Drag(SpirraScrollRect* list, engine::TouchPhase phase, Vector2 at) {
        engine::PointerEventData e;
        e.position = at;
        if (phase == engine::TouchPhase::Began) list->OnBeginDrag(e);
        if (phase == engine::TouchPhase::Moved) list->OnDrag(e);
        if (phase == engine::TouchPhase::Ended) list->OnEndDrag(e);
    }

    // How far the items have moved up: the rows taken off the top plus the content's position.
    static float Scrolled(SpirraScrollRect* list) {
        // Holds only for rows 100 high with one item each. With two rows taken off and the content
        // at 50, the result is 2 x 100 + 50 = 250. Using the position alone would show a jump each
        // time a row is recycled.
        return list->itemTypeStart * 100.0f + list->content()->anchoredPosition.y;
    }
    // Wheel steps of 50 units, a frame after each, then frames to settle.
    void ScrollTo(SpirraScrollRect* list, float target) {
        // The loop ends within 0.01 of the target or after 200 steps. These reach 200 x 50 = 10000
        // units, far more than the 1600 used here.
        for (int i = 0; i < 200 && std::fabs(Scrolled(list) - target) > 0.01f; ++i) {
            // The clamp shortens the last step so that it lands on the target: with 30 units left,
            // the step is 30, not 50.
            float step = std::clamp(target - Scrolled(list), -50.0f, 50.0f);
            // A negative wheel value moves the items up, so the sign is turned round. The frame
            // after it lets the list exchange its rows before the distance is measured again.
            list->OnScroll({0, -step});
            Frames(1);
        }
        Frames(20);
    }

    engine::GameObject* templ = nullptr;
    std::vector<int> returned;
};

// One scroll position and the window of items expected there. At 250 the view spans 250 to 650,
// which rows 2 to 6 (200 to 700) cover. At 1000 it spans 1000 to 1400, and rows 9 and 14 lie just
// outside it as the margin.
struct OffsetCase {
    const char* name;
    float offset;            // content position, upwards
    std::vector<int> shown;  // item of each cell, first to last
};

class ScrollOffsetTest : public SpirraScrollRectTest,
                         public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(ScrollOffsetTest, TheCellsCoverTheViewWithOneRowOfMarginAtMost) {
    const OffsetCase& c = GetParam();
    auto* list = MakeVertical(20);
    Frames(10);
    ScrollTo(list, c.offset);
    EXPECT_EQ(Shown(list), c.shown);
    EXPECT_EQ(list->itemTypeStart, c.shown.front());
    // The two indices form a half-open range: with items 2 to 6 shown, itemTypeStart is 2 and
    // itemTypeEnd is 7.
    EXPECT_EQ(list->itemTypeEnd, c.shown.back() + 1);
    // The cells are pooled: never more were made than the view needs plus the margins.
    Pool* pool = ObjectManager::Instance().FindPool("Rows");
    ASSERT_NE(pool, nullptr);
    // Seven is the largest window among the cases, reached at 1600.
    EXPECT_LE(pool->inUseCount(), 7);
}

// The last case still holds rows 13 to 15 above its view of 1600 to 2000: with item 19 among the
// cells, rows are no longer taken off the start.
INSTANTIATE_TEST_SUITE_P(Offsets, ScrollOffsetTest,
                         ::testing::Values(OffsetCase{"top", 0, {0, 1, 2, 3, 4}},
                                           OffsetCase{"twoAndAHalfRowsDown", 250, {2, 3, 4, 5, 6}},
                                           OffsetCase{"tenRowsDown", 1000, {9, 10, 11, 12, 13, 14}},
                                           OffsetCase{"theLastRowsKeepTheStartOnceTheLastItemShows",
                                                      1600,
                                                      {13, 14, 15, 16, 17, 18, 19}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SpirraScrollRectTest, ScrollingBackReusesTheSameCells) {
    auto* list = MakeVertical(20);
    Frames(10);
    ScrollTo(list, 1000);
    ScrollTo(list, 0);
    // The first row is among the cells, so the one extra row at the end stays.
    EXPECT_EQ(Shown(list), Range(0, 6));
    EXPECT_LE(ObjectManager::Instance().FindPool("Rows")->inUseCount(), 6);
}

// The second count is given to a list already filled with the first. The refill only gives present
// cells new indices or returns them, and later frames add more: going from 3 to 20 items shows 3
// at once and 5 after some frames.
struct RefillCase {
    const char* name;
    int firstCount, secondCount;
    std::vector<int> shownAtOnce;  // right after the second refill
    std::vector<int> shownLater;
};

class RefillTest : public SpirraScrollRectTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillTest, RefillReindexesThePresentCellsAndReturnsTheSurplus) {
    const RefillCase& c = GetParam();
    auto* list = MakeVertical(c.firstCount);
    Frames(10);
    list->totalCount = c.secondCount;
    list->RefillCells(0);
    EXPECT_EQ(Shown(list), c.shownAtOnce);
    Frames(10);
    EXPECT_EQ(Shown(list), c.shownLater);
}

INSTANTIATE_TEST_SUITE_P(Counts, RefillTest,
                         ::testing::Values(RefillCase{"fewer", 20, 2, {0, 1}, {0, 1}},
                                           RefillCase{"more", 3, 20, {0, 1, 2}, {0, 1, 2, 3, 4}},
                                           RefillCase{"none", 20, 0, {}, {}},
                                           RefillCase{"negativeShowsNone", 20, -4, {}, {}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SpirraScrollRectTest, AnEmptyListReadsTheMiddleOnBothAxes) {
    auto* list = MakeVertical(0);
    Frames(5);
    EXPECT_TRUE(Shown(list).empty());
    // Without cells there is no scroll range to measure a position in, so a fixed 0.5 is answered,
    // also on the horizontal axis, which this list does not scroll.
    Vector2 n = list->normalizedPosition();
    EXPECT_FLOAT_EQ(n.x, 0.5f);
    EXPECT_FLOAT_EQ(n.y, 0.5f);
}

TEST_F(SpirraScrollRectTest, ANegativeCountIsLoggedAndShowsNothing) {
    auto* list = MakeVertical(-3);
    Frames(5);
    EXPECT_TRUE(Shown(list).empty());
    // The stored count itself becomes 0, so code that reads it later does not meet the negative
    // number.
    EXPECT_EQ(list->totalCount, 0);
    EXPECT_TRUE(log.Contains("[SpirraScrollRect] negative item count -3; showing none"));
}

TEST_F(SpirraScrollRectTest, ReverseDirectionShowsTheLastItemsFirst) {
    auto* list = MakeVertical(20);
    // A list counted from the far end grows from the bottom of its view.
    engine::RectTransform* content = list->content();
    content->anchorMin = {0, 0};
    content->anchorMax = {1, 0};
    content->pivot = {0.5f, 0};
    list->reverseDirection = true;
    list->RefillCells(0);
    // Counting begins one past the last item, with both indices at 20. Cells are then put in
    // front, so the start index falls while the end stays: showing items 15 to 19 means a start of
    // 15.
    EXPECT_EQ(list->itemTypeStart, 20);
    EXPECT_EQ(list->itemTypeEnd, 20);
    Frames(1);
    std::vector<int> first = Shown(list);  // the first cells come from the start side
    ASSERT_FALSE(first.empty());
    // How many cells the first frame makes is left open; they only have to be the last ones in
    // rising order. Three cells, for example, would be 17, 18 and 19.
    EXPECT_EQ(first, Range(20 - static_cast<int>(first.size()), 20));
    Frames(20);
    EXPECT_EQ(Shown(list), Range(15, 20));
    // The last item sits at the bottom of the view.
    auto* lastCell =
        dynamic_cast<engine::RectTransform*>(content->GetChild(content->childCount() - 1));
    ASSERT_NE(lastCell, nullptr);
    engine::Rect last = lastCell->screenRect();
    engine::Rect view = dynamic_cast<engine::RectTransform&>(list->transform()).screenRect();
    // Compared in screen space, so the result takes in the anchors, the pivot and the layout
    // together.
    EXPECT_NEAR(last.yMin(), view.yMin(), 0.5f);
}

TEST_F(SpirraScrollRectTest, RefreshRetellsTheIndicesWithoutMoving) {
    auto* list = MakeVertical(20);
    Frames(10);
    ScrollTo(list, 250);
    Vector2 before = list->content()->anchoredPosition;
    // Items 2 to 6 are on show at this point. With only items 0 to 3 left, the refresh keeps the
    // cells of 2 and 3 and gives back the other three.
    list->totalCount = 4;  // the data shrank in place
    list->RefreshCells();
    EXPECT_EQ(Shown(list), (std::vector<int>{2, 3}));
    // No frame runs between the refresh and this check, so the comparison covers the refresh alone
    // and not the scrolling back that a later frame might do.
    EXPECT_EQ(list->content()->anchoredPosition, before);
}

TEST_F(SpirraScrollRectTest, WithDataPerItemEachCellIsHandedItsElementOrNothing) {
    auto* list = MakeVertical(0);
    list->objectsToFill = {std::string("a"), std::string("b"), std::string("c")};
    // Two items more than there is data for: the cells of items 3 and 4 must still appear, with an
    // empty value in place of an element.
    list->totalCount = 5;
    list->RefillCells(0);
    Frames(10);
    std::vector<std::string> got;
    for (engine::Transform* t : list->content()->children())
        got.push_back(t->gameObject().GetComponent<IndexCell>()->content);
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c", "(none)", "(none)"}));
}

TEST_F(SpirraScrollRectTest, ClearReturnsTheCellsFromTheLastToTheFirst) {
    auto* list = MakeVertical(20);
    Frames(10);
    // Forgets what was given back while the list was being filled, so that only the work of
    // ClearCells is compared.
    returned.clear();
    list->ClearCells();
    EXPECT_EQ(returned, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(list->totalCount, 0);
    EXPECT_EQ(list->content()->childCount(), 0u);
}

TEST_F(SpirraScrollRectTest, NormalizedPositionRunsFromTopToEnd) {
    auto* list = MakeVertical(20);
    // Without an elastic or clamped edge nothing corrects the content after the jump, so the
    // position read back is the one that was set.
    list->m_MovementType = SpirraScrollRect::MovementType::Unrestricted;
    Frames(10);
    EXPECT_NEAR(list->normalizedPosition().y, 0.0f, 1e-3f);
    list->SetVerticalNormalizedPosition(1);
    // The jump moves the content in one go, but the rows are exchanged over the following frames,
    // so item 19 is looked for only after these.
    Frames(30);
    EXPECT_NEAR(list->normalizedPosition().y, 1.0f, 1e-2f);
    EXPECT_EQ(Shown(list).back(), 19);
    // A change of 0.01 units or less is not made.
    Vector2 at = list->content()->anchoredPosition;
    // The scroll range is 20 x 100 - 400 = 1600 units, and 1600 x 0.000005 = 0.008, which is below
    // the limit.
    list->SetVerticalNormalizedPosition(list->normalizedPosition().y + 0.000005f);
    EXPECT_EQ(list->content()->anchoredPosition, at);
}

TEST_F(SpirraScrollRectTest, ANormalizedJumpInAListThatFitsItsViewMovesNothing) {
    // Two rows take up 200 of the view's 400, so the length beyond the view would be -200. A jump
    // scaled by that would push the content out of place.
    auto* list = MakeVertical(2);
    Frames(10);
    ASSERT_EQ(Shown(list), Range(0, 2));
    for (float value : {0.0f, 0.5f, 1.0f}) {
        list->SetVerticalNormalizedPosition(value);
        EXPECT_EQ(list->content()->anchoredPosition, (Vector2{0, 0})) << value;
    }
}

struct RubberCase {
    float over, view, expected;
};

// The overshoot becomes (1 - 1 / (over x 0.55 / view + 1)) x view and keeps its sign. 400 in a
// view of 400 gives about 141.9, and even 100000 gives about 397.1, still less than the view. A
// view of 0 would mean dividing by zero, so the answer there is 0.
TEST(SpirraRubberDelta, ShrinksTheOvershootTowardsTheViewSize) {
    const RubberCase cases[] = {
        {0, 400, 0},
        {400, 400, (1 - 1 / 1.55f) * 400},
        {-400, 400, -(1 - 1 / 1.55f) * 400},
        {100000, 400, 400 * (1 - 1 / (100000 * 0.55f / 400 + 1))},
        {50, 0, 0},  // a view of no size
    };
    for (const RubberCase& c : cases)
        EXPECT_NEAR(SpirraScrollRect::RubberDelta(c.over, c.view), c.expected, 1e-3f)
            << c.over << " " << c.view;
}

TEST_F(SpirraScrollRectTest, AFlingCoastsWithTheDecelerationRatePerSecond) {
    auto* list = MakeVertical(200);
    Frames(10);
    const float dt = 1.0f / 60;
    Drag(list, engine::TouchPhase::Began, {200, 400});
    for (int i = 1; i <= 6; ++i) {
        Drag(list, engine::TouchPhase::Moved, {200, 400.0f + 20 * i});
        Frames(1, dt);
    }
    // Away from the edges the content follows the finger one to one: six moves of 20 make 120.
    EXPECT_NEAR(Scrolled(list), 120, 1e-3f);
    Drag(list, engine::TouchPhase::Ended, {200, 520});
    // Read right at the release, before a frame has had the chance to slow it down. The later
    // factors are all relative to this value.
    float v0 = list->velocity.y;
    ASSERT_GT(v0, 300);  // following the finger's 1200 per second
    struct Step {
        int frames;
        float factor;  // of the velocity at release
    };
    // The rate is the share of the velocity left after one second, so the share after n seconds is
    // 0.135 to the power n: about 0.367 after 30 frames, 0.135 after 60 and 0.018 after 120. The
    // frames add up from step to step, while each factor counts from the release.
    const Step steps[] = {{30, std::pow(0.135f, 0.5f)}, {30, 0.135f}, {60, 0.135f * 0.135f}};
    int total = 0;
    float lastY = Scrolled(list);
    for (const Step& s : steps) {
        Frames(s.frames, dt);
        total += s.frames;
        EXPECT_NEAR(list->velocity.y, v0 * s.factor, v0 * 1e-3f) << total << " frames";
        EXPECT_GT(Scrolled(list), lastY);
        lastY = Scrolled(list);
    }
    Frames(600, dt);
    // An exact 0 is expected. Multiplying by the rate alone would only come closer and closer to
    // it, so a very small velocity has to be cut off.
    EXPECT_EQ(list->velocity.y, 0);
}

TEST_F(SpirraScrollRectTest, ADragPastTheTopIsPulledBackByTheRubberAndReturns) {
    auto* list = MakeVertical(20);
    Frames(10);
    Drag(list, engine::TouchPhase::Began, {200, 400});
    Drag(list, engine::TouchPhase::Moved, {200, 0});  // 400 down, past the top
    float y = list->content()->anchoredPosition.y;
    // The finger went 400 units past the top, but the content follows only by the rubber's share,
    // to about -141.9.
    EXPECT_NEAR(y, -SpirraScrollRect::RubberDelta(400, 400), 1e-2f);
    Drag(list, engine::TouchPhase::Ended, {200, 0});
    Frames(120);
    EXPECT_NEAR(list->content()->anchoredPosition.y, 0, 0.5f);
}

TEST_F(SpirraScrollRectTest, AfterTestPosTheListStaysPastTheEdgeUntilADragEnds) {
    auto* list = MakeVertical(20);
    Frames(10);
    list->TestPos({0, -150});
    Frames(60);
    // One second has passed and the content has not moved: TestPos holds back the elastic return
    // that would otherwise start at once.
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition.y, -150);
    // An end without a beginning is enough to let the elastic return work again.
    Drag(list, engine::TouchPhase::Ended, {0, 0});
    Frames(120);
    EXPECT_NEAR(list->content()->anchoredPosition.y, 0, 0.5f);
}

TEST_F(SpirraScrollRectTest, AutoScrollSetsThePositionAndKeepsAnAxisTheListDoesNotScroll) {
    auto* list = MakeVertical(20);
    Frames(10);
    // The 7 is an arbitrary sideways position that must survive, since AutoScroll is given an x of
    // 0 and this list scrolls only vertically.
    list->content()->anchoredPosition = {7, 0};
    list->AutoScroll({0, 300});
    EXPECT_EQ(list->content()->anchoredPosition.x, 7);
    EXPECT_GT(list->content()->anchoredPosition.y, 0);  // cells may shift it after a removal
    // Each row taken off the top lowers the content's position by its 100 units, so only the sum
    // is fixed: with one row gone, the position would be 200 and the sum still 300.
    EXPECT_EQ(list->itemTypeStart * 100.0f + list->content()->anchoredPosition.y, 300);
}

TEST_F(SpirraScrollRectTest, AWheelStepMovesBySensitivityAndUpIsNegative) {
    auto* list = MakeVertical(20);
    Frames(10);
    list->m_ScrollSensitivity = 2;
    list->OnScroll({0, -30});
    // The amount is turned round and multiplied: -(-30) x 2 = 60.
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition.y, 60);
    list->OnScroll({-10, 0});  // a sideways wheel scrolls a vertical-only list
    // A sideways amount keeps its sign, unlike the y axis: -10 x 2 = -20 takes the position from
    // 60 back to 40.
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition.y, 40);
}

TEST_F(SpirraScrollRectTest, AClickScrollRunsOneSecondAndIgnoresASecondOneMeanwhile) {
    auto* list = MakeVertical(200);
    // Switched off so that the click routine alone moves the content and the sum below comes out
    // exactly.
    list->m_Inertia = false;
    Frames(10);
    const float dt = 0.1f;
    Frames(1, dt);  // the scaled frame time the routine steps by
    list->ClickUpdateScrollBar({0, 40});
    EXPECT_TRUE(list->isInClickChange);
    float first = list->content()->anchoredPosition.y;
    // The first step is already taken inside the call, weighted with the time left after one
    // frame: 1 - 0.1 = 0.9. The nine frames below add the other nine steps.
    EXPECT_NEAR(first, 40 * 0.9f, 1e-3f);
    list->ClickUpdateScrollBar({0, 1000});  // ignored
    Frames(9, dt);
    // 40 x (0.9 + 0.8 + ... + 0.0): the offset, linearly less each frame.
    float expected = 40 * 4.5f;
    float moved = list->itemTypeStart * 100.0f + list->content()->anchoredPosition.y;
    EXPECT_NEAR(moved, expected, 1e-2f);
    Frames(1, dt);
    // After the second has run out the flag is down, and the next click is accepted again.
    EXPECT_FALSE(list->isInClickChange);
    list->ClickUpdateScrollBar({0, 10});
    EXPECT_TRUE(list->isInClickChange);
}

struct StripCase {
    const char* name;
    float offset;  // content position, leftwards
    std::vector<int> shown;
};

class StripOffsetTest : public SpirraScrollRectTest,
                        public ::testing::WithParamInterface<StripCase> {};

TEST_P(StripOffsetTest, TheStripShowsTheCardsUnderTheView) {
    const StripCase& c = GetParam();
    auto* list = MakeHorizontal(20);
    EXPECT_EQ(list->directionSign, 1);
    Frames(10);
    for (int i = 0; i < 200; ++i) {
        // The content moves left, so its x is negative and is subtracted: two cards taken off and
        // x at -50 give 200 + 50 = 250.
        float scrolled = list->itemTypeStart * 100.0f - list->content()->anchoredPosition.x;
        if (std::fabs(scrolled - c.offset) < 0.01f) break;
        float step = std::clamp(c.offset - scrolled, -50.0f, 50.0f);
        // The sign is the reverse of the one in ScrollTo: here a positive y takes the strip
        // further on.
        list->OnScroll({0, step});  // a vertical wheel scrolls a horizontal-only list sideways
        Frames(1);
    }
    Frames(20);
    EXPECT_EQ(Shown(list), c.shown);
}

// A horizontal list adds only when the content's edge is strictly inside the view: four cards
// fill 400 exactly; a vertical one adds within 1 unit, so five rows fill 400.
INSTANTIATE_TEST_SUITE_P(Offsets, StripOffsetTest,
                         ::testing::Values(StripCase{"start", 0, {0, 1, 2, 3}},
                                           StripCase{"twoAndAHalfCards", 250, {2, 3, 4, 5, 6}},
                                           StripCase{"eightCards", 800, {7, 8, 9, 10, 11}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SpirraScrollRectTest, ALargerRowRaisesTheMarginToOnePointOneTimesIt) {
    auto* list = MakeVertical(20, 150);
    // No row has been measured right after the refill, so the margin still has its starting value.
    // Once cells of 150 exist, it becomes 150 x 1.1 = 165.
    EXPECT_FLOAT_EQ(list->threshold, 100);
    Frames(10);
    EXPECT_FLOAT_EQ(list->threshold, 165);
}

TEST_F(SpirraScrollRectTest, AGridCompletesAPartlyFilledRowFirst) {
    auto* list = MakeVertical(7, 100, 3);
    Frames(10);
    ASSERT_EQ(Shown(list), Range(0, 7));  // three rows, the last holding one cell
    list->totalCount = 20;
    list->AutoScroll({0, 0.5f});  // one bounds update: one row added at the end
    // Items 7 and 8 fill the third row, which held only item 6, before a fourth is opened. The
    // next update then adds the whole row 9 to 11, so each row keeps starting at a multiple of 3.
    EXPECT_EQ(Shown(list), Range(0, 9));
    list->AutoScroll({0, 1});
    EXPECT_EQ(Shown(list), Range(0, 12));
}

TEST_F(SpirraScrollRectTest, AGridOfAnotherConstraintIsLoggedAtCreation) {
    auto* go = Ui("Grid", nullptr);
    auto* content = Ui("GridContent", go);
    content->AddComponent<engine::GridLayoutGroup>()->constraint =
        engine::GridConstraint::FixedRowCount;
    auto* list = go->AddComponent<SpirraVerticalScrollRect>();
    list->SetContent(&RT(content));
    // The sign is -1 for a vertical list and 1 for a horizontal one, as the strip test checks. It
    // is set even though the grid's constraint is refused, and no frame has to run first.
    EXPECT_EQ(list->directionSign, -1);
    EXPECT_TRUE(log.Contains("[SpirraVerticalScrollRect] unsupported GridLayoutGroup constraint"));
}

}  // namespace
