// The menu stage's start city: which city the runs start in and the menu shows (preference
// "StartScene": 0 main city, 2 west, 3 Venice, 4 relic, 5 a city still to come), kept only
// while the player's level opens it; stepping to the next or last city; and the scene shading
// of the chosen city (sky and fog globals, and the track tint that greys a locked city).
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "run/stage/StageSlide.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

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
    // The stage itself sits at the city's place at once (`IsNow`) or slides there.
    void SetShowPlace(bool IsNow);
    // All sceneries shown, the figure on its place (the menu's rest state).
    void ResetScene();
    // A run starts: only the chosen city's scenery stays.
    void Run();
    void Update() override;

    // The stage's local z for a start city (0, -540, -1080, -1620, -2160); false for a value
    // that has no place.
    static bool StagePosition(int startScene, float& z);
    // The figure's walk back onto its place when the menu shows after a run.
    void WalkBackFrom(float fromZ);
    bool Sliding() const { return slide_.has_value() || slidePending_; }
    bool WalkingBack() const { return walk_.has_value(); }
    engine::Transform* StageRoot() const;
    // The figure's place on the stage (local z under the runner).
    static float FigureRestZ();

    // A city newly opened by the player's level is celebrated once: the first of the west,
    // Venice and relic site (in this order) whose unlock level `levelOf` gives is at most
    // `level` and whose preference key ("UnlockWestInfo", "UnlockVeniceInfo",
    // "UnlockRelicInfo") reads 0; -1 when none.
    static int NewlyOpenedCity(int level, int (*levelOf)(int startScene));
    // The unlock level of a city from the definitions (5, 10, 15 when they give none).
    static int UnlockLevelOf(int startScene);
    // Celebrates `city`: its key is written, it becomes the start city at once, the stage is
    // greyed for `greyDelayTime`, then its colours return and, `playAniDelayTime` later, the
    // figure cheers ("UnlockCity").
    void CelebrateUnlock(int city);
    bool Celebrating() const { return celebrateCity_ >= 0; }
    // One frame (`dt` seconds of game time) of the celebration running now; Update steps it.
    void ForceChangeScreenShader(float dt);
    float greyDelayTime = 1;
    float playAniDelayTime = 0.2f;
    float shaderChangeTime = 1;
    // Seconds after the colours return when the new-city popup ("UnlockNewScreenPopup") opens.
    float popupDelayTime = 1.2f;
    float shaderMaxLight = 3;
    engine::AnimationCurve shaderChangeCurve = stage::DefaultSwellCurve();
    // The light materials of the west, Venice and relic sceneries ("_Metallight" 1 at rest).
    engine::Material westLightMaterial, veniceLightMaterial, relicLightMaterial;
    engine::Material* LightMaterialOf(int city);
    // The scenery's lights (the renderers under its "Lights") glow with its light material:
    // each light's colour times the material's "_Metallight" (1 at rest), clamped at white.
    void ApplyLights(int city);
    // Each scenery's padlock ("Lock") shows while the player's level does not open its city;
    // none shows during a run.
    void ShowLocks(bool inRun = false);

    static StartScenesCtl* Instance() { return instance_.Get(); }

    int m_startScene = 0;
    bool IsLoadShark = false;  // the water city's run asked for the shark
    int lastStartScene = -1;
    engine::Vector3 objPos;
    stage::SlideSettings slideSettings;
    engine::AnimationCurve moveSpeed = stage::DefaultMoveCurve();
    engine::AnimationCurve moveSpeed_char = stage::DefaultMoveCurve();
    // The five sceneries (children of the stage), by start city 0, 2, 3, 4, 5.
    engine::Ref<engine::GameObject> City, West, Venice, Relic, ComeSoon;

    // The stage's presentations (the report listens): "slide" with the city, "slide-end",
    // "walk-back", "walk-back-end", "unlock-city" with the city.
    static inline engine::Event<std::string_view, int> OnStage;

    // The scenery of a start city, or null.
    engine::GameObject* SceneryOf(int startScene) const;

private:
    struct Light {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color rest;
    };
    std::vector<Light>& LightsOf(int city);
    std::vector<Light> westLights_, veniceLights_, relicLights_;
    bool lightsFound_ = false;
    void BuildStage();
    void Subscribe();
    engine::Transform* Figure() const;

    static inline engine::Ref<StartScenesCtl> instance_;
    engine::Ref<engine::GameObject> stageRoot_;
    std::optional<stage::StageSlide> slide_;
    bool slidePending_ = false;  // the slide begins after a frame
    std::optional<stage::FigureWalk> walk_;
    bool subscribed_ = false;
    bool ranRun_ = false;
    int celebrateCity_ = -1;
    float celebrateClock_ = 0;
    bool greyDone_ = false;
    bool cheered_ = false;
    bool lightsSettled_ = false;
    void ResetLights();
};

// The scene shading's global values.
namespace stage {
// "GlobalcolorType": 1 normal track colours, 0 the tint of a locked city.
void SetTrackShaderColor(bool reset);
// Sky and fog globals of a look at a rate (every channel times the rate).
void ApplyLook(engine::Color top, engine::Color bottom, engine::Color silhouette, float offset,
               float rate);
}  // namespace stage
