// The runner's model in the assembled game: the board rides with the runner playing its own
// clip of each move (the hop on, the run, a lane change to either side, a jump, the hang in the
// air, the landing), and leaves the runner's clips to a raft ridden under it; the
// board's bone is handed to whoever listens when the runner's view starts; a roll cut short
// queues the run on the runner and on the board; the figures play and pace their clips by name
// (also from a clip event); and the model's two vanishing acts, the jet pack's burst and the
// mine cart left behind, started on the live model.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/Character.h"
#include "character/model/CharacterModel.h"
#include "character/model/CharacterModelSample.h"
#include "character/view/CharacterRendering.h"
#include "character/view/CharacterRenderingEffects.h"
#include "character/view/RunnerAttachments.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "powerups/attachments/Board.h"
#include "powerups/rides/Raft.h"
#include "powerups/sections/MineCar.h"
#include "profile/LocalDB.h"
#include "run/Game.h"
#include "run/GameStats.h"

namespace {

class RunnerModelHostTest : public hosttest::BootedGameTest {
protected:
    RunnerModelHostTest() : BootedGameTest("runner-model-") {
        overrides = {"clearTrack=true", "debugBoards=3"};
    }
    void Run() {
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        LocalDB::UpdateTutorialStep(30);
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return InState("Running"); }));
        view = CharacterRendering::Instance();
        ASSERT_NE(view, nullptr);
        runnerAnimation = view->animation();
        ASSERT_NE(runnerAnimation, nullptr);
        RunnerAttachments* look = RunnerAttachments::Instance();
        ASSERT_NE(look, nullptr);
        model = look->model();
        ASSERT_NE(model, nullptr);
        ASSERT_FALSE(look->Objects(RunnerAttachmentKind::Board).empty());
        boardModel = look->Objects(RunnerAttachmentKind::Board).front().Get();
        ASSERT_NE(boardModel, nullptr);
        board = boardModel->GetComponent<engine::Animation>();
        ASSERT_NE(board, nullptr);
    }
    void BoardOn() {
        Frames(30);  // the board button slides in
        ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Screens/IngameUI/Panel/Board/Slide"));
        ASSERT_TRUE(FramesUntil(1, [] { return Helmet::Instance().IsActive; }));
    }
    bool RunnerPlaysOneOf(const character::NameList& names) const {
        return std::any_of(names.begin(), names.end(),
                           [this](const std::string& n) { return runnerAnimation->IsPlaying(n); });
    }

    CharacterRendering* view = nullptr;
    engine::Animation* runnerAnimation = nullptr;
    CharacterModel* model = nullptr;
    engine::GameObject* boardModel = nullptr;
    engine::Animation* board = nullptr;
};

TEST_F(RunnerModelHostTest, TheBoardPlaysItsOwnClipOfEachMoveWithTheRunners) {
    ASSERT_NO_FATAL_FAILURE(Run());
    ASSERT_NO_FATAL_FAILURE(BoardOn());
    // A jump: the board's nose comes up whichever jump the runner does.
    ASSERT_NO_FATAL_FAILURE(PlayLines("swipe up\n", 1));
    ASSERT_TRUE(FramesUntil(0.2, [&] { return board->IsPlaying("board_jump"); }));
    EXPECT_TRUE(RunnerPlaysOneOf({"jump", "Jump2", "jump_salto"}));
    // The hang in the air, then the landing, each with the board's own clip.
    ASSERT_TRUE(FramesUntil(2, [&] { return board->IsPlaying("board_hangtime"); }));
    EXPECT_TRUE(runnerAnimation->IsPlaying("hangtime"));
    ASSERT_TRUE(FramesUntil(3, [&] { return board->IsPlaying("board_land"); }));
    EXPECT_TRUE(runnerAnimation->IsPlaying("landing"));
    ASSERT_TRUE(FramesUntil(2, [] { return Character::Instance()->IsGrounded(); }));
    Frames(30);

    // The board's end: the pairs go with it.
    EXPECT_FALSE(view->boardClipOf.empty());
    ActiveProp* timer = GameStats::Instance().FindPowerup(Helmet::Instance().PowerupId());
    ASSERT_NE(timer, nullptr);
    timer->timeLeft = 0;
    ASSERT_TRUE(FramesUntil(1, [] { return !Helmet::Instance().IsActive; }));
    EXPECT_TRUE(view->boardClipOf.empty());
    EXPECT_EQ(view->GetHelmetAnimationName("jump"), view->animations().DEFAULT_ANIMATION);
}

TEST_F(RunnerModelHostTest, TheBoardHopsOnWithTheRunnerAndLeansIntoEachLaneChange) {
    ASSERT_NO_FATAL_FAILURE(Run());
    ASSERT_NO_FATAL_FAILURE(BoardOn());
    // Taken: the runner hops on and the board drops under its feet, then both run on.
    EXPECT_TRUE(runnerAnimation->IsPlaying("board_getOn"));
    EXPECT_TRUE(board->IsPlaying("board_getOn"));
    ASSERT_TRUE(FramesUntil(1, [&] { return !board->IsPlaying("board_getOn"); }));
    EXPECT_TRUE(board->IsPlaying("Run1"));
    EXPECT_TRUE(runnerAnimation->IsPlaying("Run1"));

    // Each lane change: the runner's lean on the board (a clip the board brings, outlasting the
    // run's slow blend behind it) with the board's lean to that side, then the run on both.
    struct Case {
        const char* swipe;
        const char* runnerClip;
        const char* boardClip;
        const char* otherSide;
    } cases[] = {{"swipe left\n", "board_dodgeLeft", "board_dodgeLeft", "board_dodgeRight"},
                 {"swipe right\n", "board_dodgeRight", "board_dodgeRight", "board_dodgeLeft"},
                 {"swipe right\n", "board_dodgeRight", "board_dodgeRight", "board_dodgeLeft"},
                 {"swipe left\n", "board_dodgeLeft", "board_dodgeLeft", "board_dodgeRight"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(FramesUntil(2, [] { return Character::Instance()->IsGrounded(); })) << c.swipe;
        ASSERT_TRUE(board->IsPlaying("Run1")) << c.swipe;
        ASSERT_NO_FATAL_FAILURE(PlayLines(c.swipe, 1));
        ASSERT_TRUE(FramesUntil(0.2, [&] { return board->IsPlaying(c.boardClip); })) << c.swipe;
        Frames(6);  // the runner's lean still shows a tenth of a second on
        EXPECT_TRUE(runnerAnimation->IsPlaying(c.runnerClip)) << c.swipe;
        EXPECT_TRUE(board->IsPlaying(c.boardClip)) << c.swipe;
        EXPECT_FALSE(board->IsPlaying(c.otherSide)) << c.swipe;
        EXPECT_EQ(board->queuedCount(), 1u) << c.swipe;  // the run, behind the lean
        ASSERT_TRUE(FramesUntil(1, [&] { return !board->IsPlaying(c.boardClip); })) << c.swipe;
        EXPECT_TRUE(board->IsPlaying("Run1")) << c.swipe;
        ASSERT_TRUE(FramesUntil(1, [&] { return !runnerAnimation->IsPlaying(c.runnerClip); }))
            << c.swipe;
        EXPECT_TRUE(runnerAnimation->IsPlaying("Run1")) << c.swipe;
    }

    // Off the board, a lane change leaves the hidden board alone.
    ActiveProp* timer = GameStats::Instance().FindPowerup(Helmet::Instance().PowerupId());
    ASSERT_NE(timer, nullptr);
    timer->timeLeft = 0;
    ASSERT_TRUE(FramesUntil(1, [] { return !Helmet::Instance().IsActive; }));
    ASSERT_TRUE(FramesUntil(2, [] { return Character::Instance()->IsGrounded(); }));
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(PlayLines("swipe left\n", 1));
    ASSERT_TRUE(FramesUntil(0.2, [&] { return runnerAnimation->IsPlaying("dodgeLeft"); }));
    EXPECT_FALSE(runnerAnimation->IsPlaying("board_dodgeLeft"));
    EXPECT_FALSE(board->IsPlaying("board_dodgeLeft"));
    EXPECT_EQ(board->queuedCount(), 0u);
}

TEST_F(RunnerModelHostTest, OnTheRaftTheRaftTakesTheRunnersClipsAndTheBoardOverItKeepsItsOwn) {
    ASSERT_NO_FATAL_FAILURE(Run());
    ASSERT_NO_FATAL_FAILURE(BoardOn());
    ASSERT_TRUE(FramesUntil(1, [&] { return board->IsPlaying("Run1"); }));
    Raft& raft = Raft::Instance();
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup raft\n", 1));
    ASSERT_TRUE(FramesUntil(1, [&] { return raft.IsActive; }));
    RunnerAttachments* look = RunnerAttachments::Instance();
    ASSERT_FALSE(look->Objects(RunnerAttachmentKind::Raft).empty());
    engine::Animation* raftAnimation =
        look->Objects(RunnerAttachmentKind::Raft).front()->GetComponent<engine::Animation>();
    ASSERT_NE(raftAnimation, nullptr);
    ASSERT_TRUE(FramesUntil(2, [] { return Character::Instance()->IsGrounded(); }));
    Frames(30);
    ASSERT_TRUE(raft.IsActive);
    // A lane change and a jump: the raft plays its clip of each, the board none of its own.
    struct Case {
        const char* line;
        const char* raftClip;
        const char* boardClip;
    } cases[] = {{"swipe left\n", "raft_dodgeLeft", "board_dodgeLeft"},
                 {"swipe up\n", "raft_jump", "board_jump"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(FramesUntil(2, [] { return Character::Instance()->IsGrounded(); })) << c.line;
        ASSERT_NO_FATAL_FAILURE(PlayLines(c.line, 1));
        ASSERT_TRUE(FramesUntil(0.2, [&] { return raftAnimation->IsPlaying(c.raftClip); }))
            << c.line;
        EXPECT_FALSE(board->IsPlaying(c.boardClip)) << c.line;
        EXPECT_TRUE(board->IsPlaying("Run1")) << c.line;
        ASSERT_TRUE(raft.IsActive) << c.line;
        // The view's name on the raft for a clip the raft has is that clip.
        EXPECT_EQ(view->GetRaftAnimationName(c.raftClip), c.raftClip);
    }
    // A clip the raft lacks falls back on the default clip.
    EXPECT_EQ(view->GetRaftAnimationName("no_such_clip"), view->animations().DEFAULT_ANIMATION);
}

TEST_F(RunnerModelHostTest, AListenerOfTheViewsStartIsHandedTheBoardBoneTheBoardHangsAt) {
    std::vector<engine::GameObject*> bones;
    int key = 0;
    CharacterRendering::OnInitialized.AddKeyed(&key, [&bones](CharacterRendering& v) {
        v.CharacterModelInitialized.Add([&bones](engine::GameObject* bone) { bones.push_back(bone); });
    });
    Run();
    CharacterRendering::OnInitialized.RemoveKey(&key);
    ASSERT_EQ(bones.size(), 1u);
    ASSERT_NE(model->BoneHelmet(), nullptr);
    EXPECT_EQ(bones.front(), &model->BoneHelmet()->gameObject());
    EXPECT_EQ(bones.front()->name(), "BoardAnchor");
    // The bone is the shown figure's, and the runner's board rides there.
    EXPECT_EQ(model->BoneHelmet()->parent(), &runnerAnimation->transform());
    EXPECT_EQ(boardModel->transform().parent(), model->BoneHelmet());
}

TEST_F(RunnerModelHostTest, ARollCutShortQueuesTheRunOnTheRunnerAndOnTheBoardWhenItIsOn) {
    ASSERT_NO_FATAL_FAILURE(Run());
    // Without the board: the run follows the roll on the runner; the hidden board is left alone.
    runnerAnimation->Play("roll");
    view->OverrideRollTransition();
    EXPECT_EQ(runnerAnimation->queuedCount(), 1u);
    EXPECT_EQ(board->queuedCount(), 0u);
    ASSERT_TRUE(FramesUntil(2, [&] { return runnerAnimation->IsPlaying("Run1") && !runnerAnimation->IsPlaying("roll"); }));

    ASSERT_NO_FATAL_FAILURE(BoardOn());
    ASSERT_TRUE(FramesUntil(2, [&] { return !board->IsPlaying("board_getOn"); }));
    runnerAnimation->Play("roll");
    board->Play("roll");
    view->OverrideRollTransition();
    EXPECT_EQ(runnerAnimation->queuedCount(), 1u);
    EXPECT_EQ(board->queuedCount(), 1u);
    ASSERT_TRUE(FramesUntil(2, [&] { return !board->IsPlaying("roll"); }));
    EXPECT_TRUE(board->IsPlaying("Run1"));
    EXPECT_TRUE(runnerAnimation->IsPlaying("Run1"));
}

TEST_F(RunnerModelHostTest, EachFigurePlaysAndPacesItsClipsByNameAlsoFromAClipEvent) {
    ASSERT_NO_FATAL_FAILURE(Run());
    for (const char* name : {"Tabbo", "Wuffel", "Kittri"}) {
        engine::Transform* figure = model->transform().Find(name);
        ASSERT_NE(figure, nullptr) << name;
        EXPECT_NE(figure->gameObject().GetComponent<GetCurrentPlayerAniState>(), nullptr) << name;
        EXPECT_NE(figure->gameObject().GetComponent<CharacterAnimationControl>(), nullptr) << name;
    }
    engine::GameObject& shown = runnerAnimation->gameObject();
    auto* control = shown.GetComponent<CharacterAnimationControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->animationComponent.Get(), runnerAnimation);
    control->Play("roll");
    EXPECT_TRUE(runnerAnimation->IsPlaying("roll"));
    EXPECT_FALSE(runnerAnimation->IsPlaying("Run1"));
    control->Speed("Run1", 1.75f);
    ASSERT_NE(runnerAnimation->GetState("Run1"), nullptr);
    EXPECT_FLOAT_EQ(runnerAnimation->GetState("Run1")->speed, 1.75f);
    // A clip event of the figure's reaches the same two.
    engine::AnimationEvent play;
    play.functionName = "Play";
    play.stringParameter = "hangtime";
    engine::DispatchAnimationEvent(shown, play);
    EXPECT_TRUE(runnerAnimation->IsPlaying("hangtime"));
    engine::AnimationEvent pace;
    pace.functionName = "Speed";
    pace.stringParameter = "hangtime";
    pace.floatParameter = 0.5f;
    engine::DispatchAnimationEvent(shown, pace);
    EXPECT_FLOAT_EQ(runnerAnimation->GetState("hangtime")->speed, 0.5f);
    // A clip the figure has not got changes nothing.
    control->Play("no_such_clip");
    EXPECT_TRUE(runnerAnimation->IsPlaying("hangtime"));
}

TEST_F(RunnerModelHostTest, TheJetPackBurstStartedOnTheModelFliesFromTheWornPackAndExplodes) {
    ASSERT_NO_FATAL_FAILURE(Run());
    engine::GameObject* pack = model->boomFlypack.Get();
    ASSERT_NE(pack, nullptr);
    ASSERT_FALSE(pack->activeSelf());
    ASSERT_NE(model->animFlypack.Get(), nullptr);
    const engine::Vector3 worn = model->animFlypack->transform().position();
    model->WaitBoomFlyPack();
    ASSERT_TRUE(model->BoomFlying());
    EXPECT_TRUE(pack->activeSelf());
    EXPECT_NEAR(pack->transform().position().x, worn.x, 0.01f);
    // Its first step is taken at once: one frame's drift ahead of the worn pack.
    EXPECT_GE(pack->transform().position().z, worn.z);
    EXPECT_LT(pack->transform().position().z, worn.z + 10);
    ASSERT_TRUE(FramesUntil(3, [&] { return !pack->activeSelf(); }));
    engine::ParticleSystem* boom = RunnerAttachments::Instance()->effects()->flyBoom.Get();
    ASSERT_NE(boom, nullptr);
    EXPECT_TRUE(boom->isPlaying());
    ASSERT_TRUE(FramesUntil(1, [&] { return !model->BoomFlying(); }));
}

TEST_F(RunnerModelHostTest, TheMineCartLeftBehindSinksOnTheModelAndCanBeLeftAgain) {
    ASSERT_NO_FATAL_FAILURE(Run());
    ASSERT_NO_FATAL_FAILURE(RideMineCartToItsExit());
    MineCar& car = MineCar::Instance();
    ASSERT_TRUE(FramesUntil(1, [&] { return car.leftCart() != nullptr; }));
    // The model sinks the copy of the ridden cart.
    EXPECT_EQ(model->leaveMineCar.Get(), car.leftCart());
    ASSERT_NE(model->meshMineCar.Get(), nullptr);
    EXPECT_TRUE(model->MineCarSinking());
    ASSERT_TRUE(FramesUntil(1.5, [&] { return !car.leftCart()->activeSelf(); }));
    EXPECT_FALSE(model->MineCarSinking());

    // Started again on the model: the copy comes back where the ridden cart is now and sinks
    // to the ground in a second.
    engine::GameObject* left = model->leaveMineCar.Get();
    const engine::Vector3 at = model->meshMineCar->transform().position();
    model->WaitLeaveMineCar();
    EXPECT_TRUE(left->activeSelf());
    EXPECT_FLOAT_EQ(left->transform().position().x, at.x);
    EXPECT_FLOAT_EQ(left->transform().position().z, at.z);
    int frames = 0;
    while (left->activeSelf() && frames < 120) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 61, 2);
    EXPECT_NEAR(left->transform().position().y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(left->transform().position().z, at.z);
}

}  // namespace
