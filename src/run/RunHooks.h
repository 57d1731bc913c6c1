// What the run controller needs of the parts of the game that come above it or beside it later
// (the track, the follow camera, the menu stage's avatar, the screens, the revive offer). Each
// is a function hook that its owner installs at start-up; an empty hook does nothing and reads
// as the documented default, so the run works on its own with a plain runner.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/Math.h"
#include "profile/SharedEnums.h"

class CharacterState;
namespace engine {
class GameObject;
}
class IRunAttachments;

struct RunHooks {
    // ---- track (TrackController) ----
    static inline std::function<void()> trackRestart;           // Restart, ResetALLtrack
    static inline std::function<void(float z)> layTrackPieces;  // LayTrackPieces(z)
    static inline std::function<void(float z)> changeBackgroundMusic;
    static inline std::function<void()> deactivateTrackPieces;
    static inline std::function<bool()> isRunningOnTutorialTrack;  // false
    static inline std::function<int()> currentCityOrder;           // 0: the main city
    // The next checkpoint ahead of z (TrackController.GetNextCheckPoint); none: no checkpoint.
    static inline std::function<std::optional<engine::Vector3>(float z)> nextCheckPoint;
    // The current section allows that pickup (TrackController.AllowFlypack, AllowSuperJump,
    // AllowCoinMagnet); none: allowed.
    static inline std::function<bool()> allowFlypack;
    static inline std::function<bool()> allowSuperShoes;
    static inline std::function<bool()> allowCoinMagnet;
    // A jet pack was placed at z (TrackController.LastFlypackSpawnZ).
    static inline std::function<void(float z)> flypackSpawnedAt;
    // The object is a track object that the piece can activate; none: every object is.
    static inline std::function<bool(engine::GameObject*)> isTrackObject;
    // Empties the track from z over that distance of its obstacles (LayEmptyPieces).
    static inline std::function<void(float z, float distance)> layEmptyPieces;

    // ---- follow camera (CharacterCamera) ----
    // The length of the intro's camera clip of that name; none: no pan, the run starts at once.
    static inline std::function<std::optional<float>(std::string_view clip)> introClipLength;
    static inline std::function<void()> cameraStartRun;
    static inline std::function<void()> cameraToTopMenu;
    static inline std::function<void()> cameraShake;

    // ---- menu stage (TopMenuAnimations) ----
    // True while the menu avatar still walks the intro; without an avatar the walk is over.
    static inline std::function<bool()> menuAvatarWalking;
    // Makes the water city's shark under the runner (once); a run starting in the water city
    // asks for it. None: no shark rides.
    static inline std::function<void()> loadMenuShark;

    // ---- screens (UIScreenController, IngameScreen, SaveMeManager) ----
    static inline std::function<bool()> screenControllerExists;  // false
    static inline std::function<void(std::string_view)> pushScreen;
    static inline std::function<void(std::string_view)> pushPopup;
    static inline std::function<void()> showMainMenu;
    static inline std::function<void(bool show)> showIngamePanel;
    static inline std::function<std::string_view()> topScreenName;  // empty
    // A food basket was picked up: the in-run display's basket counter follows it.
    static inline std::function<void()> onPickFoodBasket;
    // True while the in-run display asks for the meter score each frame; until then the run
    // controller's late step does.
    static inline std::function<bool()> displayCountsScore;
    // The revive offer of the dying state; none: no offer, the run goes on to the game over.
    static inline std::function<bool()> offerRevive;
    // Revive keys the player spent in this run (SaveMeManager); none: 0.
    static inline std::function<int()> reviveKeysUsedInRun;
    // Starts the in-run display's count-down after a revive (IngameScreen.CountDown).
    static inline std::function<void()> ingameCountDown;
    // A new run starts (StartNewRun): the screens forget what belonged to the run before (the
    // revive popup's video revive).
    static inline std::function<void()> newRunStarted;

    // ---- power-ups and special runs ----
    // Makes the run's attachment collection; none: the run has no timed power-ups.
    static inline std::function<std::unique_ptr<IRunAttachments>()> makeAttachments;
    // The developer keyboard starts that timed power-up (superShoes, coinMagnet,
    // doubleMultiplier, doubleCoins) in the run's collection; none: nothing starts.
    static inline std::function<void(PropType kind)> addPowerupAttachment;
    // An active protective board absorbs the fatal hit (true: the run goes on).
    static inline std::function<bool()> boardAbsorbsHit;
    // The special run a revive returns to (the falling run, the shark ride); none: Running.
    static inline std::function<CharacterState*()> reviveSection;
    // A revive during the UFO fight hides its thrown robots and bombs; none: no fight.
    static inline std::function<void()> hideBossRobots;
    // The in-run display's boss warning after `delay` s, and its life bar (IngameScreen).
    static inline std::function<void(float delay)> bossWarning;
    static inline std::function<void(int life, int maxLife)> bossLifeBar;
    // The in-run display's touch hint of the space ride's first-ride tip (IngameScreen).
    static inline std::function<void(bool show)> spaceTouchHint;

    // Empties every hook (tests).
    static void ClearAll();
};
