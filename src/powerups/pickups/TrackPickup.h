// Everything the runner collects by touching it on the track: the power-ups, the treasure and
// the jet pack. A pickup is hidden and not collectable until its track piece activates it,
// visible and collectable after that, and hidden again once collected or recycled.
//
// The contact code hands a touched pickup to NotifyPickup (Touch finds the first pickup on the
// touched object or below it). A pickup is collected once: a second contact in the same frame
// is ignored, whatever the pickup's own rule, so two contacts never give two effects.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/IPickup.h"
#include "core/SceneBehaviours.h"
#include "engine/AnimationCurve.h"
#include "engine/Event.h"
#include "engine/ParticleSystem.h"
#include "engine/Reflect.h"
#include "engine/Renderer.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "powerups/PowerupHooks.h"
#include "profile/SharedEnums.h"
#include "run/objects/PickupRotate.h"
#include "run/track/TrackTypes.h"

// One burst around the runner: its particles play while the burst's scale follows `scaleCurve`
// over `duration` seconds (curve time 0..1), then they stop and the scale goes back to one.
struct EffectDetails {
    float duration = 0.5f;
    engine::AnimationCurve scaleCurve;
    engine::Ref<engine::ParticleSystem> curParticle;
    bool running = false;  // a burst of this kind is under way
    float elapsed = 0;     // seconds into the burst under way
    static void Reflect(engine::FieldList<EffectDetails>& f);
};

// The runner's pickup effect player: the pickup sounds and the burst around the runner.
class PickupParticles : public engine::Component {
public:
    static PickupParticles* Instance();
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void PickedupPowerUp(bool isCardBag, bool isPlaySound);
    // A power-up picked without a sound of its own: the power-up sound and burst.
    void PickedupDefaultPowerUp() { PickedupPowerUp(false, true); }
    // The jet pack stopped: the next air coins climb their ladder from the bottom again, and a
    // coin burst of the flight is cut short.
    void OnFlypackStop();
    // Plays `effect`'s burst: a burst already under way of the same kind starts over.
    engine::Routine EffectCoroutine(EffectDetails& effect);
    // A coin taken at `coinHeight` (world y): the coin sound on its pitch ladder unless
    // `nosound`, and the coin burst.
    void PickedupCoin(float coinHeight, bool nosound);
    // The pitch the next coin at `coinHeight` gets; advances the ladder. Ground coins climb
    // the semitone steps of `slendro` one by one (wrapping after the top); a coin higher than
    // 80 (the jet pack's lane) resets that climb and follows `compressCurve` over `flyCount`.
    float NextCoinPitch(float coinHeight);
    int bursts = 0;      // the power-up bursts started
    int coinBursts = 0;  // the coin bursts started
    static void Reflect(engine::FieldList<PickupParticles>& f);

    EffectDetails coinEffect, powerupEffect, doubleCoinEffect;

    static constexpr float kFlightHeight = 80;
    static constexpr int kFlyCountSpan = 48;  // air coins over which compressCurve runs
    int coinStairway = 0;
    int flyCount = 0;
    std::array<int, 17> slendro{12, 13, 14, 15, 16, 17, 18, 19, 20,
                                21, 22, 23, 24, 25, 26, 27, 28};
    // Pitch of air coins over flyCount / 48: from the base pitch up an octave, flattening out.
    engine::AnimationCurve compressCurve = DefaultCompressCurve();
    static engine::AnimationCurve DefaultCompressCurve();

private:
    void StartBurst(EffectDetails& effect);
    static engine::Ref<PickupParticles> instance_;
    engine::Ref<engine::Component> flypack_;  // the jet pack whose stop event is bound
};

// The super chest's glow and sparks: StartEffect fades the glow in and plays the particles,
// StopEffect fades it out and stops them; the glow's brightness `_glowAniFactor` (0..1) moves
// at `fadeSpeed` per second and tints each glow renderer's base colour.
class SuperChestEffect : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void StartEffect();
    void StopEffect();
    // Jumps the fade `time` frames (of 1/30 s) ahead, e.g. for a chest shown mid-way.
    void FastForwardEffect(int time);
    void SetVisible(bool visible);
    void ApplyGlowAniFactor();
    static void Reflect(engine::FieldList<SuperChestEffect>& f);

    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    std::vector<engine::Ref<engine::MeshRenderer>> glowRenderers;
    float fadeSpeed = 2;  // glow factor per second
    float _glowAniFactor = 0;
    std::vector<engine::Color> _glowBaseColors;
    std::vector<engine::Material*> _glowMaterials;
    bool _glowShouldBeOn = false;
    bool isRendering = true;

private:
    void Advance(float seconds);
};

class TrackPickup : public IPickup {
public:
    // ---- activation by the track piece (its TrackObject's events) ----
    virtual void OnActivate();
    virtual void OnDeactivate();
    void Activate();    // shows the object, then as OnActivate
    void Deactivate();  // as OnDeactivate, then hides the object

    // ---- contact ----
    // Collects the pickup through its own rule, at most once per frame.
    void NotifyPickup(PickupParticles* pickupParticles) override;
    // The contact code's entry: the first pickup on `touched` or its children; false if none.
    static bool Touch(engine::GameObject& touched, PickupParticles* pickupParticles);

    void SetVisible(bool visible);
    bool Visible() const { return visible_; }
    // Hiding stops every idle effect; `particle` alone follows visibility (played when shown).
    void UpdateParticleState(bool state);
    void OnDestroy() override;
    // The pickups on show now (visible and collectable until taken or hidden), for the long-range
    // suction of the super shoes; kept without allocating once grown.
    static const std::vector<TrackPickup*>& Shown() { return shown_; }
    // A placeholder fetched this pickup from the effect pool: it goes back there when taken.
    void SetTempPoolEntity(bool pooled) { pooled_ = pooled; }
    void CacheSelf();

    // The kind the report and the play scripts name it by.
    virtual std::string_view PickupName() const = 0;

    bool canPickup = false;
    // Idle effects that only hiding stops, and the one idle effect that follows visibility.
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    engine::Ref<engine::ParticleSystem> particle;
    // Run each time the pickup is shown (a pickup sets it up in its start step).
    std::function<void()> setVisibleAct;

    // The template fields every pickup shares.
    template <class T>
    static void ReflectPickup(engine::FieldList<T>& f) {
        f("particles", &TrackPickup::particles)("particle", &TrackPickup::particle);
    }

    // Raised for every pickup collected while it could be collected (the play-through reports
    // it), after its effect started.
    static inline engine::Event<TrackPickup&> OnCollected;

protected:
    // True while the jet pack flies: the jump pads and the rope are ignored then.
    static bool InFlight();
    // The pickup's own rule. The base step: back to the pool, hidden, not collectable.
    virtual void Collect(PickupParticles* pickupParticles) = 0;
    void BaseStep();
    static void Effect(PickupParticles* p, bool isCardBag = false, bool isPlaySound = true);

private:
    static inline std::vector<TrackPickup*> shown_;
    bool visible_ = false;
    bool pooled_ = false;
    int64_t lastContactFrame_ = -1;
};

// ---- the timed power-ups ----
class CoinMagnetPickup : public TrackPickup {
public:
    std::string_view PickupName() const override { return "coinMagnet"; }
    static void Reflect(engine::FieldList<CoinMagnetPickup>& f) { ReflectPickup(f); }

protected:
    void Collect(PickupParticles* p) override;
};
class DoubleCoinPickup : public TrackPickup {
public:
    std::string_view PickupName() const override { return "doubleCoins"; }
    static void Reflect(engine::FieldList<DoubleCoinPickup>& f) { ReflectPickup(f); }

protected:
    void Collect(PickupParticles* p) override;
};
class DoubleScoreMultiplierPickup : public TrackPickup {
public:
    std::string_view PickupName() const override { return "doubleScore"; }
    static void Reflect(engine::FieldList<DoubleScoreMultiplierPickup>& f) { ReflectPickup(f); }

protected:
    void Collect(PickupParticles* p) override;
};
class SuperShoesPickup : public TrackPickup {
public:
    std::string_view PickupName() const override { return "superShoes"; }
    static void Reflect(engine::FieldList<SuperShoesPickup>& f) { ReflectPickup(f); }

protected:
    void Collect(PickupParticles* p) override;
};

// ---- treasure ----
class ChestPickup : public TrackPickup {
public:
    std::string_view PickupName() const override { return "chest"; }
    static void Reflect(engine::FieldList<ChestPickup>& f) { ReflectPickup(f); }

protected:
    void Collect(PickupParticles* p) override;
};
class GemPickup : public TrackPickup {
public:
    std::string_view PickupName() const override { return "gem"; }
    static void Reflect(engine::FieldList<GemPickup>& f) { ReflectPickup(f); }

protected:
    void Collect(PickupParticles* p) override;
};
class CarBagPikckup : public TrackPickup {
public:
    std::string_view PickupName() const override { return "cardBag"; }
    static void Reflect(engine::FieldList<CarBagPikckup>& f);
    void Awake() override;
    // Gives the bag the look of its kind (set as the pickup's show action).
    void setCardbag();
    CardBagType curbagType = CardBagType::CardBag3;

protected:
    void Collect(PickupParticles* p) override;
};

// ---- the jet pack ----
class FlypackPickup : public TrackPickup {
public:
    std::string_view PickupName() const override { return "flypack"; }
    static void Reflect(engine::FieldList<FlypackPickup>& f) { ReflectPickup(f); }

protected:
    void Collect(PickupParticles* p) override;
};

// ---- city transitions (CityTransitionType is the track's) ----

// The pickup at a city's end that takes the run into the next city. The boss city is not
// entered during its cool-down in a player's first runs: the cool-down counts whole hours since
// the last entry into space.
class TransltionPickup : public TrackPickup {
public:
    std::string_view PickupName() const override { return "transition"; }
    static void Reflect(engine::FieldList<TransltionPickup>& f);
    // Whether the space entry still cools down: fewer than `intervalHours` whole hours since
    // the last entry (a last entry in the future counts as just now).
    static bool SpaceEntryCoolingDown(engine::SystemTimePoint now, engine::SystemTimePoint last,
                                      int intervalHours);
    // The boss city is skipped: at most 3 runs, space entered before, and cooling down.
    static bool BossEntryBlocked(int totalRuns, bool enteredSpaceBefore, bool coolingDown);
    CityTransitionType CUR = CityTransitionType::MainCity_Enter;

protected:
    void Collect(PickupParticles* p) override;
};

// ---- treasure: the super chest ----
// Taken and hidden like a chest.
class PickupSuperChest : public TrackPickup {
public:
    std::string_view PickupName() const override { return "superChest"; }
    static void Reflect(engine::FieldList<PickupSuperChest>&) {}

protected:
    void Collect(PickupParticles* p) override;
};
// The same prize, but the chest stays where it stands (visible and touchable); it gives once.
class SuperChestPickup : public TrackPickup {
public:
    std::string_view PickupName() const override { return "superChestStand"; }
    static void Reflect(engine::FieldList<SuperChestPickup>&) {}

protected:
    void Collect(PickupParticles* p) override;
};

// ---- the camera's white flash: stays collectable, every contact flashes again ----
class CamFadePickup : public TrackPickup {
public:
    std::string_view PickupName() const override { return "camFade"; }
    static void Reflect(engine::FieldList<CamFadePickup>& f);
    float fadeuptime = 0.4f;    // seconds
    float waittime = 0.2f;      // seconds
    float fadedowntime = 0.4f;  // seconds

protected:
    void Collect(PickupParticles* p) override;
};

// ---- the entries of the special sections ----
// Whether the runner rides the mine cart: the ride's pickup sets it, its exit marker, the jump
// pads and the rope clear it.
struct MineCarRide {
    static inline bool InMinCar = false;
};

// The raft: it stays visible, only its trigger goes off.
class RaftPickup : public TrackPickup {
public:
    std::string_view PickupName() const override { return "raft"; }
    static void Reflect(engine::FieldList<RaftPickup>& f);
    // How far past the pickup the raft carries the runner (over the water that follows).
    float rideLength = 600;

protected:
    void Collect(PickupParticles* p) override;
};

class SpringJumpPickup : public TrackPickup {
public:
    std::string_view PickupName() const override { return "springJump"; }
    static void Reflect(engine::FieldList<SpringJumpPickup>& f);
    bool willShowPickup = false;  // the spring jump shows its reward box

protected:
    void Collect(PickupParticles* p) override;
};

class BoundJumpPickup : public TrackPickup {
public:
    std::string_view PickupName() const override { return "boundJump"; }
    static void Reflect(engine::FieldList<BoundJumpPickup>& f);
    // The jump it starts, from the pad's own height.
    BoundJumpData JumpData() const;
    float jumpHeight = 70;
    float jumpDistance = 400;
    float totalDistance = 400;
    float curJumpSpeed = 110;
    MultipleSwipeDir EndPos = MultipleSwipeDir::None;
    bool IsOutCtl = false;

protected:
    void Collect(PickupParticles* p) override;
};

// The pad at a mine cart's jump: the cart's mesh shows while the jump flies.
class MineBoundJumpPickUp : public BoundJumpPickup {
public:
    std::string_view PickupName() const override { return "mineBoundJump"; }
    static void Reflect(engine::FieldList<MineBoundJumpPickUp>& f);
    void OnActivate() override;
    void OnDeactivate() override;
    engine::Ref<engine::Renderer> MineCarMesh;
    engine::Ref<engine::Transform> EndTrans;  // the landing point

protected:
    void Collect(PickupParticles* p) override;
};

// The mine cart's entry (IsEnter) or its exit marker; both are taken at any contact.
class MineCarPickUP : public TrackPickup {
public:
    std::string_view PickupName() const override { return IsEnter ? "mineCar" : "mineCarExit"; }
    static void Reflect(engine::FieldList<MineCarPickUP>& f);
    void OnActivate() override;
    void OnDeactivate() override;
    bool IsEnter = true;
    bool playSound = true;
    engine::Ref<engine::Renderer> mineCarMesh;

protected:
    void Collect(PickupParticles* p) override;

private:
    bool taken_ = false;  // the entry was taken since its piece was laid
};

// The rope over the track: the swing follows the current character's arc and clip.
class SwingPickup : public TrackPickup {
public:
    std::string_view PickupName() const override { return "swing"; }
    static void Reflect(engine::FieldList<SwingPickup>& f);
    void OnActivate() override;
    // The swing of the character at `character` (Tabbo 0, Wuffel 1, Kittri 2); none without its
    // curve or clip.
    std::optional<SwingData> SwingFor(int character) const;
    // The common rope: one arc (up from the runner's height and back down) and the clip
    // "Swing" for every character.
    void UseStandardRope();
    float SwingHeight = 100;
    float SwingDistance = 350;
    float Speed = 180;
    std::vector<engine::AnimationCurve> curve;  // one per character
    std::vector<std::string> SwingAni;          // one clip name per character
    engine::AnimationCurve speedcurve;
    engine::Ref<engine::Transform> sling;  // the rope, turned about its top by the swing
    engine::Ref<engine::Transform> beam;   // what it hangs from

    // Shows or hides the rope and its beam (what stays in sight while the runner rides it).
    void ShowRope(bool shown);

protected:
    void Collect(PickupParticles* p) override;
};

// A condition asset of the score multiplier's goals; never met.
class ScoreMultiplier : public ICondition {
public:
    bool IfMeet() const override { return false; }
    int target = 0;
};
