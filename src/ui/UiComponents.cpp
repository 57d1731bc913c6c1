#include "ui/UiComponents.h"

#include "character/Revive.h"
#include "character/view/CharacterRendering.h"

#include "core/CoreServices.h"
#include "core/GlobalInit.h"
#include "definitions/BoxBags.h"
#include "definitions/EconomyServices.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/ComponentRegistry.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "profile/LocalDB.h"
#include "profile/ProfileServices.h"
#include "run/Game.h"
#include "run/RunHooks.h"
#include "run/tutorial/Tutorial.h"
#include "social/AgeScreen.h"
#include "ui/character/CharacterScreen.h"
#include "ui/character/CharacterScreenManager.h"
#include "social/NetworkPopups.h"
#include "social/RateUsPopup.h"
#include "social/RealNamePopup.h"
#include "social/SentiWords.h"
#include "social/SettingsPopup.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIBaseScreen.h"
#include "ui/framework/UIButtons.h"
#include "ui/framework/UIDemoScreens.h"
#include "ui/framework/UIHelpers.h"
#include "ui/framework/UIPosScalesAndAtlas.h"
#include "ui/framework/UIRootLoader.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainButtomButtonCtrl.h"
#include "ui/menu/MainScreen.h"
#include "ui/menu/MedalStrip.h"
#include "ui/menu/MenuAutoPopups.h"
#include "ui/menu/MenuBubbles.h"
#include "ui/menu/MenuRedPoints.h"
#include "ui/menu/MenuSideList.h"
#include "ui/menu/MenuSlider.h"
#include "ui/menu/StartCitySelector.h"
#include "ui/run/IngameScreen.h"
#include "ui/run/PowerupBars.h"
#include "ui/run/PauseScreen.h"
#include "ui/character/Celebration.h"
#include "ui/character/CharacterCardPanel.h"
#include "ui/character/ModelPreview.h"
#include "ui/widgets/BoardListRows.h"
#include "ui/run/SaveMeManager.h"
#include "ui/run/SaveMePopup.h"
#include "ui/run/UISliderInController.h"
#include "ui/tutorial/Tutorial5.h"
#include "ui/tutorial/TutorialButtons.h"

namespace ui {

void InstallScreenHooks() {
    // The lower libraries reach the scene's screen controller through these; with no controller
    // in the scene they do nothing, as when uninstalled.
    CoreServices::uiScreenControllerExists = [] {
        return UIScreenController::InstanceOrNull() != nullptr;
    };
    CoreServices::pushScreen = [](std::string_view name) {
        if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushScreen(name);
    };
    ProfileServices::topScreenName = [] {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        return c ? c->GetTopScreenName() : std::string();
    };
    ProfileServices::pushPopup = [](std::string_view name) {
        if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup(name);
    };
    ProfileServices::payoutCelebrationReward = [](const CelebrationReward& reward) {
        if (UIScreenController* c = UIScreenController::InstanceOrNull())
            c->PayoutCelebrationReward(reward);
    };
    EconomyServices::screenControllerExists = [] {
        return UIScreenController::InstanceOrNull() != nullptr;
    };
    EconomyServices::currentPopupName = [] {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        return c ? c->GetCurrentPopupName() : std::string();
    };
}

void InstallRunLinks() {
    // The run controller's hooks into the screens.
    RunHooks::screenControllerExists = [] {
        return UIScreenController::InstanceOrNull() != nullptr;
    };
    RunHooks::pushScreen = [](std::string_view name) {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        if (c == nullptr) return;
        // Until the results screen has its template, a finished run goes back to the main
        // menu (which saves the profile) instead of leaving the in-run display up.
        if (name == "GameoverUI" && c->GetScreenFromCache(name) == nullptr &&
            !engine::Resources::Exists(std::string(UIScreenController::kScreenFolder) +
                                       std::string(name))) {
            GlobalInit::Log("[UI] no results screen: the run ends on the main menu");
            name = "FrontUI";
        }
        c->PushScreen(name);
    };
    RunHooks::pushPopup = [](std::string_view name) {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        if (c == nullptr) return;
        // The symbol-box popup opens boxes of the box-bag table; a listed card bag readied
        // for it (a bag picked up in the run) opens in the card-bag popup, so the run still
        // reaches the results and the bag is the one picked up.
        if (name == "OpenCard" &&
            (BoxBags::Get(XGlobal::curReadyCardBagType) == nullptr ||
             (c->GetScreenFromCache(name) == nullptr &&
              !engine::Resources::Exists(std::string(UIScreenController::kPopupFolder) +
                                         std::string(name))))) {
            GlobalData* data = GlobalData::Instance();
            const bool listed =
                data != nullptr && data->GetCardBag(XGlobal::curReadyCardBagType) != nullptr;
            if (!listed) {
                GlobalInit::Log("[UI] no symbol-box popup for the ready bag");
                if (XGlobal::GameOverToOpenCard) {
                    XGlobal::GameOverToOpenCard = false;
                    if (Game* g = Game::Instance()) g->HandleGameover(true);
                }
                return;
            }
            XGlobal::curCardBagReadyOpenTimes = 1;
            XGlobal::InOpenCardnoOUT = false;
            name = "OpenCardPopup";
        }
        c->PushPopup(name);
    };
    RunHooks::showMainMenu = [] {
        if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ShowMainMenu();
    };
    RunHooks::showIngamePanel = [](bool show) {
        if (IngameScreen* s = IngameScreen::instance())
            if (engine::GameObject* p = s->panel.Get()) p->SetActive(show);
    };
    RunHooks::topScreenName = []() -> std::string_view {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        if (c == nullptr || c->screenStack().empty()) return {};
        return c->screenStack().back();  // lives as long as the stack does not change
    };
    RunHooks::onPickFoodBasket = [] {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        if (c == nullptr || c->screenStack().empty() || c->screenStack().back() != "IngameUI")
            return;
        if (auto* s = dynamic_cast<IngameScreen*>(c->GetScreenFromCache("IngameUI")))
            s->OnPickFoodBasket();
    };
    // The tutorial zones' hints go to the slide-in banner's message line. A hint replaces one
    // still showing: the message lasts 2 s of game time, and a run held at the next zone would
    // otherwise show the last zone's hint there.
    TutorialHooks::queueMessage = [](const std::string& text) {
        UISliderInController* c = UISliderInController::Instance();
        if (c == nullptr) return;
        if (c->messageIsShowing) c->ReadyForNextMessage();
        c->QueueMessage(text);
    };
    RunHooks::displayCountsScore = [] {
        IngameScreen* s = IngameScreen::instance();
        return s != nullptr && s->started() && s->isActiveAndEnabled();
    };
    // The dying state's revive offer, at the price the run allows. The dying state has shown
    // its rope for 2 s already: the popup is queued at once.
    RunHooks::offerRevive = [] {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        if (c == nullptr || !SaveMeManager::OffersRevive(LocalDB::GetTutorialStep())) return false;
        c->QueuePopup("SaveMePopup");
        return true;
    };
    // The dying state bounds the offers by the price the next revive would cost.
    RunHooks::reviveKeysUsedInRun = [] { return SaveMeManager::GetNumberOfKeysToSaveMe(); };
    // What the framework needs of the run.
    ScreenServices::hasRunController = [] { return Game::Instance() != nullptr; };
    ScreenServices::runCanBePaused = [] {
        Game* g = Game::Instance();
        // A tutorial zone's hold is no pause of the player's: the pause popup stays away.
        return g != nullptr && !g->isDead && g->IsInGame.Value() && !Game::InTutorialPause;
    };
    ScreenServices::resetSaveMeForNewRun = [] { SaveMeManager::ResetSaveMeForNewRun(); };
    // A video revive keeps the banner and interstitials away until the next run starts (a new
    // launch has had none).
    SaveMeButton::videoRevived = false;
    EconomyServices::videoRevived = [] { return SaveMeButton::videoRevived; };
    RunHooks::newRunStarted = [] { SaveMeButton::videoRevived = false; };
    ScreenServices::startNewRun = [] {
        if (Game* g = Game::Instance()) {
            g->scoreLotteryAdd = 0;
            g->StartNewRun(false);
        }
    };
    ScreenServices::endRunFromOutside = [] {
        if (Game* g = Game::Instance()) g->GameOverTriggered();
    };
    // A run ended from outside it (the pause popup's menu button): the menu stage gets its
    // runner back, with its shadow.
    ScreenServices::restoreSceneAfterRun = [] {
        if (Game* g = Game::Instance()) g->RestoreMenuStage();
        if (CharacterRendering* view = CharacterRendering::Instance())
            view->CtlCharacterShadow(true);
    };
    ScreenServices::goToMainMenuFromGame = [] {
        Game* g = Game::Instance();
        if (g == nullptr) return;
        // A trial run gives the character chosen before it back.
        if (Game::IsTestChar) {
            Game::IsTestChar = false;
            CharacterScreenManager::Instance().SelectCharacter(
                static_cast<CharacterType>(Game::preCharacter), Game::preCharacterSkin);
        }
        g->StartTopMenu();
        g->TriggerPause(false);
    };
    // A revive goes through the scene's revive sequence (clearing the track ahead, putting the
    // runner down); a scene without one takes the runner straight back to running. Either ends
    // with the in-run display's pause-and-resume.
    ScreenServices::reviveNow = [] {
        Game* g = Game::Instance();
        if (g == nullptr) return;
        if (Revive* r = Revive::Instance()) {
            r->SendRevive();  // ends with the in-run display's countdown (RunHooks)
            return;
        }
        g->Revive();
        if (RunHooks::ingameCountDown) RunHooks::ingameCountDown();
    };
    RunHooks::ingameCountDown = [] {
        if (UIScreenController* c = UIScreenController::InstanceOrNull();
            c != nullptr && c->GetTopScreenName() == "IngameUI")
            if (IngameScreen* s = IngameScreen::instance()) s->CountDown();
    };
    // The UFO fight's warning and life bar, on the in-run display when it is on top.
    RunHooks::bossWarning = [](float delay) {
        if (UIScreenController* c = UIScreenController::InstanceOrNull();
            c != nullptr && c->GetTopScreenName() == "IngameUI")
            if (IngameScreen* s = IngameScreen::instance()) s->ShowBossWarningTip(delay);
    };
    RunHooks::bossLifeBar = [](int life, int maxLife) {
        if (UIScreenController* c = UIScreenController::InstanceOrNull();
            c != nullptr && c->GetTopScreenName() == "IngameUI")
            if (IngameScreen* s = IngameScreen::instance()) s->RefreshBossHP(life, maxLife);
    };
    RunHooks::spaceTouchHint = [](bool show) {
        if (IngameScreen* s = IngameScreen::instance()) s->ShowTouchPhone(show);
    };
    ScreenServices::sendSkipRevive = [] {
        if (Revive* r = Revive::Instance())
            r->SendSkipRevive();
        else if (Game* g = Game::Instance())
            g->StartRoutine(g->SkipRevive());
    };
}

void RegisterUiComponents() {
    using engine::ComponentRegistry;
    ScreenServices::disableMessageLabel = [] {
        if (UISliderInController* c = UISliderInController::Instance())
            if (UIMessageHelper* m = c->messageHelper.Get()) m->DisableShowLabel();
    };
    // The screen framework.
    ComponentRegistry::Register<UIScreenController>("UIScreenController");
    ComponentRegistry::Register<UIBaseScreen>("UIBaseScreen");
    ComponentRegistry::Register<UIDemoScreen>("UIDemoScreen");
    ComponentRegistry::Register<UIDemoPopup>("UIDemoPopup");
    // Template buttons, the message center and the footer.
    ComponentRegistry::Register<UIBasicButton>("UIBasicButton");
    ComponentRegistry::Register<TutorialButton>("TutorialButton");
    ComponentRegistry::Register<GuidelineButton>("GuidelineButton");
    ComponentRegistry::Register<Tutorial5>("Tutorial5");
    ComponentRegistry::Register<UIButtonChangeScreen>("UIButtonChangeScreen");
    ComponentRegistry::Register<UIButtonGame>("UIButtonGame");
    ComponentRegistry::Register<UIButtonSender>("UIButtonSender");
    ComponentRegistry::Register<BackBtn>("BackBtn");
    ComponentRegistry::Register<MessageCenter>("MessageCenter");
    ComponentRegistry::Register<UIFooterHandler>("UIFooterHandler");
    ComponentRegistry::Register<UIButtonOverlayOff>("UIButtonOverlayOff");
    ComponentRegistry::Register<UIPanelStaticDelayer>("UIPanelStaticDelayer");
    ComponentRegistry::Register<BgMaskTool>("BgMaskTool");
    // Small helpers.
    ComponentRegistry::Register<UIScale>("UIScale");
    // The presentation settings and the free video reward's amounts they hold.
    ComponentRegistry::Register<UIPosScalesAndAtlas>("UIPosScalesAndAtlas");
    ProfileServices::freeRewardCoins = &UIPosScalesAndAtlas::FreeViewCoinReward;
    ProfileServices::freeRewardGems = &UIPosScalesAndAtlas::FreeViewGemReward;
    ComponentRegistry::Register<UICameraScreenClipping>("UICameraScreenClipping");
    ComponentRegistry::Register<ChangeFont>("ChangeFont");
    ComponentRegistry::Register<SoundButton>("SoundButton");
    ComponentRegistry::Register<I2_img>("I2_img");
    ComponentRegistry::Register<Empty4SaveRaycast>("Empty4SaveRaycast");
    ComponentRegistry::Register<UIRootLoader>("UIRootLoader");
    ComponentRegistry::Register<I2_rawImage>("I2_rawImage");
    ComponentRegistry::Register<I2_Rawimg>("I2_Rawimg");
    ComponentRegistry::Register<UISpriteShadowHelper>("UISpriteShadowHelper");
    ComponentRegistry::Register<UITextShadowHelper>("UITextShadowHelper");
    ComponentRegistry::Register<UITierHelper>("UITierHelper");
    ComponentRegistry::Register<UIWidgetResizer>("UIWidgetResizer");
    ComponentRegistry::Register<TestScroll>("TestScroll");
    ComponentRegistry::Register<testScrollmove>("testScrollmove");
    // The shadow helper the templates carry pairs two text labels.
    ComponentRegistry::Register<UIShadowHelper<engine::Text>>("UIShadowHelper");
    ComponentRegistry::Register<TestAnimation>("TestAnimation");
    ComponentRegistry::Register<BoardListFiller>("BoardListFiller");
    ComponentRegistry::Register<BoardRowCell>("BoardRowCell");
    // The screens.
    ComponentRegistry::Register<AgeScreen>("AgeScreen");
    ComponentRegistry::Register<AgeScrollView>("AgeScrollView");
    ComponentRegistry::Register<SettingsPopup>("SettingsPopup");
    ComponentRegistry::Register<SettingLanguageToggleItem>("SettingLanguageToggleItem");
    ComponentRegistry::Register<SentiWords>("SentiWords");
    ComponentRegistry::Register<NoNetworkPopup>("NoNetworkPopup");
    ComponentRegistry::Register<ConnectWithFacebookPopup>("ConnectWithFacebookPopup");
    ComponentRegistry::Register<RateUsPopup>("RateUsPopup");
    ComponentRegistry::Register<RatingPopup>("RatingPopup");
    ComponentRegistry::Register<RealNamePopup>("RealNamePopup");
    ComponentRegistry::Register<VsitorAndYoungPayTip>("VsitorAndYoungPayTip");
    ComponentRegistry::Register<MainScreen>("MainScreen");
    ComponentRegistry::Register<MenuSlider>("MenuSlider");
    ComponentRegistry::Register<MenuSideList>("MenuSideList");
    ComponentRegistry::Register<MedalStrip>("MedalStrip");
    ComponentRegistry::Register<StartCitySelector>("StartCitySelector");
    ComponentRegistry::Register<MainButtomButtonCtrl>("MainButtomButtonCtrl");
    ComponentRegistry::Register<MenuRedPoints>("MenuRedPoints");
    ComponentRegistry::Register<MenuAutoPopups>("MenuAutoPopups");
    ComponentRegistry::Register<MenuBubbles>("MenuBubbles");
    ComponentRegistry::Register<IngameScreen>("IngameScreen");
    ComponentRegistry::Register<TabboHighScoreHandler>("TabboHighScoreHandler");
    ComponentRegistry::Register<HighestScoreHelper>("HighestScoreHelper");
    ComponentRegistry::Register<UIPowerupHandler>("UIPowerupHandler");
    ComponentRegistry::Register<UIPowerupHelper>("UIPowerupHelper");
    ComponentRegistry::Register<PauseScreen>("PauseScreen");
    ComponentRegistry::Register<SaveMePopup>("SaveMePopup");
    ComponentRegistry::Register<SaveMeButton>("SaveMeButton");
    ComponentRegistry::Register<SaveMeCancelButton>("SaveMeCancelButton");
    ComponentRegistry::Register<SaveMeAnimateClock>("SaveMeAnimateClock");
    // The slide-in banners and messages.
    ComponentRegistry::Register<UISliderInController>("UISliderInController");
    ComponentRegistry::Register<UISlideInTaskHelper>("UISlideInTaskHelper");
    ComponentRegistry::Register<UISlideInTaskSetHelper>("UISlideInTaskSetHelper");
    ComponentRegistry::Register<UISlideInUnlock>("UISlideInUnlock");
    ComponentRegistry::Register<UISlideInErrorMessage>("UISlideInErrorMessage");
    ComponentRegistry::Register<UISlideInTopRunTip>("UISlideInTopRunTip");
    ComponentRegistry::Register<UIMessageHelper>("UIMessageHelper");
    for (const char* name :
         {"UIScreenController", "UIBaseScreen", "UIDemoScreen", "UIDemoPopup", "UIBasicButton",
          "UIButtonChangeScreen", "UIButtonGame", "UIButtonSender", "BackBtn", "UIFooterHandler",
          "UIScale", "SoundButton", "I2_img", "Empty4SaveRaycast"})
        ComponentRegistry::MarkUsesRectTransform(name);
    // The character card panel, the 3-D model previews and the celebrations.
    ComponentRegistry::Register<CharacterUpgradeCardInfo>("CharacterUpgradeCardInfo");
    ComponentRegistry::Register<UIModelController>("UIModelController");
    ComponentRegistry::Register<ModelPreviewDrag>("ModelPreviewDrag");
    ComponentRegistry::Register<CelebrationClone>("CelebrationClone");
    ComponentRegistry::Register<CelebrationBackground>("CelebrationBackground");
    ComponentRegistry::Register<UICelebrateController>("UICelebrateController");
    ComponentRegistry::Register<CelebrationPopup>("CelebrationPopup");
    ComponentRegistry::Register<UIScrollClick>("UIScrollClick");
    ComponentRegistry::Register<OverlayIndex>("OverlayIndex");
    for (const char* name : {"CharacterUpgradeCardInfo", "ModelPreviewDrag", "CelebrationPopup",
                             "UIScrollClick", "OverlayIndex"})
        ComponentRegistry::MarkUsesRectTransform(name);
    ScreenServices::showModelAnchors = [](bool show) {
        if (UIModelController* c = UIModelController::Instance()) c->ShowAnchors(show);
    };
    CharacterUpgradeCardInfo::InstallDevelopmentOpen();
    InstallScreenHooks();
    InstallRunLinks();
    charscreen::RegisterCharacterScreenComponents();
}

}  // namespace ui
