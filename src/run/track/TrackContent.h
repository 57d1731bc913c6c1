// The check of the track content: every city file, its sub-scenes and the piece, obstacle and
// coin templates they name. It reports each broken thing by file and name:
// - a city file that does not read, a sub-scene without pieces or music, a missing template;
// - a piece without length, with a negative weight or an empty difficulty window;
// - a stretch of distance where a sub-scene has fewer distinct admissible normal pieces than
//   the laid window (ahead + clean-up distance) holds, so the chooser would run dry;
// - a piece whose obstacles block all three lanes at one z (each layout of its randomizer rows
//   counted with the fixed obstacles), or whose floors (solid boxes of the
//   default layer, their top at ground height) leave a stretch of it without ground;
// - a city without its city-change piece, a portal into a city that does not exist, a missing
//   sub-scene transition, jet-pack or landing piece, a main city without the tutorial piece.
// The tests run it on the real content (as the definitions check).
#pragma once

#include <string>
#include <vector>

namespace track {

struct ContentRules {
    float aheadDistance = 700;     // world units laid ahead of the runner
    float cleanUpDistance = 2000;  // world units kept behind it
    std::string letters = "Z";     // the remote letters admitted (the default configuration)
};

// Checks the cities of those names ("City/<name>"); the list of problems, empty when sound.
std::vector<std::string> CheckTrackContent(const std::vector<std::string>& cityNames,
                                           const ContentRules& rules = {});
// The distinct admissible normal pieces a window needs: the pieces laid at once plus the one
// being drawn.
int PiecesNeededPerWindow(const ContentRules& rules, float smallestZSize);

}  // namespace track
