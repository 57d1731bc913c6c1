// The helmets (protective boards): the kinds, whose member names are part of the stored formats,
// and the board table read from "Text/Helm" with its display order from "Text/HelmOrder".
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Enum.h"

struct Helmets {
#define HELMETS_HELM_TYPE_MEMBERS(X) \
    X(notset, 0) X(normal, 1) X(bouncer, 2) X(snowhelm, 3) X(miami, 4) X(monster, 5) X(rome, 6)
    ENGINE_NESTED_ENUM(HelmType, HELMETS_HELM_TYPE_MEMBERS)

    // How a board is unlocked; keys are the premium currency (gems).
#define HELMETS_UNLOCK_TYPE_MEMBERS(X) \
    X(alwaysUnlocked, 0) X(free, 1) X(coins, 2) X(hiddenUntillUnlocked, 3) X(keys, 4)
    ENGINE_NESTED_ENUM(UnlockType, HELMETS_UNLOCK_TYPE_MEMBERS)

    // One board kind.
    struct Helm {
        std::string name;
        std::string helmModelName;  // model shown for the board
        int price = 0;
        UnlockType unlockType = UnlockType::alwaysUnlocked;
        std::string description;

        // Reads the five keys; "unlockType" by member name (an unknown name is logged and
        // leaves alwaysUnlocked).
        static Helm Parse(std::string_view text);
        std::string ToJson() const;
    };

    // Fills the board map and the display order. False (logged) for a missing, empty or
    // malformed asset and for a kind listed twice.
    static bool Load();
    // The kind's row, or null.
    static const Helm* Get(HelmType kind);

    static inline std::string path = "Text/Helm";  // the order list is at path + "Order"
    static inline std::map<HelmType, Helm> helmData;
    static inline std::vector<HelmType> helmOrder;
};
