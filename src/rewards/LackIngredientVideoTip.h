// The missing-ingredient video tip of the tip layer (mode LackIngredient): the units of one
// ingredient a dinner order lacks ("x" and the count, at most 5) with its picture, given for a
// rewarded video. A watched video holds the next offer two minutes, refreshes the kitchen's
// orders, grants the units through the goods grant and shows them in the claim display; the
// tip then closes and the kitchen's bubble stops flying.
#pragma once

#include <vector>

#include "definitions/Goods.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "profile/SharedEnums.h"

class LackIngredientVideoTip : public engine::Component {
public:
    // Shown with the count and the kind, or hidden with (false, 0, None).
    void UpdateDate(bool show, int lackNum, IngredientType type);
    void OnClickVideo();
    void OnClose();
    // The reward of a watched video (the video's answer calls it).
    void OnVideoWatched();

    // The goods a watched video grants for a kind and count: one ingredient entry, or none
    // for a kind that is not one of the six ingredients (or a count below 1).
    static std::vector<GoodsData> RewardFor(IngredientType type, int count);

    static void Reflect(engine::FieldList<LackIngredientVideoTip>& f);

    engine::Ref<engine::Text> lackNumTxt;
    engine::Ref<engine::Image> lackIcon;
    IngredientType curLackIngredient = IngredientType::None;
    int curLackNum = 0;

private:
    void CloseAndSettle();
};
