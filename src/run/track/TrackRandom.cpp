#include "run/track/TrackRandom.h"

namespace TrackRandom {
namespace {
// 't', 'r', 'c', 'k': keeps the track's sequence apart from the game's for the same seed.
constexpr uint32_t kTrackSalt = 0x7472636bu;

// Until a host seeds it, the generator starts as seed 0 would: deterministic, as tests need.
std::mt19937& Own() {
    static std::mt19937 generator = [] {
        std::seed_seq seq{0u, kTrackSalt};
        return std::mt19937(seq);
    }();
    return generator;
}
std::mt19937* injected = nullptr;
}  // namespace

void SeedFromGame(uint32_t gameSeed) {
    std::seed_seq seq{gameSeed, kTrackSalt};
    Own().seed(seq);
}

void SetSeed(uint32_t seed) {
    Own().seed(seed);
}

std::mt19937& Generator() {
    return injected ? *injected : Own();
}

void Use(std::mt19937* generator) {
    injected = generator;
}

int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

float Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(Generator());
}

float Value() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator());
}

Injected::Injected(std::mt19937& generator) : previous_(injected) {
    injected = &generator;
}

Injected::~Injected() {
    injected = previous_;
}

}  // namespace TrackRandom
