// The attribute rows of the shown card: one row per power-up attribute with its level bar, the
// value at the current level, the gain of the next level, the top-level mark, the price of the
// next level and its upgrade button, and an arrow on the attribute worth upgrading next. Every
// refresh recomputes the rows from the stored levels and the tables (charscreen::
// DescribeAttribute); the rows keep no state of their own.
#pragma once

#include <vector>

#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "definitions/Goods.h"
#include "profile/SharedEnums.h"

class UIBaseScreen;

class CharacterAttributeCell : public engine::Component {
public:
    void Awake() override;
    void UpdateState();
    // Shows the arrow and the next value only on the recommended attribute (the double
    // multiplier's row keeps what it shows).
    void NextUpgradeShowInfo(AttributeType next);
    void UpdatePrice(const std::vector<PriceInfo>& price, CharacterType curCharacter);
    void UpdatePrice(PriceType priceType, int priceNum);

    static void Reflect(engine::FieldList<CharacterAttributeCell>& f);

    AttributeType type = AttributeType::None;
    engine::Ref<engine::GameObject> maxIcon;
    engine::Ref<engine::GameObject> coinIcon;
    engine::Ref<engine::GameObject> gemIcon;
    engine::Ref<engine::Image> symbolIcon;
    engine::Ref<engine::Text> priceCoinTxt;
    engine::Ref<engine::Text> priceGemTxt;
    engine::Ref<engine::Text> priceSymbolTxt;
    engine::Ref<engine::GameObject> upgradeBtn;  // the row's upgrade button
    engine::Ref<engine::Image> upgradeSlider;    // filled to level / top level
    engine::Ref<engine::Text> curLevelUpgradeNum;
    engine::Ref<engine::Text> nextLevelUpgradeNum;
    engine::Ref<engine::Image> toNextArrow;
    engine::Ref<engine::Text> levelText;  // "level/top"

private:
    bool bound_ = false;
    bool hasNext_ = false;  // the last refresh wrote a next value
};

class CharacterAttributesHelp : public engine::Component {
public:
    void UpdateState();
    // Buys the next level of the row's attribute for the shown card.
    void OnUpgrade(CharacterAttributeCell* cell);

    // The recommendation of the last refresh.
    AttributeType recommended() const { return recommended_; }

    static void Reflect(engine::FieldList<CharacterAttributesHelp>& f);

    engine::Ref<engine::GameObject> upgradeMaskBtn;  // covers the upgrades of a card not owned
    std::vector<engine::Ref<CharacterAttributeCell>> attributeCells;
    engine::Ref<UIBaseScreen> curScreen;

private:
    AttributeType recommended_ = AttributeType::None;
};
