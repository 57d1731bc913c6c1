// The cloud save in the assembled game, played headless against the loopback back end: progress
// uploaded from one install comes back on a new install of the same player (and stays saved); a
// newer cloud copy from another device raises the conflict tip with both copies, and each choice
// keeps what it names; a damaged cloud copy is refused and the device copy stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "online/TestBackend.h"

namespace {

using Lines = std::vector<nlohmann::json>;
using Json = nlohmann::ordered_json;

constexpr const char* kKey = "AUGameData";

std::string OnlineScript(const std::string& name) {
    return std::string(GAME_SOURCE_DIR) + "/tests/play/online/" + name;
}

nlohmann::json LastOf(const Lines& lines, const std::string& event) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if ((*it).value("event", "") == event) return *it;
    return nullptr;
}

std::vector<std::string> SyncWords(const Lines& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.value("event", "") == "cloudsave") out.push_back(l["what"].get<std::string>());
    return out;
}

bool Has(const std::vector<std::string>& words, const std::string& w) {
    return std::find(words.begin(), words.end(), w) != words.end();
}

// The conflict tip's shown line, or null.
nlohmann::json ConflictTip(const Lines& lines) {
    for (const auto& l : lines)
        if (l.value("event", "") == "tip" && l.value("mode", "") == "GameDataConflictTip" &&
            l.value("shown", false))
            return l;
    return nullptr;
}

class CloudSavePlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    CloudSavePlayThroughTest() : HeadlessHostTest("cloudsave-") {}
    void SetUp() override {
        HeadlessHostTest::SetUp();
        backend.SetServerTime(1'767'787'200);  // Wednesday 2026-01-07
        // The gift: 500 coins, 7 gems and 600 experience.
        backend.AddRedeemCode("GIFT500", Json::parse(R"([
            {"goods_type":"1","goods_id":"1","goods_num":"500"},
            {"goods_type":"1","goods_id":"2","goods_num":"7"},
            {"goods_type":"5","goods_id":"1","goods_num":"600"}])"));
    }
    void TearDown() override {
        for (const auto& extra : extras)
            std::filesystem::remove_all(extra);
        HeadlessHostTest::TearDown();
    }
    std::string Online(const std::string& script) const {
        std::ostringstream args;
        args << "--seed 3 --set backendUrlA=" << backend.BaseA()
             << " --set backendUrlB=" << backend.BaseB()
             << " --set backendServiceUrl=" << backend.BaseC() << " --input-script "
             << OnlineScript(script);
        return args.str();
    }
    static std::string Offline(const std::string& script) {
        return "--seed 3 --input-script " + OnlineScript(script);
    }
    // Plays the upload script in the current folder; the exit line. The cloud then holds the
    // player's one snapshot.
    nlohmann::json UploadGift() {
        const Lines up = RunForReport(Online("cloud_save_upload.txt"), "upload");
        EXPECT_TRUE(Has(SyncWords(up), "uploaded"));
        const auto rows = backend.Data(kKey);
        EXPECT_EQ(rows.size(), 1u);
        if (!rows.empty()) uid = rows.begin()->first;
        return LastOf(up, "exit");
    }
    Json Cloud() const {
        const auto rows = backend.Data(kKey);
        auto it = rows.find(uid);
        return it == rows.end() ? Json() : it->second;
    }
    // Switches to another (empty) data folder.
    void NewFolder(const std::string& suffix) {
        data = data.string() + suffix;
        std::filesystem::remove_all(data);
        extras.push_back(data);
    }

    onlinetest::TestBackend backend{"plinth", "0"};
    std::string uid;
    std::vector<std::filesystem::path> extras;
};

TEST_F(CloudSavePlayThroughTest, ProgressUploadedFromOneInstallComesBackOnANewOne) {
    const nlohmann::json gifted = UploadGift();
    ASSERT_FALSE(gifted.is_null());
    const int coins = gifted["coins"], gems = gifted["gems"], exp = gifted["exp"];
    EXPECT_GE(coins, 500);
    EXPECT_GE(exp, 600);
    // The cloud copy holds the gift's progress, as texts.
    const Json cloud = Cloud();
    EXPECT_EQ(cloud.value("Coin", ""), std::to_string(coins));
    EXPECT_EQ(cloud.value("Gem", ""), std::to_string(gems));
    EXPECT_EQ(cloud.value("Exp", ""), std::to_string(exp));

    // A new install: a fresh folder whose new device the back end gives the same account.
    NewFolder("-new");
    backend.LogNextNewDeviceInAs(uid);
    const Lines restored = RunForReport(Online("cloud_save_restore.txt"), "restore");
    EXPECT_TRUE(Has(SyncWords(restored), "restored"));
    EXPECT_TRUE(ConflictTip(restored).is_null()) << "no device copy: nothing to choose";
    for (const auto& l : restored)
        EXPECT_FALSE(l.value("event", "") == "tip" && l.value("mode", "") == "UnlockTip")
            << "the restored experience raises no level-up tip";
    const nlohmann::json back = LastOf(restored, "exit");
    EXPECT_EQ(back["coins"], coins);
    EXPECT_EQ(back["gems"], gems);
    EXPECT_EQ(back["exp"], exp);

    // Saved: the same folder started offline keeps it.
    const Lines later = RunForReport(Offline("cloud_save_menu.txt"), "offline");
    const nlohmann::json kept = LastOf(later, "exit");
    EXPECT_EQ(kept["coins"], coins);
    EXPECT_EQ(kept["gems"], gems);
    EXPECT_EQ(kept["exp"], exp);
}

TEST_F(CloudSavePlayThroughTest, TheConflictTipShowsBothCopiesAndEachChoiceKeepsItsOwn) {
    const nlohmann::json gifted = UploadGift();
    ASSERT_FALSE(gifted.is_null());
    const int coins = gifted["coins"], gems = gifted["gems"];
    // Another install of the player has saved more since.
    Json other = Cloud();
    ASSERT_TRUE(other.is_object());
    other["Coin"] = "9999";
    other["Gem"] = "77";
    other["DeviceId"] = "other-phone";
    other["DataVersion"] = std::to_string(std::stoi(other.value("DataVersion", "0")) + 5);
    const std::filesystem::path device = data;
    const std::filesystem::path copy = data.string() + "-copy";
    extras.push_back(copy);
    std::filesystem::copy(device, copy, std::filesystem::copy_options::recursive);

    struct Case {
        const char* script;
        bool keepsCloud;
    };
    for (const Case& c : {Case{"cloud_save_keep_cloud.txt", true},
                          Case{"cloud_save_keep_device.txt", false}}) {
        SCOPED_TRACE(c.script);
        backend.SeedUser("other-phone", uid, kKey, other);
        data = c.keepsCloud ? device : copy;
        const Lines played = RunForReport(Online(c.script), c.script);
        const nlohmann::json tip = ConflictTip(played);
        ASSERT_FALSE(tip.is_null()) << "the conflict tip showed";
        // Both copies: level, best score, coins, gems, outfits, saved at.
        ASSERT_EQ(tip["device"].size(), 6u);
        ASSERT_EQ(tip["cloud"].size(), 6u);
        EXPECT_EQ(tip["device"][2], std::to_string(coins));
        EXPECT_EQ(tip["device"][3], std::to_string(gems));
        EXPECT_EQ(tip["cloud"][2], "9999");
        EXPECT_EQ(tip["cloud"][3], "77");
        EXPECT_EQ(tip["device"][0].get<std::string>().rfind("Lv", 0), 0u);
        const nlohmann::json exit = LastOf(played, "exit");
        EXPECT_EQ(exit["coins"], c.keepsCloud ? 9999 : coins);
        EXPECT_EQ(exit["gems"], c.keepsCloud ? 77 : gems);
        // The device's choice went up over the cloud's; the cloud's stays as it was.
        EXPECT_EQ(Cloud().value("Coin", ""), c.keepsCloud ? "9999" : std::to_string(coins));
        // Saved: the folder started offline keeps the choice.
        const nlohmann::json later = LastOf(RunForReport(Offline("cloud_save_menu.txt"), "later"),
                                          "exit");
        EXPECT_EQ(later["coins"], c.keepsCloud ? 9999 : coins);
    }
}

TEST_F(CloudSavePlayThroughTest, ADamagedCloudCopyIsRefusedAndTheDeviceCopyStays) {
    const nlohmann::json gifted = UploadGift();
    ASSERT_FALSE(gifted.is_null());
    const int coins = gifted["coins"];
    const Json good = Cloud();
    ASSERT_TRUE(good.is_object());
    auto with = [&](const char* key, Json value) {
        Json j = good;
        j[key] = std::move(value);
        j["Coin"] = "123456";  // what a wrongly accepted copy would give
        j["DataVersion"] = "900";
        return j;
    };
    struct Case {
        const char* what;
        Json cloud;
    };
    const Case cases[] = {
        {"a number in place of a text", with("Gem", 5)},
        {"a negative count", with("Gem", "-4")},
        {"an absurd count", with("Gem", "99999999999999999999")},
        {"no number", with("Exp", "lots")},
        {"an unknown key", with("Diamonds", "3")},
        {"an upgrade beyond its top", with("JetpackUpgrade_0_0", "99")},
        {"no object", Json("coins=123456")},
    };
    const std::filesystem::path device = data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool fresh : {false, true}) {
            data = device;
            if (fresh) {
                NewFolder(std::string("-fresh-") + std::to_string(&c - cases));
                backend.LogNextNewDeviceInAs(uid);
            }
            backend.SeedUser("other-phone", uid, kKey, c.cloud);
            const Lines played = RunForReport(
                Online(fresh ? "cloud_save_restore.txt" : "cloud_save_menu.txt"), "damaged");
            EXPECT_TRUE(Has(SyncWords(played), "refused"));
            EXPECT_FALSE(Has(SyncWords(played), "restored"));
            EXPECT_TRUE(ConflictTip(played).is_null());
            const nlohmann::json exit = LastOf(played, "exit");
            if (fresh)
                EXPECT_LT(exit["coins"].get<int>(), 123456) << "a new player's coins";
            else
                EXPECT_EQ(exit["coins"], coins);
            // The refused copy is not overwritten either: nothing was uploaded this start.
            EXPECT_EQ(Cloud(), c.cloud);
        }
    }
}

TEST_F(CloudSavePlayThroughTest, TheCloudCopyChosenIsAppliedOnlyOnceItsVersionIsConfirmed) {
    const nlohmann::json gifted = UploadGift();
    ASSERT_FALSE(gifted.is_null());
    const int coins = gifted["coins"];
    Json other = Cloud();
    ASSERT_TRUE(other.is_object());
    other["Coin"] = "9999";
    other["DeviceId"] = "other-phone";
    other["DataVersion"] = std::to_string(std::stoi(other.value("DataVersion", "0")) + 5);
    const std::filesystem::path device = data;

    struct Case {
        const char* label;
        std::optional<onlinetest::TestBackend::Fault> fault;  // of the version check
        const char* script;
        bool applied;
    };
    using Fault = onlinetest::TestBackend::Fault;
    const Case cases[] = {
        {"confirmed", std::nullopt, "cloud_save_keep_cloud.txt", true},
        {"refused", Fault::WrongStatus, "cloud_save_keep_cloud_unchecked.txt", false},
        {"unreadable", Fault::MalformedJson, "cloud_save_keep_cloud_unchecked.txt", false},
        {"unanswered", Fault::Hang, "cloud_save_keep_cloud_unchecked.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case starts from the device copy of the gift.
        data = device.string() + "-" + c.label;
        extras.push_back(data);
        std::filesystem::copy(device, data, std::filesystem::copy_options::recursive);
        backend.SeedUser("other-phone", uid, kKey, other);
        backend.ClearFaults();
        if (c.fault) backend.FailWith(*c.fault, "/Gameappdata/hget");
        // The unanswered check ends on the request's time-out, which runs on the wall clock
        // while the game plays on: 10 s rather than the usual 30 keeps the other requests'
        // margin on a loaded machine and spares 20 s of frames.
        const std::string timeOut =
            c.fault == Fault::Hang ? " --set httpTimeoutSeconds=10" : "";
        const Lines played = RunForReport(Online(c.script) + timeOut, c.label);
        backend.Release();
        ASSERT_FALSE(ConflictTip(played).is_null());
        const std::vector<std::string> words = SyncWords(played);
        EXPECT_EQ(Has(words, "restored"), c.applied);
        EXPECT_EQ(Has(words, "unconfirmed"), !c.applied);
        const std::vector<std::string> paths = backend.Paths();
        EXPECT_NE(std::find(paths.begin(), paths.end(), "/Gameappdata/hget"), paths.end())
            << "the version is read again before the copy is applied";
        EXPECT_EQ(LastOf(played, "exit")["coins"], c.applied ? 9999 : coins);
    }
    backend.ClearFaults();
}

}  // namespace
