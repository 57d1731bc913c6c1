// The first-run guidance of the menus: the buttons of the tutorial popups (TutorialButton) and
// the menu buttons that first open an explanatory popup while their guideline icon is up
// (GuidelineButton). Both sit on engine buttons in screen templates; their clicks come from the
// button on their own object.
#pragma once

#include <string>

#include "engine/Enum.h"
#include "engine/Reflect.h"
#include "ui/framework/UIButtons.h"

#define TUTORIAL_BUTTON_ACTION(X) X(Ok, 0) X(Cancel, 1)
#define TUTORIAL_POPUP_TYPE(X)                                                      \
    X(_notSet, 0)                                                                   \
    X(Tasks1, 1) X(Tasks2, 2) X(Facebook, 3) X(CollectFromFriends, 4) X(Helmets, 5) \
        X(ChangeLog, 6) X(ChangeLogEndGame, 7)
#define GUIDELINE_BUTTON_TYPE(X) \
    X(_notSet, 0) X(helmet, 1) X(task1, 2) X(playerMenuIntroduction, 3) X(shopMenuIntroduction, 4)

class TutorialButton : public UIBasicButton {
public:
    ENGINE_NESTED_ENUM(ButtonAction, TUTORIAL_BUTTON_ACTION)
    ENGINE_NESTED_ENUM(TutorialPopupType, TUTORIAL_POPUP_TYPE)
    static constexpr int NUMBER_OF_FREE_HOVERBOARDS = 3;

    void OnClick() override;
    static void Reflect(engine::FieldList<TutorialButton>& f);

    ButtonAction buttonAction = ButtonAction::Ok;
    TutorialPopupType tutorialType = TutorialPopupType::_notSet;
};

class GuidelineButton : public UIBasicButton {
public:
    ENGINE_NESTED_ENUM(GuidelineButtonType, GUIDELINE_BUTTON_TYPE)

    void OnEnable() override;
    void OnClick() override;
    // Whether the guideline icon is due: its popup is due and not yet shown.
    bool ShouldInfoIconShow() const;
    bool showIcon() const { return _showIcon; }
    static void Reflect(engine::FieldList<GuidelineButton>& f);

    GuidelineButtonType guidelineButtonType = GuidelineButtonType::_notSet;
    float currentAnimationTime = 0;

private:
    bool _showIcon = false;
};
