// The scene's shading: one sky-and-fog look per city (the sky gradient's two colours, the fog
// silhouette colour and the gradient offset), written into the global shader values when the
// run, the menu or a tunnel asks; the one-second blend from the west city's sky into its mine's;
// and per-renderer clones of chosen materials (a renderer shades its own clone, never the
// material the scene shares), with the gold glow's colour and fall-off, which is also the
// camera's cull distance for the transparent effects.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Renderer.h"

struct ScreenShaderColor {
    engine::Color fogGradientTop;
    engine::Color fogGradientBottom;
    engine::Color fogSilhouetteColor;
    float fogGradientOffset = 0;
};

// A colour of a look at a rate: each of the four channels times the rate.
engine::Color ShaderColorTimes(engine::Color c, float rate);
// A look between two at `t` (clamped to 0..1): each colour and the offset blended.
ScreenShaderColor BlendLooks(const ScreenShaderColor& from, const ScreenShaderColor& to, float t);

class InitAssets : public engine::Component {
public:
    enum class Look { None, Main, Venice, WestWorld, WestMine, RelicUp, RelicDown, Black };

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The registered one, else the one in the scene; none is logged ("Could not find
    // ThemeAssets instance.") at each lookup that finds none.
    static InitAssets* Instance();
    static void SetTrackShaderColor(bool reset);

    // The main city's look at `rate` when forced; else the chosen start city's look.
    void SetMainCityShader(float rate, bool forceToCity);
    void SetWestWorldCityShader(float rate, bool needDelay);
    void SetVeniceCityShader(float rate);
    void SetRelicUpSkyShader(float rate);
    void SetRelicDownSkyShader(float rate);
    // Into the mine: at once at `rate`, or (`needDelay`) blended from the west city's look over
    // one second; nothing when the mine's look is on already.
    void SetWestMineSkyShader(float rate, bool needDelay);
    // Out of the mine: the mine's look blended into the west city's at `rate`.
    void SetWestMineToWorldCityShader(float rate);
    void PauseResumCityShader(float rate);
    void SetToBlack();
    // Kept empty on purpose: the coins keep their own material under every city's look.
    void ChangeCoinMat(float /*rate*/) {}
    void OnApplicationResumed() { PauseResumCityShader(1); }

    // Gives each renderer its own materials: a shared one a fresh clone, the glow its
    // registered clone.
    void NotifyInitMaterials(const std::vector<engine::Renderer*>& renderers);
    // A fresh clone of a shared material, else the material's registered clone; null for any
    // other material.
    std::optional<engine::Material> GetMaterialClone(const engine::Material& m) const;
    static engine::Material CloneMaterial(const engine::Material& m);

    Look CurrentLook() const { return currentLook_; }
    bool Blending() const { return blendClock_ >= 0; }

    ScreenShaderColor MainCity, VeniceCity, WestWordCity, WestMineCity, RelicCityUp,
        RelicCityDown;
    ScreenShaderColor currentCityShader;
    // Whether the scene set the six looks; otherwise they are taken from the cities' own
    // looks at start (the mine and the relic site's depths darkened from their city's).
    bool looksSet = false;
    engine::Material glowGold;
    engine::Color glowGoldColor{1, 0.85f, 0.3f, 1};
    float glowGoldFalloff = 200;
    std::vector<engine::Material> sharedMaterials;
    std::set<std::string> sharedMaterialSet;
    std::map<std::string, engine::Material> materialClones;  // by the shared material's name

private:
    void Apply(const ScreenShaderColor& look, Look which, float rate);

    static inline engine::Ref<InitAssets> instance_;
    Look currentLook_ = Look::None;
    float blendClock_ = -1;  // the west-to-mine blend's clock; below 0 when none runs

};

// Gives every renderer under its object (inactive ones included) its own materials at start.
class InitMaterials : public engine::Component {
public:
    void Start() override;
};
