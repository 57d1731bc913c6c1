#include "engine/Files.h"

#include <gtest/gtest.h>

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
    std::sort(names.begin(), names.end());
    return names;
}

class FilesTest : public ::testing::Test {
protected:
    void TearDown() override { Files::SetWriteFaultForTests(Files::WriteFault::None); }

    testing::TempFolder folder;
};

TEST_F(FilesTest, BytesAndTextRoundTrip) {
    const std::vector<uint8_t> bytes = {0, 1, 2, 0xff, 0, 'x'};
    ASSERT_TRUE(Files::WriteBytes(folder / "data.bin", bytes));
    EXPECT_EQ(Files::ReadBytes(folder / "data.bin"), bytes);

    ASSERT_TRUE(Files::WriteText(folder / "note.txt", "line one\nline two\n"));
    EXPECT_EQ(Files::ReadText(folder / "note.txt"), "line one\nline two\n");

    ASSERT_TRUE(Files::WriteText(folder / "empty.txt", ""));
    EXPECT_EQ(Files::ReadText(folder / "empty.txt"), "");

    // Larger than one read buffer.
    std::string big(200000, 'q');
    big[123456] = 'z';
    ASSERT_TRUE(Files::WriteText(folder / "big.txt", big));
    EXPECT_EQ(Files::ReadText(folder / "big.txt"), big);

    EXPECT_EQ(AllNames(folder.Path()),
              (std::vector<std::string>{"big.txt", "data.bin", "empty.txt", "note.txt"}));
}

TEST_F(FilesTest, OverwriteReplacesTheWholeContent) {
    ASSERT_TRUE(Files::WriteText(folder / "save.json", "a much longer old content"));
    ASSERT_TRUE(Files::WriteText(folder / "save.json", "new"));
    EXPECT_EQ(Files::ReadText(folder / "save.json"), "new");
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFile) {
    struct Case {
        Files::WriteFault fault;
        size_t strayTemporaries;  // what a crash before the rename leaves behind
    };
    const Case cases[] = {
        {Files::WriteFault::FailWrite, 0},
        {Files::WriteFault::FailBeforeRename, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        testing::TempFolder caseFolder;
        const fs::path file = caseFolder / "save.json";
        ASSERT_TRUE(Files::WriteText(file, "old"));

        Files::SetWriteFaultForTests(c.fault);
        LogCapture capture;
        EXPECT_FALSE(Files::WriteText(file, "new content"));
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
        Files::SetWriteFaultForTests(Files::WriteFault::None);

        EXPECT_EQ(Files::ReadText(file), "old");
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
    EXPECT_TRUE(AllNames(folder.Path()).empty());
}

TEST_F(FilesTest, WriteIntoAMissingFolderOrOverAFolderFails) {
    ASSERT_TRUE(Files::CreateFolder(folder / "sub"));
    const fs::path targets[] = {folder / "missing" / "x.txt", folder / "sub"};
    for (const fs::path& target : targets) {
        SCOPED_TRACE(target.string());
        LogCapture capture;
        EXPECT_FALSE(Files::WriteText(target, "x"));
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    }
    EXPECT_EQ(AllNames(folder.Path()), std::vector<std::string>{"sub"});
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
    EXPECT_FALSE(Files::Delete(file));

    const fs::path nested = folder / "x" / "y" / "z";
    EXPECT_TRUE(Files::CreateFolder(nested));
    EXPECT_TRUE(Files::CreateFolder(nested));  // already there
    EXPECT_TRUE(fs::is_directory(nested));

    LogCapture capture;
    ASSERT_TRUE(Files::WriteText(folder / "plain", "p"));
    EXPECT_FALSE(Files::CreateFolder(folder / "plain"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(FilesTest, ListGivesSortedFileNamesOnly) {
    for (const char* name : {"slot2.sav", "Slot1.sav", "a.txt", "slot10.sav"})
        ASSERT_TRUE(Files::WriteText(folder / name, name));
    ASSERT_TRUE(Files::CreateFolder(folder / "subfolder"));
    // A name that merely resembles a temporary file is still listed.
    ASSERT_TRUE(Files::WriteText(folder / "notes.tmp.txt", "x"));

    EXPECT_EQ(Files::List(folder.Path()),
              (std::vector<std::string>{"Slot1.sav", "a.txt", "notes.tmp.txt", "slot10.sav",
                                        "slot2.sav"}));
    EXPECT_TRUE(Files::List(folder / "missing").empty());
}

TEST_F(FilesTest, PersistentDataPathIsCreatedWhenSet) {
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
    std::ofstream(folder / "cache" / "file.bin.tmp.2147483646-7") << "torn";
    // One of a process that still runs (the first process of the system) may still be renamed.
    std::ofstream(folder / "index.tmp.1-3") << "in flight";
    // Names that only look alike are not temporaries.
    std::ofstream(folder / "notes.tmp.txt") << "mine";
    ASSERT_EQ(AllNames(folder.Path()).size(), 5u);

    EXPECT_EQ(Files::RemoveLeftoverTemporaries(folder.Path()), 2);
    EXPECT_EQ(AllNames(folder.Path()),
              (std::vector<std::string>{"cache", "index.tmp.1-3", "notes.tmp.txt", "save.json"}));
    EXPECT_EQ(AllNames(folder / "cache"), std::vector<std::string>{"file.bin"});
    EXPECT_EQ(Files::ReadText(folder / "save.json"), "old");
    EXPECT_EQ(Files::RemoveLeftoverTemporaries(folder / "missing"), 0);
}

}  // namespace
}  // namespace engine
