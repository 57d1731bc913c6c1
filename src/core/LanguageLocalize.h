// A name in one language, as the editor-set character and outfit data carry them, and the
// numbering of the game's fifteen languages.
#pragma once

#include <string>

#include "engine/Enum.h"
#include "engine/Reflect.h"

#define LAGUAGE_TYPE_MEMBERS(X) \
    X(English, 0)               \
    X(Chinese_Simplified, 1)    \
    X(Chinese_Traditional, 2)   \
    X(Indonesian, 3)            \
    X(German, 4)                \
    X(Spanish, 5)               \
    X(French, 6)                \
    X(Italian, 7)               \
    X(Portuguese, 8)            \
    X(Russian, 9)               \
    X(Turkish, 10)              \
    X(Japanese, 11)             \
    X(Korean, 12)               \
    X(Arabic, 13)               \
    X(Thai, 14)
ENGINE_ENUM(LaguageType, LAGUAGE_TYPE_MEMBERS)

struct LanguageLocalize {
    LaguageType mlanguage = LaguageType::English;
    std::string nickName;  // the name in that language

    static void Reflect(engine::FieldList<LanguageLocalize>& f) {
        f("mlanguage", &LanguageLocalize::mlanguage)("nickName", &LanguageLocalize::nickName);
    }
};
