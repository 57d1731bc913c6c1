/*
 * Runs the mission popup with its task and achievement tabs, the rows inside them, and a separate
 * row that features one mission. Opening a tab sets curContentType and refills that tab's list;
 * each row climbs to its popup, reads that type and resolves its place to a table entry, whose
 * progress and claimed flag come from LocalDB. A claim credits the goods, marks the entry, saves,
 * has XGlobal check progress again and then updates the red points, which also restarts the
 * automatic scroll to the first unclaimed achievement. While that scroll moves the list, rows
 * refuse claims.
 */
#include "screens/meta/MissionPopup.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "definitions/GlobalData.h"
#include "definitions/RewardIcons.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/Tween.h"
#include "native/OzmiCloud.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/RewardServices.h"
#include "rewards/TipManager.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Amount of the stored ingredient paid for finishing the day's tasks.
constexpr int kAllTasksRewardCount = 15;

// Every kind other than Achieve, None included, gets the daily task table. Without game data the
// result is a shared empty table, so callers need only test for emptiness.
const std::vector<MissionData>& Table(MissionContentType kind) {
    static const std::vector<MissionData> none;
    GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return none;
    return kind == MissionContentType::Achieve ? data->achievementDataList : data->dailyTaskDataList;
}

// The day's tasks as indexes into the daily task table, in row order.
const std::vector<int>& TaskIdxes() {
    static const std::vector<int> none;
    XGlobal* x = XGlobal::instance();
    return x != nullptr ? x->taskIdxes : none;
}

void SetActive(engine::Transform* t, bool on) {
    if (t != nullptr) t->gameObject().SetActive(on);
}

// Gives null both when the path is not found and when the object lacks the component, so one test
// covers both.
template <class T>
T* Child(engine::Transform& root, std::string_view path) {
    engine::Transform* t = root.Find(path);
    return t != nullptr ? t->gameObject().GetComponent<T>() : nullptr;
}

// A sprite the resources hold; an icon whose picture is missing is hidden rather than drawn as
// a blank square.
void ShowIcon(engine::Transform* icon, const std::string& sprite) {
    if (icon == nullptr) return;
    const bool present = !sprite.empty() && engine::Resources::Exists("Sprites/" + sprite + ".png");
    icon->gameObject().SetActive(present);
    if (!present) return;
    if (auto* img = icon->gameObject().GetComponent<engine::Image>()) img->sprite = sprite;
}

// The reward panel's picture: the game's coin and gem icons, or the card bag's texture.
std::string RewardSprite(const MissionData& m) {
    // Money other than coins and gems gets an empty name, which ShowIcon turns into a hidden icon.
    if (m.rewardType == GoodsType::Money)
        return m.rewardId == GoodsId::Coin ? "CoinIcon" : m.rewardId == GoodsId::Gem ? "GemIcon" : "";
    if (m.rewardType == GoodsType::CardBag)
        if (XGlobal* x = XGlobal::instance()) return x->GetGoodsSprite(m.rewardType, m.rewardId);
    return "";
}

std::string Fraction(int shown, int goal) {
    std::string s = std::to_string(shown);
    s += '/';
    s += std::to_string(goal);
    return s;
}

// The last achievement entry is the reward for finishing the day's tasks. Its progress and claimed
// flag are stored under the Achieve kind with this index, even though the task tab displays it.
// The index is written only when an entry is returned.
const MissionData* AllTasksEntry(int& idx) {
    const auto& achievements = Table(MissionContentType::Achieve);
    if (achievements.empty()) return nullptr;
    idx = static_cast<int>(achievements.size()) - 1;
    return &achievements.back();
}

}  // namespace

// ---------------------------------------------------------------- MissionPopup

void MissionPopup::Reflect(engine::FieldList<MissionPopup>& f) {
    ReflectBaseScreen(f);
    f("taskSpirraScrollRect", &MissionPopup::taskSpirraScrollRect)(
        "achieveSpirraScrollRect", &MissionPopup::achieveSpirraScrollRect)(
        "taskToggleBtn", &MissionPopup::taskToggleBtn)("achieveToggleBtn",
                                                       &MissionPopup::achieveToggleBtn)(
        "taskRewardPanel", &MissionPopup::taskRewardPanel)(
        "totalTaskProcessSlider", &MissionPopup::totalTaskProcessSlider)(
        "totalTaskProcessTxt", &MissionPopup::totalTaskProcessTxt)(
        "taskRedPointObj", &MissionPopup::taskRedPointObj)(
        "achieveRedPointObj", &MissionPopup::achieveRedPointObj)(
        "rewardIngredientImg", &MissionPopup::rewardIngredientImg);
}

void MissionPopup::Awake() {
    // Without this guard a second Awake would double the listeners, and each press or tab change
    // would be handled twice.
    if (bound_) return;
    bound_ = true;
    BindButton("Window/CloseBtn", "OnClose", [this] { OnClose(); });
    BindButton("Window/TaskRewardPanel/ClaimBtn", "OnGetTaskCompleteAchieveReward",
               [this] { OnGetTaskCompleteAchieveReward(); });
    if (engine::Toggle* t = taskToggleBtn.Get())
        t->onValueChanged.AddListener([this](bool on) { OnTaskToggleValueChange(on); });
    if (engine::Toggle* t = achieveToggleBtn.Get())
        t->onValueChanged.AddListener([this](bool on) { OnAchieveToggleValueChange(on); });
}

// The ingredient is stored by its enum name; a name that matches no ingredient falls back to
// Cereal. Panel picture and payout both read it here, so they agree.
IngredientType MissionPopup::RewardIngredient() {
    const std::string name = Self::PlayerPrefsSelfSelf::GetString("DailyTaskRewardIngredient", "");
    return XGlobal::ConvertEnumType<IngredientType>(name).value_or(IngredientType::Cereal);
}

GoodsId MissionPopup::CoverIngredientToGoodId(IngredientType type) {
    return GlobalData::CoverIngredientToGoodId(type);
}

void MissionPopup::Show() {
    UIBaseScreen::Show();
    lastClaimedRewardAchieveIdx = -1;
    achieveAutoScrolling = false;
    if (SpirraScrollRect* l = achieveSpirraScrollRect.Get()) l->SetInertia(true);
    // Has to come before the tabs and red points are filled, since those read the counts and the
    // first unclaimed index from XGlobal.
    if (XGlobal* x = XGlobal::instance()) x->CheckMissionProgress();
    if (SpirraScrollRect* l = taskSpirraScrollRect.Get()) l->gameObject().SetActive(false);
    if (SpirraScrollRect* l = achieveSpirraScrollRect.Get()) l->gameObject().SetActive(false);
    // Always opens on the task tab.
    if (engine::Toggle* t = achieveToggleBtn.Get()) t->SetIsOnWithoutNotify(false);
    if (engine::Toggle* t = taskToggleBtn.Get()) t->SetIsOnWithoutNotify(true);
    // The toggles were set without notifying, so no listener has run; this call is what fills the
    // task list.
    OnTaskToggleValueChange(true);
    if (engine::Image* img = rewardIngredientImg.Get()) {
        // The ingredient's own picture; one the resources lack shows the basket, the game's
        // sign for ingredients, rather than a bare count.
        ShowIcon(&img->transform(), rewardicons::Ingredient(RewardIngredient()));
    }
    UpdateRedPoint();
}

void MissionPopup::Hide() {
    // Both routines are stopped before the popup is hidden. That also cancels a pending inertia
    // restore, so inertia is switched back on directly below; otherwise the list could reopen with
    // it off.
    StopRoutine(autoScroll_);
    StopRoutine(inertiaRestore_);
    autoScroll_ = {};
    inertiaRestore_ = {};
    UIBaseScreen::Hide();
    achieveAutoScrolling = false;
    if (SpirraScrollRect* l = achieveSpirraScrollRect.Get()) l->SetInertia(true);
    lastClaimedRewardAchieveIdx = -1;
}

void MissionPopup::OnTaskToggleValueChange(bool on) {
    if (SpirraScrollRect* l = taskSpirraScrollRect.Get()) l->gameObject().SetActive(on);
    if (!on) return;
    lastClaimedRewardAchieveIdx = -1;
    achieveAutoScrolling = false;
    int lastIdx = 0;
    const MissionData* all = AllTasksEntry(lastIdx);
    // Without data the method stops before changing the content type, the list or the reward
    // panel.
    if (all == nullptr || TaskIdxes().empty()) return;
    // Must be set before the refill: rows ask the popup for this type while they are being filled
    // and would otherwise resolve against the other table.
    curContentType = MissionContentType::Task;
    if (SpirraScrollRect* l = taskSpirraScrollRect.Get()) {
        GlobalData* data = GlobalData::Instance();
        l->totalCount = data != nullptr ? data->oneDayTaskNum : 0;
        l->RefillCells(0);
    }
    const bool taken = LocalDB::IsMissionRewardGetted(all->type, MissionContentType::Achieve, lastIdx);
    if (engine::GameObject* p = taskRewardPanel.Get()) p->SetActive(!taken);
    if (taken) return;
    // A goal of at least 1 keeps the division below valid. With a goal of 5 and a progress of 7,
    // shown is 5, the bar is full, the text reads "5/5" and the claim button appears.
    const int goal = std::max(1, all->completeCount);
    const int shown =
        std::min(LocalDB::GetMissionProgress(all->type, MissionContentType::Achieve, lastIdx), goal);
    if (engine::Slider* s = totalTaskProcessSlider.Get())
        s->SetValueWithoutNotify(static_cast<float>(shown) / static_cast<float>(goal));
    if (engine::Text* t = totalTaskProcessTxt.Get()) t->text = Fraction(shown, goal);
    if (engine::GameObject* p = taskRewardPanel.Get())
        if (engine::Transform* claim = p->transform().Find("ClaimBtn"))
            claim->gameObject().SetActive(shown >= goal);
}

void MissionPopup::OnAchieveToggleValueChange(bool on) {
    if (SpirraScrollRect* l = achieveSpirraScrollRect.Get()) l->gameObject().SetActive(on);
    if (!on) return;
    lastClaimedRewardAchieveIdx = -1;
    const auto& achievements = Table(MissionContentType::Achieve);
    if (achievements.empty()) return;
    // Set before the refill for the same reason as on the task tab.
    curContentType = MissionContentType::Achieve;
    // The last entry is the all-tasks reward of the task tab, never an achievement row.
    if (SpirraScrollRect* l = achieveSpirraScrollRect.Get()) {
        // A table of 20 entries gives 19 rows.
        l->totalCount = static_cast<int>(achievements.size()) - 1;
        l->RefillCells(0);
    }
    if (engine::GameObject* p = taskRewardPanel.Get()) p->SetActive(false);
    ScrollToAchieveRewardItem();
}

void MissionPopup::ScrollToAchieveRewardItem() {
    // Stopping the old routine first keeps two scrolls from running at once, since each tab
    // opening and each red point update comes through here.
    StopRoutine(autoScroll_);
    autoScroll_ = {};
    SpirraScrollRect* list = achieveSpirraScrollRect.Get();
    // No claim since the tab opened: from the list's top (after a claim the list stays put).
    if (list != nullptr && lastClaimedRewardAchieveIdx < 0) list->AutoScroll({0, 0});
    const engine::Toggle* tab = achieveToggleBtn.Get();
    // The scroll needs an active popup with the achievement tab in front. It does not start when
    // the first unclaimed achievement is among the first five rows (index 0 to 4).
    if (list == nullptr || !gameObject().activeInHierarchy() ||
        curContentType != MissionContentType::Achieve || tab == nullptr || !tab->isOn() ||
        XGlobal::firstAchieveRewardNoGettedIdx < 5)
        return;
    autoScroll_ = StartRoutine(AutoScroll());
}

// Scrolls down step by step until a row reports that the target has arrived, the time limit runs
// out or the list is gone. After a claim of row 5 with row 9 as the first unclaimed one it
// scrolls; after a claim of row 8 with row 6 unclaimed it ends at once. Without a claim the last
// index is -1, so that test does not apply.
engine::Routine MissionPopup::AutoScroll() {
    co_await engine::WaitForSeconds(0.1);
    // The claim just made was at or past the first unclaimed one: it is in view already.
    if (lastClaimedRewardAchieveIdx >= 0 &&
        lastClaimedRewardAchieveIdx >= XGlobal::firstAchieveRewardNoGettedIdx)
        co_return;
    for (float t = 0; t < kAchieveAutoScrollSeconds; t += engine::Time::deltaTime()) {
        // Fetched again on each frame, because the list may have been destroyed while the routine
        // was waiting.
        SpirraScrollRect* list = achieveSpirraScrollRect.Get();
        if (list == nullptr) break;
        if (list->verticalNormalizedPosition() >= 1) {
            // The end of the list: nothing more to bring into view.
            if (achieveAutoScrolling) {
                // Clearing the flag here lets rows accept claims again at once, although the loop
                // keeps running until its time is up.
                achieveAutoScrolling = false;
                RestoreInertiaSoon();
            }
        } else {
            // The flag goes up before the scroll step, because rows filled by that step read it to
            // decide whether to stop the scroll.
            achieveAutoScrolling = true;
            list->SetInertia(false);
            list->OnScroll({0, -100});
        }
        co_await engine::NextFrame();
    }
    // The routine drops its own handle, so a later stop does not act on a finished routine.
    autoScroll_ = {};
    achieveAutoScrolling = false;
    RestoreInertiaSoon();
}

// Called by a row that was filled far enough past the target. A stopped routine does not reach its
// own closing lines, so the flag and the inertia have to be put back here.
void MissionPopup::ReachAchieveTargetStopScroll() {
    StopRoutine(autoScroll_);
    autoScroll_ = {};
    achieveAutoScrolling = false;
    RestoreInertiaSoon();
}

// Turns inertia back on after 0.1 seconds; a new request replaces a pending one, so the delay
// counts from the latest. On an inactive popup no routine is started and inertia returns
// immediately.
void MissionPopup::RestoreInertiaSoon() {
    StopRoutine(inertiaRestore_);
    inertiaRestore_ = {};
    if (!gameObject().activeInHierarchy()) {
        if (SpirraScrollRect* l = achieveSpirraScrollRect.Get()) l->SetInertia(true);
        return;
    }
    // The delayed call holds a reference it can test rather than the bare pointer, since the popup
    // may be gone when it runs.
    engine::Ref<MissionPopup> self(this);
    inertiaRestore_ = StartRoutine(DelayInvoke::start(
        [self] {
            if (MissionPopup* p = self.Get())
                if (SpirraScrollRect* l = p->achieveSpirraScrollRect.Get()) l->SetInertia(true);
        },
        0.1f));
}

// Pays the reward for the whole set of daily tasks. The last achievement entry must really be of
// type ReachTaskSet, have reached its count and be unclaimed; otherwise nothing happens, whatever
// the button showed.
void MissionPopup::OnGetTaskCompleteAchieveReward() {
    if (curContentType != MissionContentType::Task) return;
    int lastIdx = 0;
    const MissionData* all = AllTasksEntry(lastIdx);
    if (all == nullptr || all->type != MissionType::ReachTaskSet) return;
    if (LocalDB::GetMissionProgress(all->type, MissionContentType::Achieve, lastIdx) <
            all->completeCount ||
        LocalDB::IsMissionRewardGetted(all->type, MissionContentType::Achieve, lastIdx))
        return;
    if (engine::GameObject* p = taskRewardPanel.Get()) p->SetActive(false);
    const std::vector<GoodsData> reward = {
        {GoodsType::Ingredient, CoverIngredientToGoodId(RewardIngredient()), kAllTasksRewardCount}};
    // Credited and saved before the entry is marked claimed; the display only shows it.
    XGlobal::ClaimGoodsReward(reward, GoodsRewardPos::Task, false);
    LocalDB::UpdateMissionRewardGetted(all->type, MissionContentType::Achieve, lastIdx, true);
    LocalDB::Save();
    // Follows the claimed mark, so that the check already sees this entry as taken when the red
    // points are updated next.
    if (XGlobal* x = XGlobal::instance()) x->CheckMissionProgress();
    UpdateRedPoint();
    if (TipManager::instance() != nullptr)
        TipManager::ShowTip(TipManager::TipMode::ClaimReward, reward, GoodsRewardPos::Task, false, {},
                            false, true);
}

void MissionPopup::OnClose() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
}

// Also restarts the automatic scroll, which is how a claim in the achievement tab leads on to the
// next unclaimed row.
void MissionPopup::UpdateRedPoint() {
    if (engine::GameObject* g = taskRedPointObj.Get())
        g->SetActive(XGlobal::taskRewardNoGettedCount > 0);
    if (engine::GameObject* g = achieveRedPointObj.Get())
        g->SetActive(XGlobal::achieveRewardNoGettedCount > 0);
    ScrollToAchieveRewardItem();
}

// ---------------------------------------------------------------- MissionItem

const MissionData* MissionItem::Resolve(MissionContentType kind, int itemIdx, int& realIdx) {
    // Row indexes wrap around, negative ones too. With 20 achievements n is 19, so index 19 gives
    // entry 0 and -1 gives entry 18. For tasks the wrapped place picks from the day's list: with
    // {4, 9, 2}, index 4 falls on place 1 and gives entry 9. A null result may still have changed
    // realIdx.
    const auto& table = Table(kind);
    if (kind == MissionContentType::Achieve) {
        const int n = static_cast<int>(table.size()) - 1;
        if (n < 1) return nullptr;
        realIdx = ((itemIdx % n) + n) % n;
    } else {
        const auto& idxes = TaskIdxes();
        if (idxes.empty()) return nullptr;
        const int n = static_cast<int>(idxes.size());
        realIdx = idxes[static_cast<size_t>(((itemIdx % n) + n) % n)];
    }
    // An index from the day's list may not fit the table, so it is tested before use.
    if (realIdx < 0 || realIdx >= static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<size_t>(realIdx)];
}

// An empty result tells the caller to use the language key. The hidden test comes first, so an
// unfinished hidden mission shows question marks even if it has a key.
std::string MissionItem::DescriptionOf(const MissionData& m, int progress) {
    if (m.hidden && progress < m.completeCount) return "??????";
    if (!m.LanguageKey.empty()) return {};  // the key's text, in the current language
    std::string text = m.description;
    const std::string goal = std::to_string(m.completeCount);
    // The five characters of "{num}" are replaced wherever they occur; digits cannot form the mark
    // again, so the loop ends.
    for (size_t at = text.find("{num}"); at != std::string::npos; at = text.find("{num}", at))
        text.replace(at, 5, goal);
    return text;
}

// Rows hold no pointer to their popup and look it up through their parents each time; a row
// outside a popup gets null.
MissionPopup* MissionItem::Popup() const {
    for (engine::Transform* t = transform().parent(); t != nullptr; t = t->parent())
        if (auto* p = t->gameObject().GetComponent<MissionPopup>()) return p;
    return nullptr;
}

void MissionItem::Awake() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = Child<engine::Button>(transform(), "ClaimBtn"))
        b->onClick.AddListener([this] { OnClaimReward(); });
}

// Runs each time the list reuses the row for another place. During the automatic scroll it also
// reports arrival: with achievement 10 the first unclaimed, filling row 14 stops the scroll,
// because the target four rows earlier has then been passed.
void MissionItem::ScrollCellIndex(int index) {
    itemIdx = index;
    // Named by its place, so the row can be found by path (the pool names it by its template).
    gameObject().SetName("Mission" + std::to_string(index));
    UpdateState();
    DelayShowAnim();
    // The automatic scroll has brought the first unclaimed achievement into view.
    if (MissionPopup* popup = Popup(); popup != nullptr && popup->achieveAutoScrolling &&
                                       index >= XGlobal::firstAchieveRewardNoGettedIdx + 4)
        popup->ReachAchieveTargetStopScroll();
}

// Starts the row's entrance animations one after another by sibling position: the first row starts
// at once, the fourth after three times itemAnimDelayTime. A row without tweens is left alone.
void MissionItem::DelayShowAnim() {
    std::vector<engine::UITweener*> tweens;
    gameObject().GetComponents(tweens);
    if (tweens.empty()) return;
    // A reused row may still be waiting from its last place; that start must not fire on top of
    // the new one.
    StopRoutine(entrance_);
    entrance_ = {};
    for (engine::UITweener* tween : tweens) {
        tween->ResetToBeginning();  // shown at its start while it waits
        tween->SetEnabled(false);
    }
    const float delay = static_cast<float>(transform().GetSiblingIndex()) * itemAnimDelayTime;
    // An inactive row cannot wait in a routine, so its tweens are enabled immediately.
    if (delay <= 0 || !gameObject().activeInHierarchy()) {
        DelayInvokeAction();
        return;
    }
    engine::Ref<MissionItem> self(this);
    entrance_ = StartRoutine(DelayInvoke::start(
        [self] {
            if (MissionItem* row = self.Get()) {
                row->entrance_ = {};
                row->DelayInvokeAction();
            }
        },
        delay));
}

// Collects the tweens again instead of keeping pointers across the delay, during which components
// may have gone.
void MissionItem::DelayInvokeAction() {
    std::vector<engine::UITweener*> tweens;
    gameObject().GetComponents(tweens);
    for (engine::UITweener* tween : tweens) tween->SetEnabled(true);
}

// Redraws the row in one of three looks. In progress shows the bar and the reward, claimable swaps
// the bar for the button, and claimed shows the bar and the mark without the reward. A row that
// resolves to no entry keeps what it had.
void MissionItem::UpdateState() {
    MissionPopup* popup = Popup();
    const MissionContentType kind = popup != nullptr ? popup->GetCurContentType() : MissionContentType::None;
    const MissionData* m = Resolve(kind, itemIdx, realIdx);
    if (m == nullptr) return;
    const int goal = std::max(1, m->completeCount);
    const int progress = LocalDB::GetMissionProgress(m->type, kind, realIdx);
    const int shown = std::min(progress, goal);
    const bool taken = LocalDB::IsMissionRewardGetted(m->type, kind, realIdx);
    const bool claimable = !taken && shown >= goal;
    engine::Transform& root = transform();
    // Switched on first because a reused row may have hidden it; a claimable row hides it again
    // further down.
    SetActive(root.Find("Progress"), true);
    ShowIcon(root.Find("Icon"), m->missionIcon);
    if (auto* s = Child<engine::Slider>(root, "Progress"))
        s->SetValueWithoutNotify(static_cast<float>(shown) / static_cast<float>(goal));
    if (auto* t = Child<engine::Text>(root, "Progress/ProgressTxt")) t->text = Fraction(shown, goal);
    SetActive(root.Find("ClaimBtn"), claimable);
    SetActive(root.Find("Claimed"), taken);
    if (engine::Transform* d = root.Find("Description")) {
        const std::string text = DescriptionOf(*m, shown);
        auto* local = d->gameObject().GetComponent<LanguageLocal>();
        // Question marks are not empty, so a hidden mission does not count as keyed. Its language
        // key is then cleared, which keeps a language change from revealing the text.
        const bool byKey = text.empty() && !m->LanguageKey.empty();
        if (local != nullptr) {
            local->languageKey = byKey ? m->LanguageKey : "";  // followed on a language change
            if (byKey) local->ReplaceTextLanguage(LocalDB::GetLocalLanguage(), m->LanguageKey, "", "");
        }
        if (!byKey)
            if (auto* t = d->gameObject().GetComponent<engine::Text>()) t->text = text;
    }
    engine::Transform* reward = root.Find("Reward");
    if (taken) {
        SetActive(reward, false);
        return;
    }
    SetActive(root.Find("Progress"), !claimable);
    const bool money = m->rewardType == GoodsType::Money &&
                       (m->rewardId == GoodsId::Coin || m->rewardId == GoodsId::Gem);
    // Other reward types, such as an ingredient, have no panel here, though a claim still credits
    // them.
    const bool panel = money || m->rewardType == GoodsType::CardBag;
    SetActive(reward, panel);
    if (!panel || reward == nullptr) return;
    ShowIcon(reward->Find("Icon"), RewardSprite(*m));
    if (auto* t = Child<engine::Text>(*reward, "Num"))
        t->text = std::string("x").append(std::to_string(m->rewardCount));
}

// Only displays a reward and credits nothing. A card bag opens its own tip, coins and gems fly to
// their counter, and other goods return false.
bool MissionPopup::ShowGettedReward(GoodsType type, GoodsId id, int count, engine::Vector3 start) {
    if (type == GoodsType::CardBag) {
        // The goods id is matched to a bag type by enum name, so a bag needs the same name in both
        // enums to be shown.
        const std::optional<CardBagType> bag =
            XGlobal::ConvertEnumType<CardBagType>(engine::EnumName(id));
        if (!bag) {
            GlobalInit::LogError("Exception Catched. Parse CardBagType Error. BagType: " +
                                 std::string(engine::EnumName(id)));
            return false;
        }
        TipManager::ShowTip(TipManager::TipMode::BounsCardBagTip, *bag, count);
        return true;
    }
    if (type != GoodsType::Money || (id != GoodsId::Coin && id != GoodsId::Gem)) return false;
    return FlyReward(id == GoodsId::Gem ? fly_type::Gem : fly_type::Coin, start);
}

bool MissionPopup::FlyReward(fly_type flyType, engine::Vector3 start) {
    if (!RewardServices::flyGoods || (flyType != fly_type::Coin && flyType != fly_type::Gem))
        return false;
    const bool gem = flyType == fly_type::Gem;
    const engine::Text* counter = gem ? GemAmout.Get() : coinAmount.Get();
    engine::Vector3 target;
    // The flight aims at the popup's own counter if it has one, then at the place the reward
    // service names, and otherwise at a default position. The counters are refreshed from the
    // callback, provided the popup still exists.
    if (counter != nullptr)
        target = counter->transform().position();
    else if (RewardServices::goodsTarget)
        target = RewardServices::goodsTarget(GoodsType::Money, gem ? GoodsId::Gem : GoodsId::Coin);
    engine::Ref<MissionPopup> self(this);
    return RewardServices::flyGoods(engine::EnumName(flyType), start, target, [self] {
        if (MissionPopup* p = self.Get()) p->FreshCoin();
    });
}

void MissionItem::OnClaimReward() {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    MissionPopup* popup = Popup();
    // During the automatic scroll rows are being reused, so the mission under the press could
    // change; claims wait until it ends.
    if (popup == nullptr || popup->achieveAutoScrolling) return;
    const MissionContentType kind = popup->GetCurContentType();
    const GoodsRewardPos pos =
        kind == MissionContentType::Task ? GoodsRewardPos::Task : GoodsRewardPos::Achieve;
    // Resolved afresh rather than trusting the index of the last redraw, then checked again for
    // progress and an earlier claim, so a second press pays nothing.
    const MissionData* m = Resolve(kind, itemIdx, realIdx);
    if (m == nullptr) return;
    if (LocalDB::IsMissionRewardGetted(m->type, kind, realIdx) ||
        LocalDB::GetMissionProgress(m->type, kind, realIdx) < m->completeCount)
        return;
    engine::Vector3 start = transform().position();
    if (engine::Transform* panel = transform().Find("Reward")) start = panel->position();
    // Called before UpdateState hides the reward panel the flight starts from. The result is
    // ignored, because the credit below does not depend on a display.
    popup->ShowGettedReward(m->rewardType, m->rewardId, m->rewardCount, start);
    const std::vector<GoodsData> reward = {{m->rewardType, m->rewardId, m->rewardCount}};
    if (m->rewardType == GoodsType::Money && m->rewardId == GoodsId::Gem)
        OzmiCloud::Instance().Statistics("", "", "GemGet_achievement", 0, m->rewardCount);
    // Credited and saved first; only then is the mission marked claimed.
    XGlobal::ClaimGoodsReward(reward, pos, false);
    LocalDB::UpdateMissionRewardGetted(m->type, kind, realIdx, true);
    LocalDB::Save();
    if (XGlobal* x = XGlobal::instance()) {
        x->MissionRewardClaimed(kind, realIdx);
        x->CheckMissionProgress();
    }
    UpdateState();
    // Must be set before the red points are updated: that call restarts the scroll, and with the
    // index still at -1 the list would jump to its top.
    if (kind == MissionContentType::Achieve) popup->lastClaimedRewardAchieveIdx = itemIdx;
    popup->UpdateRedPoint();
}

// ---------------------------------------------------------------- showTaskItem

void showTaskItem::Reflect(engine::FieldList<showTaskItem>& f) {
    f("progressSlider", &showTaskItem::progressSlider)("progressTxt", &showTaskItem::progressTxt)(
        "descriptionTxt", &showTaskItem::descriptionTxt)("Iconimage", &showTaskItem::Iconimage)(
        "coinRewardPanel", &showTaskItem::coinRewardPanel);
}

// Looks up a stored mission by its direct table index, without the wrapping that rows use. With 20
// achievements, indexes 0 to 18 are accepted. The stored type must match the entry's, and realIdx
// is written only on success.
const MissionData* showTaskItem::ResolveFeatured(const MissionallInfo& m, int& realIdx) {
    const auto& table = Table(m.dlgType);
    // The achievements' last entry stands for all of the day's tasks: never featured.
    const int n = static_cast<int>(table.size()) -
                  (m.dlgType == MissionContentType::Achieve ? 1 : 0);
    if (m.dlgType != MissionContentType::Task && m.dlgType != MissionContentType::Achieve)
        return nullptr;
    if (m.idx < 0 || m.idx >= n) return nullptr;
    const MissionData& d = table[static_cast<size_t>(m.idx)];
    if (d.type != m.mType) return nullptr;  // a reference of another table's shape
    realIdx = m.idx;
    return &d;
}

// Draws the featured mission with the same capped progress and text choice as a popup row, but
// with no claim button or claimed mark.
void showTaskItem::InitShow() {
    const MissionallInfo m = LocalDB::GetCurMissionData();
    int idx = 0;
    const MissionData* d = ResolveFeatured(m, idx);
    if (d == nullptr) return;  // nothing to feature: the row stays as it is
    realIdx = idx;
    const int goal = std::max(1, d->completeCount);
    const int shown = std::min(LocalDB::GetMissionProgress(d->type, m.dlgType, realIdx), goal);
    if (engine::Slider* sl = progressSlider.Get()) {
        sl->gameObject().SetActive(true);
        sl->SetValueWithoutNotify(static_cast<float>(shown) / static_cast<float>(goal));
    }
    if (engine::Text* t = progressTxt.Get()) t->text = Fraction(shown, goal);
    if (engine::Image* icon = Iconimage.Get()) ShowIcon(&icon->transform(), d->missionIcon);
    if (engine::Text* t = descriptionTxt.Get()) {
        const std::string text = MissionItem::DescriptionOf(*d, shown);
        auto* local = t->gameObject().GetComponent<LanguageLocal>();
        // The key is used only when DescriptionOf returned nothing; otherwise it is cleared so a
        // language change leaves the plain text in place.
        const bool byKey = text.empty() && !d->LanguageKey.empty();
        if (local != nullptr) {
            local->languageKey = byKey ? d->LanguageKey : "";
            if (byKey) local->ReplaceTextLanguage(LocalDB::GetLocalLanguage(), d->LanguageKey, "", "");
        }
        if (!byKey) t->text = text;
    }
    engine::GameObject* reward = coinRewardPanel.Get();
    if (reward == nullptr) return;
    const bool money = d->rewardType == GoodsType::Money &&
                       (d->rewardId == GoodsId::Coin || d->rewardId == GoodsId::Gem);
    // The panel is shown for coins, gems and card bags, the rewards RewardSprite can name a
    // picture for.
    const bool panel = money || d->rewardType == GoodsType::CardBag;
    reward->SetActive(panel);
    if (!panel) return;
    ShowIcon(reward->transform().Find("Icon"), RewardSprite(*d));
    if (auto* t = Child<engine::Text>(reward->transform(), "Num"))
        t->text = std::string("x").append(std::to_string(d->rewardCount));
}
