#include "profile/ProfileBoot.h"

#include "core/GlobalInit.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"

void ProfileBoot::Awake() {
    // The start-up sequence switches the game's logging on first; so does this stand-in.
    GlobalInit::showDebugUnEditor = true;
    LocalDB::Init();
    PlayerInfo::Instance();
}

void ProfileBoot::OnApplicationPause(bool paused) {
    if (paused) PlayerInfo::Instance().SaveIfDirty();
}

void ProfileBoot::OnApplicationQuit() {
    PlayerInfo::Instance().SaveIfDirty();
    LocalDB::Save();
}
