#include "run/track/TrackPieceOrder.h"

#include <sstream>

#include "core/GlobalInit.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/Template.h"
#include "run/track/TrackPiece.h"

TrackPiece* TrackPieceOrder::Next(engine::Transform* parent) {
    // Read again whenever the setting differs from the list read (a later game of the same
    // process with settings of its own).
    // The setting is looked at again only after some setting changed (a piece is laid often).
    if (!read_ || engine::Settings::Generation() != generation_) {
        generation_ = engine::Settings::Generation();
        const std::string setting = engine::Settings::GetString("trackPieceOrder", "");
        if (!read_ || setting != setting_) {
            read_ = true;
            setting_ = setting;
            templates_.clear();
            made_.clear();
            next_ = 0;
            std::istringstream in(setting);
            for (std::string t; std::getline(in, t, ',');)
                if (!t.empty()) templates_.push_back(t);
            made_.resize(templates_.size());
        }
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
