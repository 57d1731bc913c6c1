// The high-five hand and the outfit bone binder on the live runner's figure of the booted game,
// for each of the three characters: the hand hangs at the figure's right hand once enabled and
// tells when another body's collider touches it and leaves it; an outfit piece bound by bone
// names ends up on the figure's own bones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/model/AddChar.h"
#include "character/model/CharacterModel.h"
#include "character/model/RightHandCollider.h"
#include "character/view/RunnerAttachments.h"
#include "engine/Collider.h"
#include "engine/Rigidbody.h"

namespace {

class FigureHandAndBonesHostTest : public hosttest::QuietNewPlayerTest,
                                   public ::testing::WithParamInterface<int> {
protected:
    FigureHandAndBonesHostTest() : QuietNewPlayerTest("figure-hand-") {}
    // Boots to the menu with the character of the parameter; its live figure.
    CharacterModel* BootWithFigure() {
        overrides.push_back("debugCharacter=" + std::to_string(GetParam()));
        BootToMenu();
        if (::testing::Test::HasFatalFailure()) return nullptr;
        // The setting takes hold once the menu shows.
        const int wanted = GetParam();
        EXPECT_TRUE(FramesUntil(
            2, [wanted] { return PlayerInfo::Instance().currentCharacter() == wanted; }));
        RunnerAttachments* worn = RunnerAttachments::Instance();
        return worn != nullptr ? worn->model() : nullptr;
    }
};

TEST_P(FigureHandAndBonesHostTest, TheHighFiveHandHangsAtTheRightHandAndFeelsATouch) {
    CharacterModel* figure = BootWithFigure();
    ASSERT_NE(figure, nullptr);
    engine::Transform* paw = figure->BoneRightHand();
    ASSERT_NE(paw, nullptr);
    engine::World& world = game->world();
    engine::GameObject* go = world.CreateObject("HighFiveHand", &figure->transform());
    auto* shape = go->AddComponent<engine::SphereCollider>();
    shape->isTrigger = true;
    shape->radius = 0.6f;
    auto* hand = go->AddComponent<RightHandCollider>();
    EXPECT_FALSE(go->activeSelf()) << "the hand shows before it is enabled";
    int pressed = 0, released = 0;
    hand->OnHi5Pressed.Add([&] { ++pressed; });
    hand->OnHi5Released.Add([&] { ++released; });
    hand->_characterModel = figure;
    hand->Enable();
    ASSERT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform().parent(), paw);
    EXPECT_EQ(go->transform().localPosition(), engine::Vector3(0.8f, 0, 0));
    EXPECT_EQ(go->transform().localScale(), engine::Vector3(1, 1, 1));

    // Another body's collider: far above the figure, then at the hand, then away again.
    engine::GameObject* probe = world.CreateObject("Fingertip");
    auto* body = probe->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    probe->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    struct Step {
        const char* where;
        bool atHand;
        int pressed, released;
    };
    const Step steps[] = {
        {"far", false, 0, 0}, {"at the hand", true, 1, 0}, {"still there", true, 1, 0},
        {"away", false, 1, 1}, {"back", true, 2, 1},
    };
    for (const Step& s : steps) {
        const engine::Vector3 at = go->transform().position();
        probe->transform().SetPosition(s.atHand ? at : at + engine::Vector3(0, 200, 0));
        Frames(3);
        EXPECT_EQ(pressed, s.pressed) << s.where;
        EXPECT_EQ(released, s.released) << s.where;
    }
}

TEST_P(FigureHandAndBonesHostTest, AnOutfitPieceBindsToTheFiguresOwnBonesByName) {
    CharacterModel* figure = BootWithFigure();
    ASSERT_NE(figure, nullptr);
    engine::Transform* paw = figure->BoneRightHand();
    ASSERT_NE(paw, nullptr);
    // The figure's chain from its root (the object right under the model) to the right paw.
    std::vector<engine::Transform*> chain;
    for (engine::Transform* t = paw; t != nullptr && t != &figure->transform(); t = t->parent())
        chain.insert(chain.begin(), t);
    ASSERT_GE(chain.size(), 3u) << "the paw is not below the figure's body";
    engine::Transform* root = chain.front();
    engine::Transform* pelvis = root->Find("Body");
    ASSERT_NE(pelvis, nullptr);

    // A glove made apart from the figure, its bones named as the figure's (and one it lacks),
    // first following bones of its own.
    engine::World& world = game->world();
    engine::GameObject* glove = world.CreateObject("Glove");
    engine::GameObject* ownBone = world.CreateObject("Body", &glove->transform());
    auto* piece = glove->AddComponent<SkinnedPiece>();
    for (size_t i = 1; i < chain.size(); ++i)
        piece->boneNames.push_back(chain[i]->gameObject().name());
    piece->boneNames.push_back("NoSuchBone");
    piece->bones.assign(piece->boneNames.size(), engine::Ref<engine::Transform>(&ownBone->transform()));
    auto* binder = glove->AddComponent<AddChar>();
    binder->parent = root;
    binder->childSkins.emplace_back(piece);
    binder->ResetBonesForAllchild();

    ASSERT_EQ(piece->bones.size(), chain.size());
    auto underRoot = [root](const engine::Transform* t) {
        for (; t != nullptr; t = t->parent())
            if (t == root) return true;
        return false;
    };
    for (size_t i = 0; i + 1 < piece->bones.size(); ++i) {
        const engine::Transform* bone = piece->bones[i].Get();
        ASSERT_NE(bone, nullptr) << piece->boneNames[i];
        EXPECT_EQ(bone->gameObject().name(), piece->boneNames[i]);
        EXPECT_TRUE(underRoot(bone)) << piece->boneNames[i] << " is not the figure's";
    }
    // The chain's bones above the paw have names of their own; the paw's name is shared by
    // both arms, and the first met depth first wins.
    for (size_t i = 1; i + 1 < chain.size(); ++i)
        EXPECT_EQ(piece->bones[i - 1].Get(), chain[i]) << piece->boneNames[i - 1];
    EXPECT_EQ(piece->bones.back().Get(), nullptr) << "a bone the figure lacks stays empty";
    EXPECT_EQ(piece->rootBone.Get(), pelvis);
}

std::string CharacterName(const ::testing::TestParamInfo<int>& info) {
    static const char* const kNames[] = {"Tabbo", "Wuffel", "Kittri"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Characters, FigureHandAndBonesHostTest, ::testing::Values(0, 1, 2),
                         CharacterName);

}  // namespace
