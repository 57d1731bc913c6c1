// The track on the real content: laying ahead and recycling behind, the tutorial piece, object
// activation over frames, coins placed and collected, the fallback when nothing is admissible,
// and a long run whose pools stop growing. The chooser's rules on pieces made in code.
#include <algorithm>
#include <set>

#include "core/GameLogic.h"
#include "core/ReleaseManager.h"
#include "definitions/XGlobal.h"
#include "engine/Template.h"
#include "run/RunFixture.h"
#include "run/objects/Coin.h"
#include "run/track/TrackController.h"
#include "run/track/TrackObject.h"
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
        pool = world.CreateObject("CoinPool")->AddComponent<CoinPool>();
        world.CreateObject("CoinLineManager")->AddComponent<CoinLineManager>();
        for (const char* city : {"Station", "West", "Venice", "Relic"}) {
            engine::Json tree = {
                {"name", std::string("Track") + city},
                {"components", {{{"type", "Track"}, {"fields", {{"cityName", city}}}}}}};
            engine::GameObject* root = engine::Templates::Build(tree, nullptr, "test track");
            world.ActivateBuiltTree(root);
        }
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
};

TEST_F(TrackTest, a_run_lays_distinct_pieces_ahead_and_recycles_them_behind) {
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

TEST_F(TrackTest, the_first_piece_of_a_player_before_the_tutorial_is_the_tutorial_piece) {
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

TEST_F(TrackTest, objects_of_a_laid_piece_are_activated_one_per_frame_and_deactivated_with_it) {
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

TEST_F(TrackTest, a_coin_line_places_its_coins_and_a_coin_is_collected_once) {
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

TEST_F(TrackTest, the_runner_collects_the_coins_in_its_lane_and_passed_coins_return) {
    ToRunning();
    Frames(600);
    EXPECT_GT(GameStats::Instance().coins(), 0);
    EXPECT_GT(pool->sweptCount(), 0);
}

TEST_F(TrackTest, a_filter_that_admits_nothing_lays_the_default_piece_and_logs) {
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
    Frames(2 * 3600);
    const size_t atTwo = poolSize();
    const size_t laidAtTwo = controller->activePieces().size();
    Frames(8 * 3600);
    TrackController::onCityChanged = {};
    EXPECT_LE(poolSize(), atTwo + 20) << "the coin pool keeps growing";
    EXPECT_LE(controller->activePieces().size(), laidAtTwo + 2);
    EXPECT_GE(cities.size(), 3u) << "no city change in ten minutes";
    EXPECT_EQ(controller->fallbackCount(), 0);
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
    std::set<std::string> once;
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
    once.insert(plaza->templatePath());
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
