/*
 * Works out a board kind's place in the display order and turns that place into a colour on the
 * model's painted parts. The place is the only link between kind and colour, so reordering the
 * kinds recolours them.
 */
#include "powerups/attachments/BoardLook.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Renderer.h"

namespace BoardLook {
namespace {

constexpr engine::Color kKindColors[kKinds] = {
    {0.95f, 0.95f, 0.95f, 1}, {0.3f, 0.8f, 0.4f, 1}, {0.95f, 0.45f, 0.7f, 1},
    {0.6f, 0.85f, 1.0f, 1},   {0.9f, 0.7f, 0.3f, 1}, {0.55f, 0.35f, 0.75f, 1}};

// The model's own colour, kept on the material the first time a kind paints over it.
constexpr std::string_view kOwnColor = "ownColor";

bool IsPaintedPart(std::string_view part) {
    return part == "Deck" || part == "Nose" || part == "Tail";
}

}  // namespace

engine::Color KindColor(int index) {
    return index >= 0 && index < kKinds ? kKindColors[index] : engine::Color(1, 1, 1, 1);
}

int DisplayIndex(Helmets::HelmType kind) {
    int at = 0;
    auto listed = [&](Helmets::HelmType k) { return Helmets::Get(k) != nullptr; };
    if (!Helmets::helmOrder.empty()) {
        for (Helmets::HelmType k : Helmets::helmOrder) {
            // A kind missing from the table takes no place: with an order of A, X, B and no row
            // for X, B gets 1. A kind left out of a non-empty order gets -1 and so keeps the
            // model's own colour.
            if (!listed(k)) continue;
            if (k == kind) return at;
            ++at;
        }
        return -1;
    }
    for (const auto& [k, row] : Helmets::helmData) {
        if (k == kind) return at;
        ++at;
    }
    return -1;
}

void Paint(engine::GameObject& board, int index) {
    const bool own = index <= 0 || index >= kKinds;
    std::vector<engine::Renderer*> renderers;
    board.GetComponentsInChildren(renderers, true);
    for (engine::Renderer* r : renderers) {
        if (!IsPaintedPart(r->gameObject().name())) continue;
        engine::Material& m = r->material();
        if (own) {
            if (m.HasProperty(kOwnColor)) m.color = m.GetColor(kOwnColor);
            continue;
        }
        // Saved only once; otherwise painting kind 2 and then kind 3 would store kind 2's colour
        // as the model's own.
        if (!m.HasProperty(kOwnColor)) m.SetColor(kOwnColor, m.color);
        m.color = kKindColors[index];
    }
}

}  // namespace BoardLook
