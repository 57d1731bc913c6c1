// The spring jump: one long, high arc along the track at the speed the runner took off with,
// lane changes allowed in the air; a downward swipe or the end of the arc drops the runner back
// into Running, falling from rest. The power-ups that stand still in flight are paused.
#pragma once

#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Event.h"
#include "engine/Reflect.h"
#include "profile/SharedEnums.h"
#include "run/Game.h"

class TrackPickup;

// One kind the spring jump's reward box may hold: the object name of a pickup inside the box
// template, and the kind whose spawn weight of the upgrade table it is drawn by.
struct pickupWeight {
    std::string pickupName;
    PropType type = PropType::none;
    static void Reflect(engine::FieldList<pickupWeight>& f) {
        f("pickupName", &pickupWeight::pickupName)("type", &pickupWeight::type);
    }
};

// The reward box's draw table: for each weight entry in order, every pickup name of `pickups`
// (in their order) equal to the entry's name, repeated as often as the entry's weight. A weight
// below 0 counts as 0 and sets `badWeight`; the table is never longer than the sum of the
// weights above 0. Answers indices into `pickups`.
std::vector<int> SpringRewardTable(const std::vector<std::string>& pickups,
                                   const std::vector<std::pair<std::string, int>>& weights,
                                   bool* badWeight = nullptr);
// The pickup the box offers for the draw `idx` of the table: the table's entry, or, when the
// entry is missing (an empty table, an index past its end), the box's first pickup; -1 for a box
// with no pickups.
int SpringRewardPick(const std::vector<int>& table, int idx, int pickupCount);

class SpringJump : public CharacterState {
public:
    void Awake() override;
    void OnDestroy() override;
    static SpringJump* Instance();

    engine::Routine Begin() override;
    void HandleSwipe(SwipeDir dir, bool withoutCtl) override;
    bool PauseActiveModifiers() const override { return true; }
    std::string_view StateName() const override { return "SpringJump"; }

    // The jet pack takes over a spring jump under way.
    void Stop();
    // The landing: Running again, falling from rest, the paused power-ups resumed.
    void EndSpring();
    void WillShowPickup(bool show) { willShowPickup = show; }
    void Start() override;
    // The return to the menu stage: the reward box goes away.
    void HandleOnStageMenu();
    // The reward box copy made at start-up (null without a box template).
    engine::GameObject* RewardBox() const { return box_.Get(); }
    // The box's pickups, in child order, and the draw table over them.
    const std::vector<engine::Ref<TrackPickup>>& RewardPickups() const { return pickupPropList; }
    const std::vector<int>& RewardTable() const { return weightedList; }

    // The height factor of the arc at normalised distance t (the editor's curve, or the
    // parabola 4t(1 - t) when none is given).
    float HeightFactor(float t) const;
    // Settings checked at each start: a jump distance, height or row count of 0 or below is bad
    // data and takes the default (logged once).
    void CheckSettings();

    static void Reflect(engine::FieldList<SpringJump>& f);

    // ---- settings ----
    float jumpHeight = 95;
    engine::AnimationCurve jumpCurve;
    float jumpDistance = 800;
    float characterChangeTrackLength = 60;
    float fadeInPosition = 0.1f;
    float hangtimePosition = 0.5f;
    int rows = 5;
    int startRowPosition = 1;
    int endRowPosition = 1;
    engine::TemplateRef mysteryBoxPrefab;
    std::vector<pickupWeight> weightList;

    // ---- state ----
    bool isActive = false;
    PropType powerType = PropType::springJump;
    bool reachedHangtime = false;
    bool willShowPickup = true;
    float speed = 0;
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;

    engine::Event<> OnStart;
    engine::Event<> OnHangtime;
    engine::Event<> OnStop;
    // The events raised by hand (the jump raises them itself as it goes).
    void NotifyOnStart() { OnStart.Invoke(); }
    void NotifyHangtime() { OnHangtime.Invoke(); }
    void NotifyOnStop() { OnStop.Invoke(); }

private:
    void BuildRewardBox();
    void ShowRewardBox(float x, float endZ);
    engine::Routine RemovePickups(float endZ);
    static engine::Ref<SpringJump> instance_;
    bool warned_ = false;
    engine::Ref<engine::GameObject> box_;
    std::vector<engine::Ref<TrackPickup>> pickupPropList;
    std::vector<int> weightedList;
    engine::Ref<Game> game_;
    engine::RoutineHandle removeRoutine_;
};
