#include "profile/PlayerPrefsSelfSelf.h"

#include "engine/PrefStore.h"

namespace Self {

bool PlayerPrefsSelfSelf::TutorialStepDirty = true;
int PlayerPrefsSelfSelf::TutorialStep = 0;
uint64_t PlayerPrefsSelfSelf::cachedGeneration_ = 0;

int PlayerPrefsSelfSelf::GetInt(std::string_view key, int val) {
    if (key != TutorialStepKey) return engine::PlayerPrefs::GetInt(key, val);
    engine::PrefStore* store = engine::PlayerPrefs::Store();
    // A cached step belongs to the store it was read from; another store (also one at the
    // address of a freed one) is read afresh.
    const uint64_t generation = engine::PlayerPrefs::StoreGeneration();
    if (!TutorialStepDirty && generation == cachedGeneration_) return TutorialStep;
    const int step = engine::PlayerPrefs::GetInt(key, 0);
    // Before the store is open there is nothing to cache: keep re-reading until it is.
    if (store == nullptr) return step;
    TutorialStep = step;
    TutorialStepDirty = false;
    cachedGeneration_ = generation;
    return step;
}

float PlayerPrefsSelfSelf::GetFloat(std::string_view key, float val) {
    return engine::PlayerPrefs::GetFloat(key, val);
}

std::string PlayerPrefsSelfSelf::GetString(std::string_view key, std::string_view value) {
    return engine::PlayerPrefs::GetString(key, value);
}

void PlayerPrefsSelfSelf::SetInt(std::string_view key, int value) {
    if (key == TutorialStepKey) TutorialStepDirty = true;
    engine::PlayerPrefs::SetInt(key, value);
}

void PlayerPrefsSelfSelf::SetFloat(std::string_view key, float value) {
    if (key == TutorialStepKey) TutorialStepDirty = true;
    engine::PlayerPrefs::SetFloat(key, value);
}

void PlayerPrefsSelfSelf::SetString(std::string_view key, std::string_view value) {
    if (key == TutorialStepKey) TutorialStepDirty = true;
    engine::PlayerPrefs::SetString(key, value);
}

bool PlayerPrefsSelfSelf::HasKey(std::string_view value) {
    return engine::PlayerPrefs::HasKey(value);
}

void PlayerPrefsSelfSelf::DeleteKey(std::string_view value) {
    if (value == TutorialStepKey) TutorialStepDirty = true;
    engine::PlayerPrefs::DeleteKey(value);
}

void PlayerPrefsSelfSelf::DeleteAll() {
    TutorialStepDirty = true;
    engine::PlayerPrefs::DeleteAll();
}

bool PlayerPrefsSelfSelf::Save() {
    return engine::PlayerPrefs::Save();
}

}  // namespace Self
