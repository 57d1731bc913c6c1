#include "profile/PlayerPrefsSelfSelf.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/PrefStore.h"
#include "engine/TempFolder.h"

namespace {

using Self::PlayerPrefsSelfSelf;

// A fresh store on disk behind the game-wide preferences, and a stale tutorial-step cache, as at
// process start.
class PlayerPrefsSelfSelfTest : public ::testing::Test {
protected:
    PlayerPrefsSelfSelfTest() {
        engine::PlayerPrefs::SetStore(store.get());
        PlayerPrefsSelfSelf::TutorialStepDirty = true;
        PlayerPrefsSelfSelf::TutorialStep = 0;
    }
    ~PlayerPrefsSelfSelfTest() override { engine::PlayerPrefs::SetStore(nullptr); }

    void Reopen() {
        engine::PlayerPrefs::SetStore(nullptr);
        store.reset();
        store = std::make_unique<engine::PrefStore>(folder / "prefs.db");
        engine::PlayerPrefs::SetStore(store.get());
    }

    engine::testing::TempFolder folder;
    std::unique_ptr<engine::PrefStore> store =
        std::make_unique<engine::PrefStore>(folder / "prefs.db");
};

TEST_F(PlayerPrefsSelfSelfTest, FirstTutorialStepReadOnFreshStoreIsZeroWhateverTheDefault) {
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("TutorialStep", 7), 0);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("TutorialStep", 7), 0);
}

TEST_F(PlayerPrefsSelfSelfTest, FirstTutorialStepReadComesFromTheStore) {
    store->SetInt("TutorialStep", 4);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("TutorialStep", 0), 4);
}

TEST_F(PlayerPrefsSelfSelfTest, TutorialStepWriteIsReadBackThenServedFromTheCache) {
    PlayerPrefsSelfSelf::SetInt("TutorialStep", 5);
    EXPECT_EQ(store->GetInt("TutorialStep"), 5);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("TutorialStep", 0), 5);

    // A change made on the store directly is not seen: the second read does not touch the store.
    store->SetInt("TutorialStep", 9);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("TutorialStep", 0), 5);

    // The next write through the layer is read back.
    PlayerPrefsSelfSelf::SetInt("TutorialStep", 6);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("TutorialStep", 0), 6);
}

TEST_F(PlayerPrefsSelfSelfTest, RemovingOrRetypingTheTutorialStepThroughTheLayerRereadsIt) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"DeleteKey", [] { PlayerPrefsSelfSelf::DeleteKey("TutorialStep"); }},
        {"DeleteAll", [] { PlayerPrefsSelfSelf::DeleteAll(); }},
        {"SetString", [] { PlayerPrefsSelfSelf::SetString("TutorialStep", "5"); }},
        {"SetFloat", [] { PlayerPrefsSelfSelf::SetFloat("TutorialStep", 5.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefsSelfSelf::SetInt("TutorialStep", 5);
        ASSERT_EQ(PlayerPrefsSelfSelf::GetInt("TutorialStep", 0), 5);
        c.change();
        EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("TutorialStep", 0), 0);
    }
}

TEST_F(PlayerPrefsSelfSelfTest, ReadBeforeTheStoreIsOpenDoesNotPinTheTutorialStep) {
    store->SetInt("TutorialStep", 3);
    engine::PlayerPrefs::SetStore(nullptr);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("TutorialStep", 0), 0);
    engine::PlayerPrefs::SetStore(store.get());
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("TutorialStep", 0), 3);
}

TEST_F(PlayerPrefsSelfSelfTest, AnotherStoreBehindThePreferencesIsReadAfresh) {
    store->SetInt("TutorialStep", 3);
    ASSERT_EQ(PlayerPrefsSelfSelf::GetInt("TutorialStep", 0), 3);

    engine::PrefStore other(folder / "other.db");
    other.SetInt("TutorialStep", 11);
    engine::PlayerPrefs::SetStore(&other);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("TutorialStep", 0), 11);

    engine::PlayerPrefs::SetStore(store.get());
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("TutorialStep", 0), 3);
}

// A store set again (as a new store made where a freed one stood, at the same address, would be)
// is read afresh, not served the step cached from the one before.
TEST_F(PlayerPrefsSelfSelfTest, AStoreSetAgainAtTheSameAddressIsReadAfresh) {
    store->SetInt("TutorialStep", 0);
    ASSERT_EQ(PlayerPrefsSelfSelf::GetInt("TutorialStep", 0), 0);
    // What a later session's store holds, written behind the access layer.
    store->SetInt("TutorialStep", 30);
    engine::PlayerPrefs::SetStore(store.get());
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("TutorialStep", 0), 30);
}

TEST_F(PlayerPrefsSelfSelfTest, OtherKeysReadTheStoreWithTheCallersDefault) {
    PlayerPrefsSelfSelf::SetInt("Coins", 120);
    PlayerPrefsSelfSelf::SetFloat("Volume", 0.25f);
    PlayerPrefsSelfSelf::SetString("LastTime", "1700000000");

    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("Coins", 7), 120);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetFloat("Volume", 1.0f), 0.25f);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("LastTime", "0"), "1700000000");

    // Absent keys, keys of another case and values of another type give the default.
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("Gems", 7), 7);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("coins", 7), 7);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("tutorialstep", 7), 7);  // not the cached key
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("LastTime", 7), 7);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetFloat("Coins", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("Coins", "none"), "none");
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("Missing"), "");

    // Writes to other keys leave a clean tutorial-step cache alone.
    store->SetInt("TutorialStep", 2);
    ASSERT_EQ(PlayerPrefsSelfSelf::GetInt("TutorialStep", 0), 2);
    store->SetInt("TutorialStep", 8);
    PlayerPrefsSelfSelf::SetInt("tutorialstep", 1);
    PlayerPrefsSelfSelf::DeleteKey("Coins");
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("TutorialStep", 0), 2);
}

TEST_F(PlayerPrefsSelfSelfTest, OneTimeFlagWrittenAsZeroIsPresent) {
    PlayerPrefsSelfSelf::SetInt("FirstOpenDone", 0);
    EXPECT_TRUE(PlayerPrefsSelfSelf::HasKey("FirstOpenDone"));
    EXPECT_FALSE(PlayerPrefsSelfSelf::HasKey("firstopendone"));
    PlayerPrefsSelfSelf::DeleteKey("FirstOpenDone");
    EXPECT_FALSE(PlayerPrefsSelfSelf::HasKey("FirstOpenDone"));
}

TEST_F(PlayerPrefsSelfSelfTest, SaveMakesWritesPersistent) {
    PlayerPrefsSelfSelf::SetInt("Coins", 42);
    PlayerPrefsSelfSelf::SetString("Name", "runner");
    EXPECT_TRUE(PlayerPrefsSelfSelf::Save());
    PlayerPrefsSelfSelf::SetInt("Unsaved", 1);
    Reopen();
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("Coins", 0), 42);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("Name", ""), "runner");
    EXPECT_FALSE(PlayerPrefsSelfSelf::HasKey("Unsaved"));
}

}  // namespace
