// Power-up pickups on the laid track: a spawn point shows one pickup fetched from the effect
// cache, the runner's trigger collects it once, recycling the piece returns it, and a long run
// keeps the pickup pools from growing.
#include <string>
#include <vector>

#include "character/CharacterFixture.h"
#include "core/GameLogic.h"
#include "core/ReleaseManager.h"
#include "engine/Settings.h"
#include "engine/Template.h"
#include "powerups/PowerupsFixture.h"
#include "powerups/pickups/GetPoolEntity.h"
#include "run/SpawnUpgradeManager.h"
#include "run/objects/Coin.h"
#include "run/track/SpawnUpgradePoint.h"
#include "run/track/TrackController.h"
#include "run/track/TrackPiece.h"

namespace {

const std::vector<std::string>& PickupPaths() {
    static const std::vector<std::string> paths = {GameNode::Pickup_doubleScoreMultiplier(),
                                                   GameNode::Pickup_flypack(),
                                                   GameNode::Pickup_superShoes(),
                                                   GameNode::Pickup_magnetBooster(),
                                                   GameNode::Pickup_Chest(),
                                                   GameNode::Pickup_gem(),
                                                   GameNode::Pickup_CardBag(),
                                                   GameNode::Pickup_doubleCoin()};
    return paths;
}

// The visible power-up pickups under an object (the ingredient basket has its own places).
std::vector<TrackPickup*> Shown(engine::GameObject& root) {
    std::vector<TrackPickup*> all, shown;
    root.GetComponentsInChildren<TrackPickup>(all, false);
    for (TrackPickup* p : all)
        if (p->Visible() && p->canPickup && p->PickupName() != "basket") shown.push_back(p);
    return shown;
}

size_t IdlePickups() {
    size_t n = 0;
    for (const std::string& p : PickupPaths())
        n += GameLogic::Release()->Effect().IdleCount(p);
    return n;
}

// The power-ups' run scene with the main city's track and the effect cache.
class TrackPickupsTest : public poweruptest::PowerupsTest {
protected:
    void SetUp() override {
        SpawnUpgradeManager::ResetInstance();
        powerups::RegisterPowerupsComponents();  // the cache's templates name the pickups
        PowerupsTest::SetUp();
        SpawnUpgradeManager& spawns = SpawnUpgradeManager::Instance();
        // No upgrade table here: every kind weighs 1, so a draw of 0 takes the first kind.
        for (int k = 1; k <= 8; ++k)
            spawns.SetBaseWeight(static_cast<propTypePickUp>(k), 1);
        spawns.Restart();
        spawns.randomGen = [this](int) {
            ++draws;
            return 0;
        };
    }
    void TearDown() override {
        SpawnUpgradeManager::ResetInstance();
        TrackServices::ClearAll();
        PowerupsTest::TearDown();
    }
    void BuildScene() override {
        PowerupsTest::BuildScene();
        world.CreateObject("ReleaseManager")->AddComponent<ReleaseManager>();
        controller = world.CreateObject("TrackController")->AddComponent<TrackController>();
        controller->tutorialCompleted = [] { return true; };
        controller->numberOfRuns = [] { return 3; };
        TrackServices::playerLevel = [] { return 0; };
        world.CreateObject("CoinPool")->AddComponent<CoinPool>();
        world.CreateObject("CoinLineManager")->AddComponent<CoinLineManager>();
        engine::Json tree = {
            {"name", "TrackStation"},
            {"components", {{{"type", "Track"}, {"fields", {{"cityName", "Station"}}}}}}};
        world.ActivateBuiltTree(engine::Templates::Build(tree, nullptr, "test track"));
    }
    engine::GameObject* Make(const std::string& path, float z) {
        engine::GameObject* o = engine::Instantiate(path);
        EXPECT_NE(o, nullptr) << path;
        o->transform().SetPosition({0, 0, z});
        return o;
    }

    TrackController* controller = nullptr;
    int draws = 0;
};

TEST_F(TrackPickupsTest, a_laid_piece_shows_one_pickup_and_recycling_returns_it) {
    engine::GameObject* go = Make("Track/Pieces/Easy01", 50000);
    TrackPiece* piece = go->GetComponent<TrackPiece>();
    ASSERT_NE(piece, nullptr);
    ASSERT_FALSE(piece->objects.empty());
    EXPECT_NE(piece->objects.back()->GetComponent<SpawnUpgradePoint>(), nullptr)
        << "the spawn point chooses after the piece's other objects";
    for (int laying = 0; laying < 2; ++laying) {
        for (auto& o : piece->objects)
            o->Activate();
        const std::vector<TrackPickup*> shown = Shown(*go);
        ASSERT_EQ(shown.size(), 1u) << "laying " << laying;
        // The draw of 0 takes the first kind of the draw order.
        EXPECT_EQ(shown[0]->PickupName(), "doubleScore");
        const size_t idle = IdlePickups() + 1;  // once the shown one is back
        piece->Deactivate();
        EXPECT_TRUE(Shown(*go).empty());
        EXPECT_EQ(IdlePickups(), idle) << "the pickup went back to its pool";
        SpawnUpgradeManager::Instance().Restart();  // the spacing lets the next laying draw
    }
    EXPECT_EQ(draws, 2);
}

TEST_F(TrackPickupsTest, a_spawn_point_shows_the_kind_it_forces_and_nothing_within_the_spacing) {
    struct Case {
        propTypePickUp forced;
        float z;
        const char* shown;  // nullptr: nothing
    };
    const Case cases[] = {
        {propTypePickUp::superShoes, 100, "superShoes"},
        {propTypePickUp::magnetBooster, 100, "coinMagnet"},
        {propTypePickUp::doubleCoin, 100, "doubleCoins"},
        {propTypePickUp::flypackPickup, 100, "flypack"},
        {propTypePickUp::gem, 100, "gem"},
        {propTypePickUp::mysteryBox, 100, "chest"},
        {propTypePickUp::cardBag, 100, "cardBag"},
        {propTypePickUp::None, 100, nullptr},  // the first 250 meters have no random pickup
        {propTypePickUp::None, 40000, "doubleScore"},
    };
    for (const Case& c : cases) {
        SpawnUpgradeManager::Instance().Restart();
        engine::GameObject* go = Make("Track/Pickups/PowerupSpawn", c.z);
        auto* spawn = go->GetComponent<SpawnUpgradePoint>();
        ASSERT_NE(spawn, nullptr);
        spawn->OnlyType = c.forced;
        TrackObject* t = go->GetComponent<TrackObject>();
        t->Activate();
        const std::vector<TrackPickup*> shown = Shown(*go);
        if (c.shown == nullptr) {
            EXPECT_TRUE(shown.empty()) << c.z;
        } else {
            ASSERT_EQ(shown.size(), 1u) << c.shown;
            EXPECT_EQ(shown[0]->PickupName(), c.shown);
        }
        t->Deactivate();
        EXPECT_TRUE(Shown(*go).empty());
        engine::Destroy(go);
    }
    EXPECT_EQ(controller->lastFlypackSpawnZ, 100) << "a placed jet pack is told to the track";
}

TEST_F(TrackPickupsTest, a_long_run_shows_pickups_and_the_pickup_pools_stop_growing) {
    ToRunning();
    EffectManager& cache = GameLogic::Release()->Effect();
    const auto poolSize = [&] {
        return cache.HandedOutCount() + IdlePickups() + cache.IdleCount(GameNode::Pickup_Coin());
    };
    constexpr double kStep = 1.0 / 15;
    constexpr int kPerMinute = 60 * 15;
    // The pools reach their size once the level speed has laid the largest coin patterns (rows,
    // rings and bags at full speed, about five minutes in); after that they stop growing.
    Frames(6 * kPerMinute, kStep);
    const size_t atSix = poolSize();
    const int drawsAtSix = draws;
    Frames(6 * kPerMinute, kStep);
    EXPECT_GT(drawsAtSix, 0) << "no pickup was placed";
    EXPECT_GT(draws, drawsAtSix);
    EXPECT_LE(poolSize(), atSix + 20) << "the pools keep growing";
}

TEST_F(TrackPickupsTest, a_jet_pack_lays_its_flight_pieces_on_the_track_and_lands_on_its_landing) {
    powerups::RegisterPowerupsComponents();  // the game's hooks, which the run's set-up emptied
    ToRunning();
    Frames(60);
    const auto count = [&](TrackPieceType type) {
        int n = 0;
        for (TrackPiece* p : controller->activePieces())
            if (p->trackPieceType == type) ++n;
        return n;
    };
    ASSERT_EQ(count(TrackPieceType::Jetpack), 0);
    auto* pickup = PlacePickup<FlypackPickup>();
    pickup->NotifyPickup(particles);
    Frames(1);
    EXPECT_GT(count(TrackPieceType::Jetpack), 0) << "the flight's pieces are laid ahead";
    EXPECT_EQ(count(TrackPieceType::Jetpacklanding), 1);
    Frames(20 * 60);
    EXPECT_EQ(game->CurrentState(), running);
    EXPECT_EQ(runner->RunnerTransform().position().y, 0);
}

// The real runner's trigger capsule running into a pickup on the track.
class TrackPickupContactTest : public runtest::CharacterTest {
protected:
    void SetUp() override {
        SpawnUpgradeManager::ResetInstance();
        powerups::RegisterPowerupsComponents();
        CharacterTest::SetUp();
        powerups::RegisterPowerupsComponents();  // the hooks the run's set-up emptied
        TrackPickup::OnCollected.AddKeyed(
            this, [this](TrackPickup& p) { collected.emplace_back(p.PickupName()); });
    }
    void TearDown() override {
        TrackPickup::OnCollected.RemoveKey(this);
        SpawnUpgradeManager::ResetInstance();
        CharacterTest::TearDown();
    }
    void BuildScene() override {
        CharacterTest::BuildScene();
        world.CreateObject("ReleaseManager")->AddComponent<ReleaseManager>();
        world.Find("Character")->AddComponent<PickupParticles>();
    }
    std::vector<std::string> collected;
};

TEST_F(TrackPickupContactTest, the_runners_trigger_collects_a_track_pickup_once) {
    ToRunning();
    Frames(30);
    engine::GameObject* go = engine::Instantiate("Track/Pickups/PowerupSpawn");
    ASSERT_NE(go, nullptr);
    const engine::Vector3 at = body->transform().position();
    go->transform().SetPosition({at.x, 0, at.z + 30});
    go->GetComponent<SpawnUpgradePoint>()->OnlyType = propTypePickUp::superShoes;
    TrackObject* t = go->GetComponent<TrackObject>();
    t->Activate();
    ASSERT_EQ(Shown(*go).size(), 1u);
    const size_t idle = IdlePickups() + 1;  // once the shown one is back
    Frames(60);
    EXPECT_EQ(collected, std::vector<std::string>{"superShoes"});
    EXPECT_TRUE(Shown(*go).empty());
    EXPECT_EQ(IdlePickups(), idle) << "collected: back in its pool";
    EXPECT_EQ(GameStats::Instance().superShoesPickups(), 1);
    t->Deactivate();  // the piece recycled after the pickup returned itself
    EXPECT_EQ(IdlePickups(), idle) << "not cached a second time";
}

}  // namespace
