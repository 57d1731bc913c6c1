// The economy's situation: the definitions world with a scripted native layer bound to the
// bridge, a hand-set device clock, the global controller created, and recorders on the bus,
// the task events and the screens' services.
#pragma once

#include <any>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DefinitionsFixture.h"
#include "core/MsgFacade.h"
#include "definitions/EconomyServices.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/Settings.h"
#include "native/NativeHooks.h"
#include "native/NativeLayer.h"
#include "native/NativeMessages.h"
#include "native/NativeServices.h"
#include "native/ScriptedNativeLayer.h"
#include "native/SorvoSdk.h"
#include "native/SorvoSdkListener.h"
#include "profile/CharacterStateServices.h"

namespace econtest {

// 2026-06-15 12:00:00 UTC, a Monday in the middle of a year.
constexpr int64_t kNoon = 1'781'524'800;

// Counts bus messages by kind, with their int bodies.
class BusRecorder : public MsgMediator {
public:
    BusRecorder() { MsgFacade::registorMediator(this); }
    ~BusRecorder() override { MsgFacade::removeMediator(this); }
    void handleMsg(MsgType msgId, const std::any& body, const Action&, const Action&) override {
        ++count[msgId];
        if (const int* v = std::any_cast<int>(&body)) bodies[msgId].push_back(*v);
    }
    int Count(MsgType t) const {
        auto it = count.find(t);
        return it == count.end() ? 0 : it->second;
    }
    std::map<MsgType, int> count;
    std::map<MsgType, std::vector<int>> bodies;
};

class EconomyTest : public deftest::DefinitionsTest {
protected:
    void SetUp() override {
        deftest::DefinitionsTest::SetUp();
        wall.SetUnixSeconds(kNoon);
        engine::SetWallClock(&wall);
        native::ResetHooks();
        native::ResetNativeServices();
        SorvoSdk::ResetInstance();
        SorvoSdkListener::ClearEvents();
        EconomyServices::ClearAll();
        XGlobal::ResetForTests();
        LocalDB::subscribed = LocalDB::hasFreeAd = LocalDB::adRemoved = false;
        LocalDB::countryCode.clear();
        LocalDB::TempMisspProgress.clear();  // the mission-progress cache outlives a store
        native::SetNativeLayer(layer);
        SorvoSdk::Instance().Init();
        SorvoSdkListener::Instance();
        layer->ClearCalls();
        EconomyServices::internetReachable = [] { return true; };
        ProfileServices::pushPopup = [this](std::string_view p) { popups.emplace_back(p); };
        EconomyServices::notEnoughSetInfo = [this](int missing) { missingShown = missing; };
        EconomyServices::showNetErrorTip = [this] { ++netErrorTips; };
        EconomyServices::showNoSymbolTip = [this](SymbolType s) { noSymbolTips.push_back(s); };
        EconomyServices::showClaimReward = [this](const std::vector<GoodsData>& g, GoodsRewardPos,
                                                  Action claimed) {
            claims.push_back(g);
            claimActions.push_back(std::move(claimed));
        };
        global = XGlobal::instance();
        ASSERT_NE(global, nullptr);
        // Recorded after the controller installs its own forwarding.
        CharacterStateServices::playerDidThis = [this](MissionType t, int v, int) {
            tasks.emplace_back(t, v);
        };
        bus = std::make_unique<BusRecorder>();
    }
    void TearDown() override {
        bus.reset();
        XGlobal::ResetForTests();
        EconomyServices::ClearAll();
        SorvoSdkListener::ClearEvents();
        SorvoSdk::ResetInstance();
        native::ResetNativeServices();
        native::ResetNativeLayer();
        native::ResetHooks();
        engine::SetWallClock(nullptr);
        engine::Settings::Clear();
        deftest::DefinitionsTest::TearDown();
    }

    PlayerInfo& Player() { return PlayerInfo::Instance(); }
    void SetBalances(int coins, int gems) {
        Player().amountOfCoins(coins);
        Player().amountOfKeys(gems);
    }
    // Delivers what the native layer posted (the listener reads it at the next frame's start).
    void Deliver() { Frames(1); }
    int TaskTotal(MissionType t) const {
        int sum = 0;
        for (const auto& [type, v] : tasks)
            if (type == t) sum += v;
        return sum;
    }

    engine::ManualWallClock wall;
    std::shared_ptr<native::ScriptedNativeLayer> layer =
        std::make_shared<native::ScriptedNativeLayer>();
    XGlobal* global = nullptr;
    std::unique_ptr<BusRecorder> bus;
    std::vector<std::string> popups;
    int missingShown = -1;
    int netErrorTips = 0;
    std::vector<SymbolType> noSymbolTips;
    std::vector<std::vector<GoodsData>> claims;
    std::vector<Action> claimActions;  // what each claim display runs when claimed
    std::vector<std::pair<MissionType, int>> tasks;
};

}  // namespace econtest
