/*
 * Fills the best-score label and wires the buttons of the two brag popups. Both popups bind their
 * buttons in Awake and act through the shared UIScreenController, so the offer reaches the card by
 * its popup name and holds no reference to it.
 */
#include "screens/results/BragPopups.h"

#include <string>

#include "native/SorvoSdk.h"
#include "profile/PlayerInfo.h"
#include "ui/framework/UIScreenController.h"

// ---------------------------------------------------------------- best-score label

void NewHighScoreHandler::Reflect(engine::FieldList<NewHighScoreHandler>& f) {
    f("_Title", &NewHighScoreHandler::_Title)("_highScoreLbl", &NewHighScoreHandler::_highScoreLbl);
}

void NewHighScoreHandler::OnEnable() {
    // The score is read anew at each enable; with no label bound, nothing is written.
    if (engine::Text* t = _highScoreLbl.Get())
        t->text = std::to_string(PlayerInfo::Instance().highestScore());
}

// ---------------------------------------------------------------- brag offer

void UIPreBragPopupHelper::Reflect(engine::FieldList<UIPreBragPopupHelper>& f) {
    ReflectBaseScreen(f);
    f("description", &UIPreBragPopupHelper::description);
}

void UIPreBragPopupHelper::Awake() {
    // A repeated Awake on the same instance must not bind the buttons again.
    if (bound_) return;
    bound_ = true;
    BindButton("Window/BragBtn", "BragClicked", [this] { BragClicked(); });
    BindButton("Window/CloseBtn", "CloseClicked", [this] { CloseClicked(); });
}

void UIPreBragPopupHelper::BragClicked() {
    UIScreenController* c = UIScreenController::Instance();
    if (c == nullptr) return;
    // Queued before the close, so the card is already waiting when the offer goes; without a
    // controller neither step runs.
    c->QueuePopup("BragPopup");
    c->ClosePopup();
}

void UIPreBragPopupHelper::CloseClicked() {
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}

// ---------------------------------------------------------------- brag card

void BragPopup::Reflect(engine::FieldList<BragPopup>& f) {
    ReflectBaseScreen(f);
}

void BragPopup::Awake() {
    if (bound_) return;
    bound_ = true;
    BindButton("Window/ShareBtn", "ShareClicked", [this] { ShareClicked(); });
    BindButton("Window/CloseBtn", "CloseClicked", [this] { CloseClicked(); });
}

void BragPopup::ShareClicked() {
    SorvoSdk::Instance().Share();
    // The card closes once Share returns, whatever came of the sharing.
    CloseClicked();
}

void BragPopup::CloseClicked() {
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}
