/*
 * Asks the back end for the player's weekly rank or score and hands an integer to the caller. Each
 * request waits in SignedStamp::When for a stamp, goes out through QuelmCloudRequests, and has its
 * reply reduced by IntegerData to a number or nothing. A score reply can also update the profile
 * and the player's own row, while a rank is only passed on.
 */
#include "online/RankQueries.h"

#include "definitions/XGlobal.h"
#include "native/QuelmCloud.h"
#include "online/BackendReply.h"
#include "online/QuelmCloudRequests.h"
#include "online/QuelmPlayer.h"
#include "online/SignedStamp.h"
#include "online/WeekDate.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"

namespace online {

namespace {

// "data" of a status-1 reply when it is an integer in range.
std::optional<int> IntegerData(const std::optional<std::string>& reply, std::string_view what) {
    std::optional<Envelope> e = ReadSuccess(reply, what);
    if (!e || !e->data || !e->data->is_number_integer()) return std::nullopt;
    return IntOf(*e->data);
}

QuelmUserTable* MyRow() {
    XGlobal* x = XGlobal::instance();
    return x != nullptr && x->myselfPlayer ? x->myselfPlayer->userTable.get() : nullptr;
}

}  // namespace

void RequestMyselfRankIdx(const std::string& rankTag, std::function<void(int)> callBack) {
    // The uid and device are taken at the call, but the week text is read only once the stamp is
    // there. The lambda is mutable so that callBack can be moved on into the reply handler, so it
    // must run only once.
    SignedStamp::When([rankTag, callBack = std::move(callBack), uid = LocalDB::uniqueCloudUid,
                       device = QuelmCloud::Instance().GetDeviceUid()](int64_t stamp) mutable {
        QuelmCloudRequests::RequestUserRankIdxAES(
            [callBack = std::move(callBack)](const std::optional<std::string>& reply) {
                const int rank = IntegerData(reply, "own rank").value_or(-1);
                if (callBack) callBack(rank);
            },
            stamp, uid, device, rankTag, RankType::week, WeekDate::Text(), 1);
    });
}

void RequestMyselfRankScore(const std::string& rankTag, std::function<void(int)> callBack) {
    SignedStamp::When([rankTag, callBack = std::move(callBack), uid = LocalDB::uniqueCloudUid,
                       device = QuelmCloud::Instance().GetDeviceUid()](int64_t stamp) mutable {
        QuelmCloudRequests::RequestUserScoreAES(
            [callBack = std::move(callBack)](const std::optional<std::string>& reply) {
                PlayerInfo& p = PlayerInfo::Instance();
                if (std::optional<int> score = IntegerData(reply, "own score")) {
                    // Profile and row change together or not at all: without a row the score still
                    // reaches the caller, but nothing is stored.
                    if (QuelmUserTable* row = MyRow()) {
                        p.WeekhighestScore(*score);
                        row->rankScore = *score;
                    }
                    if (callBack) callBack(*score);
                    return;
                }
                // Without a callback a failed reply changes nothing, not even the row.
                if (!callBack) return;
                if (QuelmUserTable* row = MyRow()) row->rankScore = p.WeekhighestScore();
                callBack(-1);
            },
            stamp, uid, device, rankTag, RankType::week, WeekDate::Text(), 1);
    });
}

}  // namespace online
