/*
 * Tests the path of a wheel spin: an entry is drawn by weight, turned into goods, and the wheel is
 * turned until it stops on a given angle. The alias table draws an index from shares with a
 * generator handed to it, while the wheel draw takes cards and uses the engine's seeded random
 * source. Both are checked by counting many draws and comparing the frequencies within a
 * tolerance. Input that cannot be drawn from gives -1 from the alias table and an empty optional
 * from the wheel draw. The turn is stepped frame by frame at 60 frames a second.
 */
#include "rewards/wheels/WheelDraws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/Time.h"

namespace {

// The alias draw's frequencies over a seeded source follow the shares; a share of 0 is never
// drawn, and tables that cannot draw give nothing.
TEST(AliasMethodTest, FrequenciesFollowTheShares) {
    struct Case {
        const char* name;
        std::vector<double> shares;
    };
    const Case cases[] = {
        {"three", {0.5, 0.3, 0.2}},
        {"one", {1.0}},
        {"with zeros", {0.0, 0.6, 0.0, 0.4}},
        {"even", {0.25, 0.25, 0.25, 0.25}},
        {"skewed", {0.01, 0.09, 0.9}},
    };
    // With this many draws the standard deviation of a frequency is at most about 0.0011 (for a
    // share of 0.5), so the tolerance of 0.006 is more than five times that and still tells the
    // shares apart.
    constexpr int kDraws = 200000;
    for (const Case& c : cases) {
        std::mt19937 rand(1234);
        AliasMethod alias(c.shares, rand);
        ASSERT_TRUE(alias.CanDraw()) << c.name;
        std::vector<int> counts(c.shares.size(), 0);
        for (int i = 0; i < kDraws; ++i) {
            const int k = alias.next();
            // The bounds are asserted and not just expected, because k is used as an index right
            // after and a -1 would write outside the counts.
            ASSERT_GE(k, 0) << c.name;
            ASSERT_LT(k, static_cast<int>(c.shares.size())) << c.name;
            ++counts[k];
        }
        for (size_t k = 0; k < c.shares.size(); ++k) {
            const double f = static_cast<double>(counts[k]) / kDraws;
            if (c.shares[k] == 0)
                EXPECT_EQ(counts[k], 0) << c.name << " entry " << k;
            else
                EXPECT_NEAR(f, c.shares[k], 0.006) << c.name << " entry " << k;
        }
    }
}

// Worked by hand: the shares times 3 are 1.5, 0.9 and 0.6. Entry 2 keeps 0.6 and fills up from
// entry 0, which drops to 1.1; entry 1 keeps 0.9 and also fills up from entry 0, which ends at
// 1.0. Entry 0 is then drawn with (1 + 0.1 + 0.4) / 3 = 0.5, its share.
TEST(AliasMethodTest, BuildsTheKnownTable) {
    std::mt19937 rand(1);
    AliasMethod alias({0.5, 0.3, 0.2}, rand);
    ASSERT_EQ(alias.length, 3);
    EXPECT_NEAR(alias.probability[2], 0.6, 1e-9);
    EXPECT_EQ(alias.alias[2], 0);
    EXPECT_NEAR(alias.probability[1], 0.9, 1e-9);
    EXPECT_EQ(alias.alias[1], 0);
    EXPECT_DOUBLE_EQ(alias.probability[0], 1.0);
}

TEST(AliasMethodTest, TablesThatCannotDrawGiveNothing) {
    const std::vector<std::vector<double>> cases = {{}, {0.0}, {0.0, 0.0, 0.0}, {-1.0, 0.0},
                                                    {NAN, 0.5}};
    for (const auto& shares : cases) {
        std::mt19937 rand(7);
        AliasMethod alias(shares, rand);
        EXPECT_FALSE(alias.CanDraw()) << shares.size();
        EXPECT_EQ(alias.next(), -1) << shares.size();
    }
}

Card Entry(CardType type, int weight, int count) {
    Card c;
    c.type = type;
    c.percentNum = weight;
    c.rewardNum = count;
    return c;
}

TEST(DrawWheelEntryTest, FrequenciesFollowTheWeights) {
    struct Case {
        const char* name;
        std::vector<int> weights;
    };
    const Case cases[] = {
        {"5 0 5", {5, 0, 5}},
        {"one", {3}},
        {"uneven", {30, 20, 10, 40}},
        {"negative counts as 0", {-4, 10}},
    };
    constexpr int kDraws = 100000;
    for (const Case& c : cases) {
        engine::Random::SetSeed(99);
        std::vector<Card> entries;
        int total = 0;
        for (int w : c.weights) {
            entries.push_back(Entry(CardType::Coin, w, 100));
            // Clamped the same way as the draw is expected to do it: weights -4 and 10 make a
            // total of 10, so the expected frequencies are 0 and 1.
            total += std::max(0, w);
        }
        std::vector<int> counts(entries.size(), 0);
        for (int i = 0; i < kDraws; ++i) {
            // No first spin is pending, so there is nothing to report back and the flag pointer
            // may be null.
            auto k = DrawWheelEntry(entries, false, nullptr, "test");
            ASSERT_TRUE(k.has_value()) << c.name;
            ++counts[*k];
        }
        for (size_t k = 0; k < entries.size(); ++k) {
            const double expected = static_cast<double>(std::max(0, c.weights[k])) / total;
            EXPECT_NEAR(static_cast<double>(counts[k]) / kDraws, expected, 0.008)
                << c.name << " entry " << k;
        }
    }
}

TEST(DrawWheelEntryTest, FirstSpinAndEmptyTables) {
    // Only the gem entry with the count 10, at index 3, is the first-spin prize. The other gem
    // entry, at index 1, gives 3 and must not be taken for it.
    const std::vector<Card> withGem = {Entry(CardType::Coin, 30, 200), Entry(CardType::Gem, 10, 3),
                                       Entry(CardType::Coin, 8, 1000), Entry(CardType::Gem, 3, 10),
                                       Entry(CardType::Coin, 1, 5000)};
    struct Case {
        const char* name;
        std::vector<Card> entries;
        bool pending;
        std::optional<int> fixed;  // the entry every draw gives, when fixed
        bool taken;
        bool nothing;
    };
    const Case cases[] = {
        {"first spin takes the gem 10", withGem, true, 3, true, false},
        {"later spins draw by weight", withGem, false, std::nullopt, false, false},
        {"no gem 10: by weight, key untouched",
         {Entry(CardType::Coin, 1, 10), Entry(CardType::Gem, 1, 3)}, true, std::nullopt, false,
         false},
        {"empty", {}, true, std::nullopt, false, true},
        {"all zero", {Entry(CardType::Coin, 0, 10), Entry(CardType::Coin, 0, 3)}, false,
         std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        engine::Random::SetSeed(5);
        // Declared outside the loop and never reset, so it ends up true if any of the 50 draws set
        // it. Since pending stays true for all of them, each draw has to give the fixed entry, not
        // just the first.
        bool taken = false;
        for (int i = 0; i < 50; ++i) {
            auto k = DrawWheelEntry(c.entries, c.pending, &taken, "test");
            EXPECT_EQ(!k.has_value(), c.nothing) << c.name;
            if (c.fixed) {
                EXPECT_EQ(k, c.fixed) << c.name;
            }
        }
        EXPECT_EQ(taken, c.taken) << c.name;
    }
}

TEST(WheelPrizeGoodsTest, EachTypeBecomesItsGood) {
    struct Case {
        Card card;
        GoodsType type;
        GoodsId id;
    };
    Card ingredient = Entry(CardType::Ingredient, 1, 3);
    ingredient.ingredientType = IngredientType::Meat;
    Card symbol = Entry(CardType::CharSymbol, 1, 2);
    symbol.characterSymbolType = SymbolType::T_tabbu;
    const Case cases[] = {
        {Entry(CardType::Gem, 1, 10), GoodsType::Money, GoodsId::Gem},
        {Entry(CardType::Coin, 1, 500), GoodsType::Money, GoodsId::Coin},
        {ingredient, GoodsType::Ingredient, GoodsId::Meat},
        {symbol, GoodsType::Symbol, GoodsId::T_tabbu},
        {Entry(CardType::CardBag, 1, 1), GoodsType::None, GoodsId::FirstNone},
    };
    for (const Case& c : cases) {
        const GoodsData g = WheelPrizeGoods(c.card);
        EXPECT_EQ(g.goodsType, c.type);
        EXPECT_EQ(g.goodsId, c.id);
        EXPECT_EQ(g.goodsNum, c.card.rewardNum);
    }
}

// The turn ends exactly on the segment: the end angle is -720 - (|v| mod 360), the wheel
// ramps up, eases out after more than 3 s and stops within half a degree.
TEST(WheelTurnTest, StopsOnTheSegmentAfterTheMinimumTime) {
    // 400 lies beyond a full turn and is reduced to 40, which gives an end angle of -760; 315
    // gives -1035. The 720 adds two whole turns before the segment.
    const float targets[] = {0.0f, 45.0f, 135.0f, 315.0f, 400.0f};
    for (float target : targets) {
        WheelTurn turn;
        turn.Begin(target);
        EXPECT_FLOAT_EQ(turn.endAngle, -720.0f - std::fmod(std::fabs(target), 360.0f));
        float t = 0;
        bool stopped = false;
        bool sawEnd = false;
        // The limit of 1200 frames, 20 s of turning, keeps a wheel that never stops from hanging
        // the test; the assertion after the loop then fails instead.
        for (int frame = 0; frame < 60 * 20 && !stopped; ++frame) {
            stopped = turn.Step(1.0f / 60);
            t += 1.0f / 60;
            if (turn.state == WheelTurn::State::End) {
                sawEnd = true;
                EXPECT_GT(turn.clock, 3.0f);
            }
        }
        ASSERT_TRUE(stopped) << target;
        EXPECT_TRUE(sawEnd);
        EXPECT_GT(t, 3.0f);
        EXPECT_EQ(turn.state, WheelTurn::State::None);
        EXPECT_NEAR(turn.rotation, turn.endAngle, 0.5f) << target;
        // Step returns true only on the frame that stops the wheel. Code reacting to it would
        // otherwise handle the same spin again on every later frame.
        EXPECT_FALSE(turn.Step(1.0f / 60)) << "a stopped wheel reports no second stop";
    }
}

TEST(WheelTurnTest, ClockwiseAngleLiesInMinus360ToZero) {
    const float rotations[] = {0.0f, -10.0f, -370.0f, 90.0f, -1234.5f};
    for (float r : rotations) {
        WheelTurn turn;
        turn.rotation = r;
        const float a = turn.GetCurClockwiseAngle();
        EXPECT_LE(a, 0.0f) << r;
        EXPECT_GT(a, -360.0f) << r;
        // The angle may differ from the rotation only by whole turns: -370 becomes -10, 90 becomes
        // -270 and -1234.5 becomes -154.5. An exact 0 stays 0, since -360 is outside the range.
        EXPECT_NEAR(std::fmod(a - r, 360.0f), 0.0f, 1e-3) << r;
    }
}

}  // namespace
