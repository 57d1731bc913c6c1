#include "profile/Helmets.h"

#include <algorithm>
#include <optional>

#include "core/GlobalInit.h"
#include "engine/Json.h"
#include "engine/Resources.h"

namespace {

std::optional<engine::Json> LoadHelmAsset(const std::string& assetPath) {
    if (!engine::Resources::Exists(assetPath)) {
        GlobalInit::LogError("definition table " + assetPath + ": the asset is missing");
        return std::nullopt;
    }
    auto text = engine::Resources::LoadText(assetPath);
    if (!text || text->empty()) {
        GlobalInit::LogError("definition table " + assetPath + ": the asset is empty");
        return std::nullopt;
    }
    return engine::ParseJson(*text, assetPath);
}

}  // namespace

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
    helmData.clear();
    auto j = LoadHelmAsset(path);
    if (!j) return false;
    if (!j->is_object()) {
        GlobalInit::LogError("definition table " + path + ": the top level is not an object");
        return false;
    }
    for (auto it = j->begin(); it != j->end(); ++it) {
        auto kind = engine::EnumParse<HelmType>(it.key());
        if (!kind || !it->is_string()) {
            GlobalInit::LogError("definition table " + path + ": bad entry " + it.key());
            return false;
        }
        if (helmData.contains(*kind)) {
            GlobalInit::LogError(it.key() + " has exist!");
            return false;
        }
        helmData.emplace(*kind, Helm::Parse(it->get<std::string>()));
    }
    helmOrder.clear();
    helmOrder.reserve(helmData.size());
    std::string orderPath = path + "Order";
    auto order = LoadHelmAsset(orderPath);
    if (!order) return false;
    if (!order->is_array()) {
        GlobalInit::LogError("definition table " + orderPath + ": the top level is not an array");
        return false;
    }
    for (const auto& element : *order) {
        std::string name = element.is_string() ? element.get<std::string>() : element.dump();
        auto kind = engine::EnumParse<HelmType>(name);
        if (!kind) {
            GlobalInit::LogError("definition table " + orderPath + ": '" + name +
                                 "' is no board kind");
            return false;
        }
        if (std::find(helmOrder.begin(), helmOrder.end(), *kind) != helmOrder.end()) {
            GlobalInit::LogError(name + " has exist!");
            return false;
        }
        helmOrder.push_back(*kind);
    }
    return true;
}

const Helmets::Helm* Helmets::Get(HelmType kind) {
    auto it = helmData.find(kind);
    return it == helmData.end() ? nullptr : &it->second;
}
