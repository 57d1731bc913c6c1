// The main menu's battle-pass medal strip (object "MedalBtn" of the menu): the season number,
// the reached tier, a bar towards the next tier, the claim look while a reached tier has an
// unclaimed reward, and after a run a short tip with that run's distance while the bar fills
// from its old value to its new one over one second.
//
// The season reply (`LocalDB::BattlePassData`) is read once per change of its text, not once per
// frame. A season of no tiers (or two tiers of the same distance) gives a full bar instead of a
// division by zero. A new season resets the claim keys and the meters but keeps the medal pass
// ("IsMedalPlayer"): a pass the player paid for is never taken by the menu.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace medalstrip {

// What the strip needs of a season reply.
struct Reply {
    bool shown = false;       // "status" is not "0"
    bool success = false;     // "msg" is "success"
    bool hasRewards = false;  // "data" carries "rewards" (a list, or a text holding one)
    std::vector<int> distances;
    std::optional<std::string> season;
};
Reply ReadReply(std::string_view text);

// `num` / `den` within 0..1; a span of no length is a full bar.
float Ratio(double num, double den);

// One build of the strip from a reply and the meters.
struct Build {
    bool tierSet = false;  // tier, claim look and bar are written (the reply has "rewards")
    int tier = 0;          // the reached tier shown (0 before the first)
    bool claimable = false;
    float fill = 0;        // the bar's value now
    bool animate = false;  // then fills to `fillTo` over one second
    float fillTo = 0;
    bool runTipAllowed = true;
    bool storeMeters = false;  // the meters become the base of the next build's animation
};
// `claimed(medal, tier)` tells whether a tier's normal (false) or medal (true) reward is claimed.
Build BuildStrip(const Reply& reply, int meters, int preRunMeters, bool afterRun, bool medalPlayer,
                 const std::function<bool(bool medal, int tier)>& claimed);

}  // namespace medalstrip

class MedalStrip : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    // The menu shows: the strip is built again at the next chance, the network is asked anew,
    // and 0.4 s later the strip is built.
    void OnMenuShow();
    void CheckGetMedalUI();
    void CheckBattlePassBtnShowUI(bool hasReward);
    void MoveMedalSlider(float from, float target);
    // A new season: claim keys of tiers 0 to `rewardAllNum`, the meters, and a new request.
    void RestBattlePassDate(int rewardAllNum);

    bool NoNetHideMedal = false;
    bool getMadelUI = false;
    float fill() const;
    std::string tierText() const;
    bool runTipShown() const;

    static MedalStrip* instance() { return instance_; }
    // How often a season reply was read (parsing follows changes of the text only).
    static int ReplyReads() { return replyReads_; }

    struct Shown {
        std::string season;
        int tier = 0;
        bool claimable = false;
        float fill = 0;
        bool animated = false;
        bool runTip = false;
        int runMeters = 0;
    };
    // Each build of the strip (the report writes it as "medal").
    static inline engine::Event<const Shown&> OnBuilt;

    void OnDestroy() override;

private:
    const medalstrip::Reply& CurrentReply();
    engine::GameObject* Child(const char* path) const;
    void SetFill(float v);

    static inline MedalStrip* instance_ = nullptr;
    static inline int replyReads_ = 0;
    std::string parsedText_;
    medalstrip::Reply reply_;
    bool parsed_ = false;
    bool sliding_ = false;
    float slideFrom_ = 0, slideTo_ = 0, slideT_ = 0;
    bool subscribed_ = false;
    std::string seasonShown_;
    bool tipShowing_ = false;  // the run tip is within its 3.5 s
    int tipShows_ = 0;
};
