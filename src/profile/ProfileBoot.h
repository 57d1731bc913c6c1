// A small start-up component for the first scene: loads the profile and opens the local store
// when it is created, and saves both when the application pauses or quits. It stands in for
// the full start-up sequence until that sequence is built.
#pragma once

#include "engine/Component.h"

class ProfileBoot : public engine::Component {
public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
