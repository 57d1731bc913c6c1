/*
 * Loads, looks up and writes the box-bag table, whose text is nested: a record is a JSON object
 * stored as a string inside its parent, from kind to card position to prize row. Reading goes down
 * through ReadBagCountData, ReadBagData and ReadBoxBag, with an error text passed back up; the
 * ToJson methods build the same nesting. Parse logs such an error and still returns a record,
 * while LoadFile stops at it. Lookups and authoring functions share one static map, so pointers
 * from Get and GetBags last until it is cleared.
 */
#include "definitions/BoxBags.h"

#include "core/GlobalInit.h"
#include "definitions/DefinitionText.h"

std::map<CardBagType, BagCountData> BoxBags::boxBagDict;

namespace {

// Reads the array of record texts under `key` of the record text into `out`; an absent or
// empty array leaves `out` as it is.
template <class T, class ReadOne>
bool ReadNested(std::string_view text, const char* key, std::vector<T>& out, ReadOne readOne,
                std::string& error) {
    auto j = engine::ParseJson(text, "box-bag record");
    if (!j || !j->is_object()) {
        error = "the record text is not a JSON object";
        return false;
    }
    auto list = j->find(key);
    // A value that is no array is passed over like an absent one, without an error.
    if (list == j->end() || !list->is_array() || list->empty()) return true;
    // Filled apart from `out`, so a bad element halfway through leaves `out` unchanged rather than
    // partly replaced.
    std::vector<T> items(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& element = (*list)[i];
        if (!element.is_string()) {
            error = std::string(key) + ": an element is not a JSON string";
            return false;
        }
        if (!readOne(element.get<std::string>(), items[i], error)) return false;
    }
    out = std::move(items);
    return true;
}

bool ReadBoxBag(std::string_view text, BoxBag& out, std::string& error) {
    return definitions::MapRecordText(text, out, "box-bag prize", error);
}

// BagData has no plain fields, so its text needs no field mapping, just the nested list.
bool ReadBagData(std::string_view text, BagData& out, std::string& error) {
    return ReadNested(text, "boxBagData", out.bags, ReadBoxBag, error);
}

// Goes over the same text twice: first for the reflected fields, then for boxCountData, which
// Reflect leaves out because its elements are record texts. If the second pass fails, the fields
// from the first remain in `out`.
bool ReadBagCountData(std::string_view text, BagCountData& out, std::string& error) {
    if (!definitions::MapRecordText(text, out, "box-bag kind", error)) return false;
    return ReadNested(text, "boxCountData", out.bagDatas, ReadBagData, error);
}

void LogBoxBagError(std::string_view message) {
    // Deliberately the upgrade table's wording: the two loaders share their error text.
    GlobalInit::LogError("load upgrade ERROR:\n" + std::string(message) + "\n" +
                         std::string(BoxBags::path));
}

}  // namespace

// These names are the keys of the prize text for reading and writing alike, so a renamed key no
// longer matches existing table files.
void BoxBag::Reflect(engine::FieldList<BoxBag>& f) {
    f("cardType", &BoxBag::cardType)("ingredientType", &BoxBag::ingredientType)(
        "characterSymbolType", &BoxBag::characterSymbolType)("cardbagtype", &BoxBag::cardbagtype)(
        "percentNum", &BoxBag::percentNum)("getLevel", &BoxBag::getLevel)(
        "getMin", &BoxBag::getMin)("getMax", &BoxBag::getMax);
}

BoxBag BoxBag::Parse(std::string_view text) {
    BoxBag b;
    std::string error;
    if (!ReadBoxBag(text, b, error)) GlobalInit::LogError(error);
    return b;
}

std::string BoxBag::ToJson() const {
    return engine::ToJson(*this).dump();
}

BagData BagData::Parse(std::string_view text) {
    BagData d;
    std::string error;
    if (!ReadBagData(text, d, error)) GlobalInit::LogError(error);
    return d;
}

std::string BagData::ToJson() const {
    engine::Json j = engine::Json::object();
    // An empty list is left out, and ReadNested takes its absence as success, so it comes back
    // empty. The prizes are pushed as strings, not objects, because ReadNested refuses an element
    // that is no string.
    if (!bags.empty()) {
        engine::Json list = engine::Json::array();
        for (const auto& b : bags)
            list.push_back(b.ToJson());
        j["boxBagData"] = list;
    }
    return j.dump();
}

void BagCountData::Reflect(engine::FieldList<BagCountData>& f) {
    f("coinRange", &BagCountData::coinRange)("allSymbolRange", &BagCountData::allSymbolRange)(
        "buleSymbolRange", &BagCountData::buleSymbolRange)("purpleSymbolRange",
                                                           &BagCountData::purpleSymbolRange)(
        "goldSymbolRange", &BagCountData::goldSymbolRange)("buyOnePriceType",
                                                           &BagCountData::buyOnePriceType)(
        "buyOnePriceNum", &BagCountData::buyOnePriceNum)("name", &BagCountData::name);
}

BagCountData BagCountData::Parse(std::string_view text) {
    BagCountData d;
    std::string error;
    if (!ReadBagCountData(text, d, error)) GlobalInit::LogError(error);
    return d;
}

std::string BagCountData::ToJson() const {
    // Covers the reflected fields; the card positions have to be added by hand below.
    engine::Json j = engine::ToJson(*this);
    if (!bagDatas.empty()) {
        engine::Json list = engine::Json::array();
        for (const auto& d : bagDatas)
            list.push_back(d.ToJson());
        j["boxCountData"] = list;
    }
    return j.dump();
}

bool BoxBags::LoadFile() {
    auto doc = definitions::LoadTableMembers(path);
    if (!doc) return false;
    if (!doc->isObject || doc->members.empty()) {
        definitions::LogTableError(path, "the top level is not a non-empty object");
        return false;
    }
    // Pointers handed out earlier by Get or GetBags are invalid from here on, even if a later
    // entry ends the load.
    boxBagDict.clear();
    for (const auto& [key, value] : doc->members) {
        auto kind = engine::EnumParse<CardBagType>(key);
        if (!kind) {
            LogBoxBagError("'" + key + "' is no CardBagType member");
            return false;
        }
        if (!value.is_string()) {
            LogBoxBagError(key + ": the value is not a JSON string");
            return false;
        }
        // Without this test emplace would silently keep the first entry and drop the second.
        if (boxBagDict.contains(*kind)) {
            LogBoxBagError(key + " is listed twice");
            return false;
        }
        BagCountData data;
        std::string error;
        if (!ReadBagCountData(value.get<std::string>(), data, error)) {
            LogBoxBagError(key + ": " + error);
            return false;
        }
        boxBagDict.emplace(*kind, std::move(data));
    }
    return true;
}

const BagCountData* BoxBags::Get(CardBagType kind) {
    auto it = boxBagDict.find(kind);
    return it == boxBagDict.end() ? nullptr : &it->second;
}

// Positions count from 0: a kind with three cards accepts 0, 1 and 2. The result may point to an
// empty list, which is not the same as null. It refers into the map and must not outlive the
// entry.
const std::vector<BoxBag>* BoxBags::GetBags(CardBagType kind, int cardPosition) {
    const BagCountData* data = Get(kind);
    if (data == nullptr || cardPosition < 0 ||
        static_cast<size_t>(cardPosition) >= data->bagDatas.size())
        return nullptr;
    return &data->bagDatas[static_cast<size_t>(cardPosition)].bags;
}

// The resizes create default records, so the single prize is a Coin row of weight 10 giving 20 to
// 30.
BagCountData BoxBags::Blank() {
    BagCountData d;
    d.bagDatas.resize(1);
    d.bagDatas[0].bags.resize(1);
    return d;
}

bool BoxBags::Init() {
    boxBagDict.clear();
    boxBagDict.emplace(CardBagType::BoxBagNormal, Blank());
    return SaveFile();
}

// emplace leaves an existing entry alone and reports it through `second`. The new entry stays in
// the map even when the save fails and false is returned.
bool BoxBags::AddBoxBag(CardBagType kind) {
    if (!boxBagDict.emplace(kind, Blank()).second) {
        GlobalInit::LogError("BoxBags: " + std::string(engine::EnumName(kind)) +
                             " is listed already; its entry is kept");
        return false;
    }
    return SaveFile();
}

// Writes the enum names as keys, the form LoadFile parses back into kinds.
bool BoxBags::SaveFile() {
    engine::Json j = engine::Json::object();
    for (const auto& [kind, data] : boxBagDict)
        j[std::string(engine::EnumName(kind))] = data.ToJson();
    return definitions::WriteAuthoringTable("BoxBags", "BoxBags.txt", j.dump(1) + "\n");
}
