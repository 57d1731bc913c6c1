// The run scene with its real screens: the run controller, states and stand-in runner (the run
// fixture), the global controller, the scripted native layer, and the UI root made from the
// repository's "UIPrefab/UIRoot" with the screens' own templates. A birth year is stored unless
// a test asks for a first start, so the main menu shows once the menu stage is up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/LoadScene.h"
#include "definitions/EconomyServices.h"
#include "definitions/XGlobal.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Template.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "native/NativeHooks.h"
#include "native/NativeLayer.h"
#include "native/NativeServices.h"
#include "native/ScriptedNativeLayer.h"
#include "native/SorvoSdk.h"
#include "native/SorvoSdkListener.h"
#include "run/RunFixture.h"
#include "screens/ScreensComponents.h"
#include "ui/UiComponents.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIScreenController.h"
#include "ui/run/IngameScreen.h"
#include "ui/run/SaveMeManager.h"
#include "ui/run/SaveMePopup.h"

namespace uitest {

class ScreensTest : public runtest::RunTest {
protected:
    void SetUp() override {
        runtest::RunTest::SetUp();
        engine::Settings::Set(PlayerInfo::SALT_SETTING, "screens-test-salt");
        ui::RegisterUiComponents();
        // A run ends on the results screen, and the UI root carries the tip layer: the screens
        // library above the framework registers them.
        screens::RegisterScreensComponents();
        engine::Screen::SetSize(540, 960);
        engine::EventSystem::Reset();
        LoadScene::finished = true;
        XGlobal::ResetForTests();
        EconomyServices::ClearAll();
        LocalDB::subscribed = LocalDB::hasFreeAd = LocalDB::adRemoved = false;
        SaveMeManager::ResetSaveMeForNewRun();
        SorvoSdk::ResetInstance();
        native::SetNativeLayer(layer);
        SorvoSdk::Instance().Init();
        SorvoSdkListener::Instance();
        layer->ClearCalls();
        EconomyServices::internetReachable = [] { return true; };
        // The loading screen hands over to the menu stage; on a first start the age gate does.
        if (!FirstStart()) {
            LocalDB::UpdateUserBornYear(2000);
            game->StartCamMove = true;
        }
        global = XGlobal::instance();
        ASSERT_NE(global, nullptr);
        uiRoot = engine::Instantiate("UIPrefab/UIRoot");
        ASSERT_NE(uiRoot, nullptr);
        uiRoot->SetName("UIRoot");
        openedToken = UIScreenController::OnScreenOpened.Add(
            [this](const std::string& name, bool) { opened.push_back(name); });
        Frames(1);
        controller = UIScreenController::InstanceOrNull();
        ASSERT_NE(controller, nullptr);
    }
    void TearDown() override {
        UIScreenController::OnScreenOpened.Remove(openedToken);
        ScreenServices::ClearAll();
        XGlobal::ResetForTests();
        EconomyServices::ClearAll();
        SorvoSdkListener::ClearEvents();
        SorvoSdk::ResetInstance();
        native::ResetNativeServices();
        native::ResetNativeLayer();
        native::ResetHooks();
        SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME = false;
        engine::Screen::Reset();
        engine::EventSystem::Reset();
        runtest::RunTest::TearDown();
    }
    // A first start: no birth year stored.
    virtual bool FirstStart() const { return false; }

    // Taps a control of the UI root by its path below "UIRoot/", as a finger would.
    bool Tap(const std::string& path) {
        const bool landed = engine::UiDriver::Click("UIRoot/" + path);
        Frames(2);
        return landed;
    }
    // The in-run display's pause button (it moves with the top bar).
    engine::GameObject* PauseButton() {
        auto* screen = Cached<IngameScreen>("IngameUI");
        return screen ? screen->pauseButton.Get() : nullptr;
    }
    bool PauseShown() {
        engine::GameObject* b = PauseButton();
        return b != nullptr && b->activeInHierarchy();
    }
    bool TapPause() {
        engine::GameObject* b = PauseButton();
        const bool landed = b != nullptr && engine::UiDriver::Click(ObjectPath(*b));
        Frames(2);
        return landed;
    }
    // Runs frames until the named screen or popup is on top, at most `seconds` of game time.
    bool WaitFor(const std::string& name, double seconds = 10) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (controller->GetTopScreenName() == name || controller->GetCurrentPopupName() == name)
                return true;
            Frames(1);
        }
        return false;
    }
    template <class T>
    T* Cached(const std::string& name) {
        return dynamic_cast<T*>(controller->GetScreenFromCache(name));
    }
    engine::GameObject* Find(const std::string& pathBelowRoot) {
        return engine::GameObject::Find("UIRoot/" + pathBelowRoot);
    }
    bool Shown(const std::string& pathBelowRoot) {
        engine::GameObject* go = Find(pathBelowRoot);
        return go != nullptr && go->activeInHierarchy();
    }
    std::string TextOf(const std::string& pathBelowRoot) {
        engine::GameObject* go = Find(pathBelowRoot);
        engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : std::string("<no label>");
    }
    // From the menu into a running run through the start button.
    void StartRunFromMenu() {
        ToMenu();
        ASSERT_TRUE(WaitFor("FrontUI"));
        ASSERT_TRUE(Tap("Screens/FrontUI/GoBtn"));
        Frames(3);
        ASSERT_EQ(game->CurrentState(), running);
        ASSERT_EQ(controller->GetTopScreenName(), "IngameUI");
        Frames(15);  // the display's panel shows 0.2 s after the intro
    }
    // A fatal hit, then frames until the revive popup shows.
    void CrashToRevivePopup() {
        runner->events.OnCriticalHit.Invoke(CriticalHitType::Train);
        Frames(1);
        ASSERT_EQ(game->CurrentState(), die);
        ASSERT_TRUE(WaitFor("SaveMePopup", 10));  // the death sequence, its rope and a running countdown come first
        popup = Cached<SaveMePopup>("SaveMePopup");
        ASSERT_NE(popup, nullptr);
    }

    std::shared_ptr<native::ScriptedNativeLayer> layer =
        std::make_shared<native::ScriptedNativeLayer>();
    XGlobal* global = nullptr;
    engine::GameObject* uiRoot = nullptr;
    UIScreenController* controller = nullptr;
    SaveMePopup* popup = nullptr;
    std::vector<std::string> opened;
    engine::Event<const std::string&, bool>::Token openedToken = 0;
};

}  // namespace uitest
