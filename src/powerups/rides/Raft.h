// The raft: a ride beside the current state, started by the raft pickup laid before a water
// stretch. While it runs the runner stands on the raft (the raft model at the figure's raft
// anchor), water does not drown it (`immuneToCriticalHit`) and the raft's look is shown. It ends
// where the pickup said the water ends (its ride length past the pickup), or when the attachment
// collection stops it (a new run, the menu, the falling run); the runner then bounces off with a
// small jump and water drowns it again.
#pragma once

#include <string_view>

#include "engine/Event.h"
#include "engine/Object.h"
#include "powerups/attachments/CharacterAttachment.h"

namespace engine {
class GameObject;
}

class Raft : public ICharacterAttachment {
public:
    static Raft& Instance();

    StateRoutine Begain() override;
    void Pause() override;
    void Resume() override;
    void Reset() override;
    bool ShouldPauseInFlypack() const override { return true; }
    std::string_view Name() const override { return "Raft"; }

    // The ride starts at distance `z` and lasts `length` along the track. A length that is not
    // above zero is bad data: the default (logged once).
    void StartAt(float z, float length);
    static constexpr float kDefaultRideLength = 600;
    static float RideLengthOrDefault(float length);
    // Whether a ride that ends at `endZ` still holds the runner at distance `z`.
    static bool StillOnRaft(float z, float endZ) { return z < endZ; }
    // The bounce off the raft: the take-off speed of a jump of that height.
    static constexpr float kBounceHeight = 10;

    bool isAllowed = true;
    bool IsActive = false;
    float endZ = 0;
    int rides = 0;  // rides started since the process began (tests read it)

    // The raft model handed to the runner's view (null while the figure has none).
    engine::Event<engine::GameObject*> OnSwitchToRoft;
    engine::Event<> OnEndRaft;

private:
    Raft() = default;
    engine::Routine Routine();
    void End();
    void ShowRaft(bool on);
    engine::Ref<engine::GameObject> raft_;
    bool warnedNoModel_ = false;
};
