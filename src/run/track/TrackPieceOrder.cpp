#include "run/track/TrackPieceOrder.h"

#include <sstream>

#include "core/GlobalInit.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/Template.h"
#include "run/track/TrackPiece.h"

TrackPiece* TrackPieceOrder::Next(engine::Transform* parent) {
    if (!read_) {
        read_ = true;
        std::istringstream in(engine::Settings::GetString("trackPieceOrder", ""));
        for (std::string t; std::getline(in, t, ',');)
            if (!t.empty()) templates_.push_back(t);
        made_.resize(templates_.size());
    }
    while (next_ < templates_.size()) {
        const size_t i = next_++;
        TrackPiece* piece = made_[i].Get();
        if (piece == nullptr) {
            engine::GameObject* go = engine::Instantiate(templates_[i], parent);
            piece = go ? go->GetComponent<TrackPiece>() : nullptr;
            if (piece == nullptr) {
                GlobalInit::LogError("trackPieceOrder: '" + templates_[i] + "' is no track piece");
                continue;
            }
            piece->templatePath(templates_[i]);
            made_[i] = engine::Ref<TrackPiece>(piece);
        }
        if (!piece->IsLaid()) return piece;
    }
    return nullptr;
}
