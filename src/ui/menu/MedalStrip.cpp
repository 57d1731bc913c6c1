/*
 * Turns the stored battle pass reply and the player's meters into the menu's medal button: tier
 * number, progress bar, claim marks, season and a short tip after a run. Update applies the
 * button's visibility rule each frame and starts a rebuild once per menu show; OnMenuShow rearms
 * that and schedules another 0.4 s later. CheckGetMedalUI does the rebuild: CurrentReply parses,
 * BuildStrip calculates, then the widgets are set and OnBuilt reports the result. Game carries the
 * state between runs: isGameOverToMain marks a show that follows a run, and preRunAllMeter is
 * where the bar's slide starts.
 */
#include "ui/menu/MedalStrip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/CoreServices.h"
#include "core/DelayInvoke.h"
#include "core/LanguageManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "profile/ProfileServices.h"
#include "run/Game.h"
#include "definitions/BattlePassSeason.h"

namespace medalstrip {
namespace {
using Json = nlohmann::json;

// Strings and numbers come out as text, so a status sent as 0 or as "0" compares the same. A
// missing key, a boolean, null or a nested value gives nullopt.
std::optional<std::string> TextField(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    if (it->is_number()) return it->dump();
    return std::nullopt;
}
}  // namespace

// The fields fill in stages, and each early return hands back what was read so far: a reply
// without "data" still carries shown and success.
Reply ReadReply(std::string_view text) {
    Reply r;
    if (text.empty()) return r;
    const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return r;
    // Only a status of 0 hides the button, and a missing status counts as shown. Success is
    // stricter: a missing msg is no success.
    r.shown = TextField(j, "status").value_or("") != "0";
    r.success = TextField(j, "msg").value_or("") == "success";
    auto data = j.find("data");
    if (data == j.end() || !data->is_object()) return r;
    r.season = TextField(*data, "season");
    auto rewards = data->find("rewards");
    if (rewards == data->end()) return r;
    // The back end sends the tiers as a list or as a text that holds one.
    Json rows = rewards->is_string() ? Json::parse(rewards->get<std::string>(), nullptr, false)
                                     : *rewards;
    // Text that does not parse gives a discarded value, which is no array and ends here too. An
    // empty array goes on and sets hasRewards, a case BuildStrip treats differently from no list.
    if (!rows.is_array()) return r;
    r.hasRewards = true;
    for (const Json& row : rows) {
        if (!row.is_object()) continue;
        auto d = row.find("distance");
        int v = 0;
        if (d != row.end() && d->is_number()) v = d->get<int>();
        else if (d != row.end() && d->is_string()) v = std::atoi(d->get<std::string>().c_str());
        // A tier's number is its position here plus one, so an object without a usable distance
        // still takes a place, with 0. A list of {"distance":"100"}, 7 and {"distance":250} gives
        // 100 and 250.
        r.distances.push_back(v);
    }
    return r;
}

float Ratio(double num, double den) {
    // Written as a negation so that NaN is caught along with zero and negative values; all of them
    // give a full bar.
    if (!(den > 0)) return 1.0f;
    return static_cast<float>(std::clamp(num / den, 0.0, 1.0));
}

// Works from its arguments alone. With distances 100, 300, 600, 400 meters now and 350 before the
// run, k is 1 and the tier 2; the span is 300, so the bar slides from 50/300 (0.17) to 100/300
// (0.33). With 50 meters before the run the start clamps to 0.
Build BuildStrip(const Reply& reply, int meters, int preRunMeters, bool afterRun, bool medalPlayer,
                 const std::function<bool(bool, int)>& claimed) {
    Build b;
    if (!reply.success) {
        b.runTipAllowed = false;
        return b;
    }
    if (!reply.hasRewards) return b;
    const std::vector<int>& D = reply.distances;
    const int n = static_cast<int>(D.size());
    b.tierSet = true;
    if (n == 0) {
        b.fill = 1;
        b.runTipAllowed = false;
        return b;
    }
    // k stays 0 both when only the first tier is reached and when none is, so reached tells them
    // apart. At 50 meters with a first distance of 100, the bar shows 0.5 towards tier 1.
    int k = 0;
    for (int i = 0; i < n; ++i)
        if (D[i] <= meters) k = i;
    const bool reached = meters >= D[k];
    if (reached) {
        b.tier = k + 1;
        // Tiers 1 to k + 1 are searched up to the first one with something to claim; the medal
        // side counts only for a medal player.
        for (int t = 1; t <= k + 1 && !b.claimable; ++t)
            b.claimable = !claimed(false, t) || (medalPlayer && !claimed(true, t));
    }
    if (!reached) {
        b.fill = Ratio(afterRun ? preRunMeters : meters, D[k]);
        if (afterRun) {
            b.animate = true;
            b.fillTo = Ratio(meters, D[k]);
        }
    } else if (k + 1 == n) {
        b.fill = 1;
        b.runTipAllowed = false;
    } else {
        const double span = static_cast<double>(D[k + 1]) - D[k];
        b.fill = Ratio((afterRun ? preRunMeters : meters) - static_cast<double>(D[k]), span);
        if (afterRun) {
            b.animate = true;
            b.fillTo = Ratio(meters - static_cast<double>(D[k]), span);
        }
    }
    b.storeMeters = true;
    return b;
}

}  // namespace medalstrip

namespace {
void SetActive(engine::GameObject* o, bool on) {
    if (o != nullptr) o->SetActive(on);
}
void SetLocalized(engine::GameObject* o, const char* key, const std::string& value,
                  const std::string& fallback) {
    // A LanguageLocal component takes the key and value; the fallback text is used only on a plain
    // Text without one.
    if (o == nullptr) return;
    if (auto* local = o->GetComponent<LanguageLocal>())
        local->ReplaceTextLanguage(LocalDB::GetLocalLanguage(), key, value, "");
    else if (auto* t = o->GetComponent<engine::Text>())
        t->text = fallback;
}
}  // namespace

void MedalStrip::Awake() {
    if (instance_ == nullptr) instance_ = this;
}

void MedalStrip::OnDestroy() {
    if (Game* g = Game::AwakeInstance()) g->OnIntroRun.RemoveKey(this);
    // Awake lets the first strip keep instance_, so another strip's destruction must not clear it.
    if (instance_ == this) instance_ = nullptr;
}

engine::GameObject* MedalStrip::Child(const char* path) const {
    engine::Transform* t = const_cast<MedalStrip*>(this)->transform().Find(path);
    return t != nullptr ? &t->gameObject() : nullptr;
}

const medalstrip::Reply& MedalStrip::CurrentReply() {
    // Update asks on each frame the text is present, so the text is parsed again only when it
    // differs from the last one read. parsed_ forces the first read. The returned reference points
    // into this cache.
    if (!parsed_ || parsedText_ != LocalDB::BattlePassData) {
        parsed_ = true;
        parsedText_ = LocalDB::BattlePassData;
        reply_ = medalstrip::ReadReply(parsedText_);
        ++replyReads_;
    }
    return reply_;
}

void MedalStrip::OnMenuShow() {
    // Clearing both flags lets Update show the button again and rebuild on its next allowed frame.
    getMadelUI = false;
    NoNetHideMedal = false;
    engine::Ref<MedalStrip> self(this);
    DelayInvoke::delayDo(
        [self] {
            if (MedalStrip* s = self.Get()) s->CheckGetMedalUI();
        },
        0.4f, false);
}

void MedalStrip::Update() {
    // Game may not exist yet, so the subscription is retried each frame until it does, then made
    // once; OnDestroy removes it by the same key.
    if (!subscribed_)
        if (Game* g = Game::AwakeInstance()) {
            subscribed_ = true;
            // A run that starts makes the menu's next show one that follows a run.
            g->OnIntroRun.AddKeyed(this, [] {
                if (Game* game = Game::Instance()) game->isGameOverToMain = true;
            });
        }
    // The button rule.
    engine::GameObject* btn = Child("MedalBtn");
    const bool hasText = !LocalDB::BattlePassData.empty();
    const bool allowed = hasText && CurrentReply().shown && LocalDB::GetTutorialStep() > 17 &&
                         LocalDB::getAppStartServiceTime;
    if (allowed) {
        const bool net =
            CoreServices::isNetworkConnected ? CoreServices::isNetworkConnected() : true;
        // One frame without a network hides the button until the next OnMenuShow, even if the
        // network returns earlier.
        if (!net) NoNetHideMedal = true;
        if (net && !NoNetHideMedal) {
            // The button must be active before the rebuild, because CheckGetMedalUI gives up on an
            // inactive one.
            SetActive(btn, true);
            if (!getMadelUI) {
                getMadelUI = true;
                CheckGetMedalUI();
            }
        } else {
            SetActive(btn, false);
        }
    } else {
        SetActive(btn, false);
    }
    if (sliding_) {
        // The slide takes one second of delta time: from 0.2 to 0.6, the bar stands at 0.4 after
        // half a second.
        slideT_ = std::min(1.0f, slideT_ + engine::Time::deltaTime());
        SetFill(slideFrom_ + (slideTo_ - slideFrom_) * slideT_);
        if (slideT_ >= 1) {
            sliding_ = false;
            if (Game* g = Game::Instance()) g->preRunAllMeter = PlayerInfo::Instance().BattlePassMeter();
        }
    }
}

void MedalStrip::SetFill(float v) {
    if (engine::GameObject* o = Child("MedalBtn/Slider/Fill"))
        if (auto* img = o->GetComponent<engine::Image>()) img->fillAmount = v;
}

float MedalStrip::fill() const {
    if (engine::GameObject* o = Child("MedalBtn/Slider/Fill"))
        if (auto* img = o->GetComponent<engine::Image>()) return img->fillAmount;
    return 0;
}

std::string MedalStrip::tierText() const {
    if (engine::GameObject* o = Child("MedalBtn/Level"))
        if (auto* t = o->GetComponent<engine::Text>()) return t->text;
    return {};
}

bool MedalStrip::runTipShown() const {
    engine::GameObject* o = Child("MedalBtn/RunTip");
    // Reads the tip's own flag, so it can be true while a parent is hidden.
    return o != nullptr && o->activeSelf();
}

void MedalStrip::CheckBattlePassBtnShowUI(bool hasReward) {
    SetActive(Child("MedalBtn/CanGet"), hasReward);
    SetActive(Child("MedalBtn/UnGet"), !hasReward);
}

void MedalStrip::MoveMedalSlider(float from, float target) {
    sliding_ = true;
    slideFrom_ = from;
    slideTo_ = target;
    slideT_ = 0;
    SetFill(from);
}

void MedalStrip::CheckGetMedalUI() {
    engine::GameObject* btn = Child("MedalBtn");
    engine::GameObject* tip = Child("MedalBtn/RunTip");
    // Leaving here keeps isGameOverToMain set, so the next rebuild that gets through still counts
    // as the one after the run.
    if (LocalDB::BattlePassData.empty() || LocalDB::GetTutorialStep() < 18 || btn == nullptr ||
        !btn->activeInHierarchy()) {
        SetActive(tip, false);
        return;
    }
    Game* game = Game::Instance();
    const bool afterRun = game != nullptr && game->isGameOverToMain;
    const int meters = PlayerInfo::Instance().BattlePassMeter();
    // Copied, because the cache behind CurrentReply is overwritten when the stored text changes.
    const medalstrip::Reply reply = CurrentReply();
    const medalstrip::Build b = medalstrip::BuildStrip(
        reply, meters, game != nullptr ? game->preRunAllMeter : 0, afterRun,
        battlepass::IsMedalPlayer(), [](bool medal, int tier) {
            return battlepass::IsClaimed(medal ? battlepass::Side::Medal : battlepass::Side::Free,
                                         tier);
        });
    Shown shown;
    if (b.tierSet) {
        if (engine::GameObject* o = Child("MedalBtn/Level"))
            if (auto* t = o->GetComponent<engine::Text>()) t->text = std::to_string(b.tier);
        if (!reply.distances.empty()) CheckBattlePassBtnShowUI(b.claimable);
        if (b.animate) {
            MoveMedalSlider(b.fill, b.fillTo);
        } else if (sliding_) {
            slideTo_ = b.fill;  // a rebuild during the fill lets it run on to the same value
        } else {
            SetFill(b.fill);
        }
        // Storing now does not disturb a slide just started, which keeps its own end points.
        if (b.storeMeters && game != nullptr) game->preRunAllMeter = meters;
    }
    if (reply.success && reply.season) {
        const std::string& season = *reply.season;
        if (season != Self::PlayerPrefsSelfSelf::GetString("MedalSeason", "")) {
            // The new season is saved before the reset, so later rebuilds find it equal and do not
            // reset again.
            Self::PlayerPrefsSelfSelf::SetString("MedalSeason", season);
            RestBattlePassDate(b.tierSet ? static_cast<int>(reply.distances.size()) : 0);
        }
        SetLocalized(Child("MedalBtn/Season"), "Text_season", season, "Season" + season);
        seasonShown_ = season;
    }
    // The run tip: after a run only, for 3.5 s.
    const bool tipOn = b.runTipAllowed && afterRun;
    // A rebuild soon after (the one 0.4 s after the show) leaves a run tip its 3.5 s.
    if (tipOn || !tipShowing_) SetActive(tip, tipOn);
    const int runMeters = game != nullptr ? game->OnceRunMeterNum : 0;
    if (tipOn) {
        if (engine::GameObject* t = Child("MedalBtn/RunTip"))
            if (auto* ani = t->GetComponent<engine::Animator>()) ani->Play("TipUp");
        engine::Ref<MedalStrip> self(this);
        tipShowing_ = true;
        // Each hide carries its tip's number. With tips at 0 s and 2 s, the hide at 3.5 s finds a
        // newer number and does nothing; the one at 5.5 s hides the tip.
        const int shownAt = ++tipShows_;
        DelayInvoke::delayDo(
            [self, shownAt] {
                MedalStrip* s = self.Get();
                if (s == nullptr || s->tipShows_ != shownAt) return;  // a later tip keeps its time
                s->tipShowing_ = false;
                SetActive(s->Child("MedalBtn/RunTip"), false);
            },
            3.5f, true);
        SetLocalized(Child("MedalBtn/RunTip/Meter"), "Text_kilo", std::to_string(runMeters),
                     "Run" + std::to_string(runMeters) + "Meter");
    }
    // Cleared once the build has used it, so the rebuild that follows 0.4 s later starts no second
    // slide or tip for the same run.
    if (game != nullptr) game->isGameOverToMain = false;
    shown.season = seasonShown_;
    // Without a tier list the level text was left alone, so the tier still on display is reported.
    shown.tier = b.tierSet ? b.tier : std::atoi(tierText().c_str());
    shown.claimable = b.claimable;
    // While the bar moves, listeners get the value it is heading for, not the one on screen.
    shown.fill = b.animate ? b.fillTo : sliding_ ? slideTo_ : fill();
    shown.animated = b.animate;
    shown.runTip = tipOn || tipShowing_;
    shown.runMeters = runMeters;
    OnBuilt.Invoke(shown);
}

void MedalStrip::RestBattlePassDate(int rewardAllNum) {
    // The upper bound is included because tiers count from 1: for 3 rewards, keys 0 to 3 are
    // cleared on both sides.
    for (int t = 0; t <= rewardAllNum; ++t) {
        Self::PlayerPrefsSelfSelf::SetInt(battlepass::ClaimKey(battlepass::Side::Free, t), 0);
        Self::PlayerPrefsSelfSelf::SetInt(battlepass::ClaimKey(battlepass::Side::Medal, t), 0);
    }
    PlayerInfo::Instance().BattlePassMeter(0);
    // "IsMedalPlayer" stays: the pass was paid for, and the season's own rules end it.
    if (ProfileServices::requestBattlePassData)
        ProfileServices::requestBattlePassData([](const std::string& reply) {
            // An empty reply keeps the old text. A different one makes CurrentReply parse again at
            // its next call.
            if (!reply.empty()) LocalDB::BattlePassData = reply;
        });
}
