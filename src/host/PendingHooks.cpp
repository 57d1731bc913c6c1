#include "host/PendingHooks.h"

#include <algorithm>
#include <array>

namespace host {

namespace {

// Grouped by feature; keep each group's entries together. Every hook is installed now: the
// list is empty, and a new hook that must wait for its feature goes here.
constexpr std::array<PendingHook, 0> kPending{};

constexpr PendingHook kMayStayEmpty[] = {
    {"RankScreen::clock", "the top-run list's test clock (the real-time tracker otherwise)"},
    {"myTween::complete", "an observer of ended tweens (tests listen)"},
    {"PowerupHooks::onSound", "an observer of the power-ups' sounds, which play without it"},
    {"TasksManager::forward", "replaces the global controller as the task reports' receiver"},
    {"RunStartHeadstart::fastGo", "replaces the track controller's own fast-go dash"},
    {"TrackServices::playerLevel", "replaces the profile's level curve"},
    {"TrackController::onCityChanged", "an observer of city changes (the report listens)"},
    {"ResultsServices::onCoinsPaid", "an observer of the results' payouts (the report listens)"},
    {"RandomizerReport::onPieceLaid", "an observer of laid pieces' layouts (the report listens)"},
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
