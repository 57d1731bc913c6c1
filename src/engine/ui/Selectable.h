// The controls: buttons, toggles, sliders, input fields and scroll views. A control that is not
// interactable, or that sits under a canvas group that is not, ignores the pointer and is drawn
// in its disabled tint.
#pragma once

#include <string>
#include <vector>

#include "engine/Enum.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The controls of `world` that are active and enabled, in the order FindObjectsOfType gives
    // them (objects as they were made, then their components), without walking every object.
    static void ShownControls(const World& world, std::vector<Selectable*>& out);
    void LateUpdate() override;  // applies the tint of the current state

    // Interactable itself and under every canvas group above it.
    bool IsInteractable() const;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    bool isPressed() const { return pressed_; }

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // tinted by the state; the object's own graphic when unset
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Raised with true when a pointer presses the control (while interactable) and with false
    // when that press is released.
    UiEvent<bool> onPressChanged;

protected:
    template <class T>
    static void ReflectSelectable(FieldList<T>& f) {
        f("interactable", &T::interactable)("targetGraphic", &T::targetGraphic)(
            "normalColor", &T::normalColor)("pressedColor", &T::pressedColor)("disabledColor",
                                                                              &T::disabledColor);
    }

private:
    bool pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData& e) override;
    static void Reflect(FieldList<Button>& f);

    UiEvent<> onClick;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    void Awake() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& e) override;

    bool isOn() const { return isOnValue; }
    void SetIsOn(bool on);  // raises onValueChanged on a change
    void SetIsOnWithoutNotify(bool on);

    static void Reflect(FieldList<Toggle>& f);

    bool isOnValue = true;  // editor-set as "isOn"
    Ref<Graphic> graphic;   // shown while on
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

private:
    void Apply(bool on, bool notify);
};

class ToggleGroup : public Component {
public:
    bool AnyTogglesOn() const;
    // Turns the group's other toggles off when `on` turns on.
    void NotifyToggleOn(Toggle* on);
    void Register(Toggle* t);
    void Unregister(Toggle* t);

    static void Reflect(FieldList<ToggleGroup>& f);

    bool allowSwitchOff = false;

private:
    std::vector<Ref<Toggle>> toggles_;
};

#define ENGINE_SLIDER_DIRECTION(X) \
    X(LeftToRight, 0) X(RightToLeft, 1) X(BottomToTop, 2) X(TopToBottom, 3)
ENGINE_ENUM(SliderDirection, ENGINE_SLIDER_DIRECTION)

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    float GetValue() const { return value; }
    // Clamped to the range (and rounded with wholeNumbers); raises onValueChanged on a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    // Moves the fill and handle to the value (the UI pass calls it too).
    void UpdateVisuals();

    static void Reflect(FieldList<Slider>& f);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

private:
    void Set(float v, bool notify);
    void FromPointer(Vector2 screen);
};

#define ENGINE_CONTENT_TYPE(X) \
    X(Standard, 0)             \
    X(Autocorrected, 1)        \
    X(IntegerNumber, 2)        \
    X(DecimalNumber, 3) X(Alphanumeric, 4) X(Name, 5) X(EmailAddress, 6) X(Password, 7) X(Pin, 8)
ENGINE_ENUM(InputContentType, ENGINE_CONTENT_TYPE)

class InputField : public Selectable, public IPointerClickHandler {
public:
    void Update() override;
    void LateUpdate() override;
    void OnPointerClick(PointerEventData& e) override;

    const std::string& GetText() const { return text; }
    void SetText(const std::string& t);  // cut to the limit; raises onValueChanged on a change
    void SetTextWithoutNotify(const std::string& t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();  // raises onEndEdit
    // Appends typed text as the content type allows, within the character limit.
    void Append(std::string_view typed);
    void Backspace();

    static void Reflect(FieldList<InputField>& f);

    std::string text;
    int characterLimit = 0;  // in characters; 0: no limit
    InputContentType contentType = InputContentType::Standard;
    bool readOnly = false;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

private:
    bool focused_ = false;
};

#define ENGINE_MOVEMENT_TYPE(X) X(Unrestricted, 0) X(Elastic, 1) X(Clamped, 2)
ENGINE_ENUM(MovementType, ENGINE_MOVEMENT_TYPE)

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    void LateUpdate() override;  // inertia and the way back inside the bounds
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // 0..1 along each axis (0 = left / bottom); (0, 1) shows the top-left of the content.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    void StopMovement() { velocity = {}; }
    bool isDragging() const { return dragging_; }

    static void Reflect(FieldList<ScrollRect>& f);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // its own rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to come back inside
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    float scrollSensitivity = 1;
    Vector2 velocity;  // canvas units per second
    UiEvent<Vector2> onValueChanged;

private:
    Rect ViewRect() const;  // the viewport in its own units, relative to the content's parent
    Vector2 Overshoot() const;
    float Scale() const;
    bool dragging_ = false;
    Vector2 lastNormalized_{-1, -1};
};

}  // namespace engine
