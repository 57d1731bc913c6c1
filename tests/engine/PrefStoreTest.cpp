#include "engine/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "TempFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs SQL on the file through a connection of its own, as another process would.
bool RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

class PrefStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return folder / "prefs.db"; }

    testing::TempFolder folder;
};

TEST_F(PrefStoreTest, ValuesSurviveReopen) {
    const std::string withZero("a\0b", 3);
    {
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
    LogCapture capture;
    PrefStore store(File());
    EXPECT_EQ(store.GetInt("coins"), 1250);
    EXPECT_EQ(store.GetInt("lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("highest"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetFloat("volume"), 0.35f);
    EXPECT_EQ(store.GetFloat("far"), std::numeric_limits<float>::infinity());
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
    check(PrefStore(File()));

    // Setting another kind replaces the old one, in memory and in the file.
    store.SetString("i", "now text");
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
        store.DeleteKey("b");
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Save());
    }
    {
        PrefStore store(File());
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("c"));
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
        PrefStore store(File());
        store.SetInt("before", 1);
        ASSERT_TRUE(store.Save());
    }
    // Both ways a process can vanish: killed outright, or exiting with no cleanup at all.
    for (bool bySignal : {true, false}) {
        SCOPED_TRACE(bySignal ? "SIGKILL" : "_exit");
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PrefStore store(File());
            store.SetInt("coins", bySignal ? 111 : 222);
            store.SetString("character", "kid");
            store.DeleteKey("before");
            if (!store.Save()) ::_exit(3);
            store.SetInt("unsaved", 1);
            if (bySignal) ::kill(::getpid(), SIGKILL);
            ::_exit(0);
        }
        int status = 0;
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
    const Case cases[] = {
        {"text", "this is not a database at all, just some words", nullptr},
        {"header then garbage", std::string("SQLite format 3\0", 16) + std::string(4000, '\x5a'),
         nullptr},
        {"someone else's prefs table", "", "CREATE TABLE prefs(name TEXT, data BLOB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder caseFolder;
        const fs::path file = caseFolder / "prefs.db";
        if (c.sql != nullptr) {
            ASSERT_TRUE(RunSql(file, c.sql));
        } else {
            ASSERT_TRUE(Files::WriteText(file, c.garbage));
        }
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
        LogCapture capture;
        PrefStore store(file);
        EXPECT_EQ(store.GetInt("fresh"), 42);
        EXPECT_TRUE(capture.lines.empty());
    }
}

TEST_F(PrefStoreTest, WithoutADatabaseTheStoreWorksInMemory) {
    LogCapture capture;
    PrefStore store(folder / "missing folder" / "prefs.db");
    EXPECT_FALSE(store.IsOpen());
    EXPECT_GE(capture.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(Files::Exists(folder / "missing folder" / "prefs.db.damaged"));

    store.SetInt("coins", 5);
    EXPECT_EQ(store.GetInt("coins"), 5);
    capture.Clear();
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(PrefStoreTest, AFailedSaveKeepsChangesForTheNextOne) {
    PrefStore store(File());
    store.SetInt("keep", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("pending", 2);
    store.DeleteKey("keep");

    // Another connection takes the table away, so the save cannot write.
    ASSERT_TRUE(RunSql(File(), "ALTER TABLE prefs RENAME TO elsewhere"));
    {
        LogCapture capture;
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    }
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
    ASSERT_TRUE(RunSql(File(),
                       "INSERT INTO prefs(key, kind, ivalue) VALUES('odd', 9, 1);"
                       "INSERT INTO prefs(key, kind, ivalue) VALUES('huge', 0, 99999999999)"));
    LogCapture capture;
    PrefStore store(File());
    EXPECT_EQ(store.GetInt("good"), 1);
    EXPECT_FALSE(store.HasKey("odd"));
    EXPECT_FALSE(store.HasKey("huge"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

class PlayerPrefsTest : public PrefStoreTest {
protected:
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
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace engine
