// The visual parts of a card-bag opening (OpenCardPopup): one CardStackItem per drawn card with
// its pictures (one per unit for ingredients and symbols, one for coins and gems), the touch
// area that opens the bag (DragOpenCardHandler: a press, a tap or a swipe on it opens), and the
// carousel of the finished stacks (DragCardStackHandler: dragged sideways with a finger or the
// mouse, it snaps to the nearest stack).
//
// The stacks' clips are plain step routines here: each one raises the events a clip would
// raise, in the same order (ready, pictures, complete), at the popup's animation speed, which
// the skip control triples until the next stack comes out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "definitions/CardData.h"
#include "engine/Enum.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

class OpenCardPopup;

#define DRAG_POSITION_MEMBERS(X) X(Left, 0) X(Right, 1) X(Up, 2) X(Down, 3)
ENGINE_ENUM(DragPosition, DRAG_POSITION_MEMBERS)

// One drawn card on screen. Children of its object: "Card" (the picture, with "Glyph" and
// "Name"), "Card/Pictures/P0".."P4" (the pictures fanned behind it), "Count" and "UnlockTip".
class CardStackItem : public engine::Component {
public:
    // ---- filling and showing ----
    // Fills the stack for `card` (the draw's index `index`) and hides it until StartShow.
    void UpdateData(OpenCardPopup* popup, const Card* card, int index);
    // Shows it and runs its reveal; `completeAction` runs once, when the stack counts as shown.
    void StartShow(std::function<void()> completeAction);
    // Moves it to the popup's left anchor, over moveLeftTime (tween) or at once.
    void MoveToLeft(bool tweenMove);
    // Puts it in its final place with every picture out (no flow calls it).
    void SkipShow();
    // Hides the stack and drops its card: ready for the next opening.
    void RecycleCardItems();
    // The carousel pose at `position`: the stack's offset from the centred one, in stacks.
    void UpdatePosition(float position);
    // Kept empty on purpose: a stack's content comes with UpdateData, not with the carousel.
    void UpdateContent(const Card* /*data*/) {}

    // Where fanned picture `picture` ("Pictures/P<picture>") stops behind the card.
    engine::Vector2 GetCardStopedPos(int picture) const;

    // ---- events of the stack's reveal ----
    void OnReadyShowNextCardStack();
    void CardItemShowComplete();
    void OnMoveLastCardStackLeft();
    void OnReadyShowCardItems();

    // ---- state ----
    const Card* cardData = nullptr;
    int idx = 0;
    int curShowCardItemIdx = 0;  // pictures shown so far
    bool showComplete = false;
    float currentAnimPosition = 0;  // the last carousel pose, kept for a re-enabled stack
    float moveLeftTime = 0.5f;      // seconds
    int maxOffsetCardItemCount = 5;
    engine::Vector2 stopedPos{0, 100};         // where a stack shows, in canvas units
    engine::Vector2 cardItemOffsetPos{1, -1};  // fan of the pictures behind, times 6 units
    std::string countText;                     // what the count label shows

    static void Reflect(engine::FieldList<CardStackItem>& f);

private:
    engine::Routine Reveal();
    engine::Routine Move(engine::Vector2 to, float scale, float seconds);
    void Complete();
    void ShowPictures(int n);
    void SetCount(const std::string& text);
    float Speed() const;

    OpenCardPopup* cardPopup = nullptr;
    std::function<void()> showCompleteAction;
    engine::RoutineHandle reveal_;
    engine::RoutineHandle move_;
};

// The area over the bag that opens it: a press on it (a tap, or the start of a swipe) starts
// the opening while the bag waits to be opened.
class DragOpenCardHandler : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
public:
    void Show();
    void Hide();
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    static void Reflect(engine::FieldList<DragOpenCardHandler>& f);

    OpenCardPopup* cardPopup = nullptr;
    bool readyDragOpen = false;
};

// The finished stacks side by side, the centred one largest; a sideways drag scrolls them and
// the end of the drag snaps to the nearest stack.
class DragCardStackHandler : public engine::Component,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
public:
    void Show();  // takes the popup's stacks and centres the last one
    void Hide();
    void UpdateData();
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    // Centres the stack at `position` (fractions between stacks while dragging).
    void SetPosition(float position);
    float Position() const { return position_; }

    static void Reflect(engine::FieldList<DragCardStackHandler>& f);

    OpenCardPopup* cardPopup = nullptr;
    bool hasInit = false;
    std::vector<engine::Ref<CardStackItem>> cardStackList;
    float cellWidth = 250;  // canvas units between two stacks

private:
    float position_ = 0;
};
