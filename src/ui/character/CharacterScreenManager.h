// The character and outfit the character screen shows, the one character purchase that may run
// at a time, and what a finished purchase turns into: the card selected for play, the screen's
// refresh, the unlock celebration and a save. A plain lazily made singleton that lives for the
// whole process, so the screen reopens on the card last shown.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "definitions/Characters.h"
#include "definitions/EconomyServices.h"
#include "profile/SharedEnums.h"

class CharacterScreenManager {
public:
    enum class CharacterPurchaseInitiator { none = 0, characterScreen = 1, characterNameEvent = 2 };

    static CharacterScreenManager& Instance();
    static bool isInitialized();

    // The shown card; until set, the profile's current character and outfit.
    CharacterType CurrentShowCharacter();
    void CurrentShowCharacter(CharacterType c) { _currentlyShownCharacter = c; }
    int CurrentShowThemeIdx();
    void CurrentShowThemeIdx(int idx) { _currentlyShownThemeIndex = idx; }

    // Starts a purchase unless one runs; the economy reports back through the two below.
    void PurchaseCharacter(CharacterPurchaseInitiator initiator, CharacterType c, int themeIndex,
                           const CharacterScreenView* screen);
    void CharacterPurchaseSuccessful(CharacterType c, int themeIndex);
    void CharacterPurchaseFailure();
    bool purchaseInProgress() const { return _purchaseInProgress; }
    CharacterPurchaseInitiator initiator() const { return _characterPurchaseInitiator; }

    void OnCharacterUnlocked(CharacterType c, int themeIndex);
    // Makes the card the one played (the profile's current character and outfit); never fails.
    void SelectCharacter(CharacterType c, int themeIndex);

    // The characters the player owns or has active, in the table's order, each with its row
    // (rebuilt by InitCharacters; nothing in the game calls it).
    using CharacterEntry = std::pair<CharacterType, Characters::Model>;
    void InitCharacters();
    const std::vector<CharacterEntry>& GetCharacterList() const { return _characterList; }
    // The profile's current character.
    CharacterType GetCurrenlySelectedCharacter() const;
    // The outfit last chosen for that character when the character has it, else 0 (the
    // default outfit).
    int GetLastSelectedThemeForCharacterType(CharacterType charType) const;

    void AddOnCharacterUnlockedListener(std::function<void(CharacterType, int)> handler);
    void RemoveOnCharacterUnlockedListener() { _onCharacterUnlocked = {}; }
    void AddOnShownCharacterSelectedListener(std::function<void()> handler);
    void RemoveOnShownCharacterSelectedListener() { _onCharacterSelected = {}; }

    // Forgets the shown card, the listeners and a running purchase (a new game in one process).
    static void ResetForTests();

private:
    CharacterScreenManager() = default;

    CharacterPurchaseInitiator _characterPurchaseInitiator = CharacterPurchaseInitiator::none;
    CharacterType _currentlyShownCharacter = CharacterType::None;
    int _currentlyShownThemeIndex = -1;
    std::function<void()> _onCharacterSelected;
    std::function<void(CharacterType, int)> _onCharacterUnlocked;
    bool _purchaseInProgress = false;
    std::vector<CharacterEntry> _characterList;
};

namespace charscreen {
// Installs the economy's character hooks (select, purchase success and failure) and the trial
// character's restore when a run returns to the menu.
void InstallCharacterScreenHooks();
}  // namespace charscreen
