/*
 * Scrolls a long list with a small set of pooled cells: the content's children stand for the items
 * from itemTypeStart up to, but not including, itemTypeEnd. Drags, wheel steps and jumps set the
 * content's position and then run UpdateBounds, which measures view and content and lets the
 * horizontal or vertical class add or return a row at either end. Such a change can move the
 * content, so the stored drag and previous positions are shifted with it. LateUpdate adds
 * spring-back and inertia and raises the value event when position or bounds changed. An owner
 * sets totalCount and calls RefillCells; missing cells then appear in later UpdateBounds passes.
 */
#include "core/SpirraScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GlobalInit.h"
#include "core/ObjectManager.h"
#include "core/ScrollCellCallBack.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

// A null transform gives null, as does one that is not a RectTransform, so callers must check the
// result.
RectTransform* AsRect(Transform* t) {
    return dynamic_cast<RectTransform*>(t);
}

// Critically damped approach of `target` in about `smoothTime` seconds, without a speed limit.
float SmoothTowards(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    // With smoothTime 0.1 and dt 0.05, x is 1 and decay 1 / 2.715 = 0.368, close to e^-1. From 0
    // at rest towards 100 the first step lands near 26.3 with a speed near 737, which the next
    // call takes over through `speed`.
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // never past the target
        out = target;
        speed = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

// ---- set-up ----

void SpirraScrollRect::Awake() {
    SetContent(m_Content.Get());
}

void SpirraScrollRect::SetContent(RectTransform* c) {
    // A grid with another constraint is only logged; the content is kept and used all the same.
    m_Content = c;
    if (c == nullptr) return;
    if (auto* grid = c->gameObject().GetComponent<engine::GridLayoutGroup>();
        grid != nullptr && grid->constraint != AcceptedConstraint())
        GlobalInit::LogError(std::string("[") + ClassName() +
                             "] unsupported GridLayoutGroup constraint");
}

void SpirraHorizontalScrollRect::Awake() {
    directionSign = 1;
    SpirraScrollRect::Awake();
}

void SpirraVerticalScrollRect::Awake() {
    directionSign = -1;
    SpirraScrollRect::Awake();
}

float SpirraScrollRect::ContentSpacing() {
    // Negative means not read yet. The first call settles the value, with 0 for a content that is
    // missing or has no layout group, and also records the grid in m_GridLayout.
    if (m_ContentSpacing >= 0) return m_ContentSpacing;
    m_ContentSpacing = 0;
    if (RectTransform* c = m_Content.Get()) {
        if (auto* line = c->gameObject().GetComponent<engine::HorizontalOrVerticalLayoutGroup>())
            m_ContentSpacing = line->spacing;
        if (auto* grid = c->gameObject().GetComponent<engine::GridLayoutGroup>()) {
            m_GridLayout = grid;
            m_ContentSpacing = GetDimension(grid->spacing);
        }
    }
    return m_ContentSpacing;
}

int SpirraScrollRect::ContentConstraintCount() {
    // Zero or less means not read yet. Without a grid a row is one cell; the result is at least 1,
    // which the `% perRow` in the add and delete methods relies on.
    if (m_ContentConstraintCount > 0) return m_ContentConstraintCount;
    m_ContentConstraintCount = 1;
    if (RectTransform* c = m_Content.Get()) {
        if (auto* grid = c->gameObject().GetComponent<engine::GridLayoutGroup>()) {
            if (grid->constraint == engine::GridConstraint::Flexible)
                GlobalInit::LogWarning("[SpirraScrollRect] Flexible not supported yet");
            // A grid asking for no cells per row still places one.
            m_ContentConstraintCount = std::max(1, grid->constraintCount);
        }
    }
    return m_ContentConstraintCount;
}

float SpirraScrollRect::PreferredSize(RectTransform* item, int axis) {
    if (item == nullptr) return 0;
    // A layout element wins if its preferred size is not negative; otherwise the anchors decide
    // between size delta and laid-out rectangle.
    if (auto* le = item->gameObject().GetComponent<engine::LayoutElement>()) {
        float p = axis == 0 ? le->preferredWidth : le->preferredHeight;
        if (p >= 0) return p;
    }
    // A cell with fixed anchors on the axis is as large as its size delta, laid out or not.
    float a0 = axis == 0 ? item->anchorMin.x : item->anchorMin.y;
    float a1 = axis == 0 ? item->anchorMax.x : item->anchorMax.y;
    if (a0 == a1) return std::max(0.0f, axis == 0 ? item->sizeDelta.x : item->sizeDelta.y);
    return axis == 0 ? item->rect().width : item->rect().height;
}

float SpirraHorizontalScrollRect::GetSize(RectTransform* item) {
    // The result is how much the content grows or shrinks by one row, spacing included: cells of
    // 100 with a spacing of 10 give 110. The spacing is asked for first because that call also
    // looks up the grid.
    float size = ContentSpacing();
    if (item == nullptr) return size;
    if (auto* grid = Grid()) return size + grid->cellSize.x;
    return size + PreferredSize(item, 0);
}

float SpirraVerticalScrollRect::GetSize(RectTransform* item) {
    float size = ContentSpacing();
    if (item == nullptr) return size;
    if (auto* grid = Grid()) return size + grid->cellSize.y;
    return size + PreferredSize(item, 1);
}

// ---- cells ----

RectTransform* SpirraScrollRect::InstantiateNextItem(int itemIdx) {
    // The per-index functions, when set, take precedence over the shared prefab name and pool
    // size.
    std::string name = prefabNameFunc ? prefabNameFunc(itemIdx) : itemPrefabName;
    int count = prefabCountFunc ? prefabCountFunc(itemIdx) : poolSize;
    RectTransform* c = m_Content.Get();
    if (c == nullptr) return nullptr;
    // A pool of no cells could never hand one out: it is made with at least one.
    engine::GameObject* go = ObjectManager::Instance().GetObjectFromPool(name, itemPrefab.Get(),
                                                                         true, std::max(1, count));
    if (go == nullptr) return nullptr;
    RectTransform* rt = AsRect(&go->transform());
    if (rt == nullptr) {
        GlobalInit::LogError("[SpirraScrollRect] cell '" + name + "' is not a UI element");
        // The object is already taken from the pool, so it has to go back before giving up.
        ObjectManager::Instance().ReturnObjectToPool(go);
        return nullptr;
    }
    // The cell is parented and active before its callback runs. It joins as the last child;
    // NewItemAtStart moves it to the front afterwards.
    rt->SetParent(c, false);
    go->SetActive(true);
    SendMessageToNewObject(rt, itemIdx);
    return rt;
}

void SpirraScrollRect::SendMessageToNewObject(Transform* cell, int idx) {
    if (cell == nullptr) return;
    auto* cb = cell->gameObject().GetComponent<ScrollCellCallBack>();
    // The index goes out before the content. With three objects to fill, index 3 gets an empty
    // std::any; with none at all, the content call is left out.
    if (cb != nullptr) cb->ScrollCellIndex(idx);
    if (cb != nullptr && !objectsToFill.empty()) {
        bool inside = idx >= 0 && idx < static_cast<int>(objectsToFill.size());
        cb->ScrollCellContent(inside ? objectsToFill[static_cast<size_t>(idx)] : std::any{});
    }
}

void SpirraScrollRect::ReturnObjectAndSendMessage(Transform* cell) {
    if (cell == nullptr) return;
    // The cell hears of its return while it is still in the content, before the pool takes it.
    if (auto* cb = cell->gameObject().GetComponent<ScrollCellCallBack>()) cb->ScrollCellReturn();
    ObjectManager::Instance().ReturnObjectToPool(&cell->gameObject());
    // A cell that belongs to no pool still leaves the content, so the cells match the indices.
    if (cell->parent() == m_Content.Get()) {
        // ClearCells loops until the content has no children, so a returned cell that stayed here
        // would keep it looping forever.
        cell->SetParent(nullptr, false);
        cell->gameObject().SetActive(false);
    }
}

void SpirraScrollRect::ShiftPositions(Vector2 d) {
    // All three positions move by the same amount. If only the content moved, a row of 110 units
    // would look like 110 units of travel to the velocity in LateUpdate, and a running drag would
    // jump by as much.
    if (RectTransform* c = m_Content.Get()) c->anchoredPosition = c->anchoredPosition + d;
    m_PrevPosition = m_PrevPosition + d;
    m_ContentStartPosition = m_ContentStartPosition + d;
}

float SpirraScrollRect::NewItemAtEnd() {
    RectTransform* c = m_Content.Get();
    if (c == nullptr || itemTypeEnd >= totalCount) return 0;
    int perRow = ContentConstraintCount();
    // Tops up an incomplete last row first: with 3 per row, 7 children ask for 2 more cells, while
    // 6 children ask for a full row of 3.
    int n = perRow - static_cast<int>(c->childCount()) % perRow;
    float size = 0;
    for (int i = 0; i < n; ++i) {
        RectTransform* cell = InstantiateNextItem(itemTypeEnd);
        if (cell == nullptr) break;  // nothing to show it with: the item waits for a later try
        size = std::max(size, GetSize(cell));
        ++itemTypeEnd;
        if (itemTypeEnd >= totalCount) break;
    }
    // Direction decides which end needs the shift: changes at the end shift the content only with
    // reverseDirection, changes at the start only without it.
    if (reverseDirection) ShiftPositions(GetVector(size) * -1.0f);
    return size;
}

float SpirraScrollRect::DeleteItemAtEnd() {
    RectTransform* c = m_Content.Get();
    int perRow = ContentConstraintCount();
    // Until a full row has left the start, nothing is taken from the end.
    if (c == nullptr || itemTypeStart < perRow || c->childCount() == 0) return 0;
    float size = 0;
    for (int i = 0; i < perRow; ++i) {
        Transform* last = c->GetChild(c->childCount() - 1);
        // Measured before the return, since the cell leaves the content there.
        size = std::max(size, GetSize(AsRect(last)));
        ReturnObjectAndSendMessage(last);
        --itemTypeEnd;
        // Stops at a row boundary: with 3 per row, an end of 10 gives up one cell and becomes 9,
        // and the next call takes three and leaves 6.
        if (itemTypeEnd % perRow == 0 || c->childCount() == 0) break;
    }
    if (reverseDirection) ShiftPositions(GetVector(size));
    return size;
}

float SpirraScrollRect::NewItemAtStart() {
    RectTransform* c = m_Content.Get();
    int perRow = ContentConstraintCount();
    // Rows are added at the start only whole, so fewer than perRow items before the range add
    // nothing.
    if (c == nullptr || itemTypeStart - perRow < 0) return 0;
    float size = 0;
    for (int i = 0; i < perRow; ++i) {
        RectTransform* cell = InstantiateNextItem(itemTypeStart - 1);
        if (cell == nullptr) break;
        // The index moves only once the cell exists, so a failed creation leaves range and
        // children in step. Going backwards keeps the order: with 2 per row and a start of 4, item
        // 3 and then item 2 go to the front.
        --itemTypeStart;
        cell->SetAsFirstSibling();
        size = std::max(size, GetSize(cell));
    }
    if (!reverseDirection) ShiftPositions(GetVector(size));
    return size;
}

float SpirraScrollRect::DeleteItemAtStart() {
    RectTransform* c = m_Content.Get();
    // Cells at the start stay once the end reaches the last item or the one before: of 20 items,
    // an end of 19 or 20 removes nothing.
    if (c == nullptr || itemTypeEnd >= totalCount - 1 || c->childCount() == 0) return 0;
    int perRow = ContentConstraintCount();
    float size = 0;
    for (int i = 0; i < perRow; ++i) {
        Transform* first = c->GetChild(0);
        size = std::max(size, GetSize(AsRect(first)));
        ReturnObjectAndSendMessage(first);
        ++itemTypeStart;
        if (c->childCount() == 0) break;
    }
    if (!reverseDirection) ShiftPositions(GetVector(size) * -1.0f);
    return size;
}

// The base class changes no cells. An override returns true when the item range changed, which
// makes UpdateBounds measure the content again.
bool SpirraScrollRect::UpdateItems(const Box&, const Box&) {
    return false;
}

bool SpirraHorizontalScrollRect::UpdateItems(const Box& view, const Box& content) {
    // Each call handles at most one row per end, and both ends are judged by the bounds passed in.
    // A cell is added as soon as a gap shows but returned only beyond `threshold`: with a view
    // edge at 500 and a threshold of 100, a content edge of 480 adds and one above 600 returns.
    // That gap between the limits keeps rows from being swapped back and forth.
    int start = itemTypeStart, end = itemTypeEnd;
    if (view.max.x > content.max.x)
        NoteAdded(NewItemAtEnd());
    else if (view.max.x < content.max.x - threshold)
        DeleteItemAtEnd();
    if (view.min.x < content.min.x)
        NoteAdded(NewItemAtStart());
    else if (view.min.x > content.min.x + threshold)
        DeleteItemAtStart();
    return start != itemTypeStart || end != itemTypeEnd;
}

bool SpirraVerticalScrollRect::UpdateItems(const Box& view, const Box& content) {
    // The y axis points up, so the end of the list is at the bottom (min.y) and the start at the
    // top (max.y). The margin of 1 adds a row slightly early: with the view's bottom at 0, a
    // content bottom of -0.5 already asks for one.
    int start = itemTypeStart, end = itemTypeEnd;
    if (view.min.y < content.min.y + 1)
        NoteAdded(NewItemAtEnd());
    else if (view.min.y > content.min.y + threshold)
        DeleteItemAtEnd();
    if (view.max.y > content.max.y - 1)
        NoteAdded(NewItemAtStart());
    else if (view.max.y < content.max.y - threshold)
        DeleteItemAtStart();
    return start != itemTypeStart || end != itemTypeEnd;
}

// ---- bounds ----

float SpirraScrollRect::Scale() const {
    const RectTransform* c = m_Content.Get();
    float s = c ? c->lossyScale().x : 1;
    // Callers divide by this value, so a scale of zero, near zero or below becomes 1.
    return s > 1e-6f ? s : 1;
}

RectTransform* SpirraScrollRect::ViewRect() const {
    // Without a viewport of its own the scroll rect's own rectangle is the view.
    if (RectTransform* v = m_Viewport.Get()) return v;
    return AsRect(&const_cast<SpirraScrollRect*>(this)->transform());
}

SpirraScrollRect::Box SpirraScrollRect::ReadContentBounds() const {
    const RectTransform* c = m_Content.Get();
    if (c == nullptr) return {};
    // Screen units are divided by the scale so that bounds and anchoredPosition can be added: at
    // scale 2, a screen range of 100 to 500 becomes 50 to 250.
    engine::Rect r = c->screenRect();
    float s = Scale();
    return {{r.xMin() / s, r.yMin() / s}, {r.xMax() / s, r.yMax() / s}};
}

void SpirraScrollRect::UpdateBounds(bool updateItems) {
    // Layout must be current before any rectangle is read; the order is layout, measure, change
    // cells, then layout and measure again if the range changed.
    engine::Canvas::ForceUpdateCanvases();
    float s = Scale();
    if (RectTransform* v = ViewRect()) {
        engine::Rect r = v->screenRect();
        m_ViewBounds = {{r.xMin() / s, r.yMin() / s}, {r.xMax() / s, r.yMax() / s}};
    }
    m_ContentBounds = ReadContentBounds();
    if (m_Content.Get() == nullptr) return;
    if (updateItems && totalCount < 0) {
        GlobalInit::LogError("[SpirraScrollRect] negative item count " +
                             std::to_string(totalCount) + "; showing none");
        totalCount = 0;
    }
    if (updateItems && UpdateItems(m_ViewBounds, m_ContentBounds)) {
        engine::Canvas::ForceUpdateCanvases();
        m_ContentBounds = ReadContentBounds();
    }
    // A content smaller than the view is taken as the view's size, placed by its pivot.
    Vector2 pivot = m_Content->pivot;
    Vector2 view = m_ViewBounds.size(), size = m_ContentBounds.size();
    for (int axis = 0; axis < 2; ++axis) {
        float vs = axis == 0 ? view.x : view.y, cs = axis == 0 ? size.x : size.y;
        if (cs >= vs) continue;
        // With a view of 400, a content of 300 and a pivot of 0, the upper edge moves out by 100;
        // with a pivot of 1 the lower edge does. CalculateOffset thus finds no gap to close while
        // a short content rests at its pivot side.
        float excess = vs - cs, p = axis == 0 ? pivot.x : pivot.y;
        float& lo = axis == 0 ? m_ContentBounds.min.x : m_ContentBounds.min.y;
        float& hi = axis == 0 ? m_ContentBounds.max.x : m_ContentBounds.max.y;
        lo -= excess * p;
        hi += excess * (1 - p);
    }
}

Vector2 SpirraScrollRect::CalculateOffset(Vector2 delta) const {
    // Gives the correction that closes the gap left after moving by `delta`: content 0 to 1000 in
    // a view 0 to 400, moved by +30, yields -30. An axis that is switched off stays 0, and on y
    // the top edge is tested first.
    Vector2 offset{};
    if (m_MovementType == MovementType::Unrestricted) return offset;
    Vector2 mn = m_ContentBounds.min, mx = m_ContentBounds.max;
    if (m_Horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        if (mn.x > m_ViewBounds.min.x)
            offset.x = m_ViewBounds.min.x - mn.x;
        else if (mx.x < m_ViewBounds.max.x)
            offset.x = m_ViewBounds.max.x - mx.x;
    }
    if (m_Vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        if (mx.y < m_ViewBounds.max.y)
            offset.y = m_ViewBounds.max.y - mx.y;
        else if (mn.y > m_ViewBounds.min.y)
            offset.y = m_ViewBounds.min.y - mn.y;
    }
    return offset;
}

void SpirraScrollRect::UpdatePrevData() {
    // LateUpdate compares against this snapshot to decide on the value event and takes the drag
    // speed from m_PrevPosition.
    if (RectTransform* c = m_Content.Get()) m_PrevPosition = c->anchoredPosition;
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
    m_HasPrev = true;
}

// ---- operations of the owner ----

void SpirraScrollRect::RefillCells(int offset) {
    StopMovement();
    RectTransform* c = m_Content.Get();
    if (c == nullptr) return;
    if (totalCount < 0) {
        GlobalInit::LogError("[SpirraScrollRect] negative item count " +
                             std::to_string(totalCount) + "; showing none");
        totalCount = 0;
    }
    // After clamping, reverseDirection counts from the other end: offset 3 of 20 items starts at
    // 17.
    offset = std::clamp(offset, 0, totalCount);
    if (reverseDirection) offset = totalCount - offset;
    itemTypeStart = itemTypeEnd = offset;
    // A list of its own is needed because returning a cell changes the content's children during
    // the loop.
    std::vector<Transform*> kids = c->children();
    for (Transform* kid : kids) {
        // Existing cells are reused for the new indices only when one prefab serves all items;
        // with prefabNameFunc a cell may be of the wrong kind, so all go back.
        if (!prefabNameFunc && itemTypeEnd < totalCount)
            SendMessageToNewObject(kid, itemTypeEnd++);
        else
            ReturnObjectAndSendMessage(kid);
    }
    // Only the scrolling axis returns to 0; the other keeps its position.
    Vector2 pos = c->anchoredPosition;
    if (GetVector(1).x != 0)
        pos.x = 0;
    else
        pos.y = 0;
    c->anchoredPosition = pos;
}

void SpirraScrollRect::RefreshCells() {
    RectTransform* c = m_Content.Get();
    if (c == nullptr || !isActiveAndEnabled()) return;
    // Sends the data again from the same first item without moving the content. With a start of 5,
    // 8 cells and 10 items, the cells show 5 to 9 and three are returned.
    itemTypeEnd = itemTypeStart;
    std::vector<Transform*> kids = c->children();
    for (Transform* kid : kids) {
        if (itemTypeEnd < totalCount)
            SendMessageToNewObject(kid, itemTypeEnd++);
        else
            ReturnObjectAndSendMessage(kid);
    }
}

void SpirraScrollRect::ClearCells() {
    // The count is cleared as well, so later bounds passes add nothing until the owner sets
    // totalCount again.
    itemTypeStart = itemTypeEnd = 0;
    totalCount = 0;
    objectsToFill.clear();
    RectTransform* c = m_Content.Get();
    if (c == nullptr) return;
    while (c->childCount() > 0)
        ReturnObjectAndSendMessage(c->GetChild(c->childCount() - 1));
}

Vector2 SpirraScrollRect::normalizedPosition() {
    // This may add or return cells, so the item range is read only afterwards.
    UpdateBounds(true);
    Vector2 out{0.5f, 0.5f};
    if (totalCount <= 0 || itemTypeEnd <= itemTypeStart) return out;
    // The full length is estimated from the average size of the present cells. Items 20 to 29
    // filling 1000 units out of 100 items give a total of 10000 and a start 2000 before the
    // content; a view of 400 at the content's edge is then at 2000 / 9600, about 0.21.
    float items = static_cast<float>(itemTypeEnd - itemTypeStart);
    Vector2 size = m_ContentBounds.size(), view = m_ViewBounds.size();
    {
        float element = size.x / items, total = element * totalCount;
        float start = m_ContentBounds.min.x - element * itemTypeStart;
        out.x = total <= view.x ? (m_ViewBounds.min.x > start ? 1.0f : 0.0f)
                                : (m_ViewBounds.min.x - start) / (total - view.x);
    }
    {
        float element = size.y / items, total = element * totalCount;
        float start = m_ContentBounds.max.y + element * itemTypeStart;
        // The y value runs from 0 at the top to 1 at the bottom. A list that fits the view has no
        // range to divide by and reports just 0 or 1.
        out.y = total <= view.y ? (m_ViewBounds.max.y < start ? 1.0f : 0.0f)
                                : (start - m_ViewBounds.max.y) / (total - view.y);
    }
    return out;
}

void SpirraScrollRect::SetNormalizedPositionXY(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void SpirraScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = m_Content.Get();
    if (c == nullptr || totalCount <= 0 || itemTypeEnd <= itemTypeStart) return;
    UpdateBounds(true);
    // Checked again because UpdateBounds can change both the range and the count, and `items` is a
    // divisor below.
    if (totalCount <= 0 || itemTypeEnd <= itemTypeStart) return;
    float items = static_cast<float>(itemTypeEnd - itemTypeStart);
    Vector2 pos = c->anchoredPosition;
    float current = axis == 0 ? pos.x : pos.y, target = current;
    if (axis == 0) {
        float element = m_ContentBounds.size().x / items, total = element * totalCount;
        float start = m_ContentBounds.min.x - element * itemTypeStart;
        if (total <= m_ViewBounds.size().x) return;  // all items fit: nothing to scroll to
        // The inverse of normalizedPosition: with a view at 0 of size 400, a total of 10000 and a
        // start of -2000, a value of 0.5 moves the content by 0 - 4800 + 2000 = -2800.
        target = current + (m_ViewBounds.min.x - value * (total - m_ViewBounds.size().x) - start);
    } else {
        float element = m_ContentBounds.size().y / items, total = element * totalCount;
        float start = m_ContentBounds.max.y + element * itemTypeStart;
        if (total <= m_ViewBounds.size().y) return;  // all items fit: nothing to scroll to
        target = current - (start - value * (total - m_ViewBounds.size().y) - m_ViewBounds.max.y);
    }
    // Differences of a hundredth of a unit or less are dropped, which leaves the velocity
    // untouched too.
    if (std::fabs(target - current) <= 0.01f) return;
    (axis == 0 ? pos.x : pos.y) = target;
    c->anchoredPosition = pos;
    (axis == 0 ? velocity.x : velocity.y) = 0;
    UpdateBounds(true);
}

void SpirraScrollRect::OnScroll(Vector2 delta) {
    RectTransform* c = m_Content.Get();
    if (c == nullptr || !isActiveAndEnabled()) return;
    UpdateBounds(true);
    delta.y = -delta.y;
    if (m_Vertical && !m_Horizontal) {
        // A list with one axis follows the stronger wheel direction: a delta of (5, 1) scrolls a
        // vertical list by 5.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (m_Horizontal && !m_Vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = c->anchoredPosition + delta * m_ScrollSensitivity;
    // Only the clamped mode is corrected here; an elastic overshoot is drawn back by LateUpdate.
    if (m_MovementType == MovementType::Clamped)
        position = position + CalculateOffset(position - c->anchoredPosition);
    SetContentAnchoredPosition(position);
    UpdateBounds(true);
}

void SpirraScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = m_Content.Get();
    if (c == nullptr) return;
    if (!m_Horizontal) position.x = c->anchoredPosition.x;
    if (!m_Vertical) position.y = c->anchoredPosition.y;
    // An unchanged position costs no layout pass.
    if (position.x == c->anchoredPosition.x && position.y == c->anchoredPosition.y) return;
    c->anchoredPosition = position;
    // Cells added or returned here can shift the content again, so anchoredPosition may differ
    // from `position` afterwards; callers should read it anew.
    UpdateBounds(true);
}

void SpirraScrollRect::TestPos(Vector2 position) {
    SetContentAnchoredPosition(position);
    UpdateBounds(true);
    // While this flag is set LateUpdate applies neither spring nor inertia; OnEndDrag for button 0
    // clears it.
    m_Dragging = true;
}

void SpirraScrollRect::ClickUpdateScrollBar(Vector2 offset) {
    // A click during a running movement is ignored, not queued.
    if (isInClickChange) return;
    isInClickChange = true;
    m_ClickTime = 0;
    m_ClickOffset = offset;
    Update();  // the first step runs at once
}

void SpirraScrollRect::Update() {
    if (!isInClickChange) return;
    if (m_ClickTime >= 1) {  // the step after the last one ends the routine
        isInClickChange = false;
        return;
    }
    RectTransform* c = m_Content.Get();
    // Time advances before the content check, so the movement ends even when there is no content.
    m_ClickTime += engine::Time::deltaTime();
    if (c == nullptr) return;
    UpdateBounds(true);
    // The step shrinks over one second of game time and is applied once per frame: with an offset
    // of 8 and 0.25 seconds gone, this frame moves 6 units.
    Vector2 step = m_ClickOffset * (1 - std::min(m_ClickTime, 1.0f));
    SetContentAnchoredPosition(c->anchoredPosition + step);
    m_OnValueChanged.Invoke(normalizedPosition());
    // The event was raised just above, so the snapshot keeps LateUpdate from raising it again for
    // the same step.
    UpdatePrevData();
}

// ---- dragging ----

float SpirraScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;  // a view of no size shows no overshoot
    // The visible overshoot grows ever more slowly and stays below the view size: 100 units past
    // the edge of a view of 400 show as about 48.
    float sign = overStretching < 0 ? -1.0f : (overStretching > 0 ? 1.0f : 0.0f);
    return sign * (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
}

void SpirraScrollRect::OnBeginDrag(engine::PointerEventData& e) {
    if (e.button != 0 || m_Content.Get() == nullptr || !isActiveAndEnabled()) return;
    // Runs before the start position is stored, because a cell change can still move the content.
    UpdateBounds(true);
    m_PointerStartLocalCursor = e.position * (1.0f / Scale());
    m_ContentStartPosition = m_Content->anchoredPosition;
    m_Dragging = true;
}

void SpirraScrollRect::OnDrag(engine::PointerEventData& e) {
    RectTransform* c = m_Content.Get();
    if (e.button != 0 || c == nullptr || !m_Dragging || !isActiveAndEnabled()) return;
    UpdateBounds(true);
    Vector2 cursor = e.position * (1.0f / Scale());
    // Measured from the start of the drag, not from the last event, so rounding does not build up;
    // ShiftPositions keeps the start valid when rows change.
    Vector2 position = m_ContentStartPosition + (cursor - m_PointerStartLocalCursor);
    Vector2 offset = CalculateOffset(position - c->anchoredPosition);
    // Puts the content exactly at the edge; the elastic branch then gives back part of the
    // overshoot. For 100 units too far, a view of 400 and a rubberScale of 1, it ends about 48
    // past the edge.
    position = position + offset;
    if (m_MovementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_ViewBounds.size().x) * rubberScale;
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_ViewBounds.size().y) * rubberScale;
    }
    SetContentAnchoredPosition(position);
}

void SpirraScrollRect::OnEndDrag(engine::PointerEventData& e) {
    if (e.button != 0) return;
    // The velocity is kept, so LateUpdate lets the content glide on from the drag's speed.
    m_Dragging = false;
}

void SpirraScrollRect::LateUpdate() {
    RectTransform* c = m_Content.Get();
    if (c == nullptr) return;
    UpdateBounds(true);
    // Unscaled time keeps the list moving while game time is slowed or stopped.
    float dt = engine::Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!m_Dragging && dt > 0 &&
        (offset.x != 0 || offset.y != 0 || velocity.x != 0 || velocity.y != 0)) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? position.x : position.y;
            float& v = axis == 0 ? velocity.x : velocity.y;
            float o = axis == 0 ? offset.x : offset.y;
            if (m_MovementType == MovementType::Elastic && o != 0) {
                // An axis outside its edges springs back and skips inertia; the spring starts from
                // the velocity the drag left.
                p = SmoothTowards(p, p + o, v, m_Elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (m_Inertia) {
                // The power makes the slowdown independent of the frame rate: a rate of 0.135
                // leaves 13.5 percent of the speed after one second, however many frames that
                // took. Below 1 unit per second the axis stops.
                v *= std::pow(std::clamp(m_DecelerationRate, 0.0f, 1.0f), dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (m_MovementType == MovementType::Clamped)
            position = position + CalculateOffset(position - c->anchoredPosition);
        SetContentAnchoredPosition(position);
    }
    if (m_Dragging && m_Inertia && dt > 0) {
        Vector2 now = (c->anchoredPosition - m_PrevPosition) * (1.0f / dt);
        // Smooths the speed so that one uneven frame does not decide the glide: at dt 0.02 the
        // velocity moves a fifth of the way to the measured one, and from 0.1 seconds up it takes
        // it over fully.
        float k = std::min(1.0f, dt * 10);
        velocity = velocity + (now - velocity) * k;
    }
    // The first pass reports in any case, as there is no snapshot yet; after that a change of
    // view, content or position is needed.
    if (!m_HasPrev || !(m_ViewBounds == m_PrevViewBounds) ||
        !(m_ContentBounds == m_PrevContentBounds) || c->anchoredPosition.x != m_PrevPosition.x ||
        c->anchoredPosition.y != m_PrevPosition.y) {
        m_OnValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
}
