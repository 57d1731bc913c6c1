/*
 * Immediate-mode drawing calls go through one replaceable back end, and drawing components keep
 * themselves in a shared instance list while enabled. RunPass walks that list and calls OnGUI,
 * whose labels, buttons and lines reach whatever Backend() returns. With no back end set, they are
 * recorded as items that can be searched by text.
 */
#include "engine/DebugGui.h"

#include <algorithm>

#include "engine/Instances.h"

namespace engine {

void RecordingGui::Label(const Rect& r, std::string_view text, Color color) {
    items_.push_back({false, false, r, std::string(text), color});
}

void RecordingGui::Line(Vector2 from, Vector2 to, Color color) {
    // The rect keeps the end as an offset from the start, so sizes may be negative: a line from
    // (10, 20) to (4, 50) is stored as (10, 20, -6, 30).
    items_.push_back({false, true, {from.x, from.y, to.x - from.x, to.y - from.y}, {}, color});
}

std::vector<RecordingGui::Item> RecordingGui::Lines() const {
    std::vector<Item> out;
    for (const Item& i : items_)
        if (i.line) out.push_back(i);
    return out;
}

bool RecordingGui::Button(const Rect& r, std::string_view text, Color color) {
    items_.push_back({true, false, r, std::string(text), color});
    // A press is used up by the first button with its text, so a second button of the same name
    // drawn later reports false.
    if (!pressed_.empty() && pressed_ == text) {
        pressed_.clear();
        return true;
    }
    return false;
}

const RecordingGui::Item* RecordingGui::Find(std::string_view text) const {
    for (const Item& i : items_)
        if (!i.line && i.text == text) return &i;
    return nullptr;
}

void GuiBehaviour::OnEnable() {
    Instances<GuiBehaviour>::Add(this);
}
void GuiBehaviour::OnDisable() {
    Instances<GuiBehaviour>::Remove(this);
}
void GuiBehaviour::OnDestroy() {
    Instances<GuiBehaviour>::Remove(this);
}

namespace Gui {
namespace {
GuiBackend* gBackend = nullptr;
bool gEnabled = true;
}  // namespace

RecordingGui& Recorder() {
    static RecordingGui recorder;
    return recorder;
}
void SetBackend(GuiBackend* backend) {
    gBackend = backend;
}
GuiBackend& Backend() {
    return gBackend ? *gBackend : static_cast<GuiBackend&>(Recorder());
}
void Label(const Rect& r, std::string_view text, Color color) {
    Backend().Label(r, text, color);
}
bool Button(const Rect& r, std::string_view text, Color color) {
    return Backend().Button(r, text, color);
}
void Line(Vector2 from, Vector2 to, Color color) {
    Backend().Line(from, to, color);
}
void SetEnabled(bool on) {
    gEnabled = on;
}
bool enabled() {
    return gEnabled;
}

void RunPass() {
    if (gBackend == nullptr) Recorder().BeginPass();
    if (!gEnabled) return;
    // A copy: OnGUI may enable or disable behaviours.
    const auto all = Instances<GuiBehaviour>::All();
    std::vector<GuiBehaviour*> list(all.begin(), all.end());
    for (GuiBehaviour* b : list) {
        const auto& now = Instances<GuiBehaviour>::All();
        // An earlier OnGUI may have removed this behaviour, even destroyed it, so the pointer is
        // looked up in the live list before it is dereferenced.
        if (std::find(now.begin(), now.end(), b) == now.end()) continue;
        if (b->isActiveAndEnabled()) b->OnGUI();
    }
}
}  // namespace Gui

}  // namespace engine
