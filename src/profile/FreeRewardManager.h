// Prepares the data of the free-reward popup that the not-enough-currency popup and the lucky
// wheel open, and asks the screens to show it. Lives on a persistent object "FreeRewardManager"
// made on first use.
#pragma once

#include <optional>
#include <string>

#include "core/MsgMediator.h"
#include "engine/Component.h"
#include "engine/Enum.h"
#include "engine/Object.h"
#include "profile/WheelReward.h"

#define REWARD_TYPE_MEMBERS(X) \
    X(notset, 0)               \
    X(coins, 1)                \
    X(keys, 2)                 \
    X(viewcoins, 3)            \
    X(viewkeys, 4)             \
    X(doublecoins, 5)          \
    X(headstart2000, 6)        \
    X(scorebooster, 7)         \
    X(voskSymbol, 8)           \
    X(snorvelSymbol, 9)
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
    // (The screens also call it instance.)
    static FreeRewardManager* Instance();

    // New popup data for `type` (amounts from the screen configuration, the run's coins for
    // double coins), then pushes the popup "GetFreeRewardPopup".
    void SetFreeRewardType(RewardType type, Action callback);
    // The same with the amount given: num = amount for every type.
    void SetFreeRewardType(RewardType type, int amount, Action callback);
    // The prize the lucky wheel has already credited, shown with its count. The popup pays
    // nothing again and has no close control, so the wheel's callback always runs.
    void SetFreeRewardType(const WheelReward& reward, Action callback);
    // The screens also call this popupData.
    const FreeRewardPopupData& GetRewardPopupData() const { return _popupData; }

private:
    // The type forms: `amount` replaces the type's own amount when given.
    void Prepare(RewardType type, std::optional<int> amount, Action callback);

    FreeRewardPopupData _popupData;
    static engine::Ref<FreeRewardManager> instance_;
};
