// A board kind's look. Every kind shares the one board model; a kind is told apart by the colour
// of its deck, nose and tail (the first kind keeps the model's own), the same colour its icon
// has on the board-kind screen. The board-kind screen, the unlock celebration and the run's
// board all paint through here, so a bought board looks the same wherever it shows.
#pragma once

#include "engine/Math.h"
#include "profile/Helmets.h"

namespace engine {
class GameObject;
}

namespace BoardLook {

// The kinds' icon colours, in the board table's display order.
inline constexpr int kKinds = 6;
engine::Color KindColor(int index);

// The kind's place in the display order ("Text/HelmOrder", else the table's own order); -1 for a
// kind the table does not hold.
int DisplayIndex(Helmets::HelmType kind);

// Paints the board model's deck, nose and tail in the colour of the kind at `index` of the
// display order; the first kind, and an index out of range, keep (or get back) the model's own.
void Paint(engine::GameObject& board, int index);
inline void Paint(engine::GameObject& board, Helmets::HelmType kind) {
    Paint(board, DisplayIndex(kind));
}

}  // namespace BoardLook
