/*
 * Decides when free reward videos are available again, shows the wait, and pays out after a video.
 * Two timers live side by side: the offers derive their wait from a start time in LocalDB and a
 * length from remote config, while TimeCoolDown keeps its own next free time in the player prefs
 * and is reached by key through WatchFreeViewSystem. An offer button works out its wait, counts it
 * down frame by frame, checks it again on a tap, then has XGlobal run the video and calls Grant on
 * success. FreeViewBox appears in the quiet main menu after a delay and opens the popup that holds
 * these buttons.
 */
#include "screens/videos/FreeVideoOffers.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/GlobalInit.h"
#include "definitions/EconomyServices.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/Time.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "profile/ProfileServices.h"
#include "run/Game.h"
#include "screens/basket/BasketCoutUpPopUp.h"
#include "ui/framework/UIScreenController.h"

using Self::PlayerPrefsSelfSelf;

namespace free_video {

// Example: start 1000 and length 30 leave 20 seconds at 1010 and 0 from 1030 on. A start later
// than now, as after the clock was set back, means no wait.
float RemainingSeconds(int64_t start, float length, int64_t now) {
    if (length <= 0 || start > now) return 0;
    // The difference is taken in 64-bit integers first, because large second counts would lose
    // single seconds as floats.
    const float left = length - static_cast<float>(now - start);
    return std::clamp(left, 0.0f, length);
}

// Coin and Ingredient share one start time, so they cool down together. The grouping must match
// GetAdTotalSeconds, or a start would be paired with another offer's length.
int64_t GetAdStartSeconds(RewardVideoType type) {
    switch (type) {
        case RewardVideoType::Gem:
            return LocalDB::GetFreeGemAdStartTime();
        case RewardVideoType::Coin:
        case RewardVideoType::Ingredient:
            return LocalDB::GetFreeCoinAdStartTime();
        case RewardVideoType::Card:
            return LocalDB::GetFreeCardAdStartTime();
        default:
            return 0;
    }
}

float GetAdTotalSeconds(RewardVideoType type) {
    RemoteConfigVideoAndBilling item;
    switch (type) {
        case RewardVideoType::Gem:
            item = RemoteConfigVideoAndBilling::Video_FreeGem_Enable;
            break;
        case RewardVideoType::Coin:
        case RewardVideoType::Ingredient:
            item = RemoteConfigVideoAndBilling::Video_FreeCoin_Enable;
            break;
        case RewardVideoType::Card:
            item = RemoteConfigVideoAndBilling::Video_FreeCard_Enable;
            break;
        default:
            // A length of 0 makes RemainingSeconds return 0, so kinds without a configured item
            // have no wait.
            return 0;
    }
    // Without a remote config hook the wait is 30 seconds. A negative configured value is raised
    // to 0 below, which means no wait.
    const int seconds =
        ProfileServices::remoteConfigField ? ProfileServices::remoteConfigField(item, 2) : 30;
    return static_cast<float>(std::max(seconds, 0));
}

// Draws one kind from each half of the list, so a list without duplicates gives two different
// kinds: with five entries, a comes from indexes 0 and 1 and b from 2 to 4. With a single entry
// both draws can only land on it, and 3 of each becomes one entry of 6.
std::vector<std::pair<IngredientType, int>> IngredientOffer(
    const std::vector<IngredientType>& unlocked, int amountEach) {
    if (unlocked.empty()) {
        GlobalInit::LogError("free ingredient offer: no ingredient unlocked, granting Cereal");
        return {{IngredientType::Cereal, amountEach}};
    }
    const int n = static_cast<int>(unlocked.size());
    const int half = n / 2;
    const IngredientType a = unlocked[engine::Random::Range(0, half)];
    const IngredientType b = unlocked[engine::Random::Range(half, n)];
    if (a == b) return {{a, amountEach * 2}};
    return {{a, amountEach}, {b, amountEach}};
}

}  // namespace free_video

// ---------------------------------------------------------------- cool-down registry

namespace {

// The cool-downs and the offer buttons take their current time from here, so stored and current
// times are compared on one clock.
int64_t Now() {
    return LocalDB::GetCurTimeSeconds();
}

}  // namespace

// Takes up a wait saved earlier under this key. With interval 60 at time 1000, a stored 1030 is
// kept and a stored 5000 is cut to 1060. Nothing is written back here.
TimeCoolDown::TimeCoolDown(std::string key, int interval)
    : prefsKey_(std::move(key)), interval_(std::max(interval, 0)) {
    const std::string text = PlayerPrefsSelfSelf::GetString(prefsKey_, "");
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number: "123x" parses as 123 but stops short of the end and is
    // rejected. An empty text just means that no time was saved yet, so it is not logged.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        if (!text.empty())
            GlobalInit::LogError("cool-down " + prefsKey_ + ": unreadable time, free now");
        next_ = Now();
    } else {
        // A next free time further away than one interval was written by a clock since set
        // back: it waits one interval at most.
        next_ = std::min(v, Now() + interval_);
    }
}

// The comparison is strict, so during the very second of next_ the wait still counts as running
// although the remaining time already reads 00:00.
bool TimeCoolDown::IsCoolingDownOver() const {
    return Now() > next_;
}

std::string TimeCoolDown::GetCoolingDownTime() const {
    // Clamped so that a finished wait shows 00:00 instead of a negative time; 125 seconds left
    // read 02:05.
    const int64_t left = std::clamp<int64_t>(next_ - Now(), 0, interval_);
    char out[16];
    std::snprintf(out, sizeof out, "%02d:%02d", static_cast<int>((left / 60) % 60),
                  static_cast<int>(left % 60));
    return out;
}

// Starts a new wait of one interval and saves its end, so that the constructor can pick it up
// after a restart.
void TimeCoolDown::SetFreeTime() {
    next_ = Now() + interval_;
    PlayerPrefsSelfSelf::SetString(prefsKey_, std::to_string(next_));
}

WatchFreeViewSystem& WatchFreeViewSystem::Instance() {
    static WatchFreeViewSystem system;
    return system;
}

// The key is passed twice, once for the map and once for the cool-down's prefs. If it is already
// registered, the existing cool-down stays with its old interval and the new one is ignored.
void WatchFreeViewSystem::AddNewTime(const std::string& key, int interval) {
    times_.try_emplace(key, key, interval);
}

// Drops the entry in memory but leaves the saved time in the prefs, so registering the key again
// resumes the same wait.
void WatchFreeViewSystem::RemoveTime(const std::string& key) {
    times_.erase(key);
}

void WatchFreeViewSystem::SetFreeTime(const std::string& key) {
    if (auto it = times_.find(key); it != times_.end()) it->second.SetFreeTime();
}

std::string WatchFreeViewSystem::GetCoolingDownTime(const std::string& key) const {
    auto it = times_.find(key);
    return it == times_.end() ? std::string() : it->second.GetCoolingDownTime();
}

// An unregistered key counts as not over, so AddNewTime has to come before a key can be reported
// free.
bool WatchFreeViewSystem::IsCoolingDownOver(const std::string& key) const {
    auto it = times_.find(key);
    return it != times_.end() && it->second.IsCoolingDownOver();
}

// ---------------------------------------------------------------- offer button

void RewardVideoBtnHelper::Reflect(engine::FieldList<RewardVideoBtnHelper>& f) {
    f("type", &RewardVideoBtnHelper::type)("countDownTxt", &RewardVideoBtnHelper::countDownTxt)(
        "iconPanel", &RewardVideoBtnHelper::iconPanel)("btn", &RewardVideoBtnHelper::btn);
}

// Computes the wait afresh from the stored start time, replacing whatever Update has counted down
// so far.
void RewardVideoBtnHelper::UpdateBtnState() {
    if (!IsVideoCardBag) return;
    nextAdRemainSeconds = free_video::RemainingSeconds(free_video::GetAdStartSeconds(type),
                                                      free_video::GetAdTotalSeconds(type), Now());
    engine::Text* txt = countDownTxt.Get();
    engine::GameObject* icons = iconPanel.Get();
    countingDown = nextAdRemainSeconds > 0.1f;
    // The wait and the flag are already set at this point, so Update and OnClick work even if a
    // widget is missing.
    if (txt == nullptr || icons == nullptr) return;
    // The text's parent is switched rather than the text alone, so whatever else sits under that
    // parent disappears with it.
    if (engine::Transform* p = txt->gameObject().transform().parent())
        p->gameObject().SetActive(countingDown);
    icons->SetActive(!countingDown);
    if (engine::Button* b = btn.Get()) b->interactable = !countingDown;
}

// Clearing IsVideoCardBag makes UpdateBtnState and Update return at once, so a later Show of the
// popup does not bring the countdown or the icons back.
void RewardVideoBtnHelper::CloseNoVideoCard() {
    IsVideoCardBag = false;
    countingDown = false;
    if (engine::Text* txt = countDownTxt.Get())
        if (engine::Transform* p = txt->gameObject().transform().parent())
            p->gameObject().SetActive(false);
    if (engine::GameObject* icons = iconPanel.Get()) icons->SetActive(false);
}

void RewardVideoBtnHelper::Update() {
    if (!IsVideoCardBag || !countingDown) return;
    // Unscaled time keeps the countdown running at real speed when game time is slowed or paused.
    nextAdRemainSeconds -= engine::Time::unscaledDeltaTime();
    if (engine::Text* txt = countDownTxt.Get()) {
        const int s = static_cast<int>(std::max(nextAdRemainSeconds, 0.0f));
        char out[16];
        // Example: 3725 seconds are written as 01:02:05.
        std::snprintf(out, sizeof out, "%02d:%02d:%02d", s / 3600, (s / 60) % 60, s % 60);
        txt->text = out;
    }
    // The summed frame times merely decide when to look again. UpdateBtnState reads the clock, and
    // if more than 0.1 seconds are still left there, the countdown goes on.
    if (nextAdRemainSeconds < 0.01f) {
        countingDown = false;
        UpdateBtnState();
    }
}

// ---------------------------------------------------------------- the display-only countdown

void FreeCountDownShow::Reflect(engine::FieldList<FreeCountDownShow>& f) {
    f("type", &FreeCountDownShow::type)("countDownTxt", &FreeCountDownShow::countDownTxt)(
        "opentext", &FreeCountDownShow::opentext)("videobtn", &FreeCountDownShow::videobtn)(
        "TimeCountshow", &FreeCountDownShow::TimeCountshow);
}

void FreeCountDownShow::UpdateBtnState() {
    nextAdRemainSeconds = free_video::RemainingSeconds(free_video::GetAdStartSeconds(type),
                                                      free_video::GetAdTotalSeconds(type), Now());
    engine::Text* txt = countDownTxt.Get();
    // Unlike the offer button, this one needs its text to count: without it the video button is
    // shown at once, even during a wait.
    countingDown = nextAdRemainSeconds > 0.1f && txt != nullptr;
    if (engine::GameObject* g = TimeCountshow.Get()) g->SetActive(countingDown);
    if (engine::GameObject* g = videobtn.Get()) g->SetActive(!countingDown);
    if (txt == nullptr) return;
    txt->gameObject().SetActive(countingDown);
    if (engine::Text* open = opentext.Get()) open->gameObject().SetActive(!countingDown);
}

void FreeCountDownShow::Update() {
    if (!countingDown) return;
    nextAdRemainSeconds -= engine::Time::unscaledDeltaTime();
    if (engine::Text* txt = countDownTxt.Get()) {
        const int s = static_cast<int>(std::max(nextAdRemainSeconds, 0.0f));
        char out[16];
        std::snprintf(out, sizeof out, "%02d:%02d:%02d", s / 3600, (s / 60) % 60, s % 60);
        txt->text = out;
    }
    // Here the end of the frame count is taken as final and the stored start time is not read
    // again.
    if (nextAdRemainSeconds < 0.01f) {
        // Over: the video button again; the texts keep their state until the next update.
        countingDown = false;
        if (engine::GameObject* g = TimeCountshow.Get()) g->SetActive(false);
        if (engine::GameObject* g = videobtn.Get()) g->SetActive(true);
    }
}

void RewardVideoBtnHelper::OnClick() {
    // The state on display may be stale, so the wait is worked out again before a video is
    // requested.
    UpdateBtnState();
    if (countingDown) return;  // still cooling down, whatever the clock did meanwhile
    XGlobal* g = XGlobal::instance();
    if (g == nullptr) return;
    // The button may be destroyed while the video runs; the Ref then yields nothing and no reward
    // is paid.
    engine::Ref<RewardVideoBtnHelper> self(this);
    // Each request carries its own success; XGlobal runs it once, for its own video only.
    auto success = [self] {
        if (RewardVideoBtnHelper* h = self.Get()) h->Grant();
    };
    switch (type) {
        case RewardVideoType::Gem:
            SorvoSdk::Instance().TrackEvent("Video_FreeGem_Click", "");
            g->GetFreeGem(success);
            break;
        case RewardVideoType::Coin:
        case RewardVideoType::Ingredient:
            SorvoSdk::Instance().TrackEvent("Video_Foodbag_Click", "");
            g->GetFreeCoin(success);
            break;
        default:
            break;  // the card offer and the others grant nothing from this button
    }
}

// Runs after a successful video. Gem pays through the claim display, while Coin and Ingredient
// both pay ingredients through the basket popup.
void RewardVideoBtnHelper::Grant() {
    switch (type) {
        case RewardVideoType::Gem: {
            LocalDB::UpdateaddShowToGetRemoteConfig(
                static_cast<int>(RemoteConfigVideoAndBilling::Video_FreeGem_Enable));
            UpdateBtnState();
            LocalDB::UpdateVideoClickLastTime();
            std::vector<GoodsData> list{{GoodsType::Money, GoodsId::Gem, 4}};
            if (EconomyServices::showClaimReward)
                EconomyServices::showClaimReward(list, GoodsRewardPos::ShopVideo, nullptr);
            SorvoSdk::Instance().TrackEvent("Video_FreeGem_Success", "");
            return;
        }
        case RewardVideoType::Coin:
        case RewardVideoType::Ingredient: {
            std::vector<std::pair<IngredientType, int>> reward;
            if (type == RewardVideoType::Coin) {
                // Two pieces of one kind, drawn from the enum values 0 to 5 whether or not the
                // player has unlocked it.
                reward.push_back({static_cast<IngredientType>(engine::Random::Range(0, 6)), 2});
            } else {
                LocalDB::UpdateaddShowToGetRemoteConfig(
                    static_cast<int>(RemoteConfigVideoAndBilling::Video_FreeCoin_Enable));
                // Duplicates are dropped because IngredientOffer can promise two different kinds
                // just for a list without repeats. With no GlobalData the list stays empty and the
                // offer falls back to its default kind.
                std::vector<IngredientType> unlocked;
                if (GlobalData* d = GlobalData::Instance())
                    for (const Ingredient* i : d->GetUnlockFoodIngredients())
                        if (i != nullptr && i->type != IngredientType::None &&
                            std::find(unlocked.begin(), unlocked.end(), i->type) ==
                                unlocked.end())
                            unlocked.push_back(i->type);
                reward = free_video::IngredientOffer(unlocked, 3);
            }
            UpdateBtnState();
            UIScreenController* c = UIScreenController::InstanceOrNull();
            // The popup must be pushed before its instance is asked for, and the ingredients are
            // entered before the count-up starts.
            if (c == nullptr || !c->PushPopup("BasketCountUpPopup")) return;
            BasketCoutUpPopUp* popup = BasketCoutUpPopUp::instance();
            if (popup == nullptr) return;
            for (const auto& [kind, n] : reward)
                popup->InitGetIngredientInfo(kind, n);
            popup->ShowBasketCountUp();
            return;
        }
        default:
            return;
    }
}

// ---------------------------------------------------------------- popup and prop box

void WatchFreeViewPopup::Reflect(engine::FieldList<WatchFreeViewPopup>& f) {
    ReflectBaseScreen(f);
}

void WatchFreeViewPopup::Awake() {
    // Keeps a second Awake from binding the same buttons twice.
    if (bound_) return;
    bound_ = true;
    BindButton("Window/CloseBtn", "OnClose", [] {
        if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
    });
    for (const char* name : {"Window/GemBtn", "Window/FoodBagBtn", "Window/IngredientBtn"}) {
        engine::Transform* t = transform().Find(name);
        RewardVideoBtnHelper* h =
            t != nullptr ? t->gameObject().GetComponent<RewardVideoBtnHelper>() : nullptr;
        // A button that is missing from the template, or has no helper on it, is left unbound and
        // the others still work.
        if (h == nullptr) continue;
        engine::Ref<RewardVideoBtnHelper> ref(h);
        BindButton(name, "OnClick", [ref] {
            if (RewardVideoBtnHelper* b = ref.Get()) b->OnClick();
        });
    }
}

void WatchFreeViewPopup::Show() {
    UIBaseScreen::Show();
    std::vector<RewardVideoBtnHelper*> helpers;
    gameObject().GetComponentsInChildren(helpers, true);
    // Start times can change while the popup is closed, so the waits are computed again on each
    // Show.
    for (RewardVideoBtnHelper* h : helpers)
        h->UpdateBtnState();
}

void FreeViewBox::Reflect(engine::FieldList<FreeViewBox>& f) {
    f("wait", &FreeViewBox::wait)("box", &FreeViewBox::box)("particlesHelp",
                                                              &FreeViewBox::particlesHelp);
}

void FreeViewBox::PlayParticleSystem() {
    if (PaticlesHelper* p = particlesHelp.Get()) p->Play();
}

void FreeViewBox::StopParticleSystem() {
    if (PaticlesHelper* p = particlesHelp.Get()) p->Stop();
}

// Puts the box into its hidden state with the full wait ahead, then connects the tap and the start
// of a run.
void FreeViewBox::Start() {
    time = wait;
    StopParticleSystem();
    if (engine::GameObject* b = box.Get()) {
        b->SetActive(false);
        if (auto* button = b->GetComponent<engine::Button>()) {
            engine::Ref<FreeViewBox> self(this);
            button->onClick.AddListener([self] {
                if (FreeViewBox* f = self.Get()) f->OnTap();
            });
        }
    }
    // Subscribes once at most, and not at all if no Game exists yet at this moment. The
    // subscription is keyed by this box and reaches it through a Ref.
    if (!subscribed_)
        if (Game* g = Game::Instance()) {
            subscribed_ = true;
            engine::Ref<FreeViewBox> self(this);
            g->OnIntroRun.AddKeyed(this, [self] {
                if (FreeViewBox* b = self.Get()) b->OnIntroRun();
            });
        }
}

namespace {

// True when FrontUI is the top screen, no popup is queued and the game, if there is one, is in its
// top menu.
bool QuietMenu() {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c == nullptr || c->GetTopScreenName() != "FrontUI" || !c->IsPopupQueueEmpty())
        return false;
    Game* g = Game::Instance();
    return g == nullptr || g->IsInTopMenu.Value();
}

}  // namespace

void FreeViewBox::Update() {
    // The wait runs down just in the quiet menu and pauses elsewhere: with a wait of 5, three
    // seconds before a popup and two after it add up. Once shown, the box stays until a run
    // starts.
    if (isShow || !QuietMenu()) return;
    if (time > 0) {
        time -= engine::Time::deltaTime();
        return;
    }
    isShow = true;
    if (engine::GameObject* b = box.Get()) b->SetActive(true);
    PlayParticleSystem();
}

void FreeViewBox::OnTap() {
    // Checked again because the box stays visible after the menu has stopped being quiet, and a
    // tap then must not open the popup.
    if (!QuietMenu()) return;
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup("WatchVideoPopup");
}

// A starting run hides the box and restores the full wait, so it has to run down again back in the
// menu.
void FreeViewBox::OnIntroRun() {
    isShow = false;
    time = wait;
    if (engine::GameObject* b = box.Get()) b->SetActive(false);
    StopParticleSystem();
}
