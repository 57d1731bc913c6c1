// The receiver of the box model's animation events: it forwards the entry's end to the popup
// and plays the box's effects (a star burst on entry, a burst and the level-max sound on
// opening, a loop while items come out, a burst at the end), each an effect object switched on
// for its moment.
#pragma once

#include "engine/Reflect.h"
#include "engine/Routine.h"

class OpenSymbolCardPopUp;

class CardBagAnimEvent : public engine::Component {
public:
    void OnCardBagShowComplete();
    void PlayEffect_boxstar();
    void PlayEffect_boxopen();
    void PlayEffect_boxLoop();
    void PlayEffect_boxend();
    void CloseBoxLoop();

    static void Reflect(engine::FieldList<CardBagAnimEvent>& f);

    OpenSymbolCardPopUp* symbolCardPopup = nullptr;  // set by the popup
    engine::Ref<engine::GameObject> boxstar, boxopen, boxLoop, boxend;

private:
    // A burst shows for a moment, then hides again.
    void Burst(const engine::Ref<engine::GameObject>& effect);
};
