// The list of board kinds in the board popup: one row per kind in display order, each showing
// the kind's name and its price (or that it is free). The rows are recycled list cells.
#pragma once

#include "core/ScrollCellCallBack.h"
#include "core/SpirraScrollRect.h"
#include "engine/Reflect.h"

// On the list's object: whenever shown, the list holds one item per board kind, from the first.
class BoardListFiller : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

// A row: "Name" shows the kind's name, "Price" its price; `idx` is the kind it shows (-1 none).
class BoardRowCell : public ScrollCellCallBack {
public:
    void ScrollCellIndex(int i) override;
    void ScrollCellReturn() override { idx = -1; }
    int idx = -1;
};
