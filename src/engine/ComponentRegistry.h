// Component types by name: how templates and scenes create components and fill their
// editor-set fields. Each library registers its components once, from a Register...Components()
// function that the hosts and tests call.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Reflect.h"

namespace engine {

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    // Sets one field by name; false when the type has no such field or the value is wrong.
    std::function<bool(Component&, std::string_view field, const Json&, LoadContext&)> setField;
    std::function<void(const Component& from, Component& to, CloneContext&)> copyFields;
    std::function<Json(const Component&)> writeFields;
    bool usesRectTransform = false;  // a template object carrying it gets a RectTransform
};

class ComponentRegistry {
public:
    // Registers T under `name` (fields from T::Reflect if it has one). Registering a name again
    // replaces the earlier entry.
    template <class T>
    requires std::derived_from<T, Component>
    static void Register(std::string_view name) {
        ComponentType t;
        t.name = name;
        t.type = typeid(T);
        // Made by MakeComponent: the world calls it only for the per-frame calls T overrides.
        t.create = [] { return std::unique_ptr<Component>(MakeComponent<T>()); };
        if constexpr (Reflected<T>) {
            t.setField = [](Component& c, std::string_view field, const Json& j, LoadContext& ctx) {
                const auto* f = FieldsOf<T>().Find(field);
                if (f == nullptr) {
                    ctx.Error("no such field");
                    return false;
                }
                return f->read(static_cast<T&>(c), j, ctx);
            };
            t.copyFields = [](const Component& from, Component& to, CloneContext& ctx) {
                for (const auto& f : FieldsOf<T>().fields())
                    f.copy(static_cast<const T&>(from), static_cast<T&>(to), ctx);
            };
            t.writeFields = [](const Component& c) {
                return WriteFields(static_cast<const T&>(c));
            };
        } else {
            t.setField = [](Component&, std::string_view, const Json&, LoadContext& ctx) {
                ctx.Error("the type has no editor-set fields");
                return false;
            };
            t.copyFields = [](const Component&, Component&, CloneContext&) {};
            t.writeFields = [](const Component&) { return Json::object(); };
        }
        Add(std::move(t));
    }

    // Marks a registered type as a UI type: template objects that carry it are UI objects.
    static void MarkUsesRectTransform(std::string_view name);

    static std::unique_ptr<Component> Create(std::string_view name);
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* FindByType(std::type_index type);

private:
    static void Add(ComponentType type);
};

// The engine's own component types ("engine.*").
void RegisterEngineComponents();

}  // namespace engine
