// A city as its data file describes it ("City/<cityName>"): its number, its track bend, its
// length rules, its look and its sub-scenes. A sub-scene is a section of the city with its own
// music, length rules, allowed power-ups and pieces.
#pragma once

#include <array>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Reflect.h"
#include "run/track/TrackTypes.h"

class TrackPiece;

class SubScene {
public:
    std::string mainMusic;
    int minLength = INT_MAX;  // -1 in the file: unlimited
    int maxLength = INT_MAX;  // -1 in the file: unlimited
    bool allowCityEnd = false;
    bool allowFlypack = true;
    bool allowCoinMagnet = true;
    bool allowSuperJump = true;
    int order = 0;
    // The piece templates of the section, by resource path; the track makes one piece of each.
    std::vector<std::string> pieces;
    // The piece laid when the chooser has nothing admissible (a normal piece of the sub-scene,
    // by template path); empty: the normal piece with the least zMinimum.
    std::string defaultPiece;

    // Files the piece under its type; each list stays sorted by zMinimum, and among equal
    // values the later piece comes first.
    void AddToDict(TrackPiece* piece);
    // Hides every piece (y = -20000) unless the city is only being left; the laid length is 0.
    void Restart(bool isChangeCity);
    const std::vector<TrackPiece*>& Pieces(TrackPieceType type) const {
        return trackPieces[static_cast<size_t>(engine::EnumInt(type))];
    }
    float LastZ() const { return lastZ; }
    void LastZ(float z) { lastZ = z; }

    static void Reflect(engine::FieldList<SubScene>& f);

    std::array<std::vector<TrackPiece*>, kTrackPieceTypeCount> trackPieces;
    float lastZ = 0;
};

// A 4-vector as the track bend is kept (the global shader vector "_Distort").
struct Distort {
    float x = 0, y = 0, z = 0, w = 0;
    static void Reflect(engine::FieldList<Distort>& f) {
        f("x", &Distort::x)("y", &Distort::y)("z", &Distort::z)("w", &Distort::w);
    }
};

// The look of a city in the window: sky, fog and the colours of its materials by name.
struct CityLook {
    engine::Color skyTop{0.45f, 0.68f, 0.92f, 1};
    engine::Color skyBottom{0.78f, 0.86f, 0.95f, 1};
    engine::Color fogColor{0.78f, 0.86f, 0.95f, 1};
    float fogStart = 60;  // world units from the eye
    float fogEnd = 600;   // world units from the eye
    engine::Color ambient{0.45f, 0.47f, 0.52f, 1};
    std::map<std::string, engine::Color> materials;  // material name -> colour
    static void Reflect(engine::FieldList<CityLook>& f);
};

class City {
public:
    std::string cityName;
    std::string sceneName;
    Distort distort;
    std::vector<SubScene> subScenes;
    int minLength = 0;
    int minIntervalLength = 0;
    int maxIntervalLength = INT_MAX;
    bool allowSnow = false;
    int order = 0;
    float StartSceneSpeed = 110;
    CityLook look;

    static void Reflect(engine::FieldList<City>& f);
};
