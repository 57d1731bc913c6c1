// A real-time clock for code that must not follow the time scale: the real time of the last
// frame and a real-time frame delta clamped to 0..1 second. Lives on a hidden object,
// "_RealTimeTracker", created on first use and kept across scene loads.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class RealTimeTracker : public engine::Component {
public:
    // ---- lifecycle ----
    void Awake() override;
    void Update() override;

    // ---- the clock (each creates the tracker on first use) ----
    // Real seconds since start-up as of the tracker's last update (not a live reading).
    static float time();
    // Real seconds between the last two updates, clamped to 0..1; 0 until the first update.
    static float deltaTime();

    // ---- state ----
    static engine::Ref<RealTimeTracker> mInst;
    float mRealTime = 0;   // real seconds since start-up at the last update
    float mRealDelta = 0;  // seconds; 0 until the first update

private:
    static RealTimeTracker* Ensure();
};
