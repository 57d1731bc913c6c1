// What the jet-pack flight sounds and looks like beside the runner:
// - `FlybackLoop`, the engine's sound loop (the sound manager's `flyback`, a child of it in the
//   scene): plays from the flight's start to its end (a landing or a fall), cued through the
//   sound manager, and ducks the in-run music to half its level meanwhile;
// - `JetPackCloud`, the cloud layer under the flying runner: its texture scrolls sideways, and
//   the layer shows only while a flight is on and keeps under the runner.
#pragma once

#include <string>

#include "core/SoundManager.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflect.h"

namespace engine {
class AudioSource;
class MeshRenderer;
}  // namespace engine

class FlybackLoop : public engine::Component, public SoundLoop {
public:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    static void Reflect(engine::FieldList<FlybackLoop>& f);

    // The loop starts and the music ducks; a second Play while playing does nothing.
    void Play() override;
    // The loop stops and the music comes back to its level; only a ducked music is raised
    // again, so a Stop without a Play leaves the music alone.
    void Stop() override;
    bool ducking() const { return ducked_; }
    engine::AudioSource* source() const { return source_.Get(); }

    std::string flypackLoop = "sfx_game_prop_jetpack_loop";
    float flypackVolume = 0.4f;
    float pauseTime = 2;
    float fadeUpTime = 3;

private:
    void Subscribe();
    void Cue(bool stop);
    void Duck();
    engine::Ref<engine::AudioSource> source_;
    engine::Ref<engine::AudioSource> duckedMusic_;
    float levelBefore_ = 0;  // the ducked music's own level
    float duckedLevel_ = 0;  // the level it was set down to
    bool ducked_ = false;
    bool subscribed_ = false;
};

class JetPackCloud : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    static void Reflect(engine::FieldList<JetPackCloud>& f);

    // The x offset after `seconds` of scrolling from `from`, wrapped into 0..1.
    static float Scrolled(float from, float seconds, float speed);

    float scrollSpeed = 0.5f;
    float startOffset = 0;
    // Where the layer sits from the flying runner (below and ahead of it).
    engine::Vector3 offsetFromRunner{0, -40, 60};

private:
    engine::MeshRenderer* Renderer();
};
