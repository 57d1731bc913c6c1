// The play-through's report: one JSON object per line, flushed as it goes, each with `frame`,
// `t` (game seconds) and `event`. It watches the game rather than being told: scenes as they
// load, character states as they are entered, runs as they start, their fatal hits (`fatal-hit`)
// and their real ends (`run-end`, after a declined or timed-out revive), the runner's moves,
// error-level log lines, back-end requests (`request`: path and envelope status;
// `offline-request` for one that never went out, no address being set), the cities the runner
// enters and, once a game minute of a run, the track's pools, the sounds that start (`sound`,
// raised by the audio player), the tips shown and closed (`tip`), the main menu's red points,
// automatic popups and bubbles (`redpoint`, `autopopup`, `bubble`), each change of the tutorial
// step (`tutorial-step`); the driver adds hits; at exit the
// profile's coins, gems, best score and the week's best the board took.
#pragma once

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "character/Runner.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "run/Game.h"

namespace engine {
class World;
}

namespace host {

class RunReport {
public:
    // False (logged to stderr) when the file cannot be written.
    bool Open(const std::filesystem::path& file);
    ~RunReport();

    // Called once per frame after the world's frame: finds new scenes and (re)subscribes to the
    // run controller and the runner when they appear. It costs next to nothing on a frame that
    // made no root object: the roots are looked at only when the world made new ones, and the
    // controller and the runner are compared by handle.
    void AfterFrame();
    // Writes one line: `fields` gets frame, t and event in front.
    void Write(std::string_view event,
               nlohmann::ordered_json fields = nlohmann::ordered_json::object());
    void WriteExit();
    bool IsOpen() const { return file_ != nullptr; }
    // The frames after which the roots were looked at for new scenes.
    uint64_t RootWalks() const { return rootWalks_; }

private:
    void Subscribe();
    void WriteTrack();
    static constexpr uint64_t kTrackReportFrames = 3600;  // one game minute at 60 frames

    bool cityHooked_ = false;
    bool piecesHooked_ = false;

    std::FILE* file_ = nullptr;
    std::set<std::string> scenes_;
    const engine::World* rootsOf_ = nullptr;  // the world whose roots were last looked at
    uint64_t rootsSeen_ = 0;                  // and its RootsMade() then
    uint64_t rootWalks_ = 0;
    engine::Ref<Game> game_;
    engine::Ref<IRunner> runner_;
    engine::LogSink previousSink_;
    bool sinkInstalled_ = false;
    bool pickupsSubscribed_ = false;
    int tutorialStep_ = -1;  // the step last reported (-1: none yet)
    bool writing_ = false;  // an error logged while writing is not reported again
};

}  // namespace host
