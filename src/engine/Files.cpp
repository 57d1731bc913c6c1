#include "engine/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/Log.h"

namespace engine::Files {

namespace fs = std::filesystem;

namespace {

std::atomic<WriteFault> gWriteFault{WriteFault::None};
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
        if (fd_ < 0) return true;
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

// The temporary name for a write of `target`: "<name>.tmp.<pid>-<counter>".
fs::path TempPathFor(const fs::path& target) {
    fs::path temp = target;
    temp += ".tmp." + std::to_string(::getpid()) + "-" + std::to_string(++gTempCounter);
    return temp;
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

bool SyncFolder(const fs::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.Valid() && ::fsync(fd.Get()) == 0;
}

}  // namespace

void SetPersistentDataPath(fs::path folder) {
    PersistentSlot() = std::move(folder);
    if (!PersistentSlot().empty()) CreateFolder(PersistentSlot());
}

const fs::path& PersistentDataPath() {
    return PersistentSlot();
}

std::optional<std::vector<uint8_t>> ReadBytes(const fs::path& file) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) {
        if (errno != ENOENT) LogFileError("open", file, ErrnoText(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        LogFileError("read", file, ErrnoText(errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        LogFileError("read", file, "not a regular file");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            LogFileError("read", file, ErrnoText(errno));
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

std::optional<std::string> ReadText(const fs::path& file) {
    auto bytes = ReadBytes(file);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool WriteBytes(const fs::path& file, std::span<const uint8_t> bytes) {
    const WriteFault fault = gWriteFault.load();
    const fs::path temp = TempPathFor(file);
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";

    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!fd.Valid()) {
        LogFileError("write", file, ErrnoText(errno));
        return false;
    }
    auto abandon = [&](std::string_view reason) {
        fd.Close();
        ::unlink(temp.c_str());
        LogFileError("write", file, reason);
        return false;
    };

    if (fault == WriteFault::FailWrite) {
        // Part of the data reaches the temporary file before the failure, as a full disk would.
        WriteAll(fd.Get(), bytes.data(), bytes.size() / 2);
        return abandon("simulated write failure");
    }
    if (!WriteAll(fd.Get(), bytes.data(), bytes.size())) return abandon(ErrnoText(errno));
    if (::fsync(fd.Get()) != 0) return abandon(ErrnoText(errno));
    if (!fd.Close()) {
        int error = errno;
        ::unlink(temp.c_str());
        LogFileError("write", file, ErrnoText(error));
        return false;
    }
    if (fault == WriteFault::FailBeforeRename) {
        // The process "dies" here: nothing cleans up the temporary file.
        LogFileError("write", file, "simulated crash before rename");
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        LogFileError("write", file, ErrnoText(error));
        return false;
    }
    // The new content is in place; a failed folder sync only weakens durability, so it is
    // logged but the write still counts.
    if (!SyncFolder(folder)) {
        Debug::LogWarning("Files: cannot sync folder '" + folder.string() +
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
        it.increment(error);
        if (error) break;
    }
    if (error) LogFileError("list", folder, error.message());
    std::sort(names.begin(), names.end());
    return names;
}

int RemoveLeftoverTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                        error);
    if (error) return 0;
    std::vector<fs::path> leftovers;
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (!IsTempName(name)) continue;
        // "<name>.tmp.<pid>-<counter>": a writer that still runs may yet rename its file.
        std::string rest = name.substr(name.rfind(".tmp.") + 5);
        long pid = std::strtol(rest.c_str(), nullptr, 10);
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

void SetWriteFaultForTests(WriteFault fault) {
    gWriteFault.store(fault);
}

}  // namespace engine::Files
