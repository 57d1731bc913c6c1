// The social login's play scripts in the assembled game, played headless against the loopback
// back end with the desktop's social identity: the first login (from the settings, or from the
// leaderboard's own login button) shows the first-login tip once, its claim pays 10 gems, and the
// friends tab then lists the two friends and the player.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "online/TestBackend.h"

namespace {

class SocialLoginPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    SocialLoginPlayThroughTest() : HeadlessHostTest("social-login-") {}
    void SetUp() override {
        HeadlessHostTest::SetUp();
        // The week's board: three players, two of them the player's friends.
        for (int i = 0; i < 3; ++i)
            backend.AddRankRow("1", "", "rival" + std::to_string(i), 5000 - 900 * i,
                               {{"playerName", "Rival" + std::to_string(i)},
                                {"facebookID", "friend" + std::to_string(i)}});
    }
    std::string Online(const std::string& script) const {
        std::ostringstream args;
        args << "--seed 3 --set clearTrack=true --set menuSalePopups=false --set backendUrlA="
             << backend.BaseA() << " --set backendUrlB=" << backend.BaseB()
             << " --set backendServiceUrl=" << backend.BaseC()
             << " --set 'desktopSocialIdentity={\"id\":\"me-desk\",\"name\":\"Desk\","
                "\"picture\":\"\",\"friends\":[{\"id\":\"friend0\"},{\"id\":\"friend2\"}]}'"
             << " --input-script " << GAME_SOURCE_DIR << "/tests/play/online/" << script;
        return args.str();
    }
    onlinetest::TestBackend backend{"plinth", "0"};
};

TEST_F(SocialLoginPlayThroughTest, TheFirstLoginPaysOnceAndTheFriendsTabListsTheFriends) {
    struct Case {
        const char* script;
        const char* loginFrom;
    };
    const Case cases[] = {{"friends_board.txt", "the settings"},
                          {"leaderboard_login.txt", "the leaderboard"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::filesystem::remove_all(data);
        const auto lines = RunForReport(Online(c.script));
        int loginTips = 0, gems = -1, lastRows = -1, lastRank = -1;
        std::string errors;
        for (const auto& l : lines) {
            const std::string e = l.value("event", "");
            if (e == "tip" && l.value("mode", "") == "ClaimReward_facebookreward" &&
                l.value("shown", false))
                ++loginTips;
            if (e == "leaderboard") {
                lastRows = l.value("rows", -1);
                lastRank = l.value("rank", -1);
            }
            if (e == "exit") gems = l.value("gems", -1);
            if (e == "error") errors += l.value("text", "") + "\n";
        }
        EXPECT_EQ(errors.find("script"), std::string::npos) << errors;
        EXPECT_EQ(loginTips, 1) << "the first login from " << c.loginFrom;
        EXPECT_EQ(gems, 5 + 10) << "a new player's 5 gems and the first login's 10";
        EXPECT_EQ(lastRows, 3) << "the friends' board: two friends and the player";
        EXPECT_EQ(lastRank, 3);
    }
}

}  // namespace
