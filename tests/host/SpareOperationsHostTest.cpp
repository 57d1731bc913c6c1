// Operations the game keeps for its scenes, templates and animation events but no flow of its
// own calls, each on the live object of the booted game: the screen stack's switch, network
// check and pausing of figures; the menu stage's stop actions and figure look-ups; the
// character and board screens' look-ups; the rides' hand-raised events and setters; the UFO
// fight's spare steps; the track's section key.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/menu/AvatarAnimations.h"
#include "character/menu/MenuPoints.h"
#include "character/menu/TopMenuAnimations.h"
#include "character/model/CharacterModel.h"
#include "definitions/Characters.h"
#include "engine/Collider.h"
#include "engine/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "powerups/boss/BossCtl.h"
#include "powerups/rides/SharkRun.h"
#include "powerups/sections/SpringJump.h"
#include "profile/PlayerInfo.h"
#include "run/track/Track.h"
#include "run/track/TrackController.h"
#include "screens/boards/HelmScreen.h"
#include "ui/character/CharacterScreenManager.h"
#include "ui/framework/UIScreenController.h"

namespace {

class SpareOperationsHostTest : public hosttest::QuietNewPlayerTest {
protected:
    SpareOperationsHostTest() : QuietNewPlayerTest("spareops-") {}
    void TearDown() override {
        CharacterScreenManager::ResetForTests();
        QuietNewPlayerTest::TearDown();
    }
    // The runner's own figure model (the menu stage's figure).
    CharacterModel* RunnerModel() const {
        engine::Transform* t = runner->RunnerTransform().Find("CharacterModel");
        return t != nullptr ? t->gameObject().GetComponent<CharacterModel>() : nullptr;
    }
};

TEST_F(SpareOperationsHostTest, TheScreenStackSwitchesChecksTheNetworkAndPausesItsFigures) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    UIScreenController* c = UIScreenController::Instance();

    // The network check follows what the device reports, both ways.
    for (bool connected : {false, true, false}) {
        layer->Answer("isNetworkConnected", connected);
        EXPECT_EQ(UIScreenController::CheckNetwork(), connected) << connected;
    }
    layer->Answer("isNetworkConnected", true);

    // A switch replaces the top screen; the one under it stays, the replaced one is hidden.
    c->PushScreen("CharacterScreen");
    Frames(2);
    ASSERT_EQ(c->GetTopScreenName(), "CharacterScreen");
    c->_SwitchScreen("DinnerScreen");
    Frames(2);
    EXPECT_EQ(c->screenStack(), (std::vector<std::string>{"FrontUI", "DinnerScreen"}));
    UIBaseScreen* replaced = c->GetScreenFromCache("CharacterScreen");
    ASSERT_NE(replaced, nullptr);
    EXPECT_FALSE(replaced->gameObject().activeSelf());

    // Pausing the figures below a transform stops the menu idles of the figure there; taking
    // them up again starts them for the character screen, but not under the kitchen or the
    // board screen.
    CharacterModel* model = RunnerModel();
    ASSERT_NE(model, nullptr);
    AvatarAnimations* avatar = model->MenuAvatar();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar, TopMenuAnimations::AvatarOf(PlayerInfo::Instance().currentCharacter()));
    // The board screen's template is a popup's: opened once, the switch finds it cached.
    ASSERT_TRUE(c->PushPopup("HelmetPopup"));
    Frames(2);
    ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/HelmetPopup/Window/KindsBtn"));
    Frames(2);
    ASSERT_NE(c->GetScreenFromCache("HelmScreen"), nullptr);
    for (int i = 0; i < 8 && !c->GetCurrentPopupName().empty(); ++i) c->ClosePopup();
    Frames(2);
    struct PauseCase {
        const char* top;
        bool pause;
        bool idlesAfter;
    };
    const PauseCase cases[] = {
        {"DinnerScreen", true, false},    {"DinnerScreen", false, false},
        {"CharacterScreen", true, false}, {"CharacterScreen", false, true},
        {"CharacterScreen", true, false}, {"HelmScreen", true, false},
        {"HelmScreen", false, false},
    };
    for (const PauseCase& p : cases) {
        SCOPED_TRACE(std::string(p.top) + (p.pause ? " pause" : " resume"));
        if (c->GetTopScreenName() != p.top) c->_SwitchScreen(p.top);
        ASSERT_EQ(c->GetTopScreenName(), p.top);
        c->_PauseAnimations(p.pause, &runner->RunnerTransform());
        EXPECT_EQ(avatar->PlayIdleAnimations, p.idlesAfter);
        EXPECT_EQ(avatar->RoutineRunning(), p.idlesAfter);
    }
    c->_PauseAnimations(true, nullptr);  // no tree: nothing happens
}

TEST_F(SpareOperationsHostTest, TheMenuStageAndTheMenuScreensAnswerTheirSpareOperations) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    TopMenuAnimations* top = TopMenuAnimations::Instance();
    ASSERT_NE(top, nullptr);

    // Stop actions of the stage's figures: run at each stop until removed; the other figure's
    // stop does not run them.
    struct StopCase {
        const char* who;
        PointsManager* figure;
        void (TopMenuAnimations::*add)(const void*, std::function<void()>);
        void (TopMenuAnimations::*remove)(const void*);
    };
    const StopCase stops[] = {
        {"player", top->Player(), &TopMenuAnimations::AddPlayerOnStopEvent,
         &TopMenuAnimations::RemovePlayerOnStopEvent},
        {"enemy", top->Enemy(), &TopMenuAnimations::AddEnemyOnStopEvent,
         &TopMenuAnimations::RemoveEnemyOnStopEvent},
    };
    ASSERT_NE(top->Player(), nullptr);
    for (const StopCase& s : stops) {
        SCOPED_TRACE(s.who);
        if (s.figure == nullptr) continue;  // a stage without the second figure
        int runs = 0;
        const int key = 0;
        (top->*s.add)(&key, [&runs] { ++runs; });
        (top->*s.add)(&key, [&runs] { ++runs; });  // the same owner replaces its action
        s.figure->onStop.Invoke();
        EXPECT_EQ(runs, 1);
        for (const StopCase& other : stops)
            if (other.figure != nullptr && other.figure != s.figure) other.figure->onStop.Invoke();
        EXPECT_EQ(runs, 1);
        (top->*s.remove)(&key);
        s.figure->onStop.Invoke();
        EXPECT_EQ(runs, 1);
    }

    // The runner's figure: its board bone's object, and the idles of the avatar another
    // renderer of it belongs to.
    CharacterModel* model = RunnerModel();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->BoneHelmet(), nullptr);
    EXPECT_EQ(model->GetHelmetRoot(), &model->BoneHelmet()->gameObject());
    AvatarAnimations* avatar = model->MenuAvatar();
    ASSERT_NE(avatar, nullptr);
    auto* body = avatar->gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    ASSERT_NE(body, nullptr);
    avatar->StopIdleAnimations();
    ASSERT_FALSE(avatar->PlayIdleAnimations);
    model->StartIdleAnimationsInCharacterOther(nullptr);
    EXPECT_FALSE(avatar->PlayIdleAnimations);
    model->StartIdleAnimationsInCharacterOther(body);
    EXPECT_TRUE(avatar->PlayIdleAnimations);

    // The character screen's look-ups: the owned or active characters in the table's order,
    // the current one, and the outfit last chosen when the character has it.
    CharacterScreenManager& characters = CharacterScreenManager::Instance();
    EXPECT_TRUE(characters.GetCharacterList().empty()) << "built only when asked";
    characters.InitCharacters();
    std::vector<CharacterType> listed, expected;
    for (const auto& [type, row] : characters.GetCharacterList()) {
        listed.push_back(type);
        EXPECT_EQ(row.name, Characters::characterData.at(type).name);
    }
    for (CharacterType t : Characters::characterOrder)
        if (Characters::characterData.count(t) != 0) expected.push_back(t);
    EXPECT_FALSE(listed.empty());
    EXPECT_EQ(listed, expected);
    PlayerInfo& p = PlayerInfo::Instance();
    EXPECT_EQ(characters.GetCurrenlySelectedCharacter(),
              static_cast<CharacterType>(p.currentCharacter()));
    struct ThemeCase {
        int stored;
        int answered;
    };
    for (const ThemeCase& t : {ThemeCase{1, 1}, ThemeCase{99, 0}, ThemeCase{0, 0}}) {
        p.SetLastSelectedTheme(CharacterType::Tabbo, t.stored);
        EXPECT_EQ(characters.GetLastSelectedThemeForCharacterType(CharacterType::Tabbo), t.answered)
            << t.stored;
    }

    // The board screen: the element at a kind's place in its list, and the shown kind shown
    // again whatever kind is passed.
    UIScreenController* c = UIScreenController::Instance();
    ASSERT_TRUE(c->PushPopup("HelmetPopup"));
    Frames(2);
    ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/HelmetPopup/Window/KindsBtn"));
    Frames(5);
    ASSERT_EQ(c->GetCurrentPopupName(), "HelmScreen");
    auto* boards = dynamic_cast<HelmScreen*>(c->GetScreenFromCache("HelmScreen"));
    ASSERT_NE(boards, nullptr);
    ASSERT_GE(boards->helmList.size(), 2u);
    std::vector<int> elements;
    for (size_t i = 0; i < boards->helmList.size(); ++i) elements.push_back(static_cast<int>(i) * 10);
    for (size_t i = 0; i < boards->helmList.size(); ++i) {
        const int* e = boards->ElementToCenterOn(elements, boards->helmList[i].first);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(*e, static_cast<int>(i) * 10);
    }
    EXPECT_EQ(boards->ElementToCenterOn(elements, Helmets::HelmType::notset), nullptr);
    const std::vector<int> shorter(1, 7);
    EXPECT_EQ(boards->ElementToCenterOn(shorter, boards->helmList[1].first), nullptr);
    boards->JumpTo(1);
    Frames(2);
    boards->UpdateDisplayedModelWithTheme(boards->helmList[0].first);
    Frames(2);
    EXPECT_EQ(boards->ShownIndex(), 1);
    EXPECT_EQ(boards->boardModelKind(), boards->helmList[1].first);
}

TEST_F(SpareOperationsHostTest, TheRidesRaiseTheirEventsByHandAndTheTrackGivesItsSectionKeys) {
    ASSERT_NO_FATAL_FAILURE(StartRun());

    // The shark ride's events raised by hand: each reaches its own listeners only.
    SharkRun* shark = SharkRun::Instance();
    ASSERT_NE(shark, nullptr);
    int sharkCounts[4] = {0, 0, 0, 0};
    engine::Event<>* sharkEvents[4] = {&shark->OnSharkRunStart, &shark->OnSharkRunStop,
                                       &shark->OnSharkExit, &shark->OnSharkStartExit};
    for (int i = 0; i < 4; ++i)
        sharkEvents[i]->AddKeyed(&sharkCounts[i], [&sharkCounts, i] { ++sharkCounts[i]; });
    void (SharkRun::*sharkNotify[4])() = {&SharkRun::NotifySharkRunStart,
                                          &SharkRun::NotifySharkRunStop, &SharkRun::NotifySharkExit,
                                          &SharkRun::NotifySharkStartExit};
    for (int i = 0; i < 4; ++i) {
        (shark->*sharkNotify[i])();
        for (int j = 0; j < 4; ++j) EXPECT_EQ(sharkCounts[j], j <= i ? 1 : 0) << i << " " << j;
    }
    for (int i = 0; i < 4; ++i) sharkEvents[i]->RemoveKey(&sharkCounts[i]);
    shark->SetEndSharkZ(1234.5f);
    EXPECT_FLOAT_EQ(shark->EndZ, 1234.5f);
    shark->SetSharkLineTransform(&runner->RunnerTransform());
    EXPECT_EQ(shark->lineTransform.Get(), &runner->RunnerTransform());
    shark->SetSharkLineTransform(nullptr);
    shark->SetEndSharkZ(0);

    // The spring jump's three events, the same way.
    SpringJump* spring = SpringJump::Instance();
    ASSERT_NE(spring, nullptr);
    int springCounts[3] = {0, 0, 0};
    engine::Event<>* springEvents[3] = {&spring->OnStart, &spring->OnHangtime, &spring->OnStop};
    for (int i = 0; i < 3; ++i)
        springEvents[i]->AddKeyed(&springCounts[i], [&springCounts, i] { ++springCounts[i]; });
    void (SpringJump::*springNotify[3])() = {&SpringJump::NotifyOnStart,
                                             &SpringJump::NotifyHangtime,
                                             &SpringJump::NotifyOnStop};
    for (int i = 0; i < 3; ++i) {
        (spring->*springNotify[i])();
        for (int j = 0; j < 3; ++j) EXPECT_EQ(springCounts[j], j <= i ? 1 : 0) << i << " " << j;
    }
    for (int i = 0; i < 3; ++i) springEvents[i]->RemoveKey(&springCounts[i]);

    // The current city's section keys: the current one, or with `force` the next (wrapped).
    TrackController* tc = TrackController::Instance();
    ASSERT_NE(tc, nullptr);
    Track* track = tc->currentTrack();
    ASSERT_NE(track, nullptr);
    const int sections = static_cast<int>(track->subScenes().size());
    ASSERT_GT(sections, 0);
    const int saved = track->currentSubSceneId;
    for (int current = 0; current < sections; ++current) {
        track->currentSubSceneId = current;
        EXPECT_EQ(track->GetSubsceneId(false), current);
        const int next = (current + 1) % sections;
        EXPECT_EQ(track->GetSubsceneId(true),
                  track->subScenes().count(next) != 0 ? next : current);
    }
    track->currentSubSceneId = saved;
}

class UfoSpareOperationsHostTest : public SpareOperationsHostTest {
protected:
    void SetUp() override {
        SpareOperationsHostTest::SetUp();
        overrides.push_back("clearTrack=true");
        overrides.push_back("trackPieceOrder=Track/Pieces/BossStart,Track/Pieces/BossThrow");
    }
};

TEST_F(UfoSpareOperationsHostTest, TheFightsSpareStepsSetItsFlagsResetItsBombsAndLayTrack) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Frames(30);
    BossCtl* boss = BossCtl::Instance();
    ASSERT_NE(boss, nullptr) << "the fight's pieces carry the controller";

    boss->OpenBossSkill = false;
    boss->ReviveBossSet();
    EXPECT_TRUE(boss->OpenBossSkill);

    // The end of the fight's flags, with a bomb under way put back in its pool.
    ASSERT_FALSE(boss->bossItem_List_Boom.empty());
    BossItem* bomb = boss->bossItem_List_Boom.front().Get();
    ASSERT_NE(bomb, nullptr);
    const engine::Vector3 home = bomb->oldLocalpos;
    bomb->StartComeMove({{0, 50, 500}, {0, 40, 520}});
    ASSERT_TRUE(bomb->isGo);
    boss->IsStart = true;
    boss->InHitUfo = true;
    boss->DelayEnd();
    EXPECT_FALSE(boss->IsStart);
    EXPECT_FALSE(boss->InHitUfo);
    EXPECT_FALSE(bomb->isGo);
    EXPECT_FALSE(bomb->IsComing);
    EXPECT_EQ(bomb->transform().localPosition(), home);

    // An item's collider on as a trigger; the kick-back's pending end cleared.
    auto* box = bomb->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    box->SetEnabled(false);
    box->isTrigger = false;
    bomb->SetCollider();
    EXPECT_TRUE(box->enabled());
    EXPECT_TRUE(box->isTrigger);
    bomb->IsComingEnd = true;
    bomb->StopEndMove();
    EXPECT_FALSE(bomb->IsComingEnd);

    // The track's sub-pieces laid at once: track reaches 500 ahead of the runner.
    TrackController* tc = TrackController::Instance();
    ASSERT_NE(tc, nullptr);
    const float z = runner->RunnerTransform().position().z;
    boss->Trigger_Start_trans();
    EXPECT_GE(tc->trackPieceZ, z + 499);
}

}  // namespace
