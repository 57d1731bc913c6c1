#include "powerups/rides/SharkController.h"

#include "core/AudioPlayer.h"
#include "engine/Animation.h"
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
        "ropeAni", &SharkController::ropeAni)("ropeClip", &SharkController::ropeClip)(
        "showRopeFrameRate", &SharkController::showRopeFrameRate)(
        "hideRopeFrameRate", &SharkController::hideRopeFrameRate)(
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

bool SharkController::ThrownRopeShown() const {
    const engine::Animation* a = ropeAni.Get();
    return a != nullptr && a->gameObject().activeInHierarchy();
}

bool SharkController::StepStartLeap(float before, float after, float speed) {
    // Frame 0 marks sound at the leap's first step.
    const float from = before <= 0 ? -1e-6f : before;
    bool caught = false;
    if (engine::Animation* rope = ropeAni.Get()) {
        if (before <= 0 && !ropeClip.empty()) {
            // Thrown from the leap's start, hidden until its frame.
            rope->gameObject().SetActive(false);
            if (rope->GetClip(ropeClip) != nullptr) rope->Play(ropeClip);
        }
        if (engine::AnimationState* st = ropeClip.empty() ? nullptr : rope->GetState(ropeClip))
            st->speed = speed;
        if (Crossed(showRopeFrameRate, frameRate, from, after)) rope->gameObject().SetActive(true);
        if (Crossed(hideRopeFrameRate, frameRate, from, after)) {
            rope->gameObject().SetActive(false);
            caught = true;
        }
    } else if (Crossed(hideRopeFrameRate, frameRate, from, after)) {
        caught = true;
    }
    if (Crossed(sharkStartLeaveWaterSourceFrame, frameRate, from, after))
        Sound(sharkStartLeaveWaterSource);
    if (Crossed(sharkWaterParticleFrameRate, frameRate, from, after)) Play(sharkWater.Get(), true);
    if (Crossed(sharkStartIntoWaterSourceFrame, frameRate, from, after))
        Sound(sharkStartIntoWaterSource);
    return caught;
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
    if (engine::Animation* rope = ropeAni.Get()) rope->gameObject().SetActive(false);
}
