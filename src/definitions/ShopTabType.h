// The page of the shop to open next; None while no page is waiting.
#pragma once

#include "engine/Enum.h"

#define SHOP_TAB_TYPE_MEMBERS(X) X(Card, 0) X(Gem, 1) X(Coin, 2) X(None, 3)
ENGINE_ENUM(ShopTabType, SHOP_TAB_TYPE_MEMBERS)
