// Player preferences: a key-value store kept in memory and flushed to an SQLite database on
// Save(). Each key holds an int, a float or a string.
#pragma once

#include <cstdint>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefStore {
public:
    // Opens or creates the database, checks it (quick integrity check) and loads every key. A
    // file that is not a usable database, or is larger than the preference database's read
    // limit (Files::ReadLimit), is logged, moved aside to "<name>.damaged" (then
    // "<name>.damaged-2", "-3"; at most Files::kDamagedCopies, the oldest dropped) and replaced
    // by a fresh one; a database damaged inside has the rows that still read carried into the
    // fresh one. If no database can be opened at all the store still works, in memory only
    // (IsOpen() is false).
    explicit PrefStore(std::filesystem::path dbFile);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A key stored as another kind reads as the default.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;

    // Setting a key replaces whatever kind it held before.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every key changed or deleted since the last successful Save in one durable
    // transaction. On failure logs, keeps the changes pending and returns false.
    bool Save();

    bool IsOpen() const;
    const std::filesystem::path& File() const { return file_; }

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Value = std::variant<int, float, std::string>;
    enum class OpenResult { Ok, Damaged, Failed };

    OpenResult Open();
    OpenResult Load();
    // PRAGMA quick_check: true when it reports the database sound.
    bool QuickCheck();
    // Reads every row that still reads, by its rowid, from a damaged database into values_.
    size_t Salvage();
    void Close();
    // Renames the file and its journals to "<name>.damaged[-N]" (Files::MoveDamagedAside);
    // false when the database file itself could not be moved (it must then not be opened
    // afresh).
    bool MoveDamagedAside();
    // One row of the prefs table (key, kind, ivalue, fvalue, svalue) into values_; false (with
    // a warning) for a row that is not a value of ours.
    bool ReadRow(sqlite3_stmt* row);
    void MarkDirty(std::string_view key);
    template <class T>
    void Set(std::string_view key, T value);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Value, StringHash, std::equal_to<>> values_;
    // Keys to write (or delete, if no longer in values_) on the next Save.
    std::unordered_set<std::string, StringHash, std::equal_to<>> dirty_;
    // DeleteAll since the last Save: the next Save empties the table first.
    bool clearAll_ = false;
};

// The game-wide preferences, forwarding to the store set with SetStore. With no store, reads
// give the defaults and writes are dropped (with one warning until a store is set).
class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    static void SetStore(PrefStore* store);
    static PrefStore* Store();
    // Counts the stores set: a store made where a freed one stood has the same address, so
    // caches of what a store held compare this, not the pointer.
    static uint64_t StoreGeneration();

    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace engine
