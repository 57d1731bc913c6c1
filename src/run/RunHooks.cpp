/*
 * Returns the run's hooks to their empty state, so that one test's installed functions do not leak
 * into the next.
 */
#include "run/RunHooks.h"
#include "run/RunAttachments.h"
#include "run/RunnerRoot.h"

// The hooks are static and keep their functions until overwritten. The list is kept by hand: a
// hook added to RunHooks needs its own line here.
void RunHooks::ClearAll() {
    trackRestart = {};
    spaceTouchHint = {};
    // This slot belongs to another struct, but is emptied along with the others.
    RunSceneHooks::makeSceneBg = {};
    layTrackPieces = {};
    changeBackgroundMusic = {};
    deactivateTrackPieces = {};
    isRunningOnTutorialTrack = {};
    currentCityOrder = {};
    introClipLength = {};
    cameraStartRun = {};
    cameraToTopMenu = {};
    cameraShake = {};
    menuAvatarWalking = {};
    loadMenuShark = {};
    screenControllerExists = {};
    pushScreen = {};
    pushPopup = {};
    showMainMenu = {};
    showIngamePanel = {};
    topScreenName = {};
    onPickFoodBasket = {};
    displayCountsScore = {};
    offerRevive = {};
    nextCheckPoint = {};
    allowFlypack = {};
    allowSuperShoes = {};
    allowCoinMagnet = {};
    flypackSpawnedAt = {};
    isTrackObject = {};
    layEmptyPieces = {};
    reviveKeysUsedInRun = {};
    ingameCountDown = {};
    newRunStarted = {};
    makeAttachments = {};
    addPowerupAttachment = {};
    boardAbsorbsHit = {};
    reviveSection = {};
    hideBossRobots = {};
    bossWarning = {};
    bossLifeBar = {};
}
