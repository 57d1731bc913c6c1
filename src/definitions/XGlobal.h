// The long-lived global controller: the hub between the native bridge and the game.
//
// Its cycle: created once on a persistent object "XGlobal" (a second copy logs and destroys
// itself); at creation it joins the message bus, subscribes to the bridge's payment, ad,
// social-login and push callbacks, and selects today's daily tasks. Every frame it forwards the
// back key, runs the two cooking countdowns and, while probing, samples the frame rate. Remote
// configuration is read when the game scenes are loaded and each time the main menu shows.
// Payments run from DoBuy / DoBilling to the native billing and come back as OnPaymentResult,
// which settles only purchases this process asked for. On destruction it saves the profile and
// the local store and reports the play time.
//
// The operations live in several sources: XGlobal.cpp (object, ads, login, push),
// XGlobalRemoteConfig.cpp, XGlobalEconomy.cpp (goods, prices, payment), XGlobalMissions.cpp
// (daily tasks and achievements) and XGlobalLevelsAndDraws.cpp (level curve, card-bag and box
// draws, the state screens hand to each other).
#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GlobalInit.h"
#include "core/MsgMediator.h"
#include "definitions/BoxBags.h"
#include "definitions/CardData.h"
#include "definitions/EconomyServices.h"
#include "definitions/ExceptionID.h"
#include "definitions/GlobalDataRecords.h"
#include "definitions/Goods.h"
#include "definitions/MailData.h"
#include "definitions/ShopTabType.h"
#include "engine/Component.h"
#include "engine/Enum.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UnhandledException.h"
#include "native/SorvoSdk.h"
#include "profile/SharedEnums.h"

class QuelmPlayer;  // the own online record (src/online)

class XGlobal : public engine::Component, public MsgMediator {
public:
#define XGLOBAL_DEVICE_TYPE(X) X(Android, 0) X(iPhone, 1) X(iPad, 2) X(iPhoneX, 3)
    ENGINE_NESTED_ENUM(DeviceType, XGLOBAL_DEVICE_TYPE)
#define XGLOBAL_SCREEN_RATIO(X) \
    X(Config2_1, 0) X(Config16_9, 1) X(Config8_5, 2) X(Config3_2, 3) X(Config4_3, 4)
    ENGINE_NESTED_ENUM(ScreenRatio, XGLOBAL_SCREEN_RATIO)

    // Named constants: tags, ad timings, billing ids and remote-configuration keys.
    struct XReadOnly {
        static constexpr std::string_view NORMAL_GLOBAL_RANK_TAG = "1";
        static constexpr std::string_view VIP_GLOBAL_RANK_TAG = "2";
        static constexpr int FULL_AD_INTERVAL = 120;  // seconds between skippable videos
        static constexpr std::string_view DEFAULT_PLAYER_NAME = "NoneQuelm";
        static inline int HOME_AD_MIN_PAUSE_TIME = 60000;  // milliseconds; set by remote config
        static constexpr int TABBO_NEW_YEAR_THEME_IDX = 7;

        // Billing ids: the amount of a money price and the product ids of the native billing.
        static constexpr int BuyGem40 = 1, BuyGem105 = 2, BuyGem220 = 3, BuyGem480 = 4,
                             BuyGem1300 = 5, BuyGem3000 = 6, BuyCoin8000 = 7, BuyCoin21000 = 8,
                             BuyCoin44000 = 9, BuyCoin96000 = 10, BuyCoin260000 = 11,
                             BuyCoin600000 = 12, BuySubscribe = 13, BuyNewYearChar = 14,
                             BuyGifts1 = 15, BuyGifts2 = 16, BuyGifts3 = 17, BuyGiftsLimit1 = 18,
                             BuyGiftsLimit2 = 19, BuyNewKittriChar = 20, BuyBalckFriday = 21,
                             BuyGifts2_level5_9 = 25, BuyGifts2_level10_15 = 26,
                             BuyGifts2_level16_ = 27, BuyGiftsLimit_Novice = 28,
                             BuyGiftsLimit_Leading = 29, BuySubscribeNew = 30,
                             BuyGifts1_level3_8 = 31, BuyGifts1_level9_ = 32, BuyMedal = 33,
                             BuySubscribe_2 = 34, BuyCard1 = 133, BuyCard10 = 144;

        static constexpr std::string_view AD_TAG_CONFIG = "ad_tag_config";
        static constexpr std::string_view BubbleVideo_CONFIG = "BubbleVideo_Enable";
        static constexpr std::string_view TRACKAB_CONFIG_KEY = "Track_AB_Enable";
        static constexpr std::string_view CHINA_PURCHASE_CONFIG = "no_Apppurchase_China";
    };
    static constexpr std::string_view SkippedVideoTag = "video1";

    // ---- lifecycle ----
    void Awake() override;  // the creation step
    void Start() override;  // DetectDeviceRatio
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // ---- the singleton ----
    // The controller; made on a persistent object "XGlobal" when none exists. Null only while
    // no world exists.
    static XGlobal* instance();
    static bool HasInstance();

    void Init();         // fills the language-id table
    int GetLocalLang();  // id of the current language; 4 (English) when unknown
    void handleMsg(MsgType msgId, const std::any& body, const Action& action1,
                   const Action& action2) override;
    void StartCheckFps(float delayCheckTime);
    void StartCooking();
    void StartCooking_glod();
    static bool IsPad(float val) {
        return val == 0.75f || val == 0.625f;
    }
    void FisrtTrackInit() {
        AllowBonusTrack = false;
    }
    void CheckPaymentData() {}  // its source text is always empty
    static bool IsNumAndEn(std::string_view input);
    void DetectDeviceRatio();
    static ScreenRatio NearestScreenRatio(float ratio);

    // ---- ads and rewarded videos ----
    // Shows a rewarded video for rewardVideoTag; successAction runs once, when the finish event
    // for that tag arrives. A second request replaces the first's action.
    void ShowRewardAd(Action successAction);
    void GetFreeCoin(Action successAction);
    void GetFreeGem(Action successAction);
    void ShowBanner(bool show);
    void CheckAdTag();
    void ShowAd(std::string_view tag, bool showSkippedVideoFirst, std::string_view val);
    static void OnAdResult(SorvoSdk::AdEventType type, int placeId, const std::string& tag,
                           int adType);
    void ShowRewardAdResult(SorvoSdk::AdEventType result, int rewardId, const std::string& tag,
                            int adType);
    void RemoveAllRewardListener();
    bool HasPendingRewardAd() const {
        return rewardAdSuccessAction != nullptr;
    }

    // ---- social login ----
    void LoginFB(Action action);
    void LogoutFB(Action action);
    void OnSnsResult(SorvoSdk::SnsEventType type, int count);
    void FBLoginCallBack();
    void InitMyFbData(bool asyncPlayer);
    void CheckFriends(bool savePlayer);
    void UseTouristInfo();

    // ---- back end (XGlobalOnline.cpp; the online library does the work) ----
    // Starts the back-end login unless one runs (userSigning) or one was accepted (userSigned).
    void LoginQuelmCloud();
    // Uploads the UI language code into the own row when QuelmPlayerLanguageCodeIsChange is set.
    void SetMySelfLanguageCode();
    // Asks the back end for the mail; the reply fills mailDataList, then emailCallBack (when
    // given) runs and RequestMailDataCallBack is sent. Only the latest request's reply counts.
    void RequestMailData(Action emailCallBack = nullptr);
    // True when a listed mail is unread.
    bool CheckHasUnreadMail() const;
    // The first listed activity whose billing id reads as `billingId`; null when none.
    const ActivityData* GetActivityDataByBillingId(int billingId) const;
    // The week of the weekly tables from LocalDB.serverTime (stored as "weektimesbyservertime").
    void GetWeekStart_SetRankTag();
    // The weekly tables' date text: the week's year and its two-digit number; "201901" while
    // no week is known.
    std::string GetWeekDate();
    // The weekly best score of a run to the normal weekly table (tag "1") and, for a subscribed
    // player, also to the VIP table (tag "2"); `normalReply` gets the normal table's reply text
    // (or nothing). The results screen calls it for a new weekly best.
    void SubmitWeekHighScore(int score,
                             std::function<void(const std::optional<std::string>&)> normalReply);
    // ---- server rank list (XGlobalOnline.cpp) ----
    // The weekly board is kept on the device, so a run start asks the back end for nothing.
    void RequestHighScoreRankList() {}
    // A time-out for a rank-list request (no flow starts one yet): stops a running one and
    // starts a delay in game time that ends in QueryRankDataCallBack.
    void RequestRankTimeOut(float delayTime);
    void StopRankTimeOutCor();
    // A rank-list reply or the time-out: stops the time-out and, the first time only, refills
    // an empty highScoreRankDataList from the kept copy.
    void QueryRankDataCallBack();
    // An empty list takes the content of a non-empty copy.
    void SetRankDataByCopy();
    // A non-empty list becomes the copy kept for the next refill.
    void CopyPlayerList();
    // Evaluates LocalDB::IsNormalRankUp; the board shows no change animation from it yet.
    void ShowRankIdxChange();

    // A friend gift from a push message; friendsgift changes only for a message that reads
    // completely. Returns whether it did.
    bool requestReturnGift(const std::string& data);

    // ---- push data ----
    void onReceiveNotificationData(const std::string& data);

    // ---- exception reports (XGlobalExceptions.cpp) ----
    // The process-wide hook (subscribed at creation): makes sure the controller exists and
    // uploads the report as UnHandled. Its own failures are logged.
    static void CatchUnHandledException(const engine::UnhandledException& args);
    // Logs the report and uploads {"id", "msg", "stackTrace"} as the per-user data "AECatch" of
    // the cloud user, kept 15552000 s; its own failures are only logged. What leaves the device
    // is only the exception's type (`typeName`; "exception" when unknown) as "msg" and the
    // function names of `eStackTrace` (each " on <object path>" cut off): messages and paths
    // may carry player data.
    void UploadCatchedException(ExceptionID id, const std::string& eMsg,
                                const std::string& eStackTrace, std::string_view typeName = {});
    // The function names of a stack trace: every " on <path>" up to the line's end removed.
    static std::string FunctionNamesOf(std::string_view stackTrace);

    // =========================================================================================
    // Remote configuration (XGlobalRemoteConfig.cpp)
    // =========================================================================================

    void UpdateRemoteConfig();
    // Field idx of the item's value: -1 for the switch and 0 for the other fields when the value
    // is missing; beyond the value's fields 0.
    static int Get_ShowRemoteConfig_byindex(RemoteConfigVideoAndBilling curType, int idx);
    bool IsShowSuperSale();
    // Puts every remote value back to its built-in default (start-up and tests).
    static void ResetRemoteConfigDefaults();

    static int adTagConfig;
    static int BubbleVideo_baseKeyNum_Config;
    static std::string FriendRewardsCoins_Config;
    static std::string BubbleVideo_Config;
    static int HeadFlyTagConfig;
    static std::string video_freecard_config;
    static std::string video_freegem_config;
    static std::string video_freecoin_config;
    static std::string video_freecooknormal_config;
    static std::string video_freecookgold_config;
    static std::string video_freeGameoverDoulbe_config;
    static std::string video_freeGameSaveme_config;
    static std::string video_freeGameoverLottery_config;
    static std::string video_freeGameoverLotteryAgain_config;
    static std::string Billing_SuperSale_config;
    static std::string Billing_SpecialOffer_TabbiLoin_config;
    static std::string Billing_SpecialOffer_Kittri_config;
    static std::string Billing_Subscribe_config;
    static std::string Billing_BlackFriday_config;
    static std::string Track_config;
    static std::string Track_subscene_config;
    static std::string CloseShopLimit_AB_Enable_config;
    static std::string CloseShopSale_Enable_config;
    static std::string CloseShop_Video_Enable_config;
    static int CloseShop_B2V_Enable_config;
    static std::string SuperSalePopup_Enable_config;
    static int ADStart_config;
    static std::string AdsInter_ad_cd_config;
    static std::string AdsInter_lock_cd_config;
    static std::string AdsInter_gameover_cd_config;
    static bool IsUseBubbleVideo;
    static int BubbleVideo_timesofday_Config;
    static int BubbleVideo_interval_Config;
    // Beside the remote values; read and written by screens.
    static int DailyRewardsType_Config;
    static int FREE_BubbleGEMS_NUM;
    static bool IsUseHeadFlyNoWatchVideo;
    static int fastGoScore;

    // =========================================================================================
    // Goods, prices and payment (XGlobalEconomy.cpp)
    // =========================================================================================

    // Pays one price. A money price starts the purchase; its result runs one of the actions.
    void DoBuy(PriceType priceType, int priceNum, Action successAction, Action failedAction,
               SymbolType curSymbolTye = SymbolType::None);
    void IfHaveMoneyToSpend(PriceType priceType, int priceNum, Action successAction,
                            Action failedAction, SymbolType curSymbolTye = SymbolType::None);
    // Pays every entry of a price list, or nothing when any entry cannot be paid.
    void DoBuyUpgrade(const std::vector<PriceInfo>& priceInfos, Action successAction,
                      Action failedAction, SymbolType curSymbolTye = SymbolType::None);
    // What BuyUpgrade charges for an attribute level of the card (character, outfit): the
    // step of the card's upgrade level; null when the tables have none.
    static const std::vector<PriceInfo>* CharacterUpgradePrice(CharacterType character,
                                                               int themeIdx);
    void BuyUpgrade(CharacterType character, int themeIdx, PropType prop, Action successAction,
                    Action failedAction, const CharacterScreenView* charScreen = nullptr);
    void BuyUpgradeFree(CharacterType character, int themeIdx, PropType prop);
    // Starts a real-money purchase; it is kept in the preference store until its result.
    void DoBilling(int billingId, bool isYoungBuy = false);
    // A money-priced outfit: the purchase remembers the outfit, so that a result arriving
    // after a restart still unlocks it. The actions run only in the process that started it.
    void DoBillingForOutfit(int billingId, CharacterType character, int outfit,
                            Action successAction, Action failedAction);
    static void OnPaymentResult(SorvoSdk::PaymentResult result, int billingId);
    static void OnRestorePaymentsSuccess(int billingId);
    static void OnRestorePaymentsFailed() {}
    // Purchases asked for and whose result has not come yet, by billing id.
    static int PendingBillingCount(int billingId);
    // Paid goods of an earlier run still waiting on the claim display are handed to it again
    // (or credited at once when there is none). Run by Init.
    static void ResumePaidPurchases();
    // Credits goods to the player (the one way goods are granted) and saves them at once
    // (PlayerInfo::SaveCreditedGoods). Needs no controller instance.
    static void ClaimGoodsReward(const std::vector<GoodsData>* goodsList, GoodsRewardPos rewardPos,
                                 bool doubleReward);
    static void ClaimGoodsReward(const std::vector<GoodsData>& goodsList, GoodsRewardPos rewardPos,
                                 bool doubleReward) {
        ClaimGoodsReward(&goodsList, rewardPos, doubleReward);
    }
    void OnFinish(const std::vector<Card>& cards, int billingId);
    std::string GetGoodsSprite(GoodsType type, GoodsId id);
    static GoodsType GetGoodsTypeByName(std::string_view text);
    static GoodsId GetGoodsIdByIdx(int goodsIdx);
    static GoodsId GetGoodsIdByName(std::string_view text);
    // A member name read as a member of T, case ignored; nullopt (logged) when it is none.
    template <class T>
    static std::optional<T> ConvertEnumType(std::string_view sourceId);
    static AttributeType ConvertPropTypeToAttributeType(PropType type);
    static PropType ConvertAttributeTypeToPropType(AttributeType type);
    void TrackOzmiEarnEvent(GoodsId, GoodsRewardPos, int, CardBagType, int) {}
    void TrackOzmiSpendEvent(GoodsId, GoodsSpendPos, int, CardBagType, int) {}
    // The task-event call: forwards every type but None to UpdateMissionProgress.
    static void PlayerDidThis(MissionType type, int magnitude, int taskToIgnore = -1);

    static bool paymentSystemError;
    static bool gemNotEnough;
    static bool coinNotEnough;
    static bool symbolNotEnough;
    static bool purchaseEnabled;
    static bool IsInSuperSaleFromCloseShop;

    // =========================================================================================
    // Daily tasks and achievements (XGlobalMissions.cpp)
    // =========================================================================================

    void Init_achievement_dictionary();
    void InitTaskData();
    void UpdateMissionProgress(MissionType type, int addNum);
    void CheckMissionProgress();
    int GetAchieveMissionIdx(MissionType type) const;
    // A claimed reward leaves its unclaimed list.
    void MissionRewardClaimed(MissionContentType list, int idx);

    std::vector<int> taskIdxes;
    std::vector<int> curCompleteTaskList;
    std::vector<int> curCompleteAchieveList;
    std::vector<int> curRewardNoGettedTaskList;
    std::vector<int> curRewardNoGettedAchieveList;
    std::map<std::string, std::vector<int>, std::less<>> achieve_dic;
    int lastCompleteTaskCount = -1;
    static int curCompleteTaskCount;
    static int curCompleteAchieveCount;
    static int missionRewardNoGettedCount;
    static int firstAchieveRewardNoGettedIdx;
    static int taskRewardNoGettedCount;
    static int achieveRewardNoGettedCount;

    // =========================================================================================
    // Level curve, card-bag and symbol-box draws, hand-over state (XGlobalLevelsAndDraws.cpp)
    // =========================================================================================

    // The player level curve; pure arithmetic on the stored experience ("PExp").
    static int GetLevelRateByLevel(int level);
    static int GetOlderLeveRateByLevel(int level);
    // Experience to go from level - 1 to level; 0 below level 2.
    static int CalcExpOneLevel(int level);
    static int CalcExpOneLevel(int cRate, int level, int a, int b, int levelRate);
    // Total experience of a level; 0 below level 2.
    static int CalcExpAllLevl(int level);
    static int CalcOlderExpAllLevel(int level);
    // One above the player level reached with `exp`.
    static int CalcLevelByExp(int exp);
    static int CalcOlderLevelByExp(int exp);
    // The player level of the stored experience (1 for a new player).
    static int GetPlayerCurLevel();
    static int GetOlderPlayerLevel();
    // Progress from curLevel towards the next level: 0 at the start of the level.
    static float GetPlayerCurLevelUpPercent(int curLevel);
    static float GetPlayerCurLevelUpPercent();
    static int GetPlayerScoreBooster();
    static float GetPlayerCoinBooster();
    static int GetMaxLevelByLevelRate(int levelRate);
    static int GetLevelRateMaxExp(int cRate, int levelRate, int a, int b);

    // One card of the bag (null when the bag is not defined or nothing can be drawn); with
    // tenMustHit a guaranteed card when the bag has one.
    static const Card* OpenCardBag(CardBagType cardBagType, bool tenMustHit);
    // Credits a drawn card, then always asks for the cloud upload (also for no card).
    static void ReceiveCardReward(const Card* card);
    // One prize of the box's card position at the player's level; null when none is open.
    static const BoxBag* OpenSymbolBoxBag(CardBagType cardBagType, int openIndex);
    static const Card* OpenSymbolCard(CardBagType cardBagType, int openIndex);
    static CharacterSymbolData GetCharacterTypeThemIndexBySymbolType(SymbolType s);

    // Interface sound names, played by name through the menu audio player.
// clang-format off
#define XGLOBAL_GAME_SOUND(X) \
    X(sfx_ui_cook_meal, 1) \
    X(sfx_ui_cook_levelup, 4) \
    X(sfx_ui_expfly_get, 7) \
    X(sfx_ui_coinfly_get, 9) \
    X(sfx_ui_gemfly_get, 10) \
    X(sfx_ui_coins, 11) \
    X(sfx_ui_gems, 12)
    // clang-format on
    ENGINE_NESTED_ENUM(GameSound, XGLOBAL_GAME_SOUND)
    // The clip name of a sound, for XAudioPlayer.playSound.
    static std::string_view GameSoundName(GameSound sound);

    // A plain holder of one value of each kind, passed between screens.
    struct XVariant {
        bool boolValue = false;
        int intValue = 0;
        float floatValue = 0;
        std::string stringValue;
    };

    // State that screens of other subsystems set and read to hand work to each other.
    static bool CharModelLoaded;
    static bool CoinEffectLoaded;
    static bool EFXLoaded;  // the run controller's start-up routine has finished
    static bool firstconnectwithfbLoginPopshow;
    static bool IsMailLoadFailure;
    static ShopTabType shopTabReadyShow;  // the shop page an open-shop button asked for
    static bool ingredientNotEnough;
    static bool NotEnoughSymbolToShop;
    // The card-bag opening: which bag, how many cards per opening, how many openings.
    static CardBagType curReadyCardBagType;
    static engine::Ref<engine::Component> curSelectUICardItem;  // the shop item it was bought by
    static int curCardBagReadyOpenTimes;
    static int curCardBagReadyOpenCount;
    static bool InOpenCardnoOUT;
    static bool GameOverToOpenCard;  // the opening returns to the results screen
    static bool PayToOpenCard;       // the opening shows bags a reward put into stock
    static int curSelectFoodIdx;     // the dish selected in the recipe book
    static bool newHighScore;
    static bool newPlayerLevel;  // a level-up the level badge has not shown yet
    static float layZpre;        // runner z of the last letter-E track piece
    static bool otherFoodFeed;   // a dish is being dragged
    // Price texts by billing id (its decimal text). Nothing fills it: CheckPaymentData has no
    // source text; the offers read their prices through LocalDB.GetShowPricebyBillingID. (The
    // offer popups call it paymentDics.)
    std::optional<std::map<std::string, std::string>> paymentData;
    // Puts the state above back to its start values.
    static void ResetHandOverState();

    // ---- object state ----
    std::string myRealFbUid;
    std::string myFbName;
    std::string myFbImgUrl;
    std::vector<std::string> friendList;
    bool userSigning = false;
    bool userSigned = false;
    // The player's own online record; null until the first accepted login reply, then kept for
    // the process.
    std::shared_ptr<QuelmPlayer> myselfPlayer;
    // The server rank list's time-out, whether a reply or time-out has been handled, the list
    // and the copy that refills it.
    engine::RoutineHandle rankTimeOutCor;
    bool rankDataLoaded = false;
    std::vector<std::shared_ptr<QuelmPlayer>> highScoreRankDataList;
    std::vector<std::shared_ptr<QuelmPlayer>> highScoreRankDataList_Copy;
    // The mail of the last mail reply, and the last friend gift that read completely.
    std::vector<MailData> mailDataList;
    std::vector<NoticeData> noticeDataList;
    std::vector<ActivityData> activityDataList;
    FriendsGift friendsgift;
    Action loginFBCallBack;
    engine::RoutineHandle fbLoginCor;
    Action rewardAdSuccessAction;             // the pending rewarded video's action
    std::string rewardAdRequestTag;           // the tag that video was asked for
    float curFoodRemainCookSeconds = 0;       // normal plate; -1 or 0: idle
    float curFoodRemainCookSeconds_gold = 0;  // gold plate
    bool fpsChecked = true;                   // false while the probe samples
    float accum = 0;
    int frames = 0;
    float fps = 30;
    std::map<std::string, int, std::less<>> countryLanguageToid;

    // ---- class-wide state ----
    static DeviceType curDeviceType;
    static ScreenRatio curScreenRatio;
    static bool fullAdsLoadCompleted;
    static bool adShowing;
    static float fullAdLastShowTime;  // seconds since start-up; -1: never
    static std::string fullAdTag;
    static std::string childFullAdTag;
    static std::string rewardVideoTag;
    static std::string childRewardVideoTag;
    static bool fbLoginState;
    static bool serverCrashed;
    static int playerScoreBooster;
    static bool lowAppleDevice;
    static bool QuelmPlayerLanguageCodeIsChange;
    static bool AllowBonusTrack;
    static bool AllowPushDailyReward;
    static bool IsMailLoading;
    static float activityStartTime;
    static float activityEndTime;

    // Points the profile's controller services (remote values, banner, super-sale end) here.
    static void InstallServices();
    // Drops the controller, the follow-ups waiting for purchase results and every request, as
    // a new process has them (tests); the purchases stored in the preference store stay.
    static void ResetForTests();

private:
    void NotEnoughMoney(PriceType shortCurrency, int missing);
    void FinishFpsProbe();
    void PayPrice(int billingId, Action successAction, Action failedAction,
                  std::optional<std::pair<CharacterType, int>> outfit = std::nullopt);
    void StartBilling(int billingId, std::optional<std::pair<CharacterType, int>> outfit);
    // Applies what the billing id grants by itself; returns goods for the claim display.
    static std::vector<GoodsData> ApplyPaymentSuccess(int billingId);
    static void ApplyPaymentFailure(SorvoSdk::PaymentResult result, int billingId);
    static void ClearPendingPayments();
    void GiftPackPaid(int billingId);

    static engine::Ref<XGlobal> _instance;
    static double startRealTime;
};

template <class T>
std::optional<T> XGlobal::ConvertEnumType(std::string_view sourceId) {
    if (auto member = engine::EnumParse<T>(sourceId, true)) return member;
    GlobalInit::LogError("quelm tip, Convert Enum Type Error ::: \n\"" + std::string(sourceId) +
                         "\" is no member of the target kind");
    return std::nullopt;
}
