/*
 * File access for the engine, with size limits on reads and replacement by rename on writes. A
 * write goes to a temporary file beside the target, is synced, renamed over the target, and then
 * the folder is synced, so an interruption leaves the old content in place. The temporary name
 * carries the process id, which lets listings hide such files and lets the clean-up tell abandoned
 * ones from those of running writers. Damaged files are moved aside under numbered names, the
 * oldest being dropped when the limit is reached. Failures are reported by return value and mostly
 * logged, and limits and write faults can be overridden for tests.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/Log.h"

namespace engine::Files {

namespace fs = std::filesystem;

namespace {

std::atomic<WriteFault> gWriteFault{WriteFault::None};

struct KindInfo {
    std::string_view name;
    uint64_t limit;
    bool streams;  // a pipe or device may be read (up to the limit)
};
constexpr uint64_t kMiB = 1024 * 1024;
// Indexed by the numeric value of FileKind, so the rows must stay in the order of its enumerators.
constexpr KindInfo kKinds[] = {
    {"settings file", 4 * kMiB, false},
    {"save file", 16 * kMiB, false},
    {"preference database", 64 * kMiB, false},
    {"script", 4 * kMiB, true},
    {"content file", 64 * kMiB, false},
};
// Zero means no override, so a test cannot set a limit of zero bytes.
std::atomic<uint64_t> gLimitForTests[std::size(kKinds)]{};

const KindInfo& KindOf(FileKind kind) {
    return kKinds[static_cast<size_t>(kind)];
}
// Together with the process id it keeps temporary names apart, both between threads and between
// processes running at once.
std::atomic<uint64_t> gTempCounter{0};

fs::path& PersistentSlot() {
    static fs::path path;
    return path;
}

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

void LogFileError(std::string_view action, const fs::path& path, std::string_view reason) {
    Debug::LogError("Files: cannot " + std::string(action) + " '" + path.string() +
                    "': " + std::string(reason));
}

// Closes a descriptor on scope exit.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Returns false if close reported an error (which for a written file can mean lost data).
    bool Close() {
        // Closing twice is harmless: the descriptor is forgotten after the first attempt, even a
        // failed one, so a number the system has since given to another file is not closed by
        // mistake.
        if (fd_ < 0) return true;
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

// The names a write works with, held in fixed buffers so that a write allocates nothing.
// Paths too long for them are not written (the system would not open them either).
struct WriteNames {
    // The suffix needs at most 46 characters: 5 for ".tmp.", 20 for the process id, 1 for the dash
    // and 20 for the counter. With the terminator it fits in the extra 48.
    char temp[PATH_MAX + 48];
    char folder[PATH_MAX];
};

// The temporary name for a write of `target`: "<name>.tmp.<pid>-<counter>", and the folder to
// sync after the rename ("." for a bare name). False when `target` is too long.
bool NamesFor(const fs::path& target, WriteNames& names) {
    const std::string& native = target.native();
    if (native.size() >= PATH_MAX) return false;
    const int n = std::snprintf(names.temp, sizeof names.temp, "%s.tmp.%lld-%llu", native.c_str(),
                                static_cast<long long>(::getpid()),
                                static_cast<unsigned long long>(++gTempCounter));
    if (n < 0 || static_cast<size_t>(n) >= sizeof names.temp) return false;
    const size_t slash = native.rfind('/');
    if (slash == std::string::npos) {
        std::memcpy(names.folder, ".", 2);
    } else {
        // The root folder keeps its slash; trailing slashes of the folder part go, as
        // parent_path() drops them.
        size_t end = slash;
        // For "/data//a.txt" the last slash is at 6 and the loop steps back to 5, giving "/data".
        // For "/a.txt" the end is 0 and is raised to 1, giving "/".
        while (end > 0 && native[end - 1] == '/')
            --end;
        if (end == 0) end = 1;
        std::memcpy(names.folder, native.data(), end);
        names.folder[end] = '\0';
    }
    return true;
}

bool IsTempName(std::string_view name) {
    // Matches what TempPathFor makes: ".tmp." then digits, a dash and digits.
    size_t at = name.rfind(".tmp.");
    if (at == std::string_view::npos) return false;
    std::string_view rest = name.substr(at + 5);
    size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return false;
    auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        // The system may accept fewer bytes than asked, so the loop goes on from where it stopped.
        // A signal that interrupts the call before anything is written is no failure.
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// A rename changes the folder, not the file, so the folder itself must be synced for the new name
// to survive a power loss.
bool SyncFolder(const char* folder) {
    FileDescriptor fd(::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.Valid() && ::fsync(fd.Get()) == 0;
}

bool SyncFolder(const fs::path& folder) {
    return SyncFolder(folder.c_str());
}

}  // namespace

void SetPersistentDataPath(fs::path folder) {
    PersistentSlot() = std::move(folder);
    if (!PersistentSlot().empty()) CreateFolder(PersistentSlot());
}

const fs::path& PersistentDataPath() {
    return PersistentSlot();
}

std::string_view KindName(FileKind kind) {
    return KindOf(kind).name;
}

uint64_t ReadLimit(FileKind kind) {
    const uint64_t set = gLimitForTests[static_cast<size_t>(kind)].load();
    return set != 0 ? set : KindOf(kind).limit;
}

void SetReadLimitForTests(FileKind kind, uint64_t bytes) {
    gLimitForTests[static_cast<size_t>(kind)].store(bytes);
}

std::string SizeText(uint64_t bytes) {
    constexpr const char* kUnits[] = {"KiB", "MiB", "GiB", "TiB"};
    if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    double value = static_cast<double>(bytes);
    size_t unit = 0;
    // Divides until the value is below 1024 or the units run out: 1536 bytes become "1.5 KiB",
    // 4194304 become "4 MiB". Sizes beyond the last unit stay in TiB.
    for (value /= 1024; value >= 1024 && unit + 1 < std::size(kUnits); value /= 1024)
        ++unit;
    char text[32];
    if (value == static_cast<double>(static_cast<uint64_t>(value)))
        std::snprintf(text, sizeof text, "%llu %s", static_cast<unsigned long long>(value),
                      kUnits[unit]);
    else
        std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
    return text;
}

// Gives the reason only for a regular file that is too large. No value also covers a missing file
// or one that cannot be examined, so it does not promise that a read will succeed.
std::optional<std::string> BeyondLimit(const fs::path& file, FileKind kind) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    const auto size = static_cast<uint64_t>(info.st_size);
    if (size <= ReadLimit(kind)) return std::nullopt;
    return "it is " + SizeText(size) + ", more than the " + SizeText(ReadLimit(kind)) + " a " +
           std::string(KindName(kind)) + " may be";
}

// Reads into the caller's vector so that its capacity is reused between calls. On failure the
// vector is left empty and `why`, if given, receives the reason; on success `why` is untouched. A
// missing file is reported but not logged, as callers may expect it.
bool ReadBytesInto(const fs::path& file, std::vector<uint8_t>& bytes, FileKind kind,
                   std::string* why) {
    bytes.clear();
    auto fail = [&](std::string reason, bool log) {
        if (log) LogFileError("read", file, reason);
        if (why != nullptr) *why = std::move(reason);
        bytes.clear();
        return false;
    };
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) {
        // Copied at once, because building the message may change errno.
        const int error = errno;
        return fail(error == ENOENT ? "no such file" : ErrnoText(error), error != ENOENT);
    }
    struct stat info {};
    // Examines the open descriptor rather than the path, so the type and size belong to the file
    // that is read even if the path is replaced meanwhile.
    if (::fstat(fd.Get(), &info) != 0) return fail(ErrnoText(errno), true);
    const bool regular = S_ISREG(info.st_mode);
    const bool stream = S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode);
    if (!regular && !(stream && KindOf(kind).streams)) return fail("not a regular file", true);
    const uint64_t limit = ReadLimit(kind);
    auto tooBig = [&](std::string size) {
        return "it is " + std::move(size) + ", more than the " + SizeText(limit) + " a " +
               std::string(KindName(kind)) + " may be";
    };
    // The size is checked before anything is read; a file that grows while it is read (or a
    // pipe) is stopped at the limit.
    if (regular && static_cast<uint64_t>(info.st_size) > limit)
        return fail(tooBig(SizeText(static_cast<uint64_t>(info.st_size))), true);
    // Grown by doubling: a file read again and again that grows a little each time does not
    // allocate each time.
    if (regular && bytes.capacity() < static_cast<size_t>(info.st_size))
        bytes.reserve(std::max(static_cast<size_t>(info.st_size), bytes.capacity() * 2));
    uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(ErrnoText(errno), true);
        }
        if (got == 0) break;
        // Checked before the block is appended, so the vector never holds more than the limit. A
        // file of exactly the limit is accepted.
        if (bytes.size() + static_cast<size_t>(got) > limit)
            return fail(tooBig("larger than that"), true);
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return true;
}

std::optional<std::vector<uint8_t>> ReadBytes(const fs::path& file, FileKind kind,
                                              std::string* why) {
    std::vector<uint8_t> bytes;
    if (!ReadBytesInto(file, bytes, kind, why)) return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadText(const fs::path& file, FileKind kind, std::string* why) {
    auto bytes = ReadBytes(file, kind, why);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Three outcomes: an empty path when there is no such file, the new path when it was moved, and no
// value when the move failed. Companions are suffixes appended to the file's name, and their files
// move under the same number so that a set stays together.
std::optional<fs::path> MoveDamagedAside(const fs::path& file,
                                         std::span<const std::string_view> companions) {
    std::error_code error;
    // Looks at the link itself, so a symbolic link with a missing target still counts as present
    // and is moved or renumbered like a file.
    auto present = [&](const fs::path& p) { return fs::exists(fs::symlink_status(p, error)); };
    if (!present(file)) return fs::path();
    if (gWriteFault.load() == WriteFault::FailWrite) {
        LogFileError("move aside", file, "simulated write failure");
        return std::nullopt;
    }
    std::vector<fs::path> members{file};
    for (std::string_view suffix : companions) {
        fs::path member = file;
        member += std::string(suffix);
        members.push_back(std::move(member));
    }
    // The first copy has no number: "a.db" becomes "a.db.damaged", then "a.db.damaged-2".
    auto aside = [](const fs::path& member, int n) {
        fs::path to = member;
        to += ".damaged";
        if (n > 1) to += std::string("-").append(std::to_string(n));
        return to;
    };
    // A number is in use when even one member of the set has a copy under it, which keeps files of
    // different incidents from sharing a number.
    auto taken = [&](int n) {
        return std::any_of(members.begin(), members.end(),
                           [&](const fs::path& m) { return present(aside(m, n)); });
    };
    auto drop = [&](int n) {
        for (const fs::path& m : members) {
            std::error_code removeError;
            if (fs::remove(aside(m, n), removeError))
                Debug::Log("Files: dropped the old damaged copy " +
                           aside(m, n).filename().string() + " (at most " +
                           std::to_string(kDamagedCopies) + " are kept)");
        }
    };
    // Copies numbered beyond the limit (kept before there was one) go first.
    for (int n = kDamagedCopies + 1; n <= kDamagedCopies + 1000 && taken(n); ++n)
        drop(n);
    // The highest number in use counts, not the first gap, so that higher numbers stay the newer
    // copies: with 1 and 3 in use and a limit of 5, the next is 4.
    int highest = 0;
    for (int n = 1; n <= kDamagedCopies; ++n)
        if (taken(n)) highest = n;
    int target = highest + 1;
    if (target > kDamagedCopies) {
        // With a limit of 3, copy 1 is dropped, 2 becomes 1, 3 becomes 2 and the new one takes 3.
        // Going upwards matters: each rename moves into the number just vacated, where the other
        // direction would overwrite a newer copy.
        drop(1);
        for (int n = 2; n <= kDamagedCopies; ++n) {
            for (const fs::path& m : members) {
                if (!present(aside(m, n))) continue;
                std::error_code renameError;
                fs::rename(aside(m, n), aside(m, n - 1), renameError);
                if (renameError)
                    LogFileError("renumber", aside(m, n), renameError.message());
            }
        }
        target = kDamagedCopies;
    }
    fs::path kept;
    for (const fs::path& m : members) {
        if (!present(m)) continue;
        const fs::path to = aside(m, target);
        std::error_code renameError;
        fs::rename(m, to, renameError);
        if (renameError) {
            LogFileError("move aside", m, renameError.message());
            // The file itself is first in the list, so when it cannot be moved the companions have
            // not been touched. A companion that fails is only logged.
            if (m == file) return std::nullopt;
            continue;
        }
        if (m == file) kept = to;
        Debug::LogWarning("Files: the damaged " + m.filename().string() + " is kept as " +
                          to.filename().string());
    }
    fs::path folder = file.parent_path();
    // A bare file name has an empty parent, which stands for the current folder.
    if (folder.empty()) folder = ".";
    SyncFolder(folder);
    return kept;
}

// Replaces the whole content of the file, or returns false with the old content still in place.
// The order is fixed: write, sync, close, rename, sync the folder.
bool WriteBytes(const fs::path& file, std::span<const uint8_t> bytes) {
    const WriteFault fault = gWriteFault.load();
    WriteNames names;
    if (!NamesFor(file, names)) {
        LogFileError("write", file, ErrnoText(ENAMETOOLONG));
        return false;
    }
    const char* temp = names.temp;
    const char* folder = names.folder;

    // O_EXCL refuses a name that already exists, so a leftover or a link of that name is never
    // written through. The temporary file lies in the target's folder, which keeps the rename
    // within one file system.
    FileDescriptor fd(::open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!fd.Valid()) {
        LogFileError("write", file, ErrnoText(errno));
        return false;
    }
    // Callers build the reason before this runs, so closing and unlinking cannot change the errno
    // it was made from.
    auto abandon = [&](std::string_view reason) {
        fd.Close();
        ::unlink(temp);
        LogFileError("write", file, reason);
        return false;
    };

    if (fault == WriteFault::FailWrite) {
        // Part of the data reaches the temporary file before the failure, as a full disk would.
        WriteAll(fd.Get(), bytes.data(), bytes.size() / 2);
        return abandon("simulated write failure");
    }
    if (!WriteAll(fd.Get(), bytes.data(), bytes.size())) return abandon(ErrnoText(errno));
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on a file with missing content.
    if (::fsync(fd.Get()) != 0) return abandon(ErrnoText(errno));
    // An error can surface as late as close, so it is checked while the target is still untouched.
    if (!fd.Close()) {
        int error = errno;
        ::unlink(temp);
        LogFileError("write", file, ErrnoText(error));
        return false;
    }
    if (fault == WriteFault::FailBeforeRename) {
        // The process "dies" here: nothing cleans up the temporary file.
        LogFileError("write", file, "simulated crash before rename");
        return false;
    }
    // The rename replaces the target in one step: a reader opening the path finds either the old
    // content or the new, never a mixture.
    if (::rename(temp, file.c_str()) != 0) {
        int error = errno;
        ::unlink(temp);
        LogFileError("write", file, ErrnoText(error));
        return false;
    }
    // The new content is in place; a failed folder sync only weakens durability, so it is
    // logged but the write still counts.
    if (!SyncFolder(folder)) {
        Debug::LogWarning("Files: cannot sync folder '" + std::string(folder) +
                          "': " + ErrnoText(errno));
    }
    return true;
}

bool WriteText(const fs::path& file, std::string_view text) {
    return WriteBytes(file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// False means that nothing was deleted, either because the path did not exist or because of an
// error; only the error is logged. A folder is removed only when empty.
bool Delete(const fs::path& path) {
    std::error_code error;
    bool removed = fs::remove(path, error);
    if (error) {
        LogFileError("delete", path, error.message());
        return false;
    }
    return removed;
}

std::vector<std::string> List(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) {
        // A folder that does not exist yet simply lists as empty, without a log entry.
        if (error != std::errc::no_such_file_or_directory)
            LogFileError("list", folder, error.message());
        return names;
    }
    for (const fs::directory_iterator end; it != end;) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) {
            std::string name = it->path().filename().string();
            if (!IsTempName(name)) names.push_back(std::move(name));
        }
        // The overload with an error code does not throw. If the walk fails halfway, the names
        // found so far are still returned, sorted, and the error is logged.
        it.increment(error);
        if (error) break;
    }
    if (error) LogFileError("list", folder, error.message());
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Searches subfolders too and returns how many files were removed. Temporaries with this process's
// own id count as leftovers, so call it while no write of this process is under way below the
// folder.
int RemoveLeftoverTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                        error);
    if (error) return 0;
    // Gathered first and removed after the walk, so the tree does not change under the iterator.
    std::vector<fs::path> leftovers;
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (!IsTempName(name)) continue;
        // "<name>.tmp.<pid>-<counter>": a writer that still runs may yet rename its file.
        std::string rest = name.substr(name.rfind(".tmp.") + 5);
        // Parsing stops at the dash: "812-3" gives 812.
        long pid = std::strtol(rest.c_str(), nullptr, 10);
        // Signal 0 delivers nothing and only tests whether the process exists. EPERM means it
        // exists but belongs to another user, so its file is left alone.
        bool writerRuns = pid > 0 && pid != ::getpid() &&
                          (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        if (!writerRuns) leftovers.push_back(it->path());
    }
    for (const fs::path& file : leftovers) {
        std::error_code removeError;
        if (fs::remove(file, removeError)) {
            ++removed;
            Debug::Log("Files: removed " + file.string() + ", left by an interrupted write");
        } else if (removeError) {
            LogFileError("remove", file, removeError.message());
        }
    }
    return removed;
}

// Creates missing parents as well; a folder that already exists counts as success.
bool CreateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        LogFileError("create folder", folder, error.message());
        return false;
    }
    if (!fs::is_directory(folder, error)) {
        LogFileError("create folder", folder, "a file is in the way");
        return false;
    }
    return true;
}

// The fault stays in force until it is set again. FailWrite also stops MoveDamagedAside, while
// FailBeforeRename affects WriteBytes alone and leaves its temporary file behind.
void SetWriteFaultForTests(WriteFault fault) {
    gWriteFault.store(fault);
}

}  // namespace engine::Files
