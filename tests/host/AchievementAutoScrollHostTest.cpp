// The missions popup's achievement tab in the booted game: with the first unclaimed achievement
// far enough down the list, opening the tab scrolls the list by itself until that achievement is
// in view (or the list ends), the list's inertia off meanwhile and back a little after; with it
// near the top nothing moves. Rows enter one after the other, each fading in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Tween.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "screens/meta/MissionPopup.h"
#include "ui/framework/UIScreenController.h"

namespace {

constexpr const char* kAchievePopup = "UIRoot/Popups/TaskPopup";

class AchievementAutoScrollHostTest : public hosttest::BootedGameTest {
protected:
    AchievementAutoScrollHostTest() : BootedGameTest("achieve-scroll-") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        BootToMenu();
    }
    void TearDown() override {
        BootedGameTest::TearDown();
        PlayerInfo::ReleaseInstanceForTests();
    }
    MissionPopup* Open() {
        if (!UIScreenController::Instance()->PushPopup("TaskPopup")) return nullptr;
        Frames(2);
        engine::GameObject* go = engine::GameObject::Find(kAchievePopup);
        return go != nullptr ? go->GetComponent<MissionPopup>() : nullptr;
    }
    void Close() {
        UIScreenController::Instance()->ClosePopup();
        Frames(5);
    }
    // Completes achievement `idx` (its reward still to claim).
    static void Complete(int idx) {
        const MissionData& m = GlobalData::Instance()->achievementDataList[static_cast<size_t>(idx)];
        LocalDB::UpdateMissionProgress(m.type, MissionContentType::Achieve, idx, m.completeCount);
    }
    static std::vector<MissionItem*> Rows(MissionPopup& popup) {
        std::vector<MissionItem*> rows;
        if (SpirraScrollRect* l = popup.achieveSpirraScrollRect.Get())
            l->content()->gameObject().GetComponentsInChildren(rows, false);
        return rows;
    }
    static bool Shows(MissionPopup& popup, int itemIdx) {
        for (MissionItem* r : Rows(popup))
            if (r->itemIdx == itemIdx) return true;
        return false;
    }
};

TEST_F(AchievementAutoScrollHostTest, TheTabScrollsToTheFirstUnclaimedAchievementWhenItIsFarDown) {
    GlobalData* globals = GlobalData::Instance();
    ASSERT_NE(globals, nullptr);
    ASSERT_EQ(globals->achievementDataList.size(), 20u) << "the cases below assume 19 rows";
    struct Case {
        int complete;      // the achievement completed now (earlier cases' stay completed)
        bool scrolls;      // the list moves by itself
        bool toTheEnd;     // it stops at the list's end, not at the achievement
    } cases[] = {
        {15, true, true},    // row 19 never comes: the list runs to its end
        {12, true, false},   // row 16 filled: achievement 12 is in view
        {2, false, false},   // near the top: nothing moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("first unclaimed " + std::to_string(c.complete));
        Complete(c.complete);
        MissionPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(XGlobal::firstAchieveRewardNoGettedIdx, c.complete);
        SpirraScrollRect* list = popup->achieveSpirraScrollRect.Get();
        ASSERT_NE(list, nullptr);
        popup->achieveToggleBtn->SetIsOn(true);
        ASSERT_EQ(popup->GetCurContentType(), MissionContentType::Achieve);
        bool scrolled = false;
        bool inertiaOff = false;
        for (int i = 0; i < 60 * 6 && !(scrolled && !popup->achieveAutoScrolling); ++i) {
            Frames(1);
            scrolled = scrolled || popup->achieveAutoScrolling;
            inertiaOff = inertiaOff || !list->inertia();
        }
        EXPECT_EQ(scrolled, c.scrolls);
        EXPECT_EQ(inertiaOff, c.scrolls);
        EXPECT_FALSE(popup->achieveAutoScrolling);
        if (c.scrolls) {
            EXPECT_GE(list->itemTypeStart, 5) << "the first rows have gone out above";
            EXPECT_TRUE(Shows(*popup, c.complete));
            if (c.toTheEnd) {
                EXPECT_GE(list->verticalNormalizedPosition(), 0.99f);
            } else {
                EXPECT_LT(list->verticalNormalizedPosition(), 0.99f);
            }
            Frames(12);
            EXPECT_TRUE(list->inertia()) << "back 0.1 s after the scroll ends";
        } else {
            EXPECT_EQ(list->itemTypeStart, 0);
            EXPECT_LT(list->content()->anchoredPosition.y, 1);
            EXPECT_TRUE(list->inertia());
        }
        Close();
    }
}

TEST_F(AchievementAutoScrollHostTest, RowsEnterOneAfterTheOtherFadingIn) {
    MissionPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->achieveToggleBtn->SetIsOn(true);
    Frames(30);
    std::vector<MissionItem*> rows = Rows(*popup);
    ASSERT_GE(rows.size(), 3u);
    for (MissionItem* r : rows) {
        auto* group = r->gameObject().GetComponent<engine::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_FLOAT_EQ(group->alpha, 1) << "row " << r->itemIdx << " has come in";
    }
    // A row shown again waits at its start for the rows above it, then fades in.
    MissionItem* third = nullptr;
    for (MissionItem* r : rows)
        if (r->transform().GetSiblingIndex() == 2) third = r;
    ASSERT_NE(third, nullptr);
    auto* fade = third->gameObject().GetComponent<engine::TweenAlpha>();
    auto* group = third->gameObject().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(fade, nullptr);
    third->DelayShowAnim();
    EXPECT_FALSE(fade->enabled()) << "waiting for its turn";
    EXPECT_FLOAT_EQ(group->alpha, 0);
    Frames(1);
    EXPECT_TRUE(fade->enabled()) << "2 x 5 ms later it starts";
    Frames(30);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    Close();
}

}  // namespace
