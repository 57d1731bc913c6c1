/*
 * Maps the data fields of cities, sub-scenes and looks to their members, and manages the pieces
 * filed in a sub-scene. AddToDict builds one ordered list per piece type, and Restart walks those
 * same lists to hide what they hold. The lists keep bare pointers that nothing here frees, so a
 * filed piece has to stay alive as long as its sub-scene is used.
 */
#include "run/track/City.h"

#include <algorithm>

#include "run/track/TrackPiece.h"

void SubScene::Reflect(engine::FieldList<SubScene>& f) {
    f("mainMusic", &SubScene::mainMusic)("minLength", &SubScene::minLength)(
        "maxLength", &SubScene::maxLength)("allowCityEnd", &SubScene::allowCityEnd)(
        "allowFlypack", &SubScene::allowFlypack)("allowCoinMagnet", &SubScene::allowCoinMagnet)(
        "allowSuperJump", &SubScene::allowSuperJump)("order", &SubScene::order)(
        "pieces", &SubScene::pieces)("defaultPiece", &SubScene::defaultPiece);
}

void CityLook::Reflect(engine::FieldList<CityLook>& f) {
    f("skyTop", &CityLook::skyTop)("skyBottom", &CityLook::skyBottom)(
        "fogColor", &CityLook::fogColor)("fogStart", &CityLook::fogStart)(
        "fogEnd", &CityLook::fogEnd)("ambient", &CityLook::ambient)("materials",
                                                                    &CityLook::materials);
}

void City::Reflect(engine::FieldList<City>& f) {
    f("cityName", &City::cityName)("sceneName", &City::sceneName)("distort", &City::distort)(
        "subScenes", &City::subScenes)("minLength", &City::minLength)("minIntervalLength",
                                                                      &City::minIntervalLength)(
        "maxIntervalLength", &City::maxIntervalLength)("allowSnow", &City::allowSnow)(
        "order", &City::order)("StartSceneSpeed", &City::StartSceneSpeed)("look", &City::look);
}

void SubScene::AddToDict(TrackPiece* piece) {
    if (piece == nullptr) return;
    // The type's number indexes a fixed array directly, so it must lie below kTrackPieceTypeCount.
    auto& list = trackPieces[static_cast<size_t>(engine::EnumInt(piece->trackPieceType))];
    // Before the first piece whose zMinimum is not smaller: among equal values the piece filed
    // later comes first (deliberate: the chooser's order follows it).
    auto at = std::find_if(list.begin(), list.end(),
                           [&](const TrackPiece* p) { return !(p->zMinimum < piece->zMinimum); });
    // Filing 100 into 0, 100, 300 gives 0, new 100, old 100, 300. Order is set only here, so
    // changing zMinimum afterwards leaves the list unsorted.
    list.insert(at, piece);
}

void SubScene::Restart(bool isChangeCity) {
    if (!isChangeCity) {
        // Pieces are hidden but stay filed, so no refiling is needed.
        for (auto& list : trackPieces)
            for (TrackPiece* p : list)
                p->Hide();
    }
    lastZ = 0;
}
