/*
 * Exercises named pools of game objects: creation, growth, taking, returning, replacing and
 * clearing. The tests mostly build a pool from the fixture's template, take objects by pool name
 * and compare the idle and in-use counts, which show whether a take grew the pool and whether a
 * return was accepted. One rule explains the numbers: a pool keeps an idle object back as the
 * source for clones, so size n starts with n + 1 idle, and a take that finds just that one left
 * grows the pool first. The handle tests repeat this without names and then end the pool while a
 * handle still points to it.
 */
#include "core/ObjectManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "CoreWorldFixture.h"
#include "core/ScrollCellCallBack.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/TempFolder.h"
#include "engine/World.h"
#include "support/CaseName.h"

namespace {

// A type of its own lets the resource test tell the template's cell component from a plain one
// added by the pool.
struct RowCell : ScrollCellCallBack {};

class ObjectManagerTest : public coretest::CoreWorldTest {
protected:
    // The base set-up comes first because the template is created in its world. The name
    // registered here is the one the resource test writes into its JSON.
    void SetUp() override {
        CoreWorldTest::SetUp();
        engine::ComponentRegistry::Register<RowCell>("test.RowCell");
        templ = world.CreateObject("CellTemplate");
    }

    ObjectManager& manager() { return ObjectManager::Instance(); }
    Pool& pool(std::string_view name) {
        Pool* p = manager().FindPool(name);
        EXPECT_NE(p, nullptr) << name;
        return *p;
    }

    engine::GameObject* templ = nullptr;
};

TEST_F(ObjectManagerTest, ASizeZeroPoolHoldsTwoIdleAndGrowsByOneOnTheSecondTake) {
    // Size 0 is raised to 1, and the clone source makes it two.
    manager().InitPool("Cells", templ, 0, PoolInflationType::INCREMENT);
    EXPECT_EQ(pool("Cells").idleCount(), 2u);
    EXPECT_TRUE(log.Contains("[ObjectManager] pool Cells: size 0 holds nothing; making 1"));

    // The third argument says whether the object comes out active. The last is the size for a pool
    // that doesn't exist yet, and 0 means that none is made.
    engine::GameObject* first = manager().GetObjectFromPool("Cells", nullptr, true, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool("Cells").idleCount(), 1u);  // taken without growing

    engine::GameObject* second = manager().GetObjectFromPool("Cells", nullptr, true, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(pool("Cells").idleCount(), 1u);  // grew by one, then handed that out
    EXPECT_EQ(pool("Cells").inUseCount(), 2);
}

struct BurstCase {
    PoolInflationType type;
    int size;
    int takes;
    // Idle count once the takes are done, clone source included.
    size_t idleAfterTakes;
};

class ObjectManagerBurstTest : public ObjectManagerTest,
                               public ::testing::WithParamInterface<BurstCase> {};

TEST_P(ObjectManagerBurstTest, ABurstPastTheSizeHandsOutDistinctCellsAndTakesThemAllBack) {
    const BurstCase& c = GetParam();
    manager().InitPool("Burst", templ, c.size, c.type);

    std::vector<engine::GameObject*> taken;
    std::set<engine::GameObject*> distinct;
    for (int i = 0; i < c.takes; ++i) {
        engine::GameObject* go = manager().GetObjectFromPool("Burst", nullptr, true, 0);
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(go->activeSelf());
        // The taken object bears the pool's name, not the template's "CellTemplate".
        EXPECT_EQ(go->name(), "Burst");
        PoolObject* po = go->GetComponent<PoolObject>();
        ASSERT_NE(po, nullptr);
        // The manager finds the pool for a return through this name, so each clone must carry it.
        EXPECT_EQ(po->poolName, "Burst");
        EXPECT_FALSE(po->isPooled);
        // The template has no cell component, so the pool must have added one.
        EXPECT_NE(go->GetComponent<ScrollCellCallBack>(), nullptr);
        taken.push_back(go);
        distinct.insert(go);
    }
    EXPECT_EQ(distinct.size(), taken.size());
    EXPECT_EQ(pool("Burst").idleCount(), c.idleAfterTakes);
    EXPECT_EQ(pool("Burst").inUseCount(), c.takes);

    // Fetched before the returns, to check below that the objects were moved back under it.
    engine::GameObject* root = pool("Burst").root();
    for (engine::GameObject* go : taken)
        manager().ReturnObjectToPool(go);
    // Returns don't shrink the pool: in the first row 1 idle and 10 returned make 11.
    EXPECT_EQ(pool("Burst").idleCount(), c.idleAfterTakes + taken.size());
    EXPECT_EQ(pool("Burst").inUseCount(), 0);
    for (engine::GameObject* go : taken) {
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(go->transform().parent(), &root->transform());
        EXPECT_TRUE(go->GetComponent<PoolObject>()->isPooled);
    }
}

// In the second row the fourth take finds 1 idle, adds 4 and leaves 4. The eighth finds 1 again,
// adds 8 and leaves 8, and the tenth leaves 6. In the last row the size of -4 is treated as 1, so
// the pool starts with 2 idle like size 0.
INSTANTIATE_TEST_SUITE_P(
    Growth, ObjectManagerBurstTest,
    ::testing::Values(
        // 4 idle; after three takes only the clone source is left, then each take grows by one.
        BurstCase{PoolInflationType::INCREMENT, 3, 10, 1},
        // 4 idle; the fourth take grows by 1 + 3, the eighth by 1 + 7.
        BurstCase{PoolInflationType::DOUBLE, 3, 10, 6},
        // 2 idle; growth by 1 + 1, then by 1 + 3.
        BurstCase{PoolInflationType::DOUBLE, 0, 5, 3},
        BurstCase{PoolInflationType::INCREMENT, -4, 3, 1}),
    [](const auto& p) {
        // Two rows share size 3 and 10 takes, so the index is needed to keep the test names
        // distinct, as gtest demands.
        return testsupport::CaseName(p.index, "size", p.param.size, "takes", p.param.takes);
    });

TEST_F(ObjectManagerTest, ReturningAnObjectTwiceLeavesItOnceOnTheStack) {
    manager().InitPool("Twice", templ, 2, PoolInflationType::DOUBLE);
    engine::GameObject* a = manager().GetObjectFromPool("Twice", nullptr, true, 0);
    engine::GameObject* b = manager().GetObjectFromPool("Twice", nullptr, true, 0);
    ASSERT_NE(b, nullptr);
    // The pool began with 3 idle and two are out, so this is 1.
    size_t idle = pool("Twice").idleCount();

    manager().ReturnObjectToPool(a);
    // The object is already marked as pooled, so the second return must change neither count.
    manager().ReturnObjectToPool(a);
    EXPECT_EQ(pool("Twice").idleCount(), idle + 1);
    EXPECT_EQ(pool("Twice").inUseCount(), 1);  // b is still out

    // The next two takes are a and then a fresh object: a is not handed out twice.
    engine::GameObject* again = manager().GetObjectFromPool("Twice", nullptr, true, 0);
    // One idle object is left after a goes out again, so this take grows the pool and hands out
    // another object. If a were on the stack twice, it would come out here a second time.
    engine::GameObject* other = manager().GetObjectFromPool("Twice", nullptr, true, 0);
    EXPECT_EQ(again, a);
    EXPECT_NE(other, a);
}

TEST_F(ObjectManagerTest, AutoActiveDecidesWhetherTheTakenObjectIsActive) {
    manager().InitPool("Active", templ, 2, PoolInflationType::INCREMENT);
    EXPECT_FALSE(manager().GetObjectFromPool("Active", nullptr, false, 0)->activeSelf());
    EXPECT_TRUE(manager().GetObjectFromPool("Active", nullptr, true, 0)->activeSelf());
}

TEST_F(ObjectManagerTest, AutoCreateMakesAMissingPoolThatGrowsByOne) {
    // A size of 0 refuses to make the pool even though a template is given.
    EXPECT_EQ(manager().GetObjectFromPool("Lazy", templ, true, 0), nullptr);
    EXPECT_EQ(manager().FindPool("Lazy"), nullptr);

    engine::GameObject* go = manager().GetObjectFromPool("Lazy", templ, true, 3);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(pool("Lazy").idleCount(), 3u);  // 3 + the clone source, less the one taken
    // The pool exists now, so the template may be null. These takes go from 3 idle to 2, to 1, and
    // then grow by one and stay at 1; with DOUBLE the last would leave 4.
    manager().GetObjectFromPool("Lazy", nullptr, true, 3);
    manager().GetObjectFromPool("Lazy", nullptr, true, 3);
    manager().GetObjectFromPool("Lazy", nullptr, true, 3);
    EXPECT_EQ(pool("Lazy").idleCount(), 1u);  // INCREMENT: one at a time
}

TEST_F(ObjectManagerTest, WithoutATemplateThePoolIsBuiltFromTheResourceOfItsName) {
    engine::testing::TempFolder folder;
    std::filesystem::create_directories(folder / "UI");
    ASSERT_TRUE(engine::Files::WriteText(
        folder / "UI/Cell.json", R"({"name": "Cell", "components": [{"type": "test.RowCell"}]})"));
    // The root must be set before InitPool, which looks the pool's name up under it: "UI/Cell"
    // finds UI/Cell.json.
    engine::Resources::SetRoot(folder.Path());

    manager().InitPool("UI/Cell", nullptr, 2, PoolInflationType::INCREMENT);
    engine::GameObject* go = manager().GetObjectFromPool("UI/Cell", nullptr, true, 0);
    ASSERT_NE(go, nullptr);
    // The full pool name replaces the "Cell" given in the JSON.
    EXPECT_EQ(go->name(), "UI/Cell");
    // The template's own cell component counts: no second one is added.
    std::vector<ScrollCellCallBack*> cells;
    go->GetComponents(cells);
    EXPECT_EQ(cells.size(), 1u);
    EXPECT_NE(go->GetComponent<RowCell>(), nullptr);
}

TEST_F(ObjectManagerTest, AMissingTemplateIsLoggedAndMakesNoPool) {
    engine::testing::TempFolder folder;
    // An empty folder as the root makes sure that the lookup finds nothing.
    engine::Resources::SetRoot(folder.Path());

    manager().InitPool("UI/Missing", nullptr, 3, PoolInflationType::INCREMENT);
    EXPECT_TRUE(log.Contains("[ObjectManager] Invalide prefab name for pooling :UI/Missing"));
    EXPECT_EQ(manager().FindPool("UI/Missing"), nullptr);
    EXPECT_EQ(manager().GetObjectFromPool("UI/Missing", nullptr, true, 0), nullptr);
}

TEST_F(ObjectManagerTest, AReturnToAnotherPoolIsLoggedAndIgnored) {
    manager().InitPool("A", templ, 1, PoolInflationType::INCREMENT);
    manager().InitPool("B", templ, 1, PoolInflationType::INCREMENT);
    engine::GameObject* fromA = manager().GetObjectFromPool("A", nullptr, true, 0);
    size_t idleB = pool("B").idleCount();

    // Called on the pool directly, because the manager would follow the object's poolName and
    // return it to A.
    pool("B").ReturnObjectToPool(fromA->GetComponent<PoolObject>());
    EXPECT_TRUE(log.Contains("Trying to add object to incorrect pool A B"));
    EXPECT_EQ(pool("B").idleCount(), idleB);
    // Still active, so the refused object was left as it was and not half returned.
    EXPECT_TRUE(fromA->activeSelf());
}

TEST_F(ObjectManagerTest, ObjectsWithoutAPoolOrWithAnUnknownPoolStayWhereTheyAre) {
    engine::GameObject* stranger = world.CreateObject("Stranger");
    engine::GameObject* orphan = world.CreateObject("Orphan");
    // Has the pool mark but names a pool that was not made, unlike the stranger, which has no mark
    // at all.
    orphan->AddComponent<PoolObject>()->poolName = "NoSuchPool";

    manager().ReturnObjectToPool(stranger);
    manager().ReturnObjectToPool(orphan);
    manager().ReturnObjectToPool(nullptr);
    manager().ReturnTransformToPool(nullptr);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_TRUE(orphan->activeSelf());
    EXPECT_EQ(orphan->transform().parent(), nullptr);
}

TEST_F(ObjectManagerTest, ReturnTransformToPoolReturnsItsObject) {
    manager().InitPool("T", templ, 1, PoolInflationType::INCREMENT);
    engine::GameObject* go = manager().GetObjectFromPool("T", nullptr, true, 0);
    size_t idle = pool("T").idleCount();
    manager().ReturnTransformToPool(&go->transform());
    EXPECT_EQ(pool("T").idleCount(), idle + 1);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(ObjectManagerTest, TheManagerLivesOnOneHiddenObjectKeptAcrossSceneLoads) {
    ObjectManager& m = ObjectManager::Instance();
    EXPECT_EQ(&ObjectManager::Instance(), &m);
    EXPECT_EQ(m.gameObject().name(), "ObjectManager");
    EXPECT_EQ(m.gameObject().scene(), world.persistentScene());

    m.InitPool("Rooted", templ, 1, PoolInflationType::INCREMENT);
    engine::GameObject* root = pool("Rooted").root();
    EXPECT_EQ(root->name(), "RootedPool");
    // The pool's root hangs under the manager, so it stays with it when scenes change.
    EXPECT_EQ(root->transform().parent(), &m.transform());
}

TEST_F(ObjectManagerTest, InitPoolReplacesAPoolOfTheSameName) {
    manager().InitPool("Same", templ, 1, PoolInflationType::INCREMENT);
    // Kept just to compare addresses; the pool behind it is replaced by the next call.
    Pool* before = manager().FindPool("Same");
    manager().InitPool("Same", templ, 5, PoolInflationType::INCREMENT);
    EXPECT_NE(manager().FindPool("Same"), before);
    EXPECT_EQ(pool("Same").idleCount(), 6u);
}

TEST_F(ObjectManagerTest, ClearForgetsOnePoolAndClearAllEveryPoolWithoutDestroyingObjects) {
    manager().InitPool("One", templ, 1, PoolInflationType::INCREMENT);
    manager().InitPool("Two", templ, 1, PoolInflationType::INCREMENT);
    engine::GameObject* out = manager().GetObjectFromPool("One", nullptr, true, 0);
    // Watches the object without relying on the pool, which is about to be forgotten.
    engine::Ref<engine::GameObject> kept(out);

    manager().clear("One");
    EXPECT_EQ(manager().FindPool("One"), nullptr);
    EXPECT_NE(manager().FindPool("Two"), nullptr);
    manager().clearAll();
    EXPECT_EQ(manager().FindPool("Two"), nullptr);

    // Destroyed objects are deleted at the end of a frame, so the check has to wait one to notice
    // a clear that destroyed them.
    Frames(1);
    EXPECT_TRUE(kept);
    manager().ReturnObjectToPool(out);  // its pool is gone: nothing happens
    EXPECT_TRUE(out->activeSelf());
}

TEST_F(ObjectManagerTest, AnIdleObjectDestroyedByOthersIsNeverHandedOut) {
    manager().InitPool("Fragile", templ, 3, PoolInflationType::INCREMENT);
    engine::GameObject* a = manager().GetObjectFromPool("Fragile", nullptr, true, 0);
    manager().ReturnObjectToPool(a);
    // The object is destroyed while idle, and as the last one returned it would be the next to go
    // out.
    engine::Destroy(a);
    Frames(1);

    // Three usable idle objects remain, so six takes run past the dead entry and also through
    // growth.
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* go = manager().GetObjectFromPool("Fragile", nullptr, true, 0);
        ASSERT_NE(go, nullptr);
        EXPECT_FALSE(go->IsDestroying());
    }
}

TEST_F(ObjectManagerTest, AHandleTakesAndReturnsWithoutTheName) {
    PoolHandle cells = manager().InitPool("Handled", templ, 2, PoolInflationType::INCREMENT);
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells.get(), manager().FindPool("Handled"));
    EXPECT_EQ(manager().GetPool("Handled").get(), cells.get());
    // An unknown name gives an empty handle, and no pool is made for it.
    EXPECT_FALSE(manager().GetPool("NoSuchPool"));
    engine::GameObject* go = cells.Take();
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(cells.get()->inUseCount(), 1);
    cells.Return(go);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(cells.get()->inUseCount(), 0);
}

TEST_F(ObjectManagerTest, ReturningTwiceThroughAHandleIsHarmless) {
    PoolHandle cells = manager().InitPool("Twice2", templ, 2, PoolInflationType::INCREMENT);
    engine::GameObject* a = cells.Take();
    ASSERT_NE(a, nullptr);
    size_t idle = cells.get()->idleCount();
    cells.Return(a);
    cells.Return(a);
    // The third return goes through the manager: both ways must respect the same pooled mark, so
    // idle rises by one for the three calls together.
    manager().ReturnObjectToPool(a);
    EXPECT_EQ(cells.get()->idleCount(), idle + 1);
    EXPECT_EQ(cells.get()->inUseCount(), 0);
    engine::GameObject* again = cells.Take();
    engine::GameObject* next = cells.Take();
    EXPECT_EQ(again, a);
    EXPECT_NE(next, a);
}

struct GoneCase {
    const char* name;
    // Ends the pool, each case in its own way, while the test holds a handle and one taken object.
    std::function<void(ObjectManager&)> end;
};

class PoolHandleGoneTest : public ObjectManagerTest,
                           public ::testing::WithParamInterface<GoneCase> {};

TEST_P(PoolHandleGoneTest, AHandleOutlivingItsPoolReadsEmptyAndDoesNothing) {
    PoolHandle cells = manager().InitPool("Gone", templ, 2, PoolInflationType::INCREMENT);
    engine::GameObject* out = cells.Take();
    ASSERT_NE(out, nullptr);
    GetParam().end(manager());
    // Needed for the case that destroys the manager, whose object goes at the end of the frame.
    Frames(1);
    EXPECT_FALSE(cells);
    EXPECT_EQ(cells.get(), nullptr);
    EXPECT_EQ(cells.Take(), nullptr);
    cells.Return(out);  // safe whether or not the object is still there
    // A handle that was never given a pool must behave like one whose pool has ended.
    PoolHandle empty;
    EXPECT_EQ(empty.Take(), nullptr);
    empty.Return(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PoolHandleGoneTest,
    ::testing::Values(GoneCase{"cleared", [](ObjectManager& m) { m.clear("Gone"); }},
                      GoneCase{"all_cleared", [](ObjectManager& m) { m.clearAll(); }},
                      GoneCase{"made_again",
                               [](ObjectManager& m) {
                                   // A pool named "Gone" exists again after this, yet the old
                                   // handle must still read empty: it follows the one pool it was
                                   // made for, not the name. The template comes from the manager's
                                   // world because the lambda can't reach the fixture.
                                   m.InitPool("Gone", m.gameObject().world().CreateObject("Other"),
                                              1, PoolInflationType::INCREMENT);
                               }},
                      GoneCase{"manager_destroyed",
                               [](ObjectManager& m) { engine::Destroy(&m.gameObject()); }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
