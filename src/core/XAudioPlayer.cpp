/*
 * Plays sounds and music through audio sources built in Awake from the configured sets. A clip's
 * position in its set list is its id, shared by the names, sets and sources, so these lists must
 * keep the same order and length. Calls by name look up the id and pass it to the overload that
 * takes an id, where -1 or an emptied slot generally means that nothing happens. Sounds go into a
 * short history used for stopping them, while music has one current id that survives pausing and
 * switching music off.
 */
#include "core/XAudioPlayer.h"

#include <algorithm>
#include <set>

#include "core/CoreServices.h"
#include "core/DebugOverlays.h"
#include "core/GlobalInit.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/World.h"

engine::Ref<XAudioPlayer> XAudioPlayer::instance_;
std::vector<std::string> XAudioPlayer::soundNames;
std::vector<std::string> XAudioPlayer::musicNames;

void XAudioPlayer::AudioSet::Reflect(engine::FieldList<AudioSet>& f) {
    f("clip", &AudioSet::clip)("volume", &AudioSet::volume)("pitch", &AudioSet::pitch)(
        "loop", &AudioSet::loop)("mode", &AudioSet::mode);
}

void XAudioPlayer::Reflect(engine::FieldList<XAudioPlayer>& f) {
    f("sounds", &XAudioPlayer::sounds)("musics", &XAudioPlayer::musics);
}

XAudioPlayer& XAudioPlayer::Instance() {
    // The cached reference is tried first, then a search of the world, and only then is a player
    // created. A created player is not cached here; its Awake does that.
    if (XAudioPlayer* p = instance_.Get()) return *p;
    if (engine::World* world = engine::World::CurrentOrNull()) {
        if (auto* found = world->FindObjectOfType<XAudioPlayer>()) {
            instance_ = engine::Ref<XAudioPlayer>(found);
            return *found;
        }
    }
    engine::GameObject* go = engine::GameObject::Create("XAudioPlayer");
    return *go->AddComponent<XAudioPlayer>();
}

bool XAudioPlayer::SoundOn() {
    // With no hook installed, sound counts as on.
    return CoreServices::soundOn ? CoreServices::soundOn() : true;
}

bool XAudioPlayer::MusicOn() {
    return CoreServices::musicOn ? CoreServices::musicOn() : true;
}

void XAudioPlayer::Awake() {
    instance_ = engine::Ref<XAudioPlayer>(this);
    // The player's own debug lines stay out of the log unless the developer asks for them.
    EditorValueCtl::showDebug_XAudioPlayer = engine::Settings::GetBool("menuAudioDebug", false);
    // The children are collected first, so the child list is not walked while its objects are
    // being destroyed.
    std::vector<engine::Transform*> old;
    for (engine::Transform* child : transform().children())
        if (child->gameObject().name().starts_with("Sound") ||
            child->gameObject().name().starts_with("Music"))
            old.push_back(child);
    for (engine::Transform* child : old)
        engine::Destroy(&child->gameObject());
    // Sources and names are emptied before rebuilding; otherwise a second Awake would append to
    // them and ids would no longer match the sets.
    soundSrcs.clear();
    musicSrcs.clear();
    Build("Sound", sounds, soundSrcs);
    Build("Music", musics, musicSrcs);
    soundNames.clear();
    musicNames.clear();
    for (const AudioSet& s : sounds)
        soundNames.push_back(s.clip);
    for (const AudioSet& m : musics)
        musicNames.push_back(m.clip);
}

void XAudioPlayer::Build(std::string_view childName, std::vector<AudioSet>& sets,
                         std::vector<engine::Ref<engine::AudioSource>>& out) {
    engine::GameObject* group = engine::GameObject::Create(childName, &transform());
    for (const AudioSet& set : sets) {
        if (set.clip.empty()) {
            // An unnamed clip still takes a slot, so later ids do not shift: with clips "a", ""
            // and "b", "b" keeps id 2.
            out.emplace_back();
            continue;
        }
        AudioClips::Known(set.clip, "XAudioPlayer");
        engine::GameObject* go = engine::GameObject::Create(set.clip, &group->transform());
        auto* source = go->AddComponent<engine::AudioSource>();
        source->clip = set.clip;
        source->volume = set.volume;
        source->pitch = set.pitch;
        source->loop = set.loop;
        out.emplace_back(source);
    }
}

int XAudioPlayer::IndexOf(const std::vector<std::string>& names, std::string_view name) {
    // Of two equal names, the first is found. The -1 for an unknown name may go straight to
    // SoundAt or MusicAt, which answer it with nullptr.
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

engine::AudioSource* XAudioPlayer::SoundAt(int id) const {
    // Callers get nullptr both for an id out of range and for a slot whose source is gone, so one
    // check covers both.
    if (id < 0 || id >= static_cast<int>(soundSrcs.size())) return nullptr;
    return soundSrcs[static_cast<size_t>(id)].Get();
}

engine::AudioSource* XAudioPlayer::MusicAt(int id) const {
    if (id < 0 || id >= static_cast<int>(musicSrcs.size())) return nullptr;
    return musicSrcs[static_cast<size_t>(id)].Get();
}

// ---- sounds ----

void XAudioPlayer::playSound(std::string_view soundName, float pitch) {
    if (!SoundOn()) return;
    // The line is only put together when the debug log is on: a sound plays in a run's frame.
    if (GlobalInit::showDebugUnEditor) {
        static thread_local std::string line;  // its room kept from one sound to the next
        line.assign("XAudioPlayer:").append(soundName);
        if (EditorValueCtl::ShowDebug_xAudioPlayer(line)) GlobalInit::Log(line);
    }
    int id = IndexOf(soundNames, soundName);
    if (id < 0) {
        // Remembers the names already reported, so a missing sound requested again and again is
        // logged once. The -1 then goes on to the overload below, which ignores it.
        static std::set<std::string, std::less<>> reported;
        if (reported.emplace(soundName).second)
            GlobalInit::LogError("XAudioPlayer: no sound named \"" + std::string(soundName) + "\"");
    }
    playSound(id, pitch);
}

void XAudioPlayer::playSound(int soundId, float pitch) {
    if (soundId < 0 || !SoundOn()) return;
    engine::AudioSource* source = SoundAt(soundId);
    if (source == nullptr) return;
    // The oldest entry makes room for the new one. An id can appear several times, and a looping
    // sound that is merely left running is recorded too.
    if (static_cast<int>(lastPlayedSounds.size()) >= MaxLastSoundCount)
        lastPlayedSounds.erase(lastPlayedSounds.begin());
    lastPlayedSounds.push_back(soundId);
    if (source->isPlaying()) {
        if (source->loop) return;  // a looping sound keeps playing as it is
        source->pitch = pitch;     // only a restarted sound takes the pitch (deliberate)
        source->Stop();
    }
    // A source that was idle starts with the pitch it already had.
    source->Play();
}

void XAudioPlayer::playSource(engine::AudioSource* sound, float volume) {
    if (sound == nullptr || !SoundOn()) return;
    float base = CoreServices::soundVolume ? CoreServices::soundVolume() : 1.0f;
    // A volume of 0 or less means the base volume, not silence: with a base of 0.8, 0.5 gives 0.4
    // and 0 gives 0.8.
    sound->volume = volume > 0 ? base * volume : base;
    sound->Play();
}

void XAudioPlayer::stopSound(std::string_view soundName) {
    int id = IndexOf(soundNames, soundName);
    if (id >= 0) stopSound(id);
}

void XAudioPlayer::stopSound(int soundId) {
    if (engine::AudioSource* s = SoundAt(soundId)) s->Stop();
}

void XAudioPlayer::stopLastSounds() {
    // Stops from newest to oldest, then forgets them all, so a second call finds nothing to stop.
    for (auto it = lastPlayedSounds.rbegin(); it != lastPlayedSounds.rend(); ++it)
        stopSound(*it);
    lastPlayedSounds.clear();
}

void XAudioPlayer::stopLastestSound() {
    if (lastPlayedSounds.empty()) return;
    // Takes one entry off the history, so calling again stops the sound played before it.
    stopSound(lastPlayedSounds.back());
    lastPlayedSounds.pop_back();
}

bool XAudioPlayer::isSoundPlaying(std::string_view soundName) {
    return isSoundPlaying(IndexOf(soundNames, soundName));
}

bool XAudioPlayer::isSoundPlaying(int soundId) {
    engine::AudioSource* s = SoundAt(soundId);
    return s && s->isPlaying();
}

float XAudioPlayer::getSoundSourceLength(std::string_view soundName) {
    return getSoundSourceLength(IndexOf(soundNames, soundName));
}

float XAudioPlayer::getSoundSourceLength(int soundId) {
    engine::AudioSource* s = SoundAt(soundId);
    // -1 tells a missing source apart from a real length.
    return s ? AudioClips::Length(s->clip) : -1.0f;
}

void XAudioPlayer::setSoundVolume(float volume) {
    // Scales the configured volume, not the current one, so repeated calls do not build up: a set
    // at 0.5 with a factor of 0.5 is 0.25 every time.
    for (size_t i = 0; i < soundSrcs.size() && i < sounds.size(); ++i)
        if (engine::AudioSource* s = soundSrcs[i].Get()) s->volume = sounds[i].volume * volume;
    // Created sounds have no configured set, so they take the value itself in place of the volume
    // they were created with.
    for (const auto& ref : createdSounds)
        if (engine::AudioSource* s = ref.Get()) s->volume = volume;
}

void XAudioPlayer::setSoundPitch(float pitch) {
    // As with the volume, the factor applies to the configured pitch.
    for (size_t i = 0; i < soundSrcs.size() && i < sounds.size(); ++i)
        if (engine::AudioSource* s = soundSrcs[i].Get()) s->pitch = sounds[i].pitch * pitch;
    for (const auto& ref : createdSounds)
        if (engine::AudioSource* s = ref.Get()) s->pitch = pitch;
}

void XAudioPlayer::setSoundSourceVolume(std::string_view soundName, float volume) {
    setSoundSourceVolume(IndexOf(soundNames, soundName), volume);
}

void XAudioPlayer::setSoundSourceVolume(int soundId, float volume) {
    // Sets the value directly, without the configured volume; the next setSoundVolume replaces it.
    if (engine::AudioSource* s = SoundAt(soundId)) s->volume = volume;
}

void XAudioPlayer::setSoundPitch(std::string_view soundName, float pitch) {
    setSoundPitch(IndexOf(soundNames, soundName), pitch);
}

void XAudioPlayer::setSoundPitch(int soundId, float pitch) {
    if (engine::AudioSource* s = SoundAt(soundId)) s->pitch = pitch;
}

void XAudioPlayer::destroySound(std::string_view soundName) {
    destroySound(IndexOf(soundNames, soundName));
}

void XAudioPlayer::destroySound(int soundId) {
    engine::AudioSource* s = SoundAt(soundId);
    if (s == nullptr) return;
    s->Stop();
    // The slot is emptied rather than erased, so later ids stay valid. The name also stays in
    // soundNames, so playing this sound by name still finds its id and then quietly does nothing.
    // The blank clip makes a later Build leave the slot empty.
    soundSrcs[static_cast<size_t>(soundId)].Reset();
    if (static_cast<size_t>(soundId) < sounds.size())
        sounds[static_cast<size_t>(soundId)].clip = "";
    engine::Destroy(&s->gameObject());
}

engine::AudioSource* XAudioPlayer::createSoundSource(engine::Transform* parent,
                                                     float /*minDistance*/, float volume,
                                                     std::string_view soundClip, bool loop,
                                                     bool playNow) {
    // The new source gets no id and is not in the name list. Only setSoundVolume and setSoundPitch
    // reach it through createdSounds; other control is through the returned pointer.
    engine::GameObject* go = engine::GameObject::Create(soundClip, parent);
    auto* source = go->AddComponent<engine::AudioSource>();
    float base = CoreServices::soundVolume ? CoreServices::soundVolume() : 1.0f;
    source->clip = std::string(soundClip);
    // Here a volume of 0 does give silence, unlike in playSource.
    source->volume = base * volume;
    source->loop = loop;
    source->pitch = 1;
    source->spatialBlend = 1;
    AudioClips::Known(soundClip, "XAudioPlayer");
    // With sound off the source is still created and returned, only not started.
    if (playNow && SoundOn()) source->Play();
    createdSounds.emplace_back(source);
    return source;
}

void XAudioPlayer::updateSoundState(bool turnOn) {
    // Turning sound on restarts nothing; turning it off stops what is in the history.
    if (!turnOn) stopLastSounds();
}

void XAudioPlayer::updateAudioState(bool turnOn) {
    if (!turnOn) stopLastSounds();
    updateMusicState(turnOn);
}

// ---- music ----

void XAudioPlayer::playMusic(std::string_view musicName) {
    int id = IndexOf(musicNames, musicName);
    if (MusicOn()) {
        playMusic(id);
    } else if (id >= 0) {
        // With music off, a known track is remembered as current, to be started when music is
        // turned on. An unknown name leaves the earlier choice alone.
        curMusicId = id;
    }
}

void XAudioPlayer::playMusic(int musicId) {
    if (!MusicOn()) {
        if (musicId >= 0) curMusicId = musicId;
        return;
    }
    if (musicId < 0 || musicId >= static_cast<int>(musicSrcs.size())) return;
    if (engine::AudioSource* current = MusicAt(curMusicId)) {
        // Asking for the current track restarts it only if it is paused or stopped, so repeated
        // requests do not interrupt it.
        if (curMusicId == musicId) {
            if (!current->isPlaying()) current->Play();
            return;
        }
        current->Stop();
    }
    if (engine::AudioSource* next = MusicAt(musicId)) next->Play();
    // The id changes even if the new slot has no source; the old track has been stopped by then,
    // so nothing plays.
    curMusicId = musicId;
}

void XAudioPlayer::pauseMusic(int musicId) {
    if (engine::AudioSource* s = MusicAt(musicId)) s->Pause();
}

void XAudioPlayer::pauseMusic() {
    pauseMusic(curMusicId);
}

void XAudioPlayer::resumeMusic() {
    // Going through playMusic means the music setting is respected: with music off, nothing
    // starts.
    if (curMusicId >= 0) playMusic(curMusicId);
}

void XAudioPlayer::stopMusic(int musicId) {
    // The current id is kept, so resumeMusic can start this track again.
    if (engine::AudioSource* s = MusicAt(musicId)) s->Stop();
}

void XAudioPlayer::pauseMusic(std::string_view musicName) {
    pauseMusic(IndexOf(musicNames, musicName));
}

void XAudioPlayer::stopMusic(std::string_view musicName) {
    const int id = IndexOf(musicNames, musicName);
    if (id >= 0) stopMusic(id);
}

void XAudioPlayer::setMusicVolume(float volume) {
    // Works from the configured volumes, as setSoundVolume does, so repeated calls do not add up.
    for (size_t i = 0; i < musicSrcs.size() && i < musics.size(); ++i)
        if (engine::AudioSource* s = musicSrcs[i].Get()) s->volume = musics[i].volume * volume;
}

void XAudioPlayer::setMusicSourceVolume(std::string_view musicName, float volume) {
    setMusicSourceVolume(IndexOf(musicNames, musicName), volume);
}

void XAudioPlayer::setMusicSourceVolume(int musicId, float volume) {
    if (engine::AudioSource* s = MusicAt(musicId)) s->volume = volume;
}

void XAudioPlayer::destroyMusic(std::string_view musicName) {
    destroyMusic(IndexOf(musicNames, musicName));
}

void XAudioPlayer::destroyMusic(int musicId) {
    engine::AudioSource* s = MusicAt(musicId);
    if (s == nullptr) return;
    // The current music goes with its source, so nothing resumes an emptied slot.
    if (s->isPlaying()) curMusicId = -1;
    s->Stop();
    // Empties the slot in place, as destroySound does, so the ids of other tracks hold. The local
    // pointer is still needed for the Destroy call below.
    musicSrcs[static_cast<size_t>(musicId)].Reset();
    if (static_cast<size_t>(musicId) < musics.size())
        musics[static_cast<size_t>(musicId)].clip = "";
    engine::Destroy(&s->gameObject());
}

float XAudioPlayer::getCurMusicVolume() {
    engine::AudioSource* s = MusicAt(curMusicId);
    // -1 stands for no current source, which a volume of 0 could not express.
    return s ? s->volume : -1.0f;
}

void XAudioPlayer::updateMusicState(bool turnOn) {
    if (turnOn) {
        // playMusic asks MusicOn again, so the setting must already report on before this call;
        // otherwise the track is only remembered.
        playMusic(curMusicId);
    } else {
        pauseMusic(curMusicId);
    }
}

// ---- screen animation sounds ----

void XAudioPlayer::SetCharacterScreenAnimationSound(std::string_view soundname) {
    // Only stores the name and plays nothing; the matching stop method looks the sound up by it
    // later.
    lastChararcterScreenSoundName = soundname;
}
void XAudioPlayer::SetMainScreenAnimationSound(std::string_view soundname) {
    lastMainScreenSoundName = soundname;
}
void XAudioPlayer::SetDinnerScreenAnimationSound(std::string_view soundname) {
    lastDinnerScreenSoundName = soundname;
}
void XAudioPlayer::StopCharacterScreenAnimationSound() {
    // The name is kept after stopping, so a later call acts on the same sound until another name
    // is set.
    if (!lastChararcterScreenSoundName.empty()) stopSound(lastChararcterScreenSoundName);
}
void XAudioPlayer::StopMainScreenAnimationSound() {
    if (!lastMainScreenSoundName.empty()) stopSound(lastMainScreenSoundName);
}
void XAudioPlayer::StopDinnerScreenAnimationSound() {
    // An unknown name is ignored by stopSound without a log line, so the stored name need not
    // match a configured clip.
    if (!lastDinnerScreenSoundName.empty()) stopSound(lastDinnerScreenSoundName);
}
