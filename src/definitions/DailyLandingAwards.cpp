/*
 * Reads, looks up and writes the daily sign-in table, whose file nests JSON twice: an outer array
 * of strings, each string holding one record's own JSON. LoadFile unpacks the outer array and
 * hands each string to DailyLandingAward::Parse, while SaveFileTo goes the other way through
 * ToJson, so the two record methods must agree on keys and member names. The look-ups read the
 * static list that LoadFile fills and Reset empties.
 */
#include "definitions/DailyLandingAwards.h"

#include <string>

#include "core/GlobalInit.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Resources.h"

std::vector<DailyLandingAward> DailyLandingAwards::awards;
bool DailyLandingAwards::loaded_ = false;

namespace {

// Looks the text up as a member name of E, so a number in the file counts as a parse error even if
// it equals a member's value. An absent key returns before the log, because leaving a key out is
// allowed.
template <class E>
void ReadMember(const engine::Json& doc, const char* key, E& field, std::string_view json) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    std::optional<E> member;
    if (it->is_string()) member = engine::EnumParse<E>(it->get<std::string>());
    if (member) {
        field = *member;
    } else {
        GlobalInit::Log(std::string(json) + "Parse Error.");
    }
}

}  // namespace

std::string DailyLandingAward::ToJson() const {
    engine::Json doc = engine::Json::object();
    doc["type"] = engine::EnumName(type);
    doc["Amount"] = Amount;
    doc["chestType"] = engine::EnumName(chestType);
    return doc.dump();
}

DailyLandingAward& DailyLandingAward::Parse(std::string_view json) {
    std::optional<engine::Json> doc = engine::ParseJson(json, "daily sign-in award");
    if (!doc || !doc->is_object()) {
        GlobalInit::Log(std::string(json) + "Parse Error.");
        return *this;
    }
    ReadMember(*doc, "type", type, json);
    ReadMember(*doc, "chestType", chestType, json);
    if (auto it = doc->find("Amount"); it != doc->end()) {
        // A fraction such as 2.5 or a quoted "2" is refused here, and Amount keeps its earlier
        // value.
        if (it->is_number_integer()) {
            Amount = it->get<int>();
        } else {
            GlobalInit::Log(std::string(json) + "Parse Error.");
        }
    }
    return *this;
}

bool DailyLandingAwards::LoadFile() {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text || text->empty()) {
        GlobalInit::LogError("DailyLandingAwards: \"" + std::string(path) +
                             "\" is missing or empty");
        return false;
    }
    std::optional<engine::Json> doc = engine::ParseJson(*text, path);
    if (!doc || !doc->is_array() || doc->empty()) {
        GlobalInit::LogError("DailyLandingAwards: \"" + std::string(path) +
                             "\" is not a non-empty list");
        return false;
    }
    // Rows are gathered in a local list and moved into awards at the end, so the failure returns
    // above leave the earlier table untouched.
    std::vector<DailyLandingAward> table;
    table.reserve(doc->size());
    for (const engine::Json& element : *doc) {
        DailyLandingAward award;
        if (element.is_string()) {
            award.Parse(element.get<std::string>());
        } else {
            // Each element is one record's text; anything else keeps the default record.
            GlobalInit::LogError("DailyLandingAwards: day " + std::to_string(table.size() + 1) +
                                 " is not a record text");
        }
        // A bad element still takes its place in the list. Dropping it would move each later award
        // one day forward.
        table.push_back(award);
    }
    awards = std::move(table);
    loaded_ = true;
    return true;
}

bool DailyLandingAwards::SaveFile() {
    return SaveFileTo(engine::Resources::Root() / "Text" / "dailyLanding.json");
}

bool DailyLandingAwards::SaveFileTo(const std::filesystem::path& file) {
    if (!loaded_ || awards.empty()) return false;
    engine::Json list = engine::Json::array();
    for (const DailyLandingAward& award : awards)
        list.push_back(award.ToJson());
    // The dump escapes each record's text as a string inside the array, which is the form LoadFile
    // expects.
    if (!engine::Files::WriteText(file, list.dump(1) + "\n")) {
        GlobalInit::LogError("DailyLandingAwards: could not write " + file.string());
        return false;
    }
    return true;
}

const DailyLandingAward* DailyLandingAwards::GetDailyLandingAwardByID(int dayId) {
    return AwardAt(dayId - 1);
}

const DailyLandingAward* DailyLandingAwards::AwardAt(int index) {
    // With three awards, day 3 becomes index 2 and is found, while day 4 (index 3) and day 0
    // (index -1) give null. The pointer refers into awards, so it must not be kept across LoadFile
    // or Reset.
    if (index < 0 || static_cast<size_t>(index) >= awards.size()) return nullptr;
    return &awards[static_cast<size_t>(index)];
}

void DailyLandingAwards::Reset() {
    awards.clear();
    loaded_ = false;
}
