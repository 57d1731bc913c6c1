// The editor-set game data: one long-lived component made from a resource template (its path is
// the setting "globalDataTemplate"). The first call of Instance() instantiates the template; the
// object then survives scene loads for the whole process. Features read the public tables
// directly or through the lookups below; nothing writes them at run time except the default
// rows of the creation step and SetMoneyCharacterToGemInChina.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "definitions/CardData.h"
#include "definitions/DailyLandingAward.h"
#include "definitions/GlobalDataRecords.h"
#include "definitions/Goods.h"
#include "definitions/KitchenData.h"
#include "engine/Component.h"
#include "engine/Reflect.h"
#include "engine/Renderer.h"
#include "profile/SharedEnums.h"

class GlobalData : public engine::Component {
public:
    // ---- lifecycle ----
    // Registers the instance (a second copy logs and removes itself) and fills default rows.
    void Awake() override;

    // ---- the singleton ----
    // The instance; made from the template on first use. When the template is missing, an
    // empty instance with the default rows stands in (logged). Null only while no world exists.
    static GlobalData* Instance();
    // The template's resource path.
    static std::string TemplatePath();

    // ---- characters and outfits ----
    // Outfit list index n is outfit n + 1.
    const ThemeData* GetThemeData(CharacterType character, int themeListIndex) const;
    int GetCharacterThemeDataCount(CharacterType character) const;
    const CharacterThemeData* GetCharacterInThemeData(CharacterType character) const;
    const CharacterData* GetCharacterData(CharacterType character) const;
    std::string GetCharacterAvatarSprite(CharacterType character) const;
    std::string GetCharacterHeadicon(CharacterType character) const;
    std::string GetCharacterLeveHelperHeadicon(CharacterType character) const;
    std::string GetCharacterHeadiconByRandom() const;
    // The trait-skill row at `level` of outfit `themeIdx` (0: the character's own record); the
    // last row for a level beyond the list; null for a negative level or no rows.
    const CharacterTraitSkillUpgradeInfo* GetCharacterTraitSkillLevelInfo(CharacterType character,
                                                                          int themeIdx,
                                                                          int level) const;

    // ---- power-ups and symbols ----
    const Prop* GetPropData(PropType type) const;
    const std::string& GetPropSprite(PropType type) const;  // empty when unknown
    std::string GetPropTexture_card(PropType type) const;
    const Symbol* GetCharacterSymbolData(SymbolType type) const;
    std::string GetCharacterSymbolCardTexture(SymbolType type) const;
    std::string GetCharacterSymbolHeadIconSprite(SymbolType type) const;
    SymbolQuality GetSymbolQualityByType(SymbolType type) const;

    // ---- kitchen ----
    const Ingredient* GetIngredientData(IngredientType type) const;
    std::string GetIngredientSprite(IngredientType type) const;
    std::string GetIngredientTexture_Card(IngredientType type) const;
    const Food* GetFoodData(FoodType type) const;
    const Food* GetDinnerMissionFoodInfo(FoodType type) const;
    std::string GetFoodSprite(FoodType type) const;
    int GetFoodIndexOfFoodList(FoodType type) const;
    const FoodLikeType* GetFoodLikeType(CharacterType character, FoodType type) const;
    std::vector<const Food*> GetFoodUnlockListAtPlayerLevel(CharacterType character,
                                                            int level) const;
    std::vector<const Food*> GetFoodUnlockListOnPlayerCurLevelRange(CharacterType character,
                                                                    int from, int to) const;
    std::vector<const Food*> GetFoodUnlockListOnPlayerNextLevelRange(CharacterType character,
                                                                     int level,
                                                                     int& nextLevel) const;
    std::vector<const Food*> GetCanMakeDinnerFood() const;
    std::vector<const Ingredient*> GetUnlockFoodIngredients() const;
    bool CheckIngredientIsUnlock(IngredientType type) const;
    std::vector<const FoodsBasketProbability*> GetUnlockIngredientProbility() const;
    const DinnerMission* GetTutorialDinnerMision() const;
    std::vector<const DinnerMission*> GetLimitedTimeDinnerMision() const;

    // ---- card bags ----
    const CardBag* GetCardBag(CardBagType type) const;
    std::string GetCardBagTexture(CardBagType type) const;
    void SetGameInCardBagMat(CardBagType type);
    void InitCardBagMat();
    void SetCardBagMat(CardBagType type);  // does nothing

    // ---- level rewards, countries, friends ----
    std::vector<GoodsData> GetLevelRewardList(int level) const;
    std::vector<GoodsData> GetLevelRangeRewardList(int from, int to, int& found,
                                                   bool findAll) const;
    int GetCountryIconIdx(std::string_view countryCode) const;
    std::string GetCountryIcon(std::string_view countryCode) const;
    const SendtoFriendLanguage* GetSendtofriendmsg(std::string_view languageCode) const;

    // ---- attributes and upgrades ----
    const AttributeUpgradeInfo* GetAttaributePriceInfoByType(AttributeType type) const;
    // Extra duration of a timed power-up that the outfit grants.
    float GetAttaributrAddtionInfo(CharacterType character, int themeIdx, PropType type) const;
    const std::vector<PriceInfo>* GetNewUpgradePriceInfo(int index) const;

    // ---- conversions ----
    static GoodsId ConverSymbolTypeToGoodId(SymbolType type);
    static GoodsId CoverIngredientToGoodId(IngredientType type);
    // The attribute a power-up kind upgrades; None for kinds without one.
    static AttributeType ConvertPropTypeToAttributeType(PropType type);

    // Turns every money-priced outfit into a 200-gem one (real-money purchases switched off).
    void SetMoneyCharacterToGemInChina();

    static void Reflect(engine::FieldList<GlobalData>& f);

    // ---- editor-set fields, in the template's order ----
    engine::Material Space_sky;
    engine::Material Space_ground;
    engine::Material KabaoMat;        // card-bag material of the menus
    engine::Material KabaoMatInGame;  // card-bag pickup on the track
    int oneDayTaskNum = 5;            // daily tasks offered per day
    std::string defAvatarSprite;
    std::string def_Bubble_Sprite;
    std::string def_EXP_Sprite;
    std::string globalCountryTexture;  // flag of a country without its own
    std::vector<Ingredient> ingredientList;
    std::vector<DinnerMission> dinnerMissions;
    std::vector<FoodsBasketProbability> foodsBasketProbability;
    std::vector<Food> foodList;
    std::vector<Prop> propList;
    std::vector<CardBag> cardBagList;
    std::vector<Symbol> symbolList;
    std::vector<CharacterData> characterDataList;
    std::vector<CharacterThemeData> characterThemeDataList;
    std::vector<float> GenerateBonusTrack;  // run seconds at which each bonus-track level starts
    std::vector<MissionData> dailyTaskDataList;
    std::vector<MissionData> achievementDataList;
    std::vector<std::string> countryTextures;  // each name begins with its country code
    std::vector<std::string> majorCountryTextures;
    std::vector<int> randomRoadIDX;
    std::vector<LevelRewardData> levelRewardDataList;
    UnlockLevelInfo UnlockVeniceInfo;
    UnlockLevelInfo UnlockWestInfo;
    UnlockLevelInfo UnlockRelicInfo;
    std::vector<Card> lotteryData;
    std::vector<Card> scoreLotteryData;
    std::vector<Card> mainBubbleRewardData;
    std::vector<Card> BuyGifts1_Level3_8Data;
    std::vector<Card> BuyGifts1_Level9_Data;
    std::vector<Card> BuyGifts2_Level5_9Data;
    std::vector<Card> BuyGifts2_Level10_15Data;
    std::vector<Card> BuyGifts2_Level16_Data;
    std::vector<Card> BuyGiftsNovice_Data;
    std::vector<Card> BuyGiftsLeading_Data;
    std::vector<SendtoFriendLanguage> sendtofriendmsg;
    std::vector<DailySignReward> dailySignRewards;
    std::vector<AttributeUpgradeInfo> attributeUpgradeInfos;
    std::vector<NewUpgradeCharPrice> newUpgradeCharPrices;  // by stored upgrade count - 1
    std::vector<int> battlePassMeter;
    float IntervalHoursStartSpace = 24;  // hours between two space runs
    float FoodBasketShowTime = 20;       // run seconds in a city before the next food basket
    int VisitorAllPlayMinutes = 60;
    int YoungWorkingDaysPlayMinutes = 90;
    int YoungHolidayPlayMinutes = 180;
    SymbolType VipGetSymbolType = SymbolType::W_xioafang;
    int VipGetSymbolNum = 30;
    std::string cardRewardCoinSprite;
    std::string cardRewardGemSprite;
    std::string EpicBoxKeySprite;
    std::string LegendBoxKeySprite;

private:
    void FillDefaultRows();

    static engine::Ref<GlobalData> instance;
};
