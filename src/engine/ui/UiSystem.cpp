/*
 * Lays out the active root canvases, flattens them into a back-to-front draw list, and answers hit
 * tests and scripted clicks from that same list. Layout goes from parent to child, because a
 * child's rectangle is computed from its parent's finished one. BuildDrawList runs the layout
 * first, then collects graphics canvas by canvas, handing opacity, clipping and mask depth down
 * the tree. RaycastAll reads the list from its end, so the topmost graphic comes first. The list
 * is one static vector, cleared and refilled by each build, so a raycast also replaces what an
 * earlier caller still refers to.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Instances.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToolkitExtensions.h"

namespace engine {
namespace {

RectTransform* RectOf(Transform* t) {
    return dynamic_cast<RectTransform*>(t);
}

bool LayoutActive(const GameObject& go) {
    // The object's own flag is enough, because the layout walk starts at an active canvas and
    // never descends into an inactive object.
    return go.activeSelf() && !go.IsDestroying();
}

// The child's size along one axis as it stands (its preferred size when it says one).
Vector2 ChildSize(const RectTransform& c, Vector2 parentSize) {
    // The anchored share of the parent plus sizeDelta: anchors from 0 to 1 in a parent 200 wide
    // with a sizeDelta of -20 give 180.
    Vector2 s{(c.anchorMax.x - c.anchorMin.x) * parentSize.x + c.sizeDelta.x,
              (c.anchorMax.y - c.anchorMin.y) * parentSize.y + c.sizeDelta.y};
    if (auto* le = c.gameObject().GetComponent<LayoutElement>(); le && le->enabled()) {
        // A negative preferred size means none is given; zero is a real size and is taken.
        if (le->preferredWidth >= 0) s.x = le->preferredWidth;
        if (le->preferredHeight >= 0) s.y = le->preferredHeight;
    }
    return s;
}

// The children a layout group arranges, in sibling order. One that ignores the layout is left out
// here but still gets its own anchored placement in UiLayoutWriter::Children. A disabled
// LayoutElement has no say.
std::vector<RectTransform*> LayoutChildren(const RectTransform& p) {
    std::vector<RectTransform*> out;
    for (Transform* t : p.children()) {
        auto* c = RectOf(t);
        if (c == nullptr || !LayoutActive(c->gameObject())) continue;
        if (auto* le = c->gameObject().GetComponent<LayoutElement>();
            le && le->enabled() && le->ignoreLayout)
            continue;
        out.push_back(c);
    }
    return out;
}

float AlignFraction(TextAnchor a, bool vertical) {
    // Relies on the anchors being numbered row by row, three to a row, from the upper left. Value
    // 5 is column 2 of row 1, which gives 1 across and 0.5 down.
    int i = static_cast<int>(a);
    int col = i % 3, row = i / 3;  // row 0: upper
    return vertical ? static_cast<float>(row) * 0.5f : static_cast<float>(col) * 0.5f;
}

// Places a child with its top-left corner at (x, -y) from the parent's top-left, sized w x h.
void PlaceTopLeft(RectTransform& c, float x, float y, float w, float h) {
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the whole
    // size. The position is that of the pivot, with y pointing up: a 40 x 20 child with a centred
    // pivot at x 10, y 5 gets (30, -15). Its rectangle itself is written later, when Node reaches
    // the child.
    c.anchorMin = c.anchorMax = {0, 1};
    c.sizeDelta = {w, h};
    c.anchoredPosition = {x + c.pivot.x * w, -(y + (1 - c.pivot.y) * h)};
}

// The size a line of children asks for: the sum along the line and the largest across it. A
// vertical group with heights 30 and 50, spacing 10 and padding of 5 above and below wants a
// height of 100.
Vector2 PreferredOf(const HorizontalOrVerticalLayoutGroup& g, const RectTransform& self,
                    Vector2 selfSize) {
    auto kids = LayoutChildren(self);
    float along = 0, across = 0;
    bool v = g.isVertical();
    for (RectTransform* c : kids) {
        Vector2 s = ChildSize(*c, selfSize);
        along += v ? s.y : s.x;
        across = std::max(across, v ? s.x : s.y);
    }
    // The check matters because size() - 1 is unsigned and would wrap to a huge number for an
    // empty list.
    if (!kids.empty()) along += g.spacing * static_cast<float>(kids.size() - 1);
    float padAlong = v ? static_cast<float>(g.padding.top + g.padding.bottom)
                       : static_cast<float>(g.padding.left + g.padding.right);
    float padAcross = v ? static_cast<float>(g.padding.left + g.padding.right)
                        : static_cast<float>(g.padding.top + g.padding.bottom);
    return v ? Vector2{across + padAcross, along + padAlong}
             : Vector2{along + padAlong, across + padAcross};
}

// Returns at least 1 in each case, since the callers divide by the result.
int GridColumns(const GridLayoutGroup& g, float width, size_t n) {
    if (g.constraint == GridConstraint::FixedColumnCount) return std::max(1, g.constraintCount);
    if (g.constraint == GridConstraint::FixedRowCount) {
        int rows = std::max(1, g.constraintCount);
        // Division rounded up: 7 children in 3 rows need 3 columns.
        return std::max(
            1, static_cast<int>((n + static_cast<size_t>(rows) - 1) / static_cast<size_t>(rows)));
    }
    float inner = width - static_cast<float>(g.padding.left + g.padding.right);
    float step = g.cellSize.x + g.spacing.x;
    // The last column needs no gap after it, so one spacing is added before dividing: 320 inside,
    // cells of 100 and gaps of 10 give 330 / 110 = 3 columns. A step of zero or less can't be
    // divided by and falls back to one column.
    int cols = step > 0 ? static_cast<int>(std::floor((inner + g.spacing.x) / step)) : 1;
    return std::max(1, cols);
}

Vector2 PreferredOf(const GridLayoutGroup& g, const RectTransform& self, Vector2 selfSize) {
    size_t n = LayoutChildren(self).size();
    int cols = GridColumns(g, selfSize.x, n);
    // An empty grid has no rows, so its preferred height is the padding alone, while the width
    // still counts at least one column.
    int rows =
        n == 0 ? 0
               : static_cast<int>((n + static_cast<size_t>(cols) - 1) / static_cast<size_t>(cols));
    float w = static_cast<float>(cols) * g.cellSize.x +
              static_cast<float>(std::max(0, cols - 1)) * g.spacing.x;
    float h = static_cast<float>(rows) * g.cellSize.y +
              static_cast<float>(std::max(0, rows - 1)) * g.spacing.y;
    return {w + static_cast<float>(g.padding.left + g.padding.right),
            h + static_cast<float>(g.padding.top + g.padding.bottom)};
}

void ArrangeLine(const HorizontalOrVerticalLayoutGroup& g, const RectTransform& self) {
    auto kids = LayoutChildren(self);
    if (kids.empty()) return;
    // Needs the group's own rectangle to be final, which holds because Node and Root write it
    // before they call Children.
    Rect r = self.rect();
    bool v = g.isVertical();
    float innerW = r.width - static_cast<float>(g.padding.left + g.padding.right);
    float innerH = r.height - static_cast<float>(g.padding.top + g.padding.bottom);
    std::vector<Vector2> sizes;
    float total = 0;
    for (RectTransform* c : kids) {
        Vector2 s = ChildSize(*c, r.size());
        if (v) {
            // Across the line either flag alone stretches a child to the inner size; along the
            // line, further down, expanding takes both.
            if (g.childControlWidth || g.childForceExpandWidth) s.x = innerW;
        } else {
            if (g.childControlHeight || g.childForceExpandHeight) s.y = innerH;
        }
        sizes.push_back(s);
        total += v ? s.y : s.x;
    }
    float spacing = g.spacing * static_cast<float>(kids.size() - 1);
    // Negative when the children don't fit. They are not shrunk then; they run past the end.
    float avail = (v ? innerH : innerW) - total - spacing;
    bool expand = v ? (g.childControlHeight && g.childForceExpandHeight)
                    : (g.childControlWidth && g.childForceExpandWidth);
    if (expand && avail > 0) {
        // The space left over is shared equally: 300 inside with children of 100 and 60 and a gap
        // of 20 leaves 120, so they grow to 160 and 120 and fill the line. Nothing is left to
        // align after that.
        float extra = avail / static_cast<float>(kids.size());
        for (Vector2& s : sizes)
            (v ? s.y : s.x) += extra;
        avail = 0;
    }
    // Clamped at zero so that a line too long starts at the padding edge whatever the alignment. A
    // centred line with 120 to spare starts 60 in.
    float lead = std::max(0.0f, avail) * AlignFraction(g.childAlignment, v);
    float cursor = lead;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 s = sizes[i];
        float across = v ? innerW - s.x : innerH - s.y;
        float acrossOffset = std::max(0.0f, across) * AlignFraction(g.childAlignment, !v);
        if (v)
            PlaceTopLeft(*kids[i], static_cast<float>(g.padding.left) + acrossOffset,
                         static_cast<float>(g.padding.top) + cursor, s.x, s.y);
        else
            PlaceTopLeft(*kids[i], static_cast<float>(g.padding.left) + cursor,
                         static_cast<float>(g.padding.top) + acrossOffset, s.x, s.y);
        cursor += (v ? s.y : s.x) + g.spacing;
    }
}

void ArrangeGrid(const GridLayoutGroup& g, const RectTransform& self) {
    auto kids = LayoutChildren(self);
    if (kids.empty()) return;
    Rect r = self.rect();
    int cols = GridColumns(g, r.width, kids.size());
    int rows =
        static_cast<int>((kids.size() + static_cast<size_t>(cols) - 1) / static_cast<size_t>(cols));
    if (g.startAxis == GridAxis::Vertical) {
        // Column by column: as many rows as fit (or as the constraint says).
        rows = g.constraint == GridConstraint::FixedRowCount ? std::max(1, g.constraintCount)
                                                             : std::max(1, rows);
        // Columns are counted again from the rows, so that the block is aligned by the columns
        // really filled: 7 children with room for 5 columns make 2 rows, and those fill 4 columns.
        cols = static_cast<int>((kids.size() + static_cast<size_t>(rows) - 1) /
                                static_cast<size_t>(rows));
    }
    Vector2 block = {
        static_cast<float>(cols) * g.cellSize.x + static_cast<float>(cols - 1) * g.spacing.x,
        static_cast<float>(rows) * g.cellSize.y + static_cast<float>(rows - 1) * g.spacing.y};
    float innerW = r.width - static_cast<float>(g.padding.left + g.padding.right);
    float innerH = r.height - static_cast<float>(g.padding.top + g.padding.bottom);
    float ox = std::max(0.0f, innerW - block.x) * AlignFraction(g.childAlignment, false);
    float oy = std::max(0.0f, innerH - block.y) * AlignFraction(g.childAlignment, true);
    for (size_t i = 0; i < kids.size(); ++i) {
        int idx = static_cast<int>(i);
        // The start axis is the one that runs fastest. In a 3 x 3 grid, child 5 lands in column 2
        // of row 1 when filling across, and in column 1 of row 2 when filling down.
        int col = g.startAxis == GridAxis::Horizontal ? idx % cols : idx / rows;
        int row = g.startAxis == GridAxis::Horizontal ? idx / cols : idx % rows;
        PlaceTopLeft(*kids[i],
                     static_cast<float>(g.padding.left) + ox +
                         static_cast<float>(col) * (g.cellSize.x + g.spacing.x),
                     static_cast<float>(g.padding.top) + oy +
                         static_cast<float>(row) * (g.cellSize.y + g.spacing.y),
                     g.cellSize.x, g.cellSize.y);
    }
}

// Changes sizeDelta alone, so it has to run before Node works out the size from it. A parent group
// has already written the child's sizeDelta by then, which gives the fitter the last word on size.
void Fit(RectTransform& self, Vector2 parentSize) {
    auto* fitter = self.gameObject().GetComponent<ContentSizeFitter>();
    if (fitter == nullptr || !fitter->enabled()) return;
    Vector2 current{(self.anchorMax.x - self.anchorMin.x) * parentSize.x + self.sizeDelta.x,
                    (self.anchorMax.y - self.anchorMin.y) * parentSize.y + self.sizeDelta.y};
    // Without a layout group the preferred size is the current one, and fitting changes nothing.
    Vector2 preferred = current;
    if (auto* line = self.gameObject().GetComponent<HorizontalOrVerticalLayoutGroup>())
        preferred = PreferredOf(*line, self, current);
    else if (auto* grid = self.gameObject().GetComponent<GridLayoutGroup>())
        preferred = PreferredOf(*grid, self, current);
    // Node adds the anchored share of the parent back on, so it is taken off here: a preferred
    // width of 300 with anchors spanning a parent 200 wide gives a sizeDelta of 100.
    if (fitter->horizontalFit != FitMode::Unconstrained)
        self.sizeDelta.x = preferred.x - (self.anchorMax.x - self.anchorMin.x) * parentSize.x;
    if (fitter->verticalFit != FitMode::Unconstrained)
        self.sizeDelta.y = preferred.y - (self.anchorMax.y - self.anchorMin.y) * parentSize.y;
}

Rect ScreenRectOf(const RectTransform& t) {
    Rect r = t.rect();
    // All four corners are needed: once the object is rotated, two opposite ones no longer span
    // its extent. The result is the upright box around the shape.
    Vector3 c0 = t.TransformPoint({r.xMin(), r.yMin(), 0});
    Vector3 c1 = t.TransformPoint({r.xMax(), r.yMax(), 0});
    Vector3 c2 = t.TransformPoint({r.xMin(), r.yMax(), 0});
    Vector3 c3 = t.TransformPoint({r.xMax(), r.yMin(), 0});
    float x0 = std::min({c0.x, c1.x, c2.x, c3.x}), x1 = std::max({c0.x, c1.x, c2.x, c3.x});
    float y0 = std::min({c0.y, c1.y, c2.y, c3.y}), y1 = std::max({c0.y, c1.y, c2.y, c3.y});
    return Rect::MinMax(x0, y0, x1, y1);
}

Canvas* EnabledCanvas(const GameObject& go) {
    auto* c = go.GetComponent<Canvas>();
    return c && c->enabled() ? c : nullptr;
}

}  // namespace

// A friend of RectTransform: writes the laid-out values.
class UiLayoutWriter {
public:
    static void Node(RectTransform& self, const RectTransform* parent) {
        Rect pr = parent ? parent->rect() : Rect{};
        Vector2 parentSize = pr.size();
        // A local position that differs from the one written last time was moved by other code.
        // The difference goes into anchoredPosition, as otherwise the layout below would undo the
        // move: written at 50 and found at 65 adds 15. On the first pass there is nothing to
        // compare with.
        if (self.laidOut_) {
            Vector3 lp = self.localPosition();
            if (lp.x != self.writtenPosition_.x || lp.y != self.writtenPosition_.y)
                self.anchoredPosition =
                    self.anchoredPosition +
                    Vector2{lp.x - self.writtenPosition_.x, lp.y - self.writtenPosition_.y};
        }
        Fit(self, parentSize);
        // Positions here are relative to the parent's pivot, which is the origin of its rectangle.
        // In a parent spanning -100 to 100, an anchor of 1 lies at 100, and an anchoredPosition of
        // -20 puts the child's pivot at 80.
        Vector2 aMin{pr.x + self.anchorMin.x * pr.width, pr.y + self.anchorMin.y * pr.height};
        Vector2 aMax{pr.x + self.anchorMax.x * pr.width, pr.y + self.anchorMax.y * pr.height};
        Vector2 size{aMax.x - aMin.x + self.sizeDelta.x, aMax.y - aMin.y + self.sizeDelta.y};
        Vector2 pivotPos{aMin.x + (aMax.x - aMin.x) * self.pivot.x + self.anchoredPosition.x,
                         aMin.y + (aMax.y - aMin.y) * self.pivot.y + self.anchoredPosition.y};
        self.rect_ = {-self.pivot.x * size.x, -self.pivot.y * size.y, size.x, size.y};
        // The layout decides x and y; the depth is kept.
        Vector3 lp{pivotPos.x, pivotPos.y, self.localPosition().z};
        self.SetLocalPosition(lp);
        self.writtenPosition_ = lp;
        self.laidOut_ = true;
        // Has to follow SetLocalPosition, because the corners are transformed through the position
        // just written and through the parents, which are finished by now.
        self.screenRect_ = ScreenRectOf(self);
        Children(self);
    }

    static void Root(RectTransform& self, float scale) {
        float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        self.pivot = {0.5f, 0.5f};
        // The rectangle is in canvas units, so the scale has to be nonzero. A screen 1920 wide at
        // scale 2 gives -480 to 480; scaled back up and centred on the screen, it makes world
        // coordinates equal to screen pixels.
        self.rect_ = {-w / scale * 0.5f, -h / scale * 0.5f, w / scale, h / scale};
        self.SetPosition({w * 0.5f, h * 0.5f, 0});
        self.SetRotation(Quaternion::Identity());
        self.SetLocalScale({scale, scale, 1});
        self.writtenPosition_ = self.localPosition();
        self.laidOut_ = true;
        self.screenRect_ = {0, 0, w, h};
        Children(self);
    }

    static void Children(RectTransform& self) {
        GameObject& go = self.gameObject();
        // Done before the children are visited, so any change it makes to them counts in this same
        // pass.
        if (auto* s = go.GetComponent<Slider>(); s && s->enabled()) s->UpdateVisuals();
        if (auto* line = go.GetComponent<HorizontalOrVerticalLayoutGroup>();
            line && line->enabled())
            ArrangeLine(*line, self);
        else if (auto* grid = go.GetComponent<GridLayoutGroup>(); grid && grid->enabled())
            ArrangeGrid(*grid, self);
        for (size_t i = 0; i < self.children().size(); ++i) {
            auto* c = RectOf(self.children()[i]);
            if (c == nullptr || !LayoutActive(c->gameObject())) continue;
            Node(*c, &self);
        }
    }
};

// A nested canvas gets no pass of its own: it is laid out as an ordinary child of its root.
void UiSystem::UpdateLayout() {
    for (Canvas* canvas : Instances<Canvas>::All()) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        auto* rt = RectOf(&canvas->transform());
        if (rt == nullptr) continue;
        UiLayoutWriter::Root(*rt, canvas->scaleFactor());
    }
}

namespace {

// What an object inherits on the way down. It is passed by value, so changes made for one branch
// don't leak into its siblings.
struct Walk {
    float alpha = 1;
    bool blocks = true;
    Rect clip;
    int maskDepth = 0;  // shaped masks above
};

// The graphic's own mesh, or a plain image's rectangle, run through the object's vertex effects
// and placed on screen; null when the graphic draws the usual way.
std::shared_ptr<const UIMesh> BuildMesh(const GameObject& go, const Graphic& g, const Image* image,
                                        const RectTransform& rt, Color color) {
    std::vector<const MeshEffect*> effects;
    for (const auto& comp : go.components())
        if (auto* e = dynamic_cast<const MeshEffect*>(comp.get()); e && e->enabled())
            effects.push_back(e);
    const Rect local = rt.rect();
    auto mesh = std::make_shared<UIMesh>();
    // A graphic without a mesh of its own gets a plain quad, and only when it is a simple image
    // with an effect to apply; otherwise null is returned.
    if (!g.FillMesh(local, color, *mesh)) {
        if (effects.empty() || image == nullptr || image->type != ImageType::Simple) return nullptr;
        mesh->vertices = {{{local.xMin(), local.yMin()}, {0, 0}, color},
                          {{local.xMax(), local.yMin()}, {1, 0}, color},
                          {{local.xMax(), local.yMax()}, {1, 1}, color},
                          {{local.xMin(), local.yMax()}, {0, 1}, color}};
        // Two triangles sharing the diagonal from the lower left corner to the upper right.
        mesh->indices = {0, 1, 2, 0, 2, 3};
    }
    // Effects run in component order, each on the previous one's result, and still in local units:
    // the move to the screen comes afterwards, so their offsets scale with the canvas.
    for (const MeshEffect* e : effects) e->ModifyMesh(*mesh);
    const Rect screen = rt.screenRect();
    const float sx = local.width != 0 ? screen.width / local.width : 1;
    const float sy = local.height != 0 ? screen.height / local.height : 1;
    // Maps the local rectangle onto the screen rectangle: with local -50 to 50 and a screen
    // rectangle starting at 200 and 200 wide, local 0 lands at 300. Vertices that an effect pushed
    // outside the rectangle follow the same rule. A side of zero length uses a factor of 1 to
    // avoid dividing by zero.
    for (UIVertex& v : mesh->vertices)
        v.position = {screen.x + (v.position.x - local.x) * sx,
                      screen.y + (v.position.y - local.y) * sy};
    return mesh;
}

// One refusing filter is enough to reject the point. Only the object's own filters are asked, not
// those of its parents.
bool RaycastAllowed(const GameObject& go, Vector2 screen) {
    for (const auto& comp : go.components())
        if (auto* f = dynamic_cast<const RaycastFilter*>(comp.get());
            f && f->enabled() && !f->IsRaycastLocationValid(screen))
            return false;
    return true;
}

// Adds the object's graphics before those of its children, so children are drawn on top and later
// siblings cover earlier ones.
void Collect(const GameObject& go, Walk w, bool isRoot, std::vector<UiDrawItem>& out) {
    if (!go.activeSelf() || go.IsDestroying()) return;
    if (!isRoot) {
        // BuildDrawList starts a separate walk for such a canvas with isRoot set; without that
        // flag the canvas would skip itself.
        if (auto* c = EnabledCanvas(go); c && c->overrideSorting) return;  // drawn on its own
    }
    for (const auto& comp : go.components()) {
        auto* g = dynamic_cast<CanvasGroup*>(comp.get());
        if (g == nullptr || !g->enabled()) continue;
        // A group normally multiplies what it inherits, 0.5 under 0.5 giving 0.25; one that
        // ignores its parents starts afresh with its own values.
        w.alpha = g->ignoreParentGroups ? g->alpha : w.alpha * g->alpha;
        w.blocks = g->ignoreParentGroups ? g->blocksRaycasts : w.blocks && g->blocksRaycasts;
    }
    auto* rt = dynamic_cast<const RectTransform*>(&go.transform());
    // Looked up before the graphics, since they need to know whether they are the mask's shape.
    // With several enabled masks on one object the last one counts.
    const Mask* mask = nullptr;
    for (const auto& comp : go.components()) {
        if (auto* m = dynamic_cast<const Mask*>(comp.get()); m && m->enabled()) mask = m;
    }
    bool shapeDrawn = false;  // the mask's shape went into the stencil
    for (const auto& comp : go.components()) {
        auto* g = dynamic_cast<const Graphic*>(comp.get());
        if (g == nullptr || !g->enabled() || comp->IsDestroying() || rt == nullptr) continue;
        UiDrawItem item;
        item.graphic = g;
        item.image = dynamic_cast<const Image*>(g);
        item.text = dynamic_cast<const Text*>(g);
        item.rect = rt->screenRect();
        item.clip = w.clip;
        item.color = g->drawColor();
        item.color.a *= w.alpha;
        // The item stays in the list although invisible, because its shape still has to reach the
        // stencil.
        if (mask && !mask->showMaskGraphic) item.color.a = 0;
        item.maskDepth = w.maskDepth;
        item.maskGraphic = mask != nullptr && dynamic_cast<const RectMask2D*>(mask) == nullptr;
        item.outsideMask = dynamic_cast<const HoleImage*>(g) != nullptr &&
                           HoleImage::ModifiedMaterial(w.maskDepth, mask != nullptr).has_value();
        // Comes after the colour is settled, as the vertices carry the final colour with its
        // opacity.
        item.mesh = BuildMesh(go, *g, item.image, *rt, item.color);
        if (item.image == nullptr && item.text == nullptr && item.mesh == nullptr) continue;
        item.scale = rt->lossyScale().x;
        // Opacity plays no part: a fully faded graphic can still be hit unless a group stops
        // blocking.
        item.raycastable = g->raycastTarget && w.blocks;
        shapeDrawn = shapeDrawn || (item.maskGraphic && item.text == nullptr);
        out.push_back(item);
    }
    if (mask && rt) {
        // Changed after the object's own graphics were added, so the mask limits its children and
        // not itself.
        w.clip = Rect::Intersect(w.clip, rt->screenRect());
        // A mask without a graphic of its own clips by its rectangle only.
        if (shapeDrawn) ++w.maskDepth;
    }
    for (Transform* child : go.transform().children())
        Collect(child->gameObject(), w, false, out);
}

std::vector<UiDrawItem>& DrawList() {
    static std::vector<UiDrawItem> list;
    return list;
}

}  // namespace

UiStencilState StencilStateFor(const UiDrawItem& item) {
    UiStencilState s;
    // Seven is the deepest level that leaves a bit for a mask at that level: its own shape then
    // uses all eight.
    const int depth = std::clamp(item.maskDepth, 0, 7);  // eight stencil bits
    if (item.maskGraphic) {
        const int own = std::min(depth + 1, 8);
        s.enabled = true;
        // The outermost mask starts from an empty stencil, so shapes left by earlier masks don't
        // show through.
        s.clearFirst = depth == 0;
        s.colorWrites = item.color.a > 0.001f;
        s.compare = depth == 0 ? UiStencilState::Compare::Always : UiStencilState::Compare::Equal;
        // A mask inside one other has depth 1: it tests bit 1 of its parent (read mask 1) and
        // writes 3 where that is set. The stored shape is therefore the overlap of both masks.
        s.ref = (1 << own) - 1;
        s.readMask = (1 << depth) - 1;
        s.writeMask = (1 << own) - 1;
        s.pass = UiStencilState::Pass::Replace;
        return s;
    }
    if (depth == 0) return s;
    s.enabled = true;
    if (item.outsideMask) {
        // The hole image's own material: keep the stencil, pass where it differs.
        if (auto m = HoleImage::ModifiedMaterial(depth, false)) {
            s.compare = UiStencilState::Compare::NotEqual;
            s.ref = m->stencilRef;
            s.readMask = m->readMask;
            s.writeMask = m->writeMask;
            return s;
        }
    }
    s.compare = UiStencilState::Compare::Equal;
    // An item under two masks compares with 3, so it appears only where both shapes were written.
    s.ref = s.readMask = (1 << depth) - 1;
    return s;
}

const std::vector<UiDrawItem>& UiSystem::BuildDrawList() {
    UpdateLayout();
    auto& list = DrawList();
    list.clear();
    std::vector<Canvas*> roots;
    // Nested canvases with their own sorting count as roots here, matching the ones Collect leaves
    // out.
    for (Canvas* c : Instances<Canvas>::All())
        if (c->isActiveAndEnabled() && (c->isRootCanvas() || c->overrideSorting))
            roots.push_back(c);
    // Stable, so canvases with equal sorting order keep the order of the instance list instead of
    // swapping between frames.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : roots) {
        // Each canvas starts with the whole screen as its clip and no masks, so masks above a
        // nested canvas with its own sorting don't reach it.
        Walk w;
        w.clip = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        // Groups above a nested canvas still count.
        for (Transform* t = c->transform().parent(); t != nullptr; t = t->parent())
            if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) {
                w.alpha *= g->alpha;
                w.blocks = w.blocks && g->blocksRaycasts;
            }
        Collect(c->gameObject(), w, true, list);
    }
    return list;
}

// Rebuilds the layout and the list on each call, so the answer fits the scene as it is now, at the
// cost of a full walk. An object with two graphics under the point is listed twice.
std::vector<GameObject*> UiSystem::RaycastAll(Vector2 screen) {
    const auto& list = BuildDrawList();
    std::vector<GameObject*> out;
    // Counts down with an unsigned index: the test comes before the decrement, so it ends at zero
    // without wrapping.
    for (size_t i = list.size(); i-- > 0;) {
        const UiDrawItem& item = list[i];
        if (!item.raycastable || !item.rect.Contains(screen) || !item.clip.Contains(screen) ||
            !RaycastAllowed(item.graphic->gameObject(), screen))
            continue;
        out.push_back(&item.graphic->gameObject());
    }
    return out;
}

GameObject* UiSystem::Raycast(Vector2 screen) {
    auto all = RaycastAll(screen);
    return all.empty() ? nullptr : all.front();
}

// ---- UiDriver ----

bool UiDriver::CenterOf(std::string_view path, Vector2& out) {
    GameObject* go = GameObject::Find(path);
    if (go == nullptr) return false;
    auto* rt = dynamic_cast<RectTransform*>(&go->transform());
    if (rt == nullptr) return false;
    // Brings the screen rectangle up to date with changes made since the last build.
    UiSystem::UpdateLayout();
    out = rt->screenRect().center();
    return true;
}

namespace {
constexpr int kDriverPointer = 99;  // apart from the fingers of a real touch screen

// A hit on something inside the target counts too, such as a label lying over its button.
bool Reaches(GameObject* hit, GameObject* target) {
    return hit != nullptr && hit->transform().IsChildOf(&target->transform());
}
}  // namespace

bool UiDriver::Click(std::string_view path) {
    GameObject* go = GameObject::Find(path);
    if (go == nullptr) {
        Debug::LogError("UiDriver: no active object at '" + std::string(path) + "'");
        return false;
    }
    Vector2 at;
    if (!CenterOf(path, at)) {
        Debug::LogError("UiDriver: '" + std::string(path) + "' is not a UI object");
        return false;
    }
    // Tests the centre first, so that a covered target is reported with the name of what covers it
    // and the click doesn't land on the wrong object.
    GameObject* hit = UiSystem::Raycast(at);
    if (!Reaches(hit, go)) {
        Debug::LogError("UiDriver: '" + std::string(path) + "' cannot be clicked: " +
                        (hit ? "'" + hit->name() + "' is on top of it" : "nothing is hit there"));
        return false;
    }
    ClickAt(at);
    return true;
}

void UiDriver::ClickAt(Vector2 screen) {
    EventSystem::InjectPointer(kDriverPointer, TouchPhase::Began, screen);
    EventSystem::InjectPointer(kDriverPointer, TouchPhase::Ended, screen);
}

// Unlike Click, this doesn't check what lies on top at the start point.
bool UiDriver::Drag(std::string_view path, Vector2 delta, int steps) {
    Vector2 at;
    if (!CenterOf(path, at)) {
        Debug::LogError("UiDriver: no UI object at '" + std::string(path) + "'");
        return false;
    }
    // At least one move is sent, even for zero or negative steps. A delta of 100 in 4 steps passes
    // 25, 50, 75 and 100, and the release follows at that last point.
    steps = std::max(1, steps);
    EventSystem::InjectPointer(kDriverPointer, TouchPhase::Began, at);
    for (int i = 1; i <= steps; ++i)
        EventSystem::InjectPointer(
            kDriverPointer, TouchPhase::Moved,
            at + delta * (static_cast<float>(i) / static_cast<float>(steps)));
    EventSystem::InjectPointer(kDriverPointer, TouchPhase::Ended, at + delta);
    return true;
}

}  // namespace engine
