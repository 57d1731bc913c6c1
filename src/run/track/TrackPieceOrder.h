// Pieces laid first, in a given order, before the random choice takes over: the setting
// "trackPieceOrder" lists piece templates separated by commas (none by default). The pieces are
// made on first use under the track controller, outside every city's draw lists, so the random
// choice never lays them. Used to stage one situation in a play-through or on the desktop.
#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"

class TrackPiece;
namespace engine {
class Transform;
}

class TrackPieceOrder {
public:
    // The next listed piece not laid now (made under `parent` on first use), or nullptr once
    // the list is done or when there is none.
    static TrackPiece* Next(engine::Transform* parent);
    // Starts the list again (a new run).
    static void Restart() { next_ = 0; }

private:
    static inline size_t next_ = 0;
    static inline bool read_ = false;
    static inline std::string setting_;  // the setting the list was read from
    static inline uint64_t generation_ = 0;  // the settings' generation it was checked at
    static inline std::vector<std::string> templates_;
    static inline std::vector<engine::Ref<TrackPiece>> made_;
};
