// The named motion a tip plays as it shows: it slides in from `offset` (in canvas units from
// where the template places it) to its place, easing out, over `duration` seconds of real
// time. The tip layer restarts a tip's motion by its clip name ("Tip" for the text line,
// "Base Layer.GameTip_Bouns" for the pick-up banners, "GameTip_Task" for the task, achievement,
// dish and character banners), so a banner shown again while up comes in anew.
#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/ui/Tween.h"

class TipMotion : public engine::UITweener {
public:
    static void Reflect(engine::FieldList<TipMotion>& f);

    std::string clip;       // the name the tip layer plays it by
    engine::Vector2 offset; // where it starts, relative to its place

    // Its place: the template's position, taken the first time it moves.
    engine::Vector2 rest() const { return rest_; }
    // The eased share of the way in, 0 at the start and 1 in place.
    static float Ease(float t);

protected:
    void OnUpdate(float t) override;

private:
    bool hasRest_ = false;
    engine::Vector2 rest_;
};
