/*
 * Plays effects through a pool of reusable sources and music through loops chosen by LoopType,
 * while UI and keyframe sounds go to the audio players directly. The single SoundManager fills its
 * pool and its loop slots in Awake; after that, Cue selects a loop and plays or stops it. Jingles
 * fade the background music out and back, and the top menu swaps its clip, so both act on the one
 * source that IngameLoop owns. IngameLoop keeps the wanted level in musicVolume, and Apply passes
 * it on, or 0 while the music switch is off.
 */
#include "core/SoundManager.h"

#include <algorithm>
#include <random>

#include "core/AudioPlayer.h"
#include "core/CoreServices.h"
#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "core/Globals.h"
#include "core/XAudioPlayer.h"
#include "engine/AudioListener.h"
#include "engine/GameObject.h"
#include "engine/PrefStore.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

// Eases in and out between a and b. At t = 0.25 the weight is 0.0625 * 2.5 = 0.156, so a fade from
// 0.8 to 0 stands at 0.675. The clamp matters because MusicFader's last step can pass a t above 1.
float SmoothStep(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * (t * t * (3.0f - 2.0f * t));
}

// Null when there is no manager, when the ingame slot is empty, or when the loop in it is not an
// IngameLoop, so callers test the result.
IngameLoop* FindIngameLoop() {
    SoundManager* m = SoundManager::Instance();
    if (m == nullptr) return nullptr;
    return dynamic_cast<IngameLoop*>(m->loops[static_cast<int>(LoopType::ingame)]);
}

}  // namespace

void AudioClipInfo::Reflect(engine::FieldList<AudioClipInfo>& f) {
    f("Clip", &AudioClipInfo::Clip)("minPitch", &AudioClipInfo::minPitch)(
        "maxPitch", &AudioClipInfo::maxPitch)("minVolume", &AudioClipInfo::minVolume)(
        "maxVolume", &AudioClipInfo::maxVolume)("Rollof", &AudioClipInfo::Rollof);
}

void KeyFrameBase::Reflect(engine::FieldList<KeyFrameBase>& f) {
    f("clip", &KeyFrameBase::clip)("KeyFrame", &KeyFrameBase::KeyFrame)("state",
                                                                        &KeyFrameBase::state);
}

// The three base fields are listed again because KeyFrameBase::Reflect is not called from here; a
// field added to the base has to be added in both lists. Callback is left out, so only code can
// set it.
void KeyFrameAudio::Reflect(engine::FieldList<KeyFrameAudio>& f) {
    f("clip", &KeyFrameAudio::clip)("KeyFrame", &KeyFrameAudio::KeyFrame)(
        "state", &KeyFrameAudio::state)("audioKeyFrameType", &KeyFrameAudio::audioKeyFrameType)(
        "audio", &KeyFrameAudio::audio)("point", &KeyFrameAudio::point);
}

// ---- AnimationSoundPlayer ----

std::vector<std::string> AnimationSoundPlayer::nodesInitialized;

void AnimationSoundPlayer::Reflect(engine::FieldList<AnimationSoundPlayer>& f) {
    f("targetAnimation", &AnimationSoundPlayer::targetAnimation)("AudioClips",
                                                                 &AnimationSoundPlayer::AudioClips);
}

void AnimationSoundPlayer::Start() {
    const std::string& node = gameObject().name();
    // The name list is static and shared by all players, so once one object has registered its
    // events, a later object of the same name adds none.
    if (std::find(nodesInitialized.begin(), nodesInitialized.end(), node) != nodesInitialized.end())
        return;
    nodesInitialized.push_back(node);
    engine::Animation* animation = targetAnimation.Get();
    if (animation == nullptr) return;
    for (const KeyFrameAudio& entry : AudioClips) {
        const engine::AnimationClip* clip = animation->GetClip(entry.clip);
        if (clip == nullptr) continue;  // the animation lacks that clip: no event
        engine::AnimationEvent event;
        event.functionName = "PlayKeyframeAnimation";
        // The event carries the entry's position in AudioClipsInitialized. The counter and that
        // list advance together and only after a successful add, so a skipped or refused entry
        // leaves no gap and the indices stay matched.
        event.intParameter = nextAudioClipIndex;
        float frames = clip->length() * clip->frameRate();
        // A fraction of the clip, not seconds: a 2 s clip at 30 frames per second has 60 frames,
        // so KeyFrame 15 gives 0.25. A clip without frames puts the event at 0 and avoids the
        // division.
        event.time = frames > 0 ? static_cast<float>(entry.KeyFrame) / frames : 0;
        event.messageOptions = engine::SendMessageOptions::RequireReceiver;
        if (Globals::TryAddAnimationEvent(animation, entry.clip, event)) {
            ++nextAudioClipIndex;
            AudioClipsInitialized.push_back(entry);
        }
    }
}

bool AnimationSoundPlayer::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName != "PlayKeyframeAnimation") return false;
    PlayKeyframeAnimation(event.intParameter);
    return true;
}

void AnimationSoundPlayer::PlayKeyframeAnimation(int soundIndex) {
    // The index comes back from the animation event, so it is checked against the list; an index
    // outside it plays nothing.
    if (soundIndex < 0 || soundIndex >= static_cast<int>(AudioClipsInitialized.size())) return;
    const KeyFrameAudio& entry = AudioClipsInitialized[static_cast<size_t>(soundIndex)];
    // A callback replaces the playback completely: the entry's sound type is not looked at.
    if (entry.Callback) {
        entry.Callback(entry);
        return;
    }
    AudioPlayer* player = AudioPlayer::Instance();
    if (player == nullptr) return;
    switch (entry.audioKeyFrameType) {
        case AudioKeyFrameType::oneShot:
            player->PlaySound(entry.audio, true);
            break;
        case AudioKeyFrameType::Recycles: {
            // Without a point of its own, the sound comes from this object's position at the
            // moment of the event.
            engine::Vector3 at = entry.point ? entry.point->position() : transform().position();
            player->PlaySound(entry.audio, at);
            break;
        }
        case AudioKeyFrameType::loopStop:
            break;
    }
}

// ---- UITapSound and UIActiveSound ----

void UITapSound::Reflect(engine::FieldList<UITapSound>& f) {
    f("tapSoundName", &UITapSound::tapSoundName);
}

void UITapSound::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    XAudioPlayer::Instance().playSound(tapSoundName, 1);
}

void UIActiveSound::Reflect(engine::FieldList<UIActiveSound>& f) {
    f("delayTime", &UIActiveSound::delayTime)("activeSoundNames", &UIActiveSound::activeSoundNames);
}

// Needs a non-empty activeSoundNames, since an upper bound of -1 is invalid for the distribution;
// OnEnable checks this before either path to here. The bounds are inclusive, so three names give 0
// to 2. The generator has a fixed seed, so its sequence repeats in each run of the program.
void UIActiveSound::PlayRandom() {
    // The panels' own generator: a panel showing never moves the game's seeded draws (a
    // wheel's prize, a card bag).
    static std::minstd_rand panels{0x70616e65u};
    randSoundIdx = std::uniform_int_distribution<int>(
        0, static_cast<int>(activeSoundNames.size()) - 1)(panels);
    XAudioPlayer::Instance().playSound(activeSoundNames[static_cast<size_t>(randSoundIdx)]);
}

void UIActiveSound::OnEnable() {
    if (activeSoundNames.empty()) return;
    if (delayTime > 0) {
        // The delayed call holds a Ref and tests enabled(), because the panel may be destroyed or
        // switched off before delayTime has passed.
        engine::Ref<UIActiveSound> self(this);
        StartRoutine(DelayInvoke::start(
            [self] {
                if (UIActiveSound* s = self.Get(); s && s->enabled()) s->PlayRandom();
            },
            delayTime));
        return;
    }
    GlobalInit::Log("XAudioPlayer:" + gameObject().name());
    PlayRandom();
}

void UIActiveSound::OnDisable() {
    // Only the results panel stops its sound when hidden; others let theirs run out.
    if (randSoundIdx >= 0 && gameObject().name() == "Settlement " &&
        randSoundIdx < static_cast<int>(activeSoundNames.size()))
        XAudioPlayer::Instance().stopSound(activeSoundNames[static_cast<size_t>(randSoundIdx)]);
    // -1 means nothing was picked since the last enable, so a panel hidden before its delayed
    // sound starts does not stop a sound from an earlier showing.
    randSoundIdx = -1;
}

// ---- loops ----

void IngameLoop::Reflect(engine::FieldList<IngameLoop>& f) {
    f("bgclip", &IngameLoop::bgclip)("menuMusicVolume", &IngameLoop::menuMusicVolume)(
        "ingameMusicVolume", &IngameLoop::ingameMusicVolume)("fadeDownTime",
                                                             &IngameLoop::fadeDownTime);
}

// Without an installed hook the music counts as switched on.
bool IngameLoop::MusicSwitchOn() {
    return CoreServices::musicOn ? CoreServices::musicOn() : true;
}

void IngameLoop::Apply() {
    // The music switch silences the loop without stopping it, so switching it back on picks the
    // music up where it is (and the ducking and fading keep their level in `musicVolume`).
    musicSwitchOn = MusicSwitchOn();
    if (engine::AudioSource* s = backgroundMusic.Get()) s->volume = musicSwitchOn ? musicVolume : 0;
}

void IngameLoop::Update() {
    // Polls the switch but applies only on a change; Apply stores the new state, so the next frame
    // compares equal.
    if (MusicSwitchOn() != musicSwitchOn) Apply();
}

void IngameLoop::Awake() {
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    backgroundMusic = engine::Ref<engine::AudioSource>(source);
    source->clip = bgclip;
    // The level is set and applied before the source starts, so the first samples already play at
    // the right volume.
    musicVolume = ingameMusicVolume;
    Apply();
    source->loop = true;
    source->spatialBlend = 0;
    // The master volume follows the sound option of the settings ("OPTION_SOUND", on unless
    // stored off).
    engine::AudioListener::SetVolume(engine::PlayerPrefs::GetInt("OPTION_SOUND", 1) != 0 ? 1 : 0);
    effectsBypassed = true;
    if (!bgclip.empty()) {
        AudioClips::Known(bgclip, "IngameLoop");
        source->Play();
    }
    infading = false;
}

// Awake has already started the music, so the first call only sets the flag and lets it run on;
// later calls restart it. ChangeAudioClip at the end brings back bgclip if the menu's clip was
// left in the source.
void IngameLoop::Play() {
    engine::AudioSource* s = backgroundMusic.Get();
    if (hasPlayedIntro) {
        if (s) s->Play();  // rewinds to the first sample
    } else {
        hasPlayedIntro = true;
    }
    effectsBypassed = true;
    musicVolume = ingameMusicVolume;
    Apply();
    ChangeAudioClip(bgclip);
}

// Does not stop the source: it lowers the music to the menu level. Before the first Play it does
// nothing.
void IngameLoop::Stop() {
    if (!hasPlayedIntro) return;
    effectsBypassed = false;
    musicVolume = menuMusicVolume;
    Apply();
}

void IngameLoop::ChangeAudioClip(const std::string& clip) {
    engine::AudioSource* s = backgroundMusic.Get();
    // Asking for the clip already in the source returns here, so the music does not start over.
    if (s == nullptr || s->clip == clip) return;
    // While a fade-out runs, the request is only parked, and MusicFader starts it through
    // setNextClip once the pause is over. A later request replaces the parked one.
    if (infading) {
        nextClip = clip;
        return;
    }
    // infading is already false during the pause after a fade-out, so a direct change can come
    // while an older request is parked. Clearing it keeps setNextClip from putting the older clip
    // back.
    nextClip.clear();
    s->clip = clip;
    s->Play();
}

void IngameLoop::setNextClip() {
    engine::AudioSource* s = backgroundMusic.Get();
    if (s == nullptr || nextClip.empty() || nextClip == s->clip) return;
    s->clip = nextClip;
    s->Play();
    nextClip.clear();
}

void IngameLoop::ResetAudioClip() {
    ChangeAudioClip(bgclip);
}

// Fades the music to silence, waits pauseTime, starts a parked clip if there is one, then fades
// up. It begins at the current level, so a fade from the menu volume does not jump, but it ends at
// ingameMusicVolume whatever the level was before.
engine::Routine IngameLoop::MusicFader(float fadeupTime, float pauseTime) {
    float start = musicVolume;
    infading = true;
    for (float f = 0; f < 1;) {
        musicVolume = SmoothStep(start, 0, f);
        Apply();
        // Progress is frame time over fade time: 0.02 s frames and a fadeDownTime of 0.5 add 0.04
        // each, about 25 frames in all. The lower bound avoids a division by zero when the time is
        // 0.
        f += engine::Time::deltaTime() / std::max(fadeDownTime, 1e-4f);
        co_await engine::NextFrame();
    }
    musicVolume = 0;
    Apply();
    // Cleared before the pause, not after it, so a clip change during the silence takes effect at
    // once.
    infading = false;
    co_await engine::WaitForSeconds(pauseTime);
    setNextClip();
    for (float f = 0;;) {
        // Progress is advanced before the level is set, so the last pass has f at 1 or above and
        // reaches the full level before the loop ends.
        f += engine::Time::deltaTime() / std::max(fadeupTime, 1e-4f);
        musicVolume = SmoothStep(0, ingameMusicVolume, f);
        Apply();
        if (f >= 1) break;
        co_await engine::NextFrame();
    }
    musicVolume = ingameMusicVolume;
    Apply();
}

engine::Routine IngameLoop::MusicFader(float fadeupTime) {
    // The level moves only in the field; the source hears it at the end (deliberate).
    for (float f = 0; f < 1;) {
        f += engine::Time::deltaTime() / std::max(fadeupTime, 1e-4f);
        // Each frame closes the share f of the gap that is still left, not of the original gap.
        // From 0 to 1 with f rising by 0.25, the level goes 0.25, 0.625, 0.906, 1.
        musicVolume = musicVolume + (ingameMusicVolume - musicVolume) * std::clamp(f, 0.0f, 1.0f);
        co_await engine::NextFrame();
    }
    musicVolume = ingameMusicVolume;
    Apply();
}

void TopMenuLoop::Reflect(engine::FieldList<TopMenuLoop>& f) {
    f("topmenuLoop", &TopMenuLoop::topmenuLoop);
}

// The menu has no source of its own: it swaps the clip in IngameLoop's source, and Stop puts
// bgclip back. Without an IngameLoop both do nothing.
void TopMenuLoop::Play() {
    if (IngameLoop* loop = FindIngameLoop()) loop->ChangeAudioClip(topmenuLoop);
}

void TopMenuLoop::Stop() {
    if (IngameLoop* loop = FindIngameLoop()) loop->ResetAudioClip();
}

void JingleLoop::Awake() {
    auto* s = gameObject().AddComponent<engine::AudioSource>();
    s->clip = clip;
    s->volume = volume;
    s->spatialBlend = 0.5f;
    source = engine::Ref<engine::AudioSource>(s);
    if (!clip.empty()) AudioClips::Known(clip, "SoundManager");
}

void JingleLoop::Play() {
    if (engine::AudioSource* s = source.Get()) s->Play();
    // The fade changes IngameLoop's fields but is started on this jingle's component. It starts
    // even if the jingle's own source is gone.
    if (IngameLoop* loop = FindIngameLoop()) StartRoutine(loop->MusicFader(fadeUpTime, pauseTime));
}

// Ends only the jingle. The fade begun in Play is not cancelled here and still brings the music
// back up.
void JingleLoop::Stop() {
    if (engine::AudioSource* s = source.Get(); s && s->isPlaying()) s->Stop();
}

// Each kind of jingle maps its own key names to the same four fields: clip, volume, pauseTime and
// fadeUpTime. The strings are lookup names, so they have to stay spelled as in the data,
// "startPuseTime" included.
void ReviveLoop::Reflect(engine::FieldList<ReviveLoop>& f) {
    f("reviveSound", &ReviveLoop::clip)("reviveVolume", &ReviveLoop::volume)(
        "revivePauseTime", &ReviveLoop::pauseTime)("reviveFadeUpTime", &ReviveLoop::fadeUpTime);
}
void StartSound::Reflect(engine::FieldList<StartSound>& f) {
    f("startSound", &StartSound::clip)("startVolume", &StartSound::volume)(
        "startPuseTime", &StartSound::pauseTime)("startFadeUpTime", &StartSound::fadeUpTime);
}
void UnlockSound::Reflect(engine::FieldList<UnlockSound>& f) {
    f("unlockSound", &UnlockSound::clip)("unlockSoundVolume", &UnlockSound::volume)(
        "pauseTime", &UnlockSound::pauseTime)("fadeUpTime", &UnlockSound::fadeUpTime);
}
void ChestOpenSound::Reflect(engine::FieldList<ChestOpenSound>& f) {
    f("chestOpenSound", &ChestOpenSound::clip)("chestVolume", &ChestOpenSound::volume)(
        "pauseTime", &ChestOpenSound::pauseTime)("fadeUpTime", &ChestOpenSound::fadeUpTime);
}
void ChestShowSound::Reflect(engine::FieldList<ChestShowSound>& f) {
    f("chestRewardShowSound", &ChestShowSound::clip)("chestRewardVolume", &ChestShowSound::volume)(
        "pauseTime", &ChestShowSound::pauseTime)("fadeUpTime", &ChestShowSound::fadeUpTime);
}

// ---- SoundInfo ----

SoundInfo::SoundInfo(SoundManager* manager, engine::GameObject* go)
    : _manager(manager), gameObject(go) {
    audioSource = engine::Ref<engine::AudioSource>(go->AddComponent<engine::AudioSource>());
}

engine::Routine SoundInfo::Play(AudioRolloffMode /*rolloff*/, float minVolume, float maxVolume,
                                float minPitch, float maxPitch, engine::Vector3 position) {
    available = false;
    if (engine::GameObject* go = gameObject.Get()) go->transform().SetPosition(position);
    engine::AudioSource* s = audioSource.Get();
    float length = 0;
    if (s) {
        s->volume = engine::Random::Range(minVolume, maxVolume);
        s->pitch = engine::Random::Range(minPitch, maxPitch);
        s->Play();
        length = AudioClips::Length(s->clip);
    }
    // Holds the entry for the clip's length plus a tenth of a second: a 1.5 s clip keeps it for
    // 1.6 s. With no source the length is 0 and only the tenth remains.
    co_await engine::WaitForSeconds(length + 0.1f);
    // Looked up again instead of reusing s, since the source may have been destroyed during the
    // wait.
    if (engine::AudioSource* src = audioSource.Get()) src->Stop();
    if (destroyAfterPlay) {
        DestroySelf();
        co_return;
    }
    available = true;
}

// Not a coroutine itself: clip and name are set during the call and the other overload's Routine
// is returned, so the audioClip reference need not outlive the call. _name is what PlayAudioClip
// later compares to find a source already loaded with the clip.
engine::Routine SoundInfo::Play(const std::string& audioClip, AudioRolloffMode rolloff,
                                float minVolume, float maxVolume, float minPitch, float maxPitch,
                                engine::Vector3 position) {
    if (engine::AudioSource* s = audioSource.Get()) s->clip = audioClip;
    _name = audioClip;
    if (engine::GameObject* go = gameObject.Get()) go->SetName(audioClip);
    return Play(rolloff, minVolume, maxVolume, minPitch, maxPitch, position);
}

void SoundInfo::DestroySelf() {
    if (_manager) _manager->removeSound(this);
    if (engine::GameObject* go = gameObject.Get()) engine::Destroy(go);
}

// ---- SoundManager ----

engine::Ref<SoundManager> SoundManager::instance_;

namespace {

// Wraps the dynamic_cast in a plain function, so that one pointer type, LoopCast, can serve each
// kind of loop. The result is null for a component of another kind.
template <class T>
SoundLoop* CastLoop(engine::Component* c) {
    return dynamic_cast<T*>(c);
}

std::vector<std::pair<LoopType, SoundManager::LoopCast>>& LoopKinds() {
    // A local static is built on first use, so KnowLoop also works when called during the static
    // initialisation of another source file.
    static std::vector<std::pair<LoopType, SoundManager::LoopCast>> kinds{
        {LoopType::revive, &CastLoop<ReviveLoop>},
        {LoopType::unlock, &CastLoop<UnlockSound>},
        {LoopType::start, &CastLoop<StartSound>},
        {LoopType::chestopen, &CastLoop<ChestOpenSound>},
        {LoopType::chestshow, &CastLoop<ChestShowSound>},
        {LoopType::ingame, &CastLoop<IngameLoop>},
        {LoopType::topmenu, &CastLoop<TopMenuLoop>}};
    return kinds;
}

}  // namespace

// Replaces the cast of a known kind or appends a new kind. The manager reads this table only in
// Awake, so a call made after that does not fill a slot.
void SoundManager::KnowLoop(LoopType loop, LoopCast cast) {
    if (loop == LoopType::none || cast == nullptr) return;
    for (auto& [type, known] : LoopKinds())
        if (type == loop) {
            known = cast;
            return;
        }
    LoopKinds().emplace_back(loop, cast);
}

void SoundManager::Cue(LoopType loop, bool stop) {
    SoundManager* m = Instance();
    if (m == nullptr || loop == LoopType::none) return;
    // Selects the loop even when it is only to be stopped, so currentSound afterwards is the loop
    // cued last, or null if its slot is empty.
    m->SetLoopState(loop);
    if (m->currentSound == nullptr) return;  // the scene gave it no loop of that kind
    m->BackgroundSoundChange(stop);
}

void SoundManager::Reflect(engine::FieldList<SoundManager>& f) {
    f("initialCapacity", &SoundManager::initialCapacity)("maxCapacity", &SoundManager::maxCapacity);
}

void SoundManager::Awake() {
    // A second manager removes itself before it builds a pool, and the first stays the instance.
    if (instance_) {
        engine::Destroy(this);
        return;
    }
    instance_ = engine::Ref<SoundManager>(this);
    for (int i = 0; i < initialCapacity; ++i) {
        engine::GameObject* go = engine::GameObject::Create("empty", &transform());
        _soundList.push_back(std::make_shared<SoundInfo>(this, go));
    }
    // The first child component of each kind becomes that kind's loop.
    std::vector<engine::Component*> parts;
    gameObject().GetComponentsInChildren<engine::Component>(parts, true);
    for (const auto& [type, cast] : LoopKinds()) {
        SoundLoop*& slot = loops[static_cast<int>(type)];
        for (engine::Component* c : parts) {
            // Once the slot is filled the remaining components are passed over, which is what
            // makes the first match win. The manager itself is among the parts and is skipped.
            if (c == this || slot != nullptr) continue;
            slot = cast(c);
        }
    }
    currentSound = nullptr;
}

void SoundManager::SetLoopState(LoopType loop) {
    if (loop == LoopType::none) return;
    currentSound = loops[static_cast<int>(loop)];
}

void SoundManager::BackgroundSoundChange(bool stop) {
    if (currentSound == nullptr) return;
    if (stop) {
        currentSound->Stop();
    } else {
        currentSound->Play();
    }
}

SoundInfo* SoundManager::PlayAudioClip(const AudioClipInfo& audioClip) {
    if (audioClip.Clip.empty()) return nullptr;
    return PlayAudioClip(audioClip.Clip, audioClip.Rollof, audioClip.minVolume, audioClip.maxVolume,
                         audioClip.minPitch, audioClip.maxPitch, transform().position());
}

SoundInfo* SoundManager::PlayAudioClip(const std::string& audioClip, AudioRolloffMode rolloff,
                                       float minVolume, float maxVolume, float minPitch,
                                       float maxPitch, engine::Vector3 position) {
    AudioClips::Known(audioClip, "SoundManager");
    std::shared_ptr<SoundInfo> chosen;
    std::shared_ptr<SoundInfo> emptyOne;
    std::shared_ptr<SoundInfo> lastAvailable;
    // Looks for an idle entry in order of preference: one that last played this clip, then the
    // first one still named "empty", then the last idle one. With idle entries "hit", "empty" and
    // "coin", asking for "coin" reuses the third, while "jump" takes "empty" and leaves the loaded
    // clips in place.
    for (const auto& s : _soundList) {
        if (!s->available) continue;
        if (s->_name == audioClip) {
            // The clip is already in this source, so the shorter overload is enough.
            StartRoutine(s->Play(rolloff, minVolume, maxVolume, minPitch, maxPitch, position));
            return s.get();
        }
        if (!emptyOne && s->_name == "empty") emptyOne = s;
        lastAvailable = s;
    }
    chosen = emptyOne ? emptyOne : lastAvailable;
    if (!chosen && !_soundList.empty()) {
        chosen = _soundList.front();
        _soundList.push_back(chosen);
    }
    // Nothing is chosen only when the pool holds no entry at all, as with an initialCapacity of 0.
    if (!chosen) return nullptr;
    StartRoutine(
        chosen->Play(audioClip, rolloff, minVolume, maxVolume, minPitch, maxPitch, position));
    // The pool keeps ownership; the pointer is valid only while the entry stays in _soundList.
    return chosen.get();
}

void SoundManager::removeSound(SoundInfo* s) {
    // Erases each match and not just the first, because the list can hold the same entry more than
    // once.
    std::erase_if(_soundList, [s](const std::shared_ptr<SoundInfo>& p) { return p.get() == s; });
}

void SoundManager::OnApplicationPause(bool paused) {
    if (!_bgSound) return;
    engine::AudioSource* s = _bgSound->audioSource.Get();
    if (paused) {
        bgSoundPaused = true;
        bgSoundPauseTime = 0;  // the platform layer keeps no playback position
    } else if (bgSoundPaused) {
        // Resumes only after a pause was seen, so an unpaired resume call does not restart the
        // sound. Play starts it from the beginning, as no position was kept.
        bgSoundPaused = false;
        if (s) s->Play();
    }
}
