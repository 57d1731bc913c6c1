// The speed lines over the picture: stripe renderers on the follow camera, faded in while the
// protective board speeds the runner up and out when it ends. A jet pack flight hides them; the
// end of a turbo headstart fades them out unless a board runs; the way back to the menu takes
// them off at once.
//
// The stripes share one copy of `OriginalMaterial`; a fade moves its "_MainColor" between black
// and the material's own colour (and the drawn colour with it, alpha included, so that black is
// no stripe at all). Faded out, the renderers are disabled.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Renderer.h"
#include "engine/Routine.h"

class Flypack;

class SpeedStripes : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    // The one on the current camera, or null.
    static SpeedStripes* Instance();

    // Renderers on, "_MainColor" from black to the material's colour over `time`.
    void Activate() { Activate(fadeInTime); }
    void Activate(float time);
    // From the material's colour to black over `time`, then the renderers off.
    void Deactivate() { Deactivate(fadeInTime); }
    void Deactivate(float time);
    // Any fade stopped, black, renderers off.
    void Reset();

    void OnStartFlypack() { Deactivate(fadeInTime); }
    void OnStopFlypack() { Deactivate(fadeInTime); }
    void OnStopTuboHeadstart();

    // Where the stripes are: 0 black (hidden) to 1 the material's colour.
    float Shown() const { return shown_; }
    bool Fading() const { return fade_.IsRunning(); }
    // Whether any stripe renderer is enabled.
    bool RenderersOn() const;

    static void Reflect(engine::FieldList<SpeedStripes>& f);

    float fadeInTime = 0.5f;
    std::vector<engine::Ref<engine::MeshRenderer>> renderes;
    engine::Material OriginalMaterial;
    engine::Material material;      // the stripes' shared copy
    engine::Color originalColor;    // the copy's "_MainColor" at set-up

private:
    void SubscribeFlight();
    void Apply(float shown);
    void SetRenderers(bool on);
    engine::Routine Fade(float from, float to, float time, bool offAtEnd);

    float shown_ = 0;
    engine::RoutineHandle fade_;
    engine::Ref<Flypack> flight_;
    bool subscribed_ = false;
    static inline engine::Ref<SpeedStripes> instance_;
};
