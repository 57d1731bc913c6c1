// The drag of one plate's uncovered dish to the eating character's mouth. Ready only while its
// plate is open; a drag begun on the dish sends DinnerEatStart (the plate picks the taste),
// moves the dish with the finger, and its release over the mouth sends DinnerEatSuccess (the
// plate serves the dish), anywhere else DinnerEatFailed, the dish going back to its plate.
// One dish at a time: a second finger's drag on the other plate's dish does nothing.
#pragma once

#include "engine/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

class FoodDragHandler : public engine::Component,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // Shows the dish at its rest position (ready) or hides it.
    void UpdateDragReady(bool ready);
    bool DragReady() const { return dragReady; }
    bool Dragging() const { return foodDraging; }
    // The pointer over the mouth target (screen pixels).
    bool OverMouth(engine::Vector2 screen) const;

    static void Reflect(engine::FieldList<FoodDragHandler>& f);

    engine::Ref<engine::RectTransform> mouthRTrans;  // the invisible target over the mouth
    bool IsGoldPlate = false;
    bool dragReady = false;
    bool foodDraging = false;
    engine::Vector2 originFoodPos{0, 0};

private:
    engine::RectTransform* Rect() const;
    void KeepOrigin();
    int pointer_ = -1;
    bool originKept_ = false;
};
