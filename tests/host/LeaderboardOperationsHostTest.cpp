// The weekly board's list operations in the booted game, offline: the board made on the device
// sizes its list for the entries and the bands' headers, header rows show their band's goods,
// and the overlay's and popup's operations that nothing in the game calls act on the live
// popup (the list scrolled by a band's or an entry's height, the overlay's buttons locked but
// the first, the bands read again).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "core/SpirraScrollRect.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "online/rank/LeaderboardAnimation.h"
#include "online/rank/LeaderboardPopup.h"
#include "profile/PlayerInfo.h"

namespace {

class LeaderboardOperationsHostTest : public hosttest::BootedGameTest {
protected:
    LeaderboardOperationsHostTest() : BootedGameTest("leaderboard-ops-") {
        overrides = {"clearTrack=true"};
    }
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        BootToMenu();
        LeaderboardAniamtionItemctl::OnSlideDone.AddKeyed(this, [this](int) { ++slides; });
        LeaderboardPopup::OnShown.AddKeyed(this, [this](const LeaderboardShown&) { ++shown; });
        PlayLines("on screen FrontUI tap RankBtn\n");
        ASSERT_TRUE(FramesUntil(5, [&] { return shown > 0; }));
        // The overlay's slide ends with the list refilled at its place; the list is left alone
        // from then on.
        ASSERT_TRUE(FramesUntil(10, [&] { return slides > 0; }));
        Frames(5);
        popup = LeaderboardPopup::instance();
        ASSERT_NE(popup, nullptr);
        list = popup->NormalList();
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override {
        LeaderboardAniamtionItemctl::OnSlideDone.RemoveKey(this);
        LeaderboardPopup::OnShown.RemoveKey(this);
        BootedGameTest::TearDown();
    }
    LeaderboardAniamtionItemctl* Overlay() const {
        engine::Transform* t = popup->transform().Find("Window/RankAnim");
        return t ? t->gameObject().GetComponent<LeaderboardAniamtionItemctl>() : nullptr;
    }
    static std::string TextAt(engine::Transform& row, std::string_view path) {
        engine::Transform* t = row.Find(path);
        auto* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }

    int slides = 0;
    int shown = 0;
    LeaderboardPopup* popup = nullptr;
    SpirraScrollRect* list = nullptr;
};

TEST_F(LeaderboardOperationsHostTest, TheListHoldsTheEntriesAndTheBandHeadersEachWithItsGoods) {
    // 100 entries and the eight bands' headers (the last, "after 100", follows the last entry).
    EXPECT_EQ(popup->GetRankDataCount(), 100);
    EXPECT_EQ(list->totalCount, 108);
    // From the top: the header of band 1 heads the list and shows that band's goods.
    popup->ScrollListTo(0);
    Frames(5);
    engine::RectTransform* content = list->content();
    ASSERT_NE(content, nullptr);
    ASSERT_GT(content->childCount(), 2u);
    struct Header {
        size_t child;
        int band;
        const char* gems;
        const char* coins;
    };
    for (const Header& h : {Header{0, 1, "500", "10000"}, Header{2, 2, "400", "8000"}}) {
        engine::Transform* row = content->GetChild(h.child);
        auto* item = row->gameObject().GetComponent<LeaderboardItem>();
        ASSERT_NE(item, nullptr) << h.child;
        EXPECT_EQ(item->GlobalShowRewardKey, h.band) << h.child;
        EXPECT_TRUE(row->Find("Band")->gameObject().activeSelf()) << h.child;
        EXPECT_EQ(TextAt(*row, "Band/Gems"), h.gems) << h.child;
        EXPECT_EQ(TextAt(*row, "Band/Coins"), h.coins) << h.child;
    }
    // A row shown again with another band's goods follows the band it is given.
    auto* first = content->GetChild(0)->gameObject().GetComponent<LeaderboardItem>();
    first->GlobalShowRewardKey = 101;
    first->UpdateGlobalRankRewardList();
    EXPECT_EQ(TextAt(*content->GetChild(0), "Band/Coins"), "1000");
    EXPECT_FALSE(content->GetChild(0)->Find("Band/Gems")->gameObject().activeSelf())
        << "the last band pays no gems";
}

TEST_F(LeaderboardOperationsHostTest, TheOperationsWithoutACallerActOnTheLivePopup) {
    LeaderboardAniamtionItemctl* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);

    // The list scrolls by a header and an entry row at a band's start, else by an entry row
    // (from its top, where no row comes in above to shift the content).
    popup->ScrollListTo(0);
    Frames(10);
    struct Move {
        int rank;
        bool bandStart;
        float height;
    };
    for (const Move& m : {Move{4, true, 150}, Move{5, false, 100}, Move{101, true, 150},
                          Move{100, false, 100}}) {
        list->AutoScroll({0, 0});
        const float before = list->content()->anchoredPosition.y;
        EXPECT_EQ(overlay->MoveNormal(m.rank), m.bandStart) << m.rank;
        EXPECT_FLOAT_EQ(before - list->content()->anchoredPosition.y,
                        m.height * list->m_ScrollSensitivity)
            << m.rank;
    }

    // Of the overlay's buttons only the first keeps taking presses.
    std::vector<engine::Button*> buttons;
    popup->gameObject().GetComponentsInChildren(buttons, true);
    ASSERT_GE(buttons.size(), 3u);
    overlay->interactbtn.clear();
    for (size_t i = 0; i < 3; ++i) {
        buttons[i]->interactable = true;
        overlay->interactbtn.emplace_back(buttons[i]);
    }
    overlay->SetAllButton();
    EXPECT_TRUE(buttons[0]->interactable);
    EXPECT_FALSE(buttons[1]->interactable);
    EXPECT_FALSE(buttons[2]->interactable);
    for (size_t i = 0; i < 3; ++i) buttons[i]->interactable = true;
    overlay->interactbtn.clear();

    // A popup made from the template has read no bands yet; reading them fills them.
    engine::GameObject* made = engine::Instantiate("UIPrefab/Screens/LeaderboardPopup");
    ASSERT_NE(made, nullptr);
    auto* fresh = made->GetComponent<LeaderboardPopup>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->bands().showRankRewardIdx.empty());
    fresh->SetWeekRewardData();
    EXPECT_EQ(fresh->bands().showRankRewardIdx, (std::vector<int>{1, 2, 3, 4, 11, 26, 51, 101}));
    EXPECT_EQ(fresh->bands().moreShowWeekRewardInfoTimes, 8);
    engine::Destroy(made);
    Frames(1);
    EXPECT_EQ(LeaderboardPopup::instance(), popup) << "the game's popup stays the one shown";
}

}  // namespace
