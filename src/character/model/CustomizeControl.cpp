/*
 * Shows one outfit mesh of a character and sets the start pose whenever the component is enabled.
 * adjustAnimation picks the pose's source: a clip frozen at one frame, or the bone values in
 * clipdata, written straight to the transforms. Both work on the animation found in Awake unless
 * one was already assigned.
 */
#include "character/model/CustomizeControl.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"

void CustomizeControl::Awake() {
    if (anim.Get() == nullptr) anim = GetComponentInParent<engine::Animation>();
}

void CustomizeControl::OnEnable() {
    if (!adjustAnimation) {
        ResetTransform();
        return;
    }
    engine::Animation* a = anim.Get();
    if (a == nullptr || animClip.empty()) return;
    engine::AnimationState* s = a->GetState(animClip);
    if (s == nullptr) return;
    // Time and speed are set after Play, on the state now playing. Frame 15 with totalFrame 30
    // holds the clip at 0.5 s; a totalFrame below 1 gives 0 instead of a division by zero.
    a->Play(animClip);
    // A still frame: frame / totalFrame taken as seconds, held at speed 0.
    s->time = totalFrame < 1 ? 0.0f : static_cast<float>(frame) / static_cast<float>(totalFrame);
    s->speed = 0;
}

void CustomizeControl::ChangeSkin(int CustomIndx) {
    // Hiding the whole list first means an index out of range ends with no mesh shown: with three
    // skins, both -1 and 3 do so.
    for (const auto& ref : Skins)
        if (engine::GameObject* o = ref.Get()) o->SetActive(false);
    if (CustomIndx < 0 || CustomIndx >= static_cast<int>(Skins.size())) return;
    if (engine::GameObject* o = Skins[static_cast<size_t>(CustomIndx)].Get()) o->SetActive(true);
}

void CustomizeControl::ResetTransform() {
    engine::Animation* a = anim.Get();
    // Bone paths count from the animation's object; without an animation they count from this one.
    engine::Transform& root = a != nullptr ? a->transform() : transform();
    for (const ClipData& d : clipdata) {
        const std::string& p = d.propertyName;
        if (p.empty()) continue;
        engine::Transform* bone = d.path.empty() ? &root : root.Find(d.path);
        if (bone == nullptr) {
            // The path is remembered because this method runs again on later enables and several
            // values can name the same bone.
            if (std::find(missing_.begin(), missing_.end(), d.path) == missing_.end()) {
                missing_.push_back(d.path);
                engine::Debug::LogWarning("CustomizeControl on '" + gameObject().name() +
                                          "': no bone '" + d.path + "'; its pose value is skipped");
            }
            continue;
        }
        const float v = d.startValue;
        // The prefix has 16 characters, so length 17 leaves exactly one axis letter. Each entry
        // replaces one component and keeps the others, so a full rotation takes four entries.
        if (p.rfind("m_LocalRotation.", 0) == 0 && p.size() == 17) {
            engine::Quaternion q = bone->localRotation();
            switch (p.back()) {
                case 'x': q.x = v; break;
                case 'y': q.y = v; break;
                case 'z': q.z = v; break;
                case 'w': q.w = v; break;
                default: continue;
            }
            bone->SetLocalRotation(q);
        } else if ((p.rfind("m_LocalPosition.", 0) == 0 && p.size() == 17) ||
                   (p.rfind("m_LocalScale.", 0) == 0 && p.size() == 14)) {
            // Index 7 is the first letter after "m_Local": 'P' for position, 'S' for scale.
            const bool position = p[7] == 'P';
            engine::Vector3 e = position ? bone->localPosition() : bone->localScale();
            switch (p.back()) {
                case 'x': e.x = v; break;
                case 'y': e.y = v; break;
                case 'z': e.z = v; break;
                default: continue;
            }
            if (position)
                bone->SetLocalPosition(e);
            else
                bone->SetLocalScale(e);
        }
    }
}
