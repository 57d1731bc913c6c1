// The player's own rank and score in a weekly table (present for the server leaderboard; no
// flow calls them yet). Both ask with the week date of WeekDate and answer -1 for any reply that
// is not status 1 with an integer "data".
#pragma once

#include <functional>
#include <string>

namespace online {

// The 1-based rank of the player in the weekly table `rankTag`.
void RequestMyselfRankIdx(const std::string& rankTag, std::function<void(int)> callBack);
// The player's score in that table; a good reply also becomes the profile's weekly best and
// the own record's score. Otherwise the record's score is the profile's weekly best.
void RequestMyselfRankScore(const std::string& rankTag, std::function<void(int)> callBack);

}  // namespace online
