// Around the best score:
// - NewHighScoreHandler writes the all-time best into its label whenever it shows; any
//   template that shows the best carries it.
// - UIPreBragPopupHelper ("PreBragPopup") offers to brag about a new best: brag queues the
//   brag card and closes the offer; close only closes it. The results screen opens it when
//   the player taps the new-best caption.
// - BragPopup ("BragPopup") is the card itself: the best score, and a share button that hands
//   it to the platform's share sheet.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "ui/framework/UIBaseScreen.h"

class NewHighScoreHandler : public engine::Component {
public:
    void OnEnable() override;  // a cached popup shows the best of the moment it shows

    static void Reflect(engine::FieldList<NewHighScoreHandler>& f);

    engine::Ref<engine::Text> _Title;         // not written
    engine::Ref<engine::Text> _highScoreLbl;  // the best score
};

class UIPreBragPopupHelper : public UIBaseScreen {
public:
    void Awake() override;
    void Init() override { UIBaseScreen::Init(); }
    void Show() override { UIBaseScreen::Show(); }

    void BragClicked();
    void CloseClicked();

    static void Reflect(engine::FieldList<UIPreBragPopupHelper>& f);

    engine::Ref<engine::Text> description;  // not written

private:
    bool bound_ = false;
};

class BragPopup : public UIBaseScreen {
public:
    void Awake() override;

    void ShareClicked();
    void CloseClicked();

    static void Reflect(engine::FieldList<BragPopup>& f);

private:
    bool bound_ = false;
};
