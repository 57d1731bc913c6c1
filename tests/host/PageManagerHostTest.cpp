// The second page manager in the booted game: asked for, it builds its own root beside the game's
// screens, shows and closes its pages on their layers, and leaves the menu's own screens working.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "engine/World.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIScreenController.h"

namespace {

class CountingPage : public BaseUIPage {
public:
    void RefreshState() override { ++refreshed; }
    int refreshed = 0;
};

class PageManagerHostTest : public hosttest::QuietNewPlayerTest {
protected:
    PageManagerHostTest() : QuietNewPlayerTest("pagemanager-") {}
    CountingPage* MakePage(const std::string& name, BaseUIPage::UIType type) {
        auto* p = engine::World::Current().CreateObject(name)->AddComponent<CountingPage>();
        p->name = name;
        p->type = type;
        p->gameObject().SetActive(false);
        return p;
    }
    static std::vector<std::string> Names(const std::vector<BaseUIPage*>& pages) {
        std::vector<std::string> out;
        for (BaseUIPage* p : pages) out.push_back(p->name);
        return out;
    }
};

TEST_F(PageManagerHostTest, ItsPagesComeAndGoBesideTheGamesScreens) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    EXPECT_EQ(UIManager::InstanceOrNull(), nullptr) << "nothing in the game starts it";
    UIManager* m = UIManager::Instance();
    ASSERT_NE(m, nullptr);
    BaseUIRoot* root = BaseUIRoot::InstanceOrNull();
    ASSERT_NE(root, nullptr);
    for (engine::Transform* part :
         {root->normalRoot.Get(), root->fixedRoot.Get(), root->popupRoot.Get()})
        EXPECT_NE(part, nullptr);

    CountingPage* first = MakePage("First", BaseUIPage::UIType::Normal);
    CountingPage* second = MakePage("Second", BaseUIPage::UIType::Normal);
    CountingPage* popup = MakePage("Notice", BaseUIPage::UIType::PopUp);
    int shown = 0;
    m->ShowPage("First", first, {});
    m->ShowPage("Second", second, [&shown] { ++shown; });
    m->ShowPage("Notice", popup, {});
    Frames(2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Names(m->currentPageNodes()), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(Names(m->currentPopupNodes()), (std::vector<std::string>{"Notice"}));
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_EQ(second->refreshed, 1);

    EXPECT_FALSE(m->ClosePopup()) << "one popup: nothing under it to go back to";
    EXPECT_TRUE(m->ClosePage());
    Frames(2);
    EXPECT_EQ(Names(m->currentPageNodes()), (std::vector<std::string>{"First"}));
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_TRUE(first->gameObject().activeSelf()) << "the page below is shown again";

    // Clearing a layer forgets its shown pages, and only that layer's.
    m->ShowPage("Notice", popup, {});
    m->AddFixed(second);
    ASSERT_EQ(Names(m->currentFixedNodes()), (std::vector<std::string>{"Second"}));
    m->ClearPopups();
    EXPECT_TRUE(m->currentPopupNodes().empty());
    EXPECT_EQ(Names(m->currentPageNodes()), (std::vector<std::string>{"First"}));
    m->ClearFixed();
    EXPECT_TRUE(m->currentFixedNodes().empty());
    EXPECT_EQ(Names(m->currentPageNodes()), (std::vector<std::string>{"First"}));
    m->ClearPages();
    EXPECT_TRUE(m->currentPageNodes().empty());
    EXPECT_FALSE(m->ClosePage()) << "nothing left to go back on";

    // The path table names no template of this game: the request is logged and shows nothing.
    m->ShowPageByName("MainMenu");
    EXPECT_EQ(m->allCachedUI().count("MainMenu"), 0u);

    // The game's own screens go on as before.
    UIScreenController* c = UIScreenController::Instance();
    EXPECT_EQ(c->GetTopScreenName(), "FrontUI");
    PlayLines("tap UIRoot/Screens/FrontUI/SettingBtn\nafter 1 none\n", 10);
    EXPECT_EQ(Popup(), "SettingsPopup");
}

}  // namespace
