// The friends' board in the booted game against the loopback back end, with the desktop's social
// login and push relay: the settings' login button logs in with the desktop's social identity,
// the leaderboard's friends tab lists the friends' week rows with the player placed, a friend's
// row sends a day's gift of coins as a push message through the relay, and a gift pushed to the
// player reaches the menu's gift bubble, whose tap grants the coins once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "OnlineBootedGameFixture.h"
#include "core/SpirraScrollRect.h"
#include "definitions/XGlobal.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "native/DesktopSocial.h"
#include "online/TestBackend.h"
#include "online/rank/LeaderboardPopup.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "rewards/TipManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainScreen.h"
#include "ui/menu/MenuBubbles.h"

namespace {

constexpr int64_t kServerTime = 1'767'787'200;  // a Wednesday, 12:00 UTC

const char* const kIdentity =
    R"({"id":"fb-me","name":"Desk Player","picture":"http://127.0.0.1/me.png",)"
    R"("friends":[{"id":"fb-ann","name":"Ann"},{"id":"fb-bob","name":"Bob"}]})";

class FriendsBoardHostTest : public hosttest::OnlineBootedGameTest {
protected:
    FriendsBoardHostTest() : OnlineBootedGameTest("friends-board-") {
        XGlobal::fbLoginState = false;  // a new process's state
        backend.SetServerTime(kServerTime);
        backend.AddRankRow("1", "", "f-ann", 9000,
                           {{"playerName", "Ann"}, {"facebookID", "fb-ann"}, {"country", "GB"}});
        backend.AddRankRow("1", "", "f-bob", 4000,
                           {{"playerName", "Bob"}, {"facebookID", "fb-bob"}, {"country", "FR"}});
        // On the week's table but no friend of the player's.
        backend.AddRankRow("1", "", "s-x", 8000,
                           {{"playerName", "Stranger"}, {"facebookID", "fb-x"}});
        overrides.push_back("menuSalePopups=false");
        overrides.push_back(std::string("desktopSocialIdentity=") + kIdentity);
        overrides.push_back("pushPollSeconds=2");
        // The scripted layer hands the social and push calls to the desktop stand-in, as the
        // desktop's own layer does.
        for (const auto& [method, kind] :
             {std::pair<const char*, native::NativeKind>{"login", native::NativeKind::Void},
              {"logout", native::NativeKind::Void},
              {"isLogin", native::NativeKind::Bool},
              {"me", native::NativeKind::Text},
              {"friends", native::NativeKind::Text},
              {"pushMessage", native::NativeKind::Void},
              {"checkPushes", native::NativeKind::Void},
              {"getRemoteConfigString", native::NativeKind::Text}}) {
            const std::string name = method;
            const native::NativeKind k = kind;
            layer->Respond(name, [name, k](const native::NativeArgs& args) {
                if (auto answer = native::DesktopSocial::Answer(name, args, k)) return *answer;
                return native::NativeResult::Ok(k == native::NativeKind::Text
                                                    ? native::NativeValue(std::optional<std::string>(""))
                                                    : native::NativeValue());
            });
        }
    }
    void TearDown() override {
        LeaderboardPopup::OnShown.RemoveKey(this);
        LeaderboardPopup::OnGiftSent.RemoveKey(this);
        if (XGlobal* x = XGlobal::instance()) x->friendsgift = {};
        engine::SetWallClock(nullptr);
        OnlineBootedGameTest::TearDown();
        native::DesktopSocial::Reset();
        XGlobal::fbLoginState = false;
    }

    // Boots a new player, waits for the cloud login, and logs in socially with the settings'
    // login button.
    void BootAndLogIn() {
        PlayerInfo::ReleaseInstanceForTests();
        BootToMenu();
        // The booted game's clock, taken over so a test can move to the next day.
        wall.Set(engine::Wall().UtcNow());
        wall.SetOffset(engine::Wall().UtcOffset());
        engine::SetWallClock(&wall);
        LocalDB::UpdateTutorialStep(21);
        ASSERT_TRUE(Until([] { return !LocalDB::uniqueCloudUid.empty(); })) << "cloud login";
        ASSERT_FALSE(XGlobal::fbLoginState);
        PlayLines("on screen FrontUI tap SettingBtn\non screen SettingsPopup none\nafter 1 tap LoginBtn\n");
        ASSERT_TRUE(Until([] { return XGlobal::fbLoginState; })) << "social login";
        // Back to the menu.
        if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->CloseAllPopups();
        XGlobal* x = XGlobal::instance();
        ASSERT_TRUE(Until([x] { return x->myRealFbUid == "fb-me"; })) << "own identity read";
        EXPECT_EQ(x->myFbName, "Desk Player");
        EXPECT_EQ(x->friendList, (std::vector<std::string>{"fb-ann", "fb-bob"}));
        Frames(30);
        // The first social login's reward is claimed.
        if (Shown("UIRoot/TipLayer/ClaimRewardFacebook"))
            PlayLines("tap UIRoot/TipLayer/ClaimRewardFacebook/Window/ClaimBtn\nafter 2 none\n");
        ASSERT_FALSE(Shown("UIRoot/TipLayer/ClaimRewardFacebook"));
    }
    static bool Shown(std::string_view path) {
        engine::World* w = engine::World::CurrentOrNull();
        engine::GameObject* go = w ? w->Find(path) : nullptr;
        return go != nullptr && go->activeInHierarchy();
    }

    // Opens the board and its friends tab; false when the friends' board did not show.
    bool OpenFriendsBoard() {
        LeaderboardPopup::OnShown.AddKeyed(this,
                                           [this](const LeaderboardShown& b) { shown.push_back(b); });
        PlayLines("on screen FrontUI tap UIRoot/Screens/FrontUI/Mid/GroundR/RankBtn\n");
        if (!Until([&] { return !shown.empty(); })) return false;
        const size_t before = shown.size();
        PlayLines("tap FriendTab\n");
        if (!Until([&] { return shown.size() > before && shown.back().board == "friends"; }))
            return false;
        return RowsLaidOut();
    }

    // The list lays its rows out over a few frames: until every entry has its row.
    bool RowsLaidOut() {
        return Until(
            [&] {
                for (const std::string& n : Names())
                    if (RowOf(n) == nullptr) return false;
                return true;
            },
            300);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& p : LeaderboardPopup::instance()->globalRankDataList)
            names.push_back(p->isMe ? "me" : p->name());
        return names;
    }

    // The list row showing the entry named `name` ("me": the player's); nullptr when none does.
    engine::Transform* RowOf(const std::string& name) const {
        const std::vector<std::string> names = Names();
        const auto at = std::find(names.begin(), names.end(), name);
        if (at == names.end()) return nullptr;
        const int index = static_cast<int>(at - names.begin());
        engine::Transform* content =
            LeaderboardPopup::instance()->transform().Find("Window/List/Content");
        if (content == nullptr) return nullptr;
        for (engine::Transform* row : content->children()) {
            auto* item = row->gameObject().GetComponent<LeaderboardItem>();
            if (item != nullptr && row->gameObject().activeSelf() && item->itemIdx == index)
                return row;
        }
        return nullptr;
    }
    // Whether the row of `name` shows its send-gift button (-1: no such row).
    int GiftButtonShown(const std::string& name) const {
        engine::Transform* row = RowOf(name);
        if (row == nullptr) return -1;
        engine::Transform* b = row->Find("Entry/SendGiftBtn");
        return b != nullptr && b->gameObject().activeSelf() ? 1 : 0;
    }
    void ClickGift(const std::string& name) {
        engine::Transform* row = RowOf(name);
        ASSERT_NE(row, nullptr) << name;
        engine::Transform* b = row->Find("Entry/SendGiftBtn");
        ASSERT_NE(b, nullptr);
        auto* button = b->gameObject().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
    }
    // The friends tab again (its rows refreshed).
    bool ReopenFriendsTab() {
        const size_t before = shown.size();
        PlayLines("tap GlobalTab\n");
        if (!Until([&] { return shown.size() > before; })) return false;
        const size_t again = shown.size();
        PlayLines("tap FriendTab\n");
        if (!Until([&] { return shown.size() > again && shown.back().board == "friends"; }))
            return false;
        return RowsLaidOut();
    }

    engine::ManualWallClock wall;
    std::vector<LeaderboardShown> shown;
};

TEST_F(FriendsBoardHostTest, TheFriendsTabShowsOnlyWhileLoggedInSocially) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    ASSERT_TRUE(Until([] { return !LocalDB::uniqueCloudUid.empty(); }));
    PlayLines("on screen FrontUI tap RankBtn\nafter 5 none\n");
    ASSERT_NE(LeaderboardPopup::instance(), nullptr);
    engine::Transform* tab = LeaderboardPopup::instance()->transform().Find("Window/Tabs/FriendTab");
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->gameObject().activeSelf()) << "not logged in socially";
}

TEST_F(FriendsBoardHostTest, TheFriendsTabListsTheFriendsWithThePlayerPlaced) {
    ASSERT_NO_FATAL_FAILURE(BootAndLogIn());
    ASSERT_TRUE(OpenFriendsBoard());
    EXPECT_EQ(shown.back().source, "server");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Bob", "me"}))
        << "the friends' rows, not the stranger's, the player after them";
    EXPECT_EQ(LeaderboardPopup::instance()->myFBRankIdx, 3);
    EXPECT_EQ(shown.back().ownRank, 3);
    // The request named the friends and the player's own social id.
    bool asked = false;
    for (const auto& r : backend.Requests())
        if (r.path == "/Gameappdata/getFriendsRank" && r.inner) {
            asked = true;
            EXPECT_EQ((*r.inner)["fb_id"], "fb-ann,fb-bob,fb-me");
        }
    EXPECT_TRUE(asked);
}

// The button by the gift's configuration: "-1,N" switches gifts off; otherwise the friends'
// rows show it, never the player's own.
TEST_F(FriendsBoardHostTest, TheSendGiftButtonFollowsTheConfiguration) {
    ASSERT_NO_FATAL_FAILURE(BootAndLogIn());
    ASSERT_TRUE(OpenFriendsBoard());
    struct Case {
        const char* config;
        int friendShown;
    };
    const Case cases[] = {{"-1,100", 0}, {"0,150", 1}, {"-1", 1}, {"5,-1", 1}};
    for (const Case& k : cases) {
        XGlobal::FriendRewardsCoins_Config = k.config;
        ASSERT_TRUE(ReopenFriendsTab()) << k.config;
        EXPECT_EQ(GiftButtonShown("Ann"), k.friendShown) << k.config;
        EXPECT_EQ(GiftButtonShown("Bob"), k.friendShown) << k.config;
        engine::Transform* own =
            LeaderboardPopup::instance()->transform().Find("Window/MyRow/Entry/SendGiftBtn");
        ASSERT_NE(own, nullptr);
        EXPECT_FALSE(own->gameObject().activeSelf()) << "the own row, " << k.config;
        engine::Transform* meRow = RowOf("me");
        ASSERT_NE(meRow, nullptr) << "the player's row in the list";
        EXPECT_FALSE(meRow->Find("Entry/SendGiftBtn")->gameObject().activeSelf()) << k.config;
    }
}

TEST_F(FriendsBoardHostTest, AGiftGoesOutOncePerFriendPerDayWithItsPayload) {
    ASSERT_NO_FATAL_FAILURE(BootAndLogIn());
    XGlobal::FriendRewardsCoins_Config = "0,150";
    ASSERT_TRUE(OpenFriendsBoard());
    std::vector<LeaderboardGiftSent> sent;
    LeaderboardPopup::OnGiftSent.AddKeyed(this,
                                          [&](const LeaderboardGiftSent& g) { sent.push_back(g); });
    ASSERT_EQ(GiftButtonShown("Ann"), 1);
    ClickGift("Ann");
    EXPECT_EQ(GiftButtonShown("Ann"), 0) << "hidden once sent";
    EXPECT_EQ(GiftButtonShown("Bob"), 1) << "another friend still gets one";
    ASSERT_TRUE(Until([&] { return backend.PushesFor("fb-ann").size() == 1; }))
        << "the push relay got the message";
    const std::string expected =
        R"({"mType":"0","mID":"0","fbuid":"fb-ann","uuid":"f-ann","name":"Ann",)"
        R"("avatarUrl":"http://127.0.0.1/me.png","countryCode":"GB",)"
        R"("goods":[{"goods_type":"1","goods_id":"1","goods_num":"150"}]})";
    EXPECT_EQ(backend.PushesFor("fb-ann")[0], expected);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].friendSocialId, "fb-ann");
    EXPECT_EQ(sent[0].payload, expected);
    EXPECT_TRUE(backend.PushesFor("fb-bob").empty());
    const native::ScriptedNativeLayer::Call* push = layer->LastCall("pushMessage");
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(native::Describe(push->args[0]), "Text \"FBFriendCoin\"");
    EXPECT_EQ(native::Describe(push->args[5]), "Text \"fb-ann\"");
    EXPECT_EQ(native::Describe(push->args[6]), "Text \"f-ann\"");

    // Later the same day the button stays hidden; the next day it is back.
    ASSERT_TRUE(ReopenFriendsTab());
    EXPECT_EQ(GiftButtonShown("Ann"), 0) << "the same day";
    wall.Advance(std::chrono::hours(24));
    ASSERT_TRUE(ReopenFriendsTab());
    EXPECT_EQ(GiftButtonShown("Ann"), 1) << "the next day";
}

// A friend's gift pushed to the player's social id comes to the menu as the gift bubble; its
// tap grants the coins once. Every delivered message is one gift (each friend's gift carries
// the same gift id "0"): the relay hands a message over once, so it is claimed once.
TEST_F(FriendsBoardHostTest, AGiftPushedToThePlayerArrivesAsTheBubbleAndGrantsOnce) {
    ASSERT_NO_FATAL_FAILURE(BootAndLogIn());
    UIScreenController* c = UIScreenController::InstanceOrNull();
    ASSERT_NE(c, nullptr);
    auto* menu = dynamic_cast<MainScreen*>(c->GetScreenFromCache("FrontUI"));
    ASSERT_NE(menu, nullptr);
    MenuBubbles* bubbles = menu->GetComponent<MenuBubbles>();
    ASSERT_NE(bubbles, nullptr);
    backend.Push("fb-me",
                 R"({"mType":"0","mID":"0","fbuid":"fb-me","uuid":"","name":"Desk Player",)"
                 R"("avatarUrl":"","countryCode":"",)"
                 R"("goods":[{"goods_type":"1","goods_id":"1","goods_num":"70"}]})");
    XGlobal* x = XGlobal::instance();
    ASSERT_TRUE(Until([&] { return !x->friendsgift.goods.empty(); }, 600))
        << "the menu's poll delivered the push";
    EXPECT_TRUE(backend.PushesFor("fb-me").empty()) << "taken from the relay";
    Frames(2);
    ASSERT_TRUE(bubbles->RewardsBubble->activeSelf()) << "the gift bubble shows";
    const int coins = PlayerInfo::Instance().amountOfCoins();
    bubbles->GetFriendGrift();
    EXPECT_FALSE(bubbles->RewardsBubble->activeSelf());
    // Claimed through the claim display, when it shows.
    Frames(240);
    if (TipManager* tips = TipManager::instance();
        tips != nullptr && tips->claimRewardTip.Get() != nullptr &&
        tips->claimRewardTip->gameObject().activeInHierarchy())
        PlayLines("tap UIRoot/TipLayer/ClaimReward/Window/ClaimBtn\nafter 2 none\n");
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 70);
    // Further polls bring nothing: no second grant.
    Frames(5 * 60);
    EXPECT_TRUE(x->friendsgift.goods.empty());
    EXPECT_FALSE(bubbles->RewardsBubble->activeSelf());
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 70);
}

}  // namespace
