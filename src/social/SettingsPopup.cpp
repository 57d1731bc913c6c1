/*
 * Runs the settings page on top of the state in LocalDB: Awake wires the controls once, Show
 * brings them in line with the stored values, and the click handlers write a changed setting back
 * before they refresh what depends on it. The language rows reach the popup through their parents
 * in the scene, not through the static instance. Login, redeem codes, name upload and rewards go
 * through replaceable hooks that may be unset, so each hook is tested before it is called.
 * Renames, opened pages and chosen languages are reported through static events.
 */
#include "social/SettingsPopup.h"

#include "core/AudioPlayer.h"
#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "core/XAudioPlayer.h"
#include "definitions/EconomyServices.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "social/SentiWords.h"
#include "social/SocialServices.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainButtomButtonCtrl.h"

bool SettingsPopup::IsInGameOver = false;
engine::Event<const std::string&, bool> SettingsPopup::OnRenamed;
engine::Event<const std::string&> SettingsPopup::OnPageOpened;
engine::Event<const std::string&> SettingsPopup::OnLanguageChosen;
engine::Ref<SettingsPopup> SettingsPopup::instance_;

using Self::PlayerPrefsSelfSelf;

namespace {

// The language rows' toggles call the popup that shows them.
SettingsPopup* OwningPopup(const engine::GameObject& row) {
    // The walk starts at the row itself and climbs to the nearest popup. Without one the result is
    // null and the caller drops the change.
    for (const engine::Transform* t = &row.transform(); t != nullptr; t = t->parent())
        if (auto* p = t->gameObject().GetComponent<SettingsPopup>()) return p;
    return nullptr;
}

void BothAnalytics(std::string_view event) {
    SorvoSdk::Instance().TrackEvent(event, "");
    OzmiCloud::Instance().Statistics("", "", event, 0, 0);
}

void ShowNoNetwork() {
    if (UIScreenController* c = UIScreenController::Instance()) c->PushPopup("NoNetworkPopup");
}

}  // namespace

// ---------------------------------------------------------------- language rows

void SettingLanguageToggleItem::Reflect(engine::FieldList<SettingLanguageToggleItem>& f) {
    f("languageKey", &SettingLanguageToggleItem::languageKey)(
        "languageToggle", &SettingLanguageToggleItem::languageToggle);
}

void SettingLanguageToggleItem::Awake() {
    engine::Toggle* toggle = languageToggle.Get();
    if (toggle == nullptr) {
        GlobalInit::LogError("SettingLanguageToggleItem: the row " + languageKey +
                             " has no toggle");
        // A row without a toggle stays unbound; OnLanguage likewise tolerates the missing toggle.
        return;
    }
    toggle->onValueChanged.AddKeyed(this, [this](bool on) {
        // A change to off is ignored, so only the row being switched on sets the language.
        if (!on) return;
        if (SettingsPopup* popup = OwningPopup(gameObject()))
            popup->OnLanguageToggleChange(languageKey);
    });
}

void SettingLanguageToggleItem::OnDestroy() {
    // The listener captured a raw `this`, so it has to be removed before the row goes away; the
    // key is the same pointer that AddKeyed was given.
    if (engine::Toggle* toggle = languageToggle.Get()) toggle->onValueChanged.RemoveKey(this);
}

// ---------------------------------------------------------------- the popup

void SettingsPopup::Reflect(engine::FieldList<SettingsPopup>& f) {
    ReflectBaseScreen(f);
    f("countryImg", &SettingsPopup::countryImg)("fbBtn", &SettingsPopup::fbBtn)(
        "fbBtn_Reward", &SettingsPopup::fbBtn_Reward)("fbBtn_follow", &SettingsPopup::fbBtn_follow)(
        "myNameTxt", &SettingsPopup::myNameTxt)("followRewardTip", &SettingsPopup::followRewardTip)(
        "nameInputField", &SettingsPopup::nameInputField)(
        "redeemInputField", &SettingsPopup::redeemInputField)(
        "cdkeyPanel", &SettingsPopup::cdkeyPanel)("renameBtnObj", &SettingsPopup::renameBtnObj)(
        "LanguagePop", &SettingsPopup::LanguagePop)("LanguageItem", &SettingsPopup::LanguageItem)(
        "MusicBtn", &SettingsPopup::MusicBtn)("SoundBtn", &SettingsPopup::SoundBtn);
}

void SettingsPopup::Awake() {
    // The first live popup becomes the instance and a later one does not displace it. This stands
    // ahead of the guard below, so a repeated Awake can still claim a free instance without
    // binding the controls again.
    if (instance_.Get() == nullptr) instance_ = engine::Ref<SettingsPopup>(this);
    if (bound_) return;
    bound_ = true;
    BindButton(MusicBtn.Get(), "OnClickMusic", [this] { OnClickMusic(); });
    BindButton(SoundBtn.Get(), "OnClickSound", [this] { OnClickSound(); });
    BindButton("Window/LanguageBtn", "OnLanguage", [this] { OnLanguage(); });
    // Both this button and the language panel's DoneBtn lead to OnClose, which decides from the
    // panel's state what to close.
    BindButton("Window/CloseBtn", "OnClose", [this] { OnClose(); });
    BindButton("LanguagePop/Window/DoneBtn", "OnClose", [this] { OnClose(); });
    if (engine::GameObject* rename = renameBtnObj.Get())
        BindButton(rename->GetComponent<engine::Button>(), "ReName", [this] { ReName(); });
    BindButton(fbBtn.Get(), "OnFBBtn", [this] { OnFBBtn(); });
    BindButton(fbBtn_follow.Get(), "OnClickFBFollow", [this] { OnClickFBFollow(); });
    BindButton("Window/PrivacyBtn", "OnPrivacy", [this] { OnPrivacy(); });
    BindButton("Window/CoppaBtn", "OnCoppa", [this] { OnCoppa(); });
    BindButton("Window/RateBtn", "OnRate", [this] { OnRate(); });
    BindButton("Window/RealNameBtn", "OnRealName", [this] { OnRealName(); });
    if (engine::InputField* name = nameInputField.Get())
        name->onEndEdit.AddKeyed(this, [this](const std::string& t) { OnNameEndEdit(t); });
    if (engine::InputField* redeem = redeemInputField.Get())
        redeem->onEndEdit.AddKeyed(this, [this](const std::string& t) { OnRedeemEndEdit(t); });
}

void SettingsPopup::OnDestroy() {
    if (engine::InputField* name = nameInputField.Get()) name->onEndEdit.RemoveKey(this);
    if (engine::InputField* redeem = redeemInputField.Get()) redeem->onEndEdit.RemoveKey(this);
    // Only the popup that holds the instance clears it, so destroying a second popup leaves the
    // first one registered.
    if (instance_.Get() == this) instance_.Reset();
}

void SettingsPopup::Show() {
    UIBaseScreen::Show();
    // The running language overwrites the stored one here, so the row that OnLanguage marks later
    // is the language really in use.
    if (LanguageManager* lm = LanguageManager::Instance(); lm && !lm->CurrentLanguage.empty())
        LocalDB::UpdateLocalLanguage(lm->CurrentLanguage);
    // This has to be set before FollowRenameButton runs, because the rename button is shown
    // exactly when the field is interactable.
    if (engine::InputField* name = nameInputField.Get()) name->interactable = LocalDB::IsAdult();
    // OnRedeemEndEdit locks this field until its answer arrives; showing the popup unlocks it
    // whatever became of that answer.
    if (engine::InputField* redeem = redeemInputField.Get()) redeem->interactable = true;
    FollowRenameButton();
    if (engine::GameObject* cdkey = cdkeyPanel.Get()) cdkey->SetActive(true);
    // Rating (and its feedback, which carries the device id) is for adults by the age gate.
    if (engine::Transform* rate = gameObject().transform().Find("Window/RateBtn"))
        rate->gameObject().SetActive(LocalDB::IsAdult());
    // A panel left open would make the first press of the close button hide the panel instead of
    // closing the popup.
    if (engine::GameObject* pop = LanguagePop.Get()) pop->SetActive(false);
    FreshSoundMusicState();
    // Filling in the stored name is no edit by the player, so the value-change listeners, such as
    // the word filter, are not run.
    if (engine::InputField* name = nameInputField.Get())
        name->SetTextWithoutNotify(LocalDB::playerChangedName);
}

void SettingsPopup::OnRate() {
    // Show already hides the button for these players; the test is repeated because the method is
    // public to callers other than the button's click.
    if (!LocalDB::IsAdult()) return;
    UIScreenController* c = UIScreenController::Instance();
    if (c == nullptr) return;
    if (LocalDB::CanShowRate()) {
        c->PushRateUsPopup();
    } else {
        c->PushPopup("RatingPopup");
    }
}

void SettingsPopup::OnRealName() {
    if (UIScreenController* c = UIScreenController::Instance()) c->PushPopup("RealNamePopUp");
}

void SettingsPopup::FollowRenameButton() {
    engine::InputField* name = nameInputField.Get();
    if (engine::GameObject* rename = renameBtnObj.Get())
        rename->SetActive(name != nullptr && name->interactable);
}

void SettingsPopup::ShowOnOff(engine::Button* button, bool on) {
    if (button == nullptr) return;
    engine::Transform& t = button->gameObject().transform();
    // The two child objects are exclusive: one is active while the other is hidden. A button that
    // lacks either child is simply left without that picture.
    if (engine::Transform* c = t.Find("On")) c->gameObject().SetActive(on);
    if (engine::Transform* c = t.Find("Off")) c->gameObject().SetActive(!on);
}

void SettingsPopup::FreshSoundMusicState() {
    ShowOnOff(MusicBtn.Get(), LocalDB::musicOn);
    ShowOnOff(SoundBtn.Get(), LocalDB::soundOn);
}

void SettingsPopup::OnClickMusic() {
    // The switch is flipped and saved first, since the button picture and both audio players below
    // are driven by the new value.
    LocalDB::musicOn = !LocalDB::musicOn;
    LocalDB::SaveAudioSet();
    PlayerPrefsSelfSelf::Save();
    ShowOnOff(MusicBtn.Get(), LocalDB::musicOn);
    // The menu player's music follows the music switch (not the sound switch).
    if (XAudioPlayer* x = XAudioPlayer::InstanceOrNull()) x->updateMusicState(LocalDB::musicOn);
    if (AudioPlayer* a = AudioPlayer::Instance()) {
        if (LocalDB::musicOn) {
            // Switching on resumes through one call, while switching off has to stop both the
            // current and the new current music.
            a->PlayMusicCur();
        } else {
            a->StopCurrentMusic();
            a->StopNewCurrentMusic();
        }
    }
}

void SettingsPopup::OnClickSound() {
    LocalDB::soundOn = !LocalDB::soundOn;
    LocalDB::SaveAudioSet();
    PlayerPrefsSelfSelf::Save();
    ShowOnOff(SoundBtn.Get(), LocalDB::soundOn);
    if (XAudioPlayer* x = XAudioPlayer::InstanceOrNull()) x->updateSoundState(LocalDB::soundOn);
}

void SettingsPopup::OnLanguage() {
    if (engine::GameObject* pop = LanguagePop.Get()) pop->SetActive(true);
    const std::string stored = LocalDB::GetLocalLanguage();
    for (const auto& ref : LanguageItem) {
        SettingLanguageToggleItem* row = ref.Get();
        if (row == nullptr || row->languageKey != stored) continue;
        // Marking the row with notification would run OnLanguageToggleChange, and merely opening
        // the panel would then save, broadcast and report a language choice.
        if (engine::Toggle* toggle = row->languageToggle.Get()) toggle->SetIsOnWithoutNotify(true);
        break;
    }
}

void SettingsPopup::OnLanguageToggleChange(const std::string& language) {
    // An unknown key returns before anything is touched: the running language, the stored one and
    // the listeners all stay as they were.
    if (!LanguageOfName(language)) {
        GlobalInit::LogError("SettingsPopup: no language " + language + "; kept the current one");
        return;
    }
    // The manager and the store are updated before the message goes out, so a listener that reads
    // either of them already finds the new language.
    if (LanguageManager* lm = LanguageManager::Instance()) lm->CurrentLanguage = language;
    LocalDB::UpdateLocalLanguage(language);
    PlayerPrefsSelfSelf::Save();
    // The texts change at once, not only when the popup closes.
    MsgFacade::sendMsg(MsgType::LanguageChange);
    OnLanguageChosen.Invoke(language);
}

void SettingsPopup::OnClose() {
    engine::GameObject* pop = LanguagePop.Get();
    // With the panel open, a press hides only the panel and the popup stays; a second press then
    // closes the popup.
    if (pop != nullptr && pop->activeSelf()) {
        if (XGlobal* x = XGlobal::instance()) x->RequestMailData();
        pop->SetActive(false);
    } else if (UIScreenController* c = UIScreenController::Instance()) {
        c->ClosePopup();
    }
    // This runs in both cases, even when no language was changed. From here on no member is used,
    // so the code does not depend on the popup outliving ClosePopup; keep it that way.
    MsgFacade::sendMsg(MsgType::LanguageChange);
    if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance()) bar->ResetBtnLanguage();
}

void SettingsPopup::OnBack() {
    // The back action follows the same two steps as the close button: the language panel first,
    // then the popup.
    OnClose();
}

void SettingsPopup::ReName() {
    if (engine::InputField* name = nameInputField.Get()) name->ActivateInputField();
}

void SettingsPopup::OnNameEndEdit(const std::string& data) {
    const std::string trimmed(social::TrimBlanks(data));
    // The name itself is the player's own and stays out of the log.
    GlobalInit::Log("setting change name");
    engine::InputField* field = nameInputField.Get();
    // An empty optional means there is no online record, either because the hook is unset or
    // because it has no name to give. It decides below which name is put back and whether a new
    // one is uploaded.
    const std::optional<std::string> online =
        SocialServices::onlineName ? SocialServices::onlineName() : std::nullopt;
    auto putBack = [&] {
        // The online name wins over the local one when both exist. The field is set without
        // notification, so putting a name back does not count as another edit.
        if (field != nullptr) field->SetTextWithoutNotify(online.value_or(LocalDB::playerChangedName));
    };
    // The field is locked for a player the age gate found too young; an edit that ends anyway
    // (a stale focus, a script) stores nothing.
    const bool allowed = LocalDB::IsAdult() && (field == nullptr || field->interactable);
    // The name is masked as the filter masks it while typing, so no listed word is stored
    // (pasted text or an edit the filter did not see).
    std::string name = trimmed;
    // With "bad" listed, " Bad1 " is trimmed to "Bad1" and stored as "***1". Without a word list
    // the trimmed name is taken as it is.
    if (const std::vector<std::string>* words = SentiWords::Words(); allowed && words != nullptr)
        name = social::MaskSensitiveWords(trimmed, *words).text;
    // The comparison uses the masked name, so typing a name that masks to the stored one counts as
    // no change. An empty or unchanged name restores the field silently; only a player who may not
    // rename causes an event with false.
    if (!allowed || name.empty() || name == LocalDB::playerChangedName) {
        putBack();
        if (!allowed) {
            GlobalInit::Log("SettingsPopup: rename refused, the player may not rename");
            OnRenamed.Invoke(trimmed, false);
        }
    } else {
        // The name is stored and saved before the upload and the event, so a listener that reads
        // LocalDB finds the new name. The field is rewritten too, as trimming or masking may have
        // altered what was typed.
        LocalDB::UpdatePlayerChangedName(name);
        PlayerPrefsSelfSelf::Save();
        if (field != nullptr) field->SetTextWithoutNotify(name);
        if (online && SocialServices::uploadName) SocialServices::uploadName(name);
        OnRenamed.Invoke(name, true);
    }
    FollowRenameButton();
}

std::string SettingsPopup::AccessCode() {
    return engine::Settings::GetString("debugAccessCode", "");
}

bool SettingsPopup::NetworkReachable() {
    // The two hooks have opposite defaults: an unset device check counts as reachable, while an
    // unset back-end check counts as unreachable.
    const bool device =
        !EconomyServices::internetReachable || EconomyServices::internetReachable();
    return device && SocialServices::backendReachable && SocialServices::backendReachable();
}

void SettingsPopup::OnRedeemEndEdit(const std::string& data) {
    const std::string code = AccessCode();
    if (!code.empty() && data == code) GlobalInit::showDebugUnEditor = true;
    GlobalInit::Log("Redeem end");  // the code stays out of the log
    if (data.empty()) return;
    const std::string trimmed(social::TrimBlanks(data));
    // Input of blanks alone ends here, ahead of the network test, so it never brings up the
    // no-network popup.
    if (trimmed.empty()) return;
    // A code needs the back end: without it the player is told, and nothing is sent.
    if (!NetworkReachable()) {
        ShowNoNetwork();
        return;
    }
    engine::InputField* field = redeemInputField.Get();
    if (!SocialServices::verifyCDKey) {
        GlobalInit::LogError("SettingsPopup: redeem codes cannot be sent in this build");
        return;
    }
    // The lock keeps a second code from being entered while the first is pending. It must precede
    // the call: if the hook answered at once, locking afterwards would leave the field locked.
    if (field != nullptr) field->interactable = false;
    // The answer may arrive after the popup is gone, so the callback holds a reference it can test
    // instead of a raw pointer.
    engine::Ref<engine::InputField> ref(field);
    SocialServices::verifyCDKey(trimmed, [ref] {
        if (engine::InputField* f = ref.Get()) f->interactable = true;
    });
}

void SettingsPopup::OnFBBtn() {
    // The social login and its first-login reward need the back end as well as the device's
    // network: without them the no-network popup says so and nothing else happens.
    if (!NetworkReachable()) {
        ShowNoNetwork();
        return;
    }
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    FollowRenameButton();
    XGlobal* x = XGlobal::instance();
    // A session alone is not enough: while the name is still empty the player counts as logged
    // out, and a click starts the login again.
    const bool loggedIn = (XGlobal::fbLoginState || SorvoSdk::Instance().IsLogin()) &&
                          x != nullptr && !x->myFbName.empty();
    if (!loggedIn) {
        BothAnalytics("Facebook_Login_Option_Click");
        if (x == nullptr) return;
        // The login ends later, when this popup may no longer exist, so the callback goes through
        // a testable reference and not through `this`.
        engine::Ref<SettingsPopup> self(this);
        x->LoginFB([self] {
            if (SorvoSdk::Instance().IsLogin() && !LocalDB::IsGetFirstFBloginReward()) {
                // The flag is set before the reward is shown, so a later login finds it and does
                // not give the reward again.
                LocalDB::SetGetFirstFBloginReward();
                if (SettingsPopup* p = self.Get()) p->GetFBLoginReward();
            }
        });
    } else {
        BothAnalytics("Facebook_Logout_Option_Click");
        if (x != nullptr) x->LogoutFB(nullptr);
    }
}

void SettingsPopup::OnClickFBFollow() {
    // Only the device's network is asked, as nothing on this path calls the back end;
    // NetworkReachable would demand both.
    const bool device =
        !EconomyServices::internetReachable || EconomyServices::internetReachable();
    if (!device) {
        if (EconomyServices::showNetErrorTip) EconomyServices::showNetErrorTip();
        return;
    }
    OpenPage("socialPageUrl");
    // The presence of the key is what counts, not its value, so the flag is written and saved on
    // the first click only.
    if (!PlayerPrefsSelfSelf::HasKey("GetFirstFbFollowReward")) {
        PlayerPrefsSelfSelf::SetInt("GetFirstFbFollowReward", 1);
        PlayerPrefsSelfSelf::Save();
    }
}

void SettingsPopup::OnPrivacy() {
    OpenPage("privacyPolicyUrl");
}

void SettingsPopup::OnCoppa() {
    OpenPage("childrenPrivacyUrl");
}

void SettingsPopup::OpenPage(const char* setting, std::string_view who) {
    const std::string url = engine::Settings::GetString(setting, "");
    if (url.empty()) {
        // An empty setting is logged and raises no event, so listeners of OnPageOpened receive
        // only non-empty addresses. The log names the setting and leaves the address out.
        GlobalInit::LogError(std::string(who) + ": the page setting " + setting + " is empty");
        return;
    }
    GlobalInit::Log(std::string(who) + ": open " + setting);
    OnPageOpened.Invoke(url);
}

void SettingsPopup::GetFBLoginReward() {
    // The amount of 10 appears here and again in the statistics call; change both together, or the
    // records will differ from the reward.
    std::vector<GoodsData> goods{{GoodsType::Money, GoodsId::Gem, 10}};
    OzmiCloud::Instance().Statistics("", "", "GemGet_fb_login", 0, 10);
    if (SocialServices::showFirstLoginReward) SocialServices::showFirstLoginReward(goods);
}

void SettingsPopup::GetFBFollowReward() {
    // As with the login reward, the 1000 coins are repeated in the statistics call and the two
    // have to stay equal.
    std::vector<GoodsData> goods{{GoodsType::Money, GoodsId::Coin, 1000}};
    OzmiCloud::Instance().Statistics("", "", "CoinGet_fb_follow", 0, 1000);
    if (EconomyServices::showClaimReward)
        EconomyServices::showClaimReward(goods, GoodsRewardPos::FbLoginReward, nullptr);
}
