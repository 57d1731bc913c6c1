/*
 * Draws the three-task popup from the data TasksManager holds. Show leads to RefreshContents,
 * which takes a fresh copy of the tasks, compares it with the last drawing and stops there if
 * nothing changed. Otherwise it redraws the check boxes, the three lines and the overall bar, and
 * stores what it drew for the next comparison. Drawing a line can cancel that stored state, so the
 * order of steps in RefreshContents matters.
 */
#include "screens/meta/TaskPopup.h"

#include "core/LanguageManager.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/TasksManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/UITypeName.h"

namespace {

// A localisation key's text when the table has the key, else the text itself.
std::string Localized(const std::string& text) {
    if (text.empty()) return text;
    LanguageManager* lm = LanguageManager::Instance();
    if (lm == nullptr || lm->languageLocalDict.find(text) == lm->languageLocalDict.end())
        return text;
    return lm->GetLanguageStringByCountry("", text);
}

// Aim and texts are not compared here; a change in them is noticed only through the set number
// that RefreshContents checks first.
bool Same(const TaskInfo& a, const TaskInfo& b) {
    return a.progress == b.progress && a.complete == b.complete;
}

}  // namespace

void TaskPopup::Reflect(engine::FieldList<TaskPopup>& f) {
    f("CheckBox1", &TaskPopup::CheckBox1)("CheckBox2", &TaskPopup::CheckBox2)(
        "CheckBox3", &TaskPopup::CheckBox3)("progressSlider", &TaskPopup::progressSlider)(
        "progressLabel", &TaskPopup::progressLabel)("s1", &TaskPopup::s1)("s2", &TaskPopup::s2)(
        "s3", &TaskPopup::s3)("Label1", &TaskPopup::Label1)("Label2", &TaskPopup::Label2)(
        "Label3", &TaskPopup::Label3)("Number1", &TaskPopup::Number1)(
        "Number2", &TaskPopup::Number2)("Number3", &TaskPopup::Number3);
}

void TaskPopup::Awake() {
    // A second Awake would bind the close button again.
    if (bound_) return;
    bound_ = true;
    BindButton("Window/CloseBtn", "OnClose", [this] { OnClose(); });
}

void TaskPopup::Show() {
    UIBaseScreen::Show();
    RefreshContents();
}

void TaskPopup::OnClose() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
}

// With start text "Collect", aim 500 and end text "coins" the label is "Collect 500 coins". Both
// blanks stay even when one of the texts is empty.
std::string TaskPopup::TaskLabel(const TaskInfo& info) {
    return Localized(info.templ.NewStart_des) + " " + std::to_string(info.task.aim) + " " +
           Localized(info.templ.NewEnd_des);
}

void TaskPopup::RefreshContents() {
    TasksManager& tasks = TasksManager::Instance();
    _currentTasks = tasks.GetTaskInfo();
    const int set = tasks.currentTaskSet();
    // The cache has three places, so a set of any other size never matches and is drawn on each
    // refresh.
    if (hasCached && set == _cachedTaskSet && _currentTasks.size() == _cachedTaskInfo.size()) {
        bool same = true;
        for (size_t i = 0; i < _cachedTaskInfo.size(); ++i)
            same = same && Same(_currentTasks[i], _cachedTaskInfo[i]);
        if (same) return;
    }
    ++drawsForTests;
    ChangeTaskCheckboxes();
    // Must come before the three lines are drawn: LabelAndNumberUpdate may set it back to false to
    // force the next drawing.
    hasCached = true;
    LabelAndNumberUpdate(0, Label1.Get(), Number1.Get(), s1.Get());
    LabelAndNumberUpdate(1, Label2.Get(), Number2.Get(), s2.Get());
    LabelAndNumberUpdate(2, Label3.Get(), Number3.Get(), s3.Get());
    // A set of fewer than three tasks (bad data) caches empty entries in the missing places.
    int complete = 0;
    for (size_t i = 0; i < _cachedTaskInfo.size(); ++i) {
        _cachedTaskInfo[i] = i < _currentTasks.size() ? _currentTasks[i] : TaskInfo{};
        if (i < _currentTasks.size() && _currentTasks[i].complete) ++complete;
    }
    _cachedTaskSet = set;
    // Two completed tasks give a bar of about 0.67 and the label "2/3".
    if (engine::Slider* s = progressSlider.Get()) s->SetValueWithoutNotify(complete / 3.0f);
    if (engine::Text* t = progressLabel.Get()) t->text = std::to_string(complete) + "/3";
}

void TaskPopup::ChangeTaskCheckboxes() {
    engine::GameObject* boxes[] = {CheckBox1.Get(), CheckBox2.Get(), CheckBox3.Get()};
    for (size_t i = 0; i < 3; ++i)
        if (boxes[i] != nullptr)
            boxes[i]->SetActive(i < _currentTasks.size() && _currentTasks[i].complete);
}

// With 0 frames it updates at once. The boxes follow _currentTasks as it is after the wait, not as
// it was at the call.
engine::Routine TaskPopup::_changeTaskCheckboxes(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    ChangeTaskCheckboxes();
}

void TaskPopup::LabelAndNumberUpdate(int n, engine::Text* label, engine::Text* number,
                                     engine::Slider* slider) {
    if (n < 0 || static_cast<size_t>(n) >= _currentTasks.size()) {
        // No such task (a set of fewer than three): the line stays empty.
        if (label != nullptr) label->text.clear();
        if (number != nullptr) number->text.clear();
        if (slider != nullptr) slider->SetValueWithoutNotify(0);
        return;
    }
    const TaskInfo& info = _currentTasks[static_cast<size_t>(n)];
    if (label != nullptr) label->text = TaskLabel(info);
    // A completed task shows its progress as the number and a full bar, whatever its aim; an open
    // one shows its place, 1 to 3, and the share reached.
    if (info.complete) {
        if (number != nullptr) number->text = std::to_string(info.progress);
        if (slider != nullptr) slider->SetValueWithoutNotify(1);
        return;
    }
    if (number != nullptr) number->text = std::to_string(n + 1);
    if (slider != nullptr) {
        // An aim of 0 or less would divide by zero: such a task shows an empty bar.
        slider->SetValueWithoutNotify(info.task.aim > 0 ? static_cast<float>(info.progress) /
                                                              static_cast<float>(info.task.aim)
                                                        : 0.0f);
        if (engine::Transform* t = slider->transform().Find("NumTxt"))
            if (auto* txt = t->gameObject().GetComponent<engine::Text>())
                txt->text = std::to_string(info.progress) + "/" + std::to_string(info.task.aim);
    }
    // Drawn over the pause popup, such a task drops the cache, so the next refresh draws again
    // even with equal values.
    if (info.task.type == TaskType::TimeDeath) {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        if (c != nullptr && c->GetTopScreenName() == engine::EnumName(UITypeName::PausePopup))
            hasCached = false;
    }
}

int TaskPopup::oneOfEach() const {
    Game* game = Game::AwakeInstance();
    if (game == nullptr || !game->IsInGame.Value()) return 4;
    const GameStats& s = GameStats::Instance();
    // Each comparison counts as 0 or 1: with two magnets and one pair of super shoes picked up and
    // nothing else, the sum is 2.
    return (s.doubleMultiplierPickups() == 0) + (s.coinMagnetsPickups() == 0) +
           (s.superShoesPickups() == 0) + (s.flypackPickups() == 0);
}
