/*
 * Fades a set of renderers in and out by blending their material colour between transparent black
 * and the original colour. Events from the board and the flight lead to Activate or Deactivate,
 * which replace the running fade with a new one that starts from the strength last applied. Start
 * has to run first, because it captures the original colour and subscribes to the events, and
 * OnDestroy undoes those subscriptions.
 */
#include "powerups/sections/SpeedStripes.h"

#include <algorithm>

#include "engine/Time.h"
#include "powerups/attachments/Board.h"
#include "powerups/sections/Flypack.h"
#include "run/Game.h"

namespace {

constexpr std::string_view kMainColor = "_MainColor";
const engine::Color kBlack{0, 0, 0, 0};

}  // namespace

void SpeedStripes::Reflect(engine::FieldList<SpeedStripes>& f) {
    f("fadeInTime", &SpeedStripes::fadeInTime)("renderes", &SpeedStripes::renderes)(
        "OriginalMaterial", &SpeedStripes::OriginalMaterial);
}

SpeedStripes* SpeedStripes::Instance() {
    return instance_.Get();
}

void SpeedStripes::Start() {
    instance_ = this;
    Helmet& board = Helmet::Instance();
    board.OnSpeedStart.AddKeyed(this, [this] { Activate(); });
    board.OnSpeedEnd.AddKeyed(this, [this] { Deactivate(); });
    SubscribeFlight();
    // The original colour must be read before Apply(0) below, which overwrites the material's
    // colour with transparent black; read later, every fade would end at black.
    material = OriginalMaterial;
    originalColor = material.HasProperty(kMainColor) ? material.GetColor(kMainColor)
                                                     : material.color;
    for (auto& ref : renderes)
        if (engine::MeshRenderer* r = ref.Get()) r->SetMaterial(material);
    Apply(0);
    SetRenderers(false);
}

// Can be called repeatedly: subscribed_ lets the menu handler be added once, and the flight
// handlers are added only when the current Flypack differs from the one in flight_. If either
// object does not exist yet, a later call tries again.
void SpeedStripes::SubscribeFlight() {
    if (!subscribed_)
        if (Game* g = Game::AwakeInstance()) {
            g->OnStageMenuSequence.AddKeyed(this, [this] { Reset(); });
            subscribed_ = true;
        }
    Flypack* f = Flypack::Instance();
    if (f == nullptr || f == flight_.Get()) return;
    flight_ = f;
    f->OnDeactivateTurboHeadstart.AddKeyed(this, [this] { OnStopTuboHeadstart(); });
    f->OnStart.AddKeyed(this, [this] { OnStartFlypack(); });
    f->OnStop.AddKeyed(this, [this] { OnStopFlypack(); });
}

// The handlers capture this, so they must be removed before the object goes away.
void SpeedStripes::OnDestroy() {
    Helmet& board = Helmet::Instance();
    board.OnSpeedStart.RemoveKey(this);
    board.OnSpeedEnd.RemoveKey(this);
    if (Flypack* f = flight_.Get()) {
        f->OnDeactivateTurboHeadstart.RemoveKey(this);
        f->OnStart.RemoveKey(this);
        f->OnStop.RemoveKey(this);
    }
    if (subscribed_)
        if (Game* g = Game::AwakeInstance()) g->OnStageMenuSequence.RemoveKey(this);
    // Another instance may have taken the slot in its own Start, so it is cleared only if it still
    // points here.
    if (instance_.Get() == this) instance_.Reset();
}

void SpeedStripes::Activate(float time) {
    // A flight state of a scene loaded after the camera's is picked up here, the first time the
    // stripes are asked for.
    SubscribeFlight();
    StopRoutine(fade_);
    SetRenderers(true);
    fade_ = StartRoutine(Fade(shown_, 1, time, false));
}

void SpeedStripes::Deactivate(float time) {
    SubscribeFlight();
    // Nothing shows: nothing to fade (the renderers are off already).
    if (!RenderersOn()) return;
    StopRoutine(fade_);
    fade_ = StartRoutine(Fade(shown_, 0, time, true));
}

// Cuts to hidden without a fade; the running routine is stopped first, or its next step would
// apply a colour again.
void SpeedStripes::Reset() {
    StopRoutine(fade_);
    Apply(0);
    SetRenderers(false);
}

void SpeedStripes::OnStopTuboHeadstart() {
    // While the board is active the stripes stay on, and its OnSpeedEnd fades them out later.
    if (!Helmet::Instance().IsActive) Deactivate(fadeInTime);
}

bool SpeedStripes::RenderersOn() const {
    return std::any_of(renderes.begin(), renderes.end(), [](const auto& ref) {
        const engine::MeshRenderer* r = ref.Get();
        return r != nullptr && r->enabled();
    });
}

void SpeedStripes::SetRenderers(bool on) {
    for (auto& ref : renderes)
        if (engine::MeshRenderer* r = ref.Get()) r->SetEnabled(on);
}

void SpeedStripes::Apply(float shown) {
    // Remembered so that an interrupted fade continues from here without a jump.
    shown_ = shown;
    const engine::Color c = engine::Color::Lerp(kBlack, originalColor, shown);
    material.SetColor(kMainColor, c);
    material.color = c;
    for (auto& ref : renderes)
        if (engine::MeshRenderer* r = ref.Get()) {
            r->material().SetColor(kMainColor, c);
            r->material().color = c;
        }
}

engine::Routine SpeedStripes::Fade(float from, float to, float time, bool offAtEnd) {
    // The fraction once per frame, exactly 1 at the end (at once for a fade of no length).
    for (float t = 0; time > 0 && t < time; t += engine::Time::deltaTime()) {
        // Fading from 0.4 to 0 over 2 seconds, t = 1 applies 0.4 - 0.4 * 0.5 = 0.2. The full time
        // is used however short the remaining distance.
        Apply(from + (to - from) * (t / time));
        co_await engine::NextFrame();
    }
    Apply(to);
    if (offAtEnd) SetRenderers(false);
}
