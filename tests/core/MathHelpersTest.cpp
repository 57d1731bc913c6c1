// pMath, MathXX, Utility, IntMask and QuaternionUtils.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "CoreWorldFixture.h"
#include "core/IntMask.h"
#include "core/MathXX.h"
#include "core/QuaternionUtils.h"
#include "core/Utility.h"
#include "core/pMath.h"
#include "engine/Time.h"
#include "support/CaseName.h"

namespace {

// The Bell samples fit a triangle that climbs from 0 to 1 at 0.5 and falls back to 0 at 1. The
// value at 0.25 tells it from other humps: a parabola would give 0.75 there and a half sine about
// 0.71.
TEST(PMathTest, BellSquareAndTheClampedRangeMapping) {
    EXPECT_FLOAT_EQ(pMath::Bell(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(pMath::Bell(0), 0);
    EXPECT_FLOAT_EQ(pMath::Bell(0.5f), 1);
    EXPECT_FLOAT_EQ(pMath::Bell(1), 0);
    // The place within the unit period decides, not the whole part: 1.7 and 1.2 share the whole
    // part 1 but differ in the result. Counted up from the floor, -0.2 sits at 0.8 of its period,
    // so it lands in the upper half like 1.7.
    EXPECT_EQ(pMath::Square(1.7f), 1);
    EXPECT_EQ(pMath::Square(1.2f), 0);
    EXPECT_EQ(pMath::Square(-0.2f), 1);
    // The first two arguments are the input range, the third is the value and the last two are the
    // output range, so 5 of 0..10 becomes 50 of 0..100. Inputs of 20 and -3 stop at the ends
    // instead of extrapolating to 200 and -30.
    EXPECT_FLOAT_EQ(pMath::Lerp(0, 10, 5, 0, 100), 50);
    EXPECT_FLOAT_EQ(pMath::Lerp(0, 10, 20, 0, 100), 100);
    EXPECT_FLOAT_EQ(pMath::Lerp(0, 10, -3, 0, 100), 0);
    // An empty range neither divides by zero nor gives a non-number.
    EXPECT_FLOAT_EQ(pMath::Lerp(2, 2, 1, 0, 100), 0);
    // With both bounds at 2, a value that has reached the bound gives the high end, while the 1
    // above, which lies below it, gives the low end.
    EXPECT_FLOAT_EQ(pMath::Lerp(2, 2, 2, 0, 100), 100);
}

struct DigitsCase {
    int number;
    int digits;
};
class NumberOfDigitsTest : public ::testing::TestWithParam<DigitsCase> {};
TEST_P(NumberOfDigitsTest, CountsDecimalDigitsWithoutTheSign) {
    EXPECT_EQ(Utility::NumberOfDigits(GetParam().number), GetParam().digits) << GetParam().number;
}
// Zero must count as one digit, which a loop that divides until nothing is left would miss.
// INT_MIN has no positive counterpart in int, so its row fails if the sign is dropped by plain
// negation.
INSTANTIATE_TEST_SUITE_P(Numbers, NumberOfDigitsTest,
                         ::testing::Values(DigitsCase{0, 1}, DigitsCase{9, 1}, DigitsCase{10, 2},
                                           DigitsCase{-120, 3}, DigitsCase{INT_MAX, 10},
                                           DigitsCase{INT_MIN, 10}),
                         [](const auto& p) { return testsupport::CaseName(p.param.number); });

struct VersionCase {
    const char* left;
    const char* right;
    // The difference of the first parts that differ, not just its sign.
    int result;
};
class CompareVersionsTest : public ::testing::TestWithParam<VersionCase> {};
TEST_P(CompareVersionsTest, ComparesPartByPart) {
    const VersionCase& c = GetParam();
    EXPECT_EQ(Utility::CompareVersions(c.left, c.right), c.result) << c.left << " " << c.right;
}
// Parts compare as numbers, so 1.10 beats 1.9 by 10 - 9 = 1, where a text comparison would order
// them the other way. A part that one side lacks counts as 0: "1.2" against "1.2.4" gives 0 - 4 =
// -4. The first difference settles it: "3" against "1.9" gives 3 - 1 = 2 and the 9 has no say.
INSTANTIATE_TEST_SUITE_P(
    Versions, CompareVersionsTest,
    ::testing::Values(VersionCase{"1.2.3", "1.2.3", 0}, VersionCase{"1.10", "1.9", 1},
                      VersionCase{"1.2", "1.2.0", 0}, VersionCase{"1.2", "1.2.4", -4},
                      VersionCase{"3", "1.9", 2}, VersionCase{"1.a", "1.0", 0}),
    [](const auto& p) { return testsupport::CaseName(p.param.left, "vs", p.param.right); });

class UtilityTreeTest : public coretest::CoreWorldTest {};

TEST_F(UtilityTreeTest, ANonNumericVersionPartIsLoggedAndCountsAsZero) {
    EXPECT_EQ(Utility::CompareVersions("2.x", "2"), 0);
    EXPECT_TRUE(log.Contains("'x' is not a number"));
}

TEST_F(UtilityTreeTest, SetLayerRecursivelyReachesEveryDescendant) {
    engine::GameObject* root = world.CreateObject("Root");
    engine::GameObject* child = world.CreateObject("Child", &root->transform());
    engine::GameObject* grandchild = world.CreateObject("Grandchild", &child->transform());
    // An inactive object must get the layer too, so the walk may not skip objects that are
    // switched off.
    grandchild->SetActive(false);
    Utility::SetLayerRecursively(&root->transform(), 9);
    // A null transform has to be accepted without a crash.
    Utility::SetLayerRecursively(nullptr, 9);
    EXPECT_EQ(root->layer(), 9);
    EXPECT_EQ(child->layer(), 9);
    EXPECT_EQ(grandchild->layer(), 9);
}

TEST(MathXXTest, SignsAndRounding) {
    // CeilBig rounds away from zero, so -2.1 becomes -3, whereas CeilToInt in the table below
    // takes -2.9 up to -2.
    EXPECT_EQ(MathXX::CeilBig(2.1f), 3);
    EXPECT_EQ(MathXX::CeilBig(-2.1f), -3);
    EXPECT_EQ(MathXX::CeilBig(0.0f), 0);
    // Zero counts as negative for GetSymbol but gets "+" from GetSymbolString below, so one can't
    // stand in for the other at zero.
    EXPECT_EQ(MathXX::GetSymbol(0.0f), -1);
    EXPECT_EQ(MathXX::GetSymbol(0.5f), 1);
    EXPECT_EQ(MathXX::GetSymbol(0), -1);
    EXPECT_EQ(MathXX::GetSymbol(1), 1);
    EXPECT_EQ(MathXX::GetSymbol(int64_t{0}), -1);
    EXPECT_EQ(MathXX::GetSymbolString(-1), "-");
    EXPECT_EQ(MathXX::GetSymbolString(0), "+");
    // Halves go to the even neighbour: 2.5 drops to 2 and 3.5 rises to 4.
    EXPECT_EQ(MathXX::RoundToInt(2.5f), 2);
    EXPECT_EQ(MathXX::RoundToInt(3.5f), 4);
    // The true result, 2147483648, is one more than int can hold, so it saturates.
    EXPECT_EQ(MathXX::Abs(INT_MIN), INT_MAX);
    EXPECT_EQ(MathXX::Clamp(int64_t{-5}, int64_t{0}, int64_t{3}), 0);
    EXPECT_FLOAT_EQ(MathXX::Clamp01(1.5f), 1);
}

TEST(MathXXTest, TheUsualOperationsAndTheirEdges) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rows cover inputs where a plain cast from float to int is undefined in C++: 1e10 and
    // infinity must saturate at INT_MAX, -1e10 at INT_MIN, and not-a-number must give 0.
    const struct {
        const char* name;
        int got;
        int expected;
    } ints[] = {
        {"ceil of a fraction", MathXX::CeilToInt(2.1f), 3},
        {"ceil of a negative fraction", MathXX::CeilToInt(-2.9f), -2},
        {"ceil of a whole", MathXX::CeilToInt(4.0f), 4},
        {"floor of a fraction", MathXX::FloorToInt(2.9f), 2},
        {"floor of a negative fraction", MathXX::FloorToInt(-2.1f), -3},
        {"round of a negative half", MathXX::RoundToInt(-2.5f), -2},
        {"ceil beyond the range", MathXX::CeilToInt(1e10f), INT_MAX},
        {"floor below the range", MathXX::FloorToInt(-1e10f), INT_MIN},
        {"round of infinity", MathXX::RoundToInt(std::numeric_limits<float>::infinity()), INT_MAX},
        {"ceil of not a number", MathXX::CeilToInt(nan), 0},
        {"ceil-big of not a number", MathXX::CeilBig(nan), 0},
        {"int clamp below", MathXX::Clamp(-4, 0, 9), 0},
        {"int clamp above", MathXX::Clamp(12, 0, 9), 9},
        {"int clamp within", MathXX::Clamp(5, 0, 9), 5},
        {"int abs", MathXX::Abs(-7), 7},
        {"symbol of a positive int64", MathXX::GetSymbol(int64_t{5}), 1},
        {"symbol of a negative int64", MathXX::GetSymbol(int64_t{-5}), -1},
        {"symbol of a negative int", MathXX::GetSymbol(-3), -1},
    };
    // EXPECT keeps the loop running after a mismatch, and the row's name tells which case failed.
    for (const auto& c : ints)
        EXPECT_EQ(c.got, c.expected) << c.name;
    const struct {
        const char* name;
        float got;
        float expected;
    } floats[] = {
        {"float clamp below", MathXX::Clamp(-0.5f, 0.0f, 2.0f), 0.0f},
        {"float clamp above", MathXX::Clamp(2.5f, 0.0f, 2.0f), 2.0f},
        {"float clamp within", MathXX::Clamp(1.25f, 0.0f, 2.0f), 1.25f},
        {"clamp01 below", MathXX::Clamp01(-3.0f), 0.0f},
        {"power", MathXX::Pow(2.0f, 10.0f), 1024.0f},
        {"root as a power", MathXX::Pow(9.0f, 0.5f), 3.0f},
        {"float abs", MathXX::Abs(-2.5f), 2.5f},
        {"sine of 30 degrees", MathXX::Sin(30), 0.5f},
        {"cosine of 60 degrees", MathXX::Cos(60), 0.5f},
    };
    for (const auto& c : floats)
        EXPECT_NEAR(c.got, c.expected, 1e-6) << c.name;
    // Nine billion does not fit in 32 bits, so these checks fail if a 64-bit argument is narrowed
    // to int on the way.
    EXPECT_EQ(MathXX::Abs(int64_t{-9000000000}), int64_t{9000000000});
    EXPECT_EQ(MathXX::Abs(std::numeric_limits<int64_t>::min()),
              std::numeric_limits<int64_t>::max());
    EXPECT_EQ(MathXX::Clamp(int64_t{9000000000}, int64_t{0}, int64_t{5000000000}),
              int64_t{5000000000});
    EXPECT_EQ(MathXX::GetSymbolString(-9000000000), "-");
    EXPECT_EQ(MathXX::GetSymbolString(9000000000), "+");
}

TEST(MathXXTest, AnglesInDegrees) {
    EXPECT_NEAR(MathXX::Sin(90), 1, 1e-6);
    EXPECT_NEAR(MathXX::Cos(180), -1, 1e-6);
    // From 350 to 10 the short way is +20, so a step of 5 gives 355.
    EXPECT_FLOAT_EQ(MathXX::MoveTowardsAngle(350, 10, 5), 355);  // the short way, across 0
    // The step of 30 is larger than the 20 that remain, so the result is the target itself, 10,
    // and not 370 or 20.
    EXPECT_FLOAT_EQ(MathXX::MoveTowardsAngle(350, 10, 30), 10);
    EXPECT_FLOAT_EQ(MathXX::MoveTowardsAngle(10, 350, 5), 5);
    // The gaps in x and z are 3 and 4, which gives 5. Counting the gap of 12 in y would give 13.
    EXPECT_FLOAT_EQ(MathXX::DisWithNoY({0, 5, 0}, {3, -7, 4}), 5);
}

TEST(MathXXTest, CoinFlipsGiveBothSides) {
    // A fixed seed makes the 100 flips repeatable, so the checks on both sides can't fail by
    // chance from run to run.
    engine::Random::SetSeed(3);
    int minus = 0, plus = 0, yes = 0;
    for (int i = 0; i < 100; ++i) {
        int s = MathXX::RandomSymbol();
        ASSERT_TRUE(s == -1 || s == 1);
        (s < 0 ? minus : plus)++;
        // A true adds 1, so a total strictly between 0 and 100 proves that both answers came up.
        yes += MathXX::RandomBool();
    }
    EXPECT_GT(minus, 0);
    EXPECT_GT(plus, 0);
    EXPECT_GT(yes, 0);
    EXPECT_LT(yes, 100);
}

TEST(IntMaskTest, BitsAreReadAndWrittenModulo32) {
    IntMask m;
    // Indexing yields something that writes back into the mask: setting bit 3 makes the whole
    // value 1 << 3 = 8.
    m[3] = true;
    EXPECT_EQ(static_cast<int>(m), 8);
    // 35 modulo 32 is 3, the bit just set.
    EXPECT_TRUE(m[35]);
    // Bit 31 is the sign bit, so the int turns negative. Once bit 3 is cleared it stands alone,
    // which is INT_MIN.
    m[31] = true;
    EXPECT_LT(static_cast<int>(m), 0);
    m[3] = false;
    EXPECT_EQ(static_cast<int>(m), INT_MIN);
    IntMask from = 5;
    EXPECT_TRUE(from[0]);
    EXPECT_FALSE(from[1]);
    EXPECT_TRUE(from[2]);
}

TEST(QuaternionUtilsTest, ExponentialUndoesLogarithmOfAUnitRotation) {
    using QuaternionUtilities::QuaternionUtils;
    engine::Quaternion q = engine::Quaternion::Euler({30, 60, 10});
    engine::Quaternion back = QuaternionUtils::Exponential(QuaternionUtils::Logarithm(q));
    // The components are compared directly, so the round trip must also keep the sign: -q would be
    // the same rotation but would fail here.
    EXPECT_NEAR(back.x, q.x, 1e-5);
    EXPECT_NEAR(back.y, q.y, 1e-5);
    EXPECT_NEAR(back.z, q.z, 1e-5);
    EXPECT_NEAR(back.w, q.w, 1e-5);
    // A zero rotation has no axis to divide out, so the result must be plain zeros rather than
    // not-a-number.
    EXPECT_EQ(QuaternionUtils::Logarithm(engine::Quaternion::Identity()),
              (engine::Quaternion{0, 0, 0, 0}));
}

// Normalized divides by the squared length, so a w of 2 becomes 2 / 4 = 0.5, where the plain
// length would give 1.
TEST(QuaternionUtilsTest, SignsNormalisingAndTheSquadPoint) {
    using QuaternionUtilities::QuaternionUtils;
    engine::Quaternion q{1, 2, 3, 4};
    EXPECT_EQ(QuaternionUtils::Conjugate(q), (engine::Quaternion{-1, -2, -3, 4}));
    EXPECT_EQ(QuaternionUtils::Negative(q), (engine::Quaternion{-1, -2, -3, -4}));
    // By the squared length, deliberately.
    EXPECT_EQ(QuaternionUtils::Normalized({0, 0, 0, 2}), (engine::Quaternion{0, 0, 0, 0.5f}));
    // The squared length is 0 here, so the input must come back without a division.
    EXPECT_EQ(QuaternionUtils::Normalized({0, 0, 0, 0}), (engine::Quaternion{0, 0, 0, 0}));
    engine::Quaternion r = engine::Quaternion::Euler({0, 40, 0});
    // With equal neighbours nothing bends the curve, so the intermediate point is the middle
    // rotation itself.
    engine::Quaternion s = QuaternionUtils::GetSquadIntermediate(r, r, r);
    EXPECT_NEAR(s.y, r.y, 1e-5);
    EXPECT_NEAR(s.w, r.w, 1e-5);
}

}  // namespace
