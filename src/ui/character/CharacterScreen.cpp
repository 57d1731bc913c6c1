/*
 * Runs the character screen, the cells of its card list, the popup that buys or selects a card,
 * and the registration of these components. The shown character and outfit are held by
 * CharacterScreenManager; the screen and the popup read them from there, so a handler sets that
 * pair before it refreshes or opens something that depends on it. InitCharacterCardItem rebuilds
 * cards_, the cells fill themselves by list position through CardAt, and a click on a cell comes
 * back to OnClickCharacterCard. The outfit strip keeps its own character and outfit, which the
 * choose button then acts on. Tutorial steps 16 and 17 are also driven from here.
 */
#include "ui/character/CharacterScreen.h"

#include <algorithm>

#include "core/AudioPlayer.h"
#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "core/MsgFacade.h"
#include "core/XAudioPlayer.h"
#include "definitions/Characters.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/Game.h"
#include "core/LanguageManager.h"
#include "ui/character/CardPanelRules.h"
#include "ui/character/CharacterAttributes.h"
#include "ui/character/CharacterCardPanel.h"
#include "ui/character/ModelPreview.h"
#include "ui/character/CharacterScreenKit.h"
#include "ui/character/CharacterScreenManager.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainButtomButtonCtrl.h"
#include "ui/widgets/CharacterLevelHelper.h"

// Set by the first object that awakes and cleared only when that same object is destroyed, so
// callers have to test instance() for null.
engine::Ref<CharacterScreen> CharacterScreen::instance_;
// Seconds of real time since start-up. Being static, it outlives the screen object. As it starts
// at 0, the 180 s gap in OnClose also holds back the offer for the first 180 s after launch.
double CharacterScreen::lastDiscountOfferTime = 0;
engine::Ref<CharacterBufferPopup> CharacterBufferPopup::instance_;

namespace {

constexpr const char* kPopup = "CharacterBufferPopup";
// Given once, on the move from tutorial step 16 to 17.
constexpr int kTutorialSymbols = 30;
constexpr int kColumns = 3;  // cards a row of the grid
constexpr const char* kDiscountShows = "OncePlayShowDiscountOfferNum";  // reset at start-up
// Whether this key exists is what counts; its value is not read here.
constexpr const char* kOlderShown = "OlderPlayerUpdate_2020_4";
constexpr const char* kSaleShows = "CharacterShowSaleFridayNum";        // reset at start-up

// An unset reference is skipped, so a layout may leave a widget out.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

// For a reference to a component: the whole object that carries it is shown or hidden. References
// to a GameObject pick the plain overload above.
template <class G>
void SetShown(const engine::Ref<G>& g, bool shown) {
    if (G* x = g.Get()) x->gameObject().SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (engine::Text* l = t.Get()) l->text = value;
}

// May be null, so each use has to test the result.
UIScreenController* Screens() {
    return UIScreenController::InstanceOrNull();
}

void RefreshTabBar() {
    if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance()) bar->RefreshToturailStep();
}

// The object name a card's cell takes, so that a card can be found by what it shows.
std::string CardObjectName(const CharacterSymbolData& card) {
    return "Card_" + std::string(engine::EnumName(card.characterType)) + "_" +
           std::to_string(card.characterThemIndex);
}

}  // namespace

// ================================================================ the screen

void CharacterScreen::Reflect(engine::FieldList<CharacterScreen>& f) {
    ReflectBaseScreen(f);
    using S = CharacterScreen;
    f("cardItemScrollRect", &S::cardItemScrollRect)("unlockNumText", &S::unlockNumText)(
        "symbolUnlockBtn", &S::symbolUnlockBtn)("levelHelper", &S::levelHelper);
}

// The message and unlock registrations are made on every Awake, while the part below bound_ runs
// once per object. Without that flag a second Awake would add the strip listener again and an
// outfit press would be handled twice.
void CharacterScreen::Awake() {
    if (!instance_) instance_ = engine::Ref<CharacterScreen>(this);
    MsgFacade::registorMediator(this, this);
    // The listener holds a Ref and not this, so that it can test whether the screen is still there
    // when an unlock is reported.
    CharacterScreenManager::Instance().AddOnCharacterUnlockedListener(
        [self = engine::Ref<CharacterScreen>(this)](CharacterType, int) {
            if (CharacterScreen* s = self.Get()) s->UpdateCharacterState();
        });
    if (bound_) return;
    bound_ = true;
    BindButton("CharBackBtn", "OnClose", [this] { OnClose(); });
    BindButton("BuyCoinBtn", "OnBuyCoin", [this] { OnBuyCoin(); });
    BindButton("BuyGemBtn", "OnBuyGem", [this] { OnBuyGem(); });
    BindButton("Outfits/ChooseBtn", "OnClickOutfitChoose", [this] { OnClickOutfitChoose(); });
    // The strip and each of its parts are optional: what the layout lacks is left unbound.
    if (engine::Transform* strip = transform().Find("Outfits")) {
        if (auto* shifter = strip->gameObject().GetComponent<UICharacterThemeShifter>())
            shifter->AddOnChangeThemeListener([this](int outfit) { OnOutfitPressed(outfit); });
        // A swipe to the right goes to the next character, the other direction to the previous
        // one.
        if (auto* swipe = strip->gameObject().GetComponent<SliderSelectCharacter>())
            swipe->onSwiped = [this](SliderSelectCharacter::SliderDirect d) {
                SwipeOutfitStrip(d == SliderSelectCharacter::SliderDirect::Right);
            };
        if (engine::Transform* b = strip->Find("ChooseBtn"))
            if (auto* choose = b->gameObject().GetComponent<CharacterScreenSelectButton>())
                choose->InitButton();
    }
}

void CharacterScreen::OnDestroy() {
    MsgFacade::removeMediator(this);
    // Destroying a second copy of the screen must not clear the pointer to the first one or take
    // away the unlock listener.
    if (instance_.Get() == this) {
        instance_ = {};
        CharacterScreenManager::Instance().RemoveOnCharacterUnlockedListener();
    }
}

void CharacterScreen::Init() {
    UIBaseScreen::Init();
}

// The order matters for the delayed refresh: InitCharacterCardItem has filled cards_ and
// ShowOutfitStrip has set the manager's character by the time UpdateCharacterState looks for the
// shown card.
void CharacterScreen::Show() {
    if (XGlobal* g = XGlobal::instance()) g->ShowBanner(false);
    UIBaseScreen::Show();
    // The delayed calls and animations below start from normal speed, whatever the scale was
    // before.
    engine::Time::SetTimeScale(1);
    UpdateNums();
    RefreshCharacterLevelHelper();
    // The buttons and the tutorial step follow a moment after the screen is up.
    engine::Ref<CharacterScreen> self(this);
    DelayInvoke::delayDo(
        [self] {
            // Tested when the call fires, since the screen can be destroyed or hidden within the
            // 0.2 s.
            if (CharacterScreen* s = self.Get(); s != nullptr && s->isActive()) {
                s->UpdateCharacterState();
                s->RefreshScreenToturailStep();
            }
        },
        0.2f, false);
    ShowOlderPlayerReward();
    InitCharacterCardItem();
    {
        // The strip opens on the character and outfit the profile has in use, not on the ones
        // shown last.
        const PlayerInfo& p = PlayerInfo::Instance();
        ShowOutfitStrip(static_cast<CharacterType>(p.currentCharacter()), p.currentThemeIndex());
    }
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayMusic("Start_station_bg", false);
    DelayInvoke::delayDo(
        [] {
            if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance()) bar->ClearMove();
        },
        0.4f, true);
}

// Ownership may have changed under whatever covered the screen, so the cards are rebuilt here and
// not merely redrawn. A finished payment comes through here too.
void CharacterScreen::GainFocus() {
    UIBaseScreen::GainFocus();
    UpdateNums();
    InitCharacterCardItem();
    RefreshScreenToturailStep();
    LocalDB::IsShowBannerInMain("B");  // the main menu's banner rule for this screen: hidden
    ShowOlderPlayerReward();
}

void CharacterScreen::RefreshCharacterLevelHelper() {
    if (CharacterLevelHelper* badge = levelHelper.Get()) badge->UpdateState({1, 1, 1});
}

void CharacterScreen::ShowOlderPlayerReward() {
    // Once, past the tutorial, when an update from an older version left a reward to tell of.
    if (LocalDB::GetTutorialStep() <= 17 || Self::PlayerPrefsSelfSelf::HasKey(kOlderShown)) return;
    // One amount that is not 0 is enough for the tip. With both at 0 nothing is marked, so a later
    // showing can still bring the tip once an amount is stored.
    if (Self::PlayerPrefsSelfSelf::GetInt("OlderPlayerUpdateCoin", 0) == 0 &&
        Self::PlayerPrefsSelfSelf::GetInt("OlderPlayerUpdateGem", 0) == 0)
        return;
    // Marked before the tip is opened: GainFocus calls this method again, and the key has to be
    // there by then to prevent a second tip.
    Self::PlayerPrefsSelfSelf::SetInt(kOlderShown, 1);
    if (ScreenServices::showOlderPlayerRewardTip) ScreenServices::showOlderPlayerRewardTip();
}

void CharacterScreen::LooseFocus() {
    if (XGlobal* g = XGlobal::instance()) g->ShowBanner(false);
    UIBaseScreen::LooseFocus();
    RefreshTabBar();
}

// The preview figures are removed after the screen itself is hidden. A sound player or model
// controller that does not exist is skipped.
void CharacterScreen::Hide() {
    if (XAudioPlayer* audio = XAudioPlayer::InstanceOrNull())
        audio->StopCharacterScreenAnimationSound();
    UIBaseScreen::Hide();
    if (UIModelController* c = UIModelController::InstanceOrNull()) c->ClearModels();
}

// Going back is ignored up to and including step 17, which keeps the player inside the tutorial.
// From step 18 on it leads to the home tab.
void CharacterScreen::OnBack() {
    if (LocalDB::GetTutorialStep() <= 17) return;
    if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance())
        bar->OnClickButtonByIndex(MainButtomButtonCtrl::kHome);
}

void CharacterScreen::handleMsg(MsgType msgId, const std::any& body, const Action&,
                                const Action&) {
    UIScreenController* c = Screens();
    // Without a screen controller the screen counts as not on top, and payment and number messages
    // are then dropped.
    const bool onTop = c != nullptr && c->GetTopScreenName() == "CharacterScreen";
    switch (msgId) {
        case MsgType::CharUpgradeComplete:
            UpdateBtnState();
            break;
        case MsgType::PaySuccess:
            // The pointer form of any_cast gives null when the body is not exactly an int, so such
            // a message is ignored instead of throwing. Only the listed ids refresh the screen,
            // and only while it is on top; otherwise GainFocus does the same work later.
            if (const int* id = std::any_cast<int>(&body);
                id != nullptr && (*id == 14 || *id == 20 || *id == 21) && onTop)
                GainFocus();
            break;
        case MsgType::UpdateNums:
            if (onTop) UpdateNums();
            break;
        default:
            break;
    }
}

void CharacterScreen::UpdateNums() {
    FreshCoin();
}

// Without the button the position keeps its value-initialised default.
CharacterScreenView CharacterScreen::View() const {
    CharacterScreenView v{};
    if (engine::GameObject* b = symbolUnlockBtn.Get()) v.symbolUnlockBtn = b->transform().position();
    return v;
}

// Translates a place in the list into a card: with a display order of 0, 3, 1, 2, 4, place 1 gives
// card 3. The pointer leads into cards_ and is good only until InitCharacterCardItem replaces that
// list. A place outside the list gives null.
const CharacterSymbolData* CharacterScreen::CardAt(int listPosition) const {
    if (listPosition < 0 || listPosition >= static_cast<int>(cards_.displayOrder.size()))
        return nullptr;
    const int card = cards_.displayOrder[static_cast<size_t>(listPosition)];
    return &cards_.cards[static_cast<size_t>(card)];
}

void CharacterScreen::InitCharacterCardItem() {
    // Must come before the list is touched, because the cells read cards_ through CardAt while
    // they are filled.
    cards_ = charscreen::BuildCardList();
    if (SpirraScrollRect* list = cardItemScrollRect.Get()) {
        const int count = static_cast<int>(cards_.cards.size());
        // A changed number of cards, or a list that has not been filled yet, needs a refill from
        // the top. Otherwise the cells are refreshed where they are, so the player's place in the
        // list is not reset.
        if (list->totalCount != count || list->itemTypeEnd == 0) {
            list->totalCount = count;
            list->RefillCells(0);
        } else {
            list->RefreshCells();
        }
    }
    SetText(unlockNumText,
            std::to_string(cards_.ownedCount()) + "/" + std::to_string(cards_.cards.size()));
}

void CharacterScreen::ShowCardList(bool show) {
    if (SpirraScrollRect* list = cardItemScrollRect.Get()) list->gameObject().SetActive(show);
    // The screen's backdrop too, so that the preview's stage shows behind the figure.
    if (auto* backdrop = GetComponent<engine::Image>()) backdrop->SetEnabled(show);
}

// The cells read level and selection afresh, but the order of cards_ stays as last built. That
// suits a change of selection; after an unlock InitCharacterCardItem is needed to move the card
// among the owned ones.
void CharacterScreen::RefreshAllCardItem() {
    if (SpirraScrollRect* list = cardItemScrollRect.Get()) list->RefreshCells();
}

// Puts the manager's character and outfit on the preview stage, then brings selected_ in line with
// them.
void CharacterScreen::UpdateCharacterState() {
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    if (UIModelController* c = UIModelController::Instance())
        c->ShowMenuCharacterModel(m.CurrentShowCharacter(), m.CurrentShowThemeIdx());
    UpdateBtnState();
}

void CharacterScreen::UpdateBtnState() {
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    const CharacterType c = m.CurrentShowCharacter();
    const int t = m.CurrentShowThemeIdx();
    // If no card matches, for instance while cards_ is still empty, selected_ keeps its earlier
    // value. OnClickToSelectCharacterInfoPanel checks for that before it uses it.
    for (const CharacterSymbolData& card : cards_.cards)
        if (card.characterType == c && card.characterThemIndex == t) selected_ = card;
}

namespace {

bool OutfitOwned(CharacterType c, int outfit) {
    const PlayerInfo& p = PlayerInfo::Instance();
    return outfit > 0 ? p.IsThemeUnlockedForCharacter(c, outfit) : p.IsCollectionComplete(c, 0);
}

// This is the character's own name whatever the outfit, and an empty text when the tables have no
// row.
std::string NickNameOf(CharacterType c) {
    GlobalData* data = GlobalData::Instance();
    const CharacterData* row = data != nullptr ? data->GetCharacterData(c) : nullptr;
    return row != nullptr ? LanguageManager::PickNickName(row->nickName) : "";
}

}  // namespace

void CharacterScreen::ShowOutfitStrip(CharacterType character, int outfit) {
    engine::Transform* strip = transform().Find("Outfits");
    if (strip == nullptr) return;
    // None has no outfits or name to show, so the strip falls back to Tabbo.
    if (character == CharacterType::None) character = CharacterType::Tabbo;
    const std::vector<CharacterTheme>* themes = CharacterThemes::TryGetCustomThemesForChar(character);
    const int count = themes != nullptr ? static_cast<int>(themes->size()) : 0;
    // The upper limit is the smaller of the outfits that exist and the buttons the strip can
    // offer. A character with 4 outfits turns a request for 6 into 4, provided the strip has that
    // many buttons, and one without outfits ends at 0.
    outfit = std::clamp(outfit, 0, std::min(count, UICharacterThemeShifter::MAX_NUMBER_OF_CUSTOM_THEMES));
    stripCharacter_ = character;
    stripOutfit_ = outfit;
    // Only the character is passed to the manager. The outfit stays in stripOutfit_ until the
    // player chooses it or opens its card.
    CharacterScreenManager::Instance().CurrentShowCharacter(character);
    // The shifter is given this character's outfits first, as the labels and the final update work
    // on its buttons.
    if (auto* shifter = strip->gameObject().GetComponent<UICharacterThemeShifter>()) {
        shifter->MakeCustomThemesAvailable(themes != nullptr ? *themes
                                                             : std::vector<CharacterTheme>{});
        // Each outfit button names its outfit's number.
        for (CharacterThemeButton* b : shifter->customButtons())
            if (engine::Transform* t = b->transform().Find("Label"))
                if (auto* text = t->gameObject().GetComponent<engine::Text>())
                    text->text = std::to_string(b->index());
        shifter->InitValues(CharacterType::None, -1);  // the next update always applies
        shifter->UpdateUIForCharacter(character, outfit);
    }
    if (engine::Transform* who = strip->Find("Who"))
        if (auto* text = who->gameObject().GetComponent<engine::Text>())
            text->text = NickNameOf(character);
    // Ends like a press on the outfit, which sets up the choose button for it.
    OnOutfitPressed(outfit);
}

// Reached from a press on the strip and from ShowOutfitStrip. It only previews: the profile's
// choice does not change until the choose button is clicked.
void CharacterScreen::OnOutfitPressed(int outfit) {
    engine::Transform* strip = transform().Find("Outfits");
    if (strip == nullptr) return;
    stripOutfit_ = outfit;
    if (auto* shifter = strip->gameObject().GetComponent<UICharacterThemeShifter>())
        shifter->UpdateUIForCharacter(stripCharacter_, outfit);
    engine::Transform* b = strip->Find("ChooseBtn");
    auto* choose = b != nullptr ? b->gameObject().GetComponent<CharacterScreenSelectButton>()
                                : nullptr;
    if (choose == nullptr) return;
    // The button gets the character and outfit first, and for a locked one the price, and only
    // then its state and look, so that the update does not work from the values of the previous
    // outfit.
    choose->currentlyShownModelType = stripCharacter_;
    choose->currentlyShownThemeIndex = outfit;
    if (OutfitOwned(stripCharacter_, outfit)) {
        choose->SetButtonState(CharacterScreenSelectButton::ButtonStates::select);
        choose->UpdateUIForSelectState();
    } else {
        // The symbols needed to unlock are taken from the level 0 row of the card's upgrade table.
        const cardpanel::LevelRows rows =
            cardpanel::RowsAtLevel(cardpanel::RowsOf(stripCharacter_, outfit), 0);
        choose->unlockPrice = rows.current.upgradeNeedSymbol.needCount;
        choose->SetButtonState(CharacterScreenSelectButton::ButtonStates::lockedSymbol);
        choose->UpdateUIForLockedSymbolState();
    }
}

void CharacterScreen::OnClickOutfitChoose() {
    // The choose button acts on the character and outfit that OnOutfitPressed gave it. Afterwards
    // the strip is set up again, since the outfit may now be the selected one, and the figure
    // follows.
    if (OutfitOwned(stripCharacter_, stripOutfit_)) {
        if (engine::Transform* b = transform().Find("Outfits/ChooseBtn"))
            if (auto* choose = b->gameObject().GetComponent<CharacterScreenSelectButton>())
                choose->OnClick();
        OnOutfitPressed(stripOutfit_);
        UpdateCharacterState();
        return;
    }
    // A locked outfit opens its card, where it is unlocked.
    CharacterSymbolData card;
    // The card is put together from the strip's values and not looked up in cards_, so this does
    // not depend on the list having been built.
    card.characterType = stripCharacter_;
    card.characterThemIndex = stripOutfit_;
    card.symbolType = cardpanel::CardSymbol(stripCharacter_, stripOutfit_);
    OnClickCharacterCard(card, false);
}

void CharacterScreen::SwipeOutfitStrip(bool next) {
    // The value of None serves as the number of characters, which requires the real ones to be
    // numbered from 0 up to it without gaps.
    constexpr int kCharacters = static_cast<int>(CharacterType::None);
    const int at = static_cast<int>(stripCharacter_);
    // Going back adds kCharacters - 1 so that the left side of the remainder never turns negative.
    // With 3 characters, going back from 0 gives (0 + 2) % 3 = 2. The new character starts at
    // outfit 0.
    const int to = (at + (next ? 1 : kCharacters - 1)) % kCharacters;
    ShowOutfitStrip(static_cast<CharacterType>(to), 0);
}

void CharacterScreen::OnClickCharacterCard(const CharacterSymbolData& card, bool isUnlock) {
    // The selection and the manager are set at once, before the delay, so that they already name
    // this card when the panel opens.
    selected_ = card;
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    m.CurrentShowCharacter(card.characterType);
    m.CurrentShowThemeIdx(card.characterThemIndex);
    // The card panel opens on the card a moment later, with the card's figure above it.
    DelayInvoke::delayDo(
        [card, isUnlock] {
            // The lambda works on its own copy of the card: the reference passed in can belong to
            // a cell that is refilled for another card before the call fires.
            CharacterUpgradeCardInfo::Open(card, isUnlock);
            GlobalInit::GameAwakeTrackEvent();
        },
        0.01f, true);
}

void CharacterScreen::OnClickToSelectCharacterInfoPanel() {
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    const CharacterType c = m.CurrentShowCharacter();
    const int t = m.CurrentShowThemeIdx();
    // The manager's character or outfit can have moved on without selected_, for example through
    // the outfit strip. The card is then rebuilt from the manager so that the panel does not open
    // on the old one.
    if (selected_.characterType != c || selected_.characterThemIndex != t)
        selected_ = {c, t, charscreen::CardSymbol(c, t)};
    CharacterUpgradeCardInfo::Open(selected_, false);
}

// Makes the card the shown one and scrolls the list to it. Neither the panel nor selected_ is
// touched.
void CharacterScreen::OnClickSymbolOpenToCharacter(const CharacterSymbolData& card) {
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    m.CurrentShowCharacter(card.characterType);
    m.CurrentShowThemeIdx(card.characterThemIndex);
    AutoToUnLockCharacter(card);
}

void CharacterScreen::OnClickSymbolUpgradeToCharacter(const CharacterSymbolData& card) {
    OnClickSymbolOpenToCharacter(card);
}

void CharacterScreen::AutoToUnLockCharacter(const CharacterSymbolData& card) {
    // p is one less than the card's place in the list. It is therefore -1 both for the first card
    // and for a symbol that is not found, and both are treated as 0.
    int p = -1;
    for (size_t i = 0; i < cards_.displayOrder.size(); ++i)
        if (cards_.cards[static_cast<size_t>(cards_.displayOrder[i])].symbolType ==
            card.symbolType)
            p = static_cast<int>(i) - 1;
    if (p == -1) p = 0;
    const std::optional<float> stop = charscreen::ScrollStopFor(p);
    // For a p of 22 or more the list stays where it is.
    if (!stop) return;
    // The recycling list holds only the rows in view, so a normalised position means little
    // before it is filled: the list is refilled from the card's row instead (the top for the
    // first two rows, as the stop 1 would show).
    if (SpirraScrollRect* list = cardItemScrollRect.Get()) {
        const int position = p + 1;
        // The integer division rounds down to the first card of the row. A card at place 8 has p =
        // 7 and the stop 0.7777778, and 8 / 3 * 3 refills from place 6. Starting in the middle of
        // a row would shift the columns.
        list->RefillCells(*stop >= 1.0f ? 0 : position / kColumns * kColumns);
    }
}

// Steps in card order and not in the order of the list on screen, so the neighbours of a
// character's card are its own outfits, owned or not.
void CharacterScreen::UpdateThemeData(int addNum) {
    int from = -1;
    for (size_t i = 0; i < cards_.cards.size(); ++i)
        if (cards_.cards[i].symbolType == selected_.symbolType) from = static_cast<int>(i);
    const int i = charscreen::StepCard(from, addNum, static_cast<int>(cards_.cards.size()));
    // Has to stand before the access below: for an empty list StepCard returns 0, which is no
    // valid index there.
    if (cards_.cards.empty()) return;
    selected_ = cards_.cards[static_cast<size_t>(i)];
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    m.CurrentShowCharacter(selected_.characterType);
    m.CurrentShowThemeIdx(selected_.characterThemIndex);
    UpdateCharacterState();
}

void CharacterScreen::OnChangeCharacter(const engine::Toggle* toggle, int intValue) {
    // A change is ignored while the figure is turning.
    if (UIModelController* c = UIModelController::InstanceOrNull(); c != nullptr && c->IsInTurning())
        return;
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    if (intValue == static_cast<int>(m.CurrentShowCharacter())) return;
    // Only a toggle that is on changes the character, so one being switched off has no effect.
    if (toggle == nullptr || !toggle->isOn()) return;
    const std::vector<CharacterType>& order = Characters::characterOrder;
    if (intValue < 0 || intValue >= static_cast<int>(order.size())) {
        GlobalInit::LogError("[UI] CharacterScreen: no character at place " +
                             std::to_string(intValue) + " of the character order");
        return;
    }
    // intValue is a place in characterOrder and becomes a character only through this lookup,
    // which is why its range is checked first.
    const CharacterType character = order[static_cast<size_t>(intValue)];
    m.CurrentShowCharacter(character);
    // The character comes up in the outfit last selected for it, not in its basic look.
    m.CurrentShowThemeIdx(PlayerInfo::Instance().GetIndexForLastSelectedTheme(character));
    UpdateCharacterState();
}

void CharacterScreen::OnBuyCharacter() {
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    // The view is a local, so the address handed to the manager is good only for the length of the
    // call.
    const CharacterScreenView v = View();
    m.PurchaseCharacter(CharacterScreenManager::CharacterPurchaseInitiator::characterScreen,
                        m.CurrentShowCharacter(), m.CurrentShowThemeIdx(), &v);
}

// Selects the shown card and plays the choose animation at once. Unlike charscreen::ChooseCard, it
// does not itself store the last selected outfit or redraw the cells.
void CharacterScreen::OnSelectCharacter() {
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    m.SelectCharacter(m.CurrentShowCharacter(), m.CurrentShowThemeIdx());
    UpdateBtnState();
    if (UIModelController* c = UIModelController::InstanceOrNull())
        c->CharacterScreenChooseAnimation();
}

void CharacterScreen::OnBuyCoin() {
    // The tab is set before the popup is pushed, so that the shop can find it while it opens.
    XGlobal::shopTabReadyShow = ShopTabType::Coin;
    if (Game* g = Game::Instance()) g->isMainScreenPushShop = false;
    if (UIScreenController* c = Screens()) c->PushPopup("ShopPopup");
    MsgFacade::sendMsg(MsgType::Inshopbyself, InShopType::SelfinCoin);
}

void CharacterScreen::OnBuyGem() {
    XGlobal::shopTabReadyShow = ShopTabType::Gem;
    if (Game* g = Game::Instance()) g->isMainScreenPushShop = false;
    if (UIScreenController* c = Screens()) c->PushPopup("ShopPopup");
    MsgFacade::sendMsg(MsgType::Inshopbyself, InShopType::SelfinGem);
}

void CharacterScreen::OnClose() {
    // The flag is used up here. Coming from a finished run, the player goes back to the game over
    // handling, and the early return skips the front screen and both offers below.
    if (XGlobal::GameOverToOpenCard) {
        XGlobal::GameOverToOpenCard = false;
        if (Game* g = Game::Instance()) g->HandleGameover(true);
        return;
    }
    if (UIScreenController* c = Screens()) c->PushScreen("FrontUI");
    // The discount offer: for a player above level 8, at most twice a launch and never twice
    // within 180 s of real time.
    const double now = engine::Time::realtimeSinceStartup();
    // The count is compared before it is raised: 0 and 1 let the offer through, and 2 stops it.
    const int shown = Self::PlayerPrefsSelfSelf::GetInt(kDiscountShows, 0);
    if (XGlobal::GetPlayerCurLevel() > 8 && shown <= 1 && now - lastDiscountOfferTime > 180) {
        lastDiscountOfferTime = now;
        Self::PlayerPrefsSelfSelf::SetInt(kDiscountShows, shown + 1);
        if (UIScreenController* c = Screens()) c->PushPopup("DiscountOfferPopup");
    }
    // The sale pacing of the characters not yet owned: counted once a launch, nothing opens.
    constexpr int kSale = static_cast<int>(RemoteConfigVideoAndBilling::Billing_BlackFriday_Enable);
    // One of the two characters still being locked is enough. The conditions run from left to
    // right, so the last call is made only when all the earlier ones hold.
    if (LocalDB::GetTutorialStep() > 18 &&
        (!LocalDB::GetCharacterUnlockedState(CharacterType::Wuffel) ||
         !LocalDB::GetCharacterUnlockedState(CharacterType::Kittri)) &&
        Self::PlayerPrefsSelfSelf::GetInt(kSaleShows, 0) == 0 &&
        LocalDB::IsShowToGetRemoteConfig_Billing(kSale) >= 0 &&
        LocalDB::IsAutoPushToGetRemoteConfig_Billing(kSale)) {
        Self::PlayerPrefsSelfSelf::SetInt(kSaleShows, 1);
        LocalDB::UpdateaddShowToGetRemoteConfig(kSale);
    }
}

void CharacterScreen::RefreshScreenToturailStep() {
    const int step = LocalDB::GetTutorialStep();
    if (step != 16 && step != 17) return;
    // The symbols come with the move to step 17, once: a later showing at step 17 (the popup
    // closed, the screen shown again) gives none.
    if (step == 16) {
        // The symbols and the new step are stored before the panel opens. GainFocus and the
        // delayed part of Show come through this method as well, and they then find step 17 and
        // give nothing.
        LocalDB::UpdateSymbolCount(SymbolType::T_tabbu, kTutorialSymbols);
        LocalDB::UpdateTutorialStep(17);
        OnClickToSelectCharacterInfoPanel();
    }
    RefreshTabBar();
}

void CharacterScreen::updateTutorialStep(int step) {
    // The step moves on only if it is still the current one, so a repeated call skips nothing: the
    // first call with 17 stores 18, and a second with 17 leaves it there.
    if (step == LocalDB::GetTutorialStep()) LocalDB::UpdateTutorialStep(step + 1);
    RefreshTabBar();
    RefreshScreenToturailStep();
}

// ================================================================ a card

void CharacterCardItem::Reflect(engine::FieldList<CharacterCardItem>& f) {
    using C = CharacterCardItem;
    f("selectedTip", &C::selectedTip)("characterLV", &C::characterLV)(
        "characterName", &C::characterName)("characterSymbolSliderNum",
                                            &C::characterSymbolSliderNum)(
        "characterSymbolSlider", &C::characterSymbolSlider)("upgradeArrow", &C::upgradeArrow)(
        "portrait", &C::portrait)("lockMark", &C::lockMark)("maxLevelObj", &C::maxLevelObj)(
        "upLevelObj", &C::upLevelObj);
}

void CharacterCardItem::Awake() {
    if (bound_) return;
    bound_ = true;
    // The handler reads the cell's card at the moment of the click, so a cell reused for another
    // card opens the one it shows now. bound_ keeps a second Awake from adding the handler twice.
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([this] { OnClickUnShowHeadIcon(); });
}

// idx is the place in the list and not the card index; CardAt translates it. Without a screen or a
// card at that place the cell is left as it is.
void CharacterCardItem::ScrollCellIndex(int idx) {
    CharacterScreen* screen = CharacterScreen::instance();
    const CharacterSymbolData* card = screen ? screen->CardAt(idx) : nullptr;
    if (card == nullptr) return;
    InitCardItemInfo(card->characterType, card->characterThemIndex, card->symbolType, idx);
}

void CharacterCardItem::InitCardItemInfo(CharacterType c, int outfit, SymbolType symbol,
                                         int itemIndex) {
    curItemIndex = itemIndex;
    curCardSymbolData = {c, outfit, symbol};
    // The name is set on every fill, because a recycled cell goes from one card to the next.
    gameObject().SetName(CardObjectName(curCardSymbolData));
    // For an owned card with a stored count of 0 this also writes level 1, so filling a cell can
    // change the profile.
    const charscreen::CardView v = charscreen::DescribeCard(curCardSymbolData);
    // Visibility is set both ways and not just switched on, as the cell may still carry the state
    // of the card it showed before.
    SetShown(selectedTip, v.selected);
    SetShown(maxLevelObj, v.topLevel);
    SetShown(upLevelObj, !v.topLevel);
    curCardIsUnlock = v.owned;
    needSymbolamount = v.need;
    SetShown(lockMark, !v.owned);
    if (engine::Text* lv = characterLV.Get()) {
        lv->text = std::to_string(v.level);
        // The text's parent is the level badge. Hiding it takes the frame away together with the
        // number of a locked card.
        if (engine::Transform* badge = lv->transform().parent())
            badge->gameObject().SetActive(v.owned);
    }
    if (!v.nickname.empty()) SetText(characterName, v.nickname);
    SetText(characterSymbolSliderNum, v.symbolText);
    if (engine::Image* bar = characterSymbolSlider.Get()) {
        bar->fillAmount = v.fill;
        bar->color = v.affordable ? engine::Color{0.3f, 0.8f, 0.35f, 1}
                                  : engine::Color{0.96f, 0.62f, 0.16f, 1};
    }
    if (engine::Image* arrow = upgradeArrow.Get()) {
        // The arrow is hidden just for a locked card without enough symbols. A locked card that
        // can be paid for already has the Complete arrow from DescribeCard.
        arrow->gameObject().SetActive(v.arrow != charscreen::CardArrow::Lock || v.affordable);
        arrow->color = v.arrow == charscreen::CardArrow::Complete
                           ? engine::Color{0.3f, 0.85f, 0.35f, 1}
                           : engine::Color{0.6f, 0.6f, 0.62f, 1};
    }
    if (engine::Image* pic = portrait.Get()) {
        // The sprite is named after the model and the outfit number, so a model "X" in outfit 2
        // uses "Portraits/X_2". Without a model row the name of the enum value takes the model's
        // place.
        const Characters::Model* m = Characters::Get(c);
        const std::string model = m ? m->modelName : std::string(engine::EnumName(c));
        pic->sprite = "Portraits/" + model + "_" + std::to_string(outfit);
        // A locked card's portrait is greyed.
        pic->color = v.owned ? engine::Color{1, 1, 1, 1} : engine::Color{0.45f, 0.45f, 0.48f, 1};
    }
}

// Fills the cell again from the card it remembers. The values are passed by copy, so
// InitCardItemInfo can overwrite curCardSymbolData while it runs.
void CharacterCardItem::RefreshCardItemInfo() {
    InitCardItemInfo(curCardSymbolData.characterType, curCardSymbolData.characterThemIndex,
                     curCardSymbolData.symbolType, curItemIndex);
}

void CharacterCardItem::OnClickUnShowHeadIcon() {
    if (CharacterScreen* s = CharacterScreen::instance())
        s->OnClickCharacterCard(curCardSymbolData, false);
}

// ================================================================ the card popup

void CharacterBufferPopup::Reflect(engine::FieldList<CharacterBufferPopup>& f) {
    ReflectBaseScreen(f);
    using P = CharacterBufferPopup;
    f("nameText", &P::nameText)("levelText", &P::levelText)("symbolText", &P::symbolText)(
        "symbolFill", &P::symbolFill)("portrait", &P::portrait)("buyBtn", &P::buyBtn)(
        "buyPriceText", &P::buyPriceText)("buyCoinIcon", &P::buyCoinIcon)(
        "buyGemIcon", &P::buyGemIcon)("selectBtn", &P::selectBtn)("selectedTip", &P::selectedTip)(
        "attributes", &P::attributes);
}

void CharacterBufferPopup::Awake() {
    if (!instance_) instance_ = engine::Ref<CharacterBufferPopup>(this);
    if (bound_) return;
    // Set before the buttons are bound, so that they are bound once per object however often Awake
    // runs.
    bound_ = true;
    BindButton("Window/CardCloseBtn", "OnClose", [this] { OnClose(); });
    BindButton("Window/BuyBtn", "OnBuyShownCard", [this] { OnBuyShownCard(); });
    BindButton("Window/SelectBtn", "OnCardInfoPanelSelectCharacter",
               [this] { OnCardInfoPanelSelectCharacter(); });
}

void CharacterBufferPopup::OnDestroy() {
    // Only the object that instance_ names may clear it.
    if (instance_.Get() == this) instance_ = {};
}

void CharacterBufferPopup::Show() {
    UIBaseScreen::Show();
    Refresh();
}

void CharacterBufferPopup::GainFocus() {
    UIBaseScreen::GainFocus();
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    // The shown card may have been unlocked while something lay over the popup. If it is owned,
    // the figure on the screen behind is brought up to date before the popup redraws itself.
    if (charscreen::CardOwned(m.CurrentShowCharacter(), m.CurrentShowThemeIdx()))
        if (CharacterScreen* s = CharacterScreen::instance()) s->UpdateCharacterState();
    Refresh();
}

void CharacterBufferPopup::Hide() {
    UIBaseScreen::Hide();
    // The cards show what changed while the popup was open (a purchase, a new level).
    if (CharacterScreen* s = CharacterScreen::instance()) s->InitCharacterCardItem();
}

// Works from the manager's character and outfit and keeps no card of its own, so calling it again
// after a purchase, a selection or a new level is enough to bring the popup up to date.
void CharacterBufferPopup::Refresh() {
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    const CharacterType c = m.CurrentShowCharacter();
    const int t = m.CurrentShowThemeIdx();
    const CharacterSymbolData card{c, t, charscreen::CardSymbol(c, t)};
    const charscreen::CardView v = charscreen::DescribeCard(card);
    if (!v.nickname.empty()) SetText(nameText, v.nickname);
    // A card not owned gets an empty level text instead of a level of 0.
    SetText(levelText, v.owned ? "Lv." + std::to_string(v.level) : std::string());
    SetText(symbolText, v.symbolText);
    if (engine::Image* fill = symbolFill.Get()) fill->fillAmount = v.fill;
    if (engine::Image* pic = portrait.Get()) {
        const Characters::Model* model = Characters::Get(c);
        pic->sprite = "Portraits/" +
                      (model ? model->modelName : std::string(engine::EnumName(c))) + "_" +
                      std::to_string(t);
    }
    // The unlock price of a card not owned.
    PriceType type = PriceType::free;
    // Free and 0 remain when the tables have no row for the card. As elsewhere, outfit 1 is theme
    // 0 in the tables.
    int amount = 0;
    if (GlobalData* data = GlobalData::Instance()) {
        if (t >= 1) {
            if (const ThemeData* theme = data->GetThemeData(c, t - 1)) {
                type = theme->unlockType;
                amount = theme->priceNum;
            }
        } else if (const CharacterData* row = data->GetCharacterData(c)) {
            type = row->unlockType;
            amount = row->priceNum;
        }
    }
    SetShown(buyBtn, !v.owned);
    // A price in symbols is shown as progress, such as "12/30" with 12 owned, and other prices as
    // the amount alone.
    SetText(buyPriceText, type == PriceType::symbols
                              ? std::to_string(v.have) + "/" + std::to_string(amount)
                              : std::to_string(amount));
    SetShown(buyCoinIcon, type == PriceType::coins);
    SetShown(buyGemIcon, type == PriceType::gems);
    // Exactly one of the three widgets is meant to show: buy for a card not owned, select for an
    // owned one, and the tip for the one in use.
    SetShown(selectBtn, v.owned && !v.selected);
    SetShown(selectedTip, v.owned && v.selected);
    if (CharacterAttributesHelp* a = attributes.Get()) a->UpdateState();
}

void CharacterBufferPopup::OnCardInfoPanelSelectCharacter() {
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    // The choice is stored first, so that Refresh finds the card selected and swaps the select
    // button for the tip. An existing card panel is then redrawn to match.
    charscreen::ChooseCard(m.CurrentShowCharacter(), m.CurrentShowThemeIdx());
    Refresh();
    if (CharacterUpgradeCardInfo* panel = CharacterUpgradeCardInfo::instance())
        panel->RefreshBySelectCharacter();
}

void CharacterBufferPopup::OnBuyShownCard() {
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    CharacterScreenView v{};
    // The position comes from the screen's button. Without the screen or the button it stays at
    // its default and the purchase goes ahead all the same.
    if (CharacterScreen* s = CharacterScreen::instance(); s != nullptr && s->symbolUnlockBtn)
        v.symbolUnlockBtn = s->symbolUnlockBtn->transform().position();
    m.PurchaseCharacter(CharacterScreenManager::CharacterPurchaseInitiator::characterScreen,
                        m.CurrentShowCharacter(), m.CurrentShowThemeIdx(), &v);
    // Shows the result if the card is owned by the time the call returns. GainFocus redraws the
    // popup again when it comes back to the front.
    Refresh();
}

// Step 17 is moved on before the popup closes, so that the screen already finds step 18 when it
// next looks at the tutorial.
void CharacterBufferPopup::OnClose() {
    // The tutorial's character step ends when the player leaves the first card.
    if (LocalDB::GetTutorialStep() == 17)
        if (CharacterScreen* s = CharacterScreen::instance()) s->updateTutorialStep(17);
    if (UIScreenController* c = Screens()) c->ClosePopupNamed(kPopup);
}

// ================================================================ registration

namespace charscreen {

void ChooseCard(CharacterType c, int outfit) {
    // Both stores come before the redraw, because each cell asks the profile through DescribeCard
    // whether it is the selected card. In the other order the cells would still mark the old one.
    CharacterScreenManager::Instance().SelectCharacter(c, outfit);
    PlayerInfo::Instance().SetLastSelectedTheme(c, outfit);
    if (CharacterScreen* s = CharacterScreen::instance()) {
        s->UpdateBtnState();
        s->RefreshAllCardItem();
    }
    // The figure plays its choose clip a moment later.
    DelayInvoke::delayDo(
        [] {
            // The controller is looked up when the call fires and not captured, as it may be gone
            // 0.2 s later.
            if (UIModelController* m = UIModelController::InstanceOrNull())
                m->CharacterScreenChooseAnimation();
        },
        0.2f, true);
}

// Each class is registered under its name as text, and the loop below has to use the same
// spelling. A new component needs its own line here.
void RegisterCharacterScreenComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<CharacterScreen>("CharacterScreen");
    ComponentRegistry::Register<CharacterCardItem>("CharacterCardItem");
    ComponentRegistry::Register<CharacterBufferPopup>("CharacterBufferPopup");
    ComponentRegistry::Register<CharacterAttributeCell>("CharacterAttributeCell");
    ComponentRegistry::Register<CharacterAttributesHelp>("CharacterAttributesHelp");
    ComponentRegistry::Register<SliderSelectCharacter>("SliderSelectCharacter");
    ComponentRegistry::Register<CharacterThemeButton>("CharacterThemeButton");
    ComponentRegistry::Register<UICharacterThemeShifter>("UICharacterThemeShifter");
    ComponentRegistry::Register<CharacterScreenSelectButton>("CharacterScreenSelectButton");
    ComponentRegistry::Register<CharacterPopup>("CharacterPopup");
    // Lists the screens, popups and strip parts. The card cell and the two attribute components
    // are registered above but not marked here.
    for (const char* name : {"CharacterScreen", "CharacterBufferPopup", "SliderSelectCharacter",
                             "CharacterThemeButton", "UICharacterThemeShifter",
                             "CharacterScreenSelectButton", "CharacterPopup"})
        ComponentRegistry::MarkUsesRectTransform(name);
    InstallCharacterScreenHooks();
}

}  // namespace charscreen
