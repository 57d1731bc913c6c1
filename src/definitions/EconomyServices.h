// What the global controller and the purchase handler need from the libraries above them: the
// tip layer, the screens and popups, the run controller, the character screen, the screen
// effects, the in-run audio player, the subscription popup and the cloud-save upload. Each is a
// function object installed by the library that owns it; while one is empty a call does
// nothing and a query gives the answer stated beside it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MsgMediator.h"
#include "definitions/Goods.h"
#include "engine/Math.h"
#include "profile/SharedEnums.h"

// Where goods were earned (analytics labels and the claim display).
// clang-format off
#define GOODS_REWARD_POS_MEMBERS(X) \
    X(None, 0) \
    X(GameOver, 1) \
    X(GameOverVideo, 2) \
    X(DailyReward, 3) \
    X(DailyRewardVideo, 4) \
    X(ShopVideo, 5) \
    X(WeekRankRewardMail, 6) \
    X(LevelReward, 7) \
    X(Lottery, 8) \
    X(VideoCardBag, 9) \
    X(OneCardBag, 10) \
    X(TenCardBag, 11) \
    X(Billing, 12) \
    X(FriendGift, 13) \
    X(CDK, 14) \
    X(BubbleVideo, 15) \
    X(Task, 16) \
    X(Achieve, 17) \
    X(RewardMail, 18) \
    X(FbLoginReward, 19) \
    X(CharacterScreen, 20)
// clang-format on
ENGINE_ENUM(GoodsRewardPos, GOODS_REWARD_POS_MEMBERS)

// Where currency was spent.
// clang-format off
#define GOODS_SPEND_POS_MEMBERS(X) \
    X(None, 0) \
    X(UpgradeTabbo, 1) \
    X(UpgradeWuffel, 2) \
    X(UpgradeKittri, 3) \
    X(OneCardBag, 4) \
    X(TenCardBag, 5) \
    X(Cook, 6) \
    X(BuyWuffel, 7) \
    X(NotEnoughIngredient, 8) \
    X(CookFinishNow, 9)
// clang-format on
ENGINE_ENUM(GoodsSpendPos, GOODS_SPEND_POS_MEMBERS)

// The character screen as the purchases see it: where its symbol-unlock button stands.
struct CharacterScreenView {
    engine::Vector3 symbolUnlockBtn;
};

struct EconomyServices {
    EconomyServices() = delete;

    // ---- tip layer (TipManager.ShowTip) ----
    static inline std::function<void()> showNetErrorTip;
    static inline std::function<void()> showDinnerFoodTip;
    // TaskCompleteTip (list Task) or AchieveCompleteTip (list Achieve).
    static inline std::function<void(MissionContentType, MissionType, int idx)>
        showMissionCompleteTip;
    static inline std::function<void(int, int, bool)> showUnlockTip;
    static inline std::function<void(SymbolType)> showNoSymbolTip;
    // Every task report the global controller receives is handed on here too (the achievement
    // table counts its kinds from them).
    static inline std::function<void(MissionType, int magnitude)> onTaskReport;
    // The claim display: the goods are credited when the player claims them.
    static inline std::function<void(const std::vector<GoodsData>&, GoodsRewardPos, Action)>
        showClaimReward;
    // The claim display for goods its claim action credits (a queued box prize pays itself out):
    // the display shows them and credits nothing. Without the display the action runs at once.
    static inline std::function<void(const std::vector<GoodsData>&, GoodsRewardPos, Action)>
        showClaimRewardCreditedByAction;

    // ---- screens (UIScreenController, NotEnoughMoneyPopUp) ----
    static inline std::function<std::string()> currentPopupName;  // empty
    static inline std::function<bool()> screenControllerExists;   // false
    static inline std::function<void(int missing)> notEnoughSetInfo;

    // ---- dinner screen ----
    // DinnerScreen.IsGoldCook: the order being cooked uses the gold plate (false).
    static inline std::function<bool()> dinnerIsGoldCook;

    // ---- run controller (Game) ----
    static inline std::function<bool()> gameExists;  // false
    static inline std::function<void(bool active)> gamePause;
    static inline std::function<void()> clearMainScreenPushShop;  // Game.isMainScreenPushShop
    static inline std::function<bool()> videoRevived;             // SaveMeButton.videoRevived

    // ---- character screen (CharacterScreenManager) and screen effects (UIEffectsManage) ----
    static inline std::function<void(CharacterType, int outfit)> characterPurchaseSuccessful;
    static inline std::function<void()> characterPurchaseFailure;
    static inline std::function<void(CharacterType, int outfit)> selectCharacter;
    static inline std::function<void(PriceType, engine::Vector3)> payEffect;
    static inline std::function<void(engine::Vector3)> playCharUnlock;
    static inline std::function<void(engine::Vector3)> playCharUpgradePower;

    // ---- in-run audio player (AudioPlayer.PlaySound) ----
    static inline std::function<void(std::string_view clip)> playSound;

    // ---- subscription popup, back end, cloud save ----
    // Reads and clears SubscribePopup.isSubscribebyClick (false).
    static inline std::function<bool()> takeSubscribeByClick;
    // QuelmPlayer.SaveUserSubscribe on the own record, when it exists.
    static inline std::function<void(bool)> saveUserSubscribe;
    // GameCloudDataManager.SendLocalGameData(force).
    static inline std::function<void(bool force)> sendLocalGameData;
    // The back end's per-user data upload: key, JSON value, expiry in seconds, for the cloud
    // user; the callback gets the reply text (or nothing). Without it nothing is uploaded.
    static inline std::function<void(std::string_view key, std::string value, int64_t expiry,
                                     std::function<void(const std::optional<std::string>&)>)>
        uploadUserData;
    // The engine's view of the internet (true).
    static inline std::function<bool()> internetReachable;
    // Holds a real-money purchase back before anything is stored or charged (the visitors' and
    // minors' spending limits): true when it holds it; it then calls `decide` once, with true
    // when the purchase may go on. Without it every purchase goes on at once.
    static inline std::function<bool(int billingId, std::function<void(bool allowed)> decide)>
        purchaseGate;

    // Empties every service (tests).
    static void ClearAll();
};
