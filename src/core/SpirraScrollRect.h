// The recycling list view of every long list: a scroll view (drag, elastic edges, inertia, wheel
// scroll) whose content holds only the cells that cover the view plus a margin. Cells come from
// the named object pools and go back there as they scroll out; each cell's ScrollCellCallBack is
// told which item index it now shows.
//
// Geometry is read in the view's units (canvas units): the view rectangle and the content's
// rectangle after the UI layout pass. Each bounds update moves each edge by at most one row (a
// row is one cell, or cells-per-row cells of a grid), so a fresh view fills over a few frames.
//
// Invariant: the content's children are exactly the live cells in item order, the first showing
// itemTypeStart and the last itemTypeEnd - 1.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

class ScrollCellCallBack;

class SpirraScrollRect : public engine::Component,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    using MovementType = engine::MovementType;
    enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };
    using ScrollRectEvent = engine::UiEvent<engine::Vector2>;
    using prefabNameDelegate = std::function<std::string(int)>;
    using prefabCountDelegate = std::function<int(int)>;

    // Min and max corners of a rectangle in the view's units.
    struct Box {
        engine::Vector2 min, max;
        engine::Vector2 size() const { return max - min; }
        bool operator==(const Box& o) const {
            return min.x == o.min.x && min.y == o.min.y && max.x == o.max.x && max.y == o.max.y;
        }
    };

    // --- what owning screens use ---
    // Rebuilds the list to start at item `offset`; further cells follow on the next frames.
    virtual void RefillCells(int offset);
    // Re-tells every present cell its index from itemTypeStart on; surplus cells are returned.
    void RefreshCells();
    // Returns every cell and resets the indices, totalCount and objectsToFill.
    void ClearCells();
    engine::RectTransform* content() const { return m_Content.Get(); }
    void SetContent(engine::RectTransform* c);
    engine::Vector2 normalizedPosition();
    void SetNormalizedPositionXY(engine::Vector2 v);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    void SetNormalizedPosition(float value, int axis);
    // Scrolls by `delta` as a mouse wheel would (y up is negative, as in pointer events).
    virtual void OnScroll(engine::Vector2 delta);
    // Sets the content position (not a delta).
    void AutoScroll(engine::Vector2 position) { SetContentAnchoredPosition(position); }
    // Sets the content position and leaves the list in the dragging state until a drag ends.
    void TestPos(engine::Vector2 position);
    // Moves by `offset` in the first frame and linearly less for one second of scaled time.
    void ClickUpdateScrollBar(engine::Vector2 offset);
    virtual void StopMovement() { velocity = {}; }
    virtual void SetContentAnchoredPosition(engine::Vector2 position);
    bool isDragging() const { return m_Dragging; }
    // The view's and the content's bounds as of the last update (content widened to the view).
    Box viewBounds() const { return m_ViewBounds; }
    Box contentBounds() const { return m_ContentBounds; }

    // --- pointer events ---
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // --- per-frame steps ---
    void Awake() override;
    void OnDisable() override { velocity = {}; }
    void Update() override;  // the click scroll's step
    void LateUpdate() override;

    // RubberDelta(o, v): how far a drag of overshoot o past an edge of a view of size v shows.
    static float RubberDelta(float overStretching, float viewSize);

    std::string itemPrefabName;
    engine::Ref<engine::GameObject> itemPrefab;
    prefabNameDelegate prefabNameFunc;
    prefabCountDelegate prefabCountFunc;
    int totalCount = 0;  // the number of items; written before RefillCells
    int poolSize = 5;
    std::vector<std::any> objectsToFill;
    float threshold = 100;
    bool reverseDirection = false;
    float rubberScale = 1;
    int itemTypeStart = 0;
    int itemTypeEnd = 0;
    int directionSign = 0;

    engine::Ref<engine::RectTransform> m_Content;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;
    engine::Ref<engine::RectTransform> m_Viewport;
    ScrollRectEvent m_OnValueChanged;
    engine::Vector2 velocity;
    bool isInClickChange = false;

    ScrollRectEvent& onValueChanged() { return m_OnValueChanged; }

    // The settings a screen template gives a list.
    template <class T>
    static void ReflectList(engine::FieldList<T>& f) {
        f("itemPrefabName", &T::itemPrefabName)("itemPrefab", &T::itemPrefab)(
            "totalCount", &T::totalCount)(
            "poolSize", &T::poolSize)("threshold", &T::threshold)(
            "reverseDirection", &T::reverseDirection)("rubberScale", &T::rubberScale)(
            "content", &T::m_Content)("viewport", &T::m_Viewport)("horizontal", &T::m_Horizontal)(
            "vertical", &T::m_Vertical)("movementType", &T::m_MovementType)(
            "elasticity", &T::m_Elasticity)("inertia", &T::m_Inertia)(
            "decelerationRate", &T::m_DecelerationRate)("scrollSensitivity",
                                                        &T::m_ScrollSensitivity);
    }
    bool inertia() const { return m_Inertia; }
    void SetInertia(bool v) { m_Inertia = v; }

protected:
    virtual float GetSize(engine::RectTransform* item) = 0;
    virtual float GetDimension(engine::Vector2 v) const = 0;
    virtual engine::Vector2 GetVector(float value) const = 0;
    // The edge tests: adds or removes a row at each edge; true when anything changed.
    virtual bool UpdateItems(const Box& viewBounds, const Box& contentBounds);

    float NewItemAtEnd();
    float DeleteItemAtEnd();
    float NewItemAtStart();
    float DeleteItemAtStart();
    // Raises threshold so a row just added is not removed at once.
    void NoteAdded(float size) {
        if (size > threshold) threshold = size * 1.1f;
    }
    float ContentSpacing();
    int ContentConstraintCount();
    engine::GridLayoutGroup* Grid() { return ContentSpacing(), m_GridLayout.Get(); }
    // Preferred size along one axis (0 x, 1 y) of a cell, as the layout would give it.
    static float PreferredSize(engine::RectTransform* item, int axis);
    // The grid constraint this axis accepts (logged at creation when the content's differs).
    virtual engine::GridConstraint AcceptedConstraint() const = 0;
    virtual const char* ClassName() const = 0;

private:
    engine::RectTransform* ViewRect() const;
    float Scale() const;
    void ShiftPositions(engine::Vector2 d);
    void UpdateBounds(bool updateItems);
    Box ReadContentBounds() const;
    engine::Vector2 CalculateOffset(engine::Vector2 delta) const;
    engine::RectTransform* InstantiateNextItem(int itemIdx);
    void SendMessageToNewObject(engine::Transform* cell, int idx);
    void ReturnObjectAndSendMessage(engine::Transform* cell);
    void UpdatePrevData();

    float m_ContentSpacing = -1;
    engine::Ref<engine::GridLayoutGroup> m_GridLayout;
    int m_ContentConstraintCount = 0;
    Box m_ViewBounds, m_ContentBounds, m_PrevViewBounds, m_PrevContentBounds;
    engine::Vector2 m_PointerStartLocalCursor, m_ContentStartPosition, m_PrevPosition;
    bool m_Dragging = false;
    bool m_HasPrev = false;
    float m_ClickTime = 0;
    engine::Vector2 m_ClickOffset;
};

// Items run left to right.
class SpirraHorizontalScrollRect : public SpirraScrollRect {
public:
    void Awake() override;
    static void Reflect(engine::FieldList<SpirraHorizontalScrollRect>& f) { ReflectList(f); }

protected:
    float GetSize(engine::RectTransform* item) override;
    float GetDimension(engine::Vector2 v) const override { return v.x; }
    engine::Vector2 GetVector(float value) const override { return {-value, 0}; }
    bool UpdateItems(const Box& viewBounds, const Box& contentBounds) override;
    engine::GridConstraint AcceptedConstraint() const override {
        return engine::GridConstraint::FixedRowCount;
    }
    const char* ClassName() const override { return "SpirraHorizontalScrollRect"; }
};

// Items run downwards.
class SpirraVerticalScrollRect : public SpirraScrollRect {
public:
    void Awake() override;
    static void Reflect(engine::FieldList<SpirraVerticalScrollRect>& f) { ReflectList(f); }

protected:
    float GetSize(engine::RectTransform* item) override;
    float GetDimension(engine::Vector2 v) const override { return v.y; }
    engine::Vector2 GetVector(float value) const override { return {0, value}; }
    bool UpdateItems(const Box& viewBounds, const Box& contentBounds) override;
    engine::GridConstraint AcceptedConstraint() const override {
        return engine::GridConstraint::FixedColumnCount;
    }
    const char* ClassName() const override { return "SpirraVerticalScrollRect"; }
};

// A scroll panel's pixel snapping settings; it does nothing itself.
class ScrollPanelPixelPerfect : public engine::Component {
public:
    float _pixelFactor = 1.0f;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::ScrollRect> dragPanel;
};
