// The top bar's level badge: the player's level, an experience bar with "current/needed", and
// a red point for a level-up not yet seen. A screen refreshes it with UpdateState: with a
// source point other than (1, 1, 1) experience stars fly from there to the bar first and the
// bar then fills in an animation that wraps at a level-up; (1, 1, 1) is a plain refresh. A
// level-up seen for the first time plays a sound and, 0.2 s later, shows the unlock tip.
//
// The last level shown and the fill last animated to are shared by every badge, so the tip
// comes once per level whichever screen shows the badge first.
//
// CalcCircularPoint spreads copies evenly on a circle about one axis (the celebrations).
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

class CharacterLevelHelper : public engine::Component {
public:
    void Awake() override;

    void UpdateState(engine::Vector3 source);
    void UpdateStateCompelet(bool isAddExp);
    void PlayGetEXpEffect();
    void OnOpenLevelInfo() {}  // bound in the template; opens nothing

    // The bar's fill after `seconds` of an animation from `from` to `to` (one whole bar per
    // second; a target below the start wraps through a full bar), and the animation's length.
    static float BarFillAt(float from, float to, float seconds);
    static float BarSeconds(float from, float to);

    static void Reflect(engine::FieldList<CharacterLevelHelper>& f);

    // Shown 0.2 s after a level-up (the unlock tip); installed by the screens.
    static inline std::function<void(int level)> showLevelUpTip;
    static inline float curLevelBarRate = -1;  // the fill last animated to
    static inline int lastLevel = 0;           // the level last shown

    engine::Ref<engine::Text> levelTxt;
    engine::Ref<engine::Image> levelBar;  // the bar's fill (a filled image)
    engine::Ref<engine::Text> expSliderText;
    engine::Ref<engine::GameObject> HeadRedPoint;
    // The bar's shop buttons: hidden on every refresh, with or without a level text.
    engine::Ref<engine::GameObject> shopCoinBtn;
    engine::Ref<engine::GameObject> shopGemBtn;

private:
    engine::Routine BarAnimation(float target);
    void SetBar(float fill);
    engine::RoutineHandle bar_;
};

class CalcCircularPoint {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    CalcCircularPoint(int copyCount, Axis axis, float radius)
        : _copyCount(copyCount), _radius(radius), _axis(axis) {}
    // The offset of copy `index` from the centre; the centre itself when there are no copies.
    engine::Vector3 CalcCenterOffset(int index) const;

private:
    int _copyCount = 0;
    float _radius = 1;
    Axis _axis = Axis::Z;
};
