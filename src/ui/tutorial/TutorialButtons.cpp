/*
 * Carries out the clicks of the tutorial popup buttons and of the menu buttons that carry a
 * guideline icon. A GuidelineButton decides in OnEnable, from PlayerInfo's "should show" and "has
 * shown" flags, whether its icon goes up; its click then either opens the tutorial popup and
 * records that in the profile, or goes to the button's usual popup or screen. A TutorialButton
 * does the follow-up for its popup type and then closes the popup. Screen changes are skipped when
 * there is no screen controller, while the profile is still updated.
 */
#include "ui/tutorial/TutorialButtons.h"

#include "core/GlobalInit.h"
#include "profile/PlayerInfo.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/UITypeName.h"

void TutorialButton::Reflect(engine::FieldList<TutorialButton>& f) {
    ReflectBasic(f);
    f("buttonAction", &TutorialButton::buttonAction)("tutorialType", &TutorialButton::tutorialType);
}

void TutorialButton::OnClick() {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (buttonAction == ButtonAction::Ok) {
        switch (tutorialType) {
            case TutorialPopupType::Tasks1:
            case TutorialPopupType::Tasks2:
            case TutorialPopupType::ChangeLogEndGame:
                if (c != nullptr) c->QueuePopup("Task_popup");
                break;
            case TutorialPopupType::Facebook:
            case TutorialPopupType::CollectFromFriends:
                if (c != nullptr) c->PushScreen("FriendsUI");
                break;
            case TutorialPopupType::Helmets:
                if (c != nullptr) c->QueuePopup("HelmetPopup");
                // The free helmets (3) are added on every Ok click of this type, even with no
                // screen controller to open the popup.
                PlayerInfo::Instance().IncreaseUpgradeAmount(PropType::helmet,
                                                             NUMBER_OF_FREE_HOVERBOARDS);
                break;
            case TutorialPopupType::ChangeLog:
                break;
            case TutorialPopupType::_notSet:
                GlobalInit::LogError("tutorialType was not defined in " + gameObject().name());
                break;
        }
    }
    // Reached whatever the action and type, so Cancel and ChangeLog do nothing but close.
    if (c != nullptr) c->ClosePopup();
}

void GuidelineButton::Reflect(engine::FieldList<GuidelineButton>& f) {
    ReflectBasic(f);
    f("guidelineButtonType", &GuidelineButton::guidelineButtonType);
}

void GuidelineButton::OnEnable() {
    // This only raises the icon. OnClick is what takes it down, so an icon that is already up
    // stays up through a disable and enable.
    if (ShouldInfoIconShow()) _showIcon = true;
}

bool GuidelineButton::ShouldInfoIconShow() const {
    const PlayerInfo& p = PlayerInfo::Instance();
    switch (guidelineButtonType) {
        case GuidelineButtonType::helmet:
            return p.shouldShowHoverboardPopup() && !p.hasShownHoverboardPopup();
        case GuidelineButtonType::task1:
            if (!p.shouldShowMission1Popup() || p.hasShownMission1Popup()) return false;
            // The helmet introduction goes first: with both due, this button gets no icon until
            // the helmet click clears its "should show" flag, and then only when this button is
            // next enabled.
            if (p.shouldShowHoverboardPopup()) {
                GlobalInit::Log("Tried to show collect guideline icon when helmet was active");
                return false;
            }
            return true;
        case GuidelineButtonType::playerMenuIntroduction:
        case GuidelineButtonType::shopMenuIntroduction:
            return false;
        case GuidelineButtonType::_notSet:
            GlobalInit::LogError("A guideline button wiggler is not set properly.");
            return false;
    }
    return false;
}

void GuidelineButton::OnClick() {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    PlayerInfo& p = PlayerInfo::Instance();
    const bool icon = _showIcon;
    // The icon is used up by the click, whichever branch runs. A second click without a new
    // OnEnable therefore takes the plain branch and opens the usual popup.
    _showIcon = false;
    switch (guidelineButtonType) {
        case GuidelineButtonType::helmet:
            if (icon) {
                if (c != nullptr) c->QueuePopup("TutorialPopup");
                // Either flag alone is enough to make ShouldInfoIconShow false from now on;
                // clearing the second one also lets the task1 icon through.
                p.hasShownHoverboardPopup(true);
                p.shouldShowHoverboardPopup(false);
            } else if (c != nullptr) {
                c->QueuePopup("HelmetPopup");
            }
            break;
        case GuidelineButtonType::task1:
            if (icon) {
                if (c != nullptr) c->QueuePopup("TutorialPopup");
                p.hasShownMission1Popup(true);
                p.shouldShowMission1Popup(false);
            } else if (c != nullptr) {
                c->QueuePopup(engine::EnumName(UITypeName::TaskPopup));
            }
            break;
        case GuidelineButtonType::playerMenuIntroduction:
            if (icon) {
                if (c != nullptr) c->QueuePopup("TutorialPopup");
                p.hasShownPlayerMenuPopup(true);
                p.shouldShownPlayerMenuPopup(false);
            } else if (c != nullptr) {
                c->PushScreen(engine::EnumName(UITypeName::CharacterScreen));
            }
            break;
        case GuidelineButtonType::shopMenuIntroduction:
            if (!icon && c != nullptr) c->PushScreen("UpgradesUI_shop");
            break;
        case GuidelineButtonType::_notSet:
            if (icon) GlobalInit::LogError("A guideline button wiggler is not set properly.");
            break;
    }
}
