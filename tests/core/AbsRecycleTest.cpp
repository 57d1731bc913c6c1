/*
 * Drives the recycler, which hands out clones of one template object through Retain and takes them
 * back when an item's Release clears its use mark. The audio recycler is checked for growth up to
 * its bound, reuse, pausing and a warm-up that fills the set in one call, while a small flag-based
 * recycler shows the base warm-up, which works in steps over frames. The fixture supplies a
 * template with an audio source and a separate holder object for the recycler. Items are shared
 * pointers while their clones belong to the world, so an item can outlive both its clone and its
 * recycler.
 */
#include "core/AbsRecycle.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "CoreWorldFixture.h"
#include "core/AudioSoundRecycle.h"
#include "engine/AudioSource.h"
#include "engine/World.h"

namespace {

// Its use state is a plain flag, so the base recycler can be tested without any audio. The
// reference to the clone lets a test read the clone's parent and active state.
struct FlagItem : AbsRecycleItem {
    explicit FlagItem(engine::GameObject* go) : object(go) {}
    bool IsUsing() override { return used; }
    void Release() override { used = false; }
    void Retain() override { used = true; }
    engine::Ref<engine::GameObject> object;
    bool used = false;
};

// The base recycler with the base warm-up; can be told to fail while wrapping.
struct FlagRecycle : AbsRecycle<FlagItem> {
    std::shared_ptr<FlagItem> NewRecycleItem(engine::GameObject* newGo) override {
        // Thrown before an item exists, so a failed clone must leave the set's count unchanged.
        if (failWrapping) throw std::runtime_error("wrapping failed");
        return std::make_shared<FlagItem>(newGo);
    }
    size_t count() const { return items().size(); }
    bool failWrapping = false;
};

class RecycleTest : public coretest::CoreWorldTest {
protected:
    void SetUp() override {
        CoreWorldTest::SetUp();
        sound = world.CreateObject("vemra_Hr_coin");
        sound->AddComponent<engine::AudioSource>()->clip = "vemra_Hr_coin";
        holder = world.CreateObject("vemra_Hr_coin_recycle");
    }

    // The holder is already active, so start-up has run by the time AddComponent returns and has
    // put the holder itself in as template. The assignments here replace that. A test whose values
    // must be seen by start-up builds an inactive object instead.
    AudioSoundRecycle* MakeAudioRecycle(int max) {
        auto* r = holder->AddComponent<AudioSoundRecycle>();
        r->origGo = engine::Ref<engine::GameObject>(sound);
        r->max = max;
        return r;
    }
    FlagRecycle* MakeFlagRecycle(int max) {
        auto* r = holder->AddComponent<FlagRecycle>();
        r->origGo = engine::Ref<engine::GameObject>(sound);
        r->max = max;
        return r;
    }

    // Both objects belong to the world; after engine::Destroy and a frame these pointers must not
    // be followed.
    engine::GameObject* sound = nullptr;
    engine::GameObject* holder = nullptr;
};

TEST_F(RecycleTest, WithEveryItemBusyRetainGivesNothingUntilOneIsReleased) {
    AudioSoundRecycle* r = MakeAudioRecycle(20);
    std::vector<std::shared_ptr<AudioRecycleItem>> busy;
    for (int i = 0; i < 20; ++i)
        busy.push_back(r->Retain());
    for (const auto& item : busy)
        ASSERT_NE(item, nullptr);
    EXPECT_EQ(r->Retain(), nullptr);
    EXPECT_EQ(r->items().size(), 20u);

    // Item 7 is now the one free item of a full set, so the next Retain has to return that same
    // item, playing again.
    busy[7]->Release();
    EXPECT_FALSE(busy[7]->audio->isPlaying());
    EXPECT_EQ(r->Retain(), busy[7]);
    EXPECT_TRUE(busy[7]->isUsing);
    EXPECT_TRUE(busy[7]->audio->isPlaying());
}

TEST_F(RecycleTest, TheSetGrowsToItsBoundBeforeAnyFreeItemIsReused) {
    AudioSoundRecycle* r = MakeAudioRecycle(20);
    // Each item is free again before the next Retain. If free items were reused first, the set
    // would stay at 1 instead of reaching 5.
    for (int i = 0; i < 5; ++i)
        r->Retain()->Release();
    ASSERT_EQ(r->items().size(), 5u);

    std::shared_ptr<AudioRecycleItem> sixth = r->Retain();
    EXPECT_EQ(r->items().size(), 6u);
    EXPECT_EQ(sixth, r->items().back());
}

TEST_F(RecycleTest, ANewItemIsAPlayingActiveCloneWithoutParent) {
    AudioSoundRecycle* r = MakeAudioRecycle(3);
    std::shared_ptr<AudioRecycleItem> item = r->Retain();
    ASSERT_NE(item, nullptr);
    engine::AudioSource* source = item->audio.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_NE(source, sound->GetComponent<engine::AudioSource>());
    EXPECT_EQ(source->clip, "vemra_Hr_coin");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->gameObject().activeSelf());
    EXPECT_EQ(source->transform().parent(), nullptr);
}

TEST_F(RecycleTest, AnOnDemandCloneStaysInTheSceneWhenItsRecyclerGoesButWarmedUpOnesGoWithIt) {
    AudioSoundRecycle* r = MakeAudioRecycle(3);
    std::shared_ptr<AudioRecycleItem> onDemand = r->Retain();
    // The set already holds the on-demand item at index 0, so the warm-up adds two more to reach
    // 3, and these hang under the holder.
    r->WarmUp();
    ASSERT_EQ(r->items().size(), 3u);
    // The recycler dies with the holder, so the list is copied first; the copy keeps the items
    // alive while their source references turn null.
    std::vector<std::shared_ptr<AudioRecycleItem>> items = r->items();

    engine::Destroy(holder);
    Frames(1);
    ASSERT_NE(onDemand->audio.Get(), nullptr);
    EXPECT_TRUE(onDemand->audio->isPlaying());
    EXPECT_EQ(onDemand->audio->transform().parent(), nullptr);
    EXPECT_EQ(items[1]->audio.Get(), nullptr);
    EXPECT_EQ(items[2]->audio.Get(), nullptr);
}

TEST_F(RecycleTest, TheBaseWarmUpMakesFourClonesPerFrameAndMayPassItsBound) {
    FlagRecycle* r = MakeFlagRecycle(10);
    r->WarmUp();
    EXPECT_EQ(r->count(), 4u);  // the first step runs at once
    Frames(1);
    EXPECT_EQ(r->count(), 8u);
    // At 8 the bound of 10 is not yet reached, so one more whole step of four runs and gives 12.
    // The remaining frames show that no further step follows.
    Frames(5);
    EXPECT_EQ(r->count(), 12u);
    for (const auto& item : r->items()) {
        EXPECT_FALSE(item->object->activeSelf());
        EXPECT_EQ(item->object->transform().parent(), &holder->transform());
    }
}

TEST_F(RecycleTest, TheBaseWarmUpEndsWhenTheTemplateIsGone) {
    FlagRecycle* r = MakeFlagRecycle(20);
    r->WarmUp();
    engine::Destroy(sound);  // gone from the next step on
    Frames(4);
    EXPECT_EQ(r->count(), 4u);
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(RecycleTest, AFailureWhileCloningIsLoggedAndAddsNothing) {
    FlagRecycle* r = MakeFlagRecycle(8);
    // Every wrap in the first step throws, yet the routine goes on: once the flag is cleared, the
    // next frame adds its four items.
    r->failWrapping = true;
    r->WarmUp();
    EXPECT_EQ(r->count(), 0u);
    EXPECT_TRUE(log.Contains("wrapping failed"));
    r->failWrapping = false;
    Frames(1);
    EXPECT_EQ(r->count(), 4u);
}

TEST_F(RecycleTest, TheAudioWarmUpFillsTheSetAtOnceWithSilentActiveClones) {
    AudioSoundRecycle* r = MakeAudioRecycle(20);
    r->WarmUp();
    ASSERT_EQ(r->items().size(), 20u);
    for (const auto& item : r->items()) {
        EXPECT_FALSE(item->isUsing);
        EXPECT_FALSE(item->audio->isPlaying());
        EXPECT_TRUE(item->audio->gameObject().activeSelf());
        EXPECT_EQ(item->audio->transform().parent(), &holder->transform());
    }
    // A second warm-up finds the set at its bound and adds nothing.
    r->WarmUp();
    EXPECT_EQ(r->items().size(), 20u);
}

TEST_F(RecycleTest, TheAudioWarmUpWithoutATemplateEnds) {
    AudioSoundRecycle* r = MakeAudioRecycle(5);
    engine::Destroy(sound);
    // The frame completes the destruction, so the warm-up and Retain both meet an empty template.
    Frames(1);
    r->WarmUp();
    EXPECT_TRUE(r->items().empty());
    EXPECT_EQ(r->Retain(), nullptr);
}

TEST_F(RecycleTest, PauseAndStopReachEverySourceAndLeaveTheUseFlags) {
    AudioSoundRecycle* r = MakeAudioRecycle(3);
    auto a = r->Retain();
    auto b = r->Retain();
    r->Pause();
    EXPECT_TRUE(a->audio->isPaused());
    EXPECT_TRUE(b->audio->isPaused());
    EXPECT_TRUE(a->isUsing);
    r->Stop();
    EXPECT_FALSE(a->audio->isPlaying());
    EXPECT_FALSE(a->audio->isPaused());
    EXPECT_TRUE(b->isUsing);
}

TEST_F(RecycleTest, AnEmptyTemplateMeansTheRecyclersOwnObject) {
    auto* r = holder->AddComponent<AudioSoundRecycle>();
    EXPECT_EQ(r->origGo.Get(), holder);
}

TEST_F(RecycleTest, ABoundBelowOneIsLoggedAndReplacedByTwenty) {
    // Built inactive so that start-up first sees the bound of 0 when the tree is activated.
    auto* r = world.CreateObject("Holder", nullptr, true)->AddComponent<AudioSoundRecycle>();
    r->max = 0;
    r->origGo = engine::Ref<engine::GameObject>(sound);
    world.ActivateBuiltTree(&r->gameObject());
    EXPECT_EQ(r->max, 20);
    EXPECT_TRUE(log.Contains("using 20"));
}

TEST_F(RecycleTest, ItemsOutliveTheirRecycler) {
    AudioSoundRecycle* r = MakeAudioRecycle(2);
    std::shared_ptr<AudioRecycleItem> item = r->Retain();
    engine::Destroy(holder);
    // An on-demand clone has no parent, so destroying the holder does not take it along and it
    // needs its own Destroy.
    engine::Destroy(&item->audio->gameObject());
    Frames(1);
    item->Release();  // the holder's late release finds no source and does nothing
    EXPECT_FALSE(item->isUsing);
}

}  // namespace
