/*
 * Settles once, at the start of a drag, whether the card or the scroll view owns it, and keeps
 * that in isSelf until the end. Drags that are not the card's are passed on as begin, drag and
 * end, so the scroll view sees a complete gesture.
 */
#include "rewards/boxes/CDragOnCard.h"

#include <cmath>

#include "engine/ui/Canvas.h"

CDragOnCard::Decision CDragOnCard::Decide(float dx, float dy, bool vertical) {
    Decision d;
    if (!vertical) {
        d.direction = dx > 0 ? DragPosition::Right : DragPosition::Left;
        // With dx = 3 and dy = -10 the card keeps the drag and the direction is Right. Equal
        // movements go to the scroll view.
        d.keptByCard = std::fabs(dx) < std::fabs(dy);
    } else {
        d.direction = dy > 0 ? DragPosition::Up : DragPosition::Down;
        d.keptByCard = std::fabs(dy) < std::fabs(dx);
    }
    return d;
}

void CDragOnCard::Reflect(engine::FieldList<CDragOnCard>& f) {
    using C = CDragOnCard;
    f("dragOnSurfaces", &C::dragOnSurfaces)("m_ScrollRect", &C::m_ScrollRect)("isVertical",
                                                                               &C::isVertical);
}

void CDragOnCard::OnBeginDrag(engine::PointerEventData& e) {
    const Decision d = Decide(e.delta.x, e.delta.y, isVertical);
    m_dragPosition = d.direction;
    isSelf = d.keptByCard;
    if (isSelf) {
        // The plane the card is dragged on: its own rectangle, or the enclosing canvas's.
        m_DraggingPlane = &transform();
        if (!dragOnSurfaces)
            if (auto* canvas = gameObject().GetComponentInParent<engine::Canvas>())
                m_DraggingPlane = &canvas->transform();
        return;
    }
    if (engine::ScrollRect* s = m_ScrollRect.Get()) s->OnBeginDrag(e);
}

void CDragOnCard::OnDrag(engine::PointerEventData& e) {
    // The choice made at the start holds even if the finger turns later.
    if (isSelf) return;
    if (engine::ScrollRect* s = m_ScrollRect.Get()) s->OnDrag(e);
}

void CDragOnCard::OnEndDrag(engine::PointerEventData& e) {
    if (!isSelf)
        if (engine::ScrollRect* s = m_ScrollRect.Get()) s->OnEndDrag(e);
    // Called before isSelf is cleared, so a listener can still read who owned the drag.
    if (DragCallBack) DragCallBack(m_dragPosition);
    isSelf = false;
}
