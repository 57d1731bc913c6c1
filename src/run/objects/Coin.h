// Coins and the placers that put them on the track.
//
// Every coin is a pooled object of the effect cache ("Prefabs/RandomPickup/Prop_Coin"), handed
// out by the coin pool. Placers are track objects on the pieces: straight and slanted coin
// lines (CoinLine) and single spots (CoinPlaceholder); each takes its coins when its piece's
// objects are activated. A coin is collected when something calls its NotifyPickup: the
// runner's contacts (its trigger entering the coin's trigger box, which is on only while the
// coin can be picked up), a magnet or a coin ring. A collected coin credits the run and goes
// back to the effect cache once; a coin the runner passes is returned by the pool's sweep once
// the runner is 200 units past it.
//
// A runner without contacts of its own (the stand-in of the tests) is served by the pool's
// overlap test along the track instead (CoinPool::collectByOverlap, off by default).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/EffectManager.h"
#include "core/IPickup.h"
#include "core/MsgMediator.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "run/track/TrackObject.h"

class CoinPool;
class CoinLine;
class PickupRotate;
namespace engine {
class MeshRenderer;
}

// A bounce pad's arc as a coin line on the pad's object follows it: the arc's height, the
// pad's whole distance and the lane it lands in (0 two lanes left, 1 two lanes right, 2 one
// lane left, 3 one lane right, 4 or any other value straight on).
struct BoundJumpInfo {
    float jumpHeight = 90;
    float totalDistance = 0;
    int endPos = 4;
};

// What coin collection and the run's score read of the power-ups (subsystem above); each reads
// false when empty.
struct CoinServices {
    static inline std::function<bool()> magnetActive;
    static inline std::function<bool()> flypackActive;
    static inline std::function<bool()> superShoesActive;
    static inline std::function<bool()> springJumpActive;
    // The space ride after the UFO fight is on (its coin trails are laid meanwhile).
    static inline std::function<bool()> ufoRunActive;
    // The bounce pad on that object, if any (none without the hook).
    static inline std::function<std::optional<BoundJumpInfo>(engine::GameObject&)> boundJump;
    // A coin was taken at that height (world y): the runner's pickup effect plays its sound on
    // the pitch ladder (silent when the flag says so). Without it the plain coin sound plays.
    static inline std::function<void(float coinHeight, bool nosound)> coinPicked;
    // The pool holds that many coins: the magnet and the shoes keep room to fly them all at
    // once, so a large haul takes nothing from the heap.
    static inline std::function<void(std::size_t coins)> keepFlightRoom;
    static void ClearAll() {
        magnetActive = flypackActive = superShoesActive = springJumpActive = ufoRunActive = {};
        boundJump = {};
        coinPicked = {};
        keepFlightRoom = {};
    }
};

class Coin : public IPickup, public MsgMediator {
public:
    // ---- lifecycle ----
    void Awake() override;
    void OnDestroy() override;

    // ---- activation (through the TrackObject on the same object) ----
    void OnActivate();
    void OnDeactivate();

    // ---- collection ----
    // Credits the run and returns the coin to the effect cache; a coin that is not pickable
    // only leaves the bus, so nothing is credited twice.
    void NotifyPickup();
    // The runner's contacts reach it the same way (a coin with a trigger collider).
    void NotifyPickup(PickupParticles* /*particles*/) override { NotifyPickup(); }
    bool canPickup() const { return canPickup_; }
    void handleMsg(MsgType msgId, const std::any& body, const Action& action1,
                   const Action& action2) override;
    void ShowDoubleCoin(bool isShow);
    engine::Transform* PivotTransform() const { return pivot_; }
    // World position of the coin's body.
    engine::Vector3 BodyPosition() const;
    // Taken by a magnet: off the pool's list (no overlap, no sweep) until collected.
    bool Pulled() const { return pulled_; }
    // Counts the coin's activations and deactivations: a magnet's flight holds the count it
    // started with and lets go of a coin that was recycled (and maybe handed out again) since.
    uint32_t Activation() const { return activation_; }
    // A coin only to be looked at (a coin bag's burst): not pickable, off the pool's list (no
    // sweep, no magnet, no overlap), still shown; spun by its owner through SpinTo.
    void MakeDisplayOnly();
    void SpinTo(const engine::Quaternion& local);

    static void Reflect(engine::FieldList<Coin>& f);

    std::vector<engine::Ref<engine::MeshRenderer>> doubleCoinRender;  // the double-value look
    engine::Ref<engine::MeshRenderer> meshRenderer;
    bool IsNosound = false;

private:
    friend class CoinPool;
    void ReturnToCache();
    void SetVisible(bool visible);

    // Spins the body about the up axis, in phase with the coin's z: `degrees` now.
    void Spin(float degrees);

    // The trigger box the runner's contacts collect the coin by (on only while pickable).
    void SetPickable(bool pickable);

    engine::Transform* pivot_ = nullptr;
    engine::Ref<engine::Collider> trigger_;
    engine::Vector3 initialPivotPosition_;
    engine::Quaternion initialPivotRotation_;
    float spinZ_ = 0;  // the coin's z when it was activated (its spin phase)
    bool canPickup_ = false;
    bool pulled_ = false;
    uint32_t activation_ = 0;
    bool registered_ = false;      // on the track-object bus
    size_t poolIndex_ = SIZE_MAX;  // place in the pool's list of waiting coins
};

// Hands out coins and sweeps the waiting ones once per frame.
class CoinPool : public engine::Component {
public:
    void Awake() override;
    void Start() override;   // makes the reserve of coins
    void Update() override;  // the sweep (and the stand-in collection)
    void OnDestroy() override;

    static CoinPool* Instance();

    // A coin from the effect cache under the pool, its TrackObject; none without a cache.
    TrackObject* GetCoin(const char* from);
    void Put(TrackObject*) {}  // does nothing (coins return themselves)
    void Put(const std::vector<TrackObject*>&) {}
    // The spinning pickups on the track: listed once each while their track objects are
    // activated; the sweep stops the spin of those the runner is `sweepDistance` past.
    void AddActiveRotatePickups(PickupRotate* rotate);
    void RemoveActiveRotatePickups(PickupRotate* rotate);
    const std::vector<PickupRotate*>& ActiveRotatePickups() const { return activeRotatePickups_; }
    // Enables the sweep (or not), recalls every handed-out object to the effect cache and
    // forgets the spinning pickups.
    void OpencloseUpdate(bool open);

    // Coins waiting on the track (activated, not collected nor returned).
    size_t WaitingCount() const { return waiting_.size(); }
    // Coins returned by the sweep after the runner passed them.
    int sweptCount() const { return swept_; }
    // Takes every waiting coin whose body lies within `halfExtents` of `center` off the list
    // for a magnet's flight (its trigger off: no contact collects it on the way) and appends it
    // to `out` (cleared first).
    void TakeWithin(const engine::Vector3& center, const engine::Vector3& halfExtents,
                    std::vector<Coin*>& out);
    // Takes one waiting coin off the list the same way; false when it is not waiting (or not
    // pickable).
    bool Take(Coin* coin);

    static void Reflect(engine::FieldList<CoinPool>& f);

    // Until the runner's contact classifier exists, coins are collected by a plain overlap along
    // the track: a coin within `reachZ` of the runner's z, `reachX` of its x and `reachY` of its
    // middle is collected.
    static inline bool collectByOverlap = false;
    float reachZ = 6;           // world units
    float reachX = 8;           // world units
    float reachY = 14;          // world units
    float bodyMiddleY = 6;      // the runner's middle above its feet
    float sweepDistance = 200;  // world units behind the runner
    // Coins made before the first frame and left idle in the effect cache: the busiest stretch
    // of track (laid pieces, jump rows, runway lines) then takes its coins without making any
    // mid-run.
    int reserveCoins = 200;
    // The waiting coins spin about the up axis at game time x `spinSpeed` + z x `spinPhase`
    // degrees, so a line of coins turns like a wave.
    float spinSpeed = 180;  // degrees per second
    float spinPhase = 2;    // degrees per world unit of z

private:
    friend class Coin;
    void Add(Coin* coin);
    void Remove(Coin* coin);
    // Off the list for a magnet's flight, its trigger off.
    void TakeOff(Coin* coin);

    static engine::Ref<CoinPool> instance_;
    EffectKey key_;
    bool keyMade_ = false;
    std::vector<Coin*> waiting_;  // capacity kept once grown
    std::vector<PickupRotate*> activeRotatePickups_;  // capacity kept once grown
    int swept_ = 0;
};

// The registry of coin lines high above the track (the power-up states address them).
class CoinLineManager : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    static CoinLineManager* Instance();
    void AddLine(CoinLine* line);
    void RemoveLine(CoinLine* line);
    void ToggleLines(bool active);
    void ClearTopLevelLines();
    void Reset() { topLevelPlaced.clear(); }
    static void Reflect(engine::FieldList<CoinLineManager>&) {}
    std::vector<CoinLine*> topLevelPlaced;

private:
    static engine::Ref<CoinLineManager> instance_;
};

// A straight (or, for the sling section, slanted) line of coins along the object's forward axis;
// on a bounce pad's object (IsBoundJumpline) the coins follow the pad's arc instead.
class CoinLine : public BaseO {
public:
    // Makes room for its coins as children: laying the line later allocates nothing.
    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    // Takes the bounce pad's arc when the object has a pad.
    void InitState();
    // The coins along the pad's arc, from `nocoinnearend` in, drifting towards its landing lane.
    void OnActiveJumpCoinLine();
    // The arc's height at t of its length: 4 t (1 - t).
    static float CalcHeight(float t) { return 4 * t * (1 - t); }
    void ToggleCoinVisibility(bool) {}  // does nothing, as the registry's callers expect
    void RemoveCoins() {}               // does nothing
    // How many coins a line places: one at every spacing from 0 while below the length; none
    // for a length of 0 or less; a spacing of 0 or less is taken as the default (logged).
    static int CoinCount(float length, float spacing);

    static void Reflect(engine::FieldList<CoinLine>& f);

    float length = 100;        // world units along the forward axis
    float coinSpacing = 15;    // world units between coins
    float topLevelHight = 70;  // a line higher than this is a top-level line
    bool IsSlingModeCoinline = false;
    bool Isslingmode_right = false;
    bool IsSlingmode_nocoin = false;
    bool IsBoundJumpline = false;
    float jumpHeight = 90;                   // the arc's height (the pad's, when there is one)
    float InBoundJumpLengthLimit = 80;       // where the arc's coins stop
    float nocoinnearend = 30;                // no coins this far into the arc
    float nocoinnearend2 = 30;               // nor this far before its end
    engine::Vector3 BoundJumpCoinPosOffset;  // added to every arc coin

private:
    std::optional<BoundJumpInfo> boundJump_;
};

// A single coin at the placeholder's position.
class CoinPlaceholder : public BaseO {
public:
    // Makes room for its coin as a child: its first laying allocates nothing.
    void Awake() override;
    void OnActivate() override;
    static void Reflect(engine::FieldList<CoinPlaceholder>& f) {
        f("IsNoSound", &CoinPlaceholder::IsNoSound);
    }
    bool IsNoSound = false;
    engine::Ref<TrackObject> coin;
};
