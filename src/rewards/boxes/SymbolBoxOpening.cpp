/*
 * Turns one box into goods: each item index gets one prize drawn, credited to the player and
 * recorded in a SymbolBoxDraw that a screen can play back later. Open and OpenSlot share
 * DrawAndCredit and differ in where the box comes from: the first takes a bag out of stock, the
 * second empties a slot. Both save after the goods and the box's removal are in place, then play
 * the sound and raise OnOpened. A draw with no items skips all of that and leaves stock or slot as
 * it was. GrantAgain credits a finished draw a second time without drawing anew.
 */
#include "rewards/boxes/SymbolBoxOpening.h"

#include <string>

#include "core/GlobalInit.h"
#include "core/SoundManager.h"
#include "definitions/BoxBags.h"
#include "definitions/CardDraws.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"

namespace {

// Both services get the same event; the first takes name and amount joined in one string, such as
// "CoinGet_chip,50".
void Track(const std::string& event, int amount) {
    SorvoSdk::Instance().TrackEvent(event, event + "," + std::to_string(amount));
    OzmiCloud::Instance().Statistics("", "", event, 0, amount);
}

}  // namespace

int SymbolBoxOpening::ItemCount(CardBagType type) {
    const BagCountData* row = BoxBags::Get(type);
    return row != nullptr ? static_cast<int>(row->bagDatas.size()) : 0;
}

// Changes the balances without saving, so each caller has to save afterwards. With `track` false
// the coins are added but not reported, which keeps a repeated grant out of the coin statistics.
void SymbolBoxOpening::Credit(const SymbolBoxItem& item, CardBagType type, bool track) {
    PlayerInfo& p = PlayerInfo::Instance();
    switch (item.type) {
        case CardType::Gem:
            p.amountOfKeys(p.amountOfKeys() + item.amount);
            break;
        case CardType::Coin:
            if (track) {
                const bool slotBox = type == CardBagType::BoxBagNormal ||
                                     type == CardBagType::BoxBagRare;
                Track(slotBox ? "CoinGet_BoxLineup" : "CoinGet_chip", item.amount);
            }
            p.amountOfCoins(p.amountOfCoins() + item.amount);
            break;
        case CardType::CharSymbol:
            LocalDB::UpdateSymbolCount(item.symbol, item.amount);
            break;
        default:
            break;
    }
}

SymbolBoxDraw SymbolBoxOpening::DrawAndCredit(CardBagType type) {
    SymbolBoxDraw d;
    d.type = type;
    d.itemCount = ItemCount(type);
    if (d.itemCount == 0) {
        GlobalInit::Log("symbol box: the box-bag table has no items for " +
                        std::string(engine::EnumName(type)) + ": nothing opens");
        return d;
    }
    // A prize that gives nothing is skipped, so `items` can be shorter than `itemCount`, and an
    // index in `items` need not equal the item's index in the box.
    for (int i = 0; i < d.itemCount; ++i) {
        const BoxBag* prize = CardDraws::OpenSymbolBoxBag(type, i);
        if (prize == nullptr) continue;  // logged by the draw
        SymbolBoxItem item;
        item.type = prize->cardType;
        item.symbol = prize->characterSymbolType;
        item.amount = CardDraws::DrawAmount(*prize);
        if (item.type == CardType::CharSymbol && item.symbol == SymbolType::None) {
            GlobalInit::LogError("SymbolType is Null !!!");
            continue;
        }
        if (item.type != CardType::Gem && item.type != CardType::Coin &&
            item.type != CardType::CharSymbol) {
            GlobalInit::Log("symbol box: a prize of kind " +
                            std::string(engine::EnumName(item.type)) + " gives nothing");
            continue;
        }
        // Must be read before Credit. If a box gives 5 and then 3 of a symbol held 10 times, the
        // two items record 10 and 15.
        if (item.type == CardType::CharSymbol) item.symbolBefore = LocalDB::GetSymbolCount(item.symbol);
        Credit(item, type, true);
        if (item.type == CardType::Coin) d.coins += item.amount;
        if (item.type == CardType::Gem) d.gems += item.amount;
        if (item.type == CardType::CharSymbol) d.symbols += item.amount;
        d.items.push_back(item);
    }
    if (!d.Opened())
        GlobalInit::Log("symbol box: nothing came out of " + std::string(engine::EnumName(type)));
    return d;
}

SymbolBoxDraw SymbolBoxOpening::Open(CardBagType type) {
    SymbolBoxDraw d = DrawAndCredit(type);
    if (!d.Opened()) return d;
    // A box bag held in stock (a claimed one) is the box opened: it leaves the stock once.
    if (LocalDB::GetCardBagCount(type, true) > 0) LocalDB::UpdateCardBagCount(type, -1, true);
    // Saved after the stock change, so the goods and the used-up bag go into the same save.
    PlayerInfo::SaveCreditedGoods();
    SoundManager::Cue(LoopType::chestopen);
    OnOpened.Invoke(d);
    return d;
}

SymbolBoxDraw SymbolBoxOpening::OpenSlot(int slot) {
    PlayerInfo& p = PlayerInfo::Instance();
    if (slot < 0 || slot >= PlayerInfo::kBoxSlots || p.GetBoxState(slot) == BoxOpenState::NO_Card) {
        GlobalInit::Log("symbol box: slot " + std::to_string(slot) + " holds no box to open");
        return {};
    }
    // Kind 1 opens as the rare bag; every other value opens as the normal one.
    const int kind = p.GetBoxType(slot);
    SymbolBoxDraw d = DrawAndCredit(kind == 1 ? CardBagType::BoxBagRare : CardBagType::BoxBagNormal);
    d.slot = slot;
    if (!d.Opened()) return d;  // the box stays where it is
    // The goods are the player's: now the slot is empty, and both are saved together.
    p.SetBoxState(slot, BoxOpenState::NO_Card);
    PlayerInfo::SaveCreditedGoods();
    SoundManager::Cue(LoopType::chestopen);
    OnOpened.Invoke(d);
    return d;
}

void SymbolBoxOpening::GrantAgain(const SymbolBoxDraw& draw) {
    // Reuses the recorded amounts: a draw with 40 coins adds 40 more. The draw itself, with its
    // totals, stays unchanged.
    for (const SymbolBoxItem& item : draw.items) Credit(item, draw.type, false);
    if (draw.Opened()) PlayerInfo::SaveCreditedGoods();
}
