/*
 * Pairs the members of the card and level-reward records with the text names under which the
 * engine's reflection knows them, so a new field needs an entry here as well as in its struct.
 */
#include "definitions/CardData.h"

void Card::Reflect(engine::FieldList<Card>& f) {
    f("type", &Card::type)("ingredientType", &Card::ingredientType)(
        "characterSymbolType", &Card::characterSymbolType)("cardbagtype", &Card::cardbagtype)(
        "canTenHit", &Card::canTenHit)("percentNum", &Card::percentNum)(
        "rewardNum", &Card::rewardNum)("openCardIndex", &Card::openCardIndex)(
        "getLevel", &Card::getLevel)("minNum", &Card::minNum)("maxNum", &Card::maxNum);
}

// The names follow the members' spelling exactly, including "buleSymbolRange"; correcting one here
// alone would break the match with data stored under it. cardList holds Card records, which are
// described by their own Reflect.
void CardBag::Reflect(engine::FieldList<CardBag>& f) {
    f("name", &CardBag::name)("type", &CardBag::type)("texture", &CardBag::texture)(
        "CN_texture", &CardBag::CN_texture)("buyOnePriceType", &CardBag::buyOnePriceType)(
        "buyOnePriceNum", &CardBag::buyOnePriceNum)("buyTenPriceType", &CardBag::buyTenPriceType)(
        "buyTenPriceNum", &CardBag::buyTenPriceNum)("openByIndex", &CardBag::openByIndex)(
        "openByLevel", &CardBag::openByLevel)("coinRange", &CardBag::coinRange)(
        "allSymbolRange", &CardBag::allSymbolRange)("buleSymbolRange", &CardBag::buleSymbolRange)(
        "purpleSymbolRange", &CardBag::purpleSymbolRange)(
        "goldSymbolRange", &CardBag::goldSymbolRange)("openCount", &CardBag::openCount)(
        "cardList", &CardBag::cardList);
}

void LevelReward::Reflect(engine::FieldList<LevelReward>& f) {
    f("rewardType", &LevelReward::rewardType)("rewardId", &LevelReward::rewardId)(
        "rewardNum", &LevelReward::rewardNum);
}

// The list elements are LevelReward records, so their fields come from the Reflect above.
void LevelRewardData::Reflect(engine::FieldList<LevelRewardData>& f) {
    f("levelIdx", &LevelRewardData::levelIdx)("rewardList", &LevelRewardData::rewardList);
}
