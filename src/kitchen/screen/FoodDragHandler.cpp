/*
 * Lets one finger pull a plate's dish to a target rectangle and turns the release into a fed or a
 * failed bite. UpdateDragReady arms the dish, then begin, drag and end events run in that order
 * for the finger that started. XGlobal::otherFoodFeed is shared by the handlers and keeps a second
 * dish still meanwhile. The outcome leaves as MsgFacade messages, and a successful bite is also
 * counted towards the character's tasks.
 */
#include "kitchen/screen/FoodDragHandler.h"

#include "core/MsgFacade.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "kitchen/KitchenPlates.h"
#include "kitchen/screen/CharEating.h"
#include "kitchen/screen/DinnerScreen.h"
#include "profile/CharacterStateServices.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"

void FoodDragHandler::Reflect(engine::FieldList<FoodDragHandler>& f) {
    f("mouthRTrans", &FoodDragHandler::mouthRTrans)("IsGoldPlate", &FoodDragHandler::IsGoldPlate);
}

engine::RectTransform* FoodDragHandler::Rect() const {
    return dynamic_cast<engine::RectTransform*>(&transform());
}

void FoodDragHandler::KeepOrigin() {
    // The rest position as the template placed it, read on first use: a hidden dish wakes only
    // when first shown, after the plate has already placed it.
    if (originKept_ || foodDraging) return;
    if (engine::RectTransform* r = Rect()) {
        originFoodPos = r->anchoredPosition;
        originKept_ = true;
    }
}

// Calling this with true during a drag leaves the drag running: the dish jumps to rest, and the
// next OnDrag places it under the finger again.
void FoodDragHandler::UpdateDragReady(bool ready) {
    KeepOrigin();
    dragReady = ready;
    // A plate that stops being ready ends the drag without a message. The shared flag must be
    // released here, because OnEndDrag will return early and a flag left set would block every
    // later drag.
    if (!ready && foodDraging) {
        foodDraging = false;
        XGlobal::otherFoodFeed = false;
    }
    if (engine::RectTransform* r = Rect()) r->anchoredPosition = originFoodPos;
    // The mouth target goes over the seated character's mouth as drawn.
    if (ready)
        if (CharEatingManager* m = CharEatingManager::instance(); m != nullptr && m->shown())
            m->PlaceMouthTarget();
}

bool FoodDragHandler::OverMouth(engine::Vector2 screen) const {
    const engine::RectTransform* m = mouthRTrans.Get();
    return m != nullptr && m->gameObject().activeInHierarchy() && m->screenRect().Contains(screen);
}

void FoodDragHandler::OnBeginDrag(engine::PointerEventData& e) {
    if (XGlobal::otherFoodFeed || !dragReady || foodDraging) return;
    KeepOrigin();
    XGlobal::otherFoodFeed = true;
    foodDraging = true;
    pointer_ = e.pointerId;
    // Set before the message, so that its receivers can tell which plate is being eaten from.
    DinnerScreen::IsGoldCook = IsGoldPlate;
    MsgFacade::sendMsg(MsgType::DinnerEatStart);
}

void FoodDragHandler::OnDrag(engine::PointerEventData& e) {
    if (!foodDraging || e.pointerId != pointer_) return;
    engine::RectTransform* r = Rect();
    if (r == nullptr) return;
    // Screen pixels to the canvas's units, from the dish's own laid-out size.
    const float sw = r->screenRect().width;
    const float scale = sw > 0 ? r->rect().width / sw : 1.0f;
    // Measured from the press point each time, so errors don't add up. A dish 200 units wide drawn
    // 100 pixels wide gives scale 2, and a 30 pixel move shifts it 60 units.
    r->anchoredPosition = originFoodPos + (e.position - e.pressPosition) * scale;
    if (CharEatingManager* m = CharEatingManager::instance())
        m->curEatCtrl().IsInMouthArear = OverMouth(e.position);
}

void FoodDragHandler::OnEndDrag(engine::PointerEventData& e) {
    if (!foodDraging || e.pointerId != pointer_) return;
    foodDraging = false;
    XGlobal::otherFoodFeed = false;
    pointer_ = -1;
    DinnerScreen::IsGoldCook = IsGoldPlate;
    // The finger's position decides, not the dish's picture.
    if (!OverMouth(e.position)) {
        if (engine::RectTransform* r = Rect()) r->anchoredPosition = originFoodPos;
        MsgFacade::sendMsg(MsgType::DinnerEatFailed);
        return;
    }
    const kitchen::Plate plate = IsGoldPlate ? kitchen::Plate::Gold : kitchen::Plate::Normal;
    // Read before DinnerEatSuccess, since serving the dish changes the plate's state and the tasks
    // below still need the dish that was eaten.
    const kitchen::PlateStatus s = kitchen::Kitchen::Status(plate);
    MsgFacade::sendMsg(MsgType::DinnerEatSuccess);
    if (s.state != PlateState::Open || !CharacterStateServices::playerDidThis) return;
    // The eat tasks of the character who ate.
    const auto character = static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter());
    auto did = CharacterStateServices::playerDidThis;
    if (character == CharacterType::Tabbo) {
        did(MissionType::TabboEat, 1, -1);
        const Food* d = kitchen::Kitchen::Dish(s.foodIdx);
        if (d && d->type == FoodType::Lasagna) did(MissionType::TabboEatLasagna, 1, -1);
    } else if (character == CharacterType::Wuffel) {
        did(MissionType::WuffelEat, 1, -1);
    } else if (character == CharacterType::Kittri) {
        did(MissionType::KittriEat, 1, -1);
    }
}
