/*
 * Keeps preferences as typed values in memory and writes changes to one SQLite table on request.
 * The constructor loads the table into values_, moving a damaged file aside and carrying over what
 * still reads. After that, getters and setters work on the memory under mutex_, and changes are
 * noted in dirty_ and clearAll_. Save turns those notes into one transaction and drops them after
 * the commit, so a failed Save can be tried again. The static PlayerPrefs calls go to the store
 * last given to SetStore.
 */
#include "engine/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SaveFaults.h"

namespace engine {

namespace {

// Stored in the `kind` column; values are part of the file format.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Returns null when the SQL does not compile, with the reason left in the connection for
// sqlite3_errmsg. Callers must test the result before stepping it.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's buffer need not
// outlive it.
bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
}

// The text is fetched before its size, because fetching may convert the value to UTF-8 and the
// count must be that of the converted text. NULL comes back as an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    if (text == nullptr || size <= 0) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

// A file SQLite refuses as a database, or one whose prefs table is not ours.
bool IsDamage(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT. SQLITE_BUSY is not in the list, so a locked file is not treated
    // as damaged.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
           primary == SQLITE_MISMATCH;
}

// The primary key on a TEXT column lets Save's INSERT OR REPLACE overwrite a row, and creates the
// index sqlite_autoindex_prefs_1 that Salvage reads.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
    "ivalue INTEGER, fvalue REAL, svalue TEXT)";

}  // namespace

// Ends with db_ open and the table loaded, or with db_ null and the store working from memory.
// Damaged with db_ still set allows a salvage, Damaged with db_ closed means a fresh start, and a
// first Open that gives Failed leaves the file in place.
PrefStore::PrefStore(std::filesystem::path dbFile) : file_(std::move(dbFile)) {
    // A database far beyond any real size would take long to check and load, and is no store of
    // ours: it is kept aside like a damaged one and the store starts afresh.
    if (std::optional<std::string> why = Files::BeyondLimit(file_, Files::FileKind::Preferences)) {
        Debug::LogError("PrefStore: '" + file_.string() + "' is refused: " + *why +
                        "; moving it aside and starting with no preferences");
        if (!MoveDamagedAside()) {
            Debug::LogError("PrefStore: no database at '" + file_.string() +
                            "'; preferences are kept in memory only");
            return;
        }
    }
    OpenResult result = Open();
    if (result == OpenResult::Damaged && db_ != nullptr) {
        // The file opens but is damaged inside: keep what still reads.
        values_.clear();
        // The map was emptied because Load may have filled part of it before meeting the damage.
        // Salvage reads through the damaged connection, so it must run before Close.
        const size_t kept = Salvage();
        Debug::LogError("PrefStore: '" + file_.string() + "' is damaged; moving it aside and " +
                        "carrying the " + std::to_string(kept) +
                        " preferences that still read into a fresh database");
        Close();
        if (MoveDamagedAside()) {
            // Load adds rows without clearing values_, so the salvaged entries survive this second
            // Open of a new, empty table.
            result = Open();
            if (result == OpenResult::Ok && !values_.empty()) {
                for (const auto& [key, value] : values_)
                    dirty_.insert(key);
                if (!Save()) result = OpenResult::Failed;
            }
        } else {
            result = OpenResult::Failed;  // never open the damaged file as the fresh one
        }
        // values_ is kept here, so the salvaged preferences still serve this run from memory.
        if (result != OpenResult::Ok) {
            Close();
            Debug::LogError("PrefStore: no database at '" + file_.string() +
                            "'; preferences are kept in memory only");
        }
        return;
    }
    if (result == OpenResult::Damaged) {
        Debug::LogError("PrefStore: '" + file_.string() +
                        "' is damaged; moving it aside and starting with no preferences");
        Close();
        values_.clear();
        result = MoveDamagedAside() ? Open() : OpenResult::Failed;
    }
    if (result != OpenResult::Ok) {
        Close();
        values_.clear();
        dirty_.clear();
        Debug::LogError("PrefStore: no database at '" + file_.string() +
                        "'; preferences are kept in memory only");
    }
}

// Closes without saving: changes since the last successful Save are lost.
PrefStore::~PrefStore() {
    Close();
}

// A failure up to the table setup closes db_ again. Damage found by QuickCheck or Load leaves it
// open, which is what lets the constructor salvage.
PrefStore::OpenResult PrefStore::Open() {
    int code =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and the handle holds the
        // message. The text is therefore read before Close releases it.
        Debug::LogError("PrefStore: cannot open '" + file_.string() +
                        "': " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)));
        Close();
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another process holding the file briefly (a backup tool, say) is waited for.
    sqlite3_busy_timeout(db_, 1000);
    // FULL: a committed Save is on disk before Save returns.
    if (!Exec(db_, "PRAGMA synchronous=FULL") || !Exec(db_, kCreateTable)) {
        code = sqlite3_errcode(db_);
        Debug::LogError("PrefStore: cannot set up '" + file_.string() +
                        "': " + sqlite3_errmsg(db_));
        // Not a database at all: nothing in it can be read.
        Close();
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    }
    // Damage in pages that reading the table does not touch (an index, free pages) is found
    // here rather than by a later write.
    if (!QuickCheck()) return OpenResult::Damaged;
    return Load();
}

// False means damage. A check that could not run for another reason, such as a lock, gives true
// and leaves the verdict to Load.
bool PrefStore::QuickCheck() {
    Statement check = Prepare(db_, "PRAGMA quick_check");
    if (!check) {
        Debug::LogError("PrefStore: cannot check '" + file_.string() +
                        "': " + sqlite3_errmsg(db_));
        return !IsDamage(sqlite3_errcode(db_));
    }
    int code = sqlite3_step(check.get());
    if (code == SQLITE_ROW && ColumnText(check.get(), 0) == "ok") return true;
    if (code == SQLITE_ROW) {
        Debug::LogError("PrefStore: the integrity check of '" + file_.string() +
                        "' failed: " + ColumnText(check.get(), 0));
        return false;
    }
    Debug::LogError("PrefStore: cannot check '" + file_.string() + "': " + sqlite3_errmsg(db_));
    return !IsDamage(code);
}

size_t PrefStore::Salvage() {
    // Rowids from every way in that still works: the table forwards and backwards up to the
    // damage, and the key index. Each row is then read on its own, so one damaged page loses
    // only its own rows.
    std::vector<sqlite3_int64> rowids;
    // With rowids 1 to 10 and damage at 5, the forward scan may stop after 4 and the backward one
    // after 6. A scan that cannot be prepared is passed over.
    for (const char* sql :
         {"SELECT rowid FROM prefs ORDER BY rowid", "SELECT rowid FROM prefs ORDER BY rowid DESC",
          "SELECT rowid FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key"}) {
        Statement scan = Prepare(db_, sql);
        while (scan && sqlite3_step(scan.get()) == SQLITE_ROW)
            rowids.push_back(sqlite3_column_int64(scan.get(), 0));
    }
    std::sort(rowids.begin(), rowids.end());
    rowids.erase(std::unique(rowids.begin(), rowids.end()), rowids.end());
    Statement select =
        Prepare(db_, "SELECT key, kind, ivalue, fvalue, svalue FROM prefs WHERE rowid = ?");
    if (!select) return 0;
    for (sqlite3_int64 rowid : rowids) {
        // SQLite refuses to bind to a statement that is still being stepped, so the reset comes
        // first. It also lets the loop go on after a row that failed to read.
        sqlite3_reset(select.get());
        if (sqlite3_bind_int64(select.get(), 1, rowid) != SQLITE_OK) continue;
        if (sqlite3_step(select.get()) == SQLITE_ROW) ReadRow(select.get());
    }
    return values_.size();
}

// Expects the columns in the order key, kind, ivalue, fvalue, svalue. False means the row was
// skipped with a warning; both callers carry on with the next row.
bool PrefStore::ReadRow(sqlite3_stmt* row) {
    std::string key = ColumnText(row, 0);
    int kind = sqlite3_column_int(row, 1);
    if (kind == static_cast<int>(Kind::Int)) {
        sqlite3_int64 v = sqlite3_column_int64(row, 2);
        // The column holds 64 bits, the value 32: 3000000000 is above 2147483647, so that row is
        // skipped rather than cut to another number.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            Debug::LogWarning("PrefStore: skipping '" + key + "': integer out of range");
            return false;
        }
        values_[std::move(key)] = static_cast<int>(v);
    } else if (kind == static_cast<int>(Kind::Float)) {
        // SQLite stores NaN as NULL.
        float v = sqlite3_column_type(row, 3) == SQLITE_NULL
                      ? std::numeric_limits<float>::quiet_NaN()
                      : static_cast<float>(sqlite3_column_double(row, 3));
        values_[std::move(key)] = v;
    } else if (kind == static_cast<int>(Kind::String)) {
        values_[std::move(key)] = ColumnText(row, 4);
    } else {
        Debug::LogWarning("PrefStore: skipping '" + key + "': unknown kind " +
                          std::to_string(kind));
        return false;
    }
    return true;
}

PrefStore::OpenResult PrefStore::Load() {
    Statement select = Prepare(db_, "SELECT key, kind, ivalue, fvalue, svalue FROM prefs");
    // If the statement does not compile, the loop is skipped and this code decides the result. A
    // prefs table lacking one of the columns gives SQLITE_ERROR, which IsDamage counts as damage.
    int code = select ? SQLITE_OK : sqlite3_errcode(db_);
    while (select && (code = sqlite3_step(select.get())) == SQLITE_ROW)
        ReadRow(select.get());
    if (code != SQLITE_DONE) {
        Debug::LogError("PrefStore: cannot read '" + file_.string() + "': " + sqlite3_errmsg(db_));
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    }
    return OpenResult::Ok;
}

// Can be called repeatedly, since db_ is null afterwards; IsOpen and Save read a null db_ as
// having no database.
void PrefStore::Close() {
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PrefStore::MoveDamagedAside() {
    // A journal left beside the damaged file belongs to it, not to the fresh database, and goes
    // with it under the same number.
    constexpr std::string_view kJournals[] = {"-journal", "-wal", "-shm"};
    return Files::MoveDamagedAside(file_, kJournals).has_value();
}

bool PrefStore::IsOpen() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

// The stored type must match, with no conversion: after SetFloat("a", 1.5f), GetInt("a", 7) gives
// 7. The other getters do the same.
int PrefStore::GetInt(std::string_view key, int def) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    }
    return std::string(def);
}

// The caller holds mutex_. Looking first avoids building a string for a key already marked.
void PrefStore::MarkDirty(std::string_view key) {
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

// Replaces value and type alike, so a key can change from int to string. The key is marked even if
// the value is the same as before.
template <class T>
void PrefStore::Set(std::string_view key, T value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    MarkDirty(key);
}

void PrefStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PrefStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PrefStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool PrefStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

// A key in dirty_ with no entry in values_ is how Save recognises a deletion.
void PrefStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    MarkDirty(key);
}

// Earlier marks can go, since clearAll_ makes Save empty the table first. DeleteAll, SetInt("a",
// 1) and Save leave just the row for "a".
void PrefStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

// With nothing pending this is true even without a database. The lock is held throughout, so no
// change can slip in between the writing and the clearing of dirty_.
bool PrefStore::Save() {
    std::lock_guard lock(mutex_);
    if (!clearAll_ && dirty_.empty()) return true;
    // Each failure is also reported to the host, which tells of it when the run ends.
    if (db_ == nullptr) {
        Debug::LogError("PrefStore: cannot save to '" + file_.string() + "': no database");
        SaveFaults::Failed("preferences", "no database at " + file_.string());
        return false;
    }
    // The message is copied before ROLLBACK can replace it. Autocommit is off only inside a
    // transaction, so no rollback is sent when BEGIN failed or SQLite already rolled back.
    auto fail = [&](std::string_view step) {
        std::string reason = std::string(step) + ": " + sqlite3_errmsg(db_);
        Debug::LogError("PrefStore: cannot save to '" + file_.string() + "' (" + reason + ")");
        SaveFaults::Failed("preferences", reason);
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        return false;
    };
    // IMMEDIATE takes the write lock now, so a competing writer shows up here and not halfway
    // through the changes.
    if (!Exec(db_, "BEGIN IMMEDIATE")) return fail("begin");
    if (clearAll_ && !Exec(db_, "DELETE FROM prefs")) return fail("delete all");

    Statement upsert = Prepare(
        db_, "INSERT OR REPLACE INTO prefs(key, kind, ivalue, fvalue, svalue) VALUES(?,?,?,?,?)");
    Statement erase = Prepare(db_, "DELETE FROM prefs WHERE key = ?");
    if (!upsert || !erase) return fail("prepare");

    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        sqlite3_stmt* statement = it == values_.end() ? erase.get() : upsert.get();
        sqlite3_reset(statement);
        // A reset keeps the bound values. Without this, a Float 1.5 written after an Int 5 would
        // carry 5 in ivalue; cleared parameters are NULL.
        sqlite3_clear_bindings(statement);
        bool bound = BindText(statement, 1, key);
        if (it != values_.end()) {
            const Value& value = it->second;
            if (const int* i = std::get_if<int>(&value)) {
                bound = bound &&
                        sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Int)) == SQLITE_OK &&
                        sqlite3_bind_int(statement, 3, *i) == SQLITE_OK;
            } else if (const float* f = std::get_if<float>(&value)) {
                bound =
                    bound &&
                    sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Float)) == SQLITE_OK &&
                    sqlite3_bind_double(statement, 4, static_cast<double>(*f)) == SQLITE_OK;
            } else {
                bound =
                    bound &&
                    sqlite3_bind_int(statement, 2, static_cast<int>(Kind::String)) == SQLITE_OK &&
                    BindText(statement, 5, std::get<std::string>(value));
            }
        }
        if (!bound) return fail("bind");
        // An erase that matches no row also ends in SQLITE_DONE, as for a key set and deleted
        // between two saves.
        if (sqlite3_step(statement) != SQLITE_DONE) return fail("write");
    }
    upsert.reset();
    erase.reset();
    // A COMMIT that fails can leave the transaction open; fail then rolls it back and the marks
    // stay for the next Save.
    if (!Exec(db_, "COMMIT")) return fail("commit");
    dirty_.clear();
    clearAll_ = false;
    SaveFaults::Succeeded("preferences");
    return true;
}

// ---- PlayerPrefs ----

namespace {

// Not owned. A call loads the pointer once and keeps using it, so a replaced store must outlive
// the calls already under way.
std::atomic<PrefStore*> gStore{nullptr};
std::atomic<bool> gWarnedNoStore{false};
std::atomic<uint64_t> gStoreGeneration{0};

// exchange returns the old flag, so just the first of several threads logs. SetStore arms the
// warning again.
void WarnDroppedWrite() {
    if (!gWarnedNoStore.exchange(true)) {
        Debug::LogWarning("PlayerPrefs: no store set; preference changes are dropped");
    }
}

}  // namespace

// The generation rises last, so code that sees the new number also sees the new store. Null
// detaches the store: reads then give the defaults and writes are dropped.
void PlayerPrefs::SetStore(PrefStore* store) {
    gStore.store(store);
    gWarnedNoStore.store(false);
    gStoreGeneration.fetch_add(1);
}

uint64_t PlayerPrefs::StoreGeneration() {
    return gStoreGeneration.load();
}

PrefStore* PlayerPrefs::Store() {
    return gStore.load();
}

int PlayerPrefs::GetInt(std::string_view key, int def) {
    PrefStore* store = gStore.load();
    return store ? store->GetInt(key, def) : def;
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
    PrefStore* store = gStore.load();
    return store ? store->GetFloat(key, def) : def;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    PrefStore* store = gStore.load();
    return store ? store->GetString(key, def) : std::string(def);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (PrefStore* store = gStore.load()) return store->SetInt(key, value);
    WarnDroppedWrite();
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (PrefStore* store = gStore.load()) return store->SetFloat(key, value);
    WarnDroppedWrite();
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (PrefStore* store = gStore.load()) return store->SetString(key, value);
    WarnDroppedWrite();
}

bool PlayerPrefs::HasKey(std::string_view key) {
    PrefStore* store = gStore.load();
    return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (PrefStore* store = gStore.load()) return store->DeleteKey(key);
    WarnDroppedWrite();
}

void PlayerPrefs::DeleteAll() {
    if (PrefStore* store = gStore.load()) return store->DeleteAll();
    WarnDroppedWrite();
}

// Without a store this is false even when nothing was changed, unlike PrefStore::Save with nothing
// pending.
bool PlayerPrefs::Save() {
    if (PrefStore* store = gStore.load()) return store->Save();
    WarnDroppedWrite();
    return false;
}

}  // namespace engine
