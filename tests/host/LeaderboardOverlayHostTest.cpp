// The weekly board's rank-change overlay in the booted game: the first filled board of the
// popup's life opens with the overlay, whose moving row slides over some frames from above its
// slot into the presented rank's place (rank 3, set in the template) between that band's
// headers; then it hides, and a later opening shows the list without it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BootedGameFixture.h"
#include "engine/ui/RectTransform.h"
#include "online/rank/LeaderboardAnimation.h"
#include "online/rank/LeaderboardPopup.h"
#include "profile/PlayerInfo.h"

namespace {

class LeaderboardOverlayHostTest : public hosttest::BootedGameTest {
protected:
    LeaderboardOverlayHostTest() : BootedGameTest("leaderboard-overlay-") {
        overrides = {"clearTrack=true"};
    }
    engine::Transform* At(std::string_view path) {
        auto* popup = LeaderboardPopup::instance();
        return popup ? popup->transform().Find(path) : nullptr;
    }
    float RowY(int i) {
        auto* rt = dynamic_cast<engine::RectTransform*>(
            At("Window/RankAnim/Row" + std::to_string(i)));
        return rt ? rt->anchoredPosition.y : NAN;
    }
    bool Active(std::string_view path) {
        engine::Transform* t = At(path);
        return t != nullptr && t->gameObject().activeSelf();
    }
};

TEST_F(LeaderboardOverlayHostTest, TheFirstBoardSlidesRankThreeIntoItsPlaceOnceThenTheListShows) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    int done = 0;
    int presented = 0;
    LeaderboardAniamtionItemctl::OnSlideDone.AddKeyed(this, [&](int rank) {
        ++done;
        presented = rank;
    });
    bool shown = false;
    LeaderboardPopup::OnShown.AddKeyed(this, [&](const LeaderboardShown&) { shown = true; });
    PlayLines("on screen FrontUI tap RankBtn\n");
    ASSERT_TRUE(FramesUntil(5, [&] { return shown; }));
    auto* overlay =
        At("Window/RankAnim")->gameObject().GetComponent<LeaderboardAniamtionItemctl>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(Active("Window/RankAnim")) << "the overlay opens over the first board";
    const std::vector<rank::OverlayRow> expected =
        rank::OverlayLayout(LeaderboardPopup::instance()->bands(), 3, 7, false);
    EXPECT_EQ(overlay->layout(), expected);
    // The moving row is the rank-3 player, between the headers of Top 3 and Top 10.
    EXPECT_TRUE(Active("Window/RankAnim/Row6/Entry/Badge3"));
    EXPECT_TRUE(Active("Window/RankAnim/Row2/Band")) << "Top 3 above";
    EXPECT_TRUE(Active("Window/RankAnim/Row3/Band")) << "Top 10 below";
    EXPECT_TRUE(Active("Window/RankAnim/Row1/Entry/Badge2"));
    // It slides: from y 100 down to its place at -200 over several frames.
    ASSERT_FLOAT_EQ(expected[6].startY, 100);
    ASSERT_FLOAT_EQ(expected[6].endY, -200);
    float last = RowY(6);
    EXPECT_LE(last, 100);
    EXPECT_GT(last, -150) << "still on its way";
    int frames = 0;
    while (done == 0 && frames < 300) {
        Frames(1);
        ++frames;
        if (done == 0) {
            EXPECT_LE(RowY(6), last) << "it only moves down";
            last = RowY(6);
        }
    }
    ASSERT_EQ(done, 1);
    EXPECT_EQ(presented, 3);
    EXPECT_GE(frames, 5) << "an animation, not a jump";
    EXPECT_FALSE(Active("Window/RankAnim")) << "hidden at the end";
    for (int i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(RowY(i), expected[static_cast<size_t>(i)].endY) << "row " << i;

    // A later opening shows the list without the overlay.
    PlayLines("after 1 tap CloseBtn\non screen FrontUI none\nafter 1 tap RankBtn\n"
              "on screen LeaderboardPopup none\nafter 2 none\n");
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Active("Window/RankAnim"));
    LeaderboardAniamtionItemctl::OnSlideDone.RemoveKey(this);
    LeaderboardPopup::OnShown.RemoveKey(this);
}

}  // namespace
