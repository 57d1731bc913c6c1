// A fresh world with the engine's and the core services' component types registered and the
// game's logging switched on and captured, so tests can look at what was logged. The log switch
// and the resource folder are put back after each test.
//
// Header only: it uses the core library, which the test support library does not link; every
// test program that includes it links core.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/CoreComponents.h"
#include "core/GlobalInit.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/WorldFixture.h"

namespace testsupport {

// The repository's resource folder.
inline std::filesystem::path RepoResources() {
    if (const char* env = std::getenv("GAME_RESOURCES")) return env;
    return std::filesystem::path(GAME_SOURCE_DIR) / "resources";
}

class GameWorldTest : public WorldTest {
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

    static std::filesystem::path RepoResources() { return testsupport::RepoResources(); }

    engine::LogCapture log;

private:
    bool savedLogSwitch_ = false;
    std::filesystem::path savedRoot_;
};

}  // namespace testsupport
