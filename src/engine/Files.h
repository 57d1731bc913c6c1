// File access for saves, preferences and downloaded content. Reads return nullopt instead of
// throwing; every write replaces the target atomically, so a crash mid-write leaves either the
// old file or the new one, never a torn mix.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Files {

// The folder for everything the game keeps between runs. Set once at startup; setting it
// creates the folder (failure is logged). Empty until set.
void SetPersistentDataPath(std::filesystem::path folder);
const std::filesystem::path& PersistentDataPath();

// Paths are used as given; a relative path is relative to the working directory.

// What a read is for. Each kind has a size limit far beyond any real file of that kind, so a
// huge, runaway or wrong file is refused at once with a clear error instead of stalling the start
// or filling the memory. Only a script may be a pipe or a device (read up to the limit); the
// others must be regular files.
enum class FileKind {
    Settings,     // settings.json and --settings: 4 MiB
    Save,         // the profile's save file: 16 MiB
    Preferences,  // the preference database: 64 MiB
    Script,       // an input script: 4 MiB
    Content,      // resources and other data: 64 MiB
};
// "settings file", "save file", ... for messages.
std::string_view KindName(FileKind kind);
uint64_t ReadLimit(FileKind kind);
// Tests use small limits; 0 gives the kind its own limit back.
void SetReadLimitForTests(FileKind kind, uint64_t bytes);
// "4 MiB", "1.5 KiB", "300 bytes".
std::string SizeText(uint64_t bytes);

// nullopt if the file is missing (not logged), cannot be read or is larger than the limit of its
// kind (logged, naming the file and the limit). `why`, when given, gets the reason ("no such
// file" when missing).
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& file,
                                              FileKind kind = FileKind::Content,
                                              std::string* why = nullptr);
// The same into `bytes`, whose capacity is kept (a reader of the same file again and again
// allocates nothing once it fits); false, with `bytes` empty, where ReadBytes gives nullopt.
bool ReadBytesInto(const std::filesystem::path& file, std::vector<uint8_t>& bytes,
                   FileKind kind = FileKind::Content, std::string* why = nullptr);
std::optional<std::string> ReadText(const std::filesystem::path& file,
                                    FileKind kind = FileKind::Content, std::string* why = nullptr);
// The reason when the file is larger than the limit of `kind` ("it is 3 GiB, more than the
// 4 MiB a settings file may be"); nullopt when it is not, or is missing.
std::optional<std::string> BeyondLimit(const std::filesystem::path& file, FileKind kind);

// Keeps a damaged file aside for a later look: renames it, and each companion
// "<file><suffix>" that exists (a database's journals), to "<file>.damaged", a later one to
// "<file>.damaged-2", then "-3". At most kDamagedCopies are kept: with all taken, the oldest
// (".damaged") goes and the others move down one number, so the highest number is the newest.
// A rename costs the same whatever the size of the file. Returns the file's new name; an empty
// path when there is no such file; nullopt (logged) when it could not be moved, and it must then
// not be overwritten. Writes made to fail for tests (FailWrite) make this fail too.
inline constexpr int kDamagedCopies = 3;
std::optional<std::filesystem::path> MoveDamagedAside(
    const std::filesystem::path& file, std::span<const std::string_view> companions = {});

// Writes to "<name>.tmp.<unique>" beside the target, syncs it, renames it over the target and
// syncs the folder. On failure logs, removes the temporary file and returns false; the old file
// is left as it was. The folder must exist. A write that succeeds allocates nothing.
bool WriteBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes);
bool WriteText(const std::filesystem::path& file, std::string_view text);

bool Exists(const std::filesystem::path& path);
// Removes a file (or an empty folder). False if there was nothing to remove, or on an error
// (logged).
bool Delete(const std::filesystem::path& path);
// Names of the files in `folder`, sorted; temporary files of unfinished writes are left out.
// Empty if the folder is missing or unreadable.
std::vector<std::string> List(const std::filesystem::path& folder);
// Removes the temporary files that interrupted writes left in `folder` and its sub-folders
// (those of a process that no longer runs: a write of a running one is left alone). Returns how
// many were removed; failures are logged.
int RemoveLeftoverTemporaries(const std::filesystem::path& folder);
// Creates the folder and any missing parents; true if it exists afterwards.
bool CreateFolder(const std::filesystem::path& folder);

// Makes writes fail on purpose, until set back to None.
//  FailWrite: writing the temporary file fails part way.
//  FailBeforeRename: the temporary file is written and synced, then the write is abandoned as
//  if the process had died there; the temporary file stays behind.
enum class WriteFault { None, FailWrite, FailBeforeRename };
void SetWriteFaultForTests(WriteFault fault);

}  // namespace engine::Files
