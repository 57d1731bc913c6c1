// The menu stage's extra figures and the figure's menu avatar in the assembled game: another
// character is built off stage, walks in to a clip, plays a random idle in place, breathes, and
// walks off when a run starts; the guard appears at the back; the player's figure idles with
// the clips and voices of its menu avatar and blinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/Runner.h"
#include "character/Running.h"
#include "character/menu/AvatarAnimations.h"
#include "character/menu/IdleLoop.h"
#include "character/menu/MenuPointKinds.h"
#include "character/menu/TopMenuAnimations.h"
#include "character/model/CharacterModel.h"
#include "core/AudioPlayer.h"
#include "core/XAudioPlayer.h"
#include "engine/GameObject.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "ui/character/ModelPreview.h"
#include "ui/framework/UIScreenController.h"

namespace {

class MenuStageExtrasTest : public hosttest::BootedGameTest {
protected:
    MenuStageExtrasTest() : BootedGameTest("menu-stage-extras-") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        TopMenuAnimations::OnExtraStage.AddKeyed(
            this, [this](std::string_view figure, std::string_view kind, int index) {
                extra.push_back(std::string(figure) + " " + std::string(kind) + "@" +
                                std::to_string(index));
            });
        IdelLoopRandomAnimation::OnClipStarted.AddKeyed(
            this, [this](std::string_view c) { idles.emplace_back(c); });
    }
    void TearDown() override {
        TopMenuAnimations::OnExtraStage.RemoveKey(this);
        IdelLoopRandomAnimation::OnClipStarted.RemoveKey(this);
        BootedGameTest::TearDown();
    }
    PointsManager* Manager(std::string_view name) const {
        for (const auto& ref : TopMenuAnimations::Instance()->managers)
            if (PointsManager* m = ref.Get(); m != nullptr && m->gameObject().name() == name)
                return m;
        // The guard drives the second figure, beside the player's.
        PointsManager* e = TopMenuAnimations::Instance()->Enemy();
        return e != nullptr && e->gameObject().name() == name ? e : nullptr;
    }
    bool Reached(const std::string& what) const {
        return std::find(extra.begin(), extra.end(), what) != extra.end();
    }
    std::vector<std::string> extra;
    std::vector<std::string> idles;
};

TEST_F(MenuStageExtrasTest, EachPointKindOfTheExtraFiguresIsReachedOnTheMenuAndAtTheStart) {
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_TRUE(FramesUntil(3, [] { return TopMenuAnimations::FigureOnStage(); }));
    PointsManager* other = Manager("extra");
    PointsManager* guard = Manager("guard");
    ASSERT_NE(other, nullptr);
    ASSERT_NE(guard, nullptr);
    // Built at once: a character other than the player's, on the stage's ground.
    ASSERT_TRUE(Reached("extra CreateCharacter@0"));
    ASSERT_NE(other->thing.Get(), nullptr);
    const std::string player = CharacterModel::ModelNameOf(PlayerInfo::Instance().currentCharacter());
    // Of the sample's figures, exactly one is shown: that one is the driver's.
    engine::Transform* set = nullptr;
    int active = 0;
    for (engine::Transform* child : other->thing->children())
        if (child->gameObject().activeSelf() &&
            child->gameObject().GetComponent<engine::Animation>() != nullptr) {
            set = child;
            ++active;
        }
    ASSERT_EQ(active, 1);
    EXPECT_NE(set->gameObject().name(), player);
    EXPECT_EQ(other->TargetAnim()->anim.Get(), set->gameObject().GetComponent<engine::Animation>());
    EXPECT_NE(other->thing->gameObject().GetComponent<PointConstraint>(), nullptr);

    // It walks in to its clip, towards the player's figure.
    ASSERT_TRUE(FramesUntil(1, [this] { return Reached("extra MoveAnimation@1"); }));
    auto* clip = set->gameObject().GetComponent<engine::Animation>();
    ASSERT_NE(clip, nullptr);
    const float x0 = other->thing->position().x;
    Frames(20);
    EXPECT_TRUE(clip->IsPlaying(TopMenuAnimations::kWalkClip));
    EXPECT_GT(other->thing->position().x, x0 + 1);
    EXPECT_NEAR(other->thing->position().y, other->transform().position().y, 1e-3f);

    // The guard appears at the back within a second and looks on.
    ASSERT_TRUE(FramesUntil(2, [this] { return Reached("guard Idel@1"); }));
    EXPECT_TRUE(Reached("guard Create@0"));
    ASSERT_NE(guard->thing.Get(), nullptr);
    EXPECT_TRUE(guard->thing->gameObject().activeInHierarchy());

    // Then a random idle in place and its breath, over and over.
    ASSERT_TRUE(FramesUntil(4, [this] { return Reached("extra MoveRandomAnimation@2"); }));
    const engine::Vector3 spot = other->transform().position();
    ASSERT_TRUE(FramesUntil(6, [this] { return Reached("extra Idel@3"); }));
    EXPECT_NEAR(other->transform().position().x, spot.x, 1e-3f);
    EXPECT_NEAR(other->transform().position().z, spot.z, 1e-3f);

    // Start: the extra walks off (once) and goes with its path; the guard goes at once.
    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(5, [] { return Game::Instance()->CurrentState() == Running::Instance(); }));
    EXPECT_EQ(std::count(extra.begin(), extra.end(), "extra MoveAnimation@4"), 1);
    ASSERT_TRUE(FramesUntil(3, [other] { return !other->Walking(); }));
    Frames(10);
    EXPECT_EQ(other->thing.Get(), nullptr);
    EXPECT_EQ(other->transform().childCount(), 0u);
    EXPECT_EQ(guard->transform().childCount(), 0u);
}

TEST_F(MenuStageExtrasTest, TheFigureIdlesWithItsMenuAvatarsClipsAndBlinksOnTheStage) {
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_TRUE(FramesUntil(3, [] { return TopMenuAnimations::FigureOnStage(); }));
    AvatarAnimations* avatar =
        TopMenuAnimations::AvatarOf(PlayerInfo::Instance().currentCharacter());
    ASSERT_NE(avatar, nullptr);
    // The stage's idle loop plays the avatar's own lists (data, not code).
    ASSERT_FALSE(avatar->randomClipStartGame.empty());
    const OutfitStageClips clips = TopMenuAnimations::ClipsOf(PlayerInfo::Instance().currentCharacter(), 0);
    EXPECT_EQ(clips.idles, avatar->randomClipStartGame);
    EXPECT_EQ(clips.breath, avatar->Breath);
    EXPECT_EQ(clips.voices, avatar->AudioListener);
    std::vector<std::string> sounds;
    AudioPlayer::OnSoundPlayed.AddKeyed(
        this, [&sounds](std::string_view name) { sounds.emplace_back(name); });
    ASSERT_TRUE(FramesUntil(10, [this] { return idles.size() >= 4; }));
    // (the lead cat has four stage idles: the voiced one may take a few turns to come up)
    ASSERT_TRUE(FramesUntil(60, [this] {
        return std::find(idles.begin(), idles.end(), "Show_idle2") != idles.end();
    }));
    AudioPlayer::OnSoundPlayed.RemoveKey(this);
    // The idle's voice, from the avatar's voice list, plays with it on the main menu.
    ASSERT_FALSE(avatar->AudioListener.empty());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), avatar->AudioListener[0]), sounds.end())
        << ::testing::PrintToString(sounds);
    std::set<std::string> random;
    for (const std::string& c : idles)
        if (c != avatar->Breath) random.insert(c);
    for (const std::string& c : random)
        EXPECT_NE(std::find(clips.idles.begin(), clips.idles.end(), c), clips.idles.end()) << c;
    EXPECT_FALSE(random.empty());

    // Its eyes close for a moment now and then (within the longest wait), and open again.
    AvatarEyeAnimation* eyes = avatar->eyeAnimation.Get();
    ASSERT_NE(eyes, nullptr);
    EXPECT_TRUE(eyes->animating);
    engine::Transform* lids = avatar->transform().Find("Body/Head/EyesClosed");
    ASSERT_NE(lids, nullptr);
    bool closed = false;
    ASSERT_TRUE(FramesUntil(2 * eyes->blinkWaitTimeMax + 1, [&] {
        closed = closed || lids->gameObject().activeSelf();
        return closed && !lids->gameObject().activeSelf();
    }));
    // Running, the eyes stay open.
    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(5, [] { return Game::Instance()->CurrentState() == Running::Instance(); }));
    EXPECT_FALSE(eyes->animating);
    Frames(120);
    EXPECT_FALSE(lids->gameObject().activeSelf());
}

// A run lost: the results hide the stage's runner and their own figure (under the results
// anchor) plays its avatar's game-over entry once, then its loop clips; the stage's avatar
// plays none of them.
TEST_F(MenuStageExtrasTest, TheResultsFigurePlaysItsGameOverClipsWhileTheStageRunnerIsHidden) {
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_TRUE(FramesUntil(3, [] { return TopMenuAnimations::FigureOnStage(); }));
    struct Started {
        AvatarAnimations* avatar;
        std::string clip;
    };
    std::vector<Started> started;
    AvatarAnimations::OnClipStarted.AddKeyed(
        this, [&started](AvatarAnimations& a, std::string_view c) {
            started.push_back({&a, std::string(c)});
        });
    AvatarAnimations* stage =
        TopMenuAnimations::AvatarOf(PlayerInfo::Instance().currentCharacter());
    ASSERT_NE(stage, nullptr);
    ASSERT_GE(stage->GameOverClip.size(), 2u);
    const std::vector<std::string> clips = stage->GameOverClip;
    Game::Instance()->StartGame();
    PlayLines("on state Running none\nafter 1 hit fatal Train\non state Die none\n"
              "on screen SaveMePopup none\nafter 2 tap CancelBtn\non screen GameoverUI none\n",
              40);
    started.clear();  // the run's own clips and the menu's idles before the results
    UIModelController* models = UIModelController::InstanceOrNull();
    ASSERT_NE(models, nullptr);
    // The results' figure's clips, within as long as the stage's figure once took.
    auto figureClips = [&] {
        std::vector<std::string> out;
        AvatarAnimations* figure = models->MainAvatar();
        for (const Started& s : started)
            if (s.avatar == figure) out.push_back(s.clip);
        return out;
    };
    ASSERT_TRUE(FramesUntil(6, [&] { return figureClips().size() >= 3; }))
        << ::testing::PrintToString(figureClips());
    AvatarAnimations::OnClipStarted.RemoveKey(this);
    AvatarAnimations* figure = models->MainAvatar();
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure, stage);
    EXPECT_TRUE(figure->transform().IsChildOf(&models->GameOverAnchor()->transform()));
    const std::vector<std::string> played = figureClips();
    EXPECT_EQ(played[0], clips[0]);
    for (size_t i = 1; i < played.size(); ++i)
        EXPECT_NE(std::find(clips.begin() + 1, clips.end(), played[i]), clips.end()) << played[i];
    EXPECT_TRUE(figure->PlayGameOveLoopAnimations);
    for (const Started& s : started) EXPECT_NE(s.avatar, stage) << s.clip;
    EXPECT_FALSE(runner->RunnerTransform().gameObject().activeSelf());
}

// The player picks the character the extra figure shows: the extra is built anew as another.
TEST_F(MenuStageExtrasTest, PickingTheCharacterTheExtraShowsBuildsTheExtraAnewAsAnother) {
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_TRUE(FramesUntil(3, [] { return TopMenuAnimations::FigureOnStage(); }));
    PointsManager* other = Manager("extra");
    ASSERT_NE(other, nullptr);
    auto shownBy = [](PointsManager* m) -> std::string {
        if (m->thing.Get() == nullptr) return "";
        for (engine::Transform* child : m->thing->children())
            if (child->gameObject().activeSelf() &&
                child->gameObject().GetComponent<engine::Animation>() != nullptr)
                return child->gameObject().name();
        return "";
    };
    Frames(2);
    const std::string twin = shownBy(other);
    ASSERT_FALSE(twin.empty());
    int type = -1;
    for (int c = 0; c < 3; ++c)
        if (CharacterModel::ModelNameOf(c) == twin) type = c;
    ASSERT_GE(type, 0);
    LocalDB::UpdateCharacterUnlockedState(static_cast<CharacterType>(type), true);
    extra.clear();
    PlayerInfo::Instance().currentCharacter(type);
    Frames(3);
    EXPECT_EQ(TopMenuAnimations::Instance()->Player()->Trans()->Find(twin)->gameObject().activeSelf(),
              true);
    const std::string now = shownBy(other);
    EXPECT_FALSE(now.empty());
    EXPECT_NE(now, twin);
    ASSERT_FALSE(extra.empty());
    EXPECT_EQ(extra.front(), "extra CreateCharacter@0");  // its path began again
}

}  // namespace

TEST_F(MenuStageExtrasTest, TheStagesIdleVoiceIsTheMenusAnimationSoundWhichAPopupOverTheMenuCuts) {
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_TRUE(FramesUntil(3, [] { return TopMenuAnimations::FigureOnStage(); }));
    AvatarAnimations* avatar =
        TopMenuAnimations::AvatarOf(PlayerInfo::Instance().currentCharacter());
    ASSERT_NE(avatar, nullptr);
    ASSERT_FALSE(avatar->AudioListener.empty());
    const std::string voice = avatar->AudioListener[0];
    XAudioPlayer* audio = XAudioPlayer::InstanceOrNull();
    ASSERT_NE(audio, nullptr);
    // Every voice of every character's idles is one of the menu player's sounds.
    for (int character = 0; character < 3; ++character) {
        AvatarAnimations* a = TopMenuAnimations::AvatarOf(character);
        ASSERT_NE(a, nullptr) << character;
        for (const std::string& v : a->AudioListener)
            EXPECT_NE(std::find(XAudioPlayer::soundNames.begin(), XAudioPlayer::soundNames.end(), v),
                      XAudioPlayer::soundNames.end())
                << v;
    }
    bool voiced = false;
    AudioPlayer::OnSoundPlayed.AddKeyed(
        this, [&voiced, &voice](std::string_view name) { voiced = voiced || name == voice; });
    ASSERT_TRUE(FramesUntil(60, [&voiced] { return voiced; }));
    AudioPlayer::OnSoundPlayed.RemoveKey(this);
    // The voice sounds through the menu's own player and is remembered as its animation sound.
    EXPECT_TRUE(audio->isSoundPlaying(voice));
    EXPECT_EQ(audio->lastMainScreenSoundName, voice);
    // A popup over the main menu stops the menu's animation sound: the voice is cut.
    UIScreenController* screens = UIScreenController::InstanceOrNull();
    ASSERT_NE(screens, nullptr);
    ASSERT_TRUE(screens->PushShopScreen());
    EXPECT_FALSE(audio->isSoundPlaying(voice));
}
