#include "core/SpirraScrollRect.h"

void SpirraScrollRect::RefillCells(int /*offset*/) {}
