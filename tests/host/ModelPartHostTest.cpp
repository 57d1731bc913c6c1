// Each figure's model part in the assembled game: once its figure's clips are loaded (when it
// first shows) it registers every clip of its character's clip lists once (the figure carries
// them all), sets the stumbles and the guard's catch over the other clips, fills
// its own clip-name table from plain running's lists and its character's voice table; the
// runner's effects follow the anchors of the figure shown, moved by the shown figure's part when
// the character changes; the runner's view places the figure on the menu stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/CharacterNameTables.h"
#include "character/model/ChangeCharModel.h"
#include "character/model/CharacterModel.h"
#include "character/view/CharacterRendering.h"
#include "character/view/CharacterRenderingEffects.h"
#include "character/view/RunnerAnchors.h"
#include "character/view/RunnerAttachments.h"
#include "character/view/RunnerFigure.h"
#include "core/SceneBehaviours.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "profile/PlayerInfo.h"

namespace {

class ModelPartHostTest : public hosttest::BootedGameTest {
protected:
    ModelPartHostTest() : BootedGameTest("model-part-") { overrides = {"clearTrack=true"}; }
    CharacterModel* RunnerModel() const {
        auto* figure = runner->RunnerTransform().gameObject().GetComponent<RunnerFigure>();
        return figure != nullptr ? figure->model() : nullptr;
    }
    // Every clip name of the character's lists but the super shoes' run (which the figure
    // carries without the part registering it).
    static std::set<std::string> ExpectedClips(const character::CharacterClips& d) {
        std::set<std::string> all;
        for (std::string_view mode : character::CharacterClips::ModeNames()) {
            if (mode == "SuperSneaks") continue;
            for (const auto& [role, list] : d.Mode(mode))
                for (const std::string& clip : list->clips)
                    if (!clip.empty()) all.insert(clip);
        }
        return all;
    }
};

TEST_F(ModelPartHostTest, EveryFigureRegistersItsCharactersClipsOnceAndFillsItsOwnTable) {
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    CharacterModel* model = RunnerModel();
    ASSERT_NE(model, nullptr);
    for (const auto& [level, line] : log.lines)
        EXPECT_EQ(line.find("the figure has no clip"), std::string::npos) << line;
    for (CharacterType type : character::PlayableCharacters()) {
        SCOPED_TRACE(std::string(engine::EnumName(type)));
        // A figure's clips load when it first shows: its part registers them then.
        PlayerInfo::Instance().currentCharacter(static_cast<int>(type));
        Frames(2);
        ChangeCharModel* part = model->ModelPartOf(type);
        ASSERT_NE(part, nullptr);
        const character::CharacterClips& d = character::CharacterClipData(type);
        const character::NameList& added = part->addedAnimClipsNames;
        const std::set<std::string> unique(added.begin(), added.end());
        EXPECT_EQ(unique.size(), added.size()) << "a clip is registered once";
        EXPECT_EQ(unique, ExpectedClips(d));
        for (const std::string& clip : added)
            EXPECT_NE(part->characterAnimation()->GetClip(clip), nullptr) << clip;
        // The clips that play over the others.
        engine::Animation* anim = part->characterAnimation();
        if (engine::AnimationState* caught = anim->GetState("caught")) {
            EXPECT_EQ(caught->layer, 4);
            EXPECT_FALSE(caught->enabled);
        }
        int layered = 0;
        for (const char* clip : {"stumble", "stumbleCornerLeft", "stumbleCornerRight"})
            if (engine::AnimationState* st = anim->GetState(clip)) {
                EXPECT_EQ(st->layer, 2) << clip;
                EXPECT_FLOAT_EQ(st->weight, 1) << clip;
                ++layered;
            }
        EXPECT_GT(layered, 0);
        // The part's own table: plain running's names, empty entries kept empty.
        const character::Animations* own = part->ownAnimations();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->RUN, d.running.run.clips);
        EXPECT_EQ(own->JUMP, d.running.jump.clips);
        EXPECT_EQ(own->CURVEDROLLTORUN, d.running.curvedRollToRun.clips);
        EXPECT_EQ(own->GetCardBag, d.running.GetCardBag.clips);
        // A second set-up registers nothing twice and leaves the table as it was.
        const character::NameList before = added;
        const character::NameList run = own->RUN;
        part->Initial();
        part->InitialClipsName();
        EXPECT_EQ(part->addedAnimClipsNames, before);
        EXPECT_EQ(own->RUN, run);
    }
    // The naming steps alone: empty entries stay empty names, a clip registers once.
    ChangeCharModel* part = model->ModelPartOf(CharacterType::Tabbo);
    const size_t count = part->addedAnimClipsNames.size();
    EXPECT_EQ(part->InitializeClips({"Run1", "", "Run1"}), (character::NameList{"Run1", "", "Run1"}));
    EXPECT_EQ(part->addedAnimClipsNames.size(), count);
    EXPECT_EQ(ChangeCharModel::InitializeSouces({"a", "", "b"}), (character::NameList{"a", "", "b"}));
    // A clip registered under another name is copied under that name.
    part->addedAnimClipsNames.erase(
        std::remove(part->addedAnimClipsNames.begin(), part->addedAnimClipsNames.end(), "Run1"),
        part->addedAnimClipsNames.end());
    part->AddClips({"Run1"}, {"Run1_copy"});
    EXPECT_NE(part->characterAnimation()->GetClip("Run1_copy"), nullptr);
    EXPECT_EQ(std::count(part->addedAnimClipsNames.begin(), part->addedAnimClipsNames.end(), "Run1"),
              1);
}

TEST_F(ModelPartHostTest, EachPartFillsItsCharactersVoiceTableFromItsVoiceSounds) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    CharacterModel* model = RunnerModel();
    ASSERT_NE(model, nullptr);
    for (CharacterType type : character::PlayableCharacters()) {
        SCOPED_TRACE(std::string(engine::EnumName(type)));
        character::AudioSouceNames& live = character::LiveNameTables(type).souceNames;
        const character::AudioSourceInfos& voices = character::CharacterClipData(type).voices;
        live.JUMP = {"nothing"};
        live.HITBOOM.clear();
        model->ModelPartOf(type)->InitialAudioSouceName();
        EXPECT_EQ(live.JUMP, voices.jump.clips);
        EXPECT_EQ(live.HITBOOM, voices.hitBoom.clips);
        EXPECT_EQ(live.MINECHANGETRACK, voices.mineChangeTrack.clips);
    }
}

TEST_F(ModelPartHostTest, TheEffectsFollowTheAnchorsOfTheFigureShown) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    CharacterModel* model = RunnerModel();
    ASSERT_NE(model, nullptr);
    RunnerAttachments* look = RunnerAttachments::Instance();
    ASSERT_NE(look, nullptr);
    CharacterRenderingEffects* fx = look->effects();
    ASSERT_NE(fx, nullptr);
    const auto target = [](const engine::Ref<ParticleFollow>& f) {
        return f.Get() != nullptr ? f->Target.Get() : nullptr;
    };
    const struct {
        int character;
        const char* figure;
    } steps[] = {{0, "Tabbo"}, {2, "Kittri"}, {1, "Wuffel"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.figure);
        PlayerInfo::Instance().currentCharacter(s.character);
        Frames(2);
        ASSERT_EQ(model->currentModelName(), s.figure);
        engine::Transform* set = model->transform().Find(s.figure);
        ASSERT_NE(set, nullptr);
        engine::Transform* hand = runner_anchors::FindBelow(set, runner_anchors::kRightHand);
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(target(fx->coinMagnet), hand);
        EXPECT_EQ(target(fx->coinMineMagnet), hand);
        EXPECT_EQ(target(fx->xuanyun), runner_anchors::FindBelow(set, runner_anchors::kHead));
        EXPECT_EQ(target(fx->zhaohuo), runner_anchors::FindBelow(set, runner_anchors::kBody));
        EXPECT_EQ(target(fx->xiahua), runner_anchors::FindBelow(set, runner_anchors::kBoard));
        EXPECT_NE(target(fx->xuanyun), nullptr);
    }
    // A part hands its own figure's anchors, shown or not; the view's anchor operations reach
    // the effects directly.
    ChangeCharModel* tabbo = model->ModelPartOf(CharacterType::Tabbo);
    tabbo->SetEffectPos();
    engine::Transform* tabboSet = model->transform().Find("Tabbo");
    EXPECT_EQ(target(fx->xuanyun), runner_anchors::FindBelow(tabboSet, runner_anchors::kHead));
    engine::Transform* head = runner_anchors::FindBelow(tabboSet, runner_anchors::kHead);
    CharacterRendering::SetZhaoHuoPos(head);
    EXPECT_EQ(target(fx->zhaohuo), head);
}

TEST_F(ModelPartHostTest, TheViewPlacesTheFigureOnTheMenuStage) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    engine::Transform* figure = runner->RunnerTransform().Find("CharacterModel");
    ASSERT_NE(figure, nullptr);
    const engine::Vector3 runnerAt = runner->RunnerTransform().position();
    CharacterRendering::SetCharLocalPosition({-20, 0, -270});
    EXPECT_EQ(figure->localPosition(), (engine::Vector3{-20, 0, -270}));
    EXPECT_EQ(runner->RunnerTransform().position(), runnerAt) << "the runner stays where it is";
}

}  // namespace
