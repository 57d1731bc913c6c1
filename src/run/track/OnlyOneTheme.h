// The scene's fog, sky and glow colours: set at creation and again whenever the application
// resumes (a phone may drop global shader values while paused).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/Renderer.h"
#include "run/CameraEffects.h"

class OnlyOneTheme : public engine::Component {
public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    // The sky gradient, silhouette and offset as global shader values.
    void ApplyShaderValues() const;

    static void Reflect(engine::FieldList<OnlyOneTheme>& f);

    engine::Color fogColor, fogGradientTop, fogGradientBottom, fogSilhouetteColor;
    float fogGradientOffset = 0;
    engine::Ref<engine::MeshRenderer> glowGold;  // its material carries the gold glow
    engine::Color glowGoldColor;
    float glowGoldFalloff = 200;
    engine::Ref<CameraCulling> cameraCulling;  // found in the scenes when not set
};
