// The game's own save salt, read from the repository's settings, so that saves and cloud copies
// the game wrote are valid seeds of the programs that check them.
#pragma once

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <string>

#include "FuzzSupport.h"
#include "engine/Json.h"
#include "profile/PlayerInfo.h"

namespace fuzz {

inline std::string GameSalt() {
    std::ifstream in(RepoResources() / "settings.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto json = engine::ParseJson(text, "settings.json");
    if (!json || !json->contains(PlayerInfo::SALT_SETTING)) abort();
    return (*json)[std::string(PlayerInfo::SALT_SETTING)].get<std::string>();
}

}  // namespace fuzz
