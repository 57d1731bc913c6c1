// The kitchen screen's second (gold) plate: locked (its gem price on the buy button) until
// bought or subscribed; then its dish's state as on the first plate: the time left while it
// cooks and its finish-now button, and once finished the uncovered dish, dragged to the
// character to be eaten. Every change goes through kitchen::Kitchen and kitchen::GoldPlate.
#pragma once

#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "kitchen/KitchenPlates.h"
#include "kitchen/screen/FoodDragHandler.h"

class DinnerGoldPlate : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    void Show();
    void Hide();
    // Reads the plate from the stored keys and the clock, and shows it.
    void CheckData();
    void UpdateUIState(PlateState state);
    void OnSubscribe();     // the buy button: the plate for its gems
    void UnlockGlodPlate(); // a tap on the locked plate: the buy dialog
    void OnGemFinish();
    void OnOrderDinner();   // an empty plate: the recipe book cooks on it
    // The dish dragged to the mouth was eaten.
    void EatSuccess();

    static PlateState freshPlateState();
    static DinnerGoldPlate* instance() { return instance_.Get(); }
    static PlateState curPlateState;
    static void Reflect(engine::FieldList<DinnerGoldPlate>& f);

    engine::Ref<engine::GameObject> LockPlate, finishDialog, cookingPanel, GemBuyPlateBtn;
    engine::Ref<engine::Text> stateText, timeText, priceText, gemPriceText, nameText;
    engine::Ref<FoodDragHandler> dragger;
    int SpeedupCooking = 0;

private:
    static engine::Ref<DinnerGoldPlate> instance_;
};
