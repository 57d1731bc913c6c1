/*
 * Turns a season reply into a ladder, places the player's meters on it, and pays out its rewards
 * and the medal pass. Claims and the pass are integers in the preference store, while gems and
 * meters belong to PlayerInfo. Claim takes a row through the pass, meter and claim-key checks, has
 * RewardGoods name the good, and hands it to the caller's credit function before marking the key.
 * The two stores are saved separately, so the order of the saves matters where both change.
 */
#include "definitions/BattlePassSeason.h"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "core/GlobalInit.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace battlepass {

namespace {

using Json = nlohmann::json;
using Self::PlayerPrefsSelfSelf;

// An integer member given as a number or as its text; `fallback` otherwise.
int IntOf(const Json& obj, const char* key, int fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (it->is_number_integer()) return it->get<int>();
    // A fraction is cut toward zero: 3.7 gives 3.
    if (it->is_number()) return static_cast<int>(it->get<double>());
    if (it->is_string()) {
        // stoi throws on text without a leading number and on a value outside int; both end in the
        // fallback. It stops at the first character that is no digit, so "12abc" reads as 12.
        try {
            return std::stoi(it->get<std::string>());
        } catch (...) {
            return fallback;
        }
    }
    return fallback;
}

// Brings strings and numbers to one text form, so 7 and "7" read the same. Absent, null, boolean,
// array and object values give nullopt.
std::optional<std::string> TextOf(const Json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
    if (it->is_number()) return it->dump();
    return std::nullopt;
}

void LogUnknownRewardOnce(int id) {
    // Kept for the life of the process. The insert reports true just the first time an id is
    // added, so repeated tries at the same reward do not log again.
    static std::set<int> logged;
    if (logged.insert(id).second)
        GlobalInit::LogError("Battle pass: reward id " + std::to_string(id) +
                             " is of no known kind; it grants nothing and stays claimable");
}

}  // namespace

// nullopt means the reply itself was refused; a Season with hasData false means it succeeded but
// carried no data object. Bad values inside data do not refuse the reply: the member concerned
// keeps its initial value and reading goes on.
std::optional<Season> ParseSeason(std::string_view text, ParseFailure* failure) {
    auto fail = [&](ParseFailure f) -> std::optional<Season> {
        if (failure) *failure = f;
        return std::nullopt;
    };
    if (failure) *failure = ParseFailure::None;
    if (text.empty()) return fail(ParseFailure::Missing);
    // With exceptions off, malformed text comes back as a discarded value, which has to be tested
    // before the value is used.
    const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return fail(ParseFailure::NotJson);
    if (TextOf(j, "msg").value_or("") != "success") return fail(ParseFailure::NotSuccess);
    Season s;
    auto data = j.find("data");
    if (data == j.end() || !data->is_object()) return s;
    s.hasData = true;
    s.pic = TextOf(*data, "pic").value_or("");
    if (auto end = TextOf(*data, "end_time")) {
        try {
            s.endTimeMs = std::stod(*end);
        } catch (...) {
            GlobalInit::LogError("Battle pass: end_time is not a number");
        }
    }
    s.season = TextOf(*data, "season");
    if (auto rewards = TextOf(*data, "rewards")) {
        // The ladder is JSON inside a JSON string, hence the second parse. Malformed text gives a
        // discarded value, which is no array and so ends in the log below.
        const Json rows = Json::parse(*rewards, nullptr, false);
        if (rows.is_array()) {
            for (const Json& r : rows) {
                if (!r.is_object()) continue;
                LadderRow row;
                row.level = IntOf(r, "level", 0);
                row.distance = IntOf(r, "distance", 0);
                // A side without an object keeps id 0, for which RewardGoods has no good, so
                // claiming it ends in UnknownReward.
                if (auto f = r.find("free"); f != r.end() && f->is_object()) {
                    row.freeId = IntOf(*f, "id", 0);
                    row.freeNum = IntOf(*f, "num", 0);
                }
                if (auto p = r.find("pay"); p != r.end() && p->is_object()) {
                    row.payId = IntOf(*p, "id", 0);
                    row.payNum = IntOf(*p, "num", 0);
                }
                s.rows.push_back(row);
            }
        } else {
            GlobalInit::LogError("Battle pass: rewards is not a JSON array");
        }
    }
    return s;
}

// Finds the last row reached and measures from it to the next; rows must be in rising order of
// distance. With distances 0, 100 and 300 and 150 meters, k is 1: level 2 is shown, 150 meters
// remain and fill is 50 / 200 = 0.25.
Progress ProgressOf(const std::vector<LadderRow>& rows, int meters) {
    Progress p;
    const int n = static_cast<int>(rows.size());
    if (n == 0) {
        p.atMax = true;
        p.fill = 1;
        return p;
    }
    int k = 0;
    for (int i = 0; i < n; ++i)
        if (rows[static_cast<size_t>(i)].distance <= meters) k = i;
    const int dk = rows[static_cast<size_t>(k)].distance;
    p.levelShown = k + 1;
    p.scrollRow = k;
    if (k + 1 < n && meters >= dk) {
        const int next = rows[static_cast<size_t>(k + 1)].distance;
        p.toNext = next - meters;
        p.fill = next > dk ? static_cast<float>(meters - dk) / static_cast<float>(next - dk) : 1.f;
    } else if (k + 1 < n) {
        // Short of the first row, so k is still 0 and level 0 is shown. With a first distance of
        // 100 and 40 meters, 60 remain and fill is 0.4.
        p.levelShown = k;
        p.toNext = dk - meters;
        p.fill = dk > 0 ? static_cast<float>(meters) / static_cast<float>(dk) : 1.f;
    } else {
        p.atMax = true;
        p.fill = 1;
    }
    return p;
}

// Ids 3 to 8 index kIngredients from 0, so 5 gives Vegetable. Ids 11 to 32 are shifted by 9 onto
// GoodsId values 20 to 41, which ties this table to the numbering of that enum.
std::optional<GoodsData> RewardGoods(int id, int amount) {
    static constexpr GoodsId kIngredients[] = {GoodsId::Cereal,  GoodsId::Meat,
                                               GoodsId::Vegetable, GoodsId::Dairy,
                                               GoodsId::Seafood, GoodsId::Egg};
    if (id == 1) return GoodsData{GoodsType::Money, GoodsId::Coin, amount};
    if (id == 2) return GoodsData{GoodsType::Money, GoodsId::Gem, amount};
    if (id >= 3 && id <= 8)
        return GoodsData{GoodsType::Ingredient, kIngredients[id - 3], amount};
    if (id == 9) return GoodsData{GoodsType::BoxKey, GoodsId::EpicBoxKey, amount};
    if (id == 10) return GoodsData{GoodsType::BoxKey, GoodsId::LegendBoxKey, amount};
    if (id >= 11 && id <= 32) return GoodsData{GoodsType::Symbol, static_cast<GoodsId>(id + 9), amount};
    return std::nullopt;
}

// 100000 seconds are 27 whole hours, giving 1 day and 3 hours. A negative time is cut toward zero
// too, so -1800 gives 0 and 0.
DaysHours RemainingDaysHours(double remainingSeconds) {
    const int h = static_cast<int>(std::trunc(remainingSeconds / 3600.0));
    return {h / 24, h % 24};
}

// Built from the row's level, not its position in the ladder. The season is not part of the key,
// so claims carry over into a new season until ResetSeasonClaims clears them.
std::string ClaimKey(Side side, int level) {
    return (side == Side::Free ? "GetBattlePassNormal" : "GetBattlePassMedal") +
           std::to_string(level);
}

bool IsClaimed(Side side, int level) {
    return PlayerPrefsSelfSelf::GetInt(ClaimKey(side, level), 0) == 1;
}

bool IsMedalPlayer() {
    return PlayerPrefsSelfSelf::GetInt("IsMedalPlayer", 0) == 1;
}

// The order of the checks decides the answer: without the pass, a medal reward reports
// NeedsMedalPass even when the meters are short as well. Every refusal leaves goods empty and both
// stores unchanged.
ClaimResult Claim(Side side, const LadderRow& row, int meters, const Credit& credit,
                  std::vector<GoodsData>* goods) {
    if (goods) goods->clear();
    if (side == Side::Medal && !IsMedalPlayer()) return ClaimResult::NeedsMedalPass;
    if (meters < row.distance) return ClaimResult::Locked;
    if (IsClaimed(side, row.level)) return ClaimResult::AlreadyClaimed;
    const int id = side == Side::Free ? row.freeId : row.payId;
    const int num = side == Side::Free ? row.freeNum : row.payNum;
    const std::optional<GoodsData> good = RewardGoods(id, num);
    if (!good) {
        LogUnknownRewardOnce(id);
        return ClaimResult::UnknownReward;
    }
    const std::vector<GoodsData> list{*good};
    if (credit) credit(list);  // credits and saves the profile
    PlayerPrefsSelfSelf::SetInt(ClaimKey(side, row.level), 1);
    PlayerPrefsSelfSelf::Save();
    if (goods) *goods = list;
    return ClaimResult::Claimed;
}

BuyResult BuyMedalPass(int price, bool seasonKnown) {
    if (!seasonKnown) return BuyResult::NoSeason;
    if (IsMedalPlayer()) return BuyResult::AlreadyOwned;
    PlayerInfo& p = PlayerInfo::Instance();
    const int gems = p.amountOfKeys();
    if (gems < price) return BuyResult::NotEnoughGems;
    // Gems and flag both change before the preference save that may fail; `gems` keeps the old
    // balance so that the failure branch can restore it.
    p.amountOfKeys(gems - price);
    PlayerPrefsSelfSelf::SetInt("IsMedalPlayer", 1);
    if (!PlayerPrefsSelfSelf::Save()) {
        // The pass could not be kept: the gems go back rather than being lost with it.
        PlayerPrefsSelfSelf::SetInt("IsMedalPlayer", 0);
        p.amountOfKeys(gems);
        p.Save();
        GlobalInit::LogError("Battle pass: the medal pass could not be stored; gems refunded");
        return BuyResult::NotStored;
    }
    p.Save();
    return BuyResult::Bought;
}

// Keys go by level, so the inclusive range covers ladders numbered from 0 as well as from 1. With
// 30 rows it clears levels 0 to 30 on both sides; a level above rowCount would keep its mark.
void ResetSeasonClaims(int rowCount) {
    for (int i = 0; i <= rowCount; ++i) {
        PlayerPrefsSelfSelf::SetInt(ClaimKey(Side::Free, i), 0);
        PlayerPrefsSelfSelf::SetInt(ClaimKey(Side::Medal, i), 0);
    }
    PlayerInfo::Instance().BattlePassMeter(0);
    PlayerPrefsSelfSelf::SetInt("IsMedalPlayer", 0);
    PlayerPrefsSelfSelf::Save();
    PlayerInfo::Instance().Save();
}

}  // namespace battlepass
