// Remote configuration: built-in defaults, the update step that reads the bridge, and the
// evaluation of the comma-separated values (switch, showings per day, interval in seconds).
//
// A value only replaces a default when it has the expected form: a missing, empty or malformed
// answer leaves the built-in default (or, for the values kept when empty, the last good value),
// so a broken remote value never flips a switch. Integers are read as text for the same reason:
// the bridge's integer answer for a missing key (0) would otherwise switch features off.
#include <charconv>
#include <string>
#include <vector>

#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/Json.h"
#include "profile/LocalDB.h"

namespace {

// One text value: its field, default, remote key and storing rule.
enum class Store { Always, WhenNonEmpty, Never };
// Numbers must pass WellFormedNumbers; Letters takes any text that is not empty.
enum class Form { Numbers, Letters };

// One row ties a static XGlobal string to its default and key. The field is a pointer, so the
// loops below write the configuration itself, not a copy.
struct TextValue {
    std::string* field;
    const char* defaultValue;
    const char* key;  // nullptr: never fetched
    // Decides what an unacceptable answer does: Always puts the default back, WhenNonEmpty leaves
    // the field as it is, and Never skips the row in the update step.
    Store store;
    Form form;
};

// There is no storing rule here: an answer that is not an integer puts the default back each time.
struct IntValue {
    int* field;
    int defaultValue;
    const char* key;
};

// This table drives the reset, the update step and the lookup in ValueOf, so a new text value
// needs a row here to take part in them. It is built once, on the first call. The defaults repeat
// the initial values of the static members further down, and the two must be changed together.
const std::vector<TextValue>& TextValues() {
    using X = XGlobal;
    static const std::vector<TextValue> values = {
        {&X::FriendRewardsCoins_Config, "-1,100", "FriendRewards_Coins", Store::Always,
         Form::Numbers},
        {&X::BubbleVideo_Config, "0,5,6", "BubbleVideo_Enable", Store::Always, Form::Numbers},
        {&X::video_freecard_config, "0,5,30", "Video_FreeCard_Enable", Store::Always,
         Form::Numbers},
        {&X::video_freegem_config, "0,5,30", "Video_FreeGem_Enable", Store::Always, Form::Numbers},
        {&X::video_freecoin_config, "0,5,30", "Video_FreeCoin_Enable", Store::Always,
         Form::Numbers},
        {&X::video_freecooknormal_config, "0,5,60", "Video_NormalPlate_Enable", Store::Always,
         Form::Numbers},
        {&X::video_freecookgold_config, "0,5,60", "Video_GoldPlate_Enable", Store::Always,
         Form::Numbers},
        {&X::video_freeGameoverDoulbe_config, "0,5,120", "Video_GameOver_Enable", Store::Always,
         Form::Numbers},
        {&X::video_freeGameSaveme_config, "0,2,0", "Video_SaveMe_Enable", Store::Always,
         Form::Numbers},
        {&X::video_freeGameoverLottery_config, "-1,4,30", "Video_GameOver_Lottery_Enable",
         Store::Always, Form::Numbers},
        {&X::video_freeGameoverLotteryAgain_config, "-1,4,30", "Video_GameOver_LotteryAgain_Enable",
         Store::Always, Form::Numbers},
        {&X::Billing_SuperSale_config, "0,4,30", "Billing_SuperSale_Enable", Store::Always,
         Form::Numbers},
        {&X::Billing_SpecialOffer_TabbiLoin_config, "-1,4,30",
         "Billing_SpecialOffer_TabboLoin_Enable", Store::Always, Form::Numbers},
        {&X::Billing_SpecialOffer_Kittri_config, "-1,4,30", "Billing_SpecialOffer_Kittri_Enable",
         Store::Always, Form::Numbers},
        {&X::Billing_Subscribe_config, "-1,4,30", nullptr, Store::Never, Form::Numbers},
        {&X::Billing_BlackFriday_config, "-1,2,300", "PublicBilling_BlackFriday_config",
         Store::Always, Form::Numbers},
        {&X::Track_config, "Z", "Track_AB_Enable", Store::WhenNonEmpty, Form::Letters},
        {&X::Track_subscene_config, "A", "Subscene_AB_Enable", Store::WhenNonEmpty, Form::Letters},
        {&X::CloseShopLimit_AB_Enable_config, "1,30,30", "CloseShopLimit_AB_Enable",
         Store::WhenNonEmpty, Form::Numbers},
        {&X::CloseShopSale_Enable_config, "0,3,90", "CloseShopSale_Enable", Store::WhenNonEmpty,
         Form::Numbers},
        {&X::CloseShop_Video_Enable_config, "0,3,90", "CloseShop_Video_Enable", Store::WhenNonEmpty,
         Form::Numbers},
        {&X::SuperSalePopup_Enable_config, "0,3,20", "SuperSalePopup_Enable", Store::WhenNonEmpty,
         Form::Numbers},
        {&X::AdsInter_ad_cd_config, "1,30", "Show_inter_between_3_position_config",
         Store::WhenNonEmpty, Form::Numbers},
        {&X::AdsInter_lock_cd_config, "1,30", "Show_inter_lock_sceen_config", Store::WhenNonEmpty,
         Form::Numbers},
        {&X::AdsInter_gameover_cd_config, "1,15,15", "Show_inter_endless_game_config",
         Store::WhenNonEmpty, Form::Numbers},
    };
    return values;
}

// The integer counterpart of TextValues, with the same duty to match the initial values of the
// members below.
const std::vector<IntValue>& IntValues() {
    using X = XGlobal;
    static const std::vector<IntValue> values = {
        {&X::adTagConfig, 1, "ad_tag_config"},
        {&X::BubbleVideo_baseKeyNum_Config, 2, "BubbleVideo_GemNum"},
        {&X::HeadFlyTagConfig, 1, "HeadFly_tag_config"},
        {&X::CloseShop_B2V_Enable_config, 6, "CloseShop_B2V_Enable"},
        {&X::ADStart_config, 1, "Show_inter_start_20s_config"},
    };
    return values;
}

// Accepts a whole decimal int with optional spaces around it: " +7 " gives 7 and "-1" gives -1,
// while "", "7x", "1.5" and a number too large for int give no value.
std::optional<int> StrictInt(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    // from_chars reads a minus sign but not a plus sign, so the plus is dropped by hand.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end must be reached as well, since from_chars reports success for "7x" after reading the
    // 7.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Returns views into the given text, which must outlive them. There is one part more than there
// are commas, and empty parts are kept: "1,,3" gives "1", "" and "3", and an empty text gives one
// empty part.
std::vector<std::string_view> SplitCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        parts.push_back(
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

// Two or more comma-separated decimal integers.
bool WellFormedNumbers(std::string_view text) {
    // A lone number is refused, because a value needs at least a switch and one more part. "1,30"
    // passes; "1" and "1," do not, the latter because its second part is empty.
    if (text.find(',') == std::string_view::npos) return false;
    for (std::string_view part : SplitCommas(text))
        if (!StrictInt(part)) return false;
    return true;
}

// Empty text is refused here for both forms, so an empty answer cannot be stored by either.
bool Acceptable(const TextValue& v, std::string_view text) {
    if (text.empty()) return false;
    return v.form == Form::Letters || WellFormedNumbers(text);
}

// The field and default of a paced item.
const TextValue& ValueOf(RemoteConfigVideoAndBilling item) {
    using X = XGlobal;
    using R = RemoteConfigVideoAndBilling;
    std::string* field = &X::video_freecard_config;
    switch (item) {
        case R::Video_FreeCoin_Enable:
            field = &X::video_freecoin_config;
            break;
        case R::Video_FreeGem_Enable:
            field = &X::video_freegem_config;
            break;
        case R::Video_GameOver_Enable:
            field = &X::video_freeGameoverDoulbe_config;
            break;
        case R::Video_GoldPlate_Enable:
            field = &X::video_freecookgold_config;
            break;
        case R::Video_NormalPlate_Enable:
            field = &X::video_freecooknormal_config;
            break;
        case R::Video_SaveMe_Enable:
            field = &X::video_freeGameSaveme_config;
            break;
        case R::Video_GameOver_Lottery_Enable:
            field = &X::video_freeGameoverLottery_config;
            break;
        case R::Video_GameOver_LotteryAgain_Enable:
            field = &X::video_freeGameoverLotteryAgain_config;
            break;
        case R::Billing_SuperSale_Enable:
            field = &X::Billing_SuperSale_config;
            break;
        case R::Billing_SpecialOffer_TabboLoin_Enable:
            field = &X::Billing_SpecialOffer_TabbiLoin_config;
            break;
        case R::Billing_SpecialOffer_Kittri_Enable:
            field = &X::Billing_SpecialOffer_Kittri_config;
            break;
        case R::Billing_Subscribe_Enable:
            field = &X::Billing_Subscribe_config;
            break;
        case R::Billing_BlackFriday_Enable:
            field = &X::Billing_BlackFriday_config;
            break;
        case R::CloseShopLimit_AB_Enable:
            field = &X::CloseShopLimit_AB_Enable_config;
            break;
        case R::CloseShopSale_Enable:
            field = &X::CloseShopSale_Enable_config;
            break;
        case R::CloseShop_Video_Enable:
            field = &X::CloseShop_Video_Enable_config;
            break;
        case R::SuperSalePopup_Enable:
            field = &X::SuperSalePopup_Enable_config;
            break;
        case R::ADSint_lockscreen:
            field = &X::AdsInter_lock_cd_config;
            break;
        case R::ADSint_bwteen_3_position:
            field = &X::AdsInter_ad_cd_config;
            break;
        case R::ADSint_Gameover:
            field = &X::AdsInter_gameover_cd_config;
            break;
        default:
            break;  // the free-card value, also for None and RemoveAd_Ask_Show
    }
    // Rows are matched by the address of the field, not by its text, since several fields hold the
    // same text, such as "0,5,30". The caller gets the row and with it both the current value and
    // the default to fall back on.
    for (const TextValue& v : TextValues())
        if (v.field == field) return v;
    return TextValues().front();  // not reached: every field above is in the table
}

}  // namespace

// These initial values apply until the first update or reset writes the fields, so they must equal
// the defaults in the tables above.
int XGlobal::adTagConfig = 1;
int XGlobal::BubbleVideo_baseKeyNum_Config = 2;
std::string XGlobal::FriendRewardsCoins_Config = "-1,100";
std::string XGlobal::BubbleVideo_Config = "0,5,6";
int XGlobal::HeadFlyTagConfig = 1;
std::string XGlobal::video_freecard_config = "0,5,30";
std::string XGlobal::video_freegem_config = "0,5,30";
std::string XGlobal::video_freecoin_config = "0,5,30";
std::string XGlobal::video_freecooknormal_config = "0,5,60";
std::string XGlobal::video_freecookgold_config = "0,5,60";
std::string XGlobal::video_freeGameoverDoulbe_config = "0,5,120";
std::string XGlobal::video_freeGameSaveme_config = "0,2,0";
std::string XGlobal::video_freeGameoverLottery_config = "-1,4,30";
std::string XGlobal::video_freeGameoverLotteryAgain_config = "-1,4,30";
std::string XGlobal::Billing_SuperSale_config = "0,4,30";
std::string XGlobal::Billing_SpecialOffer_TabbiLoin_config = "-1,4,30";
std::string XGlobal::Billing_SpecialOffer_Kittri_config = "-1,4,30";
// Its row has no key, so the update step does not touch it; it holds the default unless other code
// sets it.
std::string XGlobal::Billing_Subscribe_config = "-1,4,30";
std::string XGlobal::Billing_BlackFriday_config = "-1,2,300";
std::string XGlobal::Track_config = "Z";
std::string XGlobal::Track_subscene_config = "A";
std::string XGlobal::CloseShopLimit_AB_Enable_config = "1,30,30";
std::string XGlobal::CloseShopSale_Enable_config = "0,3,90";
std::string XGlobal::CloseShop_Video_Enable_config = "0,3,90";
int XGlobal::CloseShop_B2V_Enable_config = 6;
std::string XGlobal::SuperSalePopup_Enable_config = "0,3,20";
int XGlobal::ADStart_config = 1;
std::string XGlobal::AdsInter_ad_cd_config = "1,30";
std::string XGlobal::AdsInter_lock_cd_config = "1,30";
std::string XGlobal::AdsInter_gameover_cd_config = "1,15,15";
// This and the next two values are derived from BubbleVideo_Config: its default "0,5,6" means on,
// 5 showings per day and an interval of 6.
bool XGlobal::IsUseBubbleVideo = true;
int XGlobal::BubbleVideo_timesofday_Config = 5;
int XGlobal::BubbleVideo_interval_Config = 6;
// This and the next three values have no row in the tables, so neither the reset nor the update
// step writes them.
int XGlobal::DailyRewardsType_Config = 1;
int XGlobal::FREE_BubbleGEMS_NUM = 10;
bool XGlobal::IsUseHeadFlyNoWatchVideo = false;
int XGlobal::fastGoScore = 0;

// Writes each table default through its field pointer. The purchase switch and the home ad's pause
// time are not part of the tables and keep their current values.
void XGlobal::ResetRemoteConfigDefaults() {
    for (const TextValue& v : TextValues())
        *v.field = v.defaultValue;
    for (const IntValue& v : IntValues())
        *v.field = v.defaultValue;
    // The derived bubble values are set by hand, since they are otherwise recomputed only in the
    // update step; they must agree with the default of BubbleVideo_Config.
    IsUseBubbleVideo = true;
    BubbleVideo_timesofday_Config = 5;
    BubbleVideo_interval_Config = 6;
}

// May be run again at any time to take over newer answers. The order matters: the fields are
// stored in step 3 before steps 4 and 5 read them, so an earlier evaluation would act on the
// previous values.
void XGlobal::UpdateRemoteConfig() {
    SorvoSdk& sdk = SorvoSdk::Instance();

    // 1-2. The purchase switch from the extra data, for players in China only.
    std::optional<engine::Json> extra;
    // Missing text, empty text, text that does not parse and JSON that is not an object all end up
    // as no extra data.
    if (std::optional<std::string> text = sdk.GetExtraData(); text && !text->empty()) {
        extra = engine::ParseJson(*text, "GetExtraData");
        if (extra && !extra->is_object()) extra.reset();
    }
    if (LocalDB::countryCode == "CN") {
        if (extra) {
            auto it = extra->find(std::string(XReadOnly::CHINA_PURCHASE_CONFIG));
            // An object without this key, or with something other than a boolean under it, leaves
            // purchaseEnabled as it was; having no object at all sets it to true below.
            if (it != extra->end() && it->is_boolean()) purchaseEnabled = it->get<bool>();
            GlobalInit::Log("GetExtraData::no_Apppurchase_China :::: " +
                            std::string(purchaseEnabled ? "True" : "False"));
        } else {
            purchaseEnabled = true;
        }
        // Done only for players in China whose purchases are off, and only if the GlobalData
        // instance exists at this moment.
        if (!purchaseEnabled)
            if (GlobalData* data = GlobalData::Instance()) data->SetMoneyCharacterToGemInChina();
    } else {
        purchaseEnabled = true;
    }

    // 3. The values, each by its storing rule.
    for (const IntValue& v : IntValues()) {
        const std::string text = sdk.GetRemoteConfigString(v.key);
        if (std::optional<int> n = StrictInt(text)) {
            *v.field = *n;
        } else {
            // An empty answer is the ordinary case of a key that is not set, so it restores the
            // default without a log entry.
            if (!text.empty())
                GlobalInit::LogError(std::string("remote config: \"") + v.key +
                                     "\" is not a number; the default stays");
            *v.field = v.defaultValue;
        }
    }
    for (const TextValue& v : TextValues()) {
        // Skipped rows are not even reset, so a value set by other code survives the update.
        if (v.key == nullptr || v.store == Store::Never) continue;
        const std::string text = sdk.GetRemoteConfigString(v.key);
        // Example: after "B" was stored in Track_config, an empty answer leaves "B"; after "0,9,9"
        // was stored in BubbleVideo_Config, an empty answer brings back "0,5,6".
        if (Acceptable(v, text)) {
            *v.field = text;
            continue;
        }
        if (!text.empty())
            GlobalInit::LogError(std::string("remote config: \"") + v.key +
                                 "\" is malformed; the default stays");
        // Kept when empty: the last good value (the default until one arrived).
        if (v.store == Store::Always) *v.field = v.defaultValue;
    }

    // 4. The bubble video: switch (0 is on), showings per day, interval.
    const auto parts = SplitCommas(BubbleVideo_Config);
    // A well-formed value may have just two parts, such as "0,5"; the three bubble values then
    // stay as they were.
    if (parts.size() > 2) {
        auto on = StrictInt(parts[0]);
        auto times = StrictInt(parts[1]);
        auto interval = StrictInt(parts[2]);
        // All three are parsed before one is written, so the values cannot be a mix of two
        // configurations. "1,3,10" gives off, 3 showings and an interval of 10.
        if (on && times && interval) {
            IsUseBubbleVideo = *on == 0;
            BubbleVideo_timesofday_Config = *times;
            BubbleVideo_interval_Config = *interval;
        }
    }

    // 5. The back-home interstitial.
    const bool allowed = !LocalDB::adRemoved && !LocalDB::hasFreeAd && !LocalDB::subscribed;
    using R = RemoteConfigVideoAndBilling;
    // For this item part 1 is a pause in seconds, not a number of showings: the default "1,30"
    // gives 30 * 1000 = 30000.
    XReadOnly::HOME_AD_MIN_PAUSE_TIME =
        Get_ShowRemoteConfig_byindex(R::ADSint_lockscreen, 1) * 1000;
    // Here 0 means off, the reverse of the bubble video and the super sale popup, where 0 means
    // on.
    const bool on = Get_ShowRemoteConfig_byindex(R::ADSint_lockscreen, 0) != 0;
    // Called whether the ad is on or off, so that a player who has since removed ads or subscribed
    // has it switched off by the next update.
    sdk.enableBackHomeAd(on && allowed, fullAdTag, XReadOnly::HOME_AD_MIN_PAUSE_TIME);
}

// Reads one part of an item's current value: with "0,3,20", idx 0 gives 0, idx 1 gives 3 and idx 2
// gives 20. A part the value lacks reads as 0, as does an idx outside 0 to 2, even when the value
// has more parts.
int XGlobal::Get_ShowRemoteConfig_byindex(RemoteConfigVideoAndBilling curType, int idx) {
    const TextValue& v = ValueOf(curType);
    // A view of the static field, not a copy; nothing here may change the field while the view is
    // in use.
    std::string_view text = *v.field;
    if (!WellFormedNumbers(text)) {
        // Only a value set from outside the update step can be malformed here.
        GlobalInit::LogError(
            "Get_ShowRemoteConfig_byindex::" + std::string(engine::EnumName(curType)) +
            ": the value is malformed; reading the default");
        text = v.defaultValue;
    }
    // A last guard for a row whose default is itself not a list of numbers: the switch then reads
    // -1 and the other parts 0.
    if (!WellFormedNumbers(text)) return idx == 0 ? -1 : 0;
    if (idx > 2 || idx < 0) return 0;
    const auto parts = SplitCommas(text);
    // The result can be dereferenced without a test because WellFormedNumbers has already parsed
    // each part.
    if (idx < static_cast<int>(parts.size())) return *StrictInt(parts[static_cast<size_t>(idx)]);
    return 0;
}

// The switch must be exactly 0 to show the popup, so the default "0,3,20" allows it. The stored
// end time is asked last, and only when the first two conditions hold. The showings per day and
// the interval are not looked at here.
bool XGlobal::IsShowSuperSale() {
    return purchaseEnabled &&
           Get_ShowRemoteConfig_byindex(RemoteConfigVideoAndBilling::SuperSalePopup_Enable, 0) ==
               0 &&
           LocalDB::IsOverSuperSaleEndtime();
}
