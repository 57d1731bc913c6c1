// Recycled clones of one sound's audio source, so the same short sound can play several times at
// once at different places.
#pragma once

#include <memory>

#include "core/AbsRecycle.h"
#include "engine/AudioSource.h"
#include "engine/Reflect.h"

class AudioRecycleItem : public AbsRecycleItem {
public:
    explicit AudioRecycleItem(engine::AudioSource* source);

    bool IsUsing() override { return isUsing; }
    // Starts the clone's sound and marks it in use.
    void Retain() override;
    // Stops the clone's sound and marks it free.
    void Release() override;

    engine::Ref<engine::AudioSource> audio;  // the clone's audio source
    bool isUsing = false;
};

class AudioSoundRecycle : public AbsRecycle<AudioRecycleItem> {
public:
    std::shared_ptr<AudioRecycleItem> NewRecycleItem(engine::GameObject* newGo) override;
    // Fills the set to `max` at once; the clones stay active and silent.
    void WarmUp() override;
    // Pause or stop every item's source, in list order; neither changes isUsing.
    virtual void Pause();
    virtual void Stop();

    static void Reflect(engine::FieldList<AudioSoundRecycle>& f);
};
