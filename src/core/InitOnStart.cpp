/*
 * Calls RefillCells on the scroll list of the same object, or logs the object's name when there is
 * none.
 */
#include "core/InitOnStart.h"

#include "core/GlobalInit.h"
#include "core/SpirraScrollRect.h"

void InitOnStart::Start() {
    SpirraScrollRect* list = GetComponent<SpirraScrollRect>();
    if (list == nullptr) {
        GlobalInit::LogError("InitOnStart: no scroll list on '" + gameObject().name() + "'");
        return;
    }
    list->RefillCells(0);
}
