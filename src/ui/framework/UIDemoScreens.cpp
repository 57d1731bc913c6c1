#include "ui/framework/UIDemoScreens.h"

#include "ui/framework/UIScreenController.h"

void UIDemoScreen::Init() {
    UIBaseScreen::Init();
    BindButton("Panel/OpenPopup", "OnClickOpenPopup", [this] { OnClickOpenPopup(); });
    BindButton("Panel/QueuePopup", "OnClickQueuePopup", [this] { OnClickQueuePopup(); });
}

void UIDemoScreen::OnClickOpenPopup() {
    if (UIScreenController* c = UIScreenController::Instance()) c->PushPopup("DemoPopup");
}

void UIDemoScreen::OnClickQueuePopup() {
    if (UIScreenController* c = UIScreenController::Instance()) c->QueuePopup("DemoPopup");
}
