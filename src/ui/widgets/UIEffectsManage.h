// The menu scene's particle effects: per kind of flying reward a "get" burst (where a flight
// lands) and a move effect, for coins and gems a "pay" burst (where a price is paid), and the UI
// bursts of a prop level-up, a character unlock and an upgrade of power, and the runner's four
// bursts where its model stands (a lane change, a jump, a roll, a fall into water).
//
// The templates are the children of this object, grouped by role: "Move/<kind>", "Get/<kind>",
// "Pay/<kind>" (kind = a fly_type member name) and "UI/PropLevelUp", "UI/CharUnlock",
// "UI/CharUpgradePower", "Char/Dodge", "Char/Jump", "Char/Slide", "Char/FallInWater", each
// carrying a particle system; the runner bursts' offsets from the model are fields. At start the
// manager makes its working effects one role per frame (move effects share their template, the
// others are stopped copies: the reward bursts parented to the manager, the runner bursts loose
// in the world, where the run camera sees them), so the menu's first frames are not held up;
// the last step reports the reward effects ready (XGlobal.CoinEffectLoaded).
// An effect asked for before its step plays nothing. Look-ups take the first entry of a kind.
#pragma once

#include <vector>

#include "definitions/Goods.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "ui/widgets/CoinsAnimation.h"

// A kind of flying reward with its particle effect.
struct CoinFly {
    fly_type mflytype = fly_type::None;
    engine::Ref<engine::ParticleSystem> ps;
};

// A runner burst with its offset from the runner model.
struct CharEffect {
    engine::Ref<engine::ParticleSystem> ps;
    engine::Vector3 offsetFromChar;
};

class UIEffectsManage : public engine::Component {
public:
    static void Reflect(engine::FieldList<UIEffectsManage>& f);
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
    // The runner bursts at the runner model, a little ahead of it at the run's speed (the fall
    // into water exactly at the model); nothing without a model or before their step.
    void Play_Char_Dodge() const;
    void Play_Char_Jump() const;
    void Play_Char_Slide() const;
    void Play_CharFallInWater() const;

    // Start-up steps done so far (0 .. kStartSteps); every effect is ready at the end.
    int startStepsDone() const { return steps_; }
    static constexpr int kStartSteps = 11;

    engine::Vector3 CharUpgradePoweroffset;  // added where the upgrade-power burst plays
    // The run scene's far background; the run controller makes it once when its scene has none.
    engine::TemplateRef SceneBg;

    // The templates, in the order found, and the working effects made from them.
    std::vector<CoinFly> mCoinPrefab_move, mCoinPrefab_Get, mCoinPrefab_Pay;
    engine::Ref<engine::ParticleSystem> mVFX_UI__Prop_levelUp, mVFX_UI_Char_Unlock,
        mVFX_UI_Char_UpgradePower;
    CharEffect mVFX_Char_Dodge, mVFX_Char_Jump, mVFX_Char_Slide, mVFX_Char_FallInWater;
    std::vector<CoinFly> M_CoinPrefab_move, M_CoinPrefab_Get, M_CoinPrefab_Pay;
    engine::Ref<engine::ParticleSystem> M_VFX_UI_Prop_levelUp, M_VFX_UI_Char_Unlock,
        M_VFX_UI_Char_UpgradePower;
    engine::Ref<engine::ParticleSystem> M_VFX_Char_Dodge, M_VFX_Char_Jump, M_VFX_Char_Slide,
        M_VFX_Char_FallInWater;

private:
    engine::Routine StartUp();
    engine::ParticleSystem* Copy(engine::ParticleSystem* from);
    static engine::ParticleSystem* CopyLoose(engine::ParticleSystem* from);
    static void PlayAtRunner(engine::ParticleSystem* ps, const CharEffect& effect, bool lead);
    void MakeList(const std::vector<CoinFly>& from, std::vector<CoinFly>& to, bool copy);
    static void PlayAt(engine::ParticleSystem* ps, engine::Vector3 at);
    static engine::ParticleSystem* Find(const std::vector<CoinFly>& list, fly_type type);

    // The runner bursts' offsets from the model (set in the template).
    engine::Vector3 dodgeOffset_, jumpOffset_, slideOffset_, fallInWaterOffset_;
    int steps_ = 0;
    static engine::Ref<UIEffectsManage> instance_;
};
