// The detail panel of one character card (`CharacterUpgradeCardInfo`, on the popup
// "CharacterCardPanelPopup"): the card's name, quality, attribute bonus in seconds and trait
// bonus in percent at the current and next level, the symbol-card progress and the coin price,
// and the buttons that upgrade, unlock or select the card or send the player for more symbol
// cards. Its rules are CardPanelRules; the figure above it is UIModelController's card model.
//
// A card's level lives in the preference store under "CharacterUpgradeNum" + character name +
// outfit index. An upgrade spends symbol cards and coins together; an unlock spends coins only
// when the purchase really unlocked the card.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/GlobalDataRecords.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/character/CardPanelRules.h"
#include "ui/framework/UIBaseScreen.h"

#include "core/LanguageManager.h"

class CharacterUpgradeCardInfo : public UIBaseScreen {
public:
    static constexpr std::string_view kPopupName = "CharacterCardPanelPopup";

    // Pushes the panel's popup, moves the card model to the card and fills the panel.
    static void Open(const CharacterSymbolData& card, bool isUnlock);
    static CharacterUpgradeCardInfo* instance() { return _instance.Get(); }
    // A card named "Character" or "Character:outfit"; nullopt for any other text.
    static std::optional<CharacterSymbolData> ParseCard(std::string_view text);
    // Subscribes the development settings' opening (once per process).
    static void InstallDevelopmentOpen();

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void Show() override;
    void GainFocus() override;
    void Hide() override;
    void OnBack() override;  // as close

    void ShowCardCharacterInfo(const CharacterSymbolData& card, bool isShowTipTwo);
    void RefreshBySelectCharacter();
    void SetCurrentCharacterNickName(CharacterType type, int themIndex);
    // The trait's localisation key; empty when none is listed.
    std::string GetLanguageKeyByTraitType(TraitType traitType) const;

    void OnClickUpgradeBtn();
    void OnClikUnLockCharacter();
    void OnClickPanelTwoClose();
    void OnClickGetCard();
    void OnClickClose();
    void OnClikVipGetBtn();
    void OnClickSelect();
    // Opens the card's attribute rows ("CharacterBufferPopup") over the panel.
    void OnClickAttributes();
    // Pages to the card `step` places further in card order (wrapping): the carousel turns
    // (forwards for a later card) and the panel shows the new card when the figure has gone.
    // False while a turn runs or when the carousel cannot turn.
    bool ShowNeighbourCard(int step);
    // The cards before and after `card` in card order, wrapping.
    static std::pair<CharacterSymbolData, CharacterSymbolData> NeighboursOf(
        const CharacterSymbolData& card);

    // The buttons of the last applied button update, and its snapshot.
    const cardpanel::Buttons& appliedButtons() const { return applied_; }
    const CharacterSymbolData& curCharacterSymbolData() const { return card_; }
    bool canClickUpgrade = false;

    static void Reflect(engine::FieldList<CharacterUpgradeCardInfo>& f);

    // ---- template references ----
    std::array<engine::Ref<engine::Text>, 2> characterNameTitle;
    engine::Ref<engine::Image> qualityBg_image;
    engine::Ref<engine::Text> qualityText;
    engine::Ref<engine::GameObject> qualityLevelBg_image;
    engine::Ref<engine::Text> curUpgradeLevel;
    engine::Ref<engine::GameObject> curLevelLocked;
    engine::Ref<engine::Text> curLevelTimeText;
    engine::Ref<engine::Text> nextUpgradeLevel;
    engine::Ref<engine::Text> nextUpgradeLevelAdd;
    engine::Ref<engine::Slider> characterSymbolSlider;
    engine::Ref<engine::Text> symbolSliderText;
    engine::Ref<engine::Image> sliderHeadIcon;  // the card symbol's head beside the bar
    engine::Ref<engine::GameObject> upgradeBtn, getCardBtn, selectBtn, UnlockBtn, LockedBtn,
        VipGetBtn;
    engine::Ref<engine::GameObject> toNextArrowObj, toNextTip, toUnLockTip;
    engine::Ref<engine::Text> priceCoinText, priceCoinTextUnlock;
    engine::Ref<engine::Text> triteLanguageTextCurrent, triteLanguageTextNext;
    engine::Ref<engine::GameObject> tutorialMask;
    engine::Ref<engine::GameObject> Tip_2_Panel;
    engine::Ref<engine::GameObject> infoGroup, nextGroup;
    std::vector<BufferLanguageByTraitType> languageByTraitTypes;

    CharacterTraitSkillUpgradeInfo characterTraitSkillUpgradeInfo;  // current row
    CharacterTraitSkillUpgradeInfo upgradeSkillInfo;                // next row

private:
    struct Snapshot {
        bool selected = false;
        bool hasNext = false;
        bool owned = false;
        int have = 0, need = 0;
        CharacterType character = CharacterType::Tabbo;
        int outfit = 0;
    };
    void ApplyButtons(const Snapshot& s);
    static engine::Ref<CharacterUpgradeCardInfo> _instance;
    CharacterSymbolData card_;
    cardpanel::Buttons applied_;
    bool bound_ = false;
};
