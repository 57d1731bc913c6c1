// A fresh world with the game's component types, the repository's resource folder, a fresh
// preference store and data folder, a new profile and the definition services installed; the
// game log switched on and captured.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "definitions/Chest.h"
#include "definitions/DefinitionTables.h"
#include "definitions/DefinitionsComponents.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/TempFolder.h"
#include "engine/Time.h"
#include "profile/CharacterStateServices.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "profile/ProfileServices.h"
#include "support/GameWorldFixture.h"

namespace deftest {

// The repository's resource folder.
inline std::filesystem::path RepoResources() {
    return testsupport::RepoResources();
}

class DefinitionsTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        engine::Resources::SetRoot(RepoResources());
        engine::Resources::ClearCache();
        engine::Files::SetPersistentDataPath(folder.Path());
        engine::PlayerPrefs::SetStore(store.get());
        Self::PlayerPrefsSelfSelf::TutorialStepDirty = true;
        PlayerInfo::ReleaseInstanceForTests();
        LocalDB::playerLastLevel = -1;
        CharacterStateServices::ClearAll();
        ProfileServices::ClearAll();
        definitions::RegisterDefinitionsComponents();
        Chest::Reset();
        engine::Random::SetSeed(12345);
    }
    void TearDown() override {
        PlayerInfo::ReleaseInstanceForTests();
        CharacterStateServices::ClearAll();
        ProfileServices::ClearAll();
        Chest::Reset();
        engine::PlayerPrefs::SetStore(nullptr);
        GameWorldTest::TearDown();
        engine::Resources::ClearCache();
    }

    // Points the resource folder at a temporary one holding only what a test writes.
    void UseOwnResources() {
        engine::Resources::SetRoot(resources.Path());
        engine::Resources::ClearCache();
    }
    void WriteResource(const std::string& relPath, const std::string& text) {
        auto file = resources.Path() / relPath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        engine::Resources::ClearCache();
    }

    engine::testing::TempFolder folder;
    engine::testing::TempFolder resources;
    std::unique_ptr<engine::PrefStore> store =
        std::make_unique<engine::PrefStore>(folder / "prefs.db");
};

}  // namespace deftest
