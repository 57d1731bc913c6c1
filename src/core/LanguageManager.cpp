/*
 * Turns text keys into text in the player's language and puts it on labels. The table is loaded
 * once, by Start or by the first lookup if that comes sooner. Each lookup reads the stored
 * language name afresh, so a change of language needs no reload, but a LanguageChange message must
 * follow the store for enabled labels to redraw. A stored name outside kLanguages yields empty
 * text.
 */
#include "core/LanguageManager.h"

#include <set>

#include "core/CoreServices.h"
#include "core/GlobalInit.h"
#include "core/MsgFacade.h"
#include "engine/Json.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"

namespace {

constexpr std::string_view kTablePath = "Text/language";
// Matches no entry of kLanguages, so lookups return empty text until a language is stored.
constexpr std::string_view kNoLanguage = "nolanguage";

// Each language's member in the text table and its stored name, in LaguageType order.
struct LanguageNaming {
    std::string_view field;   // the member of a localisation row
    std::string_view stored;  // the name kept in the preference store
};
// The index ties everything together: LanguageOfName casts it to LaguageType and Parse files a
// row's text under it, so a new language needs the same position in both. The two spellings differ
// only for the Chinese entries.
constexpr std::array<LanguageNaming, 15> kLanguages = {{
    {"English", "English"},
    {"Chinese_Simplified", "Chinese(Simplified)"},
    {"Chinese_Traditional", "Chinese(Traditional)"},
    {"Indonesian", "Indonesian"},
    {"German", "German"},
    {"Spanish", "Spanish"},
    {"French", "French"},
    {"Italian", "Italian"},
    {"Portuguese", "Portuguese"},
    {"Russian", "Russian"},
    {"Turkish", "Turkish"},
    {"Japanese", "Japanese"},
    {"Korean", "Korean"},
    {"Arabic", "Arabic"},
    {"Thai", "Thai"},
}};

// Built from kLanguages at compile time, so the two lists cannot drift apart.
constexpr std::array<std::string_view, 15> kLanguageNames = [] {
    std::array<std::string_view, 15> names{};
    for (size_t i = 0; i < kLanguages.size(); ++i)
        names[i] = kLanguages[i].stored;
    return names;
}();

// Keys already reported missing, so each is logged once per process.
std::set<std::string, std::less<>>& ReportedMissingKeys() {
    static std::set<std::string, std::less<>> keys;
    return keys;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // The search resumes behind the inserted text; otherwise a value that itself contains the
    // placeholder would be replaced without end.
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

const std::array<std::string_view, 15>& LanguageNames() {
    return kLanguageNames;
}

// Takes the stored spelling only: "Chinese(Simplified)" gives index 1, while the table's
// "Chinese_Simplified" gives nullopt.
std::optional<LaguageType> LanguageOfName(std::string_view name) {
    for (size_t i = 0; i < kLanguageNames.size(); ++i)
        if (kLanguageNames[i] == name) return static_cast<LaguageType>(i);
    return std::nullopt;
}

// ---- LanguageKeyValueData ----

LanguageKeyValueData& LanguageKeyValueData::Parse(std::string_view json) {
    std::optional<engine::Json> j = engine::ParseJson(json, "a localisation row");
    if (!j || !j->is_object()) {
        GlobalInit::LogError("LanguageKeyValueData: a row is not a JSON object");
        return *this;
    }
    // Members that are absent or not strings leave the current value as it is, so a row may lack
    // some languages.
    if (auto it = j->find("LanguageKey"); it != j->end() && it->is_string())
        LanguageKey = it->get<std::string>();
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        auto it = j->find(kLanguages[i].field);
        if (it != j->end() && it->is_string()) texts[i] = it->get<std::string>();
    }
    return *this;
}

// ---- LanguageManager ----

engine::Ref<LanguageManager> LanguageManager::instance;

void LanguageManager::Awake() {
    // The first manager to awake is kept; a later one does not take over while this handle is set.
    if (!instance) instance = engine::Ref<LanguageManager>(this);
}

void LanguageManager::Start() {
    if (!loaded_) LoadTable();
}

bool LanguageManager::LoadTable() {
    // Set before the work, so a missing or broken table is not loaded and logged again on every
    // lookup; keys are then shown in place of texts.
    loaded_ = true;
    languageLocalDict = {};
    std::optional<std::string> text = engine::Resources::LoadText(kTablePath);
    if (!text) {
        GlobalInit::LogError(
            "LanguageManager: the localisation table \"Text/language\" is missing");
        return false;
    }
    std::optional<engine::Json> table = engine::ParseJson(*text, kTablePath);
    if (!table || !table->is_object()) {
        GlobalInit::LogError("LanguageManager: \"Text/language\" is not a JSON object");
        return false;
    }
    for (auto it = table->begin(); it != table->end(); ++it) {
        LanguageKeyValueData row;
        // Parse takes JSON text, so the row is serialised again. A row that is not an object is
        // logged but still stored, without texts.
        row.Parse(it.value().dump());
        languageLocalDict.insert_or_assign(it.key(), std::move(row));
    }
    return true;
}

// Returns a reference. Without the hook it refers to one static string that the next call
// overwrites, so copy it to keep a value.
const std::string& LanguageManager::StoredLanguage() {
    if (CoreServices::getLocalLanguage) return CoreServices::getLocalLanguage();
    static std::string stored;  // without the profile's kept text, read afresh each time
    stored = engine::PlayerPrefs::GetString("locallanguage", kNoLanguage);
    return stored;
}

std::string LanguageManager::GetLanguageStringByCountry(std::string_view /*localLanguage*/,
                                                        std::string_view LanguageKey) {
    // A label may ask before this manager's Start has run, so the lookup loads the table itself.
    if (!loaded_) LoadTable();
    std::optional<LaguageType> language = LanguageOfName(StoredLanguage());
    // An unknown language gives empty text, not the key, and a label that shows it goes blank.
    if (!language) return {};
    auto row = languageLocalDict.find(LanguageKey);
    if (row == languageLocalDict.end()) {
        // A missing key shows itself, so the gap is visible on screen and in the log.
        if (ReportedMissingKeys().emplace(LanguageKey).second)
            GlobalInit::LogError("LanguageManager: no text for the key \"" +
                                 std::string(LanguageKey) + "\"");
        return std::string(LanguageKey);
    }
    const std::string& text = row->second.Text(*language);
    if (!text.empty()) return text;
    // A row without this language falls back to English, then to the key.
    const std::string& english = row->second.Text(LaguageType::English);
    return english.empty() ? std::string(LanguageKey) : english;
}

// The first entry in the stored language wins. Unlike the table lookup there is no fallback to
// English: without an entry the name is empty.
std::string LanguageManager::PickNickName(const std::vector<LanguageLocalize>& names) {
    std::optional<LaguageType> language = LanguageOfName(StoredLanguage());
    if (!language) return {};
    for (const LanguageLocalize& n : names)
        if (n.mlanguage == *language) return n.nickName;
    return {};
}

void LanguageManager::Reflect(engine::FieldList<LanguageManager>& f) {
    f("CurrentLanguage", &LanguageManager::CurrentLanguage);
}

// ---- LanguageLocal ----

void LanguageLocal::OnEnable() {
    // Messages sent while the label is disabled do not reach it, so ShowKey on each enable picks
    // up a language changed meanwhile.
    MsgFacade::registorMediator(this, this);
    if (!languageText) languageText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    ShowKey();
}

void LanguageLocal::OnDisable() {
    MsgFacade::removeMediator(this);
}

void LanguageLocal::ShowKey() {
    // Passes no values, so a text with placeholders leaves the label alone until ReplaceText or
    // ReplaceTextLanguage supplies them.
    if (!languageKey.empty()) ReplaceTextLanguage("", languageKey, "", "");
}

void LanguageLocal::ReplaceTextLanguage(std::string_view /*localLanguage*/,
                                        std::string_view LanguageKey,
                                        std::string_view replaceString,
                                        std::string_view replaceString2) {
    LanguageManager* manager = LanguageManager::Instance();
    // Without a manager the text is empty, which clears the label below.
    std::string text = manager ? manager->GetLanguageStringByCountry("", LanguageKey) : "";
    engine::Text* label = languageText.Get();
    if (label == nullptr) return;
    if (text.find('{') == std::string::npos || text.find('}') == std::string::npos) {
        label->text = text;
        return;
    }
    // A text with placeholders waits for its values; without them the label keeps what it had.
    if (replaceString.empty()) return;
    // "{0}/{1}" with "3" and "5" becomes "3/5". The order matters: a "{1}" inside the first value
    // is filled by the second, and an empty second value removes "{1}".
    ReplaceAll(text, "{0}", replaceString);
    ReplaceAll(text, "{1}", replaceString2);
    label->text = text;
}

void LanguageLocal::ReplaceText(std::string_view key, std::string_view replaceString) {
    ReplaceTextLanguage("", key, replaceString, "");
}

void LanguageLocal::handleMsg(MsgType msgId, const std::any& /*body*/, const Action& /*action1*/,
                              const Action& /*action2*/) {
    // Only languageKey is shown again; a label whose text has placeholders keeps its old wording
    // until its values are passed once more.
    if (msgId == MsgType::LanguageChange) ShowKey();
}

void LanguageLocal::Reflect(engine::FieldList<LanguageLocal>& f) {
    f("languageKey", &LanguageLocal::languageKey)("languageText", &LanguageLocal::languageText);
}
