#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace engine {

namespace {

// The sink is held behind a shared pointer so a line can be written outside the lock: a sink
// that logs, or a slow sink, must not block or deadlock other threads changing the sink.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const LogSink>& SinkSlot() {
    static std::shared_ptr<const LogSink> sink;
    return sink;
}

void WriteToStderr(LogLevel level, std::string_view message) {
    // One write per line, so lines from different threads do not interleave. Each thread keeps its
    // line buffer, so a line logged during play allocates only while the buffer first grows.
    thread_local std::string line;
    line.clear();
    line.reserve(message.size() + 12);
    line += '[';
    line += LogLevelName(level);
    line += "] ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Write(LogLevel level, std::string_view message) {
    std::shared_ptr<const LogSink> sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = SinkSlot();
    }
    if (sink && *sink) {
        (*sink)(level, message);
    } else {
        WriteToStderr(level, message);
    }
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "unknown";
}

void SetLogSink(LogSink sink) {
    auto next = sink ? std::make_shared<const LogSink>(std::move(sink)) : nullptr;
    std::lock_guard lock(SinkMutex());
    SinkSlot() = std::move(next);
}

LogSink CurrentLogSink() {
    std::lock_guard lock(SinkMutex());
    return SinkSlot() ? *SinkSlot() : LogSink{};
}

namespace Debug {
void Log(std::string_view message) {
    Write(LogLevel::Info, message);
}
void LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}
}  // namespace Debug

LogCapture::LogCapture() : previous_(CurrentLogSink()) {
    SetLogSink([this](LogLevel level, std::string_view message) {
        std::lock_guard lock(mutex_);
        lines.emplace_back(level, std::string(message));
    });
}

LogCapture::~LogCapture() {
    SetLogSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
        return line.second.find(fragment) != std::string::npos;
    });
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const auto& line) { return line.first == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines.clear();
}

}  // namespace engine
