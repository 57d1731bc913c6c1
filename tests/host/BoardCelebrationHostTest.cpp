// The board-kind screen's aftermath and its kinds row in the assembled game: boards bought on
// the screen are celebrated once it closes (never over it), the last bought first, each on the
// runner's figure carrying the board, one celebration per board; a click on the kinds row
// between the buttons brings the closest kind to the middle, with the select sound for an owned
// kind only; the board guide's popup shows the runner's figure beside its icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/model/CharacterModel.h"
#include "definitions/HelmetManager.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "powerups/attachments/BoardLook.h"
#include "profile/PlayerInfo.h"
#include "profile/RewardManager.h"
#include "screens/boards/HelmScreen.h"
#include "ui/character/Celebration.h"
#include "ui/character/CharacterScreenKit.h"
#include "ui/character/ModelPreview.h"
#include "ui/framework/UIScreenController.h"

namespace {

using H = Helmets::HelmType;
constexpr const char* kScreen = "UIRoot/Popups/HelmScreen";

class BoardCelebrationHostTest : public hosttest::BootedGameTest {
protected:
    BoardCelebrationHostTest() : BootedGameTest("boardcelebration-") {
        overrides = {"clearTrack=true", "menuSalePopups=false", "autoSubscribePopup=false"};
    }
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();  // a new player: only the first board kind
    }
    void TearDown() override {
        PlayerInfo::ReleaseInstanceForTests();
        BootedGameTest::TearDown();
    }
    static std::string Head() { return UIScreenController::Instance()->GetCurrentPopupName(); }
    static std::string Path(const std::string& p) { return std::string(kScreen) + "/" + p; }
    static HelmScreen* Screen() {
        engine::GameObject* go = engine::GameObject::Find(kScreen);
        return go != nullptr ? go->GetComponent<HelmScreen>() : nullptr;
    }
    static int QueuedBoardUnlocks() {
        int n = 0;
        for (const CelebrationReward& r : PlayerInfo::Instance().pendingRewards())
            n += r.CelebrationRewardOrigin == CelebrationRewardOrigin::HelmetUnlock ? 1 : 0;
        return n;
    }
    void OpenKinds() {
        ASSERT_TRUE(UIScreenController::Instance()->PushPopup("HelmetPopup"));
        Frames(2);
        ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/HelmetPopup/Window/KindsBtn"));
        Frames(2);
        ASSERT_EQ(Head(), "HelmScreen");
    }
    void Buy(H kind) {
        const auto& list = Screen()->helmList;
        const auto at = std::find_if(list.begin(), list.end(),
                                     [kind](const auto& entry) { return entry.first == kind; });
        ASSERT_NE(at, list.end());
        Screen()->JumpTo(static_cast<int>(at - list.begin()));
        Frames(1);
        ASSERT_EQ(Screen()->_currentHelmShown, kind);
        ASSERT_TRUE(engine::UiDriver::Click(Path("Window/SelectBtn")));
        Frames(1);
    }
    // The board under the celebration figure's feet: its holder and whether it draws.
    static bool FigureCarriesBoard() {
        UIModelController* c = UIModelController::Instance();
        engine::GameObject* anchor = c != nullptr ? c->CelebrationPopupAnchor() : nullptr;
        if (anchor == nullptr) return false;
        std::vector<CharacterModel*> figures;
        anchor->GetComponentsInChildren(figures, false);
        for (CharacterModel* m : figures) {
            engine::Transform* holder =
                m->transform().Find(std::string(UIModelController::kCelebrationBoard));
            if (holder == nullptr) continue;
            std::vector<engine::Renderer*> renderers;
            holder->gameObject().GetComponentsInChildren(renderers, false);
            if (!renderers.empty()) return true;
        }
        return false;
    }
    // The colours of the decks the celebration's figure carries (the board and its module).
    static std::vector<engine::Color> CelebratedDeckColors() {
        std::vector<engine::Color> colors;
        UIModelController* c = UIModelController::Instance();
        engine::GameObject* anchor = c != nullptr ? c->CelebrationPopupAnchor() : nullptr;
        if (anchor == nullptr) return colors;
        std::vector<engine::Renderer*> renderers;
        anchor->GetComponentsInChildren(renderers, false);
        for (engine::Renderer* r : renderers)
            if (r->gameObject().name() == "Deck") colors.push_back(r->material().color);
        return colors;
    }
};

TEST_F(BoardCelebrationHostTest, BoardsBoughtOnTheScreenAreCelebratedOnceItClosesLastBoughtFirst) {
    const struct Case {
        const char* name;
        int coins, gems;
        bool shortOfMoney;  // the buy asks for more currency instead
        std::vector<H> bought;
        std::vector<H> celebrated;  // in the order shown
    } cases[] = {
        {"nothing bought", 0, 0, false, {}, {}},
        {"too little to buy", 5999, 0, true, {H::bouncer}, {}},
        {"one coin board", 7000, 0, false, {H::bouncer}, {H::bouncer}},
        {"a coin board then a gem board",
         12000,
         90,
         false,
         {H::miami, H::rome},
         {H::rome, H::miami}},
    };
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo& p = PlayerInfo::Instance();
        p.amountOfCoins(c.coins);
        p.amountOfKeys(c.gems);
        ASSERT_NO_FATAL_FAILURE(OpenKinds());
        for (H kind : c.bought)
            ASSERT_NO_FATAL_FAILURE(Buy(kind));
        if (c.shortOfMoney) {
            ASSERT_EQ(Head(), "NotEnoughCurencyPopup");
            UIScreenController::Instance()->ClosePopup();
        }
        // Nothing covers the board screen while it shows.
        Frames(3);
        EXPECT_EQ(Head(), "HelmScreen");
        EXPECT_EQ(QueuedBoardUnlocks(), static_cast<int>(c.celebrated.size()));
        UIBaseScreen* boardScreen =
            UIScreenController::Instance()->GetScreenFromCache("HelmetPopup");
        ASSERT_NE(boardScreen, nullptr);
        engine::GameObject* boardPopup = &boardScreen->gameObject();
        ASSERT_TRUE(engine::UiDriver::Click(Path("Window/CloseBtn")));
        Frames(2);
        for (size_t i = 0; i < c.celebrated.size(); ++i) {
            SCOPED_TRACE("celebration " + std::to_string(i));
            ASSERT_EQ(Head(), CelebrationPopup::kName);
            EXPECT_EQ(CelebrationPopup::pending.kind, CelebrationPopup::Kind::BoardUnlock);
            EXPECT_EQ(CelebrationPopup::pending.helm, c.celebrated[i]);
            EXPECT_TRUE(FigureCarriesBoard());
            // The board under the figure is the bought kind's, coloured as on the kinds screen.
            const std::vector<engine::Color> decks = CelebratedDeckColors();
            ASSERT_FALSE(decks.empty());
            const int at = BoardLook::DisplayIndex(c.celebrated[i]);
            ASSERT_GT(at, 0) << "a bought kind is not the first, which every player owns";
            for (const engine::Color& deck : decks)
                EXPECT_EQ(deck, BoardLook::KindColor(at));
            // The board popup below is off while the figure's band shows.
            EXPECT_FALSE(boardPopup->activeSelf());
            EXPECT_EQ(UIModelController::Instance()->celebrationHelm(), c.celebrated[i]);
            // Its reward left the queue: each board is celebrated once.
            EXPECT_EQ(QueuedBoardUnlocks(), static_cast<int>(c.celebrated.size() - i - 1));
            ASSERT_TRUE(
                engine::UiDriver::Click("UIRoot/Popups/CelebrationPopup/Bottom/Window/OkBtn"));
            Frames(2);
        }
        // Back on the board popup, with nothing left to celebrate.
        EXPECT_EQ(Head(), "HelmetPopup");
        EXPECT_TRUE(boardPopup->activeSelf());
        EXPECT_EQ(QueuedBoardUnlocks(), 0);
        EXPECT_FALSE(FigureCarriesBoard());
        UIScreenController::Instance()->CloseAllPopups();
        Frames(2);
    }
}

TEST_F(BoardCelebrationHostTest, AClickOnTheKindsRowBringsTheClosestKindToTheMiddle) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(OpenKinds());
    HelmScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->helmIndices.size(), 6u);
    for (size_t i = 0; i < screen->helmIndices.size(); ++i)
        EXPECT_EQ(screen->helmIndices[i].Get()->index(), static_cast<int>(i));
    // The carousel centred on the snow board.
    screen->JumpTo(3);
    Frames(20);  // the carousel stands again
    engine::GameObject* row = engine::GameObject::Find(Path("Window/Kinds"));
    ASSERT_NE(row, nullptr);
    auto* relay = row->GetComponent<UIScrollClick>();
    ASSERT_NE(relay, nullptr);
    engine::UiSystem::UpdateLayout();
    const engine::Rect r = dynamic_cast<engine::RectTransform&>(row->transform()).screenRect();
    // The points across the row where a click meets the row itself (not a kind button).
    auto gapsNow = [&] {
        engine::UiSystem::UpdateLayout();
        std::vector<engine::Vector2> gaps;
        for (float x = r.x + 1; x < r.x + r.width - 1; x += 3) {
            const engine::Vector2 at{x, r.y + r.height / 2};
            if (engine::UiSystem::Raycast(at) == row) gaps.push_back(at);
        }
        return gaps;
    };
    // The kind whose button centre lies nearest to a point.
    auto nearest = [&](engine::Vector2 at) {
        int best = -1;
        float bestD = 0;
        for (const auto& ref : screen->helmIndices) {
            const auto& t = dynamic_cast<const engine::RectTransform&>(ref.Get()->transform());
            const engine::Vector2 c = t.screenRect().center();
            const float d = (c.x - at.x) * (c.x - at.x) + (c.y - at.y) * (c.y - at.y);
            if (best < 0 || d < bestD) {
                best = ref.Get()->index();
                bestD = d;
            }
        }
        return screen->helmList[static_cast<size_t>(best)].first;
    };
    // The select sound answers only a click that shows an owned kind; the last kind is made
    // owned before its click.
    const struct {
        const char* name;
        bool left;
        bool ownIt;
        bool ding;
    } clicks[] = {{"the leftmost gap: an owned kind", true, false, true},
                  {"the rightmost gap: a locked kind", false, false, false},
                  {"the leftmost gap again, made owned", true, true, true}};
    for (const auto& k : clicks) {
        SCOPED_TRACE(k.name);
        const std::vector<engine::Vector2> gaps = gapsNow();
        ASSERT_GE(gaps.size(), 1u) << "the kind buttons cover the whole row";
        const engine::Vector2 at = k.left ? gaps.front() : gaps.back();
        const H expected = nearest(at);
        if (k.ownIt) PlayerInfo::Instance().UnlockHelmet(expected);
        const bool owned = HelmetManager::Instance().isHelmetUnlocked(expected);
        const int before = relay->clicks;
        engine::Recorder().Clear();
        engine::UiDriver::ClickAt(at);
        Frames(20);
        EXPECT_EQ(relay->clicks, before + 1);
        EXPECT_EQ(screen->_currentHelmShown, expected);
        const auto played = engine::Recorder().played();
        const bool ding =
            std::find(played.begin(), played.end(), screen->selectSound) != played.end();
        EXPECT_EQ(ding, owned);
        EXPECT_EQ(ding, k.ding);
    }
}

TEST_F(BoardCelebrationHostTest, TheBoardGuidesPopupShowsTheRunnersFigureBesideItsIcon) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    UIModelController* models = UIModelController::Instance();
    ASSERT_NE(models, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("opening " + std::to_string(round + 1));
        ASSERT_TRUE(UIScreenController::Instance()->PushPopup("TutorialPopup"));
        Frames(2);
        ASSERT_EQ(Head(), "TutorialPopup");
        engine::GameObject* root = engine::GameObject::Find("UIRoot/Popups/TutorialPopup");
        ASSERT_NE(root, nullptr);
        auto* popup = root->GetComponent<CharacterPopup>();
        ASSERT_NE(popup, nullptr);
        CharacterModel* figure = popup->characterModel();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->transform().parent(), &models->TutorialPopupAnchor()->transform());
        EXPECT_EQ(models->TutorialPopupAnchor()->transform().childCount(), 1u);
        EXPECT_EQ(figure->currentModelName(),
                  CharacterModel::ModelNameOf(PlayerInfo::Instance().currentCharacter()));
        engine::Camera* cam = models->previewCamera();
        ASSERT_NE(cam, nullptr);
        EXPECT_TRUE(cam->isActiveAndEnabled());
        // The camera's band lies over the figure's slot.
        const auto& slot = dynamic_cast<engine::RectTransform&>(
            *root->transform().Find(std::string(CharacterPopup::kFigureSlot)));
        const engine::Rect s = slot.screenRect();
        EXPECT_NEAR(cam->rect.x * engine::Screen::width(), s.x, 1.0);
        EXPECT_NEAR(cam->rect.y * engine::Screen::height(), s.y, 1.0);
        UIScreenController::Instance()->ClosePopup();
        Frames(2);
        EXPECT_EQ(models->TutorialPopupAnchor()->transform().childCount(), 0u);
        EXPECT_FALSE(cam->isActiveAndEnabled());
    }
}

}  // namespace
