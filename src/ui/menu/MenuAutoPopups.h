// The popups the main menu opens by itself: the daily sign-in, the rating request, the
// subscription and the lion-outfit offer (paced per day by the remote configuration), the launch
// interstitial and the one-time reward of the first social login. Every popup goes through the
// popup queue by name; the framework decides what it shows, and a request it does not show is
// neither paced nor remembered as shown.
#pragma once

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

    // The menu's show: the launch interstitial, then a new allowance for one automatic
    // sign-in, rating or subscription popup.
    void BeforeShow();
    // The end of the menu's show: the paced offers and the first social-login reward.
    void AfterShow();
    // Each tutorial refresh (show and focus): 0.5 s of game time later the automatic daily popup.
    void ScheduleDaily();

    void AutoPushPopupConfig();
    bool CheckAutoOpenPopup(int curtype, std::string_view popName);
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
