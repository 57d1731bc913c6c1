// The headless host's hands: an input script (--input-script) or seeded random input
// (--monkey) played into the game once per frame, through the same input a player gives.
//
// A script is lines run in order; each waits for its condition, then does its action:
//   [after S | on screen NAME | on state NAME] ACTION
// with ACTION one of `tap NAME`, `swipe left|right|up|down`, `back`, `none`, and the test hook
// `hit fatal [KIND]` / `hit stumble [COLLIDER]`, which puts an obstacle of that kind (or a soft
// obstacle of that name) a little ahead in the runner's lane, so the runner's own contacts grade
// the hit (a runner without contacts gets the event raised directly); `pickup KIND` (flypack,
// coinMagnet, doubleCoins, doubleScore, superShoes, chest, gem, cardBag) puts that pickup at the
// runner and touches it; `revive` / `decline` answer the revive offer (paid / refused) until the
// revive popup exists. `after S` counts game seconds from the previous line; no condition runs at
// once. `#` starts a comment. Until the screens exist, `tap TapStartOnClick` is routed to the run
// controller's start entry while the menu stage is up, `on screen` waits for a screen of the
// screen controller (none yet) and `on state` for a character
// state by class name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "character/Runner.h"

class Character;

namespace host {

class RunReport;

struct ScriptLine {
    enum class Wait { None, After, OnScreen, OnState };
    enum class Action { None, Tap, Swipe, Back, HitFatal, HitStumble, Pickup, Revive, Decline };
    int lineNumber = 0;
    Wait wait = Wait::None;
    double seconds = 0;    // After
    std::string waitName;  // OnScreen, OnState
    Action action = Action::None;
    std::string argument;  // the tap's name, the swipe's direction, the hit's kind or collider
};

// Parses a whole script; nullopt with "line N: reason" in `error` for the first bad line.
std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, std::string& error);
// Reads and parses a script file; nullopt with the reason ("the script F cannot be read",
// "F line N: ...") in `error`.
std::optional<std::vector<ScriptLine>> ReadScriptFile(const std::filesystem::path& file,
                                                      std::string& error);

class PlayDriver {
public:
    // A script to play; `report` (may be null) gets the hits.
    PlayDriver(std::vector<ScriptLine> script, RunReport* report);
    // Seeded random input for `seconds` of game time.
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
    bool Do(const ScriptLine& line);
    bool Tap(const std::string& name);
    void QueueSwipe(const std::string& direction);
    void Hit(ScriptLine::Action action, const std::string& argument);
    void PlaceObstacle(Character& runner, bool fatal, CriticalHitType kind,
                       const std::string& collider);
    static constexpr int kObstacleLayer = 1;  // any layer but the default one and "KeepOnHelmet"
    bool Pickup(const std::string& kind);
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
    bool installedOffer_ = false;  // this driver answers the revive offer
};

}  // namespace host
