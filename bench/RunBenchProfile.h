// A throw-away data folder and preference store for the run benchmarks, with the run's
// components (and the track's pickups) registered; everything is released and the folder removed when it goes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "character/CharacterComponents.h"
#include "core/CoreComponents.h"
#include "definitions/DefinitionsComponents.h"
#include "engine/ComponentRegistry.h"
#include "engine/Files.h"
#include "engine/PrefStore.h"
#include "powerups/PowerupsComponents.h"
#include "profile/PlayerInfo.h"
#include "run/RunComponents.h"

class RunBenchProfile {
public:
    explicit RunBenchProfile(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() /
                  (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::Files::SetPersistentDataPath(folder_);
        store_ = std::make_unique<engine::PrefStore>(folder_ / "prefs.db");
        engine::PlayerPrefs::SetStore(store_.get());
        engine::RegisterEngineComponents();
        core::RegisterCoreComponents();
        definitions::RegisterDefinitionsComponents();
        run::RegisterRunComponents();
        character::RegisterCharacterComponents();
        // The track's pieces hold pickup spots (GetPoolEntity): without their types every laying
        // logged an unknown component.
        powerups::RegisterPowerupsComponents();
    }
    ~RunBenchProfile() {
        PlayerInfo::ReleaseInstanceForTests();
        engine::PlayerPrefs::SetStore(nullptr);
        store_.reset();
        std::filesystem::remove_all(folder_);
    }
    RunBenchProfile(const RunBenchProfile&) = delete;
    RunBenchProfile& operator=(const RunBenchProfile&) = delete;

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::PrefStore> store_;
};
