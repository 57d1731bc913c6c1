// The weekly best score of the results screen: a run whose result (score plus the coins'
// score, without the trait bonus) beats the week's best is reported as the task event
// BeatOwnHighscore and submitted to the weekly table, and for a subscribed player to the VIP
// weekly table too.
//
// The weekly best is stored only when the normal table accepts it; until then the score is kept
// pending in the preference store ("PendingWeekBest...") with the date of its run (the server's
// time then, as LocalDB::ServerNow estimates it) and resent at the next results or Resend call,
// to the table of its run's week, so a failed request neither loses a new best nor stores one
// the board never got, and a best earned before any server time was known still goes to the
// week it was earned in. A pending score of a week that is over (once the real week is known)
// is dropped. The all-time best, the player's own record, is raised at once. The VIP table
// keeps its own pending score.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class WeeklyBest {
public:
    enum class Table { Normal, Vip };

    // The step of every results activation: compares `result` with the week's best (and with
    // a score still pending), submits a better one, and returns whether it is a new best (the
    // caption shown). Pending scores are resent first.
    static bool Check(int result);
    // Resends the pending scores of this week; drops those of an earlier week.
    static void Resend();

    // The score waiting for a table's acceptance; 0 when none.
    static int Pending(Table table);
    // The best of this week's runs: the stored best or a pending one of a run of this week.
    static int EffectiveWeekBest();
    // The week of the pending score's run ("202602"); empty when none is pending.
    static std::string PendingWeek(Table table);

private:
    static void Submit(Table table, int score, int64_t runAt, const std::string& week);
    static void Accepted(Table table, int score);
    static void Drop(Table table);
    static std::string PendingKey(Table table);
    static std::string PendingWeekKey(Table table);
    static std::string PendingAtKey(Table table);
    // This week: the server's week when known, else the week of the device's estimate.
    static std::string ThisWeek();
    static bool WeekKnown();
    static std::string WeekAt(int64_t serverSeconds);
};
