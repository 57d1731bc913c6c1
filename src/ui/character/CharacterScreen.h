// The character screen ("CharacterScreen", bottom tab 1): every character and outfit as a grid
// of cards on a recycling list, owned cards first, the owned count, and the coin and gem
// counters. A tap on a card opens the card panel (CharacterUpgradeCardInfo, CharacterCardPanel.h)
// on that card with the card's figure above it. The attribute popup ("CharacterBufferPopup")
// shows a card's nickname, symbols, unlock price, the choose button and the card's attribute
// rows with their upgrade buttons (CharacterAttributes.h).
//
// The screen, its cells and the popup copy what charscreen:: (CharacterCards.h) computes into
// their widgets; the shown card lives in CharacterScreenManager, purchases go through it to the
// economy's PurchaseHandler, attribute upgrades through XGlobal::BuyUpgrade.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "core/MsgMediator.h"
#include "core/ScrollCellCallBack.h"
#include "core/SpirraScrollRect.h"
#include "definitions/EconomyServices.h"
#include "definitions/GlobalDataRecords.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "ui/character/CharacterCards.h"
#include "ui/framework/UIBaseScreen.h"

class CharacterAttributesHelp;
class CharacterLevelHelper;
namespace engine {
class Toggle;
}

class CharacterScreen : public UIBaseScreen, public MsgMediator {
public:
    void Awake() override;
    void OnDestroy() override;

    void Init() override;
    void Show() override;
    void GainFocus() override;
    void LooseFocus() override;
    void Hide() override;
    void OnBack() override;

    void handleMsg(MsgType msgId, const std::any& body, const Action& action1,
                   const Action& action2) override;

    // ---- what other screens and the cards call ----
    // Opens the card popup on the card (from a card's tap and after an unlock).
    void OnClickCharacterCard(const CharacterSymbolData& card, bool isUnlock);
    // Points the screen at a card (a revealed symbol's card) and scrolls the list to it.
    void OnClickSymbolOpenToCharacter(const CharacterSymbolData& card);
    void OnClickSymbolUpgradeToCharacter(const CharacterSymbolData& card);
    // Rebuilds the card list from the profile (owned cards first) and the owned count.
    void InitCharacterCardItem();
    void RefreshAllCardItem();
    void UpdateCharacterState();
    void UpdateBtnState();
    void updateTutorialStep(int step);
    // The card list and the screen's backdrop stand where the card panel's figure shows: the
    // panel hides them while it is up (the 3-D preview draws under the canvases) and shows them
    // again when it closes.
    void ShowCardList(bool show);
    // The top bar's level badge shows the player's level now (a plain refresh, no flying
    // experience): when the screen shows and after the level road closes over it.
    void RefreshCharacterLevelHelper();

    // ---- bound controls ----
    void OnBuyCharacter();
    void OnSelectCharacter();
    void UpdateThemeData(int addNum);
    // A character toggle: with `toggle` on, the character at `intValue` in the character
    // table's order is shown in its last chosen outfit. Nothing while the card model turns, for
    // the character shown already, for a missing or off toggle, or a place out of the order.
    void OnChangeCharacter(const engine::Toggle* toggle, int intValue);
    void OnBuyCoin();
    void OnBuyGem();
    void OnClose();
    void OnClickToSelectCharacterInfoPanel();
    void AutoToUnLockCharacter(const CharacterSymbolData& card);

    // The tutorial's character step: once, on the move from step 16 to 17, 30 symbols of the
    // first character are given and the card popup opens on the selected card.
    void RefreshScreenToturailStep();

    // The card shown at list position i (display order), or null.
    const CharacterSymbolData* CardAt(int listPosition) const;
    const charscreen::CardList& cardList() const { return cards_; }
    const CharacterSymbolData& selectCharacterSymbolData() const { return selected_; }

    static CharacterScreen* instance() { return instance_.Get(); }
    static void Reflect(engine::FieldList<CharacterScreen>& f);
    // Real time (s) the discount offer last opened from this screen; 0 at start-up.
    static double lastDiscountOfferTime;

    // The outfit strip under the title: one character's base look and outfits, a marker on
    // the chosen one and its choose button; a swipe over the strip moves to the next
    // (leftwards) or previous (rightwards) character. Tapping an outfit marks it; choosing
    // an owned one selects it for play, a locked one opens its card.
    void ShowOutfitStrip(CharacterType character, int outfit);
    void OnOutfitPressed(int outfit);
    void OnClickOutfitChoose();
    void SwipeOutfitStrip(bool next);
    CharacterType outfitStripCharacter() const { return stripCharacter_; }
    int outfitStripOutfit() const { return stripOutfit_; }

    // ---- template ----
    engine::Ref<SpirraScrollRect> cardItemScrollRect;  // the card list
    engine::Ref<engine::Text> unlockNumText;           // owned count "/" card count
    engine::Ref<engine::GameObject> symbolUnlockBtn;   // where pay and unlock effects play
    engine::Ref<CharacterLevelHelper> levelHelper;     // the top bar's level badge

private:
    void UpdateNums();
    void ShowOlderPlayerReward();
    CharacterScreenView View() const;

    charscreen::CardList cards_;
    CharacterSymbolData selected_;
    CharacterType stripCharacter_ = CharacterType::Tabbo;
    int stripOutfit_ = 0;
    bool bound_ = false;
    static engine::Ref<CharacterScreen> instance_;
};

// One card of the list: a recycled cell that shows the card at its list position.
class CharacterCardItem : public ScrollCellCallBack {
public:
    void Awake() override;
    void ScrollCellIndex(int idx) override;
    void ScrollCellReturn() override { curItemIndex = -1; }

    // Fills the card for (character, outfit, symbol) at list position itemIndex.
    void InitCardItemInfo(CharacterType c, int outfit, SymbolType symbol, int itemIndex);
    void RefreshCardItemInfo();
    // The card's tap: opens the card popup on it.
    void OnClickUnShowHeadIcon();

    static void Reflect(engine::FieldList<CharacterCardItem>& f);

    engine::Ref<engine::GameObject> selectedTip;       // "in use" mark
    engine::Ref<engine::Text> characterLV;             // the level (its parent: the badge)
    engine::Ref<engine::Text> characterName;           // the nickname
    engine::Ref<engine::Text> characterSymbolSliderNum;  // symbols owned "/" needed
    engine::Ref<engine::Image> characterSymbolSlider;  // filled to owned / needed
    engine::Ref<engine::Image> upgradeArrow;
    engine::Ref<engine::Image> portrait;
    engine::Ref<engine::GameObject> lockMark;          // shown over a locked card
    engine::Ref<engine::GameObject> maxLevelObj;       // the top level is reached
    engine::Ref<engine::GameObject> upLevelObj;        // a level is still to come
    CharacterSymbolData curCardSymbolData;
    bool curCardIsUnlock = false;
    int needSymbolamount = 0;
    int curItemIndex = -1;

private:
    bool bound_ = false;
};

// The popup that shows one card: what it is, what it costs, choosing it, and its attributes.
class CharacterBufferPopup : public UIBaseScreen {
public:
    void Awake() override;
    void OnDestroy() override;
    void Show() override;
    void GainFocus() override;
    void Hide() override;

    // The choose control: the shown card becomes the one played.
    void OnCardInfoPanelSelectCharacter();
    // The buy control: starts the shown card's unlock at its price.
    void OnBuyShownCard();
    void OnClose();
    // Writes the shown card into the popup.
    void Refresh();

    static CharacterBufferPopup* instance() { return instance_.Get(); }
    static void Reflect(engine::FieldList<CharacterBufferPopup>& f);

    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> symbolText;
    engine::Ref<engine::Image> symbolFill;
    engine::Ref<engine::Image> portrait;
    engine::Ref<engine::GameObject> buyBtn;
    engine::Ref<engine::Text> buyPriceText;
    engine::Ref<engine::GameObject> buyCoinIcon;
    engine::Ref<engine::GameObject> buyGemIcon;
    engine::Ref<engine::GameObject> selectBtn;    // shown for an owned card not in use
    engine::Ref<engine::GameObject> selectedTip;  // shown for the card in use
    engine::Ref<CharacterAttributesHelp> attributes;

private:
    bool bound_ = false;
    static engine::Ref<CharacterBufferPopup> instance_;
};

namespace charscreen {
// The choose control of the card panel and of the attribute popup: the card becomes the one
// played (and its character's last chosen outfit), the cards show it, and 0.2 s of unscaled
// time later the card's figure plays its choose clip.
void ChooseCard(CharacterType c, int outfit);
// Registers the character screen's components and installs its hooks.
void RegisterCharacterScreenComponents();
}  // namespace charscreen
