// The profile's save reuses its buffers, paths and salt from one save to the next: each save must
// still write exactly the file a fresh build of the payload gives, follow a change of the data
// folder or of the salt, and the texts built in fixed buffers or kept from before must match
// the texts made anew.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "engine/TempFolder.h"
#include "profile/FileUtil.h"
#include "profile/TopRunData.h"

namespace {

using namespace profiletest;
using Zendra::Common::FileUtil;

class SaveBuffersTest : public ProfileTest {
protected:
    // The file the general writer makes for the profile's payload as it is now.
    std::vector<uint8_t> FreshFile(const PlayerInfo& p) {
        const std::vector<uint8_t> payload = p.BuildPayload();
        const std::filesystem::path other = folder / "fresh";
        EXPECT_TRUE(FileUtil::Save(other, payload, kTestSalt, 0, -1, 0, 0, nullptr, 0, 0));
        return FileBytes(other);
    }
};

CelebrationReward Reward(int amount, int64_t uid) {
    CelebrationReward r;
    r.amount = amount;
    r.Uid = uid;
    r.score = amount * 7;
    return r;
}

// Each step changes the profile, then saves; the file must be what a fresh build writes, so no
// text or byte of an earlier, longer save is left behind in a reused buffer.
TEST_F(SaveBuffersTest, EverySaveWritesTheFileAFreshBuildGives) {
    struct Step {
        const char* what;
        std::function<void(PlayerInfo&)> change;
    };
    const std::vector<Step> steps = {
        {"the new profile", [](PlayerInfo&) {}},
        {"a pending reward", [](PlayerInfo& p) { p.AddPendingReward(Reward(5, 11)); }},
        {"many pending rewards",
         [](PlayerInfo& p) {
             for (int i = 0; i < 40; ++i)
                 p.AddPendingReward(Reward(100 + i, 1000000000000LL + i));
         }},
        {"the rewards gone again", [](PlayerInfo& p) { p.pendingRewards({}); }},
        {"coins and statistics",
         [](PlayerInfo& p) {
             p.amountOfCoins(123456789);
             p.stats().Set(Stat::PickupPowerup, 42);
         }},
        {"fewer coins", [](PlayerInfo& p) { p.amountOfCoins(7); }},
        {"a top-run field", [](PlayerInfo& p) { p.TopRunData().fields["week"] = 12; }},
        {"the same field as a float", [](PlayerInfo& p) { p.TopRunData().fields["week"] = 12.0; }},
        {"a later date",
         [this](PlayerInfo& p) {
             clock.SetUnixSeconds(kStartSeconds + 400 * 24 * 3600);
             p.LastOpenCardDate(DateUtil::UtcNow());
         }},
    };
    PlayerInfo& p = PlayerInfo::Instance();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(p);
        ASSERT_TRUE(p.Save());
        EXPECT_EQ(FileBytes(SavePath()), FreshFile(p));
        EXPECT_EQ(FileBytes(folder / "localdata.bak"), FileBytes(SavePath()));
    }
    Restart();
    PlayerInfo& again = PlayerInfo::Instance();
    EXPECT_EQ(again.loadOutcome(), PlayerInfo::LoadOutcome::Loaded);
    EXPECT_EQ(again.amountOfCoins(), 7);
    EXPECT_EQ(again.TopRunData().ToJson(), "{\"week\":12.0}");
}

TEST_F(SaveBuffersTest, ASaveFollowsTheDataFolderAndTheSalt) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins(10);
    ASSERT_TRUE(p.Save());
    const std::vector<uint8_t> first = FileBytes(SavePath());

    engine::testing::TempFolder second;
    engine::Files::SetPersistentDataPath(second.Path());
    p.amountOfCoins(20);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(FileBytes(SavePath()), first);  // the first folder's file is left alone
    ASSERT_TRUE(engine::Files::Exists(second / "localdata"));
    ASSERT_TRUE(engine::Files::Exists(second / "localdata.bak"));

    const std::string otherSalt = "OtherSalt";
    engine::Settings::Set(PlayerInfo::SALT_SETTING, otherSalt);
    p.amountOfCoins(30);
    ASSERT_TRUE(p.Save());
    const std::vector<uint8_t> bytes = FileBytes(second / "localdata");
    const std::span<const uint8_t> salt(reinterpret_cast<const uint8_t*>(otherSalt.data()),
                                        otherSalt.size());
    EXPECT_TRUE(FileUtil::VerifyFile(bytes, salt, second / "localdata").has_value());
    const std::string oldSalt = kTestSalt;
    const std::span<const uint8_t> old(reinterpret_cast<const uint8_t*>(oldSalt.data()),
                                       oldSalt.size());
    EXPECT_FALSE(FileUtil::VerifyFile(bytes, old, second / "localdata").has_value());
    engine::Files::SetPersistentDataPath(folder.Path());
}

TEST_F(SaveBuffersTest, DatesInAFixedBufferReadAsTheFormatSays) {
    struct Case {
        int64_t unixSeconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "01/01/1970 00:00:00"},          {kStartSeconds, "06/15/2026 10:00:00"},
        {951782400, "02/29/2000 00:00:00"},  {1000000000, "09/09/2001 01:46:40"},
        {7258118399, "12/31/2199 23:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto time = engine::SystemTimePoint(std::chrono::seconds(c.unixSeconds));
        DateUtil::FormatBuffer buffer;
        buffer.fill('x');
        EXPECT_EQ(DateUtil::Format(time, buffer), c.text);
        EXPECT_EQ(DateUtil::Format(time), c.text);
    }
}

// The kept top-run text must be made anew whenever the written text would differ, also where
// JSON's own equality calls the fields equal.
TEST_F(SaveBuffersTest, TheKeptTopRunTextFollowsEveryChangeOfItsFields) {
    struct Case {
        const char* what;
        std::function<void(engine::Json&)> change;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"nothing", [](engine::Json&) {}, "{}"},
        {"an integer", [](engine::Json& f) { f["a"] = 1; }, "{\"a\":1}"},
        {"the same number as a float", [](engine::Json& f) { f["a"] = 1.0; }, "{\"a\":1.0}"},
        {"zero", [](engine::Json& f) { f["a"] = 0.0; }, "{\"a\":0.0}"},
        {"negative zero", [](engine::Json& f) { f["a"] = -0.0; }, "{\"a\":-0.0}"},
        {"an unsigned number", [](engine::Json& f) { f["a"] = 5u; }, "{\"a\":5}"},
        {"a nested list",
         [](engine::Json& f) {
             f["b"] = engine::Json::array({1, 2});
         },
         "{\"a\":5,\"b\":[1,2]}"},
        {"an element of it", [](engine::Json& f) { f["b"][1] = 2.0; }, "{\"a\":5,\"b\":[1,2.0]}"},
        {"a key renamed",
         [](engine::Json& f) {
             f.erase("a");
             f["c"] = 5u;
         },
         "{\"b\":[1,2.0],\"c\":5}"},
    };
    TopRunData data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(data.fields);
        EXPECT_EQ(data.JsonText(), c.text);
        EXPECT_EQ(data.JsonText(), data.ToJson());
    }
}

}  // namespace
