// The board-kind screen in the assembled game, opened from the board popup's "Kinds" button: the
// arrows walk the kinds in the table's order with wrap-around, each kind shows its name and
// select, price or video face, a purchase takes the price once, unlocks the kind and queues its
// celebration, too little currency charges nothing, and the snow board offers the video.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BootedGameFixture.h"
#include "definitions/HelmetManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "profile/PlayerInfo.h"
#include "profile/RewardManager.h"
#include "screens/boards/HelmScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/widgets/EnhancelScrollView.h"

namespace {

constexpr const char* kScreen = "UIRoot/Popups/HelmScreen";

class HelmScreenHostTest : public hosttest::BootedGameTest {
protected:
    HelmScreenHostTest() : BootedGameTest("helmscreen-") { overrides = {"clearTrack=true"}; }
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
