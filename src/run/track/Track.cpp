/*
 * Loads a city by name, builds its pieces under the track's object and afterwards answers
 * questions about its lanes, sections and sky. Awake reads the file and passes it to Init, which
 * fills `subScenes_`, registers with the controller, then builds, colours and restarts in that
 * order. `subScenes_` is keyed by section order and `currentSubSceneId` selects from it, so music
 * and permissions follow that one key. The look methods write global shader values, so the last
 * call wins, whichever track made it.
 */
#include "run/track/Track.h"

#include <algorithm>

#include <climits>

#include "core/AudioPlayer.h"
#include "core/GlobalInit.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Shader.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "run/track/TrackController.h"
#include "run/track/TrackPiece.h"

void Track::Reflect(engine::FieldList<Track>& f) {
    f("cityName", &Track::cityName)("trackLeftX", &Track::trackLeftX)(
        "trackRightX", &Track::trackRightX)("numberOfTracks", &Track::numberOfTracks)(
        "cleanUpDistance", &Track::cleanUpDistance)("aheadDistance", &Track::aheadDistance)(
        "changeCity", &Track::changeCity);
}

// Field errors are counted in the context apart from the return value, so both are tested before
// the city is accepted.
bool ReadCity(const engine::Json& j, City& out, std::string_view what) {
    engine::LoadContext ctx;
    ctx.what = std::string(what);
    const bool ok = engine::ReadFields(out, j, ctx, true);
    return ok && ctx.errors == 0;
}

void Track::Awake() {
    City city;
    const std::string path = "City/" + cityName;
    const std::optional<engine::Json> j =
        engine::Resources::Exists(path) ? engine::Resources::LoadJson(path) : std::nullopt;
    if (!j || !ReadCity(*j, city, path)) {
        // A track without its city has no sub-scenes and lays nothing; the controller falls back
        // to another city.
        GlobalInit::LogError(cityName + " is not exit in Resources/City fold.");
        if (TrackController* c = TrackController::Instance()) c->AddTrack(cityName, this);
        return;
    }
    Init(city);
}

void Track::OnDestroy() {
    if (TrackController* c = TrackController::Instance()) c->RemoveTrack(cityName);
}

void Track::Init(const City& city) {
    city_ = city;
    hasCity_ = true;
    if (cityName.empty()) cityName = city.cityName;
    // Distance between neighbouring lanes: -20 to 20 with 3 lanes gives 40 / 2 = 20. A single lane
    // gets 0 instead of a division by zero.
    trackSpacing = numberOfTracks > 1 ? (trackRightX - trackLeftX) / float(numberOfTracks - 1) : 0;
    subScenes_.clear();
    // Works on copies, so `city_` keeps the lengths as read, -1 included. Two sub-scenes with the
    // same order share a key, and the later one replaces the earlier.
    for (SubScene sub : city_.subScenes) {
        if (sub.minLength == -1) sub.minLength = INT_MAX;
        if (sub.maxLength == -1) sub.maxLength = INT_MAX;
        subScenes_[sub.order] = std::move(sub);
    }
    if (TrackController* c = TrackController::Instance()) c->AddTrack(cityName, this);
    engine::World& world = gameObject().world();
    for (auto& [order, sub] : subScenes_) {
        for (const std::string& path : sub.pieces) {
            const engine::Json* tree = engine::Resources::LoadTemplate(path);
            engine::GameObject* made =
                tree ? engine::Templates::Build(*tree, &transform(), path) : nullptr;
            TrackPiece* piece = made ? made->GetComponent<TrackPiece>() : nullptr;
            // Covers three failures at once: no template, a failed build and a tree without a
            // TrackPiece. Such a piece is logged and skipped, and the rest still get built.
            if (piece == nullptr) {
                GlobalInit::LogError("Track " + cityName + ": piece template '" + path +
                                     "' is missing or has no TrackPiece");
                if (made != nullptr) engine::Destroy(made);
                continue;
            }
            // Filed under the sub-scene that lists it, whatever the template says.
            piece->subscene = order;
            piece->templatePath(path);
            // Activation waits until the sub-scene and path are set, so code that runs as the
            // piece wakes finds both in place.
            world.ActivateBuiltTree(made);
        }
    }
    // Must follow the loop, because it colours the renderers found under this object and the
    // pieces are among them.
    ApplyMaterials();
    Restart(false);
}

void Track::ApplyMaterials() {
    std::vector<engine::MeshRenderer*> renderers;
    gameObject().GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
    ApplyMaterialsTo(renderers);
}

void Track::ApplyMaterialsTo(const std::vector<engine::MeshRenderer*>& renderers) const {
    if (city_.look.materials.empty()) return;
    for (engine::MeshRenderer* r : renderers) {
        // Matched by material name; a material the table does not name keeps its colour.
        auto it = city_.look.materials.find(r->material().name);
        if (it != city_.look.materials.end()) r->material().color = it->second;
    }
}

void Track::ApplyLook() const {
    const CityLook& look = city_.look;
    engine::Shader::SetGlobalColor(engine::Shader::kFogColor, look.fogColor);
    engine::Shader::SetGlobalFloat(engine::Shader::kFogStart, look.fogStart);
    engine::Shader::SetGlobalFloat(engine::Shader::kFogEnd, look.fogEnd);
    engine::Shader::SetGlobalColor(engine::Shader::kAmbientColor, look.ambient);
    if (engine::Camera* cam = engine::Camera::main()) cam->backgroundColor = look.skyTop;
}

void Track::ApplySky(float rate) const {
    const CityLook& look = city_.look;
    const auto scaled = [rate](engine::Color c) {
        return engine::Color{c.r * rate, c.g * rate, c.b * rate, c.a};
    };
    engine::Shader::SetGlobalColor("_SkyGradientTopColor", scaled(look.skyTop));
    engine::Shader::SetGlobalColor("_SkyGradientBottomColor", scaled(look.skyBottom));
    engine::Shader::SetGlobalColor(engine::Shader::kFogColor, scaled(look.fogColor));
    if (engine::Camera* cam = engine::Camera::main()) cam->backgroundColor = scaled(look.skyTop);
}

// Each channel is cut to a quarter or less and lifted by a small constant, red the most: white
// becomes (0.33, 0.27, 0.23) and black (0.08, 0.05, 0.03).
engine::Color Track::MineColor(engine::Color c) {
    return engine::Color{c.r * 0.25f + 0.08f, c.g * 0.22f + 0.05f, c.b * 0.2f + 0.03f, c.a};
}

void Track::ApplyMineSky(float rate) const {
    const CityLook& look = city_.look;
    const float k = std::clamp(rate, 0.0f, 1.0f);
    // Linear blend from the mine colour to the city colour. Red 1 has the mine value 0.33, so k
    // 0.5 gives 0.33 + 0.67 * 0.5 = 0.665.
    const auto blend = [k](engine::Color c) {
        const engine::Color m = MineColor(c);
        return engine::Color{m.r + (c.r - m.r) * k, m.g + (c.g - m.g) * k, m.b + (c.b - m.b) * k,
                             c.a};
    };
    engine::Shader::SetGlobalColor("_SkyGradientTopColor", blend(look.skyTop));
    engine::Shader::SetGlobalColor("_SkyGradientBottomColor", blend(look.skyBottom));
    engine::Shader::SetGlobalColor(engine::Shader::kFogColor, blend(look.fogColor));
    if (engine::Camera* cam = engine::Camera::main()) cam->backgroundColor = blend(look.skyTop);
}

void Track::Restart(bool isChangeCity) {
    for (auto& [order, sub] : subScenes_)
        sub.Restart(isChangeCity);
    currentSubSceneId = 0;
}

void Track::AddToChunks(TrackPiece* piece) {
    if (piece == nullptr || subScenes_.empty()) return;
    auto it = subScenes_.find(piece->subscene);
    if (it == subScenes_.end()) {
        GlobalInit::LogError(std::to_string(piece->subscene) + " is not exit in " + cityName +
                             "'s subScenes.");
        // A piece with an unknown section is still filed: ids at or above the section count go to
        // section 0, and others, or all when there is no 0, to the lowest key.
        if (piece->subscene >= static_cast<int>(subScenes_.size())) it = subScenes_.find(0);
        if (it == subScenes_.end()) it = subScenes_.begin();
    }
    it->second.AddToDict(piece);
}

// Cities stand side by side, 500 apart in x: order 2 is placed at x 1000.
void Track::SetTrackPosition() {
    transform().SetPosition({static_cast<float>(city_.order) * deltaX, 0, 0});
}

SubScene* Track::GetSubSceneByName(int order) {
    auto it = subScenes_.find(order);
    if (it != subScenes_.end()) return &it->second;
    GlobalInit::LogError(cityName + " does not contain " + std::to_string(order));
    return CurrentSubScene();
}

int Track::ChangeToNextSubScene(int order) {
    if (subScenes_.count(order) == 0 || subScenes_.empty()) return currentSubSceneId;
    // Deliberate: the next key is order + 1 wrapped by the number of sub-scenes.
    currentSubSceneId = (order + 1) % static_cast<int>(subScenes_.size());
    return currentSubSceneId;
}

void Track::ChangeBackgroundMusic() {
    SubScene* sub = CurrentSubScene();
    if (sub == nullptr || sub->mainMusic.empty()) return;
    AudioPlayer* audio = AudioPlayer::Instance();
    if (audio == nullptr) return;
    // `playingMusic_` is static and so shared by all tracks: a change to a section or city with
    // the same music does not restart it while the audio player has a current source.
    if (playingMusic_ == sub->mainMusic && audio->currentMusicAudioSource) return;
    playingMusic_ = sub->mainMusic;
    audio->PlayMusic(sub->mainMusic, 0.5f, 0.5f, 0.5f);
}

// Refuses when the current key names no section; the two checks below do the same.
bool Track::AllowFlypack() const {
    auto it = subScenes_.find(currentSubSceneId);
    return it != subScenes_.end() && it->second.allowFlypack;
}
bool Track::AllowSuperJump() const {
    auto it = subScenes_.find(currentSubSceneId);
    return it != subScenes_.end() && it->second.allowSuperJump;
}
bool Track::AllowCoinMagnet() const {
    auto it = subScenes_.find(currentSubSceneId);
    return it != subScenes_.end() && it->second.allowCoinMagnet;
}

// `x` counts from the left lane, not from the centre: with the default edges, x 20 gives -20 + 20
// = 0.
engine::Vector3 Track::GetPosition(float x, float z) const {
    return engine::Vector3(trackLeftX, 0, 0) + engine::Vector3(0, 0, z) + engine::Vector3(x, 0, 0);
}

// The index counts from the middle lane, so the defaults put -1, 0 and 1 at x -20, 0 and 20.
float Track::GetTrackX(int trackIndex) const {
    return 0.5f * (trackLeftX + trackRightX) + static_cast<float>(trackIndex) * trackSpacing;
}

SubScene* Track::CurrentSubScene() {
    auto it = subScenes_.find(currentSubSceneId);
    return it != subScenes_.end() ? &it->second : nullptr;
}

int Track::GetSubsceneId(bool force) const {
    if (!force || subScenes_.empty()) return currentSubSceneId;
    const int next = (currentSubSceneId + 1) % static_cast<int>(subScenes_.size());
    return subScenes_.count(next) != 0 ? next : currentSubSceneId;
}

SubScene* Track::DefaultSubscene() {
    auto it = subScenes_.find(0);
    return it != subScenes_.end() ? &it->second : nullptr;
}
