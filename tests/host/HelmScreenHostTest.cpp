// The board-kind screen in the assembled game, opened from the board popup's "Kinds" button: the
// arrows walk the kinds in the table's order with wrap-around, each kind shows its name and
// select, price or video face, a purchase takes the price once, unlocks the kind and queues its
// celebration, too little currency charges nothing, and the snow board offers the video.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "core/Layers.h"
#include "definitions/HelmetManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "profile/PlayerInfo.h"
#include "profile/RewardManager.h"
#include "screens/boards/HelmScreen.h"
#include "ui/character/ModelPreview.h"
#include "ui/framework/UIScreenController.h"
#include "ui/widgets/EnhancelScrollView.h"

namespace {

constexpr const char* kScreen = "UIRoot/Popups/HelmScreen";

class HelmScreenHostTest : public hosttest::BootedGameTest {
protected:
    HelmScreenHostTest() : BootedGameTest("helmscreen-") {
        overrides = {"clearTrack=true", "menuSalePopups=false"};
    }
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();  // a new player: only the first board kind
    }
    static std::string Current() { return UIScreenController::Instance()->GetCurrentPopupName(); }
    static std::string Path(const std::string& p) { return std::string(kScreen) + "/" + p; }
    static HelmScreen* Screen() {
        engine::GameObject* go = engine::GameObject::Find(kScreen);
        return go != nullptr ? go->GetComponent<HelmScreen>() : nullptr;
    }
    static bool Active(const std::string& p) {
        engine::GameObject* go = engine::GameObject::Find(Path(p));
        return go != nullptr && go->activeInHierarchy();
    }
    static std::string Shown(const std::string& p) {
        engine::GameObject* go = engine::GameObject::Find(Path(p));
        engine::Text* t = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
        return t != nullptr ? t->text : "<missing " + p + ">";
    }
    // The board popup, then its "Kinds" button.
    void OpenKinds() {
        UIScreenController* c = UIScreenController::Instance();
        for (int i = 0; i < 8 && !c->GetCurrentPopupName().empty(); ++i) c->ClosePopup();
        Frames(2);
        ASSERT_TRUE(c->PushPopup("HelmetPopup"));
        Frames(2);
        ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/HelmetPopup/Window/KindsBtn"));
        Frames(2);
        ASSERT_EQ(Current(), "HelmScreen");
        ASSERT_NE(Screen(), nullptr);
    }
    // Arrows to `kind` with the next button; false when it never shows.
    bool WalkTo(Helmets::HelmType kind) {
        for (int i = 0; i < 8; ++i) {
            if (Screen()->_currentHelmShown == kind) return true;
            if (!engine::UiDriver::Click(Path("Window/NextBtn"))) return false;
            Frames(1);
        }
        return Screen()->_currentHelmShown == kind;
    }
};

TEST_F(HelmScreenHostTest, TheArrowsWalkTheKindsInTheTablesOrderAndWrapAround) {
    BootToMenu();
    ASSERT_NO_FATAL_FAILURE(OpenKinds());
    using H = Helmets::HelmType;
    // A new game plays in Simplified Chinese; the table's order is normal, bouncer, miami,
    // snowhelm, rome, monster.
    const struct {
        const char* arrow;
        H kind;
        const char* name;
        const char* face;   // the select button's shown face
        const char* price;  // on the buy face
        bool coin, gem;
    } steps[] = {
        {nullptr, H::normal, "滑板", "Select", "", false, false},
        {"NextBtn", H::bouncer, "弹跳板", "Buy", "6000", true, false},
        {"NextBtn", H::miami, "迈阿密", "Buy", "12000", true, false},
        {"NextBtn", H::snowhelm, "雪板", "Free", "", false, false},
        {"NextBtn", H::rome, "罗马", "Buy", "90", false, true},
        {"PrevBtn", H::snowhelm, "雪板", "Free", "", false, false},
        {"PrevBtn", H::miami, "迈阿密", "Buy", "12000", true, false},
        {"PrevBtn", H::bouncer, "弹跳板", "Buy", "6000", true, false},
        {"PrevBtn", H::normal, "滑板", "Select", "", false, false},
        {"PrevBtn", H::monster, "怪兽", "Buy", "0", false, false},  // wraps to the last kind
        {"NextBtn", H::normal, "滑板", "Select", "", false, false},  // and back to the first
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(engine::EnumName(s.kind)));
        if (s.arrow != nullptr) {
            ASSERT_TRUE(engine::UiDriver::Click(Path(std::string("Window/") + s.arrow)));
            Frames(1);
        }
        EXPECT_EQ(Screen()->_currentHelmShown, s.kind);
        EXPECT_EQ(Shown("Window/Stage/Name"), s.name);
        for (const char* face : {"Buy", "Select", "Free"})
            EXPECT_EQ(Active(std::string("Window/SelectBtn/") + face), std::string(face) == s.face)
                << face;
        if (std::string(s.face) == "Buy") {
            EXPECT_EQ(Shown("Window/SelectBtn/Buy/Price"), s.price);
            EXPECT_EQ(Active("Window/SelectBtn/Buy/Coin"), s.coin);
            EXPECT_EQ(Active("Window/SelectBtn/Buy/Gem"), s.gem);
        }
    }
}

TEST_F(HelmScreenHostTest, ABuyTakesThePriceOnceUnlocksTheKindAndTurnsTheButtonToSelect) {
    using H = Helmets::HelmType;
    struct Case {
        const char* name;
        H kind;
        int coins, gems;
        int coinsAfter, gemsAfter;
        bool unlocked;
    } cases[] = {
        {"coins short of the price", H::bouncer, 5999, 0, 5999, 0, false},
        {"a coin kind", H::bouncer, 7000, 0, 1000, 0, true},
        {"gems short of the price", H::rome, 0, 89, 0, 89, false},
        {"a gem kind", H::rome, 0, 100, 0, 10, true},
        {"a kind already owned", H::bouncer, 7000, 0, 7000, 0, true},
    };
    BootToMenu();
    PlayerInfo& p = PlayerInfo::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.amountOfCoins(c.coins);
        p.amountOfKeys(c.gems);
        ASSERT_NO_FATAL_FAILURE(OpenKinds());
        ASSERT_TRUE(WalkTo(c.kind));
        const int queued = RewardManager::rewardsToUnlockCount();
        const bool before = HelmetManager::Instance().isHelmetUnlocked(c.kind);
        ASSERT_TRUE(engine::UiDriver::Click(Path("Window/SelectBtn")));
        Frames(1);
        EXPECT_EQ(p.amountOfCoins(), c.coinsAfter);
        EXPECT_EQ(p.amountOfKeys(), c.gemsAfter);
        EXPECT_EQ(HelmetManager::Instance().isHelmetUnlocked(c.kind), c.unlocked);
        EXPECT_EQ(Active("Window/SelectBtn/Select"), c.unlocked);
        // The unlock celebration is queued once, only for a new unlock.
        EXPECT_EQ(RewardManager::rewardsToUnlockCount(), queued + (c.unlocked && !before ? 1 : 0));
    }
}

TEST_F(HelmScreenHostTest, TheLockedSnowBoardOffersTheVideoAndChargesNothing) {
    BootToMenu();
    PlayerInfo::Instance().amountOfKeys(500);
    ASSERT_NO_FATAL_FAILURE(OpenKinds());
    ASSERT_TRUE(WalkTo(Helmets::HelmType::snowhelm));
    HelmetSelectButton* button = Screen()->selectBtn.Get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(engine::UiDriver::Click(Path("Window/SelectBtn")));
    Frames(1);
    EXPECT_EQ(button->videosAsked, 1);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 500);
    EXPECT_FALSE(HelmetManager::Instance().isHelmetUnlocked(Helmets::HelmType::snowhelm));
}

TEST_F(HelmScreenHostTest, AKindButtonJumpsToItsKindFramesItAndTheOwnedKindsAreMarked) {
    using H = Helmets::HelmType;
    BootToMenu();
    PlayerInfo::Instance().amountOfCoins(6000);
    ASSERT_NO_FATAL_FAILURE(OpenKinds());
    struct Mark {
        bool selected, owned;
    };
    const struct {
        const char* tap;  // a kind button, or the select button (buys the shown kind)
        H shown;
        Mark marks[6];  // normal, bouncer, miami, snowhelm, rome, monster
    } steps[] = {
        {nullptr, H::normal, {{true, false}, {}, {}, {}, {}, {}}},
        {"Kinds/Kind3", H::snowhelm, {{false, true}, {}, {}, {true, false}, {}, {}}},
        {"Kinds/Kind1", H::bouncer, {{false, true}, {true, false}, {}, {}, {}, {}}},
        {"SelectBtn", H::bouncer, {{false, true}, {true, false}, {}, {}, {}, {}}},
        {"Kinds/Kind5", H::monster, {{false, true}, {false, true}, {}, {}, {}, {true, false}}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tap != nullptr ? s.tap : "shown");
        if (s.tap != nullptr) {
            ASSERT_TRUE(engine::UiDriver::Click(Path(std::string("Window/") + s.tap)));
            Frames(1);
        }
        EXPECT_EQ(Screen()->_currentHelmShown, s.shown);
        for (int i = 0; i < 6; ++i) {
            const std::string kind = "Window/Kinds/Kind" + std::to_string(i);
            EXPECT_EQ(Active(kind + "/Selected"), s.marks[i].selected) << kind;
            EXPECT_EQ(Active(kind + "/Owned"), s.marks[i].owned) << kind;
        }
    }
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 0);  // the second kind, bought once
}

// The model controller's part of the board screen: a figure placed by another screen gets the
// board shown (on a holder under it); opening the board screen makes the profile's character
// the shown one and places no figure (the board has a stage of its own), and every kind the
// screen shows is remembered as the board shown.
TEST_F(HelmScreenHostTest, TheModelControllerRemembersTheShownBoardAndPlacesNoFigure) {
    using H = Helmets::HelmType;
    BootToMenu();
    UIModelController* m = UIModelController::Instance();
    ASSERT_NE(m, nullptr);
    Frames(40);  // the pooled card figure is made half a second after the controller starts
    m->ShowMenuCharacterModel(CharacterType::Wuffel, 0);
    CharacterModel* figure = m->CachedModel();
    ASSERT_NE(figure, nullptr);
    m->ShowHelmetMenuModel(H::bouncer, false);
    EXPECT_EQ(m->currentHelmetShown(), H::bouncer);
    engine::Transform* holder = figure->transform().Find(std::string(UIModelController::kMenuBoard));
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->children().empty()) << "the figure carries the board";

    ASSERT_NO_FATAL_FAILURE(OpenKinds());
    EXPECT_EQ(m->CachedModel(), nullptr);
    EXPECT_EQ(m->currentCharacterModelShown(),
              static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter()));
    EXPECT_EQ(m->currentCThemeShownIndex(), PlayerInfo::Instance().currentThemeIndex());
    EXPECT_EQ(m->currentActivatedScreenModel(), UIModelController::ModelScreen::Helms);
    const H steps[] = {H::normal, H::bouncer, H::miami};
    for (H kind : steps) {
        SCOPED_TRACE(std::string(engine::EnumName(kind)));
        ASSERT_TRUE(WalkTo(kind));
        EXPECT_EQ(m->currentHelmetShown(), kind);
        EXPECT_EQ(m->CachedModel(), nullptr);
        ASSERT_NE(Screen()->BoardModel(), nullptr);  // the screen's own board still shows
    }
}

}  // namespace

// The kind buttons stand on a carousel: the shown kind's button is in the middle, largest and
// drawn over the others, after the arrows, a kind button's tap and several arrow taps in quick
// succession (the carousel catches up once it stands).
TEST_F(HelmScreenHostTest, TheShownKindsButtonStandsInTheMiddleOfTheKindsCarousel) {
    BootToMenu();
    ASSERT_NO_FATAL_FAILURE(OpenKinds());
    auto* row = engine::GameObject::Find(Path("Window/Kinds"));
    ASSERT_NE(row, nullptr);
    auto* carousel = row->GetComponent<EnhancelScrollView>();
    ASSERT_NE(carousel, nullptr);
    EXPECT_TRUE(carousel->isInit);
    auto kindAt = [&](int i) {
        return engine::GameObject::Find(Path("Window/Kinds/Kind" + std::to_string(i)));
    };
    const struct {
        const char* action;  // "next", "prev", "kindN" or "next3" (three taps, one per frame)
        int middle;
    } cases[] = {{"start", 0}, {"next", 1},  {"next", 2}, {"prev", 1},
                 {"kind4", 4}, {"next3", 1}, {"prev", 0}, {"prev", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " -> " + std::to_string(c.middle));
        const std::string a = c.action;
        if (a == "next" || a == "prev") {
            ASSERT_TRUE(
                engine::UiDriver::Click(Path(a == "next" ? "Window/NextBtn" : "Window/PrevBtn")));
        } else if (a == "next3") {
            for (int i = 0; i < 3; ++i) {
                ASSERT_TRUE(engine::UiDriver::Click(Path("Window/NextBtn")));
                Frames(1);
            }
        } else if (a.rfind("kind", 0) == 0) {
            ASSERT_TRUE(engine::UiDriver::Click(Path("Window/Kinds/Kind" + a.substr(4))));
        }
        Frames(60);  // a second: every glide has ended
        ASSERT_EQ(Screen()->ShownIndex(), c.middle);
        engine::GameObject* mid = kindAt(c.middle);
        ASSERT_NE(mid, nullptr);
        EXPECT_NEAR(mid->transform().localPosition().x, 0, 0.5f);
        EXPECT_EQ(carousel->centerItem, mid->GetComponent<EnhanceItem>());
        for (int i = 0; i < 6; ++i) {
            if (i == c.middle) continue;
            engine::GameObject* other = kindAt(i);
            EXPECT_LT(other->transform().localScale().x, mid->transform().localScale().x) << i;
            EXPECT_GT(std::abs(other->transform().localPosition().x), 80) << i;
        }
        EXPECT_EQ(mid->transform().GetSiblingIndex(), 5u) << "drawn over the others";
    }
}

// The kind's stage is a rounded mask: its panel marks the rounded shape in the stencil and the
// kind's name on it draws only inside that shape.
TEST_F(HelmScreenHostTest, TheStageMasksTheKindsNameToItsRoundedShape) {
    BootToMenu();
    ASSERT_NO_FATAL_FAILURE(OpenKinds());
    const engine::UiDrawItem* stage = nullptr;
    const engine::UiDrawItem* name = nullptr;
    engine::GameObject* stageGo = engine::GameObject::Find(Path("Window/Stage"));
    engine::GameObject* nameGo = engine::GameObject::Find(Path("Window/Stage/Name"));
    ASSERT_NE(stageGo, nullptr);
    ASSERT_NE(nameGo, nullptr);
    for (const engine::UiDrawItem& item : engine::UiSystem::BuildDrawList()) {
        if (&item.graphic->gameObject() == stageGo) stage = &item;
        if (&item.graphic->gameObject() == nameGo) name = &item;
    }
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(stage->maskGraphic);
    ASSERT_NE(stage->mesh, nullptr) << "a rounded panel";
    EXPECT_EQ(stage->mesh->triangleCount(), 6 + 4 * 8);
    const engine::UiStencilState s = engine::StencilStateFor(*stage);
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.pass, engine::UiStencilState::Pass::Replace);
    EXPECT_EQ(name->maskDepth, stage->maskDepth + 1);
    const engine::UiStencilState n = engine::StencilStateFor(*name);
    EXPECT_EQ(n.compare, engine::UiStencilState::Compare::Equal);
    EXPECT_EQ(n.ref, s.ref);
}

// The shown kind's 3-D board stands on the preview stage: drawn by the preview camera on the 3-D
// GUI layer, whole inside the camera's view as it turns, in the kind's own colours when owned and
// in the locked grey otherwise; the screens and popups below are folded away while it shows; a
// popup over the screen hides it until the screen has the focus again; closing takes it away.
TEST_F(HelmScreenHostTest, TheShownKindsBoardTurnsOnThePreviewStageWhileTheScreenShows) {
    BootToMenu();
    ASSERT_NO_FATAL_FAILURE(OpenKinds());
    UIModelController* m = UIModelController::InstanceOrNull();
    ASSERT_NE(m, nullptr);
    engine::Camera* cam = m->previewCamera();
    ASSERT_NE(cam, nullptr);
    const int guiLayer = Layers::Instance()._3DGUI;
    ASSERT_GE(guiLayer, 0);
    engine::GameObject* front = engine::GameObject::Find("UIRoot/Screens/FrontUI");
    ASSERT_NE(front, nullptr);
    UIBaseScreen* boardPopup = UIScreenController::Instance()->GetScreenFromCache("HelmetPopup");
    ASSERT_NE(boardPopup, nullptr);
    engine::GameObject* boards = &boardPopup->gameObject();
    using H = Helmets::HelmType;
    const struct {
        H kind;
        bool owned;
    } cases[] = {{H::normal, true}, {H::bouncer, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ASSERT_TRUE(WalkTo(c.kind));
        Frames(1);
        engine::GameObject* board = Screen()->BoardModel();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(Screen()->boardModelKind(), c.kind);
        EXPECT_TRUE(board->activeInHierarchy());
        EXPECT_TRUE(cam->isActiveAndEnabled());
        std::vector<engine::Renderer*> renderers;
        board->GetComponentsInChildren(renderers, false);
        ASSERT_FALSE(renderers.empty());
        for (engine::Renderer* r : renderers) {
            EXPECT_EQ(r->gameObject().layer(), guiLayer) << r->gameObject().name();
            EXPECT_NE(cam->cullingMask & (1 << guiLayer), 0);
            EXPECT_FLOAT_EQ(r->material().GetFloat(engine::Material::kColorType), c.owned ? 0 : 1)
                << r->gameObject().name();
        }
        // Whole inside the view at every quarter of a turn.
        for (int quarter = 0; quarter < 4; ++quarter) {
            ASSERT_EQ(Screen()->BoardModel(), board);
            ASSERT_EQ(Current(), "HelmScreen");
            for (engine::Renderer* r : renderers) {
                const engine::Bounds b = r->bounds();
                for (int corner = 0; corner < 8; ++corner) {
                    const engine::Vector3 p{corner & 1 ? b.max().x : b.min().x,
                                            corner & 2 ? b.max().y : b.min().y,
                                            corner & 4 ? b.max().z : b.min().z};
                    const engine::Vector3 v = cam->WorldToViewportPoint(p);
                    EXPECT_GT(v.z, 0) << r->gameObject().name();
                    EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1)
                        << r->gameObject().name() << " at " << v.x << ", " << v.y;
                }
            }
            const float before = Screen()->boardTurn();
            Frames(30);  // half a second: a quarter turn's worth of frames is 180
            const float turned = std::fmod(Screen()->boardTurn() - before + 360.0f, 360.0f);
            EXPECT_NEAR(turned, HelmScreen::kTurnDegreesPerSecond * 30 * engine::Time::deltaTime(),
                        0.5f);
            Frames(150);
        }
        EXPECT_EQ(front->transform().localScale().x, 0);
        EXPECT_FALSE(boards->activeSelf());
    }
    // A popup over the screen hides the board; the screen's focus brings it back.
    UIScreenController* ui = UIScreenController::Instance();
    ASSERT_TRUE(ui->PushPopup("HelmetPopup"));
    Frames(2);
    ASSERT_EQ(Current(), "HelmetPopup");
    ASSERT_NE(Screen()->BoardModel(), nullptr);
    EXPECT_FALSE(Screen()->BoardModel()->activeInHierarchy());
    EXPECT_FALSE(cam->isActiveAndEnabled());
    EXPECT_TRUE(boards->activeSelf());
    ui->ClosePopup();
    Frames(2);
    ASSERT_EQ(Current(), "HelmScreen");
    ASSERT_NE(Screen()->BoardModel(), nullptr);
    EXPECT_TRUE(Screen()->BoardModel()->activeInHierarchy());
    EXPECT_TRUE(cam->isActiveAndEnabled());
    // Closing takes the board away and unfolds what lies below.
    const engine::Ref<engine::GameObject> shown(Screen()->BoardModel());
    ASSERT_NE(shown.Get(), nullptr);
    ASSERT_TRUE(engine::UiDriver::Click(Path("Window/CloseBtn")));
    Frames(2);
    EXPECT_EQ(shown.Get(), nullptr);
    EXPECT_FALSE(cam->isActiveAndEnabled());
    EXPECT_EQ(front->transform().localScale().x, 1);
}
