// What the run controller needs of the parts of the game that come above it or beside it later
// (the track, the follow camera, the menu stage's avatar, the screens, the revive offer). Each
// is a function hook that its owner installs at start-up; an empty hook does nothing and reads
// as the documented default, so the run works on its own with a plain runner.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

struct RunHooks {
    // ---- track (TrackController) ----
    static inline std::function<void()> trackRestart;           // Restart, ResetALLtrack
    static inline std::function<void(float z)> layTrackPieces;  // LayTrackPieces(z)
    static inline std::function<void(float z)> changeBackgroundMusic;
    static inline std::function<void()> deactivateTrackPieces;
    static inline std::function<bool()> isRunningOnTutorialTrack;  // false
    static inline std::function<int()> currentCityOrder;           // 0: the main city

    // ---- follow camera (CharacterCamera) ----
    // The length of the intro's camera clip of that name; none: no pan, the run starts at once.
    static inline std::function<std::optional<float>(std::string_view clip)> introClipLength;
    static inline std::function<void()> cameraStartRun;
    static inline std::function<void()> cameraToTopMenu;
    static inline std::function<void()> cameraShake;

    // ---- menu stage (TopMenuAnimations) ----
    // True while the menu avatar still walks the intro; without an avatar the walk is over.
    static inline std::function<bool()> menuAvatarWalking;

    // ---- screens (UIScreenController, IngameScreen, SaveMeManager) ----
    static inline std::function<bool()> screenControllerExists;  // false
    static inline std::function<void(std::string_view)> pushScreen;
    static inline std::function<void(std::string_view)> pushPopup;
    static inline std::function<void()> showMainMenu;
    static inline std::function<void(bool show)> showIngamePanel;
    static inline std::function<std::string_view()> topScreenName;  // empty
    // True while the in-run display asks for the meter score each frame; until then the run
    // controller's late step does.
    static inline std::function<bool()> displayCountsScore;
    // The revive offer of the dying state; none: no offer, the run goes on to the game over.
    static inline std::function<bool()> offerRevive;

    // Empties every hook (tests).
    static void ClearAll();
};
