// Goods, prices and payment: paying prices in coins, gems, symbols or real money, the payment
// result, the gift packs, and crediting goods to the player.
//
// A real-money purchase is kept in the preference store from DoBilling until its result, with
// what it grants; a result is applied only for a stored purchase not yet settled, so a result
// delivered after a restart still grants, and a replayed or foreign result grants nothing. The
// economy grants every paid purchase here; the screens only show it on PaySuccess.
#include <algorithm>
#include <charconv>
#include <deque>
#include <map>
#include <utility>

#include "core/MsgFacade.h"
#include "definitions/GlobalData.h"
#include "definitions/PendingPurchases.h"
#include "definitions/PurchaseHandler.h"
#include "definitions/XGlobal.h"
#include "native/OzmiCloud.h"
#include "profile/CharacterStateServices.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "profile/ProfileServices.h"
#include "profile/RewardManager.h"

using Self::PlayerPrefsSelfSelf;

// Raised when the SDK reports PaymentSystemError, and no code here lowers it again. It doesn't
// block buying: StartBilling shows a toast and still hands the purchase to the SDK.
bool XGlobal::paymentSystemError = false;
// The three shortage flags record which currency stopped the last refused purchase. Whoever sets
// one here writes all three together, so at most one is true. A shortage that NotEnoughMoney skips
// during the early tutorial leaves the older values standing.
bool XGlobal::gemNotEnough = false;
bool XGlobal::coinNotEnough = false;
bool XGlobal::symbolNotEnough = false;
bool XGlobal::purchaseEnabled = true;
// While this is set, a paid gift pack, or goods passed through OnFinish, also marks the super sale
// as bought today.
bool XGlobal::IsInSuperSaleFromCloseShop = false;

namespace {

// A result delivered within the first 5 seconds after startup is still granted and saved locally,
// but it doesn't trigger the forced upload at the end of OnPaymentResult.
constexpr double kCloudUploadAfterSeconds = 5;

// Either action may be empty. OnPaymentResult uses a default-constructed entry when nothing is
// waiting, for example after a restart or for a purchase begun through DoBilling.
struct PendingPrice {
    Action success;
    Action failure;
};

// The actions of money prices (DoBuy) waiting for their purchase's result, oldest first. They
// are follow-ups of this process only (effects, screen refreshes): the goods come from the
// stored purchase.
std::map<int, std::deque<PendingPrice>>& PendingPrices() {
    // Keyed by billing id, with one queue per id because the same id can be bought again before
    // the first result arrives. PayPrice appends and OnPaymentResult takes from the front, so the
    // first of two purchases of one id gets the first result. Neither leaves an empty queue in the
    // map, which is what lets OnPaymentResult call front() without a check.
    static std::map<int, std::deque<PendingPrice>> pending;
    return pending;
}

// The installed hook takes the whole report. Without one it goes to XGlobal::PlayerDidThis, which
// ignores extra, so a value passed there matters only to the hook.
void ReportTask(MissionType type, int amount, int extra = -1) {
    if (CharacterStateServices::playerDidThis)
        CharacterStateServices::playerDidThis(type, amount, extra);
    else
        XGlobal::PlayerDidThis(type, amount, extra);
}

void Statistic(std::string_view name, int number) {
    OzmiCloud::Instance().Statistics("", "", name, 0, number);
}

// Only a successful real-money purchase passes force as true. Ordinary payments and credited money
// pass false.
void SendLocalGameData(bool force) {
    if (EconomyServices::sendLocalGameData) EconomyServices::sendLocalGameData(force);
}

// The action runs before UpdateNums is sent, so screens that redraw their numbers on the message
// already see what the action changed. An empty action is allowed, and the message and the data
// send still follow.
void PaymentSucceeded(const Action& successAction) {
    if (successAction) successAction();
    MsgFacade::sendMsg(MsgType::UpdateNums);
    SendLocalGameData(false);
}

// Returns nothing, so the callers can write "return Fail(...)" to run the optional action and
// leave in one step.
void Fail(const Action& failedAction) {
    if (failedAction) failedAction();
}

void MarkSubscribed() {
    LocalDB::UpdateSubscribeState(true);
    if (EconomyServices::saveUserSubscribe) EconomyServices::saveUserSubscribe(true);
}

bool OwnsOutfit(CharacterType c, int outfit) {
    return PlayerInfo::Instance().IsThemeUnlockedForCharacter(c, outfit);
}

// The unlock comes before the selection, so the selected outfit is already owned. Without the
// selectCharacter hook the outfit is still unlocked and the selection stays as it was.
void UnlockAndSelect(CharacterType c, int outfit) {
    PurchaseHandler::Instance().PurchaseCharacterSuccessful(c, outfit, nullptr);
    if (EconomyServices::selectCharacter) EconomyServices::selectCharacter(c, outfit);
}

void UnlockTip(int a, int b) {
    if (EconomyServices::showUnlockTip) EconomyServices::showUnlockTip(a, b, false);
}

// BuyUpgrade passes this on as the one symbol type that every symbol entry of the price is paid
// in. A new character with its own symbol needs a case here, otherwise it gets None.
SymbolType SymbolOfCharacter(CharacterType c) {
    switch (c) {
        case CharacterType::Tabbo:
            return SymbolType::T_tabbu;
        case CharacterType::Wuffel:
            return SymbolType::W_wufe;
        case CharacterType::Kittri:
            return SymbolType::K_kitu;
        default:
            return SymbolType::None;
    }
}

// The name is the bridge between the goods ids and the other enums: crediting and sprite lookup
// turn a GoodsId into its text and look that text up as a CardBagType, IngredientType, SymbolType
// or PropType. Renaming an enumerator on one side alone breaks the link.
std::string Name(GoodsId id) {
    return std::string(engine::EnumName(id));
}

}  // namespace

// The fallback for ReportTask. Progress reported while no XGlobal instance exists is dropped, and
// so is the third argument.
void XGlobal::PlayerDidThis(MissionType type, int magnitude, int) {
    if (type == MissionType::None) return;
    if (XGlobal* x = _instance.Get()) x->UpdateMissionProgress(type, magnitude);
}

// This drops the follow-up actions and leaves the stored purchases alone. A result that arrives
// later still grants its goods, but neither action runs. An outfit purchase is then unlocked by
// OnPaymentResult itself, because it finds no success action.
void XGlobal::ClearPendingPayments() {
    PendingPrices().clear();
}

// Counts purchases still waiting for a result. A paid one that is kept until its goods are claimed
// doesn't count: with two stored purchases of one id, one of them paid, the answer is 1.
int XGlobal::PendingBillingCount(int billingId) {
    int n = 0;
    for (const PendingPurchase& p : PendingPurchases::Load())
        n += p.billingId == billingId && !p.paid ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------- paying prices

void XGlobal::NotEnoughMoney(PriceType shortCurrency, int missing) {
    // Until the tutorial has reached the shop, a shortage opens nothing and changes no flag. The
    // caller's failure action still runs, because the callers invoke it themselves after this
    // returns.
    if (!LocalDB::IsTutorialHaveShop()) return;
    gemNotEnough = shortCurrency == PriceType::gems;
    coinNotEnough = shortCurrency == PriceType::coins;
    symbolNotEnough = false;
    if (EconomyServices::clearMainScreenPushShop) EconomyServices::clearMainScreenPushShop();
    if (ProfileServices::pushPopup) ProfileServices::pushPopup("NotEnoughCoinKeyPopup");
    // The number is the shortfall, not the price: a price of 500 coins with 320 owned passes 180.
    // The popup is pushed first and given its number afterwards.
    if (EconomyServices::notEnoughSetInfo) EconomyServices::notEnoughSetInfo(missing);
    MsgFacade::sendMsg(MsgType::Inshopbyself,
                       gemNotEnough ? InShopType::AutoInGem : InShopType::AutoInCoin);
}

// Pays a single price. Free, symbol, coin and gem prices are settled before this returns: the
// balance is checked, then charged, and then the success action runs. A money price returns early,
// and its actions wait for the payment result.
void XGlobal::DoBuy(PriceType priceType, int priceNum, Action successAction, Action failedAction,
                    SymbolType curSymbolTye) {
    if (priceNum < 0) {
        // A negative price would pay the player; it is a table fault, not a price.
        GlobalInit::LogError("DoBuy: negative price " + std::to_string(priceNum) + " refused");
        return Fail(failedAction);
    }
    PlayerInfo& player = PlayerInfo::Instance();
    switch (priceType) {
        case PriceType::free:
            break;
        case PriceType::symbols:
            // A symbol shortage here runs only the failure action, with no popup and no flag
            // change. DoBuyUpgrade, by contrast, opens the shop popup for the same shortage.
            if (LocalDB::GetSymbolCount(curSymbolTye) < priceNum) return Fail(failedAction);
            LocalDB::UpdateSymbolCount(curSymbolTye, -priceNum);
            break;
        case PriceType::coins:
            if (player.amountOfCoins() < priceNum) {
                NotEnoughMoney(PriceType::coins, priceNum - player.amountOfCoins());
                return Fail(failedAction);
            }
            player.amountOfCoins(player.amountOfCoins() - priceNum);
            ReportTask(MissionType::SpendCoin, priceNum);
            break;
        case PriceType::gems:
            if (player.amountOfKeys() < priceNum) {
                NotEnoughMoney(PriceType::gems, priceNum - player.amountOfKeys());
                return Fail(failedAction);
            }
            player.amountOfKeys(player.amountOfKeys() - priceNum);
            ReportTask(MissionType::SpendKeys, priceNum);
            break;
        // For a money price, priceNum is the billing id and not an amount. PayPrice takes it as
        // such, so no balance is compared or charged in this case.
        case PriceType::money:
            // The purchase's result decides which action runs (not the start of the purchase).
            return PayPrice(priceNum, std::move(successAction), std::move(failedAction));
        default:
            return Fail(failedAction);
    }
    // Reached only by a free price or one that has just been charged. Refused prices and money
    // prices have already returned above.
    PaymentSucceeded(successAction);
}

void XGlobal::PayPrice(int billingId, Action successAction, Action failedAction,
                       std::optional<std::pair<CharacterType, int>> outfit) {
    // The spending limits decide before the purchase is stored or started.
    if (EconomyServices::purchaseGate) {
        // The actions are copied, not moved, because they are needed again below when the gate
        // declines to take the purchase over. The lambda captures no this pointer and looks the
        // instance up when it runs, since the gate may answer much later.
        auto go = [billingId, successAction, failedAction, outfit](bool allowed) {
            if (!allowed) return Fail(failedAction);
            PendingPrices()[billingId].push_back({successAction, failedAction});
            if (XGlobal* x = XGlobal::instance()) x->StartBilling(billingId, outfit);
        };
        // A true return means the gate has taken the purchase over and nothing more happens here;
        // it continues only through go. On false the purchase starts directly below.
        if (EconomyServices::purchaseGate(billingId, go)) return;
    }
    // The follow-up has to be queued before StartBilling. Without a network StartBilling delivers
    // a Failed result within the same call, and that result takes its action from this queue.
    // Queued afterwards, the action would stay behind and be given to a later purchase of the same
    // id.
    PendingPrices()[billingId].push_back({std::move(successAction), std::move(failedAction)});
    StartBilling(billingId, outfit);
}

// The character and outfit travel with the stored purchase, not just in the success action. That
// is how the outfit can still be unlocked when the result arrives in a later run, where the action
// no longer exists.
void XGlobal::DoBillingForOutfit(int billingId, CharacterType character, int outfit,
                                 Action successAction, Action failedAction) {
    PayPrice(billingId, std::move(successAction), std::move(failedAction),
             std::pair{character, outfit});
}

// Coins and gems are only compared with the balance here and stay untouched, whereas symbols are
// deducted at once. A caller that wants coins or gems charged has to do that itself. Money and
// other price types count as not payable and run the failure action.
void XGlobal::IfHaveMoneyToSpend(PriceType priceType, int priceNum, Action successAction,
                                 Action failedAction, SymbolType curSymbolTye) {
    PlayerInfo& player = PlayerInfo::Instance();
    bool ok = false;
    switch (priceType) {
        case PriceType::free:
            ok = true;
            break;
        case PriceType::symbols:
            ok = priceNum >= 0 && LocalDB::GetSymbolCount(curSymbolTye) >= priceNum;
            if (ok) LocalDB::UpdateSymbolCount(curSymbolTye, -priceNum);
            break;
        case PriceType::coins:
            ok = player.amountOfCoins() >= priceNum;
            break;
        case PriceType::gems:
            ok = player.amountOfKeys() >= priceNum;
            break;
        default:
            break;
    }
    if (!ok) return Fail(failedAction);
    if (successAction) successAction();
    MsgFacade::sendMsg(MsgType::UpdateNums);
}

void XGlobal::DoBuyUpgrade(const std::vector<PriceInfo>& priceInfos, Action successAction,
                           Action failedAction, SymbolType curSymbolTye) {
    // The work is done in two passes over the same list: the first only checks, the second
    // charges. Everything that can refuse the price for lack of balance belongs in the first,
    // because the second can't undo a charge already made.
    PlayerInfo& player = PlayerInfo::Instance();
    // During tutorial step 12 a coin shortfall is forgiven: the coins owned pay in full.
    const bool tutorialCoins = LocalDB::GetTutorialStep() == 12;

    // Check the whole price first, entry by entry in the order it is charged, so that nothing is
    // charged when any entry cannot be paid. A coin shortfall forgiven by the tutorial ends the
    // price there, so the entries after it are neither checked nor charged.
    int64_t totalGems = 0, totalCoins = 0;
    for (const PriceInfo& p : priceInfos) {
        if (p.priceNum < 0) {
            GlobalInit::LogError("DoBuyUpgrade: negative price " + std::to_string(p.priceNum) +
                                 " refused");
            return Fail(failedAction);
        }
        // The totals are for the shortage popup, which names what the whole price lacks and not
        // just the entry that failed. They are 64-bit so that adding up several entries can't
        // overflow an int.
        if (p.priceType == PriceType::gems) totalGems += p.priceNum;
        if (p.priceType == PriceType::coins) totalCoins += p.priceNum;
    }
    int64_t gems = player.amountOfKeys(), coins = player.amountOfCoins();
    int64_t symbols = LocalDB::GetSymbolCount(curSymbolTye);
    // The running balances shrink entry by entry, so several entries in one currency are checked
    // together. With 100 gems and two entries of 60, the first leaves 40 and the second is
    // refused. The popup then gets 120 - 100 = 20, and nothing has been charged.
    for (const PriceInfo& p : priceInfos) {
        if (p.priceType == PriceType::gems) {
            if (p.priceNum > gems) {
                NotEnoughMoney(PriceType::gems,
                               static_cast<int>(totalGems - player.amountOfKeys()));
                return Fail(failedAction);
            }
            gems -= p.priceNum;
        } else if (p.priceType == PriceType::coins) {
            if (p.priceNum > coins) {
                if (tutorialCoins) break;
                NotEnoughMoney(PriceType::coins,
                               static_cast<int>(totalCoins - player.amountOfCoins()));
                return Fail(failedAction);
            }
            coins -= p.priceNum;
        } else if (p.priceType == PriceType::symbols) {
            if (p.priceNum > symbols) {
                // NotEnoughMoney knows only gems and coins, so a symbol shortage sets the flags
                // and opens the shop here. This path doesn't ask whether the tutorial has reached
                // the shop.
                gemNotEnough = coinNotEnough = false;
                symbolNotEnough = true;
                if (EconomyServices::clearMainScreenPushShop)
                    EconomyServices::clearMainScreenPushShop();
                if (ProfileServices::pushPopup) ProfileServices::pushPopup("ShopPopup");
                return Fail(failedAction);
            }
            symbols -= p.priceNum;
        }
    }

    // Stays false when the list is empty or holds only entries that aren't payments here, and such
    // a price fails instead of being given away. A free entry sets it without charging anything.
    bool paid = false;
    for (const PriceInfo& p : priceInfos) {
        const int amount = p.priceNum;
        if (p.priceType == PriceType::gems) {
            player.amountOfKeys(player.amountOfKeys() - amount);
            ReportTask(MissionType::SpendKeys, amount);
            Statistic("GemCost_props", amount);
            paid = true;
        } else if (p.priceType == PriceType::free) {
            paid = true;
        } else if (p.priceType == PriceType::coins) {
            if (player.amountOfCoins() < amount) {  // tutorial step 12 only (checked above)
                // The balance is read before it is set to zero, because the mission report and the
                // statistic must carry what was really paid. With 300 coins against an entry of
                // 500, both get 300 and the purchase succeeds.
                const int owned = player.amountOfCoins();
                ReportTask(MissionType::SpendCoin, owned);
                Statistic("CoinCost_props", owned);
                player.amountOfCoins(0);
                paid = true;
                break;  // deliberate: the tutorial purchase ends here, later entries are free
            }
            player.amountOfCoins(player.amountOfCoins() - amount);
            ReportTask(MissionType::SpendCoin, amount);
            Statistic("CoinCost_props", amount);
            paid = true;
        } else if (p.priceType == PriceType::symbols) {
            LocalDB::UpdateSymbolCount(curSymbolTye, -amount);
            paid = true;
        }
        // money and playerLevel entries are not payments here.
    }
    if (!paid) return Fail(failedAction);
    PaymentSucceeded(successAction);
}

const std::vector<PriceInfo>* XGlobal::CharacterUpgradePrice(CharacterType character,
                                                          int themeIdx) {
    // The card's upgrade level, kept by the character screen's cards and card panel. An owned
    // card is at least at level 1 (the card writes 1 when it first shows an owned card).
    int n = LocalDB::GetCharacterUpgradeNum(character, themeIdx);
    // Outfit 0 is the character itself, so its ownership comes from the character's unlock state.
    // Other outfits have an unlock of their own.
    const bool owned =
        themeIdx == 0 ? LocalDB::GetCharacterUnlockedState(character)
                      : PlayerInfo::Instance().IsThemeUnlockedForCharacter(character, themeIdx);
    if (n < 1 && owned) n = 1;
    GlobalData* data = GlobalData::Instance();
    // The price table is indexed from 0 while card levels start at 1, so a card at level 3 asks
    // for entry 2. The result is null when GlobalData doesn't exist, and callers must check for
    // that.
    return data != nullptr ? data->GetNewUpgradePriceInfo(n - 1) : nullptr;
}

// The price depends on the card's upgrade level, not on the chosen prop. The prop decides what is
// raised, which missions are reported and whether the power effect plays.
void XGlobal::BuyUpgrade(CharacterType character, int themeIdx, PropType prop, Action successAction,
                         Action failedAction, const CharacterScreenView* charScreen) {
    const std::vector<PriceInfo>* prices = CharacterUpgradePrice(character, themeIdx);
    // Without a price list nothing is charged or raised, and neither action is called. A caller
    // that waits for one of them gets no answer on this path.
    if (prices == nullptr) {
        GlobalInit::LogError(std::string(engine::EnumName(prop)) + " Upgrade data is NULL");
        return;
    }
    const SymbolType symbol = SymbolOfCharacter(character);
    // The mission reports use the amount of the first price entry, whatever its currency, and 0
    // for an empty list.
    const int firstAmount = prices->empty() ? 0 : prices->front().priceNum;
    // Captures by value because it is copied into the success actions below. It reads the prop's
    // level when it runs, so it adds 1 to the level held at that moment.
    auto raise = [character, themeIdx, prop] {
        LocalDB::UpdateCharacterPropLevel(
            character, themeIdx, prop,
            LocalDB::GetCharacterPropLevel(character, themeIdx, prop) + 1);
    };
    switch (prop) {
        case PropType::helmet:
        case PropType::headstart500:
        case PropType::headstart2000:
        case PropType::scorebooster:
            DoBuyUpgrade(
                *prices,
                [raise, prop, s = std::move(successAction)] {
                    // The level is raised before the caller's action runs, so a screen that
                    // refreshes in that action shows the new level. DoBuyUpgrade calls this only
                    // after the whole price has been charged.
                    raise();
                    if (prop == PropType::headstart2000)
                        ReportTask(MissionType::HaveHeadStartLarge, 1);
                    if (s) s();
                },
                std::move(failedAction), symbol);
            break;
        case PropType::flypack:
        case PropType::supershoes:
        case PropType::coinmagnet:
        case PropType::letters:
        case PropType::doubleMultiplier:
        case PropType::doubleCoins:
        case PropType::addExp:
        case PropType::addCoins:
        case PropType::addScore: {
            // Set before the price is checked, so the name changes even when the purchase is then
            // refused.
            PlayerInfo::Instance().curSpend_itemName = std::string(engine::EnumName(prop));
            // The button position is copied out now, so the success action holds no pointer to the
            // screen. Without a screen it stays empty and the power effect is skipped.
            std::optional<engine::Vector3> at;
            if (charScreen != nullptr) at = charScreen->symbolUnlockBtn;
            DoBuyUpgrade(
                *prices,
                [raise, firstAmount, at, s = std::move(successAction)] {
                    raise();
                    ReportTask(MissionType::UpgradePropCoin, firstAmount);
                    if (at && EconomyServices::playCharUpgradePower)
                        EconomyServices::playCharUpgradePower(*at);
                    if (s) s();
                },
                std::move(failedAction), symbol);
            break;
        }
        case PropType::chest:
            RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::Chest);
            ReportTask(MissionType::SpendCoin, firstAmount);
            ReportTask(MissionType::BuyMysterybox, 1);
            break;
        case PropType::skiptask1:
        case PropType::skiptask2:
        case PropType::skiptask3:
            ReportTask(MissionType::SpendCoin, firstAmount, 0);
            break;
        default:
            break;
    }
}

void XGlobal::BuyUpgradeFree(CharacterType character, int themeIdx, PropType prop) {
    // Capturing by reference is enough here, unlike in BuyUpgrade, because the lambda is called
    // before this method returns and is never stored.
    auto raise = [&] {
        LocalDB::UpdateCharacterPropLevel(
            character, themeIdx, prop,
            LocalDB::GetCharacterPropLevel(character, themeIdx, prop) + 1);
    };
    switch (prop) {
        case PropType::flypack:
        case PropType::supershoes:
        case PropType::coinmagnet:
        case PropType::letters:
        case PropType::doubleMultiplier:
            raise();
            ReportTask(MissionType::HaveUpgrades, 1);
            break;
        case PropType::helmet:
        case PropType::headstart500:
        case PropType::headstart2000:
        case PropType::scorebooster:
            raise();
            if (prop == PropType::headstart2000) ReportTask(MissionType::HaveHeadStartLarge, 1);
            break;
        case PropType::chest:
            ReportTask(MissionType::BuyMysterybox, 1);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- real money

namespace {

// The currency packs the shop sells: billing id 1 to 6 gems, 7 to 12 coins.
constexpr int kGemPacks[] = {40, 105, 220, 480, 1300, 3000};
constexpr int kCoinPacks[] = {8000, 21000, 44000, 96000, 260000, 600000};

// The gift packs with contents of their own, and the editor-set list each is filled from.
const std::vector<Card>* GiftPackCards(const GlobalData& data, int billingId) {
    // The pointer leads into GlobalData's own list, so it must not be kept longer than that
    // object. Null is the normal answer for an id that is no gift pack of this kind, and
    // PurchaseOf relies on it to leave the claim flag unset.
    switch (billingId) {
        case XGlobal::XReadOnly::BuyGifts1_level3_8:
            return &data.BuyGifts1_Level3_8Data;
        case XGlobal::XReadOnly::BuyGifts1_level9_:
            return &data.BuyGifts1_Level9_Data;
        case XGlobal::XReadOnly::BuyGifts2_level5_9:
            return &data.BuyGifts2_Level5_9Data;
        case XGlobal::XReadOnly::BuyGifts2_level10_15:
            return &data.BuyGifts2_Level10_15Data;
        case XGlobal::XReadOnly::BuyGifts2_level16_:
            return &data.BuyGifts2_Level16_Data;
        case XGlobal::XReadOnly::BuyGiftsLimit_Novice:
            return &data.BuyGiftsNovice_Data;
        case XGlobal::XReadOnly::BuyGiftsLimit_Leading:
            return &data.BuyGiftsLeading_Data;
        default:
            return nullptr;
    }
}

// A gift pack's cards as goods; a card that names no good is left out (logged).
std::vector<GoodsData> CardsToGoods(const std::vector<Card>& cards) {
    std::vector<GoodsData> goods;
    for (const Card& card : cards) {
        GoodsData g;
        // The count is taken over unchecked. A negative one is dropped later, when
        // ClaimGoodsReward credits the goods.
        g.goodsNum = card.rewardNum;
        // Stays empty when the card's kind matches no case or its name has no GoodsId. The check
        // after the switch then skips the card, so a default goods id is never credited by
        // accident.
        std::optional<GoodsId> id;
        switch (card.type) {
            case CardType::Ingredient:
                g.goodsType = GoodsType::Ingredient;
                id = XGlobal::ConvertEnumType<GoodsId>(engine::EnumName(card.ingredientType));
                break;
            case CardType::CharSymbol:
                g.goodsType = GoodsType::Symbol;
                id = XGlobal::ConvertEnumType<GoodsId>(engine::EnumName(card.characterSymbolType));
                break;
            case CardType::Coin:
                g.goodsType = GoodsType::Money;
                id = GoodsId::Coin;
                break;
            case CardType::Gem:
                g.goodsType = GoodsType::Money;
                id = GoodsId::Gem;
                break;
            case CardType::CardBag:
                g.goodsType = GoodsType::CardBag;
                id = XGlobal::ConvertEnumType<GoodsId>(engine::EnumName(card.cardbagtype));
                break;
        }
        if (!id) {
            GlobalInit::LogError("OnFinish: a gift card that names no good is left out");
            continue;
        }
        g.goodsId = *id;
        goods.push_back(g);
    }
    return goods;
}

// What a purchase of this billing id credits beyond what the id applies by itself, fixed when
// the purchase starts: a currency pack's amount (credited at once) or a gift pack's contents
// (shown on the claim display).
PendingPurchase PurchaseOf(int billingId) {
    PendingPurchase p;
    p.billingId = billingId;
    if (billingId >= XGlobal::XReadOnly::BuyGem40 && billingId <= XGlobal::XReadOnly::BuyGem3000) {
        // The array position is the billing id minus 1, so id 3 gives entry 2, which is 220 gems.
        // The order of the pack amounts therefore has to follow the order of the ids.
        p.goods.push_back({GoodsType::Money, GoodsId::Gem, kGemPacks[billingId - 1]});
    } else if (billingId >= XGlobal::XReadOnly::BuyCoin8000 &&
               billingId <= XGlobal::XReadOnly::BuyCoin600000) {
        // The coin ids start at 7, so id 9 gives entry 2, which is 44000 coins.
        p.goods.push_back({GoodsType::Money, GoodsId::Coin, kCoinPacks[billingId - 7]});
    } else if (GlobalData* data = GlobalData::Instance()) {
        // An id without a list, or a missing GlobalData, leaves the record with no goods. The
        // purchase is still stored, and whatever the id does by itself comes from
        // ApplyPaymentSuccess.
        if (const std::vector<Card>* cards = GiftPackCards(*data, billingId)) {
            p.goods = CardsToGoods(*cards);
            p.claim = true;
            p.rewardPos = GoodsRewardPos::None;
        }
    }
    return p;
}

// Decides which ids make GiftPackPaid send its two messages. It doesn't affect what a purchase
// grants, because GiftPackCards and ApplyPaymentSuccess settle that.
bool IsGiftPack(int billingId) {
    static constexpr int kGiftPacks[] = {15, 16, 17, 31, 32, 25, 26, 27, 29, 28};
    return std::find(std::begin(kGiftPacks), std::end(kGiftPacks), billingId) !=
           std::end(kGiftPacks);
}

// Credits a paid purchase's goods at once and reports the currency packs.
void CreditPaidGoods(const PendingPurchase& p) {
    XGlobal* x = XGlobal::instance();
    if (x == nullptr || p.goods.empty()) return;
    // Paid goods are credited singly, never doubled. The buy statistics below skip claim records,
    // so gems from a gift pack aren't counted as GemGet_buy.
    x->ClaimGoodsReward(p.goods, p.rewardPos, false);
    if (!p.claim)
        for (const GoodsData& g : p.goods)
            if (g.goodsType == GoodsType::Money)
                Statistic(g.goodsId == GoodsId::Gem ? "GemGet_buy" : "CoinGet_buy", g.goodsNum);
}

// Hands paid goods to the claim display, which credits them when the player claims them; the
// purchase stays stored until then, so goods not yet claimed when the game ends are shown
// again at the next start. Without a claim display they are credited at once.
void ShowPaidGoods(const PendingPurchase& p) {
    if (!EconomyServices::showClaimReward) {
        CreditPaidGoods(p);
        PendingPurchases::Remove(p.serial);
        return;
    }
    // The serial is copied because the claim callback may run long after the record behind p is
    // gone.
    const int serial = p.serial;
    // Settled with the claim: the store's next save writes both together.
    EconomyServices::showClaimReward(p.goods, p.rewardPos,
                                     [serial] { PendingPurchases::Remove(serial); });
}

// Saves what a grant changed: the profile first, then the store that settles the purchase, so
// a failure in between can only make a redelivered result grant again, never lose it.
void SaveGrant() {
    PlayerInfo::Instance().SaveIfDirty();
    if (!PlayerPrefsSelfSelf::Save())
        GlobalInit::LogError("onPaymentResult: the preference store could not be saved");
}

}  // namespace

void XGlobal::DoBilling(int billingId, bool isYoungBuy) {
    // A purchase the spending limits already allowed (`isYoungBuy`) is not held again.
    if (!isYoungBuy && EconomyServices::purchaseGate) {
        // Calls DoBilling again with isYoungBuy set, which is what keeps the gate from being asked
        // a second time. If the answer is no, the purchase ends without a message, as nothing has
        // been stored or queued yet.
        auto go = [billingId](bool allowed) {
            if (!allowed) return;
            if (XGlobal* x = XGlobal::instance()) x->DoBilling(billingId, true);
        };
        if (EconomyServices::purchaseGate(billingId, go)) return;
    }
    StartBilling(billingId, std::nullopt);
}

void XGlobal::StartBilling(int billingId, std::optional<std::pair<CharacterType, int>> outfit) {
    SorvoSdk& sdk = SorvoSdk::Instance();
    PendingPurchase record = PurchaseOf(billingId);
    if (outfit) {
        record.character = outfit->first;
        record.outfit = outfit->second;
    }
    // The purchase must be stored before the SDK is called. OnPaymentResult ignores any result
    // without a stored purchase, and the offline path below delivers its result within this very
    // call.
    PendingPurchases::Add(std::move(record));
    // A missing hook counts as reachable. The purchase is refused only if the SDK reports no
    // network and the hook also reports no internet; either one alone lets it go on to the SDK.
    const bool reachable =
        !EconomyServices::internetReachable || EconomyServices::internetReachable();
    if (!sdk.IsNetworkConnected() && !reachable) {
        // The offline refusal takes the normal failure route, so the record just stored is removed
        // again, the failure action runs and PayFailed is sent.
        OnPaymentResult(SorvoSdk::PaymentResult::Failed, billingId);
        return;
    }
    if (paymentSystemError) sdk.Toast("Payment System Error");
    sdk.TrackEvent("DoBilling", "Start," + std::to_string(billingId));
    sdk.Pay(billingId);
}

void XGlobal::OnRestorePaymentsSuccess(int billingId) {
    // A restored purchase settles like a success, and only a stored one.
    OnPaymentResult(SorvoSdk::PaymentResult::Success, billingId);
}

void XGlobal::OnPaymentResult(SorvoSdk::PaymentResult result, int billingId) {
    using R = SorvoSdk::PaymentResult;
    const std::string id = std::to_string(billingId);
    GlobalInit::LogError("onPaymentResult: " + std::string(engine::EnumName(result)) +
                         ", billingId: " + id);
    // Called again at the very end of a settled result, so an ad removal or subscription granted
    // by that same result is already seen. Any one of the three flags is enough to switch the ad
    // off.
    auto backHomeOff = [] {
        if (LocalDB::adRemoved || LocalDB::hasFreeAd || LocalDB::subscribed)
            SorvoSdk::Instance().enableBackHomeAd(false, fullAdTag,
                                                  XReadOnly::HOME_AD_MIN_PAUSE_TIME);
    };
    // The two system states have to leave before the stored purchase is looked up. Neither is
    // Success, so further down they would fall into the failure branch and settle a waiting
    // purchase that the SDK never decided.
    if (result == R::PaymentSystemError) {
        paymentSystemError = true;
        return backHomeOff();
    }
    if (result == R::PaymentSystemValid) return backHomeOff();  // a state report, no purchase

    // Purchases already marked paid are passed over. A repeated Success for a pack that is waiting
    // to be claimed therefore finds nothing and grants nothing, unless another unpaid purchase of
    // the same id is stored.
    std::optional<PendingPurchase> pending = PendingPurchases::FirstUnpaid(billingId);
    if (!pending) {
        GlobalInit::LogError("onPaymentResult: billing id " + id +
                             " was not asked for or is already settled; the result is ignored");
        return;
    }
    PendingPrice price;
    if (auto waiting = PendingPrices().find(billingId); waiting != PendingPrices().end()) {
        // The entry is moved out and removed before its action runs, since the action may itself
        // start a new purchase of this id and change the queue. Erasing an empty queue keeps
        // front() valid for the next result.
        price = std::move(waiting->second.front());
        waiting->second.pop_front();
        if (waiting->second.empty()) PendingPrices().erase(waiting);
    }

    bool track = true;
    // For the two subscription ids, the event is tracked only if the hook exists and returns true.
    // This affects tracking alone; the grant and the messages don't depend on it.
    if (billingId == XReadOnly::BuySubscribe || billingId == XReadOnly::BuySubscribeNew)
        track = EconomyServices::takeSubscribeByClick && EconomyServices::takeSubscribeByClick();

    if (result == R::Success) {
        PendingPurchase& p = *pending;
        // A gift pack's contents: the super sale counts as bought today, the one-time offers
        // as bought.
        if (p.claim && IsInSuperSaleFromCloseShop) LocalDB::SetPayedSuperSaleToday();
        if (billingId == XReadOnly::BuyGiftsLimit_Novice)
            PlayerPrefsSelfSelf::SetInt("BuyGiftsLimit_Novice", 1);
        if (billingId == XReadOnly::BuyGiftsLimit_Leading)
            PlayerPrefsSelfSelf::SetInt("BuyGiftsLimit_Leading", 1);
        // Applies what the id does by itself and returns goods that still have to be claimed. They
        // join the record before it is stored as paid, so a gift not claimed before the game ends
        // is shown again by ResumePaidPurchases.
        std::vector<GoodsData> gift = ApplyPaymentSuccess(billingId);
        if (!gift.empty()) {
            p.goods.insert(p.goods.end(), gift.begin(), gift.end());
            p.claim = true;
            p.rewardPos = GoodsRewardPos::CharacterScreen;
        }
        // The outfit: by the buying screen's follow-up when this process started the purchase
        // (it plays the screen's effects), else here.
        if (p.character && !price.success)
            PurchaseHandler::Instance().PurchaseCharacterSuccessful(*p.character, p.outfit,
                                                                    nullptr);
        std::vector<PendingPurchase> list = PendingPurchases::Load();
        // The serial identifies the purchase, not the billing id. If serials 4 and 5 both belong
        // to one id and 4 is being settled, 5 must stay in the list to wait for its own result.
        std::erase_if(list, [&](const PendingPurchase& q) { return q.serial == p.serial; });
        if (p.claim && !p.goods.empty()) {
            p.paid = true;  // kept until the player claims the goods
            list.push_back(p);
            // The paid record must be stored before the goods are shown. ShowPaidGoods or the
            // claim callback removes it by serial, and storing it afterwards would bring a settled
            // purchase back and show its goods again at the next start.
            PendingPurchases::Store(list, false);
            ShowPaidGoods(p);
        } else {
            // Here the record is simply left out of the stored list, because goods without a claim
            // step are credited on the next line and the purchase is finished.
            PendingPurchases::Store(list, false);
            CreditPaidGoods(p);
        }
        // Saved before the follow-up action and the messages, so whatever they start works on a
        // grant that has already been written.
        SaveGrant();
        // With no follow-up waiting, as after a restart, this step is skipped and the screens hear
        // of the purchase through PaySuccess alone.
        if (price.success || price.failure) PaymentSucceeded(price.success);
        MsgFacade::sendMsg(MsgType::PaySuccess, billingId);
        if (track) SorvoSdk::Instance().TrackEvent("DoBilling", "Success," + id);
        if (engine::Time::realtimeSinceStartup() > kCloudUploadAfterSeconds)
            SendLocalGameData(true);
    } else {
        // A failed or cancelled purchase is settled without granting anything.
        PendingPurchases::Remove(pending->serial);
        if (!PlayerPrefsSelfSelf::Save())
            GlobalInit::LogError("onPaymentResult: the preference store could not be saved");
        ApplyPaymentFailure(result, billingId);
        Fail(price.failure);
        // Any result that is neither Success nor Cancel ends as PayFailed. The failure action has
        // already run by the time either message goes out.
        if (result == R::Cancel) {
            MsgFacade::sendMsg(MsgType::PayCancel, billingId);
            if (track) SorvoSdk::Instance().TrackEvent("DoBilling", "Cancel," + id);
        } else {
            MsgFacade::sendMsg(MsgType::PayFailed, billingId);
            if (track) SorvoSdk::Instance().TrackEvent("DoBilling", "Failed," + id);
        }
    }
    backHomeOff();
}

void XGlobal::ResumePaidPurchases() {
    // One save after the loop covers all the purchases shown. It matters when no claim display is
    // installed, because ShowPaidGoods then credits the goods and removes the records inside the
    // loop.
    bool shown = false;
    for (const PendingPurchase& p : PendingPurchases::Load()) {
        if (!p.paid) continue;  // still waiting for its result
        GlobalInit::Log("ResumePaidPurchases: the goods of billing id " +
                        std::to_string(p.billingId) + " are shown again");
        ShowPaidGoods(p);
        shown = true;
    }
    if (shown) SaveGrant();
}

// Returns the goods the player still has to claim, which only the second subscription produces.
// Ids without a case, such as the currency packs, change nothing here, since their goods are in
// the stored record.
std::vector<GoodsData> XGlobal::ApplyPaymentSuccess(int billingId) {
    using C = CharacterType;
    std::vector<GoodsData> gift;
    switch (billingId) {
        case XReadOnly::BuySubscribe:
        case XReadOnly::BuySubscribeNew:
            PlayerPrefsSelfSelf::SetInt("SuscribeVipState", 2);
            MarkSubscribed();
            break;
        case XReadOnly::BuyNewYearChar:
            // An outfit already owned is neither unlocked nor selected again, and no tip appears.
            if (!OwnsOutfit(C::Tabbo, XReadOnly::TABBO_NEW_YEAR_THEME_IDX)) {
                UnlockAndSelect(C::Tabbo, XReadOnly::TABBO_NEW_YEAR_THEME_IDX);
                UnlockTip(0, 0);
            }
            break;
        case XReadOnly::BuyNewKittriChar:
            if (!OwnsOutfit(C::Kittri, 0)) {
                UnlockAndSelect(C::Kittri, 0);
                UnlockTip(0, 1);
            }
            break;
        case XReadOnly::BuyBalckFriday:
            // Grants whichever of the two characters is missing. A player who owns only Wuffel
            // reaches the last branch and gets Kittri with tip 1, one who owns only Kittri gets
            // Wuffel with tip 2, and one who owns both gets nothing more.
            if (!OwnsOutfit(C::Wuffel, 0) && !OwnsOutfit(C::Kittri, 0)) {
                // Wuffel is unlocked without being selected, because the next line selects Kittri.
                PurchaseHandler::Instance().PurchaseCharacterSuccessful(C::Wuffel, 0, nullptr);
                UnlockAndSelect(C::Kittri, 0);
                UnlockTip(0, 3);
            } else if (!OwnsOutfit(C::Wuffel, 0)) {
                UnlockAndSelect(C::Wuffel, 0);
                UnlockTip(0, 2);
            } else if (!OwnsOutfit(C::Kittri, 0)) {
                UnlockAndSelect(C::Kittri, 0);
                UnlockTip(0, 1);
            }
            break;
        case XReadOnly::BuyMedal:
            PlayerPrefsSelfSelf::SetInt("IsMedalPlayer", 1);
            break;
        case XReadOnly::BuySubscribe_2:
            PlayerPrefsSelfSelf::SetInt("SuscribeVipState", 2);
            // The value 2 marks a subscription bought before, so the gift is given on the first
            // success only. The check has to come before the value is set to 2 below, or the gift
            // would never be granted.
            if (PlayerPrefsSelfSelf::GetInt("BuySubscribe_2", 0) != 2) {
                // The welcome gift, shown on the claim display with the purchase kept until
                // it is claimed.
                GlobalData* data = GlobalData::Instance();
                // The 10 gems don't depend on GlobalData. The symbols do, because their type and
                // number are read from it, so they are left out when it doesn't exist.
                gift.push_back({GoodsType::Money, GoodsId::Gem, 10});
                if (data != nullptr)
                    gift.push_back({GoodsType::Symbol,
                                    GlobalData::ConverSymbolTypeToGoodId(data->VipGetSymbolType),
                                    data->VipGetSymbolNum});
                SorvoSdk::Instance().TrackEvent("GemGet_Vip", "GemGet_Vip,10");
                Statistic("GemGet_Vip", 10);
            }
            PlayerPrefsSelfSelf::SetInt("BuySubscribe_2", 2);
            MarkSubscribed();
            break;
        case XReadOnly::BuyGifts1:
        case XReadOnly::BuyGifts2:
        case XReadOnly::BuyGifts3:
            // The super-sale packs remove the ads; the shop and the super-sale popup set the
            // same flag on the follow-up messages, which changes nothing a second time.
            LocalDB::SetRemoveAD(true);
            break;
        default:
            break;
    }
    return gift;
}

// Writes 1 after an unsuccessful attempt, but never over a 2. As ApplyPaymentSuccess tests for
// "not 2", a player whose first attempt failed still gets the welcome gift on a later success.
void XGlobal::ApplyPaymentFailure(SorvoSdk::PaymentResult, int billingId) {
    // A failed or cancelled purchase changes nothing that was bought before: an existing
    // subscription stays, and the second subscription keeps its bought state.
    if (billingId == XReadOnly::BuySubscribe_2 &&
        PlayerPrefsSelfSelf::GetInt("BuySubscribe_2", 0) != 2)
        PlayerPrefsSelfSelf::SetInt("BuySubscribe_2", 1);
}

// ---------------------------------------------------------------- gift packs

void XGlobal::GiftPackPaid(int billingId) {
    // The follow-up messages of a paid gift pack; its contents were granted with the payment.
    if (!IsGiftPack(billingId)) return;
    MsgFacade::sendMsg(MsgType::supersalebyself, billingId);
    MsgFacade::sendMsg(MsgType::supersaleinshop, billingId);
}

void XGlobal::OnFinish(const std::vector<Card>& cards, int) {
    if (IsInSuperSaleFromCloseShop) LocalDB::SetPayedSuperSaleToday();
    // These goods have no stored purchase behind them, so the claim display gets an empty
    // callback: there is no record to settle when the player claims.
    const std::vector<GoodsData> goods = CardsToGoods(cards);
    if (EconomyServices::showClaimReward)
        EconomyServices::showClaimReward(goods, GoodsRewardPos::None, {});
}

// ---------------------------------------------------------------- granting goods

void XGlobal::ClaimGoodsReward(const std::vector<GoodsData>* goodsList, GoodsRewardPos,
                               bool doubleReward) {
    if (goodsList == nullptr) return;
    const int m = doubleReward ? 2 : 1;
    PlayerInfo& player = PlayerInfo::Instance();
    for (const GoodsData& g : *goodsList) {
        // A negative count would take goods away from the player. Just that one entry is skipped,
        // and the rest of the list is still credited.
        if (g.goodsNum < 0) {
            GlobalInit::LogError("ClaimGoodsReward: " + Name(g.goodsId) + " with the count " +
                                 std::to_string(g.goodsNum) + " grants nothing");
            continue;
        }
        // Used for money, card bags, ingredients and symbols; experience and box keys take
        // goodsNum directly. With doubling on, 40 gems become 80 while 40 experience stays 40.
        const int n = g.goodsNum * m;
        switch (g.goodsType) {
            case GoodsType::Money:
                if (g.goodsId == GoodsId::Gem)
                    player.amountOfKeys(player.amountOfKeys() + n);
                else if (g.goodsId == GoodsId::Coin)
                    player.amountOfCoins(player.amountOfCoins() + n);
                else
                    GlobalInit::LogError("ClaimGoodsReward: money good " + Name(g.goodsId) +
                                         " grants nothing");
                SendLocalGameData(false);
                break;
            case GoodsType::CardBag:
                // Leaves without crediting or logging anything, before the name lookup is tried.
                if (g.goodsId == GoodsId::CardBagAllChar) break;
                // A name without a matching card bag type grants nothing and isn't logged.
                // Ingredients and symbols behave the same way, while an unknown money good or box
                // key is reported.
                if (auto bag = ConvertEnumType<CardBagType>(Name(g.goodsId)))
                    LocalDB::UpdateCardBagCount(*bag, n, true);
                break;
            case GoodsType::Ingredient:
                if (auto ingredient = ConvertEnumType<IngredientType>(Name(g.goodsId)))
                    LocalDB::UpdateIngredientCount(*ingredient, n);
                break;
            case GoodsType::Symbol:
                if (auto symbol = ConvertEnumType<SymbolType>(Name(g.goodsId)))
                    LocalDB::UpdateSymbolCount(*symbol, n);
                break;
            case GoodsType::Exp:
                LocalDB::UpdateCharacterExp(g.goodsNum);  // experience is never doubled
                break;
            case GoodsType::BoxKey: {
                // Box keys are never doubled.
                const char* key = g.goodsId == GoodsId::EpicBoxKey     ? "VipBoxKeyNum"
                                  : g.goodsId == GoodsId::LegendBoxKey ? "LegendBoxKeyNum"
                                                                       : nullptr;
                if (key == nullptr) {
                    GlobalInit::LogError("ClaimGoodsReward: box key " + Name(g.goodsId) +
                                         " grants nothing");
                    break;
                }
                // A key never stored before counts as 0, so 2 held plus 3 granted stores 5. The
                // epic key is kept under "VipBoxKeyNum", and changing that text would lose the
                // keys players already hold.
                PlayerPrefsSelfSelf::SetInt(key, PlayerPrefsSelfSelf::GetInt(key, 0) + g.goodsNum);
                break;
            }
            default:
                GlobalInit::LogError("ClaimGoodsReward: a good of no known kind grants nothing");
                break;
        }
    }
    // Credited goods are kept at once, not at the next menu save.
    if (!goodsList->empty()) PlayerInfo::SaveCreditedGoods();
}

// An empty string means there is no picture: GlobalData is missing, the id has no counterpart in
// the matching enum, or the type has no sprite. Callers have to be ready for it, as nothing is
// logged.
std::string XGlobal::GetGoodsSprite(GoodsType type, GoodsId id) {
    GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return "";
    switch (type) {
        case GoodsType::Money:
            if (auto prop = ConvertEnumType<PropType>(Name(id))) return data->GetPropSprite(*prop);
            return "";
        case GoodsType::CardBag:
            if (auto bag = ConvertEnumType<CardBagType>(Name(id)))
                return data->GetCardBagTexture(*bag);
            return "";
        case GoodsType::Ingredient:
            if (auto i = ConvertEnumType<IngredientType>(Name(id)))
                return data->GetIngredientSprite(*i);
            return "";
        case GoodsType::Symbol:
            if (auto s = ConvertEnumType<SymbolType>(Name(id)))
                return data->GetCharacterSymbolHeadIconSprite(*s);
            return "";
        case GoodsType::Exp:
            return data->def_EXP_Sprite;
        case GoodsType::BoxKey:
            if (id == GoodsId::EpicBoxKey) return data->EpicBoxKeySprite;
            if (id == GoodsId::LegendBoxKey) return data->LegendBoxKeySprite;
            return "";
        default:
            return "";
    }
}

// ---------------------------------------------------------------- conversions

GoodsType XGlobal::GetGoodsTypeByName(std::string_view text) {
    int v = 0;
    // The text must be a number, despite the method's name. Parsing stops at the first character
    // that doesn't fit, so the end has to match the end of the text: "3x" and " 3" are refused, as
    // are an empty text, a number too large for an int and a value without an enumerator.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !engine::EnumIsDefined<GoodsType>(v)) {
        GlobalInit::LogError("Parse GoodsType Error ::::\n\"" + std::string(text) +
                             "\" is no goods type");
        return GoodsType::None;
    }
    return static_cast<GoodsType>(v);
}

GoodsId XGlobal::GetGoodsIdByIdx(int goodsIdx) {
    // Only the range is checked, so 0 and 50 give FirstNone without a log entry. Adding a goods id
    // above 49 means raising this limit too.
    if (goodsIdx >= 1 && goodsIdx <= 49) return static_cast<GoodsId>(goodsIdx);
    return GoodsId::FirstNone;
}

GoodsId XGlobal::GetGoodsIdByName(std::string_view text) {
    // An unknown name is logged and gives FirstNone, the same value GetGoodsIdByIdx uses for an
    // index out of range, so callers can test for one result.
    if (auto id = engine::EnumParse<GoodsId>(text, true)) return *id;
    GlobalInit::LogError("quelm tip, Parse GoodsId By Name Error ::: \n\"" + std::string(text) +
                         "\" is no goods id");
    return GoodsId::FirstNone;
}

AttributeType XGlobal::ConvertPropTypeToAttributeType(PropType type) {
    return GlobalData::ConvertPropTypeToAttributeType(type);
}

PropType XGlobal::ConvertAttributeTypeToPropType(AttributeType type) {
    // An attribute without a prop gives none. A new attribute that can be upgraded needs a case
    // here as well as its counterpart in GlobalData's conversion, or the two directions stop
    // agreeing.
    switch (type) {
        case AttributeType::FlyPack:
            return PropType::flypack;
        case AttributeType::CoinMagnet:
            return PropType::coinmagnet;
        case AttributeType::SuperShoe:
            return PropType::supershoes;
        case AttributeType::DoubleMulti:
            return PropType::doubleMultiplier;
        case AttributeType::DoubleCoins:
            return PropType::doubleCoins;
        case AttributeType::AddExp:
            return PropType::addExp;
        case AttributeType::AddCoins:
            return PropType::addCoins;
        case AttributeType::AddScore:
            return PropType::addScore;
        default:
            return PropType::none;
    }
}
