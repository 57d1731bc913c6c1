// The rival's figure switched on the booted game's race: the race rendering's character change
// (which nothing in play asks for yet) binds the chosen character's figure as the rival's, dresses
// it in the outfit asked for and hands its animation over to the race view.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "character/model/ChangeCharModel.h"
#include "character/model/CharacterModel.h"
#include "character/rival/RacePlayer.h"
#include "character/rival/RacePlayerRendering.h"
#include "profile/SharedEnums.h"

namespace hosttest {
namespace {

class RivalModelSwitchHostTest : public QuietNewPlayerTest {
protected:
    RivalModelSwitchHostTest() : QuietNewPlayerTest("rival-switch-") {}
};

TEST_F(RivalModelSwitchHostTest, TheRaceViewSwitchesTheRivalsFigureAndItsOutfit) {
    overrides.push_back("clearTrack=true");
    overrides.push_back("rivalRace=true");
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_TRUE(FramesUntil(5, [] { return RacePlayer::Instance() != nullptr; }));
    auto* view = RacePlayer::Instance()->GetComponent<RacePlayerRendering>();
    ASSERT_NE(view, nullptr);
    CharacterModel* model = view->characterModel;
    ASSERT_NE(model, nullptr);

    struct Case {
        CharacterType character;
        int outfit;
    };
    const Case cases[] = {{CharacterType::Kittri, 1}, {CharacterType::Wuffel, 0},
                          {CharacterType::Kittri, 0}};
    for (const Case& c : cases) {
        const std::string name = CharacterModel::ModelNameOf(static_cast<int>(c.character));
        SCOPED_TRACE(name + " outfit " + std::to_string(c.outfit));
        view->ChangeRaceCharacterShow(c.character, c.outfit);
        EXPECT_EQ(model->LastCharacterId, static_cast<int>(c.character));
        EXPECT_EQ(model->currentModelName(), name);
        EXPECT_EQ(model->currentThemeIndex(), c.outfit);
        // The figure of that character is the one the race view now animates.
        ChangeCharModel* part = model->ModelPartOf(c.character);
        ASSERT_NE(part, nullptr);
        ASSERT_NE(part->characterAnimation(), nullptr);
        EXPECT_EQ(model->GetAnimation(), part->characterAnimation());
        EXPECT_EQ(view->characterAnimation, part->characterAnimation());
        // The race keeps running with the switched figure.
        Frames(30);
        EXPECT_TRUE(InState("Running"));
    }
}

}  // namespace
}  // namespace hosttest
