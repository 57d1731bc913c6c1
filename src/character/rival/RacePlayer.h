// The rival race: a second runner (`RacePlayer`) that runs down the current track beside the
// player's runner. It has no controls: command volumes (tag "RacePlayerHandle", a
// `RacePlayerColliderHandle` naming the command) tell it to jump, roll, change lane, sprint,
// speed up or slow down, and when to stop. A run starts by itself once the rival stands at or
// past the track's start, lasts until its first command is 6 seconds old, a stop command or a
// fall out of the world, and the rival is then hidden until `StopRun(true)` shows it again.
//
// The race is shown only: no score, reward or statistic depends on it. What it tells the world
// (`RaceNotice`: its start, each change of who leads, its end with the result) is for the
// play-through's report.
#pragma once

#include <string>

#include "character/rival/BasePlayer.h"
#include "engine/Enum.h"

#define RACE_HANDLE_TYPE(X)                                                                     \
    X(SwipeUp, 0) X(SwipeDown, 1) X(SwipeLeft, 2) X(SwipeRight, 3) X(StartSprint, 4)            \
    X(EndSprint, 5) X(StartSpeedup, 6) X(EndSpeedup, 7) X(StartSpeeddown, 8)                    \
    X(EndSpeeddown, 9) X(OnHalo, 10) X(Over, 11) X(Doubleleft, 12) X(Doubleright, 13)           \
    X(LeftDown, 14) X(LeftUp, 15) X(RightDown, 16) X(RightUp, 17) X(DoubleleftDown, 18)         \
    X(DoublerightDown, 19) X(DoublerightUp, 20) X(DoubleleftUp, 21)

class SingleRaceHandleData {
public:
    ENGINE_NESTED_ENUM(Type, RACE_HANDLE_TYPE)
};

// On a command volume: the command the rival runs when it enters (and, see RacePlayer, leaves).
class RacePlayerColliderHandle : public engine::Component {
public:
    static void Reflect(engine::FieldList<RacePlayerColliderHandle>& f);
    SingleRaceHandleData::Type curType = SingleRaceHandleData::Type::SwipeUp;
};

// On a race gate: a volume the runner's body ("ColliderPlayerCharacter") crosses. It brings the
// rival into the run beside the runner: `ahead` units in front of the runner's place, on lane
// `lane` (clamped to the track's lanes). The rival's run then starts there and its command
// volumes further down the piece steer it.
class RacePlayerStartHandle : public engine::Component {
public:
    static void Reflect(engine::FieldList<RacePlayerStartHandle>& f);
    void OnTriggerEnter(engine::Collider& other) override;
    int lane = 0;
    float ahead = 0;
};

// What the race tells the world.
struct RaceNotice {
    enum class Kind { Start, Lead, End, Command };
    Kind kind = Kind::Start;
    std::string leader;  // Lead, End: "rival" or "runner"
    std::string reason;  // End: "timer", "over", "fall", "menu", "gate", "run-end"
    std::string command;  // Command: the command's name
    float rivalZ = 0, runnerZ = 0;
    float rivalX = 0, rivalY = 0;  // where the rival is (the report's picture of the race)
};

class RacePlayer;

// The rival's running state: never handed to the run controller, stepped by the rival.
class RacePlayerRunning : public engine::Component {
public:
    void Awake() override;
    engine::Routine Begin();
    static void Reflect(engine::FieldList<RacePlayerRunning>&) {}

    RacePlayer* player = nullptr;
    engine::CharacterController* characterController = nullptr;
    Game* game = nullptr;
};

class RacePlayer : public BasePlayer {
public:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static RacePlayer* Instance();

    void Initialize() override;
    void Restart() override;
    void OnCharacterColliderEnter(engine::Collider& other) override;

    // Stops the rival and shows (true) or hides it.
    void StopRun(bool show);
    // Runs one command.
    void HandleCtroller(SingleRaceHandleData::Type type);
    // A command as if a volume carrying it was entered (the timer starts at the first one).
    void EnterCommand(SingleRaceHandleData::Type type);
    // A race gate: ends a race under way, shows the rival and starts its next run at distance
    // `atZ` on lane `lane` (clamped to the track's lanes).
    void Appear(float atZ, int lane);

    bool IsActive() const { return isActive_; }
    void SetIsActive(bool v) { isActive_ = v; }

    static void Reflect(engine::FieldList<RacePlayer>& f);
    static inline engine::Event<const RaceNotice&> OnNotice;

    engine::Ref<engine::Transform> raceplayer;  // unset: the rival's own transform
    engine::Routine running;
    bool IsBeginRunning = false;
    bool IsBlackCatStart = false;
    float blackCatTime = 0;
    bool Isenter = false;
    // Who leads the race being run ("" before the first frame of a run).
    const std::string& leader() const { return leader_; }

private:
    engine::Transform& Watched();
    void End(const char* reason);
    void TrackLead();

    static engine::Ref<RacePlayer> instance_;
    engine::Ref<Game> raceGame_;  // the run controller whose start and end it follows
    bool isActive_ = false;
    bool raceOn_ = false;  // a race was announced and has not ended
    std::string leader_;
};
