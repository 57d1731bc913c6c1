// Enumerations with a name table, so every enumeration can be written and read by member name.
//
//   #define CHARACTER_TYPE(X) X(Tabbo, 0) X(Wuffel, 1) X(Kittri, 2)
//   ENGINE_ENUM(CharacterType, CHARACTER_TYPE)
//
// defines `enum class CharacterType` with those values and lets EnumName / EnumParse / EnumValues
// work on it.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// ENGINE_ENUM defines a function EngineEnumTable(E) beside the enumeration, found by
// argument-dependent lookup, so enumerations may live in any namespace or inside a class.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EngineEnumTable(e);
};

template <NamedEnum E>
inline constexpr auto kEnumTable = EngineEnumTable(E{});

template <NamedEnum E>
constexpr std::span<const EnumEntry<E>> EnumValues() {
    return {kEnumTable<E>.data(), kEnumTable<E>.size()};
}

// The member name, or an empty view for a value that has no member.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& e : EnumValues<E>())
        if (e.value == value) return e.name;
    return {};
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char p, char q) {
               return std::tolower(static_cast<unsigned char>(p)) ==
                      std::tolower(static_cast<unsigned char>(q));
           });
}

template <NamedEnum E>
std::optional<E> EnumParse(std::string_view name, bool ignoreCase = false) {
    for (const auto& e : EnumValues<E>())
        if (ignoreCase ? EqualsIgnoreCase(e.name, name) : e.name == name) return e.value;
    return std::nullopt;
}

template <NamedEnum E>
constexpr bool EnumIsDefined(std::underlying_type_t<E> raw) {
    for (const auto& e : EnumValues<E>())
        if (static_cast<std::underlying_type_t<E>>(e.value) == raw) return true;
    return false;
}

template <class E>
constexpr auto EnumInt(E e) {
    return static_cast<std::underlying_type_t<E>>(e);
}

}  // namespace engine

#define ENGINE_ENUM_MEMBER_(name, value) name = value,
#define ENGINE_ENUM_ENTRY_(name, value) engine::EnumEntry<Self>{Self::name, #name},

#define ENGINE_ENUM_BODY_(Name, Type, LIST)                                        \
    enum class Name : Type { LIST(ENGINE_ENUM_MEMBER_) };                          \
    [[maybe_unused]] constexpr auto EngineEnumTable(Name) {                        \
        using Self = Name;                                                         \
        return std::to_array<engine::EnumEntry<Name>>({LIST(ENGINE_ENUM_ENTRY_)}); \
    }

// Defines `enum class Name : int` from an X-macro list of (member, value) pairs, with its name
// table. ENGINE_ENUM at namespace scope, ENGINE_NESTED_ENUM inside a class.
#define ENGINE_ENUM(Name, LIST) ENGINE_ENUM_BODY_(Name, int, LIST)
#define ENGINE_ENUM_TYPED(Name, Type, LIST) ENGINE_ENUM_BODY_(Name, Type, LIST)
#define ENGINE_NESTED_ENUM(Name, LIST) ENGINE_NESTED_ENUM_TYPED(Name, int, LIST)
#define ENGINE_NESTED_ENUM_TYPED(Name, Type, LIST)                                 \
    enum class Name : Type { LIST(ENGINE_ENUM_MEMBER_) };                          \
    friend constexpr auto EngineEnumTable(Name) {                                  \
        using Self = Name;                                                         \
        return std::to_array<engine::EnumEntry<Name>>({LIST(ENGINE_ENUM_ENTRY_)}); \
    }
