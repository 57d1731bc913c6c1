/*
 * Reads the task-set lists and the template table from text resources into static tables, and
 * writes the tables back in the same nested form. The texts are JSON within JSON: a set list is an
 * array of strings, each string is an array of further strings, and each of those is a task
 * object, so every level is parsed anew. Text that does not parse leads to defaults or a skipped
 * entry, not to an exception. Enum values travel as names, so renaming a member changes what the
 * files must hold.
 */
#include "run/TasksData.h"

#include <nlohmann/json.hpp>

#include "core/GlobalInit.h"
#include "engine/Files.h"
#include "engine/Resources.h"

namespace {

using nlohmann::json;

std::optional<json> ParseJson(std::string_view text) {
    // The false argument turns parse exceptions off: malformed text comes back as a discarded
    // value, which the next line maps to nullopt.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// A missing key or a value of another type leaves `out` untouched, so the default of the caller's
// field stands.
void ReadText(const json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}

void ReadBool(const json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_boolean()) out = it->get<bool>();
}

}  // namespace

Task Task::Parse(std::string_view text) {
    Task t;
    auto j = ParseJson(text);
    if (!j || !j->is_object()) {
        GlobalInit::LogError("Task.Parse: not a task object");
        return t;
    }
    if (auto it = j->find("type"); it != j->end() && it->is_string()) {
        // An unknown type name leaves the type at none; the goal is still read and the task
        // returned.
        if (auto type = engine::EnumParse<TaskType>(it->get<std::string>())) t.type = *type;
    }
    // Only a JSON integer counts: 5 is taken, while 5.0 or "5" leaves the aim at 0.
    if (auto it = j->find("goal"); it != j->end() && it->is_number_integer())
        t.aim = it->get<int>();
    return t;
}

std::string Task::ToJson(const Task& task) {
    // "type" before "goal", as the task files hold them.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["type"] = std::string(engine::EnumName(task.type));
    j["goal"] = task.aim;
    return j.dump();
}

TaskTemplate TaskTemplate::Parse(std::string_view text) {
    TaskTemplate t;
    auto j = ParseJson(text);
    if (!j || !j->is_object()) {
        GlobalInit::LogError("TaskTemplate.Parse: not a template object");
        return t;
    }
    ReadText(*j, "description", t.description);
    ReadText(*j, "descriptionSingle", t.descriptionSingle);
    ReadText(*j, "ultraShortDescription", t.ultraShortDescription);
    ReadText(*j, "ultraShortDescriptionSingle", t.ultraShortDescriptionSingle);
    if (auto it = j->find("taskTarget"); it != j->end() && it->is_string()) {
        if (auto target = engine::EnumParse<TaskTarget>(it->get<std::string>()))
            t.taskTarget = *target;
    }
    ReadBool(*j, "singleRun", t.singleRun);
    ReadBool(*j, "completeIfLess", t.completeIfLess);
    ReadBool(*j, "completeIfEqual", t.completeIfEqual);
    ReadText(*j, "NewStart_des", t.NewStart_des);
    ReadText(*j, "NewEnd_des", t.NewEnd_des);
    return t;
}

std::string TaskTemplate::ToJson(const TaskTemplate& t) {
    // nlohmann's ordered_json keeps the keys in the order written.
    nlohmann::ordered_json j;
    j["description"] = t.description;
    j["descriptionSingle"] = t.descriptionSingle;
    j["ultraShortDescription"] = t.ultraShortDescription;
    j["ultraShortDescriptionSingle"] = t.ultraShortDescriptionSingle;
    j["taskTarget"] = std::string(engine::EnumName(t.taskTarget));
    j["singleRun"] = t.singleRun;
    j["completeIfLess"] = t.completeIfLess;
    j["completeIfEqual"] = t.completeIfEqual;
    j["NewStart_des"] = t.NewStart_des;
    j["NewEnd_des"] = t.NewEnd_des;
    return j.dump();
}

std::vector<std::vector<Task>> TasksData::ParseSets(std::string_view text, std::string_view name) {
    std::vector<std::vector<Task>> sets;
    auto outer = ParseJson(text);
    if (!outer || !outer->is_array()) {
        GlobalInit::LogError("TasksData: " + std::string(name) + " is not a list of sets");
        return sets;
    }
    for (size_t i = 0; i < outer->size(); ++i) {
        const json& element = (*outer)[i];
        std::optional<json> inner;
        if (element.is_string()) inner = ParseJson(element.get<std::string>());
        // An element that is not a string leaves `inner` empty and is skipped here too. Skipping
        // moves the later sets down: if element 1 of three is bad, element 2 becomes set 1. Set
        // numbers count positions in the result, not in the file.
        if (!inner || !inner->is_array() || inner->size() < 3) {
            GlobalInit::LogError("TasksData: " + std::string(name) + " set " + std::to_string(i) +
                                 " does not hold three tasks; skipped");
            continue;
        }
        std::vector<Task> set;
        // A fourth task or any beyond it is ignored.
        for (size_t k = 0; k < 3; ++k) {
            const json& task = (*inner)[k];
            // An entry that is not a string becomes a default task (none, goal 0), so the others
            // keep their positions in the set.
            set.push_back(task.is_string() ? Task::Parse(task.get<std::string>()) : Task{});
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

void TasksData::LoadRepeatableTasks() {
    auto text = engine::Resources::LoadText("Text/Task/repeatableTasks");
    if (!text) {
        // Emptied so that a failed reload leaves no sets from an earlier load. A text that is not
        // a list ends the same way, since ParseSets then returns an empty result.
        repeatableTasks.clear();
        GlobalInit::LogError("The file is not exist.");
        return;
    }
    repeatableTasks = ParseSets(*text, "repeatableTasks");
}

void TasksData::LoadStorylineTasks() {
    auto text = engine::Resources::LoadText("Text/Task/storylineTasks");
    if (!text) {
        singleuseTasks.clear();
        GlobalInit::LogError("The file is not exist.");
        return;
    }
    singleuseTasks = ParseSets(*text, "storylineTasks");
}

void TasksData::LoadTaskTemplates() {
    auto text = engine::Resources::LoadText("Text/Task/taskTemplates");
    // Unlike the set lists, the template table and its flag stay as they were when the file is
    // absent.
    if (!text) {
        GlobalInit::LogError("The file is not exist.");
        return;
    }
    auto j = ParseJson(*text);
    if (!j || !j->is_object()) {
        GlobalInit::LogError("TasksData: taskTemplates is not an object; kept as it was");
        return;
    }
    // Built aside and moved in at the end, so the early returns above leave the table in use
    // whole, and a reload drops entries the new file lacks.
    std::map<TaskType, TaskTemplate> table;
    for (auto it = j->begin(); it != j->end(); ++it) {
        auto type = engine::EnumParse<TaskType>(it.key());
        if (!type || !it->is_string()) {
            GlobalInit::LogError("TasksData: template " + it.key() + " skipped");
            continue;
        }
        // A template text that does not parse still gets an entry, with default fields.
        table[*type] = TaskTemplate::Parse(it->get<std::string>());
    }
    taskTemplates = std::move(table);
    templatesLoaded = true;
}

void TasksData::LoadFiles() {
    LoadRepeatableTasks();
    LoadStorylineTasks();
    LoadTaskTemplates();
}

void TasksData::Clear() {
    taskTemplates.clear();
    // Reset together with the table, as the flag tells whether a template file has been read into
    // it.
    templatesLoaded = false;
    repeatableTasks.clear();
    singleuseTasks.clear();
}

std::string TasksData::SetsToJson(const std::vector<std::vector<Task>>& sets) {
    json outer = json::array();
    for (const std::vector<Task>& set : sets) {
        json inner = json::array();
        for (const Task& task : set)
            inner.push_back(Task::ToJson(task));
        // The inner array goes in as text, not as a nested array, because ParseSets accepts only
        // string elements; the outer dump escapes its quotes.
        outer.push_back(inner.dump());
    }
    return outer.dump();
}

std::string TasksData::TemplatesToJson(const std::map<TaskType, TaskTemplate>& templates) {
    // ordered_json does not sort by name, so the entries come out in the map's key order.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [type, templ] : templates)
        j[std::string(engine::EnumName(type))] = TaskTemplate::ToJson(templ);
    return j.dump();
}

std::filesystem::path TasksData::AuthoringFolder() {
    const std::filesystem::path& data = engine::Files::PersistentDataPath();
    // Without this check an unset data folder would give the relative path "Resources/Text/Task",
    // and the writers would write under the working directory.
    if (data.empty()) return {};
    return data / "Resources" / "Text" / "Task";
}

namespace {

bool WriteAuthoring(const char* file, const std::string& text) {
    const std::filesystem::path folder = TasksData::AuthoringFolder();
    if (folder.empty()) {
        GlobalInit::LogError(std::string("TasksData: no data folder to write ") + file + " to");
        return false;
    }
    if (!engine::Files::CreateFolder(folder)) {
        GlobalInit::LogError("TasksData: cannot create " + folder.string());
        return false;
    }
    return engine::Files::WriteText(folder / file, text);
}

}  // namespace

// Writes what memory holds: sets that ParseSets skipped while loading are absent from the saved
// file, and the same goes for templates skipped by LoadTaskTemplates.
bool TasksData::SaveRepeatableTasks() {
    return WriteAuthoring("repeatableTasks.txt", SetsToJson(repeatableTasks));
}

bool TasksData::SaveStorylineTasks() {
    return WriteAuthoring("storylineTasks.txt", SetsToJson(singleuseTasks));
}

bool TasksData::SaveTaskTemplates() {
    return WriteAuthoring("taskTemplates.txt", TemplatesToJson(taskTemplates));
}
