/*
 * Carries out purchases for coins, gems, symbols or real money and keeps the text of the popup
 * that tells the player what is missing. A purchase first looks up its price and turns missing or
 * unusable rows away through the failure callback; then XGlobal takes the payment, and the
 * granting sits in the success callback passed to it. Board and upgrade purchases compare the
 * balance with the price beforehand so that they can record the shortfall, while character
 * purchases leave that to the payment step. Listeners for upgrade purchases are told last, after
 * the grant.
 */
#include "definitions/PurchaseHandler.h"

#include <optional>

#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "core/SoundManager.h"
#include "definitions/GlobalData.h"
#include "definitions/Upgrades.h"
#include "definitions/XGlobal.h"
#include "engine/World.h"
#include "native/OzmiCloud.h"
#include "profile/CharacterStateServices.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/ProfileServices.h"
#include "profile/RewardManager.h"

namespace {

// The installed hook takes precedence; XGlobal is the fallback, so a task is reported through one
// path and not counted twice.
void ReportTask(MissionType type, int amount) {
    if (CharacterStateServices::playerDidThis)
        CharacterStateServices::playerDidThis(type, amount, -1);
    else
        XGlobal::PlayerDidThis(type, amount);
}

// Button callbacks and listeners may be left empty, so they are called through this test.
void Run(const Action& a) {
    if (a) a();
}

// Characters without an outfit mission of their own give None, which the callers still pass on to
// ReportTask.
MissionType OutfitEvent(CharacterType c) {
    switch (c) {
        case CharacterType::Tabbo:
            return MissionType::TabboThemeUnlocked;
        case CharacterType::Wuffel:
            return MissionType::WuffelThemeUnlocked;
        case CharacterType::Kittri:
            return MissionType::KittriThemeUnlocked;
        default:
            return MissionType::None;
    }
}

// The price of a character (outfit 0) or an outfit, and the symbol a symbol price takes.
struct CharacterPrice {
    PriceType type = PriceType::free;
    int amount = 0;
    SymbolType symbol = SymbolType::None;
    bool outfit = false;  // an outfit row (ThemeData) rather than the character's own
};

// Gives no value when GlobalData or the row is missing, which callers must tell apart from a price
// of type free. As in the theme table, outfit 1 is row 0.
std::optional<CharacterPrice> PriceOf(CharacterType c, int outfit) {
    GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return std::nullopt;
    const std::vector<CharacterSymbol>* needed = nullptr;
    const std::vector<CharacterTraitSkillUpgradeInfo>* levels = nullptr;
    CharacterPrice price;
    if (outfit > 0) {
        const ThemeData* theme = data->GetThemeData(c, outfit - 1);
        if (theme == nullptr) return std::nullopt;
        price = {theme->unlockType, theme->priceNum, SymbolType::None, true};
        needed = &theme->neededCharacterSymbolList;
        levels = &theme->characterTraitSkillUpgradeInfos;
    } else {
        const CharacterData* row = data->GetCharacterData(c);
        if (row == nullptr) return std::nullopt;
        price = {row->unlockType, row->priceNum, SymbolType::None, false};
        needed = &row->neededCharacterSymbolList;
        levels = &row->characterTraitSkillUpgradeInfos;
    }
    // The first needed symbol decides; if that list is empty, the symbol of the first trait level
    // is used, and with both empty it stays None. The amount still comes from the row's priceNum,
    // not from the symbol lists.
    if (price.type == PriceType::symbols) {
        if (!needed->empty())
            price.symbol = needed->front().symbolType;
        else if (!levels->empty())
            price.symbol = levels->front().upgradeNeedSymbol.symbolType;
    }
    return price;
}

}  // namespace

// ---------------------------------------------------------------- catalogue

const std::map<int, InAppData::InAppProfile>& InAppData::inAppData() {
    static const std::map<int, InAppProfile> table = [] {
        std::map<int, InAppProfile> t;
        auto add = [&t](int key, DataType type, int amount, const char* title, const char* icon,
                        const char* price) {
            // A Coin pack fills amountOfCoins and any other type fills amountOfKeys: key 6 ends up
            // with 25 gems and 0 coins.
            InAppProfile p;
            p.type = type;
            (type == DataType::Coin ? p.amountOfCoins : p.amountOfKeys) = amount;
            p.title = title;
            p.iconName = icon;
            p.price = price;
            p.isConsumable = true;
            // emplace keeps the existing entry when a key repeats, so each pack added here needs a
            // key of its own.
            t.emplace(key, p);
        };
        add(0, DataType::Coin, 7500, "Stack of Coins", "jinbi", "$0.99");
        add(1, DataType::Coin, 18000, "Stack of Coins", "jinbi1", "$1.99");
        add(2, DataType::Coin, 30000, "Stack of Coins", "jinbi2", "$2.99");
        add(3, DataType::Coin, 45000, "Stack of Coins", "jinbi3", "$4.99");
        add(4, DataType::Coin, 100000, "Stack of Coins", "jinbi3", "$9.99");
        add(5, DataType::Key, 10, "Sack of Gems", "diamond1", "$0.99");
        add(6, DataType::Key, 25, "Sack of Gems", "diamond2", "$1.99");
        add(7, DataType::Key, 80, "Sack of Gems", "diamond3", "$5.99");
        add(8, DataType::Key, 300, "Sack of Gems", "diamond4", "$19.99");
        return t;
    }();
    return table;
}

engine::Ref<InAppManager> InAppManager::_instance;

void InAppManager::Awake() {
    // A second copy must leave before the assignment below, or it would replace the registered
    // manager and then be destroyed.
    if (_instance.Get() != nullptr && _instance.Get() != this) {
        engine::World::Current().Destroy(&gameObject());
        return;
    }
    _instance = this;
}

void InAppManager::OnDestroy() {
    // The duplicate that Awake destroys also ends up here; the test keeps it from unregistering
    // the first manager.
    if (_instance.Get() == this) _instance = nullptr;
}

void InAppManager::Init() {
    if (_instance.Get() != nullptr) return;
    engine::World* world = engine::World::CurrentOrNull();
    if (world == nullptr) return;
    engine::GameObject* go = world->CreateObject("InAppManager");
    world->DontDestroyOnLoad(go);
    go->AddComponent<InAppManager>();
}

// Still null when there is no current world to create the object in, which is why callers test the
// result.
InAppManager* InAppManager::instance() {
    Init();
    return _instance.Get();
}

bool InAppManager::SetupNativePopup(int cost, bool isPopup, InAppData::DataType type) {
    const bool coins = type == InAppData::DataType::Coin;
    if (!coins && type != InAppData::DataType::Key) {
        GlobalInit::LogError("InAppManager: no shortfall popup for " +
                             std::string(engine::EnumName(type)));
        return false;
    }
    PlayerInfo& player = PlayerInfo::Instance();
    // With a cost of 500 and 320 coins owned, 180 is missing. When nothing is missing the method
    // returns before touching popupData_, so the data of an earlier shortfall stays readable.
    const int missing = cost - (coins ? player.amountOfCoins() : player.amountOfKeys());
    if (missing <= 0) return false;
    LanguageManager* lang = LanguageManager::Instance();
    auto text = [lang](const char* key) {
        // Without a language manager the key itself serves as the text.
        return lang != nullptr ? lang->GetLanguageStringByCountry("", key) : std::string(key);
    };
    std::string description = text(coins ? "currency_desc_coins" : "currency_desc_gems");
    // Only the first placeholder is replaced, 3 being the length of "{0}"; a translation without
    // it is shown unchanged.
    if (const size_t at = description.find("{0}"); at != std::string::npos)
        description.replace(at, 3, std::to_string(missing));
    popupData_ = {text(coins ? "shop_lack_coin" : "shop_lack_gem"), description, coins, isPopup};
    hasPopupData_ = true;
    return true;
}

void InAppManager::ShowShortfallPopup(int cost, bool isPopup, InAppData::DataType type) {
    // The flags below are read from popupData_, which describes this purchase only if the setup
    // succeeded. They are set before the popup is requested, and exactly one of them is true.
    if (!SetupNativePopup(cost, isPopup, type)) return;
    // The video offer behind the popup's free button reads which currency is short.
    XGlobal::coinNotEnough = popupData_.isCoins;
    XGlobal::gemNotEnough = !popupData_.isCoins;
    if (ProfileServices::pushPopup) ProfileServices::pushPopup("NotEnoughCurencyPopup");
}

// ---------------------------------------------------------------- purchases

PurchaseHandler& PurchaseHandler::Instance() {
    static PurchaseHandler handler;
    return handler;
}

// Feedback only: callers must have stored the unlock already, since the last step announces the
// purchase as successful. Without a screen the two effects placed at its button are skipped, while
// the sounds and the announcement still happen.
void PurchaseHandler::UnlockEffects(CharacterType character, int outfit, PriceType priceType,
                                    const CharacterScreenView* screen) {
    if (screen != nullptr && EconomyServices::payEffect)
        EconomyServices::payEffect(priceType, screen->symbolUnlockBtn);
    // The unlock jingle: the music ducks under it.
    SoundManager::Cue(LoopType::unlock);
    if (EconomyServices::playSound)
        EconomyServices::playSound(outfit != 0 ? "sfx_ui_character_costume_unlock"
                                               : "sfx_ui_character_char_unlock");
    if (screen != nullptr && EconomyServices::playCharUnlock) {
        // A copy is raised by 3, so the position in the caller's view does not change.
        engine::Vector3 at = screen->symbolUnlockBtn;
        at.y += 3;
        EconomyServices::playCharUnlock(at);
    }
    if (EconomyServices::characterPurchaseSuccessful)
        EconomyServices::characterPurchaseSuccessful(character, outfit);
}

void PurchaseHandler::PurchaseCharacter(CharacterType character, int outfit,
                                        const CharacterScreenView* screen) {
    const std::optional<CharacterPrice> price = PriceOf(character, outfit);
    XGlobal* global = XGlobal::instance();
    // Without a price the symbol is unknown too, so this path reports the failure without the
    // missing-symbol tip.
    if (!price || global == nullptr) {
        GlobalInit::LogError("PurchaseCharacter: " + std::string(engine::EnumName(character)) +
                             " outfit " + std::to_string(outfit) + " has no price");
        if (EconomyServices::characterPurchaseFailure) EconomyServices::characterPurchaseFailure();
        return;
    }
    // The view is copied because the callbacks may run after the caller's pointer has expired. The
    // lambdas capture the copy and pass on its address, or null when there was no screen.
    std::optional<CharacterScreenView> view;
    if (screen != nullptr) view = *screen;
    PlayerInfo::Instance().curSpend_itemName = "PurchaseCharacter";
    const CharacterPrice p = *price;

    // Shared by both payment paths; the tip names the missing symbol and appears only for symbol
    // prices.
    auto failure = [p] {
        if (EconomyServices::characterPurchaseFailure) EconomyServices::characterPurchaseFailure();
        if (p.type == PriceType::symbols && EconomyServices::showNoSymbolTip)
            EconomyServices::showNoSymbolTip(p.symbol);
    };
    if (p.type == PriceType::money) {
        // Paid with real money: the purchase remembers the outfit, which its success unlocks
        // once (also after a restart); here only the screen's effects follow.
        global->DoBillingForOutfit(
            p.amount, character, outfit,
            [this, character, outfit, view] {
                PurchaseCharacterSuccessful(character, outfit, view ? &*view : nullptr);
            },
            failure);
        return;
    }
    // The price symbol goes along as the last argument; it is None unless the price type is
    // symbols.
    global->DoBuy(
        p.type, p.amount,
        [this, character, outfit, view, p] {
            // Reported inside the success callback, so gem spending is counted only once the
            // payment went through.
            if (p.type == PriceType::gems)
                OzmiCloud::Instance().Statistics("", "", "GemCost_role", 0, p.amount);
            // The unlock is stored before UnlockEffects runs, so whoever hears the announcement
            // finds the character or outfit already owned.
            if (p.outfit) {
                PlayerInfo::Instance().UnlockTheme(character, outfit);
                ReportTask(MissionType::ThemeUnlocked, 1);
                ReportTask(OutfitEvent(character), 1);
            } else {
                LocalDB::UpdateCharacterUnlockedState(character, true);
            }
            UnlockEffects(character, outfit, p.type, view ? &*view : nullptr);
        },
        failure, p.symbol);
}

void PurchaseHandler::PurchaseCharacterSuccessful(CharacterType character, int outfit,
                                                  const CharacterScreenView* screen) {
    // An outfit already unlocked ends here, so a repeated success reports no second mission and
    // plays no second jingle.
    if (PlayerInfo::Instance().IsThemeUnlockedForCharacter(character, outfit)) return;
    const std::optional<CharacterPrice> price = PriceOf(character, outfit);
    PlayerInfo::Instance().curSpend_itemName = "PurchaseCharacter";
    // The purchase is already paid, so a missing price row does not stop the unlock; the type only
    // selects the payment effect, and money stands in for it.
    const PriceType type = price ? price->type : PriceType::money;
    if (outfit > 0) {
        ReportTask(MissionType::ThemeUnlocked, 1);
        ReportTask(OutfitEvent(character), 1);
        PlayerInfo::Instance().UnlockTheme(character, outfit);
    } else {
        LocalDB::UpdateCharacterUnlockedState(character, true);
    }
    UnlockEffects(character, outfit, type, screen);
}

void PurchaseHandler::PurchaseHelmet(PurchaseButton& button) {
    const Upgrade* helmet = Upgrades::Get(PropType::helmet);
    const Price* unit = helmet != nullptr ? helmet->getPrice(0) : nullptr;
    if (unit == nullptr) {
        GlobalInit::LogError("PurchaseHelmet: the board has no price");
        return Run(button.PurchaseFailure);
    }
    // The button sets how many boards are bought at once: 3 boards at a unit price of 300 cost
    // 900.
    const int total = unit->priceNum * button.number;
    PlayerInfo& player = PlayerInfo::Instance();
    // A negative total is refused like a shortfall. This method adds no boards itself; it leaves
    // what follows the payment to the button's success callback.
    if (total >= 0 && player.amountOfCoins() >= total) {
        XGlobal::instance()->DoBuy(PriceType::coins, total, button.PurchaseSuccessful,
                                   button.PurchaseFailure);
        return;
    }
    Run(button.PurchaseFailure);
    // This only stores the popup data, after the failure callback has run; unlike
    // ShowShortfallPopup it shows nothing and leaves the shortage flags as they are.
    if (InAppManager* m = InAppManager::instance())
        m->SetupNativePopup(total, true, InAppData::DataType::Coin);
}

void PurchaseHandler::PurchaseHelmetTheme(Helmets::HelmType kind, PurchaseButton& button) {
    const Helmets::Helm* row = Helmets::Get(kind);
    if (row == nullptr) {
        GlobalInit::LogError("PurchaseHelmetTheme: no board row for " +
                             std::string(engine::EnumName(kind)));
        return Run(button.PurchaseFailure);
    }
    // Only kinds priced in coins or keys can be bought here, and keys are paid as gems; any other
    // unlock type is refused before the balance is looked at.
    const bool coins = row->unlockType == Helmets::UnlockType::coins;
    if (!coins && row->unlockType != Helmets::UnlockType::keys) {
        GlobalInit::LogWarning("Cannot buy helmet with unlocktype: " +
                               std::string(engine::EnumName(row->unlockType)));
        return Run(button.PurchaseFailure);
    }
    PlayerInfo& player = PlayerInfo::Instance();
    const int owned = coins ? player.amountOfCoins() : player.amountOfKeys();
    // A negative price also lands here. Nothing is missing then, so ShowShortfallPopup does
    // nothing and only the failure callback runs.
    if (row->price < 0 || owned < row->price) {
        // The board kinds screen tells what is missing.
        if (InAppManager* m = InAppManager::instance())
            m->ShowShortfallPopup(row->price, false,
                                  coins ? InAppData::DataType::Coin : InAppData::DataType::Key);
        return Run(button.PurchaseFailure);
    }
    // The success callback is captured by value, because the button is a reference that may be
    // gone when the payment answers. The kind is unlocked first, so that callback already sees it
    // as owned.
    XGlobal::instance()->DoBuy(
        coins ? PriceType::coins : PriceType::gems, row->price,
        [kind, success = button.PurchaseSuccessful] {
            PlayerInfo::Instance().UnlockHelmet(kind);
            Run(success);
        },
        button.PurchaseFailure);
}

// The first group rises by one level, the second is a stock that grows by one item, and a chest
// queues a reward to open.
bool PurchaseHandler::GrantUpgrade(PropType kind, bool withChest) {
    PlayerInfo& player = PlayerInfo::Instance();
    switch (kind) {
        case PropType::flypack:
        case PropType::supershoes:
        case PropType::coinmagnet:
        case PropType::letters:
        case PropType::doubleMultiplier:
            // PurchaseUpgrade reads the level with the same None and -1 arguments, so the level
            // that was priced is the one raised here.
            player.IncreasePowerupTier(kind, CharacterType::None, -1);
            return true;
        case PropType::helmet:
        case PropType::headstart500:
        case PropType::headstart2000:
        case PropType::scorebooster:
            player.IncreaseUpgradeAmount(kind, 1);
            return true;
        case PropType::chest:
            // Only the paid path passes true, so a chest requested through PurchaseUpgradeFree
            // grants nothing.
            if (!withChest) return false;
            RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::Chest);
            return true;
        default:
            return false;
    }
}

void PurchaseHandler::PurchaseUpgrade(PropType kind, PurchaseButton& button) {
    const Upgrade* upgrade = Upgrades::Get(kind);
    const std::string name(engine::EnumName(kind));
    if (upgrade == nullptr) {
        GlobalInit::LogError("PurchaseUpgrade: no upgrade entry for " + name);
        return Run(button.PurchaseFailure);
    }
    // The ladder is indexed by the current level: its step there prices the next level.
    const int level = upgrade->numberOfTiers == 0
                          ? 0
                          : PlayerInfo::Instance().GetCurrentTier(kind, CharacterType::None, -1);
    const Price* step = upgrade->getPrice(level);
    // Only coins, gems and free are accepted; this also lets the balance check below treat
    // everything that is not gems as coins.
    if (step == nullptr || step->priceNum < 0 ||
        (step->priceType != PriceType::coins && step->priceType != PriceType::gems &&
         step->priceType != PriceType::free)) {
        GlobalInit::LogError("PurchaseUpgrade: " + name + " has no price at level " +
                             std::to_string(level));
        return Run(button.PurchaseFailure);
    }
    // Must list the same kinds that GrantUpgrade handles with withChest true. The test comes
    // before the payment, so nobody pays for a kind that grants nothing; a new kind has to be
    // added in both places.
    const bool grants = kind == PropType::chest || kind == PropType::flypack ||
                        kind == PropType::supershoes || kind == PropType::coinmagnet ||
                        kind == PropType::letters || kind == PropType::doubleMultiplier ||
                        kind == PropType::helmet || kind == PropType::headstart500 ||
                        kind == PropType::headstart2000 || kind == PropType::scorebooster;
    if (!grants) {
        GlobalInit::LogError("PurchaseUpgrade: " + name + " is not sold in a run");
        return Run(button.PurchaseFailure);
    }
    PlayerInfo& player = PlayerInfo::Instance();
    const bool gems = step->priceType == PriceType::gems;
    const int owned = gems ? player.amountOfKeys() : player.amountOfCoins();
    // A free step skips the comparison, so it goes through even with an empty purse.
    if (step->priceType != PriceType::free && owned < step->priceNum) {
        if (InAppManager* m = InAppManager::instance())
            m->SetupNativePopup(step->priceNum, false,
                                gems ? InAppData::DataType::Key : InAppData::DataType::Coin);
        return Run(button.PurchaseFailure);
    }
    // The order matters: the grant comes first, then the button's callback, then the listeners, so
    // both of the latter see the new level or stock.
    XGlobal::instance()->DoBuy(
        step->priceType, step->priceNum,
        [this, kind, success = button.PurchaseSuccessful] {
            GrantUpgrade(kind, true);
            Run(success);
            RaiseUpgradePurchase();
        },
        button.PurchaseFailure);
}

void PurchaseHandler::PurchaseUpgradeFree(PropType kind) {
    // The result is not looked at, so listeners are told even when the kind granted nothing.
    GrantUpgrade(kind, false);
    RaiseUpgradePurchase();
}

// The amount is the full cost, not the shortfall: with 10 gems owned and 30 asked for, the popup
// names 20, and with 30 or more owned nothing appears.
void PurchaseHandler::PurchaseKeysIfNeeded(int amount) {
    if (InAppManager* m = InAppManager::instance())
        m->ShowShortfallPopup(amount, true, InAppData::DataType::Key);
}

void PurchaseHandler::PurchaseCoinsIfNeeded(int amount) {
    if (InAppManager* m = InAppManager::instance())
        m->ShowShortfallPopup(amount, true, InAppData::DataType::Coin);
}

void PurchaseHandler::AddOnUpgradePurchase(const void* key, Action listener) {
    // Each key holds one listener: adding again under the same key replaces the old one and moves
    // it to the end of the calling order.
    RemoveOnUpgradePurchase(key);
    _onUpgradePurchase.emplace_back(key, std::move(listener));
}

void PurchaseHandler::RemoveOnUpgradePurchase(const void* key) {
    std::erase_if(_onUpgradePurchase, [key](const auto& e) { return e.first == key; });
}

void PurchaseHandler::RaiseUpgradePurchase() {
    // The loop runs over a copy, because a listener may add or remove entries while it is called,
    // which would invalidate iteration over the member. One removed during the round is therefore
    // still called in that round, and one added waits for the next.
    const auto listeners = _onUpgradePurchase;
    for (const auto& [key, listener] : listeners)
        Run(listener);
}
