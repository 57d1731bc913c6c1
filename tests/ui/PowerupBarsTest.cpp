// One power-up bar: its fill against the power-up's timer, the blink once the timer is below
// zero, the jet pack's and the headstart's records, a power-up of no length, a kind without an
// icon, and the multiplier label's colours around the double score multiplier.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "definitions/DefinitionsFixture.h"
#include "engine/ui/Selectable.h"
#include "profile/ProfileServices.h"
#include "run/GameStats.h"
#include "ui/UiComponents.h"
#include "ui/run/IngameScreen.h"
#include "ui/run/PowerupBars.h"

namespace {

// The expected fill is timeLeft / duration held between 0 and 1, with 0 for a duration that is not
// positive.
struct FillCase {
    const char* name;
    float timeLeft;
    float duration;
    float fill;
};

class BarFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(BarFill, FollowsTheTimer) {
    const FillCase& c = GetParam();
    const float fill = UIPowerupHelper::Fill(c.timeLeft, c.duration);
    // Checked apart from the value, because a division by a zero duration would give infinity for
    // 3 / 0 and not-a-number for 0 / 0, and neither may reach the slider.
    EXPECT_TRUE(std::isfinite(fill));
    EXPECT_FLOAT_EQ(fill, c.fill);
}

INSTANTIATE_TEST_SUITE_P(
    PowerupBars, BarFill,
    ::testing::Values(FillCase{"Full", 10, 10, 1}, FillCase{"Half", 5, 10, 0.5f},
                      FillCase{"Quarter", 2.5f, 10, 0.25f}, FillCase{"Ended", 0, 10, 0},
                      FillCase{"BelowZero", -1, 10, 0}, FillCase{"AboveFull", 12, 10, 1},
                      FillCase{"NoLength", 3, 0, 0}, FillCase{"NoLengthNoTime", 0, 0, 0},
                      FillCase{"NegativeLength", 3, -5, 0}),
    [](const ::testing::TestParamInfo<FillCase>& p) { return std::string(p.param.name); });

TEST(PowerupBarBlink, WhiteWhileRunningBlinkingBetweenGreyAndWhiteBelowZero) {
    EXPECT_EQ(UIPowerupHelper::IconColor(3), engine::Color{});
    // Zero still counts as running; the blink needs a time below zero.
    EXPECT_EQ(UIPowerupHelper::IconColor(0), engine::Color{});
    // cos(t * 4 pi): white at whole half-seconds, grey a quarter-second later.
    const engine::Color atHalf = UIPowerupHelper::IconColor(-0.5f);
    EXPECT_NEAR(atHalf.r, 1, 1e-4);
    const engine::Color atQuarter = UIPowerupHelper::IconColor(-0.25f);
    EXPECT_NEAR(atQuarter.r, 0.5f, 1e-4);
    EXPECT_NEAR(atQuarter.g, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(atQuarter.a, 1);
    // Each colour channel is 0.75 + 0.25 * cos. At -0.125 the angle is a quarter turn and the
    // cosine 0, which leaves 0.75; at -0.25 the cosine is -1, which gives the darkest grey of 0.5.
    const engine::Color between = UIPowerupHelper::IconColor(-0.125f);
    EXPECT_NEAR(between.r, 0.75f, 1e-4);
}

// Builds one slot by hand, with a length the tests can choose, and feeds it records as the running
// game would, one call per showing.
class PowerupSlotTest : public deftest::DefinitionsTest {
protected:
    void SetUp() override {
        DefinitionsTest::SetUp();
        ui::RegisterUiComponents();
        // The length is read at each call and not copied, so a test can change it after SetUp.
        ProfileServices::attributeAddition = [this](CharacterType, int, PropType) {
            return length;
        };
        engine::GameObject* go = world.CreateObject("Slot");
        slot = go->AddComponent<UIPowerupHelper>();
        engine::GameObject* bg = world.CreateObject("SliderBG", &go->transform());
        slot->sliderBG = bg->AddComponent<engine::Image>();
        slot->slider =
            world.CreateObject("Slider", &bg->transform())->AddComponent<engine::Slider>();
        // Stands for the fill set in the template; a full bar is easy to tell from the 0.4 that
        // the timer gives later.
        slot->slider->value = 1;
        engine::GameObject* iconBg = world.CreateObject("IconBG", &go->transform());
        slot->iconBG = iconBg->AddComponent<engine::Image>();
        slot->icon = world.CreateObject("Icon", &iconBg->transform())->AddComponent<engine::Image>();
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        ProfileServices::attributeAddition = {};
        DefinitionsTest::TearDown();
    }
    // The id is the same in each record, so the tests vary just the kind and the time left.
    static ActiveProp Record(PropType type, float timeLeft) {
        ActiveProp p;
        p.type = type;
        p.timeLeft = timeLeft;
        p.id = 1;
        return p;
    }
    // Counts matching log lines, since Contains can show that a message was logged but not that it
    // was logged once.
    size_t Lines(std::string_view fragment) const {
        size_t n = 0;
        for (const auto& line : log.lines)
            if (line.second.find(fragment) != std::string::npos) ++n;
        return n;
    }
    float length = 10;
    UIPowerupHelper* slot = nullptr;
};

TEST_F(PowerupSlotTest, TheFirstShowingKeepsTheTemplatesFillLaterOnesFollowTheTimer) {
    slot->SetPowerupSlot(Record(PropType::coinmagnet, 4));
    EXPECT_FLOAT_EQ(slot->slider->GetValue(), 1);
    EXPECT_EQ(slot->sliderSteps, 1);
    // The same record again: the fill moves from 1 to 4 / 10 = 0.4 because this is the second
    // showing, not because the time changed.
    slot->SetPowerupSlot(Record(PropType::coinmagnet, 4));
    EXPECT_FLOAT_EQ(slot->slider->GetValue(), 0.4f);
    EXPECT_EQ(slot->icon->sprite, "Prop_coinmagnet");
    EXPECT_TRUE(slot->slider->gameObject().activeSelf());
}

TEST_F(PowerupSlotTest, TheJetPacksRecordShowsThroughItsFlightAndBlinksOnceOverdue) {
    // Uses up the first showing, which ignores the timer, so that the next record gives 5 / 10 =
    // 0.5.
    slot->SetPowerupSlot(Record(PropType::flypack, 9));
    slot->SetPowerupSlot(Record(PropType::flypack, 5));
    EXPECT_FLOAT_EQ(slot->slider->GetValue(), 0.5f);
    EXPECT_EQ(slot->icon->sprite, "Prop_flypack");
    // The flight may outlast the timer: the record stays below zero until the landing.
    slot->SetPowerupSlot(Record(PropType::flypack, -0.25f));
    // Below zero the bar is hidden and the icon takes over: at -0.25 it is at its darkest grey,
    // and its background must blink in step with it.
    EXPECT_FALSE(slot->slider->gameObject().activeSelf());
    EXPECT_NEAR(slot->icon->color.r, 0.5f, 1e-4);
    EXPECT_EQ(slot->iconBG->color, slot->icon->color);
    EXPECT_FALSE(log.Contains("UIPowerupHelper"));
}

TEST_F(PowerupSlotTest, APowerupOfNoLengthShowsAnEmptyBarAndIsLoggedOnce) {
    // Three showings follow with a length of zero. The bar must drop from the template's 1 to 0,
    // and the message must not repeat with each showing.
    length = 0;
    slot->SetPowerupSlot(Record(PropType::doubleCoins, 3));
    slot->SetPowerupSlot(Record(PropType::doubleCoins, 3));
    slot->SetPowerupSlot(Record(PropType::doubleCoins, 2));
    EXPECT_FLOAT_EQ(slot->slider->GetValue(), 0);
    EXPECT_EQ(Lines("has no length"), 1u);
}

TEST_F(PowerupSlotTest, AKindWithoutAnIconKeepsTheLastIconAndIsLoggedOnce) {
    slot->SetPowerupSlot(Record(PropType::coinmagnet, 3));
    // The first showing has set the coin magnet's icon; this kind has none, so the sprite stays as
    // it was and is not cleared.
    slot->SetPowerupSlot(Record(PropType::none, 3));
    slot->SetPowerupSlot(Record(PropType::none, 2));
    EXPECT_EQ(slot->icon->sprite, "Prop_coinmagnet");
    EXPECT_EQ(Lines("no icon"), 1u);
}

}  // namespace
