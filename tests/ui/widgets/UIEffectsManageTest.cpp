// The menu's particle effects: made one role per frame at start, looked up by the kind of
// reward (the first entry wins), and played where a flight lands or a price is paid.
#include <gtest/gtest.h>

#include "definitions/XGlobal.h"
#include "engine/ParticleSystem.h"
#include "support/GameWorldFixture.h"
#include "ui/widgets/UIEffectsManage.h"

namespace {

class UIEffectsManageTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        XGlobal::CoinEffectLoaded = false;
        root = world.CreateObject("Effects");
        Effect("Get", "Coin");
        Effect("Get", "Coin");  // a second of one kind is never used
        Effect("Get", "Gem");
        Effect("Get", "Exp");
        Effect("Pay", "Coin");
        Effect("Pay", "Gem");
        Effect("UI", "CharUnlock");
        Effect("UI", "CharUpgradePower");
        effects = root->AddComponent<UIEffectsManage>();
    }
    void TearDown() override {
        XGlobal::CoinEffectLoaded = false;
        GameWorldTest::TearDown();
    }
    void Effect(const char* group, const char* name) {
        engine::Transform* g = root->transform().Find(group);
        if (g == nullptr) g = &world.CreateObject(group, &root->transform())->transform();
        world.CreateObject(name, g)->AddComponent<engine::ParticleSystem>();
    }
    // Working effects now playing, by where they stand.
    int Playing() const {
        int n = 0;
        for (engine::Transform* c : root->transform().children())
            if (auto* ps = c->gameObject().GetComponent<engine::ParticleSystem>())
                n += ps->isPlaying();
        return n;
    }

    engine::GameObject* root = nullptr;
    UIEffectsManage* effects = nullptr;
};

TEST_F(UIEffectsManageTest, TheEffectsAreMadeOneRolePerFrameAndReportedReady) {
    EXPECT_EQ(effects->GetCoin_Get(fly_type::Coin), nullptr);
    effects->Play_CharUnlock({1, 2, 0});  // before its step: nothing
    Frames(1);
    EXPECT_LT(effects->startStepsDone(), UIEffectsManage::kStartSteps);
    EXPECT_FALSE(XGlobal::CoinEffectLoaded);
    Frames(UIEffectsManage::kStartSteps + 1);
    EXPECT_EQ(effects->startStepsDone(), UIEffectsManage::kStartSteps);
    EXPECT_TRUE(XGlobal::CoinEffectLoaded);
    EXPECT_EQ(Playing(), 0);  // made stopped; the templates never play
    ASSERT_NE(effects->GetCoin_Get(fly_type::Coin), nullptr);
    EXPECT_EQ(effects->M_CoinPrefab_Get.size(), 4u);
    // The first entry of a kind is the one used.
    EXPECT_EQ(effects->GetCoin_Get(fly_type::Coin), effects->M_CoinPrefab_Get[0].ps.Get());
    EXPECT_EQ(effects->GetCoin_Get(fly_type::Meat), nullptr);
    EXPECT_EQ(effects->GetCoin_move(fly_type::Coin), nullptr);
    EXPECT_TRUE(log.Contains("have no this flytype prefab!Coin"));
}

TEST_F(UIEffectsManageTest, PricesOfCoinsAndGemsBurstWhereTheyArePaidOthersDoNot) {
    Frames(UIEffectsManage::kStartSteps + 1);
    for (PriceType p :
         {PriceType::free, PriceType::symbols, PriceType::money, PriceType::playerLevel}) {
        effects->PayEffect(p, {5, 5, 0});
        EXPECT_EQ(Playing(), 0) << engine::EnumName(p);
    }
    effects->PayEffect(PriceType::gems, {5, 6, 0});
    engine::ParticleSystem* gem = effects->GetCoin_Pay(fly_type::Gem);
    EXPECT_TRUE(gem->isPlaying());
    EXPECT_EQ(gem->transform().position(), engine::Vector3(5, 6, 0));
    EXPECT_FALSE(effects->GetCoin_Pay(fly_type::Coin)->isPlaying());
}

TEST_F(UIEffectsManageTest, GetBurstsAndUiBurstsPlayAtTheirPoint) {
    Frames(UIEffectsManage::kStartSteps + 1);
    EXPECT_TRUE(effects->PlayGet(fly_type::Exp, {3, 4, 0}));
    EXPECT_FALSE(effects->PlayGet(fly_type::Cereal, {3, 4, 0}));
    EXPECT_TRUE(effects->GetCoin_Get(fly_type::Exp)->isPlaying());
    effects->CharUpgradePoweroffset = {0, 10, 0};
    effects->Play_CharUpgradePower({1, 1, 0});
    EXPECT_EQ(effects->M_VFX_UI_Char_UpgradePower->transform().position(),
              engine::Vector3(1, 11, 0));
    effects->Play_UI_Prop_Levelup({0, 0, 0});  // no template: nothing, no failure
    EXPECT_EQ(Playing(), 2);
}

}  // namespace
