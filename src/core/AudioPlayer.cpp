/*
 * Plays sounds and music by clip name through audio sources that Awake builds from two lists, so
 * Awake has to run before any lookup can succeed. A plain sound uses its one shared source, and
 * Update stops it when its entry in scheduledStops_ falls due. A positioned sound runs as a
 * routine that borrows a clone from a recycler and gives it back after the clip's length. A music
 * request is first noted in NewcurrentMusicAudioSource, then carried out at once or by a
 * MusicFader routine. The music paths share isFading, currentMusicAudioSource and
 * currentMusicMaxVolume, which decide whether a new request may fade.
 */
#include "core/AudioPlayer.h"

#include <algorithm>
#include <random>
#include <set>

#include "core/CoreServices.h"
#include "core/GlobalInit.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {

// Eases from a to b with zero slope at both ends; t outside 0..1 is clamped. For a = 0, b = 0.6, t
// = 0.25 the weight is 0.0625 * 2.5 = 0.15625, giving about 0.094.
float SmoothStep(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * (t * t * (3.0f - 2.0f * t));
}

bool IsThrottledVoice(std::string_view clip) {
    // Voice clips are "sfx_CharT_Game_" plus the action; three actions are throttled.
    if (clip.size() <= 16) return false;
    // The first 15 characters are skipped, not compared, and the rest must match an action
    // exactly. The size check above keeps substr within the string, since a start past the end
    // would throw.
    std::string_view action = clip.substr(15);
    return action == "jump" || action == "move" || action == "slide";
}

}  // namespace

engine::Ref<AudioPlayer> AudioPlayer::instance_;

void AudioPlayer::AudioClipInfo::Reflect(engine::FieldList<AudioClipInfo>& f) {
    f("Clip", &AudioClipInfo::Clip)("minPitch", &AudioClipInfo::minPitch)(
        "maxPitch", &AudioClipInfo::maxPitch)("minVolume", &AudioClipInfo::minVolume)(
        "maxVolume", &AudioClipInfo::maxVolume)("playOnAwake", &AudioClipInfo::playOnAwake)(
        "loop", &AudioClipInfo::loop)("Rollof", &AudioClipInfo::Rollof);
}

// Only the two clip lists are exposed; sources, recyclers and music state are runtime data that
// Awake and the play calls fill.
void AudioPlayer::Reflect(engine::FieldList<AudioPlayer>& f) {
    f("sounds", &AudioPlayer::sounds)("musics", &AudioPlayer::musics);
}

// ---- creation ----

void AudioPlayer::Awake() {
    instance_ = engine::Ref<AudioPlayer>(this);
    // An existing child of that name means no second group is made and the source list stays as it
    // is.
    if (transform().Find("Sound") == nullptr) MakeSources("Sound", sounds, soundSrcs);
    if (transform().Find("Music") == nullptr) MakeSources("Music", musics, musicSrcs);
    if (transform().Find("Recycle") == nullptr) engine::GameObject::Create("Recycle", &transform());
    // Cleared before the warm-up below, which adds recyclers to this list. The "Recycle" child
    // must also exist by then, because new recyclers are created under it.
    audioSoundRecycles.clear();
    currentMusicAudioSource.Reset();
    isFading = false;
    // The coin pickup and the lane change get their clones now, not in the middle of a run.
    WarmUp("vemra_Hr_coin");
    WarmUp("vemra_Hr_run_dodge");
}

void AudioPlayer::MakeSources(std::string_view childName, const std::vector<AudioClipInfo>& infos,
                              std::vector<engine::Ref<engine::AudioSource>>& out) {
    engine::GameObject* group = engine::GameObject::Create(childName, &transform());
    for (const AudioClipInfo& info : infos) {
        // The output can therefore be shorter than infos: with three entries and the second one
        // empty, the third entry's source is at index 1.
        if (info.Clip.empty()) continue;  // an entry without a clip gets no source
        AudioClips::Known(info.Clip, "AudioPlayer");
        // The object carries the clip's name, and GetOrNewAudioSourceRecycle later matches
        // recyclers by that name.
        engine::GameObject* go = engine::GameObject::Create(info.Clip, &group->transform());
        auto* source = go->AddComponent<engine::AudioSource>();
        source->clip = info.Clip;
        source->volume = engine::Random::Range(info.minVolume, info.maxVolume);
        source->pitch = engine::Random::Range(info.minPitch, info.maxPitch);
        source->loop = info.loop;
        source->playOnAwake = info.playOnAwake;
        // Fades overwrite source->volume, so the drawn level is kept here for BaseVolume to return
        // later.
        baseVolumes_[source] = source->volume;
        if (info.playOnAwake) source->Play();
        out.emplace_back(source);
    }
}

// ---- queries ----

bool AudioPlayer::soundOn() const {
    // The hook is asked on each call, so a changed setting counts from the next play; with no hook
    // set, sound is on.
    return CoreServices::soundOn ? CoreServices::soundOn() : true;
}

bool AudioPlayer::musicOn() const {
    return CoreServices::musicOn ? CoreServices::musicOn() : true;
}

// Linear search in list order: with duplicate clip names the first live source wins. References
// whose object is gone are skipped, and no match gives nullptr.
engine::AudioSource* AudioPlayer::Find(std::string_view name,
                                       const std::vector<engine::Ref<engine::AudioSource>>& list) {
    for (const auto& ref : list)
        if (engine::AudioSource* s = ref.Get(); s && s->clip == name) return s;
    return nullptr;
}

engine::AudioSource* AudioPlayer::GetAudioSource(std::string_view name) const {
    return Find(name, soundSrcs);
}

// Looks in both lists, so a music name given to a sound call is not logged here. The set of
// reported names is static and thus shared by all players for the life of the process.
void AudioPlayer::ReportUnknown(std::string_view name) const {
    static std::set<std::string, std::less<>> reported;
    if (Find(name, soundSrcs) || Find(name, musicSrcs)) return;
    if (reported.emplace(name).second)
        GlobalInit::LogError("AudioPlayer: no sound or music named \"" + std::string(name) + "\"");
}

bool AudioPlayer::IsPlaying(std::string_view name) const {
    engine::AudioSource* s = GetAudioSource(name);
    return s && s->isPlaying();
}

void AudioPlayer::Loop(std::string_view name) {
    // Set this before the sound is played: the flag is read when a play starts, and a stop already
    // scheduled by then stays in force.
    if (engine::AudioSource* s = GetAudioSource(name)) s->loop = true;
}

// The source must not be null, because the fallback for a source without a stored volume reads its
// present one.
float AudioPlayer::BaseVolume(const engine::AudioSource* source) const {
    auto it = baseVolumes_.find(source);
    return it == baseVolumes_.end() ? source->volume : it->second;
}

// ---- sounds ----

void AudioPlayer::PlaySound(std::string_view name, bool restart) {
    if (name.empty()) return;
    ReportUnknown(name);
    // An unknown name arrives in PlaySoundCore as nullptr, which is handled there.
    PlaySoundCore(GetAudioSource(name), restart);
}

void AudioPlayer::PlaySound(std::string_view name, float /*fadeDownTime*/, float /*pauseTime*/,
                            float /*fadeupTime*/) {
    PlaySound(name, true);
}

void AudioPlayer::PlaySound(std::string_view name, float delay, bool restart) {
    // The routine outlives this call, so it gets its own string instead of a view into the
    // caller's memory.
    StartRoutine(DelayedSound(std::string(name), delay, restart));
}

void AudioPlayer::PlaySound(std::string_view name, engine::Vector3 position) {
    // The pitch of 1 is a filler: with ownPitch true the clone takes the source's pitch.
    StartRoutine(PositionedSound(std::string(name), 1, true, position, 0));
}

void AudioPlayer::PlaySound(std::string_view name, float pitch, engine::Vector3 position) {
    StartRoutine(PositionedSound(std::string(name), pitch, false, position, 0));
}

void AudioPlayer::PlaySound(std::string_view name, float delay, float pitch,
                            engine::Vector3 position) {
    // The argument order changes here: delay comes before pitch in this overload but goes last to
    // PositionedSound.
    StartRoutine(PositionedSound(std::string(name), pitch, false, position, delay));
}

void AudioPlayer::PlaySoundCore(engine::AudioSource* source, bool restart) {
    if (!soundOn()) return;
    // Without restart, a missing source and one already sounding are both quiet no-ops. Only a
    // restart of a missing source goes on to log the error.
    if (!restart && (source == nullptr || source->isPlaying())) return;
    if (source == nullptr) {
        GlobalInit::LogError(
            "NullReferenceException: Object reference not set to an instance of an object\n"
            "AudioPlayer.PlaySound (AudioSource audioSource, Boolean restart) (at "
            "Assets/Scripts/AudioSound/AudioPlayer)");
        return;
    }
    StartWithScheduledStop(source);
}

// Keeps at most one entry per source in scheduledStops_, which is why the search may end at the
// first match. Order in the list has no meaning, so removal moves the last entry into the gap:
// replaying A in [A, B, C] leaves [C, B], then appends A.
void AudioPlayer::StartWithScheduledStop(engine::AudioSource* source) {
    // A replay cancels the stop of the earlier play; otherwise that stop would cut it short.
    for (size_t i = 0; i < scheduledStops_.size(); ++i) {
        if (scheduledStops_[i].source.Get() != source) continue;
        scheduledStops_[i] = std::move(scheduledStops_.back());
        scheduledStops_.pop_back();
        break;
    }
    source->Play();
    OnSoundPlayed.Invoke(source->clip);
    // A looping source gets no entry and sounds until it is stopped. A one-off of 0.5 s started at
    // game time 12.0 is due at 12.5.
    if (!source->loop) {
        const float length = AudioClips::Length(source->clip);
        scheduledStops_.push_back({engine::Ref(source), engine::Time::time() + length});
    }
}

void AudioPlayer::Update() {
    const double now = engine::Time::time();
    for (size_t i = 0; i < scheduledStops_.size();) {
        engine::AudioSource* s = scheduledStops_[i].source.Get();
        if (s != nullptr && now < scheduledStops_[i].at) {
            ++i;
            continue;
        }
        // The index does not advance after a removal, because the entry moved into this slot has
        // not been checked yet. Entries whose source is gone are dropped here too.
        scheduledStops_[i] = std::move(scheduledStops_.back());
        scheduledStops_.pop_back();
        if (s != nullptr) s->Stop();
    }
}

engine::Routine AudioPlayer::DelayedSound(std::string name, float delay, bool restart) {
    co_await engine::WaitForSeconds(delay);
    // The switch is read after the wait, so its state at the moment of playing counts, not that at
    // the request.
    if (soundOn()) PlaySound(name, restart);
}

void AudioPlayer::PlayCharModelSound(std::string_view name, bool restart) {
    if (name.empty()) {
        GlobalInit::LogError("CharModelSourceClip is null");
        return;
    }
    // Checked ahead of the throttle, so a muted request neither draws a pause nor moves the shared
    // timer.
    if (!soundOn()) return;
    engine::AudioSource* source = GetAudioSource(name);
    if (source == nullptr) {
        ReportUnknown(name);
        // The one place where restart matters in this method: it sends the missing source to
        // PlaySoundCore, which logs the error.
        if (restart) PlaySoundCore(nullptr, true);
        return;
    }
    float length = AudioClips::Length(source->clip);
    if (IsThrottledVoice(source->clip)) {
        // One timer serves every character and all three actions (deliberate).
        // The pause draws from its own generator: voices never shift the game's random draws.
        static std::mt19937 pauses(7u);
        // Drawn anew for each throttled request, accepted or not. With a 0.6 s clip and a draw of
        // 2, more than 2.6 s must have passed since the last accepted one.
        int extra = std::uniform_int_distribution<int>(1, 3)(pauses);
        double now = engine::Time::time();
        if (!(now - startControllSoundTime > length + static_cast<float>(extra))) return;
        startControllSoundTime = now;
    }
    if (source->isPlaying()) return;  // a voice already sounding is never restarted
    StartWithScheduledStop(source);
}

void AudioPlayer::StopSound(std::string_view name) {
    // A pending entry in scheduledStops_ is left alone: a replay replaces it, otherwise Update
    // merely stops the source once more.
    if (engine::AudioSource* s = GetAudioSource(name)) s->Stop();
}

void AudioPlayer::StopCharModelSound(std::string_view name) {
    StopSound(name);
}

void AudioPlayer::PauseSound(std::string_view name) {
    if (engine::AudioSource* s = GetAudioSource(name)) s->Pause();
}

void AudioPlayer::ReStartAudio(std::string_view name) {
    // Stopping ignores the sound switch while playing obeys it, so with sound off this call ends
    // the sound and starts nothing.
    StopSound(name);
    PlaySound(name, true);
}

AudioSoundRecycle* AudioPlayer::GetOrNewAudioSourceRecycle(engine::AudioSource* source) {
    const std::string& name = source->gameObject().name();
    // One recycler serves one source name. A recycler whose template object is gone is passed
    // over, and a new one is made.
    for (const auto& ref : audioSoundRecycles)
        if (AudioSoundRecycle* r = ref.Get(); r && r->origGo && r->origGo->name() == name) return r;
    engine::Transform* parent = transform().Find("Recycle");
    engine::GameObject* go = engine::GameObject::Create(name + "_recycle", parent);
    auto* recycle = go->AddComponent<AudioSoundRecycle>();
    // Must be set before WarmUp runs, since that clones this object and returns without clones if
    // it is null.
    recycle->origGo = engine::Ref<engine::GameObject>(&source->gameObject());
    audioSoundRecycles.emplace_back(recycle);
    return recycle;
}

void AudioPlayer::WarmUp(std::string_view name) {
    engine::AudioSource* source = GetAudioSource(name);
    if (source == nullptr) {
        ReportUnknown(name);
        return;
    }
    GetOrNewAudioSourceRecycle(source)->WarmUp();
}

engine::Routine AudioPlayer::PositionedSound(std::string name, float pitch, bool ownPitch,
                                             engine::Vector3 position, float delay) {
    if (delay > 0) {
        co_await engine::WaitForSeconds(delay);
        if (!soundOn()) co_return;
    }
    engine::AudioSource* source = GetAudioSource(name);
    if (source == nullptr) {
        ReportUnknown(name);
        co_return;
    }
    // This check also covers calls without a delay. It follows the lookup, so for those an unknown
    // name is reported even while sound is off.
    if (!soundOn()) co_return;
    std::shared_ptr<AudioRecycleItem> item = GetOrNewAudioSourceRecycle(source)->Retain();
    if (!item) co_return;  // every clone is busy: the sound is dropped
    if (engine::AudioSource* clone = item->audio.Get()) {
        clone->gameObject().SetActive(true);
        clone->transform().SetPosition(position);
        clone->pitch = ownPitch ? source->pitch : pitch;
        // AudioRecycleItem::Retain itself calls Play, so the clone is started here only if it is
        // still silent.
        if (!clone->isPlaying()) clone->Play();
        OnSoundPlayed.Invoke(source->clip);
    }
    // The length is read before the routine suspends; afterwards only item is used, which its
    // shared pointer keeps alive. Release must follow, or the clone would stay marked as in use.
    co_await engine::WaitForSeconds(AudioClips::Length(source->clip));
    item->Release();
}

// ---- music ----

void AudioPlayer::PlayMusic(std::string_view name, bool /*restart*/) {
    ReportUnknown(name);
    PlayMusicNow(Find(name, musicSrcs));
}

void AudioPlayer::PlayMusic(std::string_view name, float fadeDownTime, float pauseTime,
                            float fadeupTime) {
    ReportUnknown(name);
    PlayMusicFade(Find(name, musicSrcs), fadeDownTime, pauseTime, fadeupTime);
}

void AudioPlayer::PlayMusic(std::string_view name, float fadeupTime) {
    ReportUnknown(name);
    PlayMusicFade(Find(name, musicSrcs), fadeupTime);
}

void AudioPlayer::PlayMusicNow(engine::AudioSource* source) {
    // Recorded before the switch is checked, so a request made while music is off can still be
    // started by PlayMusicCur.
    NewcurrentMusicAudioSource = engine::Ref(source);
    if (!musicOn() || source == nullptr) return;
    engine::AudioSource* current = currentMusicAudioSource.Get();
    if (source == current && source->isPlaying()) return;
    // Together with the line above, a source that is already sounding is left alone, and here the
    // current music stays unchanged.
    if (source != current && source->isPlaying()) return;
    if (current) current->Stop();
    currentMusicAudioSource = engine::Ref(source);
    source->Play();
}

void AudioPlayer::PlayMusicFade(engine::AudioSource* source, float fadeDownTime, float pauseTime,
                                float fadeupTime) {
    NewcurrentMusicAudioSource = engine::Ref(source);
    if (!musicOn()) return;
    // With no current music there is nothing to fade down, so the silence and the pauses are
    // skipped as well.
    if (!currentMusicAudioSource) {
        PlayMusicFade(source, fadeupTime);
        return;
    }
    // Two faders would both write volumes and the shared fade state, so a request during a fade
    // switches at once instead.
    if (isFading) {
        PlayMusicNow(source);
        return;
    }
    StartRoutine(MusicFader(engine::Ref(source), fadeDownTime, pauseTime, fadeupTime));
}

void AudioPlayer::PlayMusicFade(engine::AudioSource* source, float fadeupTime) {
    NewcurrentMusicAudioSource = engine::Ref(source);
    if (!musicOn()) return;
    if (isFading) {
        PlayMusicNow(source);
        return;
    }
    StartRoutine(MusicFader(engine::Ref(source), fadeupTime));
}

engine::Routine AudioPlayer::MusicFader(engine::Ref<engine::AudioSource> sourceRef,
                                        float fadeDownTime, float pauseTime, float fadeupTime) {
    NewcurrentMusicAudioSource = sourceRef;
    engine::AudioSource* source = sourceRef.Get();
    if (!musicOn() || source == nullptr) co_return;
    engine::AudioSource* old = currentMusicAudioSource.Get();
    // Read before the old volume is reset below; it is the level the first stage starts from.
    float start = old ? old->volume : 0;
    // The level to fade up to is set only by a fade-up-only switch; before the first one it
    // would be 0 and the new music would fade up to silence, so the music's own level is used.
    if (currentMusicMaxVolume <= 0) currentMusicMaxVolume = BaseVolume(source);
    // Set before the first suspension, so requests arriving during the silence already take the
    // immediate path.
    isFading = true;
    if (old) {
        old->Stop();
        old->volume = currentMusicMaxVolume;
    }
    currentMusicAudioSource = sourceRef;
    // Fade-down stage: the old music has stopped and the new one is not playing, so this is a
    // silence of fadeDownTime.
    for (float f = 0; f < 1;) {
        if (engine::AudioSource* s = sourceRef.Get()) s->volume = SmoothStep(start, 0, f);
        // The lower bound avoids a division by zero. At 0.02 s per frame a fadeDownTime of 0.5
        // adds 0.04 each frame, about 25 frames; a time of 0 ends the stage after one such frame.
        f += engine::Time::deltaTime() / std::max(fadeDownTime, 1e-4f);
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(pauseTime);
    if (engine::AudioSource* s = sourceRef.Get()) {
        s->volume = 0;
        s->Stop();
        s->Play();
    }
    // The pause is waited a second time, now with the music running at volume 0. Times of 0.5, 0.2
    // and 1 thus take about 0.5 + 0.2 + 0.2 + 1 = 1.9 s.
    co_await engine::WaitForSeconds(pauseTime);
    for (float f = 0;;) {
        f += engine::Time::deltaTime() / std::max(fadeupTime, 1e-4f);
        engine::AudioSource* s = sourceRef.Get();
        if (f >= 1) {
            if (s) s->volume = currentMusicMaxVolume;
            // Cleared even if the source has gone meanwhile; otherwise later requests could never
            // fade again.
            isFading = false;
            break;
        }
        if (s) s->volume = SmoothStep(0, currentMusicMaxVolume, f);
        co_await engine::NextFrame();
    }
}

engine::Routine AudioPlayer::MusicFader(engine::Ref<engine::AudioSource> sourceRef,
                                        float fadeupTime) {
    NewcurrentMusicAudioSource = sourceRef;
    co_await engine::NextFrame();
    if (!musicOn()) co_return;
    if (engine::AudioSource* old = currentMusicAudioSource.Get()) {
        old->Stop();
        // Uses the level of the music being replaced, so it must come before currentMusicMaxVolume
        // is set for the new one.
        old->volume = currentMusicMaxVolume;
    }
    currentMusicAudioSource = sourceRef;
    engine::AudioSource* source = sourceRef.Get();
    // A name that matches nothing: the old music has stopped and none plays.
    if (source == nullptr) co_return;
    // Taken from the stored creation volume, because an earlier fade may have left source->volume
    // at 0 or partway.
    currentMusicMaxVolume = BaseVolume(source);
    source->volume = 0;
    source->Play();
    isFading = true;
    for (float f = 0; f < 1;) {
        f += engine::Time::deltaTime() / std::max(fadeupTime, 1e-4f);
        // The reference is resolved again after each suspension, since the source may vanish
        // between frames. This fade is linear, and the clamp catches the last step, where f may
        // pass 1.
        if (engine::AudioSource* s = sourceRef.Get())
            s->volume = std::clamp(f, 0.0f, 1.0f) * currentMusicMaxVolume;
        co_await engine::NextFrame();
    }
    if (engine::AudioSource* s = sourceRef.Get()) s->volume = currentMusicMaxVolume;
    isFading = false;
}

void AudioPlayer::StopCurrentMusic() {
    // The stopped source remains the current music, so a later PlayMusicNow for it starts it
    // again.
    if (engine::AudioSource* s = currentMusicAudioSource.Get()) s->Stop();
}

void AudioPlayer::PlayMusicCur() {
    engine::AudioSource* s = NewcurrentMusicAudioSource.Get();
    if (s == nullptr) return;
    // Makes the started music current so that StopCurrentMusic reaches it. The previous music is
    // not stopped here; a caller that wants it silent stops it first.
    currentMusicAudioSource = NewcurrentMusicAudioSource;
    s->Play();
}

void AudioPlayer::StopNewCurrentMusic() {
    // The music asked for last can differ from the current one, for example when it was requested
    // while music was off.
    if (engine::AudioSource* s = NewcurrentMusicAudioSource.Get()) s->Stop();
}
