// The checked binary file of the profile: a salted SHA-1 digest in front of the payload, so a
// damaged or edited file is recognised. Layout (integers little-endian):
//   Int32 digest length D (20) | D bytes SHA-1(salt bytes + payload) | Int32 payload length L |
//   L payload bytes
// Strings inside payloads carry their UTF-8 byte length as a 7-bit variable-length prefix.
//
// Reading never runs past the data: every length is checked against the bytes that remain, so a
// short, truncated or oversized file is reported damaged. Writing goes through engine::Files,
// which replaces each target atomically. Errors are logged and reported by return value.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GlobalInit.h"
#include "engine/Enum.h"

namespace Zendra::Common {

// Appends little-endian values to a byte buffer.
class BinaryWriter {
public:
    explicit BinaryWriter(size_t capacity = 0) { bytes_.reserve(capacity); }

    // Empties the bytes and keeps their capacity, for a writer used again.
    void Clear() { bytes_.clear(); }
    size_t size() const { return bytes_.size(); }
    // Overwrites four bytes written before at `at` (a count known only at the end).
    void PatchInt32(size_t at, int32_t value);

    void WriteInt32(int32_t value);
    // The 7-bit length prefix, then the bytes.
    void WriteString(std::string_view text);
    void WriteBytes(std::span<const uint8_t> bytes);

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

// Reads little-endian values from a byte range. A read that does not fit in what remains fails
// and leaves the reader failed; every later read fails too.
class BinaryReader {
public:
    explicit BinaryReader(std::span<const uint8_t> data) : data_(data) {}

    bool ReadInt32(int32_t& out);
    bool ReadString(std::string& out);
    bool ReadBytes(size_t count, std::span<const uint8_t>& out);

    size_t Remaining() const { return failed_ ? 0 : data_.size() - pos_; }
    bool failed() const { return failed_; }

private:
    bool Fail() {
        failed_ = true;
        return false;
    }
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    bool failed_ = false;
};

enum class LoadStatus {
    Loaded,    // `payload` holds the payload of `source`
    NotFound,  // there was no candidate file
    Corrupt,   // candidates existed but none verified
};

struct LoadResult {
    LoadStatus status = LoadStatus::NotFound;
    std::vector<uint8_t> payload;
    std::filesystem::path source;
};

// What one save file's write and read-back reuse from one save to the next: once they have
// grown to the file's size, a save of the same size allocates nothing.
struct SaveBuffers {
    std::vector<uint8_t> hashInput;
    std::vector<uint8_t> file;
    std::vector<uint8_t> readBack;
};

class FileUtil {
public:
    FileUtil() = delete;

    // Save of the whole `payload` to the one file `path` (no slots, no alternate path) with a
    // non-empty `secret`: the same bytes, built in `buffers`.
    static bool SaveOne(const std::filesystem::path& path, std::span<const uint8_t> payload,
                        std::string_view secret, SaveBuffers& buffers,
                        std::string* error = nullptr);
    // VerifyFile without the payload's copy: the payload within `file`, the digest's input
    // built in `hashInput`.
    static std::optional<std::span<const uint8_t>> VerifyFileIn(
        std::span<const uint8_t> file, std::optional<std::span<const uint8_t>> secretBytes,
        const std::filesystem::path& path, std::vector<uint8_t>& hashInput);

    // Writes data[offset, offset + length) (length -1: to the end) to one file, or with
    // `redundancy` > 0 or `slots` > 0 to the next slot files "<path>.<n>", then likewise to
    // `alternatePath` when given. True when at least one target was written; otherwise `error`
    // says why.
    static bool Save(const std::filesystem::path& path, std::span<const uint8_t> data,
                     std::string_view secret, int offset, int length, int redundancy, int slots,
                     const std::filesystem::path* alternatePath, int alternateRedundancy,
                     int alternateSlots, std::string* error = nullptr);

    // The payload of the newest candidate file that verifies.
    static LoadResult Load(const std::filesystem::path& path,
                           std::optional<std::string_view> secret,
                           const std::filesystem::path* alternatePath,
                           bool useLastModifiedPathIfNoSlots);

    // The payload of one file when its digest matches; nullopt (logged when the file cannot
    // be read, is larger than a save file may be, or its lengths do not fit) otherwise.
    static std::optional<std::vector<uint8_t>> TryLoadFile(
        const std::filesystem::path& path, std::optional<std::span<const uint8_t>> secretBytes);
    // The same for the bytes of a whole file; `path` only names it in the log.
    static std::optional<std::vector<uint8_t>> VerifyFile(
        std::span<const uint8_t> file, std::optional<std::span<const uint8_t>> secretBytes,
        const std::filesystem::path& path);

    // The file bytes for a payload: digest length, digest, payload length, payload.
    static std::vector<uint8_t> BuildFile(std::span<const uint8_t> payload,
                                          std::span<const uint8_t> hashInput);
    // The same into `file` (its capacity kept).
    static void BuildFileInto(std::span<const uint8_t> payload, std::span<const uint8_t> hashInput,
                              std::vector<uint8_t>& file);

    // The plain file and its slot files (only the slot files with `slotsOnly`), newest first.
    static std::vector<std::filesystem::path> GetFilesForPath(const std::filesystem::path& path,
                                                              bool slotsOnly);
    // The slot of the newest candidate (-1 for the plain file or none). With `fixTimestamps`,
    // candidates dated in the future are moved back so that the newest is one minute old.
    static int GetMostRecentSlot(const std::filesystem::path& path, bool fixTimestamps);
    // The number after the file name's last ".", or -1.
    static int GetSlotForPath(const std::filesystem::path& path);

    template <class T>
    static bool ArraysAreEqual(const std::vector<T>* a, const std::vector<T>* b) {
        if (a == nullptr || b == nullptr) return a == b;
        return *a == *b;
    }

    // The record dictionary: Int32 count, then (member name, text) pairs in the given order.
    // A key without a member name fails the write (logged).
    template <engine::NamedEnum E>
    static bool WriteEnumStringDictionary(BinaryWriter& writer,
                                          const std::vector<std::pair<E, std::string>>& entries);
    // Reads such a dictionary. An entry whose name is not exactly a member name is skipped with
    // a log line; a negative or impossible count, or a string that does not fit, fails.
    template <engine::NamedEnum E>
    static bool ReadEnumStringDictionary(BinaryReader& reader,
                                         std::vector<std::pair<E, std::string>>& out);
    // The same with Int32 values.
    template <engine::NamedEnum E>
    static bool WriteEnumIntDictionary(BinaryWriter& writer,
                                       const std::vector<std::pair<E, int>>& entries);
    // Names are read ignoring case, and a member's number is accepted too; an entry naming no
    // member is skipped with a log line.
    template <engine::NamedEnum E>
    static bool ReadEnumIntDictionary(BinaryReader& reader, std::vector<std::pair<E, int>>& out);

    // The text dictionary: Int32 count, then (key, value) strings in key order.
    static void WriteStringStringDictionary(BinaryWriter& writer,
                                            const std::map<std::string, std::string>& entries);
    // Reads such a dictionary into `out` (emptied first); a key read twice keeps its last value.
    // A negative or impossible count, or a string that does not fit, is logged once and leaves
    // `out` empty: false.
    static bool ReadStringStringDictionary(BinaryReader& reader,
                                           std::map<std::string, std::string>& out);

    // The whole file; nullopt when it is missing (not logged) or cannot be read (logged).
    static std::optional<std::vector<uint8_t>> ReadAllBytes(const std::filesystem::path& path);
    // Replaces the file atomically with `bytes`; false (logged) on failure.
    static bool WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    // Reads exactly `count` bytes from `in` into `out`. A stream that ends first is logged as
    // an end of stream: false, with what was read left in `out`.
    static bool ReadFully(std::istream& in, size_t count, std::vector<uint8_t>& out);

    // The file's last write time in UTC; nullopt when it is missing or cannot be read.
    static std::optional<std::chrono::system_clock::time_point> GetLastWriteTimeUtc(
        const std::filesystem::path& path);
    // Dates the file; false (logged) when it is missing or cannot be dated.
    static bool SetLastWriteTimeUtc(const std::filesystem::path& path,
                                    std::chrono::system_clock::time_point time);

private:
    static void LogSkippedName(std::string_view dictionary, std::string_view name);
    // A count that cannot be right: negative, or more entries than the remaining bytes hold
    // (each entry takes at least `minEntryBytes`).
    static bool ImpossibleCount(int32_t count, const BinaryReader& reader, size_t minEntryBytes);
};

template <engine::NamedEnum E>
bool FileUtil::WriteEnumStringDictionary(BinaryWriter& writer,
                                         const std::vector<std::pair<E, std::string>>& entries) {
    for (const auto& entry : entries) {
        if (engine::EnumName(entry.first).empty()) {
            GlobalInit::LogError("WriteEnumStringDictionary Error, , Key is not enum constant");
            return false;
        }
    }
    writer.WriteInt32(static_cast<int32_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        writer.WriteString(engine::EnumName(key));
        writer.WriteString(value);
    }
    return true;
}

template <engine::NamedEnum E>
bool FileUtil::ReadEnumStringDictionary(BinaryReader& reader,
                                        std::vector<std::pair<E, std::string>>& out) {
    int32_t count = 0;
    if (!reader.ReadInt32(count) || ImpossibleCount(count, reader, 2)) return false;
    out.reserve(out.size() + static_cast<size_t>(count));
    std::string name;
    std::string value;
    for (int32_t i = 0; i < count; ++i) {
        if (!reader.ReadString(name) || !reader.ReadString(value)) return false;
        if (std::optional<E> key = engine::EnumParse<E>(name)) {
            out.emplace_back(*key, std::move(value));
        } else {
            LogSkippedName("ReadEnumStringDictionary", name);
        }
    }
    return true;
}

template <engine::NamedEnum E>
bool FileUtil::WriteEnumIntDictionary(BinaryWriter& writer,
                                      const std::vector<std::pair<E, int>>& entries) {
    for (const auto& entry : entries) {
        if (engine::EnumName(entry.first).empty()) {
            GlobalInit::LogError("WriteEnumIntDictionary Error, Key is not enum constant");
            return false;
        }
    }
    writer.WriteInt32(static_cast<int32_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        writer.WriteString(engine::EnumName(key));
        writer.WriteInt32(value);
    }
    return true;
}

template <engine::NamedEnum E>
bool FileUtil::ReadEnumIntDictionary(BinaryReader& reader, std::vector<std::pair<E, int>>& out) {
    int32_t count = 0;
    if (!reader.ReadInt32(count) || ImpossibleCount(count, reader, 5)) return false;
    out.reserve(out.size() + static_cast<size_t>(count));
    std::string name;
    for (int32_t i = 0; i < count; ++i) {
        int32_t value = 0;
        if (!reader.ReadString(name) || !reader.ReadInt32(value)) return false;
        std::optional<E> key = engine::EnumParse<E>(name, true);
        if (!key) {
            int number = 0;
            bool digits = !name.empty();
            for (char c : name)
                digits = digits && c >= '0' && c <= '9' && name.size() < 10;
            if (digits) {
                for (char c : name)
                    number = number * 10 + (c - '0');
                if (engine::EnumIsDefined<E>(number)) key = static_cast<E>(number);
            }
        }
        if (key) {
            out.emplace_back(*key, value);
        } else {
            LogSkippedName("ReadEnumIntDictionary", name);
        }
    }
    return true;
}

}  // namespace Zendra::Common
