// One row of an ingredient count-up: ShowFoodInfo credits the amount to the kitchen's stock at
// once and then counts the row's number up from 0 to it over about 0.71 s (game time), so the
// stock never waits for the animation.
#pragma once

#include "core/LanguageManager.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "profile/SharedEnums.h"

class RunCollectIngredientItem : public engine::Component {
public:
    // Credits `count` units of `type` and shows the row counting up to it ("x0" .. "x<count>").
    void ShowFoodInfo(IngredientType type, int count);
    // The text the row shows now.
    std::string Shown() const;

    static void Reflect(engine::FieldList<RunCollectIngredientItem>& f);

    engine::Ref<engine::Image> foodIcon;
    engine::Ref<engine::Text> foodNum;
    engine::Ref<LanguageLocal> foodName;       // the ingredient's name
    static constexpr float kCountRate = 1.4f;  // count-up progress per second of game time

private:
    engine::Routine CountFoodNum(int count);
    engine::RoutineHandle count_;
};
