/*
 * Fills the attribute rows of the card shown on the character screen and runs their upgrades.
 * CharacterAttributesHelp refreshes its cells first and then narrows the "next" arrow to the
 * recommended attribute; that order matters, because the second pass relies on what the first
 * stored in each cell. A tap travels from the cell to the help object above it, which checks the
 * card again, buys through XGlobal and redraws in the purchase callback.
 */
#include "ui/character/CharacterAttributes.h"

#include <string>

#include "core/AudioPlayer.h"
#include "core/MsgFacade.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/ui/Selectable.h"
#include "profile/LocalDB.h"
#include "ui/character/CharacterCards.h"
#include "ui/character/CharacterScreen.h"
#include "ui/character/CharacterScreenManager.h"
#include "ui/framework/UIBaseScreen.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

// Takes references to components and switches the object carrying them. A GameObject reference
// goes to the plain overload above, which C++ prefers over an equally good template.
template <class G>
void SetShown(const engine::Ref<G>& g, bool shown) {
    if (G* x = g.Get()) x->gameObject().SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (engine::Text* l = t.Get()) l->text = value;
}

}  // namespace

// ---------------------------------------------------------------- one row

void CharacterAttributeCell::Reflect(engine::FieldList<CharacterAttributeCell>& f) {
    using C = CharacterAttributeCell;
    f("type", &C::type)("maxIcon", &C::maxIcon)("coinIcon", &C::coinIcon)("gemIcon", &C::gemIcon)(
        "symbolIcon", &C::symbolIcon)("priceCoinTxt", &C::priceCoinTxt)(
        "priceGemTxt", &C::priceGemTxt)("priceSymbolTxt", &C::priceSymbolTxt)(
        "upgradeBtn", &C::upgradeBtn)("upgradeSlider", &C::upgradeSlider)(
        "curLevelUpgradeNum", &C::curLevelUpgradeNum)(
        "nextLevelUpgradeNum", &C::nextLevelUpgradeNum)("toNextArrow", &C::toNextArrow)(
        "levelText", &C::levelText);
}

void CharacterAttributeCell::Awake() {
    if (bound_) return;
    // Set once so that a repeated Awake cannot add a second listener, which would make one tap buy
    // twice.
    bound_ = true;
    if (engine::GameObject* b = upgradeBtn.Get())
        if (auto* button = b->GetComponent<engine::Button>())
            button->onClick.AddListener([this] {
                // The help object is looked up at tap time; a cell without one above it ignores
                // the tap.
                if (auto* help = GetComponentInParent<CharacterAttributesHelp>())
                    help->OnUpgrade(this);
            });
}

// Redraws the row from the card shown now. A row of type None is left untouched, and a row that is
// not shown is switched off with its old texts still in place.
void CharacterAttributeCell::UpdateState() {
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    const charscreen::AttributeRowView v =
        charscreen::DescribeAttribute(type, m.CurrentShowCharacter(), m.CurrentShowThemeIdx());
    if (type == AttributeType::None) return;
    gameObject().SetActive(v.shown);
    if (!v.shown) return;
    if (engine::Image* s = upgradeSlider.Get()) s->fillAmount = v.slider;
    SetText(levelText, std::to_string(v.level) + "/" + std::to_string(v.top));
    SetText(curLevelUpgradeNum, v.current);
    SetText(nextLevelUpgradeNum, v.next);
    // Kept for NextUpgradeShowInfo, which runs after this and may hide the arrow shown here.
    hasNext_ = v.arrow;
    SetShown(toNextArrow, v.arrow);
    SetShown(nextLevelUpgradeNum, v.arrow);
    SetShown(maxIcon, v.maxed);
    SetShown(upgradeBtn, !v.maxed);
    if (!v.maxed) UpdatePrice(v.price, m.CurrentShowCharacter());
    // Sent on every refresh that finds the row at its top, not only on the upgrade that got it
    // there, so listeners can receive it repeatedly.
    if (v.maxed) MsgFacade::sendMsg(MsgType::CharUpgradeComplete);
}

void CharacterAttributeCell::NextUpgradeShowInfo(AttributeType next) {
    // This type is exempt from the recommendation and keeps the arrow UpdateState gave it.
    if (type == AttributeType::DoubleMulti) return;
    // A row without a next value (level 0, the top level) shows no arrow pointing at nothing.
    const bool on = type == next && hasNext_;
    SetShown(toNextArrow, on);
    SetShown(nextLevelUpgradeNum, on);
}

// Notes which currencies the price contains, then sets every icon and number on or off, so one
// left from an earlier price disappears. A price of 500 coins and 20 symbols shows those two and
// hides the gems. If a currency occurs twice, the last entry's number stands.
void CharacterAttributeCell::UpdatePrice(const std::vector<PriceInfo>& price,
                                         CharacterType curCharacter) {
    bool coins = false, gems = false, symbols = false;
    for (const PriceInfo& p : price) {
        if (p.priceType == PriceType::symbols) {
            symbols = true;
            SetText(priceSymbolTxt, std::to_string(p.priceNum));
        } else if (p.priceType == PriceType::coins) {
            coins = true;
            SetText(priceCoinTxt, std::to_string(p.priceNum));
        } else if (p.priceType == PriceType::gems) {
            gems = true;
            SetText(priceGemTxt, std::to_string(p.priceNum));
        }
    }
    SetShown(coinIcon, coins);
    SetShown(gemIcon, gems);
    SetShown(symbolIcon, symbols);
    SetShown(priceCoinTxt, coins);
    SetShown(priceGemTxt, gems);
    SetShown(priceSymbolTxt, symbols);
    if (engine::Image* icon = symbolIcon.Get()) {
        // Asks for outfit 0, so the icon is the character's own symbol even while an outfit is
        // shown. With no symbol the sprite stays as it was.
        const SymbolType base = charscreen::CardSymbol(curCharacter, 0);
        if (GlobalData* data = GlobalData::Instance(); data != nullptr && base != SymbolType::None)
            icon->sprite = data->GetCharacterSymbolHeadIconSprite(base);
    }
}

// Only switches an icon on: the number is ignored and nothing is hidden.
void CharacterAttributeCell::UpdatePrice(PriceType priceType, int /*priceNum*/) {
    if (priceType == PriceType::coins) SetShown(coinIcon, true);
    if (priceType == PriceType::gems) SetShown(gemIcon, true);
}

// ---------------------------------------------------------------- the rows

void CharacterAttributesHelp::Reflect(engine::FieldList<CharacterAttributesHelp>& f) {
    using H = CharacterAttributesHelp;
    f("upgradeMaskBtn", &H::upgradeMaskBtn)("attributeCells", &H::attributeCells)(
        "curScreen", &H::curScreen);
}

void CharacterAttributesHelp::UpdateState() {
    for (auto& cell : attributeCells)
        if (CharacterAttributeCell* c = cell.Get()) c->UpdateState();
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    const CharacterType c = m.CurrentShowCharacter();
    const int t = m.CurrentShowThemeIdx();
    recommended_ = charscreen::RecommendedAttribute(c, t);
    // A second pass over the rows left active by the first; it needs their fresh `hasNext_`, so
    // the two loops cannot be merged.
    for (auto& cell : attributeCells)
        if (CharacterAttributeCell* row = cell.Get(); row != nullptr && row->gameObject().activeSelf())
            row->NextUpgradeShowInfo(recommended_);
    // The mask covers the upgrades while the card is not owned; OnUpgrade checks ownership again
    // itself.
    SetShown(upgradeMaskBtn, !charscreen::CardOwned(c, t));
}

void CharacterAttributesHelp::OnUpgrade(CharacterAttributeCell* cell) {
    if (cell == nullptr) return;
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    const CharacterType c = m.CurrentShowCharacter();
    const int t = m.CurrentShowThemeIdx();
    // A card not owned, or an attribute at its top level, has nothing to buy (the economy's
    // purchase would charge and raise past the top).
    if (!charscreen::CardOwned(c, t)) return;
    // Described anew instead of relying on what the row displays, so a tap on an outdated row
    // cannot buy past the top.
    const charscreen::AttributeRowView row = charscreen::DescribeAttribute(cell->type, c, t);
    if (!row.shown || row.maxed) return;
    XGlobal* global = XGlobal::instance();
    if (global == nullptr) return;
    const PropType p = XGlobal::ConvertAttributeTypeToPropType(cell->type);
    // The callback may run after the screen has been destroyed; these references then read as null
    // where a captured `this` would dangle.
    engine::Ref<CharacterAttributesHelp> self(this);
    engine::Ref<CharacterAttributeCell> target(cell);
    // Stays empty without a screen or its unlock button, and the purchase then gets a null view.
    std::optional<CharacterScreenView> view;
    if (CharacterScreen* s = CharacterScreen::instance(); s != nullptr && s->symbolUnlockBtn)
        view = CharacterScreenView{s->symbolUnlockBtn->transform().position()};
    global->BuyUpgrade(
        c, t, p,
        [self, target, c, t, p] {
            // Read inside the callback, so it is the level after the purchase. Card and attribute
            // were captured by value, so showing another card meanwhile does not change which
            // level is compared.
            int level = LocalDB::GetCharacterPropLevel(c, t, p);
            int max = 0;
            const AttributeType at = XGlobal::ConvertPropTypeToAttributeType(p);
            // Finds the attribute's top level to pick the sound: with a maximum of 10, reaching 10
            // plays the "levelmax" sound and reaching 9 the "levelup" one.
            for (const CharacterAttribute& a : charscreen::CardAttributes(c, t))
                if (a.type == at) max = a.max;
            if (AudioPlayer* audio = AudioPlayer::Instance()) {
                audio->StopSound("sfx_ui_character_prop_levelmax");
                audio->PlaySound(level == max ? "sfx_ui_character_prop_levelmax"
                                              : "sfx_ui_character_prop_levelup",
                                 true);
            }
            // Redraws all rows, since the recommendation may have moved to another one; if the
            // help object is gone, the tapped cell alone is refreshed.
            if (CharacterAttributesHelp* h = self.Get()) h->UpdateState();
            else if (CharacterAttributeCell* cellLeft = target.Get()) cellLeft->UpdateState();
        },
        {}, view ? &*view : nullptr);
}
