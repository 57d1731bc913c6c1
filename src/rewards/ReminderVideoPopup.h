// The reminder before the results screen's double-coins video ("ReminderVideoPopup"): says how
// many times the coins can grow, with a toggle (on at every showing) that stops further
// reminders when the popup closes. Watching closes it and starts the results' doubling video.
#pragma once

#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/UIBaseScreen.h"

class ReminderVideoPopup : public UIBaseScreen {
public:
    void Awake() override;
    void Show() override;

    void OnClose();
    void OnWatchVideo();

    // The multiple the reminder names: what the results' doubling video pays.
    static int ShownMultiple();

    static void Reflect(engine::FieldList<ReminderVideoPopup>& f);

    engine::Ref<engine::Toggle> showTip;  // "do not remind me again"
    engine::Ref<engine::Text> tips;

private:
    bool bound_ = false;
};
