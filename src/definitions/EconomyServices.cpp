/*
 * Resets the shared service slots to empty function objects, so that callers fall back to the
 * no-service behaviour until something is installed again.
 */
#include "definitions/EconomyServices.h"

// The list is kept by hand: a service added to the struct needs its own line here, or it outlives
// the reset.
void EconomyServices::ClearAll() {
    showNetErrorTip = {};
    showDinnerFoodTip = {};
    dinnerIsGoldCook = {};
    showMissionCompleteTip = {};
    showUnlockTip = {};
    showNoSymbolTip = {};
    onTaskReport = {};
    showClaimReward = {};
    showClaimRewardCreditedByAction = {};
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
    purchaseGate = {};
}
