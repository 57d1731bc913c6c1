/*
 * Carries a character purchase from the request to the celebration. A request marks a purchase as
 * running and goes to PurchaseHandler; the outcome comes back through the EconomyServices hooks
 * installed at the bottom. Success selects the card for play, tells the listeners, lets the
 * screens celebrate and saves the profile, in that order. The shown card is kept apart from the
 * selected one: it is read from the profile on first use and then stays until it is set or reset.
 */
#include "ui/character/CharacterScreenManager.h"

#include "ui/character/Celebration.h"
#include "ui/character/ModelPreview.h"

#include "definitions/PurchaseHandler.h"
#include "profile/PlayerInfo.h"
#include "ui/framework/UIScreenController.h"

namespace {
CharacterScreenManager* made = nullptr;
}

CharacterScreenManager& CharacterScreenManager::Instance() {
    static CharacterScreenManager manager;
    made = &manager;
    return manager;
}

bool CharacterScreenManager::isInitialized() {
    // Asks the pointer and not Instance(), which would build the manager and make the answer true.
    return made != nullptr;
}

void CharacterScreenManager::ResetForTests() {
    CharacterScreenManager& m = Instance();
    // Assigned over the old state, so references already taken from Instance() stay valid.
    m = CharacterScreenManager();
}

void CharacterScreenManager::InitCharacters() {
    _characterList.clear();
    const PlayerInfo& p = PlayerInfo::Instance();
    for (CharacterType c : Characters::characterOrder) {
        auto row = Characters::characterData.find(c);
        // An ordered type without a row is skipped, since each entry holds a copy of its row.
        if (row == Characters::characterData.end()) continue;
        if (p.IsCollectionComplete(c, 0) || p.isCharacterActive(c)) _characterList.emplace_back(c, row->second);
    }
}

CharacterType CharacterScreenManager::GetCurrenlySelectedCharacter() const {
    return static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter());
}

int CharacterScreenManager::GetLastSelectedThemeForCharacterType(CharacterType charType) const {
    const int theme = PlayerInfo::Instance().GetIndexForLastSelectedTheme(charType);
    return CharacterThemes::GetThemeForCharacter(charType, theme) != nullptr ? theme : 0;
}

CharacterType CharacterScreenManager::CurrentShowCharacter() {
    // None means not chosen yet. The profile's value is stored on first use, so a later change of
    // the current character does not move the shown card.
    if (_currentlyShownCharacter == CharacterType::None)
        _currentlyShownCharacter =
            static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter());
    return _currentlyShownCharacter;
}

int CharacterScreenManager::CurrentShowThemeIdx() {
    // The marker is negative because 0 is a real outfit. Outfit and character are filled in
    // separately, so code that sets one should set the other too.
    if (_currentlyShownThemeIndex < 0)
        _currentlyShownThemeIndex = PlayerInfo::Instance().currentThemeIndex();
    return _currentlyShownThemeIndex;
}

void CharacterScreenManager::PurchaseCharacter(CharacterPurchaseInitiator initiator,
                                               CharacterType c, int themeIndex,
                                               const CharacterScreenView* screen) {
    if (_purchaseInProgress) return;
    // Marked before the handler runs: a result reported from within this call would otherwise be
    // dropped, as both report methods ignore results while nothing runs.
    _purchaseInProgress = true;
    _characterPurchaseInitiator = initiator;
    PurchaseHandler::Instance().PurchaseCharacter(c, themeIndex, screen);
}

void CharacterScreenManager::CharacterPurchaseSuccessful(CharacterType c, int themeIndex) {
    if (!_purchaseInProgress) return;
    // Cleared before the listeners run, so one of them can start another purchase and a repeated
    // report stops at the check above.
    _purchaseInProgress = false;
    _characterPurchaseInitiator = CharacterPurchaseInitiator::none;
    OnCharacterUnlocked(c, themeIndex);
    if (UIScreenController* ui = UIScreenController::InstanceOrNull()) {
        ui->ShowUnlockAnimationForCharacter(c, themeIndex);
        // Every unlock, from whichever control it started, is celebrated here and only here.
        CelebrationPopup::CelebrateQueuedUnlock(c, themeIndex);
    }
    PlayerInfo::Instance().SaveIfDirty();
}

void CharacterScreenManager::CharacterPurchaseFailure() {
    if (!_purchaseInProgress) return;
    _characterPurchaseInitiator = CharacterPurchaseInitiator::none;
    _purchaseInProgress = false;
}

void CharacterScreenManager::OnCharacterUnlocked(CharacterType c, int themeIndex) {
    SelectCharacter(c, themeIndex);
    // Runs after the selection, so the listener already finds the new card in the profile.
    if (_onCharacterUnlocked) _onCharacterUnlocked(c, themeIndex);
}

void CharacterScreenManager::SelectCharacter(CharacterType c, int themeIndex) {
    // The profile's current character and outfit are what the menu stage dresses and what the
    // next run plays. An outfit of the character the card model shows is chosen through the
    // model controller, which then remembers it as the shown outfit.
    UIModelController* models = UIModelController::InstanceOrNull();
    if (models != nullptr && models->currentCharacterModelShown() == c)
        models->SelectThemeForCurrentCharacterModel(themeIndex);
    else
        UIModelController::SelectCharacterForPlay(c, themeIndex);
    if (_onCharacterSelected) _onCharacterSelected();
}

void CharacterScreenManager::AddOnCharacterUnlockedListener(
    std::function<void(CharacterType, int)> handler) {
    // There is one slot: a new handler replaces the old one, and an empty one is ignored.
    if (handler) _onCharacterUnlocked = std::move(handler);
}

void CharacterScreenManager::AddOnShownCharacterSelectedListener(std::function<void()> handler) {
    if (handler) _onCharacterSelected = std::move(handler);
}

namespace charscreen {

void InstallCharacterScreenHooks() {
    // The hooks capture nothing and fetch the manager when called, so installing them does not
    // create it.
    EconomyServices::selectCharacter = [](CharacterType c, int outfit) {
        CharacterScreenManager::Instance().SelectCharacter(c, outfit);
    };
    EconomyServices::characterPurchaseSuccessful = [](CharacterType c, int outfit) {
        CharacterScreenManager::Instance().CharacterPurchaseSuccessful(c, outfit);
    };
    EconomyServices::characterPurchaseFailure = [] {
        CharacterScreenManager::Instance().CharacterPurchaseFailure();
    };
}

}  // namespace charscreen
