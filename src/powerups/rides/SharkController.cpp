/*
 * Drives the shark's models, particles and sounds through a ride, while SharkRun owns the clock.
 * The calls go in order: PlaySharkAnimation prepares the start leap, StepStartLeap advances it,
 * StartTowing swaps in the swimming shark, EndShark starts the swim-out, StepFinalLeap plays the
 * last leap and ResetSharkState clears up. The two step methods get the timer's value before and
 * after a frame, and Crossed turns that span into effects at frame marks. finalLeap_ decides the
 * rope's anchor and arms the last leap's setup, and the target strings remember which clip each
 * shark model was last sent to.
 */
#include "powerups/rides/SharkController.h"

#include "core/AudioPlayer.h"
#include "core/GlobalInit.h"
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
        "sharkAni", &SharkController::sharkAni)("sharkClips", &SharkController::sharkClips)(
        "sharkRunAni", &SharkController::sharkRunAni)(
        "sharkRunClips", &SharkController::sharkRunClips)(
        "LineTrans", &SharkController::LineTrans)("LineEndTrans", &SharkController::LineEndTrans)(
        "exitLocalPos", &SharkController::exitLocalPos)(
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
    // A second controller going away must not clear the reference to the one in use.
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
    // Written as negations so that a NaN rate or time also passes nothing.
    if (!(rate > 0) || !(after > before)) return false;
    const float at = frame / rate;
    // The open start and closed end let adjoining steps share a boundary without firing twice.
    // Frame 37 at 30 frames a second lies at about 1.233 s: a step from 1.22 to 1.24 passes it,
    // and the next one from 1.24 does not.
    return before < at && at <= after;
}

engine::AudioSource* SharkController::Source(const std::string& name) const {
    if (name.empty()) return nullptr;  // a sound the shark has none of is skipped
    // "Sounds/<name>", found in two steps so that no path text is put together on each play.
    engine::Transform* sounds = transform().Find("Sounds");
    engine::Transform* t = sounds != nullptr ? sounds->Find(name) : nullptr;
    return t != nullptr ? t->gameObject().GetComponent<engine::AudioSource>() : nullptr;
}

void SharkController::Sound(const std::string& name) {
    engine::AudioSource* source = Source(name);
    if (source == nullptr) return;
    // The shark's own sources play under the game's sound switch like every other sound.
    AudioPlayer* audio = AudioPlayer::Instance();
    // With the switch off the event is not raised either, so its listeners hear only of sounds
    // that were started.
    if (audio != nullptr && !audio->soundOn()) return;
    source->Stop();
    source->Play();
    AudioPlayer::OnSoundPlayed.Invoke(name);
}

void SharkController::Play(engine::ParticleSystem* p, bool on) {
    if (p == nullptr) return;
    if (on) {
        // An inactive object is woken before its particles are started; stopping leaves the object
        // active, which is why Playing also asks isEmitting.
        p->gameObject().SetActive(true);
        p->Play();
    } else {
        p->Stop();
    }
}

bool SharkController::Playing(const engine::ParticleSystem* p) const {
    return p != nullptr && p->gameObject().activeInHierarchy() && p->isEmitting();
}

void SharkController::Show(engine::Animation* a, bool on) {
    if (a != nullptr) a->gameObject().SetActive(on);
}

void SharkController::PlayClip(engine::Animation* a, const std::vector<std::string>& clips,
                               size_t index, float fade, float time) {
    if (a == nullptr) return;
    if (index >= clips.size() || a->GetClip(clips[index]) == nullptr) {
        if (!warnedClip_)
            GlobalInit::LogError("SharkController: the shark has no clip " + std::to_string(index) +
                                 " of " + a->gameObject().name() + "; it stands still");
        warnedClip_ = true;
        return;
    }
    // Noted before the clip starts, so that LeapClip and SwimClip ask about the new clip during a
    // fade, when the old one is still playing too.
    TargetOf(a) = clips[index];
    if (fade > 0)
        a->CrossFade(clips[index], fade);
    else
        a->Play(clips[index]);
    if (engine::AnimationState* st = a->GetState(clips[index])) {
        st->time = time;
        st->speed = 1;
    }
    OnClip.Invoke(clips[index]);
}

// Overwrites the state's time at every step, so the clip follows the ride's timer rather than
// running by itself. It starts nothing: PlayClip must have been called with the same index before.
void SharkController::Sync(engine::Animation* a, const std::vector<std::string>& clips,
                           size_t index, float time, float speed) {
    if (a == nullptr || index >= clips.size()) return;
    if (engine::AnimationState* st = a->GetState(clips[index])) {
        st->time = time;
        st->speed = speed;
    }
}

std::string& SharkController::TargetOf(const engine::Animation* a) {
    if (a == sharkAni.Get()) return leapTarget_;
    if (a == sharkRunAni.Get()) return swimTarget_;
    // An animation that is neither shark gets a scratch string, emptied each time, so PlayClip can
    // write to it without touching the real targets.
    noTarget_.clear();
    return noTarget_;
}

std::string SharkController::Playing(const engine::Animation* a, const std::string& target) {
    if (a == nullptr || !a->gameObject().activeInHierarchy() || target.empty()) return {};
    return a->IsPlaying(target) ? target : std::string();
}

bool SharkController::LeapShown() const {
    const engine::Animation* a = sharkAni.Get();
    return a != nullptr && a->gameObject().activeInHierarchy();
}

bool SharkController::SwimmerShown() const {
    const engine::Animation* a = sharkRunAni.Get();
    return a != nullptr && a->gameObject().activeInHierarchy();
}

std::string SharkController::LeapClip() const { return Playing(sharkAni.Get(), leapTarget_); }
std::string SharkController::SwimClip() const { return Playing(sharkRunAni.Get(), swimTarget_); }

engine::Transform* SharkController::RopeAnchor() const {
    if (finalLeap_ && LineEndTrans.Get() != nullptr) return LineEndTrans.Get();
    if (LineTrans.Get() != nullptr) return LineTrans.Get();
    return transform().Find("Body/LineTrans");
}

void SharkController::PlaySharkAnimation() {
    Play(sharkWater.Get(), false);
    Play(sharkRunParticle0.Get(), false);
    Play(sharkRunParticle1.Get(), false);
    // Cleared so that RopeAnchor returns to the swimming shark and the next StepFinalLeap runs its
    // setup again.
    finalLeap_ = false;
    // The leaping shark takes the stage from under the runner; it shows past 0.1 s of its leap.
    Show(sharkRunAni.Get(), false);
    if (engine::Animation* a = sharkAni.Get()) {
        // Undoes the offset that an earlier final leap gave this model.
        a->transform().SetLocalPosition({});
        PlayClip(a, sharkClips, 0, 0);
        Show(a, false);
    }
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
        // The timer arrives already slowed by the ride, so the rope's clip gets the same speed to
        // stay level with the marks below.
        if (engine::AnimationState* st = ropeClip.empty() ? nullptr : rope->GetState(ropeClip))
            st->speed = speed;
        // With the default marks the rope shows at 5 / 30 = 0.167 s and goes at 37 / 30 = 1.233 s.
        // Showing is tested first, so one long step over both leaves it hidden.
        if (Crossed(showRopeFrameRate, frameRate, from, after)) rope->gameObject().SetActive(true);
        if (Crossed(hideRopeFrameRate, frameRate, from, after)) {
            rope->gameObject().SetActive(false);
            caught = true;
        }
    } else if (Crossed(hideRopeFrameRate, frameRate, from, after)) {
        // Without a rope model the catch is still reported, since the ride hands over to the tow
        // rope on this result.
        caught = true;
    }
    if (engine::Animation* a = sharkAni.Get()) {
        // The leap's clip keeps to the leap's own clock (slowed with it).
        if (after > 0.1f && !a->gameObject().activeSelf()) Show(a, true);
        Sync(a, sharkClips, 0, after, speed);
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
    // The leaping shark dives off unseen; the swimming one takes the rope and tows.
    if (engine::Animation* a = sharkAni.Get()) {
        // This moves leapTarget_ on to the dive although the model is then hidden; LeapClip
        // answers empty while it stays hidden.
        PlayClip(a, sharkClips, 1, 0.1f);
        Show(a, false);
    }
    if (engine::Animation* a = sharkRunAni.Get()) {
        Show(a, true);
        PlayClip(a, sharkRunClips, 0, 0.1f);
    }
}

void SharkController::PlayTowingSound(bool on) {
    // The ride calls this each frame of towing with whether the runner is on the water. Acting
    // only on a change matters because Sound stops and restarts its source, which would cut the
    // loop back to its beginning every time.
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
    if (engine::Animation* a = sharkRunAni.Get()) {
        Show(a, true);
        PlayClip(a, sharkRunClips, 1, 0.1f);
    }
}

void SharkController::StepFinalLeap(float before, float after) {
    const float from = before <= 0 ? -1e-6f : before;
    // The timer here counts from the end of the swim-out. The first step does the handover, and
    // the flag set inside keeps later steps from restarting the clip and hiding the model again.
    if (!finalLeap_) {
        // The swimming shark gives way to the leaping one, put ahead for its final leap.
        finalLeap_ = true;
        if (engine::Animation* a = sharkRunAni.Get()) {
            PlayClip(a, sharkRunClips, 0, 0.1f);
            Show(a, false);
        }
        if (engine::Animation* a = sharkAni.Get()) {
            a->transform().SetLocalPosition(exitLocalPos);
            PlayClip(a, sharkClips, 2, 0.1f);
            Show(a, false);
        }
    }
    if (engine::Animation* a = sharkAni.Get()) {
        if (after > 0.1f && !a->gameObject().activeSelf()) Show(a, true);
        // The speed stays 1 even if the ride slows its exit, because the time written each step
        // already comes from the slowed timer.
        Sync(a, sharkClips, 2, after, 1);
    }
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
    // Does nothing unless the loop was started, so a reset may be repeated.
    PlayTowingSound(false);
    if (engine::Animation* rope = ropeAni.Get()) rope->gameObject().SetActive(false);
    // The leaping shark away, the swimming one (as a knocked ride's rope needs it) in its place.
    finalLeap_ = false;
    if (engine::Animation* a = sharkAni.Get()) {
        a->Stop();
        leapTarget_.clear();
        a->transform().SetLocalPosition({});
        Show(a, false);
    }
    // Only the model's own switch is turned on; it shows when the whole shark object is active,
    // which SharkRun controls.
    Show(sharkRunAni.Get(), true);
}
