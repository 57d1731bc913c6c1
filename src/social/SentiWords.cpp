#include "social/SentiWords.h"

#include "core/GlobalInit.h"
#include "engine/GameObject.h"

namespace social {

namespace {

size_t CodePointCount(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

MaskResult MaskSensitiveWords(std::string_view name, const std::vector<std::string>& words) {
    MaskResult result{std::string(name), false};
    const std::string probe(TrimBlanks(AsciiLower(name)));
    for (const std::string& w : words) {
        const std::string key(TrimBlanks(AsciiLower(w)));
        if (key.empty() || probe.find(key) == std::string::npos) continue;
        result.matched = true;
        // The word as listed, found as text in the name as it stands after earlier masks.
        const std::string needle = AsciiLower(w);
        const std::string mask(CodePointCount(w), '*');
        std::string lowered = AsciiLower(result.text);
        std::string out;
        size_t from = 0;
        for (size_t at = lowered.find(needle); at != std::string::npos;
             at = lowered.find(needle, from)) {
            out.append(result.text, from, at - from);
            out += mask;
            from = at + needle.size();
        }
        out.append(result.text, from, std::string::npos);
        result.text = std::move(out);
    }
    return result;
}

}  // namespace social

const std::vector<std::string>* SentiWords::wordsForTests = nullptr;

const std::vector<std::string>* SentiWords::Words() {
    if (wordsForTests != nullptr) return wordsForTests;
    GlobalInit* init = GlobalInit::Instance();
    return init != nullptr ? &init->SentiWords : nullptr;
}

void SentiWords::Start() {
    engine::InputField* field = gameObject().GetComponent<engine::InputField>();
    if (field == nullptr) {
        GlobalInit::LogError("SentiWords: no input field on " + std::string(gameObject().name()));
        return;
    }
    field_ = engine::Ref<engine::InputField>(field);
    field->onValueChanged.AddKeyed(this, [this](const std::string& t) { OnValueChanged(t); });
}

void SentiWords::OnDestroy() {
    if (engine::InputField* field = field_.Get()) field->onValueChanged.RemoveKey(this);
}

void SentiWords::OnValueChanged(const std::string& t) {
    const std::vector<std::string>* words = Words();
    if (words == nullptr || words->empty()) return;
    social::MaskResult masked = social::MaskSensitiveWords(t, *words);
    if (!masked.matched) return;
    // Only the field changes: the name is stored when editing ends (the settings popup checks
    // that the player may rename, masks again and uploads it). Storing it here already would
    // make the ended edit look like no change, and the new name would never reach the online
    // record.
    if (engine::InputField* field = field_.Get()) field->SetTextWithoutNotify(masked.text);
}
