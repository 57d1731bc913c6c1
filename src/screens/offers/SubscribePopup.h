// The VIP subscription popup ("SubscribePopup"): the subscription's terms with the store price,
// the purchase (XGlobal::DoBilling; the economy applies the subscription and its welcome gift
// once), the subscribed view and the subscriber's daily VIP gems.
//
// Daily gems: every server day a subscriber is owed 4 gems, once. The days owed are counted at
// each check since the last server day counted ("LastGetVipGemDate"), so a day on which the
// popup is not opened is still collected later ("VipGemDaysOwed", at most kMaxOwedDays), and
// the offer stays until the player collects it. Collecting credits the gems at once (the
// claim display only shows them).
#pragma once

#include "engine/Math.h"
#include "engine/Rect.h"

#include <any>
#include <optional>

#include "core/MsgMediator.h"
#include "engine/Reflect.h"
#include "ui/framework/UIBaseScreen.h"

namespace vipgems {

constexpr int kGemsPerDay = 4;
constexpr int kMaxOwedDays = 31;

// The server day: days since 1 January 1970 of the back end's reference-zone date; none before
// the first server time of this process arrived.
std::optional<int64_t> ServerDay();
// The stored "year,day of year" as a day number (0 for "0,0" or unreadable text, logged).
int64_t StoredDay(const std::string& text);
std::string DayText(int64_t day);

// Counts the days owed up to `today` for a subscriber; returns the days now owed.
int CountOwedDays(int64_t today);
int OwedDays();
// Credits the owed gems; returns the gems credited (0 when none were owed).
int CollectOwed();

}  // namespace vipgems

class SubscribePopup : public UIBaseScreen, public MsgMediator {
public:
    void Awake() override;
    void OnDestroy() override;
    // The band above the window where the player's runner stands, and its stage colour.
    static constexpr engine::Rect kModelBand{0, 0.76f, 1, 0.24f};
    static constexpr engine::Color kModelStage{0.95f, 0.78f, 0.32f, 1};
    void Show() override;
    void Hide() override;
    void GainFocus() override;

    void OnBuySubscribe();
    void OnClickVipGetGem();
    void OnRestore();
    // The privacy policy and the subscription's terms of use in the system browser (both
    // addresses are settings).
    void OnPrivacy();
    void OnTerms();
    void OnClose();
    void ShowBtnTextMoney();
    void CheckNewDay();
    // Both the subscribed flag and the bought second subscription.
    static bool SubscribedView();

    void handleMsg(MsgType msgId, const std::any& body, const Action& action1,
                   const Action& action2) override;

    static void Reflect(engine::FieldList<SubscribePopup>& f);

    static bool IsAutoShow;
    static bool isSubscribebyClick;
    int vipDayGemNum = vipgems::kGemsPerDay;

private:
    void ApplyView();
    void SetActive(std::string_view path, bool active);
    bool bound_ = false;
};
