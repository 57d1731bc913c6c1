// Local-store operations that nothing in play calls, on the booted game's own preference store:
// the audio volumes reach the settings popup's switches and come back after a restart; the ad,
// event, version and rank values and the free-card timer are stored and read back after a
// restart; the login day, the day counters of the videos and offers and the remove-ad question
// hold over a restart on the same day and start afresh the next day; and clearing the store
// makes the next start a first start without touching the profile.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "BootedGameFixture.h"
#include "core/XAudioPlayer.h"
#include "definitions/XGlobal.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/Transform.h"
#include "native/SorvoSdk.h"
#include "profile/DateUtil.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "social/SettingsPopup.h"
#include "ui/framework/UIScreenController.h"

namespace hosttest {
namespace {

using Self::PlayerPrefsSelfSelf;

// The boot clock of the fixture, 2026-03-14 10:00 at +08:00, in Unix seconds.
constexpr int64_t kBootUnix = 1773453600;

class WrittenPreferencesHostTest : public QuietNewPlayerTest {
protected:
    WrittenPreferencesHostTest() : QuietNewPlayerTest("written-prefs-host") {}
    void SetUp() override {
        QuietNewPlayerTest::SetUp();
        overrides.push_back("clearTrack=true");
    }
    void TearDown() override {
        QuietNewPlayerTest::TearDown();
        XGlobal::ResetRemoteConfigDefaults();
        LocalDB::locallanguagedirty = true;
    }

    // Quits the game (which flushes the store) and boots it again in the same data folder to
    // the menu, on the device clock `clock` when one is given, else on the last one given
    // (at first the fixture's boot clock).
    void Restart(const std::string& clock = "") {
        game->Quit();
        game.reset();
        PlayerInfo::ReleaseInstanceForTests();
        if (!clock.empty()) clock_ = clock;
        if (clock_.empty()) {
            BootToMenu();
            return;
        }
        host::HostOptions o = Options();
        o.overrides = overrides;
        o.wallClock = host::ParseIsoDateTime(clock_);
        game = std::make_unique<host::GameHost>(o);
        LoadScene::finished = false;
        std::string error;
        ASSERT_TRUE(game->Start(error)) << error;
        LocalDB::UpdateUserBornYear(2000);  // past the age gate
        ASSERT_TRUE(FramesUntil(20, [] { return OnMenu(); }));
    }

    std::string clock_;

    // Opens the settings from the menu's button; which of the two switches show "On".
    struct Switches {
        bool music = false;
        bool sound = false;
    };
    Switches SettingsSwitches() {
        PlayLines("tap SettingBtn\non screen SettingsPopup none\n");
        SettingsPopup* p = SettingsPopup::Instance();
        Switches s;
        EXPECT_NE(p, nullptr);
        if (p == nullptr) return s;
        s.music = On(*p, "Window/MusicBtn");
        s.sound = On(*p, "Window/SoundBtn");
        p->OnClose();
        EXPECT_NE(UIScreenController::Instance()->GetCurrentPopupName(), "SettingsPopup");
        return s;
    }
    // A switch shows "On" and hides "Off", or the other way round (anything else fails).
    static bool On(const SettingsPopup& p, const std::string& path) {
        engine::Transform* on = p.transform().Find(path + "/On");
        engine::Transform* off = p.transform().Find(path + "/Off");
        EXPECT_TRUE(on != nullptr && off != nullptr) << path;
        if (on == nullptr || off == nullptr) return false;
        EXPECT_NE(on->gameObject().activeSelf(), off->gameObject().activeSelf()) << path;
        return on->gameObject().activeSelf();
    }
};

TEST_F(WrittenPreferencesHostTest, VolumesSetTheSettingsSwitchesAndComeBackAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    struct Step {
        const char* name;
        bool music;  // which channel is set
        float vol;
        float volume;  // stored afterwards
        bool on;
    };
    const Step steps[] = {
        {"music just below the switch", true, 0.04f, 0.04f, false},
        {"music at the switch", true, 0.05f, 0.05f, true},
        {"sound silent", false, 0.0f, 0.0f, false},
        {"sound at most of its range", false, 0.8f, 0.8f, true},
        {"music beyond the range", true, 3.0f, 1.0f, true},
        {"sound below the range", false, -1.0f, 0.0f, false},
    };
    Switches expected = SettingsSwitches();
    ASSERT_TRUE(expected.music && expected.sound) << "a new player hears both";
    for (const Step& s : steps) {
        (s.music ? LocalDB::UpdateMusicVol : LocalDB::UpdateSoundVol)(s.vol);
        LocalDB::SaveAudioSet();
        (s.music ? expected.music : expected.sound) = s.on;
        const Switches shown = SettingsSwitches();
        EXPECT_EQ(shown.music, expected.music) << s.name;
        EXPECT_EQ(shown.sound, expected.sound) << s.name;
        EXPECT_FLOAT_EQ(PlayerPrefsSelfSelf::GetFloat(s.music ? "MusicVol" : "SoundVol", -1),
                        s.volume)
            << s.name;
        // The menu's sound player plays at the sound volume while the sound switch is on.
        auto* probe = engine::GameObject::Create("VolumeProbe")->AddComponent<engine::AudioSource>();
        probe->volume = -1;
        XAudioPlayer::Instance().playSource(probe, 1.0f);
        EXPECT_EQ(probe->isPlaying(), expected.sound) << s.name;
        if (expected.sound) {
            EXPECT_FLOAT_EQ(probe->volume, LocalDB::soundVolume) << s.name;
        }
        engine::Destroy(&probe->gameObject());
    }
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_FLOAT_EQ(LocalDB::musicVolume, 1.0f);
    EXPECT_FLOAT_EQ(LocalDB::soundVolume, 0.0f);
    EXPECT_TRUE(LocalDB::musicOn);
    EXPECT_FALSE(LocalDB::soundOn);
    const Switches after = SettingsSwitches();
    EXPECT_TRUE(after.music);
    EXPECT_FALSE(after.sound);
}

TEST_F(WrittenPreferencesHostTest, AdEventVersionRankAndCardTimerValuesAreReadBackAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    const int64_t now = LocalDB::GetCurTimeSeconds();
    EXPECT_GE(now, kBootUnix);
    EXPECT_LT(now, kBootUnix + 60) << "the device clock runs with the frames from the boot";

    // The clock's local form: the +08:00 zone's date and time of a stamp.
    EXPECT_EQ(LocalDB::ConvertStringToDateTime(0),
              engine::SystemTimePoint(std::chrono::hours(8)));
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(DateUtil::LocalNow()),
              LocalDB::ConvertStringToDateTime(now));

    // With the ads in place a tutored player's results screen shows the banner.
    LocalDB::UpdateTutorialStep(21);
    SorvoSdk::Instance().CloseBanner();
    layer->ClearCalls();
    EXPECT_TRUE(LocalDB::IsShowBannerInMain("F"));
    EXPECT_EQ(layer->CallCount("showBanner"), 1);

    struct Value {
        const char* name;
        std::function<void()> set;
        std::function<bool()> stored;  // read from the store after the restart
    };
    const Value values[] = {
        {"ads removed",
         [] { LocalDB::UpdateAdRemovedState(true); },
         [] { return LocalDB::adRemoved && PlayerPrefsSelfSelf::GetInt("RemoveAd", -1) == 1; }},
        {"the free-ad flag is never set",
         [] { LocalDB::UpdateFreeAd(true); },
         [] { return !LocalDB::hasFreeAd && PlayerPrefsSelfSelf::GetInt("AdFree", -1) == 0; }},
        {"a once-only event is marked once",
         [] {
             LocalDB::TrackUmengFirstEvent("first_race");
             PlayerPrefsSelfSelf::SetInt("first_race", 0);  // sent and marked by hand
             LocalDB::TrackUmengFirstEvent("first_race");
         },
         [] { return PlayerPrefsSelfSelf::GetInt("first_race", -1) == 0; }},
        {"an event not yet sent",
         [] { LocalDB::TrackUmengFirstEvent("first_dinner"); },
         [] { return PlayerPrefsSelfSelf::GetInt("first_dinner", -1) == 1; }},
        {"this version's first start",
         [] { LocalDB::UpdateNewVersionFirstStartTime(); },
         [now] {
             const int64_t t = LocalDB::GetNewVersionFirstStartTime();
             return t >= now && t < now + 5;
         }},
        {"the last normal rank",
         [] { LocalDB::SetLastNormalRank(7); },
         [] { return PlayerPrefsSelfSelf::GetInt("lastnormalrank", -1) == 7; }},
        {"the game-over ad flag",
         [] { LocalDB::SetOUTadinGameover(); },
         [] { return LocalDB::IsoutAdInGameover(); }},
        {"the free-card timer",
         [] { LocalDB::StartFreeCardAdTime(); },
         [now] {
             const int64_t t = LocalDB::GetFreeCardAdStartTime();
             return t >= now && t < now + 5;
         }},
    };
    EXPECT_EQ(LocalDB::GetNewVersionFirstStartTime(), -1);
    EXPECT_FALSE(LocalDB::IsoutAdInGameover());
    for (const Value& v : values)
        v.set();
    ASSERT_NO_FATAL_FAILURE(Restart());
    for (const Value& v : values)
        EXPECT_TRUE(v.stored()) << v.name;

    // The stored ad removal keeps the banner away.
    SorvoSdk::Instance().CloseBanner();
    layer->ClearCalls();
    EXPECT_FALSE(LocalDB::IsShowBannerInMain("F"));
    EXPECT_EQ(layer->CallCount("showBanner"), 0);
}

TEST_F(WrittenPreferencesHostTest, LoginDayAndDayCountersHoldOverTheDayAndStartAfreshTheNext) {
    constexpr int kCoin = static_cast<int>(RemoteConfigVideoAndBilling::Video_FreeCoin_Enable);
    constexpr int kAsk = static_cast<int>(RemoteConfigVideoAndBilling::RemoveAd_Ask_Show);
    // The remote values as the back end would send them: three free-coin videos a day; the
    // free-card value (which the remove-ad question reads too) on, twice a day, with no
    // interval for the question and 60 s for the free-card video.
    auto ask = [] {
        XGlobal::video_freecoin_config = "0,3,0";
        XGlobal::video_freecard_config = "0,2,0";
        return LocalDB::IsShowAskRemoveAd();
    };
    auto cardVideo = [] {
        XGlobal::video_freecard_config = "0,2,60";
        return LocalDB::IsHasVedioToFreeGetCard();
    };
    struct Day {
        const char* name;
        std::string clock;  // empty: the same day, a restart
        bool loginDue;
        int loginDay;
        int coinShowsLeft;
        bool askRemoveAd;
        bool cardVideo;
    };
    const Day days[] = {
        {"first start", "", true, 1, 3, true, true},
        {"the same day again", "", false, 2, 2, false, false},
        {"the next day", "2026-03-15T10:00:00+08:00", true, 2, 3, true, true},
    };
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    for (size_t i = 0; i < std::size(days); ++i) {
        const Day& d = days[i];
        if (i > 0) {
            ASSERT_NO_FATAL_FAILURE(Restart(d.clock)) << d.name;
        }
        EXPECT_EQ(LocalDB::hasLoginReward, d.loginDue) << d.name;
        EXPECT_EQ(LocalDB::loginDay, d.loginDay) << d.name;
        EXPECT_EQ(ask(), d.askRemoveAd) << d.name;
        EXPECT_EQ(LocalDB::GetRomoteConfigShowNum(kCoin), d.coinShowsLeft) << d.name;
        EXPECT_EQ(cardVideo(), d.cardVideo) << d.name;
        if (i != 0) continue;
        // The first day: the login reward is taken, a coin video and the remove-ad question
        // are shown twice, and the free-card video is watched.
        LocalDB::UpdateLoginReward(false);
        EXPECT_FALSE(LocalDB::hasLoginReward);
        EXPECT_EQ(PlayerPrefsSelfSelf::GetInt(".loginDay", -1), 2);
        const auto date = DateUtil::Parse(PlayerPrefsSelfSelf::GetString(".loginDate", ""));
        ASSERT_TRUE(date.has_value()) << "the login date is stored in a form the start reads";
        EXPECT_EQ(DateUtil::Calendar(*date).dayOfYear, DateUtil::LocalToday().dayOfYear);
        LocalDB::UpdateaddShowToGetRemoteConfig(kCoin);
        EXPECT_EQ(LocalDB::GetRomoteConfigShowNum(kCoin), 2);
        LocalDB::UpdateaddShowToGetRemoteConfig(kAsk);
        EXPECT_TRUE(ask()) << "once of twice";
        LocalDB::UpdateaddShowToGetRemoteConfig(kAsk);
        EXPECT_FALSE(ask()) << "twice of twice";
        LocalDB::StartFreeCardAdTime();
        EXPECT_FALSE(cardVideo()) << "within its 60 seconds";
    }

    // Bought ad removal ends the question, also after a restart, and keeps the banners away.
    LocalDB::SetRemoveAD(true);
    EXPECT_FALSE(ask());
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_FALSE(ask());
    EXPECT_TRUE(SorvoSdk::Instance().adRemoved) << "told to the native services at the start";

    // Six more days' rewards take the stored day past the week: the next start counts day 1.
    for (int i = 0; i < 6; ++i)
        LocalDB::UpdateLoginReward(false);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt(".loginDay", -1), 8);
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(LocalDB::loginDay, 1);
    EXPECT_FALSE(LocalDB::hasLoginReward) << "already taken today";
}

TEST_F(WrittenPreferencesHostTest, ClearingTheStoreMakesTheNextStartAFirstStartAndKeepsTheProfile) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    LocalDB::UpdatePlayerChangedName("Tabbo fan");
    LocalDB::UpdateMusicVol(0);
    LocalDB::SaveAudioSet();
    LocalDB::UpdateAdRemovedState(true);
    LocalDB::UpdateTutorialStep(21);
    PlayerInfo::Instance().amountOfCoins(4321);
    ASSERT_TRUE(PlayerInfo::Instance().Save());

    LocalDB::Clear();
    for (const char* key : {"ChangeN", "MusicOn", "MusicVol", "RemoveAd", "LastDay", "BornUser"})
        EXPECT_FALSE(PlayerPrefsSelfSelf::HasKey(key)) << key;
    EXPECT_EQ(LocalDB::GetTutorialStep(), 0) << "the cached step is read afresh";
    Frames(30);  // the game goes on over an empty store

    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_TRUE(LocalDB::isNewDay) << "a first start";
    EXPECT_EQ(LocalDB::playerChangedName.rfind("玩家", 0), 0u) << LocalDB::playerChangedName;
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("ChangeN", ""), LocalDB::playerChangedName);
    EXPECT_TRUE(LocalDB::musicOn);
    EXPECT_FALSE(LocalDB::adRemoved);
    EXPECT_TRUE(SettingsSwitches().music);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 4321) << "the profile is not the store";
}

}  // namespace
}  // namespace hosttest
