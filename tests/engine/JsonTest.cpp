/*
 * Pins down ParseJson's two outcomes, using a LogCapture to watch the log: good text gives a value
 * and logs nothing, bad text gives an empty optional and one Error line that starts with the given
 * name.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace engine {
namespace {

TEST(JsonTest, ParsesValidText) {
    LogCapture capture;
    auto parsed = ParseJson(R"({"lanes": 3, "name": "city"})", "level.json");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ((*parsed)["lanes"], 3);
    EXPECT_EQ((*parsed)["name"], "city");
    EXPECT_TRUE(capture.lines.empty());
}

TEST(JsonTest, MalformedTextLogsTheNameAndGivesNothing) {
    const char* cases[] = {"", "{", R"({"a": })", "[1, 2", "{} trailing", "\xff\xfe"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // A fresh capture per text keeps the expected count at one.
        LogCapture capture;
        EXPECT_FALSE(ParseJson(text, "level.json").has_value());
        ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
        EXPECT_EQ(capture.lines[0].second.rfind("level.json: ", 0), 0u) << capture.lines[0].second;
        EXPECT_TRUE(capture.Contains("parse error"));
    }
}

}  // namespace
}  // namespace engine
