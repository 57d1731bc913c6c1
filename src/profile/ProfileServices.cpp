/*
 * Fills the native-bridge slots of the service table with forwarders and can empty the whole table
 * again. The slots are static and shared by the whole program, so installing replaces whatever
 * they held before.
 */
#include "profile/ProfileServices.h"

#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"

void ProfileServices::InstallNativeServices() {
    // The singleton is looked up inside the lambda, so installing the services doesn't itself call
    // SorvoSdk or OzmiCloud.
    trackEvent = [](std::string_view name, std::string_view text) {
        SorvoSdk::Instance().TrackEvent(name, text);
    };
    umBuy = [](std::string_view item, int amount, double price) {
        SorvoSdk::Instance().UM_buy(item, amount, price);
    };
    cloudStatistics = [](std::string_view name) {
        // Callers supply only the event name; the other arguments are fixed here.
        OzmiCloud::Instance().Statistics("", "", name, 0, 0);
    };
    enableRemoveAd = [](bool removed) { SorvoSdk::Instance().EnableRemoveAd(removed); };
}

// Assigning {} leaves a std::function empty, whether or not it was set. A service added to the
// header needs a line here too, or its callback survives the clear. The native forwarders stay
// gone until InstallNativeServices runs again.
void ProfileServices::ClearAll() {
    trackEvent = {};
    umBuy = {};
    cloudStatistics = {};
    enableRemoveAd = {};
    playSound = {};
    updateMusicState = {};
    updateSoundState = {};
    requestServerSecTime = {};
    serverTimeReplied = {};
    requestCountryCode = {};
    requestBattlePassData = {};
    weekStartSetRankTag = {};
    languageChanged = {};
    ownNormalRank = {};
    missionRewardClaimed = {};
    playerScoreBooster = {};
    remoteConfigField = {};
    bubbleVideoInterval = {};
    closeShopThreshold = {};
    adStartConfig = {};
    setActivityEndTime = {};
    showBanner = {};
    markSubscribeAutoShow = {};
    dailyTaskTable = {};
    achievementTable = {};
    characterSymbolCount = {};
    customThemeCount = {};
    characterTable = {};
    attributeAddition = {};
    intervalHoursStartSpace = {};
    upgradeSpeed = {};
    upgradeLandSpeed = {};
    dailyLandingAward = {};
    firstNeededSymbol = {};
    traitSkillLevelInfo = {};
    firstTraitAttribute = {};
    rollChest = {};
    scoreBoosterActivated = {};
    scoreLotteryAdd = {};
    removeProgressForThis = {};
    topScreenName = {};
    cardOpenInitAllCardItem = {};
    pushPopup = {};
    payoutCelebrationReward = {};
    freeRewardCoins = {};
    freeRewardGems = {};
    runCoins = {};
    countPlayTime = {};
}
