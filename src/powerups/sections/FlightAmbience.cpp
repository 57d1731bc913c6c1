/*
 * Gives a jet-pack flight its engine loop and its cloud layer. The loop reacts to the flight's
 * OnStart and OnStop, and from Play to Stop it checks the music's level again in each LateUpdate.
 * The cloud layer uses no events and polls the flight's isActive every frame. Both reach the
 * flight through Flypack::Instance(), which may return null.
 */
#include "powerups/sections/FlightAmbience.h"

#include <cmath>

#include "character/Runner.h"
#include "core/AudioPlayer.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "powerups/sections/Flypack.h"

// ---------------------------------------------------------------- the engine's loop

void FlybackLoop::Reflect(engine::FieldList<FlybackLoop>& f) {
    f("flypackLoop", &FlybackLoop::flypackLoop)("flypackVolume", &FlybackLoop::flypackVolume)(
        "pauseTime", &FlybackLoop::pauseTime)("fadeUpTime", &FlybackLoop::fadeUpTime);
}

void FlybackLoop::Awake() {
    auto* s = gameObject().AddComponent<engine::AudioSource>();
    s->clip = flypackLoop;
    s->volume = flypackVolume;
    s->loop = true;
    s->playOnAwake = false;
    s->spatialBlend = 0;
    source_ = engine::Ref<engine::AudioSource>(s);
}

void FlybackLoop::Start() {
    Subscribe();
}

void FlybackLoop::Subscribe() {
    if (subscribed_) return;
    Flypack* flight = Flypack::Instance();
    if (flight == nullptr) return;
    // Set only once a flight was found, so OnDestroy knows whether there are handlers to remove.
    subscribed_ = true;
    // The loop runs from the flight's start to either of its ends (both raise OnStop).
    flight->OnStart.AddKeyed(this, [this] { Cue(false); });
    flight->OnStop.AddKeyed(this, [this] { Cue(true); });
}

void FlybackLoop::Cue(bool stop) {
    // Held by the sound manager: through it, as each of its loops; a loop outside one plays
    // itself.
    SoundManager* manager = SoundManager::Instance();
    if (manager != nullptr && manager->loop(LoopType::flypack) == this) {
        SoundManager::Cue(LoopType::flypack, stop);
    } else if (stop) {
        Stop();
    } else {
        Play();
    }
}

void FlybackLoop::OnDestroy() {
    if (!subscribed_) return;
    if (Flypack* flight = Flypack::Instance()) {
        // The handlers capture a bare `this`, so they have to go before the component does.
        flight->OnStart.RemoveKey(this);
        flight->OnStop.RemoveKey(this);
    }
}

void FlybackLoop::Play() {
    engine::AudioSource* s = source_.Get();
    AudioPlayer* audio = AudioPlayer::Instance();
    if (s != nullptr && !s->isPlaying() && (audio == nullptr || audio->soundOn())) s->Play();
    if (ducked_) return;
    // Set even when no music is playing yet: Duck then returns early and LateUpdate tries again
    // each frame until there is one.
    ducked_ = true;
    Duck();
}

void FlybackLoop::LateUpdate() {
    if (ducked_) Duck();
}

void FlybackLoop::Duck() {
    AudioPlayer* audio = AudioPlayer::Instance();
    engine::AudioSource* music = audio != nullptr ? audio->currentMusicAudioSource.Get() : nullptr;
    if (music == nullptr) return;
    // A music that was switched or raised meanwhile (a fade) is taken at its new level.
    if (music != duckedMusic_.Get() || music->volume != duckedLevel_) {
        duckedMusic_ = engine::Ref<engine::AudioSource>(music);
        // A music at 0.8 is remembered as 0.8 and set to 0.4. If a fade then puts it at 0.6, the
        // next check remembers 0.6 and sets 0.3, and Stop gives back 0.6.
        levelBefore_ = music->volume;
        duckedLevel_ = levelBefore_ * 0.5f;
        music->volume = duckedLevel_;
    }
}

void FlybackLoop::Stop() {
    if (engine::AudioSource* s = source_.Get(); s != nullptr && s->isPlaying()) s->Stop();
    if (!ducked_) return;
    ducked_ = false;
    // Back to its level, unless something else set the music since.
    if (engine::AudioSource* music = duckedMusic_.Get();
        music != nullptr && music->volume == duckedLevel_)
        music->volume = levelBefore_;
    // Forgetting the music makes the next Play measure it anew; otherwise one that happened to
    // stand at the old ducked level would pass for already ducked.
    duckedMusic_.Reset();
}

// ---------------------------------------------------------------- the cloud layer

void JetPackCloud::Reflect(engine::FieldList<JetPackCloud>& f) {
    f("scrollSpeed", &JetPackCloud::scrollSpeed)("startOffset", &JetPackCloud::startOffset)(
        "offsetFromRunner", &JetPackCloud::offsetFromRunner);
}

float JetPackCloud::Scrolled(float from, float seconds, float speed) {
    const float x = from + seconds * speed;
    const float wrapped = x - std::floor(x);
    // A tiny negative x plus one can round to exactly 1, which is folded to 0 so the result stays
    // below 1. An x of 1.1 gives 0.1, and -0.2 gives 0.8.
    return wrapped >= 1 ? 0 : wrapped;
}

engine::MeshRenderer* JetPackCloud::Renderer() {
    return gameObject().GetComponent<engine::MeshRenderer>();
}

void JetPackCloud::Awake() {
    if (engine::MeshRenderer* r = Renderer()) {
        r->material().mainTextureOffset = {startOffset, 0};
        r->SetEnabled(false);
    }
}

void JetPackCloud::Update() {
    engine::MeshRenderer* r = Renderer();
    if (r == nullptr) return;
    Flypack* flight = Flypack::Instance();
    const bool flying = flight != nullptr && flight->isActive;
    if (r->enabled() != flying) r->SetEnabled(flying);
    engine::Vector2& offset = r->material().mainTextureOffset;
    // Scrolls while hidden too, so a flight does not restart the texture.
    offset.x = Scrolled(offset.x, static_cast<float>(engine::Time::deltaTime()), scrollSpeed);
    if (!flying) return;
    if (IRunner* runner = IRunner::Current()) {
        const engine::Vector3 p = runner->RunnerTransform().position();
        // The x is the offset alone, so lane changes do not move the layer. With the default
        // offset, a runner at height 100 and z 500 puts it at (0, 60, 560).
        transform().SetPosition({offsetFromRunner.x, p.y + offsetFromRunner.y,
                                 p.z + offsetFromRunner.z});
    }
}
