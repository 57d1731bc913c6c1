// Small audio components that scenes and templates carry.
//
// Live sound triggers: UITapSound (a sound when its control is clicked), UIActiveSound (one of
// several sounds when its panel shows) and AnimationSoundPlayer (sounds at keyframes of an
// animation). The first two play through the menu player, the third through the in-run player.
//
// The sound manager with its voice pool and its music and jingle loops: the scene gives it its
// loops as children; the game's moments cue them (`Cue`: select the loop, then play or stop it):
// the menu and the run switch the music loops, a revive and a run start play their jingles, the
// jet pack and the magnet their loops (their kinds live with the power-ups and are made known
// here by `KnowLoop`). Nothing plays through the voice pool yet (PlayAudioClip has no caller).
#pragma once

#include <string>
#include <vector>

#include "core/AudioClips.h"
#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"

// The shared clip record of the sound manager's callers and of track objects that play a clip.
struct AudioClipInfo {
    std::string Clip;
    float minPitch = 0.8f, maxPitch = 1.1f;
    float minVolume = 0.5f, maxVolume = 0.7f;
    AudioRolloffMode Rollof = AudioRolloffMode::Linear;

    static void Reflect(engine::FieldList<AudioClipInfo>& f);
};

struct KeyFrameBase {
    std::string clip;  // the animation clip's name
    int KeyFrame = 0;  // frame number within that clip
    bool state = false;

    static void Reflect(engine::FieldList<KeyFrameBase>& f);
};

#define AUDIO_KEY_FRAME_TYPE(X) X(oneShot, 0) X(Recycles, 1) X(loopStop, 2)
ENGINE_ENUM(AudioKeyFrameType, AUDIO_KEY_FRAME_TYPE)

struct KeyFrameAudio : KeyFrameBase {
    using ExtraKeyframeCall = std::function<void(const KeyFrameAudio&)>;
    AudioKeyFrameType audioKeyFrameType = AudioKeyFrameType::oneShot;
    std::string audio;                     // sound clip name of the in-run player
    engine::Ref<engine::Transform> point;  // where a positioned sound plays
    ExtraKeyframeCall Callback;            // set by no code in the game

    static void Reflect(engine::FieldList<KeyFrameAudio>& f);
};

// Plays in-run sounds at keyframes of an animation; registers once per object name per process.
class AnimationSoundPlayer : public engine::Component, public engine::AnimationEventReceiver {
public:
    void Start() override;
    bool OnAnimationEvent(const engine::AnimationEvent& event) override;
    virtual void PlayKeyframeAnimation(int soundIndex);

    static void Reflect(engine::FieldList<AnimationSoundPlayer>& f);

    engine::Ref<engine::Animation> targetAnimation;
    std::vector<KeyFrameAudio> AudioClips;
    std::vector<KeyFrameAudio> AudioClipsInitialized;  // in event-index order
    int nextAudioClipIndex = 0;
    static std::vector<std::string> nodesInitialized;  // object names, for the whole process
};

// Plays a menu sound when its control is clicked.
class UITapSound : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& eventData) override;
    static void Reflect(engine::FieldList<UITapSound>& f);
    std::string tapSoundName;
};

// Plays one of several menu sounds when its panel shows.
class UIActiveSound : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(engine::FieldList<UIActiveSound>& f);

    float delayTime = -1;  // seconds of game time; 0 or less: at once
    std::vector<std::string> activeSoundNames;
    int randSoundIdx = -1;  // index of the sound it started; -1 for none

private:
    void PlayRandom();
};

// ---- sound loops ----

class SoundLoop {
public:
    virtual ~SoundLoop() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
};

#define LOOP_TYPE_MEMBERS(X) \
    X(flypack, 0)            \
    X(magnet, 1)             \
    X(revive, 2)             \
    X(unlock, 3) X(start, 4) X(chestopen, 5) X(chestshow, 6) X(ingame, 7) X(topmenu, 8) X(none, 9)
ENGINE_ENUM(LoopType, LOOP_TYPE_MEMBERS)

// The in-game music loop: ducks under jingles and muffles in the menu. It follows the music
// switch (the settings' and the pause popup's music toggle): while the switch is off the loop
// plays silent; the switch is looked at every frame, so any toggle of it is heard at once.
class IngameLoop : public engine::Component, public SoundLoop {
public:
    void Awake() override;
    void Update() override;
    void Play() override;
    void Stop() override;
    void ChangeAudioClip(const std::string& clip);
    void setNextClip();
    void ResetAudioClip();
    engine::Routine MusicFader(float fadeupTime, float pauseTime);
    engine::Routine MusicFader(float fadeupTime);

    static void Reflect(engine::FieldList<IngameLoop>& f);

    engine::Ref<engine::AudioSource> backgroundMusic;
    std::string bgclip;
    float menuMusicVolume = 0.3f;
    float ingameMusicVolume = 0.3f;
    float fadeDownTime = 0.5f;  // seconds
    bool hasPlayedIntro = false;
    bool infading = false;
    std::string nextClip;
    float musicVolume = 0;
    bool effectsBypassed = true;  // the low-pass filter of the menu's muffled sound
    bool musicSwitchOn = true;    // the music switch as last applied to the source

private:
    static bool MusicSwitchOn();
    void Apply();
};

class TopMenuLoop : public engine::Component, public SoundLoop {
public:
    void Play() override;
    void Stop() override;
    static void Reflect(engine::FieldList<TopMenuLoop>& f);
    std::string topmenuLoop;
};

// A jingle: its own source, ducking the in-game loop while it plays.
class JingleLoop : public engine::Component, public SoundLoop {
public:
    void Awake() override;
    void Play() override;
    void Stop() override;

    std::string clip;
    float volume = 1;
    float pauseTime = 3;
    float fadeUpTime = 4;
    engine::Ref<engine::AudioSource> source;
};

class ReviveLoop : public JingleLoop {
public:
    ReviveLoop() { pauseTime = 1, fadeUpTime = 2; }
    static void Reflect(engine::FieldList<ReviveLoop>& f);
};
class StartSound : public JingleLoop {
public:
    StartSound() { pauseTime = 1, fadeUpTime = 2; }
    static void Reflect(engine::FieldList<StartSound>& f);
};
class UnlockSound : public JingleLoop {
public:
    static void Reflect(engine::FieldList<UnlockSound>& f);
};
class ChestOpenSound : public JingleLoop {
public:
    static void Reflect(engine::FieldList<ChestOpenSound>& f);
};
class ChestShowSound : public JingleLoop {
public:
    static void Reflect(engine::FieldList<ChestShowSound>& f);
};

class SoundManager;

// One voice of the sound manager's pool.
class SoundInfo {
public:
    SoundInfo(SoundManager* manager, engine::GameObject* go);
    const std::string& name() const { return _name; }
    engine::Routine Play(AudioRolloffMode rolloff, float minVolume, float maxVolume, float minPitch,
                         float maxPitch, engine::Vector3 position);
    engine::Routine Play(const std::string& audioClip, AudioRolloffMode rolloff, float minVolume,
                         float maxVolume, float minPitch, float maxPitch, engine::Vector3 position);
    void DestroySelf();

    SoundManager* _manager;
    std::string _name = "empty";
    engine::Ref<engine::AudioSource> audioSource;
    bool available = true;
    bool destroyAfterPlay = false;
    engine::Ref<engine::GameObject> gameObject;
};

class SoundManager : public engine::Component {
public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

    static SoundManager* Instance() { return instance_.Get(); }
    // Makes a loop kind of a library above this one known: the first child component that
    // `cast` accepts becomes that kind's loop at creation.
    using LoopCast = SoundLoop* (*)(engine::Component*);
    static void KnowLoop(LoopType loop, LoopCast cast);
    // Selects that loop and plays it (or stops it) through the manager, when there is one.
    static void Cue(LoopType loop, bool stop = false);
    SoundLoop* loop(LoopType type) const {
        return type == LoopType::none ? nullptr : loops[static_cast<int>(type)];
    }
    void SetLoopState(LoopType loop);
    void BackgroundSoundChange(bool stop = false);
    SoundInfo* PlayAudioClip(const AudioClipInfo& audioClip);
    SoundInfo* PlayAudioClip(const std::string& audioClip, AudioRolloffMode rolloff,
                             float minVolume, float maxVolume, float minPitch, float maxPitch,
                             engine::Vector3 position);
    void removeSound(SoundInfo* s);

    static void Reflect(engine::FieldList<SoundManager>& f);

    int initialCapacity = 5;
    int maxCapacity = 50;  // not read (deliberate)
    std::vector<std::shared_ptr<SoundInfo>> _soundList;
    std::shared_ptr<SoundInfo> _bgSound;  // assigned by nothing in the game
    bool bgSoundPaused = false;
    float bgSoundPauseTime = 0;
    SoundLoop* currentSound = nullptr;
    SoundLoop* loops[9] = {};  // by LoopType, found among the children at creation

private:
    static engine::Ref<SoundManager> instance_;
};
