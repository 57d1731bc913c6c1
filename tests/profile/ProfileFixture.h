// A clean process state for profile and local-store tests: a fresh persistent data folder with
// its own preference store, a test salt, a hand-set calendar clock, a seeded random source, the
// game's logging switched on and captured, empty services, and no profile instance yet.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalInit.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Settings.h"
#include "engine/TempFolder.h"
#include "engine/Time.h"
#include "profile/DateUtil.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "profile/ProfileServices.h"

namespace profiletest {

// 53 letters and digits, like the real salt, but not it.
inline constexpr const char* kTestSalt = "TestSalt0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHI";

// 2026-06-15 10:00:00 UTC: the calendar clock at the start of every test.
inline constexpr int64_t kStartSeconds = 1781517600;

class ProfileTest : public ::testing::Test {
protected:
    ProfileTest() {
        static_assert(std::char_traits<char>::length(kTestSalt) == 53);
        engine::Settings::Set(PlayerInfo::SALT_SETTING, kTestSalt);
        engine::Files::SetPersistentDataPath(folder.Path());
        clock.SetUnixSeconds(kStartSeconds);
        engine::SetWallClock(&clock);
        engine::Random::SetSeed(1234);
        GlobalInit::showDebugUnEditor = true;
        GlobalInit::StartGetServiceTime = 0;
        OpenStore();
        ProfileServices::ClearAll();
        PlayerInfo::ReleaseInstanceForTests();
        LocalDB::ResetProcessState();
    }
    ~ProfileTest() override {
        engine::Files::SetWriteFaultForTests(engine::Files::WriteFault::None);
        PlayerInfo::ReleaseInstanceForTests();
        LocalDB::ResetProcessState();
        ProfileServices::ClearAll();
        engine::PlayerPrefs::SetStore(nullptr);
        engine::SetWallClock(nullptr);
        GlobalInit::showDebugUnEditor = false;
    }

    // Closes and reopens the preference store, as a new process would.
    void OpenStore() {
        engine::PlayerPrefs::SetStore(nullptr);
        store.reset();
        store = std::make_unique<engine::PrefStore>(folder / "prefs.sqlite");
        engine::PlayerPrefs::SetStore(store.get());
        Self::PlayerPrefsSelfSelf::TutorialStepDirty = true;
    }

    // A new process: the profile and the local store's fields are gone, the store is reopened.
    void Restart() {
        PlayerInfo::ReleaseInstanceForTests();
        LocalDB::ResetProcessState();
        OpenStore();
    }

    std::filesystem::path SavePath() const { return folder / "localdata"; }

    std::vector<uint8_t> FileBytes(const std::filesystem::path& file) const {
        return engine::Files::ReadBytes(file).value_or(std::vector<uint8_t>{});
    }

    engine::testing::TempFolder folder;
    engine::ManualWallClock clock;
    std::unique_ptr<engine::PrefStore> store;
    engine::LogCapture log;
};

}  // namespace profiletest
