// The profile's file helpers on the booted game's own files: whole-file reads and atomic writes
// in its data folder, exact stream reads, the text dictionary (a damaged one reads as empty with
// a log line), the save file's write time, and digests of texts in other encodings.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "engine/Digest.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "profile/CheckEncoding.h"
#include "profile/FileUtil.h"
#include "profile/PlayerInfo.h"

namespace hosttest {
namespace {

using Zendra::Common::BinaryReader;
using Zendra::Common::BinaryWriter;
using Zendra::Common::FileUtil;

// Each test boots the game to its menu, then calls the file or digest helpers directly and checks
// the results against bytes on disk, small tables of cases or fixed digests. The override is added
// in SetUp, ahead of the boot that each test body starts with. Failing calls are judged by more
// than their return value: the output left behind is compared too, and a LogCapture opened shortly
// before the call catches what it logs.
class ProfileFileHelpersHostTest : public QuietNewPlayerTest {
protected:
    ProfileFileHelpersHostTest() : QuietNewPlayerTest("filehelpers-host") {}
    void SetUp() override {
        QuietNewPlayerTest::SetUp();
        overrides.push_back("clearTrack=true");
    }
    static std::filesystem::path Data() { return engine::Files::PersistentDataPath(); }
};

TEST_F(ProfileFileHelpersHostTest, TheSaveFileIsReadWholeAndExactlyAndCanBeRedated) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    // Saving first puts a current file on disk, so the reads below do not depend on what the boot
    // happened to write.
    ASSERT_TRUE(PlayerInfo::Instance().Save());
    const std::filesystem::path save = PlayerInfo::GetSavePath();
    auto whole = FileUtil::ReadAllBytes(save);
    ASSERT_TRUE(whole);
    // The size must be well above 4, so that the four-byte row below is a true partial read and
    // not the whole file.
    ASSERT_GT(whole->size(), 24u);
    EXPECT_EQ(*whole, *engine::Files::ReadBytes(save, engine::Files::FileKind::Save));

    // Exact reads from the file as a stream.
    struct Read {
        const char* name;
        size_t count;
        bool ok;
        size_t got;
    };
    const size_t size = whole->size();
    // Asking for one byte too many fails, yet the output still holds all the bytes that were
    // there: for a file of 500 bytes, a request for 501 returns false and leaves 500.
    const Read reads[] = {
        {"nothing", 0, true, 0},
        {"the digest's length", 4, true, 4},
        {"the whole file", size, true, size},
        {"beyond the end", size + 1, false, size},
    };
    for (const Read& r : reads) {
        // A new stream for each row starts again at byte 0, which the comparison with the
        // beginning of the file relies on.
        std::ifstream in(save, std::ios::binary);
        std::vector<uint8_t> out;
        engine::LogCapture log;
        EXPECT_EQ(FileUtil::ReadFully(in, r.count, out), r.ok) << r.name;
        EXPECT_EQ(out.size(), r.got) << r.name;
        // Bounded by what was read, so a short read is compared as a prefix of the file.
        EXPECT_TRUE(std::equal(out.begin(), out.end(), whole->begin())) << r.name;
        EXPECT_EQ(log.Contains("end of stream"), !r.ok) << r.name;
    }

    // The write time, read and set in UTC.
    auto written = FileUtil::GetLastWriteTimeUtc(save);
    ASSERT_TRUE(written);
    using Seconds = std::chrono::sys_seconds;
    const Seconds noon{std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} +
                       std::chrono::hours{12}};
    // Noon, the same hour 8760 hours earlier, and 13:30 on the first day. The steps go back and
    // then forward, so a setter that could only move the time one way would fail.
    const Seconds times[] = {noon, noon - std::chrono::hours{24 * 365},
                             noon + std::chrono::minutes{90}};
    for (const Seconds when : times) {
        ASSERT_TRUE(FileUtil::SetLastWriteTimeUtc(save, when));
        auto back = FileUtil::GetLastWriteTimeUtc(save);
        ASSERT_TRUE(back);
        // A file system may keep finer time than seconds. The times set are whole seconds, so
        // flooring the value read makes an exact comparison possible.
        EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(*back), when);
    }
    // A file that is not there.
    const auto missing = Data() / "no-such-file";
    EXPECT_FALSE(FileUtil::ReadAllBytes(missing));
    EXPECT_FALSE(FileUtil::GetLastWriteTimeUtc(missing));
    // Opened after the two failed reads, so the message found can only come from the failed set.
    engine::LogCapture log;
    EXPECT_FALSE(FileUtil::SetLastWriteTimeUtc(missing, noon));
    EXPECT_TRUE(log.Contains("SetLastWriteTimeUtc"));
}

TEST_F(ProfileFileHelpersHostTest, TextDictionariesGoThroughTheDataFolderAndDamageReadsAsEmpty) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    // Covers an empty value, text beyond ASCII in both key and value, and a string of 300 bytes, a
    // length too large for a single byte.
    const std::map<std::string, std::string> entries = {
        {"name", "Runner"}, {"empty", ""}, {"城市", "西部"}, {"long", std::string(300, 'x')}};
    BinaryWriter w;
    FileUtil::WriteStringStringDictionary(w, entries);
    const auto file = Data() / "dictionary.bin";
    ASSERT_TRUE(FileUtil::WriteAllBytes(file, w.bytes()));
    auto bytes = FileUtil::ReadAllBytes(file);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, w.bytes());
    {
        BinaryReader r(*bytes);
        // The map starts with an unrelated entry, so equality also proves that reading replaces
        // the old content and does not merge into it.
        std::map<std::string, std::string> back = {{"stale", "entry"}};
        ASSERT_TRUE(FileUtil::ReadStringStringDictionary(r, back));
        EXPECT_EQ(back, entries);
    }

    // Hand-made dictionaries: a repeated key keeps its last value; damage gives nothing.
    auto build = [](int32_t count, const std::vector<std::string>& strings) {
        BinaryWriter b;
        b.WriteInt32(count);
        for (const std::string& s : strings)
            b.WriteString(s);
        return b.Take();
    };
    // Only the final byte is dropped, so the damage shows up at the very end of the data, after
    // the earlier entries.
    std::vector<uint8_t> truncated = w.bytes();
    truncated.pop_back();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
        std::map<std::string, std::string> result;
    };
    // A failed read must not hand over the part it managed. With a count of 2 and the strings k,
    // v, x, the first pair is complete, but the expected map is still empty. The last case has two
    // bytes where the count alone takes four.
    const Case cases[] = {
        {"repeated key", build(2, {"k", "1", "k", "2"}), true, {{"k", "2"}}},
        {"no entries", build(0, {}), true, {}},
        {"truncated", truncated, false, {}},
        {"negative count", build(-1, {"k", "v"}), false, {}},
        {"more entries than bytes", build(1000, {"k", "v"}), false, {}},
        {"a value missing", build(2, {"k", "v", "x"}), false, {}},
        {"no count at all", {0x01, 0x00}, false, {}},
    };
    for (const Case& c : cases) {
        // The same file is overwritten for each case, often with fewer bytes than before, so a
        // write has to replace the old content entirely.
        ASSERT_TRUE(FileUtil::WriteAllBytes(file, c.bytes)) << c.name;
        auto read = FileUtil::ReadAllBytes(file);
        ASSERT_TRUE(read) << c.name;
        BinaryReader r(*read);
        std::map<std::string, std::string> out = {{"stale", "entry"}};
        engine::LogCapture log;
        EXPECT_EQ(FileUtil::ReadStringStringDictionary(r, out), c.ok) << c.name;
        EXPECT_EQ(out, c.result) << c.name;
        // Exactly one error line for each damaged dictionary: silence fails the check, and so does
        // a second line for the same damage.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.ok ? 0u : 1u) << c.name;
    }
    // The atomic writes leave no temporary file in the data folder.
    for (const std::string& name : engine::Files::List(Data()))
        EXPECT_EQ(name.find(".tmp."), std::string::npos) << name;
}

TEST_F(ProfileFileHelpersHostTest, TextDigestsInEachEncoding) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    struct Case {
        const char* name;
        std::string text;
        std::optional<TextEncoding> encoding;
        const char* sha1;
    };
    // The same text gives different digests because the encoded bytes are hashed: "abc" is three
    // bytes in UTF-8 and six in UTF-16. U+1F600 does not fit in 16 bits and becomes the pair D83D
    // DE00, four bytes. The ASCII case holds two characters that ASCII lacks.
    const Case cases[] = {
        {"no encoding is UTF-8", "abc", std::nullopt, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"UTF-8", "abc", TextEncoding::UTF8, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"UTF-16", "abc", TextEncoding::Unicode, "9f04f41a848514162050e3d68c1a7abb441dc2b5"},
        {"UTF-16 beyond ASCII", "h\u00e9llo \u4e2d", TextEncoding::Unicode,
         "c7fc37eb70e622a305830eef6ad83c7d467c8775"},
        {"UTF-16 surrogate pair", "\U0001F600", TextEncoding::Unicode,
         "bd4b6549a78e142a44eb9a0a512f83a787e96967"},
        {"ASCII replaces", "h\u00e9llo \u4e2d", TextEncoding::ASCII,
         "b8837c051539ae0ea367afab9728d42d752abc89"},
        {"UTF-8 beyond ASCII", "h\u00e9llo \u4e2d", std::nullopt,
         "10dea89a77af2d9ab84a81d29d9fd6c313a76ec2"},
        {"empty", "", TextEncoding::Unicode, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    };
    for (const Case& c : cases) {
        const auto digest = CheckEncoding::ComputeSHA1(c.text, c.encoding);
        EXPECT_EQ(engine::ToHex(digest), c.sha1) << c.name;
    }
    // The UTF-8 form of a text digests as its bytes.
    const std::string name = PlayerInfo::GetSavePath().filename().string();
    // Compares the text overload with the one taking raw bytes. The span only views the string's
    // buffer, so the name is held in a local that outlives the call.
    EXPECT_EQ(CheckEncoding::ComputeSHA1(name, TextEncoding::UTF8),
              CheckEncoding::ComputeSHA1(std::span<const uint8_t>(
                  reinterpret_cast<const uint8_t*>(name.data()), name.size())));
}

}  // namespace
}  // namespace hosttest
