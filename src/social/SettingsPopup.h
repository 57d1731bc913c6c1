// The main menu's options page ("UIPrefab/Popups/SettingsPopup_CN"): music and sound switches,
// the player name (with the word filter), the language list, the redeem-code field, the social
// login and the social page, privacy policy and children's-privacy pages.
//
// Every change is written to the preference store at once (and saved), and the switches reach
// the two audio players. A chosen language is stored and shown at once: the popup sends
// LanguageChange, so every label on screen re-reads its text.
//
// Renaming needs a player who is adult by the age gate: the name field is locked for the others,
// and an ended edit from a locked field stores nothing. A new name passes the word filter before
// it is stored.
#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "run/Game.h"
#include "ui/framework/UIBaseScreen.h"

// One row of the language list: its language (as stored, "English", "Chinese(Simplified)") and
// its toggle; switching the toggle on chooses the language.
class SettingLanguageToggleItem : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    static void Reflect(engine::FieldList<SettingLanguageToggleItem>& f);

    std::string languageKey;
    engine::Ref<engine::Toggle> languageToggle;
};

class SettingsPopup : public UIBaseScreen {
public:
    void Awake() override;
    void OnDestroy() override;
    void Show() override;
    void OnBack() override;

    void FreshSoundMusicState();
    void OnClickMusic();
    void OnClickSound();
    void OnLanguage();
    void OnLanguageToggleChange(const std::string& language);
    void OnClose();
    void ReName();
    void OnNameEndEdit(const std::string& data);
    void OnRedeemEndEdit(const std::string& data);
    void OnFBBtn();
    void OnClickFBFollow();
    void OnPrivacy();
    void OnCoppa();
    void GetFBLoginReward();
    void GetFBFollowReward();
    void UpdateFBState() {}
    // The rating button (shown to a player adult by the age gate): the rate-us popup while not
    // yet rated, else the one-button rating popup. The real-name button: the registration.
    void OnRate();
    void OnRealName();

    // The redeem code that turns the game's logging on: the setting `debugAccessCode`; empty
    // (the default) means no code does.
    static std::string AccessCode();
    // The device reports a network and the back end answers (an address is set and it was not
    // found down): what the popup's social login and redeem codes need.
    static bool NetworkReachable();

    static SettingsPopup* Instance() { return instance_.Get(); }
    static void Reflect(engine::FieldList<SettingsPopup>& f);

    // True while the pause screen is enabled (the run's flag: its touch handling does nothing
    // meanwhile) and while the results screen is enabled.
    static inline bool& IsInPause = Game::SettingsIsInPause;
    static bool IsInGameOver;

    // (name, stored): an ended rename, stored or refused (for the headless report and tests).
    static engine::Event<const std::string&, bool> OnRenamed;
    // A language chosen in the list (as stored).
    static engine::Event<const std::string&> OnLanguageChosen;
    // A page the popup opened (the address setting's value).
    static engine::Event<const std::string&> OnPageOpened;
    // Opens the page at the address setting `setting` (an empty one is logged, in the name of
    // the screen `who`, and opens nothing). The subscription popup opens its pages here too.
    static void OpenPage(const char* setting, std::string_view who = "SettingsPopup");

    // ---- template ----
    engine::Ref<engine::GameObject> countryImg;
    engine::Ref<engine::Button> fbBtn;
    engine::Ref<engine::Button> fbBtn_Reward;
    engine::Ref<engine::Button> fbBtn_follow;
    engine::Ref<engine::Text> myNameTxt;
    engine::Ref<engine::GameObject> followRewardTip;
    engine::Ref<engine::InputField> nameInputField;
    engine::Ref<engine::InputField> redeemInputField;
    engine::Ref<engine::GameObject> cdkeyPanel;
    engine::Ref<engine::GameObject> renameBtnObj;
    engine::Ref<engine::GameObject> LanguagePop;
    std::vector<engine::Ref<SettingLanguageToggleItem>> LanguageItem;
    engine::Ref<engine::Button> MusicBtn;
    engine::Ref<engine::Button> SoundBtn;

private:
    static void ShowOnOff(engine::Button* button, bool on);
    void FollowRenameButton();

    bool bound_ = false;
    static engine::Ref<SettingsPopup> instance_;
};
