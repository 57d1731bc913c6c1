/*
 * Reads the board table and its display order into static containers and looks boards up by kind.
 * Load goes through two assets: the table, whose values are strings that hold a JSON record of
 * their own, and then the list of kinds in display order. Each kind may appear once in either. Get
 * answers from the map, so Load has to come first.
 */
#include "profile/Helmets.h"

#include <algorithm>
#include <optional>

#include "core/GlobalInit.h"
#include "core/TableText.h"
#include "engine/Json.h"

// Each key is read on its own: one that is missing or of the wrong type leaves that field's
// default, and text that is no object gives a wholly default record.
Helmets::Helm Helmets::Helm::Parse(std::string_view text) {
    Helm h;
    auto j = engine::ParseJson(text, "helmet record");
    if (!j || !j->is_object()) {
        GlobalInit::LogError("helmet record: the text is not a JSON object");
        return h;
    }
    if (auto it = j->find("name"); it != j->end() && it->is_string()) h.name = *it;
    if (auto it = j->find("helmModelName"); it != j->end() && it->is_string())
        h.helmModelName = *it;
    if (auto it = j->find("price"); it != j->end() && it->is_number()) h.price = it->get<int>();
    if (auto it = j->find("unlockType"); it != j->end() && it->is_string()) {
        std::string name = *it;
        if (auto u = engine::EnumParse<UnlockType>(name))
            h.unlockType = *u;
        else
            GlobalInit::LogError(name + " is not one of UnlockType!");
    }
    if (auto it = j->find("description"); it != j->end() && it->is_string()) h.description = *it;
    return h;
}

std::string Helmets::Helm::ToJson() const {
    engine::Json j = {{"name", name},
                      {"helmModelName", helmModelName},
                      {"price", price},
                      {"unlockType", std::string(engine::EnumName(unlockType))},
                      {"description", description}};
    return j.dump();
}

bool Helmets::Load() {
    // The map is emptied here but the order only after the table has been read. After a false
    // return the two may not match, so neither should be used.
    helmData.clear();
    // Read member by member in file order: a plain JSON object would keep only the last of a
    // board listed twice, and the duplicate would go unnoticed.
    auto doc = core::LoadTableMembers(path);
    if (!doc) return false;
    if (!doc->isObject) {
        core::LogTableError(path, "the top level is not an object");
        return false;
    }
    for (const auto& [key, value] : doc->members) {
        auto kind = engine::EnumParse<HelmType>(key);
        if (!kind || !value.is_string()) {
            core::LogTableError(path, "bad entry " + key);
            return false;
        }
        if (helmData.contains(*kind)) {  // the first listing stays
            GlobalInit::LogError(key + " has exist!");
            return false;
        }
        // A record that cannot be read is logged by Parse but still gets a row with defaults; it
        // does not make Load fail.
        helmData.emplace(*kind, Helm::Parse(value.get<std::string>()));
    }
    helmOrder.clear();
    helmOrder.reserve(helmData.size());
    std::string orderPath = path + "Order";
    auto order = core::LoadTableJson(orderPath);
    if (!order) return false;
    if (!order->is_array()) {
        core::LogTableError(orderPath, "the top level is not an array");
        return false;
    }
    for (const auto& element : *order) {
        // An element that is not a string is turned into its JSON text, so that the error below
        // can show it.
        std::string name = element.is_string() ? element.get<std::string>() : element.dump();
        auto kind = engine::EnumParse<HelmType>(name);
        if (!kind) {
            core::LogTableError(orderPath, "'" + name + "' is no board kind");
            return false;
        }
        if (std::find(helmOrder.begin(), helmOrder.end(), *kind) != helmOrder.end()) {
            GlobalInit::LogError(name + " has exist!");
            return false;
        }
        // The order is not compared with the table, so a listed kind may have no row; check Get
        // for null when walking it.
        helmOrder.push_back(*kind);
    }
    return true;
}

// The pointer leads into the map and is valid until the next Load clears it.
const Helmets::Helm* Helmets::Get(HelmType kind) {
    auto it = helmData.find(kind);
    return it == helmData.end() ? nullptr : &it->second;
}
