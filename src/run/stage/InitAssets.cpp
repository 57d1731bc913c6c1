/*
 * Chooses which sky-and-fog look is on, records it and hands it to stage::ApplyLook, and gives
 * renderers clones of listed materials. Awake fills the clone tables by name; Start then takes the
 * looks from the tracks' cities unless the scene set them, and tunes the glow's clone. The setters
 * pass through Apply or write a blend themselves, and the recorded look is what
 * PauseResumCityShader writes again. A clock of zero or more lets Update write the west-to-mine
 * blend frame by frame, so setters that must end a blend put the clock below zero first.
 */
#include "run/stage/InitAssets.h"

#include <algorithm>

#include "core/GlobalInit.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "run/CameraEffects.h"
#include "run/stage/StartScenesCtl.h"
#include "run/track/Track.h"
#include "run/track/TrackController.h"

engine::Color ShaderColorTimes(engine::Color c, float rate) {
    return {c.r * rate, c.g * rate, c.b * rate, c.a * rate};
}

ScreenShaderColor BlendLooks(const ScreenShaderColor& from, const ScreenShaderColor& to,
                             float t) {
    // Callers may overshoot: Update's clock can reach 1.02 on its last frame, and the clamp turns
    // that into exactly 1.
    const float k = std::clamp(t, 0.0f, 1.0f);
    return {engine::Color::Lerp(from.fogGradientTop, to.fogGradientTop, k),
            engine::Color::Lerp(from.fogGradientBottom, to.fogGradientBottom, k),
            engine::Color::Lerp(from.fogSilhouetteColor, to.fogSilhouetteColor, k),
            from.fogGradientOffset + (to.fogGradientOffset - from.fogGradientOffset) * k};
}

namespace {
ScreenShaderColor FromCity(const CityLook& l) { return {l.skyTop, l.skyBottom, l.fogColor, 0}; }
ScreenShaderColor Darkened(const ScreenShaderColor& c, float k) {
    // Alpha is kept, unlike in ShaderColorTimes: at 0.45 a channel of 0.8 becomes 0.36 while an
    // alpha of 1 stays 1.
    auto d = [k](engine::Color x) { return engine::Color{x.r * k, x.g * k, x.b * k, x.a}; };
    return {d(c.fogGradientTop), d(c.fogGradientBottom), d(c.fogSilhouetteColor),
            c.fogGradientOffset};
}
}  // namespace

void InitAssets::Awake() {
    // The first instance to wake is the registered one; a later one still fills its own tables but
    // does not replace it.
    if (instance_.Get() == nullptr) instance_ = this;
    // Materials are known by name; an unnamed one cannot be told from any other and is left.
    for (const engine::Material& m : sharedMaterials) {
        if (m.name.empty()) continue;
        sharedMaterialSet.insert(m.name);
        materialClones[m.name] = CloneMaterial(m);
    }
    // A glow that is also among the shared materials already has its clone from the loop above,
    // and that one is kept.
    if (!glowGold.name.empty() && !materialClones.contains(glowGold.name))
        materialClones[glowGold.name] = CloneMaterial(glowGold);
    engine::Shader::SetGlobalFloat("_Factor", 1);
    engine::Shader::SetGlobalColor("_Mask_newguide", {1, 1, 1, 1});
    SetTrackShaderColor(true);
}

void InitAssets::OnDestroy() {
    if (instance_.Get() != this) return;
    instance_ = nullptr;
}

void InitAssets::Start() {
    if (!looksSet) {
        // The looks come from the cities' own (by their order: 0 main, 2 west, 3 Venice,
        // 4 relic site).
        if (TrackController* t = TrackController::Instance())
            for (const auto& [name, ref] : t->tracks()) {
                Track* track = ref.Get();
                if (track == nullptr || !track->HasCity()) continue;
                const ScreenShaderColor look = FromCity(track->city().look);
                // A city of any other order, such as 5, has no look of its own here and is passed
                // over.
                switch (track->city().order) {
                    case 0: MainCity = look; break;
                    case 2: WestWordCity = look; break;
                    case 3: VeniceCity = look; break;
                    case 4: RelicCityUp = look; break;
                    default: break;
                }
            }
        // Must follow the loop, which fills the two city looks these are darkened from.
        WestMineCity = Darkened(WestWordCity, 0.45f);
        RelicCityDown = Darkened(RelicCityUp, 0.35f);
    }
    engine::Shader::SetGlobalFloat("_Factor", 1);
    SetMainCityShader(1, false);
    if (engine::Camera* cam = engine::Camera::main()) cam->backgroundColor = MainCity.fogGradientBottom;
    auto glow = materialClones.find(glowGold.name);
    // Only the registered clone is tuned; glowGold itself keeps its values.
    if (glow != materialClones.end()) {
        glow->second.SetColor("_MainColor", glowGoldColor);
        glow->second.SetFloat("_Falloff", glowGoldFalloff);
        if (CameraCulling* c = CameraCulling::Instance()) c->TransparentFXCullingDistance(glowGoldFalloff);
    }
}

InitAssets* InitAssets::Instance() {
    if (InitAssets* a = instance_.Get()) return a;
    // An instance found by search is not registered here, so each lookup searches again until an
    // Awake registers one.
    if (InitAssets* a = engine::FindObjectOfType<InitAssets>()) return a;
    GlobalInit::LogError("Could not find ThemeAssets instance.");
    return nullptr;
}

void InitAssets::SetTrackShaderColor(bool reset) { stage::SetTrackShaderColor(reset); }

// The look is recorded unscaled and the rate goes only to the shader values, so
// PauseResumCityShader can apply a new rate without compounding the old one.
void InitAssets::Apply(const ScreenShaderColor& look, Look which, float rate) {
    currentCityShader = look;
    currentLook_ = which;
    stage::ApplyLook(look.fogGradientTop, look.fogGradientBottom, look.fogSilhouetteColor,
                     look.fogGradientOffset, rate);
}

void InitAssets::SetMainCityShader(float rate, bool forceToCity) {
    if (forceToCity) {
        Apply(MainCity, Look::Main, rate);
        return;
    }
    StartScenesCtl* s = StartScenesCtl::Instance();
    if (s == nullptr) return;  // no menu stage: nothing to follow
    // Only the main city takes the caller's rate; the others are set at 1. A start city outside
    // these cases, such as 5, leaves the current look on.
    switch (s->StartScene()) {
        case 0: Apply(MainCity, Look::Main, rate); break;
        case 2: SetWestWorldCityShader(1, false); break;
        case 3: SetVeniceCityShader(1); break;
        case 4: SetRelicUpSkyShader(1); break;
        default: break;
    }
}

void InitAssets::SetWestWorldCityShader(float rate, bool) {
    // Ends a blend in progress; otherwise Update would write the blended colours over this look on
    // the next frame.
    blendClock_ = -1;
    Apply(WestWordCity, Look::WestWorld, rate);
}
void InitAssets::SetVeniceCityShader(float rate) {
    blendClock_ = -1;
    Apply(VeniceCity, Look::Venice, rate);
}
void InitAssets::SetRelicUpSkyShader(float rate) {
    blendClock_ = -1;
    Apply(RelicCityUp, Look::RelicUp, rate);
}
void InitAssets::SetRelicDownSkyShader(float rate) {
    blendClock_ = -1;
    Apply(RelicCityDown, Look::RelicDown, rate);
}

void InitAssets::SetWestMineSkyShader(float rate, bool needDelay) {
    if (currentLook_ == Look::WestMine) return;  // a second call starts no second blend
    currentCityShader = WestMineCity;
    currentLook_ = Look::WestMine;
    if (needDelay) {
        // Nothing is written yet: Update writes the blend, at rate 1. The mine is already recorded
        // as current, so a repeated call cannot set the clock back to 0.
        blendClock_ = 0;
        return;
    }
    Apply(WestMineCity, Look::WestMine, rate);
}

void InitAssets::SetWestMineToWorldCityShader(float rate) {
    blendClock_ = -1;
    // The rate is a position between the two looks, not a brightness: 0 gives the mine's colours,
    // 0.5 the midpoint and 1 the west city's. The west city is recorded as current at any
    // position, which lets a later SetWestMineSkyShader through.
    const ScreenShaderColor b = BlendLooks(WestMineCity, WestWordCity, rate);
    currentCityShader = WestWordCity;
    currentLook_ = Look::WestWorld;
    stage::ApplyLook(b.fogGradientTop, b.fogGradientBottom, b.fogSilhouetteColor,
                     b.fogGradientOffset, 1);
}

void InitAssets::PauseResumCityShader(float rate) {
    stage::ApplyLook(currentCityShader.fogGradientTop, currentCityShader.fogGradientBottom,
                     currentCityShader.fogSilhouetteColor, currentCityShader.fogGradientOffset,
                     rate);
}

void InitAssets::SetToBlack() {
    // The recorded look is left alone, so PauseResumCityShader(1) brings the colours back.
    const engine::Color black{0, 0, 0, 1};
    engine::Shader::SetGlobalColor("_SkyGradientTopColor", black);
    engine::Shader::SetGlobalColor("_SkyGradientBottomColor", black);
    engine::Shader::SetGlobalColor("_FogSilhouetteColor", black);
}

void InitAssets::Update() {
    if (blendClock_ < 0) return;
    // The west city's sky into the mine's over one second.
    blendClock_ += engine::Time::deltaTime();
    const ScreenShaderColor b = BlendLooks(WestWordCity, WestMineCity, blendClock_);
    stage::ApplyLook(b.fogGradientTop, b.fogGradientBottom, b.fogSilhouetteColor,
                     b.fogGradientOffset, 1);
    // Tested after the write, so the frame that reaches the end still puts the mine's full look on
    // before the clock stops.
    if (blendClock_ >= 1) blendClock_ = -1;
}

engine::Material InitAssets::CloneMaterial(const engine::Material& m) {
    engine::Material c = m;
    // The new name also keeps a second pass from cloning again: "gold" becomes "clone_gold", which
    // is in neither table unless a material was listed under that name.
    c.name = "clone_" + m.name;
    return c;
}

std::optional<engine::Material> InitAssets::GetMaterialClone(const engine::Material& m) const {
    // Must be asked first, because shared names are in materialClones too and would otherwise get
    // the registered clone.
    if (sharedMaterialSet.contains(m.name)) return CloneMaterial(m);  // one per renderer
    auto it = materialClones.find(m.name);
    if (it != materialClones.end()) return it->second;
    return std::nullopt;
}

void InitAssets::NotifyInitMaterials(const std::vector<engine::Renderer*>& renderers) {
    for (engine::Renderer* r : renderers) {
        if (r == nullptr) continue;
        // A material in neither table gives no value, and the renderer keeps what it has.
        if (std::optional<engine::Material> c = GetMaterialClone(r->sharedMaterial()))
            r->SetMaterial(*c);
    }
}

void InitMaterials::Start() {
    // Relies on InitAssets::Awake having run, since the clone tables are filled there.
    InitAssets* a = InitAssets::Instance();
    if (a == nullptr) return;
    std::vector<engine::Renderer*> renderers;
    gameObject().GetComponentsInChildren<engine::Renderer>(renderers, true);
    a->NotifyInitMaterials(renderers);
}
