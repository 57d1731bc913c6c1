/*
 * Works out what a character's card panel shows and allows: the upgrade rows of a character or
 * outfit, the rows around a level, the buttons and the outcome of an upgrade or unlock. Rows come
 * from the GlobalData tables; the decisions use only the values passed in and spend or store
 * nothing, so acting on an outcome is left to the caller. The last functions format numbers as
 * label text.
 */
#include "ui/character/CardPanelRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/LanguageManager.h"
#include "definitions/GlobalData.h"

namespace cardpanel {

// The reference points into the tables or at the static empty list, so a missing table, character
// or outfit reads as no rows.
const Rows& RowsOf(CharacterType character, int outfit) {
    static const Rows kNone;
    GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return kNone;
    if (outfit <= 0) {
        const CharacterData* c = data->GetCharacterData(character);
        return c != nullptr ? c->characterTraitSkillUpgradeInfos : kNone;
    }
    // Outfits count from 1, theme data from 0: outfit 1 reads theme 0.
    const ThemeData* t = data->GetThemeData(character, outfit - 1);
    return t != nullptr ? t->characterTraitSkillUpgradeInfos : kNone;
}

SymbolType CardSymbol(CharacterType character, int outfit) {
    const Rows& rows = RowsOf(character, outfit);
    return rows.empty() ? SymbolType::None : rows.front().upgradeNeedSymbol.symbolType;
}

LevelRows RowsAtLevel(const Rows& rows, int level) {
    LevelRows r;
    if (rows.empty()) return r;
    const int count = static_cast<int>(rows.size());
    const int at = std::max(level, 0);
    r.hasRows = true;
    // With 3 rows, level 0 gives rows 0 and 0, level 1 rows 0 and 1, level 3 row 2 twice with
    // hasNext false.
    r.current = rows[static_cast<size_t>(std::min(std::max(at - 1, 0), count - 1))];
    r.next = rows[static_cast<size_t>(std::min(at, count - 1))];
    r.hasNext = count >= at + 1;
    return r;
}

Buttons ButtonsFor(const CardState& s) {
    Buttons b;
    const bool enough = s.have >= s.need;
    if (s.owned) {
        b.select = !s.selected;
        b.upgrade = s.hasNext && enough;
        // At the top level neither upgrade nor getCard is set.
        b.getCard = s.hasNext && !enough;
    } else {
        b.getCard = !enough;
        b.unlock = enough;
    }
    b.locked = s.inUse;
    return b;
}

float Progress(int have, int need, bool hasNext) {
    if (!hasNext || need <= 0) return 1.0f;
    return std::clamp(static_cast<float>(have) / static_cast<float>(need), 0.0f, 1.0f);
}

UpgradeOutcome DecideUpgrade(int rowCount, int level, int tutorialStep, int have, int need,
                             int coins, int price) {
    if (rowCount < level + 1) return UpgradeOutcome::AtTop;
    // Tested before coins and symbols, so this step needs neither, but after the row bound, so it
    // can't pass the last row.
    if (tutorialStep == 17) return UpgradeOutcome::FreeTutorial;
    if (coins < price) return UpgradeOutcome::ShortCoins;
    if (have < need) return UpgradeOutcome::ShortSymbols;
    return UpgradeOutcome::Paid;
}

UnlockOutcome DecideUnlock(bool owned, int have, int need, int coins, int price) {
    if (owned) return UnlockOutcome::AlreadyOwned;
    if (have >= need && coins >= price) return UnlockOutcome::Buy;
    return UnlockOutcome::Short;
}

std::string Shortest(float value) {
    if (!std::isfinite(value)) return "0";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminator, hence the string is built from the range.
    if (ec != std::errc()) return "0";
    std::string s(buf, end);
    return s == "-0" ? "0" : s;
}

std::string Percent(float fraction) {
    // Rounded to a ten-thousandth first, so 0.15f * 100 reads "15" and not "15.000001".
    const double scaled = std::round(static_cast<double>(fraction) * 100.0 * 1e4) / 1e4;
    return Shortest(static_cast<float>(scaled)) + "%";
}

std::string Seconds(float value) {
    std::string unit = " s";
    if (LanguageManager* lm = LanguageManager::Instance()) {
        std::string t = lm->GetLanguageStringByCountry("", "unit_seconds");
        if (!t.empty() && t != "unit_seconds") unit = t;
    }
    return Shortest(value) + unit;
}

}  // namespace cardpanel
