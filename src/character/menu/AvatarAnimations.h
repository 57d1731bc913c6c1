// The avatar of a figure standing over the menus: `AvatarAnimations` keeps it alive with idle
// clips and breaths in turn (or popup and unlock idles back to back), plays a one-off choose or
// upgrade clip, the game-over entry clip and its loop, plays each clip's voice and shows the
// outfit's props per clip. Its data (clip lists, breath, voices) are the figure's own settings;
// the menu stage's idle loop reads its outfit idles and voices from it. `AvatarEyeAnimation`
// shows the closed-eyes part for a moment at random intervals.
//
// Clips are named clips of `Target` (the figure carries every clip it plays); a name `Target`
// lacks counts as a missing clip.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"

class AvatarEyeAnimation : public engine::Component {
public:
    void Update() override;
    void StartAnimatingEyes();
    void StopAnimatingEyes();
    void UpdateEyeBlinking();

    static void Reflect(engine::FieldList<AvatarEyeAnimation>& f);

    bool animating = false;
    engine::Ref<engine::GameObject> closedEyes;
    std::string closedEyesPath = "Body/Head/EyesClosed";  // found below this object when unset
    float blinkTime = 0.1f;
    float blinkWaitTimeMax = 5.7f;
    float blinkWaitTimeMin = 0.6f;
    float waitForBlinkEndTime = 0;
    float blinkEndTime = 0;

    // The clock (game seconds since start) and the draw in [min, max]; tests set their own.
    std::function<float()> clock;
    std::function<float(float, float)> random;

private:
    engine::GameObject* ClosedEyes();
    float Now() const;
    float Draw(float min, float max) const;
    bool loggedRange_ = false;
};

class AvatarAnimations : public engine::Component {
public:
    void Awake() override;
    // Starts the mask-ear layer; on the character screen at start-up the breath fades in.
    void OnEnable() override;
    void Update() override;

    void StartIdleAnimations(bool IsShowTimeNow, bool speedZero);
    void StartIdlePopupAnimations();
    void StartUnlockAnimations();
    void StartCharacterScreenBreathAnimation(bool speedZero);
    void StartGameOverAnimations();
    void StartChooseCharAnimation();
    void StartUpgradeCharAnimation();
    void StopIdleAnimations();
    // The follow-ups of the choose and upgrade clips: once the clip has played (its length
    // / 1.5 s) the idles start again, unless the avatar stands far down the stage (z 40 and
    // beyond). A new start replaces a follow-up still waiting.
    void CheckNextAnimation();
    void CheckNextUpgradeAnimation();
    // Hides the clown balls, the iron-man hands and the New-Year props of `charM`; with
    // `HaveAnimation` the breath follows.
    void ResetSpecailAnimationAndEffect(engine::Transform* charM, bool HaveAnimation);

    void PlayIdleSound(std::string_view animationName);
    // The voice of a clip from `AudioListener` (played; "" when none matches).
    std::string GetAudioClipByAni(std::string_view animationName);
    void PlayChooseSound();

    void CheckSpaceManAnimation(std::string_view animationName);
    // The New-Year props and their bursts: the character screens show the bursts named
    // "<prop>_effect", the menu stage those named "<prop>_effect_main" (kStageBursts).
    void CheckNewYearAnimation(std::string_view animationName,
                               std::string_view burstSuffix = kScreenBursts);
    static constexpr std::string_view kScreenBursts = "_effect";
    static constexpr std::string_view kStageBursts = "_effect_main";
    void CheckKittriMirrorAnimation(std::string_view animationName);
    void CheckIronManAnimation(std::string_view animationName);
    void CheckClownAnimation(std::string_view animationName);
    void StopNewYearPropIdleCor() { newYearPropIdle1Cor = newYearPropIdle2Cor = -1; }
    // The ends of the New-Year props' timers: each hides its prop once its clip has played.
    void SetNewYearProp_idle1() { Show("NewYearidle1", false); }
    void SetNewYearProp_idle2() { Show("NewYearidle2", false); }

    // The mask-ear layer of the lead cat: the mask's ear clip ("" until set up) plays on its own
    // layer over every other clip, moving only the ears, while the chicken outfit is shown.
    // StarEarAni sets it up and (re)starts the loop when the figure named "Tabbo" is shown and
    // has both ears; the loop plays the ears only while the shown outfit's body is
    // "Body_chicken" (kEarBody), else leaves them still.
    void StarEarAni();
    void InitAnimationEar();
    void Before();
    void After();
    engine::Routine Begain();
    static constexpr std::string_view kEarBody = "Body_chicken";
    static constexpr int kEarLayer = 4;
    // The ear parts and the mask (whose default clip is the ear clip), found by name under
    // `curCharModelNow`; null when the figure has none.
    engine::Transform* MaskEarL() const { return Prop("maskEar_L"); }
    engine::Transform* MaskEarR() const { return Prop("maskEar_R"); }
    engine::Animation* MaskEarTabbi() const;
    bool EarLoopRunning() const { return earRoutine_.IsRunning(); }

    bool IsNotNull(std::string_view clip);
    bool RoutineRunning() const { return routine_.stage != Stage::None; }

    static void Reflect(engine::FieldList<AvatarAnimations>& f);

    engine::Ref<engine::Animation> Target;  // none: the animation on this object
    bool PlayIdleAnimations = false;
    bool PlayGameOveLoopAnimations = false;
    std::string Breath;
    std::string ChooseCharAnimation;
    std::string startClip;
    std::vector<std::string> Idles;
    std::vector<std::string> IdlesPopup;
    std::vector<std::string> UnlockPopup;
    std::vector<std::string> randomClipStartGame;  // the figure's idles on the menu stage
    // Idles only one outfit has on the menu stage (the outfit's props show in them).
    struct OutfitClips {
        int outfit = 0;
        std::vector<std::string> clips;
        static void Reflect(engine::FieldList<OutfitClips>& f);
    };
    std::vector<OutfitClips> outfitClipStartGame;
    // The stage idles of an outfit: its own first, then the figure's.
    std::vector<std::string> StageIdlesOf(int outfit) const;
    std::vector<std::string> GameOverClip;         // 0: entered once; 1 and up: the loop
    std::string upgradeClip;
    bool Paused = false;
    float nextTime = 0;
    bool usePopupIdles = false;
    bool useStartClip = false;
    bool useUnlockIdles = false;
    bool useGameOverAni = false;
    bool useBreath = false;
    bool useChoose = false;
    bool useUpgrade = false;
    engine::Ref<AvatarEyeAnimation> eyeAnimation;
    engine::Ref<engine::Transform> curCharModelNow;  // where the props are; none: no props
    bool IsShowTime = false;
    std::string ChooseCharAudio;
    std::vector<std::string> AudioListener;  // the clips' voices
    // Seconds left of the New-Year props' hide timers (-1: none pending).
    float newYearPropIdle1Cor = -1;
    float newYearPropIdle2Cor = -1;
    std::string maskEar_anim;  // the ear clip's name, "" until the layer is set up
    bool NeverStop = true;     // keeps the ear loop running

    // Each clip the avatar starts (tests listen).
    static inline engine::Event<AvatarAnimations&, std::string_view> OnClipStarted;

private:
    enum class Stage { None, Start, GameOverEntry, GameOverLoop, GameOverYield, Idle, Breath, Rest };
    struct Routine {
        Stage stage = Stage::None;
        bool speedZero = false;
    };
    void Begin(bool speedZero);
    void Step();
    bool Waiting();
    void IdlePick();
    void GameOverPass();
    void StartEyes();
    void RegisterAll(const std::vector<std::string>& names);
    void StartFollowUp(const std::string& clip);
    bool Fade(std::string_view clip, float speed);
    void PropClip(engine::GameObject* prop, std::string_view clip, float speed);
    engine::Transform* Prop(std::string_view name) const;
    void Show(std::string_view name, bool shown);
    // Shows an effect and starts its particles afresh.
    void Burst(std::string_view name);
    void LogOnce(const std::string& line);

    // The name of the shown outfit's body ("Body" when the figure has no outfits).
    std::string ShownBody() const;

    Routine routine_;
    engine::RoutineHandle earRoutine_;
    float followUp_ = -1;  // seconds until the choose/upgrade clip hands back to the idles
    std::set<std::string> logged_;
};
