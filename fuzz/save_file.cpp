// The profile's save file: the whole file as the loader checks it (lengths and digest), its
// payload as the profile reads it back (every record, through a real load from the data folder,
// and saved again), and the record texts read on their own (pending rewards, statistics, dates).
// The first byte picks which.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "GameSalt.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/PrefStore.h"
#include "engine/Settings.h"
#include "profile/CelebrationReward.h"
#include "profile/DateUtil.h"
#include "profile/FileUtil.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/ProfileServices.h"
#include "profile/Statistics.h"

namespace {

using Zendra::Common::FileUtil;

struct Process {
    Process() {
        fuzz::QuietProcess();
        engine::Settings::Set(PlayerInfo::SALT_SETTING, salt);
        engine::Files::SetPersistentDataPath(fuzz::TempFolder());
        store = std::make_unique<engine::PrefStore>(fuzz::TempFolder() / "prefs.sqlite");
        engine::PlayerPrefs::SetStore(store.get());
        ProfileServices::ClearAll();
    }
    // A view of the salt's own bytes, valid only while the salt is neither changed nor destroyed.
    std::span<const uint8_t> Secret() const {
        return {reinterpret_cast<const uint8_t*>(salt.data()), salt.size()};
    }
    // Initialised before the constructor body, which already hands it to the settings.
    std::string salt = fuzz::GameSalt();
    std::unique_ptr<engine::PrefStore> store;
};

// Wraps the payload in a well-formed file, so arbitrary bytes get past the digest and reach the
// record readers. The hash input is the salt followed by the payload, with the same salt that the
// settings hold.
void LoadProfile(const Process& process, const std::vector<uint8_t>& payload) {
    const std::vector<uint8_t> file = FileUtil::BuildFile(payload, [&] {
        std::vector<uint8_t> hashInput(process.salt.begin(), process.salt.end());
        hashInput.insert(hashInput.end(), payload.begin(), payload.end());
        return hashInput;
    }());
    const auto folder = fuzz::TempFolder();
    std::error_code ec;
    // Copies left by an earlier input are removed so that they cannot stand in for the file
    // written below. The error code keeps a missing file from throwing.
    for (const char* leftover : {"localdata.bak", "localdata.damaged", "localdata.damaged-2",
                                 "localdata.damaged-3"})
        std::filesystem::remove(folder / leftover, ec);
    fuzz::WriteFile(folder / "localdata",
                    std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    // Released before the load so that Instance() does not hand back a profile held from before,
    // and again at the end so that nothing carries over to the next input.
    PlayerInfo::ReleaseInstanceForTests();
    LocalDB::ResetProcessState();
    PlayerInfo& player = PlayerInfo::Instance();
    player.BuildPayload();
    PlayerInfo::ReleaseInstanceForTests();
    LocalDB::ResetProcessState();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Process process;
    fuzz::Input in(data, size);
    switch (in.Pick(3)) {
        case 0: {
            // Here the input is the whole file, so damaged lengths and digests are tested; the
            // next case supplies only the payload.
            const std::vector<uint8_t> file = in.RestBytes();
            FileUtil::VerifyFile(file, process.Secret(), "localdata");
            break;
        }
        case 1:
            LoadProfile(process, in.RestBytes());
            break;
        default: {
            // One text goes to all four readers in turn, and their results are dropped.
            const std::string text = in.Rest();
            PlayerInfo::GetRewardsFromString(text);
            CelebrationReward reward;
            reward.PopulateFromString(text);
            Statistics::Parse(text);
            DateUtil::Parse(text);
            break;
        }
    }
    return 0;
}
