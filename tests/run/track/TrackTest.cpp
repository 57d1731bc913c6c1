// The track on the real content: laying ahead and recycling behind, the tutorial piece, object
// activation over frames, coins placed and collected, the fallback when nothing is admissible,
// and a long run whose pools stop growing. The chooser's rules on pieces made in code.
#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "core/GameLogic.h"
#include "core/MsgFacade.h"
#include "core/ReleaseManager.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/Collider.h"
#include "character/Runner.h"
#include "engine/ComponentRegistry.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/RunFixture.h"
#include "run/objects/Coin.h"
#include "run/camera/TraversingCity.h"
#include "run/track/TransitionToucher.h"
#include "run/track/TrackController.h"
#include "run/track/TrackObject.h"
#include "run/track/TrackObstacle.h"
#include "run/track/TrackPiece.h"

namespace {

// Without a game, the traversal a laid city change piece leads to: the next city at once.
void TraverseLaidCityChange(TrackController& t) {
    // The helper does nothing when no piece is laid or when the newest one is not a city change,
    // so a test can call it after each laying step. LayTrackPieces may lay several pieces per
    // call, and only the last of them is looked at here.
    const TrackPiece* p = t.lastpiece;
    if (p == nullptr || p->trackPieceType != TrackPieceType::CityTransition) return;
    const TransCityType* c = p->GetComponent<TransCityType>();
    // A city change piece that carries no TransCityType is taken as leading to city 0, the main
    // city. Otherwise the enum's integer value is the order number of the target city.
    t.ChangeToNextCity(c ? engine::EnumInt(c->curType) : 0, true);
}

// Shared scene for the track tests: controller, coin pool, coin line registry and one Track per
// name in Cities(). The installed callbacks read tutorialDone, runs and level each time they are
// called, so a test changes a field and needs no new callback. Derived fixtures narrow the scene
// by overriding Cities() and by setting level before the set-up.
class TrackTest : public runtest::RunTest {
protected:
    void BuildScene() override {
        RunTest::BuildScene();
        engine::ComponentRegistry::Register<runtest::TransitionToucher>("TransitionToucher");
        auto* traversal = running->gameObject().AddComponent<TraversingCity>();
        traversal->fadeUpTime = traversal->waitTime = 0.2f;
        world.CreateObject("TransitionToucher")->AddComponent<runtest::TransitionToucher>();
        world.CreateObject("ReleaseManager")->AddComponent<ReleaseManager>();
        controller = world.CreateObject("TrackController")->AddComponent<TrackController>();
        controller->tutorialCompleted = [this] { return tutorialDone; };
        controller->numberOfRuns = [this] { return runs; };
        // Unlike the two callbacks on the controller above, this one is static and captures the
        // fixture. It would outlive the test with a dangling this if TearDown did not clear the
        // track services.
        TrackServices::playerLevel = [this] { return level; };
        pool = world.CreateObject("CoinPool")->AddComponent<CoinPool>();
        // The stand-in runner has no contacts: the pool's overlap test collects for it.
        CoinPool::collectByOverlap = true;
        world.CreateObject("CoinLineManager")->AddComponent<CoinLineManager>();
        for (const char* city : Cities()) {
            engine::Json tree = {
                {"name", std::string("Track") + city},
                {"components", {{{"type", "Track"}, {"fields", {{"cityName", city}}}}}}};
            // The tree is built with its cityName field already filled in and only then activated,
            // so the Track component knows its city by the time it comes alive.
            engine::GameObject* root = engine::Templates::Build(tree, nullptr, "test track");
            world.ActivateBuiltTree(root);
        }
    }
    // The cities whose tracks the scene holds (building a city's pieces is most of a test's
    // cost in the sanitizer build).
    virtual std::vector<const char*> Cities() const {
        // In the order numbers the tests use, these are cities 0, 2, 3 and 4. Order 1 belongs to
        // the boss, which has no track in this scene.
        return {"Station", "West", "Venice", "Relic"};
    }
    // The overlap switch, the track services and the letter filter are static and shared by all
    // tests in the process. They go back to their resting values here, before the base class takes
    // the world down, so that the next test starts from the same state.
    void TearDown() override {
        CoinPool::collectByOverlap = false;
        TrackServices::ClearAll();
        XGlobal::Track_config = "Z";
        RunTest::TearDown();
    }
    // A set holds each piece once, so comparing its size with that of activePieces() shows whether
    // some piece was laid a second time while it was still in use.
    std::set<const TrackPiece*> Laid() const {
        return {controller->activePieces().begin(), controller->activePieces().end()};
    }

    TrackController* controller = nullptr;
    CoinPool* pool = nullptr;
    bool tutorialDone = true;
    // With a value above zero the player is past the first run, in which a due city change is
    // offered but not forced. Tests that depend on forced changes set the field explicitly.
    int runs = 3;
    int level = 20;  // every city open
};

// Only the main city, at a level that opens no other: the track never leaves it.
class StationTrackTest : public TrackTest {
protected:
    std::vector<const char*> Cities() const override { return {"Station"}; }
    void SetUp() override {
        // Set before the base set-up, so that whatever asks for the player's level while the scene
        // is being built already gets 0. With the inherited 20 the level gate would open the later
        // cities.
        level = 0;
        TrackTest::SetUp();
    }
};

// Checks the basic contract of LayTrackPieces(z): afterwards the laid end, trackPieceZ, is at
// least 700 beyond z, and pieces far behind z are free for use again. The jump from the start to
// 5000 makes one call lay as many pieces as that distance needs.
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
        // The limit is 5400 - 2000 = 3400. A piece from 3000 to 3300 has to be gone, while one
        // from 3200 to 3500 may stay, because the far end decides and not the start.
        EXPECT_GE(p->Z() + p->zSize, 5400 - 2000) << p->templatePath() << " should be recycled";
        EXPECT_TRUE(p->IsLaid());
    }
    // The pieces are laid end to end from 0.
    std::vector<const TrackPiece*> order(controller->activePieces().begin(),
                                         controller->activePieces().end());
    // Each start has to equal the previous start plus the previous zSize, so this also relies on
    // activePieces() being kept in laying order. A gap or overlap at a seam would show up here as
    // a difference.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_FLOAT_EQ(order[i]->Z(), order[i - 1]->Z() + order[i - 1]->zSize);
}

TEST_F(StationTrackTest, the_basket_places_at_most_bound_every_stretch_the_track_keeps_laid) {
    ToRunning();
    // The bound is asked for before the long run, so it has to come from the content of the pieces
    // and not from what has been laid so far.
    const size_t most = controller->BasketPlacesAtMost();
    size_t normalPieces = 0;
    for (const auto& [name, ref] : controller->tracks())
        if (const Track* t = ref.Get())
            for (const auto& [order, sub] : t->subScenes())
                normalPieces += sub.Pieces(TrackPieceType::Normal).size();
    ASSERT_GT(normalPieces, 0u);
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, normalPieces) << "each piece is made once: one place each at most";
    // A long run's laying: never more normal pieces laid at once than the bound.
    size_t laidAtMost = 0;
    // This makes 1200 laying calls. The steps of 50 are small against the 700 laid ahead, so
    // pieces are added and recycled gradually, and the count is taken after each call to find the
    // largest stretch.
    for (float z = 0; z < 60000; z += 50) {
        controller->LayTrackPieces(z);
        const size_t normal = static_cast<size_t>(std::count_if(
            controller->activePieces().begin(), controller->activePieces().end(),
            [](const TrackPiece* p) { return p->trackPieceType == TrackPieceType::Normal; }));
        laidAtMost = std::max(laidAtMost, normal);
    }
    EXPECT_GT(laidAtMost, 1u);
    EXPECT_LE(laidAtMost, most);
}

TEST_F(StationTrackTest, the_first_piece_of_a_player_before_the_tutorial_is_the_tutorial_piece) {
    for (bool done : {false, true}) {
        tutorialDone = done;
        // Restart drops what the previous round laid. Without it the front of activePieces() would
        // still be the tutorial piece of the first round when the second round looks at it.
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

// Activation is spread over frames: the first frame after laying only switches the parts on, the
// second activates one object, the third another. No frame runs between laying and the first
// check, so that check has to find none activated.
TEST_F(StationTrackTest,
       objects_of_a_laid_piece_are_activated_one_per_frame_and_deactivated_with_it) {
    Frames(2);  // the menu stage's track is laid and activated
    controller->Restart();
    controller->LayTrackPieces(0);
    TrackPiece* piece = controller->activePieces().front();
    // The objects of the row layouts the piece's randomizers did not choose stay off.
    size_t objects = 0, off = 0;
    for (auto& o : piece->objects) {
        // Entries may be empty references, so each is tested before use. Whether an object is
        // active in the hierarchy tells if its row layout was chosen; IsActivated, used below,
        // tells if its turn in the activation queue has come.
        objects += o.Get() != nullptr && o->gameObject().activeInHierarchy();
        off += o.Get() != nullptr && !o->gameObject().activeInHierarchy();
    }
    ASSERT_GE(objects, 2u);
    EXPECT_GT(off, 0u);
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
    // After three frames two of this piece's objects are on, so it needs only objects - 2 more.
    // The extra frames are for the other laid pieces, which share the one-per-frame queue;
    // PendingActivations() must be 0 in the end.
    Frames(static_cast<int>(objects + off));  // the other laid pieces finish too
    EXPECT_EQ(activated(), objects);
    EXPECT_EQ(controller->PendingActivations(), 0u);
    EXPECT_GT(pool->WaitingCount(), 0u);
    // Switching off is not queued: all objects of the piece are off as soon as the call returns,
    // with no frame in between.
    piece->Deactivate();
    EXPECT_EQ(activated(), 0u);
}

// Follows one coin line through its life: placing on Activate, spinning in the pool's sweep, and a
// single credit per coin. Length 100 with spacing 15 gives coins at 0, 15 and so on up to 90,
// which makes seven.
TEST_F(StationTrackTest, a_coin_line_places_its_coins_and_a_coin_is_collected_once) {
    engine::Json tree = {
        {"name", "Line"},
        {"components",
         {{{"type", "TrackObject"}},
          {{"type", "CoinLine"}, {"fields", {{"length", 100}, {"coinSpacing", 15}}}}}}};
    engine::GameObject* line = engine::Templates::Build(tree, nullptr, "test line");
    world.ActivateBuiltTree(line);
    line->transform().SetPosition({20, 5, 1000});
    // With the overlap test on, the pool's Update below might collect coins itself, and the counts
    // at the end would depend on where the runner stands. Here NotifyPickup is meant to be the
    // only way a coin is collected.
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
    // Coins 0 and 3 lie 45 apart in z, so their angles must differ by 45 * spinPhase. Checking
    // both shows that the phase comes from the position and not from a turn shared by the whole
    // line.
    for (size_t i : {size_t{0}, size_t{3}}) {
        const float z = coins[i]->transform().position().z;
        // The expected angle is built from absolute time and world z, not added up per frame. That
        // is why one Update is enough to bring a coin into its proper pose.
        const float degrees = std::fmod(t * pool->spinSpeed + z * pool->spinPhase, 360.0f);
        const engine::Vector3 expected =
            (engine::Quaternion::AngleAxis(degrees, engine::Vector3::Up()) * upright) *
            engine::Vector3::Up();
        const engine::Vector3 axis =
            coins[i]->PivotTransform()->localRotation() * engine::Vector3::Up();
        // Only x and z are compared, because turning a vector about the up axis leaves its y
        // unchanged.
        EXPECT_NEAR(axis.x, expected.x, 1e-4) << i;
        EXPECT_NEAR(axis.z, expected.z, 1e-4) << i;
    }
    const engine::Vector3 a0 = coins[0]->PivotTransform()->localRotation() * engine::Vector3::Up();
    const engine::Vector3 a3 = coins[3]->PivotTransform()->localRotation() * engine::Vector3::Up();
    EXPECT_GT(std::abs(a0.x - a3.x) + std::abs(a0.z - a3.z), 0.1f) << "in phase with z";
    // Idle coins in the cache are counted next to the player's credit, since a pickup has two
    // effects that can go wrong separately: a coin could be credited twice, or handed back to the
    // cache twice.
    EffectManager& cache = GameLogic::Release()->Effect();
    const size_t idle = cache.IdleCount(GameNode::Pickup_Coin());
    const int before = GameStats::Instance().coins();
    coins[0]->NotifyPickup();
    coins[0]->NotifyPickup();  // no longer pickable: nothing more
    EXPECT_EQ(GameStats::Instance().coins(), before + 1);
    EXPECT_EQ(cache.IdleCount(GameNode::Pickup_Coin()), idle + 1);
    EXPECT_EQ(pool->WaitingCount(), 6u);
}

// The count is length / spacing rounded up, because the first coin lies at 0 and none is placed at
// the full length. So 90 / 15 gives 6 coins, the last at 75, while 91 / 15 gives 7, the last at
// 90. No length means no coins, and a zero or negative spacing gives the same 7 for length 100 as
// a spacing of 15.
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

// Covers both ways a waiting coin leaves the pool in a run: collected by the runner, which raises
// the player's coins, or passed by and swept, which raises sweptCount().
TEST_F(StationTrackTest, the_runner_collects_the_coins_in_its_lane_and_passed_coins_return) {
    ToRunning();
    Frames(600);
    EXPECT_GT(GameStats::Instance().coins(), 0);
    EXPECT_GT(pool->sweptCount(), 0);
}

TEST_F(StationTrackTest, a_filter_that_admits_nothing_lays_the_default_piece_and_logs) {
    XGlobal::Track_config = "Q";  // no piece has letter Q
    controller->Restart();
    // The filter is set before Restart and the first laying, so the chooser has no candidate from
    // the very first piece on. The stretch of 700 must be filled all the same, and fallbackCount()
    // records that default pieces were used.
    controller->LayTrackPieces(0);
    EXPECT_GE(controller->trackPieceZ, 700) << "the track is never empty";
    EXPECT_GT(controller->fallbackCount(), 0);
    // Falling back must not lay one and the same default piece again and again. Every piece object
    // has a single place on the track, so the laid ones have to be distinct here too.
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
    // A known city comes last to show that the two failed requests leave nothing behind: Venice is
    // taken normally after them.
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
        // Coins move between handed out and idle, so either number alone rises and falls. Their
        // sum changes only when the cache has to make new objects, which is what the test must
        // notice.
        return cache.HandedOutCount() + cache.IdleCount(GameNode::Pickup_Coin());
    };
    // Frames of 1/15 s: a quarter of the frames of 60 fps for the same ten minutes of game
    // time. At top speed a frame still moves the runner far less than one piece, so every
    // piece is laid, activated and recycled as at 60 fps.
    constexpr double kStep = 1.0 / 15;
    constexpr int kPerMinute = 60 * 15;
    // Two minutes are 1800 frames, in which the pools may grow to their working size. The 7200
    // frames after that may add only a small margin of 20 coins and 2 laid pieces, so a steady
    // leak would exceed it.
    Frames(2 * kPerMinute, kStep);
    const size_t atTwo = poolSize();
    const size_t laidAtTwo = controller->activePieces().size();
    Frames(8 * kPerMinute, kStep);
    // The callback holds a reference to the local list of cities, so it is removed before that
    // list goes out of scope.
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
    // The levels stand in pairs on both sides of each threshold, 4 and 5, 9 and 10, 14 and 15, so
    // a comparison that is off by one fails. Levels 0 and 40 add the far ends.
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
        // Sub-scene 1 is the one that holds the main city's portals. It is set on the chooser
        // directly, so that no track has to be laid to get there.
        chooser.SetSubScene(controller->currentTrack()->GetSubSceneByName(1));
        chooser.Initialize(0);
        // The fourth and fifth arguments enable and force a city change. Forcing leaves only city
        // change pieces as candidates, which is why each piece drawn below must carry a
        // TransCityType.
        chooser.MoveForward(5000, false, false, true, true, false);  // a due city change
        std::set<int> drawn;
        // Drawing does not mark a piece as laid, so the same portal can come up again in all 300
        // draws. With no city open each draw gives null, and the set of targets stays empty.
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
        // The fallback counter is compared with its value just after Restart, so the check holds
        // whether or not a restart sets it back to zero.
        const int fallbacks = controller->fallbackCount();
        std::set<int> orders;
        // The 200 steps cover 40000 units. Each laying is followed by the helper that carries out
        // a laid city change, since no game is running here that would take the runner through it.
        for (float z = 0; z < 40000; z += 200) {
            controller->LayTrackPieces(z);
            TraverseLaidCityChange(*controller);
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

// The level gate guards two ways into a city, the start scene chosen at Restart and a change
// during the run. A refused start falls back to the main city, while a refused change keeps the
// current one.
TEST_F(TrackTest, a_start_city_or_a_city_change_into_a_closed_city_is_refused) {
    level = 7;  // the west city is open, Venice is not
    // The controller asks for the start scene through a callback that reads this variable, so
    // changing it followed by Restart is enough to try another city. The callback is emptied at
    // the end because it refers to this local.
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

// Level 0 closes all later cities, so reaching Relic in the second row shows that the debug start
// passes by the level gate. The first row has the same city name without the overlay and must have
// no effect; an empty or unknown name leads to the main city.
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
    // Settings are shared by the whole process, so both are put back, otherwise later tests would
    // start with the overlay on.
    engine::Settings::Set("debugOverlay", false);
    engine::Settings::Set("debugStartCity", "");
    EXPECT_TRUE(log.Contains("debugStartCity 'Atlantis' is no city"));
}

// ---------------------------------------------------------------- obstacle colliders

// A stand-in for the engine's box collider, with its fields.
class StandInBox : public engine::Component {
public:
    // The fields are published by name, so that code which knows the component only by its
    // registered type name can still fill them in.
    static void Reflect(engine::FieldList<StandInBox>& f) {
        f("isTrigger", &StandInBox::isTrigger)("center", &StandInBox::center)("size",
                                                                              &StandInBox::size);
    }
    bool isTrigger = false;
    engine::Vector3 center;
    // The unit size differs from every extent in the table below, so a box that was made but never
    // filled in fails the comparison.
    engine::Vector3 size{1, 1, 1};
};

class ObstacleColliderTest : public runtest::RunTest {
protected:
    void TearDown() override {
        TrackObstacle::colliderType = "engine.BoxCollider";
        RunTest::TearDown();
    }
    // Builds a template from the real content and activates it. EXPECT is used with an explicit
    // null return, because a fatal ASSERT is allowed only in functions that return void; callers
    // therefore check the result themselves.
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
    // The type must be registered and chosen before any obstacle is built, as the box is expected
    // on the object right after Build returns.
    TrackObstacle::colliderType = "test.StandInBox";
    struct Case {
        const char* path;
        engine::Vector3 center, size;
        const char* tag;
    };
    // Centres are measured from the obstacle's base, so the y extent follows from centre and size.
    // The train spans 0 to 22 and the jump barrier 0 to 7, while the roll barrier spans 15 to 20
    // and leaves the space beneath it open.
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
    // An obstacle has to be usable without a collider type: the object is still built, it just
    // gets no box, and the lookup that finds nothing stays silent.
    engine::GameObject* go = Build("Track/Obstacles/Train");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<StandInBox>(), nullptr);
    EXPECT_FALSE(log.Contains("SuchCollider"));
}

// ---------------------------------------------------------------- the chooser's rules

class ChooserTest : public runtest::RunTest {
protected:
    // Makes a piece of length 100 and files it in the fixture's sub-scene. A negative zMax means
    // no upper limit, because zMaximumActive is then false. The path gets a running number so that
    // a default piece can be named without ambiguity. The chooser sees a new piece when it next
    // works out its candidates, for example in Initialize.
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
        // No drawn piece is marked as laid, so all candidates stay available for each of the 200
        // draws. With three equal weights the chance of missing one piece is about (2/3)^200, so
        // the resulting set can be compared exactly.
        std::set<TrackPiece*> seen;
        for (int i = 0; i < 200; ++i)
            if (TrackPiece* p = chooser.GetRandomActive()) seen.insert(p);
        return seen;
    }
    // The chooser keeps a pointer to this object. Members are destroyed in reverse order of
    // declaration, so the sub-scene has to stand before the chooser to outlive it.
    SubScene sub;
    TrackPieceController chooser;
    // Pieces already used in the current city, for those marked cityOnce. The chooser is given a
    // pointer to the list, so an entry added later counts from its next recalculation on.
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
    // A piece must pass both the window and the letter. At 900 both windows, 0 to 1000 and from
    // 800, are open; at 1500 only the second is. The letter must occur in the config, so Z alone
    // keeps the lettered piece out and A alone keeps the others out, whereas an empty config
    // admits every letter.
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
    // The tutorial and jet pack pieces are there to be ignored: they lie in the same sub-scene,
    // but no combination of the flags below may bring them into the draw.
    Piece(TrackPieceType::Tutorial);
    Piece(TrackPieceType::Jetpack);
    chooser.SetSubScene(&sub);
    chooser.Initialize(0);
    struct Case {
        bool envEnable, envForce, cityEnable, cityForce;
        std::set<TrackPiece*> drawn;
    };
    // Enabling a change adds its pieces to the ordinary ones, and forcing it takes the ordinary
    // ones away. The two kinds of change have separate flags, so a sub-scene change never admits a
    // city change piece in this table.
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
    // With no boss running, the low life and high life marks have no effect, so a and b are both
    // drawn. Only the piece of weight 0 is missing.
    EXPECT_EQ(Draws(), (std::set<TrackPiece*>{a, b, plaza}));
    once.push_back(plaza);
    // Candidates are worked out once and then reused, so a change to the once-per-city list needs
    // this call. Marking a piece as laid needs none, as the next lines show, because that is
    // checked at the draw.
    chooser.Recalculate(false);
    EXPECT_EQ(Draws(), (std::set<TrackPiece*>{a, b}));
    a->SetLaid(true);
    EXPECT_EQ(Draws(), (std::set<TrackPiece*>{b}));
    b->SetLaid(true);
    EXPECT_EQ(chooser.GetRandomActive(), nullptr) << "every candidate laid: no draw";
    // The default piece is found by its path and need not be a candidate: this one has weight 0
    // and could never be drawn. When it is laid itself, the first piece not laid takes its place,
    // here plaza, although that is already used up for drawing.
    sub.defaultPiece = zero->templatePath();
    EXPECT_EQ(chooser.DefaultPiece(), zero) << "the named default piece";
    zero->SetLaid(true);
    EXPECT_EQ(chooser.DefaultPiece(), plaza) << "else the first piece not laid";
    zero->SetLaid(false);
    a->SetLaid(false);
    b->SetLaid(false);
    // With 3 of 10 lives left, only the piece marked for low life remains; with 8 of 10, further
    // down, only the one for high life. Plaza stays out in both cases, being still on the
    // once-per-city list.
    TrackServices::bossInHitUfo = [] { return TrackServices::BossLife{3, 10}; };
    chooser.Recalculate(false);
    EXPECT_EQ(Draws(), (std::set<TrackPiece*>{b}));
    TrackServices::bossInHitUfo = [] { return TrackServices::BossLife{8, 10}; };
    chooser.Recalculate(false);
    EXPECT_EQ(Draws(), (std::set<TrackPiece*>{a}));
}

// Two ways to have nothing to draw: no piece at all, and a piece whose weight is 0 so that the
// weights add up to 0. Both must end in null instead of a draw from an empty range.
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
    // The expected share is 3 / (1 + 3) = 0.75, or 3000 of 4000 draws. The standard deviation of
    // the share is about 0.007, so a tolerance of 0.04 leaves more than five of them and chance
    // failures are very rare.
    EXPECT_NEAR(heavyDraws / 4000.0, 0.75, 0.04);
    (void)light;
}

}  // namespace

namespace {

// ---------------------------------------------------------------- laying edges of the controller

TEST_F(StationTrackTest,
       a_piece_is_recycled_only_past_the_clean_up_distance_and_the_tutorial_stays_on) {
    tutorialDone = false;
    Frames(2);
    controller->Restart();
    controller->LayTrackPieces(0);
    // Pointers and ends are taken now, because front() will name another piece as soon as the
    // first one is recycled.
    TrackPiece* tutorial = controller->activePieces().front();
    ASSERT_EQ(tutorial->trackPieceType, TrackPieceType::Tutorial);
    TrackPiece* second = controller->activePieces()[1];
    Frames(40);  // the parts and objects of the laid pieces switch on
    const auto anyActivated = [](const TrackPiece* p) {
        return std::any_of(p->objects.begin(), p->objects.end(),
                           [](const auto& o) { return o.Get() != nullptr && o->IsActivated(); });
    };
    ASSERT_TRUE(anyActivated(tutorial));
    ASSERT_TRUE(anyActivated(second));
    const float tutorialEnd = tutorial->Z() + tutorial->zSize;
    const float secondEnd = second->Z() + second->zSize;
    struct Case {
        float runnerZ;
        bool tutorialLaid, secondLaid;
    };
    // A piece goes once its far end is more than 2000 behind the runner, not at exactly 2000.
    for (const Case& c :
         {Case{tutorialEnd + 2000, true, true}, Case{tutorialEnd + 2001, false, true},
          Case{secondEnd + 2000, false, true}, Case{secondEnd + 2001, false, false}}) {
        // The rows run one after the other on the same track with growing runner positions.
        // Cleaning up only removes pieces, so each row builds on what the one before has left.
        controller->CleanupTrackPieces(c.runnerZ);
        EXPECT_EQ(Laid().count(tutorial) > 0, c.tutorialLaid) << c.runnerZ;
        EXPECT_EQ(Laid().count(second) > 0, c.secondLaid) << c.runnerZ;
    }
    EXPECT_TRUE(anyActivated(tutorial)) << "the tutorial piece is dropped from the list only";
    EXPECT_FALSE(anyActivated(second)) << "a recycled piece is deactivated";
}

TEST_F(StationTrackTest, jet_pack_pieces_end_with_a_landing_and_are_taken_back_after_the_flight) {
    controller->Restart();
    controller->LayTrackPieces(0);
    const float before = controller->trackPieceZ;
    const float flight = controller->LayJetpackPieces(0, before + 600);
    // Two jet-pack pieces of 300 reach the flight's end; the landing piece follows them.
    EXPECT_FLOAT_EQ(flight, before + 600) << "the distance to the start of the landing piece";
    EXPECT_FLOAT_EQ(controller->trackPieceZ, before + 900);
    const auto& laid = controller->activePieces();
    ASSERT_GE(laid.size(), 3u);
    EXPECT_EQ(laid[laid.size() - 3]->trackPieceType, TrackPieceType::Jetpack);
    EXPECT_EQ(laid[laid.size() - 2]->trackPieceType, TrackPieceType::Jetpack);
    EXPECT_EQ(laid.back()->trackPieceType, TrackPieceType::Jetpacklanding);
    // Takes back the jet pack and landing pieces at the end of the track and moves trackPieceZ
    // back with them. Laying can then go on from where the flight began, as if there had been
    // none.
    controller->ForceClearFlyTrackPiece();
    EXPECT_FLOAT_EQ(controller->trackPieceZ, before);
    for (const TrackPiece* p : controller->activePieces())
        EXPECT_EQ(p->trackPieceType, TrackPieceType::Normal);
    // A flight longer than the jet-pack pieces: the three there are laid, then a log line.
    controller->LayJetpackPieces(0, before + 3000);
    // The three pieces have the indices 0 to 2, so the first request that cannot be met is index
    // 3. The shortage is logged and the call still returns.
    EXPECT_TRUE(log.Contains("Illegal TrackChunk used in jetpack mode. Index=3"));
    controller->ForceClearFlyTrackPiece();
    EXPECT_FLOAT_EQ(controller->trackPieceZ, before);
    // Out of the falling city: one landing piece.
    controller->LayRelicToCityPieces();
    EXPECT_EQ(controller->activePieces().back()->trackPieceType, TrackPieceType::Jetpacklanding);
    EXPECT_FLOAT_EQ(controller->trackPieceZ, before + 300);
}

TEST_F(StationTrackTest, a_long_sub_scene_changes_only_clear_of_the_last_jet_pack_pickup) {
    for (bool nearPickup : {false, true}) {
        controller->Restart();
        controller->LayTrackPieces(0);
        // Past the sub-scene's longest stretch (5000), one piece at a time, and short of the
        // next sub-scene's shortest (2000 more), after which it may change again.
        for (float z = 0; z < 6000; z += 300) {
            // Moving the last pickup up to the laid end before each call keeps the distance since
            // it at almost nothing, so the sub-scene may not end. The last call, at 5700, lays to
            // at least 6400, well past the 5000 after which the other round does change.
            if (nearPickup) controller->lastFlypackSpawnZ = controller->trackPieceZ;
            controller->LayTrackPieces(z);
        }
        ASSERT_NE(controller->GetCurrentSubScene(), nullptr);
        EXPECT_EQ(controller->GetCurrentSubScene()->order, nearPickup ? 0 : 1)
            << (nearPickup ? "a pickup close behind holds the sub-scene"
                           : "the sub-scene ends after its longest stretch");
    }
}

TEST_F(TrackTest, the_runner_starts_a_new_city_at_the_laid_z_and_90_past_it_outside_the_main_city) {
    struct Case {
        const char* city;
        CityTransitionType from;
        float offset;
    };
    // The main city is entered exactly at the laid end after a change from the west, but 90
    // further on after one from the falling city. The other cities add 90 in any case, so the
    // result is 4200 or 4290.
    for (const Case& c : {Case{"Station", CityTransitionType::WestCity_Enter, 0},
                          Case{"Station", CityTransitionType::FallingCity_Enter, 90},
                          Case{"West", CityTransitionType::MainCity_Enter, 90},
                          Case{"Relic", CityTransitionType::MainCity_Enter, 90}}) {
        controller->SetStartCityByName(c.city);
        controller->preTransType = c.from;
        controller->trackPieceZ = 4200;
        runner->PlaceAt({20, 3, 100});
        controller->SetCharacterPosition(*runner);
        const engine::Vector3 p = runner->RunnerTransform().position();
        EXPECT_FLOAT_EQ(p.z, 4200 + c.offset) << c.city;
        EXPECT_FLOAT_EQ(p.x, 20) << c.city << ": the lane is kept";
        EXPECT_FLOAT_EQ(p.y, 0) << c.city << ": on the ground";
    }
}

TEST_F(StationTrackTest,
       the_bonus_track_timer_moves_a_level_per_period_and_a_city_change_winds_it_back) {
    ToRunning();
    GlobalData* data = GlobalData::Instance();
    ASSERT_NE(data, nullptr);
    // Seconds to be counted at levels 0, 1 and 2. Short values keep the test small, and three
    // different ones show which level's period was used.
    data->GenerateBonusTrack = {10, 20, 30};
    XGlobal::AllowBonusTrack = true;
    controller->runTime = 0;
    controller->GenerateBonusLevel = 0;
    Frames(4 * 10 + 2, 0.25);  // 10.5 s: the first level's period has passed
    EXPECT_EQ(controller->GenerateBonusLevel, 1);
    // Moving up a level starts the count again, so only about the half second beyond the 10 is
    // left.
    EXPECT_LT(controller->runTime, 1.0f);
    game->Pause(true);
    const float held = controller->runTime;
    Frames(20, 0.25);
    EXPECT_FLOAT_EQ(controller->runTime, held) << "a paused game counts no time";
    game->Pause(false);
    XGlobal::AllowBonusTrack = false;
    Frames(1, 0.25);
    // The value is read after one frame with the flag already off. Two more seconds, 8 frames of
    // 0.25, must then leave it untouched.
    const float off = controller->runTime;
    Frames(8, 0.25);
    EXPECT_FLOAT_EQ(controller->runTime, off) << "the timer is off";
    // A city change out of a bonus piece: back one level, 80 % of that level's period counted.
    struct Case {
        int level;
        int levelAfter;
        float runTime;
    };
    // The time set is 80 % of the period of the level held before the call: 0.8 * 20 = 16 for
    // level 1, 0.8 * 30 = 24 for level 2 and 0.8 * 10 = 8 for level 0. Level 1 drops to 0, while
    // level 2, the last, and level 0 keep their number.
    for (const Case& c : {Case{1, 0, 16}, Case{2, 2, 24}, Case{0, 0, 8}}) {
        controller->GenerateBonusLevel = c.level;
        controller->ChangeCityResetBonus();
        EXPECT_EQ(controller->GenerateBonusLevel, c.levelAfter) << c.level;
        EXPECT_FLOAT_EQ(controller->runTime, c.runTime) << c.level;
    }
    data->GenerateBonusTrack.clear();
    controller->ChangeCityResetBonus();
    EXPECT_FLOAT_EQ(controller->runTime, 0) << "no levels: nothing to count towards";
}

// FastGo has effects at two moments. Score, tasks and the shifted start time are there as soon as
// it returns, while the jump itself, the recycling and the cleared landing stretch take frames, so
// they are checked after IsFastGoRunning() turns false.
TEST_F(StationTrackTest, fast_go_jumps_ahead_onto_a_cleared_track_and_counts_the_stretch) {
    ToRunning();
    struct Case {
        int best;
        int added;  // max(0, best / 2 - multiplier * 1250), the multiplier being 1
    };
    // Twice in one run: the second jump starts from beyond the first one's landing.
    for (const Case& c : {Case{2000, 0}, Case{100000, 48750}}) {
        // Half the best score less 1250 is credited: 100000 gives 50000 - 1250 = 48750, and 2000
        // gives 1000 - 1250, which is cut off at 0. fastGoScore has its own floor, so the same two
        // rows give 50000 and 1250.
        PlayerInfo::Instance().highestScore(c.best);
        ASSERT_EQ(PlayerInfo::Instance().scoreMultiplier(), 1);
        tasks.clear();
        const int score = GameStats::Instance().score();
        const double rampStart = game->internalStartTime;
        controller->FastGo();
        EXPECT_TRUE(controller->IsFastGoRunning());
        EXPECT_EQ(GameStats::Instance().score(), score + c.added) << c.best;
        EXPECT_EQ(TaskTotal(MissionType::Score), c.added) << c.best;
        EXPECT_EQ(TaskTotal(MissionType::NoJumpsWithoutScore), c.added) << c.best;
        EXPECT_EQ(XGlobal::fastGoScore, std::max(c.best / 2, 1250)) << c.best;
        EXPECT_DOUBLE_EQ(game->internalStartTime, rampStart - 76) << "the level speed moves on";
        int frames = 0;
        // The frame limit turns a jump that never finishes into a failed check below instead of an
        // endless loop.
        while (controller->IsFastGoRunning() && frames < 1000) {
            Frames(1);
            ++frames;
        }
        ASSERT_FALSE(controller->IsFastGoRunning());
        const float z = runner->RunnerTransform().position().z;
        EXPECT_GE(z, 10050) << "the runner is past the jump";
        EXPECT_GE(controller->trackPieceZ, z + 700) << "the track is laid ahead of it";
        // Finds the lowest start among the laid pieces. It must be 10000 in both rounds, so the
        // landing is a fixed place on the track and not a distance from where the runner was.
        float start = controller->trackPieceZ;
        for (const TrackPiece* p : controller->activePieces())
            start = std::min(start, p->Z());
        EXPECT_FLOAT_EQ(start, 10000) << "every piece before the jump is recycled";
        EXPECT_EQ(Laid().size(), controller->activePieces().size());
        // The landing stretch is cleared: no obstacle of it stands on the track (the stretch
        // grows with the speed at the landing, which is at least the run's least speed).
        const float cleared = 10000 + game->speed.min * 1200 / game->speed.max;
        int hidden = 0;
        for (const TrackPiece* p : controller->activePieces())
            for (const TrackObstacle* o : p->obstacles())
                if (o->FarZ() < cleared) {
                    // Hidden obstacles are moved far below the track, so their height tells
                    // whether they are gone. Only obstacles that lie wholly inside the stretch are
                    // judged; one that reaches over its end is left out.
                    EXPECT_LT(o->transform().position().y, -1000) << p->templatePath();
                    ++hidden;
                }
        EXPECT_GT(hidden, 0) << "the cleared stretch held obstacles";
    }
}

TEST_F(StationTrackTest, fast_go_aborted_puts_nothing_further_in_motion) {
    ToRunning();
    const float z = runner->RunnerTransform().position().z;
    controller->FastGo();
    Frames(10);
    controller->FoceToExitGoFast();
    EXPECT_FALSE(controller->IsFastGoRunning());
    Frames(300);
    // A jump would put the runner at about 10000, while 300 frames of plain running stay far below
    // 5000. The limit thus tells the two apart without depending on the exact speed.
    EXPECT_LT(runner->RunnerTransform().position().z, z + 5000) << "no jump after the abort";
    // The menu stops a running jump too.
    controller->FastGo();
    controller->DeactivateTrackPieces();
    EXPECT_FALSE(controller->IsFastGoRunning());
}

// ---------------------------------------------------------------- pieces, cities and sub-scenes

class PieceTest : public runtest::RunTest {
protected:
    void TearDown() override {
        TrackServices::ClearAll();
        RunTest::TearDown();
    }
    // Unlike the chooser's helper, this one files the piece nowhere, so that each test decides on
    // the order in which pieces enter a sub-scene.
    TrackPiece* Piece(float zMin) {
        auto* p = world.CreateObject("piece")->AddComponent<TrackPiece>();
        p->zSize = 100;
        p->zMinimum = zMin;
        p->templatePath("piece" + std::to_string(++made_));
        p->Prepare();
        return p;
    }
    int made_ = 0;
};

TEST_F(PieceTest, lists_stay_sorted_by_zminimum_with_the_later_of_equals_first) {
    SubScene sub;
    TrackPiece* a = Piece(500);
    TrackPiece* b = Piece(0);
    TrackPiece* c = Piece(500);
    TrackPiece* d = Piece(200);
    for (TrackPiece* p : {a, b, c, d})
        sub.AddToDict(p);
    // Traced by insertion: a; then b, a; then b, c, a, since c goes before its equal; then b, d,
    // c, a.
    EXPECT_EQ(sub.Pieces(TrackPieceType::Normal), (std::vector<TrackPiece*>{b, d, c, a}));
}

TEST_F(PieceTest, sub_scenes_wrap_an_unlimited_length_and_unknown_keys) {
    City city;
    city.cityName = "Mini";
    for (int order : {0, 1, 2}) {
        SubScene s;
        s.order = order;
        // Each limit is left open in a different sub-scene, so a mix-up of the minimum and the
        // maximum would be noticed. INT_MAX in place of -1 lets lengths be compared without a
        // special case.
        s.maxLength = order == 1 ? -1 : 3000;
        s.minLength = order == 2 ? -1 : 1000;
        city.subScenes.push_back(s);
    }
    Track* track = world.CreateObject("Track")->AddComponent<Track>();
    track->Init(city);
    EXPECT_EQ(track->GetSubSceneByName(1)->maxLength, INT_MAX) << "-1 is unlimited";
    EXPECT_EQ(track->GetSubSceneByName(2)->minLength, INT_MAX);
    EXPECT_EQ(track->GetSubSceneByName(0)->maxLength, 3000);
    // Keys 0 to 2 run in a circle. The call with 7 comes after the wrap, when sub-scene 0 is
    // current, and so it answers 0. Looking up the unknown 9 likewise gives the current sub-scene,
    // together with a log line.
    EXPECT_EQ(track->ChangeToNextSubScene(1), 2);
    EXPECT_EQ(track->ChangeToNextSubScene(2), 0) << "the last sub-scene wraps to the first";
    EXPECT_EQ(track->ChangeToNextSubScene(7), 0) << "an unknown key keeps the current one";
    EXPECT_EQ(track->GetSubSceneByName(9), track->CurrentSubScene());
    EXPECT_TRUE(log.Contains("Mini does not contain 9"));
    // A city without sub-scenes: none to wrap into, nothing to divide by.
    City empty;
    empty.cityName = "Empty";
    Track* bare = world.CreateObject("Track")->AddComponent<Track>();
    bare->Init(empty);
    EXPECT_EQ(bare->ChangeToNextSubScene(0), 0);
    EXPECT_EQ(bare->CurrentSubScene(), nullptr);
}

TEST_F(PieceTest, a_new_run_hides_the_pieces_and_a_city_change_leaves_them) {
    SubScene sub;
    TrackPiece* p = Piece(0);
    sub.AddToDict(p);
    // Gives the piece a z other than 0, so that the last check can tell a kept position from one
    // that was reset.
    p->PlaceAt(900);
    sub.Restart(true);
    EXPECT_FLOAT_EQ(p->transform().position().y, 0);
    sub.Restart(false);
    EXPECT_FLOAT_EQ(p->transform().position().y, -20000);
    EXPECT_FLOAT_EQ(p->transform().position().z, 900) << "x and z are kept";
}

TEST_F(PieceTest, obstacles_ahead_hide_up_to_their_near_edge_and_come_back_when_laid_again) {
    // The obstacles first: the piece lists them when it is made.
    engine::GameObject* root = world.CreateObject("piece");
    const auto obstacle = [&](float z, int layer) {
        engine::GameObject* go = world.CreateObject("obstacle");
        go->transform().SetParent(&root->transform());
        go->SetLayer(layer);
        auto* o = go->AddComponent<TrackObstacle>();
        // The edges lie half the length to either side of the obstacle's z, so with length 10 the
        // near edge is 5 in front of it: 100 gives 95 and 205 gives 200.
        o->zLength = 10;
        go->transform().SetLocalPosition({0, 0, z});
        return o;
    };
    TrackObstacle* near = obstacle(100, 1);  // near edge 95
    TrackObstacle* edge = obstacle(205, 1);  // near edge 200
    TrackObstacle* kept = obstacle(50, 16);  // layer 16: never hidden
    TrackPiece* piece = root->AddComponent<TrackPiece>();
    piece->zSize = 300;
    ASSERT_EQ(piece->obstacles().size(), 3u);
    // The near edge must be below 200 for an obstacle to be hidden, so 95 goes and exactly 200
    // stays. The one at 50 would qualify by its position, but its layer exempts it.
    piece->DeactivateObstacles(200, false);
    EXPECT_LT(near->transform().position().y, -1000);
    EXPECT_FLOAT_EQ(edge->transform().position().y, 0) << "an obstacle at maxZ stays";
    EXPECT_FLOAT_EQ(kept->transform().position().y, 0);
    piece->DeactivateObstacles(200, false);  // hiding again keeps the first record
    // Restoring writes back the local position recorded at the first hiding. Had the second call
    // recorded again, the obstacle would come back at its hidden depth instead of y 0.
    piece->RestoreHiddenObstacles();
    EXPECT_FLOAT_EQ(near->transform().localPosition().y, 0);
    EXPECT_FLOAT_EQ(near->transform().localPosition().z, 100);
}

TEST_F(PieceTest, checkpoints_answer_behind_and_ahead_of_the_runner) {
    TrackPiece* p = world.CreateObject("piece")->AddComponent<TrackPiece>();
    // Given out of order on purpose. Both lookups depend on ascending Z, which Prepare
    // establishes, so the list must be filled before that call.
    p->CheckPoints = {{4, 300}, {2, 100}, {0, 200}};
    p->Prepare();  // sorted by Z
    p->PlaceAt(1000);
    struct Case {
        float z;
        float last;
    };
    // This lookup works with z inside the piece, for the question as for the answer. At 50 no
    // checkpoint has been passed yet and the first one, 100, is given; 250 gives 200, and 900
    // gives the last.
    for (const Case& c : {Case{50, 100}, Case{100, 100}, Case{250, 200}, Case{900, 300}})
        EXPECT_FLOAT_EQ(p->GetLastCheckPoint(c.z), c.last) << c.z;
    TrackCheckPoint next;
    // This one takes and gives world z. The piece starts at 1000, so 1150 is 150 into it and the
    // next checkpoint is the one at 200, reported as 1200. Beyond 1300 there is none left and the
    // call returns false.
    ASSERT_TRUE(p->GetNextCheckPoint(1150, next));
    EXPECT_FLOAT_EQ(next.Z, 1200);
    EXPECT_FLOAT_EQ(next.y, 0);
    EXPECT_FALSE(p->GetNextCheckPoint(1301, next));
}

TEST_F(PieceTest, a_piece_switches_its_listed_colliders_and_particles) {
    TrackPiece* p = world.CreateObject("piece")->AddComponent<TrackPiece>();
    const auto child = [&](bool active) {
        // A new object per collider or particle system, so that each can be active or inactive on
        // its own under the piece.
        engine::GameObject* go = world.CreateObject("part");
        go->transform().SetParent(&p->transform());
        go->SetActive(active);
        return go;
    };
    auto* floor = child(true)->AddComponent<engine::BoxCollider>();
    auto* hidden = child(false)->AddComponent<engine::BoxCollider>();
    auto* sparks = child(true)->AddComponent<engine::ParticleSystem>();
    p->trackAllColliders = {engine::Ref<engine::Collider>(floor),
                            engine::Ref<engine::Collider>(hidden)};
    p->trackAllParticles = {engine::Ref<engine::ParticleSystem>(sparks)};
    p->UpdateTrackFuncState(false);
    EXPECT_FALSE(floor->enabled());
    EXPECT_TRUE(hidden->enabled()) << "an inactive object's collider is not touched";
    EXPECT_FALSE(sparks->isPlaying());
    p->UpdateTrackFuncState(true);
    EXPECT_TRUE(floor->enabled());
    EXPECT_TRUE(sparks->isPlaying());
    // Set while the particles are playing again, so the following switch-off has to treat the two
    // lists differently: the colliders still go off, the particles run on.
    TrackServices::bossStarted = [] { return true; };
    p->UpdateTrackFuncState(false);
    EXPECT_FALSE(floor->enabled());
    EXPECT_TRUE(sparks->isPlaying()) << "the boss phase keeps the effects running";
}

// ---------------------------------------------------------------- the chooser: daily special,
// space

TEST_F(ChooserTest, the_daily_special_weighs_1_until_10000_past_the_last_one) {
    TrackPiece* special = Piece(TrackPieceType::Normal, 0, -1, TrackRemoteConfigType::E);
    XGlobal::Track_config = "ZE";
    float runnerZ = 0;
    TrackServices::runnerZ = [&] { return runnerZ; };
    chooser.SetSubScene(&sub);
    // The position of the last special piece. The distance must exceed 10000, so 10000 itself
    // still gives weight 1 and 10001 gives 100.
    XGlobal::layZpre = 0;
    struct Case {
        float z;
        bool laidToday;
        int least, most;
    };
    // The order of the rows matters: marking the special piece as laid today is not undone between
    // them, so both rows without the mark come first. After it the weight is some value from 1 to
    // 44 at the same distance.
    for (const Case& c : {Case{10000, false, 1, 1}, Case{10001, false, 100, 100},
                          Case{10001, true, 1, 44}, Case{5000, true, 1, 1}}) {
        runnerZ = c.z;
        if (c.laidToday) LocalDB::SetlayEtoday();
        ASSERT_EQ(LocalDB::IslayEtoday(), c.laidToday);
        // A weight within a range may differ from one Initialize to the next, so it is worked out
        // 50 times and each result must lie between the bounds.
        for (int i = 0; i < 50; ++i) {
            chooser.Initialize(0);
            EXPECT_GE(special->probability, c.least) << c.z;
            EXPECT_LE(special->probability, c.most) << c.z;
        }
    }
}

TEST_F(ChooserTest, a_piece_into_the_space_run_is_drawn_only_when_the_boss_run_is_open) {
    TrackPiece* normal = Piece(TrackPieceType::Normal);
    TrackPiece* space = Piece(TrackPieceType::Normal);
    // The piece has the ordinary type, letter and window. Only this mark, together with the
    // service's answer at Initialize, can keep it out of the draw.
    space->enterSpace = true;
    chooser.SetSubScene(&sub);
    for (bool open : {true, false}) {
        TrackServices::spaceEntryAllowed = [open] { return open; };
        chooser.Initialize(0);
        EXPECT_EQ(Draws(),
                  open ? (std::set<TrackPiece*>{normal, space}) : (std::set<TrackPiece*>{normal}));
    }
}

}  // namespace

namespace {

// ---------------------------------------------------------------- coin lines

class CoinLineTest : public TrackTest {
protected:
    // No city means no pieces are made, so the coins in these tests come only from the lines the
    // tests build themselves.
    std::vector<const char*> Cities() const override { return {}; }
    void TearDown() override {
        CoinServices::ClearAll();
        TrackTest::TearDown();
    }
    // The line is moved after its tree is activated but before the TrackObject is, because the
    // coins are placed on Activate and have to start from the final position.
    CoinLine* Line(const engine::Json& fields, engine::Vector3 at) {
        engine::Json tree = {
            {"name", "Line"},
            {"components",
             {{{"type", "TrackObject"}}, {{"type", "CoinLine"}, {"fields", fields}}}}};
        engine::GameObject* go = engine::Templates::Build(tree, nullptr, "test line");
        world.ActivateBuiltTree(go);
        go->transform().SetPosition(at);
        return go->GetComponent<CoinLine>();
    }
    std::vector<engine::Vector3> Coins(CoinLine* line) {
        std::vector<Coin*> coins;
        line->gameObject().GetComponentsInChildren<Coin>(coins);
        std::vector<engine::Vector3> at;
        for (Coin* c : coins)
            at.push_back(c->transform().position());
        return at;
    }
    CoinLineManager* Registry() { return CoinLineManager::Instance(); }
};

TEST_F(CoinLineTest, straight_slanted_empty_and_high_lines) {
    struct Case {
        const char* what;
        engine::Json fields;
        float y;
        size_t coins;
        float lastX;  // the last coin's x
        bool registered;
    };
    // Only a line that has coins and lies high is registered: both rows at y 90 are high, but the
    // one without coins must not be listed. Lines with no length given also yield 7 coins, and the
    // slanted ones drift 15 to the side by the last coin, whose z is 1000 + 6 * 15 = 1090.
    const std::vector<Case> cases{
        {"straight", {{"length", 100}}, 5, 7, 0, false},
        {"slanted right",
         {{"IsSlingModeCoinline", true}, {"Isslingmode_right", true}},
         5,
         7,
         15,
         false},
        {"slanted left", {{"IsSlingModeCoinline", true}}, 5, 7, -15, false},
        {"no coins", {{"IsSlingmode_nocoin", true}}, 90, 0, 0, false},
        {"of no length", {{"length", 0}}, 5, 0, 0, false},
        {"top level", {{"length", 100}}, 90, 7, 0, true},
    };
    for (const Case& c : cases) {
        CoinLine* line = Line(c.fields, {0, c.y, 1000});
        line->GetComponent<TrackObject>()->Activate();
        const auto at = Coins(line);
        ASSERT_EQ(at.size(), c.coins) << c.what;
        if (!at.empty()) {
            EXPECT_NEAR(at.back().x, c.lastX, 1e-3) << c.what;
            EXPECT_NEAR(at.back().z, 1090, 1e-3) << c.what;
        }
        // Taken by reference, so the check after Deactivate sees the list as it is then. Counting
        // exactly one entry also catches a line that is registered twice.
        const auto& listed = Registry()->topLevelPlaced;
        EXPECT_EQ(std::count(listed.begin(), listed.end(), line) == 1, c.registered) << c.what;
        line->GetComponent<TrackObject>()->Deactivate();
        EXPECT_EQ(std::count(listed.begin(), listed.end(), line), 0) << c.what;
    }
}

TEST_F(CoinLineTest, a_bounce_pad_line_follows_the_arc_towards_the_landing_lane) {
    CoinServices::boundJump = [](engine::GameObject&) {
        // Arc height 60, distance 200, and 3 for a landing one lane to the right.
        return std::optional<BoundJumpInfo>(BoundJumpInfo{60, 200, 3});  // one lane right
    };
    CoinLine* line = Line({{"IsBoundJumpline", true}}, {0, 0, 500});
    line->GetComponent<TrackObject>()->Activate();
    EXPECT_FLOAT_EQ(line->length, 200);
    EXPECT_FLOAT_EQ(line->InBoundJumpLengthLimit, 140) << "the pad's distance less both margins";
    const auto at = Coins(line);
    // The coins lie at 30, 45 and so on up to 135; the next would be at 150, which is past the
    // limit. Sideways the lane is divided by 9, so the eighth coin has gone 7 / 9 of it, about
    // 15.6 of 20.
    ASSERT_EQ(at.size(), 8u) << "from 30 in, every 15, while below 140";
    const float step = 20.0f / 9;  // one lane over floor(140 / 15) coins
    for (size_t i = 0; i < at.size(); ++i) {
        const float d = 30 + 15.0f * static_cast<float>(i);
        EXPECT_NEAR(at[i].z, 500 + d, 1e-3) << i;
        EXPECT_NEAR(at[i].x, step * static_cast<float>(i), 1e-3) << i;
        // A parabola that is 0 at both ends and 60 in the middle of the distance. The first coin,
        // at 30 of 200, lies at 4 * 0.15 * 0.85 * 60 = 30.6.
        EXPECT_NEAR(at[i].y, 4 * (d / 200) * (1 - d / 200) * 60, 1e-3) << i;
    }
    // Without a pad on the object the line places nothing; a pad of no distance neither (logged).
    CoinServices::boundJump = {};
    CoinLine* bare = Line({{"IsBoundJumpline", true}}, {0, 0, 900});
    bare->GetComponent<TrackObject>()->Activate();
    EXPECT_TRUE(Coins(bare).empty());
    CoinServices::boundJump = [](engine::GameObject&) {
        return std::optional<BoundJumpInfo>(BoundJumpInfo{60, 0, 0});
    };
    CoinLine* flat = Line({{"IsBoundJumpline", true}}, {0, 0, 1300});
    flat->GetComponent<TrackObject>()->Activate();
    EXPECT_TRUE(Coins(flat).empty());
    EXPECT_TRUE(log.Contains("the bounce pad has no distance"));
}

}  // namespace

namespace {

// ---------------------------------------------------------------- collecting a coin

TEST_F(CoinLineTest, a_coin_credits_by_double_coins_trait_height_and_lane) {
    struct Case {
        const char* what;
        bool doubleCoins;
        TraitType trait;
        bool magnet, flypack;
        float runnerY;
        int lane;  // the runner's lane (it starts in the middle)
        int coins, magnetCoins, flyCoins, inAir, withFlypack, left, centre, right;
    };
    // Coins and the trait counters count what is credited, while the air, jet pack and lane
    // counters count pickups. With double coins one pickup therefore gives 2 coins but 1 in its
    // lane. The magnet counter needs both the trait and a running magnet, which is why the plain
    // row, with the magnet on, leaves it at 0.
    const std::vector<Case> cases{
        {"plain", false, TraitType::RunCoinAdd, true, false, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0},
        {"double coins", true, TraitType::RunCoinAdd, false, false, 0, 1, 2, 0, 0, 0, 0, 0, 1, 0},
        {"magnet trait, magnet on", false, TraitType::MagnetCoinAdd, true, false, 0, 0, 1, 1, 0, 0,
         0, 1, 0, 0},
        {"magnet trait, magnet off", false, TraitType::MagnetCoinAdd, false, false, 0, 2, 1, 0, 0,
         0, 0, 0, 0, 1},
        {"high on the jet pack", true, TraitType::FlyCoinAdd, false, true, 30, 2, 2, 0, 2, 1, 1, 0,
         0, 1},
    };
    for (const Case& c : cases) {
        // Fresh statistics for each row, so that the table can hold totals instead of differences.
        GameStats::ResetInstanceForTests();
        GameStats& s = GameStats::Instance();
        PlayerInfo::Instance().hasDoubleCoins(c.doubleCoins);
        CharacterTraitSkillUpgradeInfo trait;
        trait.characterTraitSkill.traitType = c.trait;
        game->selectRunCharacterTriatSkill = trait;
        CoinServices::magnetActive = [&] { return c.magnet; };
        CoinServices::flypackActive = [&] { return c.flypack; };
        // Lanes 0, 1 and 2 lie at x -20, 0 and 20.
        runner->PlaceAt({static_cast<float>(c.lane - 1) * 20, c.runnerY, 0});
        // A length of 10 is less than one spacing and so gives exactly one coin, which the pickup
        // below can address as the first.
        CoinLine* line = Line({{"length", 10}}, {0, 5, 500});
        line->GetComponent<TrackObject>()->Activate();
        std::vector<Coin*> coins;
        line->gameObject().GetComponentsInChildren<Coin>(coins);
        ASSERT_EQ(coins.size(), 1u);
        coins[0]->NotifyPickup();
        EXPECT_EQ(s.coins(), c.coins) << c.what;
        EXPECT_EQ(s.CoinsGetMagnetActive, c.magnetCoins) << c.what;
        EXPECT_EQ(s.CoinsGetFlyActive, c.flyCoins) << c.what;
        EXPECT_EQ(s.coinsInAir(), c.inAir) << c.what;
        EXPECT_EQ(s.coinsWithFlypack(), c.withFlypack) << c.what;
        EXPECT_EQ(s.coinsCollectedOnLeftTrack(), c.left) << c.what;
        EXPECT_EQ(s.coinsCollectedOnCenterTrack(), c.centre) << c.what;
        EXPECT_EQ(s.coinsCollectedOnRightTrack(), c.right) << c.what;
    }
    PlayerInfo::Instance().hasDoubleCoins(false);
}

TEST_F(CoinLineTest, the_double_coin_look_follows_the_power_up_while_the_coin_waits) {
    CoinLine* line = Line({{"length", 10}}, {0, 5, 500});
    line->GetComponent<TrackObject>()->Activate();
    std::vector<Coin*> coins;
    line->gameObject().GetComponentsInChildren<Coin>(coins);
    ASSERT_EQ(coins.size(), 1u);
    Coin* coin = coins[0];
    engine::MeshRenderer* plain = coin->meshRenderer.Get();
    ASSERT_NE(plain, nullptr);
    ASSERT_FALSE(coin->doubleCoinRender.empty());
    engine::MeshRenderer* doubled = coin->doubleCoinRender[0].Get();
    EXPECT_TRUE(plain->enabled());
    EXPECT_FALSE(doubled->enabled());
    PlayerInfo::Instance().hasDoubleCoins(true);
    // Changing the player's property does not by itself tell the coins already lying on the track;
    // this message does. The property is set first, so a coin that reads it on the message finds
    // the new value.
    MsgFacade::sendTrackObjMsg(MsgType::DoubleCoinStart);
    EXPECT_FALSE(plain->enabled());
    EXPECT_TRUE(doubled->enabled());
    coin->NotifyPickup();  // collected: no longer on the bus, its looks off
    PlayerInfo::Instance().hasDoubleCoins(false);
    // A coin still listening would turn its plain look back on at this message. Both looks staying
    // off shows that the pickup took it off the bus.
    MsgFacade::sendTrackObjMsg(MsgType::DoubleCoinEnd);
    EXPECT_FALSE(plain->enabled());
    EXPECT_FALSE(doubled->enabled());
}

}  // namespace

namespace {

// The clearing key is a development shortcut: with the debug overlay only.
TEST_F(StationTrackTest, the_clearing_key_works_only_with_the_debug_overlay) {
    for (bool overlay : {false, true}) {
        engine::Settings::Set("debugOverlay", overlay);
        controller->Restart();
        controller->LayTrackPieces(0);
        Frames(1);
        // The key is pressed for one frame and released for the next, so the round with the
        // overlay sees a new press and not one held over from the round before.
        engine::Input::QueueKey(engine::KeyCode::Q, true);
        Frames(1);
        engine::Input::QueueKey(engine::KeyCode::Q, false);
        Frames(1);
        int hidden = 0, ahead = 0;
        for (const TrackPiece* p : controller->activePieces())
            for (const TrackObstacle* o : p->obstacles()) {
                // Clearing reaches only as far as clearKeyDistance from the start, judged by the
                // near edge, so obstacles beginning beyond it say nothing about the key. The check
                // that some were ahead keeps the test from passing on an empty stretch.
                if (o->NearZ() >= controller->clearKeyDistance) continue;
                ++ahead;
                hidden += o->transform().position().y < -1000;
            }
        ASSERT_GT(ahead, 0);
        EXPECT_EQ(hidden, overlay ? ahead : 0) << (overlay ? "with" : "without") << " the overlay";
    }
    engine::Settings::Set("debugOverlay", false);
}

}  // namespace

namespace {

// A city change overdue by the interval rules is laid at once, except in the player's first
// run, where it is offered among the ordinary pieces but not forced (a first run that outlasts
// the interval still reaches the next city).
TEST_F(TrackTest, an_overdue_city_change_is_forced_except_in_the_first_run) {
    for (int r : {5, 0}) {
        runs = r;
        controller->SetStartCityByName("Station");
        controller->Restart();
        controller->LayTrackPieces(0);
        // The laid end is moved by hand to 20000, while the last city change, portal and jet pack
        // pickup are put at 0 below. All the intervals are thus long exceeded without a run of
        // that length.
        controller->trackPieceZ = 20000;
        controller->ChangeSubscene(1);  // the sub-scene that may end the city
        ASSERT_TRUE(controller->chooser().subScene()->allowCityEnd);
        controller->chooser().subScene()->LastZ(300);
        controller->lastCityZ = controller->lastPortalZ = controller->lastFlypackSpawnZ = 0;
        // The track must reach 700 beyond the given z, here 19301 + 700 = 20001, and it ends at
        // 20000. One more piece is therefore enough, and lastpiece is the outcome of that single
        // choice.
        controller->LayTrackPieces(20000 - 700 + 1);  // one piece
        ASSERT_NE(controller->lastpiece, nullptr);
        int cityChanges = 0;
        for (const TrackPiece* p : controller->chooser().candidates())
            cityChanges += p->trackPieceType == TrackPieceType::CityTransition;
        EXPECT_GT(cityChanges, 0) << r << " runs before: the change is offered";
        // In the first run the change is only one of several candidates, so what was laid is up to
        // chance and only the offer can be checked.
        if (r > 0) {
            EXPECT_EQ(controller->lastpiece->trackPieceType, TrackPieceType::CityTransition);
        }
    }
}

}  // namespace
