// The headless host's hands: an input script (--input-script) or seeded random input
// (--monkey) played into the game once per frame, through the same input a player gives.
//
// A script is lines run in order; each waits for its condition, then does its action:
//   [after S | on screen NAME | on state NAME | on tutorial DIR] ACTION
// with ACTION one of `tap NAME`, `swipe left|right|up|down`, `back`, `none`, `kill` (the system
// ends the process at once with SIGKILL: what the game had not written is lost), and the test hook
// `hit fatal [KIND]` / `hit stumble [COLLIDER]`, which puts an obstacle of that kind (or a soft
// obstacle of that name) a little ahead in the runner's lane, so the runner's own contacts grade
// the hit (a runner without contacts gets the event raised directly); `pickup KIND` (flypack,
// coinMagnet, doubleCoins, doubleScore, superShoes, chest, gem, cardBag, basket, superChest,
// springJump, boundJump, swing, raft, mineCar, mineCarExit, shark, pufferFish, and the wall zones
// wallLeft, wallRight) puts that pickup at the runner and touches it,
// `type NAME TEXT` taps the text field NAME (found as `tap` finds a control) and types TEXT (the
// rest of the line, words joined by one blank) over what it held, with Return after it; a
// locked field takes no text, and the report's `type` line says whether the field took it,
// `pickup coin [COUNT]` counts coins for the run as its coin pickups would; `revive` / `decline`
// answer the revive offer (paid / refused) directly. `after S` counts seconds of the frame clock
// from the previous line (real time: a paused game's frozen clock does not hold the script); no
// condition runs at once. `#` starts a comment. `tap NAME` presses a control through the pointer's
// hit-testing: NAME is the control's object name
// ("GoBtn"), which must name exactly one shown control, or its full path
// ("UIRoot/Screens/FrontUI/GoBtn"); a missing, ambiguous, hidden or covered control fails the
// step. A move that cannot be made fails the step too: a swipe, hit or pickup while no run goes
// on or the runner is dying, a revive or decline without the dying runner's offer. `on screen` waits for the top screen or the shown popup of the screen controller, `on
// state` for a character state by class name, `on tutorial DIR` until a tutorial zone holds the
// run waiting for the swipe DIR (up, down, left, right). `tilt X` holds the device tilted sideways
// by X (-1 .. 1, in units of gravity; `tilt 0` levels it) until the next tilt.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "character/Runner.h"
#include "engine/Object.h"

class Character;
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace host {

class RunReport;

struct ScriptLine {
    enum class Wait { None, After, OnScreen, OnState, OnTutorial };
    enum class Action {
        None,
        Tap,
        Swipe,
        Back,
        Key,
        HitFatal,
        HitStumble,
        Pickup,
        PickupCoin,
        Revive,
        Decline,
        Basket,
        TutorialStep,
        Kill,
        Race,
        Give,
        Type,
        Tilt,
        Drag,
        Background,
        Foreground
    };
    int lineNumber = 0;
    Wait wait = Wait::None;
    double seconds = 0;    // After
    std::string waitName;  // OnScreen, OnState; OnTutorial: the swipe (up, down, left, right)
    Action action = Action::None;
    std::string argument;  // the tap's name, the swipe's direction, the hit's kind or collider,
                           // the basket's "KIND N ...", the tutorial step, the race command,
                           // what `give` gives ("coins N", "gems N", "SYMBOL N")
};

// Parses a whole script; nullopt with "line N: reason" in `error` for the first bad line.
std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, std::string& error);
// Reads and parses a script file; nullopt with the reason (the file, and the bad line) in
// `error`.
std::optional<std::vector<ScriptLine>> ReadScriptFile(const std::filesystem::path& file,
                                                      std::string& error);

class PlayDriver {
public:
    // A script to play; `report` (may be null) gets the hits.
    PlayDriver(std::vector<ScriptLine> script, RunReport* report);
    // Seeded random input for `seconds` of the frame clock.
    PlayDriver(double seconds, uint32_t seed, RunReport* report);
    ~PlayDriver();
    PlayDriver(const PlayDriver&) = delete;
    PlayDriver& operator=(const PlayDriver&) = delete;

    // Once per frame, before the world's frame: runs every line whose condition holds.
    void BeforeFrame();
    bool Finished() const;  // the script's last line has run / the monkey's time is over
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // The line the script waits on, for the message when the run ends before it comes.
    std::string Pending() const;

private:
    bool Ready(const ScriptLine& line);
    // Why the line's move cannot be made now (a swipe, hit or pickup needs a run whose runner is
    // not dying; revive and decline need the dying runner's offer); empty when it can.
    static std::string CannotMove(const ScriptLine& line);
    bool Do(const ScriptLine& line);
    // Empty when the tap landed; otherwise why not.
    std::string Tap(const std::string& name);
    // Empty when the field was tapped (and typed into, when it took the focus); otherwise why
    // not. `argument` is the field's name, a line break, and the text.
    std::string Type(const std::string& argument);
    void QueueSwipe(const std::string& direction);
    // Empty when the finger went down on the first object and up on the second (`argument`:
    // the two paths, a line break between them); otherwise why not.
    std::string Drag(const std::string& argument);
    void Hit(ScriptLine::Action action, const std::string& argument);
    void PlaceObstacle(Character& runner, bool fatal, CriticalHitType kind,
                       const std::string& collider);
    static constexpr int kObstacleLayer = 1;  // any layer but the default one and "KeepOnHelmet"
    bool Pickup(const std::string& kind);
    struct ScriptPickup;
    // The object of a `pickup KIND` line at `at`: the idle one kept from an earlier line of that
    // kind, switched on again, or a new one; nullptr for an unknown kind.
    ScriptPickup* PickupObject(engine::World& world, const std::string& kind,
                               const engine::Vector3& at);
    // Switches off the script's pickups whose time is up (hidden, not collectable, a wall's zone
    // out of the runner's slot), keeping them for the next line of their kind: a long script's
    // pickups allocate nothing once each kind was made.
    void ReleaseDuePickups();
    void Monkey();

    std::vector<ScriptLine> script_;
    size_t next_ = 0;
    double lineStart_ = 0;  // game time the previous line ran
    bool monkey_ = false;
    double monkeySeconds_ = 0;
    double monkeyNext_ = 0;
    std::mt19937 random_;
    RunReport* report_ = nullptr;
    std::string error_;
    bool answersOffer_ = false;    // the script answers the revive offer itself
    bool installedOffer_ = false;  // this driver's offer stands in for the popup's
    std::function<bool()> savedOffer_;
    // The script's pickup objects, busy until game time `due`, then idle for their kind again.
    struct ScriptPickup {
        std::string kind;
        engine::Ref<engine::GameObject> object;
        double due = 0;
        bool busy = false;
    };
    std::vector<ScriptPickup> pickups_;
};

}  // namespace host
