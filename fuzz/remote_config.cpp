// Remote configuration and push payloads as the global controller reads them. The first byte
// picks: the remote values (lines "KEY=VALUE", answered by the native layer's remote-config
// query, then the update step and every value's fields read), the extra data (a JSON text, for a
// player in China), or a push payload delivered through the listener's callback.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "FuzzSupport.h"
#include "core/CoreComponents.h"
#include "definitions/DefinitionsComponents.h"
#include "definitions/EconomyServices.h"
#include "definitions/XGlobal.h"
#include "engine/ComponentRegistry.h"
#include "engine/Enum.h"
#include "engine/Files.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "native/NativeComponents.h"
#include "native/NativeHooks.h"
#include "native/NativeLayer.h"
#include "native/NativeServices.h"
#include "native/ScriptedNativeLayer.h"
#include "native/SorvoSdk.h"
#include "native/SorvoSdkListener.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/ProfileServices.h"

namespace {

// Built once, on the first input, and kept in a static. Both native answers capture this object's
// address, so it must not be copied or moved. The constructor body runs after every member exists,
// so the world and the layer are ready before anything is registered or looked up.
struct Process {
    Process() {
        fuzz::QuietProcess();
        engine::RegisterEngineComponents();
        core::RegisterCoreComponents();
        native::RegisterNativeComponents();
        definitions::RegisterDefinitionsComponents();
        engine::Settings::Set(PlayerInfo::SALT_SETTING, "FuzzSalt0123456789");
        engine::Resources::SetRoot(fuzz::RepoResources());
        engine::Files::SetPersistentDataPath(fuzz::TempFolder());
        store = std::make_unique<engine::PrefStore>(fuzz::TempFolder() / "prefs.sqlite");
        engine::PlayerPrefs::SetStore(store.get());
        ProfileServices::ClearAll();
        native::ResetHooks();
        native::ResetNativeServices();
        SorvoSdk::ResetInstance();
        SorvoSdkListener::ClearEvents();
        EconomyServices::ClearAll();
        XGlobal::ResetForTests();
        // The map is searched at the moment of the call, so refilling it changes the answers
        // without registering again. A key that is not in the map is answered with an empty text
        // and not with a failure.
        layer->Respond("getRemoteConfigString", [this](const native::NativeArgs& args) {
            std::string key;
            // The key stays empty unless the first argument is a text that is present; another
            // argument type or an absent text is then looked up as the empty key.
            if (!args.empty())
                if (const auto* t = std::get_if<std::optional<std::string>>(&args[0]); t && *t)
                    key = **t;
            auto it = remote.find(key);
            return native::NativeResult::Ok(
                native::Text(it == remote.end() ? std::string() : it->second));
        });
        layer->Respond("getExtraData", [this](const native::NativeArgs&) {
            return native::NativeResult::Ok(native::Text(extra));
        });
        // The layer is set before the SDK starts, so native queries made from here on can reach
        // the two answers above.
        native::SetNativeLayer(layer);
        SorvoSdk::Instance().Init();
        listener = SorvoSdkListener::Instance();
        global = XGlobal::instance();
        // Both pointers are used later without a test, so a missing object ends the process here.
        if (listener == nullptr || global == nullptr) abort();
    }
    // The store outlives the world, whose teardown saves into it.
    std::unique_ptr<engine::PrefStore> store;
    engine::World world;
    std::shared_ptr<native::ScriptedNativeLayer> layer =
        std::make_shared<native::ScriptedNativeLayer>();
    std::map<std::string, std::string> remote;
    std::string extra;
    SorvoSdkListener* listener = nullptr;
    XGlobal* global = nullptr;
};

// Reads indices 0 to 3 of each enumeration value and drops the results, because the reading itself
// is what is exercised.
void ReadAllValues(XGlobal& global) {
    for (const auto& item : engine::EnumValues<RemoteConfigVideoAndBilling>())
        for (int idx = 0; idx < 4; ++idx)
            XGlobal::Get_ShowRemoteConfig_byindex(item.value, idx);
    global.IsShowSuperSale();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Process process;
    fuzz::Input in(data, size);
    const size_t what = in.Pick(3);
    const std::string text = in.Rest();
    // The process object outlives the input, so defaults, recorded calls, answers and country are
    // put back first. Otherwise a result would depend on the inputs before it and could not be
    // repeated from one input alone.
    XGlobal::ResetRemoteConfigDefaults();
    process.layer->ClearCalls();  // the double records every call; only the answers matter here
    process.remote.clear();
    process.extra.clear();
    LocalDB::countryCode.clear();
    switch (what) {
        case 0: {
            size_t start = 0;
            // For "A=1\nB" the first line is "A=1" and start moves to 4; "B" has no equals sign
            // and is skipped. A final newline adds no empty line.
            while (start < text.size()) {
                size_t end = text.find('\n', start);
                if (end == std::string::npos) end = text.size();
                const std::string line = text.substr(start, end - start);
                start = end + 1;
                const size_t eq = line.find('=');
                // The line is split at the first equals sign, so "K=a=b" stores "a=b" under "K". A
                // repeated key keeps its last value.
                if (eq != std::string::npos) process.remote[line.substr(0, eq)] = line.substr(eq + 1);
            }
            process.global->UpdateRemoteConfig();
            ReadAllValues(*process.global);
            break;
        }
        case 1:
            // Country and extra data are both in place before the update step runs.
            LocalDB::countryCode = "CN";
            process.extra = text;
            process.global->UpdateRemoteConfig();
            break;
        default:
            process.listener->ReceiveNativeMessage("onReceiveNotificationData", text);
            break;
    }
    return 0;
}
