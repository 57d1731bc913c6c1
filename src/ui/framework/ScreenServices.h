// What the screen framework needs of the run, the results screen, the slide-in messages and the
// 3-D models shown over the menus. Those libraries sit above the framework and install these
// hooks at start-up; an empty hook does nothing (or answers false).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "profile/Helmets.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

class UIBaseScreen;

struct ScreenServices {
    // A run controller exists.
    static std::function<bool()> hasRunController;
    // A run is live and may be paused: a run controller exists, the runner is not dead and the
    // run's start phase is over.
    static std::function<bool()> runCanBePaused;
    // The start button of a template: clears the run's lottery score and starts a new run.
    static std::function<void()> startNewRun;
    // Resets the revive price and counters for a new run.
    static std::function<void()> resetSaveMeForNewRun;
    // Ends the run from outside it: tasks leave the run, the run count grows, game over.
    static std::function<void()> endRunFromOutside;
    // Puts the menu stage back after a run ended from outside it (the runner on the stage).
    static std::function<void()> restoreSceneAfterRun;
    // Leaves the run for the menu (restoring a trial character first).
    static std::function<void()> goToMainMenuFromGame;
    // The results screen's two set-up steps after each show.
    static std::function<void(UIBaseScreen&)> setupResultsScreen;
    // Hides the slide-in message label.
    static std::function<void()> disableMessageLabel;
    // Shows or hides the 3-D model anchors drawn over the menus.
    static std::function<void(bool)> showModelAnchors;
    // Tells the card tips popup which bag it is about to show.
    static std::function<void(int)> setCardTipsBagType;
    // Opens the tip of the reward that an update from an older version gave.
    static std::function<void()> showOlderPlayerRewardTip;

    // The revive popup's outcomes: take the runner back to running (the revive), or tell the
    // dying state the player declined.
    static std::function<void()> reviveNow;
    static std::function<void()> sendSkipRevive;

    // The tip layer's tutorial hand: shown at a world position with an arrow ("Dir_up", ...)
    // pointing at `target`, and closed.
    static std::function<void(engine::Vector3, const std::string&, engine::GameObject*)>
        showTutorialHand;
    static std::function<void(engine::GameObject*)> closeTutorialHand;

    // The week's best score that the in-run banner races and the main menu shows: the stored
    // best, or a better one of this week's runs still waiting for the weekly board's answer.
    // Empty: the stored best.
    static std::function<int()> weekBest;

    // A player of the week's board the in-run banner races: its rank (1 = best), score and
    // picture address.
    struct RankTarget {
        int rankIdx = -1;
        int score = 0;
        std::string avatarUrl;
    };
    // The next better player to race: given the current target (none at the run's start) and
    // the run's score, the nearest player above with a higher score; none when there is no
    // board or nobody is left above. Empty: the banner races the week's best only.
    static std::function<std::optional<RankTarget>(const std::optional<RankTarget>& current,
                                                   int runScore)>
        nextRankTarget;

    // Puts the board of a kind onto a celebration's figure (under `holder`, a child of the
    // figure). Empty: the celebration shows the figure without a board.
    static std::function<void(engine::GameObject& holder, Helmets::HelmType kind)>
        dressCelebrationBoard;
    // Puts the board of a kind onto a menu figure's board bone `helmetRoot` and, with
    // `updateAnimation`, plays the board's hang-time and run clips on `animation`. Empty: the
    // figure stays without a board.
    static std::function<void(engine::GameObject& helmetRoot, Helmets::HelmType kind,
                              engine::Animation* animation, bool updateAnimation)>
        changeMenuHelmet;

    static void ClearAll();
};
