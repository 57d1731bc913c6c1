/*
 * Binds the fields of the layout components to the names reflection uses for them, one name and
 * member pointer per field; no layout is computed here.
 */
#include "engine/ui/Layout.h"

namespace engine {

void LayoutElement::Reflect(FieldList<LayoutElement>& f) {
    f("ignoreLayout", &LayoutElement::ignoreLayout)(
        "preferredWidth", &LayoutElement::preferredWidth)("preferredHeight",
                                                          &LayoutElement::preferredHeight);
}

void RectOffset::Reflect(FieldList<RectOffset>& f) {
    f("left", &RectOffset::left)("right", &RectOffset::right)("top", &RectOffset::top)(
        "bottom", &RectOffset::bottom);
}

// The LayoutGroup base has no field list of its own, so padding and childAlignment are listed
// here; a field added to the base has to be added to each group's list too.
void GridLayoutGroup::Reflect(FieldList<GridLayoutGroup>& f) {
    f("padding", &GridLayoutGroup::padding)("childAlignment", &GridLayoutGroup::childAlignment)(
        "cellSize", &GridLayoutGroup::cellSize)("spacing", &GridLayoutGroup::spacing)(
        "startAxis", &GridLayoutGroup::startAxis)("constraint", &GridLayoutGroup::constraint)(
        "constraintCount", &GridLayoutGroup::constraintCount);
}

void ContentSizeFitter::Reflect(FieldList<ContentSizeFitter>& f) {
    f("horizontalFit", &ContentSizeFitter::horizontalFit)("verticalFit",
                                                          &ContentSizeFitter::verticalFit);
}

}  // namespace engine
