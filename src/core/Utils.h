// Look-ups in the object tree, object paths, date text and small text helpers.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/GlobalInit.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/World.h"

class Utils {
public:
    Utils() = delete;

    // The first T on the parent of obj's object or higher up; nullptr when absent or obj is
    // missing.
    template <class T>
    static T* FindComponentInParents(const engine::Component* obj) {
        if (obj == nullptr) return nullptr;
        engine::Transform* parent = obj->transform().parent();
        return parent ? parent->gameObject().GetComponentInParent<T>() : nullptr;
    }
    // The same, starting at t's own object.
    template <class T>
    static T* FindComponentInThisOrParents(const engine::Component* t) {
        return t ? t->gameObject().GetComponentInParent<T>() : nullptr;
    }
    // Any loaded T; nullptr (logged, naming obj's object when given) when there is none.
    template <class T>
    static T* FindObject(const engine::Component* obj) {
        if (T* found = engine::FindObjectOfType<T>()) return found;
        std::string type = TypeName(typeid(T));
        if (obj == nullptr)
            GlobalInit::LogError("Could not find object of type " + type + ".");
        else
            GlobalInit::LogError("Game object '" + obj->gameObject().name() +
                                 "' could not find object of type " + type + ".");
        return nullptr;
    }

    // "/Root/Child/Object"; "" for a missing transform.
    static std::string GetLongName(const engine::Transform* transform);
    // The long names of the components' objects, joined by ", ".
    static std::string GetLongNameList(const std::vector<const engine::Component*>& components);

    // A date and time as read from text (no time zone attached).
    using DateTime = std::chrono::local_seconds;
    // The date in `value` ("2020-01-31", "2020-01-31 08:30:00", "01/31/2020 08:30:00", ...);
    // `defaultValue` for an empty or unreadable text.
    static DateTime StringToDateTime(std::string_view value, DateTime defaultValue);

    // Each word with a capital first letter and the rest small; words all in capitals stay.
    static std::string toTitleCase(std::string_view value);
    // The base-2 digits of n (its 32-bit pattern for a negative n).
    static std::string GetIntBinaryString(int n);
    // A debug bar on the overlay (call it from an OnGUI pass): a button in `color` showing
    // `text`, from the screen's left edge across `ratio` (0..1) of its width, one row high (a
    // twentieth of the screen's height), `offset` rows down from the top.
    static void Bar(std::string_view text, float ratio, float offset, engine::Color color);

    // A readable name of a type.
    static std::string TypeName(const std::type_info& type);
};
