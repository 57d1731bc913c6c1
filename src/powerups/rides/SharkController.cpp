#include "powerups/rides/SharkController.h"

#include "core/AudioPlayer.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/World.h"

engine::Ref<SharkController> SharkController::instance_;

void SharkController::Reflect(engine::FieldList<SharkController>& f) {
    f("sharkWater", &SharkController::sharkWater)(
        "sharkRunParticle0", &SharkController::sharkRunParticle0)(
        "sharkRunParticle1", &SharkController::sharkRunParticle1)(
        "sharkExitStartParticle", &SharkController::sharkExitStartParticle)(
        "sharkExitParticle", &SharkController::sharkExitParticle)(
        "sharkStartIntoWaterSource", &SharkController::sharkStartIntoWaterSource)(
        "sharkStartLeaveWaterSource", &SharkController::sharkStartLeaveWaterSource)(
        "sharkExitIntoWaterSource", &SharkController::sharkExitIntoWaterSource)(
        "sharkExitLeaveWaterSource", &SharkController::sharkExitLeaveWaterSource)(
        "sharkRunAudioClip", &SharkController::sharkRunAudioClip)(
        "frameRate", &SharkController::frameRate)(
        "sharkWaterParticleFrameRate", &SharkController::sharkWaterParticleFrameRate)(
        "sharkExitStartParticelFrame", &SharkController::sharkExitStartParticelFrame)(
        "sharkExitParticelFrame", &SharkController::sharkExitParticelFrame)(
        "sharkStartIntoWaterSourceFrame", &SharkController::sharkStartIntoWaterSourceFrame)(
        "sharkStartLeaveWaterSourceFrame", &SharkController::sharkStartLeaveWaterSourceFrame)(
        "sharkExitIntoWaterSourceFrame", &SharkController::sharkExitIntoWaterSourceFrame)(
        "sharkExitLeaveWaterSourceFrame", &SharkController::sharkExitLeaveWaterSourceFrame);
}

void SharkController::Awake() {
    if (instance_.Get() == nullptr) instance_ = engine::Ref<SharkController>(this);
}

void SharkController::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

SharkController* SharkController::Instance() {
    if (SharkController* s = instance_.Get()) return s;
    SharkController* found =
        engine::World::CurrentOrNull() ? engine::FindObjectOfType<SharkController>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<SharkController>(found);
    return found;
}

bool SharkController::Crossed(float frame, float rate, float before, float after) {
    if (!(rate > 0) || !(after > before)) return false;
    const float at = frame / rate;
    return before < at && at <= after;
}

engine::AudioSource* SharkController::Source(const std::string& name) const {
    if (name.empty()) return nullptr;  // a sound the shark has none of is skipped
    engine::Transform* t = transform().Find("Sounds/" + name);
    return t != nullptr ? t->gameObject().GetComponent<engine::AudioSource>() : nullptr;
}

void SharkController::Sound(const std::string& name) {
    engine::AudioSource* source = Source(name);
    if (source == nullptr) return;
    // The shark's own sources play under the game's sound switch like every other sound.
    AudioPlayer* audio = AudioPlayer::Instance();
    if (audio != nullptr && !audio->soundOn()) return;
    source->Stop();
    source->Play();
    AudioPlayer::OnSoundPlayed.Invoke(name);
}

void SharkController::Play(engine::ParticleSystem* p, bool on) {
    if (p == nullptr) return;
    if (on) {
        p->gameObject().SetActive(true);
        p->Play();
    } else {
        p->Stop();
    }
}

bool SharkController::Playing(const engine::ParticleSystem* p) const {
    return p != nullptr && p->gameObject().activeInHierarchy() && p->isEmitting();
}

void SharkController::PlaySharkAnimation() {
    Play(sharkWater.Get(), false);
    Play(sharkRunParticle0.Get(), false);
    Play(sharkRunParticle1.Get(), false);
}

void SharkController::StepStartLeap(float before, float after) {
    // Frame 0 marks sound at the leap's first step.
    const float from = before <= 0 ? -1e-6f : before;
    if (Crossed(sharkStartLeaveWaterSourceFrame, frameRate, from, after))
        Sound(sharkStartLeaveWaterSource);
    if (Crossed(sharkWaterParticleFrameRate, frameRate, from, after)) Play(sharkWater.Get(), true);
    if (Crossed(sharkStartIntoWaterSourceFrame, frameRate, from, after))
        Sound(sharkStartIntoWaterSource);
}

void SharkController::StartTowing() {
    Play(sharkWater.Get(), false);
    Play(sharkRunParticle0.Get(), true);
    Play(sharkRunParticle1.Get(), false);
}

void SharkController::PlayTowingSound(bool on) {
    if (on && !towingSoundOn_) {
        Sound(sharkRunAudioClip);
        towingSoundOn_ = true;
    } else if (!on && towingSoundOn_) {
        if (engine::AudioSource* source = Source(sharkRunAudioClip)) source->Stop();
        towingSoundOn_ = false;
    }
}

void SharkController::EndShark() {
    Play(sharkRunParticle0.Get(), false);
    Play(sharkRunParticle1.Get(), true);
}

void SharkController::StepFinalLeap(float before, float after) {
    const float from = before <= 0 ? -1e-6f : before;
    if (Crossed(sharkExitLeaveWaterSourceFrame, frameRate, from, after))
        Sound(sharkExitLeaveWaterSource);
    if (Crossed(sharkExitStartParticelFrame, frameRate, from, after))
        Play(sharkExitStartParticle.Get(), true);
    if (Crossed(sharkExitParticelFrame, frameRate, from, after)) Play(sharkExitParticle.Get(), true);
    if (Crossed(sharkExitIntoWaterSourceFrame, frameRate, from, after))
        Sound(sharkExitIntoWaterSource);
}

void SharkController::ResetSharkState() {
    for (engine::ParticleSystem* p : {sharkWater.Get(), sharkRunParticle0.Get(),
                                      sharkRunParticle1.Get(), sharkExitStartParticle.Get(),
                                      sharkExitParticle.Get()})
        Play(p, false);
    PlayTowingSound(false);
}
