#include "host/PendingHooks.h"

#include <algorithm>

namespace host {

namespace {

// Grouped by feature; keep each group's entries together.
constexpr PendingHook kPending[] = {
    {"RunHooks::reviveSection", "falling run and shark ride"},

    {"CharacterHooks::helmetActive", "helmet power-up"},
    {"CharacterHooks::mineCarRiding", "mine-cart ride"},
    {"PowerupHooks::mineCar", "mine-cart ride"},
    {"PowerupHooks::pickupMineBound", "mine-cart ride"},
    {"CharacterHooks::sharkRunActive", "shark ride"},
    {"PowerupHooks::loadSharkScene", "shark ride"},
    {"PowerupHooks::raft", "raft ride"},
    {"CharacterHooks::bossStarted", "UFO boss"},
    {"TrackServices::bossStarted", "UFO boss"},
    {"TrackServices::bossInHitUfo", "UFO boss"},
    {"TrackServices::spaceEntryAllowed", "space run"},
    {"TrackServices::fallingRunActive", "falling run"},
    {"CharacterHooks::startSpeedUp", "speed-up boost"},
    {"CharacterHooks::isCurvedRunway", "curved runway"},
    {"CharacterHooks::startCurvedRunway", "curved runway"},
    {"CharacterHooks::curvedRunwayActive", "curved runway"},
    {"PowerupHooks::pickupPogostick", "pogo-stick spring jump"},
    {"CoinServices::springJumpActive", "pogo-stick spring jump"},
    {"PowerupHooks::pickupBound", "bounce pads"},
    {"CoinServices::boundJump", "bounce pads"},
    {"PowerupHooks::startSwing", "rope swing"},
    {"PowerupHooks::pickupTransition", "city transitions"},
    {"RunHooks::boardAbsorbsHit", "protective board"},
    {"PowerupHooks::spawnAirCoins", "jet-pack coins in the air"},
    {"PowerupHooks::releaseAirCoins", "jet-pack coins in the air"},
    {"PowerupHooks::breakCeiling", "covered-zone ceiling break"},
    {"CharacterHooks::renderingEndsRoll", "runner's model animations"},
    {"PowerupHooks::flyDownClipLength", "runner's model animations"},
    {"CharacterHooks::speedLines", "runner and camera effects"},
    {"CharacterHooks::dizzyEffect", "runner and camera effects"},
    {"CharacterHooks::fireEffect", "runner and camera effects"},
    {"CharacterHooks::stopSpeedUpEffect", "runner and camera effects"},
    {"ScreenServices::showModelAnchors", "3-D model anchors over the menus"},
    {"PowerupHooks::hideSlideInPowerups", "power-up slide-in panel"},
    {"EconomyServices::characterPurchaseSuccessful", "character screen"},
    {"EconomyServices::characterPurchaseFailure", "character screen"},
    {"EconomyServices::selectCharacter", "character screen"},
    {"EconomyServices::notEnoughSetInfo", "not-enough-money popup"},
    {"EconomyServices::takeSubscribeByClick", "subscription popup"},
    {"ProfileServices::markSubscribeAutoShow", "subscription popup"},
    {"ProfileServices::cardOpenInitAllCardItem", "card album screen"},
    {"ScreenServices::setCardTipsBagType", "card tips popup"},
    {"ProfileServices::freeRewardCoins", "free-reward screen"},
    {"ProfileServices::freeRewardGems", "free-reward screen"},
    {"EconomyServices::sendLocalGameData", "cloud save"},
    {"CharacterStateServices::sendLocalGameData", "cloud save"},
};

constexpr PendingHook kMayStayEmpty[] = {
    {"myTween::complete", "an observer of ended tweens (tests listen)"},
    {"PowerupHooks::onSound", "an observer of the power-ups' sounds, which play without it"},
    {"TasksManager::forward", "replaces the global controller as the task reports' receiver"},
    {"RunStartHeadstart::fastGo", "replaces the track controller's own fast-go dash"},
    {"TrackServices::playerLevel", "replaces the profile's level curve"},
    {"TrackController::onCityChanged", "an observer of city changes (the report listens)"},
    {"ResultsServices::onCoinsPaid", "an observer of the results' payouts (the report listens)"},
};

}  // namespace

std::span<const PendingHook> PendingHooks() {
    return kPending;
}

std::span<const PendingHook> HooksThatMayStayEmpty() {
    return kMayStayEmpty;
}

bool MayStayEmpty(std::string_view hook) {
    return std::any_of(std::begin(kMayStayEmpty), std::end(kMayStayEmpty),
                       [&](const PendingHook& p) { return p.hook == hook; });
}

}  // namespace host
