// The weekly board's readers: the own place from a score-window reply, the rank list with the
// player placed by any weekly best (from the reply itself and from the day's file cache, as the
// leaderboard reads it back), the banner's next target on the board read, and the week's labels
// at the server time a server-time reply set. The first byte picks the reader, the next four a
// signed number (the weekly best or the run's score), the rest is the reply's text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "engine/Files.h"
#include "engine/PrefStore.h"
#include "online/rank/LeaderboardBoard.h"
#include "online/rank/RankCache.h"
#include "online/rank/RankTarget.h"
#include "profile/LocalDB.h"

namespace {

struct Process {
    Process() {
        fuzz::QuietProcess();
        engine::Files::SetPersistentDataPath(fuzz::TempFolder());
        store = std::make_unique<engine::PrefStore>(fuzz::TempFolder() / "prefs.sqlite");
        engine::PlayerPrefs::SetStore(store.get());
    }
    std::unique_ptr<engine::PrefStore> store;
};

int32_t Number(fuzz::Input& in) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<uint32_t>(in.Byte()) << (8 * i);
    return static_cast<int32_t>(bits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Process process;
    fuzz::Input in(data, size);
    const size_t reader = in.Pick(5);
    const int32_t number = Number(in);
    const std::string reply = in.Rest();
    rank::OwnFigures me;
    me.weekBest = number;
    me.uid = "u1";
    me.name = "me";
    switch (reader) {
        case 0: rank::OwnRankFromWindowReply(reply); break;
        case 1: rank::BoardFromReply(reply, me); break;
        case 2:
            Network::Cache::Save(Network::Cache::allrank, reply);
            rank::BoardFromReply(Network::Cache::Read(Network::Cache::allrank), me);
            break;
        case 3: {
            me.weekBest = 1000;
            if (auto board = rank::BoardFromReply(reply, me)) {
                auto target = rank::UpdateTargetPlayer(*board, std::nullopt, number, 1000);
                rank::UpdateTargetPlayer(*board, target, number, 1000);
                rank::GetNextRankPlayer(*board, number, 1000);
            }
            break;
        }
        default:
            // The week's labels at the server time a server-time reply set.
            LocalDB::OnServerTimeReply(reply);
            rank::WeekLabelsAt(LocalDB::ServerNow());
            break;
    }
    return 0;
}
