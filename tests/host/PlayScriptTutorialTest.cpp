// The script condition `on tutorial DIR`: read as the wait for a tutorial zone's hold on that
// swipe, and refused with its line number for anything but the four swipes.
#include <gtest/gtest.h>

#include <string>

#include "host/PlayScript.h"

namespace {

struct ParseCase {
    const char* name;
    const char* text;
    bool ok;
    const char* waitName;  // ok: the swipe waited for; else: the error
};

class TutorialConditionTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TutorialConditionTest, IsReadOrRefused) {
    const ParseCase& c = GetParam();
    std::string error;
    auto script = host::ParseScript(c.text, error);
    ASSERT_EQ(script.has_value(), c.ok) << error;
    if (c.ok) {
        ASSERT_EQ(script->size(), 1u);
        EXPECT_EQ(script->front().wait, host::ScriptLine::Wait::OnTutorial);
        EXPECT_EQ(script->front().waitName, c.waitName);
        EXPECT_EQ(script->front().action, host::ScriptLine::Action::Swipe);
    } else {
        EXPECT_EQ(error, c.waitName);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TutorialConditionTest,
    ::testing::Values(
        ParseCase{"Up", "on tutorial up swipe up\n", true, "up"},
        ParseCase{"Down", "on tutorial down swipe down\n", true, "down"},
        ParseCase{"Left", "on tutorial left swipe left\n", true, "left"},
        ParseCase{"Right", "on tutorial right swipe right\n", true, "right"},
        ParseCase{"Sideways", "# a comment\non tutorial sideways swipe up\n", false,
                  "line 2: 'on tutorial' takes up, down, left or right, not 'sideways'"},
        ParseCase{"CapitalUp", "on tutorial Up swipe up\n", false,
                  "line 1: 'on tutorial' takes up, down, left or right, not 'Up'"},
        ParseCase{"NoDirection", "on tutorial\n", false,
                  "line 1: 'on' takes 'screen NAME', 'state NAME' or 'tutorial DIR'"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
