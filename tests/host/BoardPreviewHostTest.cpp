// The board shown with a character model over the menus, in the assembled game: the scene's
// factory puts the chosen board onto the model with the kind's board model inside and plays the
// hang-time pose then running; a board without a menu set-up is logged and leaves the model as
// it was; two entries for one kind stop the set-up.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "character/model/CharacterModel.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "powerups/attachments/BoardPreview.h"

namespace {

class BoardPreviewHostTest : public hosttest::BootedGameTest {
protected:
    BoardPreviewHostTest() : BootedGameTest("board-preview-") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        factory = HelmetModelPreviewFactory::Instance();
        ASSERT_NE(factory, nullptr);
        model = engine::FindObjectOfType<CharacterModel>();
        ASSERT_NE(model, nullptr);
        slot = engine::World::Current().CreateObject("Helmet", &model->transform());
    }
    static bool Logged(const engine::LogCapture& log, const std::string& text) {
        for (const auto& line : log.lines)
            if (line.second.find(text) != std::string::npos) return true;
        return false;
    }
    HelmetModelPreviewFactory* factory = nullptr;
    CharacterModel* model = nullptr;
    engine::GameObject* slot = nullptr;
};

TEST_F(BoardPreviewHostTest, TheChosenBoardGoesOntoTheModelAndItsMenuClipsPlay) {
    EXPECT_TRUE(factory->setUp());
    ASSERT_NE(factory->GetHelmetSelection(Helmets::HelmType::miami), nullptr);
    EXPECT_EQ(factory->GetHelmetSelection(0), &factory->HelmetSelector[0]);
    EXPECT_EQ(factory->GetHelmetSelection(99), nullptr);
    engine::Animation* anim = model->characterAnimation.Get();
    ASSERT_NE(anim, nullptr);
    factory->ChangeHelmet(Helmets::HelmType::miami, slot, anim, true);
    engine::GameObject* board = model->currentHelmet.Get();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(&board->transform().parent()->gameObject(), slot);
    EXPECT_EQ(model->currentModuleHelmModels.size(), 1u);
    EXPECT_EQ(factory->characterModel.Get(), model);
    EXPECT_EQ(factory->intialScale, model->transform().localScale());
    EXPECT_TRUE(anim->IsPlaying("hangtime"));
    // Another board replaces the first.
    factory->ChangeHelmet(Helmets::HelmType::normal, slot, anim, false);
    Frames(1);
    EXPECT_NE(model->currentHelmet.Get(), nullptr);
    EXPECT_EQ(model->currentModuleHelmModels.size(), 1u);
    EXPECT_EQ(factory->GetHelmetDefaultRotation("helm_normal_name"), engine::Vector3(0, 150, 0));
    engine::GameObject* scroll = factory->GetHelmetModelForScroll("helm_rome_name",
                                                                  Helmets::HelmType::rome);
    EXPECT_NE(scroll, nullptr);
}

TEST_F(BoardPreviewHostTest, ABoardWithoutAMenuSetUpIsLoggedAndChangesNothing) {
    engine::LogCapture log;
    factory->ChangeHelmet(Helmets::HelmType::normal, slot, nullptr, false);
    engine::GameObject* before = model->currentHelmet.Get();
    ASSERT_NE(before, nullptr);
    std::erase_if(factory->helmets,
                  [](const HelmetModelMenuData& d) { return d.name == "helm_rome_name"; });
    factory->Awake();  // the set-up again, without the Rome board's entry
    factory->ChangeHelmet(Helmets::HelmType::rome, slot, nullptr, false);
    EXPECT_TRUE(Logged(log, "could not find sample character model for 'helm_rome_name'."));
    EXPECT_EQ(model->currentHelmet.Get(), before);
}

TEST_F(BoardPreviewHostTest, TwoEntriesForOneKindStopTheSetUp) {
    engine::LogCapture log;
    factory->HelmetSelector.push_back(factory->HelmetSelector.front());
    factory->Awake();
    EXPECT_FALSE(factory->setUp());
    EXPECT_TRUE(Logged(log, "There are more helmets assigned to the helmet selection"));
}

}  // namespace
