// The popups the main menu opens by itself: the daily sign-in, the rating request, the
// subscription, the lion-outfit offer, the Friday special and the super sale (paced per day by
// the remote configuration), the launch
// interstitial and the one-time reward of the first social login. Every popup goes through the
// popup queue by name; the framework decides what it shows, and a request it does not show is
// neither paced nor remembered as shown.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"

class MenuAutoPopups : public engine::Component {
public:
    // The remote-configuration items of the paced offers.
    static constexpr int kSubscribeItem = 13;     // Billing_Subscribe_Enable
    static constexpr int kLionOfferItem = 11;     // Billing_SpecialOffer_TabboLoin_Enable
    static constexpr int kLionOutfit = 7;         // the lion outfit of Tabbo
    static constexpr int kFirstLoginGems = 10;
    static constexpr int kSuperSaleItem = 10;     // Billing_SuperSale_Enable
    static constexpr int kFridayItem = 14;        // Billing_BlackFriday_Enable

    // The Friday special's own days: it opens by itself only on the last two days of its
    // week (local Thursday and Friday, its count-down ends on Friday at 23:59:59).
    static bool FridaySaleDays(std::chrono::system_clock::time_point localNow);

    // The menu's show: the launch interstitial, then a new allowance for one automatic
    // sign-in, rating or subscription popup.
    void BeforeShow();
    // The end of the menu's show: the paced offers and the first social-login reward.
    void AfterShow();
    // Each tutorial refresh (show and focus): 0.5 s of game time later the automatic daily popup.
    void ScheduleDaily();

    void AutoPushPopupConfig();
    bool CheckAutoOpenPopup(int curtype, std::string_view popName);
    // The sales the menu offers after the paced special offers: the Friday two-character
    // special (once a launch, while Wuffel or Kittri is not owned, on its sale days) and the
    // super sale (while a sale period runs and it was not bought today).
    bool CheckAutoSales();
    void OnDailyRewardAuto();
    bool IsCanAutoPushDaily() const;
    bool freshLikeUs();
    void ShowStart20Ad();
    void CheckfirstLoginfbreward();

    // An automatic popup or ad was requested: its name and whether it is shown.
    static engine::Event<const std::string&, bool> OnAutoPopup;

    static void Reflect(engine::FieldList<MenuAutoPopups>& f);

    bool OnceShowRatedailysubsribe = true;
    bool showStart20 = true;

private:
    bool Push(std::string_view name);
    engine::Routine DailyAfter(float seconds);
    engine::RoutineHandle daily_;
};
