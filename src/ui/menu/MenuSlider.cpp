#include "ui/menu/MenuSlider.h"

#include <algorithm>

#include "core/myTween.h"
#include "engine/ui/UiSystem.h"
#include "profile/PlayerInfo.h"

void MenuSlider::Reflect(engine::FieldList<MenuSlider>& f) {
    f("tweens", &MenuSlider::tweens)("menuArrow", &MenuSlider::menuArrow)(
        "_menuMask", &MenuSlider::_menuMask)("menuTip", &MenuSlider::menuTip)(
        "duration", &MenuSlider::duration);
}

void MenuSlider::TakeItems() {
    if (taken_) return;
    taken_ = true;
    for (const engine::Ref<engine::Transform>& t : tweens) {
        MenuTween m;
        m.tween = t;
        if (engine::Transform* tr = t.Get()) m.showLocalPos = tr->localPosition();
        items_.push_back(m);
    }
}

void MenuSlider::Awake() {
    if (engine::Image* mask = _menuMask.Get()) mask->SetEnabled(false);
}

void MenuSlider::Start() {
    // The unfolded places as the template lays them out: the canvas writes the items' local
    // positions in its layout pass, which a headless frame runs only on demand.
    if (!taken_) engine::UiSystem::UpdateLayout();
    TakeItems();
    // The stored state at once, without a move.
    if (PlayerInfo::Instance().menuSliderShow())
        TweenOut(1);
    else
        TweenIn(1);
}

void MenuSlider::Place(float t, bool fold) {
    TakeItems();
    t = std::clamp(t, 0.0f, 1.0f);
    for (const MenuTween& m : items_)
        if (engine::Transform* tr = m.tween.Get())
            tr->SetLocalPosition(fold ? engine::Vector3::Lerp(m.showLocalPos, m.hideLocalPos, t)
                                      : engine::Vector3::Lerp(m.hideLocalPos, m.showLocalPos, t));
    if (engine::Transform* arrow = menuArrow.Get()) {
        const float a = fold ? 180.0f * (1 - t) : 180.0f * t;
        arrow->SetEulerAngles({0, 0, a});
    }
}

void MenuSlider::TweenIn(float t) {
    Place(t, true);
    if (t < 1) return;
    moving_ = false;
    if (engine::Image* mask = _menuMask.Get()) mask->SetEnabled(false);
    if (engine::GameObject* tip = menuTip.Get(); tip != nullptr && !tip->activeInHierarchy())
        tip->SetActive(true);
}

void MenuSlider::TweenOut(float t) {
    Place(t, false);
    if (t < 1) return;
    moving_ = false;
    if (engine::Image* mask = _menuMask.Get()) mask->SetEnabled(false);
    if (engine::GameObject* tip = menuTip.Get(); tip != nullptr && tip->activeInHierarchy())
        tip->SetActive(false);
}

void MenuSlider::Show() {
    // The mask takes the taps of the move; a tap that reaches here mid-move (no mask in the
    // template) is dropped the same way.
    if (moving_) return;
    PlayerInfo& p = PlayerInfo::Instance();
    const bool shown = p.menuSliderShow();
    if (engine::Image* mask = _menuMask.Get()) mask->SetEnabled(true);
    moving_ = true;
    if (move_) StopRoutine(move_);
    engine::Ref<MenuSlider> self(this);
    move_ = StartRoutine(myTween::To(std::max(0.0f, duration), [self, shown](float v) {
        MenuSlider* s = self.Get();
        if (s == nullptr) return;
        if (shown)
            s->TweenIn(v);
        else
            s->TweenOut(v);
    }));
    p.menuSliderShow(!shown);
}
