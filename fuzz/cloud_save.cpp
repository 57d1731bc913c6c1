// The cloud save's snapshot readers: a cloud copy checked as the sync checks it (and its level),
// the device copy read back from the preference store, and a cloud copy that passes the check
// applied over the profile (the player choosing the cloud copy). The first byte picks the
// reader, the rest is the snapshot's text.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "GameSalt.h"
#include "core/CoreComponents.h"
#include "engine/ComponentRegistry.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/PrefStore.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "online/cloudsave/GameCloudDataManager.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"

namespace {

using online::cloudsave::GameCloudDataManager;
using online::cloudsave::Snapshot;

struct Process {
    Process() {
        fuzz::QuietProcess();
        engine::RegisterEngineComponents();
        core::RegisterCoreComponents();
        engine::Settings::Set(PlayerInfo::SALT_SETTING, fuzz::GameSalt());
        engine::Files::SetPersistentDataPath(fuzz::TempFolder());
        store = std::make_unique<engine::PrefStore>(fuzz::TempFolder() / "prefs.sqlite");
        engine::PlayerPrefs::SetStore(store.get());
    }
    engine::World world;
    std::unique_ptr<engine::PrefStore> store;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never destroyed: the world's objects unsubscribe from process-wide events on destruction,
    // and those may already be gone at exit.
    static Process& process = *new Process;
    (void)process;
    fuzz::Input in(data, size);
    const size_t reader = in.Pick(3);
    const std::string text = in.Rest();
    switch (reader) {
        case 0: {
            const Snapshot s = Snapshot::parse(text, nullptr, /*allow_exceptions=*/false);
            GameCloudDataManager::Invalid(s);
            if (s.is_object()) GameCloudDataManager::LevelOf(s);
            break;
        }
        case 1:
            LocalDB::UpdateLocalGameData(text);
            if (auto local = GameCloudDataManager::ParseLocalData()) {
                GameCloudDataManager::Invalid(*local);
                GameCloudDataManager::LevelOf(*local);
            }
            break;
        default: {
            const Snapshot s = Snapshot::parse(text, nullptr, /*allow_exceptions=*/false);
            if (s.is_discarded() || !GameCloudDataManager::Invalid(s).empty()) break;
            GameCloudDataManager::ResetForTests();
            GameCloudDataManager& m = GameCloudDataManager::Instance();
            m.serverDataDic = s;
            m.ResolveConflictSelctServerData();
            GameCloudDataManager::ResetForTests();
            PlayerInfo::ReleaseInstanceForTests();
            LocalDB::ResetProcessState();
            break;
        }
    }
    return 0;
}
