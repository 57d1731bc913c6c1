// One city's track: its city data (loaded from "City/<cityName>"), its lane geometry and its
// pieces filed by sub-scene and type. The pieces are the TrackPiece objects under the track's
// object; they are filed when the track wakes. Each track registers with the track controller.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Reflect.h"
#include "engine/Renderer.h"
#include "run/track/City.h"

class TrackPiece;
namespace engine {
class MeshRenderer;
}

class Track : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    // Takes the city (instead of loading it by name), makes its pieces under the object and
    // files them. Called by Awake with the loaded city; tests call it with a city made in code.
    void Init(const City& city);
    bool HasCity() const { return hasCity_; }
    // Colours the pieces' materials by the city's material table (done by Init).
    void ApplyMaterials();
    // The same for other renderers (the ground behind the track's start).
    void ApplyMaterialsTo(const std::vector<engine::MeshRenderer*>& renderers) const;
    // The city's sky, fog and ambient light on the main camera and the global shader values.
    void ApplyLook() const;
    // The city's sky at a rate: 1 is its full sky, 0.5 half as bright (a covered section), on
    // the sky gradient colours, the fog and the camera's background.
    void ApplySky(float rate) const;
    // The sky inside the city's mine: from the mine's dark look (rate 0) to the city's own (1).
    void ApplyMineSky(float rate) const;
    // The mine's look of one sky colour: darkened, with an ember warmth.
    static engine::Color MineColor(engine::Color c);

    void Restart(bool isChangeCity);
    void AddToChunks(TrackPiece* piece);
    void SetTrackPosition();
    // The sub-scene of that order; the current one (logged) when the city has none of it.
    SubScene* GetSubSceneByName(int order);
    // The key after `order` (wrapping to 0); the current key when `order` is no key.
    int ChangeToNextSubScene(int order);
    void ChangeBackgroundMusic();
    bool AllowFlypack() const;
    bool AllowSuperJump() const;
    bool AllowCoinMagnet() const;
    engine::Vector3 GetPosition(float x, float z) const;
    float GetTrackX(int trackIndex) const;

    const City& city() const { return city_; }
    SubScene* CurrentSubScene();
    // The current section's key; with `force`, the next key (current + 1 wrapped by the number
    // of sections) when that section exists, else the current one. Nothing in the game asks.
    int GetSubsceneId(bool force) const;
    SubScene* DefaultSubscene();
    const std::map<int, SubScene>& subScenes() const { return subScenes_; }

    static void Reflect(engine::FieldList<Track>& f);

    std::string cityName;
    float trackLeftX = -20;  // x of the left lane
    float trackRightX = 20;  // x of the right lane
    int numberOfTracks = 3;
    float cleanUpDistance = 2000;
    float aheadDistance = 700;
    // The object whose material colour "_BlendColor" shows and fades a city change (optional).
    engine::Ref<engine::MeshRenderer> changeCity;
    static constexpr float deltaX = 500;
    float trackSpacing = 20;
    int currentSubSceneId = 0;

private:
    City city_;
    bool hasCity_ = false;
    std::map<int, SubScene> subScenes_;
    static inline std::string playingMusic_;  // the section music this track started last
};

// Reads a city file's JSON; false (logged with the file) when it is not a city.
bool ReadCity(const engine::Json& j, City& out, std::string_view what);
