#include "engine/ComponentRegistry.h"

#include <unordered_map>

namespace engine {
namespace {
struct Tables {
    std::vector<ComponentType> types;
    std::unordered_map<std::string, size_t> byName;
    std::unordered_map<std::type_index, size_t> byType;
};
Tables& TheTables() {
    static Tables tables;
    return tables;
}
}  // namespace

void ComponentRegistry::Add(ComponentType type) {
    Tables& t = TheTables();
    if (auto it = t.byName.find(type.name); it != t.byName.end()) {
        t.byType.erase(t.types[it->second].type);
        t.byType[type.type] = it->second;
        t.types[it->second] = std::move(type);
        return;
    }
    size_t index = t.types.size();
    t.byName[type.name] = index;
    t.byType[type.type] = index;
    t.types.push_back(std::move(type));
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    const ComponentType* t = Find(name);
    return t ? t->create() : nullptr;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    Tables& t = TheTables();
    auto it = t.byName.find(std::string(name));
    return it == t.byName.end() ? nullptr : &t.types[it->second];
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) {
    Tables& t = TheTables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : &t.types[it->second];
}

void RegisterEngineComponents() {}

}  // namespace engine
