// What every fuzz program shares: a quiet log (the lines are still formatted, then dropped), a
// private temporary folder for the files a parser reads, a hand-set calendar clock and a fixed
// random seed, and a reader that splits the fuzzer's bytes into a choice and a text.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/GlobalInit.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace fuzz {

// 2026-06-15 10:00:00 UTC.
inline constexpr int64_t kStartSeconds = 1781517600;

// The bytes of one input: a few leading bytes pick what is read, the rest is the text.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // The next byte, 0 once the input is used up.
    uint8_t Byte() {
        if (pos_ >= size_) return 0;
        return data_[pos_++];
    }
    // How many bytes are not taken yet.
    size_t Left() const { return size_ - pos_; }
    // One of `count` choices.
    size_t Pick(size_t count) { return count == 0 ? 0 : Byte() % count; }
    // Everything not taken yet.
    std::string Rest() {
        std::string text(reinterpret_cast<const char*>(data_) + pos_, size_ - pos_);
        pos_ = size_;
        return text;
    }
    std::vector<uint8_t> RestBytes() {
        std::vector<uint8_t> bytes(data_ + pos_, data_ + size_);
        pos_ = size_;
        return bytes;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// A folder of the program's own under the system's temporary folder, removed at exit.
inline const std::filesystem::path& TempFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "runner-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) abort();
        std::filesystem::path made(pattern);
        static struct Remover {
            std::filesystem::path path;
            ~Remover() {
                std::error_code ec;
                std::filesystem::remove_all(path, ec);
            }
        } remover{made};
        return made;
    }();
    return folder;
}

// Writes `bytes` to `file` (its folders made), replacing what was there.
inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The log switched on (so every message is built) and dropped; the calendar clock fixed.
inline void QuietProcess() {
    GlobalInit::showDebugUnEditor = true;
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    static engine::ManualWallClock clock;
    clock.SetUnixSeconds(kStartSeconds);
    engine::SetWallClock(&clock);
    engine::Random::SetSeed(1234);
}

// The repository's resource folder, compiled in.
inline std::filesystem::path RepoResources() {
    return std::filesystem::path(GAME_SOURCE_DIR) / "resources";
}

}  // namespace fuzz
