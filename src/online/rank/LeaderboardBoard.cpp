/*
 * Builds boards from the player's figures or a reply: entries are gathered first, then Rank sorts
 * and numbers them, so it must run after the last insertion or score change. The player's entry is
 * known by its isMe mark, which OwnRank searches for. Two further functions read a single place
 * out of a reply and derive the week labels from a server time.
 */
#include "online/rank/LeaderboardBoard.h"

#include <algorithm>

#include "online/BackendReply.h"
#include "online/DateManager.h"
#include "online/QuelmUserTable.h"
#include "profile/LocalDB.h"

namespace rank {

std::shared_ptr<QuelmPlayer> OwnEntry(const OwnFigures& me) {
    auto row = std::make_shared<QuelmUserTable>(me.uid);
    row->characterindex = me.character;
    row->rankScore = me.weekBest;
    row->name = me.name;
    row->subscribe = 1;
    row->playerLevel = me.level;
    row->avatarUrl = me.avatarUrl;
    return std::make_shared<QuelmPlayer>(std::move(row), 0, true, false);
}

std::shared_ptr<QuelmPlayer> SetPlayer(int rankid, int point, std::string name, const Draw& draw) {
    auto row = std::make_shared<QuelmUserTable>();
    row->rankIdx = rankid;
    row->characterindex = draw(0, 3);
    auto player = std::make_shared<QuelmPlayer>(std::move(row), 0, false, false);
    player->userTable->rankScore = point;
    player->userTable->name = std::move(name);
    player->userTable->playerLevel = draw(1, 50);
    return player;
}

void Rank(Board& board) {
    std::stable_sort(board.begin(), board.end(),
                     [](const auto& a, const auto& b) { return a->score() > b->score(); });
    // Places come from the position alone and overwrite whatever rankIdx held, so equal scores
    // still get different ranks: 90, 90, 70 become 1, 2, 3.
    for (size_t i = 0; i < board.size(); ++i)
        board[i]->userTable->rankIdx = static_cast<int>(i) + 1;
}

Board BuildLocalBoard(const OwnFigures& me, const Draw& draw) {
    Board board;
    board.push_back(OwnEntry(me));
    // A weekBest of 500 draws rivals from 250 to 999; with 0 the range is empty, so each rival
    // scores 0 without a draw.
    const int low = me.weekBest / 2;
    const int high = me.weekBest * 2;
    for (int i = 1; i < kBoardSize; ++i)
        board.push_back(
            SetPlayer(0, high > low ? draw(low, high) : low, "玩家" + std::to_string(i), draw));
    Rank(board);
    return board;
}

std::optional<Board> BoardFromReply(const std::optional<std::string>& reply, const OwnFigures& me) {
    std::vector<std::shared_ptr<QuelmUserTable>> rows =
        QuelmUserTable::NewSetUserTableListByUserData(reply);
    if (rows.empty()) return std::nullopt;
    Board board;
    bool listed = false;
    for (auto& row : rows) {
        const bool mine = !me.uid.empty() && row->uid == me.uid;
        if (mine) {
            // The first row in reply order wins, even if a later duplicate has the higher score.
            if (listed) continue;  // the player once only
            listed = true;
            row->rankScore = std::max(row->rankScore, me.weekBest);
            if (row->name.empty()) row->name = me.name;
        }
        board.push_back(std::make_shared<QuelmPlayer>(row, 0, mine, false));
    }
    // Appended behind the listed rows, so the stable sort puts the player after rivals with the
    // same score.
    if (!listed) board.push_back(OwnEntry(me));
    Rank(board);
    if (board.size() > static_cast<size_t>(kBoardSize)) board.resize(kBoardSize);
    return board;
}

int OwnRank(const Board& board) {
    for (const auto& p : board)
        if (p->isMe) return p->rankIdx();
    return -1;
}

std::optional<int> OwnRankFromWindowReply(const std::optional<std::string>& reply) {
    const std::optional<online::Envelope> envelope = online::ReadSuccess(reply, "own rank");
    if (!envelope || !envelope->data || !envelope->data->is_object()) return std::nullopt;
    for (const auto& [key, value] : envelope->data->items()) {
        if (key.empty() || !value.is_object()) continue;
        const auto level = value.find("level");
        // The first object member decides: without a "level" the search ends instead of trying the
        // next one.
        if (level == value.end()) return std::nullopt;
        const std::optional<int> rank = online::IntOf(*level);
        if (!rank || *rank < 1) return std::nullopt;
        return rank;
    }
    return std::nullopt;
}

WeekLabels WeekLabelsAt(int64_t serverSeconds) {
    const int64_t reference = serverSeconds - LocalDB::ServerTimeToAmericaTime;
    int64_t days = reference / 86400;
    int64_t second = reference % 86400;
    // Division truncates towards zero, so a negative time needs this step: -1 gives day 0 and
    // second -1, corrected to day -1 and second 86399.
    if (second < 0) {
        --days;
        second += 86400;
    }
    const int weekday = DateManager::WeekdayOfDays(days);  // Sunday 0
    WeekLabels labels;
    // Wednesday (3) at 22:30 gives 4 days and 1 hour left, with Monday at days - 2; a Sunday still
    // belongs to the Monday six days earlier.
    labels.daysLeft = weekday == 0 ? 0 : 7 - weekday;
    const int64_t monday = weekday == 0 ? days - 6 : days - (weekday - 1);
    labels.week = DateManager::CalcWeekOfYear(DateManager::CivilFromDays(monday), false);
    labels.hoursLeft = 23 - static_cast<int>(second / 3600);
    return labels;
}

}  // namespace rank
