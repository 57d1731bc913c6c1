/*
 * Wires the sample screen's buttons by child path and keeps a clip camera in step with the sample
 * popup. Init gives BindButton a closure for each button, and a click then goes to the screen
 * controller, the footer handler or the sound switch. The popup's Show and Hide run the base step
 * first and then adjust a camera that belongs to the screen, not to the popup.
 */
#include "ui/framework/UIDemoScreens.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/framework/UIButtons.h"
#include "ui/framework/UIHelpers.h"
#include "ui/framework/UIScreenController.h"

void UIDemoScreen::Init() {
    UIBaseScreen::Init();
    BindButton("Panel/OpenPopup", "OnClickOpenPopup", [this] { OnClickOpenPopup(); });
    BindButton("Panel/QueuePopup", "OnClickQueuePopup", [this] { OnClickQueuePopup(); });
    // The sample footer: each tab marks itself (1 character, 2 helm, 3 upgrade, 4 store).
    if (engine::Transform* t = transform().Find("Footer")) {
        // The footer is optional: without the child or its handler no tab is bound and the rest of
        // Init goes on.
        if (UIFooterHandler* footer = t->gameObject().GetComponent<UIFooterHandler>()) {
            static constexpr struct {
                const char* path;
                int selected;
            } kTabs[] = {{"Footer/Character", 1}, {"Footer/Helm", 2}, {"Footer/Upgrade", 3},
                         {"Footer/Store", 4}};
            engine::Ref<UIFooterHandler> ref(footer);
            for (const auto& tab : kTabs)
                BindButton(tab.path, "OnButtonClick",
                           [ref, n = tab.selected] {
                               // Each closure has its own copy of the number, 2 for Helm, and
                               // checks the Ref at click time instead of keeping the bare footer
                               // pointer.
                               if (UIFooterHandler* f = ref.Get()) f->OnButtonClick(n);
                           });
        }
    }
    // The sound switch: the shown half turns the option the other way.
    if (engine::Transform* t = transform().Find("Widgets/Sound")) {
        if (SoundButton* sound = t->gameObject().GetComponent<SoundButton>()) {
            engine::Ref<SoundButton> ref(sound);
            BindButton("Widgets/Sound/SoundOn", "ClickOFF", [ref] {
                if (SoundButton* b = ref.Get()) b->ClickOFF();
            });
            BindButton("Widgets/Sound/SoundOff", "ClickON", [ref] {
                if (SoundButton* b = ref.Get()) b->ClickON();
            });
        }
    }
}

namespace {
// The sample screen's camera that follows the popup's width.
engine::Camera* DemoClipCamera() {
    // Looked up by full path on each call; a missing object or camera gives null, which Show and
    // Hide pass on unchanged.
    engine::GameObject* go = engine::GameObject::Find("UIRoot/Screens/DemoScreen/ClipCamera");
    return go != nullptr ? go->GetComponent<engine::Camera>() : nullptr;
}
}  // namespace

void UIDemoPopup::Show() {
    UIBaseScreen::Show();
    UIScreenController::RecalculateViewportRectForClipCamera(DemoClipCamera(), true);
}

void UIDemoPopup::Hide() {
    UIBaseScreen::Hide();
    UIScreenController::RecalculateViewportRectForClipCamera(DemoClipCamera(), false);
}

void UIDemoScreen::OnClickOpenPopup() {
    if (UIScreenController* c = UIScreenController::Instance()) c->PushPopup("DemoPopup");
}

void UIDemoScreen::OnClickQueuePopup() {
    if (UIScreenController* c = UIScreenController::Instance()) c->QueuePopup("DemoPopup");
}
