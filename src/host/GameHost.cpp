#include "host/GameHost.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <random>

#include "character/CharacterComponents.h"
#include "core/CoreComponents.h"
#include "core/DebugOverlays.h"
#include "core/GlobalInit.h"
#include "core/LoadScene.h"
#include "core/SceneBehaviours.h"
#include "core/SoundManager.h"
#include "core/Utils.h"
#include "definitions/DefinitionsComponents.h"
#include "definitions/XGlobal.h"
#include "engine/Audio.h"
#include "engine/ComponentRegistry.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/SaveFaults.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "character/Runner.h"
#include "engine/ui/EventSystem.h"
#include "host/PlayScript.h"
#include "host/RunReport.h"
#include "host/SettingRules.h"
#include "host/ServiceHooks.h"
#include "host/StopSignals.h"
#include "kitchen/screen/DinnerScreen.h"
#include "native/DesktopSocial.h"
#include "native/DesktopNativeLayer.h"
#include "native/NativeComponents.h"
#include "native/NativeMessages.h"
#include "native/NativeServices.h"
#include "online/DateManager.h"
#include "online/OnlineComponents.h"
#include "online/cloudsave/GameCloudDataManager.h"
#include "powerups/PowerupsComponents.h"
#include "powerups/attachments/Board.h"
#include "powerups/attachments/TimedPowerups.h"
#include "powerups/pickups/RunStartHeadstart.h"
#include "profile/LocalDB.h"
#include "profile/ProfileComponents.h"
#include "run/Game.h"
#include "run/RunComponents.h"
#include "run/TasksData.h"
#include "run/achievements/AchievementProgress.h"
#include "run/track/TrackRandom.h"
#include "screens/ScreensComponents.h"
#include "ui/UiComponents.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/ChestPrizeClaims.h"
#include "ui/run/UISliderInController.h"

namespace host {

namespace {
void PlaceDebugOverlays(engine::World& world);
}

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterEngineComponents();
    core::RegisterCoreComponents();
    native::RegisterNativeComponents();
    profile::RegisterProfileComponents();
    definitions::RegisterDefinitionsComponents();
    online::RegisterOnlineComponents();
    online::cloudsave::InstallCloudSave();
    run::RegisterRunComponents();
    character::RegisterCharacterComponents();
    powerups::RegisterPowerupsComponents();
    ui::RegisterUiComponents();
    screens::RegisterScreensComponents();
    kitchen::RegisterKitchenScreenComponents();
    // The scene behaviours' device rule reads the global controller's device type.
    SceneBehaviourHooks::isIPhoneXDevice = [] {
        return XGlobal::curDeviceType == XGlobal::DeviceType::iPhoneX;
    };
    // The ranking's connection error is logged and shown as the slide-in error banner.
    DateManager::showConnectError = [](const std::string& text) {
        GlobalInit::LogError("top run: " + text);
        if (UISliderInController* slides = UISliderInController::Instance())
            slides->QueueSlideIn(SlideIn{SlideInType::ErrorMessage, text});
    };
}

std::span<const RequiredSetting> RequiredSettings() {
    static const RequiredSetting kRequired[] = {
        {"firstScene", "the scene the game starts with"},
        {"saveFileSalt",
         "the salt of the save file's digest (without it a healthy save reads "
         "as damaged and nothing is saved)"},
        {"preferenceFile", "the preference database's file name in the data folder"},
    };
    return kRequired;
}

bool LoadSettings(const std::filesystem::path& resources, const HostOptions& options,
                  std::string& error, bool* badSetting) {
    if (badSetting != nullptr) *badSetting = false;
    auto refuse = [&](std::string why) {
        error = std::move(why);
        if (badSetting != nullptr) *badSetting = true;
        return false;
    };
    engine::Settings::Clear();
    std::filesystem::path base = resources / "settings.json";
    if (!engine::Settings::LoadFile(base)) {
        error = "the settings in " + base.string() + " could not be read (see the log above)";
        return false;
    }
    // The game's own settings name every key and its type; the layers over them only change
    // values.
    const engine::Json own = engine::Settings::Snapshot();
    if (!options.settingsFile.empty()) {
        if (!engine::Settings::MergeFile(options.settingsFile)) {
            error = "the settings in " + options.settingsFile.string() +
                    " could not be read (see the log above)";
            return false;
        }
        const engine::Json merged = engine::Settings::Snapshot();
        if (std::string why = CheckSettingsLayer(
                own, merged, "the settings in " + options.settingsFile.string());
            !why.empty())
            return refuse(why);
    }
    for (const std::string& kv : options.overrides) {
        std::string why;
        std::optional<engine::Json> value = SettingFromText(own, kv, why);
        if (!value) return refuse(why);
        engine::Settings::Set(engine::Settings::KeyOf(kv), std::move(*value));
    }
    if (std::string why = CheckSettingRanges(engine::Settings::Snapshot()); !why.empty())
        return refuse(why);
    std::string missing;
    for (const RequiredSetting& r : RequiredSettings())
        if (engine::Settings::IsMissingOrEmpty(r.key))
            missing += "\n  " + std::string(r.key) + ": " + std::string(r.what);
    if (!missing.empty()) {
        error = "required settings are missing or empty:" + missing;
        return false;
    }
    std::string prefs = engine::Settings::GetString("preferenceFile");
    if (prefs.find('/') != std::string::npos || prefs == "." || prefs == "..") {
        error = "the setting preferenceFile must be a file name in the data folder, not '" + prefs +
                "'";
        return false;
    }
    return true;
}

GameHost::GameHost(HostOptions options) : options_(std::move(options)) {}

GameHost::~GameHost() {
    if (!quit_ && world_) Quit();
    world_.reset();
    engine::PlayerPrefs::SetStore(nullptr);
    if (wall_ && &engine::Wall() == wall_.get()) engine::SetWallClock(nullptr);
}

bool GameHost::Start(std::string& error) {
    namespace fs = std::filesystem;
    fs::path resources =
        options_.resourcesDir.empty() ? fs::path("resources") : options_.resourcesDir;
    if (!fs::is_directory(resources)) {
        error = "no resource folder at " + resources.string();
        return false;
    }
    engine::Resources::SetRoot(resources);

    bool badSetting = false;
    if (!LoadSettings(resources, options_, error, &badSetting)) {
        if (badSetting) startFailure_ = kBadSettingExit;
        return false;
    }

    fs::path data = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    std::error_code ec;
    fs::create_directories(data, ec);
    if (!fs::is_directory(data)) {
        error = "the data folder " + data.string() + " cannot be made";
        return false;
    }
    engine::Files::SetPersistentDataPath(data);
    // What an earlier run's interrupted writes left behind goes before anything reads the folder.
    engine::Files::RemoveLeftoverTemporaries(data);
    engine::SaveFaults::Reset();
    prefs_ = std::make_unique<engine::PrefStore>(
        data / engine::Settings::GetString("preferenceFile", "prefs.sqlite"));
    engine::PlayerPrefs::SetStore(prefs_.get());

    // A headless run without --seed uses seed 0, so the same command gives the same run; the
    // window draws a fresh seed unless one is given.
    // The track draws from a generator of its own, seeded from the same seed, so what the track
    // lays never shifts the game's other draws.
    if (options_.seed || options_.headless) {
        engine::Random::SetSeed(options_.seed.value_or(0));
        TrackRandom::SeedFromGame(options_.seed.value_or(0));
    } else {
        TrackRandom::SeedFromGame(std::random_device{}());
    }
    if (options_.wallClock) {
        wall_ = std::make_unique<RunWallClock>(*options_.wallClock, FrameClock());
        engine::SetWallClock(wall_.get());
    }

    RegisterGameComponents();
    // The achievement table is read once per start, before the task list first reads it, and
    // from then on counts the game's task reports.
    Achievements::LoadFile();
    AchievementProgress::Install();
    // The task sets and their templates, read by the task-set popup.
    TasksData::LoadFiles();
    // A loading screen of an earlier launch in this process does not end this one's start-up.
    LoadScene::finished = false;
    // The menu's no-network tip is once per launch.
    GlobalInit::firstShowNoNewWork = true;
    // The power-ups are process-wide objects: a game started after another was quit mid-run
    // starts with none of them running.
    CoinMagnet::Instance().IsActive = false;
    SuperShoes::Instance().StopUse();
    SuperShoes::Instance().Reset();
    LongMagnet::Instance().ResetProcessState();
    Helmet::Instance().IsActive = false;
    RunStartHeadstart::Instance().Reset();
    // The profile's process-wide state (the stored language, the server time and its requests
    // in flight, the missions) is this start's own: an earlier game in the process left its.
    LocalDB::ResetProcessState();
    Game::ResetProcessState();
    native::DesktopSocial::Reset();
    // Each start makes its templates' animation components anew, with their own clips: their
    // keyframe sounds register again.
    AnimationSoundPlayer::nodesInitialized.clear();
    chest_prizes::ResetProcessState();
    emptyHooksAtStartup_.reset();
    world_ = std::make_unique<engine::World>();
    world_->SetClock(&FrameClock());
    // Each frame: the UI takes the touches first; the visibility of renderers is reported once
    // the frame is drawn.
    engine::Input::Reset();
    engine::EventSystem::Reset();
    world_->onFrameStart.Add([] { engine::EventSystem::Process(); });
    world_->onDraw.Add([] { engine::UpdateRendererVisibility(); });
    // Then the native layer's callbacks and the HTTP transfers. The bridge binds the desktop
    // stand-in unless a test or a port chose another native layer before Start.
    native::NativeMessages::AttachTo(*world_);
    engine::Http::AttachTo(*world_);
    native::StartNativeServices();
    std::string first = engine::Settings::GetString("firstScene");
    if (first.empty()) {
        error = "the setting firstScene names no scene";
        return false;
    }
    firstScene_ = world_->LoadSceneAsync(first, engine::LoadSceneMode::Single);
    return true;
}

engine::Clock& GameHost::FrameClock() {
    return realTime_ ? static_cast<engine::Clock&>(systemClock_) : clock_;
}

void GameHost::UseRealTime() {
    realTime_ = true;
    if (world_) world_->SetClock(&systemClock_);
    if (wall_) wall_->Follow(systemClock_);
}

void GameHost::Frame() {
    if (!realTime_) clock_.Advance(kFixedStep);
    world_->Frame();
    engine::Audio::Current().Update(world_->time().unscaledDeltaTime);
    // The start-up ends when the loading screen hands over: every library and the loaded scenes
    // have installed their hooks by then, so a hook still empty is a feature not built yet.
    if (!emptyHooksAtStartup_ && LoadScene::finished) {
        emptyHooksAtStartup_ = EmptyServiceHooks();
        std::string names;
        for (const std::string& name : *emptyHooksAtStartup_)
            names += (names.empty() ? "" : ", ") + name;
        engine::Debug::Log("Startup: service hooks still empty (" +
                           std::to_string(emptyHooksAtStartup_->size()) + "): " + names);
        PlaceDebugOverlays(*world_);
    }
}

void GameHost::Quit() {
    if (quit_ || !world_) return;
    quit_ = true;
    world_->SendApplicationQuit();
    engine::PlayerPrefs::Save();
    // Analytics posted in the last frames still leave before the process ends.
    engine::Http::Drain(engine::Settings::GetDouble("httpExitGraceSeconds", 2.0));
}

namespace {

// With the setting "debugOverlay" on, the developer aids join the game once it has loaded: the
// frame-rate button row (FPSMagic: rate and memory, "30" / "60" frame rates, a tap hides the
// UI), the message list (DebugShow, switched on), a frame-rate text (FPSHUD) and a two-gradient
// colour strip (TwoGradientToTexture).
// The developer's way to the framework's sample screen, which holds the toolkit's widgets that
// no game screen carries: the key F5 or the overlay's "Screens" button opens it.
class DebugScreensEntry : public engine::GuiBehaviour {
public:
    static constexpr const char* kScreen = "DemoScreen";
    void Update() override {
        if (engine::Input::GetKeyUp(engine::KeyCode::F5)) Open();
        Layout();
    }
    void OnGUI() override {
        if (engine::Gui::Button(screensRect_, "Screens")) Open();
    }
    // The overlay keeps to the screens' free bands, which scale with the canvas (a 720 x 1280
    // layout matched halfway between width and height): the left column below the title band
    // holds "Screens" and the frame-rate row, the right column "Clear", the message list runs
    // below them. The top bar, the sample screen's hint above the title and the footer stay
    // clear, so a tap on either never reaches both.
    void Layout() {
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        const float scale = std::sqrt((w / 720.0f) * (h / 1280.0f));
        const float top = 232 * scale;
        screensRect_ = {10, top, 180, 45};
        if (FPSMagic* m = magic.Get()) {
            if (engine::Transform* t = m->trans.Get()) t->SetPosition({10, top + 50, 0});
        }
        if (DebugShow* s = show.Get()) {
            // Left of the sample screen's animation test buttons, which keep the right margin.
            s->clearRect = {w - 180, top, 100, 100};
            s->startRect = {10, top + 105, 600, 30};
        }
    }
    engine::Ref<FPSMagic> magic;
    engine::Ref<DebugShow> show;

private:
    engine::Rect screensRect_{10, 10, 180, 45};
    static void Open() {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        if (c == nullptr || c->GetTopScreenName() == kScreen) return;
        DebugShow::Log(std::string("open ") + kScreen);
        c->PushScreen(kScreen);
    }
};

// With the setting "debugBars" on, bars of live figures run across the screen in the immediate
// GUI (Utils::Bar, each as wide as its share of the screen): the frame's time against the frame
// rate's budget (60 a second unless a rate is set), green within it and red past it, and the
// run's speed against the speed ramp's top speed. They run across the middle of the screen, below
// the menu's and the run's upper buttons and above their lower ones (the start button, the
// board button at the right edge).
class DebugBars : public engine::GuiBehaviour {
public:
    static constexpr float kFirstRow = 8.8f;  // in rows of a twentieth of the screen's height
    void OnGUI() override {
        const int rate = engine::Time::targetFrameRate();
        const float budget = 1.0f / static_cast<float>(rate > 0 ? rate : 60);
        const float frame = engine::Time::unscaledDeltaTime();
        char text[64];
        std::snprintf(text, sizeof text, "frame %.1f / %.1f ms", frame * 1000, budget * 1000);
        const engine::Color within{0.2f, 0.7f, 0.3f, 0.85f}, over{0.85f, 0.2f, 0.2f, 0.85f};
        Utils::Bar(text, frame / budget, kFirstRow, frame <= budget * 1.001f ? within : over);
        if (const Game* g = Game::Instance()) {
            const float top = g->speed.max;
            std::snprintf(text, sizeof text, "speed %ld / %ld", std::lround(g->currentSpeed),
                          std::lround(top));
            Utils::Bar(text, top > 0 ? g->currentSpeed / top : 0, kFirstRow + 1,
                       {0.25f, 0.45f, 0.9f, 0.85f});
        }
    }
};

void PlaceDebugOverlays(engine::World& world) {
    if (engine::Settings::GetBool("debugOverlay", false)) {
        engine::GameObject* root = world.CreateObject("DebugOverlays");
        world.DontDestroyOnLoad(root);
        // The message list below the button row of the screens entry and the frame rates.
        DebugShow* show = root->AddComponent<DebugShow>();
        auto* entry = root->AddComponent<DebugScreensEntry>();
        entry->show = engine::Ref<DebugShow>(show);
        DebugShow::SetWillShowDebugInfoByGUI(true);
        DebugShow::Log("debug overlay on");
        engine::GameObject* hud = world.CreateObject("FPSHUD", &root->transform());
        hud->AddComponent<engine::Text>();
        hud->AddComponent<FPSHUD>();
        // FPSMagic hides its object when it wakes; the overlay shows it at once.
        engine::GameObject* magic = world.CreateObject("FPSMagic", &root->transform());
        FPSMagic* m = magic->AddComponent<FPSMagic>();
        m->trans = engine::Ref<engine::Transform>(&magic->transform());
        magic->SetActive(true);
        entry->magic = engine::Ref<FPSMagic>(m);
        entry->Layout();
        // The overlay's colour strip: red to yellow, then green to blue.
        auto* strip = root->AddComponent<TwoGradientToTexture>();
        strip->firstGradient.SetKeys({{{1, 0, 0, 1}, 0}, {{1, 1, 0, 1}, 1}});
        strip->secondGradient.SetKeys({{{0, 1, 0, 1}, 0}, {{0, 0, 1, 1}, 1}});
        strip->Initialize();
    }
    if (engine::Settings::GetBool("debugBars", false)) {
        engine::GameObject* bars = world.CreateObject("DebugBars");
        world.DontDestroyOnLoad(bars);
        bars->AddComponent<DebugBars>();
    }
}

constexpr int kNetworkWaitMs = 20;
constexpr int kFinalNetworkFrames = 500;  // about ten seconds of waiting at most
}  // namespace

int RunHeadless(const HostOptions& options) {
    // The play-through's script is read and checked before anything starts.
    std::optional<std::vector<ScriptLine>> script;
    if (!options.inputScript.empty()) {
        std::string why;
        script = ReadScriptFile(options.inputScript, why);
        if (!script) {
            std::fprintf(stderr, "runner: %s\n", why.c_str());
            return 2;
        }
    }
    RunReport report;
    if (!options.reportFile.empty() && !report.Open(options.reportFile)) return 1;
    RunReport* reportTo = report.IsOpen() ? &report : nullptr;
    std::optional<PlayDriver> driver;
    if (script) {
        driver.emplace(std::move(*script), reportTo);
    } else if (options.monkeySeconds >= 0) {
        driver.emplace(options.monkeySeconds, options.seed.value_or(0), reportTo);
    }

    int exitCode = 0;
    int stopSignal = 0;
    int64_t ran = 0;
    {
        GameHost game(options);
        std::string error;
        if (!game.Start(error)) {
            std::fprintf(stderr, "runner: %s\n", error.c_str());
            return game.StartFailureCode();
        }
        const bool lengthGiven = options.frames >= 0 || options.seconds >= 0;
        int64_t frames = HeadlessFrameCount(options);
        if (!lengthGiven && options.monkeySeconds >= 0 && !script)
            frames = static_cast<int64_t>(std::llround(options.monkeySeconds / kFixedStep));
        // A script without a length runs until its last line plus a grace of two seconds, at most
        // ten minutes of game time.
        const bool untilScriptEnds = script.has_value() && !lengthGiven;
        if (untilScriptEnds) frames = static_cast<int64_t>(std::llround(600 / kFixedStep));
        int64_t grace = static_cast<int64_t>(std::llround(2 / kFixedStep));
        // Each screen and popup shown goes into the report by its template name.
        auto screenToken =
            UIScreenController::OnScreenOpened.Add([reportTo](const std::string& name, bool popup) {
                if (reportTo != nullptr)
                    reportTo->Write("screen", {{"name", name}, {"popup", popup}});
            });
        native::ClearExitRequest();
        bool hooksReported = false;
        for (; ran < frames; ++ran) {
            // Ctrl-C or SIGTERM: the run ends here as at its planned end, saved by the quit.
            if (StopSignal() != 0) break;
            if (driver) {
                driver->BeforeFrame();
                if (driver->Failed()) {
                    std::fprintf(stderr, "runner: %s\n", driver->Error().c_str());
                    engine::Debug::LogError(driver->Error());
                    exitCode = 1;
                    break;
                }
            }
            // While back-end requests are out, a frame waits a little for their replies, so a
            // play-through against a back end sees them about when a player would.
            if (engine::Http::ActiveCount() > 0) engine::Http::WaitForActivity(kNetworkWaitMs);
            game.Frame();
            report.AfterFrame();
            if (game.FirstSceneFailed()) {
                const std::string why = "the first scene '" +
                                        engine::Settings::GetString("firstScene") +
                                        "' could not be loaded: the game cannot start";
                std::fprintf(stderr, "runner: %s\n", why.c_str());
                exitCode = 1;
                ++ran;
                break;
            }
            if (!hooksReported && game.EmptyHooksAtStartup()) {
                hooksReported = true;
                report.Write("empty-hooks", {{"hooks", *game.EmptyHooksAtStartup()}});
            }
            // The back key's exit request ends the run as the window would: saved, then quit.
            if (native::ExitRequested()) {
                native::ClearExitRequest();
                report.Write("exit_request");
                ++ran;
                break;
            }
            if (untilScriptEnds && driver->Finished() && grace-- <= 0) break;
        }
        if (const int signal = StopSignal(); signal != 0) {
            stopSignal = signal;
            const std::string why = std::string("stopped by ") + SignalName(signal) +
                                    " after " + std::to_string(ran) + " frames; saving and exiting";
            std::fprintf(stderr, "runner: %s\n", why.c_str());
            engine::Debug::Log(why);
            report.Write("stop", {{"signal", SignalName(signal)}});
        }
        // Requests still out at the end get their answers (or their time-out) before the exit;
        // a stop asked for by a signal leaves them to the quit's short grace.
        for (int i = 0; stopSignal == 0 && i < kFinalNetworkFrames && engine::Http::ActiveCount() > 0;
             ++i) {
            engine::Http::WaitForActivity(kNetworkWaitMs);
            game.Frame();
            report.AfterFrame();
        }
        if (exitCode == 0 && stopSignal == 0 && script && !driver->Finished()) {
            std::string why = "the script still waits on " + driver->Pending() + " at the end";
            std::fprintf(stderr, "runner: %s\n", why.c_str());
            engine::Debug::LogError(why);
            exitCode = 1;
        }
        UIScreenController::OnScreenOpened.Remove(screenToken);
        game.Quit();
        report.WriteExit();
    }  // the world's last calls, as it goes, may still save
    engine::Debug::Log("headless run ended after " + std::to_string(ran) + " frames");
    if (std::string faults = engine::SaveFaults::Describe(); !faults.empty()) {
        std::fprintf(stderr, "runner: %s\n", faults.c_str());
        return 1;
    }
    // Saved, but ended by a signal: the shell's convention, so a caller sees the run was cut short.
    if (exitCode == 0 && stopSignal != 0) return 128 + stopSignal;
    return exitCode;
}

}  // namespace host
