// The menu slider (a button group that folds into a point and back, its state kept in the
// profile) and the second page manager (three page lists, hide rules, back key).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definitions/DefinitionsFixture.h"
#include "engine/Input.h"
#include "engine/ui/Graphic.h"
#include "native/NativeLayer.h"
#include "native/ScriptedNativeLayer.h"
#include "native/SorvoSdk.h"
#include "profile/PlayerInfo.h"
#include "ui/framework/UIManager.h"
#include "ui/menu/MenuSlider.h"

namespace {

// Builds a slider by hand and lets it wake with its references in place. The tests then drive it
// through Show for whole moves, or through TweenIn and TweenOut for single steps.
class MenuSliderTest : public deftest::DefinitionsTest {
protected:
    // A group of two items at (100, 0) and (0, -80), an arrow, a mask and a hint.
    MenuSlider* MakeSlider(bool storedShow) {
        // The profile is written before the slider exists, because the slider takes its first look
        // from the stored state.
        PlayerInfo::Instance().menuSliderShow(storedShow);
        engine::GameObject* g = world.CreateObject("Group");
        a = world.CreateObject("A");
        b = world.CreateObject("B");
        arrow = world.CreateObject("Arrow");
        tip = world.CreateObject("Tip");
        engine::GameObject* m = world.CreateObject("Mask");
        for (engine::GameObject* o : {a, b, arrow, tip, m}) o->transform().SetParent(&g->transform());
        // The positions are set after the parenting, so they are offsets from the group, which is
        // the point the items fold into.
        a->transform().SetLocalPosition({100, 0, 0});
        b->transform().SetLocalPosition({0, -80, 0});
        mask = m->AddComponent<engine::Image>();
        g->SetActive(false);  // the references are set before the slider wakes, as in a template
        auto* s = g->AddComponent<MenuSlider>();
        s->tweens = {engine::Ref<engine::Transform>(&a->transform()),
                     engine::Ref<engine::Transform>(&b->transform())};
        s->menuArrow = engine::Ref<engine::Transform>(&arrow->transform());
        s->_menuMask = engine::Ref<engine::Image>(mask);
        s->menuTip = engine::Ref<engine::GameObject>(tip);
        g->SetActive(true);
        // One frame lets the slider apply the stored state before a test looks at it.
        Frames(1);
        return s;
    }
    // Brings a negative angle into the positive range, so a half turn read as -180 compares equal
    // to 180.
    float ArrowZ() const {
        float z = arrow->transform().eulerAngles().z;
        return z < 0 ? z + 360 : z;
    }
    // Null until MakeSlider has run; the tests must call it before they read these or ArrowZ.
    engine::GameObject *a = nullptr, *b = nullptr, *arrow = nullptr, *tip = nullptr;
    engine::Image* mask = nullptr;
};

struct StoredCase {
    const char* name;
    bool stored;
    engine::Vector3 aAt;
    float arrowZ;
    bool tipShown;
};
class MenuSliderStoredTest : public MenuSliderTest,
                             public ::testing::WithParamInterface<StoredCase> {};

// One frame is far too short for the two-second move, so reaching the end positions proves that
// the stored state is set without animation. The disabled mask confirms that no move is under way.
TEST_P(MenuSliderStoredTest, TheStoredStateShowsAtOnceAtTheFirstFrame) {
    const StoredCase& c = GetParam();
    MakeSlider(c.stored);
    EXPECT_EQ(a->transform().localPosition(), c.aAt);
    EXPECT_NEAR(ArrowZ(), c.arrowZ, 0.01f);
    EXPECT_EQ(tip->activeSelf(), c.tipShown);
    EXPECT_FALSE(mask->enabled());
}

INSTANTIATE_TEST_SUITE_P(
    States, MenuSliderStoredTest,
    ::testing::Values(StoredCase{"Unfolded", true, {100, 0, 0}, 180, false},
                      StoredCase{"Folded", false, {0, 0, 0}, 0, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MenuSliderTest, TheToggleFoldsOverTwoSecondsStoresTheStateAtOnceAndMasksTheMove) {
    MenuSlider* s = MakeSlider(true);
    // Show is a toggle: from the unfolded state it folds, and from the folded state it unfolds.
    s->Show();
    EXPECT_FALSE(PlayerInfo::Instance().menuSliderShow());  // stored at the start of the move
    EXPECT_TRUE(mask->enabled());
    // Sixty frames are one second of the two. The limits of 20 and 80 around the middle of the 100
    // units leave room for easing, while still ruling out a jump to either end.
    Frames(60);  // half way
    const engine::Vector3 mid = a->transform().localPosition();
    EXPECT_GT(mid.x, 20);
    EXPECT_LT(mid.x, 80);
    EXPECT_TRUE(mask->enabled());
    // A second tap during the move changes nothing.
    s->Show();
    // Had the second tap been taken as a toggle, the stored state would be true again here.
    EXPECT_FALSE(PlayerInfo::Instance().menuSliderShow());
    // With the 60 frames before, this makes 130, a little over the two seconds, so the move has
    // ended. The positions are then compared exactly, since the last step must land on the end and
    // not near it.
    Frames(70);
    EXPECT_EQ(a->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(b->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_NEAR(ArrowZ(), 0, 0.01f);
    EXPECT_FALSE(mask->enabled());
    EXPECT_TRUE(tip->activeSelf());
    // And back.
    s->Show();
    EXPECT_TRUE(PlayerInfo::Instance().menuSliderShow());
    // The unfolding gets its full 130 frames in one go. The items must return to their own
    // offsets, so the slider has to remember these while everything sits at zero.
    Frames(130);
    EXPECT_EQ(a->transform().localPosition(), (engine::Vector3{100, 0, 0}));
    EXPECT_EQ(b->transform().localPosition(), (engine::Vector3{0, -80, 0}));
    EXPECT_NEAR(ArrowZ(), 180, 0.01f);
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_FALSE(mask->enabled());
}

// A single step of the move: t is the fraction done, and the expected values are the item's x and
// the arrow's angle after it.
struct StepCase {
    const char* name;
    bool fold;
    float t;
    float aX;
    float arrowZ;
};
class MenuSliderStepTest : public MenuSliderTest,
                           public ::testing::WithParamInterface<StepCase> {};

TEST_P(MenuSliderStepTest, EachStepInterpolatesClampedToTheEnds) {
    // The start is unfolded in each case, yet UnfoldBeforeStart expects 0: a step places the items
    // from t alone and does not add to where they are.
    MenuSlider* s = MakeSlider(true);
    const StepCase& c = GetParam();
    if (c.fold)
        s->TweenIn(c.t);
    else
        s->TweenOut(c.t);
    // Folding a quarter leaves 100 * 0.75 = 75 and 180 * 0.75 = 135; unfolding half gives 50 and
    // 90. A t of 1.5 or -1 is held at the nearer end, so the items do not overshoot.
    EXPECT_NEAR(a->transform().localPosition().x, c.aX, 0.01f);
    EXPECT_NEAR(ArrowZ(), c.arrowZ, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, MenuSliderStepTest,
    ::testing::Values(StepCase{"FoldStart", true, 0, 100, 180},
                      StepCase{"FoldQuarter", true, 0.25f, 75, 135},
                      StepCase{"FoldPastEnd", true, 1.5f, 0, 0},
                      StepCase{"UnfoldBeforeStart", false, -1, 0, 0},
                      StepCase{"UnfoldHalf", false, 0.5f, 50, 90},
                      StepCase{"UnfoldEnd", false, 1, 100, 180}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- second page manager

class Page : public BaseUIPage {
public:
    // Counts the refreshes, which lets a test tell a page that was shown again from one that
    // merely stayed visible.
    void RefreshState() override { ++refreshed; }
    int refreshed = 0;
};

// Gives each test a native layer that records its calls, so a request to leave the app can be
// counted instead of carried out.
class PageManagerTest : public deftest::DefinitionsTest {
protected:
    void SetUp() override {
        DefinitionsTest::SetUp();
        SorvoSdk::ResetInstance();
        native::SetNativeLayer(layer);
        SorvoSdk::Instance().Init();
        // Calls recorded while the SDK started are dropped, so the counts begin with the test's
        // own actions.
        layer->ClearCalls();
        // A key left queued or held by an earlier test would otherwise reach the first back key
        // press here.
        engine::Input::Reset();
    }
    void TearDown() override {
        // The layer is global state and is taken out before the SDK instance is reset, so the next
        // test starts with neither.
        native::SetNativeLayer(nullptr);
        SorvoSdk::ResetInstance();
        engine::Input::Reset();
        DefinitionsTest::TearDown();
    }
    // Makes a page without going through the loader. The same name goes to the object and to the
    // page, and the mode defaults to the one that leaves other pages alone.
    Page* MakePage(const std::string& name, BaseUIPage::UIType type,
                   BaseUIPage::UIMode mode = BaseUIPage::UIMode::DoNothing) {
        auto* p = world.CreateObject(name)->AddComponent<Page>();
        p->name = name;
        p->type = type;
        p->mode = mode;
        // Pages begin inactive so that ShowPage is what activates them; ClosePage also treats an
        // inactive page differently.
        p->gameObject().SetActive(false);
        return p;
    }
    static std::vector<std::string> Names(const std::vector<BaseUIPage*>& pages) {
        std::vector<std::string> out;
        for (BaseUIPage* p : pages) out.push_back(p->name);
        return out;
    }
    // The back key asks to exit through this native call, so its count is the number of requests.
    int ExitRequests() const { return layer->CallCount("onQuit"); }
    std::shared_ptr<native::ScriptedNativeLayer> layer =
        std::make_shared<native::ScriptedNativeLayer>();
};

TEST_F(PageManagerTest, TheFirstRequestBuildsTheRootWithItsThreeLayers) {
    UIManager* m = UIManager::Instance();
    ASSERT_NE(m, nullptr);
    // A second request must return the same manager, not build another root.
    EXPECT_EQ(UIManager::Instance(), m);
    EXPECT_EQ(m->gameObject().name(), "UIManager");
    BaseUIRoot* root = BaseUIRoot::InstanceOrNull();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->normalRoot.Get(), nullptr);
    EXPECT_NE(root->fixedRoot.Get(), nullptr);
    EXPECT_NE(root->popupRoot.Get(), nullptr);
    // Asking for the manager also binds the template loader; without it ShowPageByName would have
    // no way to load a page.
    EXPECT_TRUE(UIBind::isBind);
    EXPECT_TRUE(static_cast<bool>(UIManager::delegateSyncLoadUI));
}

// The mode belongs to the second page, while the list and firstShown describe what it does to the
// first.
struct ModeCase {
    const char* name;
    BaseUIPage::UIMode mode;
    std::vector<std::string> list;
    bool firstShown;
};
class PageModeTest : public PageManagerTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PageModeTest, TheTopsModeHidesOrClosesTheOthers) {
    UIManager* m = UIManager::Instance();
    Page* p1 = MakePage("P1", BaseUIPage::UIType::Normal);
    Page* p2 = MakePage("P2", BaseUIPage::UIType::Normal, GetParam().mode);
    m->ShowPage("P1", p1, {});
    int called = 0;
    m->ShowPage("P2", p2, [&called] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(p2->refreshed, 1);
    EXPECT_TRUE(p2->isShow);
    // HideOther keeps P1 in the list though it is hidden, so the back key can return to it.
    // CloseOther takes it out, leaving nothing to go back to.
    EXPECT_EQ(Names(m->currentPageNodes()), GetParam().list);
    EXPECT_EQ(p1->isShow, GetParam().firstShown);
    // The cache is separate from the list: a closed page leaves the list but stays cached.
    EXPECT_EQ(m->allCachedUI().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PageModeTest,
    ::testing::Values(
        ModeCase{"DoNothing", BaseUIPage::UIMode::DoNothing, {"P1", "P2"}, true},
        ModeCase{"HideOther", BaseUIPage::UIMode::HideOther, {"P1", "P2"}, false},
        ModeCase{"CloseOther", BaseUIPage::UIMode::CloseOther, {"P2"}, false}),
    [](const auto& p) { return std::string(p.param.name); });

// The back key looks at the popups first, and at the pages once fewer than two popups are left.
// The last popup and the last page are not closed by it; reaching them turns the key into an exit
// request.
TEST_F(PageManagerTest, TheBackKeyClosesTheTopPopupThenTheTopPageThenAsksToExit) {
    UIManager* m = UIManager::Instance();
    Page* p1 = MakePage("P1", BaseUIPage::UIType::Normal);
    Page* p2 = MakePage("P2", BaseUIPage::UIType::Normal, BaseUIPage::UIMode::HideOther);
    Page* q1 = MakePage("Q1", BaseUIPage::UIType::PopUp);
    Page* q2 = MakePage("Q2", BaseUIPage::UIType::PopUp);
    Page* f = MakePage("F", BaseUIPage::UIType::Fixed);
    for (Page* p : {p1, p2, q1, q2, f}) m->ShowPage(p->name, p, {});
    EXPECT_TRUE(m->currentFixedNodes().empty());  // a fixed page joins no list when shown
    EXPECT_EQ(Names(m->currentPopupNodes()), (std::vector<std::string>{"Q1", "Q2"}));
    // Gives the page some data, so that its clearing can be seen when the page is hidden.
    p2->data(std::string("x"));
    // Press and release take a frame each, so that every call counts as a new press and not as a
    // key still held.
    auto back = [this] {
        engine::Input::QueueKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::QueueKey(engine::KeyCode::Escape, false);
        Frames(1);
    };
    back();
    EXPECT_FALSE(q2->isShow);
    EXPECT_EQ(Names(m->currentPopupNodes()), (std::vector<std::string>{"Q1"}));
    back();  // one popup left: the pages go back
    EXPECT_FALSE(p2->isShow);
    EXPECT_FALSE(p2->data().has_value());  // hiding clears the page's data
    EXPECT_TRUE(p1->isShow);
    // The first refresh came from ShowPage, the second from the way back, when P1 was uncovered.
    EXPECT_EQ(p1->refreshed, 2);  // shown again
    EXPECT_EQ(Names(m->currentPageNodes()), (std::vector<std::string>{"P1"}));
    EXPECT_EQ(ExitRequests(), 0);
    back();  // nothing left to close
    EXPECT_EQ(ExitRequests(), 1);
}

TEST_F(PageManagerTest, ClosingATargetTakesTheTopOffOrOnlyForgetsAnInactivePage) {
    UIManager* m = UIManager::Instance();
    Page* p1 = MakePage("P1", BaseUIPage::UIType::Normal);
    Page* p2 = MakePage("P2", BaseUIPage::UIType::Normal);
    m->ShowPage("P1", p1, {});
    m->ShowPage("P2", p2, {});
    // P2 is active and on top, so closing it goes back one page, and P1 is refreshed a second time
    // although P2 never hid it.
    m->ClosePage(p2);
    EXPECT_FALSE(p2->isShow);
    EXPECT_EQ(Names(m->currentPageNodes()), (std::vector<std::string>{"P1"}));
    EXPECT_EQ(p1->refreshed, 2);
    // An inactive page is only removed from its list.
    m->AddPage(p2);
    EXPECT_EQ(Names(m->currentPageNodes()), (std::vector<std::string>{"P1", "P2"}));
    // P2 is still inactive from the first closing, so this only drops it from the list. P1's count
    // stays at 2 because no way back takes place.
    m->ClosePage(p2);
    EXPECT_EQ(Names(m->currentPageNodes()), (std::vector<std::string>{"P1"}));
    EXPECT_EQ(p1->refreshed, 2);
    m->ClosePage(nullptr);  // nothing
    EXPECT_FALSE(m->ClosePage());  // one page: nothing to go back to
    // MakePage gives no ID, and a page without one prints -1.
    EXPECT_EQ(p2->ToString(), ">Name:P2,ID:-1,Type:Normal,ShowMode:DoNothing");
}

// The log text is matched letter for letter, spelling included, so a change to the message must be
// made here too.
struct LoadCase {
    const char* name;
    const char* page;
    const char* log;
};
class PageLoadTest : public PageManagerTest, public ::testing::WithParamInterface<LoadCase> {};

// The two cases fail at different steps: Shop has no path to load from, while MainMenu has one but
// no template is found there. Either way the page must enter neither the list nor the cache.
TEST_P(PageLoadTest, APageWithoutPathOrTemplateIsLoggedAndNotShown) {
    UIManager* m = UIManager::Instance();
    m->ShowPageByName(GetParam().page);
    EXPECT_TRUE(m->currentPageNodes().empty());
    EXPECT_TRUE(m->allCachedUI().empty());
    EXPECT_TRUE(log.Contains(GetParam().log)) << GetParam().log;
}

INSTANTIATE_TEST_SUITE_P(
    Loads, PageLoadTest,
    ::testing::Values(LoadCase{"NoPath", "Shop", "[UI] laod page Shop error, UIPaht.Shop is Null"},
                      LoadCase{"NoTemplate", "MainMenu", "[UI] Cant sync load ui prefab, MainMenu"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PageManagerTest, ThePathTableNamesThreePages) {
    EXPECT_EQ(UIPath::GetUIPath("MainMenu"), "abc");
    EXPECT_EQ(UIPath::GetUIPath("GameOver"), "def");
    EXPECT_EQ(UIPath::GetUIPath("Revive"), "jkl");
    // An unknown name gives an empty string and not an error, so the caller has to check for it.
    EXPECT_EQ(UIPath::GetUIPath("Other"), "");
}

}  // namespace
