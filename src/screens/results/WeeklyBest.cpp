#include "screens/results/WeeklyBest.h"

#include <algorithm>

#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "profile/GlobalsCodecs.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/TasksManager.h"
#include "screens/results/ResultsServices.h"

using Self::PlayerPrefsSelfSelf;

namespace {
constexpr std::string_view kPlaceholderWeek = "201901";  // the week named while none is known
}  // namespace

std::string WeeklyBest::PendingKey(Table table) {
    return table == Table::Normal ? "PendingWeekBestNormal" : "PendingWeekBestVip";
}

std::string WeeklyBest::PendingWeekKey(Table table) {
    return PendingKey(table) + "Week";
}

std::string WeeklyBest::PendingAtKey(Table table) {
    return PendingKey(table) + "At";
}

std::string WeeklyBest::WeekAt(int64_t serverSeconds) {
    if (ResultsServices::weekDateAt) return ResultsServices::weekDateAt(serverSeconds);
    return {};
}

bool WeeklyBest::WeekKnown() {
    if (ResultsServices::weekKnown) return ResultsServices::weekKnown();
    return ResultsServices::weekDate && ResultsServices::weekDate() != kPlaceholderWeek;
}

std::string WeeklyBest::ThisWeek() {
    if (WeekKnown() && ResultsServices::weekDate) {
        std::string w = ResultsServices::weekDate();
        if (!w.empty()) return w;
    }
    // No server time yet: the week the device's clock says, as the run's date is kept.
    std::string w = WeekAt(LocalDB::ServerNow());
    if (!w.empty()) return w;
    if (ResultsServices::weekDate) {
        w = ResultsServices::weekDate();
        if (!w.empty()) return w;
    }
    return std::to_string(LocalDB::GetWeekTimes());
}

int WeeklyBest::Pending(Table table) {
    return PlayerPrefsSelfSelf::GetInt(PendingKey(table), 0);
}

std::string WeeklyBest::PendingWeek(Table table) {
    if (Pending(table) <= 0) return {};
    // The run's date names its week; a score kept before dates were (or with a damaged date)
    // has the week it was stored with.
    const std::string at = PlayerPrefsSelfSelf::GetString(PendingAtKey(table), "");
    if (std::optional<int64_t> seconds = GlobalsCodecs::ParseLong(at); seconds && *seconds > 0) {
        std::string w = WeekAt(*seconds);
        if (!w.empty()) return w;
    } else if (!at.empty()) {
        GlobalInit::LogError("WeeklyBest: the pending score's date cannot be read; using its week");
    }
    std::string week = PlayerPrefsSelfSelf::GetString(PendingWeekKey(table), "");
    // A score kept without a date under the placeholder week was earned before any week was
    // known, and is resent at every results: it is taken for a run of this week.
    if (week == kPlaceholderWeek || week.empty()) return ThisWeek();
    return week;
}

int WeeklyBest::EffectiveWeekBest() {
    // Reading the stored best first lets a new week reset it; a pending score of a run of an
    // earlier week no longer counts.
    const int stored = PlayerInfo::Instance().WeekhighestScore();
    const int pending = PendingWeek(Table::Normal) == ThisWeek() ? Pending(Table::Normal) : 0;
    return std::max(stored, pending);
}

void WeeklyBest::Drop(Table table) {
    PlayerPrefsSelfSelf::DeleteKey(PendingKey(table));
    PlayerPrefsSelfSelf::DeleteKey(PendingWeekKey(table));
    PlayerPrefsSelfSelf::DeleteKey(PendingAtKey(table));
}

void WeeklyBest::Accepted(Table table, int score) {
    // Only the submission still pending is settled; an older, lower answer leaves a newer
    // pending score waiting.
    if (Pending(table) <= score) Drop(table);
    if (table == Table::Normal) PlayerInfo::Instance().WeekhighestScore(score);  // only raised
    XGlobal::newHighScore = true;
    GlobalInit::Log(std::string(table == Table::Normal ? "Submit Normal" : "Submit Vip") +
                    " Global High Score accepted: " + std::to_string(score));
}

void WeeklyBest::Submit(Table table, int score, int64_t runAt, const std::string& week) {
    // A better score, or one of a later run's week (an earlier week's pending score is over).
    if (score > Pending(table) || PendingWeek(table) < week) {
        PlayerPrefsSelfSelf::SetInt(PendingKey(table), score);
        PlayerPrefsSelfSelf::SetString(PendingWeekKey(table), week);
        PlayerPrefsSelfSelf::SetString(PendingAtKey(table), std::to_string(runAt));
    }
    const std::string_view tag = table == Table::Normal ? XGlobal::XReadOnly::NORMAL_GLOBAL_RANK_TAG
                                                        : XGlobal::XReadOnly::VIP_GLOBAL_RANK_TAG;
    auto done = [table, score](bool accepted) {
        if (accepted) {
            Accepted(table, score);
        } else {
            GlobalInit::Log(std::string(table == Table::Normal ? "Normal" : "Vip") +
                            " weekly score not accepted; kept pending: " + std::to_string(score));
        }
    };
    if (ResultsServices::submitWeekScore)
        ResultsServices::submitWeekScore(tag, score, week, done);
    else
        done(false);
}

void WeeklyBest::Resend() {
    const std::string week = ThisWeek();
    const bool known = WeekKnown();
    for (Table table : {Table::Normal, Table::Vip}) {
        const int score = Pending(table);
        if (score <= 0) continue;
        std::string runWeek = PendingWeek(table);
        // The board of an earlier week is closed: the score can no longer go up. Without a
        // known week nothing is closed yet (the run's week may be the one the server names).
        // Week keys are year and two-digit week, so they order as texts.
        if (known && runWeek < week) {
            Drop(table);
            continue;
        }
        if (table == Table::Vip && !LocalDB::subscribed) continue;
        // A run dated after the server's week (a device clock ahead) goes to the open board.
        if (known && runWeek > week) runWeek = week;
        const std::optional<int64_t> at =
            GlobalsCodecs::ParseLong(PlayerPrefsSelfSelf::GetString(PendingAtKey(table), ""));
        Submit(table, score, at.value_or(LocalDB::ServerNow()), runWeek);
    }
}

bool WeeklyBest::Check(int result) {
    Resend();
    const int weekly = EffectiveWeekBest();
    if (!(weekly < result)) return false;
    TasksManager::Instance().PlayerDidThis(MissionType::BeatOwnHighscore, 1, -1);
    // The all-time best is the player's own record, not the board's: kept at once.
    PlayerInfo::Instance().highestScore(result);
    // The run is dated now: its week is the one its score belongs to, whenever it goes up.
    const int64_t runAt = LocalDB::ServerNow();
    std::string week = WeekAt(runAt);
    if (week.empty()) week = ThisWeek();
    Submit(Table::Normal, result, runAt, week);
    if (LocalDB::subscribed) Submit(Table::Vip, result, runAt, week);
    return true;
}
