// One reusable stretch of track: its length, its place in the difficulty order, its weight in
// the random choice, its letter, its checkpoints and the track objects on it. Pieces are objects
// of a city's track that are never copied: the track controller places them, recycles them
// behind the runner and places them again. A piece not in use waits out of sight (y = -20000).
//
// A piece template lists its parts (obstacles, coin lines, scenery) as templates with a
// position; they are made as children when the piece is created, so one obstacle template
// serves every piece.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "run/track/TrackTypes.h"

class TrackObject;
class TrackObstacle;
namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

// A part of a piece: a template made at a piece-local position (and scale, when given).
struct TrackPiecePart {
    std::string prefab;
    engine::Vector3 position;
    engine::Vector3 scale{1, 1, 1};
    static void Reflect(engine::FieldList<TrackPiecePart>& f) {
        f("prefab", &TrackPiecePart::prefab)("position", &TrackPiecePart::position)(
            "scale", &TrackPiecePart::scale);
    }
};

class TrackPiece : public engine::Component {
public:
    // ---- creation ----
    // Makes the parts, lists the track objects and obstacles, sorts the checkpoints, registers
    // with the Track above it and switches the piece off.
    void Awake() override;
    // The same for a piece made in code after its fields are set (Awake runs it once).
    void Prepare();

    // ---- laying and recycling (the track controller) ----
    void Deactivate();
    void UpdateTrackFuncState(bool enable);
    void Hide();  // out of sight at y = -20000, x and z kept
    void PlaceAt(float z);
    float Z() const;  // world z of the piece's start
    // Laid and not yet recycled: the chooser never lays it again elsewhere meanwhile.
    bool IsLaid() const { return laid_; }
    void SetLaid(bool laid) { laid_ = laid; }

    // ---- obstacles ----
    // Moves the obstacles whose near edge is before maxZ out of sight until the piece is laid
    // again (layer 16 and, for a boom flight, transition pickups stay).
    void DeactivateObstacles(float maxZ, bool isBoomFly);
    void RestoreHiddenObstacles();

    // ---- checkpoints ----
    // The piece-local z of the last checkpoint at or before z (the first one when none is).
    float GetLastCheckPoint(float z) const;
    // The first checkpoint at or ahead of world z, in world z; false when there is none.
    bool GetNextCheckPoint(float z, TrackCheckPoint& out) const;

    const std::vector<TrackObstacle*>& obstacles() const { return obstacles_; }
    // The template the piece was made from (its identity in the content and the log).
    const std::string& templatePath() const { return templatePath_; }
    void templatePath(std::string path) { templatePath_ = std::move(path); }

    static void Reflect(engine::FieldList<TrackPiece>& f);

    int subscene = 0;
    TrackRemoteConfigType curRemoteConfigType = TrackRemoteConfigType::Z;
    TrackRemote_SubsceneConfigType curRemote_Subscene_ConfigType = TrackRemoteConfigType::A;
    TrackPieceType trackPieceType = TrackPieceType::Normal;
    float zSize = 40;     // world units along z
    int probability = 1;  // weight in the random choice
    float zMinimum = 0;   // world units of run distance
    bool zMaximumActive = false;
    float zMaximum = std::numeric_limits<float>::max();
    std::vector<TrackCheckPoint> CheckPoints;
    std::vector<engine::Ref<TrackObject>> objects;                       // activated in this order
    std::vector<engine::Ref<engine::Component>> trackUpdateFuncScript;   // switched with the piece
    std::vector<engine::Ref<engine::Collider>> trackAllColliders;        // switched with the piece
    std::vector<engine::Ref<engine::ParticleSystem>> trackAllParticles;  // played with the piece
    std::vector<TrackPiecePart> parts;
    bool cityOnce = false;
    bool enterSpace = false;
    bool bossHighLife = false;
    bool bossLowLife = false;
    bool activeObstacleCheck = false;

private:
    struct Hidden {
        engine::Ref<engine::GameObject> object;
        engine::Vector3 localPosition;
    };
    std::vector<Hidden> hiddenObstacles_;  // capacity kept: hiding again allocates nothing
    std::vector<TrackObstacle*> obstacles_;
    std::string templatePath_;
    bool prepared_ = false;
    bool laid_ = false;
};
