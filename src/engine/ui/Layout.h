// Layout: groups that place their children in a row, a column or a grid, the sizes children ask
// for, and fitters that size an object to its layout (scroll contents). The UI pass applies them
// top-down before anything is drawn or hit.
#pragma once

#include "engine/Enum.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class LayoutElement : public Component {
public:
    static void Reflect(FieldList<LayoutElement>& f);
    bool ignoreLayout = false;
    float preferredWidth = -1;  // -1: the child's own size
    float preferredHeight = -1;
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    static void Reflect(FieldList<RectOffset>& f);
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
};

// Children in a row (horizontal) or a column (vertical), in sibling order.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    virtual bool isVertical() const = 0;
    float spacing = 0;
    bool childControlWidth = false;   // the group sets the children's widths
    bool childControlHeight = false;  // the group sets the children's heights
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

protected:
    template <class T>
    static void ReflectGroup(FieldList<T>& f) {
        f("padding", &T::padding)("childAlignment", &T::childAlignment)("spacing", &T::spacing)(
            "childControlWidth", &T::childControlWidth)("childControlHeight",
                                                        &T::childControlHeight)(
            "childForceExpandWidth", &T::childForceExpandWidth)("childForceExpandHeight",
                                                                &T::childForceExpandHeight);
    }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    bool isVertical() const override { return false; }
    static void Reflect(FieldList<HorizontalLayoutGroup>& f) { ReflectGroup(f); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    bool isVertical() const override { return true; }
    static void Reflect(FieldList<VerticalLayoutGroup>& f) { ReflectGroup(f); }
};

#define ENGINE_GRID_CONSTRAINT(X) X(Flexible, 0) X(FixedColumnCount, 1) X(FixedRowCount, 2)
ENGINE_ENUM(GridConstraint, ENGINE_GRID_CONSTRAINT)
#define ENGINE_GRID_AXIS(X) X(Horizontal, 0) X(Vertical, 1)
ENGINE_ENUM(GridAxis, ENGINE_GRID_AXIS)

// Cells of one size, filled row by row (startAxis Horizontal) or column by column from the top
// left.
class GridLayoutGroup : public LayoutGroup {
public:
    static void Reflect(FieldList<GridLayoutGroup>& f);

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
};

#define ENGINE_FIT_MODE(X) X(Unconstrained, 0) X(MinSize, 1) X(PreferredSize, 2)
ENGINE_ENUM(FitMode, ENGINE_FIT_MODE)

// Sizes its object to what its layout group needs (or, without one, leaves it).
class ContentSizeFitter : public Component {
public:
    static void Reflect(FieldList<ContentSizeFitter>& f);
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
