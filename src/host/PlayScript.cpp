/*
 * Turns a play script into checked steps and feeds them to the running game one frame at a time,
 * as queued input, direct calls on game objects or obstacles and pickups put in the runner's path.
 * The text is first parsed into a list of lines, each a wait condition plus an action, and a bad
 * line is refused before play begins. The host then calls the driver before a frame, and the
 * driver runs the next lines for as long as their waits are met. The first step that cannot be
 * done stores an error and stops the play on that line. The same driver can instead play at random
 * for a given time, drawing its choices from a seeded generator. Pickups made on the way are kept
 * in a small pool, reused by kind and switched off when their time is up.
 */
#include "host/PlayScript.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "character/Character.h"
#include "character/Revive.h"
#include "character/RunnerStandIn.h"
#include "engine/Collider.h"
#include "engine/Enum.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "host/HostOptions.h"
#include "host/RunReport.h"
#include "powerups/pickups/FoodBasketPickUp.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/TipManager.h"
#include "powerups/pickups/TrackPickup.h"
#include "character/rival/RacePlayer.h"
#include "powerups/rides/PufferFishHit.h"
#include "powerups/rides/SharkRun.h"
#include "powerups/wall/Wall.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/RunHooks.h"
#include "run/tutorial/Tutorial.h"
#include "screens/basket/BasketCoutUpPopUp.h"
#include "ui/framework/UIScreenController.h"

namespace host {
namespace {

// Splits at whitespace, so runs of blanks and tabs collapse and an empty or blank line gives no
// words. There is no quoting: a name with a space in it becomes two words.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The whole text must be a finite number that is not negative: "1.5" passes, "1.5s" stops at the
// 's' and fails, and "inf" and "nan", which strtod accepts, are refused by isfinite. `out` is
// written even when the result is false, so callers must look at the result first.
bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // strtod leaves `end` at the start of an empty text, where *end is already the terminator, so
    // emptiness needs its own test.
    return !text.empty() && *end == '\0' && std::isfinite(out) && out >= 0;
}

// A whole count from 1 to 100000.
bool ParseCount(const std::string& text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // A value too large for long comes back from strtol as LONG_MAX and fails the upper bound, so
    // overflow needs no errno check. `out` keeps its old value on failure, which lets a caller
    // preset a default.
    if (text.empty() || *end != '\0' || v < 1 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
}

constexpr float kSwipePixels = 200;  // far beyond the least swipe at depth 2

// Builds the path from the root down, such as "Canvas/Panel/Play", by putting each parent's name
// in front. Tap and Monkey hand it to UiDriver::Click. Two siblings of the same name give the same
// path.
std::string PathOf(const engine::GameObject& go) {
    std::string path(go.name());
    for (engine::Transform* p = go.transform().parent(); p != nullptr; p = p->parent())
        path = std::string(p->gameObject().name()) + "/" + path;
    return path;
}

}  // namespace

// Stops at the first bad line, with its number in `error`; the lines read before it are dropped. A
// text with nothing but blanks and remarks gives an empty list, not a failure. The names and
// numbers checked here are what allow Do() to dereference its EnumParse results and call stoi
// without testing them again.
std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptLine> lines;
    std::istringstream in(text);
    std::string raw;
    // Counts blank and remark lines too, so the number in a message is the one an editor shows.
    for (int number = 1; std::getline(in, raw); ++number) {
        // A '#' starts a remark wherever it stands, even inside a word, so no argument can contain
        // one.
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::vector<std::string> w = Words(raw);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        ScriptLine line;
        line.lineNumber = number;
        // Index of the action word: 0 without a wait, 2 behind `after SECONDS`, 3 behind `on WHAT
        // NAME`. In `on screen Shop tap Buy` the action is w[3].
        size_t i = 0;
        if (w[0] == "after") {
            if (w.size() < 2 || !ParseSeconds(w[1], line.seconds))
                return fail("'after' takes a number of seconds" +
                            (w.size() < 2 ? std::string() : ", not " + Quoted(w[1])));
            line.wait = ScriptLine::Wait::After;
            i = 2;
        } else if (w[0] == "on") {
            // Screen and state names are not checked here: a misspelt one parses and then waits
            // without end, as Ready() only compares the text.
            if (w.size() < 3 || (w[1] != "screen" && w[1] != "state" && w[1] != "tutorial"))
                return fail("'on' takes 'screen NAME', 'state NAME' or 'tutorial DIR'");
            line.wait = w[1] == "screen"  ? ScriptLine::Wait::OnScreen
                        : w[1] == "state" ? ScriptLine::Wait::OnState
                                          : ScriptLine::Wait::OnTutorial;
            line.waitName = w[2];
            // Directions are a closed set, so a wrong one can be refused now instead of becoming a
            // wait that is never met.
            if (line.wait == ScriptLine::Wait::OnTutorial && w[2] != "up" && w[2] != "down" &&
                w[2] != "left" && w[2] != "right")
                return fail("'on tutorial' takes up, down, left or right, not " + Quoted(w[2]));
            i = 3;
        }
        // A wait alone, such as `after 2`, has two words and i == 2, so it ends up here. A pure
        // delay is written `after 2 none`.
        if (i >= w.size()) return fail("no action");
        const std::string& a = w[i];
        // The words behind the action. `after 1 swipe left` has four words and i == 2, which
        // leaves 1.
        const size_t args = w.size() - i - 1;
        if (a == "tap") {
            if (args != 1) return fail("'tap' takes one name");
            line.action = ScriptLine::Action::Tap;
            line.argument = w[i + 1];
        } else if (a == "type") {
            if (args < 2) return fail("'type' takes a field's name and the text to type");
            line.action = ScriptLine::Action::Type;
            // A line break parts the field's name from the text. It cannot occur in either, since
            // the line came from getline and was split at whitespace, so Type() can cut at the
            // first one.
            line.argument = w[i + 1] + "\n";
            // Joins the remaining words with one blank each: `type Name Ann Lee` becomes
            // "Name\nAnn Lee". Several blanks in a row in the script are typed as one.
            for (size_t k = i + 2; k < w.size(); ++k)
                line.argument += (k == i + 2 ? "" : " ") + w[k];
        } else if (a == "drag") {
            if (args != 2) return fail("'drag' takes the path to drag from and the path to drop on");
            line.action = ScriptLine::Action::Drag;
            // The two paths are parted by a line break, as for `type`, and Drag() cuts them there.
            line.argument = w[i + 1] + "\n" + w[i + 2];
        } else if (a == "swipe") {
            if (args != 1 || (w[i + 1] != "left" && w[i + 1] != "right" && w[i + 1] != "up" &&
                              w[i + 1] != "down"))
                return fail("'swipe' takes left, right, up or down" +
                            (args == 0 ? std::string() : ", not " + Quoted(w[i + 1])));
            line.action = ScriptLine::Action::Swipe;
            line.argument = w[i + 1];
        } else if (a == "back" || a == "none" || a == "kill" || a == "background" ||
                   a == "foreground") {
            if (args != 0) return fail(Quoted(a) + " takes nothing");
            line.action = a == "back"         ? ScriptLine::Action::Back
                          : a == "kill"       ? ScriptLine::Action::Kill
                          : a == "background" ? ScriptLine::Action::Background
                          : a == "foreground" ? ScriptLine::Action::Foreground
                                              : ScriptLine::Action::None;
        } else if (a == "key") {
            // A key pressed and released in one frame (the developer keys of the run).
            if (args != 1) return fail("'key' takes one key name");
            const auto key = engine::EnumParse<engine::KeyCode>(w[i + 1]);
            // "None" can parse as an enumerator yet names no key to press, so it is refused along
            // with unknown names.
            if (!key || *key == engine::KeyCode::None)
                return fail("no key " + Quoted(w[i + 1]));
            line.action = ScriptLine::Action::Key;
            line.argument = w[i + 1];
        } else if (a == "hit") {
            if (args < 1 || args > 2 || (w[i + 1] != "fatal" && w[i + 1] != "stumble"))
                return fail("'hit' takes 'fatal [KIND]' or 'stumble [COLLIDER]'");
            line.action =
                w[i + 1] == "fatal" ? ScriptLine::Action::HitFatal : ScriptLine::Action::HitStumble;
            if (args == 2) line.argument = w[i + 2];
            // Only a fatal kind comes from a fixed set. The second word of `hit stumble` is a free
            // collider name and goes through unchecked.
            if (line.action == ScriptLine::Action::HitFatal && !line.argument.empty() &&
                !engine::EnumParse<CriticalHitType>(line.argument))
                return fail("no fatal hit kind " + Quoted(line.argument));
        } else if (a == "pickup") {
            // Stays 1 when no count is given, so `pickup coin` stores "1" and `pickup coin 5`
            // stores "5".
            int n = 1;
            if (args >= 1 && w[i + 1] == "coin") {
                if (args > 2 || (args == 2 && !ParseCount(w[i + 2], n)))
                    return fail("'pickup coin' takes an optional count");
                line.action = ScriptLine::Action::PickupCoin;
                line.argument = std::to_string(n);
            } else {
                if (args != 1) return fail("'pickup' takes one kind, or 'coin [COUNT]'");
                // The kind is not checked while parsing. MakePickup knows the kinds, so a misspelt
                // one fails only when the step is played.
                line.action = ScriptLine::Action::Pickup;
                line.argument = w[i + 1];
            }
        } else if (a == "basket") {
            // The basket count-up of an ingredient reward: pairs of kind and amount.
            if (args < 2 || args % 2 != 0)
                return fail("'basket' takes pairs of an ingredient kind and an amount");
            // Checks each pair and rebuilds it as "KIND 3 KIND 5", the form Do() reads back with a
            // stream. A bad pair refuses the line as a whole, so a half-filled argument is never
            // played.
            for (size_t k = i + 1; k + 1 < w.size(); k += 2) {
                int n = 0;
                const auto kind = engine::EnumParse<IngredientType>(w[k]);
                if (!kind || *kind == IngredientType::None || !ParseCount(w[k + 1], n))
                    return fail("no ingredient amount " + Quoted(w[k] + " " + w[k + 1]));
                if (!line.argument.empty()) line.argument += ' ';
                line.argument += w[k] + " " + w[k + 1];
            }
            line.action = ScriptLine::Action::Basket;
        } else if (a == "tutorial-step") {
            // Stores the tutorial step a player who got that far would have (scripts that play
            // a later session without replaying the whole first one).
            int n = 0;
            // ParseCount starts at 1, so step 0 cannot be set from a script.
            if (args != 1 || !ParseCount(w[i + 1], n))
                return fail("'tutorial-step' takes one step number");
            line.action = ScriptLine::Action::TutorialStep;
            line.argument = w[i + 1];
        } else if (a == "tilt") {
            float x = 0;
            // With a wrong number of words the text is empty and `end` stays null. The test of
            // args has to come first in the condition below, so that *end is not read through that
            // null pointer.
            const char* tiltText = args == 1 ? w[i + 1].c_str() : "";
            char* end = nullptr;
            if (args == 1) x = std::strtof(tiltText, &end);
            // The range is written as a negated "inside" test because comparisons with NaN are
            // false: `tilt nan` is refused here, while `x < -1 || x > 1` would let it through.
            if (args != 1 || end == tiltText || *end != '\0' || !(x >= -1 && x <= 1))
                return fail("'tilt' takes one number from -1 to 1");
            line.action = ScriptLine::Action::Tilt;
            line.argument = w[i + 1];
        } else if (a == "revive" || a == "decline") {
            if (args != 0) return fail(Quoted(a) + " takes nothing");
            line.action = a == "revive" ? ScriptLine::Action::Revive : ScriptLine::Action::Decline;
        } else if (a == "race") {
            // `race` brings the rival to the start line; `race COMMAND` gives it one command
            // as if it ran into a command volume ("SwipeLeft", "StartSprint", "Over", ...).
            if (args > 1) return fail("'race' takes nothing or one command");
            // Checking the command now means that Do() can dereference the same parse without a
            // test.
            if (args == 1 && !engine::EnumParse<SingleRaceHandleData::Type>(w[i + 1]))
                return fail("no race command " + Quoted(w[i + 1]));
            line.action = ScriptLine::Action::Race;
            if (args == 1) line.argument = w[i + 1];
        } else if (a == "give") {
            // Coins, gems or symbol cards a player who got that far would have (the card bags
            // and runs that earn them are played by other scripts).
            int n = 0;
            if (args != 2 || !ParseCount(w[i + 2], n))
                return fail("'give' takes coins, gems, a symbol or an ingredient kind, and a count");
            const std::string& kind = w[i + 1];
            // The kind is looked up in both enums, and one match other than None is enough. Do()
            // asks for the symbol first, so a name present in both would be given as a symbol.
            const auto symbol = engine::EnumParse<SymbolType>(kind);
            const auto ingredient = engine::EnumParse<IngredientType>(kind);
            if (kind != "coins" && kind != "gems" && kind != "exp" && (!symbol || *symbol == SymbolType::None) &&
                (!ingredient || *ingredient == IngredientType::None))
                return fail("nothing to give called " + Quoted(kind));
            line.action = ScriptLine::Action::Give;
            line.argument = kind + " " + w[i + 2];
        } else {
            return fail("unknown action " + Quoted(a));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<std::vector<ScriptLine>> ReadScriptFile(const std::filesystem::path& file,
                                                      std::string& error) {
    // A folder is no script; anything else (a pipe too) is read, bounded like every file the
    // game reads.
    std::error_code ec;
    // The error_code form does not throw. For a path that does not exist it returns false, and the
    // read below then reports why it failed.
    if (std::filesystem::is_directory(file, ec)) {
        error = "the script " + file.string() + " is not a file";
        return std::nullopt;
    }
    std::string why;
    std::optional<std::string> text =
        engine::Files::ReadText(file, engine::Files::FileKind::Script, &why);
    if (!text) {
        error = "the script " + file.string() + " cannot be read: " + why;
        return std::nullopt;
    }
    auto script = ParseScript(*text, why);
    if (!script) error = file.string() + " " + why;
    return script;
}

// `report` may be null and is not owned: each use tests it, and the destructor leaves it alone.
PlayDriver::PlayDriver(std::vector<ScriptLine> script, RunReport* report)
    : script_(std::move(script)), report_(report) {
    // A script that answers the revive offer itself (`revive`, `decline`) takes the offer over
    // from the revive popup at its first frame (the screens install theirs at start-up).
    for (const ScriptLine& l : script_)
        if (l.action == ScriptLine::Action::Revive || l.action == ScriptLine::Action::Decline)
            answersOffer_ = true;
}

// Random play. The script stays empty, so Finished() and Pending() ask about monkey_ before they
// look at it. The seed starts the one generator that the gaps, the rolls and the picks draw from.
PlayDriver::PlayDriver(double seconds, uint32_t seed, RunReport* report)
    : monkey_(true), monkeySeconds_(seconds), random_(seed), report_(report) {}

PlayDriver::~PlayDriver() {
    // The installed hook captures `this`, so it has to go before the driver does. Restoring
    // without the flag would overwrite the game's own hook with an empty one when no frame was
    // ever played.
    if (installedOffer_) RunHooks::offerRevive = std::move(savedOffer_);
    // The script's pickups do not outlive their time with no driver to switch them off: a busy
    // one goes when its time is up, an idle one now.
    if (engine::World* w = engine::World::CurrentOrNull()) {
        // The same clock that Pickup() sets `due` by. With due 12.0 and now 11.4 the object lives
        // 0.6 s longer; one already past its time would give a negative delay, which max turns
        // into 0.
        const double now = engine::Time::time();
        for (const ScriptPickup& k : pickups_)
            if (engine::GameObject* go = k.object.Get(); go != nullptr && !go->IsDestroying())
                w->Destroy(go, k.busy ? std::max(0.0, k.due - now) : 0.0);
    }
}

// A failed line is not stepped over, so a script that failed never counts as finished. Callers
// have to ask for the failure as well.
bool PlayDriver::Finished() const {
    // Compared with the clock itself, not with the time since the driver was made.
    if (monkey_) return engine::Time::unscaledTime() >= monkeySeconds_;
    return next_ >= script_.size();
}

// Names the line still waited for, or the one that failed, as next_ stays on it. Empty for random
// play and once the script is through.
std::string PlayDriver::Pending() const {
    if (monkey_ || next_ >= script_.size()) return {};
    return "line " + std::to_string(script_[next_].lineNumber);
}

// Tells whether the line's wait is met in this frame. It changes nothing, so it can be asked again
// frame after frame. A missing screen controller, game or state means "not yet", not a failure.
bool PlayDriver::Ready(const ScriptLine& line) {
    switch (line.wait) {
        case ScriptLine::Wait::None:
            return true;
        case ScriptLine::Wait::After:
            // Counted from the moment the previous line was done, not from the start of play. The
            // tiny allowance absorbs rounding: in doubles 0.9 - 0.8 comes out just under 0.1, and
            // without it `after 0.1` would slip to the next frame.
            return engine::Time::unscaledTime() - lineStart_ >= line.seconds - 1e-9;
        case ScriptLine::Wait::OnScreen:
            // A name matches the top screen or the current popup, so `on screen` serves for both.
            if (UIScreenController* c = UIScreenController::InstanceOrNull())
                return c->GetTopScreenName() == line.waitName ||
                       c->GetCurrentPopupName() == line.waitName;
            return false;
        case ScriptLine::Wait::OnTutorial: {
            // True only while the tutorial asks for exactly this swipe. Once it asks for another
            // direction, or for none, the line waits on.
            const SwipeDir d = Tutorial::WaitingFor();
            return (line.waitName == "up" && d == SwipeDir::Up) ||
                   (line.waitName == "down" && d == SwipeDir::Down) ||
                   (line.waitName == "left" && d == SwipeDir::Left) ||
                   (line.waitName == "right" && d == SwipeDir::Right);
        }
        case ScriptLine::Wait::OnState: {
            Game* game = Game::Instance();
            CharacterState* s = game != nullptr ? game->CurrentState() : nullptr;
            return s != nullptr && s->StateName() == line.waitName;
        }
    }
    return false;
}

// Called before each frame. Pickups that are due go first, so a line played in this frame can
// reuse one of them. Then the revive hook is taken if the script needs it, and then either random
// play or the script has its turn.
void PlayDriver::BeforeFrame() {
    // After a failure nothing more is done, not even switching off pickups that fall due; the
    // destructor removes those.
    if (Failed()) return;
    ReleaseDuePickups();
    if (answersOffer_ && !installedOffer_) {
        // Keeps the hook found at this moment so that the destructor can put it back. The
        // replacement only notes the offer and returns true; the answer comes from a later
        // `revive` or `decline` line.
        savedOffer_ = std::move(RunHooks::offerRevive);
        RunHooks::offerRevive = [this] {
            if (report_ != nullptr) report_->Write("revive-offer");
            return true;
        };
        installedOffer_ = true;
    }
    if (monkey_) {
        Monkey();
        return;
    }
    // Several lines may run in one frame; a line's input still lands in this frame's picture.
    while (next_ < script_.size() && Ready(script_[next_])) {
        // On failure next_ stays on the line, which is how Pending() can still name it.
        if (!Do(script_[next_])) return;
        // Restarts the clock for the next line's `after`. Two lines of `after 1` therefore run a
        // second apart, while lines with no wait follow in the same frame.
        lineStart_ = engine::Time::unscaledTime();
        ++next_;
    }
}

// Returns the reason why a step would be lost, or an empty text when it can go ahead. Only answers
// to the revive offer and moves of the runner are judged; other actions pass and report their own
// failures.
std::string PlayDriver::CannotMove(const ScriptLine& line) {
    const bool answer =
        line.action == ScriptLine::Action::Revive || line.action == ScriptLine::Action::Decline;
    const bool move = line.action == ScriptLine::Action::Swipe ||
                      line.action == ScriptLine::Action::HitFatal ||
                      line.action == ScriptLine::Action::HitStumble ||
                      line.action == ScriptLine::Action::Pickup ||
                      line.action == ScriptLine::Action::PickupCoin;
    if (!answer && !move) return {};
    // `state` is taken through `game`, so a state that is not null proves that the game is there
    // too. The later test of IsInTopMenu relies on that.
    Game* game = Game::Instance();
    CharacterState* state = game != nullptr ? game->CurrentState() : nullptr;
    const std::string_view name = state != nullptr ? state->StateName() : std::string_view();
    // Where the runner is, spelt out only for a step that fails (a move that can be made builds
    // no text).
    auto where = [&]() -> std::string {
        // The missing game has to be the first case, as the next one calls through the pointer.
        return game == nullptr             ? "no run controller"
               : game->IsInTopMenu.Value() ? "the game is on the menu"
               : state == nullptr          ? "no run is going on"
                                           : "the runner is in the state " + std::string(name);
    };
    if (answer) {
        // An answer needs the opposite of a move: the runner must be in the state "Die" and the
        // Revive object must exist.
        if (Revive::Instance() != nullptr && state != nullptr && name == "Die") return {};
        return "there is no revive offer to answer (" + where() + ")";
    }
    // A move needs a current state, the menu gone and a runner not in "Die". `pickup coin` is held
    // to this too, though it only changes the run's statistics.
    if (state != nullptr && !game->IsInTopMenu.Value() && name != "Die") return {};
    return "the runner cannot make this move (" + where() + ")";
}

// Plays one line. True means done and the script moves on; false means error_ has been set with
// the line's number and the script stops there.
bool PlayDriver::Do(const ScriptLine& line) {
    // A move while the runner is dead or on the menu would be lost: the step fails instead.
    if (std::string why = CannotMove(line); !why.empty()) {
        error_ = "line " + std::to_string(line.lineNumber) + ": " + why;
        return false;
    }
    switch (line.action) {
        case ScriptLine::Action::None:
            return true;
        case ScriptLine::Action::Tap:
            if (std::string why = Tap(line.argument); !why.empty()) {
                error_ = "line " + std::to_string(line.lineNumber) + ": " + why;
                return false;
            }
            return true;
        case ScriptLine::Action::Swipe:
            QueueSwipe(line.argument);
            return true;
        case ScriptLine::Action::Drag:
            if (std::string why = Drag(line.argument); !why.empty()) {
                error_ = "line " + std::to_string(line.lineNumber) + ": " + why;
                return false;
            }
            return true;
        case ScriptLine::Action::Type:
            if (std::string why = Type(line.argument); !why.empty()) {
                error_ = "line " + std::to_string(line.lineNumber) + ": " + why;
                return false;
            }
            return true;
        case ScriptLine::Action::Kill:
            // The system ends the app without a word: no quit, no pause, no save. What the game
            // keeps is what it had written by now. The report's lines are already out.
            std::fflush(nullptr);
            // SIGKILL cannot be caught, so neither destructors nor exit handlers run, this
            // driver's included.
            std::raise(SIGKILL);
            return true;
        case ScriptLine::Action::Background:
        case ScriptLine::Action::Foreground: {
            // As a phone sends them: leaving, the focus goes before the pause; coming back,
            // the pause ends before the focus returns.
            engine::World* w = engine::World::CurrentOrNull();
            // With no world there is nobody to tell: the step counts as done and no "app" line is
            // reported.
            if (w == nullptr) return true;
            const bool away = line.action == ScriptLine::Action::Background;
            if (away) w->SendApplicationFocus(false);
            w->SendApplicationPause(away);
            if (!away) w->SendApplicationFocus(true);
            if (report_ != nullptr)
                report_->Write("app", {{"state", away ? "background" : "foreground"}});
            return true;
        }
        case ScriptLine::Action::Tilt:
            // Only the x axis is set. The driver does not reset it later, so a script levels the
            // device again with `tilt 0`.
            engine::Input::SetAcceleration({std::strtof(line.argument.c_str(), nullptr), 0, 0});
            return true;
        case ScriptLine::Action::Back:
            engine::Input::QueueKey(engine::KeyCode::Escape, true);
            engine::Input::QueueKey(engine::KeyCode::Escape, false);
            return true;
        case ScriptLine::Action::Key: {
            const engine::KeyCode key =
                engine::EnumParse<engine::KeyCode>(line.argument).value_or(engine::KeyCode::None);
            engine::Input::QueueKey(key, true);
            engine::Input::QueueKey(key, false);
            if (report_ != nullptr) report_->Write("key", {{"key", line.argument}});
            return true;
        }
        case ScriptLine::Action::HitFatal:
        case ScriptLine::Action::HitStumble:
            // Hit() returns nothing, so the step counts as done once the hit is set up. Whether
            // the runner really met the obstacle shows in the runner's own events.
            Hit(line.action, line.argument);
            return true;
        case ScriptLine::Action::Pickup:
            if (!Pickup(line.argument)) {
                error_ = "line " + std::to_string(line.lineNumber) + ": no pickup " +
                         Quoted(line.argument);
                return false;
            }
            return true;
        case ScriptLine::Action::Revive:
        case ScriptLine::Action::Decline:
            if (Revive* r = Revive::Instance()) {
                if (line.action == ScriptLine::Action::Revive)
                    r->SendRevive();
                else
                    r->SendSkipRevive();
            }
            return true;
        case ScriptLine::Action::Basket: {
            UIScreenController* c = UIScreenController::InstanceOrNull();
            // The order matters: the popup is pushed first and its instance asked for afterwards,
            // so that pushing it has had the chance to create it.
            if (c == nullptr || !c->PushPopup("BasketCountUpPopup") ||
                BasketCoutUpPopUp::instance() == nullptr) {
                error_ = "line " + std::to_string(line.lineNumber) + ": no basket count-up popup";
                return false;
            }
            // Reads back the "KIND AMOUNT" pairs that ParseScript wrote. All of them are handed
            // over before ShowBasketCountUp starts the display.
            std::istringstream in(line.argument);
            std::string kind;
            int n = 0;
            while (in >> kind >> n)
                BasketCoutUpPopUp::instance()->InitGetIngredientInfo(
                    *engine::EnumParse<IngredientType>(kind), n);
            BasketCoutUpPopUp::instance()->ShowBasketCountUp();
            if (report_ != nullptr) report_->Write("basket", {{"reward", line.argument}});
            return true;
        }
        case ScriptLine::Action::TutorialStep:
            // stoi cannot throw here, as ParseCount has already limited the text to 1 to 100000.
            Self::PlayerPrefsSelfSelf::SetInt(Self::PlayerPrefsSelfSelf::TutorialStepKey,
                                              std::stoi(line.argument));
            return true;
        case ScriptLine::Action::Give: {
            std::istringstream words(line.argument);
            std::string kind;
            int n = 0;
            words >> kind >> n;
            // Coins and gems are added to what the player has, not set. `give gems 5` with 20 in
            // hand leaves 25, and gems are the amountOfKeys field.
            PlayerInfo& p = PlayerInfo::Instance();
            if (kind == "coins")
                p.amountOfCoins(p.amountOfCoins() + n);
            else if (kind == "gems")
                p.amountOfKeys(p.amountOfKeys() + n);
            else if (kind == "exp")
                LocalDB::UpdateCharacterExp(n);  // the player's level follows it
            else if (auto symbol = engine::EnumParse<SymbolType>(kind))
                LocalDB::UpdateSymbolCount(*symbol, n);
            else if (auto ingredient = engine::EnumParse<IngredientType>(kind))
                LocalDB::UpdateIngredientCount(*ingredient, n);
            return true;
        }
        case ScriptLine::Action::Race: {
            RacePlayer* rival = RacePlayer::Instance();
            // No rival fails the step, since a silent pass would let the script wait for a race
            // that cannot start.
            if (rival == nullptr) {
                error_ = "line " + std::to_string(line.lineNumber) + ": no rival in the scene";
                return false;
            }
            if (line.argument.empty())
                rival->StopRun(true);
            else
                rival->EnterCommand(*engine::EnumParse<SingleRaceHandleData::Type>(line.argument));
            return true;
        }
        case ScriptLine::Action::PickupCoin: {
            // As the track's coins would count them, until the track lays coins.
            const int n = std::stoi(line.argument);
            // The count goes straight into the run's statistics: no coin object is made and
            // nothing is touched. `pickup coin 5` on 12 coins leaves 17.
            GameStats& stats = GameStats::Instance();
            stats.coins(stats.coins() + n);
            if (report_ != nullptr) report_->Write("pickup", {{"kind", "coin"}, {"count", n}});
            return true;
        }
    }
    return true;
}

// Returns an empty text when the tap went through, otherwise the reason. The name can be the word
// "guide", a bare object name or a path with a '/', and each form is turned into a path for the
// click. A control that is itself called "guide" can be reached only by a path with a slash.
std::string PlayDriver::Tap(const std::string& name) {
    engine::World* w = engine::World::CurrentOrNull();
    if (w == nullptr) return "no control " + Quoted(name) + " to tap";
    std::string path = name;
    if (name == "guide") {
        // What the tutorial's pointing hand shows the player: the control it points at.
        TipManager* tips = TipManager::instance();
        engine::GameObject* tip = tips != nullptr ? tips->TutorialTip.Get() : nullptr;
        // Both references can be empty, for instance with no TipManager, and a target is accepted
        // only while the tip itself is shown. A script thus cannot tap a control that the player
        // is not being pointed to.
        engine::GameObject* target = tips != nullptr ? tips->handTarget.Get() : nullptr;
        if (tip == nullptr || !tip->activeInHierarchy() || target == nullptr)
            return "no tutorial hand points at a control";
        path = PathOf(*target);
    } else if (name.find('/') == std::string::npos) {
        // A bare name: the one shown control of that object name.
        std::vector<engine::Selectable*> controls;
        engine::Selectable::ShownControls(*w, controls);
        std::vector<std::string> found;
        for (engine::Selectable* s : controls)
            if (s->isActiveAndEnabled() && s->gameObject().name() == name)
                found.push_back(PathOf(s->gameObject()));
        if (found.empty()) return "no control " + Quoted(name) + " to tap";
        // Several matches are refused rather than settled by order, which could tap a different
        // control whenever the screen changes. The message lists the paths to choose from.
        if (found.size() > 1) {
            std::string all;
            for (const std::string& f : found)
                all += (all.empty() ? "" : ", ") + f;
            return Quoted(name) + " names " + std::to_string(found.size()) + " shown controls (" +
                   all + "); tap one by its path";
        }
        path = found.front();
    } else if (w->Find(name) == nullptr) {
        // Kept apart from a failed click, so the message tells a wrong path from a control that
        // exists but cannot be reached.
        return "no control " + Quoted(name) + " to tap";
    }
    if (!engine::UiDriver::Click(path))
        return Quoted(path) + " cannot be tapped: hidden, off screen or covered";
    return {};
}

// Taps the field as a player would, then queues the text if the tap gave it the focus. The
// argument is "NAME\nTEXT" as built by ParseScript.
std::string PlayDriver::Type(const std::string& argument) {
    const size_t cut = argument.find('\n');
    const std::string name = argument.substr(0, cut);
    const std::string typed = argument.substr(cut + 1);
    // The tap must come first: the focus it gives decides below whether anything is typed.
    if (std::string why = Tap(name); !why.empty()) return why;
    // The tapped field: by its path, or the one shown control of that name.
    engine::InputField* field = nullptr;
    if (engine::World* w = engine::World::CurrentOrNull()) {
        std::vector<engine::Selectable*> controls;
        engine::Selectable::ShownControls(*w, controls);
        // The cast gives null for a control of another kind, such as a button, and that becomes
        // the "no text field" failure.
        for (engine::Selectable* s : controls)
            if (s->gameObject().name() == name || PathOf(s->gameObject()) == name)
                field = dynamic_cast<engine::InputField*>(s);
    }
    if (field == nullptr) return Quoted(name) + " is no text field";
    // A field that took the focus gets the text and Return in the next frame; a locked one
    // takes nothing, as it shows no keyboard.
    const bool focused = field->isFocused();
    if (focused) {
        // Typed over what the field held, as selecting it all and typing would.
        field->SetText("");
        // The text is queued ahead of Return, so the field holds all of it when the entry is
        // confirmed.
        engine::Input::QueueText(typed);
        engine::Input::QueueKey(engine::KeyCode::Return, true);
        engine::Input::QueueKey(engine::KeyCode::Return, false);
    }
    // A field that did not take the focus is no failure. The report's "typed" value is false then,
    // and that is the only trace of it.
    if (report_ != nullptr) report_->Write("type", {{"field", name}, {"typed", focused}});
    return {};
}

// The object dragged must be shown, while the target only has to exist and have a centre. CenterOf
// fills `a` and `b`, so both calls must succeed before the offset is worked out.
std::string PlayDriver::Drag(const std::string& argument) {
    const size_t cut = argument.find('\n');
    const std::string from = argument.substr(0, cut);
    const std::string to = argument.substr(cut + 1);
    engine::Vector2 a, b;
    engine::World* w = engine::World::CurrentOrNull();
    engine::GameObject* start = w ? w->Find(from) : nullptr;
    if (start == nullptr || !start->activeInHierarchy() || !engine::UiDriver::CenterOf(from, a))
        return "no shown object " + Quoted(from) + " to drag";
    // `w` needs no null test here: `start` could only be found through it.
    if (w->Find(to) == nullptr || !engine::UiDriver::CenterOf(to, b))
        return "no object " + Quoted(to) + " to drop on";
    // The drag takes an offset, not a goal. From (100, 200) to (400, 260) it is (300, 60).
    if (!engine::UiDriver::Drag(from, b - a, 8)) return Quoted(from) + " cannot be dragged";
    if (report_ != nullptr) report_->Write("drag", {{"from", from}, {"to", to}});
    return {};
}

// Swipes from the middle of the screen, with y growing upwards. On a 1080 by 1920 screen `up`
// begins at (540, 960) and ends at (540, 1160). The direction must be one of the four words, which
// ParseScript ensures.
void PlayDriver::QueueSwipe(const std::string& direction) {
    const engine::Vector2 c(static_cast<float>(engine::Screen::width()) / 2,
                            static_cast<float>(engine::Screen::height()) / 2);
    engine::Vector2 d;
    if (direction == "left") d = {-kSwipePixels, 0};
    if (direction == "right") d = {kSwipePixels, 0};
    if (direction == "up") d = {0, kSwipePixels};
    if (direction == "down") d = {0, -kSwipePixels};
    // A finger changes once per frame: down, moved, up over three frames.
    engine::Input::QueueTouch(0, engine::TouchPhase::Began, c);
    engine::Input::QueueTouch(0, engine::TouchPhase::Moved, c + d);
    engine::Input::QueueTouch(0, engine::TouchPhase::Ended, c + d);
}

// The way a hit is made depends on the runner. A Character gets a real obstacle in its path, a
// RunnerStandIn raises its own stumble, and otherwise the event is fired directly. With no runner
// nothing happens.
void PlayDriver::Hit(ScriptLine::Action action, const std::string& argument) {
    IRunner* runner = IRunner::Current();
    const bool fatal = action == ScriptLine::Action::HitFatal;
    // The argument means a hit kind for a fatal hit and a collider name for a stumble, so both
    // readings are prepared and only one is used. Random play passes an empty text and gets the
    // defaults, Train and "collider stumble".
    const CriticalHitType kind =
        argument.empty()
            ? CriticalHitType::Train
            : engine::EnumParse<CriticalHitType>(argument).value_or(CriticalHitType::Train);
    const std::string collider = argument.empty() ? "collider stumble" : argument;
    // A dynamic_cast of a null pointer is null, so a missing runner falls through to the tests
    // below.
    if (auto* body = dynamic_cast<Character*>(runner)) {
        // The real runner meets a real obstacle a little ahead in its lane; its contacts say
        // what the hit was (the report hears it from the runner's events).
        PlaceObstacle(*body, fatal, kind, collider);
        return;
    }
    if (fatal) {
        if (runner != nullptr) runner->events.OnCriticalHit.Invoke(kind);
        return;
    }
    if (auto* standIn = dynamic_cast<RunnerStandIn*>(runner)) {
        standIn->RaiseStumble(collider);
    } else if (runner != nullptr) {
        runner->events.OnStumble.Invoke(StumbleType::Normal, StumbleHorizontalHit::Center,
                                        StumbleVerticalHit::Middle, collider);
    }
}

// Builds one of three obstacles in line with the runner. The x is taken once, at the moment of
// placing: a runner that changes lane afterwards can miss it.
void PlayDriver::PlaceObstacle(Character& runner, bool fatal, CriticalHitType kind,
                               const std::string& collider) {
    engine::World* w = engine::World::CurrentOrNull();
    if (w == nullptr) return;
    const engine::Vector3 p = runner.transform().position();
    // The near face of each box. Centres lie half a depth further on: the soft box is 4 deep and
    // set at ahead + 2, the water 20 deep at ahead + 10, the solid one 10 deep at ahead + 5. When
    // changing a depth, change its offset with it, or the distance to the runner shifts.
    const float ahead = p.z + 12;
    engine::GameObject* go = nullptr;
    auto* box = static_cast<engine::BoxCollider*>(nullptr);
    if (!fatal) {
        // A soft obstacle: a trigger on an obstacle layer, named as the script says.
        go = w->CreateObject(collider);
        go->SetLayer(kObstacleLayer);
        go->transform().SetPosition({p.x, 5, ahead + 2});
        box = go->AddComponent<engine::BoxCollider>();
        box->size = {16, 10, 4};
        box->isTrigger = true;
    } else if (kind == CriticalHitType::FallIntoWater) {
        go = w->CreateObject("water");
        go->SetLayer(kObstacleLayer);
        // The tag marks this trigger as water. It has the same layer and the same height as the
        // soft obstacle, so those cannot tell the two apart.
        go->SetTag("FallIntoWater");
        go->transform().SetPosition({p.x, 5, ahead + 10});
        box = go->AddComponent<engine::BoxCollider>();
        box->size = {16, 10, 20};
        box->isTrigger = true;
    } else {
        // A solid obstacle as high as the runner, met head-on in its middle band.
        static constexpr std::pair<CriticalHitType, const char*> kTags[] = {
            {CriticalHitType::Train, "HitTrain"},
            {CriticalHitType::Barrier, "HitBarrier"},
            {CriticalHitType::MovingTrain, "HitMovingTrain"},
            {CriticalHitType::HitGreatWall, "HitGreatWall"},
            {CriticalHitType::None, "Untagged"}};
        // Stays in force for a kind with no row in the table, so such a hit is made with the
        // train's tag.
        const char* tag = "HitTrain";
        for (const auto& [k, t] : kTags)
            if (k == kind) tag = t;
        go = w->CreateObject("script obstacle");
        go->SetLayer(kObstacleLayer);
        go->SetTag(tag);
        go->transform().SetPosition({p.x, 15, ahead + 5});
        box = go->AddComponent<engine::BoxCollider>();
        // Height 30 around y 15 reaches from 0 to 30. isTrigger is not set here, unlike for the
        // two soft boxes.
        box->size = {16, 30, 10};
    }
    // Gone again once the runner has passed it (or ended its run on it).
    engine::Destroy(go, 3);
}

namespace {
// Always returns true, so that a line in MakePickup can add the behaviour and record the match in
// one go.
template <class T>
bool AddPickup(engine::GameObject& go) {
    go.AddComponent<T>();
    return true;
}

// Adds the behaviour of a `pickup KIND` line to a new object; false for an unknown kind.
bool MakePickup(engine::GameObject& go, const std::string& kind) {
    // The kinds are distinct words, so at most one of them adds a behaviour. For an unknown kind
    // the object stays as it was, and the caller has to destroy it.
    bool made = false;
    if (kind == "flypack") made = AddPickup<FlypackPickup>(go);
    if (kind == "coinMagnet") made = AddPickup<CoinMagnetPickup>(go);
    if (kind == "doubleCoins") made = AddPickup<DoubleCoinPickup>(go);
    if (kind == "doubleScore") made = AddPickup<DoubleScoreMultiplierPickup>(go);
    if (kind == "superShoes") made = AddPickup<SuperShoesPickup>(go);
    if (kind == "chest") made = AddPickup<ChestPickup>(go);
    if (kind == "gem") made = AddPickup<GemPickup>(go);
    if (kind == "cardBag") made = AddPickup<CarBagPikckup>(go);
    if (kind == "basket") made = AddPickup<FoodBasketPickUp>(go);
    if (kind == "superChest") made = AddPickup<PickupSuperChest>(go);
    if (kind == "springJump") made = AddPickup<SpringJumpPickup>(go);
    if (kind == "boundJump") made = AddPickup<BoundJumpPickup>(go);
    if (kind == "swing") made = AddPickup<SwingPickup>(go);
    // Needs the component that the line before has just added, so the two must stay in this order.
    if (kind == "swing") go.GetComponent<SwingPickup>()->UseStandardRope();
    if (kind == "raft") made = AddPickup<RaftPickup>(go);
    if (kind == "mineCar") made = AddPickup<MineCarPickUP>(go);
    if (kind == "shark") made = AddPickup<SharkPickUp>(go);
    if (kind == "pufferFish") made = AddPickup<PufferFishPick>(go);
    // The same behaviour as "mineCar" with IsEnter turned off. The name is tested first, so no
    // component is added for other kinds.
    if (kind == "mineCarExit" && AddPickup<MineCarPickUP>(go)) {
        go.GetComponent<MineCarPickUP>()->IsEnter = false;
        made = true;
    }
    if (kind == "wallLeft" || kind == "wallRight") {
        // A wall's zone about the runner, 300 long ahead: held in the runner's slot of its
        // side, it starts the wall run once the runner is on the ground inside it.
        auto* box = go.AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {20, 40, 300};
        // The zone starts a little behind the runner: 300 long around 140 covers z from -10 to
        // 290, and 40 high around 10 covers y from -10 to 30. The runner is therefore inside it
        // from the first moment.
        box->center = {0, 10, 140};
        Wall* wall = go.AddComponent<Wall>();
        // Also read when the zone is released: ReleaseDuePickups uses it to find the runner's slot
        // to clear.
        wall->swipeDir = kind == "wallLeft" ? SwipeDir::Left : SwipeDir::Right;
        wall->bCollider = engine::Ref<engine::BoxCollider>(box);
        made = true;
    }
    return made;
}
}  // namespace

// Hands out an object of this kind, busy and placed at `at`: an idle one from the pool if there is
// one, else a new one. Null means the kind is unknown. The result points into pickups_, and the
// caller still has to set `due`.
PlayDriver::ScriptPickup* PlayDriver::PickupObject(engine::World& world, const std::string& kind,
                                                   const engine::Vector3& at) {
    ScriptPickup* free = nullptr;
    for (ScriptPickup& k : pickups_) {
        engine::GameObject* go = k.object.Get();
        // An entry whose object has gone is never handed out, even if marked busy. The first such
        // entry is remembered so that the pool does not grow with each change of scene.
        if (go == nullptr || go->IsDestroying()) {
            if (free == nullptr) free = &k;  // gone with its scene: its place is free
            continue;
        }
        // A busy object of the same kind is left alone. Two `pickup gem` lines within a second
        // therefore use two objects, while a later one finds the first idle again.
        if (k.busy || k.kind != kind) continue;
        k.busy = true;
        go->transform().SetPosition(at);  // placed before it wakes
        go->SetActive(true);
        return &k;
    }
    engine::GameObject* go = world.CreateObject("Pickup " + kind);
    go->transform().SetPosition(at);
    // Nothing has been entered in pickups_ yet, so destroying the new object is enough to undo the
    // attempt.
    if (!MakePickup(*go, kind)) {
        engine::Destroy(go);
        return nullptr;
    }
    // `due` starts at 0, which counts as already over. Pickup() has to set it before the next
    // frame's release, or the object would be switched off at once.
    if (free == nullptr) free = &pickups_.emplace_back();
    *free = ScriptPickup{kind, engine::Ref<engine::GameObject>(go), 0, true};
    return free;
}

// Switches off the pickups whose time is up and leaves them in the pool for reuse. It reads the
// same clock that Pickup() sets `due` by, which is not the unscaled one used for the script's
// waits.
void PlayDriver::ReleaseDuePickups() {
    const double now = engine::Time::time();
    for (ScriptPickup& k : pickups_) {
        if (!k.busy || now < k.due) continue;
        // Cleared before the object is looked at, so an entry whose object went with its scene is
        // freed as well.
        k.busy = false;
        engine::GameObject* go = k.object.Get();
        if (go == nullptr || go->IsDestroying()) continue;
        if (Wall* wall = go->GetComponent<Wall>()) {
            // The zone goes: the runner's slot of its side no longer holds it.
            Character* c = Character::Instance();
            // The slot is cleared only if it still holds this wall's collider. Another wall may
            // have taken it since, and that one must stay.
            if (c != nullptr && c->WallSlot(wall->swipeDir) == wall->Collider())
                c->PutWall(wall->swipeDir, nullptr);
            wall->OnDeactivate();
            go->SetActive(false);
        } else if (TrackPickup* p = go->GetComponent<TrackPickup>()) {
            p->Deactivate();  // hidden and not collectable, as the track recycles its own
        }
    }
}

// Makes a pickup at the runner's position and touches it at once, without waiting for a contact.
// False means no world, no runner, an unknown kind or a wall that was not taken, and Do() reports
// each of them as a missing pickup.
bool PlayDriver::Pickup(const std::string& kind) {
    engine::World* w = engine::World::CurrentOrNull();
    IRunner* runner = IRunner::Current();
    if (w == nullptr || runner == nullptr) return false;
    ScriptPickup* kept = PickupObject(*w, kind, runner->RunnerTransform().position());
    if (kept == nullptr) return false;
    engine::GameObject* go = kept->object.Get();
    if (Wall* wall = go->GetComponent<Wall>()) {
        wall->OnActivate();
        // The result is kept until `due` has been set, so a wall that was not taken is also given
        // an end.
        const bool held = wall->BeTouched();
        kept->due = engine::Time::time() + 10.0;  // switched off 10 s later
        return held;
    }
    // As the track would: activated with its piece, then touched by the runner.
    TrackPickup* p = go->GetComponent<TrackPickup>();
    // A reused object was switched off by Deactivate, so it has to be activated again before the
    // touch.
    p->OnActivate();
    TrackPickup::Touch(*go, PickupParticles::Instance());
    kept->due = engine::Time::time() + 1.0;  // switched off 1 s later
    return true;
}

// Does at most one random thing per call and then rests for 0.2 to 1 s. It goes around Do(), so
// CannotMove is not asked: a swipe may fall on the menu or on a dead runner and is simply spent.
void PlayDriver::Monkey() {
    const double now = engine::Time::unscaledTime();
    if (now >= monkeySeconds_ || now < monkeyNext_) return;
    std::uniform_real_distribution<double> gap(0.2, 1.0);
    monkeyNext_ = now + gap(random_);
    // Of the 100 values, 0 to 44 swipe, 45 to 54 press Escape, 55 to 84 tap, 85 to 89 hit, and 90
    // to 99 do nothing.
    const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
    static const char* const kDirections[] = {"left", "right", "up", "down"};
    Game* game = Game::Instance();
    if (roll < 45) {
        QueueSwipe(kDirections[std::uniform_int_distribution<int>(0, 3)(random_)]);
    } else if (roll < 55) {
        engine::Input::QueueKey(engine::KeyCode::Escape, true);
        engine::Input::QueueKey(engine::KeyCode::Escape, false);
    } else if (roll < 85) {
        // A tap on a random active, interactable control; with none, a run starts while the
        // menu stage is up.
        std::vector<engine::Selectable*> controls;
        if (engine::World* w = engine::World::CurrentOrNull())
            engine::Selectable::ShownControls(*w, controls);
        std::vector<engine::Selectable*> live;
        for (engine::Selectable* s : controls)
            if (s->isActiveAndEnabled() && s->IsInteractable()) live.push_back(s);
        // The list must not be empty, as size() - 1 would wrap around to a huge upper bound.
        if (!live.empty()) {
            const size_t i = std::uniform_int_distribution<size_t>(0, live.size() - 1)(random_);
            // The result of the click is ignored: a control that is covered or off screen just
            // uses up the turn.
            engine::UiDriver::Click(PathOf(live[i]->gameObject()));
        } else if (game != nullptr && game->IsInTopMenu.Value()) {
            // A scene without screens: the menu stage's start.
            game->StartGame();
        }
    } else if (roll < 90) {
        // Hits are tried only in a run. Rolls 85 to 87 stumble, 88 and 89 are fatal, and the empty
        // argument selects the defaults in Hit().
        if (game != nullptr && game->IsInRunningMode())
            Hit(roll < 88 ? ScriptLine::Action::HitStumble : ScriptLine::Action::HitFatal, "");
    }
}

}  // namespace host
