/*
 * Runs scene loads and unloads as coroutines on the current world; without a world they end with
 * neither callback called.
 */
#include "run/track/TrackSceneManager.h"

// By-value parameters live in the coroutine frame, so they outlast the caller across waits.
engine::Routine TrackSceneManager::LoadSceneAsync(std::string sceneName, engine::LoadSceneMode mode,
                                                  Callback update, Callback finish) {
    engine::World* w = engine::World::CurrentOrNull();
    if (w == nullptr) co_return;
    std::shared_ptr<engine::AsyncOperation> op = w->LoadSceneAsync(sceneName, mode);
    for (;;) {
        // Tested before `update`: a null or already finished operation goes straight to `finish`.
        if (op == nullptr || op->IsDone()) {
            if (finish) finish();
            co_return;
        }
        if (update) update();
        co_await engine::NextFrame();
    }
}

engine::Routine TrackSceneManager::UnloadSceneAsync(std::string sceneName, Callback update,
                                                    Callback finish) {
    engine::World* w = engine::World::CurrentOrNull();
    if (w == nullptr) co_return;
    const bool unloading = w->UnloadScene(sceneName);
    // When UnloadScene returns false, `finish` runs without `update` or a frame's wait.
    if (unloading) {
        if (update) update();
        co_await engine::NextFrame();  // the objects go at the end of the frame
    }
    if (finish) finish();
}
