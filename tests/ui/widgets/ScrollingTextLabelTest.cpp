// The rising label: where it is and how visible at each point of its scroll, the fade over its
// last part, the refusal of a scroll without duration, and the label destroyed when done.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "support/GameWorldFixture.h"
#include "ui/widgets/ScrollingTextLabel.h"

namespace {

// Puts a label with text on a fresh object, starts a scroll and steps time to sample its height,
// alpha and visibility. The text component is hidden until StartScrolling and again when the
// scroll ends, unless the whole object is to be destroyed then. Only one scroll runs at a time.
class ScrollingTextLabelTest : public testsupport::GameWorldTest {
protected:
    ScrollingTextLabel* Make() {
        go = world.CreateObject("Label", nullptr, false, true);
        text = go->AddComponent<engine::Text>();
        // The start alpha is below 1 to show that the fade scales the label's own alpha instead of
        // replacing it.
        text->color = {1, 1, 1, 0.8f};
        return go->AddComponent<ScrollingTextLabel>();
    }
    engine::GameObject* go = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(ScrollingTextLabelTest, ItMovesFromStartToEndAndFadesOverItsLastPart) {
    const struct {
        const char* name;
        float duration, fade;
        int frames;  // at 10 frames a second
        // At 0.7 s, y = -10 + 20 * 0.7 = 4. The fade began at 0.5 s, so 0.2 / 0.5 = two fifths of
        // it is done and alpha is 0.8 * 0.6 = 0.48.
        float y, alpha;
        bool visible;
    } cases[] = {
        {"half way, before the fade", 1, 0.5f, 5, 0, 0.8f, true},
        {"seven tenths: two fifths into the fade", 1, 0.5f, 7, 4, 0.48f, true},
        {"fading the whole way: half way is half faded", 1, 1, 5, 0, 0.4f, true},
        {"done: hidden", 1, 0.5f, 11, 10, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollingTextLabel* s = Make();
        world.Step(0.1);  // enabled: the label hides until a scroll
        EXPECT_FALSE(text->enabled());
        s->StartScrolling("+1", {0, -10, 0}, {0, 10, 0}, c.duration, c.fade, false);
        EXPECT_TRUE(text->enabled());
        EXPECT_EQ(text->text, "+1");
        Frames(c.frames, 0.1);
        if (c.visible) {
            EXPECT_NEAR(go->transform().localPosition().y, c.y, 1e-3);
            // Both end points have z 0, so the -1 is put in by the label.
            EXPECT_FLOAT_EQ(go->transform().localPosition().z, -1);
            EXPECT_NEAR(text->color.a, c.alpha, 1e-3);
        }
        EXPECT_EQ(text->enabled(), c.visible);
        EXPECT_EQ(s->isScrolling(), c.visible);
        engine::Destroy(go);
        world.Step(0.1);
    }
}

TEST_F(ScrollingTextLabelTest, NoDurationIsRefusedOnceAndASecondScrollWaitsForTheFirst) {
    ScrollingTextLabel* s = Make();
    world.Step(0.1);
    s->StartScrolling("+1", {}, {0, 10, 0}, 0, 0, false);
    EXPECT_TRUE(log.Contains("Duration must be > 0"));
    EXPECT_FALSE(s->isScrolling());
    // The refusal leaves the label free to start. A fade of 0 is accepted; only the duration has
    // to be positive.
    s->StartScrolling("+1", {}, {0, 10, 0}, 1, 0, false);
    s->StartScrolling("+2", {}, {0, 10, 0}, 1, 0, false);  // ignored while the first runs
    EXPECT_EQ(text->text, "+1");
}

TEST_F(ScrollingTextLabelTest, DestroyWhenDoneRemovesTheLabelAfterItsScroll) {
    ScrollingTextLabel* s = Make();
    world.Step(0.1);
    s->StartScrolling("+1", {}, {0, 10, 0}, 0.5f, 0.25f, true);
    // The Ref turns null when the object is destroyed, whereas the raw pointer go would dangle. At
    // 0.4 s the 0.5 s scroll still runs; at 0.8 s the object is gone.
    engine::Ref<engine::GameObject> ref(go);
    Frames(4, 0.1);
    EXPECT_NE(ref.Get(), nullptr);
    Frames(4, 0.1);
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
