/*
 * Turns a reward reply into lookups by rank. One reading fills tables that share the band start as
 * their key: the sorted starts, the end of each band and its goods. A caller goes from a rank to
 * its band start with BandOf, then from that start to the caption and the goods, so a reading must
 * come before the lookups.
 */
#include "online/rank/RankRewardBands.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"

namespace {

// Accepts a text only when the whole of it is one int: "25" and "-1" pass, while "", " 4", "+4"
// and a number too large for int give nullopt. from_chars stops at the first foreign character, so
// the end check is what rejects "4x".
std::optional<int> Integer(std::string_view text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<int> IntegerMember(const nlohmann::ordered_json& o, const char* name) {
    auto it = o.find(name);
    if (it == o.end() || !it->is_string()) return std::nullopt;
    return Integer(it->get_ref<const std::string&>());
}

}  // namespace

const std::string_view RankRewardBands::kBuiltIn =
    R"({"status":1,"error":"success","data":{)"
    R"("r_emails":{"eTitle":"Reward","eContent":"You won the {rank} place at the score ranking )"
    R"(list in the {week} week of {year}. Please check your rewards."},"s_emails":"","r_rewards":{)"
    R"("1:1":{"goods":[{"goods_type":"1","goods_id":"2","goods_num":"500"},)"
    R"({"goods_type":"1","goods_id":"1","goods_num":"10000"}]},)"
    R"("2:2":{"goods":[{"goods_type":"1","goods_id":"2","goods_num":"400"},)"
    R"({"goods_type":"1","goods_id":"1","goods_num":"8000"}]},)"
    R"("3:3":{"goods":[{"goods_type":"1","goods_id":"2","goods_num":"300"},)"
    R"({"goods_type":"1","goods_id":"1","goods_num":"6000"}]},)"
    R"("4:10":{"goods":[{"goods_type":"1","goods_id":"2","goods_num":"250"},)"
    R"({"goods_type":"1","goods_id":"1","goods_num":"5000"}]},)"
    R"("11:25":{"goods":[{"goods_type":"1","goods_id":"2","goods_num":"200"},)"
    R"({"goods_type":"1","goods_id":"1","goods_num":"4000"}]},)"
    R"("26:50":{"goods":[{"goods_type":"1","goods_id":"2","goods_num":"150"},)"
    R"({"goods_type":"1","goods_id":"1","goods_num":"3000"}]},)"
    R"("51:100":{"goods":[{"goods_type":"1","goods_id":"2","goods_num":"100"},)"
    R"({"goods_type":"1","goods_id":"1","goods_num":"2000"}]},)"
    R"("101:-1":{"goods":[{"goods_type":"1","goods_id":"1","goods_num":"1000"}]}},)"
    R"("s_rewards":""}})";

// The path down to r_rewards is checked before the tables are cleared, so an unusable text keeps
// the earlier bands. Broken JSON parses to a discarded value instead of throwing, and that is no
// object.
void RankRewardBands::NewRequestRankRewardInfo(std::string_view text) {
    nlohmann::ordered_json whole = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!whole.is_object()) return;
    auto data = whole.find("data");
    if (data == whole.end() || !data->is_object()) return;
    auto rewards = data->find("r_rewards");
    if (rewards == data->end() || !rewards->is_object()) return;

    showRankRewardIdx.clear();
    goodsRewardList.clear();
    showRankRewardKey_Value.clear();
    bool badKeyLogged = false;
    for (const auto& [key, band] : rewards->items()) {
        moreShowWeekRewardInfoTimes = static_cast<int>(rewards->size());
        const size_t colon = key.find(':');
        if (colon == std::string::npos) continue;
        std::optional<int> start = Integer(std::string_view(key).substr(0, colon));
        std::optional<int> end = Integer(std::string_view(key).substr(colon + 1));
        if (!start || !end) {
            // A band that does not read is left out; the other bands still show.
            if (!badKeyLogged)
                GlobalInit::LogError("reward bands: a band key is not <start>:<end>; skipped");
            badKeyLogged = true;
            continue;
        }
        // Without this check a repeated start would be listed twice and its goods appended to the
        // first band's list.
        if (std::find(showRankRewardIdx.begin(), showRankRewardIdx.end(), *start) !=
            showRankRewardIdx.end())
            continue;
        showRankRewardIdx.push_back(*start);
        // BandOf relies on ascending starts, whatever order the reply lists its bands in.
        std::sort(showRankRewardIdx.begin(), showRankRewardIdx.end());
        showRankRewardKey_Value[*start] = *end;
        auto goods = band.is_object() ? band.find("goods") : band.end();
        // The band is already registered at this point, so one without goods still has a caption
        // and is found by rank; GetGoodsData returns null for it.
        if (goods == band.end() || !goods->is_array() || goods->empty()) continue;
        std::vector<GoodsData>& list = goodsRewardList[*start];
        for (const auto& g : *goods) {
            if (!g.is_object()) continue;
            std::optional<int> id = IntegerMember(g, "goods_id");
            std::optional<int> num = IntegerMember(g, "goods_num");
            auto type = g.find("goods_type");
            if (!id || !num || type == g.end() || !type->is_string()) continue;
            GoodsData d;
            d.goodsType = XGlobal::GetGoodsTypeByName(type->get_ref<const std::string&>());
            d.goodsId = XGlobal::GetGoodsIdByIdx(*id);
            d.goodsNum = *num;
            list.push_back(d);
        }
    }
}

// Keeps the last start not above the rank: with the built-in bands, rank 30 passes 1, 2, 3, 4, 11
// and 26 and gives 26. Band ends are not looked at, so a rank in a gap belongs to the band before
// it.
std::optional<int> RankRewardBands::BandOf(int rank) const {
    std::optional<int> band;
    for (int start : showRankRewardIdx)
        if (start <= rank) band = start;
    return band;
}

// Start 26 gives "Top  " and 50, start 101 gives "After  " and 100. An unknown start is worded
// like an open band.
std::pair<std::string, int> RankRewardBands::Caption(int start) const {
    auto it = showRankRewardKey_Value.find(start);
    if (it == showRankRewardKey_Value.end() || it->second == -1) return {"After  ", start - 1};
    return {"Top  ", it->second};
}

// The pointer leads into goodsRewardList, so it is valid only until the next reading clears the
// map.
const GoodsData* RankRewardBands::GetGoodsData(int start, int idx) const {
    auto it = goodsRewardList.find(start);
    if (it == goodsRewardList.end() || idx < 0 || idx >= static_cast<int>(it->second.size()))
        return nullptr;
    return &it->second[static_cast<size_t>(idx)];
}
