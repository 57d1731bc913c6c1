// The top-level catch of each frame's calls: an exception thrown by one component's lifecycle
// call or by a routine is reported once, with its message and where it was caught, and the frame
// goes on; the terminate handler reports what escapes everything else.
#include "engine/UnhandledException.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "support/WorldFixture.h"

namespace {

// Throws exceptions from lifecycle calls, routines, guarded calls and a termination report, and
// checks what the registered handlers and the log receive. A recording component notes its calls
// in the running test's record through a static pointer, and throws when both its object and the
// current call are the chosen ones. The fixture sets that pointer and registers a handler keyed by
// its own address before each test, then undoes both afterwards. Handlers run inside the guarded
// call, so tests can read the collected reports as soon as it returns.
struct Calls {
    std::vector<std::string> seen;
};

// Throws from the lifecycle call named in `throwIn`, and records every call it gets.
class Thrower : public engine::Component {
public:
    // Static because AddComponent creates the component without arguments: the test chooses the
    // throwing call before any instance exists.
    static inline Calls* calls = nullptr;
    static inline std::string throwIn;
    void Note(const char* call) {
        if (calls == nullptr) return;  // the world outlives the test's record
        // Recorded before the throw, so a call that throws still counts as received; the check for
        // "Bad.OnDestroy" relies on this when OnDestroy itself throws.
        calls->seen.push_back(gameObject().name() + "." + call);
        if (throwIn == call && gameObject().name() == "Bad") throw std::runtime_error("boom");
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
};

class UnhandledExceptionTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        Thrower::calls = &calls;
        // The handler captures the fixture, so it must be removed under the same key before the
        // fixture is gone.
        engine::UnhandledExceptionEvent::AddKeyed(
            this, [this](const engine::UnhandledException& r) { reports.push_back(r); });
    }
    void TearDown() override {
        engine::UnhandledExceptionEvent::RemoveKey(this);
        // Only one test adds a handler under this key; removing it here also covers that test
        // stopping early at a failed assertion.
        engine::UnhandledExceptionEvent::RemoveKey(&calls);
        // Static state would otherwise carry the chosen call into the next test.
        Thrower::throwIn.clear();
        Thrower::calls = nullptr;
    }
    bool Saw(const std::string& call) const {
        return std::find(calls.seen.begin(), calls.seen.end(), call) != calls.seen.end();
    }

    Calls calls;
    std::vector<engine::UnhandledException> reports;
    engine::LogCapture log;
};

class EachLifecycleCall : public UnhandledExceptionTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(EachLifecycleCall, IsCaughtReportedAndTheOtherComponentsStillRun) {
    const std::string call = GetParam();
    Thrower::throwIn = call;
    // The shared parent lets one Destroy end both objects, and it supplies the "/Stage" part of
    // the reported path.
    engine::GameObject* stage = world.CreateObject("Stage");
    world.CreateObject("Bad", &stage->transform())->AddComponent<Thrower>();
    world.CreateObject("Good", &stage->transform())->AddComponent<Thrower>();
    Frames(2, 0.03);  // long enough for a fixed step in each frame
    // Sent while both components still exist; the destruction that follows brings OnDisable and
    // OnDestroy.
    world.SendApplicationQuit();
    world.Destroy(stage);
    Frames(1);

    // Stops the test here, since front() on an empty vector is undefined. Calls such as Update
    // throw in both frames, so more than one report is allowed.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().message, "boom");
    // For "Update" the text is "Update of (anonymous namespace)::Thrower on /Stage/Bad", so
    // renaming or moving the class changes it.
    EXPECT_EQ(reports.front().stackTrace,
              call + " of (anonymous namespace)::Thrower on /Stage/Bad");
    EXPECT_FALSE(reports.front().terminating);
    EXPECT_TRUE(log.Contains("unhandled exception in " + call + " of"));
    // The other object got the same call, and the frame went on to its later calls.
    EXPECT_TRUE(Saw("Good." + call));
    EXPECT_TRUE(Saw("Good.LateUpdate"));
    // A component that threw stays in the lifecycle and is still told of its end.
    EXPECT_TRUE(Saw("Bad.OnDestroy"));
}

// Each value also becomes the test's name suffix, so it must keep to characters GoogleTest accepts
// in names.
INSTANTIATE_TEST_SUITE_P(Calls, EachLifecycleCall,
                         ::testing::Values("Awake", "OnEnable", "Start", "FixedUpdate", "Update",
                                           "LateUpdate", "OnApplicationQuit", "OnDisable",
                                           "OnDestroy"),
                         [](const auto& p) { return std::string(p.param); });

TEST_F(UnhandledExceptionTest, AnUpdateThatThrowsEveryFrameIsReportedEveryFrame) {
    Thrower::throwIn = "Update";
    world.CreateObject("Bad")->AddComponent<Thrower>();
    Frames(3);
    EXPECT_EQ(reports.size(), 3u);
}

// Counts 1 before the wait and 2 after it, then throws. The coroutine holds a reference, so the
// counter must be alive whenever it resumes.
engine::Routine Failing(int& steps) {
    ++steps;
    co_await engine::NextFrame{};
    ++steps;
    throw std::logic_error("routine broke");
}

engine::Routine Counting(int& steps) {
    for (;;) {
        ++steps;
        co_await engine::NextFrame{};
    }
}

TEST_F(UnhandledExceptionTest, ARoutineThatThrowsEndsWithAReportAndTheOthersGoOn) {
    auto* owner = world.CreateObject("Owner")->AddComponent<Thrower>();
    int failing = 0, counting = 0;
    owner->StartRoutine(Failing(failing));
    owner->StartRoutine(Counting(counting));
    Frames(4);
    // One report over four frames: the failed routine is not resumed again.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "routine broke");
    EXPECT_EQ(reports[0].stackTrace, "a routine, which ended");
    EXPECT_EQ(failing, 2);
    // One step on starting plus one in each of the four frames: 1 + 4 = 5.
    EXPECT_EQ(counting, 5);
}

TEST_F(UnhandledExceptionTest, AnExceptionOfNoStandardTypeIsReportedAsUnknown) {
    auto* c = world.CreateObject("Any")->AddComponent<Thrower>();
    // An int has no what() to read, so the message is a fixed text.
    engine::CallGuarded(c, "Update", [] { throw 42; });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "unknown exception");
}

TEST_F(UnhandledExceptionTest, AHandlerThatThrowsIsLoggedAndTheNextHandlerStillRuns) {
    // Added first, so it runs before the fixture's own handler.
    engine::UnhandledExceptionEvent::RemoveKey(this);
    engine::UnhandledExceptionEvent::AddKeyed(
        &calls, [](const engine::UnhandledException&) { throw std::runtime_error("handler"); });
    engine::UnhandledExceptionEvent::AddKeyed(
        this, [this](const engine::UnhandledException& r) { reports.push_back(r); });
    engine::CallGuarded(nullptr, "a test call", [] { throw std::runtime_error("first"); });
    // The first handler's own exception goes to the log only; it does not become a second report.
    ASSERT_EQ(reports.size(), 1u);
    // With no component given, the trace is the bare call name, without the "of" and "on" parts.
    EXPECT_EQ(reports[0].stackTrace, "a test call");
    EXPECT_TRUE(log.Contains("an unhandled-exception handler failed: handler"));
}

TEST_F(UnhandledExceptionTest, AKeyAddingAgainReplacesItsHandler) {
    engine::UnhandledExceptionEvent::AddKeyed(
        this, [this](const engine::UnhandledException& r) { reports.push_back(r); });
    const size_t before = engine::UnhandledExceptionEvent::Count();
    engine::UnhandledExceptionEvent::AddKeyed(
        this, [this](const engine::UnhandledException& r) { reports.push_back(r); });
    EXPECT_EQ(engine::UnhandledExceptionEvent::Count(), before);
    engine::CallGuarded(nullptr, "x", [] { throw std::runtime_error("once"); });
    // Both handlers would push into the same vector, so a replaced one still being called would
    // make this 2.
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(UnhandledExceptionTest, TerminationReportsTheExceptionInFlight) {
    try {
        throw std::runtime_error("fatal");
    } catch (...) {
        // Called inside the catch block, where the exception is still the current one; unlike the
        // real terminate path, it returns.
        engine::ReportTermination();
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "fatal");
    EXPECT_EQ(reports[0].stackTrace, "terminate");
    EXPECT_TRUE(reports[0].terminating);
}

TEST(UnhandledExceptionDeathTest, TheTerminateHandlerWritesTheReasonAndAborts) {
    // This style runs the death test in a freshly started process instead of only forking the
    // present one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child process, so the parent's terminate handler stays as it was.
    EXPECT_DEATH(
        {
            engine::InstallTerminateHandler();
            try {
                throw std::runtime_error("nothing caught this");
            } catch (...) {
                std::terminate();
            }
        },
        "unhandled exception, the game ends: nothing caught this");
}

}  // namespace
