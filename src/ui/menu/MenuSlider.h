// A group of menu buttons that folds into one point and unfolds again when the player taps its
// arrow. The arrow turns over with the group, a hint shows while the group is folded, and a
// mask blocks taps while the group moves. Whether the group is unfolded is kept in the player
// profile (`PlayerInfo::menuSliderShow`), so it survives a restart.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

class MenuSlider : public engine::Component {
public:
    // One moving item: its unfolded place (as the template laid it) and its folded place (the
    // group's origin).
    struct MenuTween {
        engine::Ref<engine::Transform> tween;
        engine::Vector3 showLocalPos{0, 0, 0};
        engine::Vector3 hideLocalPos{0, 0, 0};
    };

    void Awake() override;
    void Start() override;

    // One frame of folding (`TweenIn`) or unfolding (`TweenOut`), `t` from 0 to 1.
    void TweenIn(float t);
    void TweenOut(float t);
    // The arrow's tap: moves the group to the other state over `duration` and stores it.
    void Show();

    bool Moving() const { return moving_; }
    const std::vector<MenuTween>& Tweens() const { return items_; }

    static void Reflect(engine::FieldList<MenuSlider>& f);

    // ---- template-set ----
    std::vector<engine::Ref<engine::Transform>> tweens;  // the items that move
    engine::Ref<engine::Transform> menuArrow;            // turned about its z axis
    engine::Ref<engine::Image> _menuMask;                // blocks taps while the group moves
    engine::Ref<engine::GameObject> menuTip;             // may be absent
    float duration = 2;                                  // seconds of game time

private:
    void Place(float t, bool fold);
    void TakeItems();

    std::vector<MenuTween> items_;
    bool taken_ = false;
    bool moving_ = false;
    engine::RoutineHandle move_;
};
