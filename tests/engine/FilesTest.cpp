/*
 * Tries out reading, writing, listing and clean-up of files in a real temporary folder. A write
 * goes to a temporary file that is then renamed onto its target, so several tests compare the raw
 * folder content with Files::List, which hides temporaries. Write faults and lowered read limits
 * are set on Files itself and outlive a single call, so the fixture resets them after each test.
 * Failures are checked by their result and often also by the number of error lines a LogCapture
 * has counted.
 */
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Every file name in the folder, temporaries included (Files::List hides those).
std::vector<std::string> AllNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no particular order, so the names are sorted to compare with
    // fixed lists.
    std::sort(names.begin(), names.end());
    return names;
}

class FilesTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves a test early, so the reset is done here, where it still runs. A limit
    // of 0 brings back the default.
    void TearDown() override {
        Files::SetWriteFaultForTests(Files::WriteFault::None);
        for (Files::FileKind kind : kKinds)
            Files::SetReadLimitForTests(kind, 0);
    }

    // TearDown and the limit test both walk this list, so a kind missing here would be neither
    // reset nor tested.
    static constexpr Files::FileKind kKinds[] = {
        Files::FileKind::Settings, Files::FileKind::Save, Files::FileKind::Preferences,
        Files::FileKind::Script, Files::FileKind::Content};

    testing::TempFolder folder;
};

TEST_F(FilesTest, BytesAndTextRoundTrip) {
    // Zero bytes at the start and in the middle, and 0xff, would be damaged by any handling as
    // text.
    const std::vector<uint8_t> bytes = {0, 1, 2, 0xff, 0, 'x'};
    ASSERT_TRUE(Files::WriteBytes(folder / "data.bin", bytes));
    EXPECT_EQ(Files::ReadBytes(folder / "data.bin"), bytes);

    ASSERT_TRUE(Files::WriteText(folder / "note.txt", "line one\nline two\n"));
    EXPECT_EQ(Files::ReadText(folder / "note.txt"), "line one\nline two\n");

    // An empty file reads as an empty string; nullopt is kept for a failed read.
    ASSERT_TRUE(Files::WriteText(folder / "empty.txt", ""));
    EXPECT_EQ(Files::ReadText(folder / "empty.txt"), "");

    // Larger than one read buffer.
    std::string big(200000, 'q');
    // Equal letters alone would hide blocks read in the wrong order; one odd letter at a known
    // place shows them.
    big[123456] = 'z';
    ASSERT_TRUE(Files::WriteText(folder / "big.txt", big));
    EXPECT_EQ(Files::ReadText(folder / "big.txt"), big);

    // Four files after four writes: no temporary is left over from a write that succeeded.
    EXPECT_EQ(AllNames(folder.Path()),
              (std::vector<std::string>{"big.txt", "data.bin", "empty.txt", "note.txt"}));
}

TEST_F(FilesTest, OverwriteReplacesTheWholeContent) {
    // The first content is the longer one, so a tail of it would remain if the file were merely
    // written over in place.
    ASSERT_TRUE(Files::WriteText(folder / "save.json", "a much longer old content"));
    ASSERT_TRUE(Files::WriteText(folder / "save.json", "new"));
    EXPECT_EQ(Files::ReadText(folder / "save.json"), "new");
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFile) {
    struct Case {
        Files::WriteFault fault;
        size_t strayTemporaries;  // what a crash before the rename leaves behind
    };
    // A failed write clears its own temporary away. The fault before the rename stands for a
    // crash, after which nothing can be cleaned up, so one stays.
    const Case cases[] = {
        {Files::WriteFault::FailWrite, 0},
        {Files::WriteFault::FailBeforeRename, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        // A folder for each case keeps the temporary left by one out of the count of another.
        testing::TempFolder caseFolder;
        const fs::path file = caseFolder / "save.json";
        ASSERT_TRUE(Files::WriteText(file, "old"));

        Files::SetWriteFaultForTests(c.fault);
        LogCapture capture;
        EXPECT_FALSE(Files::WriteText(file, "new content"));
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
        // Switched off here and not left to TearDown, because the write at the end of this case
        // must succeed.
        Files::SetWriteFaultForTests(Files::WriteFault::None);

        EXPECT_EQ(Files::ReadText(file), "old");
        // After the fault before the rename the folder holds two names, save.json and the
        // temporary, while List still gives only the first.
        EXPECT_EQ(AllNames(caseFolder.Path()).size(), 1 + c.strayTemporaries);
        EXPECT_EQ(Files::List(caseFolder.Path()), std::vector<std::string>{"save.json"});

        // Writing works again once the fault is gone.
        EXPECT_TRUE(Files::WriteText(file, "newer"));
        EXPECT_EQ(Files::ReadText(file), "newer");
    }
}

TEST_F(FilesTest, AFailedFirstWriteCreatesNoFile) {
    Files::SetWriteFaultForTests(Files::WriteFault::FailWrite);
    LogCapture capture;
    EXPECT_FALSE(Files::WriteText(folder / "new.json", "x"));
    EXPECT_FALSE(Files::Exists(folder / "new.json"));
    // Stronger than the check above: the temporary is gone as well.
    EXPECT_TRUE(AllNames(folder.Path()).empty());
}

TEST_F(FilesTest, WriteIntoAMissingFolderOrOverAFolderFails) {
    ASSERT_TRUE(Files::CreateFolder(folder / "sub"));
    // In the first path the parent folder does not exist, and writing does not create it; the
    // second path is itself a folder, which a file cannot replace.
    const fs::path targets[] = {folder / "missing" / "x.txt", folder / "sub"};
    for (const fs::path& target : targets) {
        SCOPED_TRACE(target.string());
        LogCapture capture;
        EXPECT_FALSE(Files::WriteText(target, "x"));
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    }
    EXPECT_EQ(AllNames(folder.Path()), std::vector<std::string>{"sub"});
}

// The temporary name and the folder to sync are made from the target's own text: every way of
// writing the target must land on it and leave no temporary behind.
TEST_F(FilesTest, AWriteLandsOnItsTargetHoweverThePathIsWritten) {
    ASSERT_TRUE(Files::CreateFolder(folder / "sub"));
    // The paths are put together as text so that doubled slashes and dot parts reach Files
    // unchanged.
    const std::string base = folder.Path().string();
    struct Case {
        std::string path;
        fs::path lands;
    };
    const Case cases[] = {
        {base + "/sub/a.bin", folder / "sub" / "a.bin"},
        {base + "//sub///b.bin", folder / "sub" / "b.bin"},
        {base + "/./sub/../sub/c.bin", folder / "sub" / "c.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture capture;
        // The last byte comes from the length of the path, which differs from case to case, so
        // content that landed on another case's file would not match.
        const std::vector<uint8_t> bytes = {1, 2, 3, static_cast<uint8_t>(c.path.size())};
        ASSERT_TRUE(Files::WriteBytes(c.path, bytes));
        EXPECT_EQ(Files::ReadBytes(c.lands), bytes);
        // Warnings count too: a write that succeeds but complains fails the case.
        EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0u);
    }
    EXPECT_EQ(AllNames(folder / "sub"), (std::vector<std::string>{"a.bin", "b.bin", "c.bin"}));
}

TEST_F(FilesTest, ATargetNameTooLongIsNotWrittenAndLogged) {
    // One name of PATH_MAX characters is already too long before the folder is put in front of it.
    const fs::path target = folder / std::string(PATH_MAX, 'n');
    LogCapture capture;
    EXPECT_FALSE(Files::WriteText(target, "x"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(AllNames(folder.Path()).empty());
}

TEST_F(FilesTest, ReadingIntoABufferReplacesItsContentOrEmptiesIt) {
    ASSERT_TRUE(Files::WriteText(folder / "long.txt", "a longer content"));
    ASSERT_TRUE(Files::WriteText(folder / "short.txt", "ab"));
    // Starts with unrelated bytes to show that reading replaces the content and does not append to
    // it.
    std::vector<uint8_t> bytes = {9, 9, 9};
    ASSERT_TRUE(Files::ReadBytesInto(folder / "long.txt", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "a longer content");
    // Taken after the longer read, so the two bytes of the next one fit without a new allocation.
    const size_t capacity = bytes.capacity();
    ASSERT_TRUE(Files::ReadBytesInto(folder / "short.txt", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "ab");
    EXPECT_EQ(bytes.capacity(), capacity);  // kept for the next read
    std::string why;
    EXPECT_FALSE(
        Files::ReadBytesInto(folder / "missing.txt", bytes, Files::FileKind::Content, &why));
    // The "ab" of the last read is gone, so a caller that overlooks the failure does not work on
    // old bytes.
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(why, "no such file");
}

TEST_F(FilesTest, ReadingWhatIsNotAFileGivesNothing) {
    ASSERT_TRUE(Files::CreateFolder(folder / "sub"));
    struct Case {
        fs::path path;
        size_t errors;  // a missing file is an ordinary case and not logged
    };
    const Case cases[] = {{folder / "missing.txt", 0}, {folder / "sub", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        LogCapture capture;
        EXPECT_EQ(Files::ReadBytes(c.path), std::nullopt);
        EXPECT_EQ(Files::ReadText(c.path), std::nullopt);
        // Both reads log on their own: the folder gives two errors, the missing file none.
        EXPECT_EQ(capture.Count(LogLevel::Error), 2 * c.errors);
    }
}

TEST_F(FilesTest, ExistsDeleteAndCreateFolder) {
    const fs::path file = folder / "a.txt";
    EXPECT_FALSE(Files::Exists(file));
    ASSERT_TRUE(Files::WriteText(file, "a"));
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_TRUE(Files::Delete(file));
    EXPECT_FALSE(Files::Exists(file));
    // Delete tells whether a file was removed, so a second call on the same name gives false.
    EXPECT_FALSE(Files::Delete(file));

    const fs::path nested = folder / "x" / "y" / "z";
    // Creates the missing parents x and y on the way.
    EXPECT_TRUE(Files::CreateFolder(nested));
    EXPECT_TRUE(Files::CreateFolder(nested));  // already there
    EXPECT_TRUE(fs::is_directory(nested));

    LogCapture capture;
    ASSERT_TRUE(Files::WriteText(folder / "plain", "p"));
    // A folder that already exists is accepted above, but a plain file of that name is an error.
    EXPECT_FALSE(Files::CreateFolder(folder / "plain"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(FilesTest, ListGivesSortedFileNamesOnly) {
    for (const char* name : {"slot2.sav", "Slot1.sav", "a.txt", "slot10.sav"})
        ASSERT_TRUE(Files::WriteText(folder / name, name));
    ASSERT_TRUE(Files::CreateFolder(folder / "subfolder"));
    // A name that merely resembles a temporary file is still listed.
    ASSERT_TRUE(Files::WriteText(folder / "notes.tmp.txt", "x"));

    // The order is by character code: the capital S comes before a, and slot10 before slot2
    // because '1' is less than '2'.
    EXPECT_EQ(Files::List(folder.Path()),
              (std::vector<std::string>{"Slot1.sav", "a.txt", "notes.tmp.txt", "slot10.sav",
                                        "slot2.sav"}));
    // A missing folder gives the same empty list as an empty one, so a caller cannot tell them
    // apart by this.
    EXPECT_TRUE(Files::List(folder / "missing").empty());
}

TEST_F(FilesTest, PersistentDataPathIsCreatedWhenSet) {
    // The path is shared by the whole process, so the old one is remembered here and put back at
    // the end for later tests.
    const fs::path previous = Files::PersistentDataPath();
    const fs::path data = folder / "persistent" / "game";
    Files::SetPersistentDataPath(data);
    EXPECT_EQ(Files::PersistentDataPath(), data);
    EXPECT_TRUE(fs::is_directory(data));
    Files::SetPersistentDataPath(previous);
}

TEST_F(FilesTest, TheTemporariesOfInterruptedWritesGoAtTheNextStartAndOthersStay) {
    // A crash between the write and the rename leaves "<name>.tmp.<pid>-<n>" behind.
    ASSERT_TRUE(Files::WriteText(folder / "save.json", "old"));
    Files::SetWriteFaultForTests(Files::WriteFault::FailBeforeRename);
    EXPECT_FALSE(Files::WriteText(folder / "save.json", "new"));
    Files::SetWriteFaultForTests(Files::WriteFault::None);
    ASSERT_TRUE(Files::CreateFolder(folder / "cache"));
    // One from a process that has ended (no process has a number that large), in a sub-folder.
    ASSERT_TRUE(Files::WriteText(folder / "cache" / "file.bin", "x"));
    // The unnamed stream closes at the end of its statement, so the file is complete on disk
    // before the clean-up looks at it.
    std::ofstream(folder / "cache" / "file.bin.tmp.2147483646-7") << "torn";
    // One of a process that still runs (the first process of the system) may still be renamed.
    std::ofstream(folder / "index.tmp.1-3") << "in flight";
    // Names that only look alike are not temporaries.
    std::ofstream(folder / "notes.tmp.txt") << "mine";
    // The fifth name is the temporary of the failed write, beside cache, the two files just made
    // and save.json.
    ASSERT_EQ(AllNames(folder.Path()).size(), 5u);

    // Two go: the one this process left behind, although it is still running, and the one of the
    // ended process in the sub-folder.
    EXPECT_EQ(Files::RemoveLeftoverTemporaries(folder.Path()), 2);
    EXPECT_EQ(AllNames(folder.Path()),
              (std::vector<std::string>{"cache", "index.tmp.1-3", "notes.tmp.txt", "save.json"}));
    EXPECT_EQ(AllNames(folder / "cache"), std::vector<std::string>{"file.bin"});
    EXPECT_EQ(Files::ReadText(folder / "save.json"), "old");
    EXPECT_EQ(Files::RemoveLeftoverTemporaries(folder / "missing"), 0);
}

// ---- read limits ----

TEST_F(FilesTest, EachKindReadsUpToItsLimitAndRefusesMoreNamingTheFileAndTheLimit) {
    // The limit itself is still allowed: with 100 set, a file of 100 bytes is read and one of 101
    // is refused.
    ASSERT_TRUE(Files::WriteText(folder / "at.txt", std::string(100, 'a')));
    ASSERT_TRUE(Files::WriteText(folder / "over.txt", std::string(101, 'b')));
    for (Files::FileKind kind : kKinds) {
        const std::string name(Files::KindName(kind));
        SCOPED_TRACE(name);
        Files::SetReadLimitForTests(kind, 100);
        EXPECT_EQ(Files::ReadLimit(kind), 100u);
        LogCapture capture;
        std::string why;
        EXPECT_EQ(Files::ReadText(folder / "at.txt", kind, &why), std::string(100, 'a'));
        EXPECT_EQ(Files::ReadText(folder / "over.txt", kind, &why), std::nullopt);
        EXPECT_EQ(why, "it is 101 bytes, more than the 100 bytes a " + name + " may be");
        // BeyondLimit gives the same text as the refused read but logs nothing, which is why the
        // count below is still one.
        EXPECT_EQ(Files::BeyondLimit(folder / "over.txt", kind), why);
        EXPECT_EQ(Files::BeyondLimit(folder / "at.txt", kind), std::nullopt);
        ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(capture.Contains((folder / "over.txt").string()));
        EXPECT_TRUE(capture.Contains(why));
        Files::SetReadLimitForTests(kind, 0);
        // Setting 0 has restored the default, which is at least 4 MiB for each of these kinds.
        EXPECT_GE(Files::ReadLimit(kind), 4u * 1024 * 1024);
    }
    // A missing file says so, without a log line.
    LogCapture capture;
    std::string why;
    EXPECT_EQ(Files::ReadBytes(folder / "missing", Files::FileKind::Save, &why), std::nullopt);
    EXPECT_EQ(why, "no such file");
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    // A missing file has no size that could be beyond the limit, so this gives no reason; only
    // reading it reports the absence.
    EXPECT_EQ(Files::BeyondLimit(folder / "missing", Files::FileKind::Save), std::nullopt);
}

TEST_F(FilesTest, AnEndlessStreamIsReadOnlyAsAScriptAndOnlyUpToTheLimit) {
    // /dev/zero never ends and has no size to check first.
    Files::SetReadLimitForTests(Files::FileKind::Script, 200000);
    LogCapture capture;
    std::string why;
    // With no size to compare beforehand, the limit is applied while reading, and the message
    // cannot name a byte count. 200000 / 1024 is shown as 195.3 KiB.
    EXPECT_EQ(Files::ReadBytes("/dev/zero", Files::FileKind::Script, &why), std::nullopt);
    EXPECT_EQ(why, "it is larger than that, more than the 195.3 KiB a script may be");
    // Read as Settings, the device is turned away for not being a regular file, so the size limit
    // never comes into it.
    EXPECT_EQ(Files::ReadBytes("/dev/zero", Files::FileKind::Settings, &why), std::nullopt);
    EXPECT_EQ(why, "not a regular file");
    // A stream within the limit is read whole.
    EXPECT_EQ(Files::ReadBytes("/dev/null", Files::FileKind::Script), std::vector<uint8_t>{});
}

TEST_F(FilesTest, SizesAreShownInTheirLargestWholeUnit) {
    // One decimal is shown unless the value is whole: 1536 / 1024 is 1.5, and 3 GiB with 500 MiB
    // is about 3.49, rounded to 3.5.
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0 bytes"},          {1, "1 byte"},
        {1023, "1023 bytes"},    {1024, "1 KiB"},
        {1536, "1.5 KiB"},       {4u * 1024 * 1024, "4 MiB"},
        {3221225472u, "3 GiB"},  {3u * 1024 * 1024 * 1024 + 500u * 1024 * 1024, "3.5 GiB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(Files::SizeText(bytes), text) << bytes;
}

// ---- damaged files kept aside ----

TEST_F(FilesTest, DamagedFilesAreMovedAsideAndOnlyTheNewestThreeKept) {
    const fs::path file = folder / "store.db";
    // Each entry is an ending added to the file's name: store.db-journal belongs to store.db and
    // is moved together with it.
    constexpr std::string_view kJournals[] = {"-journal"};
    // Copies numbered beyond the limit, from before there was one, are dropped.
    for (const char* old : {"store.db.damaged-4", "store.db.damaged-5", "store.db-journal.damaged-4"})
        std::ofstream(folder / old) << "from long ago";
    // The first three rounds fill the three places. Rounds four and five each drop the oldest copy
    // and move the others down by one number.
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Files::WriteText(file, "damage " + std::to_string(i)));
        // Only the second one has a journal beside it.
        if (i == 2) {
            // This journal gets number 2 with its file, moves down to the first place in round
            // four and is dropped in round five.
            ASSERT_TRUE(Files::WriteText(folder / "store.db-journal", "journal 2"));
        }
        const std::optional<fs::path> kept = Files::MoveDamagedAside(file, kJournals);
        ASSERT_TRUE(kept.has_value());
        // The first copy has no number, the next are -2 and -3, and from then on the newest is
        // always -3: for round five, min(5, 3) is 3.
        EXPECT_EQ(kept->filename().string(),
                  i == 1 ? "store.db.damaged" : "store.db.damaged-" + std::to_string(std::min(i, 3)));
        EXPECT_FALSE(Files::Exists(file));
        EXPECT_FALSE(Files::Exists(folder / "store.db-journal"));
    }
    // The highest number is the newest; the journal went down with its file and then out.
    EXPECT_EQ(AllNames(folder.Path()),
              (std::vector<std::string>{"store.db.damaged", "store.db.damaged-2",
                                        "store.db.damaged-3"}));
    // Damage 3 was stored as -3 in its own round and has moved down twice since; damage 1 and 2
    // are gone.
    EXPECT_EQ(Files::ReadText(folder / "store.db.damaged"), "damage 3");
    EXPECT_EQ(Files::ReadText(folder / "store.db.damaged-2"), "damage 4");
    EXPECT_EQ(Files::ReadText(folder / "store.db.damaged-3"), "damage 5");
}

TEST_F(FilesTest, AJournalMovesWithItsFileUnderTheSameNumber) {
    const fs::path file = folder / "store.db";
    constexpr std::string_view kJournals[] = {"-journal", "-wal"};
    // An earlier copy takes the first place, so the next one has to become number 2.
    ASSERT_TRUE(Files::WriteText(folder / "store.db.damaged", "earlier"));
    ASSERT_TRUE(Files::WriteText(file, "now"));
    ASSERT_TRUE(Files::WriteText(folder / "store.db-wal", "its wal"));
    EXPECT_EQ(Files::MoveDamagedAside(file, kJournals), folder / "store.db.damaged-2");
    // The wal had no earlier copy of its own but still takes the number of its file, so the two
    // can be matched later. The absent journal is no error.
    EXPECT_EQ(Files::ReadText(folder / "store.db-wal.damaged-2"), "its wal");
    EXPECT_EQ(Files::ReadText(folder / "store.db.damaged"), "earlier");
}

TEST_F(FilesTest, MovingAsideAMissingFileDoesNothingAndAFailedMoveLeavesTheFile) {
    // An empty path means there was nothing to move; nullopt means that the move failed.
    EXPECT_EQ(Files::MoveDamagedAside(folder / "missing"), fs::path());
    EXPECT_TRUE(AllNames(folder.Path()).empty());

    ASSERT_TRUE(Files::WriteText(folder / "save", "damaged"));
    // The fault for writes makes the move fail as well.
    Files::SetWriteFaultForTests(Files::WriteFault::FailWrite);
    LogCapture capture;
    EXPECT_EQ(Files::MoveDamagedAside(folder / "save"), std::nullopt);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    // The damaged file keeps its name, so nothing is lost and a later attempt can still find it.
    EXPECT_EQ(AllNames(folder.Path()), std::vector<std::string>{"save"});
}

}  // namespace
}  // namespace engine
