#include "ui/run/SaveMeManager.h"

#include "run/Game.h"

bool& SaveMeManager::IS_PURCHASE_RUNNING_INGAME() {
    // The run controller owns the flag, so it can hold its clock without knowing the screens.
    return Game::IS_PURCHASE_RUNNING_INGAME;
}
