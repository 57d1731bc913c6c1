// A small sample screen and popup of the framework: the screen's "OpenPopup" button pushes the
// sample popup and its "QueuePopup" button queues it; the popup closes through a template button
// (a "ClosePopup" message to the message center). Used by the tests and the window's sample
// scene.
#pragma once

#include "ui/framework/UIBaseScreen.h"

class UIDemoScreen : public UIBaseScreen {
public:
    void Init() override;
    void OnClickOpenPopup();
    void OnClickQueuePopup();
    static void Reflect(engine::FieldList<UIDemoScreen>& f) { ReflectBaseScreen(f); }
};

class UIDemoPopup : public UIBaseScreen {
public:
    // While the popup is shown the sample screen's clip camera is narrowed to its width.
    void Show() override;
    void Hide() override;
    static void Reflect(engine::FieldList<UIDemoPopup>& f) { ReflectBaseScreen(f); }
};
