// The first run's guidance zones. A new player's first run goes over the tutorial piece, which
// carries a zone before each of its obstacles: a trigger volume that, when the runner's body
// (the object named "Character") leaves it, shows a slide-in hint, shows the swiping hand in
// front of the camera, holds the run at time scale 0 until the player makes the swipe the hand
// shows, takes the controls away or gives them back, sets whether the protective board may be
// used and, at the last zone, marks the tutorial completed.
//
// The pause is the run controller's: while Game::Handoutctl is set the character states record
// a swipe in Game::tutorialSwipeDir instead of acting on it; while Game::InTutorialPause is set
// the controller's own pause toggle does nothing and swipes are timed on the real clock. The
// swipe wait steps on real frames while the time scale is 0: only the swipe it waits for ends
// it, and that swipe is then handed to the current state (with `withoutCtl`) so the runner
// makes the move the hand showed, and the run resumes one frame later.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "character/CharacterState.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine
class Game;
class TrackController;

// What the zones tell the world (the play-through's report listens).
struct TutorialNotice {
    enum class Kind { Zone, Wait, Resumed, Completed };
    Kind kind = Kind::Zone;
    std::string zone;                 // the zone's object name
    SwipeDir swipe = SwipeDir::None;  // Wait: the swipe waited for; Resumed: the swipe made
};

// What the zones need of the screens and the board, installed by their owners; empty hooks do
// nothing.
struct TutorialHooks {
    // Queues a one-line hint in the slide-in banner (UISliderInController.QueueMessage).
    static inline std::function<void(const std::string& text)> queueMessage;
    // Whether the protective board may be used; the zones set it (Helmet.isAllowed). A player
    // past the tutorial may use it.
    static inline bool helmetAllowed = true;
};

class Tutorial : public engine::Component {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerExit(engine::Collider& other) override;

    // The zone step, as when `leaving` left the zone (the trigger calls it).
    void ZoneStep(const engine::GameObject& leaving);
    // The arrow object: the camera's child "Arrow", found once; null when there is none.
    engine::GameObject* Mesh();
    bool SwipeWaitRunning() const { return waiting_; }
    bool ArrowRunning() const {
        return static_cast<bool>(arrowRoutine_) && arrowRoutine_.IsRunning();
    }

    // The sweep at t in [0, 1]: the arrow's local position from c - 5u to c + 5u (c 20 units in
    // front of the camera, u its up axis) and its texture offset from (0, 0) to (0, -0.035).
    static engine::Vector3 SweepPosition(float t, engine::Vector3 up);
    static engine::Vector2 SweepOffset(float t);
    // Out of sight, where a sweep puts the arrow when no run is going on.
    static engine::Vector3 ParkedPosition() { return {1000, 1000, 0}; }

    static void Reflect(engine::FieldList<Tutorial>& f);
    static inline engine::Event<const TutorialNotice&> OnNotice;
    // The swipe a zone's hold waits for; None while no zone holds the run.
    static SwipeDir WaitingFor();

    // ---- editor data ----
    bool displayText = false;
    std::string text;  // a language key (its text in the player's language) or the text itself
    bool displayMesh = false;
    float meshDir = 0;  // the arrow's roll in degrees about the world z axis
    float time = 1;     // seconds of one arrow sweep
    bool nextCanCtl = false;
    bool needOutCtl = false;
    bool needPause = false;
    SwipeDir needSwipeDir = SwipeDir::None;
    bool allowHelmet = false;
    bool endTutorial = false;

private:
    engine::Routine ArrowDisplay();
    engine::Routine SwipeWait();
    void StopArrow();
    void HideArrow();
    bool Sweep(engine::GameObject& arrow, float t);
    std::string HintText() const;

    engine::Ref<engine::GameObject> mesh_;
    bool meshLooked_ = false;
    bool hasInited_ = false;
    bool waiting_ = false;
    bool loggedBadSwipe_ = false;
    engine::RoutineHandle arrowRoutine_;
    engine::RoutineHandle waitRoutine_;
    static inline SwipeDir waitingFor_ = SwipeDir::None;
};
