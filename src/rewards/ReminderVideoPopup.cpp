/*
 * Binds the popup's two buttons once, refreshes its toggle and promise text at each Show, and on
 * closing stores the player's choice before the screen controller takes the popup away. The watch
 * path runs that same close first and then hands over to the results screen, but only if that
 * screen is on top.
 */
#include "rewards/ReminderVideoPopup.h"

#include <string>

#include "core/LanguageManager.h"
#include "profile/LocalDB.h"
#include "screens/results/GameOverScreen.h"
#include "ui/framework/UIScreenController.h"

void ReminderVideoPopup::Reflect(engine::FieldList<ReminderVideoPopup>& f) {
    ReflectBaseScreen(f);
    f("showTip", &ReminderVideoPopup::showTip)("tips", &ReminderVideoPopup::tips);
}

void ReminderVideoPopup::Awake() {
    if (bound_) return;
    bound_ = true;
    BindButton("Window/CloseBtn", "OnClose", [this] { OnClose(); });
    BindButton("Window/WatchBtn", "OnWatchVideo", [this] { OnWatchVideo(); });
}

int ReminderVideoPopup::ShownMultiple() {
    // The results' video pays exactly twice the coins, so that is the multiple promised; the
    // growing video multiple (up to 6) belongs to other offers and would promise more than paid.
    return 2;
}

void ReminderVideoPopup::Show() {
    UIBaseScreen::Show();
    // Set without notifying, so that putting the toggle back on runs no change listener.
    if (engine::Toggle* t = showTip.Get()) t->SetIsOnWithoutNotify(true);
    if (engine::Text* t = tips.Get())
        if (auto* local = t->gameObject().GetComponent<LanguageLocal>())
            local->ReplaceTextLanguage(LocalDB::GetLocalLanguage(), "ReminderVideo_Content",
                                       std::to_string(ShownMultiple()), "");
}

void ReminderVideoPopup::OnClose() {
    engine::Toggle* t = showTip.Get();
    if (t != nullptr && t->isOn()) LocalDB::UpdateRemindGameoverVideo();
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}

void ReminderVideoPopup::OnWatchVideo() {
    OnClose();
    // Looked up only after OnClose, because the popup has to give up the top place before the
    // results can hold it.
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c == nullptr || c->GetTopScreenName() != "GameoverUI") return;
    if (GameOverScreen* results = GameOverScreen::instance()) results->VideoTipBack();
}
