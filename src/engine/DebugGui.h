// The immediate-mode debug overlay: components that draw developer aids (frame rates, message
// lists) derive from GuiBehaviour and draw in OnGUI with labels and buttons placed in screen
// pixels from the top-left corner, and lines (curves drawn for developers). It is not part of the
// UI canvas.
//
// Hosts run one GUI pass per drawn frame (Gui::RunPass) through a back end: the desktop host's
// Dear ImGui overlay, or RecordingGui (the default), which draws nothing, records what was asked
// and lets tests press a button by its text. The pass runs only while the overlay is on
// (Gui::SetEnabled; the desktop host reads the setting "debugOverlay" and toggles it with F3).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

class GuiBackend {
public:
    virtual ~GuiBackend() = default;
    virtual void Label(const Rect& r, std::string_view text, Color color) = 0;
    // True when the button was pressed this pass. `color` tints the button.
    virtual bool Button(const Rect& r, std::string_view text, Color color) = 0;
    // A line between two points in screen pixels from the top-left corner.
    virtual void Line(Vector2 from, Vector2 to, Color color) = 0;
};

class RecordingGui final : public GuiBackend {
public:
    struct Item {
        bool button = false;
        bool line = false;
        Rect rect;  // a line's: from its start (x, y) by (width, height) to its end
        std::string text;
        Color color;
    };
    void Label(const Rect& r, std::string_view text, Color color) override;
    bool Button(const Rect& r, std::string_view text, Color color) override;
    void Line(Vector2 from, Vector2 to, Color color) override;

    // Items of the last pass (cleared when a pass begins).
    const std::vector<Item>& items() const { return items_; }
    // The first label or button with this text; nullptr when there is none.
    const Item* Find(std::string_view text) const;
    // The lines of the last pass.
    std::vector<Item> Lines() const;
    // The button with this text reports a press in the next pass.
    void PressNext(std::string_view text) { pressed_ = std::string(text); }
    void BeginPass() { items_.clear(); }

private:
    std::vector<Item> items_;
    std::string pressed_;
};

class GuiBehaviour : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnGUI() = 0;
};

namespace Gui {
void Label(const Rect& r, std::string_view text, Color color = {1, 1, 1, 1});
bool Button(const Rect& r, std::string_view text, Color color = {1, 1, 1, 1});
void Line(Vector2 from, Vector2 to, Color color = {1, 1, 1, 1});

// The back end in use; nullptr restores the process-wide recording one.
void SetBackend(GuiBackend* backend);
GuiBackend& Backend();
RecordingGui& Recorder();

void SetEnabled(bool on);
bool enabled();
// Calls OnGUI of every active and enabled GuiBehaviour, in the order enabled (when on).
void RunPass();
}  // namespace Gui

}  // namespace engine
