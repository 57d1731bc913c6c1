// What the runner lands on sets its run position (ground, station, a train), a landing on a
// train with the board up counts the train as grinded once while it is remembered (the last
// five), and a landing on another train than the last is reported as a landing on a train.
#include <gtest/gtest.h>

#include <vector>

#include "RunFixture.h"
#include "character/CharacterHooks.h"
#include "engine/Collider.h"

namespace runtest {
namespace {

class LandingTagsTest : public RunTest {
protected:
    void TearDown() override {
        CharacterHooks::helmetActive = {};
        RunTest::TearDown();
    }
    engine::Collider* Train(int i) {
        engine::GameObject* go = world.CreateObject("Train" + std::to_string(i));
        go->SetTag("HitTrain");
        return go->AddComponent<engine::BoxCollider>();
    }
    int LandOnTrainReports() const {
        int n = 0;
        for (const auto& [type, value] : tasks) n += type == MissionType::LandOnTrain;
        return n;
    }
};

TEST_F(LandingTagsTest, EachSurfaceTagGivesItsRunPosition) {
    using P = Running::RunPositions;
    struct Case {
        const char* tag;
        std::optional<P> position;
    };
    for (const Case& c : {Case{"Ground", P::ground}, Case{"HitTrain", P::train},
                          Case{"HitSmallCar", P::train}, Case{"HitMovingTrain", P::movingTrain},
                          Case{"HitMovingSmallCar", P::movingTrain}, Case{"Station", P::station},
                          Case{"HitBarrier", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(Running::PositionForTag(c.tag), c.position) << c.tag;
}

TEST_F(LandingTagsTest, TheBoardGrindsEachRememberedTrainOnceAndRemembersTheLastFive) {
    bool board = true;
    CharacterHooks::helmetActive = [&] { return board; };
    std::vector<engine::Collider*> trains;
    for (int i = 0; i < 7; ++i) trains.push_back(Train(i));
    GameStats& s = GameStats::Instance();
    struct Step {
        int train;
        bool board;
        int grinded;  // the count after the landing
        int remembered;
    };
    for (const Step& st : {Step{0, true, 1, 1}, Step{0, true, 1, 1}, Step{1, true, 2, 2},
                           Step{2, true, 3, 3}, Step{3, true, 4, 4}, Step{4, true, 5, 5},
                           // a sixth train pushes the first one out: five are kept
                           Step{5, true, 6, 5}, Step{1, true, 6, 5},
                           // the first is forgotten: grinded again
                           Step{0, true, 7, 5},
                           // without the board nothing is grinded
                           Step{6, false, 7, 5}}) {
        SCOPED_TRACE(st.train);
        board = st.board;
        running->LandedOnTrain(*trains[static_cast<size_t>(st.train)]);
        EXPECT_EQ(s.grindedTrains, st.grinded);
        EXPECT_EQ(running->GrindedTrains.size(), static_cast<size_t>(st.remembered));
    }
    // Reported whenever the train differs from the last one landed on: 0,1,2,3,4,5,1,0,6.
    EXPECT_EQ(LandOnTrainReports(), 9);
}

}  // namespace
}  // namespace runtest
