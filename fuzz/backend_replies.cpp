// The back end's replies as the game reads them: the envelope, the server time, login, the own
// row and rank-list rows, mail, notices and activities, redeem codes, the weekly board, the
// battle-pass season, the top-run record and the player pictures. The first byte picks the
// reader, the rest is the reply's text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Picture.h"
#include "engine/PrefStore.h"
#include "online/BackendReply.h"
#include "online/MailReply.h"
#include "online/QuelmPlayer.h"
#include "online/QuelmUserTable.h"
#include "online/RedeemCodes.h"
#include "online/TopRunManager.h"
#include "online/rank/LeaderboardBoard.h"
#include "profile/LocalDB.h"
#include "profile/TopRunData.h"
#include "definitions/BattlePassSeason.h"

namespace {

// Puts one preference store in place for the whole process, then turns each input into an optional
// reply and hands it to one of twenty readers. What the readers return is dropped, so a run fails
// only by crashing, throwing or tripping a check inside them. The store is not cleared between
// inputs, so anything a reader saves there is still present for the next one.
struct Process {
    Process() {
        fuzz::QuietProcess();
        engine::Files::SetPersistentDataPath(fuzz::TempFolder());
        store = std::make_unique<engine::PrefStore>(fuzz::TempFolder() / "prefs.sqlite");
        // Only the raw pointer is handed over; this object keeps ownership, so it has to live as
        // long as any reader may touch the preferences.
        engine::PlayerPrefs::SetStore(store.get());
    }
    std::unique_ptr<engine::PrefStore> store;
};

// Readers that take an optional get the missing reply as it is; those that need a string are
// guarded, so an absent reply does nothing there.
void ReadReply(size_t reader, const std::optional<std::string>& reply) {
    switch (reader) {
        case 0: online::ReadEnvelope(reply, "fuzz"); break;
        case 1: online::ReadSuccess(reply, "fuzz", 200); break;
        case 2: online::PeekStatus(reply); break;
        case 3: online::ReadServerSeconds(reply); break;
        case 4: ReadLoginReply(reply); break;
        case 5: QuelmUserTable::CreateMyselfUserTable(reply); break;
        case 6: {
            QuelmUserTable row("u1");
            row.UpdateUserData(reply);
            break;
        }
        case 7: QuelmUserTable::NewSetUserTableListByUserData(reply); break;
        case 8: online::ReadMailReply(reply); break;
        case 9: online::ReadNoticeReply(reply); break;
        case 10: online::ReadActivityReply(reply); break;
        case 11: online::RedeemCodes::ReadAnswer(reply); break;
        case 12: {
            rank::OwnFigures me;
            me.weekBest = 1200;
            me.uid = "u1";
            me.name = "me";
            rank::BoardFromReply(reply, me);
            break;
        }
        case 13:
            if (reply) battlepass::ParseSeason(*reply);
            break;
        case 14:
            if (reply) online::FormatMailTime(*reply);
            break;
        case 15:
            if (reply) LocalDB::OnServerTimeReply(*reply);
            break;
        case 16: {
            QuelmPlayer player(std::make_shared<QuelmUserTable>("u1"), 0, true, false);
            player.UpdateUid(reply);
            break;
        }
        case 17:
            if (reply) {
                TopRunData data;
                // The same text goes through three parsers. Text that fails as JSON skips only
                // this step, while `Parse` and the adapter still get it raw.
                if (auto json = engine::ParseJson(*reply, "fuzz")) TopRunInfo::PopulateFromJson(data, *json);
                data.Parse(*reply);
                TopRunListAdapter pending;
                pending.PopulateFromString(*reply);
            }
            break;
        case 18:
            if (reply) {
                if (auto json = engine::ParseJson(*reply, "fuzz")) {
                    online::TextOf(*json);
                    online::IntOf(*json);
                    QuelmUserTable row;
                    row.SetUserData("u1", *json);
                }
            }
            break;
        // `Pick(20)` yields 0 to 19, so this branch is reader 19 alone. A new case needs a larger
        // count there, or it takes the picture reader's place.
        default:
            if (reply) {
                const auto* bytes = reinterpret_cast<const uint8_t*>(reply->data());
                engine::PictureLimits limits;
                std::string why;
                engine::DecodePicture(std::span<const uint8_t>(bytes, reply->size()), limits, &why);
            }
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Process process;
    fuzz::Input in(data, size);
    // A first byte of 42 gives 42 % 20 = 2, the status peek. Changing the count or the case
    // numbers changes what saved inputs exercise.
    const size_t reader = in.Pick(20);
    // A set high bit of the second byte stands for no reply at all (a failed request).
    const bool none = (in.Byte() & 0x80) != 0;
    std::optional<std::string> reply;
    // Bytes 03 80 give reader 3 no reply; a lone 03 gives it an empty one, because the missing
    // second byte reads as 0.
    if (!none) reply = in.Rest();
    ReadReply(reader, reply);
    return 0;
}
