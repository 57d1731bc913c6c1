// A fresh world with the engine's and the core services' component types registered and the
// game's logging switched on, so tests can look at what was logged.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "core/CoreComponents.h"
#include "core/GlobalInit.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/WorldFixture.h"

namespace coretest {

class CoreWorldTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        core::RegisterCoreComponents();
        savedLogSwitch_ = GlobalInit::showDebugUnEditor;
        GlobalInit::showDebugUnEditor = true;
        savedRoot_ = engine::Resources::Root();
    }
    void TearDown() override {
        GlobalInit::showDebugUnEditor = savedLogSwitch_;
        engine::Resources::SetRoot(savedRoot_);
    }

    // The repository's resource folder.
    static std::filesystem::path RepoResources() {
        if (const char* env = std::getenv("GAME_RESOURCES")) return env;
        return std::filesystem::path(GAME_SOURCE_DIR) / "resources";
    }

    engine::LogCapture log;

private:
    bool savedLogSwitch_ = false;
    std::filesystem::path savedRoot_;
};

}  // namespace coretest
