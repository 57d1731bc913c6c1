/*
 * Runs the loading screen from its first frame to the hand-over. Start waits for the age gate or
 * calls StartLoading, which picks one of two routines; both load the scenes additively, move the
 * bar, set `finished` and end in HandOver. HandOver then chooses the age screen, the login panel
 * or EnterGame. The rest of the game is reached through the CoreServices hooks, which are tested
 * before each call because any may be unset. The static flags outlive the component, which
 * ReleaseSpace destroys.
 */
#include "core/LoadScene.h"

#include <chrono>
#include <string>
#include <vector>

#include "core/CoreServices.h"
#include "core/DelayInvoke.h"
#include "core/GameLogic.h"
#include "core/GlobalInit.h"
#include "core/ReleaseManager.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/Time.h"

namespace {

constexpr float kCreepSeconds = 15.0f;  // game seconds the bar takes to creep to its end
// At 7.9 s the creep shows 7.9 / 15.8 = 0.5 and at 15 s about 0.949, so the step to kReadyValue is
// barely visible.
constexpr float kCreepSpan = 15.8f;     // the creep fills 15/15.8 of the bar
constexpr float kReadyValue = 0.95f;    // every scene is ready to activate

int CurrentYear() {
    auto days = std::chrono::floor<std::chrono::days>(engine::Wall().LocalNow());
    return static_cast<int>(std::chrono::year_month_day(days).year());
}

// -1 means no birth year, also when the hook is unset; Start and HandOver test for a negative
// value.
int BornYear() {
    return CoreServices::userBornYear ? CoreServices::userBornYear() : -1;
}

}  // namespace

bool LoadScene::finished = false;
bool LoadScene::firstfbloginreward = false;
engine::Ref<LoadScene> LoadScene::instance_;

void LoadScene::Reflect(engine::FieldList<LoadScene>& f) {
    f("slider", &LoadScene::slider)("baseSliderValue", &LoadScene::baseSliderValue)(
        "titleAnim", &LoadScene::titleAnim)("ageScreen", &LoadScene::ageScreen)(
        "loginBtnPanel", &LoadScene::loginBtnPanel)("fbLoginBtn", &LoadScene::fbLoginBtn)(
        "avatarImg", &LoadScene::avatarImg)("playerNameTxt", &LoadScene::playerNameTxt)(
        "loginMaskObj", &LoadScene::loginMaskObj)("loginBtnAnim", &LoadScene::loginBtnAnim)(
        "preloadRoot", &LoadScene::preloadRoot);
}

void LoadScene::SetBar(float value) {
    if (engine::Slider* s = slider.Get()) s->SetValue(value);
}

void LoadScene::Awake() {
    instance_ = engine::Ref<LoadScene>(this);
    // The flag is static, so without this reset a second loading screen would start with the true
    // left by the first.
    finished = false;
    SetBar(baseSliderValue);
}

void LoadScene::Start() {
    if (engine::Animator* a = titleAnim.Get()) a->SetEnabled(false);
    if (engine::Slider* s = slider.Get()) {
        s->gameObject().SetActive(true);
        s->SetValue(baseSliderValue);
    }
    if (engine::GameObject* panel = loginBtnPanel.Get()) panel->SetActive(false);
    // A scene without an age screen loads at once even when no birth year is stored; HandOver
    // deals with that case after loading.
    if (engine::GameObject* age = ageScreen.Get(); age && BornYear() < 0) {
        // The age gate calls StartLoading once the player has entered a birth year.
        age->SetActive(true);
        GlobalInit::Log("LoadScene: waiting for the age gate");
        return;
    }
    StartLoading();
}

void LoadScene::StartLoading() {
    if (engine::Animator* a = titleAnim.Get()) a->SetEnabled(true);
    if (engine::Settings::GetBool("olderLoader", false)) {
        GlobalInit::Log("LoadScene: loading one scene at a time");
        StartRoutine(inProgressing());
        return;
    }
    StartRoutine(Loader());
}

// True when no started load is below 0.9, hence also for an empty list. Loader asks this while
// activation is held back and turns to CheckAllScreenIsDone only after the release.
bool LoadScene::CheckAllScreenProgress() const {
    for (const auto& op : aoList)
        if (op->progress() < 0.9f) return false;
    return true;
}

bool LoadScene::CheckAllScreenIsDone() const {
    for (const auto& op : aoList)
        if (!op->IsDone()) return false;
    return true;
}

engine::Routine LoadScene::Loader() {
    co_await engine::WaitForSeconds(0.1);
    engine::World& world = gameObject().world();
    // A slow device can be stood in for: each scene then takes that many real seconds to load.
    if (double seconds = engine::Settings::GetDouble("sceneLoadSeconds", 0); seconds > 0)
        world.SetSceneLoadSeconds(seconds);
    // `ao` keeps just the latest load, while the release step and both checks walk aoList; a load
    // left out of the list would be neither released nor waited for.
    auto start = [&](const std::string& name, bool holdBack) {
        ao = world.LoadSceneAsync(name, engine::LoadSceneMode::Additive);
        ao->allowSceneActivation = !holdBack;
        aoList.push_back(ao);
    };
    start("Merge", true);
    GlobalInit* boot = GlobalInit::Instance();
    if (boot && boot->debug) {
        // The debug city is not held back, so it may activate while "Merge" still waits for the
        // release below.
        start(boot->cityScenename, false);
    } else if (boot) {
        for (const std::string& city : boot->citiesScenename)
            start(city, true);
    }
    float t = 0;
    SetBar(0);
    // The creep ends after 15 s even if scenes are still loading; the wait after the release
    // covers those.
    while (t < kCreepSeconds) {
        t += engine::Time::deltaTime();
        SetBar(t / kCreepSpan);
        if (CheckAllScreenProgress()) {
            SetBar(kReadyValue);
            // Reaching the limit early ends the loop after this frame instead of sitting out the
            // rest of the 15 s.
            t = kCreepSeconds;
        }
        co_await engine::NextFrame();
    }
    SetBar(kReadyValue);
    for (const auto& op : aoList)
        op->allowSceneActivation = true;
    // A scene that never finishes keeps the loader here with the bar at 0.95 (no time-out).
    while (!CheckAllScreenIsDone())
        co_await engine::NextFrame();
    SetBar(1);
    if (CoreServices::updateRemoteConfig) CoreServices::updateRemoteConfig();
    co_await engine::WaitForSecondsRealtime(0.2);
    // Set before HandOver, so that whatever the hand-over calls already reads loading as complete.
    finished = true;
    GlobalInit::Log("LoadScene: every scene is loaded");
    HandOver();
    // The platform layer keeps templates cached by path for the whole process and frees
    // nothing on request, so there are no unreferenced assets to unload here.
    GlobalInit::Log("Start Time:::" + std::to_string(engine::Time::realtimeSinceStartup()));
}

engine::Routine LoadScene::inProgressing() {
    engine::World& world = gameObject().world();
    if (double seconds = engine::Settings::GetDouble("sceneLoadSeconds", 0); seconds > 0)
        world.SetSceneLoadSeconds(seconds);
    // The shared scene comes first: it holds the run controller the hand-over needs.
    std::vector<std::string> scenes{"Merge"};
    GlobalInit* boot = GlobalInit::Instance();
    if (boot && boot->debug) {
        scenes.push_back(boot->cityScenename);
    } else if (boot) {
        scenes.insert(scenes.end(), boot->citiesScenename.begin(), boot->citiesScenename.end());
    }
    // Each scene takes an equal share of the bar, filled as its load goes on.
    const float share = 1.0f / static_cast<float>(scenes.size());
    for (size_t i = 0; i < scenes.size(); ++i) {
        ao = world.LoadSceneAsync(scenes[i], engine::LoadSceneMode::Additive);
        ao->allowSceneActivation = true;
        aoList.push_back(ao);
        // The next load starts only when this one is done, which keeps the scenes in list order
        // with "Merge" ahead of the cities.
        while (!ao->IsDone()) {
            SetBar((static_cast<float>(i) + ao->progress()) * share);
            co_await engine::NextFrame();
        }
        SetBar(static_cast<float>(i + 1) * share);
    }
    if (CoreServices::updateRemoteConfig) CoreServices::updateRemoteConfig();
    co_await engine::WaitForSecondsRealtime(0.2);
    // The runner's model and the effects are made by the loaded scenes over a few frames.
    while (!(CoreServices::gameAssetsLoaded && CoreServices::gameAssetsLoaded()))
        co_await engine::NextFrame();
    finished = true;
    GlobalInit::Log("LoadScene: every scene and the game's models are loaded");
    // Passing false drops the network test, leaving the login button to depend on age and
    // purchases.
    HandOver(false);
}

void LoadScene::HandOver(bool needNetwork) {
    int born = BornYear();
    if (!ageScreen && born < 0) {
        GlobalInit::Log("LoadScene: no birth year stored, showing AgeScreen");
        bool controller =
            CoreServices::uiScreenControllerExists && CoreServices::uiScreenControllerExists();
        if (controller && CoreServices::pushScreen) {
            CoreServices::pushScreen("AgeScreen");
        } else {
            GlobalInit::LogError("LoadScene: no screen controller to show AgeScreen");
        }
        // This path releases the loading screen whether or not the age screen could be pushed, and
        // does not call EnterGame.
        ReleaseSpace();
        return;
    }
    if (engine::GameObject* panel = loginBtnPanel.Get()) {
        if (engine::Slider* s = slider.Get()) s->gameObject().SetActive(false);
        panel->SetActive(true);
        if (engine::GameObject* button = fbLoginBtn.Get()) {
            // The extra 1 allows for a birthday still to come this year, so the player is surely
            // 14 or older. Born in 2010, the year 2024 gives 13 and hides the button; 2025 gives
            // 14 and can show it.
            bool adult = CurrentYear() - born - 1 > 13;
            bool purchases = CoreServices::purchaseEnabled && CoreServices::purchaseEnabled();
            button->SetActive(adult && purchases && (!needNetwork || GlobalInit::IsNetGood()));
        }
        // A known social user is logged in without a click, so the click events are not sent. The
        // panel then stays open, and entering the game takes a separate call of EnterGame.
        if (CoreServices::isFBUser && CoreServices::isFBUser()) OnFbLogin(false);
        return;
    }
    EnterGame();
}

void LoadScene::EnterGame() {
    if (CoreServices::gameExists && CoreServices::gameExists()) {
        if (CoreServices::mainScreenResetStayTime) CoreServices::mainScreenResetStayTime();
        // This destroys the component's own game object, so the rest of the method uses only hooks
        // and statics; keep any member access above this line.
        ReleaseSpace();
        if (CoreServices::gameStartCamMove) CoreServices::gameStartCamMove();
        GlobalInit::Log("LoadScene: handed over to the game");
    } else {
        // The loading screen is kept in this case, so EnterGame can be called again later.
        GlobalInit::Log("LoadScene: no run controller in the loaded scenes yet");
    }
    if (CoreServices::startCheckFps) CoreServices::startCheckFps(10);
    // Every handed-out effect object, the pickups made at scene creation among them, goes back.
    if (ReleaseManager* release = GameLogic::Release()) release->Effect().CacheAll();
}

void LoadScene::ReleaseSpace() {
    if (engine::GameObject* root = preloadRoot.Get()) engine::Destroy(root);
    engine::Destroy(&gameObject());
}

void LoadScene::OnFbLogin(bool click) {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    if (click) {
        if (CoreServices::trackEvent) CoreServices::trackEvent("Facebook_Login_Start_Click");
        if (CoreServices::cloudStatistics)
            CoreServices::cloudStatistics("Facebook_Login_Start_Click");
    }
    // A repeated call restarts the mask timer; the earlier timer would otherwise hide the mask
    // less than 2.5 s after this call.
    StopRoutine(loginFbCor);
    // The timer and the login callback may run after the loading screen is destroyed; through this
    // reference they find null and do nothing.
    engine::Ref<LoadScene> self(this);
    loginFbCor = StartRoutine(DelayInvoke::start(
        [self] {
            if (LoadScene* s = self.Get()) {
                if (engine::GameObject* mask = s->loginMaskObj.Get()) mask->SetActive(false);
                s->loginFbCor = {};
            }
        },
        2.5f));
    // The mask must go up before loginFB is called. If the login completed inside that call,
    // OnLoginDone would hide the mask and stop the timer, and showing it afterwards would leave it
    // up.
    if (engine::GameObject* mask = loginMaskObj.Get()) mask->SetActive(true);
    if (CoreServices::loginFB) {
        CoreServices::loginFB([self] {
            if (LoadScene* s = self.Get()) s->OnLoginDone();
        });
    }
}

void LoadScene::ShowLoginPicture() {
    // Evaluated when needed, so a download that brings no picture falls back to the character
    // current at that moment.
    auto headIcon = [] {
        return CoreServices::currentCharacterHeadIcon ? CoreServices::currentCharacterHeadIcon()
                                                      : std::string();
    };
    std::string url = CoreServices::myFbImgUrl ? CoreServices::myFbImgUrl() : std::string();
    if (url.empty() || !CoreServices::downloadAvatar) {
        if (engine::Image* img = avatarImg.Get()) img->sprite = headIcon();
        return;
    }
    // The picture arrives later; the loading screen may be gone by then.
    engine::Ref<LoadScene> self(this);
    CoreServices::downloadAvatar(url, 128, 128, [self, headIcon](const std::string& sprite) {
        LoadScene* s = self.Get();
        if (s == nullptr) return;
        if (engine::Image* img = s->avatarImg.Get())
            img->sprite = sprite.empty() ? headIcon() : sprite;
    });
}

void LoadScene::OnLoginDone() {
    if (engine::GameObject* mask = loginMaskObj.Get()) mask->SetActive(false);
    // The mask is already hidden, so the pending timer has nothing left to do; clearing the handle
    // marks that none is running.
    StopRoutine(loginFbCor);
    loginFbCor = {};
    ShowLoginPicture();
    if (engine::Text* name = playerNameTxt.Get())
        name->text = CoreServices::myFbName ? CoreServices::myFbName() : "";
    if (CoreServices::fbLoginState && CoreServices::fbLoginState())
        if (engine::Animator* a = loginBtnAnim.Get()) a->SetInteger("State", 1);
    if (CoreServices::sorvoIsLogin && CoreServices::sorvoIsLogin()) {
        // The stored mark is read before it is set, so firstfbloginreward turns true only for a
        // login that finds it unset. A missing query hook counts as unset.
        bool had = CoreServices::isGetFirstFBloginReward && CoreServices::isGetFirstFBloginReward();
        if (!had) {
            if (CoreServices::setGetFirstFBloginReward) CoreServices::setGetFirstFBloginReward();
            firstfbloginreward = true;
        }
    }
}
