// The rules of the four timed box slots, apart from any widget: how long a started box counts
// down, what its slot and the tips popup say about it, what skipping costs, which box kind a
// slot opens as, and the free daily card bag's day.
#pragma once

#include <cstdint>
#include <string>

#include "profile/SharedEnums.h"

namespace boxes {

// A slot's box kind: 0 normal, 1 rare.
constexpr int kNormalBox = 0;
constexpr int kRareBox = 1;

// Countdown of a started box in hours. The first four boxes ever won count down briefly (the
// single-precision 0.025 h and 0.067 h widened, as the profile has always stored them); later
// ones 3 h (normal) or 8 h (rare).
double CooldownHours(bool firstBox, int kind);
// The slot's label: a localisation key and the value its placeholder takes.
struct SlotLabel {
    std::string key;
    std::string value;
};
SlotLabel CooldownLabel(bool firstBox, int kind);
// The tips popup's duration text: "1.5min", "4min", "3h", "8h".
std::string CooldownText(bool firstBox, int kind);
// Gems to finish a counting box now: one per started half hour of what is left.
int CountingGemPrice(int64_t remainingSeconds);
// Gems to open a waiting or queued box at once: 1 for a first box, 6 normal, 16 rare.
int WaitingGemPrice(bool firstBox, int kind);
// The box-bag kind a slot's box opens as.
CardBagType BoxBagTypeOfKind(int kind);
// Whether a slot's counting box may be skipped by video: not a first box, normal, fewer than
// three video skips today, and a video loaded.
bool OffersVideoSkip(bool firstBox, int kind, int videoSkipsToday, bool videoLoaded);
// The subscribers' daily purple-box key: whether `year`/`dayOfYear` (local) is a later day than
// the stored "year,day" of the last key. A stored text that does not read as two numbers counts
// as never ("0,0").
bool IsNewVipKeyDay(const std::string& stored, int year, int dayOfYear);
// The stored form of a day: "year,day".
std::string VipKeyDayText(int year, int dayOfYear);
// What is left of the day at `hour`:`minute`, as the shop's next-free-bag tip shows it: whole
// hours and minutes to midnight, a zero part left out ("1h", "5h30m", "45m").
std::string TimeToMidnightText(int hour, int minute);

}  // namespace boxes
