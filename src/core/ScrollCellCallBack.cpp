/*
 * Gives the cell callbacks empty bodies, so cells override selectively.
 */
#include "core/ScrollCellCallBack.h"

void ScrollCellCallBack::ScrollCellIndex(int /*idx*/) {}
void ScrollCellCallBack::ScrollCellReturn() {}
void ScrollCellCallBack::ScrollCellContent(const std::any& /*data*/) {}
