// The mystery-box kinds; Chest::Type names the same enumeration.
#pragma once

#include "engine/Enum.h"

#define CHEST_TYPE_MEMBERS(X) X(Normal, 0) X(Super, 1) X(Mini, 2)
ENGINE_ENUM(ChestType, CHEST_TYPE_MEMBERS)
