// The menu scene's particle effects: per kind of flying reward a "get" burst (where a flight
// lands) and a move effect, for coins and gems a "pay" burst (where a price is paid), and the UI
// bursts of a prop level-up, a character unlock and an upgrade of power.
//
// The templates are the children of this object, grouped by role: "Move/<kind>", "Get/<kind>",
// "Pay/<kind>" (kind = a fly_type member name) and "UI/PropLevelUp", "UI/CharUnlock",
// "UI/CharUpgradePower", each carrying a particle system. At start the manager makes its
// working effects one role per frame (move effects share their template, the others are
// copies parented to the manager, stopped and not playing at start), so the menu's first frames
// are not held up; the last step reports the reward effects ready (XGlobal.CoinEffectLoaded).
// An effect asked for before its step plays nothing. Look-ups take the first entry of a kind.
#pragma once

#include <vector>

#include "definitions/Goods.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Routine.h"
#include "ui/widgets/CoinsAnimation.h"

// A kind of flying reward with its particle effect.
struct CoinFly {
    fly_type mflytype = fly_type::None;
    engine::Ref<engine::ParticleSystem> ps;
};

class UIEffectsManage : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    static UIEffectsManage* Instance() { return instance_.Get(); }

    // The effects of a kind; nothing when the kind has none (the move look-up logs it).
    engine::ParticleSystem* GetCoin_move(fly_type type) const;
    engine::ParticleSystem* GetCoin_Get(fly_type type) const;
    engine::ParticleSystem* GetCoin_Pay(fly_type type) const;

    // The get burst of a kind moved to a world position and played; false when there is none.
    bool PlayGet(fly_type type, engine::Vector3 at) const;
    // A price paid in coins or gems bursts there; any other price plays nothing.
    void PayEffect(PriceType price, engine::Vector3 at) const;
    void Play_UI_Prop_Levelup(engine::Vector3 at) const;
    void Play_CharUnlock(engine::Vector3 at) const;
    void Play_CharUpgradePower(engine::Vector3 at) const;

    // Start-up steps done so far (0 .. kStartSteps); every effect is ready at the end.
    int startStepsDone() const { return steps_; }
    static constexpr int kStartSteps = 6;

    engine::Vector3 CharUpgradePoweroffset;  // added where the upgrade-power burst plays

    // The templates, in the order found, and the working effects made from them.
    std::vector<CoinFly> mCoinPrefab_move, mCoinPrefab_Get, mCoinPrefab_Pay;
    engine::Ref<engine::ParticleSystem> mVFX_UI__Prop_levelUp, mVFX_UI_Char_Unlock,
        mVFX_UI_Char_UpgradePower;
    std::vector<CoinFly> M_CoinPrefab_move, M_CoinPrefab_Get, M_CoinPrefab_Pay;
    engine::Ref<engine::ParticleSystem> M_VFX_UI_Prop_levelUp, M_VFX_UI_Char_Unlock,
        M_VFX_UI_Char_UpgradePower;

private:
    engine::Routine StartUp();
    engine::ParticleSystem* Copy(engine::ParticleSystem* from);
    void MakeList(const std::vector<CoinFly>& from, std::vector<CoinFly>& to, bool copy);
    static void PlayAt(engine::ParticleSystem* ps, engine::Vector3 at);
    static engine::ParticleSystem* Find(const std::vector<CoinFly>& list, fly_type type);

    int steps_ = 0;
    static engine::Ref<UIEffectsManage> instance_;
};
