// The save file's bytes: the golden layout, the length prefixes, damaged files of every kind,
// and the file utility's slots and candidates.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ProfileFixture.h"
#include "SaveFileBuilder.h"
#include "engine/Digest.h"
#include "engine/Json.h"
#include "profile/CheckEncoding.h"
#include "profile/FileUtil.h"

namespace {

using namespace profiletest;
using Zendra::Common::BinaryReader;
using Zendra::Common::BinaryWriter;
using Zendra::Common::FileUtil;
using Zendra::Common::LoadStatus;
namespace fs = std::filesystem;

// Adds no members of its own; it gives these tests a suite name and serves as the base of the two
// parameterised damage suites below. The tests work from both ends. Some let PlayerInfo save and
// compare the file with bytes from FileFor and Payload, so a change to record order, text format
// or a default shows up. Others put hand-built bytes at SavePath() before the first
// PlayerInfo::Instance() call and check what the load makes of them.
class SaveFileFormatTest : public ProfileTest {};

// The records a new profile writes at 2026-06-15 10:00:00 UTC, in the order of the file.
Records NewProfileRecords() {
    // Month first, and the same text for each date record, because the new profile takes them all
    // from a test clock standing at this moment. A profile dated by the real clock could not match
    // fixed bytes.
    const std::string now = "06/15/2026 10:00:00";
    // The loop builds two lists of 20 entries, "0,0,...,0" and "False,False,...,False". Leaving
    // the comma off entry 0 avoids a leading separator, which would change the string length and
    // with it the digest.
    std::string zeros, falses;
    for (int i = 0; i < 20; ++i) {
        zeros += i == 0 ? "0" : ",0";
        falses += i == 0 ? "False" : ",False";
    }
    // The order matters as much as the values, since Payload writes the pairs in sequence and the
    // tests compare whole files. A profile without a mission set has "-1" here and no
    // CurrentMissionSetProgress record; PlayedProfileWritesTheGoldenBytes inserts that one itself.
    return {
        {"AmountOfCoins", "0"},
        {"HighestScore", "0"},
        {"DailyLandingPayedOut", "False"},
        {"CurrentCharacter", "0"},
        {"CurrentMissionSet", "-1"},
        {"LastShowFreeUpgradeDate", now},
        {"LastShowSubscribePopupDate", now},
        {"LastOpenCardDate", now},
        {"LastFirstOpenBoxDate", now},
        {"FreeUpgradeCount", "3"},
        {"AmountOfMysteryBoxesOpened", "0"},
        {"LotteryRemainCount", "2"},
        {"LotteryLastDateTime", now},
        {"ShowNeedIngredientVideoTime", now},
        {"LastEnterSpaceDate", now},
        {"AmountOfSuperMysteryBoxesOpened", "0"},
        {"HasFirstMBKey", "False"},
        {"HasFirstSMBKey", "False"},
        {"TutorialCompleted", "False"},
        {"NewPendingTopRunList", ""},
        {"TopRunData", "{}"},
        {"DoubleCoins", "False"},
        {"FirstInstallDate", now},
        {"LastShowWatchVideoPopupDate", now},
        {"LastShowHelmetPopupDate", now},
        {"NumberOfRunsSinceLastGuideline", "0"},
        {"HasShownHoverboardPopup", "False"},
        {"WeeklyHighestScore", "0"},
        {"BattlePassMeter", "0"},
        {"MenuSliderShow", "True"},
        {"ShouldShowHoverboardPopup", "False"},
        {"HasShownMission1Popup", "False"},
        {"ShouldShowMission1Popup", "False"},
        {"ShouldShownPlayerMenuPopup", "False"},
        {"HasShownPlayerMenuPopup", "False"},
        {"ShouldShowMission2Popup", "False"},
        {"HasShownKeysPopup", "False"},
        {"AchievementProgress", zeros},
        {"AchievementRewardPayedOut", falses},
        {"DailyLandingInRow", "0"},
        {"DailyLandingLastPayoutDayOfYear", "0"},
        {"MissionCompletedSum", "0"},
        {"HasHoverboardsBeenSeen", ""},
        {"UnlockedHoverboardTypes", ""},
        {"UnreportedGames", "0"},
        {"UnreportedGamesTimestamp", "0"},
        {"HistoryOfInapp", ""},
        {"HasCharacterBeenSeen", ""},
        {"AmountOfKeys", "5"},
        {"CharacterThemesUnlocked", ""},
        {"CharacterLastSelectedThemes", ""},
        {"CharacterThemesSeen", ""},
        {"PendingRewards", ""},
        {"RemoteNotificationsEnabled", "True"},
        {"NumberOfRuns", "0"},
        {"Stats", ""},
        {"AmountOfMiniMysteryBoxesOpened", "0"},
    };
}

// Amounts are written even when they are 0, so a new profile has five entries. The positions are
// relied on too: PlayedProfileWritesTheGoldenBytes changes headstart2000 through index 2.
Upgrades NewProfileUpgrades() {
    return {{"helmet", 3},
            {"headstart500", 0},
            {"headstart2000", 0},
            {"chest", 0},
            {"scorebooster", 0}};
}

// Overwrites the value in place, so the record keeps its position in the file. A key that is
// missing fails the test through ADD_FAILURE but does not stop it, which keeps a misspelt key from
// passing unnoticed.
void Replace(Records& records, const std::string& key, std::string value) {
    for (auto& [k, v] : records)
        if (k == key) {
            v = std::move(value);
            return;
        }
    ADD_FAILURE() << "no record " << key;
}

// For records that a new profile does not write. The position is named by the preceding key
// instead of an index, so it stays right when records are added earlier in the list.
void InsertAfter(Records& records, const std::string& after, std::string key, std::string value) {
    for (auto it = records.begin(); it != records.end(); ++it)
        if (it->first == after) {
            // The insertion may reallocate the vector and invalidates the iterator, so the loop
            // must not continue after it; the return follows at once.
            records.insert(it + 1, {std::move(key), std::move(value)});
            return;
        }
    ADD_FAILURE() << "no record " << after;
}

// FileFor hashes with engine::Sha1, so the golden tests only show that the game agrees with that
// function. Fixed digests for "abc" and for empty input tie the game's hash to known values
// instead.
TEST_F(SaveFileFormatTest, Sha1OfKnownInputs) {
    EXPECT_EQ(engine::ToHex(CheckEncoding::ComputeSHA1(std::string_view("abc"))),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(engine::ToHex(CheckEncoding::ComputeSHA1(std::string_view(""))),
              "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST_F(SaveFileFormatTest, NewProfileWritesTheGoldenBytes) {
    PlayerInfo& p = PlayerInfo::Instance();
    // SaveIfDirty succeeds without any change made first, because a profile that was just created
    // has not been written yet and counts as dirty.
    ASSERT_TRUE(p.SaveIfDirty());

    const std::vector<uint8_t> expected =
        FileFor(Payload(NewProfileRecords(), NewProfileUpgrades()), kTestSalt);
    // Read back from disk, so the comparison covers the header and digest as well as the payload.
    const std::vector<uint8_t> actual = FileBytes(SavePath());
    EXPECT_EQ(actual, expected);
    // Spelled out: digest length 20, then 20 digest bytes, then the payload length.
    ASSERT_GE(actual.size(), 28u);
    // 20 is 0x14, and the lowest byte comes first, hence 14 00 00 00. The size check above keeps
    // the iterator range inside the vector; 28 is 4 + 20 + 4, the header before the payload.
    EXPECT_EQ(std::vector<uint8_t>(actual.begin(), actual.begin() + 4),
              (std::vector<uint8_t>{0x14, 0, 0, 0}));
}

// The salt the game ships with: read from the repository's settings file, never from the code.
std::string ShippedSalt() {
    // GAME_RESOURCES, when set, takes the place of the resources folder in the source tree. A
    // missing file, invalid JSON or a value that is not a string gives an empty result, which the
    // caller's length check then reports.
    const char* env = std::getenv("GAME_RESOURCES");
    const fs::path resources = env ? fs::path(env) : fs::path(GAME_SOURCE_DIR) / "resources";
    const std::optional<std::string> text = engine::Files::ReadText(resources / "settings.json");
    if (!text) return {};
    const std::optional<engine::Json> settings = engine::ParseJson(*text, "settings.json");
    if (!settings || !settings->is_object() || !settings->contains("saveFileSalt") ||
        !(*settings)["saveFileSalt"].is_string())
        return {};
    return (*settings)["saveFileSalt"].get<std::string>();
}

TEST_F(SaveFileFormatTest, TheShippedSaltSignsTheFileAndNoOtherSaltReadsIt) {
    const std::string salt = ShippedSalt();
    // An assertion that ends the test, because an empty or shortened salt would still produce a
    // consistent file and the later comparisons would pass with it.
    ASSERT_EQ(salt.size(), 53u) << "saveFileSalt in resources/settings.json";
    EXPECT_TRUE(std::all_of(salt.begin(), salt.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    })) << salt;
    // Set before the save, so that the digest in the file is made with this salt.
    engine::Settings::Set(PlayerInfo::SALT_SETTING, salt);
    ASSERT_TRUE(PlayerInfo::Instance().SaveIfDirty());

    // Digest length, SHA-1 of the salt then the payload, payload length, payload.
    const std::vector<uint8_t> file = FileBytes(SavePath());
    // Takes the file apart field by field, without FileFor, so the layout is checked by a second
    // route. The reads must follow the file's order, since each one starts where the previous one
    // ended.
    BinaryReader reader(file);
    int32_t digestLength = 0;
    int32_t payloadLength = 0;
    std::span<const uint8_t> digest;
    std::span<const uint8_t> payload;
    ASSERT_TRUE(reader.ReadInt32(digestLength));
    // The next read takes a fixed 20 bytes. With another digest length it would stop at the wrong
    // place and the payload length would be read from unrelated bytes.
    ASSERT_EQ(digestLength, 20);
    ASSERT_TRUE(reader.ReadBytes(20, digest));
    ASSERT_TRUE(reader.ReadInt32(payloadLength));
    ASSERT_TRUE(reader.ReadBytes(static_cast<size_t>(payloadLength), payload));
    // Nothing may follow the payload: its stated length has to match the rest of the file exactly.
    EXPECT_EQ(reader.Remaining(), 0u);
    Bytes hashed(salt.begin(), salt.end());
    hashed.insert(hashed.end(), payload.begin(), payload.end());
    const engine::Sha1Digest expected = engine::Sha1(hashed);
    // The form of std::equal with four iterators also compares the lengths, so a shorter digest
    // cannot pass as a matching prefix.
    EXPECT_TRUE(std::equal(digest.begin(), digest.end(), expected.begin(), expected.end()));
    EXPECT_EQ(file, FileFor(Payload(NewProfileRecords(), NewProfileUpgrades()), salt));

    // The same file under the shipped salt loads; under the test salt it is damaged.
    Restart();
    EXPECT_EQ(PlayerInfo::Instance().loadOutcome(), PlayerInfo::LoadOutcome::Loaded);
    // Only the salt changes; the file stays as it was. A localdata.bak from the same save would
    // carry a digest made with the shipped salt too, so it cannot help, and the outcome is
    // NewDamaged and not LoadedBackup.
    engine::Settings::Set(PlayerInfo::SALT_SETTING, kTestSalt);
    Restart();
    EXPECT_EQ(PlayerInfo::Instance().loadOutcome(), PlayerInfo::LoadOutcome::NewDamaged);
}

TEST_F(SaveFileFormatTest, PlayedProfileWritesTheGoldenBytes) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins(250);
    // Starts set 2 with three tasks. Tasks 0 and 2 get progress below and task 1 is left alone,
    // which gives the text "1,0,3" with the untouched task as 0.
    p.InitCurrentTaskSet(2, 3, true);
    p.SetCurrentTaskProgress(0, 1);
    p.SetCurrentTaskProgress(2, 3);
    // Kittri is unlocked before Tabbo on purpose. The expected text is "Tabbo-1,3;Kittri-2", so
    // the order in the file does not follow the order of the unlocks.
    p.UnlockTheme(CharacterType::Kittri, 2);
    p.UnlockTheme(CharacterType::Tabbo, 1);
    p.UnlockTheme(CharacterType::Tabbo, 3);
    p.SetLastSelectedTheme(CharacterType::Tabbo, 3);
    p.UnlockHelmet(Helmets::HelmType::bouncer);
    p.MarkHelmetAsSeen(Helmets::HelmType::normal);
    p.IncreaseUpgradeAmount(PropType::headstart2000, 4);
    p.stats().Set(Stat::TaskCompleted, 7);
    p.stats().Set(Stat::PickupPowerup, 12);
    // A long order id: its text needs a two-byte length prefix.
    const std::string order(150, 'o');
    ASSERT_TRUE(p.AddTransactionToHistory(order, "gems_1"));
    CelebrationReward chest;
    chest.CelebrationRewardOrigin = CelebrationRewardOrigin::Chest;
    chest.rewardType = CelebrationRewardType::coins;
    chest.amount = 500;
    chest.helmType = Helmets::HelmType::normal;
    chest.Uid = 42;
    p.AddPendingReward(chest);
    // 86461 seconds are one day, one minute and one second, so 06/15 10:00:00 becomes 06/16
    // 10:01:01. Only LastEnterSpaceDate is set afterwards; the other dates must keep the creation
    // time.
    clock.Advance(std::chrono::seconds(3600 * 24 + 61));
    p.LastEnterSpaceDate(DateUtil::UtcNow());
    ASSERT_TRUE(p.Save());

    Records records = NewProfileRecords();
    Replace(records, "AmountOfCoins", "250");
    Replace(records, "CurrentMissionSet", "2");
    Replace(records, "LastEnterSpaceDate", "06/16/2026 10:01:01");
    // Inserted and not replaced, because the record is absent until a mission set has been
    // started.
    InsertAfter(records, "HasShownKeysPopup", "CurrentMissionSetProgress", "1,0,3");
    Replace(records, "HasHoverboardsBeenSeen", "normal,True");
    Replace(records, "UnlockedHoverboardTypes", "bouncer,True");
    // 150 characters plus the 7 of ",gems_1" make 157, more than one 7-bit group holds. The prefix
    // is 9d 01: 157 & 0x7f is 0x1d, 0x80 marks that another byte follows, and the remainder is 1.
    Replace(records, "HistoryOfInapp", order + ",gems_1");
    Replace(records, "CharacterThemesUnlocked", "Tabbo-1,3;Kittri-2");
    Replace(records, "CharacterLastSelectedThemes", "Tabbo,3");
    // Chest, coins, 500, normal and 42 come from the fields set above. The rest are what a
    // CelebrationReward holds when nobody sets them, so a changed default in that type fails here.
    // The trailing comma closes the text with an empty last field.
    Replace(records, "PendingRewards", "Chest,coins,500,Tabbo,0,normal,helmPower,none,42,1,0,");
    Replace(records, "Stats", "TaskCompleted=7;PickupPowerup=12");
    Upgrades upgrades = NewProfileUpgrades();
    // Index 2 is headstart2000 in NewProfileUpgrades.
    upgrades[2].second = 4;
    EXPECT_EQ(FileBytes(SavePath()), FileFor(Payload(records, upgrades), kTestSalt));
}

TEST_F(SaveFileFormatTest, StringLengthsUseSevenBitGroupsLowestFirst) {
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    };
    // The lengths sit on the edges of the encoding. 0 still takes one byte, 127 is the largest
    // that fits in one, and 128 is the smallest that needs two. 200 splits into 0x48 with the
    // continuation bit, c8, and then 1. 16384 is 2 to the 14th, so two empty groups precede the 1.
    for (const Case& c : {Case{0, {0x00}}, Case{127, {0x7f}}, Case{128, {0x80, 0x01}},
                          Case{200, {0xc8, 0x01}}, Case{16384, {0x80, 0x80, 0x01}}}) {
        BinaryWriter w;
        const std::string text(c.length, 'x');
        w.WriteString(text);
        // Must hold before the next check, which forms an iterator at prefix.size() and would
        // otherwise run past the end of a shorter buffer.
        ASSERT_EQ(w.bytes().size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(std::vector<uint8_t>(w.bytes().begin(),
                                       w.bytes().begin() + static_cast<long>(c.prefix.size())),
                  c.prefix)
            << c.length;
        // Reading the text back shows that reader and writer agree, and that the reader stops
        // right after the string.
        BinaryReader r(w.bytes());
        std::string back;
        ASSERT_TRUE(r.ReadString(back));
        EXPECT_EQ(back, text);
        EXPECT_EQ(r.Remaining(), 0u);
    }
}

TEST_F(SaveFileFormatTest, ReaderNeverReadsPastTheData) {
    // A length prefix that claims more than remains, a prefix cut off, a prefix longer than
    // five groups, and an Int32 cut off.
    const std::vector<std::vector<uint8_t>> cases = {
        {0x05, 'a', 'b'}, {0x80}, {0xff, 0xff, 0xff, 0xff, 0xff, 0x01}, {0x01, 0x02, 0x03}};
    for (size_t i = 0; i < cases.size(); ++i) {
        BinaryReader r(cases[i]);
        std::string s;
        int32_t v = 0;
        // Case 3 is the Int32 with three of its four bytes; the others are strings. The first
        // string claims 5 characters where 2 remain.
        const bool ok = i == 3 ? r.ReadInt32(v) : r.ReadString(s);
        EXPECT_FALSE(ok) << i;
        EXPECT_TRUE(r.failed()) << i;
        // A failed read leaves the reader with nothing remaining, even where bytes were left over,
        // as in the first case. A caller therefore cannot carry on from the middle of a broken
        // field.
        EXPECT_EQ(r.Remaining(), 0u) << i;
    }
}

// ---- damaged files ----

struct Damage {
    // Becomes the last part of the test's name through DamageName. GoogleTest requires such names
    // to be unique within the suite and made of letters, digits and underscores.
    const char* name;
    // Turns the bytes of a good file (coins 777) into the damaged file.
    std::function<std::vector<uint8_t>(std::vector<uint8_t>)> make;
};

// WithParamInterface adds the parameter to a fixture that already has a base class. The TEST_P
// body runs once for each entry of kDamages.
class DamagedFileTest : public SaveFileFormatTest, public ::testing::WithParamInterface<Damage> {};

// 777 coins differ from the 0 of a new profile, so a test can tell whether a value from the file
// got through.
std::vector<uint8_t> GoodFile() {
    Records records = NewProfileRecords();
    Replace(records, "AmountOfCoins", "777");
    return FileFor(Payload(records, NewProfileUpgrades()), kTestSalt);
}

TEST_P(DamagedFileTest, StartsANewProfileAndKeepsTheDamagedCopy) {
    const std::vector<uint8_t> damaged = GetParam().make(GoodFile());
    // Written before the first Instance() call of the test, because that call does the loading.
    // There is no localdata.bak at this point, so a new profile is the only way out.
    ASSERT_TRUE(engine::Files::WriteBytes(SavePath(), damaged));

    PlayerInfo& p = PlayerInfo::Instance();
    EXPECT_EQ(p.loadOutcome(), PlayerInfo::LoadOutcome::NewDamaged);
    // The values must be those of a new profile, not a mixture. Several damaged payloads hold
    // readable records ahead of the bad one, and a loader that applied records as it went would
    // leave 777 here.
    EXPECT_EQ(p.amountOfCoins(), 0);
    EXPECT_EQ(p.amountOfKeys(), 5);
    // The new profile exists only in memory, so it has to be dirty for the SaveIfDirty below to
    // write it.
    EXPECT_TRUE(p.dirty());
    EXPECT_EQ(FileBytes(folder / "localdata.damaged"), damaged);
    EXPECT_TRUE(log.Contains("localdata.damaged"));

    // The next save writes a good file and leaves the copy alone.
    ASSERT_TRUE(p.SaveIfDirty());
    EXPECT_EQ(FileBytes(folder / "localdata.damaged"), damaged);
    Restart();
    EXPECT_EQ(PlayerInfo::Instance().loadOutcome(), PlayerInfo::LoadOutcome::Loaded);
}

std::vector<uint8_t> Flip(std::vector<uint8_t> b, size_t at) {
    // Toggling the lowest bit changes the byte whatever its value was. An offset beyond the file
    // throws from at(), so a wrong offset cannot pass as damage.
    b.at(at) ^= 0x01;
    return b;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> b, size_t size) {
    // Meant for sizes below the current one; a larger size would pad the file with zeros instead
    // of cutting it.
    b.resize(size);
    return b;
}

std::vector<uint8_t> SetInt32(std::vector<uint8_t> b, size_t at, uint32_t v) {
    // Overwrites four bytes in place, lowest first, like PutInt32. Offset 0 is the digest length
    // and offset 24 the payload length (4 + 20). The value is unsigned so that negative lengths
    // can be given as bit patterns: 0xfffffff0 reads back as -16.
    for (size_t i = 0; i < 4; ++i)
        b.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
    return b;
}

// A file whose digest is right but whose payload is `payload`.
std::vector<uint8_t> Verified(std::vector<uint8_t> payload) {
    // With a matching digest the file passes the hash check, so the damage has to be caught while
    // the payload is parsed.
    return FileFor(payload, kTestSalt);
}

// Every kind of damage the reader must catch.
const Damage kDamages[] = {
        Damage{"FlippedPayloadByte",
               [](auto b) {
                   // The size is read first because the order in which arguments are evaluated is
                   // not fixed, and b could already be moved from. The last 4 bytes are the amount
                   // of scorebooster, so n - 7 is the "t" in that name.
                   const size_t n = b.size();
                   return Flip(std::move(b), n - 7);
               }},
        Damage{"FlippedDigestByte", [](auto b) { return Flip(std::move(b), 10); }},
        Damage{"OtherSalt",
               [](auto) {
                   // A well-formed file in which nothing but the digest is wrong for the test
                   // salt.
                   Records r = NewProfileRecords();
                   return FileFor(Payload(r, NewProfileUpgrades()), "another salt");
               }},
        Damage{"TruncatedInPayload",
               [](auto b) {
                   // The file is far longer than its 28-byte header, so half of it ends inside the
                   // payload, while the length field still states the full size.
                   const size_t n = b.size();
                   return Cut(std::move(b), n / 2);
               }},
        Damage{"TruncatedInDigest", [](auto b) { return Cut(std::move(b), 13); }},
        Damage{"TruncatedInLengthField", [](auto b) { return Cut(std::move(b), 2); }},
        Damage{"EightZeroBytes", [](auto) { return std::vector<uint8_t>(8, 0); }},
        Damage{"HugePayloadLength", [](auto b) { return SetInt32(std::move(b), 24, 0x7fffffff); }},
        Damage{"NegativePayloadLength",
               [](auto b) { return SetInt32(std::move(b), 24, 0xfffffff0); }},
        Damage{"HugeDigestLength", [](auto b) { return SetInt32(std::move(b), 0, 0x7ffffff0); }},
        Damage{"NegativeDigestLength",
               [](auto b) { return SetInt32(std::move(b), 0, 0x80000000); }},
        Damage{"VerifiedEmptyPayload", [](auto) { return Verified({}); }},
        Damage{"VerifiedHugeRecordCount",
               [](auto) {
                   Bytes p;
                   PutInt32(p, 1);
                   // The payload ends right after this count, so a reader that reserved room for
                   // the stated number of records would ask for a huge amount of memory before
                   // noticing.
                   PutInt32(p, 0x7fffffff);
                   return Verified(p);
               }},
        Damage{"VerifiedNegativeRecordCount",
               [](auto) {
                   Bytes p;
                   PutInt32(p, 1);
                   // Written as ff ff ff ff. Taken as unsigned it would be over four billion
                   // records, and a plain loop up to -1 would read none and accept the file.
                   PutInt32(p, -1);
                   return Verified(p);
               }},
        Damage{"VerifiedHugeStringLength",
               [](auto) {
                   Bytes p;
                   PutInt32(p, 1);
                   PutInt32(p, 1);
                   // Four full groups and a 7 in the fifth give 2147483647, the largest Int32. The
                   // prefix is valid in itself; only the missing characters make it wrong.
                   for (uint8_t b : {0xff, 0xff, 0xff, 0xff, 0x07})
                       p.push_back(b);
                   return Verified(p);
               }},
        Damage{"VerifiedNoUpgradeDictionary",
               [](auto) {
                   Bytes p = Payload(NewProfileRecords(), {});
                   // An empty dictionary is written as a count of 0, which takes the last 4 bytes.
                   // Removing them ends the payload right after the records, which differs from
                   // having no upgrades.
                   p.resize(p.size() - 4);
                   return Verified(p);
               }},
        Damage{"VerifiedBadAchievementList",
               [](auto) {
                   Records r = NewProfileRecords();
                   // AmountOfCoins comes before the bad list in the file, so the coins are
                   // readable by the time the "x" is met. The test then expects 0 coins, not 777.
                   Replace(r, "AmountOfCoins", "777");
                   Replace(r, "AchievementProgress", "1,2,x");
                   return Verified(Payload(r, NewProfileUpgrades()));
               }},
        Damage{"VerifiedBadStatisticsValue",
               [](auto) {
                   Records r = NewProfileRecords();
                   // The record has the right shape, name=value, but the value is not a number.
                   Replace(r, "Stats", "TaskCompleted=many");
                   return Verified(Payload(r, NewProfileUpgrades()));
               }},
};

std::string DamageName(const ::testing::TestParamInfo<Damage>& p) {
    return p.param.name;
}

// DamagedFileWithBackupTest draws on the same array, so a kind added to kDamages is tried both
// with and without a backup copy.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFileTest, ::testing::ValuesIn(kDamages), DamageName);

// ---- the copy of the last good save ----

// Two saves, the last with 777 coins.
void SaveTwice(PlayerInfo& p) {
    // The two amounts differ so that a copy lagging one save behind would show up as 555. The
    // ASSERTs end only this helper, not the test that calls it.
    p.amountOfCoins(555);
    ASSERT_TRUE(p.Save());
    p.amountOfCoins(777);
    ASSERT_TRUE(p.Save());
}

class DamagedFileWithBackupTest : public SaveFileFormatTest,
                                  public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileWithBackupTest, LoadsTheLastGoodSaveFromItsCopyAndKeepsTheDamagedFile) {
    SaveTwice(PlayerInfo::Instance());
    ASSERT_TRUE(engine::Files::Exists(folder / "localdata.bak"));
    // Starts from the file the game has just written, not from GoodFile, while localdata.bak is
    // left untouched.
    const std::vector<uint8_t> damaged = GetParam().make(FileBytes(SavePath()));
    ASSERT_TRUE(engine::Files::WriteBytes(SavePath(), damaged));
    Restart();
    // Clears the lines of the earlier saves, so the message checked below must come from this
    // load.
    log.Clear();

    PlayerInfo& p = PlayerInfo::Instance();
    EXPECT_EQ(p.loadOutcome(), PlayerInfo::LoadOutcome::LoadedBackup);
    EXPECT_EQ(p.amountOfCoins(), 777);
    // The recovered profile is not yet in the save file, so it must count as changed or
    // SaveIfDirty would write nothing.
    EXPECT_TRUE(p.dirty());
    EXPECT_EQ(FileBytes(folder / "localdata.damaged"), damaged);
    EXPECT_TRUE(log.Contains("kept it as localdata.damaged and loaded the last good save from "
                             "localdata.bak"));

    // The next save writes the save file again; it loads as it is.
    ASSERT_TRUE(p.SaveIfDirty());
    Restart();
    EXPECT_EQ(PlayerInfo::Instance().loadOutcome(), PlayerInfo::LoadOutcome::Loaded);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 777);
    EXPECT_EQ(FileBytes(folder / "localdata.damaged"), damaged);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFileWithBackupTest, ::testing::ValuesIn(kDamages),
                         DamageName);

TEST_F(SaveFileFormatTest, AStartEndedBeforeItSavedStillFindsTheCopyOfTheLastGoodSave) {
    SaveTwice(PlayerInfo::Instance());
    // 30 bytes are the 28-byte header and 2 bytes of the payload.
    ASSERT_TRUE(engine::Files::WriteBytes(SavePath(), Cut(FileBytes(SavePath()), 30)));
    Restart();
    ASSERT_EQ(PlayerInfo::Instance().loadOutcome(), PlayerInfo::LoadOutcome::LoadedBackup);
    // Killed before any save: the damaged file is aside, the previous good save still there.
    Restart();
    log.Clear();
    EXPECT_EQ(PlayerInfo::Instance().loadOutcome(), PlayerInfo::LoadOutcome::LoadedBackup);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 777);
    EXPECT_TRUE(log.Contains("there is no save file localdata; loaded the last good save from"));
    // The second start finds no save file to put aside, so the damaged file is kept once and not
    // again.
    EXPECT_FALSE(engine::Files::Exists(folder / "localdata.damaged-2"));
}

TEST_F(SaveFileFormatTest, EachSaveLeavesAVerifiedCopyOfItself) {
    PlayerInfo& p = PlayerInfo::Instance();
    // Checked after two saves, because a copy taken before the write would hold the previous save
    // and differ on the second round.
    for (int coins : {10, 20}) {
        p.amountOfCoins(coins);
        ASSERT_TRUE(p.Save());
        EXPECT_EQ(FileBytes(folder / "localdata.bak"), FileBytes(SavePath())) << coins;
    }
    // A failed save leaves the copy of the last good one.
    const std::vector<uint8_t> copy = FileBytes(folder / "localdata.bak");
    engine::Files::SetWriteFaultForTests(engine::Files::WriteFault::FailWrite);
    p.amountOfCoins(30);
    // EXPECT and not ASSERT, so that a failure here still reaches the next line. The fault is
    // global state and would otherwise break later writes.
    EXPECT_FALSE(p.Save());
    engine::Files::SetWriteFaultForTests(engine::Files::WriteFault::None);
    EXPECT_EQ(FileBytes(folder / "localdata.bak"), copy);
    // The copy is one the reader takes.
    auto loaded = FileUtil::Load(folder / "localdata.bak", kTestSalt, nullptr, true);
    EXPECT_EQ(loaded.status, LoadStatus::Loaded);
}

TEST_F(SaveFileFormatTest, ACopyDamagedTooStartsANewProfileAndKeepsBoth) {
    SaveTwice(PlayerInfo::Instance());
    // Byte 40 is the "u" in AmountOfCoins: 28 bytes of header, 8 for version and record count, 1
    // for the name's length, then "Amo". Both files keep their structure and fail on the digest.
    const std::vector<uint8_t> badSave = Flip(FileBytes(SavePath()), 40);
    const std::vector<uint8_t> badBackup = Flip(FileBytes(folder / "localdata.bak"), 40);
    ASSERT_TRUE(engine::Files::WriteBytes(SavePath(), badSave));
    ASSERT_TRUE(engine::Files::WriteBytes(folder / "localdata.bak", badBackup));
    Restart();
    log.Clear();
    PlayerInfo& p = PlayerInfo::Instance();
    EXPECT_EQ(p.loadOutcome(), PlayerInfo::LoadOutcome::NewDamaged);
    EXPECT_EQ(p.amountOfCoins(), 0);
    EXPECT_EQ(FileBytes(folder / "localdata.damaged"), badSave);
    // The bad copy gets a name of its own, so neither of the two files displaces the other.
    EXPECT_EQ(FileBytes(folder / "localdata.bak.damaged"), badBackup);
    EXPECT_TRUE(log.Contains("localdata.bak is damaged too"));
    EXPECT_TRUE(log.Contains("started a new profile"));
}

// ---- damaged copies and sizes ----

TEST_F(SaveFileFormatTest, OnlyTheNewestThreeDamagedFilesAreKept) {
    // Five damaged files of 30, 40, 50, 60 and 70 bytes, each loaded by its own start. The
    // different sizes show afterwards which ones were kept.
    for (size_t cut = 30; cut <= 70; cut += 10) {
        ASSERT_TRUE(engine::Files::WriteBytes(SavePath(), Cut(GoodFile(), cut)));
        Restart();
        ASSERT_EQ(PlayerInfo::Instance().loadOutcome(), PlayerInfo::LoadOutcome::NewDamaged);
    }
    // The lowest name holds the oldest of those kept. The files of 30 and 40 bytes are gone and
    // the one of 50 bytes now has the name without a number, so the names shift as newer files
    // arrive.
    EXPECT_EQ(FileBytes(folder / "localdata.damaged"), Cut(GoodFile(), 50));
    EXPECT_EQ(FileBytes(folder / "localdata.damaged-2"), Cut(GoodFile(), 60));
    EXPECT_EQ(FileBytes(folder / "localdata.damaged-3"), Cut(GoodFile(), 70));
    EXPECT_FALSE(engine::Files::Exists(folder / "localdata.damaged-4"));
}

TEST_F(SaveFileFormatTest, ASaveFileBeyondTheLimitIsRefusedAndMovedAsideNotCopied) {
    // The read limit is global state. A destructor puts it back even when an ASSERT leaves the
    // test early.
    struct LimitBack {
        ~LimitBack() { engine::Files::SetReadLimitForTests(engine::Files::FileKind::Save, 0); }
    } limitBack;
    const std::vector<uint8_t> good = GoodFile();
    // Without this the file might lie under the limit set below and the test would check nothing.
    ASSERT_GT(good.size(), 512u);
    ASSERT_TRUE(engine::Files::WriteBytes(SavePath(), good));
    struct stat before {};
    ASSERT_EQ(::stat(SavePath().c_str(), &before), 0);
    engine::Files::SetReadLimitForTests(engine::Files::FileKind::Save, 512);

    PlayerInfo& p = PlayerInfo::Instance();
    EXPECT_EQ(p.loadOutcome(), PlayerInfo::LoadOutcome::NewDamaged);
    EXPECT_TRUE(log.Contains("more than the 512 bytes a save file may be"));
    EXPECT_TRUE(log.Contains("localdata"));
    // The same file, renamed: nothing was read or copied.
    struct stat after {};
    ASSERT_EQ(::stat((folder / "localdata.damaged").c_str(), &after), 0);
    // A rename within one file system keeps the inode number, while a copy made beside the
    // original would have another one.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_FALSE(engine::Files::Exists(SavePath()));
    // The next start does not meet it again.
    Restart();
    // NewNoFile and not NewDamaged: the oversized file has left the save path, so it is refused
    // once and not at each start.
    EXPECT_EQ(PlayerInfo::Instance().loadOutcome(), PlayerInfo::LoadOutcome::NewNoFile);
    EXPECT_FALSE(engine::Files::Exists(folder / "localdata.damaged-2"));
}

TEST_F(SaveFileFormatTest, ASecondDamagedFileDoesNotReplaceTheFirstCopy) {
    const std::vector<uint8_t> first = Cut(GoodFile(), 30);
    const std::vector<uint8_t> second = Cut(GoodFile(), 40);
    ASSERT_TRUE(engine::Files::WriteBytes(SavePath(), first));
    // Called for its effect: the first Instance() after a start loads the file and puts the
    // damaged one aside. Restart() makes the next call load again.
    PlayerInfo::Instance();
    Restart();
    ASSERT_TRUE(engine::Files::WriteBytes(SavePath(), second));
    PlayerInfo::Instance();
    EXPECT_EQ(FileBytes(folder / "localdata.damaged"), first);
    EXPECT_EQ(FileBytes(folder / "localdata.damaged-2"), second);

    // The same damaged file seen again is not copied twice.
    Restart();
    PlayerInfo::Instance();
    EXPECT_FALSE(engine::Files::Exists(folder / "localdata.damaged-3"));
}

TEST_F(SaveFileFormatTest, DamagedFileIsNotOverwrittenUntilItsCopyIsKept) {
    const std::vector<uint8_t> damaged = Cut(GoodFile(), 30);
    ASSERT_TRUE(engine::Files::WriteBytes(SavePath(), damaged));
    // With writes failing during the load, the damaged file cannot be kept yet and stays where it
    // was. The save that follows must first keep those bytes and only then replace them, or they
    // would be lost.
    engine::Files::SetWriteFaultForTests(engine::Files::WriteFault::FailWrite);
    PlayerInfo& p = PlayerInfo::Instance();
    EXPECT_FALSE(engine::Files::Exists(folder / "localdata.damaged"));
    engine::Files::SetWriteFaultForTests(engine::Files::WriteFault::None);

    ASSERT_TRUE(p.SaveIfDirty());
    EXPECT_EQ(FileBytes(folder / "localdata.damaged"), damaged);
}

// ---- records and names the reader does not know ----

TEST_F(SaveFileFormatTest, UnknownRecordsAndUpgradeNamesAreSkippedWithALogLine) {
    Records records = NewProfileRecords();
    Replace(records, "AmountOfCoins", "321");
    // Placed second, so the records after it are read only if the unknown one is skipped whole,
    // name and value.
    records.insert(records.begin() + 1, {"RecordOfALaterBuild", "9"});
    records.push_back({"amountofkeys", "99"});  // names are case-sensitive here
    // Upgrade names are looser than record names: "HELMET" matches despite its case and "2" is
    // taken as the number of headstart500. The other two match nothing.
    Upgrades upgrades = {{"HELMET", 7}, {"2", 4}, {"jetpackOfTomorrow", 3}, {"99", 1}};
    ASSERT_TRUE(
        engine::Files::WriteBytes(SavePath(), FileFor(Payload(records, upgrades), kTestSalt)));

    PlayerInfo& p = PlayerInfo::Instance();
    EXPECT_EQ(p.loadOutcome(), PlayerInfo::LoadOutcome::Loaded);
    // Skipping unknown names does not mark the profile as changed, so merely loading such a file
    // gives no reason to rewrite it.
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(p.amountOfCoins(), 321);
    EXPECT_EQ(p.amountOfKeys(), 5);
    EXPECT_EQ(p.GetUpgradeAmount(PropType::helmet), 7);
    EXPECT_EQ(p.GetUpgradeAmount(PropType::headstart500), 4);
    // Still the five upgrades of a new profile: the three that the file does not name are present,
    // and the unknown names add no entries.
    EXPECT_EQ(p.upgradeAmounts().size(), 5u);
    EXPECT_TRUE(log.Contains("RecordOfALaterBuild"));
    EXPECT_TRUE(log.Contains("amountofkeys"));
    EXPECT_TRUE(log.Contains("jetpackOfTomorrow"));
    // The quotes are part of the search, so a 99 inside some other number does not count.
    EXPECT_TRUE(log.Contains("\"99\""));
    EXPECT_FALSE(engine::Files::Exists(folder / "localdata.damaged"));
}

TEST_F(SaveFileFormatTest, BytesAfterThePayloadAreIgnored) {
    std::vector<uint8_t> file = GoodFile();
    // The payload length marks the end, and the digest covers only the salt and the payload, so
    // the five extra bytes affect neither.
    file.insert(file.end(), {1, 2, 3, 4, 5});
    ASSERT_TRUE(engine::Files::WriteBytes(SavePath(), file));
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 777);
}

// ---- the file utility ----

TEST_F(SaveFileFormatTest, SaveChecksItsArguments) {
    const std::vector<uint8_t> data = {1, 2, 3};
    std::string error;
    // Offset and length are the fourth and fifth arguments. The first call has a negative offset;
    // the second asks for 2 bytes from offset 2 of 3, one too many; the third has no path.
    EXPECT_FALSE(FileUtil::Save(SavePath(), data, "s", -1, 1, 0, 0, nullptr, 0, 0, &error));
    EXPECT_NE(error.find("offset"), std::string::npos);
    EXPECT_FALSE(FileUtil::Save(SavePath(), data, "s", 2, 2, 0, 0, nullptr, 0, 0, &error));
    EXPECT_NE(error.find("length"), std::string::npos);
    EXPECT_FALSE(FileUtil::Save({}, data, "s", 0, -1, 0, 0, nullptr, 0, 0, &error));
    EXPECT_FALSE(engine::Files::Exists(SavePath()));

    // offset 1, length -1: the bytes 2 and 3, hashed after the salt.
    ASSERT_TRUE(FileUtil::Save(SavePath(), data, "s", 1, -1, 0, 0, nullptr, 0, 0, &error));
    EXPECT_EQ(FileBytes(SavePath()), FileFor({2, 3}, "s"));
}

TEST_F(SaveFileFormatTest, WithoutASecretTheDigestCoversThePayloadAlone) {
    const std::vector<uint8_t> data = {9, 8, 7};
    ASSERT_TRUE(FileUtil::Save(SavePath(), data, "", 0, -1, 0, 0, nullptr, 0, 0));
    EXPECT_EQ(FileBytes(SavePath()), FileFor(data, ""));
    // A file saved with an empty secret loads with no secret at all, so both mean a digest without
    // a salt.
    auto payload = FileUtil::TryLoadFile(SavePath(), std::nullopt);
    ASSERT_TRUE(payload);
    EXPECT_EQ(*payload, data);
}

TEST_F(SaveFileFormatTest, LoadTellsMissingFromCorrupt) {
    // Has to come first, while the folder holds no save file.
    EXPECT_EQ(FileUtil::Load(SavePath(), kTestSalt, nullptr, true).status, LoadStatus::NotFound);
    ASSERT_TRUE(engine::Files::WriteBytes(SavePath(), std::vector<uint8_t>(8, 0)));
    EXPECT_EQ(FileUtil::Load(SavePath(), kTestSalt, nullptr, true).status, LoadStatus::Corrupt);
    // A digest that does not match is not a read error; a file too short to read is.
    EXPECT_FALSE(log.Contains("TryLoadFile Error"));
    ASSERT_TRUE(engine::Files::WriteBytes(SavePath(), std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(FileUtil::Load(SavePath(), kTestSalt, nullptr, true).status, LoadStatus::Corrupt);
    EXPECT_TRUE(log.Contains("TryLoadFile Error, path: localdata"));
}

void SetWriteTime(const fs::path& file, engine::SystemTimePoint utc) {
    // File times use a clock with its own epoch, so the system time has to be converted before it
    // is stored.
    fs::last_write_time(file, std::chrono::file_clock::from_sys(utc));
}

TEST_F(SaveFileFormatTest, SlotsFollowTheNewestCandidateAndWrapAround) {
    const std::vector<uint8_t> data = {1};
    for (int slot : {0, 1, 2})
        ASSERT_TRUE(engine::Files::WriteBytes(folder / ("localdata." + std::to_string(slot)),
                                              FileFor(data, "s")));
    const engine::SystemTimePoint now = DateUtil::UtcNow();
    SetWriteTime(folder / "localdata.0", now - std::chrono::hours(3));
    SetWriteTime(folder / "localdata.1", now - std::chrono::hours(1));
    SetWriteTime(folder / "localdata.2", now - std::chrono::hours(2));
    // Slot 1 is one hour old, against three and two hours for the others. The write times decide,
    // not the slot numbers.
    EXPECT_EQ(FileUtil::GetMostRecentSlot(SavePath(), false), 1);

    const std::vector<uint8_t> second = {2};
    // With 3 slots the save goes to the one after the newest: 1 + 1 is slot 2. Once slot 2 is the
    // newest, the next save wraps round, (2 + 1) % 3 being slot 0.
    ASSERT_TRUE(FileUtil::Save(SavePath(), second, "s", 0, -1, 0, 3, nullptr, 0, 0));
    EXPECT_EQ(FileBytes(folder / "localdata.2"), FileFor(second, "s"));
    // The real clock dated that write; move it to "now" on the test clock.
    SetWriteTime(folder / "localdata.2", now);

    const std::vector<uint8_t> third = {3};
    ASSERT_TRUE(FileUtil::Save(SavePath(), third, "s", 0, -1, 0, 3, nullptr, 0, 0));
    EXPECT_EQ(FileBytes(folder / "localdata.0"), FileFor(third, "s"));
    // When slots are in use, the plain file without a number is not written.
    EXPECT_FALSE(engine::Files::Exists(SavePath()));
}

TEST_F(SaveFileFormatTest, FutureDatedSlotsAreMovedBackSoTheNewestIsOneMinuteOld) {
    const std::vector<uint8_t> data = {1};
    for (int slot : {0, 1})
        ASSERT_TRUE(engine::Files::WriteBytes(folder / ("localdata." + std::to_string(slot)),
                                              FileFor(data, "s")));
    const engine::SystemTimePoint now = DateUtil::UtcNow();
    SetWriteTime(folder / "localdata.0", now + std::chrono::hours(1));
    SetWriteTime(folder / "localdata.1", now - std::chrono::hours(1));

    // Passing true also corrects times in the future. Slot 0 lies 3600 seconds ahead and must end
    // 60 seconds in the past, so both files move back by 3660 seconds.
    EXPECT_EQ(FileUtil::GetMostRecentSlot(SavePath(), true), 0);
    auto age = [&](const char* name) {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::file_clock::from_sys(now) - fs::last_write_time(folder / name))
            .count();
    };
    EXPECT_NEAR(static_cast<double>(age("localdata.0")), 60, 1);
    // Slot 1 was 3600 seconds old and moves by the same 3660, which makes 7260. Shifting the files
    // together keeps their order.
    EXPECT_NEAR(static_cast<double>(age("localdata.1")), 2 * 3600 + 60, 1);
}

TEST_F(SaveFileFormatTest, CandidatesAreThePlainFileAndItsSlotsNewestFirst) {
    // Only the first two are candidates. The damaged copies share the prefix but have no number
    // after the dot, and "localdataX" has no dot at all.
    for (const char* name : {"localdata", "localdata.3", "localdata.damaged", "localdataX",
                             "localdata.damaged-2", "other"})
        ASSERT_TRUE(engine::Files::WriteText(folder / name, "x"));
    const engine::SystemTimePoint now = DateUtil::UtcNow();
    SetWriteTime(folder / "localdata", now - std::chrono::hours(2));
    SetWriteTime(folder / "localdata.3", now - std::chrono::hours(1));
    EXPECT_EQ(FileUtil::GetFilesForPath(SavePath(), false),
              (std::vector<fs::path>{folder / "localdata.3", folder / "localdata"}));
    // With true the plain file is left out and only numbered slots remain.
    EXPECT_EQ(FileUtil::GetFilesForPath(SavePath(), true),
              (std::vector<fs::path>{folder / "localdata.3"}));
    // The slot is taken from the text of the path; no such files exist here. Digits after the last
    // dot give the number, and a missing or non-numeric ending gives -1.
    EXPECT_EQ(FileUtil::GetSlotForPath("a/localdata.12"), 12);
    EXPECT_EQ(FileUtil::GetSlotForPath("a/localdata"), -1);
    EXPECT_EQ(FileUtil::GetSlotForPath("a/localdata.x1"), -1);
}

TEST_F(SaveFileFormatTest, ArraysAreEqualComparesContents) {
    const std::vector<int> a = {1, 2}, b = {1, 2}, c = {1, 3}, d = {1};
    // The type has to be written out because nullptr gives the compiler nothing to deduce it from.
    // Two nulls count as equal, a null and an array do not.
    EXPECT_TRUE(FileUtil::ArraysAreEqual<int>(nullptr, nullptr));
    EXPECT_FALSE(FileUtil::ArraysAreEqual<int>(&a, nullptr));
    EXPECT_TRUE(FileUtil::ArraysAreEqual(&a, &b));
    EXPECT_FALSE(FileUtil::ArraysAreEqual(&a, &c));
    // d matches the beginning of a, so the lengths must be compared as well as the elements.
    EXPECT_FALSE(FileUtil::ArraysAreEqual(&a, &d));
}

}  // namespace
