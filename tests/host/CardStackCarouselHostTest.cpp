// The carousel of finished card stacks in the booted game: after a stocked bag is opened, the
// stacks lie side by side with the last one in front; a swipe to the right brings earlier
// stacks to the front, and letting go settles on a whole stack.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BootedGameFixture.h"
#include "definitions/XGlobal.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "profile/LocalDB.h"
#include "rewards/CardStacks.h"
#include "rewards/OpenCardPopup.h"
#include "ui/framework/UIScreenController.h"

namespace {

float XOf(CardStackItem& stack) {
    auto* r = dynamic_cast<engine::RectTransform*>(&stack.transform());
    return r != nullptr ? r->anchoredPosition.x : -99999.0f;
}

class CardStackCarouselHostTest : public hosttest::QuietNewPlayerTest {
protected:
    CardStackCarouselHostTest() : QuietNewPlayerTest("card-carousel-") {}
};

TEST_F(CardStackCarouselHostTest, ASwipeMovesTheFinishedStacksAndSettlesOnOne) {
    BootToMenu();
    // A stocked ten-bag: one stack per card.
    LocalDB::UpdateCardBagCount(CardBagType::CardBag1, 1, false);
    XGlobal::curReadyCardBagType = CardBagType::CardBag1;
    XGlobal::curCardBagReadyOpenTimes = 10;
    UIScreenController::Instance()->PushPopup("OpenCardPopup");
    ASSERT_TRUE(FramesUntil(60, [] { return OpenCardPopup::instance() != nullptr; }));
    OpenCardPopup* popup = OpenCardPopup::instance();
    // The bag comes out, then its opening area takes the tap.
    constexpr const char* kOpenArea = "UIRoot/Popups/OpenCardPopup/OpenArea";
    ASSERT_TRUE(FramesUntil(10 * 60, [&] {
        engine::GameObject* g = engine::World::Current().Find(kOpenArea);
        return g != nullptr && g->activeInHierarchy();
    }));
    ASSERT_TRUE(engine::UiDriver::Click(kOpenArea));
    DragCardStackHandler* carousel = popup->draggableCardStackPanel.Get();
    ASSERT_NE(carousel, nullptr);
    // The opening runs to its end (every stack out).
    ASSERT_TRUE(FramesUntil(20 * 60, [&] {
        return carousel->gameObject().activeInHierarchy() && carousel->hasInit &&
               !popup->cardBagOpening;
    }));
    const int stacks = popup->CardStackCount();
    ASSERT_GT(stacks, 1) << "a bag of one stack cannot swipe";
    EXPECT_EQ(carousel->Position(), static_cast<float>(stacks - 1)) << "the last stack in front";
    CardStackItem* front = popup->GetCardStackItemList().back().Get();
    ASSERT_NE(front, nullptr);
    const float frontX = XOf(*front);
    // Each stack's fanned pictures stand where the stack says they stop, one apart from the next.
    EXPECT_NE(front->GetCardStopedPos(0), front->GetCardStopedPos(1));
    for (const auto& ref : popup->GetCardStackItemList()) {
        CardStackItem* stack = ref.Get();
        ASSERT_NE(stack, nullptr);
        for (int i = 0; i < stack->maxOffsetCardItemCount; ++i) {
            engine::Transform* p = stack->transform().Find("Pictures/P" + std::to_string(i));
            ASSERT_NE(p, nullptr) << i;
            auto* r = dynamic_cast<engine::RectTransform*>(p);
            ASSERT_NE(r, nullptr) << i;
            EXPECT_EQ(r->anchoredPosition, stack->GetCardStopedPos(i)) << stack->idx << "/" << i;
        }
    }

    ASSERT_TRUE(engine::UiDriver::Drag("UIRoot/Popups/OpenCardPopup/Carousel", {400, 0}, 8));
    Frames(2);
    const float after = carousel->Position();
    EXPECT_LT(after, static_cast<float>(stacks - 1)) << "swiped right: an earlier stack";
    EXPECT_EQ(after, std::round(after)) << "settled on a whole stack";
    EXPECT_GT(XOf(*front), frontX) << "the front stack moved right";

    // Swiped left past the end: back to the last stack, no further.
    ASSERT_TRUE(engine::UiDriver::Drag("UIRoot/Popups/OpenCardPopup/Carousel", {-4000, 0}, 8));
    Frames(2);
    EXPECT_EQ(carousel->Position(), static_cast<float>(stacks - 1));
}

}  // namespace
