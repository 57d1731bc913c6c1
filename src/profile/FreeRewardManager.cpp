/*
 * Fills one popup record and then asks the screens to open the popup that reads it. The type-based
 * calls meet in Prepare, which takes amounts from the service hooks or from the caller; the wheel
 * call builds its record itself from a prize already credited. Both start from an empty record and
 * push the popup last, so the screen finds complete data. The record is shared state: a second
 * call replaces the first one's data and callback.
 */
#include "profile/FreeRewardManager.h"

#include "engine/World.h"
#include "profile/ProfileServices.h"

engine::Ref<FreeRewardManager> FreeRewardManager::instance_;

namespace {

// A hook that is not set counts as 0, so the popup can still be prepared.
int Amount(const std::function<int()>& source) {
    return source ? source() : 0;
}

// Replaces the first "{0}" and no later one; a text without the mark comes back unchanged.
std::string WithAmount(std::string text, int amount) {
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(amount));
    return text;
}

}  // namespace

FreeRewardManager* FreeRewardManager::Instance() {
    engine::World* world = engine::World::CurrentOrNull();
    // The kept manager counts only while it belongs to the current world. After a change of world
    // a new one is made below and takes its place.
    if (FreeRewardManager* m = instance_.Get(); m != nullptr && &m->gameObject().world() == world)
        return m;
    if (world == nullptr) return nullptr;
    engine::GameObject* go = world->CreateObject("FreeRewardManager");
    world->DontDestroyOnLoad(go);
    FreeRewardManager* manager = go->AddComponent<FreeRewardManager>();
    instance_ = engine::Ref<FreeRewardManager>(manager);
    return manager;
}

void FreeRewardManager::SetFreeRewardType(RewardType type, Action callback) {
    Prepare(type, std::nullopt, std::move(callback));
}

void FreeRewardManager::SetFreeRewardType(RewardType type, int amount, Action callback) {
    Prepare(type, amount, std::move(callback));
}

void FreeRewardManager::Prepare(RewardType type, std::optional<int> amount, Action callback) {
    _popupData = FreeRewardPopupData{};
    _popupData.rewardType = type;
    _popupData.payReward = true;
    _popupData.getCallback = std::move(callback);
    auto set = [&](int num, std::string text, bool startGame, bool showAd, bool closeBtn) {
        // An amount from the caller wins over the type's own: with 20 configured and 50 given, the
        // popup shows "50 Coins Reward" and num is 50.
        _popupData.num = amount.value_or(num);
        _popupData.popupDescription = WithAmount(std::move(text), _popupData.num);
        _popupData.startGame = startGame;
        _popupData.showAd = showAd;
        _popupData.useCloseBtn = closeBtn;
    };
    switch (type) {
        case RewardType::coins:
            set(Amount(ProfileServices::freeRewardCoins), "{0} Coins Reward", false, false, true);
            break;
        case RewardType::keys:
            set(Amount(ProfileServices::freeRewardGems), "{0} Gems Reward", false, false, true);
            break;
        case RewardType::viewcoins:
            set(Amount(ProfileServices::freeRewardCoins), "{0} Coins Reward", false, true, true);
            break;
        case RewardType::viewkeys:
            set(Amount(ProfileServices::freeRewardGems), "{0} Gems Reward", false, true, true);
            break;
        case RewardType::doublecoins:
            set(Amount(ProfileServices::runCoins), "{0} Coins Reward", false, true, true);
            break;
        // Head start and score booster come as one piece unless the caller gives an amount, and
        // these two types set startGame.
        case RewardType::headstart2000:
            set(1, "{0} headstart2000 Reward", true, true, true);
            break;
        case RewardType::scorebooster:
            set(1, "{0} scorebooster Reward", true, true, true);
            break;
        // Types without a case keep an empty description and all switches but payReward off; the
        // popup is still pushed.
        default:
            if (amount) _popupData.num = *amount;
            break;
    }
    if (ProfileServices::pushPopup) ProfileServices::pushPopup("GetFreeRewardPopup");
}

void FreeRewardManager::SetFreeRewardType(const WheelReward& reward, Action callback) {
    _popupData = FreeRewardPopupData{};
    _popupData.getCallback = std::move(callback);
    _popupData.num = reward.count;
    // The wheel credits its prize before it turns: the popup only shows it.
    _popupData.payReward = false;
    _popupData.useCloseBtn = false;
    auto show = [&](RewardType type, std::string_view text) {
        _popupData.rewardType = type;
        _popupData.popupDescription = WithAmount(std::string(text), reward.count);
    };
    // A type outside these cases would leave rewardType at notset with no text, so a new wheel
    // prize needs its own case here.
    switch (reward.type) {
        case WheelRewardType::Coin:
            show(RewardType::coins, "{0} Coins Reward");
            break;
        case WheelRewardType::Key:
            show(RewardType::keys, "{0} Gems Reward");
            break;
        case WheelRewardType::Headstart:
            show(RewardType::headstart2000, "{0} Headstarts Reward");
            break;
        case WheelRewardType::Scorebooster:
            show(RewardType::scorebooster, "{0} Scoreboosters Reward");
            break;
        case WheelRewardType::VoskSymbol:
            // The symbol prizes carry no text; their count is still in num.
            show(RewardType::voskSymbol, "");
            break;
        case WheelRewardType::SnorvelSymbol:
            show(RewardType::snorvelSymbol, "");
            break;
    }
    if (ProfileServices::pushPopup) ProfileServices::pushPopup("GetFreeRewardPopup");
}
