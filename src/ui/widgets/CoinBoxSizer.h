// The quick coin box ("Prefabs/DynamicLoad/CoinboxQuick"): a coin group and a gem group whose
// labels follow the profile while the box is enabled.
#pragma once

#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"

class CoinBoxSizer : public engine::Component {
public:
    static constexpr float COINS_FG_SCALE_OFFSET = 25;
    static constexpr float KEYS_FG_SCALE_OFFSET = 13;

    static void Reflect(engine::FieldList<CoinBoxSizer>& f);
    void OnEnable() override;
    void OnDisable() override;

    void Init(bool, bool, bool, float, float, float) {}  // does nothing
    // Shows the coin group by `coins` and the gem group by `gems`; `funds` has no effect.
    void EnableElements(bool funds, bool coins, bool gems);
    bool updateAutomatically() const { return _updateAutomatically; }
    // Setting it to true refreshes both labels.
    void updateAutomatically(bool value);
    void OnCoinsChanged();
    void OnKeysChanged();
    void FreeCoinsOnClick() {}

    engine::Ref<engine::Text> coinAmountLabel;
    engine::Ref<engine::Text> keyAmountLabel;
    engine::Ref<engine::GameObject> _coinsParent;  // the coin group
    engine::Ref<engine::GameObject> _keysParent;   // the gem group

private:
    bool _updateAutomatically = true;
};
