// Scene loading as step routines: a load (or an unload) that calls `update` each frame until it
// is done and then `finish` once. Nothing in the game calls it yet; the cities load with the
// loading screen.
#pragma once

#include <functional>
#include <string>

#include "engine/Routine.h"
#include "engine/World.h"

class TrackSceneManager {
public:
    using Callback = std::function<void()>;
    static engine::Routine LoadSceneAsync(std::string sceneName, engine::LoadSceneMode mode,
                                          Callback update, Callback finish);
    // The scene's objects go at the end of the frame; `finish` follows on the next one.
    static engine::Routine UnloadSceneAsync(std::string sceneName, Callback update,
                                            Callback finish);
};
