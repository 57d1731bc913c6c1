// The boot object: the gated logging, the singleton and the editor-set fields.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/CoreComponents.h"
#include "core/GlobalInit.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

namespace {

// Has no text conversion besides the stream operator below, so the cases that log a Score show
// that Log and LogError format any streamable value: Score{7} must come out as "score 7".
struct Score {
    int points;
};
std::ostream& operator<<(std::ostream& os, const Score& s) {
    return os << "score " << s.points;
}

// Restores the process-wide logging switch after each test.
class GlobalInitLogTest : public ::testing::Test {
protected:
    void TearDown() override { GlobalInit::showDebugUnEditor = saved_; }

private:
    // Read while the fixture is constructed, before the test body touches the switch. gtest builds
    // a new fixture for each test, so the value kept is the one from just before that test.
    bool saved_ = GlobalInit::showDebugUnEditor;
};

struct LogCase {
    const char* name;
    // Wrapping the call keeps the argument's own type (text, std::string, int, Score) up to the
    // logging function, and lets the test repeat the same call with the switch off and then on.
    std::function<void()> call;
    const char* expectedText;  // what the line carries
    // Compared only when printsWhenOn is true, so the level and the empty text of the warning row
    // are placeholders.
    engine::LogLevel level;
    bool printsWhenOn;  // false: never prints
};

class GlobalInitLogFormsTest : public GlobalInitLogTest,
                               public ::testing::WithParamInterface<LogCase> {};

TEST_P(GlobalInitLogFormsTest, PrintsOnlyWhileTheSwitchIsOn) {
    const LogCase& c = GetParam();
    engine::LogCapture capture;

    // The off half runs first and shares one capture with the on half. The count of exactly one
    // line further down therefore also shows that nothing from the first call was held back and
    // printed later.
    GlobalInit::showDebugUnEditor = false;
    c.call();
    EXPECT_TRUE(capture.lines.empty()) << "the switch is off";

    GlobalInit::showDebugUnEditor = true;
    c.call();
    if (c.printsWhenOn) {
        // A fatal check, because the next two lines index the first captured line and would read
        // past the end of an empty list.
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_EQ(capture.lines[0].first, c.level);
        EXPECT_EQ(capture.lines[0].second, c.expectedText);
    } else {
        EXPECT_TRUE(capture.lines.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlobalInitLogFormsTest,
    ::testing::Values(
        LogCase{"log_text", [] { GlobalInit::Log("hello"); }, "hello", engine::LogLevel::Info,
                true},
        LogCase{"log_std_string", [] { GlobalInit::Log(std::string("text")); }, "text",
                engine::LogLevel::Info, true},
        LogCase{"log_number", [] { GlobalInit::Log(42); }, "42", engine::LogLevel::Info, true},
        LogCase{"log_object", [] { GlobalInit::Log(Score{7}); }, "score 7", engine::LogLevel::Info,
                true},
        LogCase{"log_with_context",
                [] {
                    // Lives only until the lambda returns, so the context has to outlast no more
                    // than the logging call itself.
                    engine::Object context;
                    GlobalInit::Log("with context", &context);
                },
                "with context", engine::LogLevel::Info, true},
        LogCase{"error_text", [] { GlobalInit::LogError("bad"); }, "bad", engine::LogLevel::Error,
                true},
        LogCase{"error_object", [] { GlobalInit::LogError(Score{3}); }, "score 3",
                engine::LogLevel::Error, true},
        LogCase{"error_with_context", [] { GlobalInit::LogError("bad here", nullptr); }, "bad here",
                engine::LogLevel::Error, true},
        LogCase{"warning_never", [] { GlobalInit::LogWarning("careful"); }, "",
                engine::LogLevel::Warning, false}),
    [](const auto& p) { return std::string(p.param.name); });

class GlobalInitTest : public testsupport::WorldTest {
protected:
    // The template test names its component by the string "GlobalInit", so the core types are
    // registered before a test body builds anything.
    void SetUp() override { core::RegisterCoreComponents(); }
};

TEST_F(GlobalInitTest, TheFirstCopyStaysTheInstanceUntilItIsGone) {
    // Both copies are alive at the first check: the second one, created later, must not take over
    // from the first.
    auto* first = world.CreateObject("boot")->AddComponent<GlobalInit>();
    auto* second = world.CreateObject("boot again")->AddComponent<GlobalInit>();
    EXPECT_EQ(GlobalInit::Instance(), first);

    world.Destroy(&first->gameObject());
    Frames(1);
    // The second copy is still alive at this point but is not promoted. Instance() stays null
    // until a further copy is created, which is why the third one becomes the instance below.
    EXPECT_EQ(GlobalInit::Instance(), nullptr) << "a destroyed singleton is not handed out";

    auto* third = world.CreateObject("boot three")->AddComponent<GlobalInit>();
    EXPECT_EQ(GlobalInit::Instance(), third);
    EXPECT_NE(third, second);
}

TEST_F(GlobalInitTest, TemplatesSetTheEditorFieldsByName) {
    engine::Json tree = engine::ParseJson(R"({"name": "Boot", "components": [{"type": "GlobalInit",
        "fields": {"debug": true, "cityScenename": "City2", "citiesScenename": ["City1", "City2"],
                   "sensitivewords": "Text/sensitive", "startGame": true}}]})",
                                          "test boot")
                            .value();
    engine::GameObject* go = engine::Templates::Build(tree, nullptr, "test boot");
    ASSERT_NE(go, nullptr);
    // The tree is activated only after Build has filled in the fields, so the component comes to
    // life with its template values already set.
    world.ActivateBuiltTree(go);
    auto* boot = go->GetComponent<GlobalInit>();
    ASSERT_NE(boot, nullptr);
    EXPECT_TRUE(boot->debug);
    EXPECT_EQ(boot->cityScenename, "City2");
    EXPECT_EQ(boot->citiesScenename, (std::vector<std::string>{"City1", "City2"}));
    EXPECT_EQ(boot->sensitivewords, "Text/sensitive");
    EXPECT_TRUE(boot->startGame);
    // Setting the path in sensitivewords fills only that field; the word list itself is still
    // empty after activation.
    EXPECT_TRUE(boot->SentiWords.empty());
}

}  // namespace
