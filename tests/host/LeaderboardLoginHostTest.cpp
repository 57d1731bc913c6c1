// The leaderboard's social-login button in the booted game against the loopback back end, with
// the desktop's social login: the first login of the installation from the board pays 10 gems
// through the first-login tip (once: not after a logout and a new login, not after a restart),
// the button logs out while logged in, the friends tab comes with the login and goes with the
// logout, and the buttons take presses again after a login that never completes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "OnlineBootedGameFixture.h"
#include "definitions/XGlobal.h"
#include "engine/World.h"
#include "engine/ui/Selectable.h"
#include "native/DesktopSocial.h"
#include "online/rank/LeaderboardPopup.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "ui/framework/UIScreenController.h"

namespace {

const char* const kIdentity =
    R"({"id":"fb-me","name":"Desk Player","picture":"","friends":[{"id":"fb-ann","name":"Ann"}]})";

constexpr std::string_view kPopup = "UIRoot/Screens/LeaderboardPopup/Window/";
constexpr std::string_view kFbTip = "UIRoot/TipLayer/ClaimRewardFacebook";

class LeaderboardLoginHostTest : public hosttest::OnlineBootedGameTest {
protected:
    LeaderboardLoginHostTest() : OnlineBootedGameTest("leaderboard-login-") {
        XGlobal::fbLoginState = false;
        backend.AddRankRow("1", "", "f-ann", 9000, {{"playerName", "Ann"}, {"facebookID", "fb-ann"}});
        overrides.push_back("menuSalePopups=false");
        overrides.push_back("autoSubscribePopup=false");
        // The scripted layer hands the social calls to the desktop stand-in, as the desktop's
        // own layer does.
        for (const auto& [method, kind] :
             {std::pair<const char*, native::NativeKind>{"login", native::NativeKind::Void},
              {"logout", native::NativeKind::Void},
              {"isLogin", native::NativeKind::Bool},
              {"me", native::NativeKind::Text},
              {"friends", native::NativeKind::Text}}) {
            const std::string name = method;
            const native::NativeKind k = kind;
            layer->Respond(name, [name, k](const native::NativeArgs& args) {
                if (auto answer = native::DesktopSocial::Answer(name, args, k)) return *answer;
                return native::NativeResult::Ok(
                    k == native::NativeKind::Text ? native::NativeValue(std::optional<std::string>(""))
                                                  : native::NativeValue());
            });
        }
    }
    void SetUp() override {
        OnlineBootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
    }
    void TearDown() override {
        LeaderboardPopup::OnShown.RemoveKey(this);
        OnlineBootedGameTest::TearDown();
        native::DesktopSocial::Reset();
        XGlobal::fbLoginState = false;
        PlayerInfo::ReleaseInstanceForTests();
    }

    // Boots (again, in the same data folder) to the menu, logged in to the back end, and opens
    // the board.
    void BootAndOpenBoard() {
        BootToMenu();
        ASSERT_FALSE(HasFatalFailure());
        LocalDB::UpdateTutorialStep(21);
        ASSERT_TRUE(Until([] { return !LocalDB::uniqueCloudUid.empty(); })) << "cloud login";
        LeaderboardPopup::OnShown.AddKeyed(this,
                                           [this](const LeaderboardShown& b) { shown.push_back(b); });
        shown.clear();
        PlayLines("on screen FrontUI none\nafter 1 none\n");
        // The tab bar's board button, or the menu's own while the bar shows none.
        const char* bar = "UIRoot/BottomBar/Tabs/RankBtn";
        PlayLines(std::string("tap ") + (Shown(bar) ? bar : "RankBtn") + "\n");
        ASSERT_TRUE(Until([&] { return !shown.empty(); })) << "the board shows";
    }
    void Restart() {
        game->Quit();
        game.reset();
        native::DesktopSocial::Reset();
        XGlobal::fbLoginState = false;
        PlayerInfo::ReleaseInstanceForTests();
        BootAndOpenBoard();
    }

    static engine::GameObject* At(std::string_view path) {
        engine::World* w = engine::World::CurrentOrNull();
        return w ? w->Find(path) : nullptr;
    }
    static bool Shown(std::string_view path) {
        engine::GameObject* go = At(path);
        return go != nullptr && go->activeInHierarchy();
    }
    static bool Pressable(std::string_view button) {
        engine::GameObject* go = At(std::string(kPopup) + std::string(button));
        auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
        return b != nullptr && go->activeInHierarchy() && b->interactable;
    }
    // Which login button shows: "reward", "in" (plain, "Log in"), "out" (plain, "Log out"),
    // or "none".
    static std::string LoginButton() {
        const std::string p(kPopup);
        if (Shown(p + "LoginFbBtn_reward")) return Shown(p + "LoginFbBtn") ? "both" : "reward";
        if (!Shown(p + "LoginFbBtn")) return "none";
        const bool in = Shown(p + "LoginFbBtn/Label"), out = Shown(p + "LoginFbBtn/OutLabel");
        return in && !out ? "in" : out && !in ? "out" : "mixed";
    }
    static bool FriendTabShown() { return Shown(std::string(kPopup) + "Tabs/FriendTab"); }

    // Presses the shown login button; both lock at once.
    void PressLogin() {
        const std::string which = LoginButton() == "reward" ? "LoginFbBtn_reward" : "LoginFbBtn";
        ASSERT_TRUE(Pressable(which)) << which;
        PlayLines("tap " + std::string(kPopup) + which + "\n");
        EXPECT_FALSE(Pressable("LoginFbBtn")) << "locked while the login is under way";
        EXPECT_FALSE(Pressable("LoginFbBtn_reward"));
    }
    int Gems() const { return PlayerInfo::Instance().amountOfKeys(); }
    int TrackedClicks() const {
        int n = 0;
        for (const auto& c : layer->Calls())
            if (c.method == "trackEvent" && !c.args.empty() &&
                native::Describe(c.args[0]) == "Text \"Facebook_Login_Leaderboard_Click\"")
                ++n;
        return n;
    }
    int SentToAnalytics(std::string_view event) const {
        int n = 0;
        for (const auto& r : backend.Requests())
            if (r.path.ends_with("/api/Dot/OnEventVer"))
                for (const auto& [key, value] : r.fields)
                    if (key == "event3" && value == event) ++n;
        return n;
    }

    std::vector<LeaderboardShown> shown;
};

TEST_F(LeaderboardLoginHostTest, TheFirstLoginFromTheBoardPaysTenGemsOnceAndBringsTheFriendsTab) {
    overrides.push_back(std::string("desktopSocialIdentity=") + kIdentity);
    overrides.push_back("analyticsBaseUrl=" + backend.BaseC());
    ASSERT_NO_FATAL_FAILURE(BootAndOpenBoard());
    EXPECT_EQ(LoginButton(), "reward") << "the first login's gems are still to come";
    EXPECT_FALSE(FriendTabShown());
    const int gems = Gems();

    ASSERT_NO_FATAL_FAILURE(PressLogin());
    ASSERT_TRUE(Until([] { return XGlobal::fbLoginState && Shown(kFbTip); })) << "the tip";
    EXPECT_TRUE(LocalDB::IsGetFirstFBloginReward());
    EXPECT_EQ(TrackedClicks(), 1);
    PlayLines("tap " + std::string(kFbTip) + "/Window/ClaimBtn\nafter 1 none\n");
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_TRUE(Until([&] {
        return SentToAnalytics("Facebook_Login_Leaderboard_Click") == 1 &&
               SentToAnalytics("GemGet_fb_login") == 1;
    })) << "both analytics events reached the analytics address";
    EXPECT_EQ(LoginButton(), "out");
    EXPECT_TRUE(Pressable("LoginFbBtn")) << "open again once the login has ended";
    ASSERT_TRUE(FriendTabShown()) << "the friends' board comes with the login";
    shown.clear();
    PlayLines("tap FriendTab\n");
    ASSERT_TRUE(Until([&] { return !shown.empty() && shown.back().board == "friends"; }));

    // Logged in, the button logs out: the friends tab goes and the normal board shows.
    ASSERT_NO_FATAL_FAILURE(PressLogin());
    EXPECT_FALSE(XGlobal::fbLoginState);
    EXPECT_FALSE(FriendTabShown());
    EXPECT_EQ(LeaderboardPopup::instance()->board(), LeaderboardPopup::Board::Normal);
    EXPECT_EQ(TrackedClicks(), 1) << "a logout is no login click";
    ASSERT_TRUE(Until([] { return Pressable("LoginFbBtn"); }, 300));
    EXPECT_EQ(LoginButton(), "in");

    // A second login pays nothing.
    ASSERT_NO_FATAL_FAILURE(PressLogin());
    ASSERT_TRUE(Until([] { return XGlobal::fbLoginState && Pressable("LoginFbBtn"); }, 600));
    Frames(60);
    EXPECT_FALSE(Shown(kFbTip));
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_EQ(TrackedClicks(), 2);
    EXPECT_TRUE(FriendTabShown());

    // Nor does a login after a restart.
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(Gems(), gems + 10) << "the gems were kept";
    EXPECT_EQ(LoginButton(), "in") << "no badge once the gems are taken";
    ASSERT_NO_FATAL_FAILURE(PressLogin());
    ASSERT_TRUE(Until([] { return XGlobal::fbLoginState && Pressable("LoginFbBtn"); }, 600));
    Frames(60);
    EXPECT_FALSE(Shown(kFbTip));
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_TRUE(FriendTabShown());
}

// Without a social identity the desktop's login does nothing: the login never completes, no gems
// are paid, and the buttons open again after the lock's time so the player can press again.
TEST_F(LeaderboardLoginHostTest, AFailedLoginLeavesTheButtonsPressableAgain) {
    ASSERT_NO_FATAL_FAILURE(BootAndOpenBoard());
    const int gems = Gems();
    ASSERT_EQ(LoginButton(), "reward");
    ASSERT_NO_FATAL_FAILURE(PressLogin());
    const int lockFrames = static_cast<int>(LeaderboardPopup::kLoginButtonsLockSeconds * 60);
    Frames(lockFrames - 30);
    EXPECT_FALSE(Pressable("LoginFbBtn_reward")) << "still locked while the login may come";
    EXPECT_TRUE(Until([] { return Pressable("LoginFbBtn_reward"); }, 60));
    EXPECT_FALSE(XGlobal::fbLoginState);
    EXPECT_FALSE(LocalDB::IsGetFirstFBloginReward());
    EXPECT_FALSE(Shown(kFbTip));
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(LoginButton(), "reward") << "the gems still wait for the first login";
    EXPECT_FALSE(FriendTabShown());
    ASSERT_NO_FATAL_FAILURE(PressLogin());
    EXPECT_EQ(TrackedClicks(), 2);
}

}  // namespace
