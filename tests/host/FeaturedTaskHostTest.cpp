// The pause popup of the booted game features the mission the player advanced last, drawn as
// a mission row without its claim: its text, its progress against the goal and its reward. A
// reference the tables do not hold leaves the row as it is.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "definitions/GlobalData.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "screens/meta/MissionPopup.h"

namespace {

constexpr const char* kRow = "UIRoot/Popups/PausePopup/Window/FeaturedTask";

// The player singleton is released on both sides of a test: before the menu boots, so that no
// earlier player state is carried in, and again after the base teardown, so that none is left for
// the next test.
class FeaturedTaskHostTest : public hosttest::BootedGameTest {
protected:
    FeaturedTaskHostTest() : BootedGameTest("featured-") { overrides = {"clearTrack=true"}; }
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        BootToMenu();
        LocalDB::UpdateTutorialStep(30);
    }
    void TearDown() override {
        BootedGameTest::TearDown();
        PlayerInfo::ReleaseInstanceForTests();
    }
    static std::string Text(const std::string& child) {
        engine::GameObject* go = engine::GameObject::Find(std::string(kRow) + "/" + child);
        const engine::Text* t = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
        return t != nullptr ? t->text : "<none>";
    }
    // An empty child asks for the row itself; its path then merely ends in a slash. A child under
    // a hidden parent counts as not shown, since the whole hierarchy must be active.
    static bool Shown(const std::string& child) {
        engine::GameObject* go = engine::GameObject::Find(std::string(kRow) + "/" + child);
        return go != nullptr && go->activeInHierarchy();
    }
};

TEST_F(FeaturedTaskHostTest, ResolvingAReferenceTakesItsTableIndexAndNeverTheAllTasksEntry) {
    GlobalData* d = GlobalData::Instance();
    ASSERT_NE(d, nullptr);
    // Entry 1 of the tasks is read below, and a second achievement keeps the last entry apart from
    // entry 0, which has to resolve.
    ASSERT_GE(d->dailyTaskDataList.size(), 2u);
    ASSERT_GE(d->achievementDataList.size(), 2u);
    const int tasks = static_cast<int>(d->dailyTaskDataList.size());
    const int achievements = static_cast<int>(d->achievementDataList.size());
    const MissionType task1 = d->dailyTaskDataList[1].type;
    const MissionType ach0 = d->achievementDataList[0].type;
    // The closing achievement entry must be refused even though its index is in range and its kind
    // matches the table.
    const MissionType allTasks = d->achievementDataList.back().type;
    // The refused references cover that closing entry, an index one past the end (with 5 tasks,
    // index 5), a negative index, and a content type that names neither table.
    const struct {
        MissionallInfo ref;
        int realIdx;  // -1: nothing resolved
    } cases[] = {
        {{task1, MissionContentType::Task, 1}, 1},
        {{ach0, MissionContentType::Achieve, 0}, 0},
        {{allTasks, MissionContentType::Achieve, achievements - 1}, -1},
        {{task1, MissionContentType::Task, tasks}, -1},
        {{task1, MissionContentType::Task, -1}, -1},
        {{ach0, MissionContentType::None, 0}, -1},
    };
    for (const auto& c : cases) {
        int idx = -1;
        const MissionData* m = showTaskItem::ResolveFeatured(c.ref, idx);
        // The index counts only when a mission came back, so a null result compares as -1 whatever
        // was left in idx.
        EXPECT_EQ(m != nullptr ? idx : -1, c.realIdx)
            << engine::EnumName(c.ref.dlgType) << " " << c.ref.idx;
    }
    // A reference whose kind is not the table's at that index names nothing.
    int idx = -1;
    // Picks a kind sure to differ from the one at index 0, whichever that is.
    const MissionType other =
        ach0 == MissionType::JumpTrain ? MissionType::JumpSmallCar : MissionType::JumpTrain;
    EXPECT_EQ(showTaskItem::ResolveFeatured({other, MissionContentType::Achieve, 0}, idx), nullptr);
}

TEST_F(FeaturedTaskHostTest, ThePausePopupShowsTheMissionAdvancedLast) {
    GlobalData* d = GlobalData::Instance();
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(d->achievementDataList.empty());
    const MissionData& first = d->achievementDataList[0];
    // One step before the run guarantees an advanced mission even if the run itself advances none.
    LocalDB::UpdateMissionProgress(first.type, MissionContentType::Achieve, 0, 1);
    PlayLines("after 2 tap GoBtn\non state Running none\nafter 3 tap PauseBtn\n"
              "on screen PausePopup none\nafter 1 none\n");
    ASSERT_TRUE(Shown(""));
    // The run advanced missions of its own: the row draws whichever went forward last.
    const MissionallInfo featured = LocalDB::GetCurMissionData();
    int idx = -1;
    const MissionData* m = showTaskItem::ResolveFeatured(featured, idx);
    ASSERT_NE(m, nullptr) << "a mission was advanced";
    // A goal of 0 in the table is treated as 1.
    const int goal = std::max(1, m->completeCount);
    const int progress = LocalDB::GetMissionProgress(m->type, featured.dlgType, idx);
    ASSERT_GE(progress, 1);
    // Progress past the goal is capped in the text: 7 steps towards 5 read "5/5".
    EXPECT_EQ(Text("Progress/ProgressTxt"),
              std::to_string(std::min(progress, goal)) + "/" + std::to_string(goal));
    const std::string text = MissionItem::DescriptionOf(*m, std::min(progress, goal));
    if (!text.empty()) {
        EXPECT_EQ(Text("Description"), text);
    } else {
        EXPECT_FALSE(Text("Description").empty()) << "the key's text";
    }
    // The reward panel is expected for card bags and for coins or gems; with any other reward it
    // must stay hidden.
    const bool panel = m->rewardType == GoodsType::CardBag ||
                       (m->rewardType == GoodsType::Money &&
                        (m->rewardId == GoodsId::Coin || m->rewardId == GoodsId::Gem));
    EXPECT_EQ(Shown("Reward"), panel);
    if (panel) {
        std::string count = "x";
        count += std::to_string(m->rewardCount);
        EXPECT_EQ(Text("Reward/Num"), count);
    }
    EXPECT_FALSE(Shown("ClaimBtn")) << "the featured row has no claim";

    // Shown again after the first achievement went forward, the row draws that one.
    PlayLines("after 1 tap ContinueBtn\nafter 1 none\n");
    LocalDB::UpdateMissionProgress(first.type, MissionContentType::Achieve, 0, 1);
    PlayLines("after 1 tap PauseBtn\non screen PausePopup none\nafter 1 none\n");
    const int firstGoal = std::max(1, first.completeCount);
    // Read back from the store, not assumed to be 2, because the run may have advanced this
    // achievement as well.
    const int firstProgress = LocalDB::GetMissionProgress(first.type, MissionContentType::Achieve, 0);
    EXPECT_EQ(Text("Progress/ProgressTxt"), std::to_string(std::min(firstProgress, firstGoal)) +
                                                "/" + std::to_string(firstGoal));
}

}  // namespace
