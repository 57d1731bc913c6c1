// The controller's exception reports: an exception that a component's frame call lets escape is
// uploaded once as "AECatch" with its id, message and where it was caught, and nothing else.
#include <gtest/gtest.h>

#include <stdexcept>

#include "EconomyFixture.h"
#include "engine/Json.h"
#include "engine/UnhandledException.h"

namespace {

using econtest::EconomyTest;

// Throws on each frame it runs. The exception's type and its text are different strings, so the
// first test can tell which of the two reaches the uploaded report.
class Faulty : public engine::Component {
public:
    void Update() override { throw std::runtime_error("index 7 out of range"); }
};

// One captured call of the upload service. The callback is answered at once and not kept.
struct Upload {
    std::string key;
    std::string value;
    int64_t expiry = 0;
};

class ExceptionReportTest : public EconomyTest {
protected:
    // The base set-up runs first, so the recorder assigned after it is the one in place when a
    // test body starts.
    void SetUp() override {
        EconomyTest::SetUp();
        EconomyServices::uploadUserData = [this](std::string_view key, std::string value,
                                                 int64_t expiry, auto callback) {
            uploads.push_back({std::string(key), std::move(value), expiry});
            // Answered before the upload call returns, so the reply is already in the log when the
            // frame ends. This text is 12 characters long, the size the log line names.
            if (callback) callback(std::string(R"({"status":1})"));
        };
    }
    std::vector<Upload> uploads;
};

TEST_F(ExceptionReportTest, AnExceptionEscapingAnUpdateIsUploadedAsUnhandled) {
    world.CreateObject("Stage")->AddComponent<Faulty>();
    Frames(1);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].key, "AECatch");
    EXPECT_EQ(uploads[0].expiry, 15552000);
    auto report = engine::ParseJson(uploads[0].value, "report");
    ASSERT_TRUE(report);
    EXPECT_EQ(*report, (engine::Json{{"id", "UnHandled"},
                                     {"msg", "std::runtime_error"},
                                     {"stackTrace", "Update of (anonymous namespace)::Faulty"}}))
        << "the type and the function only: no message, no object path";
    // The log does carry the exception's text, while the uploaded msg holds its type name instead.
    EXPECT_TRUE(log.Contains("Ready:::UploadCatchedException:::ID:::UnHandled\n:::msg:::index 7"));
    EXPECT_TRUE(log.Contains(":::Call Back:::UploadCatchedException:::data:::a reply of 12 bytes"));
    // The game went on: the next frame runs and reports again.
    Frames(1);
    EXPECT_EQ(uploads.size(), 2u);
}

TEST_F(ExceptionReportTest, TheHookIsSubscribedOnceAndLeavesWithTheController) {
    // Taken while the fixture's controller is subscribed, so this baseline includes its hook.
    const size_t withController = engine::UnhandledExceptionEvent::Count();
    world.CreateObject("XGlobal copy")->AddComponent<XGlobal>();  // destroys itself
    Frames(1);
    EXPECT_EQ(engine::UnhandledExceptionEvent::Count(), withController);
    // The frame after this lets the destruction finish before the hooks are counted again.
    world.Destroy(&global->gameObject());
    Frames(1);
    EXPECT_EQ(engine::UnhandledExceptionEvent::Count(), withController - 1);
}

TEST_F(ExceptionReportTest, WithoutTheBackEndTheReportIsOnlyLogged) {
    EconomyServices::uploadUserData = {};
    engine::CallGuarded(nullptr, "a test call", [] { throw std::runtime_error("lost"); });
    EXPECT_TRUE(log.Contains("Ready:::UploadCatchedException:::ID:::UnHandled\n:::msg:::lost"));
}

TEST_F(ExceptionReportTest, AReportWithoutAControllerMakesOne) {
    XGlobal* before = XGlobal::instance();
    world.Destroy(&before->gameObject());
    Frames(1);
    // Without this precondition the last check of HasInstance could pass on the old controller.
    ASSERT_FALSE(XGlobal::HasInstance());
    // Not subscribed any more; the hook itself still makes the controller when called.
    XGlobal::CatchUnHandledException({"late", "terminate", true, "", "terminate"});
    EXPECT_TRUE(XGlobal::HasInstance());
    // The recorder sits in EconomyServices and not in the controller, so it still receives the
    // upload after the first controller is gone.
    ASSERT_EQ(uploads.size(), 1u);
}

}  // namespace
