// The loading screen: the bar's timing rules with slow and fast scene loads, the age gate, debug
// city mode, the hand-over branches and the social-login time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "CoreWorldFixture.h"
#include "core/CoreServices.h"
#include "core/GlobalInit.h"
#include "core/LoadScene.h"
#include "engine/TempFolder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

class LoadSceneTest : public coretest::CoreWorldTest {
protected:
    void SetUp() override {
        CoreWorldTest::SetUp();
        CoreServices::ClearAll();
        std::filesystem::create_directories(folder / "Scenes");
        // Writes one file per scene holding a single root object, for example {"objects":
        // [{"name": "MergeRoot"}]} for Merge.
        for (const char* scene : {"Merge", "CityA", "CityB", "DebugCity"})
            std::ofstream(folder / "Scenes" / (std::string(scene) + ".json"))
                << R"({"objects": [{"name": ")" << scene << R"(Root"}]})";
        engine::Resources::SetRoot(folder.Path());
        // Reads the member at the time of the call, so a test can still change bornYear after
        // SetUp as long as it does so before the screen asks.
        CoreServices::userBornYear = [this] { return bornYear; };
        CoreServices::gameExists = [this] { return gameExists; };
        CoreServices::gameStartCamMove = [this] { calls.push_back("StartCamMove"); };
        CoreServices::mainScreenResetStayTime = [this] { calls.push_back("playerStayTime"); };
        CoreServices::uiScreenControllerExists = [] { return true; };
        CoreServices::pushScreen = [this](std::string_view s) {
            calls.push_back("push " + std::string(s));
        };
        CoreServices::updateRemoteConfig = [this] { calls.push_back("UpdateRemoteConfig"); };
        CoreServices::startCheckFps = [this](int n) {
            calls.push_back("StartCheckFps " + std::to_string(n));
        };
        engine::SetWallClock(&wall);
        // Fixes the current year at 2026, from which the login-button cases derive their birth
        // years.
        wall.Set(std::chrono::sys_days(std::chrono::year(2026) / 6 / 1));
    }
    void TearDown() override {
        // The engine holds only a pointer to `wall`, and the hooks capture this fixture, so both
        // are detached before the fixture's members are destroyed.
        engine::SetWallClock(nullptr);
        CoreServices::ClearAll();
        CoreWorldTest::TearDown();
    }

    // The boot object with its city list, then the loading screen with its bar.
    LoadScene* Make(bool withAgeScreen = false, bool withLoginPanel = false, bool debug = false) {
        engine::GameObject* bootGo = world.CreateObject("GlobalInit", nullptr, true);
        auto* boot = bootGo->AddComponent<GlobalInit>();
        boot->citiesScenename = {"CityA", "CityB"};
        boot->cityScenename = "DebugCity";
        boot->debug = debug;
        // Activated before the loading screen is built, so the city list and the debug flag are in
        // place when loading starts.
        world.ActivateBuiltTree(bootGo);

        engine::GameObject* go = world.CreateObject("LoadScene", nullptr, true);
        engine::GameObject* barGo = world.CreateObject("Bar", &go->transform(), true, true);
        bar = engine::Ref<engine::Slider>(barGo->AddComponent<engine::Slider>());
        auto* load = go->AddComponent<LoadScene>();
        load->slider = bar;
        // Without this option load->ageScreen stays empty. That decides whether a missing birth
        // year makes the screen wait or makes it push "AgeScreen" at the hand-over.
        if (withAgeScreen) {
            engine::GameObject* age = world.CreateObject("AgeScreen", &go->transform(), true);
            // Starts hidden, so finding it active later means that the loading screen opened it.
            age->SetActive(false);
            load->ageScreen = engine::Ref<engine::GameObject>(age);
        }
        if (withLoginPanel) {
            engine::GameObject* panel = world.CreateObject("Login", &go->transform(), true);
            engine::GameObject* button = world.CreateObject("Button", &panel->transform(), true);
            engine::GameObject* mask = world.CreateObject("Mask", &go->transform(), true);
            load->loginBtnPanel = engine::Ref<engine::GameObject>(panel);
            load->fbLoginBtn = engine::Ref<engine::GameObject>(button);
            load->loginMaskObj = engine::Ref<engine::GameObject>(mask);
        }
        // Comes last, because the screen may start working on activation and needs its bar and
        // panels assigned by then.
        world.ActivateBuiltTree(go);
        return load;
    }
    // The bar's value; -1 once the loading screen is gone.
    float Bar() const { return bar ? bar->GetValue() : -1.0f; }
    // Sixty frames make one second. Adding 0.5 rounds to the nearest frame, so 10.1 s gives 606
    // frames even if the product lands just below that.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    bool Loaded(const char* scene) const { return world.GetSceneByName(scene) != nullptr; }

    engine::testing::TempFolder folder;
    engine::ManualWallClock wall;
    engine::Ref<engine::Slider> bar;
    int bornYear = 1990;
    bool gameExists = false;  // without a run controller the loading screen stays
    std::vector<std::string> calls;
};

TEST_F(LoadSceneTest, TheBarStartsAtItsBaseValue) {
    LoadScene* load = Make();
    EXPECT_FLOAT_EQ(Bar(), 0.15f);
    EXPECT_FALSE(LoadScene::finished);
    (void)load;
}

// All scenes reach the activation point after 3 s: the bar jumps from about 0.19 to 0.95, and
// activation is allowed one frame later.
TEST_F(LoadSceneTest, AFastLoadJumpsTheBarToReadyAndActivatesOneFrameLater) {
    world.SetSceneLoadSeconds(3);
    LoadScene* load = Make();
    float previous = Bar();
    int frame = 0;
    // Stops at 600 frames, ten seconds, so a bar that is stuck fails the checks below instead of
    // hanging the test.
    while (Bar() < 0.95f && frame < 600) {
        previous = Bar();
        Frames(1);
        ++frame;
    }
    // The value from the frame before the jump. The bar creeps at t / 15.8, and 3 / 15.8 is about
    // 0.19.
    EXPECT_NEAR(previous, 0.19f, 0.01f);
    EXPECT_NEAR(world.time().time, 3.1, 0.05);
    ASSERT_EQ(load->aoList.size(), 3u);
    // On the frame where the bar reaches 0.95 all three loads are still held back. The next frame
    // releases them together.
    for (const auto& op : load->aoList)
        EXPECT_FALSE(op->allowSceneActivation);
    Frames(1);
    for (const auto& op : load->aoList)
        EXPECT_TRUE(op->allowSceneActivation);
    Run(0.5);
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    EXPECT_TRUE(LoadScene::finished);
    EXPECT_TRUE(Loaded("Merge") && Loaded("CityA") && Loaded("CityB"));
    EXPECT_FALSE(Loaded("DebugCity"));
}

// Loading takes 20 s: the bar creeps t / 15.8, stops at 0.95 from second 15 until the scenes
// have activated, then shows 1.
TEST_F(LoadSceneTest, ASlowLoadHoldsTheBarAtReadyFromSecondFifteen) {
    world.SetSceneLoadSeconds(20);
    Make();
    // The times of the Run calls add up, so the checks below fall at about 10.1, 15.6, 19.9, 20.5
    // and 20.8 s.
    Run(10.1);
    // The tolerance is worth about 0.08 s of creep, so the bar's time has to trail the world's
    // slightly: 10.1 / 15.8 would be 0.639, just outside 0.633 plus 0.005.
    EXPECT_NEAR(Bar(), 10.0f / 15.8f, 0.005f);
    Run(5.5);  // 15.6 s
    EXPECT_FLOAT_EQ(Bar(), 0.95f);
    Run(4.3);  // 19.9 s
    EXPECT_FLOAT_EQ(Bar(), 0.95f);
    EXPECT_FALSE(LoadScene::finished);
    Run(0.6);
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    // The flag may come a little after the bar has reached 1, so it is checked after a further 0.3
    // s.
    Run(0.3);
    EXPECT_TRUE(LoadScene::finished);
    EXPECT_EQ(calls.front(), "UpdateRemoteConfig");
}

TEST_F(LoadSceneTest, DebugCityModeLoadsOnlyMergeAndTheDebugCity) {
    LoadScene* load = Make(false, false, true);
    Run(1);
    // Merge and the boot object's cityScenename. The two entries of citiesScenename are left out,
    // which brings the usual three loads down to two.
    EXPECT_EQ(load->aoList.size(), 2u);
    EXPECT_TRUE(Loaded("Merge") && Loaded("DebugCity"));
    EXPECT_FALSE(Loaded("CityA") || Loaded("CityB"));
}

struct AgeCase {
    const char* name;
    int bornYear;
    // Whether the screen is expected to show the age gate and hold back all scene loads.
    bool waits;
};
class AgeGateTest : public LoadSceneTest, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(AgeGateTest, LoadingWaitsForTheAgeGateOnlyWithoutABirthYear) {
    bornYear = GetParam().bornYear;
    LoadScene* load = Make(true);
    Run(1);
    EXPECT_EQ(load->ageScreen->activeSelf(), GetParam().waits);
    EXPECT_EQ(load->aoList.empty(), GetParam().waits);
    if (GetParam().waits) {
        // StartLoading does not ask for the year again: the hook still answers -1 here, yet the
        // three loads begin.
        load->StartLoading();  // the age gate closes with a year entered
        Run(1);
        EXPECT_EQ(load->aoList.size(), 3u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AgeGateTest,
                         ::testing::Values(AgeCase{"no_birth_year", -1, true},
                                           AgeCase{"birth_year_stored", 2000, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LoadSceneTest, WithoutAgeScreenOrBirthYearItPushesTheAgeScreenAndGoes) {
    // There is no age screen to wait for, so loading goes ahead and the question is passed on to
    // the pushed screen. The loading screen then goes away although no run controller exists, and
    // the camera move is not started.
    bornYear = -1;
    Make();
    Run(1);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "push AgeScreen"), calls.end());
    EXPECT_EQ(world.Find("LoadScene"), nullptr);
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "StartCamMove"), calls.end());
}

TEST_F(LoadSceneTest, WithABirthYearItHandsOverToTheRunController) {
    gameExists = true;
    Make();
    Run(1);
    // Compares the complete list, so an additional call or a changed order fails as well. The
    // remote configuration is asked for first and the frame-rate check starts last.
    EXPECT_EQ(calls, (std::vector<std::string>{"UpdateRemoteConfig", "playerStayTime",
                                               "StartCamMove", "StartCheckFps 10"}));
    EXPECT_EQ(world.Find("LoadScene"), nullptr);
}

TEST_F(LoadSceneTest, WithoutARunControllerTheLoadingScreenStays) {
    Make();
    Run(1);
    EXPECT_NE(world.Find("LoadScene"), nullptr);
    // The hand-over still gets as far as the frame-rate check; only the removal of the screen
    // depends on the run controller.
    EXPECT_EQ(calls.back(), "StartCheckFps 10");
}

struct LoginButtonCase {
    const char* name;
    // Only the years are subtracted, with no regard to month or day. The limit lies between the
    // first two cases: born in 2012 hides the button, born in 2011 shows it.
    int age;  // years before the current year
    bool purchases;
    bool network;
    bool shown;
};
class LoginButtonTest : public LoadSceneTest,
                        public ::testing::WithParamInterface<LoginButtonCase> {};

TEST_P(LoginButtonTest, TheSocialLoginButtonShowsOnlyForAdultsWithPurchasesAndNetwork) {
    bornYear = 2026 - GetParam().age;
    // GetParam() is static, so the lambda needs no capture to reach the current case.
    CoreServices::purchaseEnabled = [] { return GetParam().purchases; };
    CoreServices::isNetworkConnected = [] { return GetParam().network; };
    CoreServices::tutorialStep = [] { return 20; };
    LoadScene* load = Make(false, true);
    Run(1);
    // The panel replaces the bar in all four cases. Age, purchases and network decide only about
    // the button inside it.
    EXPECT_TRUE(load->loginBtnPanel->activeSelf());
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_EQ(load->fbLoginBtn->activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginButtonTest,
    ::testing::Values(LoginButtonCase{"born_14_years_ago", 14, true, true, false},
                      LoginButtonCase{"born_15_years_ago", 15, true, true, true},
                      LoginButtonCase{"purchases_off", 30, false, true, false},
                      LoginButtonCase{"no_network", 30, true, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LoadSceneTest, TwoLoginPressesWithinTheTimeOutLeaveOneTimeOutRunning) {
    int logins = 0;
    // Because the login gives no answer, nothing but the time-out can take the mask away again.
    CoreServices::loginFB = [&logins](std::function<void()>) { ++logins; };  // never answers
    LoadScene* load = Make(false, true);
    Run(1);
    load->OnFbLogin(true);
    // Keeps the handle of the first time-out, since the second press puts a new one into
    // loginFbCor.
    engine::RoutineHandle first = load->loginFbCor;
    Run(1);
    load->OnFbLogin(true);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(load->loginFbCor.IsRunning());
    EXPECT_TRUE(load->loginMaskObj->activeSelf());
    // Counted from the second press. The mask was still up at that point, so the time-out that
    // hides it here is the one the second press started.
    Run(2.6);
    EXPECT_FALSE(load->loginMaskObj->activeSelf());  // the time-out hid the mask
    EXPECT_EQ(logins, 2);
}

TEST_F(LoadSceneTest, AFinishedLoginRecordsTheFirstSocialLogin) {
    // Answers while OnFbLogin is still running, so the results can be checked below without
    // running another frame.
    CoreServices::loginFB = [](std::function<void()> done) { done(); };
    CoreServices::sorvoIsLogin = [] { return true; };
    bool rewarded = false;
    CoreServices::isGetFirstFBloginReward = [&rewarded] { return rewarded; };
    CoreServices::setGetFirstFBloginReward = [&rewarded] { rewarded = true; };
    // A static flag that keeps its value from one test to the next, so it is cleared to make sure
    // that this login is what sets it.
    LoadScene::firstfbloginreward = false;
    LoadScene* load = Make(false, true);
    Run(1);
    load->OnFbLogin(false);
    EXPECT_TRUE(rewarded);
    EXPECT_TRUE(LoadScene::firstfbloginreward);
    EXPECT_FALSE(load->loginMaskObj->activeSelf());
    // A completed login also ends its time-out, which would otherwise keep running with the mask
    // already gone.
    EXPECT_FALSE(load->loginFbCor.IsRunning());
}

// ---- the player's picture on the login panel ----

struct PictureCase {
    const char* name;
    const char* url;         // the social picture's address
    bool downloader;         // an avatar downloader is installed
    const char* downloaded;  // the sprite it delivers ("" for no picture)
    // The sprite expected in the end: the downloaded one if there is one, otherwise the current
    // character's head icon.
    const char* shown;
};

class LoginPictureTest : public LoadSceneTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(LoginPictureTest, ShowsTheSocialPictureOrTheCharactersHeadIcon) {
    const PictureCase& c = GetParam();
    CoreServices::loginFB = [](std::function<void()> done) { done(); };
    CoreServices::myFbImgUrl = [&c] { return std::string(c.url); };
    CoreServices::currentCharacterHeadIcon = [] { return std::string("Head_Tabbo"); };
    std::vector<std::string> asked;
    if (c.downloader)
        CoreServices::downloadAvatar = [&](const std::string& url, int w, int h,
                                           std::function<void(const std::string&)> done) {
            asked.push_back(url + " " + std::to_string(w) + "x" + std::to_string(h));
            // Delivers at once, while the locals captured by reference are still alive.
            done(c.downloaded);
        };
    LoadScene* load = Make(false, true);
    engine::GameObject* pic = world.CreateObject("Avatar", &load->gameObject().transform(), true);
    load->avatarImg = engine::Ref<engine::Image>(pic->AddComponent<engine::Image>());
    // A value that no case expects, so a picture that was left untouched would show up as a
    // failure.
    load->avatarImg->sprite = "before";
    Run(1);
    load->OnFbLogin(true);
    EXPECT_EQ(load->avatarImg->sprite, c.shown);
    // A download is requested only with both an address and a downloader, and then exactly once at
    // 128 by 128. In the other cases the head icon is shown without asking.
    if (c.downloader && *c.url != '\0') {
        EXPECT_EQ(asked, std::vector<std::string>{std::string(c.url) + " 128x128"});
    } else {
        EXPECT_TRUE(asked.empty());
    }
}

// In the "no_address" row the downloader would deliver "unused", so a request made with an empty
// address would show up in the sprite too.
INSTANTIATE_TEST_SUITE_P(
    Pictures, LoginPictureTest,
    ::testing::Values(PictureCase{"no_address", "", true, "unused", "Head_Tabbo"},
                      PictureCase{"downloaded", "https://pic/me", true, "Avatar_me", "Avatar_me"},
                      PictureCase{"download_failed", "https://pic/me", true, "", "Head_Tabbo"},
                      PictureCase{"no_downloader", "https://pic/me", false, "", "Head_Tabbo"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LoadSceneTest, APictureArrivingAfterTheLoadingScreenIsGoneIsDropped) {
    CoreServices::loginFB = [](std::function<void()> done) { done(); };
    CoreServices::myFbImgUrl = [] { return std::string("https://pic/me"); };
    std::function<void(const std::string&)> later;
    CoreServices::downloadAvatar = [&later](const std::string&, int, int,
                                            std::function<void(const std::string&)> done) {
        // Keeps the callback instead of answering, so the test can deliver the picture after the
        // screen has been removed.
        later = std::move(done);
    };
    LoadScene* load = Make(false, true);
    engine::GameObject* pic = world.CreateObject("Avatar", &load->gameObject().transform(), true);
    load->avatarImg = engine::Ref<engine::Image>(pic->AddComponent<engine::Image>());
    // A separate reference, because `load` must not be used once the screen has been destroyed.
    engine::Ref<engine::Image> img = load->avatarImg;
    Run(1);
    load->OnFbLogin(true);
    ASSERT_TRUE(later);
    load->ReleaseSpace();
    Run(0.1);
    // The image was a child of the loading screen and must be gone by now. If it were still there,
    // the late call below would not test the case at all.
    ASSERT_FALSE(img);
    // There is no value left to compare: the test passes if the late callback returns without
    // touching the destroyed image.
    later("Avatar_me");  // nothing left to show it on
}

}  // namespace
