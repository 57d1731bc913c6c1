/*
 * Pins how the sound and message switches of Settings relate to the preference store, the master
 * volume and the profile. The switches live in statics that outlast a single test, so the fixture
 * puts them back to a known state first and detaches the store and the profile callback
 * afterwards. The tests drive Settings through its static accessors or by placing a component,
 * then compare the outcome with the store and the listener.
 */
#include "profile/Settings.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/AudioListener.h"
#include "engine/PrefStore.h"
#include "engine/TempFolder.h"
#include "support/WorldFixture.h"

namespace {

// A fresh store, options not yet loaded and the listener at full volume, as at process start.
class SettingsTest : public testsupport::WorldTest {
protected:
    SettingsTest() {
        engine::PlayerPrefs::SetStore(&store);
        Settings::_optionSound = false;
        Settings::_optionsLoaded = false;
        Settings::_optionMessages = false;
        Settings::optionMessageDirty = false;
        Settings::profileRemoteNotifications = nullptr;
        engine::AudioListener::SetVolume(1.0f);
    }
    ~SettingsTest() override {
        // Runs before the members are destroyed, so PlayerPrefs does not keep a pointer to a dead
        // store.
        engine::PlayerPrefs::SetStore(nullptr);
        Settings::profileRemoteNotifications = nullptr;
        engine::AudioListener::SetVolume(1.0f);
    }

    // The order matters: the store's file lies in folder, so folder is built first and destroyed
    // last.
    engine::testing::TempFolder folder;
    engine::PrefStore store{folder / "prefs.db"};
};

TEST_F(SettingsTest, SoundSwitchFollowsTheStoredValueAndIsOnWhenAbsent) {
    struct Case {
        const char* what;
        bool hasKey;
        int stored;
        bool expected;
    };
    for (const Case& c :
         {Case{"absent", false, 0, true}, Case{"0", true, 0, false}, Case{"1", true, 1, true},
          Case{"2", true, 2, true}, Case{"-1", true, -1, true}}) {
        SCOPED_TRACE(c.what);
        store.DeleteAll();
        if (c.hasKey) store.SetInt("OPTION_SOUND", c.stored);
        // Without this reset the first case's result would be reused for the rest.
        Settings::_optionsLoaded = false;
        EXPECT_EQ(Settings::optionSound(), c.expected);
    }
}

TEST_F(SettingsTest, SoundSwitchIsLoadedOncePerProcess) {
    EXPECT_TRUE(Settings::optionSound());
    store.SetInt("OPTION_SOUND", 0);
    EXPECT_TRUE(Settings::optionSound());
}

TEST_F(SettingsTest, WritingTheSoundSwitchStoresItAndSetsTheMasterVolumeAtOnce) {
    Settings::SetOptionSound(false);
    // The default -5 tells a stored 0 from a missing key.
    EXPECT_EQ(store.GetInt("OPTION_SOUND", -5), 0);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_FALSE(Settings::optionSound());

    Settings::SetOptionSound(true);
    EXPECT_EQ(store.GetInt("OPTION_SOUND", -5), 1);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_TRUE(Settings::optionSound());
}

TEST_F(SettingsTest, PlacedInstanceLoadsTheOptionsWhenCreated) {
    store.SetInt("OPTION_SOUND", 0);
    engine::GameObject::Create("Settings")->AddComponent<Settings>();
    // Reads the raw statics, because optionSound() would load the options itself.
    EXPECT_TRUE(Settings::_optionsLoaded);
    EXPECT_FALSE(Settings::_optionSound);
}

TEST_F(SettingsTest, MessageSwitchFollowsTheProfileUntilTheGameSetsIt) {
    bool profileSwitch = true;
    Settings::profileRemoteNotifications = [&] { return profileSwitch; };
    EXPECT_TRUE(Settings::optionMessages());
    profileSwitch = false;
    EXPECT_FALSE(Settings::optionMessages());

    Settings::SetOptionMessages(true);
    EXPECT_TRUE(Settings::optionMessages());

    // Drops the value set above, so the profile's false counts again.
    Settings::UpdateOptionMessagesIfNeeded();
    EXPECT_FALSE(Settings::optionMessages());
}

}  // namespace
