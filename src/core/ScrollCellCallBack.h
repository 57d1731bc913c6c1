// The cell component of the recycling scroll lists: the list tells a cell which item it now shows.
// Every cell class derives from it and overrides ScrollCellIndex; the base does nothing.
#pragma once

#include <any>

#include "engine/Component.h"

class ScrollCellCallBack : public engine::Component {
public:
    // The cell was placed in a list, or reused, to show item `idx`.
    virtual void ScrollCellIndex(int idx);
    // The cell is about to go back to its pool.
    virtual void ScrollCellReturn();
    // The list's element for the cell's index (empty outside the list's data).
    virtual void ScrollCellContent(const std::any& data);
};
