// A drag splitter for a card inside a scroll view: at the start of a drag the movement's larger
// axis decides who takes it. A drag across the view's scroll axis stays with the card (and its
// direction goes to DragCallBack when it ends); a drag along the scroll axis is handed to the
// enclosing scroll view, so the list still scrolls when the finger starts on a card.
#pragma once

#include <functional>

#include "engine/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "rewards/CardStacks.h"  // DragPosition

class CDragOnCard : public engine::Component,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    struct Decision {
        DragPosition direction = DragPosition::Left;
        bool keptByCard = false;
    };
    // Who takes a drag starting with movement (dx, dy): not vertical, the horizontal direction,
    // kept when |dx| < |dy|; vertical, the vertical direction, kept when |dy| < |dx|.
    static Decision Decide(float dx, float dy, bool isVertical);

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    static void Reflect(engine::FieldList<CDragOnCard>& f);

    bool dragOnSurfaces = true;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    bool isVertical = false;
    bool isSelf = false;  // the card keeps the current drag
    DragPosition m_dragPosition = DragPosition::Left;
    std::function<void(DragPosition)> DragCallBack;
    engine::Transform* m_DraggingPlane = nullptr;
};
