// The high-five hand: a collider object that hangs at the model's right-hand bone when enabled
// and tells when a pointer presses and releases it, or when another body's collider (a second
// figure's hand, a pointer's probe) touches it and leaves it. Hidden when created.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Reflect.h"

class CharacterModel;

class RightHandCollider : public engine::Component {
public:
    void Awake() override;
    // Shows the object and hangs it at the model's right hand: local position (0.8, 0, 0), no
    // rotation, unit scale. Without a model or a hand bone it stays hidden (logged once).
    void Enable();
    // The pointer pressed or released the collider.
    void PointerPressed() { OnHi5Pressed.Invoke(); }
    void PointerReleased() { OnHi5Released.Invoke(); }
    // A collider touching the hand presses it; leaving it releases it.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Reflect(engine::FieldList<RightHandCollider>& f);

    engine::Ref<CharacterModel> _characterModel;
    engine::Event<> OnHi5Pressed;
    engine::Event<> OnHi5Released;

private:
    bool logged_ = false;
};
