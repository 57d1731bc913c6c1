// The recycling list view, as the core services see it: a component that can rebuild its visible
// cells from an item index. The list itself (dragging, cell layout, pools) derives from this.
#pragma once

#include "engine/Component.h"

class SpirraScrollRect : public engine::Component {
public:
    // Rebuilds the visible cells starting at item `offset`.
    virtual void RefillCells(int offset);

    int totalCount = 0;  // the number of items; written before RefillCells
};
