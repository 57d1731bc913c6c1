/*
 * Checks two start-up behaviours in a test world: one moves its object to the persistent scene as
 * soon as it is added, the other refills a scroll list once frames run.
 */
#include <gtest/gtest.h>

#include "CoreWorldFixture.h"
#include "core/DontDestroyed.h"
#include "core/InitOnStart.h"
#include "core/SpirraScrollRect.h"

namespace {

// Records the offset of each refill instead of building cells, so a test can count the calls as
// well as read them.
struct RecordingList : SpirraVerticalScrollRect {
    void RefillCells(int offset) override { offsets.push_back(offset); }
    std::vector<int> offsets;
};

class PersistentObjectsTest : public coretest::CoreWorldTest {};

TEST_F(PersistentObjectsTest, DontDestroyedKeepsItsObjectAcrossSceneLoads) {
    engine::GameObject* go = world.CreateObject("Keeper");
    EXPECT_NE(go->scene(), world.persistentScene());
    go->AddComponent<DontDestroyed>();
    EXPECT_EQ(go->scene(), world.persistentScene());
}

TEST_F(PersistentObjectsTest, InitOnStartRefillsTheListFromTheFirstItemOnItsFirstFrame) {
    engine::GameObject* go = world.CreateObject("List");
    auto* list = go->AddComponent<RecordingList>();
    go->AddComponent<InitOnStart>();
    EXPECT_TRUE(list->offsets.empty());
    // Three frames but a single recorded 0: the refill must not repeat on later frames.
    Frames(3);
    EXPECT_EQ(list->offsets, std::vector<int>{0});
}

TEST_F(PersistentObjectsTest, InitOnStartWithoutAListIsLogged) {
    world.CreateObject("Bare")->AddComponent<InitOnStart>();
    Frames(1);
    EXPECT_TRUE(log.Contains("InitOnStart: no scroll list on 'Bare'"));
}

}  // namespace
