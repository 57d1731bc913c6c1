#include "ui/UiComponents.h"

#include "core/CoreServices.h"
#include "definitions/EconomyServices.h"
#include "engine/ComponentRegistry.h"
#include "profile/ProfileServices.h"
#include "ui/framework/UIBaseScreen.h"
#include "ui/framework/UIButtons.h"
#include "ui/framework/UIDemoScreens.h"
#include "ui/framework/UIHelpers.h"
#include "ui/framework/UIScreenController.h"

namespace ui {

void InstallScreenHooks() {
    // The lower libraries reach the scene's screen controller through these; with no controller
    // in the scene they do nothing, as when uninstalled.
    CoreServices::uiScreenControllerExists = [] {
        return UIScreenController::InstanceOrNull() != nullptr;
    };
    CoreServices::pushScreen = [](std::string_view name) {
        if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushScreen(name);
    };
    ProfileServices::topScreenName = [] {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        return c ? c->GetTopScreenName() : std::string();
    };
    ProfileServices::pushPopup = [](std::string_view name) {
        if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup(name);
    };
    ProfileServices::payoutCelebrationReward = [](const CelebrationReward& reward) {
        if (UIScreenController* c = UIScreenController::InstanceOrNull())
            c->PayoutCelebrationReward(reward);
    };
    EconomyServices::screenControllerExists = [] {
        return UIScreenController::InstanceOrNull() != nullptr;
    };
    EconomyServices::currentPopupName = [] {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        return c ? c->GetCurrentPopupName() : std::string();
    };
}

void RegisterUiComponents() {
    using engine::ComponentRegistry;
    // The screen framework.
    ComponentRegistry::Register<UIScreenController>("UIScreenController");
    ComponentRegistry::Register<UIBaseScreen>("UIBaseScreen");
    ComponentRegistry::Register<UIDemoScreen>("UIDemoScreen");
    ComponentRegistry::Register<UIDemoPopup>("UIDemoPopup");
    // Template buttons, the message center and the footer.
    ComponentRegistry::Register<UIBasicButton>("UIBasicButton");
    ComponentRegistry::Register<UIButtonChangeScreen>("UIButtonChangeScreen");
    ComponentRegistry::Register<UIButtonGame>("UIButtonGame");
    ComponentRegistry::Register<UIButtonSender>("UIButtonSender");
    ComponentRegistry::Register<BackBtn>("BackBtn");
    ComponentRegistry::Register<MessageCenter>("MessageCenter");
    ComponentRegistry::Register<UIFooterHandler>("UIFooterHandler");
    ComponentRegistry::Register<UIButtonOverlayOff>("UIButtonOverlayOff");
    ComponentRegistry::Register<UIPanelStaticDelayer>("UIPanelStaticDelayer");
    ComponentRegistry::Register<BgMaskTool>("BgMaskTool");
    // Small helpers.
    ComponentRegistry::Register<UIScale>("UIScale");
    ComponentRegistry::Register<UICameraScreenClipping>("UICameraScreenClipping");
    ComponentRegistry::Register<ChangeFont>("ChangeFont");
    ComponentRegistry::Register<SoundButton>("SoundButton");
    ComponentRegistry::Register<I2_img>("I2_img");
    ComponentRegistry::Register<Empty4SaveRaycast>("Empty4SaveRaycast");
    for (const char* name :
         {"UIScreenController", "UIBaseScreen", "UIDemoScreen", "UIDemoPopup", "UIBasicButton",
          "UIButtonChangeScreen", "UIButtonGame", "UIButtonSender", "BackBtn", "UIFooterHandler",
          "UIScale", "SoundButton", "I2_img", "Empty4SaveRaycast"})
        ComponentRegistry::MarkUsesRectTransform(name);
    InstallScreenHooks();
}

}  // namespace ui
