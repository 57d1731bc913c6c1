// The runner's attachments and effects in the assembled game: the power-ups picked up on the
// track show on the runner's figure at its anchors (the magnet in the right hand with its glow,
// the jet pack with its flame and clouds on the back, the super shoes on the feet) and leave when
// they end; each power-up event switches exactly its attachment; the speed lines fade by the
// section's clock; the stumble and fire effects follow the runner's hooks.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "BootedGameFixture.h"
#include "character/Character.h"
#include "character/CharacterHooks.h"
#include "character/model/CharacterModel.h"
#include "character/view/CharacterRenderingEffects.h"
#include "character/view/RunnerAnchors.h"
#include "character/view/RunnerAttachments.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "host/PlayScript.h"
#include "character/view/CharacterRendering.h"
#include "engine/Animation.h"
#include "powerups/attachments/Board.h"
#include "powerups/attachments/TimedPowerups.h"
#include "powerups/sections/SpeedUp.h"
#include "profile/LocalDB.h"
#include "powerups/sections/Flypack.h"
#include "profile/PlayerInfo.h"
#include "run/CameraEffects.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"
#include "run/SpeedChangeConfig.h"

namespace {

using Kind = RunnerAttachmentKind;

class RunnerAttachmentsTest : public hosttest::BootedGameTest {
protected:
    RunnerAttachmentsTest() : BootedGameTest("runner-attachments-") {}

    void Boot() {
        overrides = {"clearTrack=true"};  // nothing on the track ends the run by itself
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        view = RunnerAttachments::Instance();
        ASSERT_NE(view, nullptr);
        fx = view->effects();
        ASSERT_NE(fx, nullptr);
        ASSERT_NE(view->model(), nullptr);
    }
    void StartRun() {
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    }
    void Play(const std::string& text) { PlayLines(text, 30); }
    static bool InState(std::string_view name) {
        CharacterState* s = Game::Instance()->CurrentState();
        return s != nullptr && s->StateName() == name;
    }
    // Every object of the attachment is shown in the scene and draws.
    bool Seen(Kind kind) const {
        const auto& objects = view->Objects(kind);
        if (objects.empty()) return false;
        for (const auto& o : objects) {
            engine::GameObject* go = o.Get();
            if (go == nullptr || !go->activeInHierarchy()) return false;
            auto* r = go->GetComponentInChildren<engine::MeshRenderer>();
            if (r == nullptr || !r->isActiveAndEnabled()) return false;
        }
        return true;
    }
    std::set<Kind> SeenKinds() const {
        std::set<Kind> seen;
        for (int k = 0; k < RunnerAttachments::kKinds; ++k)
            if (Seen(static_cast<Kind>(k))) seen.insert(static_cast<Kind>(k));
        return seen;
    }
    // The name of the anchor an attachment's object hangs under.
    std::string AnchorOf(Kind kind, size_t i = 0) const {
        engine::GameObject* go = view->Objects(kind).at(i).Get();
        return go != nullptr && go->transform().parent() != nullptr
                   ? go->transform().parent()->gameObject().name()
                   : "";
    }
    static bool Active(const ParticleFollow* f) {
        return f != nullptr && f->gameObject().activeInHierarchy();
    }
    static bool Active(const engine::GameObject* go) {
        return go != nullptr && go->activeInHierarchy();
    }
    engine::Transform* Anchor(std::string_view name) const {
        return runner_anchors::Find(view->model(), name);
    }

    RunnerAttachments* view = nullptr;
    CharacterRenderingEffects* fx = nullptr;
};

TEST_F(RunnerAttachmentsTest, PickedUpMagnetAndJetPackShowOnTheRunnerAndLeaveWhenTheyEnd) {
    Boot();
    // On the menu the runner wears nothing.
    EXPECT_TRUE(SeenKinds().empty());
    StartRun();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(SeenKinds().empty());

    ASSERT_NO_FATAL_FAILURE(Play("after 0.2 pickup coinMagnet\n"));
    ASSERT_TRUE(FramesUntil(0.5, [] { return CoinMagnet::Instance().IsActive; }));
    Frames(2);
    EXPECT_EQ(SeenKinds(), std::set<Kind>{Kind::CoinMagnet});
    EXPECT_EQ(AnchorOf(Kind::CoinMagnet), "RightHand");
    // The glow shows and follows the hand.
    ASSERT_TRUE(Active(fx->coinMagnet.Get()));
    Frames(10);
    engine::Transform* hand = Anchor(runner_anchors::kRightHand);
    ASSERT_NE(hand, nullptr);
    EXPECT_NEAR(fx->coinMagnet->transform().position().z, hand->position().z, 0.5f);
    EXPECT_NEAR(fx->coinMagnet->transform().position().y, hand->position().y, 0.5f);

    ASSERT_NO_FATAL_FAILURE(Play("after 0.2 pickup flypack\n"));
    ASSERT_TRUE(FramesUntil(2, [] { return InState("Flypack"); }));
    Frames(1);
    EXPECT_EQ(SeenKinds(), (std::set<Kind>{Kind::CoinMagnet, Kind::Jetpack}));
    EXPECT_EQ(AnchorOf(Kind::Jetpack), "JetpackAnchor");
    engine::GameObject* pack = view->Objects(Kind::Jetpack).front().Get();
    engine::Transform* flame = pack->transform().Find("FlameAt/Flame");
    ASSERT_NE(flame, nullptr);
    EXPECT_TRUE(flame->gameObject().activeInHierarchy());
    EXPECT_TRUE(Active(fx->FlypackParticles()));
    EXPECT_TRUE(Active(fx->flypackParticleIng.Get()));
    EXPECT_FALSE(Active(fx->flypackParticleStart.Get()));
    // The flight clouds follow the anchor under the nozzles.
    Frames(10);
    engine::Transform* clouds = Anchor(runner_anchors::kFlypackClouds);
    ASSERT_NE(clouds, nullptr);
    EXPECT_NEAR(fx->flypackParticleIng->transform().position().y, clouds->position().y, 0.5f);

    ASSERT_TRUE(FramesUntil(20, [] { return InState("Running"); }));
    Frames(1);
    EXPECT_FALSE(Seen(Kind::Jetpack));
    EXPECT_FALSE(Active(fx->FlypackParticles()));

    // The magnet runs out: it leaves the hand, its glow goes and the end burst plays.
    ASSERT_TRUE(FramesUntil(40, [] { return !CoinMagnet::Instance().IsActive; }));
    Frames(1);
    EXPECT_TRUE(SeenKinds().empty());
    EXPECT_FALSE(Active(fx->coinMagnet.Get()));
    EXPECT_TRUE(Active(fx->coinMagnetOverEffect.Get()));

    // The super shoes sit on both feet while they run; a jump with them puffs.
    ASSERT_NO_FATAL_FAILURE(Play("after 0.2 pickup superShoes\n"));
    Frames(1);
    EXPECT_EQ(SeenKinds(), std::set<Kind>{Kind::SuperShoes});
    ASSERT_EQ(view->Objects(Kind::SuperShoes).size(), 2u);
    EXPECT_EQ(AnchorOf(Kind::SuperShoes, 0), "LeftFoot");
    EXPECT_EQ(AnchorOf(Kind::SuperShoes, 1), "RightFoot");
    ASSERT_NO_FATAL_FAILURE(Play("after 0.2 swipe up\n"));
    Frames(1);
    ASSERT_NE(fx->SuperShoesJumpEffect.Get(), nullptr);
    EXPECT_TRUE(fx->SuperShoesJumpEffect->isPlaying());

    // The run ends: back on the menu nothing is worn.
    ASSERT_NO_FATAL_FAILURE(
        Play("after 0.5 hit fatal Train\non state Die none\nafter 3 decline\n"));
    ASSERT_TRUE(FramesUntil(30, [] { return Game::Instance()->IsInTopMenu.Value(); }));
    Frames(1);
    EXPECT_TRUE(SeenKinds().empty());
}

TEST_F(RunnerAttachmentsTest, EachPowerupEventSwitchesItsOwnAttachment) {
    Boot();
    StartRun();
    if (HasFatalFailure()) return;
    Flypack* flight = Flypack::Instance();
    ASSERT_NE(flight, nullptr);
    struct Row {
        const char* event;
        std::function<void()> raise;
        std::set<Kind> seen;  // what the runner wears afterwards
    };
    const Row rows[] = {
        {"jet pack starts", [&] { flight->OnStart.Invoke(); }, {Kind::Jetpack}},
        {"super shoes start",
         [] { SuperShoes::Instance().OnSwitchToSuperShoes.Invoke(); },
         {Kind::Jetpack, Kind::SuperShoes}},
        {"jet pack stops", [&] { flight->OnStop.Invoke(); }, {Kind::SuperShoes}},
        {"coin magnet starts",
         [] { CoinMagnet::Instance().IsActive = true; },
         {Kind::SuperShoes, Kind::CoinMagnet}},
        {"super shoes stop",
         [] { SuperShoes::Instance().SuperShoesOnStop.Invoke(); },
         {Kind::CoinMagnet}},
        {"coin magnet ends", [] { CoinMagnet::Instance().IsActive = false; }, {}},
        {"the board is put on", [&] { view->Show(Kind::Board, true); }, {Kind::Board}},
        {"the mine car and raft",
         [&] {
             view->Show(Kind::MineCar, true);
             view->Show(Kind::Raft, true);
         },
         {Kind::Board, Kind::MineCar, Kind::Raft}},
        {"everything is taken off", [&] { view->HideAllPowerups(); }, {}},
    };
    for (const Row& row : rows) {
        row.raise();
        Frames(1);  // the magnet is read once a frame
        EXPECT_EQ(SeenKinds(), row.seen) << row.event;
    }
}

TEST_F(RunnerAttachmentsTest, JetPackCloudsMagnetBurstAndSlideDustFollowTheirSwitches) {
    Boot();
    StartRun();
    if (HasFatalFailure()) return;
    // Start: only the flight clouds. Head-start buttons hidden: only the end clouds.
    view->OnSwitchToFlypack();
    EXPECT_TRUE(Active(fx->flypackParticleIng.Get()));
    EXPECT_FALSE(Active(fx->flypackParticleStart.Get()));
    EXPECT_FALSE(Active(fx->flypackParticleEnd.Get()));
    view->OnHidTurboHeadstartButtons();
    EXPECT_TRUE(Active(fx->flypackParticleEnd.Get()));
    EXPECT_FALSE(Active(fx->flypackParticleIng.Get()));
    EXPECT_FALSE(Active(fx->flypackParticleStart.Get()));
    EXPECT_TRUE(
        fx->flypackParticleEnd->gameObject().GetComponent<engine::ParticleSystem>()->isPlaying());
    view->FlypackOnStop();
    EXPECT_FALSE(Active(fx->FlypackParticles()));

    // The magnet's end shows the burst once and hides the glow; starting again keeps the burst.
    fx->PlayMagnetEffect(true);
    EXPECT_TRUE(Active(fx->coinMagnet.Get()));
    EXPECT_FALSE(Active(fx->coinMagnetOverEffect.Get()));
    fx->PlayMagnetEffect(false);
    EXPECT_FALSE(Active(fx->coinMagnet.Get()));
    EXPECT_TRUE(Active(fx->coinMagnetOverEffect.Get()));
    auto* burst = fx->coinMagnetOverEffect->gameObject().GetComponent<engine::ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->isPlaying());
    fx->PlayMagnetEffect(true);
    EXPECT_TRUE(Active(fx->coinMagnet.Get()));
    EXPECT_TRUE(Active(fx->coinMagnetOverEffect.Get()));

    // A new anchor for the slide dust leaves it off, even when it was on.
    fx->PlayXiaHuaEffect(true);
    EXPECT_TRUE(Active(fx->xiahua.Get()));
    fx->SetXiaHuaPos(Anchor(runner_anchors::kBoard));
    EXPECT_FALSE(Active(fx->xiahua.Get()));
    EXPECT_EQ(fx->xiahua->Target.Get(), Anchor(runner_anchors::kBoard));
}

TEST_F(RunnerAttachmentsTest, TheRunnersStumbleAndFireHooksShowTheStarsAndFlames) {
    Boot();
    StartRun();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(CharacterHooks::dizzyEffect);
    ASSERT_TRUE(CharacterHooks::fireEffect);
    // The stars sit over the head, the flames on the body.
    EXPECT_EQ(fx->xuanyun->Target.Get(), Anchor(runner_anchors::kHead));
    EXPECT_EQ(fx->zhaohuo->Target.Get(), Anchor(runner_anchors::kBody));
    struct Row {
        const char* what;
        std::function<void()> act;
        bool stars, fire;
    };
    const Row rows[] = {
        {"dizzy on", [] { CharacterHooks::dizzyEffect(true); }, true, false},
        {"dizzy off", [] { CharacterHooks::dizzyEffect(false); }, false, false},
        {"fire on", [] { CharacterHooks::fireEffect(true); }, false, true},
        {"fire off", [] { CharacterHooks::fireEffect(false); }, false, false},
    };
    for (const Row& row : rows) {
        row.act();
        EXPECT_EQ(Active(fx->xuanyun.Get()), row.stars) << row.what;
        EXPECT_EQ(Active(fx->zhaohuo.Get()), row.fire) << row.what;
    }
    // A stumble on the track: the stars come with the runner's stumble, and the camera shakes.
    CameraShakeController* shake = CharacterCamera::Instance()->CameraShakeController_.Get();
    ASSERT_NE(shake, nullptr);
    ASSERT_TRUE(FramesUntil(3, [&] { return !runner->IsStumbling(); }));  // the intro is over
    EXPECT_FALSE(Active(fx->xuanyun.Get()));
    EXPECT_EQ(shake->AnimationTime, 1);  // at rest
    ASSERT_NO_FATAL_FAILURE(Play("after 0.2 hit stumble\n"));
    ASSERT_TRUE(FramesUntil(2, [&] { return runner->IsStumbling(); }));
    EXPECT_TRUE(Active(fx->xuanyun.Get()));
    EXPECT_LT(shake->AnimationTime, 1);
    // The stumble ends: the stars go.
    ASSERT_TRUE(FramesUntil(6, [&] { return !runner->IsStumbling(); }));
    EXPECT_FALSE(Active(fx->xuanyun.Get()));
}

TEST_F(RunnerAttachmentsTest, AnOutfitThatNeverGetsDizzyLeavesTheStarsAsTheyAre) {
    Boot();
    StartRun();
    if (HasFatalFailure()) return;
    struct Row {
        int outfit;  // 0 the basic outfit; 4 one whose skill is no dizziness
        bool before, on;
        bool after;  // the stars after the runner's dizzy hook says `on`
    };
    const Row rows[] = {
        {0, false, true, true},
        {0, true, false, false},
        {4, false, true, false},
        {4, true, false, true},
    };
    for (const Row& row : rows) {
        PlayerInfo::Instance().currentThemeIndex(0);
        CharacterHooks::dizzyEffect(row.before);
        ASSERT_EQ(Active(fx->xuanyun.Get()), row.before);
        PlayerInfo::Instance().currentThemeIndex(row.outfit);
        CharacterHooks::dizzyEffect(row.on);
        EXPECT_EQ(Active(fx->xuanyun.Get()), row.after)
            << "outfit " << row.outfit << " turned " << (row.on ? "on" : "off");
    }
    PlayerInfo::Instance().currentThemeIndex(0);
}

TEST_F(RunnerAttachmentsTest, TheRunnersSpeedSectionEventsSwitchTheLines) {
    Boot();
    StartRun();
    if (HasFatalFailure()) return;
    engine::GameObject* lines = fx->speedUpEndless.Get();
    ASSERT_NE(lines, nullptr);
    RunnerEvents& e = runner->events;
    // A section whose fade-out lasts 2 s from now.
    auto* config =
        engine::World::Current().CreateObject("test speed zone")->AddComponent<SpeedChangeConfig>();
    config->changeDuration = 2;
    config->endDuration = 2;
    Game* g = Game::Instance();
    g->speedConfig = config;
    g->StartChangeTime = g->EndChangeTime = static_cast<float>(engine::Time::time());
    struct Row {
        const char* what;
        std::function<void()> act;
        bool shown, fadingOut;
    };
    const Row rows[] = {
        {"a faster section", [&] { e.OnSpeedUpEndlessStart.Invoke(); }, true, false},
        {"leaving it", [&] { e.OnSpeedUpEndlessStartStop.Invoke(); }, true, true},
        // Hidden at once; the fade-out, left running, only hides them again at its end.
        {"its ramp ends", [] { CharacterHooks::speedLines(false); }, false, true},
        {"again faster", [&] { e.OnSpeedUpEndlessStart.Invoke(); }, true, false},
        {"fire", [] { CharacterHooks::stopSpeedUpEffect(); }, false, false},
    };
    for (const Row& row : rows) {
        row.act();
        Frames(1);
        EXPECT_EQ(lines->activeInHierarchy(), row.shown) << row.what;
        EXPECT_EQ(fx->SpeedLinesFadingOut(), row.fadingOut) << row.what;
    }
    g->speedConfig = nullptr;
}

TEST_F(RunnerAttachmentsTest, TheTurboHeadstartShakesTheCameraForItsSecondAndStretchesTheClouds) {
    Boot();
    StartRun();
    if (HasFatalFailure()) return;
    CameraShakeController* shake = CharacterCamera::Instance()->CameraShakeController_.Get();
    ASSERT_NE(shake, nullptr);
    Frames(60);  // the run's start is over
    shake->StopShake();
    engine::GameObject* clouds = fx->FlypackParticles();
    ASSERT_NE(clouds, nullptr);
    view->SpringJumpOnFlyAheadStart();
    const engine::Vector3 rest = clouds->transform().localScale();
    Game::Instance()->OnTurboHeadstartInput.Invoke();
    // Every frame of its second restarts the shake: it never comes to rest meanwhile.
    for (int frame = 0; frame < 55; ++frame) {
        game->Frame();
        ASSERT_LT(shake->AnimationTime, 0.1f) << "frame " << frame;
    }
    EXPECT_GT(clouds->transform().localScale().z, rest.z + 1.5f);
    // Then the shake plays out and rests.
    Frames(70);
    EXPECT_EQ(shake->AnimationTime, 1);
}

TEST_F(RunnerAttachmentsTest, SpeedLinesFadeInByTheSectionsClockAndOutToHidden) {
    Boot();
    StartRun();
    if (HasFatalFailure()) return;
    // After set-up: hidden, every particle effect transparent, no trail.
    engine::GameObject* lines = fx->speedUpEndless.Get();
    ASSERT_NE(lines, nullptr);
    EXPECT_FALSE(lines->activeSelf());
    ASSERT_GE(fx->speedUpEndlessParticles.size(), 2u);
    for (engine::ParticleSystem* p : fx->speedUpEndlessParticles)
        EXPECT_EQ(p->startColor.a, 0);
    SpeedLineTrail* trail = fx->speedUpEndlessTrailRenderer.Get();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->time, 0);
    ASSERT_GT(fx->trailRendererOriTime, 0);

    // A section of 2 s entered 1 s ago, shown at speed 1: half the trail and half the alpha.
    engine::GameObject* zone = engine::World::Current().CreateObject("test speed zone");
    auto* config = zone->AddComponent<SpeedChangeConfig>();
    config->changeDuration = 2;
    config->endDuration = 2;
    config->particleShowSpeed = 1;
    config->particleHideSpeed = 1;
    Game* g = Game::Instance();
    g->speedConfig = config;
    const float now = static_cast<float>(engine::Time::time());
    g->StartChangeTime = now - 1;
    fx->SetSpeedupEndlessActive();
    Frames(1);
    EXPECT_TRUE(lines->activeInHierarchy());
    // Within a frame of the half: the fade reads the clock each frame.
    EXPECT_NEAR(trail->time, fx->trailRendererOriTime * 0.5f, fx->trailRendererOriTime * 0.02f);
    EXPECT_EQ(fx->speedUpEndlessParticles[0]->startColor.a, 0);
    for (size_t i = 1; i < fx->speedUpEndlessParticles.size(); ++i)
        EXPECT_NEAR(fx->speedUpEndlessParticles[i]->startColor.a,
                    fx->speedUpEndlessParticleOriColors[i].a * 0.5f,
                    fx->speedUpEndlessParticleOriColors[i].a * 0.02f);

    // Fading out, then turned on again: the fade-out is cancelled and they stay.
    g->EndChangeTime = static_cast<float>(engine::Time::time());
    fx->StartSpeedUpEndlessStop();
    Frames(2);
    EXPECT_TRUE(fx->SpeedLinesFadingOut());
    fx->SetSpeedupEndlessActive();
    EXPECT_FALSE(fx->SpeedLinesFadingOut());
    Frames(3 * 60);
    EXPECT_TRUE(lines->activeInHierarchy());

    // A fade-out runs to its end and hides them.
    g->EndChangeTime = static_cast<float>(engine::Time::time());
    fx->StartSpeedUpEndlessStop();
    Frames(2 * 60 + 2);
    EXPECT_FALSE(lines->activeInHierarchy());
    EXPECT_FALSE(fx->SpeedLinesFadingOut());

    // A fade-in whose section started long ago ends at once and changes nothing.
    const float trailBefore = trail->time;
    const float alphaBefore = fx->speedUpEndlessParticles[1]->startColor.a;
    g->StartChangeTime = static_cast<float>(engine::Time::time()) - 100;
    trail->time = trailBefore + 1;
    fx->SetSpeedupEndlessActive();
    Frames(2);
    EXPECT_EQ(trail->time, trailBefore + 1);
    EXPECT_EQ(fx->speedUpEndlessParticles[1]->startColor.a, alphaBefore);

    // A section of no length is over at once (no division by zero).
    config->changeDuration = 0;
    g->StartChangeTime = static_cast<float>(engine::Time::time());
    fx->SetSpeedupEndlessActive();
    Frames(2);
    EXPECT_TRUE(std::isfinite(trail->time));

    // A fatal hit takes the lines off at once.
    ASSERT_TRUE(lines->activeInHierarchy());
    ASSERT_TRUE(CharacterHooks::stopSpeedUpEffect);
    ASSERT_NO_FATAL_FAILURE(Play("after 0.1 hit fatal Train\n"));
    ASSERT_TRUE(FramesUntil(2, [] { return InState("Die"); }));
    EXPECT_FALSE(lines->activeInHierarchy());
    g->speedConfig = nullptr;
}

TEST_F(RunnerAttachmentsTest, EveryCharactersFigureCarriesTheAnchorsAndTheAttachmentsMoveWithIt) {
    Boot();
    for (int character = 0; character < 3; ++character) {
        PlayerInfo::Instance().currentCharacter(character);
        Frames(2);
        const std::string name = view->model()->currentModelName();
        for (std::string_view anchor :
             {runner_anchors::kJetpack, runner_anchors::kFlypackClouds, runner_anchors::kRightHand,
              runner_anchors::kLeftFoot, runner_anchors::kRightFoot, runner_anchors::kHead,
              runner_anchors::kBody, runner_anchors::kBoard, runner_anchors::kMineCar,
              runner_anchors::kRaft})
            EXPECT_NE(Anchor(anchor), nullptr) << name << " " << anchor;
        // The attachments hang in the figure shown.
        engine::GameObject* magnet = view->Objects(Kind::CoinMagnet).front().Get();
        ASSERT_NE(magnet, nullptr);
        EXPECT_EQ(magnet->transform().parent(), Anchor(runner_anchors::kRightHand)) << name;
        EXPECT_EQ(fx->coinMagnet->Target.Get(), Anchor(runner_anchors::kRightHand)) << name;
        EXPECT_EQ(fx->flypackParticleIng->Target.Get(), Anchor(runner_anchors::kFlypackClouds))
            << name;
    }
}

}  // namespace

namespace {

// The speed-up stretch's effect is on exactly while the stretch runs: through a pause, off at its
// end, and off when another mode cuts the stretch short.
TEST_F(RunnerAttachmentsTest, TheSpeedupEffectLastsAsLongAsTheStretch) {
    Boot();
    StartRun();
    if (HasFatalFailure()) return;
    SpeedUp* stretch = SpeedUp::Instance();
    ASSERT_NE(stretch, nullptr);
    ASSERT_TRUE(CharacterHooks::startSpeedUp);
    Game* g = Game::Instance();
    auto lasting = [stretch](float seconds) {
        stretch->speedupAheadDuration = seconds;
        stretch->totalDuration = seconds;
    };
    auto enter = [&] {
        lasting(100);
        CharacterHooks::startSpeedUp();
    };
    struct Row {
        const char* what;
        std::function<void()> act;
        const char* state;  // the runner's state after it
        bool shown;
    };
    const Row rows[] = {
        {"the stretch starts", enter, "SpeedUp", true},
        {"the game pauses", [g] { g->Pause(true); }, "SpeedUp", true},
        {"and resumes", [g] { g->Pause(false); }, "SpeedUp", true},
        {"the stretch ends", [&] { lasting(0); }, "Running", false},
        {"another starts", enter, "SpeedUp", true},
        // Cut short: the jet pack taken inside it ends the stretch without its stop.
        {"the jet pack in it", [g] { g->StartFlypack(); }, "Flypack", false},
    };
    for (const Row& row : rows) {
        row.act();
        Frames(3);
        EXPECT_TRUE(InState(row.state)) << row.what;
        EXPECT_EQ(fx->SpeedupShown(), row.shown) << row.what;
        EXPECT_EQ(Active(fx->speedupFollow.Get()), row.shown) << row.what;
    }
    lasting(1);
}

// On the board: the board plays its copy of the runner's roll and, in a speed-up stretch, of the
// runner's fast run, and its plain hover again when the stretch ends; the menu takes the
// stretch's effect off.
TEST_F(RunnerAttachmentsTest, OnTheBoardTheSpeedupPlaysTheBoardsOwnClipToo) {
    Boot();
    LocalDB::UpdateTutorialStep(30);
    PlayerInfo::Instance().SetUpgradeAmount(PropType::helmet, 2);
    StartRun();
    if (HasFatalFailure()) return;
    Frames(30);
    Game::Instance()->CurrentState()->HandleDoubleTap();
    Frames(2);
    ASSERT_TRUE(Helmet::Instance().IsActive);
    const auto& boards = view->Objects(Kind::Board);
    ASSERT_FALSE(boards.empty());
    auto* boardClips = boards.front().Get()->GetComponent<engine::Animation>();
    ASSERT_NE(boardClips, nullptr);
    CharacterRendering* rendering = CharacterRendering::Instance();
    ASSERT_NE(rendering, nullptr);
    SpeedUp* stretch = SpeedUp::Instance();
    ASSERT_NE(stretch, nullptr);
    struct Row {
        const char* what;
        std::function<void()> act;
        const char* runnerClip;  // the runner's clip and the board's copy of it
        bool shown;
    };
    const Row rows[] = {
        {"a roll", [] { Game::Instance()->CurrentState()->HandleSwipe(SwipeDir::Down, true); },
         "roll", false},
        {"the stretch starts",
         [&] {
             stretch->speedupAheadDuration = stretch->totalDuration = 100;
             CharacterHooks::startSpeedUp();
         },
         "run", true},
        {"the stretch ends", [&] { stretch->speedupAheadDuration = stretch->totalDuration = 0; },
         "Run1", false},
    };
    for (const Row& row : rows) {
        row.act();
        Frames(3);
        EXPECT_EQ(fx->SpeedupShown(), row.shown) << row.what;
        EXPECT_EQ(rendering->GetHelmetAnimationName(row.runnerClip), row.runnerClip) << row.what;
        EXPECT_TRUE(boardClips->IsPlaying(row.runnerClip)) << row.what;
    }
    // A clip the board lacks is played as the table's default.
    EXPECT_EQ(rendering->GetHelmetAnimationName("no such clip"),
              rendering->animations().DEFAULT_ANIMATION);
    // Back to the menu while a stretch runs: the effect goes.
    stretch->speedupAheadDuration = stretch->totalDuration = 100;
    CharacterHooks::startSpeedUp();
    Frames(2);
    ASSERT_TRUE(fx->SpeedupShown());
    Game::Instance()->OnStageMenuSequence.Invoke();
    Frames(2);
    EXPECT_FALSE(fx->SpeedupShown());
    stretch->speedupAheadDuration = 1;
    stretch->totalDuration = 2.5f;
}

}  // namespace
