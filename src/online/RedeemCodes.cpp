#include "online/RedeemCodes.h"

#include <memory>
#include <set>
#include <utility>

#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "definitions/EconomyServices.h"
#include "definitions/MailData.h"
#include "definitions/XGlobal.h"
#include "online/BackendReply.h"
#include "online/QuelmCloudRequests.h"
#include "profile/LocalDB.h"
#include "rewards/TipManager.h"

namespace online {

namespace {

// The codes whose goods went to the claim display in this start.
std::set<std::string>& CreditedCodes() {
    static std::set<std::string> codes;
    return codes;
}

// "Verify Success" in the player's language (the text itself without a language table).
std::string SuccessText() {
    constexpr std::string_view kKey = "tip_cdkey_success";
    if (LanguageManager* m = LanguageManager::Instance()) {
        std::string text = m->GetLanguageStringByCountry("", kKey);
        if (!text.empty() && text != kKey) return text;
    }
    return "Verify Success";
}

}  // namespace

std::optional<std::vector<GoodsData>> RedeemCodes::ReadAnswer(
    const std::optional<std::string>& reply) {
    std::optional<Envelope> e = ReadSuccess(reply, "redeem code", kAcceptedStatus);
    if (!e) return std::nullopt;
    std::vector<GoodsData> goods;
    if (!e->data || !e->data->is_array()) return goods;
    for (const engine::Json& entry : *e->data) {
        if (std::optional<GoodsData> one = mail::ReadGoodsEntry(entry, "redeem code"))
            goods.push_back(*one);
    }
    return goods;
}

void RedeemCodes::VerifyCDKey(const std::string& keyStr, Action callBackAction) {
    if (requesting_) {
        GlobalInit::Log("cdkey in requesting, wait");
        return;
    }
    // The check runs from here: an answer that comes inside the send below still ends it.
    requesting_ = true;
    const int check = ++check_;
    MsgFacade::sendMsg(MsgType::ShowWaitMask);
    if (XGlobal* x = XGlobal::instance()) {
        if (cdKeyRequestTimeOutCor) x->StopRoutine(cdKeyRequestTimeOutCor);
        cdKeyRequestTimeOutCor = x->StartRoutine(DelayInvoke::start(
            [check, callBackAction] { TimedOut(check, callBackAction); }, kTimeOutSeconds));
    }
    // The transport calls its listener once; a second call (a repeated answer) is ignored here
    // all the same, so goods can never be handed over twice for one request.
    auto answered = std::make_shared<bool>(false);
    QuelmCloudRequests::VerifyCDKey(
        LocalDB::uniqueCloudUid, keyStr,
        [check, code = keyStr, callBackAction, answered](const std::optional<std::string>& reply) {
            if (*answered) {
                GlobalInit::Log("cdkey answer repeated, ignored");
                return;
            }
            *answered = true;
            Answered(check, code, callBackAction, reply);
        });
}

void RedeemCodes::ResetCDKeyRequestState(Action callBackAction) {
    requesting_ = false;
    if (cdKeyRequestTimeOutCor) {
        if (XGlobal* x = XGlobal::instance()) x->StopRoutine(cdKeyRequestTimeOutCor);
        cdKeyRequestTimeOutCor = {};
    }
    if (callBackAction) callBackAction();
    MsgFacade::sendMsg(MsgType::HideWaitMask);
}

bool RedeemCodes::Credit(const std::string& code, const std::vector<GoodsData>& goods) {
    if (!CreditedCodes().insert(code).second) {
        GlobalInit::Log("cdkey already credited in this start, nothing given");
        return false;
    }
    TipManager::ShowTip(TipManager::TipMode::Normal, SuccessText());
    if (!goods.empty() && EconomyServices::showClaimReward)
        EconomyServices::showClaimReward(goods, GoodsRewardPos::CDK, nullptr);
    return true;
}

void RedeemCodes::Answered(int check, const std::string& code, const Action& callBackAction,
                           const std::optional<std::string>& reply) {
    const std::optional<std::vector<GoodsData>> goods = ReadAnswer(reply);
    if (!requesting_ || check != check_) {
        // The time-out ended this check (and said so); an accepted code's goods still count.
        if (goods && Credit(code, *goods)) GlobalInit::Log("request cdkey late success credited");
        return;
    }
    if (!goods || !Credit(code, *goods)) TipManager::ShowTip(TipManager::TipMode::CDKeyError);
    ResetCDKeyRequestState(callBackAction);
    GlobalInit::Log("request cdkey callback success");
}

void RedeemCodes::TimedOut(int check, const Action& callBackAction) {
    if (!requesting_ || check != check_) return;
    cdKeyRequestTimeOutCor = {};  // this routine is ending
    ResetCDKeyRequestState(callBackAction);
    TipManager::ShowTip(TipManager::TipMode::CDKeyError);
    GlobalInit::Log("request cdkey timeout 15s");
}

void RedeemCodes::ResetForTests() {
    requesting_ = false;
    cdKeyRequestTimeOutCor = {};
    CreditedCodes().clear();
}

}  // namespace online
