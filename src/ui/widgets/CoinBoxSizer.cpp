/*
 * Writes the profile's coin and key amounts to the box's labels. OnEnable registers for both of
 * PlayerInfo's change events and OnDisable removes them again. The two handlers take the current
 * amount from the profile, and they leave a label alone while its group is missing or hidden.
 */
#include "ui/widgets/CoinBoxSizer.h"

#include <string>

#include "profile/PlayerInfo.h"

void CoinBoxSizer::Reflect(engine::FieldList<CoinBoxSizer>& f) {
    f("coinAmountLabel", &CoinBoxSizer::coinAmountLabel)("keyAmountLabel",
                                                         &CoinBoxSizer::keyAmountLabel)(
        "_coinsParent", &CoinBoxSizer::_coinsParent)("_keysParent", &CoinBoxSizer::_keysParent);
}

void CoinBoxSizer::OnEnable() {
    PlayerInfo& p = PlayerInfo::Instance();
    // Registered under this object's address, so OnDisable can remove the handlers without keeping
    // tokens.
    p.onCoinsChanged.AddKeyed(this, [this] { OnCoinsChanged(); });
    p.onKeysChanged.AddKeyed(this, [this] { OnKeysChanged(); });
    // Refresh at once, since amounts may have changed while the box was disabled and not
    // listening.
    OnCoinsChanged();
    OnKeysChanged();
}

void CoinBoxSizer::OnDisable() {
    // The profile may already be gone, and then there is nothing to unregister from.
    if (!PlayerInfo::HasInstance()) return;
    PlayerInfo::Instance().onCoinsChanged.RemoveKey(this);
    PlayerInfo::Instance().onKeysChanged.RemoveKey(this);
}

void CoinBoxSizer::EnableElements(bool /*funds*/, bool coins, bool gems) {
    if (engine::GameObject* c = _coinsParent.Get()) c->SetActive(coins);
    if (engine::GameObject* g = _keysParent.Get()) g->SetActive(gems);
}

void CoinBoxSizer::updateAutomatically(bool value) {
    _updateAutomatically = value;
    // Turning updates on catches up with changes missed meanwhile; turning them off leaves the
    // labels as they are.
    if (!value) return;
    OnCoinsChanged();
    OnKeysChanged();
}

void CoinBoxSizer::OnCoinsChanged() {
    engine::GameObject* group = _coinsParent.Get();
    if (!_updateAutomatically || group == nullptr || !group->activeInHierarchy()) return;
    if (engine::Text* t = coinAmountLabel.Get())
        t->text = std::to_string(PlayerInfo::Instance().amountOfCoins());
}

void CoinBoxSizer::OnKeysChanged() {
    engine::GameObject* group = _keysParent.Get();
    if (group == nullptr || !group->activeInHierarchy()) return;
    if (engine::Text* t = keyAmountLabel.Get())
        t->text = std::to_string(PlayerInfo::Instance().amountOfKeys());
}
