// The player-name filter: words of the sensitive-word list (GlobalInit's list, from the text
// asset "Text/SensitiveWords") are masked with asterisks in the name field while the player
// types; the settings popup stores the masked name when editing ends.
//
// A listed word is matched as plain text, whatever characters it holds ("a.b" masks only
// "a.b"), ASCII letters without regard to case. A word is looked for, trimmed, in the trimmed
// name; its mask replaces the word as listed (blanks included), one asterisk per character.
// Empty and all-blank entries are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Reflect.h"
#include "engine/ui/Selectable.h"

namespace social {

struct MaskResult {
    std::string text;      // the name with every listed word masked
    bool matched = false;  // some listed word was found in the name
};

// Masks every listed word found in `name` (the name as typed, untrimmed).
MaskResult MaskSensitiveWords(std::string_view name, const std::vector<std::string>& words);

// ASCII letters lower-cased; every other byte kept, so positions stay where they were.
std::string AsciiLower(std::string_view s);
// Without leading and trailing blanks (space, tab, line breaks).
std::string_view TrimBlanks(std::string_view s);

}  // namespace social

// On the object of the name input field: masks its text on every edit.
class SentiWords : public engine::Component {
public:
    void Start() override;  // subscribes to the field's value changes
    void OnDestroy() override;
    // The field's new text: masks the listed words in the field.
    void OnValueChanged(const std::string& t);

    static void Reflect(engine::FieldList<SentiWords>&) {}

    // The list the filter uses: `wordsForTests` when set, else GlobalInit's; none without
    // either.
    static const std::vector<std::string>* Words();
    static const std::vector<std::string>* wordsForTests;

private:
    engine::Ref<engine::InputField> field_;
};
