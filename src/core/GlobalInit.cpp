/*
 * Holds the singleton reference and the logging switch, and lists the fields open to reflection.
 * The text overloads test the switch themselves, and the context overloads pass through them.
 */
#include "core/GlobalInit.h"

#include "engine/Log.h"

bool GlobalInit::showDebugUnEditor = false;
int64_t GlobalInit::StartGetServiceTime = 0;
engine::Ref<GlobalInit> GlobalInit::instance_;

void GlobalInit::OnDisable() {}

GlobalInit* GlobalInit::Instance() {
    return instance_.Get();
}

// Once the held object is gone the reference reads null, so a later GlobalInit can claim the
// place.
void GlobalInit::ClaimInstance() {
    // A second copy keeps the first as the singleton.
    if (instance_.Get() == nullptr) instance_ = engine::Ref<GlobalInit>(this);
}

void GlobalInit::Log(std::string_view message) {
    if (showDebugUnEditor) engine::Debug::Log(message);
}

void GlobalInit::Log(std::string_view message, const engine::Object* /*context*/) {
    Log(message);
}

void GlobalInit::LogError(std::string_view message) {
    if (showDebugUnEditor) engine::Debug::LogError(message);
}

void GlobalInit::LogError(std::string_view message, const engine::Object* /*context*/) {
    LogError(message);
}

void GlobalInit::LogWarning(std::string_view /*message*/) {}

void GlobalInit::BackMainCharacter() {}

void GlobalInit::UnlockAllEXP() {}

// Each call returns something callable, which lets the fields chain. SentiWords is not listed, as
// LoadSensitiveWords fills it from the asset named by sensitivewords.
void GlobalInit::Reflect(engine::FieldList<GlobalInit>& f) {
    f("debug", &GlobalInit::debug)("cityScenename", &GlobalInit::cityScenename)(
        "citiesScenename", &GlobalInit::citiesScenename)(
        "sensitivewords", &GlobalInit::sensitivewords)("startGame", &GlobalInit::startGame);
}
