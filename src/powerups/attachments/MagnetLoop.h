// The coin magnet's sound loop, one of the sound manager's loops (its `magnet`): a looping
// half-spatial source that starts at a fresh random pitch each time the magnet switches on and
// stops when it ends.
#pragma once

#include <random>
#include <string>

#include "core/SoundManager.h"
#include "engine/Component.h"
#include "engine/Reflect.h"

namespace engine {
class AudioSource;
}

class MagnetLoop : public engine::Component, public SoundLoop {
public:
    void Awake() override;
    void Play() override;
    void Stop() override;
    static void Reflect(engine::FieldList<MagnetLoop>& f);
    engine::AudioSource* source() const { return magnetSource.Get(); }

    std::string magnetLoop = "sfx_game_magnet_loop";
    float magnetVolume = 0.4f;
    float magnetMinPitch = 0.8f;
    float magnetMaxPitch = 1.1f;
    engine::Ref<engine::AudioSource> magnetSource;
    // The pitches come from the loop's own generator, so a magnet never moves the game's seeded
    // draws (tests may seed it).
    std::minstd_rand pitchGenerator{0x6d61676eu};
};
