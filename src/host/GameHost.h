// What both hosts do around the frame loop: settings, folders, the preference store, the world
// and the first scene; and, at the end, the quit calls and the last flush.
//
// Cycle: Start() reads settings and opens storage, registers every component type and asks for
// the first scene (setting "firstScene"); the host then calls Frame() once per frame; Quit()
// sends the quit calls, runs a last frame end and flushes the preference store.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PrefStore.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "host/HostOptions.h"
#include "host/RunWallClock.h"

namespace host {

// A setting the game cannot run without: missing or empty, the start is refused.
struct RequiredSetting {
    std::string_view key;
    std::string_view what;
};
std::span<const RequiredSetting> RequiredSettings();

// The settings of a run: resources/settings.json, the --settings file laid over it (its keys
// replace values), then each --set. Both may only change values of keys the game's own settings
// have, keeping each value's type and range (host/SettingRules.h). False with the reason when a
// file cannot be read, a key is unknown, a value has the wrong type or range (then `badSetting`,
// when given, is set: a bad option), or a required setting is missing or empty.
bool LoadSettings(const std::filesystem::path& resources, const HostOptions& options,
                  std::string& error, bool* badSetting = nullptr);

// Every component type of the game, registered once per process.
void RegisterGameComponents();

class GameHost {
public:
    explicit GameHost(HostOptions options);
    ~GameHost();

    // False (with the reason in `error`) when the game cannot start.
    bool Start(std::string& error);
    // The exit code for a failed Start: 2 when a setting was refused (a bad option), else 1.
    int StartFailureCode() const { return startFailure_; }
    static constexpr int kBadSettingExit = 2;
    // True once the first scene's load has failed: the game has nothing to run.
    bool FirstSceneFailed() const { return firstScene_ != nullptr && firstScene_->failed(); }
    void Frame();
    void Quit();

    engine::World& world() { return *world_; }
    const HostOptions& options() const { return options_; }
    // The fixed-step clock of the headless host.
    engine::ManualClock& clock() { return clock_; }
    // The desktop host runs on the system's clock instead of the fixed step.
    void UseRealTime();
    // The service hooks still empty when the start-up ended (the loading screen handed over);
    // null until then.
    const std::vector<std::string>* EmptyHooksAtStartup() const {
        return emptyHooksAtStartup_ ? &*emptyHooksAtStartup_ : nullptr;
    }

private:
    engine::Clock& FrameClock();  // the clock the world reads

    HostOptions options_;
    engine::ManualClock clock_;
    engine::SystemClock systemClock_;
    bool realTime_ = false;
    std::unique_ptr<RunWallClock> wall_;  // --wall-clock: installed as engine::Wall() while running
    std::unique_ptr<engine::PrefStore> prefs_;
    std::unique_ptr<engine::World> world_;
    bool quit_ = false;
    int startFailure_ = 1;
    std::shared_ptr<engine::AsyncOperation> firstScene_;
    std::optional<std::vector<std::string>> emptyHooksAtStartup_;
};

// Runs the headless host to the end; the process's exit code.
int RunHeadless(const HostOptions& options);

}  // namespace host
