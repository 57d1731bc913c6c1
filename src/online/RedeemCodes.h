// Redeem codes: a code typed into the settings popup goes to the back end, the screen waits
// behind the wait mask until the answer or a 15-second time-out, and an accepted code's goods go
// to the claim display, which credits them.
//
// One check runs at a time. The check counts as running from before its request leaves, so an
// answer given at once (the server-down state answers nothing immediately) still ends it. The
// goods of an accepted code are credited whenever its answer comes, also after the time-out has
// ended the check, and only once: a repeated answer, or a code already credited in this start,
// gives nothing more.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/MsgMediator.h"
#include "definitions/Goods.h"
#include "engine/Routine.h"

namespace online {

class RedeemCodes {
public:
    RedeemCodes() = delete;

    static constexpr float kTimeOutSeconds = 15.0f;
    // The success status of a redeem answer (other requests use 1).
    static constexpr int kAcceptedStatus = 200;

    // Checks one code; `callBackAction` runs once when the check ends (answer, refusal or
    // time-out). While a check runs, another code is dropped (logged) and its action never runs.
    static void VerifyCDKey(const std::string& keyStr, Action callBackAction);
    // Ends the running check: clears the flag, stops the time-out, runs the action when given,
    // then sends HideWaitMask.
    static void ResetCDKeyRequestState(Action callBackAction);

    // The goods of an accepted answer (status 200; "data" an array of goods entries, entries
    // that do not read are left out, logged); nullopt for a refusal or an answer that does not
    // read.
    static std::optional<std::vector<GoodsData>> ReadAnswer(
        const std::optional<std::string>& reply);

    static bool cdKeyRequesting() { return requesting_; }
    // Forgets the running check and the codes credited (tests: a new start).
    static void ResetForTests();

private:
    static void Answered(int check, const std::string& code, const Action& callBackAction,
                         const std::optional<std::string>& reply);
    static void TimedOut(int check, const Action& callBackAction);
    // Hands the goods of `code` to the claim display unless that code was credited already;
    // false when it was.
    static bool Credit(const std::string& code, const std::vector<GoodsData>& goods);

    static inline bool requesting_ = false;
    static inline int check_ = 0;  // the number of the running (or last) check
    static inline engine::RoutineHandle cdKeyRequestTimeOutCor;
};

}  // namespace online
