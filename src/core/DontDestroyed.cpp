/*
 * Hands its own object to the engine's DontDestroyOnLoad on Awake.
 */
#include "core/DontDestroyed.h"

#include "engine/World.h"

void DontDestroyed::Awake() {
    engine::DontDestroyOnLoad(&gameObject());
}
