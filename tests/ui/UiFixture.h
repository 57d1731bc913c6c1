// A game world with the screens' component types, a fresh profile and preference store, the
// scripted native layer, and a UI root (canvas, screen and popup anchors, message center and
// screen controller) made from "UIPrefab/UIRoot".
//
// RecordingScreen logs every lifecycle call as "<name>.<call>" so tests can compare orders.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/LoadScene.h"
#include "definitions/DefinitionsFixture.h"
#include "engine/ComponentRegistry.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Template.h"
#include "engine/ui/EventSystem.h"
#include "native/NativeLayer.h"
#include "native/ScriptedNativeLayer.h"
#include "native/SorvoSdk.h"
#include "profile/PlayerInfo.h"
#include "screens/ScreensComponents.h"
#include "ui/UiComponents.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIScreenController.h"

// Readable failure output for control listings.
inline void PrintTo(const ControlBinding& b, std::ostream* os) {
    *os << "{" << b.path << ", " << b.name << ", " << b.operation << "}";
}

namespace uitest {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class RecordingScreen : public UIBaseScreen {
public:
    void Init() override {
        Log("Init");
        UIBaseScreen::Init();
    }
    void Show() override {
        Log("Show");
        UIBaseScreen::Show();
    }
    void Hide() override {
        Log("Hide");
        UIBaseScreen::Hide();
    }
    void GainFocus() override {
        Log("GainFocus");
        UIBaseScreen::GainFocus();
    }
    void LooseFocus() override {
        Log("LooseFocus");
        UIBaseScreen::LooseFocus();
    }
    static void Reflect(engine::FieldList<RecordingScreen>& f) { ReflectBaseScreen(f); }

private:
    void Log(const char* call) { Calls().push_back(gameObject().name() + "." + call); }
};

class UiTest : public deftest::DefinitionsTest {
protected:
    // With `ownTemplates`, the resource folder holds only the UI root and one recording
    // template per name of kScreens and kPopups (plus what WriteResource adds).
    void SetUpUi(bool ownTemplates) {
        // The profile save refuses to write without a salt.
        engine::Settings::Set(PlayerInfo::SALT_SETTING, "ui-test-salt");
        ui::RegisterUiComponents();
        // The UI root carries the tip layer and the flying icons, and a run ends on the
        // results screen: the screens library above the framework registers them.
        screens::RegisterScreensComponents();
        engine::ComponentRegistry::Register<RecordingScreen>("RecordingScreen");
        engine::ComponentRegistry::MarkUsesRectTransform("RecordingScreen");
        ScreenServices::ClearAll();
        Calls().clear();
        engine::Screen::SetSize(720, 1280);
        engine::Input::Reset();
        engine::EventSystem::Reset();
        LoadScene::finished = true;
        SorvoSdk::ResetInstance();
        native::SetNativeLayer(layer);
        SorvoSdk::Instance().Init();
        layer->ClearCalls();
        if (ownTemplates) {
            std::ifstream in(RepoResources() / "UIPrefab/UIRoot.json");
            std::stringstream root;
            root << in.rdbuf();
            UseOwnResources();
            WriteResource("UIPrefab/UIRoot.json", root.str());
            for (const char* s : {"S1", "S2", "S3", "IngameUI", "FrontUI", "GameoverUI"})
                WriteResource(std::string("UIPrefab/Screens/") + s + ".json", Recording(s));
            for (const char* p :
                 {"P1", "P2", "P3", "NotEnoughMoneyCNPopUp", "LikeUsPopup", "SubscribePopup",
                  "ShopPopup", "SettingsPopup_CN", "CharacterBufferPopup", "PausePopup"})
                WriteResource(std::string("UIPrefab/Popups/") + p + ".json", Recording(p));
        }
        uiRoot = engine::Instantiate("UIPrefab/UIRoot");
        ASSERT_NE(uiRoot, nullptr);
        uiRoot->SetName("UIRoot");
        Frames(1);
        controller = UIScreenController::InstanceOrNull();
        ASSERT_NE(controller, nullptr);
        openedToken = UIScreenController::OnScreenOpened.Add(
            [this](const std::string& name, bool) { opened.push_back(name); });
    }
    void TearDown() override {
        UIScreenController::OnScreenOpened.Remove(openedToken);
        ScreenServices::ClearAll();
        native::SetNativeLayer(nullptr);
        SorvoSdk::ResetInstance();
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        DefinitionsTest::TearDown();
    }

    static std::string Recording(const std::string& name) {
        return R"({"name": ")" + name + R"(", "rectTransform": {},
                   "components": [{"type": "RecordingScreen"}]})";
    }

    // The names of the cached screens that have the focus, and of those shown.
    std::vector<std::string> Where(bool focus) const {
        std::vector<std::string> out;
        auto add = [&](const std::string& n) {
            UIBaseScreen* s = controller->GetScreenFromCache(n);
            if (s && (focus ? s->hasFocus() : s->isActive())) out.push_back(n);
        };
        for (const auto& n : controller->screenStack())
            add(n);
        for (const auto& n : controller->popupQueue())
            add(n);
        return out;
    }

    std::shared_ptr<native::ScriptedNativeLayer> layer =
        std::make_shared<native::ScriptedNativeLayer>();
    engine::GameObject* uiRoot = nullptr;
    UIScreenController* controller = nullptr;
    std::vector<std::string> opened;
    engine::Event<const std::string&, bool>::Token openedToken = 0;
};

}  // namespace uitest
