/*
 * Pushes a scene's colours into the gold glow material, the global shader values and the main
 * camera. Awake does all of it once, while the sky gradient, silhouette and offset sit in
 * ApplyShaderValues so that resuming can repeat them. Globals are shared by all shaders, so the
 * theme applied last wins.
 */
#include "run/track/OnlyOneTheme.h"

#include "engine/Camera.h"
#include "engine/Shader.h"

void OnlyOneTheme::Reflect(engine::FieldList<OnlyOneTheme>& f) {
    using T = OnlyOneTheme;
    f("fogColor", &T::fogColor)("fogGradientTop", &T::fogGradientTop)("fogGradientBottom",
                                                                       &T::fogGradientBottom);
    f("fogSilhouetteColor", &T::fogSilhouetteColor)("fogGradientOffset", &T::fogGradientOffset);
    f("glowGold", &T::glowGold)("glowGoldColor", &T::glowGoldColor)("glowGoldFalloff",
                                                                     &T::glowGoldFalloff);
    f("cameraCulling", &T::cameraCulling);
}

void OnlyOneTheme::Awake() {
    if (engine::MeshRenderer* r = glowGold.Get()) {
        r->material().SetColor("_MainColor", glowGoldColor);
        r->material().SetFloat("_Falloff", glowGoldFalloff);
    }
    if (!cameraCulling) cameraCulling = engine::Ref<CameraCulling>(CameraCulling::Instance());
    // One number serves twice: the default 200 is both the glow's falloff and this culling
    // distance, so tuning one moves the other.
    if (CameraCulling* c = cameraCulling.Get()) c->TransparentFXCullingDistance(glowGoldFalloff);
    engine::Shader::SetGlobalColor(engine::Shader::kFogColor, fogColor);
    ApplyShaderValues();
    if (engine::Camera* cam = engine::Camera::main()) cam->backgroundColor = fogGradientBottom;
}

void OnlyOneTheme::OnApplicationPause(bool paused) {
    // The call comes with true on pausing and false on resuming; only the latter needs work.
    if (!paused) ApplyShaderValues();
}

void OnlyOneTheme::ApplyShaderValues() const {
    engine::Shader::SetGlobalColor("_SkyGradientTopColor", fogGradientTop);
    engine::Shader::SetGlobalColor("_SkyGradientBottomColor", fogGradientBottom);
    engine::Shader::SetGlobalColor("_FogSilhouetteColor", fogSilhouetteColor);
    engine::Shader::SetGlobalFloat("_SkyGradientOffset", fogGradientOffset);
}
