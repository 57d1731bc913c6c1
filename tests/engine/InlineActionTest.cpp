// The delayed calls' callable: captures up to its room kept inside it (no heap block), larger
// ones on the heap; every capture called and ended exactly once however the action is moved;
// empty std::functions and null pointers stay empty; a world's delayed call with a handle-sized
// capture allocates nothing once the list has room.
#include "engine/InlineAction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "../../bench/AllocationCount.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

namespace {

// Counts the live copies of a capture and the calls made through them.
struct Tally {
    int live = 0;
    int calls = 0;
};

template <std::size_t Bytes>
struct Capture {
    Tally* tally;
    std::array<char, Bytes> padding{};
    explicit Capture(Tally* t) : tally(t) { ++tally->live; }
    Capture(const Capture& o) : tally(o.tally), padding(o.padding) { ++tally->live; }
    Capture(Capture&& o) noexcept : tally(o.tally), padding(o.padding) { ++tally->live; }
    Capture& operator=(const Capture&) = delete;
    ~Capture() { --tally->live; }
    void operator()() const { ++tally->calls; }
};

// A capture whose move may throw is kept on the heap, so the list of calls can move it safely.
struct ThrowingMove {
    Tally* tally;
    explicit ThrowingMove(Tally* t) : tally(t) { ++tally->live; }
    ThrowingMove(const ThrowingMove& o) : tally(o.tally) { ++tally->live; }
    ThrowingMove(ThrowingMove&& o) noexcept(false) : tally(o.tally) { ++tally->live; }
    ~ThrowingMove() { --tally->live; }
    void operator()() const { ++tally->calls; }
};

struct SizeCase {
    const char* name;
    engine::InlineAction (*make)(Tally*);
    bool inlineExpected;
};

template <class F>
engine::InlineAction Make(Tally* t) {
    return engine::InlineAction(F(t));
}

class InlineActionSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(InlineActionSizeTest, KeepsSmallCapturesInsideAndEndsEveryCopyOnce) {
    const SizeCase& c = GetParam();
    Tally tally;
    {
        engine::InlineAction a = c.make(&tally);
        ASSERT_TRUE(a);
        EXPECT_EQ(a.IsInline(), c.inlineExpected);
        EXPECT_EQ(tally.live, 1) << "only the stored capture remains";
        engine::InlineAction b = std::move(a);
        EXPECT_FALSE(a) << "a moved-from action is empty";  // NOLINT(bugprone-use-after-move)
        a();  // NOLINT(bugprone-use-after-move): an empty action does nothing
        EXPECT_EQ(tally.calls, 0);
        b();
        b();
        EXPECT_EQ(tally.calls, 2);
        engine::InlineAction d;
        d = std::move(b);
        d();
        EXPECT_EQ(tally.calls, 3);
        EXPECT_EQ(tally.live, 1);
        d = nullptr;
        EXPECT_FALSE(d);
        EXPECT_EQ(tally.live, 0) << "clearing ends the capture";
    }
    EXPECT_EQ(tally.live, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InlineActionSizeTest,
    ::testing::Values(SizeCase{"pointer_sized", &Make<Capture<1>>, true},
                      SizeCase{"handle_and_flag", &Make<Capture<31>>, true},
                      SizeCase{"exactly_the_room", &Make<Capture<engine::InlineAction::kRoom - 8>>,
                               true},
                      SizeCase{"one_byte_over", &Make<Capture<engine::InlineAction::kRoom - 7>>,
                               false},
                      SizeCase{"large", &Make<Capture<200>>, false},
                      SizeCase{"move_may_throw", &Make<ThrowingMove>, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(InlineActionTest, EmptyFunctionsAndNullPointersStayEmpty) {
    EXPECT_FALSE(engine::InlineAction());
    EXPECT_FALSE(engine::InlineAction(nullptr));
    EXPECT_FALSE(engine::InlineAction(std::function<void()>()));
    void (*none)() = nullptr;
    EXPECT_FALSE(engine::InlineAction(none));
    int calls = 0;
    std::function<void()> f = [&] { ++calls; };
    engine::InlineAction a(f);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a.IsInline()) << "a std::function handed on fits in the room";
    a();
    f();
    EXPECT_EQ(calls, 2) << "the action holds a copy; the original still works";
}

class InlineActionWorldTest : public testsupport::WorldTest {};

TEST_F(InlineActionWorldTest, ADelayedCallWithAHandleCaptureRunsOnceAndAllocatesNothing) {
    engine::GameObject* target = world.CreateObject("target");
    auto start = [&](bool active) {
        world.StartDelayedCall(
            [ref = engine::Ref<engine::GameObject>(target), active] {
                if (engine::GameObject* go = ref.Get()) go->SetActive(active);
            },
            0.5, false, nullptr);
    };
    // The first call gives the list its room.
    start(false);
    Frames(3, 0.25);
    ASSERT_FALSE(target->activeSelf());
    const long long before = bench::allocations.load();
    start(true);
    Frames(3, 0.25);
    const long long made = bench::allocations.load() - before;
    EXPECT_TRUE(target->activeSelf()) << "the second call ran";
#if GAME_COUNTS_ALLOCATIONS
    EXPECT_EQ(made, 0) << "an object handle and a flag fit in the action's own room";
#else
    (void)made;
#endif
}

}  // namespace
