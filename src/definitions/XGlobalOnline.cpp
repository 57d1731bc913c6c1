// The global controller's back-end entries; the work is the online library's (OnlineServices).
#include <charconv>

#include "core/DelayInvoke.h"
#include "core/MsgFacade.h"
#include "definitions/OnlineServices.h"
#include "definitions/XGlobal.h"
#include "profile/LocalDB.h"

// Empties each hook; the entries below test their hook before calling it, so after this they take
// their built-in fallback.
void OnlineServices::ClearAll() {
    loginQuelmCloud = {};
    setMySelfLanguageCode = {};
    requestMailData = {};
    weekStartSetRankTag = {};
    weekDate = {};
    submitWeekHighScore = {};
}

void XGlobal::LoginQuelmCloud() {
    if (OnlineServices::loginQuelmCloud) OnlineServices::loginQuelmCloud(*this);
}

void XGlobal::SetMySelfLanguageCode() {
    if (OnlineServices::setMySelfLanguageCode) OnlineServices::setMySelfLanguageCode(*this);
}

// Without a hook the request is answered before this returns, as an empty mailbox: the list is
// cleared first, so both the callback and the listeners of the message see it empty.
void XGlobal::RequestMailData(Action emailCallBack) {
    if (OnlineServices::requestMailData) {
        OnlineServices::requestMailData(*this, std::move(emailCallBack));
        return;
    }
    mailDataList.clear();
    if (emailCallBack) emailCallBack();
    MsgFacade::sendMsg(MsgType::RequestMailDataCallBack);
}

bool XGlobal::CheckHasUnreadMail() const {
    for (const MailData& m : mailDataList)
        if (!m.hasRead) return true;
    return false;
}

// Returns the first entry whose id is, as a whole, the decimal number asked for, or nullptr. The
// pointer refers into activityDataList, so it must not be kept across changes to that list.
const ActivityData* XGlobal::GetActivityDataByBillingId(int billingId) const {
    for (const ActivityData& a : activityDataList) {
        int v = 0;
        auto [end, ec] =
            std::from_chars(a.billingId.data(), a.billingId.data() + a.billingId.size(), v);
        // from_chars stops at the first character that is not a digit, so the end is compared too:
        // "12" matches 12, "12a" does not.
        if (ec == std::errc() && end == a.billingId.data() + a.billingId.size() &&
            !a.billingId.empty() && v == billingId)
            return &a;
    }
    return nullptr;
}

void XGlobal::GetWeekStart_SetRankTag() {
    if (OnlineServices::weekStartSetRankTag) OnlineServices::weekStartSetRankTag();
}

std::string XGlobal::GetWeekDate() {
    return OnlineServices::weekDate ? OnlineServices::weekDate() : "201901";
}

void XGlobal::RequestRankTimeOut(float delayTime) {
    // Ends an earlier wait, so that one timeout at most is pending.
    StopRankTimeOutCor();
    rankTimeOutCor =
        StartRoutine(DelayInvoke::start([this] { QueryRankDataCallBack(); }, delayTime));
}

void XGlobal::StopRankTimeOutCor() {
    if (rankTimeOutCor) StopRoutine(rankTimeOutCor);
    rankTimeOutCor = {};
}

// Stops the pending timeout, then lets the first call through; rankDataLoaded turns later ones
// into no-ops while it stays true.
void XGlobal::QueryRankDataCallBack() {
    StopRankTimeOutCor();
    if (rankDataLoaded) return;
    rankDataLoaded = true;
    SetRankDataByCopy();
}

// The copy fills in only for an empty list; ranks already there are not overwritten.
void XGlobal::SetRankDataByCopy() {
    if (highScoreRankDataList.empty() && !highScoreRankDataList_Copy.empty())
        highScoreRankDataList = highScoreRankDataList_Copy;
}

// An empty list is not copied, so the last non-empty ranking stays available to SetRankDataByCopy.
void XGlobal::CopyPlayerList() {
    if (!highScoreRankDataList.empty()) highScoreRankDataList_Copy = highScoreRankDataList;
}

void XGlobal::ShowRankIdxChange() {
    [[maybe_unused]] const int rankUp = LocalDB::IsNormalRankUp();
}

void XGlobal::SubmitWeekHighScore(
    int score, std::function<void(const std::optional<std::string>&)> normalReply) {
    if (OnlineServices::submitWeekHighScore) {
        OnlineServices::submitWeekHighScore(score, std::move(normalReply));
        return;
    }
    // Replies at once with no value, so a caller waiting for the answer still gets one.
    if (normalReply) normalReply(std::nullopt);
}

bool XGlobal::requestReturnGift(const std::string& data) {
    std::optional<FriendsGift> gift = mail::ReadFriendGift(data);
    if (!gift) return false;
    // Reached only after a successful read; bad data leaves the earlier gift in place.
    friendsgift = std::move(*gift);
    return true;
}
