/*
 * Binds the members of the kitchen records to their key texts. The records nest: a Food holds its
 * recipe lines and taste table, and a basket tier holds its weighted ingredients, so the nested
 * records need lists of their own. A member can be renamed without touching the data, but its
 * quoted key must stay as the data spells it.
 */
#include "definitions/KitchenData.h"

void Ingredient::Reflect(engine::FieldList<Ingredient>& f) {
    f("name", &Ingredient::name)("type", &Ingredient::type)("priceType", &Ingredient::priceType)(
        "priceNum", &Ingredient::priceNum)("sprite", &Ingredient::sprite)(
        "cardtexture", &Ingredient::cardtexture)("unlockLevel", &Ingredient::unlockLevel)(
        "Title", &Ingredient::Title)("Descripe", &Ingredient::Descripe)(
        "LanguageKey_Title", &Ingredient::LanguageKey_Title)("LanguageKey_Descripe",
                                                             &Ingredient::LanguageKey_Descripe);
}

void FoodIngredient::Reflect(engine::FieldList<FoodIngredient>& f) {
    f("ingredientType", &FoodIngredient::ingredientType)("needCount", &FoodIngredient::needCount);
}

void FoodLikeType::Reflect(engine::FieldList<FoodLikeType>& f) {
    f("characterType", &FoodLikeType::characterType)("eatStatusType", &FoodLikeType::eatStatusType)(
        "orderStatusType", &FoodLikeType::orderStatusType);
}

// The wrapper adds a level of its own: a dish's tastes sit under foodLikeListInCharacter, then
// FoodLikeChar, and the list comes only there.
void FoodLikeListInCharacter::Reflect(engine::FieldList<FoodLikeListInCharacter>& f) {
    f("FoodLikeChar", &FoodLikeListInCharacter::FoodLikeChar);
}

// The probability is a relative weight, so a tier's values need not add up to 1: weights 1 and 3
// stand for one quarter and three quarters.
void FoodPickProbability::Reflect(engine::FieldList<FoodPickProbability>& f) {
    f("ingredientType", &FoodPickProbability::ingredientType)("probability",
                                                              &FoodPickProbability::probability);
}

void FoodsBasketProbability::Reflect(engine::FieldList<FoodsBasketProbability>& f) {
    f("unlockLevel", &FoodsBasketProbability::unlockLevel)(
        "ingredientsProbability", &FoodsBasketProbability::ingredientsProbability);
}

void DinnerMission::Reflect(engine::FieldList<DinnerMission>& f) {
    f("missionType", &DinnerMission::missionType)("foodType", &DinnerMission::foodType)(
        "missionLevel", &DinnerMission::missionLevel)("limitTime", &DinnerMission::limitTime);
}

void Food::Reflect(engine::FieldList<Food>& f) {
    // The spelling finishSecoinds is the key itself; changing it here alone would stop it matching
    // data that uses it.
    f("name", &Food::name)("type", &Food::type)("finishSecoinds", &Food::finishSecoinds)(
        "skipPriceType", &Food::skipPriceType)("skipPriceNum", &Food::skipPriceNum)(
        "addExp", &Food::addExp)("unlockType", &Food::unlockType)("unlockNum", &Food::unlockNum)(
        "priceType", &Food::priceType)("priceNum", &Food::priceNum)(
        "rewardSymbol", &Food::rewardSymbol)("rewardSymbolNum", &Food::rewardSymbolNum)(
        "sprite", &Food::sprite)("description", &Food::description)(
        "foodIngredientList", &Food::foodIngredientList)("foodLikeListInCharacter",
                                                         &Food::foodLikeListInCharacter)(
        "LanguageKey", &Food::LanguageKey)("LanguageKey_Name", &Food::LanguageKey_Name);
}
