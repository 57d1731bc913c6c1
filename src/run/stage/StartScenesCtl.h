// The menu stage's start city: which city the runs start in and the menu shows (preference
// "StartScene": 0 main city, 2 west, 3 Venice, 4 relic, 5 a city still to come), kept only
// while the player's level opens it; stepping to the next or last city; and the scene shading
// of the chosen city (sky and fog globals, and the track tint that greys a locked city).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class StartScenesCtl : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    int StartScene() const { return m_startScene; }
    void SetStartScene(int value);
    int GetLastScene() const { return lastStartScene; }
    // Whether the player's level opens the chosen city.
    bool GetCurLevelLock() const;
    static bool LevelOpens(int startScene, int level);
    bool ChangeSceneNext();
    bool ChangeSceneLast();
    // Shows the chosen city: the track is laid from it and its shading applied; the figure on
    // the stage turns towards it when the city is open and the stage moved (`IsNow` false).
    void SetShowPlace(bool IsNow);

    static StartScenesCtl* Instance() { return instance_.Get(); }

    int m_startScene = 0;
    int lastStartScene = -1;

private:
    static inline engine::Ref<StartScenesCtl> instance_;
};

// The scene shading's global values.
namespace stage {
// "GlobalcolorType": 1 normal track colours, 0 the tint of a locked city.
void SetTrackShaderColor(bool reset);
// Sky and fog globals of a look at a rate (every channel times the rate).
void ApplyLook(engine::Color top, engine::Color bottom, engine::Color silhouette, float offset,
               float rate);
}  // namespace stage
