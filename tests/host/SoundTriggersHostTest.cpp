// The game's sound triggers and loops in the assembled game: a button tap plays the click, the
// menu's opening clip sounds at its keyframe, the results panel plays its jingle and stops it on
// closing; the sound manager holds all nine loops from the scene, the menu and the run switch
// the music loop's clip and level, a run start and a revive play their jingles, and the magnet's
// loop hums while a magnet is on and stops after.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/Revive.h"
#include "core/SoundManager.h"
#include "core/XAudioPlayer.h"
#include "definitions/PurchaseHandler.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "powerups/attachments/MagnetLoop.h"
#include "powerups/attachments/TimedPowerups.h"
#include "powerups/sections/FlightAmbience.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "rewards/boxes/OpenSymbolCardPopUp.h"
#include "run/Game.h"
#include "ui/framework/UIScreenController.h"

namespace {

class SoundTriggersHostTest : public hosttest::BootedGameTest {
protected:
    SoundTriggersHostTest() : BootedGameTest("sound-triggers-") {
        overrides = {"clearTrack=true", "menuSalePopups=false", "autoSubscribePopup=false"};
    }

    static bool Played(const std::string& clip) {
        const auto played = engine::Recorder().played();
        return std::find(played.begin(), played.end(), clip) != played.end();
    }
    static SoundManager& Manager() {
        SoundManager* m = SoundManager::Instance();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    static IngameLoop& Music() {
        auto* loop = dynamic_cast<IngameLoop*>(Manager().loop(LoopType::ingame));
        EXPECT_NE(loop, nullptr);
        return *loop;
    }
    static engine::AudioSource* JingleSource(LoopType type) {
        auto* jingle = dynamic_cast<JingleLoop*>(Manager().loop(type));
        return jingle != nullptr ? jingle->source.Get() : nullptr;
    }
    static std::string MusicClip() {
        engine::AudioSource* s = Music().backgroundMusic.Get();
        return s != nullptr ? s->clip : "";
    }
    void IntoRun() { PlayLines("after 1 tap GoBtn\non state Running none\n", 30); }
};

TEST_F(SoundTriggersHostTest, AButtonTapPlaysTheClickThroughTheMenuPlayer) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    engine::Recorder().Clear();
    ASSERT_FALSE(Played("sfx_ui_button_click"));
    PlayLines("tap SettingBtn\n", 5);
    EXPECT_TRUE(Played("sfx_ui_button_click"));
    EXPECT_TRUE(XAudioPlayer::Instance().isSoundPlaying("sfx_ui_button_click"));
}

TEST_F(SoundTriggersHostTest, TheMenusOpeningClipPlaysItsKeyframeSound) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    UIScreenController* c = UIScreenController::InstanceOrNull();
    ASSERT_NE(c, nullptr);
    // The menu screen's keyframe sounds (the runner's figures carry their own footsteps).
    std::vector<AnimationSoundPlayer*> players;
    engine::World::Current().FindObjectsOfType<AnimationSoundPlayer>(players);
    AnimationSoundPlayer* keyframes = nullptr;
    for (AnimationSoundPlayer* p : players)
        if (p->gameObject().name() == "FrontUI") keyframes = p;
    ASSERT_NE(keyframes, nullptr);
    Frames(1);  // the menu's screen came this frame: its components start in the next
    ASSERT_EQ(keyframes->AudioClipsInitialized.size(), 1u) << "the opening clip's one keyframe";
    EXPECT_TRUE(FramesUntil(2, [] { return Played("sfx_ui_menu_open"); }));
}

TEST_F(SoundTriggersHostTest, TheSoundManagerHoldsEveryLoopOfTheScene) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    for (int i = 0; i < static_cast<int>(LoopType::none); ++i)
        EXPECT_NE(Manager().loop(static_cast<LoopType>(i)), nullptr) << "loop kind " << i;
    EXPECT_NE(dynamic_cast<FlybackLoop*>(Manager().loop(LoopType::flypack)), nullptr);
    EXPECT_NE(dynamic_cast<MagnetLoop*>(Manager().loop(LoopType::magnet)), nullptr);
    EXPECT_EQ(Manager()._soundList.size(), static_cast<size_t>(Manager().initialCapacity));
}

TEST_F(SoundTriggersHostTest, TheMenuTheRunAndTheReviveSwitchTheLoops) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    // The menu: the music loop plays the menu's clip.
    EXPECT_EQ(MusicClip(), "bg_topmenu_loop");
    ASSERT_NE(Music().backgroundMusic.Get(), nullptr);
    EXPECT_TRUE(Music().backgroundMusic->isPlaying());
    ASSERT_NE(JingleSource(LoopType::start), nullptr);
    EXPECT_FALSE(JingleSource(LoopType::start)->isPlaying());

    // A run: the run's clip at the run's level, unmuffled, and the start jingle.
    ASSERT_NO_FATAL_FAILURE(IntoRun());
    EXPECT_EQ(MusicClip(), "bg_ingame_loop");
    EXPECT_TRUE(Music().backgroundMusic->isPlaying());
    EXPECT_TRUE(Music().effectsBypassed);
    EXPECT_TRUE(JingleSource(LoopType::start)->isPlaying());
    EXPECT_LT(Music().musicVolume, Music().ingameMusicVolume) << "the music ducks under it";

    // A revive: its jingle.
    ASSERT_NE(JingleSource(LoopType::revive), nullptr);
    EXPECT_FALSE(JingleSource(LoopType::revive)->isPlaying());
    PlayLines("after 2 hit fatal Train\non state Die none\n", 30);
    Revive* revive = Revive::Instance();
    ASSERT_NE(revive, nullptr);
    revive->SendRevive();
    EXPECT_TRUE(FramesUntil(2, [] { return JingleSource(LoopType::revive)->isPlaying(); }));

    // Back on the menu after the run: the menu's clip, muffled at the menu's level.
    PlayLines(
        "after 4 hit fatal Train\non state Die none\non screen SaveMePopup none\n"
        "after 2 tap CancelBtn\non screen GameoverUI none\n",
        90);
    PlayLines("after 2 tap MenuBtn\n", 10);
    ASSERT_TRUE(FramesUntil(20, [] { return OnMenu(); }));
    EXPECT_EQ(MusicClip(), "bg_topmenu_loop");
    EXPECT_FALSE(Music().effectsBypassed);
    EXPECT_FLOAT_EQ(Music().musicVolume, Music().menuMusicVolume);
}

TEST_F(SoundTriggersHostTest, TheResultsPanelPlaysItsJingleAndStopsItOnClosing) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(IntoRun());
    XAudioPlayer& menu = XAudioPlayer::Instance();
    EXPECT_FALSE(menu.isSoundPlaying("sfx_ui_settlement"));
    PlayLines(
        "after 2 hit fatal Train\non state Die none\non screen SaveMePopup none\n"
        "after 1 tap CancelBtn\non screen GameoverUI none\n",
        90);
    EXPECT_TRUE(menu.isSoundPlaying("sfx_ui_settlement"));
    PlayLines("tap MenuBtn\n", 2);
    ASSERT_TRUE(FramesUntil(20, [] { return OnMenu(); }));
    EXPECT_FALSE(menu.isSoundPlaying("sfx_ui_settlement"));
}

TEST_F(SoundTriggersHostTest, TheMagnetLoopHumsWhileAMagnetIsOnAndStopsAfter) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    auto* magnet = dynamic_cast<MagnetLoop*>(Manager().loop(LoopType::magnet));
    ASSERT_NE(magnet, nullptr);
    ASSERT_NE(magnet->source(), nullptr);
    ASSERT_NO_FATAL_FAILURE(IntoRun());
    EXPECT_FALSE(magnet->source()->isPlaying());
    PlayLines("pickup coinMagnet\n", 2);
    ASSERT_TRUE(FramesUntil(2, [] { return CoinMagnet::Instance().IsActive; }));
    EXPECT_TRUE(magnet->source()->isPlaying());
    EXPECT_EQ(magnet->source()->clip, "sfx_game_magnet_loop");
    EXPECT_TRUE(magnet->source()->loop);
    EXPECT_GE(magnet->source()->pitch, magnet->magnetMinPitch);
    EXPECT_LE(magnet->source()->pitch, magnet->magnetMaxPitch);
    EXPECT_FLOAT_EQ(magnet->source()->spatialBlend, 0.5f);
    ASSERT_TRUE(FramesUntil(60, [] { return !CoinMagnet::Instance().IsActive; }));
    Frames(2);
    EXPECT_FALSE(magnet->source()->isPlaying());
}

TEST_F(SoundTriggersHostTest, TheMusicLoopFollowsTheSettingsMusicSwitch) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    LocalDB::musicOn = true;
    Frames(1);
    ASSERT_NE(Music().backgroundMusic.Get(), nullptr);
    PlayLines("tap SettingBtn\non screen SettingsPopup none\n", 10);
    // Each tap of the music toggle flips the switch; the loop is heard exactly while it is on.
    const struct {
        const char* step;
        bool musicOn;
    } kTaps[] = {{"off", false}, {"on again", true}, {"off again", false}};
    for (const auto& tap : kTaps) {
        PlayLines("tap MusicBtn\n", 2);
        EXPECT_EQ(LocalDB::musicOn, tap.musicOn) << tap.step;
        EXPECT_TRUE(Music().backgroundMusic->isPlaying()) << tap.step;
        EXPECT_FLOAT_EQ(Music().backgroundMusic->volume, tap.musicOn ? Music().musicVolume : 0.0f)
            << tap.step;
    }
    // Off, the run's music stays silent too; on, it is heard at the run's level.
    PlayLines("tap CloseBtn\n", 5);
    ASSERT_NO_FATAL_FAILURE(IntoRun());
    EXPECT_EQ(MusicClip(), "bg_ingame_loop");
    EXPECT_FLOAT_EQ(Music().backgroundMusic->volume, 0.0f);
    LocalDB::musicOn = true;
    Frames(1);
    EXPECT_GT(Music().backgroundMusic->volume, 0.0f);
    EXPECT_FLOAT_EQ(Music().backgroundMusic->volume, Music().musicVolume);
}

TEST_F(SoundTriggersHostTest, AnUnlockPlaysTheUnlockJingle) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NE(JingleSource(LoopType::unlock), nullptr);
    EXPECT_FALSE(JingleSource(LoopType::unlock)->isPlaying());
    ASSERT_FALSE(PlayerInfo::Instance().IsThemeUnlockedForCharacter(CharacterType::Wuffel, 1));
    PurchaseHandler::Instance().PurchaseCharacterSuccessful(CharacterType::Wuffel, 1, nullptr);
    ASSERT_TRUE(PlayerInfo::Instance().IsThemeUnlockedForCharacter(CharacterType::Wuffel, 1));
    EXPECT_TRUE(JingleSource(LoopType::unlock)->isPlaying());
    EXPECT_LT(Music().musicVolume, Music().menuMusicVolume + 0.001f) << "the music ducks";
    PlayerInfo::ReleaseInstanceForTests();
}

TEST_F(SoundTriggersHostTest, OpeningABoxPlaysTheChestJinglesOpenThenShow) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NE(JingleSource(LoopType::chestopen), nullptr);
    ASSERT_NE(JingleSource(LoopType::chestshow), nullptr);
    EXPECT_FALSE(JingleSource(LoopType::chestopen)->isPlaying());
    EXPECT_FALSE(JingleSource(LoopType::chestshow)->isPlaying());
    ASSERT_TRUE(OpenSymbolCardPopUp::OpenBoxPop(CardBagType::CardBagPurpleSymbol));
    EXPECT_TRUE(JingleSource(LoopType::chestopen)->isPlaying()) << "the box opened";
    OpenSymbolCardPopUp* popup = OpenSymbolCardPopUp::instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(JingleSource(LoopType::chestshow)->isPlaying()) << "no prize out yet";
    // The player taps the box open once it is ready: the first prize comes out.
    EXPECT_TRUE(FramesUntil(600, [popup] {
        popup->StartOpenCardBag();
        return JingleSource(LoopType::chestshow)->isPlaying();
    })) << "its first prize came out";
    PlayerInfo::ReleaseInstanceForTests();
}

}  // namespace
