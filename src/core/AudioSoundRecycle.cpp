#include "core/AudioSoundRecycle.h"

AudioRecycleItem::AudioRecycleItem(engine::AudioSource* source) : audio(source) {}

void AudioRecycleItem::Retain() {
    if (engine::AudioSource* source = audio.Get()) source->Play();
    isUsing = true;
}

void AudioRecycleItem::Release() {
    if (engine::AudioSource* source = audio.Get()) source->Stop();
    isUsing = false;
}

std::shared_ptr<AudioRecycleItem> AudioSoundRecycle::NewRecycleItem(engine::GameObject* newGo) {
    engine::AudioSource* source = newGo ? newGo->GetComponent<engine::AudioSource>() : nullptr;
    if (source == nullptr)
        GlobalInit::LogError("AudioSoundRecycle: the template '" +
                             (newGo ? newGo->name() : std::string()) + "' has no audio source");
    return std::make_shared<AudioRecycleItem>(source);
}

void AudioSoundRecycle::WarmUp() {
    while (static_cast<int>(recycleItems.size()) < max) {
        engine::GameObject* templ = origGo.Get();
        // The template is gone: nothing more can be made.
        if (templ == nullptr || templ->IsDestroying()) return;
        // Cloned at the root, then moved under the recycler: the template may be the recycler's own
        // object, and a copy must not be made inside the tree being copied.
        engine::GameObject* clone = engine::Instantiate(*templ);
        if (clone == nullptr) return;
        clone->transform().SetParent(&transform(), false);
        recycleItems.push_back(NewRecycleItem(clone));
    }
}

void AudioSoundRecycle::Pause() {
    for (const auto& item : recycleItems)
        if (engine::AudioSource* source = item->audio.Get()) source->Pause();
}

void AudioSoundRecycle::Stop() {
    for (const auto& item : recycleItems)
        if (engine::AudioSource* source = item->audio.Get()) source->Stop();
}

void AudioSoundRecycle::Reflect(engine::FieldList<AudioSoundRecycle>& f) {
    f("origGo", &AudioSoundRecycle::origGo)("max", &AudioSoundRecycle::max);
}
