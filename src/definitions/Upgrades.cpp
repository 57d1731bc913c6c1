/*
 * Loads, looks up and writes the table of upgrades by PropType. LoadFile turns each member of the
 * asset into an Upgrade through ReadUpgrade, and Get hands out pointers into the shared static
 * map. In the file every record is a JSON string holding JSON text of its own, so LoadFile insists
 * on strings and Save stores the text made by ToJson. Clearing the map in LoadFile or Init ends
 * the life of pointers taken from Get before.
 */
#include "definitions/Upgrades.h"

#include "core/GlobalInit.h"
#include "definitions/DefinitionText.h"

std::map<PropType, Upgrade> Upgrades::upgrades;

namespace {

void LogUpgradeError(std::string_view message) {
    GlobalInit::LogError("load upgrade ERROR:\n" + std::string(message) + "\n" +
                         std::string(Upgrades::path));
}

// Fills `out` from record text; false with `error` set when the text or its ladder is bad.
bool ReadUpgrade(std::string_view text, Upgrade& out, std::string& error) {
    if (!definitions::MapRecordText(text, out, "upgrade record", error)) return false;
    // The text is parsed a second time because Reflect leaves the ladder out. The result is used
    // without a test, relying on MapRecordText having accepted the same text.
    auto j = engine::ParseJson(text, "upgrade record");
    auto ladder = j->find("pricesLadder");
    if (ladder == j->end() || !ladder->is_array() || ladder->empty()) return true;
    // The steps are read into a local list first, so a bad step leaves the ladder in `out` as it
    // was.
    std::vector<Price> steps(ladder->size());
    for (size_t i = 0; i < ladder->size(); ++i)
        if (!definitions::MapRecordValue((*ladder)[i], steps[i], "price step", error)) return false;
    out.pricesLadder = std::move(steps);
    return true;
}

}  // namespace

void Upgrade::Reflect(engine::FieldList<Upgrade>& f) {
    f("name", &Upgrade::name)("description", &Upgrade::description)(
        "chestDescription", &Upgrade::chestDescription)("numberOfTiers", &Upgrade::numberOfTiers)(
        "durations", &Upgrade::durations)("speed", &Upgrade::speed)(
        "landSpeed", &Upgrade::landSpeed)("spawnProbability", &Upgrade::spawnProbability)(
        "minMeters", &Upgrade::minMeters);
}

// A bad record is logged, and what was read up to the failure is still returned.
Upgrade Upgrade::Parse(std::string_view text) {
    Upgrade u;
    std::string error;
    if (!ReadUpgrade(text, u, error)) GlobalInit::LogError(error);
    return u;
}

std::string Upgrade::ToJson() const {
    engine::Json j = engine::ToJson(*this);
    if (!pricesLadder.empty()) {
        engine::Json ladder = engine::Json::array();
        for (const Price& p : pricesLadder)
            ladder.push_back(p.ToJson());
        j["pricesLadder"] = ladder;
    }
    return j.dump();
}

// Differs from getPrice only in its capital letter, but the two are not interchangeable: the
// ladder is read by getPrice alone.
int Upgrade::GetPrice(int /*tier*/) const {
    return 0;
}

// With three steps, levels 0 to 2 give a price and level 3 gives null. The pointer lasts only
// while the ladder is unchanged.
const Price* Upgrade::getPrice(int level) const {
    if (level < 0 || static_cast<size_t>(level) >= pricesLadder.size()) return nullptr;
    return &pricesLadder[static_cast<size_t>(level)];
}

bool Upgrades::LoadFile() {
    auto doc = definitions::LoadTableMembers(path);
    if (!doc) return false;
    if (!doc->isObject || doc->members.empty()) {
        definitions::LogTableError(path, "the top level is not a non-empty object");
        return false;
    }
    upgrades.clear();
    for (const auto& [key, value] : doc->members) {
        auto kind = engine::EnumParse<PropType>(key);
        if (!kind) {
            LogUpgradeError("'" + key + "' is no PropType member");
            return false;
        }
        if (!value.is_string()) {
            LogUpgradeError(key + ": the value is not a JSON string");
            return false;
        }
        // Tested explicitly because emplace would quietly keep the first entry.
        if (upgrades.contains(*kind)) {
            LogUpgradeError(key + " is listed twice");
            return false;
        }
        Upgrade u;
        std::string error;
        if (!ReadUpgrade(value.get<std::string>(), u, error)) {
            LogUpgradeError(key + ": " + error);
            return false;
        }
        upgrades.emplace(*kind, std::move(u));
    }
    return true;
}

const Upgrade* Upgrades::Get(PropType kind) {
    auto it = upgrades.find(kind);
    return it == upgrades.end() ? nullptr : &it->second;
}

Upgrade Upgrades::Blank() {
    Upgrade u;
    u.numberOfTiers = 1;
    u.durations = {0, 0};
    u.pricesLadder = {Price{0, PriceType::free}};
    return u;
}

bool Upgrades::Init() {
    upgrades.clear();
    // Numbers in this range that are no PropType member are skipped.
    for (int raw = 1; raw <= 31; ++raw)
        if (engine::EnumIsDefined<PropType>(raw)) upgrades.emplace(static_cast<PropType>(raw), Blank());
    return Save();
}

bool Upgrades::AddPropType(PropType kind) {
    if (!upgrades.emplace(kind, Blank()).second) {
        GlobalInit::LogError("Upgrades: " + std::string(engine::EnumName(kind)) +
                             " is listed already; its entry is kept");
        return false;
    }
    return Save();
}

bool Upgrades::Save() {
    engine::Json j = engine::Json::object();
    for (const auto& [kind, u] : upgrades)
        j[std::string(engine::EnumName(kind))] = u.ToJson();
    return definitions::WriteAuthoringTable("Upgrades", "Upgrades.txt", j.dump(1) + "\n");
}
