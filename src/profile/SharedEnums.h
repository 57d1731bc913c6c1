// The identifiers shared by the profile, the local store, the definition tables and the features.
//
// Member names are part of the stored formats (the save file, preference keys and definition
// tables write and parse them by name), so names and values must never change. Convert with
// engine::EnumName / engine::EnumParse; engine::EnumValues lists members in ascending value order.
#pragma once

#include "engine/Enum.h"

// The playable characters; None marks no character.
#define CHARACTER_TYPE_MEMBERS(X) X(Tabbo, 0) X(Wuffel, 1) X(Kittri, 2) X(None, 3)
// None comes last here, so a zero-initialised CharacterType means Tabbo and not "no character";
// set None explicitly where that is meant. IngredientType, AttributeType and TraitType also end
// with None, while PropType, MissionType and SymbolType have their empty member at 0. A loop over
// EnumValues visits None too and must skip it when it wants characters. None's value 3 equals the
// number of characters today, but since stored values are fixed, a fourth character would have to
// take a value above 3 and that match would end.
ENGINE_ENUM(CharacterType, CHARACTER_TYPE_MEMBERS)

// Power-ups, consumables and reward kinds. countType is the number of kinds before it, not a kind.
#define PROP_TYPE_MEMBERS(X)         \
    X(none, 0)                       \
    X(helmet, 1)                     \
    X(headstart500, 2)               \
    X(headstart2000, 3)              \
    X(chest, 4)                      \
    X(superchest, 5)                 \
    X(flypack, 6)                    \
    X(supershoes, 7)                 \
    X(coinmagnet, 8)                 \
    X(letters, 9)                    \
    X(doubleMultiplier, 10)          \
    X(skiptask1, 11)                 \
    X(skiptask2, 12)                 \
    X(skiptask3, 13)                 \
    X(doubleCoins, 14)               \
    X(scorebooster, 15)              \
    X(easteregg, 16)                 \
    X(gem, 17)                       \
    X(springJump, 18)                \
    X(boundJump, 19)                 \
    X(headstartLong, 20)             \
    X(headstart, 21)                 \
    X(mysteryPowerup, 22)            \
    X(doubleCoinsMysteryPowerup, 23) \
    X(plusMultiplier, 24)            \
    X(characterLetter, 25)           \
    X(coin, 26)                      \
    X(charSymbol, 27)                \
    X(cardbag, 28)                   \
    X(addExp, 29)                    \
    X(addCoins, 30)                  \
    X(addScore, 31)                  \
    X(countType, 32)
ENGINE_ENUM(PropType, PROP_TYPE_MEMBERS)

// What a daily task or an achievement counts.
#define MISSION_TYPE_MEMBERS(X)          \
    X(None, 0)                           \
    X(JumpBarriers, 1)                   \
    X(RollUnderBarriers, 2)              \
    X(DodgeBarriers, 3)                  \
    X(JumpSmallCar, 4)                   \
    X(JumpTrain, 5)                      \
    X(PickUpPowerJumpers, 6)             \
    X(Score, 7)                          \
    X(NoCoinsWithoutScore, 8)            \
    X(NoJumpsWithoutScore, 9)            \
    X(NoRollsWithoutScore, 10)           \
    X(EarnCoin, 11)                      \
    X(CoinsWithMagnet, 12)               \
    X(Dizzy, 13)                         \
    X(JetpackSecond, 14)                 \
    X(SuperSneakersSecond, 15)           \
    X(DoubleMultiplierSecond, 16)        \
    X(MagnetSecond, 17)                  \
    X(Headstart, 18)                     \
    X(OpenCardBag, 19)                   \
    X(CoinsWithJetpack, 20)              \
    X(Powerups, 21)                      \
    X(RunMeter, 22)                      \
    X(TabboRunMeter, 23)                 \
    X(WuffelRunMeter, 24)                \
    X(KittriRunMeter, 25)                \
    X(SneakerRunMeter, 26)               \
    X(RunMeterOnWestworld, 27)           \
    X(RunMeterOnVenice, 28)              \
    X(CookFood, 29)                      \
    X(CookFoodFast, 30)                  \
    X(TabboEat, 31)                      \
    X(WuffelEat, 32)                     \
    X(KittriEat, 33)                     \
    X(PlayerLevel, 34)                   \
    X(UpgradePropCoin, 35)               \
    X(ThemeUnlocked, 36)                 \
    X(TabboThemeUnlocked, 37)            \
    X(WuffelThemeUnlocked, 38)           \
    X(KittriThemeUnlocked, 39)           \
    X(RunMeterOnTrain, 40)               \
    X(TabboEatLasagna, 41)               \
    X(FallIntoWaterDie, 42)              \
    X(LandOnTrain, 43)                   \
    X(ReachTaskSet, 44)                  \
    X(SpendCoin, 45)                     \
    X(Jump, 46)                          \
    X(Roll, 47)                          \
    X(RollLeft, 48)                      \
    X(RollCenter, 49)                    \
    X(RollRight, 50)                     \
    X(DieToTrain, 51)                    \
    X(Raft, 52)                          \
    X(Jetpack, 53)                       \
    X(SuperSneakers, 54)                 \
    X(Magnets, 55)                       \
    X(Chestes, 56)                       \
    X(DailyQuests, 57)                   \
    X(Symbols, 58)                       \
    X(CrashBarriers, 59)                 \
    X(CrashTrains, 60)                   \
    X(BuyMysterybox, 61)                 \
    X(TimeDeath, 62)                     \
    X(BumpTrain, 63)                     \
    X(BumpBush, 64)                      \
    X(BumpLightSignal, 65)               \
    X(BumpBarrier, 66)                   \
    X(Helmet, 67)                        \
    X(HelmetExpire, 68)                  \
    X(DoubleMultiplier, 69)              \
    X(GuardJump, 70)                     \
    X(HaveUpgrades, 71)                  \
    X(HaveHeadStartLarge, 72)            \
    X(HaveCharacters, 73)                \
    X(ChestGrandPrize, 74)               \
    X(TaskSetSingleRun, 75)              \
    X(TaskSet, 76)                       \
    X(ActivePowerups, 77)                \
    X(StayInOneLane, 78)                 \
    X(DailyQuestInRow, 79)               \
    X(NoPowerUpsWithoutScore, 80)        \
    X(OneOfEachPowerup, 81)              \
    X(ScoreBooster, 82)                  \
    X(BeatOwnHighscore, 83)              \
    X(SkipTask, 84)                      \
    X(PickupKeys, 85)                    \
    X(SpendKeys, 86)                     \
    X(ScoreWithScorebooster, 87)         \
    X(EarnCoinWithoutTouchingGround, 88) \
    X(CollectCoinsLeftLane, 89)          \
    X(CollectCoinsCenterLane, 90)        \
    X(CollectCoinsRightLane, 91)         \
    X(GetExactlyAmountOfCoins, 92)       \
    X(PickUpPowerJumpersSingleRun, 93)   \
    X(CollectCoinsWithPowerJumper, 94)   \
    X(EarnCoinTask, 95)
ENGINE_ENUM(MissionType, MISSION_TYPE_MEMBERS)

// Which list a mission belongs to: daily tasks or achievements.
#define MISSION_CONTENT_TYPE_MEMBERS(X) X(None, 0) X(Task, 1) X(Achieve, 2)
ENGINE_ENUM(MissionContentType, MISSION_CONTENT_TYPE_MEMBERS)

// Remote-configuration items paced per day (1 to 18 have day counters and interval timers;
// 19 to 22 are only read as values).
#define REMOTE_CONFIG_VIDEO_AND_BILLING_MEMBERS(X) \
    X(None, 0)                                     \
    X(Video_FreeCard_Enable, 1)                    \
    X(Video_FreeCoin_Enable, 2)                    \
    X(Video_FreeGem_Enable, 3)                     \
    X(Video_GameOver_Enable, 4)                    \
    X(Video_GoldPlate_Enable, 5)                   \
    X(Video_NormalPlate_Enable, 6)                 \
    X(Video_SaveMe_Enable, 7)                      \
    X(Video_GameOver_Lottery_Enable, 8)            \
    X(Video_GameOver_LotteryAgain_Enable, 9)       \
    X(Billing_SuperSale_Enable, 10)                \
    X(Billing_SpecialOffer_TabboLoin_Enable, 11)   \
    X(Billing_SpecialOffer_Kittri_Enable, 12)      \
    X(Billing_Subscribe_Enable, 13)                \
    X(Billing_BlackFriday_Enable, 14)              \
    X(RemoveAd_Ask_Show, 15)                       \
    X(CloseShopLimit_AB_Enable, 16)                \
    X(CloseShopSale_Enable, 17)                    \
    X(CloseShop_Video_Enable, 18)                  \
    X(SuperSalePopup_Enable, 19)                   \
    X(ADSint_lockscreen, 20)                       \
    X(ADSint_bwteen_3_position, 21)                \
    X(ADSint_Gameover, 22)
ENGINE_ENUM(RemoteConfigVideoAndBilling, REMOTE_CONFIG_VIDEO_AND_BILLING_MEMBERS)

// The state of one timed box slot of the profile.
#define BOX_OPEN_STATE_MEMBERS(X) \
    X(NO_Card, 0)                 \
    X(Has_Card_Unlock, 1)         \
    X(Has_Card_Open, 2)           \
    X(Has_Card_CD, 3)             \
    X(Has_Card_Auto, 4)
ENGINE_ENUM(BoxOpenState, BOX_OPEN_STATE_MEMBERS)

// Kinds of card bag.
#define CARD_BAG_TYPE_MEMBERS(X) \
    X(None, 0)                   \
    X(VideoBag, 1)               \
    X(CardBag1, 2)               \
    X(CardBag2, 3)               \
    X(CardBag3, 4)               \
    X(CardBag4, 5)               \
    X(CardBag5, 6)               \
    X(CardBag6, 7)               \
    X(CardBag7, 8)               \
    X(CardBag8, 9)               \
    X(CardBag9, 10)              \
    X(CardBag10, 11)             \
    X(CardBagAllIngredient, 12)  \
    X(CardBagAllChar, 13)        \
    X(CardBagGift2, 14)          \
    X(CardBagGift3, 15)          \
    X(CardBagDailyFree, 16)      \
    X(CardBagBuleSymbol, 17)     \
    X(CardBagPurpleSymbol, 18)   \
    X(CardBagOrangeSymbol, 19)   \
    X(BoxBagNormal, 20)          \
    X(BoxBagRare, 21)
ENGINE_ENUM(CardBagType, CARD_BAG_TYPE_MEMBERS)

// Kitchen ingredients.
#define INGREDIENT_TYPE_MEMBERS(X) \
    X(Cereal, 0)                   \
    X(Meat, 1)                     \
    X(Vegetable, 2)                \
    X(Dairy, 3)                    \
    X(Seafood, 4)                  \
    X(Egg, 5)                      \
    X(None, 6)
ENGINE_ENUM(IngredientType, INGREDIENT_TYPE_MEMBERS)

// Collectible character symbols; the prefix letter is the initial of the symbol's character.
#define SYMBOL_TYPE_MEMBERS(X) \
    X(None, 0)                 \
    X(T_tabbu, 1)              \
    X(T_tanxian, 2)            \
    X(T_haidao, 3)             \
    X(T_niuzai, 4)             \
    X(T_gongji, 5)             \
    X(T_zuoluo, 6)             \
    X(T_yuhang, 7)             \
    X(T_shizi, 8)              \
    X(W_wufe, 9)               \
    X(W_dianwan, 10)           \
    X(W_shangban, 11)          \
    X(W_jiqi, 12)              \
    X(W_xiaochou, 13)          \
    X(W_xioafang, 14)          \
    X(W_feixing, 15)           \
    X(K_kitu, 16)              \
    X(K_tanxian, 17)           \
    X(K_guizu, 18)             \
    X(K_nvzhuang, 19)          \
    X(K_niuzai, 20)            \
    X(K_haijun, 21)            \
    X(K_shengdan, 22)
ENGINE_ENUM(SymbolType, SYMBOL_TYPE_MEMBERS)

// Upgradeable attributes of a character or outfit; None (8) has no upgrade level.
#define ATTRIBUTE_TYPE_MEMBERS(X) \
    X(FlyPack, 0)                 \
    X(CoinMagnet, 1)              \
    X(SuperShoe, 2)               \
    X(DoubleMulti, 3)             \
    X(DoubleCoins, 4)             \
    X(AddExp, 5)                  \
    X(AddCoins, 6)                \
    X(AddScore, 7)                \
    X(None, 8)
ENGINE_ENUM(AttributeType, ATTRIBUTE_TYPE_MEMBERS)

// The trait skill of an outfit level.
#define TRAIT_TYPE_MEMBERS(X)      \
    X(MagnetCoinAdd, 0)            \
    X(RunCoinAdd, 1)               \
    X(RunScoreAdd, 2)              \
    X(FlyProbilityAdd, 3)          \
    X(FlyCoinAdd, 4)               \
    X(FlyScoreAdd, 5)              \
    X(FeedExpAdd, 6)               \
    X(SuperShoeCoinAdd, 7)         \
    X(SuperShoeScoreAdd, 8)        \
    X(FoodBasketGetAdd, 9)         \
    X(DoubleCoinProbilityAdd, 10)  \
    X(MagnetProbilityAdd, 11)      \
    X(SuperShoeProbilityAdd, 12)   \
    X(DoubleScoreProbilityAdd, 13) \
    X(None, 14)
ENGINE_ENUM(TraitType, TRAIT_TYPE_MEMBERS)
