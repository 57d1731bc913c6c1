// The engine log. Lines go to stderr as "[info] ...", "[warning] ...", "[error] ..." unless a sink
// is installed; tests install one through LogCapture to look at what was logged.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// "info", "warning" or "error".
std::string_view LogLevelName(LogLevel level);

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces the sink; an empty sink restores the default stderr output. Safe to call from any
// thread; a line being written while the sink changes goes to one of the two, whole.
void SetLogSink(LogSink sink);

// The sink now installed (empty while the default stderr output is in use).
LogSink CurrentLogSink();

namespace Debug {
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
}  // namespace Debug

// Records every line logged while it lives, then puts the previous sink back. Lines may arrive
// from other threads; read `lines` only once they are done, or use Contains/Count.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True if some recorded line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    // How many lines of `level` were recorded.
    size_t Count(LogLevel level) const;
    // Forgets what was recorded so far.
    void Clear();

    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    mutable std::mutex mutex_;
    LogSink previous_;
};

}  // namespace engine
