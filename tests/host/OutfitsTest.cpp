// Outfits in the assembled game: the runner's figure wears the profile's outfit of its character
// (grey while the outfit is locked), the revive popup and the results screen show that
// character's portrait in that outfit, and a rival model switches characters without touching
// the runner's figure.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "BootedGameFixture.h"
#include "character/CharacterNameTables.h"
#include "character/Runner.h"
#include "character/model/ChangeCharModel.h"
#include "character/model/CharacterCustomization.h"
#include "character/model/CharacterModel.h"
#include "character/view/RunnerFigure.h"
#include "engine/Animation.h"
#include "engine/Renderer.h"
#include "engine/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Follows the profile's character and outfit to the places that show them: the runner's model, its
// mesh colours, the revive popup and the results screen. OutfitsTest runs one whole path for each
// entry of kCases, from setting the profile through a run and a crash to the results, so every
// stage needs the one before it. RivalModelTest puts a second CharacterModel beside the runner's
// and compares the runner's model, animation and head bone with pointers taken beforehand.
struct OutfitCase {
    int character;
    int outfit;
    bool unlocked;
    const char* name;
};

// GoogleTest finds this by the argument's namespace, so it has to stay in the same one as
// OutfitCase. The last case prints as "Tabbo in outfit 3 (locked)".
void PrintTo(const OutfitCase& c, std::ostream* os) {
    *os << c.name << " in outfit " << c.outfit << (c.unlocked ? "" : " (locked)");
}

// The name must fit the character's number, since it is also used as the model's child name, in
// the portrait path and in the test's name.
const OutfitCase kCases[] = {
    {0, 2, true, "Tabbo"},
    {1, 4, true, "Wuffel"},
    {2, 6, true, "Kittri"},
    {0, 3, false, "Tabbo"},  // a locked outfit: drawn grey
};

// Gives an empty string while there is no controller, so a wait can poll it at any time.
std::string Popup() {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    return c != nullptr ? c->GetCurrentPopupName() : std::string();
}

std::string TopScreen() {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    return c != nullptr ? c->GetTopScreenName() : std::string();
}

engine::GameObject* Find(const std::string& path) {
    return engine::GameObject::Find(path);
}

class OutfitsTest : public hosttest::BootedGameTest,
                    public ::testing::WithParamInterface<OutfitCase> {
protected:
    OutfitsTest() : BootedGameTest("outfits-") {}
    // Looked up afresh on each call, and null if the runner's object has no figure.
    RunnerFigure* Figure() const {
        return runner->RunnerTransform().gameObject().GetComponent<RunnerFigure>();
    }
    // Needs a figure with a model, which the test asserts first. A wrong path or a part without a
    // renderer gives null.
    engine::MeshRenderer* FigurePart(const std::string& path) const {
        engine::Transform* t = Figure()->model()->transform().Find(path);
        return t != nullptr ? t->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    }
};

TEST_P(OutfitsTest, TheRunnerWearsTheProfilesOutfitAndTheScreensShowItsPortrait) {
    const OutfitCase c = GetParam();
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    PlayerInfo& p = PlayerInfo::Instance();
    const auto type = static_cast<CharacterType>(c.character);
    // The locked case skips both calls but still selects the outfit below, which is how a locked
    // outfit comes to be worn.
    if (c.unlocked) {
        LocalDB::UpdateCharacterUnlockedState(type, true);
        p.UnlockTheme(type, c.outfit);
    }
    p.currentCharacter(c.character);
    p.currentThemeIndex(c.outfit);
    // The figure gets two frames to take over the profile's change.
    Frames(2);
    RunnerFigure* figure = Figure();
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->model(), nullptr);
    EXPECT_EQ(figure->model()->currentModelName(), c.name);
    EXPECT_EQ(figure->model()->currentThemeIndex(), c.outfit);
    engine::Transform* set = figure->model()->transform().Find(c.name);
    ASSERT_NE(set, nullptr);
    auto* control = set->gameObject().GetComponent<CustomizeControl>();
    ASSERT_NE(control, nullptr);
    for (const char* part : {"Body/Torso", "Body/LegL/Leg", "Body/Head/Skull"}) {
        SCOPED_TRACE(part);
        engine::MeshRenderer* r = FigurePart(std::string(c.name) + "/" + part);
        ASSERT_NE(r, nullptr);
        // The wanted colour comes from the model's own control, so no colour values are repeated
        // here. It is the same for a locked outfit, where only the material's colour type differs.
        const engine::Color* want = control->SkinColourOf(c.outfit, part);
        ASSERT_NE(want, nullptr);
        EXPECT_EQ(r->sharedMaterial().color, *want);
        // The default of -1 matches neither 0 nor 1, so a material without the value fails in both
        // kinds of case.
        EXPECT_EQ(r->sharedMaterial().GetFloat(engine::Material::kColorType, -1),
                  c.unlocked ? 0.0f : 1.0f);
        EXPECT_TRUE(r->isActiveAndEnabled());
    }
    // The figure's part is the runner's, and the figure plays its clips in a run.
    ChangeCharModel* part = figure->model()->ModelPartOf(type);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->role(), ChangeCharModel::Role::MainRunner);
    EXPECT_EQ(figure->animation(), part->characterAnimation());

    const std::string sprite = CharacterModel::PortraitOf(c.character, c.outfit);
    // For character 2 in outfit 6 this is "Portraits/Kittri_6"; a locked outfit uses the same
    // pattern.
    EXPECT_EQ(sprite, "Portraits/" + std::string(c.name) + "_" + std::to_string(c.outfit));
    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    ASSERT_TRUE(FramesUntil(1, [&] {
        // The animation is read again on every poll and may be null for a moment, so no pointer is
        // kept across frames.
        return figure->animation() != nullptr && figure->animation()->IsPlaying("Run1");
    }));
    // Raising the event directly brings on the crash without having to steer the runner into a
    // train.
    runner->events.OnCriticalHit.Invoke(CriticalHitType::Train);
    ASSERT_TRUE(FramesUntil(10, [] { return Popup() == "SaveMePopup"; }));
    Frames(2);
    engine::GameObject* portraits = Find("UIRoot/Popups/SaveMePopup/Window/Portrait");
    ASSERT_NE(portraits, nullptr);
    for (const char* n : {"Tabbo", "Wuffel", "Kittri"}) {
        engine::Transform* t = portraits->transform().Find(n);
        ASSERT_NE(t, nullptr) << n;
        // All three portraits must exist, with just the current character's active.
        EXPECT_EQ(t->gameObject().activeInHierarchy(), std::string(n) == c.name) << n;
    }
    // The loop above has already proved that this child exists, so Find is not checked again.
    auto* icon = portraits->transform().Find(c.name)->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->sprite, sprite);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(icon->color, (engine::Color{1, 1, 1, 1}));  // the picture in its own colours

    Frames(70);  // the first second of the offer ignores a cancel
    ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/SaveMePopup/Window/CancelBtn"));
    ASSERT_TRUE(FramesUntil(20, [] { return TopScreen() == "GameoverUI"; }));
    engine::GameObject* shown = Find("UIRoot/Screens/GameoverUI/Panel/Score/Portrait");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->activeInHierarchy());
    auto* portrait = shown->GetComponent<engine::Image>();
    ASSERT_NE(portrait, nullptr);
    // The results screen must show the very sprite that the revive popup showed.
    EXPECT_EQ(portrait->sprite, sprite);
}

// Test names may hold only letters, digits and underscores and must differ: the two Tabbo cases
// become "Tabbo_2" and "Tabbo_3_locked".
INSTANTIATE_TEST_SUITE_P(EachCharacter, OutfitsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OutfitCase>& p) {
                             return std::string(p.param.name) + "_" +
                                    std::to_string(p.param.outfit) +
                                    (p.param.unlocked ? "" : "_locked");
                         });

class RivalModelTest : public hosttest::BootedGameTest {
protected:
    RivalModelTest() : BootedGameTest("rival-model-") {}
};

TEST_F(RivalModelTest, ARivalModelSwitchesCharactersAndTheRunnerKeepsItsOwn) {
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    auto* figure = runner->RunnerTransform().gameObject().GetComponent<RunnerFigure>();
    ASSERT_NE(figure, nullptr);
    CharacterModel* own = figure->model();
    ASSERT_NE(own, nullptr);
    // These pointers are kept so that the loop can tell whether a change to the rival swapped
    // anything on the runner.
    engine::Animation* ownAnimation = own->GetAnimation();
    engine::Transform* ownHead = own->BoneHead();
    ASSERT_NE(ownHead, nullptr);
    EXPECT_EQ(ownHead, own->transform().Find("Tabbo/Body/Head"));

    engine::GameObject* made = engine::Instantiate("Characters/Models/CharacterModel");
    ASSERT_NE(made, nullptr);
    made->SetName("RivalModel");
    // Set 20 units to the side, so the two models do not stand in the same place.
    made->transform().SetPosition(runner->RunnerTransform().position() + engine::Vector3(20, 0, 0));
    auto* rival = made->GetComponent<CharacterModel>();
    ASSERT_NE(rival, nullptr);
    Frames(1);

    struct Step {
        int character;
        const char* shows;
    };
    // Wuffel comes up twice with Kittri between, so going back to an earlier character is tried as
    // well. The last step gives the rival the same character as the runner.
    const Step steps[] = {{1, "Wuffel"}, {2, "Kittri"}, {1, "Wuffel"}, {0, "Tabbo"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shows);
        rival->ChangeCharacterOfEnemy(s.character, 3);
        Frames(1);
        EXPECT_EQ(rival->currentModelName(), s.shows);
        // The 3 passed above does not turn up as an outfit: the rival's theme index is 0 after
        // every step.
        EXPECT_EQ(rival->currentThemeIndex(), 0);
        ChangeCharModel* part = rival->ModelPartOf(static_cast<CharacterType>(s.character));
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->role(), ChangeCharModel::Role::Rival);
        EXPECT_EQ(rival->GetAnimation(), part->characterAnimation());
        EXPECT_EQ(rival->BoneHead(), rival->transform().Find(std::string(s.shows) + "/Body/Head"));
        // The addresses are compared, not the contents: the rival's part must not use the live
        // table of its character.
        EXPECT_NE(part->animations(),
                  &character::LiveNameTables(static_cast<CharacterType>(s.character)).animations);
        // The runner's figure is untouched.
        EXPECT_EQ(own->currentModelName(), "Tabbo");
        EXPECT_EQ(own->GetAnimation(), ownAnimation);
        EXPECT_EQ(own->BoneHead(), ownHead);
        EXPECT_EQ(figure->animation(), ownAnimation);
    }
    // Two of the four steps choose Wuffel, and each counts as one switch on the rival's own part.
    EXPECT_EQ(rival->ModelPartOf(CharacterType::Wuffel)->switches(), 2);

    // The player's character changes: the runner's own dog becomes the runner; the rival's dog
    // stays the rival's.
    PlayerInfo::Instance().currentCharacter(1);
    Frames(2);
    EXPECT_EQ(own->currentModelName(), "Wuffel");
    EXPECT_EQ(own->ModelPartOf(CharacterType::Wuffel)->role(), ChangeCharModel::Role::MainRunner);
    // Both models now have a Wuffel part, and each keeps its own role although the character is
    // the same.
    EXPECT_EQ(rival->ModelPartOf(CharacterType::Wuffel)->role(), ChangeCharModel::Role::Rival);
    EXPECT_EQ(own->BoneHead(), own->transform().Find("Wuffel/Body/Head"));
    // The rival still shows the character of its last step, so the profile's change did not reach
    // it.
    EXPECT_EQ(rival->currentModelName(), "Tabbo");
    // And the run goes on with the runner's figure running.
    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    ASSERT_TRUE(FramesUntil(1, [&] {
        return figure->animation() != nullptr && figure->animation()->IsPlaying("Run1");
    }));
    // The figure must have moved on to the new character's animation; the pointer taken at the
    // start belonged to Tabbo.
    EXPECT_EQ(figure->animation(), own->ModelPartOf(CharacterType::Wuffel)->characterAnimation());
}

}  // namespace
