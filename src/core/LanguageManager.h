// Localisation: the table of every text the player sees, in fifteen languages, and the label
// component that shows one key's text.
//
// LanguageManager loads "Text/language" (one JSON object: key -> {English, Chinese_Simplified,
// ...}) once, on its first frame or at the first lookup, whichever comes first, and answers
// lookups in the stored language (the local store's "locallanguage"). A key the table lacks shows
// the key itself and is logged once; with no language stored ("nolanguage") every lookup is
// empty. LanguageLocal sits on a UI text: it shows its key's text when enabled and again on the
// bus message LanguageChange.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LanguageLocalize.h"
#include "core/MsgMediator.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"

namespace engine {
class Text;
}

// The stored language names, in LaguageType order ("English", "Chinese(Simplified)", ...).
const std::array<std::string_view, 15>& LanguageNames();
// The language of a stored name; nullopt for "nolanguage" or any other text.
std::optional<LaguageType> LanguageOfName(std::string_view name);

// One row of the table: the key's text in each language.
struct LanguageKeyValueData {
    std::string LanguageKey;            // the row's own member when present; not used for lookup
    std::array<std::string, 15> texts;  // by LaguageType

    // Fills the row from a JSON object text, overwriting only the members present; a text that
    // is not a JSON object leaves the row as it was (logged).
    LanguageKeyValueData& Parse(std::string_view json);
    const std::string& Text(LaguageType language) const {
        return texts[static_cast<size_t>(language)];
    }
};

class LanguageManager : public engine::Component {
public:
    // ---- lifecycle ----
    void Awake() override;  // becomes `instance` if none is set
    void Start() override;  // loads the table

    // ---- lookups ----
    // The key's text in the stored language; `localLanguage` is not used. A missing key gives
    // the key (logged once per key); a stored language that is none of the fifteen gives "".
    std::string GetLanguageStringByCountry(std::string_view localLanguage,
                                           std::string_view LanguageKey);
    // The nickname of a LanguageLocalize list for the stored language; "" when none fits.
    static std::string PickNickName(const std::vector<LanguageLocalize>& names);

    // Replaces the table with the text asset "Text/language"; false (logged) when it is missing
    // or not a JSON object, leaving the table empty.
    bool LoadTable();
    bool tableLoaded() const { return loaded_; }

    // The stored language: the local store's setting, or the preference itself.
    static const std::string& StoredLanguage();

    static LanguageManager* Instance() { return instance.Get(); }
    static void Reflect(engine::FieldList<LanguageManager>& f);

    // ---- state ----
    static engine::Ref<LanguageManager> instance;
    std::map<std::string, LanguageKeyValueData, std::less<>> languageLocalDict;
    std::string CurrentLanguage;  // the language chosen for the running game

private:
    bool loaded_ = false;
};

// A UI text that shows the text of its key and follows language changes.
class LanguageLocal : public engine::Component, public MsgMediator {
public:
    // ---- lifecycle ----
    void OnEnable() override;   // registers on the bus and shows the key's text
    void OnDisable() override;  // leaves the bus

    // ---- text ----
    // Shows the key's text; a text with placeholders is filled only when `replaceString` is not
    // empty ("{0}" and "{1}"), and otherwise left as the label showed it.
    void ReplaceTextLanguage(std::string_view localLanguage, std::string_view LanguageKey,
                             std::string_view replaceString, std::string_view replaceString2);
    void ReplaceText(std::string_view languageKey, std::string_view replaceString);

    // ---- bus ----
    void handleMsg(MsgType msgId, const std::any& body, const Action& action1,
                   const Action& action2) override;

    static void Reflect(engine::FieldList<LanguageLocal>& f);

    std::string languageKey;                 // editor-set; may be empty
    engine::Ref<engine::Text> languageText;  // the text on this object

private:
    void ShowKey();
};

// The description key of one character trait, as the upgrade card carries them.
struct BufferLanguageByTraitType {
    int traitType = 0;  // the trait kind (TraitType value)
    std::string languageKey;

    static void Reflect(engine::FieldList<BufferLanguageByTraitType>& f) {
        f("traitType", &BufferLanguageByTraitType::traitType)(
            "languageKey", &BufferLanguageByTraitType::languageKey);
    }
};
