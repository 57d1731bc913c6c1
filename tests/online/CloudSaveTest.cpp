// The cloud save against the test back end: the snapshot's keys and texts, the read-back after
// the first login before any upload, the refusal of cloud copies that do not read, and the
// version and device rules that decide between uploading, applying and asking the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlineFixture.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "online/BackendLogin.h"
#include "online/cloudsave/GameCloudDataManager.h"
#include "profile/CharacterStateServices.h"
#include "definitions/EconomyServices.h"
#include "rewards/GameDataConflictTip.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"

namespace {

using onlinetest::OnlineTest;
using online::cloudsave::GameCloudDataManager;
using Snapshot = online::cloudsave::Snapshot;

constexpr const char* kKey = "AUGameData";
constexpr const char* kReadBack = "/Gameappdata/hgetall";

// The fixture records each word that OnSync announces in words, in order of arrival, so a test can
// check both that a sync spoke and how often.
class CloudSaveTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        online::cloudsave::InstallCloudSave();
        // The handler captures this, so it is keyed by the fixture and must be removed in TearDown
        // before the fixture goes; otherwise a later sync would write into a destroyed vector.
        GameCloudDataManager::OnSync.AddKeyed(this, [this](const std::string& w) {
            words.push_back(w);
        });
    }
    void TearDown() override {
        GameCloudDataManager::OnSync.RemoveKey(this);
        // These hooks are static and outlive a single test. Each is emptied so that nothing
        // installed for the cloud save still runs in a test that does not install it.
        online::BackendLogin::onFirstLogin = {};
        EconomyServices::sendLocalGameData = {};
        CharacterStateServices::sendLocalGameData = {};
        GameDataConflictTip::selectLocal = {};
        GameDataConflictTip::selectServer = {};
        GameCloudDataManager::ResetForTests();
        OnlineTest::TearDown();
    }
    GameCloudDataManager& M() { return GameCloudDataManager::Instance(); }
    // Logs in and waits until the cloud copy's read-back (the second read-back) is answered.
    void LoginAndSync() {
        // The login request leaves one second after the call, so 1.1 seconds is just enough to let
        // it go. An ASSERT that fails in this helper ends only the helper, and the calling test
        // runs on.
        global->LoginQuelmCloud();
        Advance(1.1);
        ASSERT_TRUE(AwaitRequests(kReadBack, 2));
        // Either sign ends the wait, because some outcomes announce no word. The result is not
        // asserted, so the caller has to check the state it needs.
        Pump([&] { return M().Synced() || !words.empty(); });
        // Waiting for the transfers to end lets an upload begun by the sync arrive before a test
        // looks at the stored rows.
        Pump([] { return engine::Http::ActiveCount() == 0; });
    }
    // A user without a row yields a default Snapshot instead of a failure here, so a missing row
    // only shows when the caller reads its fields.
    Snapshot Cloud(const std::string& uid) const {
        const auto rows = backend->Data(kKey);
        auto it = rows.find(uid);
        return it == rows.end() ? Snapshot() : it->second;
    }
    std::vector<std::string> words;
};

TEST_F(CloudSaveTest, TheSnapshotListsTheProfileInTheTableOrderAsTexts) {
    Player().amountOfCoins(1234);
    Player().amountOfKeys(56);
    const Snapshot s = M().BuildSnapshot();
    ASSERT_TRUE(s.is_object());
    // The first and last keys pin the insertion order. A container sorted by name would put
    // CardBag_1_1 before FbId and MagnetUpgrade keys after LastPlaytime.
    EXPECT_EQ(s.begin().key(), "FbId");
    EXPECT_EQ(std::prev(s.end()).key(), "LastPlaytime");
    // The default of the look-up differs from the expected text, so a missing key fails the check
    // just as a wrong value does.
    EXPECT_EQ(s.value("DataVersion", ""), "0") << "the first snapshot of the device";
    EXPECT_EQ(s.value("Coin", ""), "1234");
    EXPECT_EQ(s.value("Gem", ""), "56");
    for (const auto& [key, value] : s.items())
        EXPECT_TRUE(value.is_string()) << key;
    // The cases sit on the edges of the key ranges: ingredient 5 exists and 6 does not, while
    // character symbols and card bags start at 1 and have no entry for 0.
    struct Case {
        std::string key;
        bool present;
    };
    const Case cases[] = {
        {"Ingredient_0", true},        {"Ingredient_5", true},
        {"Ingredient_6", false},       // None has no key
        {"CharacterSymbol_0", false},  {"CharacterSymbol_1", true},
        {"CharacterSymbol_22", true},  {"CardBag_0_1", false},
        {"CardBag_1_1", true},         {"CardBag_21_10", true},
        {"CharacterUnlock_0", true},   {"CharacterUnlock_2", true},
        {"TutorialStep", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.contains(c.key), c.present) << c.key;
    // Upgrade keys run over outfit indexes 0 to N inclusive for a character with N outfits.
    ASSERT_FALSE(GlobalData::Instance()->characterThemeDataList.empty());
    // For a character with 2 outfits, n is 2 and beyond is 3: the keys ending in _0 and _2 must
    // exist and the one ending in _3 must not. Each check uses a different upgrade kind.
    for (const CharacterThemeData& c : GlobalData::Instance()->characterThemeDataList) {
        // A character without outfits is passed over, so this test says nothing about its upgrade
        // keys.
        if (c.themeDataList.empty()) continue;
        const std::string ch = std::to_string(engine::EnumInt(c.characterType));
        const std::string n = std::to_string(c.themeDataList.size());
        const std::string beyond = std::to_string(c.themeDataList.size() + 1);
        EXPECT_TRUE(s.contains("JetpackUpgrade_" + ch + "_" + n)) << ch;
        EXPECT_TRUE(s.contains("MultiScoreUpgrade_" + ch + "_0")) << ch;
        EXPECT_FALSE(s.contains("MagnetUpgrade_" + ch + "_" + beyond)) << ch;
    }
}

TEST_F(CloudSaveTest, CloudCopiesThatDoNotReadAreRefusedWithTheReason) {
    const Snapshot good = M().BuildSnapshot();
    EXPECT_EQ(GameCloudDataManager::Invalid(good), "");
    // Each call copies the good snapshot and changes one entry, so a refusal can only come from
    // that entry, and no case affects another.
    auto with = [&](const std::string& key, Snapshot v) {
        Snapshot j = good;
        j[key] = std::move(v);
        return j;
    };
    Snapshot noVersion = good;
    noVersion.erase("DataVersion");
    struct Case {
        const char* what;
        Snapshot data;
        bool refused;
    };
    // The accepted cases mark the limits next to the refused ones. An upgrade of 10 passes and 11
    // does not; an empty text passes as an outfit list but not as a number; Coin may be missing,
    // DataVersion may not.
    const Case cases[] = {
        {"not an object", Snapshot::array({"1"}), true},
        {"no version", noVersion, true},
        {"a number, not a text", with("Coin", 5), true},
        {"a negative count", with("Gem", "-1"), true},
        {"beyond every integer", with("Coin", "99999999999999999999"), true},
        {"no number", with("Exp", "12a"), true},
        {"an empty number", with("HighestScore", ""), true},
        {"an unknown key", with("Diamonds", "3"), true},
        {"an upgrade above 10", with("MagnetUpgrade_0_0", "11"), true},
        {"an unlock other than 0 or 1", with("CharacterUnlock_1", "2"), true},
        {"an outfit list of words", with("CharacterThemeUnlock_0", "0,x"), true},
        {"an achievement without its flag", with("Achievement_0", "3"), true},
        {"a text too long", with("LastPlaytime", std::string(300, 'x')), true},
        {"an upgrade at its top", with("MagnetUpgrade_0_0", "10"), false},
        {"an empty outfit list", with("CharacterThemeUnlock_1", ""), false},
        {"an outfit list", with("CharacterThemeUnlock_1", "0,2"), false},
        {"a missing count", [&] { Snapshot j = good; j.erase("Coin"); return j; }(), false},
    };
    // Invalid returns the reason as text and an empty text for a readable copy. Only the presence
    // of a reason is compared, so its wording can change freely.
    for (const Case& c : cases)
        EXPECT_EQ(!GameCloudDataManager::Invalid(c.data).empty(), c.refused) << c.what;
}

TEST_F(CloudSaveTest, NothingIsBuiltOrUploadedBeforeTheCloudCopyIsRead) {
    // Both values of the flag are tried, since neither may get past the rule that the cloud copy
    // is read first.
    M().SendLocalGameData(false);
    M().SendLocalGameData(true);
    EXPECT_EQ(LocalDB::GetLocalGameData(), "");
    EXPECT_FALSE(M().Synced());
    // The first login reads the (empty) cloud copy, then the device's goes up as version 0.
    LoginAndSync();
    EXPECT_TRUE(M().Synced());
    // The user id is taken from LocalDB after the login, because the back end hands it out only
    // then.
    const Snapshot up = Cloud(LocalDB::uniqueCloudUid);
    // The version is still 0 after the two early calls, so a refused call must not use up a
    // version number.
    EXPECT_EQ(up.value("DataVersion", ""), "0");
    EXPECT_EQ(up.value("DeviceId", ""), onlinetest::kDevice);
    // Comparing the whole vector also proves that the sync announced itself exactly once.
    EXPECT_EQ(words, std::vector<std::string>{"uploaded"});
}

TEST_F(CloudSaveTest, TheVersionAndTheDeviceDecideBetweenApplyingAndAsking) {
    struct Case {
        const char* what;
        bool deviceCopy;   // a device snapshot of version 3 exists
        int cloudVersion;  // -1: the cloud copy has none
        const char* cloudDevice;
        const char* outcome;  // the sync's word; "" for nothing
        int coins;            // the coins afterwards
    };
    // With a device copy of version 3, cloud versions 2 and 3 from the same device change nothing
    // and 4 asks. Another device asks even with version 1, so the device outweighs the version.
    // Only the install without a device copy takes the cloud's 777 coins; the others keep 10.
    const Case cases[] = {
        {"a fresh install takes the cloud copy", false, 4, "elsewhere", "restored", 777},
        {"an older cloud copy of this device", true, 2, onlinetest::kDevice, "", 10},
        {"an equal version applies nothing", true, 3, onlinetest::kDevice, "", 10},
        {"a newer cloud copy asks", true, 4, onlinetest::kDevice, "conflict", 10},
        {"another device asks", true, 1, "elsewhere", "conflict", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test body, so the singletons are reset by hand in each round. The
        // OnSync handler is not added again and has to survive these resets.
        GameCloudDataManager::ResetForTests();
        XGlobal::ResetForTests();
        // The instance is fetched again after the reset, since the fixture's pointer was taken
        // before it.
        global = XGlobal::instance();
        words.clear();
        LocalDB::UpdateLocalGameData("");
        Player().amountOfCoins(10);
        if (c.deviceCopy) {
            Snapshot d = M().BuildSnapshot();
            d["DataVersion"] = "3";
            LocalDB::UpdateLocalGameData(d.dump());
        }
        // The cloud copy starts from the same profile and differs in coins, device and version, so
        // a change from 10 to 777 coins shows that it was applied.
        Snapshot cloud = M().BuildSnapshot();
        cloud["Coin"] = "777";
        cloud["DeviceId"] = c.cloudDevice;
        if (c.cloudVersion < 0)
            cloud.erase("DataVersion");
        else
            cloud["DataVersion"] = std::to_string(c.cloudVersion);
        // Building the snapshots above used the same manager, so its dictionary is dropped before
        // the login to keep the set-up from standing in for the device's stored data.
        M().localDataDic.reset();
        // Seeding ties the test device to user u77, so the login that follows finds this copy as
        // its own.
        backend->SeedUser(onlinetest::kDevice, "u77", kKey, cloud);
        LoginAndSync();
        EXPECT_EQ(words.empty() ? "" : words.front(), std::string(c.outcome));
        EXPECT_EQ(Player().amountOfCoins(), c.coins);
    }
}

TEST_F(CloudSaveTest, TheConflictTipsOutfitFigureCountsOnlyUnlockedCharactersOutfits) {
    // The figure's second half is the number of outfits of the first three characters together,
    // whether unlocked or not, so it is the same in each case.
    int all = 0;
    for (int c = 0; c < 3; ++c)
        all += GlobalData::Instance()->GetCharacterThemeDataCount(static_cast<CharacterType>(c));
    ASSERT_GT(all, 0);
    struct Case {
        const char* what;
        Snapshot data;
        int owned;
    };
    // An outfit counts only when its character's unlock entry is 1. The list 0,2 with unlock 1
    // gives 2, while 0,1,2 with unlock 0 gives 0. An outfit list is not counted by its commas
    // alone: an empty one gives 0.
    const Case cases[] = {
        {"nothing unlocked", Snapshot::object(), 0},
        {"the first character's own look",
         {{"CharacterUnlock_0", "1"}, {"CharacterThemeUnlock_0", "0"}}, 1},
        {"two outfits of an unlocked character",
         {{"CharacterUnlock_1", "1"}, {"CharacterThemeUnlock_1", "0,2"}}, 2},
        {"a locked character's list counts nothing",
         {{"CharacterUnlock_2", "0"}, {"CharacterThemeUnlock_2", "0,1,2"}}, 0},
        {"an unlocked character with an empty list",
         {{"CharacterUnlock_2", "1"}, {"CharacterThemeUnlock_2", ""}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameDataConflictTip::GetCharNum(c.data),
                  std::to_string(c.owned) + "/" + std::to_string(all))
            << c.what;
}

}  // namespace
