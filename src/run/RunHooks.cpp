#include "run/RunHooks.h"

void RunHooks::ClearAll() {
    trackRestart = {};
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
    screenControllerExists = {};
    pushScreen = {};
    pushPopup = {};
    showMainMenu = {};
    showIngamePanel = {};
    topScreenName = {};
    displayCountsScore = {};
    offerRevive = {};
}
