// The script's `drag FROM TO`: two object paths, the finger going down on the first and up on
// the second; anything but two paths is refused with the line's number.
#include <gtest/gtest.h>

#include <string>

#include "host/PlayScript.h"

namespace {

TEST(DragScriptLineTest, TakesTheTwoPathsAndRefusesAnythingElse) {
    struct Case {
        const char* line;
        bool parses;
        const char* argument;
    } cases[] = {
        {"drag UIRoot/A/Food UIRoot/B/Mouth", true, "UIRoot/A/Food\nUIRoot/B/Mouth"},
        {"after 2 drag Food Mouth", true, "Food\nMouth"},
        {"drag Food", false, ""},
        {"drag", false, ""},
        {"drag Food Mouth Nose", false, ""},
    };
    for (const Case& k : cases) {
        std::string error;
        const auto script = host::ParseScript(k.line, error);
        EXPECT_EQ(script.has_value(), k.parses) << k.line << ": " << error;
        if (!k.parses) {
            EXPECT_NE(error.find("line 1"), std::string::npos) << error;
        }
        if (script && k.parses) {
            ASSERT_EQ(script->size(), 1u);
            EXPECT_EQ(script->front().action, host::ScriptLine::Action::Drag);
            EXPECT_EQ(script->front().argument, k.argument);
        }
    }
}

}  // namespace
