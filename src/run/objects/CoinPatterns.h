// Coins in patterns beyond the straight lines.
//
// CoinRing: a ring of coins (coin spots under the ring's object) around a trigger volume; when
// the runner's body (tag "Player") enters the volume every coin of the ring flies to the runner
// and is collected when it arrives, so one pass through the ring takes all of it. A flight
// keeps the coin's activation count: a coin recycled meanwhile (its piece went, a magnet or the
// runner's contacts collected it) is let go, never collected twice nor left hanging; recycling
// the ring ends its flights.
//
// JumpCoinsManager: rows of three coins, one per lane, along a spring jump's path.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Reflect.h"
#include "run/track/TrackObject.h"

class Coin;
class CoinPool;
namespace engine {
class Collider;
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
    // Coins flying to the runner now.
    size_t Flying() const { return flights_.size(); }

    static void Reflect(engine::FieldList<CoinRing>& f) { f("pullSpeed", &CoinRing::pullSpeed); }

    float pullSpeed = 100;  // world units per second at the normal game speed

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
