// Real-name registration in the booted game: the settings popup opens the registration; a valid
// identity registers an adult (the popup closes) or a minor (the allowance page), anything else
// changes nothing; a visitor goes on playing from the visitor page. The play time of visitors
// and minors is counted frame by frame: once it is up (or a minor's curfew begins) the popup
// opens by itself, and a minor who closes it quits the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BootedGameFixture.h"
#include "core/GlobalInit.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "host/HostOptions.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "social/RealNamePopup.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Prefs = Self::PlayerPrefsSelfSelf;
using State = RealNameLimits::State;

constexpr const char* kAdultId = "110105199001010010";   // born 1990
constexpr const char* kMinorId = "110105201601010014";   // born 2016
constexpr const char* kWrongCheck = "110105201601010015";

class RealNameHostTest : public hosttest::BootedGameTest {
protected:
    RealNameHostTest() : BootedGameTest("realname-host-") {
        overrides = {"clearTrack=true", "autoSubscribePopup=false", "menuSalePopups=false"};
    }
    void SetUp() override {
        BootedGameTest::SetUp();
        RealNameLimits::ResetForTests();
    }
    void TearDown() override {
        engine::SetWallClock(nullptr);
        BootedGameTest::TearDown();
        RealNameLimits::ResetForTests();
    }
    // The script lines that fill in the registration page and submit it (an empty name is
    // left untyped); a typed text reaches its field in the next frame.
    static std::string Submit(const std::string& name, const std::string& id) {
        const std::string page = "UIRoot/Popups/RealNamePopUp/Window/RealNamePanel/";
        std::string lines;
        if (!name.empty()) lines += "after 0.2 type " + page + "NameInput " + name + "\n";
        lines += "after 0.2 type " + page + "IdInput " + id + "\n";
        return lines + "after 0.2 tap " + page + "SubmitBtn\n";
    }
    static UIScreenController& Screens() { return *UIScreenController::Instance(); }
    static RealNamePopup* Popup() {
        return dynamic_cast<RealNamePopup*>(Screens().GetScreenFromCache("RealNamePopUp"));
    }
    static bool Open() { return Screens().GetCurrentPopupName() == "RealNamePopUp"; }
    // The one page of the popup that shows ("" when none).
    static std::string Page() {
        RealNamePopup* p = Popup();
        if (p == nullptr) return "";
        std::string shown;
        for (engine::GameObject* g :
             {p->RealNamePanel.Get(), p->VisitorPanel.Get(), p->YoungTipPanel.Get()})
            if (g != nullptr && g->activeSelf()) shown += (shown.empty() ? "" : "+") + g->name();
        return shown;
    }
    bool Quit() const {
        const auto& calls = layer->Calls();
        return std::any_of(calls.begin(), calls.end(),
                           [](const auto& c) { return c.method == "onQuit"; });
    }
    // The device's calendar from now on: this UTC moment, eight hours east.
    void SetClock(const char* isoUtc) {
        const auto start = host::ParseIsoDateTime(isoUtc);
        ASSERT_TRUE(start.has_value());
        clock.Set(start->utc);
        clock.SetOffset(std::chrono::hours(8));
        engine::SetWallClock(&clock);
    }

    engine::ManualWallClock clock;
};

struct RegisterCase {
    const char* label;
    const char* name;
    const char* id;
    State state;       // the registration afterwards
    bool stillOpen;    // the popup still shows
    const char* page;  // the page it shows then
    int age;           // "PlayerRealAge" afterwards
};

class RegistrationPagesTest : public RealNameHostTest,
                              public ::testing::WithParamInterface<RegisterCase> {};

TEST_P(RegistrationPagesTest, TheSubmitRegistersOnlyAValidIdentity) {
    const RegisterCase& c = GetParam();
    BootToMenu();
    SetClock("2026-03-11T02:00:00Z");
    PlayLines("tap SettingBtn\ntap RealNameBtn\n");
    ASSERT_TRUE(Open());
    EXPECT_EQ(Page(), "RealNamePanel");
    PlayLines(Submit(c.name, c.id));
    Frames(2);
    EXPECT_EQ(RealNameLimits::Current(), c.state);
    EXPECT_EQ(Open(), c.stillOpen);
    if (c.stillOpen) {
        EXPECT_EQ(Page(), c.page);
    }
    EXPECT_EQ(RealNameLimits::RealAge(), c.age);
}

INSTANTIATE_TEST_SUITE_P(
    Identities, RegistrationPagesTest,
    ::testing::Values(
        RegisterCase{"adult", "张三", kAdultId, State::Adult, false, "", 36},
        RegisterCase{"minor", "张三", kMinorId, State::Minor, true, "YoungTipPanel", 10},
        RegisterCase{"wrong_check_character", "张三", kWrongCheck, State::Unregistered, true,
                     "RealNamePanel", 0},
        RegisterCase{"latin_name", "Zhang", kAdultId, State::Unregistered, true,
                     "RealNamePanel", 0},
        RegisterCase{"blank_in_name", "张 三", kAdultId, State::Unregistered, true,
                     "RealNamePanel", 0},
        RegisterCase{"no_name", "", kAdultId, State::Unregistered, true, "RealNamePanel", 0},
        RegisterCase{"short_number", "张三", "11010519900101001", State::Unregistered, true,
                     "RealNamePanel", 0}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(RealNameHostTest, AVisitorPlaysOnFromTheVisitorPageAndAMinorClosesAtDaytime) {
    BootToMenu();
    SetClock("2026-03-11T02:00:00Z");  // a Wednesday, 10:00 local time
    PlayLines("tap SettingBtn\ntap RealNameBtn\n");
    PlayLines("tap UIRoot/Popups/RealNamePopUp/Window/RealNamePanel/VisitorBtn\n");
    EXPECT_EQ(Page(), "VisitorPanel");
    PlayLines("tap UIRoot/Popups/RealNamePopUp/Window/VisitorPanel/PlayBtn\n");
    Frames(2);
    EXPECT_FALSE(Open());
    EXPECT_EQ(RealNameLimits::Current(), State::Visitor);
    EXPECT_FALSE(Prefs::GetString("VisitorStartDay", "").empty());
    // A visitor may still register: the registration page is one tap away.
    ASSERT_TRUE(Screens().PushPopup("RealNamePopUp"));
    EXPECT_EQ(Page(), "VisitorPanel");
    PlayLines("tap UIRoot/Popups/RealNamePopUp/Window/VisitorPanel/GoRealNameBtn\n");
    EXPECT_EQ(Page(), "RealNamePanel");
    PlayLines(Submit("张三", kMinorId));
    EXPECT_EQ(RealNameLimits::Current(), State::Minor);
    EXPECT_EQ(Page(), "YoungTipPanel");
    Popup()->Show();  // shown again: the minor's notice
    ASSERT_NE(Popup()->YounTipText.Get(), nullptr);
    EXPECT_EQ(Popup()->YounTipText->text.find("22:00"), std::string::npos) << "daytime";
    // Minutes left at 10:00: the close goes back to the game.
    PlayLines("tap UIRoot/Popups/RealNamePopUp/Window/CloseBtn\n");
    Frames(2);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Quit());
}

struct PlayTimeCase {
    const char* label;
    bool visitor;         // else a registered minor of ten
    const char* clockUtc; // the device's calendar (local time is eight hours later)
    float playedBefore;   // seconds counted before
    double seconds;       // of frames played
    bool popupOpens;
    const char* page;
    bool closeQuits;      // the close button quits the game
};

class PlayTimeTest : public RealNameHostTest,
                     public ::testing::WithParamInterface<PlayTimeCase> {};

TEST_P(PlayTimeTest, ThePopupOpensWhenThePlayTimeIsUp) {
    const PlayTimeCase& c = GetParam();
    BootToMenu();
    SetClock(c.clockUtc);
    GlobalInit::CheckDeviceChange();  // this device's counts are kept from now on
    if (c.visitor) {
        RealNameLimits::BeginVisitor();
    } else {
        RealNameLimits::RegisterAge(10);
    }
    const char* key = c.visitor ? "VisitorAllPlayTime" : "YoungAllPlayTime";
    Prefs::SetFloat(key, c.playedBefore);
    Frames(static_cast<int>(c.seconds * 60));
    // Every frame's real time counts (the fixed step of 1/60 s headless).
    EXPECT_NEAR(Prefs::GetFloat(key, 0), c.playedBefore + c.seconds, 0.5);
    ASSERT_EQ(Open(), c.popupOpens);
    if (!c.popupOpens) return;
    EXPECT_EQ(Page(), c.page);
    PlayLines("tap UIRoot/Popups/RealNamePopUp/Window/CloseBtn\n");
    Frames(2);
    EXPECT_EQ(Quit(), c.closeQuits);
    // A visitor whose time is up meets the popup again: only a registration goes on.
    if (!c.closeQuits) {
        EXPECT_TRUE(Open());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Players, PlayTimeTest,
    ::testing::Values(
        // Wednesday 10:00 local: a minor's day allows 90 minutes.
        PlayTimeCase{"visitor_within", true, "2026-03-11T02:00:00Z", 3500, 5, false, "", false},
        PlayTimeCase{"visitor_runs_out", true, "2026-03-11T02:00:00Z", 3595, 8, true,
                     "VisitorPanel", false},
        PlayTimeCase{"minor_within", false, "2026-03-11T02:00:00Z", 5330, 5, false, "", false},
        PlayTimeCase{"minor_runs_out", false, "2026-03-11T02:00:00Z", 5395, 8, true,
                     "YoungTipPanel", true},
        // Saturday: 180 minutes.
        PlayTimeCase{"minor_on_a_holiday", false, "2026-03-14T02:00:00Z", 5395, 8, false, "",
                     false},
        // 22:00 local: the curfew, minutes left or not.
        PlayTimeCase{"minor_after_curfew", false, "2026-03-11T14:00:00Z", 0, 2, true,
                     "YoungTipPanel", true}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(RealNameHostTest, TheCurfewBeginsWhileTheMinorPlays) {
    BootToMenu();
    SetClock("2026-03-11T13:59:50Z");  // 21:59:50 local
    GlobalInit::CheckDeviceChange();
    RealNameLimits::RegisterAge(12);
    Frames(60);
    EXPECT_FALSE(Open()) << "21:59 still plays";
    SetClock("2026-03-11T14:00:00Z");
    Frames(2);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Page(), "YoungTipPanel");
    // The notice says why: the minutes left do not count at night.
    ASSERT_NE(Popup()->YounTipText.Get(), nullptr);
    EXPECT_NE(Popup()->YounTipText->text.find("22:00"), std::string::npos);
    PlayLines("tap UIRoot/Popups/RealNamePopUp/Window/CloseBtn\n");
    EXPECT_TRUE(Quit());
}

TEST_F(RealNameHostTest, AdultsAndUnregisteredPlayersAreNotCounted) {
    BootToMenu();
    SetClock("2026-03-11T14:00:00Z");  // the minors' curfew
    Frames(30);
    EXPECT_EQ(Prefs::GetFloat("YoungAllPlayTime", 0), 0);
    EXPECT_EQ(Prefs::GetFloat("VisitorAllPlayTime", 0), 0);
    EXPECT_FALSE(Open());
    RealNameLimits::RegisterAge(30);
    Frames(30);
    EXPECT_EQ(Prefs::GetFloat("YoungAllPlayTime", 0), 0);
    EXPECT_FALSE(Open());
}

}  // namespace
