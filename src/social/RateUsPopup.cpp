/*
 * Turns a star rating into either a store visit or a suggestion form, and runs the simpler
 * one-button rating popup. OnStar leads to OnRate or OnClickShowMail, and the form ends in
 * SubmitSuggestion; these three store the rated flag and save at once, while OnClose leaves it
 * alone. All four also call TutorialStepRule, which acts only while the tutorial stands at step
 * 18.
 */
#include "social/RateUsPopup.h"

#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "social/SocialServices.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainButtomButtonCtrl.h"

engine::Event<bool> RateUsPopup::OnSuggestion;

void RateUsPopup::Reflect(engine::FieldList<RateUsPopup>& f) {
    ReflectBaseScreen(f);
    f("panelRate", &RateUsPopup::panelRate)("panelMail", &RateUsPopup::panelMail)(
        "Email_Field", &RateUsPopup::Email_Field)("Suggestion_Field",
                                                  &RateUsPopup::Suggestion_Field);
}

void RateUsPopup::Awake() {
    if (bound_) return;
    bound_ = true;
    // The lambda copies i, so each star keeps its own number: Star3 calls OnStar(3), which opens
    // the form.
    for (int i = 1; i <= 5; ++i)
        BindButton("Window/PanelRate/Stars/Star" + std::to_string(i), "OnStar " + std::to_string(i),
                   [this, i] { OnStar(i); });
    BindButton("Window/PanelMail/SubmitBtn", "SubmitSuggestion", [this] { SubmitSuggestion(); });
    BindButton("Window/CloseBtn", "OnClose", [this] { OnClose(); });
}

void RateUsPopup::Show() {
    UIBaseScreen::Show();
    // An earlier showing may have ended on the suggestion page, so both pages are set back here.
    if (engine::GameObject* p = panelRate.Get()) p->SetActive(true);
    if (engine::GameObject* p = panelMail.Get()) p->SetActive(false);
}

void RateUsPopup::OnStar(int stars) {
    if (stars >= 4) {
        OnRate();
    } else {
        OnClickShowMail();
    }
}

void RateUsPopup::TutorialStepRule() {
    // At any step but 18 this does nothing, so it may run twice in one showing: first from
    // OnClickShowMail, then from SubmitSuggestion.
    if (LocalDB::GetTutorialStep() != 18) return;
    LocalDB::UpdateTutorialStep(19);
    if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance()) bar->RefreshToturailStep();
}

void RateUsPopup::Close() {
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}

void RateUsPopup::OnRate() {
    LocalDB::UpdatePlayerRated(true);
    Self::PlayerPrefsSelfSelf::Save();
    SorvoSdk::Instance().Rate();
    Close();
    TutorialStepRule();
}

void RateUsPopup::OnClickShowMail() {
    // Stored as soon as the form opens, so closing it without sending any text still counts as
    // rated.
    LocalDB::UpdatePlayerRated(true);
    Self::PlayerPrefsSelfSelf::Save();
    if (engine::GameObject* p = panelRate.Get()) p->SetActive(false);
    if (engine::GameObject* p = panelMail.Get()) p->SetActive(true);
    TutorialStepRule();
}

std::string RateUsPopup::SenderName() {
    XGlobal* x = XGlobal::instance();
    // Without an XGlobal the social name is skipped even when logged in. The online lookup is an
    // optional hook that may also return no name; both cases fall through to the name in LocalDB.
    if (x != nullptr && (XGlobal::fbLoginState || SorvoSdk::Instance().IsLogin())) return x->myFbName;
    if (SocialServices::onlineName)
        if (std::optional<std::string> online = SocialServices::onlineName()) return *online;
    return LocalDB::playerChangedName;
}

void RateUsPopup::SubmitSuggestion() {
    const std::string text = Suggestion_Field.Get() ? Suggestion_Field->GetText() : "";
    // An empty text sends nothing and raises no event, but the player still counts as rated and
    // the popup closes.
    if (!text.empty()) {
        // The feedback form carries the device id: only a player the age gate found adult
        // sends it (the popup is offered to them alone, but it may be pushed from anywhere).
        if (LocalDB::IsAdult()) {
            const std::string name = SenderName();
            const std::string version =
                SorvoSdk::Instance().GetConfig(SorvoSdk::CONFIG_KEY_VERSION_CODE);
            // The callback copies name and version, as the reply may come after this function has
            // returned.
            OzmiCloud::Instance().AddResponse(
                "", text, name, [name, version](const std::optional<std::string>& reply) {
                    GlobalInit::LogError("nickname" + name + "==" + version + "=" +
                                         reply.value_or(""));
                });
            // Raised once the feedback is handed over, without waiting for the reply.
            OnSuggestion.Invoke(true);
        } else {
            GlobalInit::Log("RateUsPopup: feedback of a young player is not sent");
            OnSuggestion.Invoke(false);
        }
    }
    LocalDB::UpdatePlayerRated(true);
    Self::PlayerPrefsSelfSelf::Save();
    Close();
    TutorialStepRule();
}

void RateUsPopup::OnClose() {
    Close();
    TutorialStepRule();
}

void RatingPopup::Awake() {
    if (bound_) return;
    bound_ = true;
    BindButton("Window/OkBtn", "OkClicked", [this] { OkClicked(); });
    BindButton("Window/CloseBtn", "ClosePopup", [] {
        if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
    });
}

void RatingPopup::OkClicked() {
    // Unlike OnRate, this neither stores the rated flag nor moves the tutorial on.
    SorvoSdk::Instance().Rate();
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}
