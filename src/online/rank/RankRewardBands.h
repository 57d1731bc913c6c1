// The weekly board's reward bands: which goods each band of ranks earns. The bands are a
// built-in text in the form of a back-end reply; only its data.r_rewards member is read. Each
// member's key is "<start>:<end>" (end inclusive, -1 = no end) and its value holds "goods", a
// list of {goods_type, goods_id, goods_num} texts. Nothing here grants the rewards.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/Goods.h"

struct RankRewardBands {
    // The built-in bands: 1, 2, 3, 4-10, 11-25, 26-50, 51-100 and 101 on.
    static const std::string_view kBuiltIn;

    std::map<int, int> showRankRewardKey_Value;             // band start to end (-1 = open)
    std::map<int, std::vector<GoodsData>> goodsRewardList;  // band start to its goods
    std::vector<int> showRankRewardIdx;                     // band starts, ascending
    int moreShowWeekRewardInfoTimes = 0;                    // the members read

    // (Re)reads the bands from `text`. A text that is no such reply changes nothing. A member
    // whose key is not "<integer>:<integer>" is skipped with a log line (once per reading); a
    // repeated start keeps its first band; a good whose texts are not numbers is dropped.
    void NewRequestRankRewardInfo(std::string_view text = kBuiltIn);

    // The band a rank falls in (its start), or nullopt before the first band.
    std::optional<int> BandOf(int rank) const;
    // The header caption's parts: "Top  " and the end for a closed band, "After  " and
    // start - 1 for an open one.
    std::pair<std::string, int> Caption(int start) const;
    // The good at `idx` of the band starting at `start`, or none.
    const GoodsData* GetGoodsData(int start, int idx) const;
};
