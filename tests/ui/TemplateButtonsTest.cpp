// Template buttons delivering their named messages, the game button, the footer, the sample
// screen and popup clicked through pointer hit-testing, the bound-controls listing, and the
// small helpers.
#include <gtest/gtest.h>

#include "core/LanguageManager.h"
#include "engine/NamedMessage.h"
#include "engine/ui/UiSystem.h"
#include "profile/LocalDB.h"
#include "profile/Settings.h"
#include "ui/UiFixture.h"
#include "ui/framework/UIButtons.h"
#include "ui/framework/UIHelpers.h"

namespace {

using Names = std::vector<std::string>;

// Takes every named message it gets.
class MessageLog : public engine::Component, public engine::INamedMessageReceiver {
public:
    // Each entry reads name<argument>@receiver, so "PushPopup<Btn>@T" is a push sent with object
    // Btn and received on T. A null argument leaves the brackets empty. Every name is accepted, so
    // an empty log means that nothing arrived.
    bool ReceiveMessage(std::string_view name, engine::GameObject* argument) override {
        got.push_back(std::string(name) + "<" + (argument ? argument->name() : "") + ">@" +
                      gameObject().name());
        return true;
    }
    std::vector<std::string> got;
};

// Replaces both Send overloads, so a plain click can be told from the press and release pair in
// one ordered list. The base versions are not called, so nothing goes out to a real target.
class CountingSender : public UIButtonSender {
public:
    void Send() override { sends.push_back("click"); }
    void Send(bool isPressed) override { sends.push_back(isPressed ? "press" : "release"); }
    std::vector<std::string> sends;
};

// Only the sending is replaced here. Which pointer event leads to a send is still decided by
// UIBasicButton, and that is what the count measures.
class CountingBasic : public UIBasicButton {
public:
    void Send() override { ++sends; }
    int sends = 0;
};

class TemplateButtonsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The base set-up has to come first, because SetUpUi builds on its world. Passing true
        // swaps in the recording templates, which is where names such as S1, P1 and IngameUI come
        // from.
        SetUpUi(true);
    }
    // The parent is dereferenced, so it must not be null. The engine button is added here, before
    // the caller adds the framework component that works with it.
    engine::GameObject* MakeButton(const char* name, engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create(name, &parent->transform());
        go->AddComponent<engine::Button>();
        return go;
    }
};

TEST_F(TemplateButtonsTest, ChangeScreenButtonClosesTheHeadPopupThroughTheMessageCenter) {
    controller->PushScreen("S1");
    controller->PushPopup("P1");
    // With two popups open, one close must take P2 and leave P1, which shows that the newest one
    // goes and that the queue is not emptied.
    controller->PushPopup("P2");
    engine::GameObject* go = MakeButton("Close", uiRoot);
    auto* b = go->AddComponent<UIButtonChangeScreen>();
    b->screenChangeType = UIButtonChangeScreen::ScreenChangeType::ClosePopup;
    b->Awake();  // the change type names the message (set after the component was made)
    EXPECT_EQ(b->functionName, "ClosePopup");
    // Going through onClick instead of calling OnClick also checks that the component is hooked to
    // the engine button. No target was set, so it must find the message center itself.
    go->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(controller->popupQueue(), (Names{"P1"}));
    EXPECT_EQ(b->target.Get(), uiRoot);  // the message center's object, kept
}

TEST_F(TemplateButtonsTest, MessagesReachTheTargetsHierarchyInOrder) {
    engine::GameObject* target = engine::GameObject::Create("T");
    auto* top = target->AddComponent<MessageLog>();
    engine::GameObject* a = engine::GameObject::Create("A", &target->transform());
    auto* la = a->AddComponent<MessageLog>();
    engine::GameObject* hidden = engine::GameObject::Create("H", &target->transform());
    auto* lh = hidden->AddComponent<MessageLog>();
    // H sits in the same hierarchy as A but is inactive, so its log must stay empty while those of
    // T and A fill.
    hidden->SetActive(false);
    engine::GameObject* go = MakeButton("Btn", target);
    auto* b = go->AddComponent<UIButtonChangeScreen>();
    b->screenChangeType = UIButtonChangeScreen::ScreenChangeType::PushPopup;
    b->ScreenNameToOpen = "P1";
    // T is created outside the UI root, so a target set by hand keeps this message away from the
    // real controller.
    b->target = target;
    b->Awake();
    b->OnClick();
    // The argument is the button's own object, not the popup's name; P1 shows up only in
    // BoundOperation.
    EXPECT_EQ(top->got, (Names{"PushPopup<Btn>@T"}));
    EXPECT_EQ(la->got, (Names{"PushPopup<Btn>@A"}));
    EXPECT_TRUE(lh->got.empty());
    EXPECT_EQ(b->BoundOperation(), "PushPopup P1");
    // A receiver without the operation ignores it: the controller opens nothing for a push
    // with an object argument.
    EXPECT_EQ(engine::BroadcastMessage(*uiRoot, "PushPopup", go), 0);
    EXPECT_TRUE(controller->popupQueue().empty());
}

TEST_F(TemplateButtonsTest, ChangeScreenButtonSendsNothingWhenSilencedInactiveOrDisabled) {
    engine::GameObject* target = engine::GameObject::Create("T");
    auto* logT = target->AddComponent<MessageLog>();
    engine::GameObject* go = MakeButton("Btn", target);
    auto* b = go->AddComponent<UIButtonChangeScreen>();
    b->target = target;
    b->ScreenNameToOpen = "S1";
    b->SetEnabled(false);
    b->OnClick();
    // Enabled again before the next step, so that the second silent click can only be due to the
    // silencing call.
    b->SetEnabled(true);
    // After this call a click sends nothing and BoundOperation is empty, even though a target and
    // a screen name are set.
    b->SetScreenNameAndDoNotUseSendMessage("S2");
    b->OnClick();
    EXPECT_TRUE(logT->got.empty());
    EXPECT_EQ(b->BoundOperation(), "");
    // Without a name the push still goes, with an error line.
    auto* c = MakeButton("Unnamed", target)->AddComponent<UIButtonChangeScreen>();
    c->target = target;
    // screenChangeType is left untouched, so the PushScreen entry below also pins down the default
    // change type.
    c->OnClick();
    EXPECT_TRUE(log.Contains("Unnamed tried to send an empty Change Screen message"));
    EXPECT_EQ(logT->got, (Names{"PushScreen<Unnamed>@T"}));
    c->gameObject().SetActive(false);
    c->OnClick();
    // The one entry is the unnamed push from before. The click on the inactive object must not add
    // a second.
    EXPECT_EQ(logT->got.size(), 1u);
}

TEST_F(TemplateButtonsTest, TriggersOfBasicAndSenderButtons) {
    engine::GameObject* go = MakeButton("Btn", uiRoot);
    // Both components share one engine button, so the same pointer events reach two different
    // triggers and can be compared.
    auto* release = go->AddComponent<CountingBasic>();
    release->trigger = UIBasicButton::Trigger::OnRelease;
    auto* sender = go->AddComponent<CountingSender>();
    sender->trigger = UIBasicButton::Trigger::OnPress;
    // Awake runs by hand after the triggers are set, so that it sees the values chosen above.
    release->Awake();
    sender->Awake();
    auto* button = go->GetComponent<engine::Button>();
    engine::PointerEventData e;
    button->OnPointerDown(e);
    EXPECT_EQ(release->sends, 0);
    button->OnPointerUp(e);
    EXPECT_EQ(release->sends, 1);
    // A bare click is neither a press nor a release: the release count stays at 1 and the sender
    // logs no "click".
    button->onClick.Invoke();
    EXPECT_EQ(release->sends, 1);
    // With OnPress the sender reports both halves of the gesture through Send(bool): "press" on
    // pointer down and "release" on pointer up.
    EXPECT_EQ(sender->sends, (Names{"press", "release"}));
    // Changed without another Awake and still expected to take effect, so the trigger has to be
    // looked at when the event comes.
    sender->trigger = UIBasicButton::Trigger::OnRelease;  // never sends
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    sender->OnHover(true);
    EXPECT_EQ(sender->sends.size(), 2u);
    EXPECT_EQ(release->sends, 2);  // the second release
    release->trigger = UIBasicButton::Trigger::OnMouseOut;
    release->OnHover(true);
    // Entering and leaving together add one send, taking the count from 2 to 3.
    release->OnHover(false);
    EXPECT_EQ(release->sends, 3);
}

TEST_F(TemplateButtonsTest, GameButtonStartsARunOnlyWithARunController) {
    engine::GameObject* go = MakeButton("Start", uiRoot);
    auto* b = go->AddComponent<UIButtonGame>();
    b->messageType = UIButtonGame::GameMessage::StartNewRun;
    b->Awake();
    // The fixture cleared all screen services, so there is no run controller yet: the click is
    // logged but no screen is pushed.
    b->OnClick();
    EXPECT_TRUE(log.Contains("UIButtonGame:Send"));
    EXPECT_TRUE(controller->screenStack().empty());
    std::vector<std::string> order;
    ScreenServices::hasRunController = [] { return true; };
    ScreenServices::startNewRun = [&] { order.push_back("start"); };
    // Noting the top screen at the moment of the call proves the order: start the run, push
    // IngameUI, then reset. The hooks refer to the local list, and TearDown clears them from the
    // static services.
    ScreenServices::resetSaveMeForNewRun = [&] {
        order.push_back("reset on " + controller->GetTopScreenName());
    };
    b->OnClick();
    EXPECT_EQ(order, (Names{"start", "reset on IngameUI"}));
    b->messageType = UIButtonGame::GameMessage::RestartFromPause;
    b->OnClick();
    // The run controller is still present, yet a restart from pause calls neither of these hooks,
    // so the list keeps its two entries.
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(TemplateButtonsTest, FooterMarksOneTabAndClearsAllForOtherValues) {
    engine::GameObject* go = engine::GameObject::Create("Footer");
    auto* footer = go->AddComponent<UIFooterHandler>();
    std::vector<engine::Image*> fills;
    // The fills are stored in this order, so fills[0] belongs to helm and fills[1] to character in
    // the checks below.
    for (FootItem* item : {&footer->helm, &footer->character, &footer->upgrade, &footer->store}) {
        auto* img =
            engine::GameObject::Create("Fill", &go->transform())->AddComponent<engine::Image>();
        item->fill = img;
        fills.push_back(img);
    }
    // Button values are not list positions: 2 marks helm, the first item here.
    footer->OnButtonClick(2);
    EXPECT_TRUE(footer->helm.isFilled);
    EXPECT_TRUE(fills[0]->enabled());
    EXPECT_FALSE(fills[1]->enabled());
    // Neither value belongs to a tab. Helm is still marked when 0 arrives, so that pass shows an
    // old mark being cleared.
    for (int value : {0, 5}) {
        footer->OnButtonClick(value);
        for (engine::Image* img : fills)
            EXPECT_FALSE(img->enabled());
    }
    EXPECT_TRUE(log.Contains("No button was selected in the footer?"));
}

TEST_F(TemplateButtonsTest, MessageCenterIsFoundOrReportedMissing) {
    EXPECT_TRUE(MessageCenter::IsInstanced());
    engine::Destroy(uiRoot);
    // The frame lets the destruction take effect before the lookup. From here on the fixture's
    // uiRoot and controller must not be used.
    Frames(1);
    EXPECT_FALSE(MessageCenter::IsInstanced());
    EXPECT_EQ(MessageCenter::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("MessageCenter not found in the scene."));
}

// ---- the sample screen and popup, with the repository's templates ----

class SampleScreenTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The language is stored before the LanguageManager is made. Passing false to SetUpUi
        // keeps the repository's own templates, which these tests are about.
        LocalDB::UpdateLocalLanguage("English");
        SetUpUi(false);
        languages = engine::GameObject::Create("Languages");
        languages->AddComponent<LanguageManager>();
        Frames(1);
    }
    engine::GameObject* languages = nullptr;
};

TEST_F(SampleScreenTest, OpensStacksQueuesAndClosesByPointer) {
    controller->PushScreen("DemoScreen");
    Frames(1);
    const std::string screen = "UIRoot/Screens/DemoScreen";
    // The listing is compared whole and in order, so adding, renaming or moving a control in the
    // sample template means changing it here too.
    EXPECT_EQ(controller->TopControls(),
              (std::vector<ControlBinding>{
                  {screen + "/Panel/OpenPopup", "OpenPopup", "OnClickOpenPopup"},
                  {screen + "/Panel/QueuePopup", "QueuePopup", "OnClickQueuePopup"},
                  {screen + "/Panel/Start", "Start", "StartNewRun"},
                  // The sound switch shows its "on" half while the sound is on.
                  {screen + "/Widgets/Sound/SoundOn", "SoundOn", "ClickOFF"},
                  {screen + "/Footer/Character", "Character", "OnButtonClick"},
                  {screen + "/Footer/Helm", "Helm", "OnButtonClick"},
                  {screen + "/Footer/Upgrade", "Upgrade", "OnButtonClick"},
                  {screen + "/Footer/Store", "Store", "OnButtonClick"}}));
    auto* title = engine::GameObject::Find(screen + "/Title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text, "Screen sample");
    ASSERT_TRUE(engine::UiDriver::Click(screen + "/Panel/OpenPopup"));
    Frames(1);
    EXPECT_EQ(controller->popupQueue(), (Names{"DemoPopup"}));
    EXPECT_EQ(opened, (Names{"DemoScreen", "DemoPopup"}));
    const std::string popup = "UIRoot/Popups/DemoPopup";
    // Once the popup is on top, only its own controls are listed and those of the screen below
    // drop out.
    EXPECT_EQ(controller->TopControls(),
              (std::vector<ControlBinding>{{popup + "/Window/Close", "Close", "ClosePopup"}}));
    // The popup covers the screen: its buttons cannot be hit.
    EXPECT_FALSE(engine::UiDriver::Click(screen + "/Panel/QueuePopup"));
    ASSERT_TRUE(engine::UiDriver::Click(popup + "/Window/Close"));
    Frames(1);
    EXPECT_TRUE(controller->popupQueue().empty());
    EXPECT_TRUE(controller->GetScreenFromCache("DemoScreen")->hasFocus());
    // The same click that failed under the popup now succeeds, so the earlier refusal came from
    // the cover and not from a wrong path.
    ASSERT_TRUE(engine::UiDriver::Click(screen + "/Panel/QueuePopup"));
    Frames(1);
    EXPECT_EQ(controller->popupQueue(), (Names{"DemoPopup"}));
}

TEST_F(SampleScreenTest, LabelsInSimplifiedChinese) {
    // SetUp chose English, so the switch has to come before the screens are made for their labels
    // to appear in Chinese.
    LocalDB::UpdateLocalLanguage("Chinese(Simplified)");
    controller->PushScreen("DemoScreen");
    controller->PushPopup("DemoPopup");
    Frames(1);
    auto text = [](const std::string& path) {
        return engine::GameObject::Find(path)->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(text("UIRoot/Screens/DemoScreen/Title"), "界面示例");
    EXPECT_EQ(text("UIRoot/Popups/DemoPopup/Window/Close/Label"), "关闭");
    // The sample widgets' own labels too (found under the screen: some are hidden).
    auto below = [](const std::string& path) -> std::string {
        engine::GameObject* screen = engine::GameObject::Find("UIRoot/Screens/DemoScreen");
        engine::Transform* t = screen != nullptr ? screen->transform().Find(path) : nullptr;
        auto* label = t != nullptr ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        // A missing object or label becomes a text holding its path, so the comparison fails with
        // a readable message instead of a null dereference.
        return label != nullptr ? label->text : "(no label " + path + ")";
    };
    EXPECT_EQ(below("Widgets/Press/Label"), "按下");
    EXPECT_EQ(below("Widgets/Sound/SoundOn/Label"), "声音 开");
    EXPECT_EQ(below("Helpers/Notch/NoNotch"), "无刘海");
    // Also covers labels that are not read above: a key without a text would leave this line in
    // the log.
    EXPECT_FALSE(log.Contains("no text for the key"));
}

// ---- small helpers ----

TEST(UiHelpersTest, ClipCameraWidthsForAPortraitScreen) {
    // In the result x is the left edge and y the width, both as shares of the screen. The popup's
    // 265/270 is about 0.981, so x is about 0.009; the screen's 300/270 is about 1.111, so x is
    // about -0.056 and it overhangs both sides equally.
    engine::Vector2 popup = UICameraScreenClipping::ClipFor(1080, 1920, true);
    engine::Vector2 screen = UICameraScreenClipping::ClipFor(1080, 1920, false);
    EXPECT_FLOAT_EQ(popup.y, 265.0f / 270.0f);
    EXPECT_FLOAT_EQ(screen.y, 300.0f / 270.0f);
    EXPECT_FLOAT_EQ(popup.x + popup.y / 2, 0.5f);
    EXPECT_FLOAT_EQ(screen.x + screen.y / 2, 0.5f);
}

TEST_F(TemplateButtonsTest, SoundButtonFollowsTheSoundOption) {
    Settings::SetOptionSound(true);
    engine::GameObject* go = engine::GameObject::Create("Sound");
    engine::GameObject* on = engine::GameObject::Create("On", &go->transform());
    engine::GameObject* off = engine::GameObject::Create("Off", &go->transform());
    // Kept inactive until both halves are assigned, so the component first becomes active with on
    // and off set and can show the half that matches the option.
    go->SetActive(false);
    auto* b = go->AddComponent<SoundButton>();
    b->on = on;
    b->off = off;
    go->SetActive(true);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    // ClickON sets the option and does not toggle it: the sound was already on and must stay on.
    b->ClickON();
    EXPECT_TRUE(Settings::optionSound());
    b->ClickOFF();
    EXPECT_FALSE(Settings::optionSound());
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    // Puts the option back to the value the test began with.
    Settings::SetOptionSound(true);
}

TEST_F(TemplateButtonsTest, ScaleFixLeavesAPhoneAlone) {
    engine::GameObject* go = engine::GameObject::Create("Scaled");
    go->transform().SetLocalScale({1, 1, 1});
    go->AddComponent<UIScale>();
    // UIScale gets a frame to act. The fixture's 720 by 1280 screen is the phone case, where the
    // scale must stay at 1.
    Frames(1);
    EXPECT_EQ(go->transform().localScale(), (engine::Vector3{1, 1, 1}));
}

}  // namespace
