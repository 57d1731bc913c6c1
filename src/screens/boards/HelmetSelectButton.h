// The board-kind screen's buttons: the select-or-buy button under the shown kind
// (HelmetSelectButton), used by the board-kind screen (HelmScreen), and a kind's theme button
// (HelmetThemeButton), which no screen places yet.
#pragma once

#include <functional>
#include <string>

#include "engine/Enum.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "profile/Helmets.h"

class HelmetSelectButton : public engine::Component {
public:
#define HELMET_SELECT_STATE(X) X(buy, 0) X(select, 1) X(freeView, 2)
    ENGINE_NESTED_ENUM(State, HELMET_SELECT_STATE)

    static void Reflect(engine::FieldList<HelmetSelectButton>& f);
    void InitButton() { isInited = true; }
    // Takes the kind's row and shows select (unlocked), the video (a locked snow board) or the
    // price in coins or gems.
    void UpdateSelectState(Helmets::HelmType helmType);
    void OnClick();
    void PurchaseHelmetSuccess();
    void PurchaseHelmetFailure() { _purchaseInProgress = false; }
    bool purchaseInProgress() const { return _purchaseInProgress; }

    engine::Ref<engine::GameObject> buy, select, free;  // one shown per state
    engine::Ref<engine::GameObject> buycoinSprite, buykeySprite;
    engine::Ref<engine::Text> buypriceSprite;  // the price
    Helmets::Helm currentHelm;
    Helmets::HelmType currentHelmtype = Helmets::HelmType::notset;
    bool helmunlocked = false;
    Helmets::UnlockType unlocktype = Helmets::UnlockType::alwaysUnlocked;
    int price = 0;
    State activeState = State::buy;
    bool isInited = false;
    // Shows a locked snow board's video: the rewarded video with reward id 9.
    void ShowVideo(int rewardId);
    int videosAsked = 0;  // how many videos this button has asked for

private:
    void SetState(State s);
    void PurchaseHelmetTheme();
    bool _purchaseInProgress = false;
};

class HelmetThemeButton : public engine::Component {
public:
    static void Reflect(engine::FieldList<HelmetThemeButton>& f);
    void InitButton(engine::Color icon, engine::Color background, int index);
    void ButtonPressed() {
        if (OnPress) OnPress(_index);
    }
    // 0: neither mark; 1: the owned mark; 2: the selected mark.
    void SetButtonState(int state);
    int ThemeIndex() const { return _index; }

    engine::Ref<engine::Image> _background, _icon;
    engine::Ref<engine::GameObject> selectedSprite, ownedSprite;
    std::function<void(int)> OnPress;

private:
    int _index = 0;
};
