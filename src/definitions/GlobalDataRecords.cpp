/*
 * Binds the members of each game-data record to string keys, so that generic engine code can reach
 * the records by field name instead of knowing their C++ layout. Each Reflect is a static
 * description: it gets a field list typed for its own record, adds key and member-pointer pairs,
 * and touches no record instance. Larger records are built from smaller ones, so a path such as
 * outfit list, outfit, upgrade row, trait skill is described one level at a time, each level by
 * its own function. The functions share no state and don't call one another.
 */
#include "definitions/GlobalDataRecords.h"

void Prop::Reflect(engine::FieldList<Prop>& f) {
    // Each call on f gives back something that can be called again, so every further pair of
    // parentheses adds one more field, left to right. A new member needs its own pair here;
    // declaring it in the struct doesn't add it to the list.
    f("name", &Prop::name)("type", &Prop::type)("sprite", &Prop::sprite)("cardTexture2D",
                                                                         &Prop::cardTexture2D);
}

void Symbol::Reflect(engine::FieldList<Symbol>& f) {
    // Keys are plain strings that the compiler doesn't compare with the members, so a mistyped key
    // still builds. Spellings such as "Descripe" are part of the key: renaming a member needs only
    // the pointer changed, while editing the string changes the name the field is known by.
    f("name", &Symbol::name)("type", &Symbol::type)("cardTexture", &Symbol::cardTexture)(
        "headIcon", &Symbol::headIcon)("Title", &Symbol::Title)("Descripe", &Symbol::Descripe)(
        "LanguageKey_Title", &Symbol::LanguageKey_Title)(
        "LanguageKey_Descripe", &Symbol::LanguageKey_Descripe)("Qualitytype", &Symbol::Qualitytype);
}

void CharacterSymbol::Reflect(engine::FieldList<CharacterSymbol>& f) {
    f("symbolType", &CharacterSymbol::symbolType)("needCount", &CharacterSymbol::needCount);
}

void CharacterTraitSkill::Reflect(engine::FieldList<CharacterTraitSkill>& f) {
    f("attributeType", &CharacterTraitSkill::attributeType)("attributeValue",
                                                            &CharacterTraitSkill::attributeValue)(
        "traitType", &CharacterTraitSkill::traitType)("traitValue",
                                                      &CharacterTraitSkill::traitValue);
}

void CharacterTraitSkillUpgradeInfo::Reflect(engine::FieldList<CharacterTraitSkillUpgradeInfo>& f) {
    // characterTraitSkill is bound as one field; its four inner values are listed in
    // CharacterTraitSkill::Reflect, so a new trait value belongs there.
    f("upgradeNeedSymbol", &CharacterTraitSkillUpgradeInfo::upgradeNeedSymbol)(
        "upgradeCoin", &CharacterTraitSkillUpgradeInfo::upgradeCoin)(
        "characterTraitSkill", &CharacterTraitSkillUpgradeInfo::characterTraitSkill);
}

// Holds the upgrade rows for outfit 0, the character's own record; rows for outfits 1 and up sit
// in ThemeData under the same key.
void CharacterData::Reflect(engine::FieldList<CharacterData>& f) {
    f("type", &CharacterData::type)("unlockType", &CharacterData::unlockType)(
        "priceNum", &CharacterData::priceNum)("unlockDescription",
                                              &CharacterData::unlockDescription)(
        "nickName", &CharacterData::nickName)("avatarSprite", &CharacterData::avatarSprite)(
        "useheadIcon", &CharacterData::useheadIcon)("hightScoreHeadIcon",
                                                    &CharacterData::hightScoreHeadIcon)(
        "neededCharacterSymbolList", &CharacterData::neededCharacterSymbolList)(
        "characterTraitSkillUpgradeInfos", &CharacterData::characterTraitSkillUpgradeInfos);
}

void ThemeData::Reflect(engine::FieldList<ThemeData>& f) {
    // unlockType and priceNum belong together, as the number means nothing without its kind: a
    // money-priced outfit turned into a 200-gem one needs both changed.
    f("unlockType", &ThemeData::unlockType)("priceNum", &ThemeData::priceNum)(
        "unlockDescription", &ThemeData::unlockDescription)("nickName", &ThemeData::nickName)(
        "neededCharacterSymbolList", &ThemeData::neededCharacterSymbolList)(
        "characterTraitSkillUpgradeInfos", &ThemeData::characterTraitSkillUpgradeInfos)(
        "m_themeSkill", &ThemeData::m_themeSkill)("ThemeSkillDiscripe",
                                                  &ThemeData::ThemeSkillDiscripe);
}

void CharacterThemeData::Reflect(engine::FieldList<CharacterThemeData>& f) {
    // Position in themeDataList identifies the outfit: index 0 is outfit 1, index 2 is outfit 3.
    // Inserting an entry in the middle renumbers those after it.
    f("characterType", &CharacterThemeData::characterType)("themeDataList",
                                                           &CharacterThemeData::themeDataList);
}

// Daily tasks and achievements are both lists of this record, so a key changed here affects both.
void MissionData::Reflect(engine::FieldList<MissionData>& f) {
    f("description", &MissionData::description)("type", &MissionData::type)(
        "completeCount", &MissionData::completeCount)("missionName", &MissionData::missionName)(
        "rewardType", &MissionData::rewardType)("rewardId", &MissionData::rewardId)(
        "rewardCount", &MissionData::rewardCount)("singleRun", &MissionData::singleRun)(
        "hidden", &MissionData::hidden)("LanguageKey", &MissionData::LanguageKey)(
        "missionIcon", &MissionData::missionIcon);
}

void UnlockLevelInfo::Reflect(engine::FieldList<UnlockLevelInfo>& f) {
    f("unlockcharlevel", &UnlockLevelInfo::unlockcharlevel)("unlockshowSprite",
                                                            &UnlockLevelInfo::unlockshowSprite);
}

void AttributePriceInfo::Reflect(engine::FieldList<AttributePriceInfo>& f) {
    // The three additions are separate named columns, not a list, so another one needs a new
    // member and a new pair here.
    f("unlockLevel", &AttributePriceInfo::unlockLevel)(
        "tabboAddition", &AttributePriceInfo::tabboAddition)("wuffelAddition",
                                                             &AttributePriceInfo::wuffelAddition)(
        "kittriAddition", &AttributePriceInfo::kittriAddition)("priceinfos",
                                                               &AttributePriceInfo::priceinfos);
}

void AttributeUpgradeInfo::Reflect(engine::FieldList<AttributeUpgradeInfo>& f) {
    f("attributeType", &AttributeUpgradeInfo::attributeType)(
        "additionBaseValue", &AttributeUpgradeInfo::additionBaseValue)(
        "attributePriceInfos", &AttributeUpgradeInfo::attributePriceInfos);
}

void NewUpgradeCharPrice::Reflect(engine::FieldList<NewUpgradeCharPrice>& f) {
    // The record carries no level of its own; its place in newUpgradeCharPrices supplies it, so a
    // stored upgrade count of 3 belongs to entry 2.
    f("priceinfos", &NewUpgradeCharPrice::priceinfos);
}

void SendtoFriendLanguage::Reflect(engine::FieldList<SendtoFriendLanguage>& f) {
    f("languageCode", &SendtoFriendLanguage::languageCode)("title", &SendtoFriendLanguage::title)(
        "content", &SendtoFriendLanguage::content);
}

void AttributeTypeSprite::Reflect(engine::FieldList<AttributeTypeSprite>& f) {
    f("attributeType", &AttributeTypeSprite::attributeType)("attributeSprite",
                                                            &AttributeTypeSprite::attributeSprite);
}

void CharacterSprite::Reflect(engine::FieldList<CharacterSprite>& f) {
    f("type", &CharacterSprite::type)("sprite", &CharacterSprite::sprite)(
        "cardSprite", &CharacterSprite::cardSprite);
}
