// The profile's save file: building the payload in memory, a whole save (payload, digest and the
// durable atomic write of "/localdata"), and a whole load (read, verify, every record parsed),
// for a played profile of a realistic size. Reported as time per iteration.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Files.h"
#include "engine/Settings.h"
#include "profile/PlayerInfo.h"

namespace {

// A data folder of its own for the benchmark run, with a played profile saved in it.
class ProfileBench {
public:
    ProfileBench() {
        // The process id in the name keeps two benchmark processes running at once out of each
        // other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("profile_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        // The data path and the salt are both set before PlayerInfo::Instance() is called below,
        // so the profile is never used without them.
        engine::Files::SetPersistentDataPath(folder_);
        engine::Settings::Set(PlayerInfo::SALT_SETTING,
                              "BenchSalt0123456789abcdefghijklmnopqrstuvwxyzABCDEFG");
        PlayerInfo::ReleaseInstanceForTests();
        PlayerInfo& p = PlayerInfo::Instance();
        p.amountOfCoins(123456);
        p.amountOfKeys(789);
        p.InitCurrentTaskSet(4, 3, true);
        // Three characters with four outfits each give 12 unlocked and 12 seen themes.
        for (CharacterType c :
             {CharacterType::Tabbo, CharacterType::Wuffel, CharacterType::Kittri}) {
            for (int outfit = 1; outfit <= 4; ++outfit) {
                p.UnlockTheme(c, outfit);
                p.ThemeSeen(c, outfit);
            }
            p.SetLastSelectedTheme(c, 2);
            p.SetCharacterSeen(c, true);
        }
        // The 50 transaction ids all differ, ending in 10000 to 10049, while i % 5 spreads them
        // over five pack names, ten each.
        for (int i = 0; i < 50; ++i)
            p.AddTransactionToHistory("GPA.3372-1234-5678-" + std::to_string(10000 + i),
                                      "com.game.gems_pack_" + std::to_string(i % 5));
        // Amounts run from 0 to 1900 in steps of 100, and adding i gives each reward its own Uid.
        for (int i = 0; i < 20; ++i) {
            CelebrationReward r;
            r.CelebrationRewardOrigin = CelebrationRewardOrigin::Chest;
            r.rewardType = CelebrationRewardType::coins;
            r.amount = 100 * i;
            r.Uid = 639000000000000000 + i;
            p.AddPendingReward(r);
        }
        // Fills 20 consecutive indices, 3 to 22, with progress from 0 to 133.
        for (int i = 0; i < 20; ++i)
            p.SetCurrentTaskProgress(3 + i, i * 7);
        p.stats().Set(Stat::TaskCompleted, 321);
        p.stats().Set(Stat::PickupPowerup, 4567);
        p.stats().Set(Stat::KeysCollected, 89);
        // Puts a file on disk, so the load benchmark has one to read even when a filter runs it
        // alone.
        p.Save();
    }
    ~ProfileBench() {
        PlayerInfo::ReleaseInstanceForTests();
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing, which
        // would end the process from a destructor.
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::filesystem::path folder_;
};

ProfileBench& Bench() {
    // Built on the first call and shared by the three benchmarks; as a function-local static it is
    // destroyed, and its folder removed, at normal program exit.
    static ProfileBench bench;
    return bench;
}

void BM_PlayerInfoBuildPayload(benchmark::State& state) {
    // Called ahead of the loop so that filling the profile is not timed.
    Bench();
    PlayerInfo& p = PlayerInfo::Instance();
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> payload = p.BuildPayload();
        bytes = payload.size();
        benchmark::DoNotOptimize(payload.data());
    }
    state.counters["payload_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PlayerInfoBuildPayload)->Unit(benchmark::kMicrosecond);

void BM_PlayerInfoSave(benchmark::State& state) {
    Bench();
    PlayerInfo& p = PlayerInfo::Instance();
    for (auto _ : state) {
        if (!p.Save()) state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_PlayerInfoSave)->Unit(benchmark::kMicrosecond);

void BM_PlayerInfoLoad(benchmark::State& state) {
    Bench();
    for (auto _ : state) {
        // A new object per iteration, apart from the shared instance; its allocation and
        // destruction are part of the measured time.
        auto loaded = std::make_unique<PlayerInfo>();
        if (loaded->loadOutcome() != PlayerInfo::LoadOutcome::Loaded)
            state.SkipWithError("the profile did not load");
        benchmark::DoNotOptimize(loaded.get());
    }
}
BENCHMARK(BM_PlayerInfoLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
