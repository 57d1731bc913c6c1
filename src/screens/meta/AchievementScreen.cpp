/*
 * Fills one cell per entry of the screen's cell list from three sources: the goal and progress
 * from TasksManager, the reward from its achievement info and the claimed flag from PlayerInfo.
 * Showing the screen runs RefreshOrder, which gives each cell its position as index and then
 * redraws it, so the order of the list decides which achievement a cell stands for. A press on the
 * claim button goes through AchievementProgress::Claim, and the cell redraws itself only if that
 * succeeds.
 */
#include "screens/meta/AchievementScreen.h"

#include <string>

#include "core/LanguageManager.h"
#include "definitions/EconomyServices.h"
#include "engine/GameObject.h"
#include "profile/PlayerInfo.h"
#include "rewards/TipManager.h"
#include "run/TasksManager.h"
#include "run/achievements/AchievementProgress.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Offset from a cell's index to its task number: cell 0 reads task 3 and cell 4 reads task 7.
constexpr int kFirstAchievementTask = 3;

void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.Get()) o->SetActive(on);
}

}  // namespace

// ---------------------------------------------------------------- AchievementCell

void AchievementCell::Reflect(engine::FieldList<AchievementCell>& f) {
    f("CoinIcon", &AchievementCell::CoinIcon)("GemIcon", &AchievementCell::GemIcon)(
        "PackIcon", &AchievementCell::PackIcon)("context", &AchievementCell::context)(
        "slider", &AchievementCell::slider)("slider_progress", &AchievementCell::slider_progress)(
        "ClaimBtn", &AchievementCell::ClaimBtn)("ClaimedTip", &AchievementCell::ClaimedTip)(
        "index", &AchievementCell::index);
}

// The flag keeps a second Awake from adding the listener again, which would run the claim twice
// for one press.
void AchievementCell::Awake() {
    if (bound_) return;
    bound_ = true;
    if (engine::Button* b = ClaimBtn.Get()) b->onClick.AddListener([this] { Cliaming(); });
}

void AchievementCell::Init(int i, bool) {
    index = i;
}

std::optional<TaskInfo> AchievementCell::GetTraskInfo() const {
    return TasksManager::Instance().GetTaskInfo(index + kFirstAchievementTask);
}

// The claimed flag is tested first because a claimed achievement can still have a complete task,
// which would otherwise read as claimable. A missing task counts as in progress, so its button
// cannot be pressed.
int AchievementCell::GetState() const {
    if (PlayerInfo::Instance().GetCurrentAchievementAward(index)) return 3;
    const std::optional<TaskInfo> t = GetTraskInfo();
    return t && t->complete ? 1 : 2;
}

// The button stays visible but greyed while the goal is open (state 2), reacts in state 1, and
// gives way to the claimed mark in state 3.
void AchievementCell::SetClaim() {
    const int state = GetState();
    if (engine::Button* b = ClaimBtn.Get()) {
        b->gameObject().SetActive(state != 3);
        b->interactable = state == 1;
    }
    SetActive(ClaimedTip, state == 3);
}

std::string AchievementCell::ContextText(const Task& task) {
    // The task kind in the player's language ("achieve_task_<kind>", its goal in place of
    // "{0}"); the kind's own name and the goal where the tables have no such text.
    const std::string aim = std::to_string(task.aim);
    const std::string fallback = std::string(engine::EnumName(task.type)) + "  " + aim;
    LanguageManager* m = LanguageManager::Instance();
    const std::string key = "achieve_task_" + std::string(engine::EnumName(task.type));
    if (m == nullptr || m->languageLocalDict.find(key) == m->languageLocalDict.end())
        return fallback;
    std::string text = m->GetLanguageStringByCountry("", key);
    // A lookup that hands back nothing or the key itself counts as a missing text.
    if (text.empty() || text == key) return fallback;
    // The search resumes behind the inserted number, so replaced text is not scanned again. With a
    // goal of 500, "Run {0} m" becomes "Run 500 m".
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at)) {
        text.replace(at, 3, aim);
        at += aim.size();
    }
    return text;
}

void AchievementCell::RefreshUI() {
    const std::optional<TaskInfo> t = GetTraskInfo();
    const std::optional<AchievementInfo> a =
        TasksManager::Instance().GetAchievementInfo(index + kFirstAchievementTask);
    // A skipped row (or a table not loaded) shows no cell rather than an empty goal.
    gameObject().SetActive(t && a && Achievements::Usable(index));
    // The hidden cell keeps its old contents; the return also guards the reads of t and a below.
    if (!t || !a || !Achievements::Usable(index)) return;
    const AchievementView view = AchievementView::Of(
        t->task, t->progress, PlayerInfo::Instance().GetCurrentAchievementAward(index));
    if (engine::Text* c = context.Get()) c->text = ContextText(t->task);
    // The gem stands for the gem (keys) rewards; a coin reward shows the coin instead.
    const bool coins = a->rewardType == RewardType::coins;
    SetActive(PackIcon, false);
    SetActive(CoinIcon, coins);
    SetActive(GemIcon, !coins);
    const std::string amount = std::string("x").append(std::to_string(a->rewardAmount));
    for (engine::GameObject* icon : {CoinIcon.Get(), GemIcon.Get()})
        if (icon != nullptr)
            if (engine::Transform* label = icon->transform().Find("Text"))
                if (auto* text = label->gameObject().GetComponent<engine::Text>())
                    text->text = amount;
    if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(view.slider);
    if (engine::Text* p = slider_progress.Get()) p->text = view.progressText;
    SetClaim();
}

void AchievementCell::Cliaming() {
    const std::optional<AchievementInfo> a =
        TasksManager::Instance().GetAchievementInfo(index + kFirstAchievementTask);
    // A refused claim ends here, with no reward display and no redraw.
    if (!AchievementProgress::Claim(index)) return;
    // The claim display only shows what the claim credited above.
    if (a)
        if (const std::optional<GoodsData> goods = AchievementProgress::GoodsOf(*a))
            if (TipManager::instance() != nullptr)
                TipManager::ShowTip(TipManager::TipMode::ClaimReward,
                                    std::vector<GoodsData>{*goods}, GoodsRewardPos::Achieve, false,
                                    {}, false, true);
    RefreshUI();
}

// ---------------------------------------------------------------- AchievementScreen

void AchievementScreen::Reflect(engine::FieldList<AchievementScreen>& f) {
    ReflectBaseScreen(f);
    f("cells", &AchievementScreen::cells);
}

void AchievementScreen::Awake() {
    if (bound_) return;
    bound_ = true;
    BindButton("Window/CloseBtn", "OnClose", [this] { OnClose(); });
}

void AchievementScreen::Show() {
    UIBaseScreen::Show();
    RefreshOrder();
}

// Init must come before RefreshUI, which looks everything up by index. An empty reference is
// skipped but still uses up its position, so the cells after it keep their achievements.
void AchievementScreen::RefreshOrder() {
    for (size_t i = 0; i < cells.size(); ++i)
        if (AchievementCell* cell = cells[i].Get()) {
            cell->Init(static_cast<int>(i), false);
            cell->RefreshUI();
        }
}

void AchievementScreen::OnClose() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
}
