// The back-end client against the loopback test back end: the economy's world (global
// controller, scripted native layer, hand-set clocks) with the three addresses and the signing
// word pointed at a TestBackend, the native encoder answering as the desktop stand-in does, and
// the online services installed. Requests travel over real loopback sockets; Pump runs frames
// of no time until a condition holds, Advance runs game time (the login's delays).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestBackend.h"
#include "definitions/EconomyFixture.h"
#include "definitions/OnlineServices.h"
#include "engine/Http.h"
#include "engine/SystemInfo.h"
#include "native/Base64.h"
#include "native/QuelmCloud.h"
#include "online/OnlineComponents.h"
#include "online/SignedStamp.h"
#include "online/WeekDate.h"
#include "profile/LocalDB.h"
#include "screens/results/ResultsServices.h"
#include "support/LoopbackServer.h"

namespace onlinetest {

inline constexpr const char* kSigningWord = "plinth";
inline constexpr const char* kAppId = "2663";
inline constexpr const char* kDevice = "dev-42";
inline constexpr double kTimeoutSeconds = 5;

class OnlineTest : public econtest::EconomyTest {
protected:
    void SetUp() override {
        econtest::EconomyTest::SetUp();
        backend = std::make_unique<TestBackend>(kSigningWord, kAppId);
        engine::Settings::Set("backendUrlA", backend->BaseA());
        engine::Settings::Set("backendUrlB", backend->BaseB());
        engine::Settings::Set("backendServiceUrl", backend->BaseC());
        engine::Settings::Set("backendSigningWord", kSigningWord);
        engine::Settings::Set("httpTimeoutSeconds", kTimeoutSeconds);
        engine::Http::SetTimeoutClock(&timeoutClock);
        layer->Respond("encodeParams", [](const native::NativeArgs& args) {
            std::string text;
            if (!args.empty())
                if (const auto* t = std::get_if<std::optional<std::string>>(&args[0]); t && *t)
                    text = **t;
            return native::NativeResult::Ok(std::optional<std::string>(native::Base64Encode(text)));
        });
        layer->Respond("getConfig", [](const native::NativeArgs& args) {
            const auto* key = args.empty() ? nullptr : std::get_if<int32_t>(&args.back());
            std::string answer = key == nullptr ? ""
                                 : *key == 1    ? kAppId
                                 : *key == 8    ? "107"
                                 : *key == 9    ? "1.0.7"
                                                : "";
            return native::NativeResult::Ok(std::optional<std::string>(answer));
        });
        engine::SystemInfo info;
        info.deviceUniqueIdentifier = kDevice;
        engine::SystemInfo::Set(info);
        QuelmCloud::ResetInstance();
        OnlineServices::ClearAll();
        ResultsServices::ClearAll();
        online::WeekDate::Reset();
        online::SignedStamp::Reset();
        online::RegisterOnlineComponents();
        LocalDB::uniqueCloudUid.clear();
        LocalDB::LanguageCode = "en";
    }
    void TearDown() override {
        backend->Release();
        engine::Http::AbortAll();
        backend.reset();
        OnlineServices::ClearAll();
        ResultsServices::ClearAll();
        online::WeekDate::Reset();
        online::SignedStamp::Reset();
        engine::Http::SetTimeoutClock(nullptr);
        QuelmCloud::ResetInstance();
        engine::SystemInfo::Reset();
        econtest::EconomyTest::TearDown();
    }

    template <class Done>
    bool Pump(Done done) {
        return testsupport::PumpUntil(world, done);
    }
    // Runs `seconds` of game time in frames of 0.1 s, letting transfers move between them.
    void Advance(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            engine::Http::WaitForActivity(0);
            world.Step(0.1);
        }
    }
    // Requests to `path` the back end has seen.
    size_t Seen(const std::string& path) const {
        size_t n = 0;
        for (const std::string& p : backend->Paths())
            n += p == path;
        return n;
    }
    // Waits for `n` requests to `path`, then for the client to have read the replies.
    bool AwaitRequests(const std::string& path, size_t n = 1) {
        bool ok = Pump([&] { return Seen(path) >= n; });
        Pump([] { return engine::Http::ActiveCount() == 0; });
        return ok;
    }

    std::unique_ptr<TestBackend> backend;
    engine::ManualClock timeoutClock;
};

// A listener that keeps every reply it gets.
struct Replies {
    std::vector<std::optional<std::string>> got;
    std::function<void(const std::optional<std::string>&)> Listener() {
        return [this](const std::optional<std::string>& r) { got.push_back(r); };
    }
};

}  // namespace onlinetest
