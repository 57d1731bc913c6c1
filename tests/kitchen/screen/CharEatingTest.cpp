// The seated character's dining rules without a figure: where it looks while a dish is dragged
// and when it opens its mouth, which clip and sound each step of a meal plays, the waits' idles
// drawn from an injected roll, and which screens raise the seats.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "kitchen/screen/CharEating.h"

namespace {

using kitchen::DiningClips;
using kitchen::DiningSounds;

// An offset and the angle expected for it. The y axis grows upwards, so {0, 50} points straight up
// and {-50, 0} to the left, a quarter turn counter-clockwise.
struct AngleCase {
    engine::Vector2 v;
    float degrees;
};

TEST(CharEatingLook, TheAngleRunsCounterClockwiseFromStraightUpRoundTo360) {
    // {30, 30} lies 45 degrees clockwise of straight up, and as the angle grows the other way it
    // comes out as 360 - 45 = 315, not -45. The zero offset has no direction; its angle is fixed
    // at 0.
    for (const AngleCase& c : {AngleCase{{0, 50}, 0}, AngleCase{{-50, 0}, 90},
                               AngleCase{{0, -50}, 180}, AngleCase{{50, 0}, 270},
                               AngleCase{{-30, 30}, 45}, AngleCase{{30, 30}, 315},
                               AngleCase{{0, 0}, 0}})
        EXPECT_NEAR(kitchen::LookAngle(c.v), c.degrees, 0.01f) << c.v.x << "," << c.v.y;
}

// One position of the dragged dish and the look expected for it. overMouth is what the caller
// reports, inMouthArea what the rules make of it; the two differ in FarBelow.
struct LookCase {
    const char* name;
    CharacterType character;
    engine::Vector2 pointer;  // the mouth is at (400, 900)
    bool overMouth;
    int openMouthSize;
    bool inMouthArea;
};

TEST(CharEatingLook, TheMouthOpensForADishNearAndFromBelowOrFarAndStraightAhead) {
    const engine::Vector2 mouth{400, 900};
    // Worked for NearRightHalf: the offset from the mouth is (30, -20), so (900 + 400) / 20000 =
    // 0.065 is near, and its angle of about 236 is on the right half. FarBelow has 160000 / 20000
    // = 8 at 180 degrees, which shuts the mouth and overrides overMouth; Tabbo at the same spot
    // still opens.
    const LookCase cases[] = {
        // Near (squared distance / 20000 at most 0.2): open on the right half (above 180).
        {"NearRightHalf", CharacterType::Wuffel, {430, 880}, true, 1, true},
        {"NearLeftHalf", CharacterType::Kittri, {370, 880}, true, 0, true},
        // Far: shut (and not over the mouth) between 50 and 310 degrees, else open.
        {"FarBelow", CharacterType::Wuffel, {400, 500}, true, 0, false},
        {"FarAbove", CharacterType::Kittri, {405, 1300}, false, 1, false},
        {"FarAboveOverMouth", CharacterType::Kittri, {405, 1300}, true, 1, true},
        // The cat opens by the distance alone.
        {"Tabbo", CharacterType::Tabbo, {400, 500}, true, 2, true},
    };
    for (const LookCase& c : cases) {
        // The last argument is the previous frame's eased distance. At 1 the near cases ease only
        // to about 0.53, above the 0.2 limit, so they pass only if near and far are told apart by
        // the new distance and not by the eased one.
        const kitchen::DiningLook l =
            kitchen::LookAtDish(c.pointer, mouth, c.overMouth, c.character, 1.0f);
        EXPECT_EQ(l.openMouthSize, c.openMouthSize) << c.name;
        EXPECT_EQ(l.inMouthArea, c.inMouthArea) << c.name;
    }
}

// The result is the mean of the previous value and the new distance: (1 + 0.5) / 2 = 0.75, and
// from 0.5 it stays at 0.5.
TEST(CharEatingLook, TheDistanceEasesHalfwayEachFrameAndIsCappedAtOne) {
    const engine::Vector2 mouth{0, 0};
    // (0, 100): 10000 / 20000 = 0.5.
    EXPECT_FLOAT_EQ(kitchen::LookAtDish({0, 100}, mouth, false, CharacterType::Wuffel, 1).foodDis,
                    0.75f);
    EXPECT_FLOAT_EQ(kitchen::LookAtDish({0, 100}, mouth, false, CharacterType::Wuffel, 0.5f).foodDis,
                    0.5f);
    // 810000 / 20000 = 40.5 is cut to 1 before the mean is taken, giving (0 + 1) / 2 = 0.5. A cap
    // applied after the mean would give 1 here.
    EXPECT_FLOAT_EQ(kitchen::LookAtDish({0, 900}, mouth, false, CharacterType::Wuffel, 0).foodDis,
                    0.5f);
}

TEST(CharEatingClips, EveryTasteHasItsSoundAndItsSideOfTheBite) {
    struct Case {
        EatStatusType taste;
        const char* sound;
        const char* clip;
    };
    // Nine tastes share two chewing clips while each has a sound of its own, so a new taste needs
    // both a sound and a side. TasteNormal counts as good.
    for (const Case& c : {
             Case{EatStatusType::TasteNormal, "sfx_dine_eat_normal", DiningClips::kEatingGood},
             Case{EatStatusType::TasteGood, "sfx_dine_eat_good", DiningClips::kEatingGood},
             Case{EatStatusType::TasteVeryGood, "sfx_dine_eat_very_good", DiningClips::kEatingGood},
             Case{EatStatusType::TasteBad, "sfx_dine_eat_bad", DiningClips::kEatingBad},
             Case{EatStatusType::TasteVeryBad, "sfx_dine_eat_very_bad", DiningClips::kEatingBad},
             Case{EatStatusType::TasteSour, "sfx_dine_eat_sour", DiningClips::kEatingBad},
             Case{EatStatusType::TasteHot, "sfx_dine_eat_hot", DiningClips::kEatingBad},
             Case{EatStatusType::TasteChewBad, "sfx_dine_eat_chew_bad", DiningClips::kEatingBad},
             Case{EatStatusType::TasteChewGood, "sfx_dine_eat_chew_good",
                  DiningClips::kEatingGood}}) {
        EXPECT_STREQ(DiningSounds::Taste(c.taste), c.sound) << engine::EnumName(c.taste);
        EXPECT_STREQ(DiningClips::Eating(c.taste), c.clip) << engine::EnumName(c.taste);
    }
    EXPECT_STREQ(DiningClips::Order(OrderStatusType::OrderGood), "Dine_Order");
    EXPECT_STREQ(DiningClips::Order(OrderStatusType::OrderBad), "Dine_Order_Bad");
    EXPECT_STREQ(DiningSounds::Wait(0), "sfx_dine_wait1");
    EXPECT_STREQ(DiningSounds::Wait(2), "sfx_dine_wait3");
    // The index starts at 0 but the sound names at 1. Past the three idles there is no sound, and
    // a caller has to expect null: 4 is the WaitType the controller holds after a greeting.
    EXPECT_EQ(DiningSounds::Wait(3), nullptr);
    EXPECT_EQ(DiningSounds::Wait(4), nullptr);
}

// A figure-less controller with a scripted roll and a record of its sounds.
struct Diner {
    // Both hooks capture this, so a Diner must stay where it was built; a copy's controller would
    // still use the original's script and record.
    explicit Diner(std::deque<int> rolls, CharacterType c = CharacterType::Wuffel) : rolls_(rolls) {
        ctl.roll = [this] {
            // A script that has run out answers 0, so a test lists just the rolls that matter to
            // it.
            if (rolls_.empty()) return 0;
            const int r = rolls_.front();
            rolls_.pop_front();
            return r;
        };
        ctl.playSound = [this](std::string_view s) { sounds.emplace_back(s); };
        // Bound last, so that whatever Bind rolls or plays already goes through the hooks. The
        // null figure leaves the controller to its own clip lengths.
        ctl.Bind(nullptr, c);
    }
    CharEatingCtl ctl;
    std::vector<std::string> sounds;
    std::deque<int> rolls_;
};

TEST(CharEatingSteps, AMealGoesFromTheGreetingThroughTheDishOnItsWayToTheBiteAndBack) {
    Diner d({0});
    EXPECT_EQ(d.ctl.clip(), "Dine_Wait");
    EXPECT_EQ(d.ctl.WaitType, 0);

    d.ctl.PlayerNextStep(OrderStatusType::OrderBad);
    EXPECT_EQ(d.ctl.clip(), "Dine_Order_Bad");
    // DineStep is 0 while greeting or waiting, 1 while the dish is on its way and 2 during the
    // bite.
    EXPECT_EQ(d.ctl.DineStep, 0);
    EXPECT_EQ(d.ctl.WaitType, 4);
    ASSERT_FALSE(d.sounds.empty());
    EXPECT_EQ(d.sounds.back(), "sfx_dine_order_bad");
    // The greeting plays once, then the figure waits.
    d.ctl.Update(0.5f, {0, 0});
    // At 0.5 s the greeting still runs; the next update brings the total to 1.1 s, past its end.
    EXPECT_EQ(d.ctl.clip(), "Dine_Order_Bad");
    d.ctl.Update(0.6f, {0, 0});
    EXPECT_EQ(d.ctl.clip(), "Dine_Wait");

    // The dish is picked up: a dish near the mouth, on its right, opens the mouth.
    d.ctl.inter = {400, 900};
    // This stores the taste and starts the watch on the pointer. The mouth's clip changes only
    // with the updates that follow, measured from inter.
    d.ctl.PlayerNextStep(EatStatusType::TasteVeryGood);
    EXPECT_EQ(d.ctl.DineStep, 1);
    d.ctl.Update(0.016f, {430, 880});
    EXPECT_EQ(d.ctl.clip(), "Dine_WillEat");
    // The offset is (0, -600): 360000 / 20000 = 18 is far and the angle is 180, inside the range
    // that shuts the mouth.
    d.ctl.Update(0.016f, {400, 300});  // carried away below: shut again
    EXPECT_EQ(d.ctl.clip(), "Dine_Wait");
    d.ctl.Update(0.016f, {430, 880});
    EXPECT_EQ(d.ctl.clip(), "Dine_WillEat");

    // The bite takes no taste of its own: its clip and sound come from the one stored when the
    // dish was picked up.
    d.ctl.PlayerEatingEnd();
    EXPECT_EQ(d.ctl.DineStep, 2);
    EXPECT_EQ(d.ctl.clip(), "Dine_Eating");
    EXPECT_EQ(d.sounds.back(), "sfx_dine_eat_very_good");
    // Once the bite's clip has run out, the update itself returns the meal to step 0; no further
    // call is needed.
    d.ctl.Update(1.1f, {0, 0});
    EXPECT_EQ(d.ctl.DineStep, 0);
    EXPECT_EQ(d.ctl.clip(), "Dine_Wait");
}

TEST(CharEatingSteps, ANoneTasteKeepsTheLastAndABadOneChewsWithAFrown) {
    Diner d({0});
    d.ctl.PlayerNextStep(EatStatusType::TasteSour);
    // None means no new taste, so it must not overwrite the stored one, or the bite below would
    // lose its clip and sound.
    d.ctl.PlayerNextStep(EatStatusType::None);
    EXPECT_EQ(d.ctl.EatStatus, EatStatusType::TasteSour);
    d.ctl.PlayerEatingEnd();
    EXPECT_EQ(d.ctl.clip(), "Dine_Eating_Bad");
    EXPECT_EQ(d.sounds.back(), "sfx_dine_eat_sour");
}

TEST(CharEatingSteps, ADropElsewhereGoesBackToAnIdleDrawnFromTheRoll) {
    struct Case {
        int roll;
        const char* clip;
    };
    for (const Case& c : {Case{0, "Dine_Wait"}, Case{1, "Dine_Wait_Look"}, Case{2, "Dine_Wait_Drum"},
                          Case{98, "Dine_Wait_Drum"}}) {
        // The leading 0 is used up before the reset, which then draws the case's roll. Rolls go
        // well past the three idles: 98 gives the same clip as 2, so a roll must be brought into
        // range before it picks one.
        Diner d({0, c.roll});
        d.ctl.PlayerNextStep(EatStatusType::TasteGood);
        // Set by hand because no update runs here to set it; the reset has to clear it along with
        // the step.
        d.ctl.IsInMouthArear = true;
        d.ctl.PlayReset();
        EXPECT_EQ(d.ctl.DineStep, 0) << c.roll;
        EXPECT_FALSE(d.ctl.IsInMouthArear) << c.roll;
        EXPECT_EQ(d.ctl.clip(), c.clip) << c.roll;
    }
}

TEST(CharEatingSteps, AWaitCycleSoundsOnceAndIsFollowedByAnIdleOnlyOnARollAbove70) {
    struct Case {
        int cycleRoll, idleRoll;
        const char* next;
        int waitType;
    };
    // The limit itself does not count: 70 leaves the plain wait with WaitType 4, which has no
    // sound, and the idle roll of 1 has no effect. 71 lets that same roll choose the look.
    for (const Case& c : {Case{70, 1, "Dine_Wait", 4}, Case{71, 1, "Dine_Wait_Look", 1},
                          Case{99, 2, "Dine_Wait_Drum", 2}}) {
        Diner d({0, c.cycleRoll, c.idleRoll});
        d.ctl.Update(0.5f, {0, 0});
        d.ctl.Update(0.5f, {0, 0});
        // Comparing the whole record catches a missing sound as well as one repeated by the second
        // update. The cycle is at 1.0 s of 2 here.
        EXPECT_EQ(d.sounds, std::vector<std::string>{"sfx_dine_wait1"}) << "one sound a cycle";
        d.ctl.Update(1.1f, {0, 0});  // past the wait's length (2 s without a figure)
        EXPECT_EQ(d.ctl.clip(), c.next) << c.cycleRoll;
        EXPECT_EQ(d.ctl.WaitType, c.waitType) << c.cycleRoll;
    }
}

TEST(CharEatingSeats, OnlyAScreenTallerThan18To10RaisesTheSeats) {
    struct Case {
        int w, h;
        bool tall;
    };
    // 1080 x 1.8 = 1944 is the exact limit and is not yet tall, while one pixel more is. A width
    // of 0 has no ratio and must give false.
    for (const Case& c : {Case{1080, 2160, true}, Case{1080, 1920, false}, Case{1080, 1944, false},
                          Case{1080, 1945, true}, Case{0, 1920, false}})
        EXPECT_EQ(CharEatingManager::IsTallScreen(c.w, c.h), c.tall) << c.w << "x" << c.h;
}

}  // namespace
