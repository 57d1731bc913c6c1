// The runner's effects object: the particle effects that go with the runner during a run (the
// jet pack's clouds, the coin magnet's glow and its end burst, the dizzy stars, the fire, the
// slide dust, the jet pack's burst, the speed-up effect, the speed lines of speed-change sections
// and the super shoes' jump puff). The view instantiates it once and calls `Initialize` with the
// runner's model; from then on the view, the model and the power-ups switch single effects on and
// off here. This component only decides how an effect is shown, which anchor it follows (its
// follower's `Target`) and how the speed lines fade in and out.
#pragma once

#include <vector>

#include "core/SceneBehaviours.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"

class CharacterModel;
class Game;

// The streak left behind the runner by the speed lines: how many seconds of the path it shows.
// The fade of the speed lines shortens and lengthens it.
class SpeedLineTrail : public engine::Component {
public:
    static void Reflect(engine::FieldList<SpeedLineTrail>& f);
    float time = 0.5f;  // seconds of path shown
};

class CharacterRenderingEffects : public engine::Component {
public:
    void Awake() override;

    // Gives the jet-pack clouds the model's cloud anchor and the speed-up effect the model,
    // and sets the speed lines up under the model (hidden, transparent, no trail).
    void Initialize(CharacterModel* characterModel);

    engine::GameObject* FlypackParticles() const { return flypackParticles.Get(); }
    // Jet pack started: only the flight clouds show.
    void SetStartParticlesActive();
    // The head-start buttons hid: only the end clouds show (played once).
    void SetEndParticlesActive();
    // The jet-pack clouds follow the current model's cloud anchor again, the speed-up effect
    // the model itself.
    void resetParticleFollowPositioin();

    void SetMagnetPos(engine::Transform* anchor);
    void SetMineMagnetPos(engine::Transform* anchor);
    void SetXuanYunPos(engine::Transform* anchor);
    void SetFirePos(engine::Transform* anchor);
    // A new anchor for the slide dust, which is switched off with it.
    void SetXiaHuaPos(engine::Transform* anchor);
    // The burst explosion moves to the anchor and is switched off.
    void SetFlyBoomPos(engine::Transform* anchor);

    // On: the glow shows. Off: the glow hides and the end burst plays (again at every end).
    void PlayMagnetEffect(bool on);
    void PlayMineMagnetEffect(bool on);
    void PlayXuanYunEffect(bool on);
    void PlayZhaoHuoEffect(bool on);
    void PlayXiaHuaEffect(bool on);
    void PlayFlyBoomEffect(bool on);

    void SetSpeedupActive();
    void SetSpeedupDeactive();
    // Whether the speed-up effect is on.
    bool SpeedupShown() const;

    // The speed lines: on (fade in with the section's start), fade out (with the section's
    // end, then off), off at once.
    void SetSpeedupEndlessActive();
    void StartSpeedUpEndlessStop();
    void SetSpeedupEndlessDeactive();
    bool SpeedLinesFadingOut() const { return fadeOut_.IsRunning(); }

    // The super shoes' puff at the runner, a little ahead by the run's speed.
    void PlaySuperShoesJumpEffect();

    // The shark ride's water on the runner: the bubbles spat out after a hit, the spray while
    // towed (water 0) and the splash of a landing (water 1).
    void SetWaterPos(engine::Transform* head, engine::Transform* feet);
    void PlayTuPaoPao(bool on);
    void PlaySharkWater(int index, bool on);
    // Whether that effect is on (its object shown and its particles playing).
    bool TuPaoPaoShown() const;
    bool SharkWaterShown(int index) const;

    static void Reflect(engine::FieldList<CharacterRenderingEffects>& f);

    // ---- the effects object's parts (its template sets them) ----
    engine::Ref<engine::GameObject> flypackParticles;
    engine::Ref<ParticleFollow> flypackParticleStart;
    engine::Ref<ParticleFollow> flypackParticleIng;
    engine::Ref<ParticleFollow> flypackParticleEnd;
    engine::Ref<ParticleFollow> xuanyun;
    engine::Ref<ParticleFollow> zhaohuo;
    engine::Ref<ParticleFollow> xiahua;
    engine::Ref<ParticleFollow> coinMagnet;
    engine::Ref<ParticleFollow> coinMagnetOverEffect;
    engine::Ref<ParticleFollow> coinMineMagnet;
    engine::Ref<ParticleFollow> coinMineMagnetOverEffect;
    engine::Ref<engine::GameObject> speedup;
    engine::Ref<ParticleFollow> speedupFollow;
    engine::Ref<engine::GameObject> speedUpEndless;
    engine::Ref<engine::ParticleSystem> flyBoom;
    engine::Ref<engine::ParticleSystem> SuperShoesJumpEffect;
    engine::Ref<ParticleFollow> tuPaoPao;
    engine::Ref<ParticleFollow> sharkWaterRun;
    engine::Ref<ParticleFollow> sharkWaterLanding;

    // ---- set up by Initialize ----
    std::vector<engine::ParticleSystem*> speedUpEndlessParticles;  // the object's own first
    std::vector<engine::Color> speedUpEndlessParticleOriColors;
    engine::Ref<SpeedLineTrail> speedUpEndlessTrailRenderer;
    float trailRendererOriTime = 0;

private:
    void SetupSpeedUpEndless(engine::Transform* parent);
    // The fade's progress from a section time and a duration; a duration of no length (or a
    // time that is not a number) counts as done.
    static float FadeProgress(float now, float since, float duration);
    // Trail time and the alpha of every particle effect but the first, at `share` of the
    // template's values.
    void ApplySpeedLineShare(float share);
    engine::Routine StarChangeAlpha();
    engine::Routine StopChangeAlpha();
    void PlayBurst(ParticleFollow* glow, ParticleFollow* burst, bool on);

    Game* game_ = nullptr;
    CharacterModel* characterModel_ = nullptr;
    engine::RoutineHandle fadeOut_;
};
