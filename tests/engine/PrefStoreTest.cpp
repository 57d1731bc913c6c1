/*
 * Runs PrefStore and the static PlayerPrefs front against real SQLite files in a temporary folder.
 * The usual path is to change values through one store, call Save, then open a second PrefStore on
 * the same path, because only a reopened store shows what reached the file. Log captures are
 * created before the store under test, since loading and repair report while the constructor runs.
 * DamagedInsideTest builds on the common fixture with a large saved database whose pages can be
 * found and broken, and PlayerPrefsTest detaches the shared store after each test.
 */
#include "engine/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs SQL on the file through a connection of its own, as another process would.
bool RunSql(const fs::path& file, const char* sql) {
    // sqlite3_open can hand back a handle even when it fails, so the close below runs on both
    // paths; closing a null handle does nothing. The && keeps the SQL from running on a connection
    // that did not open.
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// GoogleTest builds a new fixture for every test, so no test sees another's database.
class PrefStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return folder / "prefs.db"; }

    // As a fixture member it outlives the stores in a test body, which therefore close their files
    // before the folder object is destroyed.
    testing::TempFolder folder;
};

TEST_F(PrefStoreTest, ValuesSurviveReopen) {
    // The explicit length of 3 matters: built from the pointer alone, the string would stop at the
    // zero and hold just "a".
    const std::string withZero("a\0b", 3);
    {
        // The inner scope closes this store first, so the one opened below can get its values only
        // from the file.
        PrefStore store(File());
        ASSERT_TRUE(store.IsOpen());
        store.SetInt("coins", 1250);
        store.SetInt("lowest", std::numeric_limits<int>::min());
        store.SetInt("highest", std::numeric_limits<int>::max());
        store.SetFloat("volume", 0.35f);
        store.SetFloat("far", std::numeric_limits<float>::infinity());
        store.SetFloat("unset", std::numeric_limits<float>::quiet_NaN());
        store.SetString("name", "Runner ☂");
        store.SetString("binary", withZero);
        store.SetString("", "empty key");
        // Keys and values are data, never SQL.
        store.SetString("it's'; DROP TABLE prefs; --", "x'); DELETE FROM prefs; --");
        ASSERT_TRUE(store.Save());
    }
    // Started before the reopening, so the empty check at the end covers everything the
    // constructor logs while loading these values.
    LogCapture capture;
    PrefStore store(File());
    EXPECT_EQ(store.GetInt("coins"), 1250);
    EXPECT_EQ(store.GetInt("lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("highest"), std::numeric_limits<int>::max());
    // Compared exactly, without a tolerance: a round trip that lost digits of the float would fail
    // here.
    EXPECT_EQ(store.GetFloat("volume"), 0.35f);
    EXPECT_EQ(store.GetFloat("far"), std::numeric_limits<float>::infinity());
    // NaN is unequal even to itself, so an EXPECT_EQ could never pass.
    EXPECT_TRUE(std::isnan(store.GetFloat("unset")));
    EXPECT_EQ(store.GetString("name"), "Runner ☂");
    EXPECT_EQ(store.GetString("binary"), withZero);
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_EQ(store.GetString("it's'; DROP TABLE prefs; --"), "x'); DELETE FROM prefs; --");
    EXPECT_TRUE(capture.lines.empty());
}

TEST_F(PrefStoreTest, AKeyHoldsOneKind) {
    PrefStore store(File());
    store.SetInt("i", 7);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");

    // One row states what all three getters return for a key. To a getter, a key of another kind
    // looks just like the "missing" one.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Each read of another kind gives the default passed in (-1, -1, "def").
    const Case cases[] = {
        {"i", 7, -1.0f, "def"},
        {"f", -1, 2.5f, "def"},
        {"s", -1, -1.0f, "text"},
        {"missing", -1, -1.0f, "def"},
    };
    auto check = [&](const PrefStore& s) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(s.GetInt(c.key, -1), c.asInt);
            EXPECT_EQ(s.GetFloat(c.key, -1.0f), c.asFloat);
            EXPECT_EQ(s.GetString(c.key, "def"), c.asString);
        }
    };
    check(store);
    ASSERT_TRUE(store.Save());
    // The temporary store lives until the end of this statement, so check reads it while it is
    // open. It also opens the file while the first store still has it open.
    check(PrefStore(File()));

    // Setting another kind replaces the old one, in memory and in the file.
    store.SetString("i", "now text");
    // "i" held 7 until now. Getting -1 shows that the old int is gone and not merely hidden behind
    // the new string.
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetString("i"), "now text");
    ASSERT_TRUE(store.Save());
    PrefStore reopened(File());
    EXPECT_EQ(reopened.GetInt("i", -1), -1);
    EXPECT_EQ(reopened.GetString("i"), "now text");
}

TEST_F(PrefStoreTest, DeletionsSurviveReopen) {
    {
        PrefStore store(File());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Save());
        // "b" is already in the file, so the next Save has to remove a row, not just forget a
        // pending change.
        store.DeleteKey("b");
        // Deleting a key that does not exist must not make the following Save fail.
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Save());
    }
    {
        PrefStore store(File());
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("c"));
        // Order counts here: the wipe and the later set are saved together, and applying them the
        // other way round would lose "after".
        store.DeleteAll();
        store.SetInt("after", 9);  // set after DeleteAll, so kept
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Save());
    }
    PrefStore store(File());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("after"), 9);
}

TEST_F(PrefStoreTest, ChangesWithoutSaveAreNotInTheFile) {
    {
        PrefStore store(File());
        store.SetInt("kept", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("kept", 2);
        store.SetInt("unsaved", 5);
        // Four changes are pending when the scope ends: two sets, this wipe and one more set.
        // Finding kept = 1 afterwards shows that destroying a store does not save it.
        store.DeleteAll();
        store.SetInt("also unsaved", 6);
    }
    PrefStore store(File());
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_FALSE(store.HasKey("unsaved"));
    EXPECT_FALSE(store.HasKey("also unsaved"));
}

TEST_F(PrefStoreTest, SavedValuesSurviveAKilledProcess) {
    {
        // Closed before the fork below, because an SQLite connection must not be carried into a
        // child process.
        PrefStore store(File());
        store.SetInt("before", 1);
        ASSERT_TRUE(store.Save());
    }
    // Both ways a process can vanish: killed outright, or exiting with no cleanup at all.
    for (bool bySignal : {true, false}) {
        // Both passes use the same file. The second finds "before" already deleted and coins at
        // 111, so reading 222 proves that the second child's own save arrived.
        SCOPED_TRACE(bySignal ? "SIGKILL" : "_exit");
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must leave through a signal or _exit. Returning from the test body would let a
        // second copy of the test program run on through the remaining tests.
        if (child == 0) {
            PrefStore store(File());
            store.SetInt("coins", bySignal ? 111 : 222);
            store.SetString("character", "kid");
            store.DeleteKey("before");
            // Code 3 makes a failed save visible to the parent in both passes: it is neither death
            // by signal nor exit status 0.
            if (!store.Save()) ::_exit(3);
            store.SetInt("unsaved", 1);
            // SIGKILL cannot be caught, so neither the store's destructor nor any exit handler
            // runs. The _exit below is reached just in the other pass and skips them too.
            if (bySignal) ::kill(::getpid(), SIGKILL);
            ::_exit(0);
        }
        int status = 0;
        // Once waitpid returns the child is gone along with its file locks, so the parent's store
        // opens what a dead process left behind.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (bySignal) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGKILL);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        LogCapture capture;
        PrefStore store(File());
        EXPECT_TRUE(store.IsOpen());
        EXPECT_EQ(store.GetInt("coins"), bySignal ? 111 : 222);
        EXPECT_EQ(store.GetString("character"), "kid");
        EXPECT_FALSE(store.HasKey("before"));
        EXPECT_FALSE(store.HasKey("unsaved"));
        EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    }
}

TEST_F(PrefStoreTest, ADamagedFileIsMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        std::string garbage;  // written as the file, unless sql is set
        const char* sql;
    };
    // The three damages differ in depth: no SQLite signature at all, a right signature with
    // nonsense behind it, and a sound database whose prefs table has the wrong columns. The length
    // 16 keeps the zero byte that ends the signature.
    const Case cases[] = {
        {"text", "this is not a database at all, just some words", nullptr},
        {"header then garbage", std::string("SQLite format 3\0", 16) + std::string(4000, '\x5a'),
         nullptr},
        {"someone else's prefs table", "", "CREATE TABLE prefs(name TEXT, data BLOB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps the moved file's name at plain "prefs.db.damaged"; in a
        // shared folder later cases would get numbered names.
        testing::TempFolder caseFolder;
        const fs::path file = caseFolder / "prefs.db";
        if (c.sql != nullptr) {
            ASSERT_TRUE(RunSql(file, c.sql));
        } else {
            ASSERT_TRUE(Files::WriteText(file, c.garbage));
        }
        // Read before the store opens the file, so the comparison below shows that the copy set
        // aside is unchanged byte for byte.
        const auto original = Files::ReadBytes(file);
        {
            LogCapture capture;
            PrefStore store(file);
            EXPECT_TRUE(capture.Contains("damaged"));
            EXPECT_TRUE(store.IsOpen());
            EXPECT_FALSE(store.HasKey("anything"));
            EXPECT_EQ(Files::ReadBytes(caseFolder / "prefs.db.damaged"), original);

            store.SetInt("fresh", 42);
            EXPECT_TRUE(store.Save());
        }
        // A second opening without any log line shows that the replacement is a sound database and
        // that the damage is not reported again.
        LogCapture capture;
        PrefStore store(file);
        EXPECT_EQ(store.GetInt("fresh"), 42);
        EXPECT_TRUE(capture.lines.empty());
    }
}

TEST_F(PrefStoreTest, EachDamageKeepsItsOwnNumberedCopy) {
    std::vector<std::vector<uint8_t>> originals;
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Files::WriteText(File(), "damaged file number " + std::to_string(i)));
        // Each pass overwrites the good database left by the pass before, so every opening meets
        // new damage. The bytes are noted before the store moves them.
        originals.push_back(*Files::ReadBytes(File()));
        LogCapture capture;
        PrefStore store(File());
        EXPECT_TRUE(store.IsOpen());
        store.SetInt("run", i);
        ASSERT_TRUE(store.Save());
    }
    // The first copy has no number and the next ones count from 2.
    EXPECT_EQ(Files::ReadBytes(folder / "prefs.db.damaged"), originals[0]);
    EXPECT_EQ(Files::ReadBytes(folder / "prefs.db.damaged-2"), originals[1]);
    EXPECT_EQ(Files::ReadBytes(folder / "prefs.db.damaged-3"), originals[2]);
    PrefStore store(File());
    EXPECT_EQ(store.GetInt("run"), 3);
}

TEST_F(PrefStoreTest, OnlyTheNewestThreeDamagedFilesAreKept) {
    // Five damages compete for three names. Files 1 and 2 are dropped, and 3, 4 and 5 end up under
    // the plain name, -2 and -3, so the highest number is the newest copy.
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Files::WriteText(File(), "damaged file number " + std::to_string(i)));
        LogCapture capture;
        PrefStore store(File());
        EXPECT_TRUE(store.IsOpen());
    }
    EXPECT_EQ(Files::ReadText(folder / "prefs.db.damaged"), "damaged file number 3");
    EXPECT_EQ(Files::ReadText(folder / "prefs.db.damaged-2"), "damaged file number 4");
    EXPECT_EQ(Files::ReadText(folder / "prefs.db.damaged-3"), "damaged file number 5");
    EXPECT_FALSE(Files::Exists(folder / "prefs.db.damaged-4"));
    EXPECT_FALSE(Files::Exists(folder / "prefs.db.damaged-5"));
}

TEST_F(PrefStoreTest, ADatabaseFarBeyondAnyRealSizeIsKeptAsideAndTheStoreStartsAfresh) {
    {
        PrefStore store(File());
        // 200 values of 200 characters are 40,000 bytes before any keys or page overhead, well
        // above the 16,384 byte limit set below.
        for (int i = 0; i < 200; ++i)
            store.SetString("key" + std::to_string(i), std::string(200, 'v'));
        ASSERT_TRUE(store.Save());
    }
    const auto original = Files::ReadBytes(File());
    ASSERT_TRUE(original.has_value());
    ASSERT_GT(original->size(), 16384u);
    // The limit is global to the process. The destructor resets it even when an ASSERT leaves the
    // test early, so later tests do not run under the small limit.
    struct LimitBack {
        ~LimitBack() { Files::SetReadLimitForTests(Files::FileKind::Preferences, 0); }
    } limitBack;
    // Room for a fresh store of a few keys, not for the one above.
    Files::SetReadLimitForTests(Files::FileKind::Preferences, 16384);
    {
        LogCapture capture;
        PrefStore store(File());
        EXPECT_TRUE(store.IsOpen());
        EXPECT_FALSE(store.HasKey("key0"));
        // 16384 / 1024 = 16, hence the 16 KiB in the message.
        EXPECT_TRUE(capture.Contains("more than the 16 KiB a preference database may be"));
        EXPECT_TRUE(capture.Contains(File().string()));
        EXPECT_EQ(Files::ReadBytes(folder / "prefs.db.damaged"), original);
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
    }
    // The small limit still applies here, as limitBack lives to the end of the test, so the fresh
    // database is shown to fit within it.
    PrefStore store(File());
    EXPECT_EQ(store.GetInt("fresh"), 1);
}

// A database of many rows whose keys and values can be found in the file's pages.
class DamagedInsideTest : public PrefStoreTest {
protected:
    static constexpr int kRows = 2000;
    // Five padded digits give all keys the same length, so no key is the beginning of another and
    // a search for one cannot hit a different row.
    static std::string Key(int i) {
        char text[16];
        std::snprintf(text, sizeof text, "key-%05d", i);
        return text;
    }
    // For 1000 this gives "VALUE-01000-" and 40 v's. Dropping "key-" is deliberate: a search for
    // the value then finds the table row alone, while a search for the key finds the index entry
    // as well.
    static std::string Value(int i) {
        return "VALUE-" + Key(i).substr(4) + "-" + std::string(40, 'v');
    }
    void SetUp() override {
        PrefStore store(File());
        for (int i = 0; i < kRows; ++i)
            store.SetString(Key(i), Value(i));
        ASSERT_TRUE(store.Save());
    }
    // The file's page size and its pages holding `needle`.
    std::vector<size_t> PagesWith(const std::string& needle, size_t& pageSize) const {
        const std::vector<uint8_t> bytes = *Files::ReadBytes(File());
        // The SQLite header keeps the page size at offset 16, high byte first: bytes 0x10 and 0x00
        // give 16 * 256 + 0 = 4096. The value 1 stands for 65536, which two bytes cannot hold.
        pageSize = static_cast<size_t>(bytes[16]) << 8 | bytes[17];
        if (pageSize == 1) pageSize = 65536;
        std::vector<size_t> pages;
        const std::string text(bytes.begin(), bytes.end());
        // Dividing a match's offset by the page size gives a page number counted from 0. A page is
        // listed once per match, so it can appear more than once.
        for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
            pages.push_back(at / pageSize);
        return pages;
    }
    // Overwrites the page's b-tree header, so SQLite no longer reads the page.
    void Trample(size_t page, size_t pageSize) const {
        ASSERT_GT(page, 0u);  // never the file header
        // Opening for both reading and writing keeps the contents; out alone would empty the file.
        // The stream closes on return, before a store opens the file.
        std::fstream file(File(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(page * pageSize));
        // Twelve bytes cover the longer of SQLite's two b-tree page headers, 12 bytes on inner
        // pages and 8 on leaves.
        const std::string junk(12, '\xee');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
        ASSERT_TRUE(file.good());
    }
    // A row counts only when its value matches in full, so a key restored with wrong text is not
    // taken for a survivor.
    size_t Count(const PrefStore& store) const {
        size_t n = 0;
        for (int i = 0; i < kRows; ++i)
            n += store.GetString(Key(i)) == Value(i) ? 1 : 0;
        return n;
    }
};

TEST_F(DamagedInsideTest, RowsThatStillReadAreCarriedIntoAFreshDatabase) {
    size_t pageSize = 0;
    // The middle row is chosen so that the lost page holds neither the first nor the last key,
    // which are both expected to survive.
    const std::vector<size_t> pages = PagesWith(Value(kRows / 2), pageSize);
    ASSERT_EQ(pages.size(), 1u);  // one table page holds the middle row
    Trample(pages[0], pageSize);
    const auto damaged = Files::ReadBytes(File());
    {
        LogCapture capture;
        PrefStore store(File());
        EXPECT_TRUE(capture.Contains("damaged"));
        EXPECT_TRUE(store.IsOpen());
        EXPECT_FALSE(store.HasKey(Key(kRows / 2)));  // its page is gone
        EXPECT_EQ(store.GetString(Key(0)), Value(0));
        EXPECT_EQ(store.GetString(Key(kRows - 1)), Value(kRows - 1));
        // 2000 * 9 / 10 = 1800, so more than 1800 rows must come through. The upper bound below
        // proves that the trampled page really cost some.
        EXPECT_GT(Count(store), kRows * 9 / 10u);
        EXPECT_LT(Count(store), static_cast<size_t>(kRows));
    }
    EXPECT_EQ(Files::ReadBytes(folder / "prefs.db.damaged"), damaged);
    LogCapture capture;
    PrefStore store(File());  // the fresh database is sound and holds what was carried over
    EXPECT_TRUE(capture.lines.empty());
    EXPECT_GT(Count(store), kRows * 9 / 10u);
    EXPECT_EQ(store.GetString(Key(kRows - 1)), Value(kRows - 1));
}

TEST_F(DamagedInsideTest, DamageReadingDoesNotTouchIsFoundByTheIntegrityCheck) {
    size_t pageSize = 0;
    const std::vector<size_t> table = PagesWith(Value(kRows / 2), pageSize);
    size_t indexPage = 0;
    // The key's text sits in the table row and in the index on key, so the page that is not the
    // row's table page is the index page. Zero means none was found, and the assertion below stops
    // the test then.
    for (size_t page : PagesWith(Key(kRows / 2), pageSize))
        if (page != table.at(0)) indexPage = page;
    ASSERT_NE(indexPage, 0u);
    Trample(indexPage, pageSize);
    // Reading the whole table does not notice the damaged index.
    ASSERT_TRUE(RunSql(File(), "SELECT key, kind, ivalue, fvalue, svalue FROM prefs"));
    {
        LogCapture capture;
        PrefStore store(File());
        EXPECT_TRUE(capture.Contains("integrity check"));
        EXPECT_TRUE(store.IsOpen());
        // Only the index was broken, so unlike in the test above all 2000 rows are carried over.
        EXPECT_EQ(Count(store), static_cast<size_t>(kRows));
        store.SetString("after", "written");
        EXPECT_TRUE(store.Save());
    }
    EXPECT_TRUE(Files::Exists(folder / "prefs.db.damaged"));
    LogCapture capture;
    PrefStore store(File());
    EXPECT_TRUE(capture.lines.empty());
    EXPECT_EQ(Count(store), static_cast<size_t>(kRows));
    EXPECT_EQ(store.GetString("after"), "written");
}

TEST_F(PrefStoreTest, WithoutADatabaseTheStoreWorksInMemory) {
    LogCapture capture;
    // SQLite creates a missing file but not a missing folder, so this open must fail.
    PrefStore store(folder / "missing folder" / "prefs.db");
    EXPECT_FALSE(store.IsOpen());
    EXPECT_GE(capture.Count(LogLevel::Error), 1u);
    // A file that cannot be opened is not treated as damaged, so nothing is set aside.
    EXPECT_FALSE(Files::Exists(folder / "missing folder" / "prefs.db.damaged"));

    store.SetInt("coins", 5);
    EXPECT_EQ(store.GetInt("coins"), 5);
    // Drops the messages from opening, so the count below belongs to the failed Save alone.
    capture.Clear();
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(PrefStoreTest, AFailedSaveKeepsChangesForTheNextOne) {
    PrefStore store(File());
    store.SetInt("keep", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("pending", 2);
    // One set and one deletion are now pending, and the later Save must still carry out both.
    store.DeleteKey("keep");

    // Another connection takes the table away, so the save cannot write.
    ASSERT_TRUE(RunSql(File(), "ALTER TABLE prefs RENAME TO elsewhere"));
    {
        LogCapture capture;
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    }
    // Succeeds only if the failed save left no transaction open, as its lock would keep this
    // connection from altering the table.
    ASSERT_TRUE(RunSql(File(), "ALTER TABLE elsewhere RENAME TO prefs"));
    EXPECT_TRUE(store.Save());

    PrefStore reopened(File());
    EXPECT_EQ(reopened.GetInt("pending"), 2);
    EXPECT_FALSE(reopened.HasKey("keep"));
}

TEST_F(PrefStoreTest, RowsOfUnknownKindAreSkipped) {
    {
        PrefStore store(File());
        store.SetInt("good", 1);
        ASSERT_TRUE(store.Save());
    }
    // The first row has a kind the store does not know. The second has 99999999999, beyond the
    // 2147483647 an int can hold, and must be skipped rather than cut down to fit.
    ASSERT_TRUE(RunSql(File(),
                       "INSERT INTO prefs(key, kind, ivalue) VALUES('odd', 9, 1);"
                       "INSERT INTO prefs(key, kind, ivalue) VALUES('huge', 0, 99999999999)"));
    LogCapture capture;
    PrefStore store(File());
    EXPECT_EQ(store.GetInt("good"), 1);
    EXPECT_FALSE(store.HasKey("odd"));
    EXPECT_FALSE(store.HasKey("huge"));
    // One warning for each bad row; the good row next to them still loads.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

class PlayerPrefsTest : public PrefStoreTest {
protected:
    // PlayerPrefs keeps a bare pointer to a store local to the test body, so it must be dropped
    // before another test can reach the destroyed object.
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }
};

TEST_F(PlayerPrefsTest, ForwardsToTheCurrentStore) {
    PrefStore store(File());
    PlayerPrefs::SetStore(&store);
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 1.5f);
    PlayerPrefs::SetString("s", "str");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    EXPECT_TRUE(PlayerPrefs::Save());

    // Asking the store directly shows that the static calls changed this very object and not a
    // copy of their own.
    EXPECT_EQ(store.GetInt("i"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "str");
    EXPECT_TRUE(PlayerPrefs::HasKey("s"));
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PrefStore(File()).GetString("s"), "str");

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(store.HasKey("i"));
}

TEST_F(PlayerPrefsTest, WithoutAStoreReadsGiveDefaultsAndWritesWarnOnce) {
    PlayerPrefs::SetStore(nullptr);
    LogCapture capture;
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetString("s", "x");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::Save());
    // Three writes and a failed Save share a single warning, so a game running without a store
    // does not flood its log.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);

    EXPECT_EQ(PlayerPrefs::GetInt("i", 4), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("f", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s", "d"), "d");
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));

    // Losing the store again warns again.
    PrefStore store(File());
    PlayerPrefs::SetStore(&store);
    PlayerPrefs::SetStore(nullptr);
    PlayerPrefs::SetInt("i", 3);
    // Two in total: the earlier one and one for this write. The reads in between added none.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace engine
