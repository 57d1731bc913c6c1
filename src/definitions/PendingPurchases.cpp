/*
 * Keeps real-money purchases as one JSON array in the preference store and converts records to
 * text and back. Nothing is cached: adding, removing and searching each load the whole list, and
 * the first two write it back through Store, so a caller that stores an older copy of the list
 * overwrites later changes. Reading checks types and ranges strictly, because a record decides
 * what the player is granted. New records go to the end, and the order of the list is what makes
 * the first match the oldest.
 */
#include "definitions/PendingPurchases.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/GlobalInit.h"
#include "engine/Json.h"
#include "profile/PlayerPrefsSelfSelf.h"

using Self::PlayerPrefsSelfSelf;

namespace {

// Record text: {"serial", "billingId", "goods": [[type, id, count], ...], "claim", "pos",
// "paid", and for an outfit "character" (member name) and "outfit"}.
engine::Json ToJson(const PendingPurchase& p) {
    engine::Json goods = engine::Json::array();
    for (const GoodsData& g : p.goods)
        goods.push_back({engine::EnumInt(g.goodsType), engine::EnumInt(g.goodsId), g.goodsNum});
    engine::Json j = {{"serial", p.serial},
                      {"billingId", p.billingId},
                      {"goods", goods},
                      {"claim", p.claim},
                      {"pos", engine::EnumInt(p.rewardPos)},
                      {"paid", p.paid}};
    // The two outfit keys are written as a pair, because FromJson rejects a record that has
    // "character" without a valid "outfit".
    if (p.character) {
        j["character"] = std::string(engine::EnumName(*p.character));
        j["outfit"] = p.outfit;
    }
    return j;
}

template <class E>
std::optional<E> EnumAt(const engine::Json& j) {
    if (!j.is_number_integer()) return std::nullopt;
    const auto v = j.get<int64_t>();
    // The range is tested on the 64-bit value before the cast; otherwise 4294967297 could narrow
    // to 1 and pass as a defined member.
    if (v < 0 || v > 1000 || !engine::EnumIsDefined<E>(static_cast<int>(v))) return std::nullopt;
    return static_cast<E>(v);
}

std::optional<int> IntAt(const engine::Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    const auto v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int>(v);
}

// A missing or non-boolean flag reads as false, so a record without "paid" still counts as unpaid
// for FirstUnpaid.
bool BoolAt(const engine::Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

std::optional<PendingPurchase> FromJson(const engine::Json& j) {
    if (!j.is_object()) return std::nullopt;
    PendingPurchase p;
    auto serial = IntAt(j, "serial");
    auto id = IntAt(j, "billingId");
    // These two are the only required keys: without them a record could be neither removed by
    // serial nor matched to a billing result.
    if (!serial || !id) return std::nullopt;
    p.serial = *serial;
    p.billingId = *id;
    p.claim = BoolAt(j, "claim");
    p.paid = BoolAt(j, "paid");
    // A missing "pos" keeps the default Billing, but one that is present and does not read rejects
    // the record.
    if (auto pos = j.find("pos"); pos != j.end()) {
        auto value = EnumAt<GoodsRewardPos>(*pos);
        if (!value) return std::nullopt;
        p.rewardPos = *value;
    }
    if (auto goods = j.find("goods"); goods != j.end()) {
        if (!goods->is_array()) return std::nullopt;
        for (const engine::Json& g : *goods) {
            // One bad row rejects the whole record, so a purchase is never restored with only part
            // of its goods. A count of 0 passes, a negative one does not.
            if (!g.is_array() || g.size() != 3) return std::nullopt;
            auto type = EnumAt<GoodsType>(g[0]);
            auto goodsId = EnumAt<GoodsId>(g[1]);
            if (!type || !goodsId || !g[2].is_number_integer()) return std::nullopt;
            const auto n = g[2].get<int64_t>();
            if (n < 0 || n > INT32_MAX) return std::nullopt;
            p.goods.push_back({*type, *goodsId, static_cast<int>(n)});
        }
    }
    if (auto c = j.find("character"); c != j.end()) {
        if (!c->is_string()) return std::nullopt;
        p.character = engine::EnumParse<CharacterType>(c->get<std::string>());
        auto outfit = IntAt(j, "outfit");
        if (!p.character || !outfit || *outfit < 0) return std::nullopt;
        p.outfit = *outfit;
    }
    return p;
}

}  // namespace

std::vector<PendingPurchase> PendingPurchases::Load() {
    std::vector<PendingPurchase> list;
    const std::string text = PlayerPrefsSelfSelf::GetString(kKey, "");
    if (text.empty()) return list;
    std::optional<engine::Json> json = engine::ParseJson(text, "PendingPurchases");
    if (!json || !json->is_array()) {
        // Kept aside so that support can still read which purchases were under way.
        GlobalInit::LogError(
            "PendingPurchases: the stored list does not read; it is kept aside under " +
            std::string(kDamagedKey));
        // The copy is made before the original key is deleted, so the text is not lost between the
        // two steps. A second damaged list replaces the first copy.
        PlayerPrefsSelfSelf::SetString(kDamagedKey, text);
        PlayerPrefsSelfSelf::DeleteKey(kKey);
        return list;
    }
    // A dropped record is missing only from the returned list; the stored text keeps it until the
    // next Store.
    for (const engine::Json& j : *json) {
        if (auto p = FromJson(j))
            list.push_back(std::move(*p));
        else
            GlobalInit::LogError(
                "PendingPurchases: a stored purchase that does not read is "
                "dropped");
    }
    return list;
}

void PendingPurchases::Store(const std::vector<PendingPurchase>& list, bool durable) {
    // An empty list removes the key instead of writing "[]"; Load gives an empty list for both.
    if (list.empty()) {
        PlayerPrefsSelfSelf::DeleteKey(kKey);
    } else {
        engine::Json j = engine::Json::array();
        for (const PendingPurchase& p : list)
            j.push_back(ToJson(p));
        PlayerPrefsSelfSelf::SetString(kKey, j.dump());
    }
    if (durable && !PlayerPrefsSelfSelf::Save())
        GlobalInit::LogError("PendingPurchases: the preference store could not be saved");
}

int PendingPurchases::Add(PendingPurchase record) {
    std::vector<PendingPurchase> list = Load();
    int serial = 0;
    // The new serial is one above the highest stored: 4 and 7 give 8, an empty list gives 1. Once
    // 7 is removed the next is 5, so a serial identifies a record only while that record is
    // stored.
    for (const PendingPurchase& p : list)
        serial = std::max(serial, p.serial);
    record.serial = serial + 1;
    list.push_back(std::move(record));
    Store(list, true);
    return serial + 1;
}

bool PendingPurchases::Remove(int serial) {
    std::vector<PendingPurchase> list = Load();
    auto it = std::find_if(list.begin(), list.end(),
                           [serial](const PendingPurchase& p) { return p.serial == serial; });
    if (it == list.end()) return false;
    list.erase(it);
    Store(list, false);
    return true;
}

std::optional<PendingPurchase> PendingPurchases::FirstUnpaid(int billingId) {
    // Paid records are skipped, so one still waiting to be claimed does not catch the result of a
    // newer purchase with the same billing id. Moving out of the list is fine because Load
    // returned a temporary copy.
    for (PendingPurchase& p : Load())
        if (p.billingId == billingId && !p.paid) return std::move(p);
    return std::nullopt;
}
