// The level badge's bar animation (wrapping at a level-up), the level-up tip once per level,
// and the circle spread of the celebrations.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/DefinitionsFixture.h"
#include "definitions/XGlobal.h"
#include "profile/LocalDB.h"
#include "ui/widgets/CharacterLevelHelper.h"

namespace {

// Checks pure arithmetic first, then a badge wired by hand. The bar and circle tests call
// functions with fixed numbers and need no world. The badge tests build a badge with text and bar
// children, call UpdateState and run frames. Level, bar rate and tip callback are static on the
// helper, so the fixture resets them around each test.
TEST(LevelBar, ALevelUpRunsToTheEndWrapsAndStops) {
    EXPECT_NEAR(CharacterLevelHelper::BarSeconds(0.9f, 0.2f), 0.3f, 1e-5);
    // The bar covers one full width per second: 0.1 up to the end plus 0.2 from empty takes 0.3 s.
    // At 0.05 s it stands at 0.95, at 0.2 s it has wrapped to 0.1, and past the end it stays at
    // 0.2.
    EXPECT_NEAR(CharacterLevelHelper::BarFillAt(0.9f, 0.2f, 0.05f), 0.95f, 1e-5);
    EXPECT_NEAR(CharacterLevelHelper::BarFillAt(0.9f, 0.2f, 0.2f), 0.1f, 1e-5);
    EXPECT_NEAR(CharacterLevelHelper::BarFillAt(0.9f, 0.2f, 1.0f), 0.2f, 1e-5);
}

TEST(LevelBar, ASmallChangeIsShownAtOnce) {
    // A change of 0.04 gets no running time, so the fill at time 0 is already the target.
    EXPECT_EQ(CharacterLevelHelper::BarSeconds(0.40f, 0.44f), 0.0f);
    EXPECT_FLOAT_EQ(CharacterLevelHelper::BarFillAt(0.40f, 0.44f, 0), 0.44f);
}

TEST(CircularPoint, CopiesSpreadEvenlyAndNoCopiesGiveTheCentre) {
    const CalcCircularPoint z(4, CalcCircularPoint::Axis::Z, 2);
    EXPECT_NEAR(z.CalcCenterOffset(0).x, 2, 1e-5);
    // Four copies lie a quarter turn apart, so copy 1 has moved from x to y at radius 2.
    EXPECT_NEAR(z.CalcCenterOffset(1).x, 0, 1e-5);
    EXPECT_NEAR(z.CalcCenterOffset(1).y, 2, 1e-5);
    const CalcCircularPoint x(4, CalcCircularPoint::Axis::X, 2);
    EXPECT_NEAR(x.CalcCenterOffset(0).y, 2, 1e-5);
    const CalcCircularPoint none(0, CalcCircularPoint::Axis::Z, 2);
    // With zero copies there is no angle to divide, and index 3 still gives the zero vector.
    EXPECT_EQ(none.CalcCenterOffset(3), engine::Vector3());
}

class LevelBadgeTest : public deftest::DefinitionsTest {
protected:
    void SetUp() override {
        DefinitionsTest::SetUp();
        CharacterLevelHelper::lastLevel = 0;
        CharacterLevelHelper::curLevelBarRate = -1;
        // The static callback captures this fixture, so TearDown must clear it before the fixture
        // is gone.
        CharacterLevelHelper::showLevelUpTip = [this](int level) { tips.push_back(level); };
        engine::GameObject* b = world.CreateObject("Level");
        badge = b->AddComponent<CharacterLevelHelper>();
        badge->levelTxt =
            world.CreateObject("Value", &b->transform())->AddComponent<engine::Text>();
        badge->levelBar =
            world.CreateObject("Fill", &b->transform())->AddComponent<engine::Image>();
        badge->expSliderText =
            world.CreateObject("Text", &b->transform())->AddComponent<engine::Text>();
    }
    void TearDown() override {
        CharacterLevelHelper::showLevelUpTip = {};
        CharacterLevelHelper::lastLevel = 0;
        DefinitionsTest::TearDown();
    }
    CharacterLevelHelper* badge = nullptr;
    std::vector<int> tips;
};

TEST_F(LevelBadgeTest, TheFirstRefreshShowsNoTipALaterLevelUpShowsItOnce) {
    badge->UpdateState({1, 1, 1});
    const int level = XGlobal::GetPlayerCurLevel();
    EXPECT_EQ(badge->levelTxt.Get()->text, std::to_string(level));
    Frames(30);
    EXPECT_TRUE(tips.empty());
    // Enough experience for the next level.
    LocalDB::UpdateCharacterExp(XGlobal::CalcExpAllLevl(level + 1) - LocalDB::GetCharacterExp());
    // The second refresh sees the same level again and must not add a second tip.
    badge->UpdateState({1, 1, 1});
    badge->UpdateState({1, 1, 1});
    Frames(30);
    EXPECT_EQ(tips, std::vector<int>{level + 1});
    EXPECT_TRUE(XGlobal::newPlayerLevel);
    XGlobal::newPlayerLevel = false;
}

TEST_F(LevelBadgeTest, EveryRefreshHidesTheShopButtonsWithOrWithoutALevelText) {
    const struct {
        const char* name;
        bool withLevelText;
    } cases[] = {{"with a level text", true}, {"without a level text", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* coin = world.CreateObject("ShopCoin");
        engine::GameObject* gem = world.CreateObject("ShopGem");
        badge->shopCoinBtn = coin;
        badge->shopGemBtn = gem;
        // The text is not put back, so the case that needs it has to run first.
        if (!c.withLevelText) badge->levelTxt = nullptr;
        badge->UpdateState({1, 1, 1});
        EXPECT_FALSE(coin->activeSelf());
        EXPECT_FALSE(gem->activeSelf());
    }
}

}  // namespace
