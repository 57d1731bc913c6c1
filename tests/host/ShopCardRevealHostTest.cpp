// The shop's card panel in the assembled game: each time the shop opens its bag rows appear one
// by one, top to bottom, 0.2 s apart; opened for a missing symbol, every row shows at once and the
// request's mark is cleared one frame later.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "BootedGameFixture.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/UiSystem.h"
#include "screens/shop/ShopScreen.h"
#include "ui/framework/UIScreenController.h"

namespace {

constexpr const char* kRows = "UIRoot/Popups/ShopPopup/Window/Scroll/Content/Cards/";

struct Row {
    const char* name;
    int order;  // place in the reveal, from 1
};
constexpr std::array<Row, 4> kRevealed = {{{"Bag1", 1}, {"Bag2", 2}, {"BagFood", 3}, {"Boxes", 4}}};

class ShopCardRevealHostTest : public hosttest::BootedGameTest {
protected:
    ShopCardRevealHostTest() : BootedGameTest("shopreveal-") {
        overrides = {"clearTrack=true", "menuSalePopups=false"};
    }
    void TearDown() override {
        XGlobal::NotEnoughSymbolToShop = false;
        XGlobal::symbolNotEnough = false;
        BootedGameTest::TearDown();
    }
    static bool Shown(const char* row) {
        engine::GameObject* go = engine::GameObject::Find(std::string(kRows) + row);
        return go != nullptr && go->activeInHierarchy();
    }
    // Up to the notice's "more offers" button; the caller presses it.
    void ReachNotice() {
        UIScreenController* c = UIScreenController::Instance();
        for (int i = 0; i < 8 && !c->GetCurrentPopupName().empty(); ++i) c->ClosePopup();
        Frames(2);
        ASSERT_TRUE(c->PushPopup("ShopPopup"));
        Frames(2);
        ASSERT_EQ(c->GetCurrentPopupName(), "NotEnoughMoneyCNPopUp");
    }
    static void PressMoreOffers() {
        ASSERT_TRUE(
            engine::UiDriver::Click("UIRoot/Popups/NotEnoughMoneyCNPopUp/Window/MoreOffersBtn"));
        ASSERT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "ShopPopup");
    }
};

TEST_F(ShopCardRevealHostTest, TheRowsAppearOneByOneTopToBottomAFifthOfASecondApart) {
    BootToMenu();
    // Twice: a second visit starts the reveal again from hidden rows.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        ReachNotice();
        PressMoreOffers();
        const double opened = engine::Time::time();
        for (const Row& r : kRevealed) EXPECT_FALSE(Shown(r.name)) << r.name;
        std::array<double, kRevealed.size()> appeared{};
        appeared.fill(-1);
        for (int f = 0; f < 120; ++f) {
            Frames(1);
            for (size_t i = 0; i < kRevealed.size(); ++i)
                if (appeared[i] < 0 && Shown(kRevealed[i].name))
                    appeared[i] = engine::Time::time() - opened;
        }
        const double frame = 1.0 / 60 + 1e-6;
        for (size_t i = 0; i < kRevealed.size(); ++i) {
            SCOPED_TRACE(kRevealed[i].name);
            ASSERT_GE(appeared[i], 0) << "never shown";
            const double due = ShopScreen::kRevealStep * kRevealed[i].order;
            EXPECT_GE(appeared[i], due - frame);
            // Each wait ends on the first frame at or after its 0.2 s, so a row may be late by
            // up to a frame per wait before it.
            EXPECT_LE(appeared[i], due + (kRevealed[i].order + 1) * frame);
            if (i > 0) {
                EXPECT_NEAR(appeared[i] - appeared[i - 1], ShopScreen::kRevealStep, frame);
            }
        }
    }
}

TEST_F(ShopCardRevealHostTest, OpenedForAMissingSymbolEveryRowShowsAtOnceAndTheMarkClears) {
    struct Case {
        const char* name;
        bool missingSymbol;
        bool shownAfterOneFrame;  // every row, one frame after the shop opened
    } cases[] = {
        {"for a missing symbol", true, true},
        {"by the player", false, false},
    };
    BootToMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReachNotice();
        XGlobal::NotEnoughSymbolToShop = c.missingSymbol;
        PressMoreOffers();
        // The reveal's first step runs as the shop opens.
        for (const Row& r : kRevealed) EXPECT_EQ(Shown(r.name), c.missingSymbol) << r.name;
        EXPECT_EQ(XGlobal::NotEnoughSymbolToShop, c.missingSymbol);
        Frames(1);
        for (const Row& r : kRevealed) EXPECT_EQ(Shown(r.name), c.shownAfterOneFrame) << r.name;
        EXPECT_FALSE(XGlobal::NotEnoughSymbolToShop);
    }
}

}  // namespace
