/*
 * Draws cards and box prizes by weight and pays out a drawn card. The draw functions first gather
 * the rows that may appear, judged by unlocks, player level or opening slot, and then leave the
 * choice to WeightedPick. They return pointers into the tables of GlobalData or BoxBags, so a
 * result must not outlive its table. Drawing grants nothing: ReceiveCardReward is a separate step
 * for cards, and DrawAmount picks the amount of a box prize.
 */
#include "definitions/CardDraws.h"

#include <limits>

#include "definitions/GlobalData.h"
#include "profile/CharacterStateServices.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerLevelCurve.h"

namespace {

int CardWeight(const Card& c) {
    return c.percentNum;
}

}  // namespace

const Card* CardDraws::OpenCardBag(CardBagType cardBagType, bool tenMustHit) {
    GlobalData* data = GlobalData::Instance();
    const CardBag* bag = data ? data->GetCardBag(cardBagType) : nullptr;
    // Also covers missing global data, since bag is null then; the loop below relies on this when
    // it uses data.
    if (bag == nullptr) return nullptr;
    std::vector<const Card*> candidates;
    for (const Card& c : bag->cardList) {
        // Only the first bag hides the ingredients the player has not unlocked yet.
        if (cardBagType == CardBagType::CardBag1 && c.type == CardType::Ingredient &&
            !data->CheckIngredientIsUnlock(c.ingredientType))
            continue;
        candidates.push_back(&c);
    }
    // The guaranteed card comes from the filtered candidates, so an ingredient still locked cannot
    // be forced in through the first bag. If no candidate is marked canTenHit, the normal weighted
    // draw follows.
    if (tenMustHit) {
        std::vector<const Card*> guaranteed;
        for (const Card* c : candidates)
            if (c->canTenHit) guaranteed.push_back(c);
        if (!guaranteed.empty())  // weights deliberately ignored for the guaranteed card
            return guaranteed[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(guaranteed.size())))];
    }
    return WeightedPick<Card>(candidates, CardWeight, "card bag draw");
}

const BoxBag* CardDraws::OpenSymbolBoxBag(CardBagType cardBagType, int openIndex) {
    const std::vector<BoxBag>* bags = BoxBags::GetBags(cardBagType, openIndex);
    if (bags == nullptr) {
        GlobalInit::LogError("symbol box draw: the box-bag table has no " +
                             std::string(engine::EnumName(cardBagType)) + " card position " +
                             std::to_string(openIndex));
        return nullptr;
    }
    int level = PlayerLevelCurve::GetPlayerCurLevel();
    std::vector<const BoxBag*> candidates;
    // getLevel is a lowest level: at player level 5, rows with 5 or less take part and a row with
    // 6 does not.
    for (const BoxBag& b : *bags)
        if (b.getLevel <= level) candidates.push_back(&b);
    return WeightedPick<BoxBag>(
        candidates, [](const BoxBag& b) { return b.percentNum; }, "symbol box draw");
}

const Card* CardDraws::OpenSymbolCard(CardBagType cardBagType, int openIndex) {
    GlobalData* data = GlobalData::Instance();
    const CardBag* bag = data ? data->GetCardBag(cardBagType) : nullptr;
    if (bag == nullptr) return nullptr;
    int level = PlayerLevelCurve::GetPlayerCurLevel();
    std::vector<const Card*> candidates;
    for (const Card& c : bag->cardList) {
        // openByLevel takes precedence over openByIndex and tests the slot too. At level 4 and
        // slot 1, a card with getLevel 3 and openCardIndex 1 qualifies, but one with openCardIndex
        // 2 does not. With both flags off the whole list takes part.
        if (bag->openByLevel) {
            if (c.getLevel <= level && c.openCardIndex == openIndex) candidates.push_back(&c);
        } else if (bag->openByIndex) {
            if (c.openCardIndex == openIndex) candidates.push_back(&c);
        } else {
            candidates.push_back(&c);
        }
    }
    return WeightedPick<Card>(candidates, CardWeight, "symbol card draw");
}

// Splits the symbol numbers into runs of 8, 7 and 7 and counts themes from 0 within each: 17 falls
// in the third run and gives Kittri with theme 1. Outside 1 to 22, character and theme keep their
// initial values. The ranges depend on the numbering of SymbolType.
CharacterSymbolData CardDraws::GetCharacterTypeThemIndexBySymbolType(SymbolType s) {
    CharacterSymbolData d;
    d.symbolType = s;
    int v = engine::EnumInt(s);
    if (v >= 1 && v <= 8) {
        d.characterType = CharacterType::Tabbo;
        d.characterThemIndex = v - 1;
    } else if (v >= 9 && v <= 15) {
        d.characterType = CharacterType::Wuffel;
        d.characterThemIndex = v - 9;
    } else if (v >= 16 && v <= 22) {
        d.characterType = CharacterType::Kittri;
        d.characterThemIndex = v - 16;
    }
    return d;
}

// Both ends can be drawn: 20 to 30 becomes Range(20, 31). An inverted range is logged and gives
// its minimum.
int CardDraws::DrawAmount(const BoxBag& prize) {
    if (prize.getMax < prize.getMin) {
        GlobalInit::Log("box-bag prize with an inverted amount range " +
                        std::to_string(prize.getMin) + "-" + std::to_string(prize.getMax) +
                        ": gives " + std::to_string(prize.getMin));
        return prize.getMin;
    }
    // Range's upper bound is exclusive; getMax is included, computed wide against overflow.
    int64_t upper = static_cast<int64_t>(prize.getMax) + 1;
    // Reached when getMax is the largest int, where the bound cannot be raised by one; that single
    // top value is then never drawn.
    if (upper > std::numeric_limits<int>::max())
        return engine::Random::Range(prize.getMin, prize.getMax);
    return engine::Random::Range(prize.getMin, static_cast<int>(upper));
}

void CardDraws::ReceiveCardReward(const Card* card) {
    if (card != nullptr) {
        PlayerInfo& player = PlayerInfo::Instance();
        switch (card->type) {
            case CardType::Gem:
                player.amountOfKeys(player.amountOfKeys() + card->rewardNum);
                break;
            case CardType::Coin:
                player.amountOfCoins(player.amountOfCoins() + card->rewardNum);
                break;
            case CardType::Ingredient:
                LocalDB::UpdateIngredientCount(card->ingredientType, card->rewardNum);
                break;
            case CardType::CharSymbol:
                player.CollectSymbol(card->characterSymbolType, card->rewardNum);
                break;
            case CardType::CardBag:
                // A bag inside a bag changes no balance here.
                break;
        }
    }
    // Runs for a null card as well, so the local data is sent whether or not something was
    // granted; an unset callback is skipped.
    if (CharacterStateServices::sendLocalGameData) CharacterStateServices::sendLocalGameData();
}
