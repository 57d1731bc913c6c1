/*
 * Follows log lines from Debug::Log, LogWarning and LogError to whichever sink is installed. With
 * none installed they go to stderr behind a level prefix. A LogCapture takes the sink's place
 * while it lives and puts the earlier one back when it ends, so captures have to end in the
 * reverse order of their making, as nested scopes do.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(LogTest, CaptureRecordsLevelAndTextOfEachLine) {
    LogCapture capture;
    Debug::Log("loaded 3 scenes");
    Debug::LogWarning("texture missing");
    Debug::LogError("save damaged");

    using Line = std::pair<LogLevel, std::string>;
    EXPECT_EQ(capture.lines, (std::vector<Line>{{LogLevel::Info, "loaded 3 scenes"},
                                                {LogLevel::Warning, "texture missing"},
                                                {LogLevel::Error, "save damaged"}}));
    EXPECT_TRUE(capture.Contains("missing"));
    EXPECT_FALSE(capture.Contains("absent"));
    EXPECT_EQ(capture.Count(LogLevel::Info), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST(LogTest, NestedCapturesRestoreTheOuterOne) {
    LogCapture outer;
    {
        LogCapture inner;
        Debug::Log("inner line");
        EXPECT_TRUE(inner.Contains("inner line"));
    }
    Debug::Log("outer line");
    EXPECT_FALSE(outer.Contains("inner line"));
    EXPECT_TRUE(outer.Contains("outer line"));
}

TEST(LogTest, CaptureRestoresAnInstalledSink) {
    std::vector<std::string> seen;
    SetLogSink([&](LogLevel, std::string_view message) { seen.emplace_back(message); });
    {
        LogCapture capture;
        Debug::Log("captured");
    }
    Debug::Log("to the sink");
    // The sink holds seen by reference, so it has to be taken out before seen goes away. An empty
    // sink brings back the default.
    SetLogSink({});
    EXPECT_EQ(seen, std::vector<std::string>{"to the sink"});
    EXPECT_FALSE(CurrentLogSink());
}

TEST(LogTest, DefaultSinkWritesPrefixedLinesToStderr) {
    struct Case {
        void (*log)(std::string_view);
        const char* expected;
    };
    const Case cases[] = {
        {Debug::Log, "[info] hello\n"},
        {Debug::LogWarning, "[warning] hello\n"},
        {Debug::LogError, "[error] hello\n"},
    };
    // Needs no capture or sink in place, or nothing would reach stderr.
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        c.log("hello");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected);
    }
}

TEST(LogTest, LinesFromManyThreadsAreAllRecorded) {
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i)
                Debug::LogWarning("from a worker");
        });
    }
    // Joining first makes the count final: 4 threads times 100 lines is 400.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(capture.Count(LogLevel::Warning), 400u);
}

TEST(LogTest, ASinkMayLogWithoutDeadlock) {
    // A sink that reports through the log again must not hang on the sink lock.
    LogCapture capture;
    LogSink forward = CurrentLogSink();
    SetLogSink([&](LogLevel level, std::string_view message) {
        // The test on the text ends the recursion: "nested" comes back through this same sink and
        // is just forwarded, ahead of "outer".
        if (message == "outer") Debug::Log("nested");
        forward(level, message);
    });
    Debug::Log("outer");
    // The installed sink refers to the local forward, so the capture's own sink goes back before
    // that local ends.
    SetLogSink(forward);
    EXPECT_TRUE(capture.Contains("nested"));
    EXPECT_TRUE(capture.Contains("outer"));
}

}  // namespace
}  // namespace engine
