/*
 * Turns the profile and the data tables into plain view structs for the character screen, without
 * touching a widget. BuildCardList lays out the cards and the order they are listed in,
 * DescribeCard fills one card, and DescribeAttribute fills one attribute row from what
 * CardAttributes returns. Outfit 0 stands for the character itself throughout, while GlobalData
 * counts its themes from 0 and is therefore asked for outfit - 1. A result is a snapshot, to be
 * computed again once the profile changes. DescribeCard is not read-only: it can store the first
 * upgrade level of an owned card.
 */
#include "ui/character/CharacterCards.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <map>
#include <set>

#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "definitions/Characters.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace charscreen {

namespace {

using S = SymbolType;

// One row per character: its own symbol, then one per outfit.
const std::map<CharacterType, std::vector<SymbolType>>& SymbolRows() {
    // The position in a row is the outfit number, so the order of the symbols matters: Kittri's
    // row has 7 entries, which makes outfits 0 to 6 valid. An outfit that the theme table has and
    // this row lacks still gets a card, with SymbolType::None.
    static const std::map<CharacterType, std::vector<SymbolType>> rows = {
        {CharacterType::Tabbo,
         {S::T_tabbu, S::T_tanxian, S::T_haidao, S::T_niuzai, S::T_gongji, S::T_zuoluo,
          S::T_yuhang, S::T_shizi}},
        {CharacterType::Wuffel,
         {S::W_wufe, S::W_dianwan, S::W_shangban, S::W_jiqi, S::W_xiaochou, S::W_xioafang,
          S::W_feixing}},
        {CharacterType::Kittri,
         {S::K_kitu, S::K_tanxian, S::K_guizu, S::K_nvzhuang, S::K_niuzai, S::K_haijun,
          S::K_shengdan}},
    };
    return rows;
}

// A table gap is logged once per text: a screen refreshes often.
void LogOnce(const std::string& text) {
    static std::set<std::string> logged;
    if (logged.insert(text).second) GlobalInit::LogError(text);
}

// The result points into the tables and is not a copy. Null means that the tables are not there or
// have no row for the card. Outfit 1 reads theme 0, and outfit 0 reads the character's own row.
const std::vector<CharacterTraitSkillUpgradeInfo>* UpgradeRows(CharacterType c, int outfit) {
    GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return nullptr;
    if (outfit >= 1) {
        const ThemeData* theme = data->GetThemeData(c, outfit - 1);
        return theme ? &theme->characterTraitSkillUpgradeInfos : nullptr;
    }
    const CharacterData* row = data->GetCharacterData(c);
    return row ? &row->characterTraitSkillUpgradeInfos : nullptr;
}

// Same lookup and same null cases as UpgradeRows, for the localized names.
const std::vector<LanguageLocalize>* NickNames(CharacterType c, int outfit) {
    GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return nullptr;
    if (outfit >= 1) {
        const ThemeData* theme = data->GetThemeData(c, outfit - 1);
        return theme ? &theme->nickName : nullptr;
    }
    const CharacterData* row = data->GetCharacterData(c);
    return row ? &row->nickName : nullptr;
}

// The value of an attribute at level index i for the character; none for another character.
std::optional<float> Addition(const AttributePriceInfo& info, CharacterType c) {
    // An empty result, unlike a 0, lets DescribeAttribute leave the texts of the row blank.
    switch (c) {
        case CharacterType::Tabbo:
            return info.tabboAddition;
        case CharacterType::Wuffel:
            return info.wuffelAddition;
        case CharacterType::Kittri:
            return info.kittriAddition;
        default:
            return std::nullopt;
    }
}

// These attributes are stored as fractions and multiplied by 100 for display, so 0.05 reads "5%".
bool IsPercent(AttributeType t) {
    return t == AttributeType::AddCoins || t == AttributeType::AddScore;
}

// AddExp gets a single space, and what is neither a percentage nor AddExp ends in "s".
const char* Suffix(AttributeType t) {
    if (IsPercent(t)) return "%";
    if (t == AttributeType::AddExp) return " ";
    return "s";
}

// prefix, the number as NumberText writes it, suffix.
std::string Labelled(const char* prefix, float v, const char* suffix) {
    std::string out(prefix);
    out.append(NumberText(v));
    out.append(suffix);
    return out;
}

}  // namespace

// A negative outfit gives None as well, so an unchecked index may be passed in.
SymbolType CardSymbol(CharacterType character, int outfit) {
    const auto& rows = SymbolRows();
    auto it = rows.find(character);
    if (it == rows.end() || outfit < 0 || outfit >= static_cast<int>(it->second.size()))
        return SymbolType::None;
    return it->second[static_cast<size_t>(outfit)];
}

// PlayerInfo takes the outfit number as it is, without the shift by one that the theme lookup in
// GlobalData needs.
bool CardOwned(CharacterType character, int outfit) {
    const PlayerInfo& p = PlayerInfo::Instance();
    return outfit == 0 ? p.IsCollectionComplete(character, 0)
                       : p.IsThemeUnlockedForCharacter(character, outfit);
}

CardList BuildCardList() {
    CardList list;
    int k = 0;
    // The iteration order of this table fixes the card indexes. At the top of each pass k equals
    // the number of cards already in the list.
    for (const auto& [character, model] : Characters::characterData) {
        (void)model;
        if (!SymbolRows().contains(character)) continue;  // no cards for another character
        // k is noted before the card is added, so it is the index the card is about to get. Both
        // pushes and the increment must stay together.
        if (CardOwned(character, 0)) list.unlockOrders.push_back(k);
        list.cards.push_back({character, 0, CardSymbol(character, 0)});
        ++k;
        const auto* themes = CharacterThemes::TryGetCustomThemesForChar(character);
        const int outfits = themes ? static_cast<int>(themes->size()) : 0;
        for (int j = 1; j <= outfits; ++j) {
            if (CardOwned(character, j)) list.unlockOrders.push_back(k);
            list.cards.push_back({character, j, CardSymbol(character, j)});
            ++k;
        }
    }
    // Owned cards come first and the rest follow, each group in card order. With five cards of
    // which 0 and 3 are owned, the result is 0, 3, 1, 2, 4.
    list.displayOrder = list.unlockOrders;
    for (int i = 0; i < k; ++i)
        if (std::find(list.unlockOrders.begin(), list.unlockOrders.end(), i) ==
            list.unlockOrders.end())
            list.displayOrder.push_back(i);
    return list;
}

CardView DescribeCard(const CharacterSymbolData& card) {
    const CharacterType c = card.characterType;
    const int t = card.characterThemIndex;
    PlayerInfo& p = PlayerInfo::Instance();
    CardView v;
    v.selected = p.currentCharacter() == static_cast<int>(c) && p.currentThemeIndex() == t;
    v.owned = CardOwned(c, t);
    // The upgrade count is read through the economy's own accessor; the first level comes with
    // the card.
    if (v.owned && LocalDB::GetCharacterUpgradeNum(c, t) == 0)
        Self::PlayerPrefsSelfSelf::SetInt(LocalDB::CharacterUpgradeNumKey(c, t), 1);
    // Read again after the possible write above, so the view carries the stored value and not the
    // 0 that was tested.
    v.level = LocalDB::GetCharacterUpgradeNum(c, t);
    const auto* rows = UpgradeRows(c, t);
    // With 5 rows, level 4 still has a row to go to (5 < 5 fails), while level 5 is the top (5 <
    // 6). Missing rows count as the top too.
    v.topLevel = rows == nullptr || static_cast<int>(rows->size()) < v.level + 1;
    v.have = LocalDB::GetSymbolCount(card.symbolType);
    // This is a separate lookup from the one behind topLevel. The bar, the text and affordable
    // depend on this row being null, not on topLevel.
    const CharacterTraitSkillUpgradeInfo* row = p.GetCharacterCurTraitSkillLevelInfo(c, t, v.level);
    v.need = row != nullptr ? std::max(0, row->upgradeNeedSymbol.needCount) : 0;
    if (row == nullptr) {
        // Nothing left to pay for: a full bar and the count alone (no division by zero).
        v.fill = 1;
        v.affordable = false;
        v.symbolText = std::to_string(v.have);
    } else {
        // With 12 symbols of 30 the bar is at 0.4 and the text is "12/30". With 45 of 30 the bar
        // stops at 1, but the text still says "45/30". A need of 0 gives a full bar and an
        // affordable step.
        v.affordable = v.have >= v.need;
        v.fill = v.need > 0 ? std::clamp(static_cast<float>(v.have) / static_cast<float>(v.need),
                                         0.0f, 1.0f)
                            : 1.0f;
        v.symbolText = std::to_string(v.have) + "/" + std::to_string(v.need);
    }
    // The order of the tests matters: a locked card with enough symbols shows Complete, and only
    // one without enough shows Lock.
    v.arrow = v.affordable ? CardArrow::Complete : v.owned ? CardArrow::Lack : CardArrow::Lock;
    if (const auto* names = NickNames(c, t)) v.nickname = LanguageManager::PickNickName(*names);
    return v;
}

// The limits are tested in rising order, so each value covers the positions from the previous
// limit on: 7 to 9 give 0.7777778. A p of -1 falls into the first band, and from 22 on there is no
// value.
std::optional<float> ScrollStopFor(int p) {
    if (p < 7) return 1.0f;
    if (p < 10) return 0.7777778f;
    if (p < 13) return 0.5555556f;
    if (p < 16) return 0.33333334f;
    if (p < 22) return 0.0f;
    return std::nullopt;
}

// In a list of 5, a step of 1 from 4 goes to 0, and a step of -1 from 0 goes to 4. A longer
// overshoot also lands on the end card and carries nothing over: 3 plus 4 gives 0, not 2. An
// unknown start gives the first card whatever the step.
int StepCard(int from, int step, int count) {
    if (count <= 0) return 0;
    if (from < 0) return 0;
    int i = from + step;
    if (i < 0) i = count - 1;
    if (i >= count) i = 0;
    return i;
}

// For a min of 3, a max of 8 gives 8 and a max of 15 gives 10. A max that is negative or below min
// is ignored, so the result is then 3.
int AttributeTopLevel(int min, int max) {
    int top = std::clamp(min, 0, 10);
    if (max >= 0 && max >= top) top = std::min(max, 10);
    return top;
}

std::vector<CharacterAttribute> CardAttributes(CharacterType character, int outfit) {
    if (outfit < 1) {
        const Characters::Model* m = Characters::Get(character);
        if (m == nullptr) {
            LogOnce(std::string(engine::EnumName(character)) + " data is NULL");
            return {};
        }
        return m->attributes;
    }
    const CharacterTheme* theme = CharacterThemes::GetThemeForCharacter(character, outfit);
    if (theme == nullptr) {
        LogOnce(std::string(engine::EnumName(character)) + " Theme is NULL");
        return {};
    }
    return theme->attributes;
}

std::string NumberText(float v) {
    // Seven significant digits, trailing zeros dropped: what a float reads as ("1.4", not
    // "1.4000001").
    std::array<char, 32> buf{};
    // snprintf returns the length it wanted to write, which is why it is capped at the buffer size
    // less the terminator.
    const int n = std::snprintf(buf.data(), buf.size(), "%.7g", static_cast<double>(v));
    if (n <= 0) return "0";
    return std::string(buf.data(), static_cast<size_t>(std::min<int>(n, 31)));
}

AttributeRowView DescribeAttribute(AttributeType type, CharacterType c, int t) {
    AttributeRowView row;
    if (type == AttributeType::None) {
        LogOnce("Unassigns Prop Upgrade Type");
        return row;
    }
    // The match is copied out because the vector looped over is a temporary. If a type is listed
    // twice, the last entry wins.
    std::optional<CharacterAttribute> attribute;
    for (const CharacterAttribute& a : CardAttributes(c, t))
        if (a.type == type) attribute = a;
    if (!attribute) return row;
    row.shown = true;
    const PropType prop = XGlobal::ConvertAttributeTypeToPropType(type);
    row.level = LocalDB::GetCharacterPropLevel(c, t, prop);
    row.top = AttributeTopLevel(attribute->min, attribute->max);
    // A top level of 0 leaves nothing to fill: the bar reads full, not a division by zero.
    row.slider = row.top > 0 ? std::clamp(static_cast<float>(row.level) /
                                              static_cast<float>(row.top),
                                          0.0f, 1.0f)
                             : 1.0f;
    // A stored level above the top counts as maxed, and so does any level from 0 up when the top
    // is 0.
    row.maxed = row.level >= row.top;
    GlobalData* data = GlobalData::Instance();
    const AttributeUpgradeInfo* info =
        data != nullptr ? data->GetAttaributePriceInfoByType(type) : nullptr;
    const size_t steps = info != nullptr ? info->attributePriceInfos.size() : 0;
    // Entry i holds the value of level i + 1, so level L is read at L - 1 and the level after it
    // at L. An index outside the table gives no value.
    auto value = [&](int i) -> std::optional<float> {
        if (info == nullptr || i < 0 || static_cast<size_t>(i) >= steps) return std::nullopt;
        return Addition(info->attributePriceInfos[static_cast<size_t>(i)], c);
    };
    auto shownValue = [&](float v) {
        return Labelled("", IsPercent(type) ? v * 100 : v, Suffix(type));
    };
    if (!row.maxed) {
        // The gain needs the entry of the next level: at level 3 the table must have at least 4
        // entries. A missing table has 0 steps and is reported here as well. Level 0 takes neither
        // branch once there are entries, so both texts stay empty.
        if (static_cast<size_t>(row.level) >= steps) {
            LogOnce(std::string(engine::EnumName(prop)) + " Upgrade data is NULL");
        } else if (row.level >= 1) {
            const auto now = value(row.level - 1);
            const auto then = value(row.level);
            if (now && then) {
                // Both values must exist before either is shown. A step from 0.125 to 0.25 reads
                // "12.5%" and "+13%", since 12.5 rounds to 12 before the subtraction.
                row.current = shownValue(*now);
                // Percentages: the difference of the two rounded values (halves to even).
                const float gain = IsPercent(type)
                                       ? std::nearbyint(*then * 100) - std::nearbyint(*now * 100)
                                       : *then - *now;
                row.next = Labelled("+", gain, Suffix(type));
                row.arrow = true;
            }
        }
        // The price belongs to the card and does not depend on the attribute. It is filled in even
        // when the value texts above stayed empty.
        if (const auto* price = XGlobal::CharacterUpgradePrice(c, t)) row.price = *price;
        return row;
    }
    // The value is read at the top level and not at the stored one, so a stored level beyond the
    // top still shows the top value. With a top of 0 the index is -1 and the text stays empty.
    if (row.level >= 1)
        if (const auto v = value(row.top - 1)) row.current = shownValue(*v);
    return row;
}

AttributeType RecommendedAttribute(CharacterType c, int t) {
    AttributeType best = AttributeType::None;
    // Starting at 0 with a strict comparison rules out attributes that are at or past their top
    // and keeps the earlier one on a tie: 3, 5 and 5 levels left pick the second attribute.
    int bestLeft = 0;
    for (const CharacterAttribute& a : CardAttributes(c, t)) {
        // Levels left up to the top level the row shows (a `max` above 10 is never reached).
        const int left =
            AttributeTopLevel(a.min, a.max) -
            LocalDB::GetCharacterPropLevel(c, t, XGlobal::ConvertAttributeTypeToPropType(a.type));
        if (left > bestLeft) {
            bestLeft = left;
            best = a.type;
        }
    }
    return best;
}

}  // namespace charscreen
