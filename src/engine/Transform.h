// Components and transforms are declared with the game object, their family.
#pragma once

#include "engine/GameObject.h"
