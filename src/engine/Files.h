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

// nullopt if the file is missing (not logged) or cannot be read (logged).
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& file);
std::optional<std::string> ReadText(const std::filesystem::path& file);

// Writes to "<name>.tmp.<unique>" beside the target, syncs it, renames it over the target and
// syncs the folder. On failure logs, removes the temporary file and returns false; the old file
// is left as it was. The folder must exist.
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
