// Prepares the data of the free-reward popup that the not-enough-currency popup opens, and asks
// the screens to show it. Lives on a persistent object "FreeRewardManager" made on first use.
#pragma once

#include <string>

#include "core/MsgMediator.h"
#include "engine/Component.h"
#include "engine/Enum.h"
#include "engine/Object.h"

#define REWARD_TYPE_MEMBERS(X) \
    X(notset, 0)               \
    X(coins, 1)                \
    X(keys, 2)                 \
    X(viewcoins, 3)            \
    X(viewkeys, 4)             \
    X(doublecoins, 5)          \
    X(headstart2000, 6)        \
    X(scorebooster, 7)         \
    X(symbol, 8)               \
    X(symbolview, 9)
ENGINE_ENUM(RewardType, REWARD_TYPE_MEMBERS)

struct FreeRewardPopupData {
    std::string popupDescription;
    RewardType rewardType = RewardType::notset;
    int num = 0;
    bool startGame = false;
    bool showAd = false;
    bool useCloseBtn = false;
    bool payReward = false;
    Action getCallback;
};

class FreeRewardManager : public engine::Component {
public:
    // The manager, made (and kept across scene loads) on first use; nullptr without a world.
    static FreeRewardManager* Instance();

    // New popup data for `type` (amounts from the screen configuration, the run's coins for
    // double coins), then pushes the popup "GetFreeRewardPopup".
    void SetFreeRewardType(RewardType type, Action callback);
    const FreeRewardPopupData& GetRewardPopupData() const { return _popupData; }

private:
    FreeRewardPopupData _popupData;
    static engine::Ref<FreeRewardManager> instance_;
};
