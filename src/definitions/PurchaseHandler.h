// The purchases the character screen, the in-run buy buttons and the board buttons start:
// characters and outfits (through the global controller's payment step, which also handles real
// money), protective boards for coins, board kinds, and in-run power-up levels and consumables.
// Beside it: the fixed in-app catalogue of coin and gem packs (InAppData) and InAppManager, the
// persistent object created at start-up whose shortfall popup ("NotEnoughCurencyPopup") reads
// the popup data the manager keeps.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/MsgMediator.h"
#include "definitions/EconomyServices.h"
#include "engine/Component.h"
#include "engine/Enum.h"
#include "engine/Object.h"
#include "profile/Helmets.h"
#include "profile/SharedEnums.h"

class InAppData {
public:
#define IN_APP_DATA_TYPE(X) X(None, 0) X(Coin, 1) X(Key, 2) X(Bundle, 3)
    ENGINE_NESTED_ENUM(DataType, IN_APP_DATA_TYPE)

    // One catalogue entry; amountOfKeys counts gems.
    struct InAppProfile {
        int amountOfCoins = 0;
        int amountOfKeys = 0;
        int amountOfHelmets = 0;
        int amountOfHeadstarts = 0;
        int amountOfScoreboosters = 0;
        std::string title;
        std::string description;
        std::string iconName;
        DataType type = DataType::None;
        bool isDynamicId = false;
        bool isConsumable = false;
        std::string price = "Buy";
        bool validInApp = true;
    };

    // The catalogue, keys 0..8; built on first use, never changed.
    static const std::map<int, InAppProfile>& inAppData();
};

struct InAppManagerPopupData {
    std::string popupTitle;
    std::string popupDescription;
    bool isCoins = false;
    bool lastIsPopup = false;
};

class InAppManager : public engine::Component {
public:
    void Awake() override;  // registers; a second copy destroys itself
    void OnDestroy() override;

    // Creates the persistent object "InAppManager" when none is registered.
    static void Init();
    static InAppManager* instance();
    // The data of the last shortfall; nullptr before the first.
    const InAppManagerPopupData* GetPopupData() const {
        return hasPopupData_ ? &popupData_ : nullptr;
    }
    // The shortfall of a purchase costing `cost` coins (type Coin) or gems (Key): keeps the
    // popup data (a title, the missing amount, whether coins are
    // missing, whether the purchase came from another popup); shows nothing. False (nothing
    // kept) when nothing is missing or for any other type.
    bool SetupNativePopup(int cost, bool isPopup, InAppData::DataType type);
    // The same, then sets the shortage flags and asks for the shortfall popup
    // ("NotEnoughCurencyPopup") when something is missing.
    void ShowShortfallPopup(int cost, bool isPopup, InAppData::DataType type);

private:
    InAppManagerPopupData popupData_;
    bool hasPopupData_ = false;
    static engine::Ref<InAppManager> _instance;
};

// A button that buys something and hears how it went.
struct PurchaseButton {
    int number = 1;  // boards a board button buys
    Action PurchaseSuccessful;
    Action PurchaseFailure;
};

class PurchaseHandler {
public:
    static PurchaseHandler& Instance();

    // Unlocks a character (outfit 0) or an outfit at its price type and amount.
    void PurchaseCharacter(CharacterType character, int outfit, const CharacterScreenView* screen);
    // Completes a character or outfit purchase paid with real money; once per outfit.
    void PurchaseCharacterSuccessful(CharacterType character, int outfit,
                                     const CharacterScreenView* screen);
    void PurchaseHelmet(PurchaseButton& button);
    void PurchaseHelmetTheme(Helmets::HelmType kind, PurchaseButton& button);
    // The next level of a power-up or one consumable during a run, at its price-ladder step.
    void PurchaseUpgrade(PropType kind, PurchaseButton& button);
    void PurchaseUpgradeFree(PropType kind);
    void PurchaseKeysIfNeeded(int amount);
    void PurchaseCoinsIfNeeded(int amount);
    void AddOnUpgradePurchase(const void* key, Action listener);
    void RemoveOnUpgradePurchase(const void* key);

private:
    PurchaseHandler() = default;
    // Grants an in-run kind; false when the kind grants nothing.
    bool GrantUpgrade(PropType kind, bool withChest);
    void RaiseUpgradePurchase();
    void UnlockEffects(CharacterType character, int outfit, PriceType priceType,
                       const CharacterScreenView* screen);

    std::vector<std::pair<const void*, Action>> _onUpgradePurchase;
};
