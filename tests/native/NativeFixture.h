// A fresh world for the native bridge's tests: the engine's, core's and native component types, a
// data folder and preference store of its own, a scripted native layer (not yet bound: tests
// call Init when they need it), a hand-set wall clock and time-out clock, and the log captured.
// Every singleton of the native library starts afresh and is dropped again afterwards.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CoreComponents.h"
#include "core/GlobalInit.h"
#include "engine/ComponentRegistry.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Settings.h"
#include "engine/SystemInfo.h"
#include "engine/TempFolder.h"
#include "engine/Time.h"
#include "native/NativeComponents.h"
#include "native/NativeHooks.h"
#include "native/NativeLayer.h"
#include "native/NativeMessages.h"
#include "native/NativeServices.h"
#include "native/ScriptedNativeLayer.h"
#include "native/SorvoSdk.h"
#include "support/WorldFixture.h"

namespace nativetest {

// 2023-11-14 22:13:20 UTC.
constexpr int64_t kStartUnixSeconds = 1'700'000'000;

class NativeTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        core::RegisterCoreComponents();
        native::RegisterNativeComponents();
        savedLogSwitch_ = GlobalInit::showDebugUnEditor;
        GlobalInit::showDebugUnEditor = true;
        engine::Settings::Clear();
        engine::SystemInfo::Reset();
        engine::Files::SetPersistentDataPath(folder.Path());
        store = std::make_unique<engine::PrefStore>(folder / "prefs.sqlite");
        engine::PlayerPrefs::SetStore(store.get());
        wall.SetUnixSeconds(kStartUnixSeconds);
        engine::SetWallClock(&wall);
        engine::Http::SetTimeoutClock(&timeoutClock);
        native::ResetHooks();
        native::ResetNativeServices();
        native::SetNativeLayer(layer);
    }
    void TearDown() override {
        engine::Http::AbortAll();
        native::ResetNativeServices();
        native::ResetNativeLayer();
        native::ResetHooks();
        engine::Http::SetTimeoutClock(nullptr);
        engine::SetWallClock(nullptr);
        engine::PlayerPrefs::SetStore(nullptr);
        engine::Files::SetPersistentDataPath({});
        engine::SystemInfo::Reset();
        engine::Settings::Clear();
        GlobalInit::showDebugUnEditor = savedLogSwitch_;
    }

    SorvoSdk& Sdk() { return SorvoSdk::Instance(); }
    // Binds the scripted layer and forgets the calls Init made.
    void InitWithScriptedLayer() {
        Sdk().Init();
        ASSERT_TRUE(Sdk().HasNativeLayer());
        layer->ClearCalls();
    }
    void AdvanceWallMs(int64_t ms) { wall.Set(wall.UtcNow() + std::chrono::milliseconds(ms)); }

    engine::LogCapture log;
    engine::testing::TempFolder folder;
    std::unique_ptr<engine::PrefStore> store;
    std::shared_ptr<native::ScriptedNativeLayer> layer =
        std::make_shared<native::ScriptedNativeLayer>();
    engine::ManualWallClock wall;
    engine::ManualClock timeoutClock;

private:
    bool savedLogSwitch_ = false;
};

// The fields of a URL-encoded form body, in the order they were sent, decoded.
inline std::vector<std::pair<std::string, std::string>> FormFields(const std::string& body) {
    auto decode = [](std::string_view s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
                i += 2;
            } else {
                out += s[i] == '+' ? ' ' : s[i];
            }
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> fields;
    if (body.empty()) return fields;
    size_t start = 0;
    while (start <= body.size()) {
        size_t amp = body.find('&', start);
        std::string_view pair = std::string_view(body).substr(
            start, amp == std::string::npos ? std::string::npos : amp - start);
        size_t eq = pair.find('=');
        fields.emplace_back(decode(pair.substr(0, eq)),
                            eq == std::string_view::npos ? "" : decode(pair.substr(eq + 1)));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return fields;
}

// The keys of FormFields, in order.
inline std::vector<std::string> FormKeys(const std::string& body) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : FormFields(body))
        keys.push_back(k);
    return keys;
}

}  // namespace nativetest
