/*
 * Gives the framework's hooks their single, program-wide storage. Each hook starts out empty, and
 * calling an empty std::function throws std::bad_function_call, so a caller has to test a hook
 * before running it. ClearAll puts the whole set back into that starting state.
 */
#include "ui/framework/ScreenServices.h"

std::function<bool()> ScreenServices::hasRunController;
std::function<bool()> ScreenServices::runCanBePaused;
std::function<void()> ScreenServices::startNewRun;
std::function<void()> ScreenServices::resetSaveMeForNewRun;
std::function<void()> ScreenServices::endRunFromOutside;
std::function<void()> ScreenServices::restoreSceneAfterRun;
std::function<void()> ScreenServices::goToMainMenuFromGame;
std::function<void(UIBaseScreen&)> ScreenServices::setupResultsScreen;
std::function<void()> ScreenServices::disableMessageLabel;
std::function<void(bool)> ScreenServices::showModelAnchors;
std::function<void(int)> ScreenServices::setCardTipsBagType;
std::function<void()> ScreenServices::showOlderPlayerRewardTip;
std::function<void()> ScreenServices::reviveNow;
std::function<void()> ScreenServices::sendSkipRevive;
std::function<void(engine::Vector3, const std::string&, engine::GameObject*)>
    ScreenServices::showTutorialHand;
std::function<void(engine::GameObject*)> ScreenServices::closeTutorialHand;
std::function<int()> ScreenServices::weekBest;
std::function<void(engine::GameObject&, Helmets::HelmType)> ScreenServices::dressCelebrationBoard;
std::function<void(engine::GameObject&, Helmets::HelmType, engine::Animation*, bool)>
    ScreenServices::changeMenuHelmet;
std::function<std::optional<ScreenServices::RankTarget>(
    const std::optional<ScreenServices::RankTarget>&, int)>
    ScreenServices::nextRankTarget;

// Assigning nullptr destroys the stored callable along with everything it captured, so nothing a
// hook held on to outlives this call. The list is kept by hand: a hook added to the struct needs
// both a definition above and a line here, or it would still call its old target after a clear.
void ScreenServices::ClearAll() {
    hasRunController = nullptr;
    runCanBePaused = nullptr;
    startNewRun = nullptr;
    resetSaveMeForNewRun = nullptr;
    endRunFromOutside = nullptr;
    restoreSceneAfterRun = nullptr;
    goToMainMenuFromGame = nullptr;
    setupResultsScreen = nullptr;
    disableMessageLabel = nullptr;
    showModelAnchors = nullptr;
    setCardTipsBagType = nullptr;
    showOlderPlayerRewardTip = nullptr;
    reviveNow = nullptr;
    sendSkipRevive = nullptr;
    showTutorialHand = nullptr;
    closeTutorialHand = nullptr;
    weekBest = nullptr;
    dressCelebrationBoard = nullptr;
    changeMenuHelmet = nullptr;
    nextRankTarget = nullptr;
}
