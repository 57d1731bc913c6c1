#include "screens/results/WeeklyBest.h"

#include <algorithm>

#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/TasksManager.h"
#include "screens/results/ResultsServices.h"

using Self::PlayerPrefsSelfSelf;

std::string WeeklyBest::PendingKey(Table table) {
    return table == Table::Normal ? "PendingWeekBestNormal" : "PendingWeekBestVip";
}

std::string WeeklyBest::PendingWeekKey(Table table) {
    return PendingKey(table) + "Week";
}

std::string WeeklyBest::CurrentWeek() {
    if (ResultsServices::weekDate) {
        std::string w = ResultsServices::weekDate();
        if (!w.empty()) return w;
    }
    return std::to_string(LocalDB::GetWeekTimes());
}

int WeeklyBest::Pending(Table table) {
    return PlayerPrefsSelfSelf::GetInt(PendingKey(table), 0);
}

int WeeklyBest::EffectiveWeekBest() {
    // Reading the stored best first lets a new week reset it; a pending score of an earlier
    // week no longer counts.
    const int stored = PlayerInfo::Instance().WeekhighestScore();
    const bool sameWeek =
        PlayerPrefsSelfSelf::GetString(PendingWeekKey(Table::Normal), "") == CurrentWeek();
    return std::max(stored, sameWeek ? Pending(Table::Normal) : 0);
}

void WeeklyBest::Accepted(Table table, int score) {
    // Only the submission still pending is settled; an older, lower answer leaves a newer
    // pending score waiting.
    if (Pending(table) <= score) {
        PlayerPrefsSelfSelf::DeleteKey(PendingKey(table));
        PlayerPrefsSelfSelf::DeleteKey(PendingWeekKey(table));
    }
    if (table == Table::Normal) PlayerInfo::Instance().WeekhighestScore(score);  // only raised
    XGlobal::newHighScore = true;
    GlobalInit::Log(std::string(table == Table::Normal ? "Submit Normal" : "Submit Vip") +
                    " Global High Score accepted: " + std::to_string(score));
}

void WeeklyBest::Submit(Table table, int score) {
    if (score > Pending(table)) {
        PlayerPrefsSelfSelf::SetInt(PendingKey(table), score);
        PlayerPrefsSelfSelf::SetString(PendingWeekKey(table), CurrentWeek());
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
        ResultsServices::submitWeekScore(tag, score, done);
    else
        done(false);
}

void WeeklyBest::Resend() {
    const std::string week = CurrentWeek();
    for (Table table : {Table::Normal, Table::Vip}) {
        const int score = Pending(table);
        if (score <= 0) continue;
        if (PlayerPrefsSelfSelf::GetString(PendingWeekKey(table), "") != week) {
            // The board of that week is closed: the score can no longer go up.
            PlayerPrefsSelfSelf::DeleteKey(PendingKey(table));
            PlayerPrefsSelfSelf::DeleteKey(PendingWeekKey(table));
            continue;
        }
        if (table == Table::Vip && !LocalDB::subscribed) continue;
        Submit(table, score);
    }
}

bool WeeklyBest::Check(int result) {
    Resend();
    const int weekly = EffectiveWeekBest();
    if (!(weekly < result)) return false;
    TasksManager::Instance().PlayerDidThis(MissionType::BeatOwnHighscore, 1, -1);
    // The all-time best is the player's own record, not the board's: kept at once.
    PlayerInfo::Instance().highestScore(result);
    Submit(Table::Normal, result);
    if (LocalDB::subscribed) Submit(Table::Vip, result);
    return true;
}
