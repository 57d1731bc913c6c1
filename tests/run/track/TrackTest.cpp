// The track on the real content: laying ahead and recycling behind, the tutorial piece, object
// activation over frames, coins placed and collected, the fallback when nothing is admissible,
// and a long run whose pools stop growing. The chooser's rules on pieces made in code.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/GameLogic.h"
#include "core/ReleaseManager.h"
#include "definitions/XGlobal.h"
#include "engine/ComponentRegistry.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "run/RunFixture.h"
#include "run/objects/Coin.h"
#include "run/track/TrackController.h"
#include "run/track/TrackObject.h"
#include "run/track/TrackObstacle.h"
#include "run/track/TrackPiece.h"

namespace {

class TrackTest : public runtest::RunTest {
protected:
    void BuildScene() override {
        RunTest::BuildScene();
        world.CreateObject("ReleaseManager")->AddComponent<ReleaseManager>();
        controller = world.CreateObject("TrackController")->AddComponent<TrackController>();
        controller->tutorialCompleted = [this] { return tutorialDone; };
        controller->numberOfRuns = [this] { return runs; };
        TrackServices::playerLevel = [this] { return level; };
        pool = world.CreateObject("CoinPool")->AddComponent<CoinPool>();
        world.CreateObject("CoinLineManager")->AddComponent<CoinLineManager>();
        for (const char* city : Cities()) {
            engine::Json tree = {
                {"name", std::string("Track") + city},
                {"components", {{{"type", "Track"}, {"fields", {{"cityName", city}}}}}}};
            engine::GameObject* root = engine::Templates::Build(tree, nullptr, "test track");
            world.ActivateBuiltTree(root);
        }
    }
    // The cities whose tracks the scene holds (building a city's pieces is most of a test's
    // cost in the sanitizer build).
    virtual std::vector<const char*> Cities() const {
        return {"Station", "West", "Venice", "Relic"};
    }
    void TearDown() override {
        CoinPool::collectByOverlap = true;
        TrackServices::ClearAll();
        XGlobal::Track_config = "Z";
        RunTest::TearDown();
    }
    std::set<const TrackPiece*> Laid() const {
        return {controller->activePieces().begin(), controller->activePieces().end()};
    }

    TrackController* controller = nullptr;
    CoinPool* pool = nullptr;
    bool tutorialDone = true;
    int runs = 3;
    int level = 20;  // every city open
};

// Only the main city, at a level that opens no other: the track never leaves it.
class StationTrackTest : public TrackTest {
protected:
    std::vector<const char*> Cities() const override { return {"Station"}; }
    void SetUp() override {
        level = 0;
        TrackTest::SetUp();
    }
};

TEST_F(StationTrackTest, a_run_lays_distinct_pieces_ahead_and_recycles_them_behind) {
    ToRunning();
    ASSERT_NE(controller->currentTrack(), nullptr);
    EXPECT_EQ(controller->currentTrack()->cityName, "Station");
    EXPECT_GE(controller->trackPieceZ, 700);
    controller->LayTrackPieces(5000);
    EXPECT_GE(controller->trackPieceZ, 5700);
    controller->LayTrackPieces(5400);  // laying again cleans up behind 5400 first
    EXPECT_EQ(Laid().size(), controller->activePieces().size()) << "a piece is laid twice";
    for (const TrackPiece* p : controller->activePieces()) {
        EXPECT_GE(p->Z() + p->zSize, 5400 - 2000) << p->templatePath() << " should be recycled";
        EXPECT_TRUE(p->IsLaid());
    }
    // The pieces are laid end to end from 0.
    std::vector<const TrackPiece*> order(controller->activePieces().begin(),
                                         controller->activePieces().end());
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_FLOAT_EQ(order[i]->Z(), order[i - 1]->Z() + order[i - 1]->zSize);
}

TEST_F(StationTrackTest, the_first_piece_of_a_player_before_the_tutorial_is_the_tutorial_piece) {
    for (bool done : {false, true}) {
        tutorialDone = done;
        controller->Restart();
        controller->LayTrackPieces(0);
        ASSERT_FALSE(controller->activePieces().empty());
        const TrackPiece* first = controller->activePieces().front();
        EXPECT_EQ(first->trackPieceType == TrackPieceType::Tutorial, !done);
        EXPECT_FLOAT_EQ(first->Z(), 0);
        if (!done) {
            EXPECT_FLOAT_EQ(controller->runTime, 25);
        }
    }
}

TEST_F(StationTrackTest,
       objects_of_a_laid_piece_are_activated_one_per_frame_and_deactivated_with_it) {
    Frames(2);  // the menu stage's track is laid and activated
    controller->Restart();
    controller->LayTrackPieces(0);
    TrackPiece* piece = controller->activePieces().front();
    size_t objects = 0;
    for (auto& o : piece->objects)
        objects += o.Get() != nullptr;
    ASSERT_GE(objects, 2u);
    const auto activated = [&] {
        size_t n = 0;
        for (auto& o : piece->objects)
            n += o.Get() != nullptr && o->IsActivated();
        return n;
    };
    EXPECT_EQ(activated(), 0u);
    Frames(1);  // the parts switch on
    EXPECT_EQ(activated(), 0u);
    Frames(1);
    EXPECT_EQ(activated(), 1u);
    Frames(1);
    EXPECT_EQ(activated(), 2u);
    Frames(static_cast<int>(objects));
    EXPECT_EQ(activated(), objects);
    EXPECT_EQ(controller->PendingActivations(), 0u);
    EXPECT_GT(pool->WaitingCount(), 0u);
    piece->Deactivate();
    EXPECT_EQ(activated(), 0u);
}

TEST_F(StationTrackTest, a_coin_line_places_its_coins_and_a_coin_is_collected_once) {
    engine::Json tree = {
        {"name", "Line"},
        {"components",
         {{{"type", "TrackObject"}},
          {{"type", "CoinLine"}, {"fields", {{"length", 100}, {"coinSpacing", 15}}}}}}};
    engine::GameObject* line = engine::Templates::Build(tree, nullptr, "test line");
    world.ActivateBuiltTree(line);
    line->transform().SetPosition({20, 5, 1000});
    CoinPool::collectByOverlap = false;
    line->GetComponent<TrackObject>()->Activate();
    std::vector<Coin*> coins;
    line->GetComponentsInChildren<Coin>(coins);
    ASSERT_EQ(coins.size(), 7u);
    for (size_t i = 0; i < coins.size(); ++i)
        EXPECT_NEAR(coins[i]->transform().position().z, 1000 + 15.0f * static_cast<float>(i), 1e-3);
    // Waiting coins spin about the up axis in phase with their z.
    const engine::Quaternion upright = coins[0]->PivotTransform()->localRotation();
    pool->Update();  // one sweep (a frame would lay the menu stage's track first)
    const float t = static_cast<float>(engine::Time::time());
    for (size_t i : {size_t{0}, size_t{3}}) {
        const float z = coins[i]->transform().position().z;
        const float degrees = std::fmod(t * pool->spinSpeed + z * pool->spinPhase, 360.0f);
        const engine::Vector3 expected =
            (engine::Quaternion::AngleAxis(degrees, engine::Vector3::Up()) * upright) *
            engine::Vector3::Up();
        const engine::Vector3 axis =
            coins[i]->PivotTransform()->localRotation() * engine::Vector3::Up();
        EXPECT_NEAR(axis.x, expected.x, 1e-4) << i;
        EXPECT_NEAR(axis.z, expected.z, 1e-4) << i;
    }
    const engine::Vector3 a0 = coins[0]->PivotTransform()->localRotation() * engine::Vector3::Up();
    const engine::Vector3 a3 = coins[3]->PivotTransform()->localRotation() * engine::Vector3::Up();
    EXPECT_GT(std::abs(a0.x - a3.x) + std::abs(a0.z - a3.z), 0.1f) << "in phase with z";
    EffectManager& cache = GameLogic::Release()->Effect();
    const size_t idle = cache.IdleCount(GameNode::Pickup_Coin());
    const int before = GameStats::Instance().coins();
    coins[0]->NotifyPickup();
    coins[0]->NotifyPickup();  // no longer pickable: nothing more
    EXPECT_EQ(GameStats::Instance().coins(), before + 1);
    EXPECT_EQ(cache.IdleCount(GameNode::Pickup_Coin()), idle + 1);
    EXPECT_EQ(pool->WaitingCount(), 6u);
}

TEST(CoinLineCount, follows_length_and_spacing) {
    struct Case {
        float length, spacing;
        int coins;
    };
    for (const Case& c : {Case{100, 15, 7}, Case{90, 15, 6}, Case{91, 15, 7}, Case{0, 15, 0},
                          Case{-5, 15, 0}, Case{15, 15, 1}, Case{100, 0, 7}, Case{100, -3, 7}})
        EXPECT_EQ(CoinLine::CoinCount(c.length, c.spacing), c.coins)
            << c.length << " / " << c.spacing;
}

TEST_F(StationTrackTest, the_runner_collects_the_coins_in_its_lane_and_passed_coins_return) {
    ToRunning();
    Frames(600);
    EXPECT_GT(GameStats::Instance().coins(), 0);
    EXPECT_GT(pool->sweptCount(), 0);
}

TEST_F(StationTrackTest, a_filter_that_admits_nothing_lays_the_default_piece_and_logs) {
    XGlobal::Track_config = "Q";  // no piece has letter Q
    controller->Restart();
    controller->LayTrackPieces(0);
    EXPECT_GE(controller->trackPieceZ, 700) << "the track is never empty";
    EXPECT_GT(controller->fallbackCount(), 0);
    EXPECT_EQ(Laid().size(), controller->activePieces().size());
    EXPECT_TRUE(log.Contains("no admissible piece"));
}

TEST_F(TrackTest, an_unknown_start_city_falls_back_to_the_main_city) {
    controller->SetStartCity(42);
    ASSERT_NE(controller->currentTrack(), nullptr);
    EXPECT_EQ(controller->currentTrack()->city().order, 0);
    controller->SetStartCityByName("Atlantis");
    ASSERT_NE(controller->currentTrack(), nullptr);
    EXPECT_EQ(controller->currentTrack()->city().order, 0);
    controller->SetStartCityByName("Venice");
    EXPECT_EQ(controller->currentTrack()->city().order, 3);
}

TEST_F(TrackTest, a_long_run_changes_city_and_its_pools_stop_growing) {
    runs = 5;  // not the first run: due city changes are forced
    std::vector<std::string> cities;
    TrackController::onCityChanged = [&](const std::string& name) { cities.push_back(name); };
    ToRunning();
    EffectManager& cache = GameLogic::Release()->Effect();
    const auto poolSize = [&] {
        return cache.HandedOutCount() + cache.IdleCount(GameNode::Pickup_Coin());
    };
    // Frames of 1/15 s: a quarter of the frames of 60 fps for the same ten minutes of game
    // time. At top speed a frame still moves the runner far less than one piece, so every
    // piece is laid, activated and recycled as at 60 fps.
    constexpr double kStep = 1.0 / 15;
    constexpr int kPerMinute = 60 * 15;
    Frames(2 * kPerMinute, kStep);
    const size_t atTwo = poolSize();
    const size_t laidAtTwo = controller->activePieces().size();
    Frames(8 * kPerMinute, kStep);
    TrackController::onCityChanged = {};
    EXPECT_LE(poolSize(), atTwo + 20) << "the coin pool keeps growing";
    EXPECT_LE(controller->activePieces().size(), laidAtTwo + 2);
    EXPECT_GE(cities.size(), 3u) << "no city change in ten minutes";
    EXPECT_EQ(controller->fallbackCount(), 0);
}

// The level gate, as a table of player level x target city: a portal of the main city's
// city-end sub-scene is drawn only into a city the level opens (the definitions open the west
// city at 5, Venice at 10, the relic city at 15).
TEST_F(StationTrackTest, portals_lead_only_into_cities_the_players_level_opens) {
    struct Case {
        int level;
        bool west, venice, relic;
    };
    for (const Case& c :
         {Case{0, false, false, false}, Case{4, false, false, false}, Case{5, true, false, false},
          Case{9, true, false, false}, Case{10, true, true, false}, Case{14, true, true, false},
          Case{15, true, true, true}, Case{40, true, true, true}}) {
        level = c.level;
        controller->Restart();
        const CityGate& gate = controller->chooser().cityGate();
        EXPECT_EQ(gate.Open(0), true);
        EXPECT_EQ(gate.Open(1), true) << "the boss is never gated";
        TrackPieceController& chooser = controller->chooser();
        chooser.SetSubScene(controller->currentTrack()->GetSubSceneByName(1));
        chooser.Initialize(0);
        chooser.MoveForward(5000, false, false, true, true, false);  // a due city change
        std::set<int> drawn;
        for (int i = 0; i < 300; ++i)
            if (TrackPiece* p = chooser.GetRandomActive()) {
                const auto* portal = p->GetComponent<TransCityType>();
                ASSERT_NE(portal, nullptr) << p->templatePath();
                drawn.insert(engine::EnumInt(portal->curType));
            }
        const std::pair<int, bool> targets[] = {{2, c.west}, {3, c.venice}, {4, c.relic}};
        for (const auto& [order, open] : targets) {
            EXPECT_EQ(gate.Open(order), open) << "level " << c.level << " city " << order;
            EXPECT_EQ(drawn.count(order) > 0, open) << "level " << c.level << " city " << order;
        }
        EXPECT_EQ(chooser.HasOpenCityTransition(), c.west || c.venice || c.relic);
    }
}

TEST_F(TrackTest, below_the_first_city_level_a_long_track_stays_in_the_main_city) {
    for (int lvl : {0, 20}) {
        level = lvl;
        controller->Restart();
        const int fallbacks = controller->fallbackCount();
        std::set<int> orders;
        for (float z = 0; z < 40000; z += 200) {
            controller->LayTrackPieces(z);
            orders.insert(controller->currentTrack()->city().order);
        }
        EXPECT_EQ(controller->fallbackCount(), fallbacks) << "level " << lvl;
        if (lvl == 0) {
            EXPECT_EQ(orders, std::set<int>{0});
        } else {
            EXPECT_GT(orders.size(), 1u) << "an open city is entered";
        }
    }
}

TEST_F(TrackTest, a_start_city_or_a_city_change_into_a_closed_city_is_refused) {
    level = 7;  // the west city is open, Venice is not
    int start = 3;
    controller->startScene = [&] { return start; };
    controller->Restart();
    EXPECT_EQ(controller->currentTrack()->city().order, 0);
    EXPECT_TRUE(log.Contains("is not open at level 7"));
    start = 2;
    controller->Restart();
    EXPECT_EQ(controller->currentTrack()->city().order, 2);
    controller->ChangeToNextCity(4, true);
    EXPECT_EQ(controller->currentTrack()->city().order, 2) << "no change into a closed city";
    controller->ChangeToNextCity(0, true);
    EXPECT_EQ(controller->currentTrack()->city().order, 0);
    controller->startScene = {};
}

TEST_F(TrackTest, the_debug_start_city_needs_the_debug_overlay) {
    level = 0;  // every later city closed
    struct Case {
        bool overlay;
        const char* city;
        int order;
    };
    for (const Case& c : {Case{false, "Relic", 0}, Case{true, "Relic", 4}, Case{true, "", 0},
                          Case{true, "Atlantis", 0}}) {
        engine::Settings::Set("debugOverlay", c.overlay);
        engine::Settings::Set("debugStartCity", c.city);
        controller->Restart();
        EXPECT_EQ(controller->currentTrack()->city().order, c.order) << c.overlay << " " << c.city;
    }
    engine::Settings::Set("debugOverlay", false);
    engine::Settings::Set("debugStartCity", "");
    EXPECT_TRUE(log.Contains("debugStartCity 'Atlantis' is no city"));
}

// ---------------------------------------------------------------- obstacle colliders

// A stand-in for the engine's box collider, with its fields.
class StandInBox : public engine::Component {
public:
    static void Reflect(engine::FieldList<StandInBox>& f) {
        f("isTrigger", &StandInBox::isTrigger)("center", &StandInBox::center)("size",
                                                                              &StandInBox::size);
    }
    bool isTrigger = false;
    engine::Vector3 center;
    engine::Vector3 size{1, 1, 1};
};

class ObstacleColliderTest : public runtest::RunTest {
protected:
    void TearDown() override {
        TrackObstacle::colliderType = "engine.BoxCollider";
        RunTest::TearDown();
    }
    engine::GameObject* Build(const std::string& path) {
        const engine::Json* tree = engine::Resources::LoadTemplate(path);
        EXPECT_NE(tree, nullptr) << path;
        if (tree == nullptr) return nullptr;
        engine::GameObject* go = engine::Templates::Build(*tree, nullptr, path);
        world.ActivateBuiltTree(go);
        return go;
    }
};

TEST_F(ObstacleColliderTest, each_obstacle_gets_a_solid_box_of_its_extent_once_colliders_exist) {
    engine::ComponentRegistry::Register<StandInBox>("test.StandInBox");
    TrackObstacle::colliderType = "test.StandInBox";
    struct Case {
        const char* path;
        engine::Vector3 center, size;
        const char* tag;
    };
    for (const Case& c :
         {Case{"Track/Obstacles/Train", {0, 11, 0}, {16, 22, 80}, "HitTrain"},
          Case{"Track/Obstacles/JumpBarrier", {0, 3.5f, 0}, {16, 7, 3}, "HitBarrier"},
          Case{"Track/Obstacles/RollBarrier", {0, 17.5f, 0}, {16, 5, 3}, "HitBarrier"},
          Case{"Track/Obstacles/DodgeBarrier", {0, 15, 0}, {16, 30, 4}, "HitBarrier"}}) {
        engine::GameObject* go = Build(c.path);
        ASSERT_NE(go, nullptr);
        std::vector<StandInBox*> boxes;
        go->GetComponents(boxes);
        ASSERT_EQ(boxes.size(), 1u) << c.path;
        EXPECT_FALSE(boxes[0]->isTrigger) << c.path;
        EXPECT_EQ(boxes[0]->center, c.center) << c.path;
        EXPECT_EQ(boxes[0]->size, c.size) << c.path;
        EXPECT_EQ(go->tag(), c.tag) << c.path;
        EXPECT_NE(go->layer(), 0) << c.path;
    }
    // Without the type nothing is made and nothing is logged.
    TrackObstacle::colliderType = "no.SuchCollider";
    engine::GameObject* go = Build("Track/Obstacles/Train");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<StandInBox>(), nullptr);
    EXPECT_FALSE(log.Contains("SuchCollider"));
}

// ---------------------------------------------------------------- the chooser's rules

class ChooserTest : public runtest::RunTest {
protected:
    TrackPiece* Piece(TrackPieceType type, float zMin = 0, float zMax = -1,
                      TrackRemoteConfigType letter = TrackRemoteConfigType::Z, int weight = 1) {
        auto* p = world.CreateObject("piece")->AddComponent<TrackPiece>();
        p->trackPieceType = type;
        p->zSize = 100;
        p->zMinimum = zMin;
        p->zMaximumActive = zMax >= 0;
        p->zMaximum = zMax;
        p->curRemoteConfigType = letter;
        p->probability = weight;
        p->templatePath("piece" + std::to_string(++made_));
        p->Prepare();
        sub.AddToDict(p);
        return p;
    }
    void TearDown() override {
        TrackServices::ClearAll();
        XGlobal::Track_config = "Z";
        RunTest::TearDown();
    }
    // Which pieces 200 draws give.
    std::set<TrackPiece*> Draws() {
        std::set<TrackPiece*> seen;
        for (int i = 0; i < 200; ++i)
            if (TrackPiece* p = chooser.GetRandomActive()) seen.insert(p);
        return seen;
    }
    SubScene sub;
    TrackPieceController chooser;
    std::vector<const TrackPiece*> once;
    int made_ = 0;
};

TEST_F(ChooserTest, candidates_follow_the_difficulty_window_and_the_letter) {
    TrackPiece* early = Piece(TrackPieceType::Normal, 0, 1000);
    TrackPiece* late = Piece(TrackPieceType::Normal, 800);
    TrackPiece* lettered = Piece(TrackPieceType::Normal, 0, -1, TrackRemoteConfigType::A);
    chooser.SetSubScene(&sub);
    struct Case {
        const char* config;
        float z;
        std::set<TrackPiece*> drawn;
    };
    for (const Case& c : {Case{"Z", 0, {early}}, Case{"Z", 900, {early, late}},
                          Case{"Z", 1500, {late}}, Case{"ZA", 0, {early, lettered}},
                          Case{"", 0, {early, lettered}}, Case{"A", 1500, {lettered}}}) {
        XGlobal::Track_config = c.config;
        chooser.Initialize(0);
        if (c.z > 0) chooser.MoveForward(c.z, false, false, false, false, false);
        EXPECT_EQ(Draws(), c.drawn) << c.config << " at " << c.z;
    }
}

TEST_F(ChooserTest, special_pieces_follow_the_change_flags) {
    TrackPiece* normal = Piece(TrackPieceType::Normal);
    TrackPiece* subChange = Piece(TrackPieceType::SubsceneTransition);
    TrackPiece* cityChange = Piece(TrackPieceType::CityTransition);
    Piece(TrackPieceType::Tutorial);
    Piece(TrackPieceType::Jetpack);
    chooser.SetSubScene(&sub);
    chooser.Initialize(0);
    struct Case {
        bool envEnable, envForce, cityEnable, cityForce;
        std::set<TrackPiece*> drawn;
    };
    for (const Case& c : {Case{false, false, false, false, {normal}},
                          Case{true, false, false, false, {normal, subChange}},
                          Case{true, true, false, false, {subChange}},
                          Case{false, false, true, false, {normal, cityChange}},
                          Case{false, false, true, true, {cityChange}}}) {
        chooser.MoveForward(10, c.envEnable, c.envForce, c.cityEnable, c.cityForce, false);
        EXPECT_EQ(Draws(), c.drawn);
    }
}

TEST_F(ChooserTest, laid_zero_weight_once_per_city_and_boss_pieces_are_not_drawn) {
    TrackPiece* a = Piece(TrackPieceType::Normal);
    TrackPiece* b = Piece(TrackPieceType::Normal);
    TrackPiece* zero = Piece(TrackPieceType::Normal, 0, -1, TrackRemoteConfigType::Z, 0);
    TrackPiece* plaza = Piece(TrackPieceType::Normal);
    plaza->cityOnce = true;
    b->bossLowLife = true;
    a->bossHighLife = true;
    chooser.SetSubScene(&sub);
    chooser.SetCityOnceNames(&once);
    chooser.Initialize(0);
    EXPECT_EQ(Draws(), (std::set<TrackPiece*>{a, b, plaza}));
    once.push_back(plaza);
    chooser.Recalculate(false);
    EXPECT_EQ(Draws(), (std::set<TrackPiece*>{a, b}));
    a->SetLaid(true);
    EXPECT_EQ(Draws(), (std::set<TrackPiece*>{b}));
    b->SetLaid(true);
    EXPECT_EQ(chooser.GetRandomActive(), nullptr) << "every candidate laid: no draw";
    sub.defaultPiece = zero->templatePath();
    EXPECT_EQ(chooser.DefaultPiece(), zero) << "the named default piece";
    zero->SetLaid(true);
    EXPECT_EQ(chooser.DefaultPiece(), plaza) << "else the first piece not laid";
    zero->SetLaid(false);
    a->SetLaid(false);
    b->SetLaid(false);
    TrackServices::bossInHitUfo = [] { return TrackServices::BossLife{3, 10}; };
    chooser.Recalculate(false);
    EXPECT_EQ(Draws(), (std::set<TrackPiece*>{b}));
    TrackServices::bossInHitUfo = [] { return TrackServices::BossLife{8, 10}; };
    chooser.Recalculate(false);
    EXPECT_EQ(Draws(), (std::set<TrackPiece*>{a}));
}

TEST_F(ChooserTest, an_empty_or_all_zero_table_draws_nothing) {
    chooser.SetSubScene(&sub);
    chooser.Initialize(0);
    EXPECT_EQ(chooser.GetRandomActive(), nullptr);
    Piece(TrackPieceType::Normal, 0, -1, TrackRemoteConfigType::Z, 0);
    chooser.Initialize(0);
    EXPECT_FALSE(chooser.CanDeliver());
    EXPECT_EQ(chooser.GetRandomActive(), nullptr);
}

TEST_F(ChooserTest, the_weighted_draw_follows_the_weights) {
    TrackPiece* light = Piece(TrackPieceType::Normal, 0, -1, TrackRemoteConfigType::Z, 1);
    TrackPiece* heavy = Piece(TrackPieceType::Normal, 0, -1, TrackRemoteConfigType::Z, 3);
    chooser.SetSubScene(&sub);
    chooser.Initialize(0);
    int heavyDraws = 0;
    for (int i = 0; i < 4000; ++i)
        heavyDraws += chooser.GetRandomActive() == heavy;
    EXPECT_NEAR(heavyDraws / 4000.0, 0.75, 0.04);
    (void)light;
}

}  // namespace
