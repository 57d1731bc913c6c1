#include "rewards/CardBagOpening.h"

#include <algorithm>

#include "core/GlobalInit.h"
#include "core/SoundManager.h"
#include "definitions/XGlobal.h"
#include "engine/Enum.h"
#include "engine/Time.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"

int CardBagOpening::Stock(CardBagType type, int times) {
    return std::max(0, LocalDB::GetCardBagCount(type, times == 1));
}

CardBagDraw CardBagOpening::Open(CardBagType type, int times) {
    CardBagDraw out;
    out.type = type;
    out.times = times;
    const std::string name(engine::EnumName(type));
    if (type == CardBagType::None || times < 1) {
        GlobalInit::LogError("card bag opening: nothing ready (" + name + " x" +
                             std::to_string(times) + ")");
        return out;
    }
    const int bags = Stock(type, times);
    GlobalInit::Log("Open Card Bag Count :: " + std::to_string(bags));
    if (bags <= 0) {
        // Every opener puts the bag into stock first; opening an empty stock would hand out
        // free cards.
        GlobalInit::LogError("card bag opening: no " + name + " in stock, nothing opened");
        return out;
    }
    out.bagsOpened = bags;
    LocalDB::UpdateCardBagCount(type, -bags, times == 1);
    if (times >= 10) out.guaranteedIndex = engine::Random::Range(0, times);
    const int draws = times * bags;
    out.cards.reserve(static_cast<size_t>(draws));
    for (int i = 0; i < draws; ++i) {
        const Card* card = XGlobal::OpenCardBag(type, i == out.guaranteedIndex);
        if (card == nullptr) {
            GlobalInit::LogError("card bag opening: " + name + " gave no card at draw " +
                                 std::to_string(i));
            continue;
        }
        XGlobal::ReceiveCardReward(card);
        out.cards.push_back(card);
        if (card->type == CardType::Coin) out.coins += card->rewardNum;
        if (card->type == CardType::Gem) out.gems += card->rewardNum;
    }
    if (out.cards.empty()) {
        // A bag whose table gives no card is not spent: the player keeps it.
        GlobalInit::LogError("card bag opening: " + name + " gave no card, the bags stay in stock");
        LocalDB::UpdateCardBagCount(type, bags, times == 1);
        out.bagsOpened = 0;
        out.guaranteedIndex = -1;
        return out;
    }
    // The bags left the stock at once; the cards they gave are saved with them (the profile and
    // the preference store, where the stock is kept).
    PlayerInfo::SaveCreditedGoods();
    SoundManager::Cue(LoopType::chestopen);
    OnOpened.Invoke(out);
    return out;
}

int CardBagOpening::PictureCount(const Card& card) {
    if (card.type == CardType::Gem || card.type == CardType::Coin) return 1;
    return std::max(1, card.rewardNum);
}

std::string CardBagOpening::CountText(const Card& card, int shown) {
    const int n =
        (card.type == CardType::Gem || card.type == CardType::Coin) ? card.rewardNum : shown;
    std::string text = "X ";
    text += std::to_string(n);
    return text;
}
