/*
 * Drives a figure on the menu screens: which clip it plays and for how long, with the voice,
 * props, blinking eyes and mask ears that go with it. The Start methods set mode flags and call
 * Begin, which takes the first step at once, so the flags must be set before it. After that Update
 * steps a small state machine, which counts nextTime down and then picks the next clip. Sounds and
 * props are chosen by comparing the clip's name. Breath, choose and upgrade play one clip and
 * rest; a separate countdown brings choose and upgrade back to the idles.
 */
#include "character/menu/AvatarAnimations.h"

#include <algorithm>

#include "character/menu/IdleLoop.h"
#include "character/menu/MenuPointKinds.h"
#include "character/menu/MenuPoints.h"
#include "character/model/CharacterCustomization.h"
#include "core/GlobalInit.h"
#include "core/XAudioPlayer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "run/RunHooks.h"

namespace {
// Playback speed of idle and breath clips. Waiting times are divided by it to match: a clip of 6 s
// is waited on for 6 / 1.2 = 5 s.
constexpr float kIdleSpeed = 1.2f;
constexpr float kFade = 0.3f;  // the animation's default cross-fade

}  // namespace

// --------------------------------------------------------------- eyes

void AvatarEyeAnimation::Reflect(engine::FieldList<AvatarEyeAnimation>& f) {
    f("closedEyesPath", &AvatarEyeAnimation::closedEyesPath);
    f("blinkTime", &AvatarEyeAnimation::blinkTime);
    f("blinkWaitTimeMax", &AvatarEyeAnimation::blinkWaitTimeMax);
    f("blinkWaitTimeMin", &AvatarEyeAnimation::blinkWaitTimeMin);
}

// A clock set from outside replaces engine time. Both blink times are compared with this value, so
// the clock must not be swapped for one with another origin while the eyes are animating.
float AvatarEyeAnimation::Now() const {
    return clock ? clock() : static_cast<float>(engine::Time::time());
}

float AvatarEyeAnimation::Draw(float min, float max) const {
    return random ? random(min, max) : character::StageRange(min, max);
}

// The lookup result is kept in closedEyes. While nothing is found the search runs again on the
// next call, so a figure whose eyes object appears later still gets its blink.
engine::GameObject* AvatarEyeAnimation::ClosedEyes() {
    if (closedEyes.Get() == nullptr && !closedEyesPath.empty())
        if (engine::Transform* t = transform().Find(closedEyesPath)) closedEyes = &t->gameObject();
    return closedEyes.Get();
}

void AvatarEyeAnimation::StartAnimatingEyes() {
    // The first wait is taken as a clock time: the first check usually finds it past and only
    // then schedules the first blink from now.
    waitForBlinkEndTime = Draw(blinkWaitTimeMin, blinkWaitTimeMax);
    blinkEndTime = waitForBlinkEndTime + blinkTime;
    animating = true;
}

// The closed eyes are hidden here because a stop may fall in the middle of a blink, which would
// otherwise stay on the face.
void AvatarEyeAnimation::StopAnimatingEyes() {
    animating = false;
    if (engine::GameObject* eyes = ClosedEyes()) eyes->SetActive(false);
}

void AvatarEyeAnimation::Update() {
    if (!animating) {
        // Also hides closed eyes that were switched on from elsewhere while no blinking runs.
        if (engine::GameObject* eyes = ClosedEyes(); eyes != nullptr && eyes->activeSelf())
            eyes->SetActive(false);
        return;
    }
    UpdateEyeBlinking();
}

// Two clock times split a cycle: before waitForBlinkEndTime nothing changes, from there to
// blinkEndTime the closed eyes show, and after it they are hidden and a new cycle is drawn. With a
// draw of 3 at time 100 and a blinkTime of 0.2, the eyes are closed from 103 to 103.2. A frame
// that jumps past both times skips that blink.
void AvatarEyeAnimation::UpdateEyeBlinking() {
    engine::GameObject* eyes = ClosedEyes();
    if (eyes == nullptr) return;
    // Equal limits are allowed and give a constant wait. A reversed range stops blinking
    // altogether, and the flag keeps the message from repeating every frame.
    if (blinkWaitTimeMax < blinkWaitTimeMin) {
        if (!loggedRange_)
            engine::Debug::Log("AvatarEyeAnimation: You need to make blinkWaitTimeMax larger "
                               "then or equal blinkWaitTimeMin");
        loggedRange_ = true;
        return;
    }
    const float now = Now();
    if (now < waitForBlinkEndTime) return;
    if (now < blinkEndTime) {
        if (!eyes->activeSelf()) eyes->SetActive(true);
        return;
    }
    eyes->SetActive(false);
    waitForBlinkEndTime = now + Draw(blinkWaitTimeMin, blinkWaitTimeMax);
    blinkEndTime = waitForBlinkEndTime + blinkTime;
}

// --------------------------------------------------------------- avatar

void AvatarAnimations::Reflect(engine::FieldList<AvatarAnimations>& f) {
    f("PlayIdleAnimations", &AvatarAnimations::PlayIdleAnimations);
    f("Breath", &AvatarAnimations::Breath);
    f("ChooseCharAnimation", &AvatarAnimations::ChooseCharAnimation);
    f("startClip", &AvatarAnimations::startClip);
    f("Idles", &AvatarAnimations::Idles);
    f("IdlesPopup", &AvatarAnimations::IdlesPopup);
    f("UnlockPopup", &AvatarAnimations::UnlockPopup);
    f("randomClipStartGame", &AvatarAnimations::randomClipStartGame);
    f("outfitClipStartGame", &AvatarAnimations::outfitClipStartGame);
    f("GameOverClip", &AvatarAnimations::GameOverClip);
    f("upgradeClip", &AvatarAnimations::upgradeClip);
    f("usePopupIdles", &AvatarAnimations::usePopupIdles);
    f("useUnlockIdles", &AvatarAnimations::useUnlockIdles);
    f("ChooseCharAudio", &AvatarAnimations::ChooseCharAudio);
    f("AudioListener", &AvatarAnimations::AudioListener);
}

void AvatarAnimations::OutfitClips::Reflect(engine::FieldList<OutfitClips>& f) {
    f("outfit", &OutfitClips::outfit)("clips", &OutfitClips::clips);
}

// Clips of the given outfit come first, then the ones shared by all outfits. An outfit with no
// entry gets just the shared ones, and a name in both lists appears twice, which doubles its
// chance in an even draw.
std::vector<std::string> AvatarAnimations::StageIdlesOf(int outfit) const {
    std::vector<std::string> out;
    for (const OutfitClips& o : outfitClipStartGame)
        if (o.outfit == outfit) out.insert(out.end(), o.clips.begin(), o.clips.end());
    out.insert(out.end(), randomClipStartGame.begin(), randomClipStartGame.end());
    return out;
}

void AvatarAnimations::LogOnce(const std::string& line) {
    // insert reports whether the text was new, so repeats are dropped by their full wording: the
    // same problem with another clip name is logged again.
    if (logged_.insert(line).second) engine::Debug::LogWarning(line);
}

void AvatarAnimations::Awake() {
    eyeAnimation = GetComponent<AvatarEyeAnimation>();
    if (Target.Get() == nullptr) Target = GetComponent<engine::Animation>();
    if (curCharModelNow.Get() == nullptr) curCharModelNow = &transform();
    if (Target.Get() == nullptr) {
        engine::Debug::LogError("AvatarAnimations: No animation component for avatar animations");
        return;
    }
    // The mode flags are read here before a Start method overwrites them. Popup wins if both flags
    // are set. The chosen method takes its first step at once, so the first clip already begins
    // during Awake.
    if (!PlayIdleAnimations) return;
    if (usePopupIdles) StartIdlePopupAnimations();
    else if (useUnlockIdles) StartUnlockAnimations();
    else StartIdleAnimations(false, false);
}

void AvatarAnimations::OnEnable() {
    StarEarAni();
    GlobalInit* init = GlobalInit::Instance();
    if (init == nullptr || !init->startGame) return;
    if (!RunHooks::topScreenName || RunHooks::topScreenName() != "CharacterScreen") return;
    // This fade bypasses the state machine: neither routine_ nor nextTime changes, so a sequence
    // in progress keeps its own timing.
    if (IsNotNull(Breath)) Fade(Breath, kIdleSpeed);
}

// --------------------------------------------------------------- mask ears

engine::Animation* AvatarAnimations::MaskEarTabbi() const {
    engine::Transform* mask = Prop("MaskEarTabbi");
    return mask != nullptr ? mask->gameObject().GetComponent<engine::Animation>() : nullptr;
}

// Falls back to "Body" without a customize control or with a skin index outside Skins, so Before
// has a name to compare in every case.
std::string AvatarAnimations::ShownBody() const {
    // The outfits are skins of one figure; the shown skin names the body it stands for.
    const auto* control = GetComponent<CustomizeControl>();
    if (control == nullptr) return "Body";
    const int i = control->shownSkin();
    if (i < 0 || i >= static_cast<int>(control->Skins.size())) return "Body";
    return control->Skins[static_cast<size_t>(i)].body;
}

// Only the object named "Tabbo" with both mask ears present gets the ear layer. The clip is set up
// before the routine starts because Before looks its state up by name, and a routine from an
// earlier showing is stopped first so that two never drive the same state.
void AvatarAnimations::StarEarAni() {
    if (gameObject().name() != "Tabbo" || curCharModelNow.Get() == nullptr) return;
    if (MaskEarL() == nullptr || MaskEarR() == nullptr) return;
    if (!gameObject().activeInHierarchy() || Target.Get() == nullptr) return;
    InitAnimationEar();
    if (earRoutine_) StopRoutine(earRoutine_);
    earRoutine_ = StartRoutine(Begain());
}

void AvatarAnimations::InitAnimationEar() {
    engine::Animation* mask = MaskEarTabbi();
    // Set up once: each later showing of the figure only puts the layer back, rather than
    // copying the clip and its tracks again.
    if (mask != nullptr && !maskEar_anim.empty() && maskEar_anim == mask->clip)
        if (engine::AnimationState* s = Target->GetState(maskEar_anim)) {
            // Disabled on purpose: whether the ears move depends on the body shown now, which
            // Before decides.
            s->layer = kEarLayer;
            s->weight = 1;
            s->enabled = false;
            return;
        }
    const engine::AnimationClip* clip = mask != nullptr ? mask->GetClip(mask->clip) : nullptr;
    // A mask not worn yet has not woken: its clips are still the data it was made with.
    engine::AnimationClip fromData;
    if (clip == nullptr && mask != nullptr)
        for (const engine::ClipDefinition& d : mask->clips)
            if (d.name == mask->clip) {
                // fromData is declared outside the loop because clip points at it until AddClip
                // has taken the clip.
                fromData = d.ToClip();
                clip = &fromData;
            }
    if (clip == nullptr) {
        LogOnce("AvatarAnimations '" + gameObject().name() +
                "': the mask has no ear clip; its ears stay still");
        // An empty name is the mark for "no ear layer": Before and After test it and then do
        // nothing.
        maskEar_anim.clear();
        return;
    }
    maskEar_anim = mask->clip;
    Target->AddClip(*clip, maskEar_anim);
    engine::AnimationState* s = Target->GetState(maskEar_anim);
    // The clip moves the two ears only. A state keeps one mixing part, so it is the ears' own
    // parent (the mask): nothing else below it is animated.
    if (engine::Transform* ears = MaskEarL()->parent(); ears == MaskEarR()->parent() && ears)
        Target->AddMixingTransform(maskEar_anim, *ears);
    else
        Target->AddMixingTransform(maskEar_anim, *MaskEarL());
    s->layer = kEarLayer;
    s->weight = 1;
    s->enabled = false;
}

// The shown body is tested once, in Before. While NeverStop holds the coroutine just sleeps from
// frame to frame, so a change of skin has an effect on the ears only when StarEarAni starts the
// routine again.
engine::Routine AvatarAnimations::Begain() {
    Before();
    while (NeverStop) co_await engine::NextFrame();
    After();
}

void AvatarAnimations::Before() {
    engine::Animation* a = Target.Get();
    engine::AnimationState* s = a != nullptr && !maskEar_anim.empty() ? a->GetState(maskEar_anim)
                                                                      : nullptr;
    if (s == nullptr) return;
    // The ear clip runs only with the body kEarBody. For another one the state is switched off
    // here, since it may still be on from an earlier run.
    if (ShownBody() != kEarBody) {
        s->enabled = false;
        s->weight = 0;
        return;
    }
    s->enabled = true;
    a->Play(maskEar_anim);
    s->weight = 1;
}

void AvatarAnimations::After() {
    engine::Animation* a = Target.Get();
    if (engine::AnimationState* s = a != nullptr && !maskEar_anim.empty()
                                        ? a->GetState(maskEar_anim)
                                        : nullptr) {
        s->enabled = false;
        s->weight = 0;
    }
}

// True means that Target is set and has a state of this name. Callers rely on this when they use
// the result of GetState without testing it again.
bool AvatarAnimations::IsNotNull(std::string_view clip) {
    engine::Animation* a = Target.Get();
    return !clip.empty() && a != nullptr && a->GetState(clip) != nullptr;
}

// Nothing is stored here. The missing clips are actually dropped in IdlePick, which tests the
// names again whenever it builds its pool.
void AvatarAnimations::RegisterAll(const std::vector<std::string>& names) {
    // The figure carries its clips under their names; one it lacks is logged once and left out.
    for (const std::string& n : names)
        if (!n.empty() && !IsNotNull(n))
            LogOnce("AvatarAnimations '" + gameObject().name() + "': no clip '" + n + "'");
}

void AvatarAnimations::StartEyes() {
    if (AvatarEyeAnimation* e = eyeAnimation.Get(); e != nullptr && !e->animating)
        e->StartAnimatingEyes();
}

// Throws away the stage in progress and runs the first step in the same call, without looking at
// Paused. One-shot flags such as useBreath and useChoose are used up by this step, so they do not
// leak into a later start.
void AvatarAnimations::Begin(bool speedZero) {
    routine_ = {Stage::Start, speedZero};
    Step();
}

void AvatarAnimations::StartIdleAnimations(bool IsShowTimeNow, bool speedZero) {
    Paused = false;
    PlayIdleAnimations = true;
    PlayGameOveLoopAnimations = false;
    usePopupIdles = useUnlockIdles = false;
    // With show time set, the first pick is the front of the pool instead of a random one. That is
    // startClip when the figure has it, otherwise the first usable idle.
    IsShowTime = IsShowTimeNow;
    useStartClip = IsNotNull(startClip);
    RegisterAll(Idles);
    StartEyes();
    Begin(speedZero);
}

void AvatarAnimations::StartIdlePopupAnimations() {
    Paused = false;
    PlayIdleAnimations = true;
    PlayGameOveLoopAnimations = false;
    usePopupIdles = true;
    useUnlockIdles = useStartClip = false;
    RegisterAll(IdlesPopup);
    StartEyes();
    Begin(false);
}

void AvatarAnimations::StartUnlockAnimations() {
    Paused = false;
    PlayIdleAnimations = true;
    PlayGameOveLoopAnimations = false;
    usePopupIdles = useStartClip = false;
    useUnlockIdles = true;
    RegisterAll(UnlockPopup);
    StartEyes();
    Begin(false);
}

void AvatarAnimations::StartCharacterScreenBreathAnimation(bool speedZero) {
    // With both play flags off, Update returns before Step, so the breath begun by Begin is the
    // routine's last action until another start.
    PlayIdleAnimations = PlayGameOveLoopAnimations = false;
    useBreath = true;
    Begin(speedZero);
}

void AvatarAnimations::StartGameOverAnimations() {
    PlayIdleAnimations = false;
    PlayGameOveLoopAnimations = true;
    // Makes the first pass play entry 0 as an opening; later passes draw from the loop clips.
    useGameOverAni = true;
    RegisterAll(GameOverClip);
    Begin(false);
}

// The sound goes first: the step in Begin may find a voice for the clip, and that voice then
// replaces the choose sound. The follow-up is armed only for a clip the figure has, so without one
// the routine simply rests.
void AvatarAnimations::StartChooseCharAnimation() {
    PlayChooseSound();
    PlayGameOveLoopAnimations = PlayIdleAnimations = false;
    useChoose = true;
    useUpgrade = false;
    Begin(false);
    if (IsNotNull(ChooseCharAnimation)) CheckNextAnimation();
}

void AvatarAnimations::StartUpgradeCharAnimation() {
    PlayChooseSound();
    PlayGameOveLoopAnimations = PlayIdleAnimations = false;
    useChoose = false;
    useUpgrade = true;
    Begin(false);
    if (IsNotNull(upgradeClip)) CheckNextUpgradeAnimation();
}

void AvatarAnimations::StartFollowUp(const std::string& clip) {
    // A new start replaces a follow-up still waiting; a clip the figure lacks has none.
    engine::AnimationState* state = Target.Get() != nullptr ? Target->GetState(clip) : nullptr;
    // The clip plays at 1.2 but the countdown divides by 1.5, so the idles fade in before the clip
    // ends. A clip of 3 s would finish after 2.5 s, and the follow-up comes after 2 s.
    if (state != nullptr) followUp_ = state->length() / 1.5f;
}

void AvatarAnimations::CheckNextAnimation() {
    StartFollowUp(ChooseCharAnimation);
}

void AvatarAnimations::CheckNextUpgradeAnimation() {
    StartFollowUp(upgradeClip);
}

// Ends the sequencing only: the clip now playing is not stopped, and the New-Year prop timers run
// on. The routine and the follow-up are both cleared, since a follow-up left waiting would start
// the idles again.
void AvatarAnimations::StopIdleAnimations() {
    if (RunHooks::topScreenName && RunHooks::topScreenName() == "FrontUI")
        if (XAudioPlayer* audio = XAudioPlayer::InstanceOrNull()) audio->StopMainScreenAnimationSound();
    PlayIdleAnimations = PlayGameOveLoopAnimations = false;
    if (AvatarEyeAnimation* e = eyeAnimation.Get(); e != nullptr && e->animating)
        e->StopAnimatingEyes();
    routine_ = {};
    followUp_ = -1;
}

void AvatarAnimations::ResetSpecailAnimationAndEffect(engine::Transform* charM,
                                                      bool HaveAnimation) {
    for (const char* name : {"Clownball1", "Clownball2", "IronMan_Idle2_Hand_left",
                             "IronMan_Idle2_Hand_right", "IronMan_Idle1_Hand_Screen",
                             "IronMan_Idle1_Hand", "IronMan_Idle2_Hand_atk", "NewYearidle2",
                             "NewYearidle1", "NewYearidle1_effect", "NewYearidle2_effect"})
        character::ShowProp(charM, name, false);
    // This path leads back into Step, which calls this method too. Callers inside the routine must
    // pass false.
    if (HaveAnimation) StartCharacterScreenBreathAnimation(false);
}

// --------------------------------------------------------------- the routine

bool AvatarAnimations::Fade(std::string_view clip, float speed) {
    // Returns false, and tells no listener, when the figure lacks the clip. On true, Target and
    // the state exist, which IdlePick relies on when it reads the length.
    engine::Animation* a = Target.Get();
    engine::AnimationState* s = a != nullptr ? a->GetState(clip) : nullptr;
    if (s == nullptr) return false;
    // The speed stays on the state after the fade. GameOverPass hands the state's present speed
    // back in, so its clips keep whatever pace they had.
    s->speed = speed;
    a->CrossFade(clip, kFade);
    OnClipStarted.Invoke(*this, clip);
    return true;
}

// Returns true even for the call that uses up the time; the next call is the first to return
// false. With 0.02 s left and frames of 0.016 s the results are true (0.004 left), true (-0.012)
// and false. Stages call it right after starting a clip, so the starting frame counts as well.
bool AvatarAnimations::Waiting() {
    if (nextTime <= 0) return false;
    nextTime -= engine::Time::deltaTime();
    return true;
}

void AvatarAnimations::Update() {
    // The follow-up and the prop timers run apart from the routine (a pause does not hold them).
    const float dt = engine::Time::deltaTime();
    // A negative value means the timer is off. Testing for >= 0 before subtracting makes the
    // action fire once, on the frame that crosses zero.
    if (newYearPropIdle1Cor >= 0 && (newYearPropIdle1Cor -= dt) < 0) SetNewYearProp_idle1();
    if (newYearPropIdle2Cor >= 0 && (newYearPropIdle2Cor -= dt) < 0) SetNewYearProp_idle2();
    if (followUp_ >= 0 && (followUp_ -= dt) < 0) {
        followUp_ = -1;
        // An avatar far down the stage (z 40 and beyond) stays in its clip.
        if (transform().position().z < 40) StartIdleAnimations(false, false);
    }
    // Breath, choose and upgrade clips are stopped here by their play flags being off, a finished
    // or failed routine by its stage.
    if (!(PlayIdleAnimations || PlayGameOveLoopAnimations) || routine_.stage == Stage::None ||
        Paused)
        return;
    Step();
    // Turns the unlocked figure about its y axis by 50 per second, scaled by the frame time so the
    // rate does not depend on the frame rate. It comes after the test above, so a pause also holds
    // the turn.
    if (useUnlockIdles && Target.Get() != nullptr) {
        engine::Transform& t = Target->transform();
        t.SetLocalRotation(t.localRotation() *
                           engine::Quaternion::Euler({0, 50 * dt, 0}));
    }
}

void AvatarAnimations::GameOverPass() {
    const size_t n = GameOverClip.size();
    if (n == 0) {
        LogOnce("AvatarAnimations '" + gameObject().name() + "': no game-over clips");
        routine_ = {};
        return;
    }
    PlayIdleSound(GameOverClip[0]);
    if (useGameOverAni) {
        useGameOverAni = false;
        engine::AnimationState* s = IsNotNull(GameOverClip[0]) ? Target->GetState(GameOverClip[0])
                                                               : nullptr;
        if (s != nullptr) {
            Target->Play(GameOverClip[0]);
            OnClipStarted.Invoke(*this, GameOverClip[0]);
        }
        // A missing opening clip gives a time of 0. Waiting then returns false and the code below
        // picks a loop clip in the same call, so no frame is left without one.
        nextTime = s != nullptr ? s->length() : 0;
        routine_.stage = Stage::GameOverEntry;
        if (Waiting()) return;
    }
    // The loop's pool is entries 1 and up; a single entry loops itself (an empty range would
    // have nothing to draw from).
    const int first = n > 1 ? 1 : 0;
    // The upper bound is not drawn: three entries give index 1 or 2, and a single entry gives 0.
    const std::string& pick =
        GameOverClip[static_cast<size_t>(character::StageRange(first, static_cast<int>(n)))];
    engine::AnimationState* s = IsNotNull(pick) ? Target->GetState(pick) : nullptr;
    if (s != nullptr) Fade(pick, s->speed);
    nextTime = s != nullptr ? s->length() : 0;
    routine_.stage = Stage::GameOverLoop;
    Waiting();  // a clip of no length still yields once
}

// Builds the pool afresh on each pick, so a change to the mode flags or clip lists counts from the
// next clip on. With startClip S, idles A and B and no clip for B, the pool is S, A: show time
// takes S, later picks draw either one.
void AvatarAnimations::IdlePick() {
    if (!PlayIdleAnimations) {
        routine_ = {};
        return;
    }
    const std::vector<std::string>& source =
        usePopupIdles ? IdlesPopup : useUnlockIdles ? UnlockPopup : Idles;
    std::vector<std::string> pool;
    if (!usePopupIdles && !useUnlockIdles && useStartClip) pool.push_back(startClip);
    for (const std::string& c : source)
        if (IsNotNull(c)) pool.push_back(c);
    if (pool.empty()) {
        // Clearing the routine sets its stage to None, and Update then does nothing more until a
        // Start method is called. This avoids searching an empty pool every frame.
        routine_ = {};
        return;
    }
    std::string pick;
    if (IsShowTime) {
        IsShowTime = false;
        pick = pool.front();
    } else {
        pick = pool[static_cast<size_t>(character::StageRange(0, static_cast<int>(pool.size())))];
    }
    PlayIdleSound(pick);
    // A speed of 0 holds the clip's pose. The wait below still uses the normal idle speed, so a
    // held pose gives way to the next clip after the usual time.
    if (!Fade(pick, routine_.speedZero ? 0.0f : kIdleSpeed)) {
        routine_ = {};
        return;
    }
    // PlayIdleSound does not handle the iron-man and clown props, so they need their own calls
    // beside every clip that may use them. The New-Year and mirror checks have already run for
    // this clip; the repeat rewinds their prop clips to the start.
    CheckIronManAnimation(pick);
    CheckClownAnimation(pick);
    CheckNewYearAnimation(pick);
    CheckKittriMirrorAnimation(pick);
    nextTime = Target->GetState(pick)->length() / kIdleSpeed;
    routine_.stage = Stage::Idle;
    Waiting();
}

// A call handles one stage and returns. Stages that wait come back here on later frames until
// Waiting gives false.
void AvatarAnimations::Step() {
    switch (routine_.stage) {
    case Stage::None:
    case Stage::Rest:
        return;
    case Stage::Start:
        if (PlayGameOveLoopAnimations) {
            GameOverPass();
            return;
        }
        if (useBreath) {
            useBreath = false;
            PlayIdleSound(Breath);
            if (IsNotNull(Breath)) Fade(Breath, routine_.speedZero ? 0.0f : kIdleSpeed);
            if (engine::Transform* m = curCharModelNow.Get()) {
                Show("Clownball1", false);
                Show("Clownball2", false);
                // The false is essential: true would call StartCharacterScreenBreathAnimation,
                // which sets useBreath and steps again, in an endless recursion.
                ResetSpecailAnimationAndEffect(m, false);
            }
            routine_.stage = Stage::Rest;
            return;
        }
        if (useChoose || useUpgrade) {
            // The clip is chosen before the flags are cleared, because the choice depends on them.
            // Choose wins if both are set.
            const std::string clip = useChoose ? ChooseCharAnimation : upgradeClip;
            useChoose = useUpgrade = false;
            PlayIdleSound(clip);
            if (IsNotNull(clip)) Fade(clip, kIdleSpeed);
            CheckIronManAnimation(clip);
            CheckClownAnimation(clip);
            CheckNewYearAnimation(clip);
            CheckKittriMirrorAnimation(clip);
            // Rest is left only through a new Begin or a stop.
            routine_.stage = Stage::Rest;
            return;
        }
        StartEyes();
        IdlePick();
        return;
    case Stage::GameOverEntry:
        if (Waiting()) return;
        GameOverPass();
        return;
    case Stage::GameOverLoop:
        if (Waiting()) return;
        routine_.stage = Stage::GameOverYield;
        return;
    case Stage::GameOverYield:
        GameOverPass();
        return;
    case Stage::Idle:
        if (Waiting()) return;
        // Popup and unlock clips follow each other directly. Plain idles alternate with Breath,
        // unless the figure has no such clip.
        if (usePopupIdles || useUnlockIdles || !IsNotNull(Breath)) {
            IdlePick();
            return;
        }
        // Besides the voice, this sends Breath's name through the prop checks, which hides the
        // space, New-Year and mirror props of the idle that just ended.
        PlayIdleSound(Breath);
        Fade(Breath, kIdleSpeed);
        nextTime = Target->GetState(Breath)->length() / kIdleSpeed;
        routine_.stage = Stage::Breath;
        Waiting();
        return;
    case Stage::Breath:
        if (Waiting()) return;
        IdlePick();
        return;
    }
}

// --------------------------------------------------------------- voices

std::string AvatarAnimations::GetAudioClipByAni(std::string_view animationName) {
    std::vector<std::string> voices;
    for (const std::string& v : AudioListener) {
        if (v.empty()) {
            LogOnce(std::string(animationName) + "   audio sound is null!");
            // An empty entry ends the list: from "a", "", "b" only "a" is considered.
            break;
        }
        voices.push_back(v);
    }
    // A voice belongs to a clip when all the words of its name after the speaker's prefix occur
    // in the clip's name (matching the name's last four letters would give the New-Year idle's
    // voice to every clip ending in "dle1").
    const std::string voice = character::VoiceForClip(voices, animationName);
    if (voice.empty()) return voice;
    if (XAudioPlayer* audio = XAudioPlayer::InstanceOrNull()) {
        // The running voice is stopped before the new one starts, and the new name is then
        // registered so that the next stop finds it. A clip without a voice returned earlier and
        // leaves the running sound alone.
        audio->StopCharacterScreenAnimationSound();
        audio->playSound(voice, voice == "sfx_CharT_NewYear_idle1" ? 1.2f : 1.0f);
        audio->SetCharacterScreenAnimationSound(voice);
    }
    return voice;
}

// Despite its narrow name this also switches props, whether or not a voice was found. An empty
// clip name leaves both sound and props as they are.
void AvatarAnimations::PlayIdleSound(std::string_view animationName) {
    if (animationName.empty()) return;
    GetAudioClipByAni(animationName);
    CheckSpaceManAnimation(animationName);
    CheckNewYearAnimation(animationName);
    CheckKittriMirrorAnimation(animationName);
}

void AvatarAnimations::PlayChooseSound() {
    XAudioPlayer* audio = XAudioPlayer::InstanceOrNull();
    if (audio != nullptr) audio->StopCharacterScreenAnimationSound();
    if (!ChooseCharAudio.empty() && audio != nullptr) {
        audio->playSound(ChooseCharAudio, 1);
        audio->SetCharacterScreenAnimationSound(ChooseCharAudio);
    }
    // An empty name matches neither space clip, so the prop is hidden before the chosen clip
    // starts.
    CheckSpaceManAnimation("");
}

// --------------------------------------------------------------- props

engine::Transform* AvatarAnimations::Prop(std::string_view name) const {
    return character::FindProp(curCharModelNow.Get(), name);
}

void AvatarAnimations::Show(std::string_view name, bool shown) {
    if (engine::Transform* t = Prop(name)) t->gameObject().SetActive(shown);
}

void AvatarAnimations::PropClip(engine::GameObject* prop, std::string_view clip, float speed) {
    if (prop == nullptr) return;
    auto* a = prop->GetComponent<engine::Animation>();
    engine::AnimationState* s = a != nullptr ? a->GetState(clip) : nullptr;
    if (s == nullptr) return;
    s->speed = speed;
    // Rewinds first, so a clip that is still running or stopped midway starts from its beginning.
    s->time = 0;
    a->Play(clip);
}

void AvatarAnimations::CheckSpaceManAnimation(std::string_view n) {
    Show("Tabbo_spacemanother", n == "Show_Idle1_spaceman" || n == "Show_Idle2_spaceman");
}

void AvatarAnimations::CheckNewYearAnimation(std::string_view n, std::string_view burstSuffix) {
    if (curCharModelNow.Get() == nullptr) return;
    // Timers from the previous idle are stopped before anything is switched; otherwise one could
    // fire during the new clip and change its props.
    StopNewYearPropIdleCor();
    const bool one = n == "Show_idle1_newyear";
    const bool two = n == "Show_idle2_newyear";
    // The particle effect is a separate object named after the prop: a suffix of "_effect" gives
    // "NewYearidle1_effect".
    const std::string burst1 = "NewYearidle1" + std::string(burstSuffix);
    const std::string burst2 = "NewYearidle2" + std::string(burstSuffix);
    Show("NewYearidle1", one);
    Show("NewYearidle2", two);
    if (one) Burst(burst1);
    else Show(burst1, false);
    if (two) Burst(burst2);
    else Show(burst2, false);
    if (!one && !two) return;
    engine::Transform* prop = Prop(one ? "NewYearidle1" : "NewYearidle2");
    const std::string clip = one ? "Show_idle1_newyear_other" : "Show_idle2_newyear_other";
    // The stage plays the props' own clips at their pace, the character screens at theirs.
    const float pace = burstSuffix == kStageBursts ? 1.0f : kIdleSpeed;
    PropClip(prop != nullptr ? &prop->gameObject() : nullptr, clip, pace);
    auto* a = prop != nullptr ? prop->gameObject().GetComponent<engine::Animation>() : nullptr;
    // Without the prop or its clip the timer becomes 0, which counts as running, so its action
    // follows on the next frame in which time passes.
    engine::AnimationState* s = a != nullptr ? a->GetState(clip) : nullptr;
    (one ? newYearPropIdle1Cor : newYearPropIdle2Cor) = s != nullptr ? s->length() : 0;
}

void AvatarAnimations::CheckKittriMirrorAnimation(std::string_view n) {
    if (curCharModelNow.Get() == nullptr) return;
    // The names are compared whole and with case: "Show_Idle1_clown" does not count as
    // "Show_Idle1", and the two Christmas clips are written with a small i.
    const bool mirror = n == "Show_Idle1";
    const bool xmas1 = n == "Show_idle1_christmas";
    const bool xmas2 = n == "Show_idle2_christmas";
    Show("KittriMirrorLeft", mirror);
    Show("KittriMirrorRight", false);
    Show("KittriChristmas1", xmas1);
    Show("KittriChristmas2", xmas2);
    // The last choice also comes out when nothing matches, so these names may be used only under
    // the test below.
    const char* prop = mirror ? "KittriMirrorLeft" : xmas1 ? "KittriChristmas1" : "KittriChristmas2";
    const char* clip = mirror ? "Show_Idle1_other"
                       : xmas1 ? "Show_idle1_other_christmas"
                               : "Show_idle2_other_christmas";
    if (mirror || xmas1 || xmas2)
        if (engine::Transform* t = Prop(prop)) PropClip(&t->gameObject(), clip, kIdleSpeed);
}

void AvatarAnimations::CheckIronManAnimation(std::string_view n) {
    if (curCharModelNow.Get() == nullptr) return;
    const bool two = n == "Show_Idle2_ironman";
    const bool one = n == "Show_Idle1_ironman";
    // The shown effects start their particles afresh; the others go.
    for (auto [name, shown] : {std::pair{"IronMan_Idle1_Hand_Screen", one},
                               std::pair{"IronMan_Idle1_Hand", one},
                               std::pair{"IronMan_Idle2_Hand_left", two},
                               std::pair{"IronMan_Idle2_Hand_right", two},
                               std::pair{"IronMan_Idle2_Hand_atk", two}}) {
        if (shown) Burst(name);
        else Show(name, false);
    }
}

void AvatarAnimations::Burst(std::string_view name) {
    engine::Transform* t = Prop(name);
    if (t == nullptr) return;
    // Shown first, then cleared and played, so particles left from the last showing vanish and the
    // effect begins anew. A prop without a particle system is simply shown.
    t->gameObject().SetActive(true);
    if (auto* p = t->gameObject().GetComponent<engine::ParticleSystem>()) {
        p->Clear();
        p->Play();
    }
}

void AvatarAnimations::CheckClownAnimation(std::string_view n) {
    if (curCharModelNow.Get() == nullptr) return;
    const bool two = n == "Show_Idle2_clown";
    const bool one = n == "Show_Idle1_clown";
    // Both balls are set on every call, so any other clip hides them. The shown ball is activated
    // before its clip is played.
    Show("Clownball1", one);
    Show("Clownball2", two);
    if (one)
        if (engine::Transform* t = Prop("Clownball1"))
            PropClip(&t->gameObject(), "Show_Idle1_clown_Ball", kIdleSpeed);
    if (two)
        if (engine::Transform* t = Prop("Clownball2"))
            PropClip(&t->gameObject(), "Show_Idle2_clown_Ball", kIdleSpeed);
}
