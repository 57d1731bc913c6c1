// Colour states of buttons and toggles, the hole image's stencil and the carousel's snapping
// helper.
#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ToolkitExtensions.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

// The colours all differ, so a comparison tells which state was applied. kStart belongs to no
// state and shows that nothing was recoloured.
constexpr Color kNormal{1, 1, 1, 1}, kPress{0.5f, 0.5f, 0.5f, 1}, kOn{0, 1, 0, 1},
    kOff{1, 0, 0, 1}, kStart{0.2f, 0.2f, 0.2f, 1};

class UiToolkitExtensionsTest : public testsupport::WorldTest {
protected:
    void SetUp() override { RegisterEngineComponents(); }
    GameObject* Ui(const char* name) {
        auto* go = world.CreateObject(name, nullptr, false, true);
        return go;
    }
};

TEST_F(UiToolkitExtensionsTest, ButtonColourStatesFollowPressAndInteractableOnlyWhenUsed) {
    // The second case still expects the press colour: being not interactable does not stop the
    // press and release colours, it only decides between kOn and kOff in
    // updateBtnInteractiveState.
    const struct {
        const char* name;
        bool useStateTxt, withButton, interactable;
        Color pressed, released, afterUpdate;
    } cases[] = {
        {"in use", true, true, true, kPress, kNormal, kOn},
        {"in use, not interactable", true, true, false, kPress, kNormal, kOff},
        {"not in use: nothing recoloured", false, true, true, kStart, kStart, kStart},
        {"no button: nothing recoloured", true, false, true, kStart, kStart, kStart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = Ui(c.name);
        // The object has a Button in every case; withButton only decides whether ButtonEx is told
        // of it. The last case thus shows that ButtonEx does not look for one by itself.
        auto* button = go->AddComponent<Button>();
        button->interactable = c.interactable;
        auto* text = Ui("Text")->AddComponent<Text>();
        auto* image = Ui("Image")->AddComponent<Image>();
        text->color = image->color = kStart;
        auto* ex = go->AddComponent<ButtonEx>();
        // One flag covers texts and images alike: with it false neither is recoloured.
        ex->useStateTxt = c.useStateTxt;
        if (c.withButton) ex->btn = button;
        ex->stateTxts.push_back({text, kNormal, kPress});
        ex->stateImgs.push_back({image, kNormal, kPress});
        ex->stateTxts.push_back({nullptr, kNormal, kPress});  // a missing text is skipped
        PointerEventData e;
        ex->OnPointerDown(e);
        EXPECT_EQ(text->color, c.pressed);
        EXPECT_EQ(image->color, c.pressed);
        ex->OnPointerUp(e);
        EXPECT_EQ(text->color, c.released);
        EXPECT_EQ(image->color, c.released);
        // Added only now, so the checks on press and release above rest on the state colours
        // alone.
        ex->interactableTxts.push_back({text, kOn, kOff});
        ex->interactableImgs.push_back({image, kOn, kOff});
        ex->updateBtnInteractiveState();
        EXPECT_EQ(text->color, c.afterUpdate);
        EXPECT_EQ(image->color, c.afterUpdate);
    }
}

TEST_F(UiToolkitExtensionsTest, ToggleStatesFollowTheToggleAndAreSubscribedOnce) {
    GameObject* go = Ui("Toggle");
    auto* toggle = go->AddComponent<Toggle>();
    toggle->SetIsOn(false);
    GameObject* mark = Ui("Mark");
    auto* text = Ui("Text")->AddComponent<Text>();
    auto* ex = go->AddComponent<ToggleEx>();  // Awake ran without a toggle: no subscription
    ex->toggle = toggle;
    ex->useStateObj = ex->useStateTxt = true;
    ex->stateObjs = {{mark}};
    ex->stateTxts = {{text, kOn, kOff}};
    ex->Awake();
    ex->Awake();  // a second subscription replaces the first
    int calls = 0;
    toggle->onValueChanged.AddListener([&](bool) { ++calls; });
    // Start applies the toggle's present state without waiting for a change, which is why the mark
    // is already hidden and the text has its off colour before the first step.
    ex->Start();
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(text->color, kOff);
    const struct {
        bool on;
        bool shown;
        Color color;
    } steps[] = {{true, true, kOn}, {false, false, kOff}, {true, true, kOn}};
    // The toggle is off at this point, so each step is a real change and the test's own listener
    // is called three times.
    for (const auto& s : steps) {
        toggle->SetIsOn(s.on);
        EXPECT_EQ(mark->activeSelf(), s.shown);
        EXPECT_EQ(text->color, s.color);
    }
    EXPECT_EQ(calls, 3);
    // A toggle made without entries gets one empty entry of each.
    auto* bare = Ui("Bare")->AddComponent<ToggleEx>();
    EXPECT_EQ(bare->stateObjs.size(), 1u);
    EXPECT_EQ(bare->stateTxts.size(), 1u);
}

TEST_F(UiToolkitExtensionsTest, AHoleImageIsStencilledOnlyInsideAMaskOfAnotherObject) {
    // ref has one bit for each enclosing mask: (1 << 3) - 1 = 7 at depth 3. A mask on the image's
    // own object means no stencil material, even at depth 2, and ref is then not compared.
    const struct {
        int depth;
        bool ownMask;
        bool stencilled;
        int ref;
    } cases[] = {{0, false, false, 0}, {1, false, true, 1}, {3, false, true, 7}, {2, true, false, 0}};
    for (const auto& c : cases) {
        auto m = HoleImage::ModifiedMaterial(c.depth, c.ownMask);
        ASSERT_EQ(m.has_value(), c.stencilled) << c.depth;
        if (!m) continue;
        EXPECT_EQ(m->stencilRef, c.ref);
        EXPECT_EQ(m->readMask, c.ref);
        // The image draws where the stencil differs from ref and writes nothing back, so the bits
        // the masks have set still hold for items drawn after it.
        EXPECT_EQ(m->writeMask, 0);
        EXPECT_TRUE(m->passWhereNotEqual);
        EXPECT_TRUE(m->keepStencil);
        EXPECT_EQ(m->colorWriteMask, 15);
    }
}

TEST_F(UiToolkitExtensionsTest, CenterOnChildNeverCentresAndKeepsTheSelection) {
    auto* centre = Ui("List")->AddComponent<CenterOnChild>();
    GameObject* child = Ui("Child");
    EXPECT_FALSE(centre->CenterOnClosestChildAtPosition({10, 10}));
    // The selection is reported as the centred object at once, while mCenteredObject stays null
    // until OnStringFinished copies it over.
    centre->mSelectedObject = child;
    EXPECT_EQ(centre->centeredObject(), child);
    EXPECT_EQ(centre->mCenteredObject.Get(), nullptr);
    centre->OnStringFinished();
    EXPECT_EQ(centre->mCenteredObject.Get(), child);
    centre->characterWasClicked = true;
    centre->CharacterFocusedFromClick();
    EXPECT_FALSE(centre->characterWasClicked);
    // Clearing has to drop the selection as well, or centeredObject() would go on returning the
    // child.
    centre->ClearCenterObject();
    EXPECT_EQ(centre->centeredObject(), nullptr);
}

}  // namespace
}  // namespace engine
