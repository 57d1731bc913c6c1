// The task-set popup: the three tasks of the current task set (TasksManager), each with its
// label, its number field and its bar, a check box per completed task, and the set's progress
// ("k/3"). It redraws only when the set or a task's progress or completion changed since the
// last drawing, so reopening it unchanged costs nothing.
//
// The popup name "TaskPopup" names one template; by default it carries the missions popup
// (MissionPopup). With the setting `taskSetPopup` the name loads the template "TaskSetPopup",
// which carries this class.
//
// A task's label is its template's start text, the aim and its end text; each text is a
// localisation key when the language table has it, else shown as written.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "run/TasksData.h"
#include "ui/framework/UIBaseScreen.h"

class TaskPopup : public UIBaseScreen {
public:
    void Awake() override;
    void Show() override;
    void OnClose();
    void RefreshContents();
    // One task line: task `n` (0 to 2) into its label, number text and bar.
    void LabelAndNumberUpdate(int n, engine::Text* label, engine::Text* number,
                              engine::Slider* slider);
    // Outside a run 4; during one, how many of the double-multiplier, magnet, super-shoes and
    // jet-pack pickups of the run are still zero.
    int oneOfEach() const;
    // The three check boxes from the current tasks' completion (a view that ticks them a few
    // frames after opening calls this when its wait is over).
    void ChangeTaskCheckboxes();
    // The same after `frames` frames (a step routine on the popup).
    engine::Routine _changeTaskCheckboxes(int frames);

    // The text a task line's label shows: start, aim and end joined by blanks.
    static std::string TaskLabel(const TaskInfo& info);

    // Each drawing (not the skipped refreshes), for tests and the headless report.
    static inline int drawsForTests = 0;

    static void Reflect(engine::FieldList<TaskPopup>& f);

    // ---- template ----
    engine::Ref<engine::GameObject> CheckBox1, CheckBox2, CheckBox3;
    engine::Ref<engine::Slider> progressSlider;
    engine::Ref<engine::Text> progressLabel;
    engine::Ref<engine::Slider> s1, s2, s3;
    engine::Ref<engine::Text> Label1, Label2, Label3;
    engine::Ref<engine::Text> Number1, Number2, Number3;

    // ---- the last drawing ----
    std::array<TaskInfo, 3> _cachedTaskInfo{};
    int _cachedTaskSet = -1;
    std::vector<TaskInfo> _currentTasks;
    bool hasCached = false;

private:
    bool bound_ = false;
};
