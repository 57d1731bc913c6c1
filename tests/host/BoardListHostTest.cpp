// The board popup's list of board kinds in the assembled game: its rows are recycled cells of a
// vertical list, and a drag scrolls the last kinds into view and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "core/SpirraScrollRect.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "profile/Helmets.h"
#include "ui/framework/UIScreenController.h"
#include "ui/widgets/BoardListRows.h"

namespace {

constexpr const char* kList = "UIRoot/Popups/HelmetPopup/Window/Boards";

class BoardListHostTest : public hosttest::BootedGameTest {
protected:
    BoardListHostTest() : BootedGameTest("boardlist-") { overrides = {"clearTrack=true"}; }

    static SpirraScrollRect* List() {
        engine::GameObject* go = engine::GameObject::Find(kList);
        return go != nullptr ? go->GetComponent<SpirraScrollRect>() : nullptr;
    }
    // The kind each row shows, first to last, checking that its name label shows that kind.
    static std::vector<int> Rows(SpirraScrollRect* list) {
        std::vector<int> out;
        for (engine::Transform* t : list->content()->children()) {
            auto* cell = t->gameObject().GetComponent<BoardRowCell>();
            EXPECT_NE(cell, nullptr);
            if (cell == nullptr) continue;
            out.push_back(cell->idx);
            engine::Transform* name = t->Find("Name");
            EXPECT_NE(name, nullptr);
            if (name == nullptr || cell->idx < 0) continue;
            const Helmets::Helm* helm =
                Helmets::Get(Helmets::helmOrder[static_cast<size_t>(cell->idx)]);
            EXPECT_NE(helm, nullptr);
            auto* text = name->gameObject().GetComponent<engine::Text>();
            EXPECT_TRUE(text != nullptr && !text->text.empty() && helm != nullptr &&
                        text->text != helm->name)
                << "row " << cell->idx << " shows its localised name";
        }
        return out;
    }
    static bool Contiguous(const std::vector<int>& v) {
        for (size_t i = 1; i < v.size(); ++i)
            if (v[i] != v[i - 1] + 1) return false;
        return !v.empty();
    }
};

TEST_F(BoardListHostTest, TheBoardPopupListsTheKindsAndADragScrollsToTheLastAndBack) {
    BootToMenu();
    UIScreenController::Instance()->PushPopup("HelmetPopup");
    Frames(20);
    SpirraScrollRect* list = List();
    ASSERT_NE(list, nullptr);
    const int kinds = static_cast<int>(Helmets::helmOrder.size());
    ASSERT_GE(kinds, 5);  // more rows than the view holds
    EXPECT_EQ(list->totalCount, kinds);

    std::vector<int> top = Rows(list);
    ASSERT_TRUE(Contiguous(top));
    EXPECT_EQ(top.front(), 0);
    EXPECT_LT(top.back(), kinds - 1);  // the last kind is below the view, not made yet

    ASSERT_TRUE(engine::UiDriver::Drag(kList, {0, 900}, 8));  // upwards: towards the end
    Frames(120);
    std::vector<int> end = Rows(list);
    ASSERT_TRUE(Contiguous(end));
    EXPECT_EQ(end.back(), kinds - 1);
    EXPECT_NEAR(list->normalizedPosition().y, 1.0f, 0.02f);

    ASSERT_TRUE(engine::UiDriver::Drag(kList, {0, -900}, 8));
    Frames(120);
    std::vector<int> back = Rows(list);
    ASSERT_TRUE(Contiguous(back));
    EXPECT_EQ(back.front(), 0);
    EXPECT_NEAR(list->normalizedPosition().y, 0.0f, 0.02f);

    // Closing the popup gives every row back to its pool.
    UIScreenController::Instance()->ClosePopup();
    Frames(10);
    EXPECT_EQ(list->content()->childCount(), 0u);
}

}  // namespace
