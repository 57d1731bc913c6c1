// The screens and popups opened by name: each member's name is the screen name, the cache key
// and the template's file name.
#pragma once

#include "engine/Enum.h"

// clang-format off
#define UI_TYPE_NAME(X) \
    X(CharacterScreen, 0) X(DinnerScreen, 1) X(FrontUI, 2) X(GameoverUI, 3) X(IngameUI, 4)      \
    X(ShopPopup, 5) X(DailyRewardsPopup, 6) X(PausePopup, 7) X(RecipePopup, 8)                   \
    X(SaveMePopup, 9) X(SettingsPopup, 10) X(TaskPopup, 11) X(OpenCardPopup, 12) X(BgMask, 13)   \
    X(BagPopup, 14) X(LeaderboardPopup, 15) X(SubscribePopup, 16) X(AgeScreen, 17)               \
    X(LevelRewardPopup, 18) X(ReminderVideoPopup, 19) X(LotteryPopup, 20)                        \
    X(SpecialOfferPopup, 21) X(SpecialFridayOfferPopup, 22) X(LikeUsPopup, 23)                   \
    X(SuperSalePopup, 24) X(MailPopup, 25) X(LimitOfferPopup, 26)                                \
    X(ConnectWithFacebookPopup, 27) X(Settlement, 28) X(NotEnoughCoinKeyPopup, 29)               \
    X(BasketCountUpPopup, 30) X(SoreLottry, 31) X(SuperOfferPopup, 32) X(DiscountOfferPopup, 33) \
    X(BubbleRed, 34) X(SprintTip, 35) X(Compensate, 36) X(RealNamePopUp, 37) X(OpenCard, 38)     \
    X(CardTipsPopup, 39) X(CardOpenScreen, 40) X(CharacterBufferPopup, 41)                       \
    X(UnlockNewScreenPopup, 42) X(BattlePassPopUp, 43) X(BuyMedalPopUp, 44)                      \
    X(NotEnoughMoneyCNPopUp, 45)
// clang-format on
ENGINE_ENUM(UITypeName, UI_TYPE_NAME)
