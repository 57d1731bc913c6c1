// The game's door to the preference store: typed reads with the caller's default, typed writes,
// key tests, deletions and the flush, plus a cache of the tutorial step (the most read value).
//
// Conventions of the callers: booleans are integers (above 0 is true for settings; one-time
// flags are written as 0 and tested with HasKey), 64-bit times are decimal text. Keys are
// case-sensitive.
#pragma once

#include <cstdint>

#include <string>
#include <string_view>

namespace engine {
class PrefStore;
}

namespace Self {

class PlayerPrefsSelfSelf {
public:
    PlayerPrefsSelfSelf() = delete;

    static constexpr std::string_view TutorialStepKey = "TutorialStep";

    // The stored integer, or `val` when the key holds none. "TutorialStep" is served from the
    // cache; its default is always 0, whatever `val` is.
    static int GetInt(std::string_view key, int val);
    static float GetFloat(std::string_view key, float val);
    static std::string GetString(std::string_view key, std::string_view value = "");

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view value);
    static void DeleteKey(std::string_view value);
    static void DeleteAll();
    // Flushes the store to persistent storage; false (logged by the store) when that failed.
    static bool Save();

    // The tutorial-step cache. A change of the key made through this class, or another store
    // put behind the preferences, marks it stale; a change made on the store directly is not
    // seen until then.
    static bool TutorialStepDirty;
    static int TutorialStep;

private:
    static uint64_t cachedGeneration_;  // the store generation TutorialStep was read from
};

}  // namespace Self
