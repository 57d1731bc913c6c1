// The lead cat's rooster mask in the assembled game: the menu figure wears the hood with its two
// ears only in the rooster outfit, and there the mask's ear clip loops on its own layer over the
// figure's idles and moves the ears; in every other outfit, and on the other characters, there
// is no moving ear.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BootedGameFixture.h"
#include "character/Runner.h"
#include "character/menu/AvatarAnimations.h"
#include "character/model/CharacterCustomization.h"
#include "character/model/CharacterModel.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "profile/PlayerInfo.h"

namespace {

constexpr const char* kMask = "Body/Head/MaskEarTabbi";
constexpr const char* kEarClip = "MaskEar_flap";

class MaskEarHostTest : public hosttest::QuietNewPlayerTest {
protected:
    MaskEarHostTest() : QuietNewPlayerTest("mask-ear-") {}

    void EndGame() {
        if (game) game->Quit();
        game.reset();
    }
    CharacterModel* Model() const {
        engine::Transform* t = runner->RunnerTransform().Find("CharacterModel");
        return t != nullptr ? t->gameObject().GetComponent<CharacterModel>() : nullptr;
    }
    engine::Transform* Figure(int character) const {
        CharacterModel* m = Model();
        return m != nullptr ? m->transform().Find(CharacterModel::ModelNameOf(character))
                            : nullptr;
    }
    // How far the left ear turned over some frames (0: it stood still).
    float EarTurn(engine::Transform& ear, int frames) {
        const engine::Quaternion before = ear.localRotation();
        Frames(frames);
        const engine::Quaternion after = ear.localRotation();
        const float dot = before.x * after.x + before.y * after.y + before.z * after.z +
                          before.w * after.w;
        return 1.0f - std::abs(dot);
    }
    // The ear layer of a figure as the game left it.
    struct Ears {
        bool maskShown = false;
        bool playing = false;
        bool moving = false;
    };
    Ears Observe(int character) {
        Ears e;
        engine::Transform* figure = Figure(character);
        if (figure == nullptr) {
            ADD_FAILURE() << "no figure " << character;
            return e;
        }
        engine::Transform* mask = figure->Find(kMask);
        e.maskShown = mask != nullptr && mask->gameObject().activeInHierarchy();
        auto* anim = figure->gameObject().GetComponent<engine::Animation>();
        e.playing = anim != nullptr && anim->IsPlaying(kEarClip);
        if (engine::Transform* ear = mask != nullptr ? mask->Find("maskEar_L") : nullptr)
            e.moving = EarTurn(*ear, 12) > 1e-5f;
        return e;
    }
};

struct EarCase {
    const char* name;
    int character;
    int outfit;
    bool ears;  // the mask is worn and its ears move
};

const EarCase kEarCases[] = {
    {"rooster outfit", 0, 4, true},
    {"own look", 0, 0, false},
    {"astronaut outfit", 0, 6, false},
    {"New-Year outfit", 0, 7, false},
    {"the dog", 1, 0, false},
    {"the kitten", 2, 0, false},
};

TEST_F(MaskEarHostTest, OnlyTheRoosterOutfitWearsTheMaskAndMovesItsEars) {
    for (const EarCase& c : kEarCases) {
        SCOPED_TRACE(c.name);
        PlayerInfo::ReleaseInstanceForTests();
        overrides = {"menuSalePopups=false", "autoSubscribePopup=false", "clearTrack=true",
                     "debugCharacter=" + std::to_string(c.character),
                     "debugOutfit=" + std::to_string(c.outfit)};
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        Frames(30);  // the figure is dressed and idling
        engine::Transform* figure = Figure(c.character);
        ASSERT_NE(figure, nullptr);
        ASSERT_TRUE(figure->gameObject().activeInHierarchy());
        const auto* control = figure->gameObject().GetComponent<CustomizeControl>();
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->shownSkin(), c.outfit);

        const Ears e = Observe(c.character);
        EXPECT_EQ(e.maskShown, c.ears);
        EXPECT_EQ(e.playing, c.ears);
        EXPECT_EQ(e.moving, c.ears);

        // Only the lead cat has the mask: its figure carries the ear clip, on the layer over
        // the idles, moving nothing but the mask's ears; the runner's model knows its parts.
        CharacterModel* model = Model();
        ASSERT_NE(model, nullptr);
        auto* anim = figure->gameObject().GetComponent<engine::Animation>();
        auto* avatar = figure->gameObject().GetComponent<AvatarAnimations>();
        ASSERT_NE(avatar, nullptr);
        if (c.character == 0) {
            engine::AnimationState* s = anim->GetState(kEarClip);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(avatar->maskEar_anim, kEarClip);
            EXPECT_EQ(s->layer, AvatarAnimations::kEarLayer);
            EXPECT_EQ(s->mixingPath(), kMask);
            EXPECT_TRUE(avatar->EarLoopRunning());
            EXPECT_EQ(model->maskEar_L.Get(), figure->Find(std::string(kMask) + "/maskEar_L"));
            EXPECT_EQ(model->maskEar_R.Get(), figure->Find(std::string(kMask) + "/maskEar_R"));
            ASSERT_NE(model->MaskEarTabbi.Get(), nullptr);
            EXPECT_EQ(model->MaskEarTabbi->clip, kEarClip);
            // The figure's own idles keep playing beneath the ears.
            bool idling = false;
            for (const char* clip : {"Show_idle1", "Show_idle2", "Show_idle3", "intro_eat",
                                     "Show_Idle4"})
                idling = idling || anim->IsPlaying(clip);
            EXPECT_TRUE(idling);
        } else {
            EXPECT_EQ(figure->Find(kMask), nullptr);
            EXPECT_EQ(anim->GetState(kEarClip), nullptr);
            EXPECT_TRUE(avatar->maskEar_anim.empty());
            EXPECT_EQ(model->maskEar_L.Get(), nullptr);
            EXPECT_EQ(model->MaskEarTabbi.Get(), nullptr);
        }
        EndGame();
    }
}

TEST_F(MaskEarHostTest, ChangingOutfitPutsTheMaskOnAndOff) {
    overrides = {"menuSalePopups=false", "autoSubscribePopup=false", "clearTrack=true",
                 "debugCharacter=0", "debugOutfit=4"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    Frames(30);
    PlayerInfo& p = PlayerInfo::Instance();
    struct Step {
        int outfit;
        bool ears;
    };
    for (const Step& s : {Step{4, true}, Step{0, false}, Step{4, true}, Step{2, false}}) {
        SCOPED_TRACE(s.outfit);
        p.currentThemeIndex(s.outfit);
        Frames(10);
        const Ears e = Observe(0);
        EXPECT_EQ(e.maskShown, s.ears);
        EXPECT_EQ(e.playing, s.ears);
        EXPECT_EQ(e.moving, s.ears);
    }
}

// Hiding and showing the figure again (the menus and the run do so often) keeps its ear layer as
// it was set up, rather than copying the clip again, and the ears move again each time.
TEST_F(MaskEarHostTest, ShowingTheFigureAgainKeepsItsEarLayer) {
    overrides = {"menuSalePopups=false", "autoSubscribePopup=false", "clearTrack=true",
                 "debugCharacter=0", "debugOutfit=4"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    Frames(30);
    engine::Transform* figure = Figure(0);
    ASSERT_NE(figure, nullptr);
    auto* anim = figure->gameObject().GetComponent<engine::Animation>();
    auto* avatar = figure->gameObject().GetComponent<AvatarAnimations>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(avatar, nullptr);
    const engine::AnimationState* ears = anim->GetState(kEarClip);
    ASSERT_NE(ears, nullptr);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        figure->gameObject().SetActive(false);
        Frames(2);
        figure->gameObject().SetActive(true);
        Frames(10);
        EXPECT_EQ(anim->GetState(kEarClip), ears);
        EXPECT_EQ(ears->layer, AvatarAnimations::kEarLayer);
        EXPECT_EQ(ears->mixingPath(), kMask);
        EXPECT_TRUE(avatar->EarLoopRunning());
        const Ears e = Observe(0);
        EXPECT_TRUE(e.maskShown);
        EXPECT_TRUE(e.playing);
        EXPECT_TRUE(e.moving);
    }
}

}  // namespace
