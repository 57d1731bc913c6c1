// The SDL_mixer back end of the audio service, on SDL's dummy audio driver (no sound card).
#include "host/desktop/MixerAudio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Resources.h"

namespace {

namespace fs = std::filesystem;

// A mono 16-bit PCM WAV file of `seconds` of a quiet square wave.
void WriteWav(const fs::path& file, int rate, float seconds) {
    auto samples = static_cast<uint32_t>(static_cast<float>(rate) * seconds);
    uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i)
        u16((i / 50) % 2 == 0 ? 2000 : static_cast<uint16_t>(-2000));
}

class MixerAudioTest : public ::testing::Test {
protected:
    fs::path root;
    fs::path savedRoot;
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        savedRoot = engine::Resources::Root();
        root = fs::temp_directory_path() / ("mixer-" + std::to_string(::getpid()));
        fs::create_directories(root / "Audio");
        WriteWav(root / "Audio" / "coin.wav", 44100, 0.5f);
        engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        engine::Resources::SetRoot(savedRoot);
        fs::remove_all(root);
    }
};

TEST_F(MixerAudioTest, PlaysStopsAndMeasuresClipsFromTheResourceFolder) {
    host::MixerAudio audio;
    std::string error;
    ASSERT_TRUE(audio.Open(error)) << error;
    EXPECT_TRUE(audio.HasClip("coin"));
    EXPECT_FALSE(audio.HasClip("no_such_clip"));
    EXPECT_NEAR(audio.ClipLength("coin"), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(audio.ClipLength("no_such_clip"), 0);

    EXPECT_EQ(audio.Play("no_such_clip", 1, 1, false), 0);
    // The device plays in real time on its own thread: only looped voices are sure to be still
    // playing when a check comes, however slowly the machine runs the test.
    int looped = audio.Play("coin", 0.5f, 1, true);
    ASSERT_NE(looped, 0);
    EXPECT_TRUE(audio.IsPlaying(looped));
    int other = audio.Play("coin", 1, 1, true);
    ASSERT_NE(other, 0);
    EXPECT_NE(other, looped);
    int once = audio.Play("coin", 1, 1, false);  // a one-off sound gets a voice of its own
    ASSERT_NE(once, 0);
    EXPECT_NE(once, other);
    EXPECT_NE(once, looped);
    audio.Stop(once);
    EXPECT_FALSE(audio.IsPlaying(once));
    audio.SetMasterVolume(0.2f);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.2f);
    audio.Pause(looped);
    audio.Resume(looped);
    audio.Stop(looped);
    EXPECT_FALSE(audio.IsPlaying(looped));
    EXPECT_TRUE(audio.IsPlaying(other));
    audio.Stop(other);
    EXPECT_FALSE(audio.IsPlaying(other));
    EXPECT_FALSE(audio.IsPlaying(12345));  // unknown voices are not playing
    audio.Stop(12345);                     // and stopping one is harmless
}

}  // namespace
