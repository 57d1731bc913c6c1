// The kinds of message sent on the message bus, with their integer values.
#pragma once

#include "engine/Enum.h"

// clang-format off
#define MSG_TYPE(X)                                                                          \
    X(None, 0) X(UpdateNums, 1) X(UpdateIngredientNums, 2) X(PaySuccess, 3) X(PayFailed, 4)  \
    X(ShowWaitMask, 5) X(HideWaitMask, 6) X(OnBack, 7) X(FacebookLoginResult, 8)             \
    X(GetFreeMoneySuccess, 9) X(DinnerEatStart, 10) X(DinnerEatSuccess, 11)                  \
    X(DinnerEatFailed, 12) X(DinnerOrdered, 13) X(DinnerMissionMakeFood, 14)                 \
    X(DinnerMissionGoldMakeFood, 15) X(DinnerNeedEatingTip, 16)                              \
    X(DinnerTutorialMissionMakeFood, 17) X(UpdateNewMissionRewardTip, 18)                    \
    X(DinnerCookFinished, 19) X(RequestMailDataCallBack, 20) X(FriendReward, 21)             \
    X(GameDataDownloadSuccess, 22) X(RemoveADInSuperSale, 23) X(PayCancel, 24)               \
    X(Inshopbyself, 25) X(DoubleCoinStart, 26) X(DoubleCoinEnd, 27) X(supersaleinshop, 28)   \
    X(supersalebyself, 29) X(CharUpgradeComplete, 30) X(characterCardClick, 31)              \
    X(characterCardInfoClick, 32) X(LanguageChange, 33)
// clang-format on
ENGINE_ENUM(MsgType, MSG_TYPE)

// The body of `MsgType::Inshopbyself`: which page the shop opens on.
#define IN_SHOP_TYPE(X) X(None, 0) X(SelfinGem, 1) X(SelfinCoin, 2) X(AutoInGem, 3) X(AutoInCoin, 4)
ENGINE_ENUM(InShopType, IN_SHOP_TYPE)
