// The records of the editor-set game data (GlobalData): power-up icons, symbol cards, the
// characters and outfits with their prices and trait-skill levels, missions, city unlock
// levels, sign-in days, attribute upgrade ladders, and a few small records other parts hold.
// Plain data: every field public and set by the template.
#pragma once

#include <string>
#include <vector>

#include "core/LanguageLocalize.h"
#include "definitions/Goods.h"
#include "engine/Enum.h"
#include "engine/Reflect.h"
#include "profile/SharedEnums.h"

// The icons of one power-up or reward kind.
struct Prop {
    std::string name;  // the PropType member name in default rows
    PropType type = PropType::none;
    std::string sprite;
    std::string cardTexture2D;

    static void Reflect(engine::FieldList<Prop>& f);
};

#define SYMBOL_QUALITY_MEMBERS(X) X(None, 0) X(blue, 1) X(purple, 2) X(orange, 3)
ENGINE_ENUM(SymbolQuality, SYMBOL_QUALITY_MEMBERS)

// One character symbol card.
struct Symbol {
    std::string name;
    SymbolType type = SymbolType::None;
    std::string cardTexture;
    std::string headIcon;
    std::string Title;
    std::string Descripe;
    std::string LanguageKey_Title;
    std::string LanguageKey_Descripe;
    SymbolQuality Qualitytype = SymbolQuality::None;

    static void Reflect(engine::FieldList<Symbol>& f);
};

struct CharacterSymbol {
    SymbolType symbolType = SymbolType::None;
    int needCount = 0;

    static void Reflect(engine::FieldList<CharacterSymbol>& f);
};

struct CharacterTraitSkill {
    AttributeType attributeType = AttributeType::FlyPack;
    float attributeValue = 0;  // bonus of that attribute at this level
    TraitType traitType = TraitType::MagnetCoinAdd;
    float traitValue = 0;

    static void Reflect(engine::FieldList<CharacterTraitSkill>& f);
};

// One trait-skill level: what it costs to reach it and what it gives.
struct CharacterTraitSkillUpgradeInfo {
    CharacterSymbol upgradeNeedSymbol;
    int upgradeCoin = 0;
    CharacterTraitSkill characterTraitSkill;

    static void Reflect(engine::FieldList<CharacterTraitSkillUpgradeInfo>& f);
};

// A character's own look (outfit 0): price, names, icons, trait-skill levels (level 0 first).
struct CharacterData {
    CharacterType type = CharacterType::None;
    PriceType unlockType = PriceType::free;
    int priceNum = 0;
    std::string unlockDescription;
    std::vector<LanguageLocalize> nickName;
    std::string avatarSprite;
    std::string useheadIcon;         // head icon of the level road
    std::string hightScoreHeadIcon;  // head icon of the best-score banner and leaderboards
    std::vector<CharacterSymbol> neededCharacterSymbolList;
    std::vector<CharacterTraitSkillUpgradeInfo> characterTraitSkillUpgradeInfos;

    static void Reflect(engine::FieldList<CharacterData>& f);
};

#define THEME_SKILL_MEMBERS(X) X(None, 0) X(GameStartFly, 1) X(FreeRevive, 2) X(Nodizzy, 3)
ENGINE_ENUM(ThemeSkill, THEME_SKILL_MEMBERS)

// One outfit.
struct ThemeData {
    PriceType unlockType = PriceType::free;
    int priceNum = 0;
    std::string unlockDescription;
    std::vector<LanguageLocalize> nickName;
    std::vector<CharacterSymbol> neededCharacterSymbolList;
    std::vector<CharacterTraitSkillUpgradeInfo> characterTraitSkillUpgradeInfos;
    ThemeSkill m_themeSkill = ThemeSkill::None;
    std::string ThemeSkillDiscripe;

    static void Reflect(engine::FieldList<ThemeData>& f);
};

// The outfits of one character; list index 0 is outfit 1 (outfit 0 is the character's own).
struct CharacterThemeData {
    CharacterType characterType = CharacterType::None;
    std::vector<ThemeData> themeDataList;

    static void Reflect(engine::FieldList<CharacterThemeData>& f);
};

// A daily task or an achievement.
struct MissionData {
    std::string description;
    MissionType type = MissionType::None;  // what is counted
    int completeCount = 2;                 // the count to reach
    std::string missionName;
    GoodsType rewardType = GoodsType::None;
    GoodsId rewardId = GoodsId::FirstNone;
    int rewardCount = 0;
    bool singleRun = false;  // must be reached within one run
    bool hidden = false;
    std::string LanguageKey;
    std::string missionIcon;

    static void Reflect(engine::FieldList<MissionData>& f);
};

// The player level that opens a city, and the picture shown then.
struct UnlockLevelInfo {
    int unlockcharlevel = 0;
    std::string unlockshowSprite;

    static void Reflect(engine::FieldList<UnlockLevelInfo>& f);
};

// One upgrade step of an attribute, with its bonus for each character.
struct AttributePriceInfo {
    int unlockLevel = 0;
    float tabboAddition = 0;
    float wuffelAddition = 0;
    float kittriAddition = 0;
    std::vector<PriceInfo> priceinfos;

    static void Reflect(engine::FieldList<AttributePriceInfo>& f);
};

// Base bonus and price ladder of one upgradeable attribute.
struct AttributeUpgradeInfo {
    AttributeType attributeType = AttributeType::FlyPack;
    float additionBaseValue = 0;  // the bonus every character gets
    std::vector<AttributePriceInfo> attributePriceInfos;

    static void Reflect(engine::FieldList<AttributeUpgradeInfo>& f);
};

// The price of one outfit power-up upgrade; every entry is charged.
struct NewUpgradeCharPrice {
    std::vector<PriceInfo> priceinfos;

    static void Reflect(engine::FieldList<NewUpgradeCharPrice>& f);
};

// Gift-to-friend texts of one language.
struct SendtoFriendLanguage {
    std::string languageCode;  // compared exactly
    std::string title;
    std::string content;

    static void Reflect(engine::FieldList<SendtoFriendLanguage>& f);
};

// Which character and outfit a symbol card belongs to.
struct CharacterSymbolData {
    CharacterType characterType = CharacterType::Tabbo;
    int characterThemIndex = 0;
    SymbolType symbolType = SymbolType::None;
};

// MissionDataPro and MissionallInfo, records of this data family held by the local store, are
// declared with it (profile/LocalDB.h).

// Attribute icons of the character card panel.
struct AttributeTypeSprite {
    AttributeType attributeType = AttributeType::FlyPack;
    std::string attributeSprite;

    static void Reflect(engine::FieldList<AttributeTypeSprite>& f);
};

// No feature uses it; kept with the other records.
struct CharacterSprite {
    CharacterType type = CharacterType::None;
    std::string sprite;
    std::string cardSprite;

    static void Reflect(engine::FieldList<CharacterSprite>& f);
};

// A marker without fields or behaviour.
struct OptionalFieldAttribute {};
