#include "run/stage/StartScenesCtl.h"

#include <array>

#include "character/menu/TopMenuAnimations.h"
#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "engine/Shader.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/RunHooks.h"
#include "run/track/Track.h"
#include "run/track/TrackController.h"

namespace {
constexpr std::array<int, 5> kOrder = {0, 2, 3, 4, 5};
engine::Color Times(engine::Color c, float rate) {
    return {c.r * rate, c.g * rate, c.b * rate, c.a * rate};
}
}  // namespace

namespace stage {
void SetTrackShaderColor(bool reset) {
    engine::Shader::SetGlobalFloat("GlobalcolorType", reset ? 1.0f : 0.0f);
}

void ApplyLook(engine::Color top, engine::Color bottom, engine::Color silhouette, float offset,
               float rate) {
    engine::Shader::SetGlobalColor("_SkyGradientTopColor", Times(top, rate));
    engine::Shader::SetGlobalColor("_SkyGradientBottomColor", Times(bottom, rate));
    engine::Shader::SetGlobalColor("_FogSilhouetteColor", Times(silhouette, rate));
    engine::Shader::SetGlobalFloat("_SkyGradientOffset", offset * rate);
}
}  // namespace stage

void StartScenesCtl::Awake() {
    if (instance_.Get() == nullptr) instance_ = this;
    engine::Shader::SetGlobalFloat("_Factor", 1);
    engine::Shader::SetGlobalColor("_Mask_newguide", {1, 1, 1, 1});
    stage::SetTrackShaderColor(true);
}

void StartScenesCtl::OnDestroy() {
    if (instance_.Get() != this) return;
    instance_ = nullptr;
    if (TrackController* t = TrackController::Instance()) t->startScene = {};
}

void StartScenesCtl::Start() {
    m_startScene = Self::PlayerPrefsSelfSelf::GetInt("StartScene", 0);
    if (!GetCurLevelLock()) SetStartScene(0);  // the player's level no longer opens it
    // The runs start in the chosen city (the track asks at each restart).
    if (TrackController* t = TrackController::Instance())
        t->startScene = [] {
            StartScenesCtl* s = Instance();
            return s != nullptr ? s->StartScene() : 0;
        };
    SetShowPlace(true);
}

void StartScenesCtl::SetStartScene(int value) {
    lastStartScene = m_startScene;
    m_startScene = value;
    Self::PlayerPrefsSelfSelf::SetInt("StartScene", value);
}

bool StartScenesCtl::LevelOpens(int startScene, int level) {
    switch (startScene) {
        case 2: return level > 4;
        case 3: return level > 9;
        case 4: return level > 14;
        case 5: return level > 998;
        default: return true;
    }
}

bool StartScenesCtl::GetCurLevelLock() const {
    return LevelOpens(m_startScene, XGlobal::GetPlayerCurLevel());
}

bool StartScenesCtl::ChangeSceneNext() {
    for (size_t i = 0; i + 1 < kOrder.size(); ++i)
        if (kOrder[i] == m_startScene) {
            SetStartScene(kOrder[i + 1]);
            return true;
        }
    return false;
}

bool StartScenesCtl::ChangeSceneLast() {
    for (size_t i = 1; i < kOrder.size(); ++i)
        if (kOrder[i] == m_startScene) {
            SetStartScene(kOrder[i - 1]);
            return true;
        }
    return false;
}

void StartScenesCtl::SetShowPlace(bool IsNow) {
    const bool open = GetCurLevelLock();
    TrackController* t = TrackController::Instance();
    // A locked city is shown in the track's locked tint; the runs still start in the main
    // city (the track checks the level again).
    if (t != nullptr && IsNow == false) {
        if (RunHooks::trackRestart) RunHooks::trackRestart();
        if (RunHooks::layTrackPieces) RunHooks::layTrackPieces(0);
    }
    if (t != nullptr)
        if (Track* track = t->currentTrack()) {
            const auto& look = track->city().look;
            stage::ApplyLook(look.skyTop, look.skyBottom, look.fogColor, 0, 1);
        }
    stage::SetTrackShaderColor(open);
    if (!IsNow && open && lastStartScene != m_startScene)
        if (TopMenuAnimations* top = TopMenuAnimations::Instance())
            if (IdelLoopRandomAnimation* idle = top->curMainPlayer()) {
                if (m_startScene > lastStartScene)
                    idle->PlaySwitchSceneRightAnimation();
                else
                    idle->PlaySwitchSceneLeftAnimation();
            }
}
