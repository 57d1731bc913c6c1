// The track's own random source: every choice the track makes while it is laid (which piece
// comes next, the randomizers' children, the lanes of mirrored objects, the coin patterns' lanes
// and bursts, what a power-up spawn point holds) draws from this generator, never from the
// game's shared one. Track content can then grow without moving the game's other seeded draws
// (card bags, food baskets, figures), and a seeded run still lays the same track every time,
// since the host seeds it from the game's seed.
//
// Until a host seeds it, it starts as seed 0 would. Tests seed it (`SetSeed`) or put a generator of
// their own in its place (`Use`, or the scoped `TrackRandom::Injected`).
#pragma once

#include <cstdint>
#include <random>

namespace TrackRandom {

// Seeds the track's generator from the game's seed. The seed is mixed with a constant of the
// track's own, so the track's sequence is not the game stream's sequence again.
void SeedFromGame(uint32_t gameSeed);
// Seeds the track's generator exactly (tests).
void SetSeed(uint32_t seed);
// The generator in use: the track's own unless one was put in its place.
std::mt19937& Generator();
// Puts `generator` in the place of the track's own (nullptr restores the own).
void Use(std::mt19937* generator);

// An integer in [min, maxExclusive); min when the range is empty.
int Range(int min, int maxExclusive);
// A float in [min, max]; min when the range is empty.
float Range(float min, float max);
// A float in [0, 1].
float Value();

// Puts a generator in place for its lifetime and restores the previous one after.
class Injected {
public:
    explicit Injected(std::mt19937& generator);
    ~Injected();
    Injected(const Injected&) = delete;
    Injected& operator=(const Injected&) = delete;

private:
    std::mt19937* previous_;
};

}  // namespace TrackRandom
