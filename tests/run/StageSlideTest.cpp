// The menu stage's slide between cities and the figure's walk back: positions, tint and turn
// against time.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "run/stage/StageSlide.h"

namespace {

engine::AnimationCurve Linear() {
    engine::AnimationCurve c;
    c.AddKey({0, 0, 1, 1});
    c.AddKey({1, 1, 1, 1});
    return c;
}

struct Row {
    float stageZ;
    bool moveFigure;
    float figureZ;
    int tint;
    int turn;
    bool finished;
};

void Expect(stage::StageSlide& slide, float dt, const std::vector<Row>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const stage::SlideStep s = slide.Step(dt);
        const Row& r = rows[i];
        EXPECT_NEAR(s.stageZ, r.stageZ, 1e-3f) << "step " << i;
        EXPECT_EQ(s.moveFigure, r.moveFigure) << "step " << i;
        if (r.moveFigure) {
            EXPECT_NEAR(s.figureZ, r.figureZ, 1e-3f) << "step " << i;
        }
        EXPECT_EQ(s.tint, r.tint) << "step " << i;
        EXPECT_EQ(s.turn, r.turn) << "step " << i;
        EXPECT_EQ(s.finished, r.finished) << "step " << i;
    }
}

TEST(StageSlideTest, TheDefaultShapeEasesInAndOut) {
    const engine::AnimationCurve c = stage::DefaultMoveCurve();
    const struct {
        float t, v;
    } cases[] = {{-1, 0}, {0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f},
                 {1, 1},  {2, 1}};
    for (const auto& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.v, 1e-4f) << "t " << k.t;
}

TEST(StageSlideTest, ASlideToAnOpenCityTintsAtHundredRestoresAtThreeHundredAndTurnsPast480) {
    const engine::AnimationCurve line = Linear();
    stage::SlideSettings s;  // 1.5 s slide, 0.5 s walk, turn past 480
    // From the main city (0) to the west (-540); the figure stands 20 behind its place.
    stage::StageSlide slide(s, line, line, 0, -540, -30, -10, true);
    Expect(slide, 0.25f,
           {{-90, false, 0, -1, 0, false},
            {-180, false, 0, 0, 0, false},  // past 100: the tint goes off
            {-270, false, 0, -1, 0, false},
            {-360, false, 0, 1, 0, false},  // past 300: an open city's colours come back
            {-450, false, 0, -1, 0, false},
            {-540, true, -20, -1, 1, false},  // past 480: it turns right and walks
            {-540, true, -10, 1, 0, true}});  // the slide is over, the walk ends on its place
    EXPECT_TRUE(slide.Finished());
    const stage::SlideStep after = slide.Step(0.25f);
    EXPECT_TRUE(after.finished);
    EXPECT_FLOAT_EQ(after.stageZ, -540);
}

TEST(StageSlideTest, ASlideToALockedCityStaysTintedAndTheFigureStays) {
    const engine::AnimationCurve line = Linear();
    stage::SlideSettings s;
    // Back from the relic site (-1620) to Venice (-1080), locked: a positive slide.
    stage::StageSlide slide(s, line, line, -1620, -1080, -10, -10, false);
    Expect(slide, 0.25f,
           {{-1530, false, 0, -1, 0, false},
            {-1440, false, 0, 0, 0, false},
            {-1350, false, 0, -1, 0, false},
            {-1260, false, 0, 0, 0, false},  // a locked city stays tinted
            {-1170, false, 0, -1, 0, false},
            {-1080, false, 0, -1, 0, false},  // no turn, no walk
            {-1080, false, 0, 0, 0, true}});
}

TEST(StageSlideTest, AWalkOutlastingTheSlideGoesOnAfterItAndTurnsLeftForward) {
    const engine::AnimationCurve line = Linear();
    stage::SlideSettings s;
    s.moveCharTime = 1;
    // The figure stands ahead of its place (it walks back, to the left).
    stage::StageSlide slide(s, line, line, -540, 0, 10, -10, true);
    Expect(slide, 0.25f,
           {{-450, false, 0, -1, 0, false},
            {-360, false, 0, 0, 0, false},
            {-270, false, 0, -1, 0, false},
            {-180, false, 0, 1, 0, false},
            {-90, false, 0, -1, 0, false},
            {0, true, 5, -1, -1, false},
            {0, true, 0, 1, 0, false},
            {0, true, -5, 1, 0, false},
            {0, true, -10, 1, 0, true}});
}

TEST(StageSlideTest, AShortRestartedSlideStillEndsInTheCitysColours) {
    // A slide restarted 200 units before an open city turns the tint off but never reaches
    // the 300 that would bring the colours back: its end puts them back.
    const engine::AnimationCurve line = Linear();
    stage::SlideSettings s;
    stage::StageSlide slide(s, line, line, -340, -540, -10, -10, true);
    int lastTint = -1;
    bool off = false;
    for (int i = 0; i < 20 && !slide.Finished(); ++i) {
        const stage::SlideStep st = slide.Step(0.25f);
        if (st.tint == 0) off = true;
        if (st.tint >= 0) lastTint = st.tint;
        EXPECT_EQ(st.turn, 0);  // never past 480
    }
    EXPECT_TRUE(off);
    EXPECT_EQ(lastTint, 1);
    EXPECT_TRUE(slide.Finished());
}

TEST(StageSlideTest, ASlideOrWalkTimeOfZeroOrLessPutsThemThereAtOnce) {
    const engine::AnimationCurve line = Linear();
    for (float t : {0.0f, -1.0f}) {
        stage::SlideSettings s;
        s.moveSceneTime = t;
        s.moveCharTime = t;
        stage::StageSlide slide(s, line, line, 0, -1080, -30, -10, true);
        const stage::SlideStep st = slide.Step(0.016f);
        EXPECT_TRUE(st.finished) << t;
        EXPECT_FLOAT_EQ(st.stageZ, -1080) << t;
        EXPECT_TRUE(st.moveFigure) << t;
        EXPECT_FLOAT_EQ(st.figureZ, -10) << t;
        bool done = false;
        stage::FigureWalk walk(t, line, 0, -10);
        EXPECT_FLOAT_EQ(walk.Step(0.016f, done), -10) << t;
        EXPECT_TRUE(done) << t;
    }
}

TEST(StageSlideTest, ANewCitysLightSwellsToItsPeakAndSettles) {
    const engine::AnimationCurve swell = stage::DefaultSwellCurve();
    const struct {
        float ratio, light;
    } cases[] = {{-1, 1},  {0, 1},     {0.25f, 2}, {0.5f, 3},
                 {0.75f, 2}, {1, 1},   {2, 1},     {std::nanf(""), 1}};
    for (const auto& c : cases) EXPECT_NEAR(stage::LightAt(c.ratio, 3, swell), c.light, 1e-4f) << c.ratio;
    // A curve beyond 0..1 never lights past the peak nor below rest.
    engine::AnimationCurve wild;
    wild.AddKey({0, -2, 0, 0});
    wild.AddKey({1, 5, 0, 0});
    EXPECT_FLOAT_EQ(stage::LightAt(0, 3, wild), 1);
    EXPECT_FLOAT_EQ(stage::LightAt(1, 3, wild), 3);
}

TEST(StageSlideTest, TheWalkBackFollowsItsCurveOntoThePlace) {
    const engine::AnimationCurve line = Linear();
    stage::FigureWalk walk(0.5f, line, 0, -10);
    EXPECT_EQ(walk.Direction(), -1);
    const struct {
        float z;
        bool done;
    } rows[] = {{-2.5f, false}, {-5, false}, {-7.5f, false}, {-10, true}, {-10, true}};
    for (const auto& r : rows) {
        bool done = false;
        EXPECT_NEAR(walk.Step(0.125f, done), r.z, 1e-4f);
        EXPECT_EQ(done, r.done);
    }
}

}  // namespace
