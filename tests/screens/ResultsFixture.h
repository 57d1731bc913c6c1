// The results' situation: the run scene of the run tests with a scripted native layer bound to
// the bridge, the global controller, and a tip layer with its claim display and a few tips.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/LoadScene.h"
#include "definitions/EconomyServices.h"
#include "definitions/XGlobal.h"
#include "engine/Settings.h"
#include "native/NativeHooks.h"
#include "native/NativeLayer.h"
#include "native/NativeServices.h"
#include "native/ScriptedNativeLayer.h"
#include "native/SorvoSdk.h"
#include "native/SorvoSdkListener.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "rewards/GoodsRewardTip.h"
#include "rewards/RewardServices.h"
#include "rewards/TipManager.h"
#include "run/RunFixture.h"
#include "screens/ScreensComponents.h"
#include "screens/results/ResultsServices.h"

namespace resultstest {

class ResultsTest : public runtest::RunTest {
public:
    void SetUp() override {
        runtest::RunTest::SetUp();
        screens::RegisterScreensComponents();
        native::ResetHooks();
        native::ResetNativeServices();
        SorvoSdk::ResetInstance();
        SorvoSdkListener::ClearEvents();
        EconomyServices::ClearAll();
        ResultsServices::ClearAll();
        RewardServices::ClearAll();
        XGlobal::ResetForTests();
        LocalDB::subscribed = false;
        native::SetNativeLayer(layer);
        SorvoSdk::Instance().Init();
        SorvoSdkListener::Instance();
        EconomyServices::internetReachable = [] { return true; };
        RunHooks::pushPopup = [this](std::string_view p) { popups.emplace_back(p); };
        RunHooks::pushScreen = [this](std::string_view s) { screens.emplace_back(s); };
        global = XGlobal::instance();
        BuildTipLayer();
        engine::Settings::Set(PlayerInfo::SALT_SETTING, "results-test-salt");
        PlayerInfo::Instance().amountOfCoins(1000);
        LocalDB::UpdateRemindGameoverVideo();  // the reminder was shown before
    }
    void TearDown() override {
        XGlobal::ResetForTests();
        EconomyServices::ClearAll();
        ResultsServices::ClearAll();
        RewardServices::ClearAll();
        SorvoSdkListener::ClearEvents();
        SorvoSdk::ResetInstance();
        native::ResetNativeServices();
        native::ResetNativeLayer();
        native::ResetHooks();
        LoadScene::finished = false;
        engine::Settings::Clear();
        runtest::RunTest::TearDown();
    }

    engine::GameObject* Child(engine::GameObject* parent, const std::string& name,
                              bool active = false) {
        engine::GameObject* g = engine::GameObject::Create(name, &parent->transform());
        g->SetActive(active);
        return g;
    }
    // The tip layer as its template lays it out: the mask, a text tip with its label, the
    // network-error tip, a timed banner, blocking tips and the claim display with its double
    // button and level mask.
    void BuildTipLayer() {
        engine::GameObject* layerObj = world.CreateObject("TipLayer");
        Child(layerObj, "MaskBg");
        engine::GameObject* normal = Child(layerObj, "NormalTip");
        Child(normal, "Text", true)->AddComponent<engine::Text>();
        engine::GameObject* claim = Child(layerObj, "ClaimReward");
        claimTip = claim->AddComponent<GoodsRewardTip>();
        claimTip->freeDoubleRewardBtn = Child(claim, "DoubleBtn");
        claimTip->levelRewardMask = Child(claim, "LevelMask");
        tips = layerObj->AddComponent<TipManager>();
        tips->normalTip = normal;
        tips->netErrorTip = Child(layerObj, "NetError");
        tips->bounsCardBagTip = Child(layerObj, "CardBagTip");
        Child(tips->bounsCardBagTip.Get(), "Text", true)->AddComponent<engine::Text>();
        tips->dinnerFinishTip = Child(layerObj, "DinnerTip");
        tips->cdkeyErrorTip = Child(layerObj, "CdKeyError");
        tips->upgradeLevelTip = Child(layerObj, "UpgradeLevel");
        tips->unlockTip = Child(layerObj, "UnlockTip");
        tips->BubbleVideo_Tip = Child(layerObj, "BubbleVideo");
        tips->claimRewardTip = claimTip;
        claim->SetActive(false);
        RewardServices::topScreenFocus = [this](bool focus) { focusCalls.push_back(focus); };
    }
    // Lets a rewarded video be ready (or not) for the game's tag.
    void VideoReady(bool ready) { layer->Answer("hasRewardAd", ready); }
    // The native layer reports the end of the video that was asked for.
    void VideoEnds(SorvoSdk::AdEventType result) {
        // onReceiveReward carries the finish (code 0) and the failure; a close has its own.
        if (result == SorvoSdk::AdEventType::RewardAdShowFinished)
            native::ScriptedNativeLayer::Post("onReceiveReward",
                                              "0|100|" + XGlobal::rewardVideoTag);
        else if (result == SorvoSdk::AdEventType::RewardAdShowFailed)
            native::ScriptedNativeLayer::Post("onReceiveReward",
                                              "1|100|" + XGlobal::rewardVideoTag);
        else
            native::ScriptedNativeLayer::Post("onVideoAdClosed", XGlobal::rewardVideoTag);
        Frames(1);
    }
    int Coins() { return PlayerInfo::Instance().amountOfCoins(); }
    // Saves the profile and reads it back as a new process would.
    int SavedCoins() {
        PlayerInfo::Instance().SaveIfDirty();
        PlayerInfo::ReleaseInstanceForTests();
        return PlayerInfo::Instance().amountOfCoins();
    }

    std::shared_ptr<native::ScriptedNativeLayer> layer =
        std::make_shared<native::ScriptedNativeLayer>();
    XGlobal* global = nullptr;
    TipManager* tips = nullptr;
    GoodsRewardTip* claimTip = nullptr;
    std::vector<std::string> popups;
    std::vector<std::string> screens;
    std::vector<bool> focusCalls;
};

}  // namespace resultstest
