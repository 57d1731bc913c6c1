// The global controller's object: creation and destruction, the per-frame step, pause handling,
// bus cases, ads and rewarded videos, banners, social login and push data.
#include "definitions/XGlobal.h"

#include <cmath>
#include <regex>

#include "core/CoreServices.h"
#include "core/DelayInvoke.h"
#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "definitions/GlobalData.h"
#include "definitions/PurchaseHandler.h"
#include "engine/AudioListener.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "native/SorvoSdkListener.h"
#include "profile/CharacterStateServices.h"
#include "profile/DateUtil.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerLevelCurve.h"
#include "profile/ProfileServices.h"

// Filled by Awake, not by instance(). Its address also serves as the key of the static event
// handlers, which belong to no single controller object.
engine::Ref<XGlobal> XGlobal::_instance;
double XGlobal::startRealTime = 0;
XGlobal::DeviceType XGlobal::curDeviceType = XGlobal::DeviceType::Android;
XGlobal::ScreenRatio XGlobal::curScreenRatio = XGlobal::ScreenRatio::Config16_9;
bool XGlobal::fullAdsLoadCompleted = false;
bool XGlobal::adShowing = false;
// Seconds since start-up of the last video. The -1 is not tested for: ShowAd just subtracts it, so
// the first skipped video also has to wait about one interval after the launch.
float XGlobal::fullAdLastShowTime = -1;
std::string XGlobal::fullAdTag = "custom";
std::string XGlobal::childFullAdTag = "childcustom";
std::string XGlobal::rewardVideoTag = "reward";
std::string XGlobal::childRewardVideoTag = "reward";
bool XGlobal::fbLoginState = false;
bool XGlobal::serverCrashed = false;
int XGlobal::playerScoreBooster = 1;
bool XGlobal::lowAppleDevice = false;
bool XGlobal::QuelmPlayerLanguageCodeIsChange = false;
bool XGlobal::AllowBonusTrack = true;
bool XGlobal::AllowPushDailyReward = true;
bool XGlobal::IsMailLoading = true;
float XGlobal::activityStartTime = 0;
float XGlobal::activityEndTime = 0;

namespace {

constexpr float kFpsSampleSeconds = 30;     // length of the frame-rate probe, game seconds
constexpr double kResumeGraceSeconds = 10;  // app resumes this early after start are ignored
constexpr float kCookDoneBelow = 0.1f;      // a countdown below this many seconds is done
constexpr float kLoginWatchdogSeconds = 2.5f;
constexpr float kLogoutCompletionSeconds = 0.5f;

double SecondsSinceStartup() {
    return engine::Time::realtimeSinceStartup();
}

// One of the three flags is enough. Banners and the ads of ShowAd stop for such a player, while
// ShowRewardAd doesn't ask, since the player starts those videos for a reward.
bool AdFree() {
    return LocalDB::subscribed || LocalDB::hasFreeAd || LocalDB::adRemoved;
}

// The slot may not be installed, so it is tested before the call. The empty name then counts as
// "no pause popup" in the comparisons below.
std::string CurrentPopupName() {
    return EconomyServices::currentPopupName ? EconomyServices::currentPopupName() : "";
}

bool GameExists() {
    return EconomyServices::gameExists && EconomyServices::gameExists();
}

void ResumeGame() {
    if (EconomyServices::gamePause) EconomyServices::gamePause(false);
}

}  // namespace

// ---------------------------------------------------------------- the singleton

XGlobal* XGlobal::instance() {
    // Returns the living controller or builds one on an object that survives scene changes. Null
    // is possible while no world exists, so callers test the result.
    if (XGlobal* existing = _instance.Get()) return existing;
    engine::World* world = engine::World::CurrentOrNull();
    if (world == nullptr) return nullptr;
    engine::GameObject* go = world->CreateObject("XGlobal");
    world->DontDestroyOnLoad(go);
    // Adding the component leads to Awake, which is what fills _instance; the return therefore
    // reads _instance again.
    go->AddComponent<XGlobal>();
    return _instance.Get();
}

// Unlike instance(), this never creates a controller, so it suits code that only wants to know.
bool XGlobal::HasInstance() {
    return _instance.Get() != nullptr;
}

// The lambdas hold no pointer to a controller but look it up at each call, so they stay usable
// after one controller is destroyed and another is made.
void XGlobal::InstallServices() {
    ProfileServices::remoteConfigField = [](RemoteConfigVideoAndBilling item, int idx) {
        return Get_ShowRemoteConfig_byindex(item, idx);
    };
    ProfileServices::bubbleVideoInterval = [] { return BubbleVideo_interval_Config; };
    ProfileServices::closeShopThreshold = [] { return CloseShop_B2V_Enable_config; };
    ProfileServices::adStartConfig = [] { return ADStart_config; };
    ProfileServices::setActivityEndTime = [](float value) { activityEndTime = value; };
    ProfileServices::showBanner = [](bool show) {
        if (XGlobal* x = instance()) x->ShowBanner(show);
    };
    // The start-up sequence and the loading screen.
    CoreServices::xGlobalInit = [] {
        if (XGlobal* x = instance()) x->Init();
    };
    CoreServices::inAppManagerInit = [] { InAppManager::Init(); };
    CoreServices::updateRemoteConfig = [] {
        if (XGlobal* x = instance()) x->UpdateRemoteConfig();
    };
    CoreServices::startCheckFps = [](int delay) {
        if (XGlobal* x = instance()) x->StartCheckFps(static_cast<float>(delay));
    };
    CoreServices::purchaseEnabled = [] { return purchaseEnabled; };
    CoreServices::loginFB = [](std::function<void()> done) {
        if (XGlobal* x = instance()) x->LoginFB(std::move(done));
    };
    CoreServices::myFbName = [] {
        // Reads _instance directly, so merely asking for the name does not create a controller.
        XGlobal* x = _instance.Get();
        return x != nullptr ? x->myFbName : std::string();
    };
    CoreServices::fbLoginState = [] { return fbLoginState; };
}

void XGlobal::ResetForTests() {
    ClearPendingPayments();
    // The handlers keyed by the object have to go while _instance still points to it; after the
    // reset below their key would be lost. The object itself is not destroyed here.
    if (XGlobal* x = _instance.Get()) {
        MsgFacade::removeMediator(x);
        SorvoSdkListener::OnAdEvent.RemoveKey(x);
        SorvoSdkListener::OnSNSEvent.RemoveKey(x);
        SorvoSdkListener::OnReceiveNotificationData.RemoveKey(x);
    }
    SorvoSdkListener::OnPaymentEvent.RemoveKey(&_instance);
    SorvoSdkListener::OnAdEvent.RemoveKey(&_instance);
    engine::UnhandledExceptionEvent::RemoveKey(&_instance);
    _instance = nullptr;
    ResetRemoteConfigDefaults();
    fullAdsLoadCompleted = false;
    adShowing = false;
    fullAdLastShowTime = -1;
    fullAdTag = "custom";
    rewardVideoTag = "reward";
    fbLoginState = false;
    serverCrashed = false;
    QuelmPlayerLanguageCodeIsChange = false;
    IsMailLoading = true;
    IsMailLoadFailure = false;
    paymentSystemError = false;
    gemNotEnough = coinNotEnough = symbolNotEnough = false;
    purchaseEnabled = true;
    IsInSuperSaleFromCloseShop = false;
    XReadOnly::HOME_AD_MIN_PAUSE_TIME = 60000;
    AllowBonusTrack = true;
    curCompleteTaskCount = curCompleteAchieveCount = missionRewardNoGettedCount = 0;
    taskRewardNoGettedCount = achieveRewardNoGettedCount = 0;
    firstAchieveRewardNoGettedIdx = -1;
    ResetHandOverState();
}

// ---------------------------------------------------------------- lifecycle

void XGlobal::Awake() {
    // A second controller destroys its own object and leaves before it subscribes to anything. As
    // _instance is not this object, its Start, Update, OnApplicationPause and OnDestroy also
    // return at their first test, so its end can't unsubscribe the first controller.
    if (_instance.Get() != nullptr && _instance.Get() != this) {
        GlobalInit::LogError("Already has XGlobal object.");
        engine::World::Current().Destroy(&gameObject());
        return;
    }
    _instance = this;
    startRealTime = SecondsSinceStartup();
    AllowPushDailyReward = true;  // the menu may open the sign-in popup by itself once a launch
    engine::World::Current().DontDestroyOnLoad(&gameObject());
    curDeviceType = DeviceType::Android;
    MsgFacade::registorMediator(this);

    // Each handler is removed before it is added (keyed), so it is never subscribed twice.
    SorvoSdkListener::OnReceiveNotificationData.AddKeyed(
        this, [this](std::string data) { onReceiveNotificationData(data); });
    // These two handlers are static and keyed by &_instance. The separate key matters for ad
    // events: RemoveAllRewardListener drops the key `this` after each rewarded video, and
    // OnAdResult must go on listening.
    SorvoSdkListener::OnPaymentEvent.AddKeyed(&_instance, &XGlobal::OnPaymentResult);
    SorvoSdkListener::OnAdEvent.AddKeyed(&_instance, &XGlobal::OnAdResult);
    SorvoSdkListener::OnSNSEvent.AddKeyed(
        this, [this](SorvoSdk::SnsEventType type, int count) { OnSnsResult(type, count); });

    // The profile reaches the controller through these services.
    ProfileServices::playerScoreBooster = [] { return playerScoreBooster; };
    // Looks the controller up when called and does nothing if it is gone, so the service may
    // outlive this object.
    ProfileServices::missionRewardClaimed = [](MissionContentType list, int idx) {
        if (XGlobal* x = _instance.Get()) x->MissionRewardClaimed(list, idx);
    };
    // The booster equals the player's current level, so level 7 gives 7. It is a stored copy and
    // has to be refreshed through this service when the level changes.
    CharacterStateServices::refreshScoreBooster = [] {
        playerScoreBooster = PlayerLevelCurve::GetPlayerCurLevel();
    };
    // Only an empty slot is filled; a handler installed earlier stays in charge.
    if (!CharacterStateServices::playerDidThis)
        CharacterStateServices::playerDidThis = [](MissionType type, int value, int extra) {
            PlayerDidThis(type, value, extra);
        };

    playerScoreBooster = PlayerLevelCurve::GetPlayerCurLevel();
    LocalDB::SetTaskTypetoString();
    Init_achievement_dictionary();
    InitTaskData();
    engine::UnhandledExceptionEvent::AddKeyed(&_instance, &XGlobal::CatchUnHandledException);
}

void XGlobal::Start() {
    if (_instance.Get() != this) return;
    DetectDeviceRatio();
}

void XGlobal::Update() {
    if (_instance.Get() != this) return;
    if (engine::Input::backKeyDown()) {
        MsgFacade::sendMsg(MsgType::OnBack);
        LocalDB::Save();
    }
    // Unscaled time keeps play time and cooking running while the game's time scale is 0 or
    // slowed.
    const float dt = engine::Time::unscaledDeltaTime();
    if (ProfileServices::countPlayTime) ProfileServices::countPlayTime(dt);
    for (float* countdown : {&curFoodRemainCookSeconds, &curFoodRemainCookSeconds_gold}) {
        // Zero or less means that nothing is cooking; a finished dish is parked at -1.
        if (*countdown <= 0) continue;
        *countdown -= dt;
        // With 0.12 seconds left and a frame of 0.03, 0.09 remains, which is below the limit, so
        // the dish is done now. Setting -1 makes the next frames skip it, and the tip is shown
        // once.
        if (*countdown < kCookDoneBelow) {
            *countdown = -1;
            if (EconomyServices::showDinnerFoodTip) EconomyServices::showDinnerFoodTip();
        }
    }
    if (!fpsChecked) {
        const float frameTime = engine::Time::deltaTime();
        const float scale = engine::Time::timeScale();
        // Dividing the scale by the scaled frame time gives the real rate: at half speed a real
        // frame of 0.02 seconds counts as 0.01, and 0.5 / 0.01 is 50. Frames with zero time or
        // scale are left out, as they would divide by zero or count as 0.
        if (frameTime > 0 && scale > 0) {
            accum += scale / frameTime;
            frames += 1;
        }
    }
}

void XGlobal::OnApplicationPause(bool paused) {
    // Only the return to the app is handled here; going to the background does nothing in this
    // method.
    if (_instance.Get() != this || paused) return;
    if (SecondsSinceStartup() - startRealTime < kResumeGraceSeconds) return;
    engine::AudioListener::SetVolume(1);
    const bool screens =
        EconomyServices::screenControllerExists && EconomyServices::screenControllerExists();
    // The run goes on by itself only if the pause popup is not open; otherwise the player's own
    // pause would be lifted by switching apps.
    if (screens && GameExists() && CurrentPopupName() != "PausePopup") ResumeGame();
}

void XGlobal::OnDestroy() {
    if (_instance.Get() != this) return;
    // These handlers hold `this`, so they must be gone before the object is. The static payment
    // and ad handlers stay subscribed under &_instance, and the next Awake replaces them under the
    // same key.
    MsgFacade::removeMediator(this);
    SorvoSdkListener::OnReceiveNotificationData.RemoveKey(this);
    SorvoSdkListener::OnSNSEvent.RemoveKey(this);
    SorvoSdkListener::OnAdEvent.RemoveKey(this);
    engine::UnhandledExceptionEvent::RemoveKey(&_instance);
    // A failure while saving is reported and the play-time event is not sent.
    try {
        PlayerInfo::Instance().SaveIfDirty();
        LocalDB::Save();
        const double t = SecondsSinceStartup();
        static constexpr std::pair<double, std::string_view> kBuckets[] = {
            {16, "Less16"},   {31, "Less31"},   {61, "Less61"},
            {91, "Less91"},   {121, "Less121"}, {181, "Less181"},
            {241, "Less241"}, {301, "Less301"}, {601, "Less601"},
        };
        std::string_view bucket = "More600";
        // The limits rise, so the first one above t names the bucket: 45 seconds passes 16 and 31
        // and gives "Less61", exactly 16 gives "Less31", and 601 or more keeps "More600". New
        // limits must keep the order.
        for (const auto& [limit, name] : kBuckets) {
            if (t < limit) {
                bucket = name;
                break;
            }
        }
        SorvoSdk::Instance().TrackEvent("Game_PerStart_Time", std::string(bucket) + ",1");
    } catch (const std::exception& e) {
        UploadCatchedException(ExceptionID::UnHandled, e.what(), "OnDestroy of XGlobal",
                               "std::exception");
    } catch (...) {
        UploadCatchedException(ExceptionID::UnHandled, "unknown exception", "OnDestroy of XGlobal");
    }
}

// ---------------------------------------------------------------- small helpers

void XGlobal::Init() {
    static constexpr std::pair<std::string_view, int> kLanguages[] = {
        {"Chinese (Simplified)", 1},
        {"Chinese (Traditional)", 2},
        {"Japanese", 3},
        {"English", 4},
        {"Spanish", 5},
        {"Indonesian", 6},
        {"Arabic", 7},
        {"Belarusian", 8},
        {"Irish", 9},
        {"Bulgariaa", 10},
        {"Icelandic", 11},
        {"Polish", 12},
        {"Faeroese", 13},
        {"Danish", 14},
        {"German", 15},
        {"Russian", 16},
        {"French", 17},
        {"Filipino", 18},
        {"Finnish", 19},
        {"Korean", 20},
        {"Dutch", 21},
        {"Czech", 22},
        {"Croatian", 23},
        {"Latin", 24},
        {"Malay", 25},
        {"Norwegian", 26},
        {"Portuguese", 27},
        {"Swedish", 28},
        {"Thai", 29},
        {"Turkish", 30},
        {"Ukrainian", 32},
        {"Greek", 33},
        {"Italian", 34},
        {"Vietnamese", 35},
    };
    // Refilled from scratch, so a repeated Init gives the same map. The names must match
    // LanguageManager's CurrentLanguage letter for letter, or GetLocalLang won't find them.
    countryLanguageToid.clear();
    for (const auto& [name, id] : kLanguages)
        countryLanguageToid.emplace(std::string(name), id);
    ResumePaidPurchases();
}

// Falls back to 4, the number of English in the table of Init, when there is no language manager,
// the language is not listed or Init has not filled the map yet.
int XGlobal::GetLocalLang() {
    LanguageManager* lm = LanguageManager::Instance();
    if (lm == nullptr) return 4;
    auto it = countryLanguageToid.find(lm->CurrentLanguage);
    return it != countryLanguageToid.end() ? it->second : 4;
}

bool XGlobal::IsNumAndEn(std::string_view input) {
    // Static, so the pattern is compiled once. The plus sign makes an empty text fail, and a
    // space, an underscore or a letter outside A to Z fails too.
    static const std::regex kPattern("^[A-Za-z0-9]+$");
    return std::regex_match(input.begin(), input.end(), kPattern);
}

// Measures the distance to each listed ratio and takes the smallest. For 1.55 both 1.6 and 1.5 are
// 0.05 away; the tie goes to Config8_5, which stands earlier, so the order of the table matters.
XGlobal::ScreenRatio XGlobal::NearestScreenRatio(float ratio) {
    static constexpr std::pair<ScreenRatio, float> kRatios[] = {
        {ScreenRatio::Config2_1, 2.1f},        {ScreenRatio::Config16_9, 16.0f / 9.0f},
        {ScreenRatio::Config8_5, 1.6f},        {ScreenRatio::Config3_2, 1.5f},
        {ScreenRatio::Config4_3, 4.0f / 3.0f},
    };
    ScreenRatio best = ScreenRatio::Config16_9;
    float bestDistance = 999;
    for (const auto& [member, value] : kRatios) {
        const float d = std::fabs(ratio - value);
        // Ties keep the earlier entry; distances within float rounding of each other are ties.
        if (d < bestDistance - 1e-5f) {
            bestDistance = d;
            best = member;
        }
    }
    return best;
}

void XGlobal::DetectDeviceRatio() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    // A height of 0 would divide by zero; the ratio is then 0, and the nearest entry is Config4_3.
    curScreenRatio = NearestScreenRatio(h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 0);
    GlobalInit::LogWarning("curScreenRatio: " + std::string(engine::EnumName(curScreenRatio)) +
                           ", Screen.width: " + std::to_string(w) +
                           ", Screen.height: " + std::to_string(h));
}

// Two delays run one after the other: the wait asked for, then the sampling time. With a delay of
// 5 the frames from about second 5 to second 35 are measured.
void XGlobal::StartCheckFps(float delayCheckTime) {
    StartRoutine(DelayInvoke::start(
        [this] {
            // Clearing the flag lets Update collect samples. The sums are reset here, after the
            // wait, so that frames from before the probe don't count.
            fpsChecked = false;
            accum = 0;
            frames = 0;
            StartRoutine(DelayInvoke::start([this] { FinishFpsProbe(); }, kFpsSampleSeconds));
        },
        delayCheckTime));
}

void XGlobal::FinishFpsProbe() {
    fpsChecked = true;
    // Averages the rates of the single frames, not frames over time: frames of 0.02 and 0.04
    // seconds give (50 + 25) / 2 = 37.5, which leads to the middle step below.
    fps = frames > 0 ? accum / static_cast<float>(frames) : 0;
    GlobalInit::Log("::::::::::checked fps:::::::::: " + std::to_string(fps));
    // Scales the current screen size and rounds to whole pixels: 1920 x 1080 with 0.8 becomes 1536
    // x 864.
    auto scaled = [](float factor) {
        engine::Screen::SetSize(
            static_cast<int>(std::lround(static_cast<float>(engine::Screen::width()) * factor)),
            static_cast<int>(std::lround(static_cast<float>(engine::Screen::height()) * factor)));
    };
    // The platform layer has no anti-aliasing setting; only resolution and frame rate change.
    if (fps < 25) {
        scaled(0.5f);
        engine::Time::SetTargetFrameRate(30);
    } else if (fps < 40) {
        scaled(0.8f);
        engine::Time::SetTargetFrameRate(45);
    } else {
        engine::Time::SetTargetFrameRate(60);
    }
}

// Starts the normal plate's countdown from the dish index kept in LocalDB, which must be stored
// before the message that leads here. An index outside foodList is logged and leaves the countdown
// as it was.
void XGlobal::StartCooking() {
    GlobalData* data = GlobalData::Instance();
    const int idx = LocalDB::GetCurCookFoodIdx();
    if (data == nullptr || idx < 0 || idx >= static_cast<int>(data->foodList.size())) {
        GlobalInit::LogError("XGlobal: no dish at the cooking index " + std::to_string(idx));
        return;
    }
    // The countdown starts one second short of the dish's time: 60 gives 59, and Update takes it
    // down from there.
    curFoodRemainCookSeconds = static_cast<float>(data->foodList[idx].finishSecoinds - 1);
}

// The gold plate has its own stored index and its own countdown, so both plates can cook at the
// same time.
void XGlobal::StartCooking_glod() {
    GlobalData* data = GlobalData::Instance();
    const int idx = LocalDB::GetCurCookFoodIdx_Glod();
    if (data == nullptr || idx < 0 || idx >= static_cast<int>(data->foodList.size())) {
        GlobalInit::LogError("XGlobal: no dish at the gold cooking index " + std::to_string(idx));
        return;
    }
    curFoodRemainCookSeconds_gold = static_cast<float>(data->foodList[idx].finishSecoinds - 1);
}

// ---------------------------------------------------------------- bus

void XGlobal::handleMsg(MsgType msgId, const std::any& body, const Action&, const Action&) {
    switch (msgId) {
        case MsgType::PaySuccess:
            // The pointer form of any_cast gives null for a body of another type, so such a
            // message is ignored and no exception is thrown.
            if (const int* id = std::any_cast<int>(&body)) GiftPackPaid(*id);
            break;
        case MsgType::DinnerOrdered:
            // The body is the dish's index; which plate cooks it is the dinner screen's
            // gold-cook flag. Each countdown reads its plate's stored dish.
            if (EconomyServices::dinnerIsGoldCook && EconomyServices::dinnerIsGoldCook())
                StartCooking_glod();
            else
                StartCooking();
            break;
        case MsgType::DinnerCookFinished: {
            const bool* gold = std::any_cast<bool>(&body);
            if (gold == nullptr) break;
            if (EconomyServices::showDinnerFoodTip) EconomyServices::showDinnerFoodTip();
            float& countdown = *gold ? curFoodRemainCookSeconds_gold : curFoodRemainCookSeconds;
            // Parking the countdown at -1 keeps Update from showing the tip a second time for the
            // same dish.
            if (countdown > 0) countdown = -1;
            break;
        }
        default:
            break;
    }
}

// ---------------------------------------------------------------- ads

void XGlobal::OnAdResult(SorvoSdk::AdEventType type, int, const std::string&, int) {
    using T = SorvoSdk::AdEventType;
    // Load results only set the flag and return. Finish, failure and close go on to the shared
    // ending after the switch, and the two close events also set the next time for a game-over ad.
    switch (type) {
        case T::FullAdLoadCompleted:
            fullAdsLoadCompleted = true;
            return;
        case T::FullAdLoadFailed:
            fullAdsLoadCompleted = false;
            return;
        case T::RewardAdShowFinished:
        case T::RewardAdShowFailed:
            break;
        case T::RewardAdClosed:
        case T::AdClosed:
            SorvoSdk::curAdType = SorvoSdk::AdType::Gameover_video;
            LocalDB::SetNextADinterTime_Gameover();
            break;
        default:
            return;
    }
    // A video that finishes and then closes comes through here twice, so these steps have to bear
    // repeating.
    adShowing = false;
    engine::AudioListener::SetVolume(1);
    if (CurrentPopupName() != "PausePopup" && GameExists()) ResumeGame();
}

// Asks for a rewarded video and keeps the action until ShowRewardAdResult settles the request. If
// no video is ready, the player gets a tip and the action is dropped without being called.
void XGlobal::ShowRewardAd(Action successAction) {
    RemoveAllRewardListener();
    if (!SorvoSdk::Instance().HasRewardAd(rewardVideoTag)) {
        if (EconomyServices::showNetErrorTip) EconomyServices::showNetErrorTip();
        rewardAdSuccessAction = nullptr;
        return;
    }
    // Shares its clock with ShowAd, so a video the player asked for also delays the next skipped
    // video.
    fullAdLastShowTime = static_cast<float>(SecondsSinceStartup());
    // A second request replaces the first: only the last action runs.
    rewardAdSuccessAction = std::move(successAction);
    rewardAdRequestTag = rewardVideoTag;
    rewardAdRequestId = kRewardAdPlacement;
    // Subscribed before the video is shown, so that an event raised during the call is not missed.
    SorvoSdkListener::OnAdEvent.AddKeyed(
        this, [this](SorvoSdk::AdEventType result, int rewardId, std::string tag, int adType) {
            ShowRewardAdResult(result, rewardId, tag, adType);
        });
    SorvoSdk::Instance().ShowRewardAd(rewardVideoTag, kRewardAdPlacement);
}

void XGlobal::ShowRewardAdResult(SorvoSdk::AdEventType result, int rewardId, const std::string& tag,
                                 int) {
    using T = SorvoSdk::AdEventType;
    // Load events and other ad events say nothing about the request and leave it open.
    if (result != T::RewardAdShowFinished && result != T::RewardAdShowFailed &&
        result != T::RewardAdClosed)
        return;
    // Only the video this controller asked for settles the request; another placement's
    // events (a stray finish, a different tag) pay nothing.
    // A close names no placement (-1); a finish or failure names the one it was for.
    const bool otherPlacement = rewardId >= 0 && rewardId != rewardAdRequestId;
    if (!rewardAdSuccessAction || tag != rewardAdRequestTag || otherPlacement) {
        if (result == T::RewardAdShowFinished)
            GlobalInit::LogError("XGlobal: a rewarded-video finish with no matching request (tag " +
                                 tag + ") is ignored");
        return;
    }
    Action action;
    // Only a finish runs the action; a failure or a close just drops it. It is moved out, and slot
    // and listener are cleared before it runs, because it may ask for the next video: clearing
    // afterwards would wipe out that new request.
    if (result == T::RewardAdShowFinished) action = std::move(rewardAdSuccessAction);
    rewardAdSuccessAction = nullptr;
    RemoveAllRewardListener();
    if (action) action();
}

// Removes only the handler keyed by this object; OnAdResult listens under another key and stays.
void XGlobal::RemoveAllRewardListener() {
    SorvoSdkListener::OnAdEvent.RemoveKey(this);
}

void XGlobal::GetFreeCoin(Action successAction) {
    // The wrapper runs only after a finished video. It starts the wait for the next free coins and
    // sends the message before the caller's action, so the action already sees both done.
    ShowRewardAd([a = std::move(successAction)] {
        LocalDB::StartFreeCoinAdTime();
        MsgFacade::sendMsg(MsgType::GetFreeMoneySuccess);
        if (a) a();
    });
}

void XGlobal::GetFreeGem(Action successAction) {
    // Works like GetFreeCoin with a timer of its own, but sends the same message, so receivers
    // can't tell gems from coins by the message id.
    ShowRewardAd([a = std::move(successAction)] {
        LocalDB::StartFreeGemAdTime();
        MsgFacade::sendMsg(MsgType::GetFreeMoneySuccess);
        if (a) a();
    });
}

void XGlobal::ShowBanner(bool show) {
    // Closing comes before all tests, so a banner can be taken down even when the player may no
    // longer be shown one.
    if (!show) {
        SorvoSdk::Instance().CloseBanner();
        return;
    }
    // Banners begin at tutorial step 2, the same limit as in ShowAd.
    if (AdFree() || LocalDB::GetTutorialStep() <= 1) return;
    if (EconomyServices::videoRevived && EconomyServices::videoRevived()) return;
    SorvoSdk::Instance().ShowBanner(3);
}

void XGlobal::CheckAdTag() {
    // The extra 1 gives the age surely reached, whatever the birthday: born in 2010, the result in
    // 2024 is 13 and the child tags apply if adTagConfig is 1; born in 2009 it is 14 and they
    // don't.
    const int age = DateUtil::LocalToday().year - LocalDB::GetUserBornYear() - 1;
    if (age <= 13 && adTagConfig == 1) {
        fullAdTag = childFullAdTag;
        rewardVideoTag = childRewardVideoTag;
    }
    if (AdFree())
        SorvoSdk::Instance().enableBackHomeAd(false, fullAdTag, XReadOnly::HOME_AD_MIN_PAUSE_TIME);
}

void XGlobal::ShowAd(std::string_view, bool showSkippedVideoFirst, std::string_view val) {
    if (AdFree() || LocalDB::GetTutorialStep() < 2) return;
    if (EconomyServices::videoRevived && EconomyServices::videoRevived()) return;
    SorvoSdk& sdk = SorvoSdk::Instance();
    // Once a skipped video is ready, the call ends in this branch even if the interval has not
    // passed and nothing is shown. The full-screen ad below is reached only when no such video was
    // asked for or none is ready.
    if (showSkippedVideoFirst && sdk.HasRewardAd(SkippedVideoTag)) {
        const float now = static_cast<float>(SecondsSinceStartup());
        if (now - fullAdLastShowTime > static_cast<float>(XReadOnly::FULL_AD_INTERVAL)) {
            fullAdLastShowTime = now;
            sdk.ShowRewardAd(SkippedVideoTag, 8);
        }
        return;
    }
    if (ProfileServices::cloudStatistics)
        ProfileServices::cloudStatistics(val == "A" ? "Inter_Gameover_Show"
                                                    : "Inter_UIswitch_Show");
    sdk.ShowAd(fullAdTag);
}

// ---------------------------------------------------------------- social login

void XGlobal::LoginFB(Action action) {
    SorvoSdk& sdk = SorvoSdk::Instance();
    fbLoginState = sdk.IsLogin();
    // Stored before Login is called, so that a result arriving during the call finds it. A second
    // login replaces an action still waiting.
    loginFBCallBack = std::move(action);
    GlobalInit::Log(
        "XGlobal, loginFB, fbLoginState:::: " + std::string(fbLoginState ? "True" : "False") +
        ", SorvoSdk.IsLogin:::: " + (sdk.IsLogin() ? "True" : "False"));
    if (!fbLoginState) sdk.Login();
    // Stops the watchdog of an earlier call, so only one is running.
    if (fbLoginCor) StopRoutine(fbLoginCor);
    fbLoginCor = StartRoutine(DelayInvoke::start(
        [this] {
            // The handle is cleared first; otherwise FBLoginCallBack would stop the very routine
            // it is running in. If there is still no login, the action stays stored for a later
            // social event.
            fbLoginCor = {};
            fbLoginState = SorvoSdk::Instance().IsLogin();
            if (fbLoginState) FBLoginCallBack();
        },
        kLoginWatchdogSeconds));
}

void XGlobal::OnSnsResult(SorvoSdk::SnsEventType type, int) {
    // Reads both login states at each call, so the two log lines show them before and after the
    // callback.
    auto line = [type](std::string_view head) {
        return std::string(head) + std::string(engine::EnumName(type)) +
               ", fbLoginState: " + (fbLoginState ? "True" : "False") +
               ", SorvoSdk.IsLogin: " + (SorvoSdk::Instance().IsLogin() ? "True" : "False");
    };
    GlobalInit::Log(line("XGlobal, onSnsResult START, type: "));
    // Called for each social event whatever its type, since FBLoginCallBack asks the SDK for the
    // state itself.
    FBLoginCallBack();
    GlobalInit::Log(line("XGlobal, onSnsResult END, type: "));
}

void XGlobal::FBLoginCallBack() {
    // The result is here, so the watchdog must not deliver it a second time.
    if (fbLoginCor) {
        StopRoutine(fbLoginCor);
        fbLoginCor = {};
    }
    fbLoginState = SorvoSdk::Instance().IsLogin();
    LocalDB::UpdateFbUserState(fbLoginState);
    if (fbLoginState && !serverCrashed) {
        // A new login with the social identity: the own record takes the identity and friends.
        userSigning = false;
        userSigned = false;
        LoginQuelmCloud();
    }
    // Moved out and cleared before the call, so it runs once and may itself start another login.
    // It runs after a failed login too, and the message follows in either case.
    if (Action a = std::move(loginFBCallBack)) {
        loginFBCallBack = nullptr;
        a();
    }
    MsgFacade::sendMsg(MsgType::FacebookLoginResult);
}

void XGlobal::LogoutFB(Action action) {
    fbLoginState = false;
    LocalDB::UpdateFbUserState(false);
    SorvoSdk::Instance().Logout();
    // The login state falls at once, but the name, picture and friends are reset only after the
    // delay; the action and the message wait for that, so they see the guest's data.
    StartRoutine(DelayInvoke::start(
        [this, a = std::move(action)] {
            InitMyFbData(userSigned);
            if (a) a();
            MsgFacade::sendMsg(MsgType::FacebookLoginResult);
        },
        kLogoutCompletionSeconds));
}

// Without a social identity the player appears under the name kept in LocalDB, with neither id nor
// picture.
void XGlobal::UseTouristInfo() {
    myRealFbUid.clear();
    myFbName = LocalDB::playerChangedName;
    myFbImgUrl.clear();
}

void XGlobal::InitMyFbData(bool) {
    // The friend list is brought up to date first, so this also happens when the early return
    // below picks the guest's data.
    CheckFriends(false);
    const std::string me = fbLoginState ? SorvoSdk::Instance().Me() : std::string();
    std::optional<engine::Json> json;
    // A reply of five characters or fewer, such as "{}" or "null", is treated as no data and not
    // parsed. When logged out the text is empty and takes the same way.
    if (me.size() > 5) json = engine::ParseJson(me, "XGlobal, initMyFbData");
    if (!json || !json->is_object()) {
        UseTouristInfo();
        return;
    }
    if (auto it = json->find("id"); it != json->end() && it->is_string())
        myRealFbUid = it->get<std::string>();
    // An id of four characters or fewer counts as no id.
    if (myRealFbUid.size() <= 4) myRealFbUid.clear();
    // A missing field and one that is not a string both give the fallback, so an odd reply can't
    // throw here.
    auto text = [&](const char* key, const std::string& fallback) {
        auto it = json->find(key);
        return it != json->end() && it->is_string() ? it->get<std::string>() : fallback;
    };
    myFbName = text("name", LocalDB::playerChangedName);
    myFbImgUrl = text("picture", "");
}

void XGlobal::CheckFriends(bool savePlayer) {
    // Logging out empties the list. While logged in, a short, unreadable or empty reply keeps the
    // old one, as it is cleared only once a filled array has been read.
    if (!fbLoginState) {
        friendList.clear();
    } else if (const std::string friends = SorvoSdk::Instance().GetFriends(); friends.size() > 5) {
        auto json = engine::ParseJson(friends, "checkFriends");
        if (json && json->is_array() && !json->empty()) {
            friendList.clear();
            for (const auto& entry : *json) {
                // Entries that are no object or have no usable id are skipped one by one; the rest
                // of the list still counts.
                if (!entry.is_object()) continue;
                auto it = entry.find("id");
                if (it != entry.end() && it->is_string() && !it->get<std::string>().empty())
                    friendList.push_back(it->get<std::string>());
            }
        }
    }
    // The own online record takes the friend ids in the online layer (BackendLogin, the
    // friends' board).
    (void)savePlayer;
}

// ---------------------------------------------------------------- push data

void XGlobal::onReceiveNotificationData(const std::string& data) {
    // The text may carry personal data: it is not logged.
    GlobalInit::Log("NotificationData:::::::::::::::::::: received");
    auto json = engine::ParseJson(data, "onReceiveNotificationData");
    if (!json || !json->is_object()) return;
    auto it = json->find("mType");
    if (it == json->end()) return;
    // Stays empty unless mType is a whole number or a text made up of one, so 0 and "0" both give
    // 0, while "0x" and 1.5 give nothing.
    std::optional<int> type;
    if (it->is_number_integer()) type = it->get<int>();
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        char* end = nullptr;
        const long v = std::strtol(s.c_str(), &end, 10);
        // The empty text needs its own test: strtol reads it as 0 and stops at its end, so it
        // would pass for type 0, the friend's gift.
        if (!s.empty() && end != nullptr && *end == '\0') type = static_cast<int>(v);
    }
    // A friend's gift is announced only when it reads completely and its amounts are in bounds.
    if (type && *type == 0 && requestReturnGift(data)) MsgFacade::sendMsg(MsgType::FriendReward);
}
