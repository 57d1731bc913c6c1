#include "definitions/EconomyServices.h"

void EconomyServices::ClearAll() {
    showNetErrorTip = {};
    showDinnerFoodTip = {};
    showMissionCompleteTip = {};
    showUnlockTip = {};
    showNoSymbolTip = {};
    showClaimReward = {};
    currentPopupName = {};
    screenControllerExists = {};
    notEnoughSetInfo = {};
    gameExists = {};
    gamePause = {};
    clearMainScreenPushShop = {};
    videoRevived = {};
    characterPurchaseSuccessful = {};
    characterPurchaseFailure = {};
    selectCharacter = {};
    payEffect = {};
    playCharUnlock = {};
    playCharUpgradePower = {};
    playSound = {};
    takeSubscribeByClick = {};
    saveUserSubscribe = {};
    sendLocalGameData = {};
    uploadUserData = {};
    internetReachable = {};
}
