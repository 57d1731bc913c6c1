// The top-run manager's own reply handlers: the registration, the score push, the name and info
// updates, the server time, the country look-up and the top list (with the past week's medal
// check it starts). The first byte picks the handler, the second sets the manager's state
// (bit 0: registered, bit 1: a medal check under way, bit 2: the transfer failed, bit 3: a
// score push waits for the registration, bit 4: the same reply comes twice), the rest is the
// reply's text. The requests the handlers start go to addresses that fail at once, and are
// ended within the input.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "GameSalt.h"
#include "core/CoreComponents.h"
#include "engine/ComponentRegistry.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Json.h"
#include "engine/PrefStore.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "native/OzmiCloud.h"
#include "online/DateManager.h"
#include "online/TopRunManager.h"
#include "online/TopRunReplyProbe.h"
#include "profile/PlayerInfo.h"

namespace {

struct Process {
    Process() {
        fuzz::QuietProcess();
        engine::RegisterEngineComponents();
        core::RegisterCoreComponents();
        engine::Settings::Set(PlayerInfo::SALT_SETTING, fuzz::GameSalt());
        // Nothing listens there: every request the handlers start fails without a network.
        const std::string nowhere = engine::Http::FileUrl(fuzz::TempFolder() / "no-server");
        engine::Settings::Set("leaderBoardBaseUrl", nowhere);
        engine::Settings::Set("countryLookupUrl", nowhere + "/country?ip=");
        engine::Files::SetPersistentDataPath(fuzz::TempFolder());
        store = std::make_unique<engine::PrefStore>(fuzz::TempFolder() / "prefs.sqlite");
        engine::PlayerPrefs::SetStore(store.get());
        OzmiCloud::ResetInstance();
    }
    engine::World world;
    std::unique_ptr<engine::PrefStore> store;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never destroyed: the world's objects unsubscribe from process-wide events on destruction,
    // and those may already be gone at exit.
    static Process& process = *new Process;
    fuzz::Input in(data, size);
    const auto which = static_cast<TopRunReplyProbe::Reply>(in.Pick(TopRunReplyProbe::kReplies));
    const uint8_t state = in.Byte();
    std::optional<std::string> reply = in.Rest();
    if ((state & 4) != 0) reply.reset();

    TopRunManager* manager = TopRunManager::Instance();
    if (manager == nullptr) abort();
    manager->Init();
    DateManager::RankWeekString = "202602";
    PlayerInfo::Instance().TopRunData().fields = engine::Json::object();
    if ((state & 8) != 0) manager->PushScore(500, "", "202602", "", nullptr);  // waits
    manager->hasRegister = (state & 1) != 0;
    manager->updateMadal = (state & 2) != 0;

    TopRunReplyProbe::Deliver(*manager, which, reply);
    if ((state & 16) != 0) TopRunReplyProbe::Deliver(*manager, which, reply);
    // The requests it started: ended, their listeners called with the failure, the sweep run.
    manager->Step(0);
    engine::Http::AbortAll();
    process.world.Step(1.0 / 60.0);
    manager->Step(1e30f);
    return 0;
}
