#include "core/EffectManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "CoreWorldFixture.h"
#include "core/GameLogic.h"
#include "core/IPickup.h"
#include "core/ReleaseManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Files.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/TempFolder.h"
#include "engine/World.h"

namespace {

// Where Get leaves an object, whether it was just cloned or taken from the queue. The caller has
// to move it to where it should be seen.
const engine::Vector3 kParked{10000, 0, 0};

// The effect cache over two small templates: a pickup and a plain effect.
class EffectManagerTest : public coretest::CoreWorldTest {
protected:
    void SetUp() override {
        CoreWorldTest::SetUp();
        std::filesystem::create_directories(folder / "FX");
        ASSERT_TRUE(engine::Files::WriteText(
            folder / "FX/Spark.json", R"({"name": "Spark", "components": [{"type": "IPickup"}]})"));
        ASSERT_TRUE(engine::Files::WriteText(folder / "FX/Plain.json", R"({"name": "Plain"})"));
        // Resource paths are relative to this root and carry no extension, so "FX/Spark" finds
        // FX/Spark.json.
        engine::Resources::SetRoot(folder.Path());
    }

    // Declared before the cache, so the folder is destroyed after it.
    engine::testing::TempFolder folder;
    // A cache on its own, which GameLogic does not know about.
    EffectManager cache;
};

TEST_F(EffectManagerTest, AnEmptyQueueClonesTheTemplateNamedByItsPathAndCachingQueuesIt) {
    engine::GameObject* o = cache.Get("FX/Spark");
    ASSERT_NE(o, nullptr);
    // The clone is named after the path, not after the "Spark" inside the template. Cache picks
    // the queue by this name, so it is what leads the object back.
    EXPECT_EQ(o->name(), "FX/Spark");
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(o->transform().position(), kParked);
    EXPECT_EQ(o->transform().parent(), GameNode::m_PoolParentP());
    EXPECT_EQ(cache.HandedOutCount(), 1u);

    // With false the object belongs under the pool parent; with true it keeps the parent it has.
    cache.Cache(o, false);
    EXPECT_EQ(cache.IdleCount("FX/Spark"), 1u);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(cache.HandedOutCount(), 0u);

    EXPECT_EQ(cache.Get("FX/Spark"), o);  // reused, not cloned
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(o->transform().position(), kParked);
}

// b is cached before a, so b comes out first although it was made second.
TEST_F(EffectManagerTest, IdleObjectsComeBackOldestFirst) {
    engine::GameObject* a = cache.Get("FX/Spark");
    engine::GameObject* b = cache.Get("FX/Spark");
    cache.Cache(b, false);
    cache.Cache(a, false);
    EXPECT_EQ(cache.Get("FX/Spark"), b);
    EXPECT_EQ(cache.Get("FX/Spark"), a);
}

TEST_F(EffectManagerTest, CachingAnObjectTwiceQueuesItOnce) {
    engine::GameObject* o = cache.Get("FX/Spark");
    cache.Cache(o, false);
    cache.Cache(o, false);
    EXPECT_EQ(cache.IdleCount("FX/Spark"), 1u);
    EXPECT_EQ(cache.Get("FX/Spark"), o);
    // The one queued entry was taken by the line above, so this call has to clone. A duplicate
    // entry would have handed the same object to two users.
    EXPECT_NE(cache.Get("FX/Spark"), o);
}

// perCount limits the idle objects of one name, not those handed out. With a limit of 999 the loop
// takes 1000, all clones because nothing is returned in between. Caching then queues 999, and the
// last one is destroyed.
TEST_F(EffectManagerTest, PastTheIdleLimitOfANameAFurtherObjectIsDestroyed) {
    const int limit = cache.perCount;
    ASSERT_EQ(limit, 999);
    std::vector<engine::GameObject*> burst;
    for (int i = 0; i <= limit; ++i)
        burst.push_back(cache.Get("FX/Plain"));
    for (engine::GameObject* o : burst)
        cache.Cache(o, false);
    EXPECT_EQ(cache.IdleCount("FX/Plain"), static_cast<size_t>(limit));

    // The references are taken before the frame in which the destroyed object goes, because
    // afterwards the raw pointer could no longer be examined.
    engine::Ref<engine::GameObject> last(burst.back());
    engine::Ref<engine::GameObject> first(burst.front());
    Frames(1);
    EXPECT_FALSE(last);
    EXPECT_TRUE(first);
}

// With a limit of 0 the first object is still kept, since it opens the queue without a check. The
// second finds one idle object, which is already past the limit, and is destroyed.
TEST_F(EffectManagerTest, TheFirstObjectOfANameOpensItsQueueWhateverTheLimit) {
    cache.perCount = 0;
    engine::GameObject* a = cache.Get("FX/Plain");
    engine::GameObject* b = cache.Get("FX/Plain");
    cache.Cache(a, false);
    cache.Cache(b, false);
    EXPECT_EQ(cache.IdleCount("FX/Plain"), 1u);
    engine::Ref<engine::GameObject> second(b);
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(cache.Get("FX/Plain"), a);
}

// The failure is remembered: the first Get logs at least one error, and the second gives null
// again without adding to the log.
TEST_F(EffectManagerTest, AMissingTemplateGivesNullAndIsLookedUpOnlyOnce) {
    EXPECT_EQ(cache.Get("FX/Nothing"), nullptr);
    size_t errors = log.Count(engine::LogLevel::Error);
    EXPECT_GE(errors, 1u);
    EXPECT_EQ(cache.Get("FX/Nothing"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), errors);
    EXPECT_EQ(cache.GetClone("FX/Nothing"), nullptr);
}

TEST_F(EffectManagerTest, IdleObjectsDestroyedByOthersAreSkipped) {
    engine::GameObject* a = cache.Get("FX/Spark");
    engine::GameObject* b = cache.Get("FX/Spark");
    cache.Cache(a, false);
    cache.Cache(b, false);
    // a is at the head of the queue, so the next Get has to pass over a dead entry to reach b.
    engine::Destroy(a);
    Frames(1);
    EXPECT_EQ(cache.Get("FX/Spark"), b);

    engine::Destroy(b);  // destroying, not yet gone: no longer handed out either
    cache.Cache(b, false);
    // No frame has run since Destroy, so b still occupies its memory and comparing the addresses
    // means something. Had it been freed, a new clone could have landed in the same place.
    engine::GameObject* fresh = cache.Get("FX/Spark");
    EXPECT_NE(fresh, b);
    EXPECT_NE(fresh, nullptr);
}

TEST_F(EffectManagerTest, CachingNothingOrADestroyedObjectDoesNothing) {
    cache.Cache(nullptr, false);
    engine::GameObject* o = cache.Get("FX/Spark");
    engine::Destroy(o);
    // No frame separates this from Destroy, so the cache meets an object that still exists but is
    // already marked as going.
    cache.Cache(o, false);
    EXPECT_EQ(cache.IdleCount("FX/Spark"), 0u);
}

TEST_F(EffectManagerTest, UIObjectsKeepTheirParent) {
    engine::GameObject* panel = world.CreateObject("Panel");
    engine::GameObject* o = cache.Get("FX/Spark");
    o->transform().SetParent(&panel->transform());
    cache.Cache(o, true);
    EXPECT_EQ(o->transform().parent(), &panel->transform());
    // The queue holds only o, so this Get returns o itself, and caching it with false brings it
    // back under the pool parent.
    cache.Cache(cache.Get("FX/Spark"), false);
    EXPECT_EQ(o->transform().parent(), GameNode::m_PoolParentP());
}

// CacheAll leaves the queuing to each pickup, which returns itself. An effect without a pickup
// component is dropped from the handed-out list too, but stays active and is not queued.
TEST_F(EffectManagerTest, CacheAllBringsBackEveryHandedOutPickup) {
    // The pickups return through GameLogic, so this is the registered cache.
    engine::GameObject* host = world.CreateObject("Release");
    // Adding the component makes this manager the one GameLogic finds, so the pickups return to
    // the same cache they were taken from.
    EffectManager& registered = host->AddComponent<ReleaseManager>()->Effect();
    std::vector<engine::GameObject*> pickups;
    for (int i = 0; i < 3; ++i)
        pickups.push_back(registered.Get("FX/Spark"));
    engine::GameObject* plain = registered.Get("FX/Plain");  // no pickup: nothing to call
    EXPECT_EQ(registered.HandedOutCount(), 3u);

    registered.CacheAll();
    EXPECT_EQ(registered.HandedOutCount(), 0u);
    EXPECT_EQ(registered.IdleCount("FX/Spark"), 3u);
    for (engine::GameObject* o : pickups)
        EXPECT_FALSE(o->activeSelf());
    EXPECT_TRUE(plain->activeSelf());
}

TEST_F(EffectManagerTest, CacheAllSkipsPickupsDestroyedWhileHandedOut) {
    engine::GameObject* host = world.CreateObject("Release");
    EffectManager& registered = host->AddComponent<ReleaseManager>()->Effect();
    engine::GameObject* gone = registered.Get("FX/Spark");
    engine::GameObject* kept = registered.Get("FX/Spark");
    engine::Destroy(gone);
    // Lets the destruction finish, so CacheAll meets an entry whose object is really gone, not
    // just marked.
    Frames(1);

    registered.CacheAll();
    EXPECT_EQ(registered.HandedOutCount(), 0u);
    EXPECT_EQ(registered.IdleCount("FX/Spark"), 1u);
    EXPECT_FALSE(kept->activeSelf());
}

// Mixes clones, reuse and partial returns to show that the handed-out count never drifts. The
// first round takes 10 and returns 7; each later round starts with 3, takes 10 more and again
// returns all but 3.
TEST_F(EffectManagerTest, ManyCyclesKeepTheHandedOutListExact) {
    engine::GameObject* host = world.CreateObject("Release");
    EffectManager& registered = host->AddComponent<ReleaseManager>()->Effect();
    std::vector<engine::GameObject*> out;
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 10; ++i)
            out.push_back(registered.Get("FX/Spark"));
        // Written as i + 3 < size because the size is unsigned and size - 3 would wrap round for a
        // shorter list. The last three taken stay out, and the erase below drops the others from
        // the local list.
        for (size_t i = 0; i + 3 < out.size(); ++i)
            registered.Cache(out[i], false);
        out.erase(out.begin(), out.end() - 3);
        EXPECT_EQ(registered.HandedOutCount(), out.size());
    }
    registered.CacheAll();
    EXPECT_EQ(registered.HandedOutCount(), 0u);
    for (engine::GameObject* o : out)
        EXPECT_FALSE(o->activeSelf());
}

// Only one of the two is idle. The other goes as well because Get put it under the pool parent, so
// a handed-out object left there does not survive Release.
TEST_F(EffectManagerTest, ReleaseDestroysIdleObjectsAndThePoolParentsChildren) {
    engine::Ref<engine::GameObject> idle(cache.Get("FX/Spark"));
    engine::Ref<engine::GameObject> out(cache.Get("FX/Spark"));
    cache.Cache(idle.Get(), false);
    cache.Release();
    Frames(1);
    EXPECT_FALSE(idle);
    EXPECT_FALSE(out);  // a child of the pool parent too
    EXPECT_EQ(cache.IdleCount("FX/Spark"), 0u);
}

TEST_F(EffectManagerTest, ThePoolParentIsMadeAgainOnceDestroyed) {
    engine::Transform* parent = GameNode::m_PoolParentP();
    EXPECT_EQ(parent->gameObject().name(), "PoolParent");
    EXPECT_EQ(GameNode::m_PoolParentP(), parent);
    engine::Destroy(&parent->gameObject());
    Frames(1);
    engine::Transform* again = GameNode::m_PoolParentP();
    // The new parent is judged by its state and name, not by comparing it with the old pointer,
    // since a new object may reuse a freed address.
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsDestroying());
    EXPECT_EQ(again->gameObject().name(), "PoolParent");
}

// ---- GameLogic and ReleaseManager ----

// The real coin template carries the run's coin components, which the core library does not
// know: stand-ins with the same names and fields let the core build it.
class CoinStandIn : public IPickup {
public:
    // The strings are the field names used in the template, each paired with the member that
    // receives its value.
    static void Reflect(engine::FieldList<CoinStandIn>& f) {
        f("meshRenderer", &CoinStandIn::meshRenderer)("doubleCoinRender",
                                                      &CoinStandIn::doubleCoinRender);
    }
    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::vector<engine::Ref<engine::MeshRenderer>> doubleCoinRender;
};
// The other pickups' templates name the particles they play while on show.
class PickupStandIn : public IPickup {
public:
    static void Reflect(engine::FieldList<PickupStandIn>& f) {
        f("particles", &PickupStandIn::particles)("particle", &PickupStandIn::particle);
    }
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    engine::Ref<engine::ParticleSystem> particle;
};
// The pickups' turning and the chest's glow, with their template fields.
class PickupRotateStandIn : public engine::Component {
public:
    static void Reflect(engine::FieldList<PickupRotateStandIn>& f) {
        f("target", &PickupRotateStandIn::target)("speed", &PickupRotateStandIn::speed)(
            "rotatePhase", &PickupRotateStandIn::rotatePhase);
    }
    engine::Ref<engine::Transform> target;
    float speed = 0, rotatePhase = 0;
};
class SuperChestEffectStandIn : public engine::Component {
public:
    static void Reflect(engine::FieldList<SuperChestEffectStandIn>& f) {
        f("particleSystems", &SuperChestEffectStandIn::particleSystems)(
            "glowRenderers", &SuperChestEffectStandIn::glowRenderers)(
            "fadeSpeed", &SuperChestEffectStandIn::fadeSpeed);
    }
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    std::vector<engine::Ref<engine::MeshRenderer>> glowRenderers;
    float fadeSpeed = 0;
};
// Has no fields to fill; the type is needed only so that its name can be registered.
class TrackObjectStandIn : public engine::Component {
public:
    static void Reflect(engine::FieldList<TrackObjectStandIn>&) {}
};

class GameLogicTest : public coretest::CoreWorldTest {
protected:
    void SetUp() override {
        CoreWorldTest::SetUp();
        engine::Resources::SetRoot(RepoResources());
        // SetUp runs before each test while the registry is reached through static functions, so a
        // name is registered only if Find does not know it yet.
        if (!engine::ComponentRegistry::Find("Coin"))
            engine::ComponentRegistry::Register<CoinStandIn>("Coin");
        if (!engine::ComponentRegistry::Find("TrackObject"))
            engine::ComponentRegistry::Register<TrackObjectStandIn>("TrackObject");
    }
};

// Without a manager there is no queue to return to, so EffectCache destroys the object instead,
// and a null object is passed over. Taking an effect gives null, which callers have to expect.
TEST_F(GameLogicTest, WithoutAReleaseManagerTakingGivesNullAndCachingDestroys) {
    GameLogic::SetRelease(nullptr);
    EXPECT_EQ(GameLogic::Release(), nullptr);
    EXPECT_EQ(GameLogic::EffectGet(GameNode::Pickup_Coin()), nullptr);

    engine::GameObject* o = world.CreateObject("Loose");
    engine::Ref<engine::GameObject> ref(o);
    GameLogic::EffectCache(o, false);
    GameLogic::EffectCache(nullptr, false);
    Frames(1);
    EXPECT_FALSE(ref);
}

// Nobody clears the registration here: only the host is destroyed. Release() has to notice that
// its manager is gone and must not return a stale pointer.
TEST_F(GameLogicTest, AReleaseManagerThatIsGoneCountsAsNone) {
    engine::GameObject* host = world.CreateObject("Release");
    host->AddComponent<ReleaseManager>();
    ASSERT_NE(GameLogic::Release(), nullptr);
    engine::Destroy(host);
    Frames(1);
    EXPECT_EQ(GameLogic::Release(), nullptr);
    EXPECT_EQ(GameLogic::EffectGet(GameNode::Pickup_Coin()), nullptr);
}

TEST_F(GameLogicTest, TheSceneCreatesTheFirstRunsPickupsAndCacheAllParksThemAll) {
    struct Expected {
        std::string path;
        size_t count;
    };
    // How many of each pickup the manager makes at the start. The counts add up to 73, the number
    // handed out below before CacheAll parks them.
    const std::vector<Expected> expected = {
        {GameNode::Pickup_CardBag(), 5},       {GameNode::Pickup_Chest(), 1},
        {GameNode::Pickup_doubleCoin(), 2},    {GameNode::Pickup_doubleScoreMultiplier(), 2},
        {GameNode::Pickup_flypack(), 2},       {GameNode::Pickup_gem(), 2},
        {GameNode::Pickup_magnetBooster(), 2}, {GameNode::Pickup_superShoes(), 2},
        {GameNode::Pickup_Basket_effect(), 5}, {GameNode::Pickup_Coin(), 50},
    };
    // The pickup templates name their behaviours, which belong to a layer above this one:
    // stand-ins with their template fields take their place here.
    for (const char* name :
         {"CarBagPikckup", "ChestPickup", "DoubleCoinPickup", "DoubleScoreMultiplierPickup",
          "FlypackPickup", "GemPickup", "CoinMagnetPickup", "SuperShoesPickup", "FoodBasketPickUp"})
        engine::ComponentRegistry::Register<PickupStandIn>(name);
    engine::ComponentRegistry::Register<PickupRotateStandIn>("PickupRotate");
    engine::ComponentRegistry::Register<SuperChestEffectStandIn>("SuperChestEffect");
    engine::GameObject* host = world.CreateObject("Release");
    ReleaseManager* release = host->AddComponent<ReleaseManager>();
    EXPECT_EQ(GameLogic::Release(), release);
    EXPECT_EQ(release->Effect().HandedOutCount(), 73u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    release->Effect().CacheAll();
    for (const Expected& e : expected)
        EXPECT_EQ(release->Effect().IdleCount(e.path), e.count) << e.path;

    // The first run takes its coins without making a single object.
    size_t objects = world.ObjectCount();
    // Exactly the 50 parked coins are taken, so the object count must not change. One more would
    // need a clone.
    for (int i = 0; i < 50; ++i) {
        engine::GameObject* coin = GameLogic::EffectGet(GameNode::Pickup_Coin());
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->name(), GameNode::Pickup_Coin());
    }
    EXPECT_EQ(world.ObjectCount(), objects);
}

TEST_F(GameLogicTest, PickupPathsAreTheFolderSettingFollowedByTheTemplateName) {
    EXPECT_EQ(GameNode::Pickup_Coin(), "Prefabs/RandomPickup/Prop_Coin");
    EXPECT_EQ(GameNode::Pickup_flypack(), "Prefabs/RandomPickup/flypack pickup");
    engine::Settings::Set("pickupFolder", "Other/");
    // The folder is read when the path is asked for, so a changed setting shows at once.
    EXPECT_EQ(GameNode::Pickup_CardBag(), "Other/Coin_bag");
    // Puts the folder back, because Set is static and the value does not belong to this fixture.
    engine::Settings::Set("pickupFolder", "Prefabs/RandomPickup/");
}

TEST_F(GameLogicTest, ReleaseAndGameCacheSetTheTimeScaleBackToOne) {
    engine::GameObject* host = world.CreateObject("Release");
    ReleaseManager* release = host->AddComponent<ReleaseManager>();
    world.SetTimeScale(0);
    release->Release();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Moved away from 1 again, so that GameCache is tested by itself and cannot pass on what
    // Release did.
    world.SetTimeScale(0.5f);
    release->GameCache();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameLogicTest, RandomNumbersStayInTheirRanges) {
    // A fixed seed makes the 200 draws repeatable, so the checks that both 3 and 5 turn up do not
    // depend on luck.
    engine::Random::SetSeed(7);
    bool sawMin = false, sawMaxLessOne = false;
    for (int i = 0; i < 200; ++i) {
        // The integer form leaves out its upper bound and can give 3, 4 or 5. The float form below
        // may also return its upper bound.
        int v = GameLogic::Random(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
        sawMin |= v == 3;
        sawMaxLessOne |= v == 5;
        float f = GameLogic::Random(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMaxLessOne);
    // The 64-bit form narrows its bounds to 32 bits (deliberately): 2^32 + 7 reads as 7.
    const int64_t high = (int64_t{1} << 32) + 7;
    // The bounds narrow to 7 and 8, and with the upper one left out only 7 can be drawn.
    EXPECT_EQ(GameLogic::Random(high, high + 1), 7);
}

// A key stands for a path and shares the queue of that path, so objects move freely between the
// two ways of asking. Making a key clones nothing. It still works once its queues are gone, and
// with a cache that did not make it.
TEST_F(EffectManagerTest, AKeyTakesLikeItsPathAndOutlivesARelease) {
    EffectKey spark = cache.Key("FX/Spark");
    EXPECT_EQ(spark.path(), "FX/Spark");
    EXPECT_EQ(cache.IdleCount("FX/Spark"), 0u);
    engine::GameObject* o = cache.Get(spark);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name(), "FX/Spark");
    EXPECT_EQ(cache.HandedOutCount(), 1u);
    cache.Cache(o, false);
    EXPECT_EQ(cache.IdleCount("FX/Spark"), 1u);
    EXPECT_EQ(cache.Get(spark), o);

    cache.Release();
    Frames(1);
    engine::GameObject* fresh = cache.Get(spark);  // the queues went: looked up by its path
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->name(), "FX/Spark");
    EffectManager other;
    EXPECT_NE(other.Get(spark), nullptr) << "another cache takes it by its path";
    EXPECT_EQ(cache.Get(EffectKey()), nullptr) << "an empty key names no template";
}

// The queue is chosen by the name the object has when it is cached, not by the key or path it was
// taken with. Renaming an object therefore moves it to another pool.
TEST_F(EffectManagerTest, ARenamedObjectIsCachedUnderItsNewName) {
    engine::GameObject* o = cache.Get(cache.Key("FX/Spark"));
    ASSERT_NE(o, nullptr);
    o->SetName("FX/Plain");
    cache.Cache(o, false);
    EXPECT_EQ(cache.IdleCount("FX/Spark"), 0u);
    EXPECT_EQ(cache.IdleCount("FX/Plain"), 1u);
}

}  // namespace

namespace {

TEST_F(EffectManagerTest, ReservingTopsTheIdleObjectsOfAPathUpToTheCount) {
    // The count is a target for the idle objects, not a number to add: 2 idle with 5 asked makes 3
    // more, and 4 idle with 2 asked stays at 4. perCount still applies, so 5 asked with a limit of
    // 2 gives 2.
    const struct {
        const char* name;
        int idleBefore;  // objects cached under the path first
        int perCount;
        size_t count;
        size_t idleAfter;
    } cases[] = {
        {"an empty queue is filled", 0, 999, 3, 3},
        {"a queue with some is topped up", 2, 999, 5, 5},
        {"a fuller queue keeps what it has", 4, 999, 2, 4},
        {"nothing asked, nothing made", 0, 999, 0, 0},
        {"the idle limit stops it", 0, 2, 5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own cache, so nothing idle carries over from the row before.
        EffectManager fresh;
        fresh.perCount = c.perCount;
        std::vector<engine::GameObject*> before;
        // Takes them all before caching any. Caching each one at once would let the next Get take
        // the same object back, and only one would ever be idle.
        for (int i = 0; i < c.idleBefore; ++i) before.push_back(fresh.Get("FX/Spark"));
        for (engine::GameObject* o : before) fresh.Cache(o, false);
        fresh.Reserve("FX/Spark", c.count);
        EXPECT_EQ(fresh.IdleCount("FX/Spark"), c.idleAfter);
        // Reserved objects go straight to the queue and were never handed out, so CacheAll has
        // nothing to do with them.
        EXPECT_EQ(fresh.HandedOutCount(), 0u);
        // Every idle one is handed out without a clone: the queue runs dry only after them.
        std::vector<engine::GameObject*> taken;
        for (size_t i = 0; i < c.idleAfter; ++i) {
            engine::GameObject* o = fresh.Get("FX/Spark");
            ASSERT_NE(o, nullptr);
            EXPECT_TRUE(o->activeSelf());
            EXPECT_EQ(o->name(), "FX/Spark");
            taken.push_back(o);
        }
        EXPECT_EQ(fresh.IdleCount("FX/Spark"), 0u);
        // Compares each object with all those taken before it: a reserve that queued one object
        // several times would still have the right count.
        for (size_t i = 1; i < taken.size(); ++i)
            for (size_t j = 0; j < i; ++j) EXPECT_NE(taken[i], taken[j]);
        Frames(1);
    }
}

// Reserving gives up quietly on a path without a template, leaving no null entries in the queue
// for Get to stumble over.
TEST_F(EffectManagerTest, ReservingAMissingTemplateMakesNothing) {
    cache.Reserve("FX/Nothing", 4);
    EXPECT_EQ(cache.IdleCount("FX/Nothing"), 0u);
    EXPECT_EQ(cache.Get("FX/Nothing"), nullptr);
}

TEST_F(EffectManagerTest, ReservedObjectsWaitSwitchedOffUnderThePoolParent) {
    cache.Reserve("FX/Plain", 2);
    // Takes one of the two out to look at it. Returning it below brings the idle count back to 2,
    // which shows that Get did not clone.
    engine::GameObject* o = cache.Get("FX/Plain");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->transform().parent(), GameNode::m_PoolParentP());
    EXPECT_EQ(o->transform().position(), kParked);
    cache.Cache(o, false);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(cache.IdleCount("FX/Plain"), 2u);
}

}  // namespace
