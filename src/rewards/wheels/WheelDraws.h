// The arithmetic of the prize wheels, free of widgets so tests drive it directly: the weighted
// draws (first-exceeds over integer weights for the lottery and score wheels, Vose's alias method
// for the key wheel), the turning profile of the lottery and score wheels, and what a drawn
// prize card becomes as goods for the claim display.
#pragma once

#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "definitions/CardData.h"
#include "definitions/Goods.h"

// Vose's alias table over a list of probabilities. The shares are not normalised: rounding
// leftovers fall to the last columns. A table that cannot draw (no entries, shares summing to 0
// or less, a share that is not finite) is logged once when built and draws nothing (-1).
class AliasMethod {
public:
    AliasMethod(const std::vector<double>& probability, std::mt19937& rand);

    bool CanDraw() const { return length > 0; }
    // The drawn index, or -1 when the table cannot draw.
    int next();

    std::vector<double> probability;
    std::vector<int> alias;
    int length = 0;

private:
    double NextDouble();  // uniform in [0, 1)
    std::mt19937* rand_;
};

// The lottery and score wheels' draw: r uniform in [0, sum of weights), the first entry whose
// running total exceeds r. When `firstSpinPending`, the first gem entry of 10 is chosen instead
// (the first spin of a player's life) and `firstSpinTaken` is set. Nothing (logged) for an empty
// list or weights summing to 0; a negative weight counts as 0.
std::optional<int> DrawWheelEntry(const std::vector<Card>& entries, bool firstSpinPending,
                                  bool* firstSpinTaken, std::string_view what);

// A prize card as the one good the claim display credits; a type without goods is a None good.
GoodsData WheelPrizeGoods(const Card& card);

// The turning of the lottery and score wheels: the speed ramps to `velocity` over
// `accelerateTime`, after more than `minSpinTime` the wheel eases from its current clockwise
// angle to the end angle and stops within half a degree.
struct WheelTurn {
    enum class State { None = 0, Start = 1, Prepared = 2, End = 3 };

    State state = State::None;
    int velocity = 3000;          // degrees per second at full speed
    float accelerateTime = 1.0f;  // seconds to full speed
    float minSpinTime = 3.0f;     // seconds at speed before easing out
    float rotation = 0;           // the node's z angle in degrees (clockwise is negative)
    float clock = 0;
    float currentAngle = 0;
    float endAngle = 0;

    // Stores -720 - (|v| mod 360): the wheel always eases out over at least one more turn.
    void SetEndAngle(float v);
    // Starts a spin towards the segment angle `target`.
    void Begin(float target);
    // The node's angle as a clockwise rotation in -360..0.
    float GetCurClockwiseAngle() const;
    // One frame of `dt` scaled seconds; true on the frame the wheel stops.
    bool Step(float dt);
    bool Turning() const { return state != State::None; }
};
