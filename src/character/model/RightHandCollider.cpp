/*
 * Hangs a touch collider on the model's right hand and reports pointer input and contact with
 * other colliders through the same press and release events. The object is hidden on waking and
 * appears once Enable finds a hand bone.
 */
#include "character/model/RightHandCollider.h"

#include "character/model/CharacterModel.h"
#include "engine/Log.h"

void RightHandCollider::Reflect(engine::FieldList<RightHandCollider>& f) {
    f("_characterModel", &RightHandCollider::_characterModel);
}

void RightHandCollider::Awake() {
    gameObject().SetActive(false);
}

void RightHandCollider::Enable() {
    // The bone is looked up on each call, so after the model binds another figure a further call
    // moves the collider to that figure's hand.
    CharacterModel* model = _characterModel.Get();
    engine::Transform* hand = model != nullptr ? model->BoneRightHand() : nullptr;
    if (hand == nullptr) {
        if (!logged_)
            engine::Debug::LogWarning("RightHandCollider on '" + gameObject().name() +
                                      "': no model with a right hand; it stays hidden");
        logged_ = true;
        return;
    }
    gameObject().SetActive(true);
    transform().SetParent(hand, false);
    transform().SetLocalPosition({0.8f, 0, 0});
    transform().SetLocalRotation(engine::Quaternion());
    transform().SetLocalScale({1, 1, 1});
}

void RightHandCollider::OnTriggerEnter(engine::Collider& /*other*/) {
    PointerPressed();
}

void RightHandCollider::OnTriggerExit(engine::Collider& /*other*/) {
    PointerReleased();
}
