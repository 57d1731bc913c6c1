// Two small popups of the network side of the menus:
// - NoNetworkPopup ("UIPrefab/Popups/NoNetworkPopup"): a short notice that closes itself
//   `duartion` real seconds after it shows (a paused or slowed game does not hold it). The
//   settings popup's online buttons show it when the device has no network or the back end is
//   down.
// - ConnectWithFacebookPopup: one social-login button that grants the first-login reward once
//   per installation.
#pragma once

#include <vector>

#include "definitions/Goods.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/UIBaseScreen.h"

class NoNetworkPopup : public UIBaseScreen {
public:
    void Show() override;
    void Hide() override;
    void Init() override { UIBaseScreen::Init(); }
    static void Reflect(engine::FieldList<NoNetworkPopup>& f);

    engine::Ref<engine::Transform> tween;
    engine::Ref<engine::Image> background;
    float duartion = 1.5f;

private:
    engine::Routine CloseLater(double shownAt);
    engine::Routine HideLater();
    engine::RoutineHandle closing_{};
    engine::RoutineHandle hiding_{};
};

class ConnectWithFacebookPopup : public UIBaseScreen {
public:
    void Awake() override;
    void Show() override;  // does not run the base show: the popup keeps its own look
    void OnClose();
    void OnFBBtn();
    void GetFBLoginReward();
    // The reward the popup grants: 10 gems and 10 card bags of the second kind.
    static std::vector<GoodsData> FirstLoginReward();
    static void Reflect(engine::FieldList<ConnectWithFacebookPopup>& f);

    engine::Ref<engine::Button> fb_login;

private:
    bool bound_ = false;
};
