// The base of every screen and popup: a component on the root of an object made from its
// template, opened, focused and closed by UIScreenController.
//
// Lifecycle as the controller drives it: Init once (right after the object is made, or before
// the first show of a preloaded one), Show on every activation, LooseFocus while a popup covers
// it, GainFocus when it is on top again, Hide when it is closed or covered by another screen.
// Overrides call the base operation.
//
// A screen binds its controls to its own operations with BindButton: the button's clicks call
// the operation, and the binding is listed by name among the screen's controls (what a test or
// the headless report can press).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// A control and the operation it is bound to.
struct ControlBinding {
    std::string path;       // full object path, as GameObject::Find and UiDriver::Click read it
    std::string name;       // the control's object name
    std::string operation;  // the operation a press runs ("PushPopup DemoPopup", "OnClickStart")
    bool operator==(const ControlBinding&) const = default;
};

// A template control that can say what it is bound to (template buttons implement it).
class IBoundOperation {
public:
    virtual ~IBoundOperation() = default;
    // The bound operation; empty when the control does nothing.
    virtual std::string BoundOperation() const = 0;
};

class UIBaseScreen : public engine::Component {
public:
    // ---- lifecycle ----
    virtual void GainFocus();
    virtual void Hide();
    virtual void Init();
    virtual void FreshCoin();
    virtual void InitFooter();
    virtual void LooseFocus();
    virtual void Show();
    virtual void SetRootScale(engine::Vector3 scale);
    virtual void OnBack();  // closes the head popup

    bool isActive() const { return _isActive; }
    bool hasFocus() const { return _hasFocus; }
    bool hasInit = false;

    // Loads the quick coin box under this screen; nullptr (logged) when its template is missing.
    engine::GameObject* InitializeCoinbox(bool fundsEnabled, bool coinsEnabled, bool keysEnabled,
                                          float xOffset, float yOffset, float zOffset);
    static bool IsOutOfProportion() { return false; }

    // ---- bound controls ----
    // Binds the button at `path` (below this screen's object) to `operation`, named `name`.
    // False (logged) when there is no button there.
    bool BindButton(std::string_view path, std::string_view name, std::function<void()> operation);
    // The same for a button the template names by reference; false (logged) for none.
    bool BindButton(engine::Button* button, std::string_view name, std::function<void()> operation);
    // The active, interactable buttons below this screen and what each is bound to, in
    // hierarchy order: bindings made with BindButton and template buttons.
    std::vector<ControlBinding> ActiveControls() const;

    static void Reflect(engine::FieldList<UIBaseScreen>& f);

    engine::TemplateRef TopPrefab;             // the top bar's template
    engine::Ref<engine::Transform> topParent;  // where the top bar goes
    engine::Ref<engine::Text> coinAmount;      // coin label (from the top bar or the template)
    engine::Ref<engine::Text> GemAmout;        // gem label

protected:
    template <class T>
    static void ReflectBaseScreen(engine::FieldList<T>& f) {
        f("TopPrefab", &T::TopPrefab)("topParent", &T::topParent)("coinAmount", &T::coinAmount)(
            "GemAmout", &T::GemAmout);
    }

    bool _footerInited = false;
    bool _isActive = false;
    bool _hasFocus = false;

private:
    struct Bound {
        engine::Ref<engine::GameObject> control;
        std::string name;
    };
    std::vector<Bound> bound_;
};

// The full path of an object from its root ("Canvas/Screens/FrontUI/Start").
std::string ObjectPath(const engine::GameObject& go);
