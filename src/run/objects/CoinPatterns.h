// Coins in patterns beyond the straight lines.
//
// CoinRing: a ring of coins (coin spots under the ring's object) around a trigger volume; when
// the runner's body (tag "Player") enters the volume every coin of the ring flies to the runner
// and is collected when it arrives, so one pass through the ring takes all of it. A flight
// keeps the coin's activation count: a coin recycled meanwhile (its piece went, a magnet or the
// runner's contacts collected it) is let go, never collected twice nor left hanging; recycling
// the ring ends its flights.
//
// InAirCoinsManager: the trail of coins laid ahead of a jet-pack flight, one coin per frame,
// weaving from lane to lane along a lane curve drawn at random. Where the trail passes between
// two lanes (8 < |x| < 12) every other point carries a coin bag (the first, third, ...) instead
// of a coin; a bag the runner leaves behind goes back to the cache like a passed coin.
//
// CoinJumpCurve: coins along the arc of the runner's jump at the current level speed.
//
// JumpCoinsManager: rows of three coins, one per lane, along a spring jump's path.
//
// CoinBag: a pickup worth `bagCoinValue` coins; collected, it bursts into `coinsNum` display
// coins that fan out around the runner and gather in on it. The display coins cannot be
// collected and go back to the coin pool's cache when the burst ends (or when the bag is
// recycled or destroyed mid-burst), so bags never drain the pool.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "core/IPickup.h"
#include "engine/Routine.h"
#include "run/track/TrackObject.h"

class Coin;
class CoinBag;
class CoinPool;
class TrackObject;
namespace engine {
class Collider;
class ParticleSystem;
class Renderer;
}

class CoinRing : public BaseO {
public:
    void Awake() override;
    void Start() override {}  // its Update steps the flights
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDeactivate() override;

    // Starts a flight for every collectable coin under the ring.
    void StartPickRingCion();
    // Starts a flight to the runner for each coin StartPickRingCion collected.
    void MoveRingCoinToChar();
    // Coins flying to the runner now.
    size_t Flying() const { return flights_.size(); }
    // The ring's effect while its coins fly: shows (or hides) `particleObjs`, then plays (or
    // stops) every particle system under the ring.
    void PlayParticleSystems(bool show);

    static void Reflect(engine::FieldList<CoinRing>& f) {
        f("pullSpeed", &CoinRing::pullSpeed)("particleObjs", &CoinRing::particleObjs);
    }

    float pullSpeed = 100;  // world units per second at the normal game speed
    std::vector<engine::Ref<engine::GameObject>> particleObjs;   // shown while coins fly
    std::vector<engine::ParticleSystem*> particleSystems;         // every one under the ring

private:
    struct Flight {
        Coin* coin = nullptr;
        uint32_t activation = 0;
        engine::Vector3 start;
        float t = 0;         // 0..1 of the flight
        float duration = 0;  // seconds
    };
    std::vector<Flight> flights_;      // capacity kept: a second ring allocates nothing
    std::vector<Coin*> coinsScratch_;  // the coins under the ring at contact
};

// Places rows of three coins across the lanes (the spring jump calls it at its start).
class JumpCoinsManager {
public:
    static JumpCoinsManager& Instance();
    // Three coins at z, `height` above the track: left, centre, right lane.
    void placeRow(float z, float height);
    void MoveCoin(float x, float y, float z);
    void ReleaseCoins() {}  // the coins return themselves when collected or passed
};

// Rows of three coins over an obstacle, laid by JumpCoinsManager::placeRow when the piece is
// laid: `rows` - 1 rows spread over `length` centred on the object, following an arc of
// `height` (the shape of a jump over it). The rows are not the piece's: like a spring jump's they
// stay until collected or passed.
class JumpCoinRows : public BaseO {
public:
    void OnActivate() override;
    static void Reflect(engine::FieldList<JumpCoinRows>& f) {
        f("rows", &JumpCoinRows::rows)("length", &JumpCoinRows::length)("height",
                                                                         &JumpCoinRows::height);
    }
    int rows = 8;
    float length = 120;
    float height = 24;

private:
    bool logged_ = false;
};

class InAirCoinsManager : public engine::Component {
public:
    // The manager awake in the world, else one made beside the coin pool (null without one).
    static InAirCoinsManager* Instance();
    // The manager that has woken up, or null; unlike Instance() it never makes one.
    static InAirCoinsManager* AwakeInstance() { return instance_.Get(); }
    void Awake() override;
    void OnDestroy() override;
    void Update() override;  // gives back the trail's bags the runner has left behind

    // Draws a new lane curve from startZ over length and lays its coins, `height` above the
    // track, one per frame while the jet pack flies.
    void Spawn(float startZ, float length, float height);
    // The space ride's trails: type 0 a line along a new lane curve `height` above the track,
    // any other type a spiral round the middle lane on the current curve's stretch, 15 apart;
    // one coin per frame while the ride (or the jet pack) is on.
    void SpaceSpawn(float startZ, float length, float height, int type);
    // The spiral's point of index s (modulo 12): x from the track's left edge, height over it.
    static engine::Vector2 SpiralPoint(int s);
    static constexpr float kSpiralStep = 15;
    // Coins laid by the space trails since creation.
    int PlacedInSpace() const { return placedInSpace_; }
    void ReleaseCoins() {}  // the coins return themselves when collected or passed

    // The lane curve's x at z: eased from key to key (flat tangents).
    float CurveX(float z) const;
    const std::vector<engine::Vector2>& Keys() const { return keys_; }
    // Coins laid by the trails since creation.
    int Placed() const { return placed_; }
    // Coin bags laid by the trails since creation.
    int PlacedBags() const { return placedBags_; }
    // The trail's bags on the track now (laid, neither collected nor given back).
    size_t BagsOut() const { return bags_.size(); }
    const std::vector<engine::Ref<CoinBag>>& BagsLaid() const { return bags_; }

    static void Reflect(engine::FieldList<InAirCoinsManager>& f);

    float stayInTrackDistance = 60;  // a stretch that stays in one lane
    float coinDistance = 30;         // between trail coins
    float changeTrackLength = 60;    // the flight's lane change, set by the jet pack

private:
    void AddKey(float z, float x);
    engine::Routine MoveCoins(float startZ, float length, float height);
    engine::Routine SpaceMoveCoins(float startZ, float length, float height, int type);
    // A new lane curve from startZ over length; false (logged) when it cannot be drawn.
    bool BuildCurve(float startZ, float length);
    int placedInSpace_ = 0;
    // A coin bag from the effect cache placed at `at`, shown and collectable; false without one.
    bool LayBag(const engine::Vector3& at);
    std::vector<engine::Vector2> keys_;  // (z, x), z ascending
    int placed_ = 0;
    int placedBags_ = 0;
    std::vector<engine::Ref<CoinBag>> bags_;  // capacity kept once grown
    bool loggedNoBag_ = false;
    static inline engine::Ref<InAirCoinsManager> instance_;
};

class CoinJumpCurve : public BaseO {
public:
    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;

    float JumpHeight() const;
    // The arc's point at `ratio` of the jump (0 take-off, 1 landing) at the level speed given.
    engine::Vector3 CalcJumpCurve(float ratio, float speed) const;
    engine::Vector3 CalcJumpCurve(float ratio) const;
    // Spreads the laid coins over the whole arc at the new speed; a single coin goes to the top.
    void PositionCoins(float speed);

    static void Reflect(engine::FieldList<CoinJumpCurve>& f);

    float curveOffset = 0;
    float coinSpacing = 15;
    float beginRatio = 0;
    float endRatio = 1;
    bool superSneakers = false;
    int activation = 0;
    std::vector<TrackObject*> coins;

private:
    float JumpLength(float speed) const;
    // Returns the laid coins not collected meanwhile to the cache (the piece is recycled).
    void ReturnCoins();
    struct Laid {
        engine::Ref<Coin> coin;
        uint32_t activation = 0;
    };
    std::vector<Laid> laid_;  // the coins of `coins` with their activation counts
    bool loggedNoSpacing_ = false;
};

class CoinBag : public IPickup {
public:
    void Awake() override;
    void Start() override;  // no per-frame step until a burst runs
    void Update() override;  // the burst
    void OnDestroy() override;

    void OnActivate();
    void OnDeactivate();
    // Credits the bag's value once and starts the burst.
    void NotifyPickup(PickupParticles* pickupParticles) override;
    // Shows the bag and makes it collectable (the jet pack's trail lays bags this way).
    void ActiveMesh();
    // The burst: the display coins fan out around the runner, then gather into it (Update
    // steps it, one phase step per frame).
    void PickEffect();
    void ClearConbagCoins() {}  // the burst returns its own coins

    bool canPickup() const { return canPickup_; }
    // Display coins of the running burst (0 when none runs).
    size_t BurstCoins() const { return burst_.size(); }
    // 0 idle, 1 fanning out, 2 gathering in, 3 the last frame before the coins go back.
    int Phase() const { return phase_; }
    // Where display coin k fans out to, relative to the runner's feet.
    engine::Vector3 AnchorOffset(int k) const;

    static void Reflect(engine::FieldList<CoinBag>& f);

    int bagCoinValue = 10;
    int coinsNum = 10;
    float openCoinTimeSpeed = 2;   // 1 / seconds of the fan-out
    float closeCoinTimeSpeed = 4;  // 1 / seconds of the gather
    engine::Vector3 offsetCoinBagParent;
    std::vector<engine::Vector3> rotaVector;
    std::vector<engine::Vector3> OriVector;

    static constexpr int kMaxBurstCoins = 32;

private:
    void SetVisible(bool visible);
    void SetPickable(bool pickable);
    void EndBurst();  // every display coin back to the cache
    void SpinCoin(size_t k);
    struct Burst {
        engine::Ref<Coin> coin;  // reads null once the coin is destroyed
        engine::Ref<TrackObject> trackObject;
        uint32_t activation = 0;
        // The coin while it is still this burst's, else null.
        Coin* Live() const;
    };
    std::vector<Burst> burst_;  // capacity kept: a burst allocates nothing
    std::vector<engine::Renderer*> renderers_;  // the bag's own look, taken at creation
    engine::Ref<TrackObject> trackObject_;
    engine::Ref<engine::Collider> trigger_;
    bool canPickup_ = false;
    int phase_ = 0;
    float p_ = 0;
    bool loggedTooMany_ = false;
};
