/*
 * Stores byte payloads on disk behind a SHA-1 digest and hands them back when the digest still
 * matches. A save hashes the secret followed by the payload, builds the whole file in memory, and
 * writes those same bytes to one plain file or to rotating slot files. A load lists the candidates
 * newest first and passes them one by one through reading and verification until one succeeds.
 * Writer and verifier must agree on the hashing order and on the little-endian lengths, or
 * existing files stop loading. The functions keep no state between calls; slot rotation is worked
 * out from file names and write times on disk.
 */
#include "profile/FileUtil.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <system_error>

#include "engine/Files.h"
#include "engine/Time.h"
#include "profile/CheckEncoding.h"

namespace Zendra::Common {

namespace fs = std::filesystem;

namespace {

// Strings longer than this are not ours; a length beyond it marks the data as damaged.
constexpr uint32_t kMaxStringBytes = 64u * 1024u * 1024u;

void LogTryLoadError(const fs::path& path, std::string_view message) {
    // Only the file name: the folder can carry the user's name.
    GlobalInit::LogError("TryLoadFile Error, path: " + path.filename().string() + ", " +
                         std::string(message));
}

// Uses the error_code overload, so a file that vanishes or cannot be queried gives nullopt instead
// of an exception. The sorts below replace nullopt with the earliest possible time, which puts
// such files last.
std::optional<fs::file_time_type> LastWriteTime(const fs::path& file) {
    std::error_code ec;
    auto t = fs::last_write_time(file, ec);
    if (ec) return std::nullopt;
    return t;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// "<path>.<slot>", the file of one save slot.
fs::path SlotPath(const fs::path& path, int slot) {
    // concat appends to the name as it stands, where replace_extension would drop an existing
    // extension: "save.dat" with slot 2 becomes "save.dat.2". GetSlotForPath reads the number back
    // from that last part.
    fs::path target = path;
    target.concat(".");
    target.concat(std::to_string(slot));
    return target;
}

}  // namespace

// ---- BinaryWriter ----

void BinaryWriter::WriteInt32(int32_t value) {
    // The shifts work on the unsigned value, so negative numbers keep their bit pattern and the
    // byte order does not depend on the machine: 300 (0x12C) is written as 2C 01 00 00.
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes_.push_back(static_cast<uint8_t>(u >> shift));
}

// Same byte order as WriteInt32. The buffer never grows here: bytes that would fall past its end
// are dropped, so the four placeholder bytes must have been written first.
void BinaryWriter::PatchInt32(size_t at, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4 && at + static_cast<size_t>(i) < bytes_.size(); ++i)
        bytes_[at + static_cast<size_t>(i)] = static_cast<uint8_t>(u >> (8 * i));
}

void BinaryWriter::WriteString(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    // Seven bits go out per byte, lowest group first, and the high bit says that another byte
    // follows. A length of 300 gives AC 02: the low seven bits 2C with the high bit set, then 300
    // >> 7 = 2. Lengths below 128 take a single byte, and an empty text is the one byte 00.
    while (length >= 0x80) {
        bytes_.push_back(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    bytes_.push_back(static_cast<uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void BinaryWriter::WriteBytes(std::span<const uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

// ---- BinaryReader ----

bool BinaryReader::ReadInt32(int32_t& out) {
    // The check comes before any byte is used, so a failed read leaves both `out` and the position
    // as they were.
    if (Remaining() < 4) return Fail();
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(data_[pos_ + static_cast<size_t>(i)]) << (8 * i);
    pos_ += 4;
    out = static_cast<int32_t>(u);
    return true;
}

// Undoes WriteString: for AC 02 the first byte gives 2C (44), the second adds 2 << 7 = 256, and
// the length is 300. `out` is changed only once the whole string is known to fit.
bool BinaryReader::ReadString(std::string& out) {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        // Five groups hold 32 bits; a longer prefix is damage.
        if (shift > 28 || Remaining() < 1) return Fail();
        const uint8_t b = data_[pos_++];
        length |= static_cast<uint32_t>(b & 0x7f) << shift;
        if ((b & 0x80) == 0) break;
    }
    // Both limits are tested before the assignment, so a damaged length can neither cause a huge
    // allocation nor read past the data. A length equal to what remains is accepted.
    if (length > kMaxStringBytes || length > Remaining()) return Fail();
    out.assign(reinterpret_cast<const char*>(data_.data() + pos_), length);
    pos_ += length;
    return true;
}

// `out` is a view into the reader's data, not a copy, so it is valid only as long as the
// underlying bytes are.
bool BinaryReader::ReadBytes(size_t count, std::span<const uint8_t>& out) {
    if (count > Remaining()) return Fail();
    out = data_.subspan(pos_, count);
    pos_ += count;
    return true;
}

// ---- FileUtil ----

void FileUtil::LogSkippedName(std::string_view dictionary, std::string_view name) {
    // The name comes from the data being read and can be very long, so the log shows at most its
    // first 64 bytes; the dots appear only when something was cut off.
    constexpr size_t kShown = 64;
    std::string shown(name.substr(0, kShown));
    if (name.size() > kShown) shown += "...";
    GlobalInit::Log(std::string(dictionary) + ": skipped the entry \"" + shown +
                    "\", which names no member");
}

bool FileUtil::ImpossibleCount(int32_t count, const BinaryReader& reader, size_t minEntryBytes) {
    // The negative test must come first, because the cast would turn -1 into a huge number.
    // Dividing what remains avoids a product that could overflow: with 11 bytes left and 2 per
    // entry, a count of 5 passes and 6 does not. `minEntryBytes` must not be zero.
    return count < 0 || static_cast<size_t>(count) > reader.Remaining() / minEntryBytes;
}

void FileUtil::WriteStringStringDictionary(BinaryWriter& writer,
                                           const std::map<std::string, std::string>& entries) {
    // The map iterates in key order, so equal contents give equal bytes, whatever order the
    // entries were added in.
    writer.WriteInt32(static_cast<int32_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        writer.WriteString(key);
        writer.WriteString(value);
    }
}

bool FileUtil::ReadStringStringDictionary(BinaryReader& reader,
                                          std::map<std::string, std::string>& out) {
    out.clear();
    int32_t count = 0;
    // Each entry takes at least its two one-byte length prefixes.
    if (!reader.ReadInt32(count) || ImpossibleCount(count, reader, 2)) {
        GlobalInit::LogError("ReadStringStringDictionary Error, the entry count is damaged");
        return false;
    }
    std::string key;
    std::string value;
    // Reads exactly `count` entries and leaves the reader just after them, so a caller can go on
    // with whatever follows the dictionary.
    for (int32_t i = 0; i < count; ++i) {
        if (!reader.ReadString(key) || !reader.ReadString(value)) {
            GlobalInit::LogError("ReadStringStringDictionary Error, entry " + std::to_string(i) +
                                 " of " + std::to_string(count) + " does not fit");
            // Entries read so far are dropped, so a caller never sees part of a dictionary.
            out.clear();
            return false;
        }
        // Moving from `value` is fine although it is reused: ReadString assigns it anew before the
        // next use.
        out[key] = std::move(value);
    }
    return true;
}

std::optional<std::vector<uint8_t>> FileUtil::ReadAllBytes(const fs::path& path) {
    return engine::Files::ReadBytes(path, engine::Files::FileKind::Content);
}

bool FileUtil::WriteAllBytes(const fs::path& path, std::span<const uint8_t> bytes) {
    return engine::Files::WriteBytes(path, bytes);
}

// Loops because one read may deliver fewer bytes than asked for. A count of 0 succeeds without
// touching the stream.
bool FileUtil::ReadFully(std::istream& in, size_t count, std::vector<uint8_t>& out) {
    out.clear();
    out.resize(count);
    size_t got = 0;
    while (got < count) {
        in.read(reinterpret_cast<char*>(out.data() + got), static_cast<std::streamsize>(count - got));
        const auto n = static_cast<size_t>(in.gcount());
        // No progress means that the stream has ended or failed; without this exit the loop would
        // never finish. `out` is cut to the bytes that arrived, so no zero filler is left in it.
        if (n == 0) {
            out.resize(got);
            GlobalInit::LogError("ReadFully Error, end of stream after " + std::to_string(got) +
                                 " of " + std::to_string(count) + " bytes");
            return false;
        }
        got += n;
        // A short read sets failbit along with eofbit. Only failbit is cleared, so at a real end
        // the next read gets nothing and the loop leaves through the branch above.
        if (!in) in.clear(in.rdstate() & ~std::ios::failbit);
    }
    return true;
}

std::optional<std::chrono::system_clock::time_point> FileUtil::GetLastWriteTimeUtc(
    const fs::path& path) {
    auto t = LastWriteTime(path);
    if (!t) return std::nullopt;
    // The file clock may count from another epoch than the system clock, so the time is converted
    // between clocks first and only then cast to the system clock's resolution.
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(*t));
}

bool FileUtil::SetLastWriteTimeUtc(const fs::path& path, std::chrono::system_clock::time_point time) {
    std::error_code ec;
    // The reverse conversion: system clock to file clock, then to the resolution that
    // last_write_time takes.
    fs::last_write_time(path,
                        std::chrono::time_point_cast<fs::file_time_type::duration>(
                            std::chrono::file_clock::from_sys(time)),
                        ec);
    if (ec) {
        GlobalInit::LogError("SetLastWriteTimeUtc Error, path: " + path.filename().string() +
                             ", " + ec.message());
        return false;
    }
    return true;
}

std::vector<uint8_t> FileUtil::BuildFile(std::span<const uint8_t> payload,
                                         std::span<const uint8_t> hashInput) {
    std::vector<uint8_t> file;
    BuildFileInto(payload, hashInput, file);
    return file;
}

// `payload` must not point into `file`, which is cleared and may be reallocated before the payload
// is copied. A payload of 100 bytes gives 4 + 20 + 4 + 100 = 128 bytes.
void FileUtil::BuildFileInto(std::span<const uint8_t> payload, std::span<const uint8_t> hashInput,
                             std::vector<uint8_t>& file) {
    const auto digest = CheckEncoding::ComputeSHA1(hashInput);
    auto int32 = [&](size_t n) {
        const auto u = static_cast<uint32_t>(static_cast<int32_t>(n));
        for (int shift = 0; shift < 32; shift += 8)
            file.push_back(static_cast<uint8_t>(u >> shift));
    };
    file.clear();
    // Grown by doubling, so that a file that grows a little at each save does not allocate at
    // each save.
    const size_t need = 8 + digest.size() + payload.size();
    // With a capacity of 128 and a need of 130, 256 bytes are reserved, so the next small
    // increases fit without another allocation.
    if (file.capacity() < need) file.reserve(std::max(need, file.capacity() * 2));
    int32(digest.size());
    file.insert(file.end(), digest.begin(), digest.end());
    int32(payload.size());
    file.insert(file.end(), payload.begin(), payload.end());
}

// `payload` must not point into `buffers`, since both vectors used here are cleared and refilled.
// `error` may be null and is set only on failure.
bool FileUtil::SaveOne(const fs::path& path, std::span<const uint8_t> payload,
                       std::string_view secret, SaveBuffers& buffers, std::string* error) {
    auto fail = [&](std::string message) {
        if (error != nullptr) *error = std::move(message);
        return false;
    };
    if (path.empty()) return fail("path is empty");
    if (secret.empty()) return fail("no secret");
    buffers.hashInput.clear();
    const size_t need = secret.size() + payload.size();
    if (buffers.hashInput.capacity() < need)
        buffers.hashInput.reserve(std::max(need, buffers.hashInput.capacity() * 2));
    // Secret first, then payload: VerifyFileIn joins them in the same order, and any other order
    // would give a digest that does not match.
    buffers.hashInput.insert(buffers.hashInput.end(), secret.begin(), secret.end());
    buffers.hashInput.insert(buffers.hashInput.end(), payload.begin(), payload.end());
    BuildFileInto(payload, buffers.hashInput, buffers.file);
    if (!engine::Files::WriteBytes(path, buffers.file)) {
        GlobalInit::LogError("Save Error, , could not write " + path.filename().string());
        return fail("All attempts to write failed");
    }
    return true;
}

bool FileUtil::Save(const fs::path& path, std::span<const uint8_t> data, std::string_view secret,
                    int offset, int length, int redundancy, int slots,
                    const fs::path* alternatePath, int alternateRedundancy, int alternateSlots,
                    std::string* error) {
    auto fail = [&](std::string message) {
        if (error != nullptr) *error = std::move(message);
        return false;
    };
    if (path.empty()) return fail("path is empty");
    if (offset < 0) return fail("offset is negative");
    // -1 stands for the rest of the array. An offset beyond the end makes the result negative,
    // which the next check turns down.
    if (length == -1) length = static_cast<int>(data.size()) - offset;
    // Both values are known to be non-negative by now, and the sum is taken in size_t, so it
    // cannot overflow the way an int sum could.
    if (length < 0 || static_cast<size_t>(offset) + static_cast<size_t>(length) > data.size())
        return fail("length does not fit in the data");

    const auto payload = data.subspan(static_cast<size_t>(offset), static_cast<size_t>(length));
    std::vector<uint8_t> hashInput;
    // VerifyFileIn hashes just the payload when it is given no secret, so the digests agree when
    // the range is the whole array.
    if (!secret.empty()) {
        hashInput.reserve(secret.size() + payload.size());
        hashInput.insert(hashInput.end(), secret.begin(), secret.end());
        hashInput.insert(hashInput.end(), payload.begin(), payload.end());
    } else {
        // Deliberate: without a secret the digest covers the whole array, not just the range.
        hashInput.assign(data.begin(), data.end());
    }
    const std::vector<uint8_t> file = BuildFile(payload, hashInput);

    // All targets are chosen before the first write, because the choice reads the write times on
    // disk and a write would change them.
    std::vector<fs::path> targets;
    auto addTargets = [&](const fs::path& p, int red, int sl) {
        if (red > 0 || sl >= 1) {
            // Future dates are corrected first. Otherwise a slot dated ahead of the clock would
            // still count as the newest after this save, and rotation would keep starting from it.
            int s = GetMostRecentSlot(p, true);
            for (int i = 0; i <= red; ++i) {
                ++s;
                // Wraps to slot 0 after the last one. With 3 slots, redundancy 1 and slot 1
                // newest, the targets are slot 2 and then slot 0, and slot 1 stays as it is. With
                // no slot file yet, the search gives -1 and the first target is slot 0.
                if (s >= sl) s = 0;
                targets.push_back(SlotPath(p, s));
            }
        } else {
            targets.push_back(p);
        }
    };
    addTargets(path, redundancy, slots);
    if (alternatePath != nullptr) addTargets(*alternatePath, alternateRedundancy, alternateSlots);

    bool written = false;
    // A failed target is logged and the loop goes on, so one bad location does not keep the other
    // copies from being written.
    for (const fs::path& target : targets) {
        if (engine::Files::WriteBytes(target, file)) {
            written = true;
        } else {
            GlobalInit::LogError("Save Error, , could not write " + target.filename().string());
        }
    }
    if (!written) return fail("All attempts to write failed");
    return true;
}

std::optional<std::vector<uint8_t>> FileUtil::TryLoadFile(
    const fs::path& path, std::optional<std::span<const uint8_t>> secretBytes) {
    std::string why;
    std::optional<std::vector<uint8_t>> bytes =
        engine::Files::ReadBytes(path, engine::Files::FileKind::Save, &why);
    if (!bytes) {
        LogTryLoadError(path, "the file cannot be read: " + why);
        return std::nullopt;
    }
    return VerifyFile(*bytes, secretBytes, path);
}

std::optional<std::vector<uint8_t>> FileUtil::VerifyFile(
    std::span<const uint8_t> file, std::optional<std::span<const uint8_t>> secretBytes,
    const fs::path& path) {
    std::vector<uint8_t> hashInput;
    std::optional<std::span<const uint8_t>> payload =
        VerifyFileIn(file, secretBytes, path, hashInput);
    if (!payload) return std::nullopt;
    // Copies the payload out, because the view points into `file`, which in TryLoadFile is a local
    // buffer that ends with the call.
    return std::vector<uint8_t>(payload->begin(), payload->end());
}

// The returned view points into `file` and is valid only while those bytes are. `hashInput` is
// scratch space, used only when a secret is given, and must not overlap the other inputs.
std::optional<std::span<const uint8_t>> FileUtil::VerifyFileIn(
    std::span<const uint8_t> file, std::optional<std::span<const uint8_t>> secretBytes,
    const fs::path& path, std::vector<uint8_t>& hashInput) {
    BinaryReader reader(file);
    int32_t digestLength = 0;
    int32_t payloadLength = 0;
    std::span<const uint8_t> digest;
    std::span<const uint8_t> payload;
    // The reads run in file order and stop at the first that fails. Negative lengths are turned
    // down before the cast to size_t, which would make them huge.
    if (!reader.ReadInt32(digestLength) || digestLength < 0 ||
        !reader.ReadBytes(static_cast<size_t>(digestLength), digest) ||
        !reader.ReadInt32(payloadLength) || payloadLength < 0 ||
        !reader.ReadBytes(static_cast<size_t>(payloadLength), payload)) {
        LogTryLoadError(path, "a length does not fit in the file");
        return std::nullopt;
    }
    std::array<uint8_t, 20> expected{};
    if (secretBytes) {
        const size_t need = secretBytes->size() + payload.size();
        if (hashInput.capacity() < need)
            hashInput.reserve(std::max(need, hashInput.capacity() * 2));
        hashInput.assign(secretBytes->begin(), secretBytes->end());
        hashInput.insert(hashInput.end(), payload.begin(), payload.end());
        expected = CheckEncoding::ComputeSHA1(hashInput);
    } else {
        expected = CheckEncoding::ComputeSHA1(payload);
    }
    // The sizes must be compared first: std::equal runs over the stored digest's length, so a
    // longer one would read past `expected` and an empty one would count as a match. A mismatch
    // returns without a log line, unlike a damaged length.
    if (digest.size() != expected.size() ||
        !std::equal(digest.begin(), digest.end(), expected.begin()))
        return std::nullopt;
    return payload;
}

LoadResult FileUtil::Load(const fs::path& path, std::optional<std::string_view> secret,
                          const fs::path* alternatePath, bool useLastModifiedPathIfNoSlots) {
    std::optional<std::vector<uint8_t>> secretBytes;
    // The copy turns the characters into bytes and must outlive `secretSpan`, which only points to
    // it. A missing secret and an empty one lead to the same digest, that of the payload alone.
    if (secret) secretBytes.emplace(secret->begin(), secret->end());
    std::optional<std::span<const uint8_t>> secretSpan;
    if (secretBytes) secretSpan = std::span<const uint8_t>(*secretBytes);

    // The flag has an effect only together with an alternate path. Plain files are then left out
    // of the first two rounds and tried last.
    const bool slotsOnly = alternatePath != nullptr && useLastModifiedPathIfNoSlots;
    LoadResult result;
    bool tried = false;
    auto tryAll = [&](const std::vector<fs::path>& candidates) {
        for (const fs::path& candidate : candidates) {
            // Set before the attempt, so a file that exists but cannot be read or verified ends as
            // Corrupt, while NotFound means that no candidate was listed at all.
            tried = true;
            if (auto payload = TryLoadFile(candidate, secretSpan)) {
                result.status = LoadStatus::Loaded;
                result.payload = std::move(*payload);
                result.source = candidate;
                return true;
            }
        }
        return false;
    };
    // Every candidate of the main path comes before those of the alternate path, even if the
    // alternate has a newer file. Within one path, a damaged newest file falls back to the next
    // older one.
    if (tryAll(GetFilesForPath(path, slotsOnly))) return result;
    if (alternatePath != nullptr && tryAll(GetFilesForPath(*alternatePath, slotsOnly)))
        return result;
    if (slotsOnly) {
        std::vector<fs::path> plain;
        for (const fs::path* p : {&path, alternatePath})
            if (p != nullptr && engine::Files::Exists(*p)) plain.push_back(*p);
        // Here the plain files of both paths compete by date, the newer first. With equal dates
        // the stable sort keeps the main path ahead.
        std::stable_sort(plain.begin(), plain.end(), [](const fs::path& a, const fs::path& b) {
            return LastWriteTime(a).value_or(fs::file_time_type::min()) >
                   LastWriteTime(b).value_or(fs::file_time_type::min());
        });
        if (tryAll(plain)) return result;
    }
    result.status = tried ? LoadStatus::Corrupt : LoadStatus::NotFound;
    return result;
}

std::vector<fs::path> FileUtil::GetFilesForPath(const fs::path& path, bool slotsOnly) {
    fs::path folder = path.parent_path();
    // A bare file name has an empty parent path, which is_directory would not accept, so the
    // current directory is named explicitly.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    // A missing folder counts as having no candidates; Load then reports NotFound rather than an
    // error.
    if (!fs::is_directory(folder, ec)) return {};
    const std::string base = path.filename().string();
    const std::string prefix = slotsOnly ? base + "." : base;
    struct Candidate {
        fs::path path;
        fs::file_time_type written;
    };
    std::vector<Candidate> found;
    for (const std::string& name : engine::Files::List(folder)) {
        if (!StartsWith(name, prefix)) continue;
        const bool keep =
            (!slotsOnly && engine::EqualsIgnoreCase(name, base)) || GetSlotForPath(name) >= 0;
        if (!keep) continue;
        fs::path file = folder / name;
        // Each write time is read once and kept beside the path, so the sort compares fixed values
        // even if a file changes meanwhile.
        found.push_back({file, LastWriteTime(file).value_or(fs::file_time_type::min())});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Candidate& a, const Candidate& b) { return a.written > b.written; });
    std::vector<fs::path> out;
    out.reserve(found.size());
    for (auto& c : found)
        out.push_back(std::move(c.path));
    return out;
}

int FileUtil::GetMostRecentSlot(const fs::path& path, bool fixTimestamps) {
    std::vector<fs::path> candidates = GetFilesForPath(path, false);
    // -1 stands for no candidate as well as for a plain file being the newest; in both cases the
    // slot after it is 0.
    if (candidates.empty()) return -1;
    if (fixTimestamps) {
        auto newest = LastWriteTime(candidates.front());
        const auto now = std::chrono::file_clock::from_sys(engine::Wall().UtcNow());
        if (newest && *newest > now) {
            // All candidates move back by the same amount, which keeps their order and spacing. If
            // the newest is 10 minutes ahead, the shift is 11 minutes: it becomes 1 minute old,
            // and a file written 5 minutes ago becomes 16 minutes old.
            const auto shift = (*newest - now) + std::chrono::minutes(1);
            for (const fs::path& c : candidates) {
                if (auto t = LastWriteTime(c)) {
                    std::error_code ec;
                    fs::last_write_time(c, *t - shift, ec);
                    if (ec) GlobalInit::LogError("cannot redate " + c.filename().string());
                }
            }
        }
    }
    // The list is not sorted again after redating, since the common shift leaves the first entry
    // the newest.
    return GetSlotForPath(candidates.front());
}

int FileUtil::GetSlotForPath(const fs::path& path) {
    const std::string name = path.filename().string();
    const size_t dot = name.rfind('.');
    // Covers names without a dot and names ending in one, neither of which carries a number.
    if (dot == std::string::npos || dot + 1 == name.size()) return -1;
    const std::string_view ext = std::string_view(name).substr(dot + 1);
    // Nine digits at most reach 999999999, which fits in an int, so the sum below cannot overflow.
    if (ext.size() > 9) return -1;
    int slot = 0;
    for (char c : ext) {
        // One character that is not a digit rejects the whole extension, so "save.dat" and
        // "save.-1" give -1. "save.12" gives 1 * 10 + 2 = 12, and leading zeros are accepted:
        // "save.007" is slot 7.
        if (c < '0' || c > '9') return -1;
        slot = slot * 10 + (c - '0');
    }
    return slot;
}

}  // namespace Zendra::Common
