/*
 * Runs the menu stage, where the sceneries of five cities stand in a row under one root that is
 * shifted to bring the chosen city to the front. SetStartScene only records and stores the choice;
 * SetShowPlace then applies look, tint and locks and either places the root at once or asks for a
 * slide. Update carries out that request a frame later and steps the slide or, when there is none,
 * the figure's walk back, with an unlock celebration running beside them. Run cuts all movement
 * short for the start of a run, and the Game events subscribed to here call it and later restore
 * the menu.
 */
#include "run/stage/StartScenesCtl.h"

#include <algorithm>

#include <array>

#include "character/menu/TopMenuAnimations.h"
#include "character/Runner.h"
#include "character/view/CharacterRendering.h"
#include "core/GlobalInit.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "run/Game.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/RunHooks.h"
#include "run/stage/InitAssets.h"
#include "run/track/Track.h"
#include "run/track/TrackController.h"

namespace {
// City codes in the order they stand on the stage. The codes are not consecutive, so a neighbour
// is found by its place in this list: after 0 comes 2.
constexpr std::array<int, 5> kOrder = {0, 2, 3, 4, 5};
engine::Color Times(engine::Color c, float rate) {
    return {c.r * rate, c.g * rate, c.b * rate, c.a * rate};
}
}  // namespace

namespace stage {
void SetTrackShaderColor(bool reset) {
    // 1 shows the city's own colours, 0 the tint of a locked one.
    engine::Shader::SetGlobalFloat("GlobalcolorType", reset ? 1.0f : 0.0f);
}

// The rate scales alpha and the gradient offset as well as the colours: at 0.5 an offset of 0.2 is
// written as 0.1.
void ApplyLook(engine::Color top, engine::Color bottom, engine::Color silhouette, float offset,
               float rate) {
    engine::Shader::SetGlobalColor("_SkyGradientTopColor", Times(top, rate));
    engine::Shader::SetGlobalColor("_SkyGradientBottomColor", Times(bottom, rate));
    engine::Shader::SetGlobalColor("_FogSilhouetteColor", Times(silhouette, rate));
    engine::Shader::SetGlobalFloat("_SkyGradientOffset", offset * rate);
}
}  // namespace stage

void StartScenesCtl::Awake() {
    if (instance_.Get() == nullptr) instance_ = this;
    // Must come before ResetLights, which searches the sceneries for their lights only once; with
    // no sceneries built yet, that search would find nothing for good.
    BuildStage();
    ResetLights();
    // The scene's shading goes with the stage when the scene brings none of its own.
    if (engine::FindObjectOfType<InitAssets>(true) == nullptr) gameObject().AddComponent<InitAssets>();
    engine::Shader::SetGlobalFloat("_Factor", 1);
    engine::Shader::SetGlobalColor("_Mask_newguide", {1, 1, 1, 1});
    stage::SetTrackShaderColor(true);
}

void StartScenesCtl::OnDestroy() {
    // The handlers capture this object, so they are removed whether or not it is the registered
    // instance.
    if (Game* g = Game::AwakeInstance()) {
        g->OnStageMenuSequence.RemoveKey(this);
        g->OnIntroRun.RemoveKey(this);
    }
    if (instance_.Get() != this) return;
    instance_ = nullptr;
    // Only the registered instance clears the callback; a duplicate's end must not take away the
    // start city.
    if (TrackController* t = TrackController::Instance()) t->startScene = {};
}

void StartScenesCtl::Start() {
    m_startScene = Self::PlayerPrefsSelfSelf::GetInt("StartScene", 0);
    if (!GetCurLevelLock()) SetStartScene(0);  // the player's level no longer opens it
    // The runs start in the chosen city (the track asks at each restart).
    if (TrackController* t = TrackController::Instance())
        t->startScene = [] {
            // Looks the instance up at each call instead of capturing this one, and answers the
            // main city when there is none.
            StartScenesCtl* s = Instance();
            return s != nullptr ? s->StartScene() : 0;
        };
    // Development: with the debug overlay on, "debugStartCity" names the city the stage shows
    // (as the runs start there), whatever the level, to look at every city's scenery.
    if (engine::Settings::GetBool("debugOverlay", false))
        if (const std::string city = engine::Settings::GetString("debugStartCity", "");
            !city.empty())
            if (TrackController* t = TrackController::Instance()) {
                auto it = t->tracks().find(city);
                // The city goes straight into the member and not through SetStartScene, so the
                // player's stored choice is not overwritten.
                if (it != t->tracks().end() && it->second.Get() != nullptr &&
                    it->second->HasCity())
                    m_startScene = it->second->city().order;
            }
    SetShowPlace(true);
    ResetScene();
}

// Records and stores the choice but moves nothing; the caller follows with SetShowPlace to make it
// visible.
void StartScenesCtl::SetStartScene(int value) {
    lastStartScene = m_startScene;
    m_startScene = value;
    Self::PlayerPrefsSelfSelf::SetInt("StartScene", value);
}

// The comparisons are strict, so the cities open at levels 5, 10, 15 and 999. The first three are
// also the fallback levels in UnlockLevelOf and have to change together with them. A code not
// listed counts as open.
bool StartScenesCtl::LevelOpens(int startScene, int level) {
    switch (startScene) {
        case 2: return level > 4;
        case 3: return level > 9;
        case 4: return level > 14;
        case 5: return level > 998;
        default: return true;
    }
}

// True means the city is open to the player, despite the name.
bool StartScenesCtl::GetCurLevelLock() const {
    return LevelOpens(m_startScene, XGlobal::GetPlayerCurLevel());
}

bool StartScenesCtl::ChangeSceneNext() {
    // Stops one short of the end, so the last city has no next one, and a code outside the list
    // finds none either.
    for (size_t i = 0; i + 1 < kOrder.size(); ++i)
        if (kOrder[i] == m_startScene) {
            // Returning right after this matters: the member has just changed, and a further pass
            // would match the new city and move on again, from 0 through 2 and 3 to 5.
            SetStartScene(kOrder[i + 1]);
            return true;
        }
    return false;
}

bool StartScenesCtl::ChangeSceneLast() {
    // Starts at 1 because the first city has none before it; from there the answer is false and
    // nothing is stored.
    for (size_t i = 1; i < kOrder.size(); ++i)
        if (kOrder[i] == m_startScene) {
            SetStartScene(kOrder[i - 1]);
            return true;
        }
    return false;
}

void StartScenesCtl::SetShowPlace(bool IsNow) {
    const bool open = GetCurLevelLock();
    TrackController* t = TrackController::Instance();
    // A locked city is shown in the track's locked tint; the runs still start in the main
    // city (the track checks the level again).
    if (t != nullptr && IsNow == false) {
        // Done before the look is chosen, because without an InitAssets the look is read from the
        // track that is current after the restart.
        if (RunHooks::trackRestart) RunHooks::trackRestart();
        if (RunHooks::layTrackPieces) RunHooks::layTrackPieces(0);
    }
    if (InitAssets* shading = engine::FindObjectOfType<InitAssets>(true))
        shading->SetMainCityShader(1, false);  // the chosen city's look, open or not
    else if (t != nullptr)
        if (Track* track = t->currentTrack()) {
            const auto& look = track->city().look;
            stage::ApplyLook(look.skyTop, look.skyBottom, look.fogColor, 0, 1);
        }
    stage::SetTrackShaderColor(open);
    ShowLocks();
    float z = 0;
    // By now look, tint and locks are already set, so a code without a place still gets those.
    if (!StagePosition(m_startScene, z)) return;  // no place on the stage: only the look
    // Kept as a member because it is also the slide's target, read a frame later, and the spot Run
    // snaps the stage to.
    objPos = {0, 0, z};
    engine::Transform* root = StageRoot();
    if (root == nullptr) return;
    if (IsNow) {
        // Both are dropped; a slide left over would move the root away again on the next Update.
        slide_.reset();
        slidePending_ = false;
        root->SetLocalPosition(objPos);
        return;
    }
    // A slide in progress is given up for the new one, which starts from where the stage is.
    slide_.reset();
    // Only a request: Update builds the slide from it, reading the root's position at that moment.
    slidePending_ = true;
    OnStage.Invoke("slide", m_startScene);
}

// Each step along kOrder is 540 units, so city 3, third in the list, is at -1080. For an unknown
// code z is left as the caller set it.
bool StartScenesCtl::StagePosition(int startScene, float& z) {
    switch (startScene) {
        case 0: z = 0; return true;
        case 2: z = -540; return true;
        case 3: z = -1080; return true;
        case 4: z = -1620; return true;
        case 5: z = -2160; return true;
        default: return false;
    }
}

void StartScenesCtl::BuildStage() {
    engine::World* w = engine::World::CurrentOrNull();
    // Without a world nothing can be created, and a root that already exists is not built twice.
    if (w == nullptr || stageRoot_.Get() != nullptr) return;
    if (engine::Transform* t = transform().Find("Stage"))
        stageRoot_ = &t->gameObject();
    else
        stageRoot_ = w->CreateObject("Stage", &transform());
    // Each scenery stands where the stage's slide brings it in front of the runner.
    auto scenery = [&](engine::Ref<engine::GameObject>& slot, const char* name, int city) {
        // A scenery the scene assigned itself is kept as it is.
        if (slot.Get() != nullptr) return;
        engine::Transform* root = &stageRoot_->transform();
        // A child found by name also keeps its own position; only one created here is placed.
        if (engine::Transform* t = root->Find(name)) {
            slot = &t->gameObject();
            return;
        }
        float z = 0;
        StagePosition(city, z);
        slot = w->CreateObject(name, root);
        // The opposite of the root's shift: city 3 stands at 1080 inside the root, and with the
        // root at -1080 the two cancel to 0.
        slot->transform().SetLocalPosition({0, 0, -z});
    };
    scenery(City, "City", 0);
    scenery(West, "West", 2);
    scenery(Venice, "Venice", 3);
    scenery(Relic, "Relic", 4);
    scenery(ComeSoon, "ComeSoon", 5);
}

engine::Transform* StartScenesCtl::StageRoot() const {
    engine::GameObject* o = stageRoot_.Get();
    return o != nullptr ? &o->transform() : nullptr;
}

engine::GameObject* StartScenesCtl::SceneryOf(int startScene) const {
    switch (startScene) {
        case 0: return City.Get();
        case 2: return West.Get();
        case 3: return Venice.Get();
        case 4: return Relic.Get();
        case 5: return ComeSoon.Get();
        default: return nullptr;
    }
}

float StartScenesCtl::FigureRestZ() {
    TopMenuAnimations* top = TopMenuAnimations::Instance();
    return top != nullptr ? top->standOffset.z : -10.0f;  // the stage's default point
}

// Looked up at each use and null when there is no runner or model, so callers test the result.
engine::Transform* StartScenesCtl::Figure() const {
    IRunner* r = IRunner::Current();
    return r != nullptr ? r->RunnerTransform().Find("CharacterModel") : nullptr;
}

void StartScenesCtl::ResetScene() {
    // Run leaves only the chosen scenery active, so all of them are switched on again here.
    for (int c : kOrder)
        if (engine::GameObject* o = SceneryOf(c)) o->SetActive(true);
    ShowLocks();
    walk_.reset();
    if (engine::Transform* f = Figure()) {
        const engine::Vector3 p = f->localPosition();
        // During a slide the figure's z belongs to the slide's steps, and setting it here would
        // make the figure jump.
        if (!Sliding()) CharacterRendering::SetCharLocalPosition({p.x, p.y, FigureRestZ()});
    }
    lastStartScene = m_startScene;
}

void StartScenesCtl::ShowLocks(bool inRun) {
    const int level = XGlobal::GetPlayerCurLevel();
    for (int c : kOrder)
        if (engine::GameObject* o = SceneryOf(c))
            if (engine::Transform* lock = o->transform().Find("Lock"))
                lock->gameObject().SetActive(!inRun && !LevelOpens(c, level));
}

void StartScenesCtl::Run() {
    ShowLocks(true);
    for (int c : kOrder)
        if (engine::GameObject* o = SceneryOf(c)) o->SetActive(c == m_startScene);
    // Whatever movement is under way is given up and the root put at its target, so a run begun in
    // mid-slide still starts with the city in place.
    slide_.reset();
    slidePending_ = false;
    walk_.reset();
    if (engine::Transform* root = StageRoot()) root->SetLocalPosition(objPos);
    // A run from the water city may ride the shark from its start: it is made now, once.
    if (m_startScene == 3 && !IsLoadShark && RunHooks::loadMenuShark) {
        // Set only when there is a hook to call, so a run without one does not use up the single
        // load.
        IsLoadShark = true;
        RunHooks::loadMenuShark();
    }
    lastStartScene = m_startScene;
}

void StartScenesCtl::WalkBackFrom(float fromZ) {
    engine::Transform* f = Figure();
    if (f == nullptr) return;
    const engine::Vector3 p = f->localPosition();
    // The figure is put at the start of the walk at once, since the first step comes only with a
    // later Update.
    CharacterRendering::SetCharLocalPosition({p.x, p.y, fromZ});
    // Replaces a walk in progress. From 0 to a rest of -10, a curve value of 0.5 puts the figure
    // at -5. The curve is held by reference and must outlive the walk.
    walk_.emplace(slideSettings.moveCharTime, moveSpeed_char, fromZ, FigureRestZ());
    OnStage.Invoke("walk-back", m_startScene);
}

void StartScenesCtl::Subscribe() {
    Game* g = Game::AwakeInstance();
    // Update calls this each frame until a Game exists; the flag then keeps the handlers from
    // being added again.
    if (subscribed_ || g == nullptr) return;
    subscribed_ = true;
    g->OnIntroRun.AddKeyed(this, [this] {
        ranRun_ = true;
        Run();
        // The run begins under the start city's sky (the track's tunnels and cities take
        // over); a locked city's run starts in the main city, under its sky.
        if (InitAssets* shading = engine::FindObjectOfType<InitAssets>(true))
            shading->SetMainCityShader(1, !GetCurLevelLock());
    });
    // Back on the menu after a run the figure walks from the runner's place to its own.
    g->OnStageMenuSequence.AddKeyed(this, [this] {
        // A menu sequence with no run before it changes nothing, so the figure does not walk for
        // no reason.
        if (!ranRun_) return;
        ranRun_ = false;
        // Back under the start city's sky, whatever city the run ended in.
        if (InitAssets* shading = engine::FindObjectOfType<InitAssets>(true))
            shading->SetMainCityShader(1, false);
        WalkBackFrom(0);
        for (int c : kOrder)
            if (engine::GameObject* o = SceneryOf(c)) o->SetActive(true);
        ShowLocks();  // the run may have raised the level past a city's
        lastStartScene = m_startScene;
    });
}

namespace {
// The preference that marks a city's opening as celebrated; null for a city that has no
// celebration, such as 0 or 5.
const char* UnlockKeyOf(int city) {
    switch (city) {
        case 2: return "UnlockWestInfo";
        case 3: return "UnlockVeniceInfo";
        case 4: return "UnlockRelicInfo";
        default: return nullptr;
    }
}
}  // namespace

int StartScenesCtl::UnlockLevelOf(int startScene) {
    const GlobalData* g = GlobalData::Instance();
    int level = 0;
    int fallback = 0;
    switch (startScene) {
        case 2: level = g != nullptr ? g->UnlockWestInfo.unlockcharlevel : 0; fallback = 5; break;
        case 3: level = g != nullptr ? g->UnlockVeniceInfo.unlockcharlevel : 0; fallback = 10; break;
        case 4: level = g != nullptr ? g->UnlockRelicInfo.unlockcharlevel : 0; fallback = 15; break;
        // Returns before the fallback is considered, so 0 here means the city has no unlock level.
        default: return 0;
    }
    // A city whose definition gives no level would be celebrated at level 1 already.
    return level > 0 ? level : fallback;
}

// Gives the earliest city that is due: at level 12, with unlock levels 5, 10 and 15 and nothing
// celebrated, the answer is 2, and once its key is set it is 3. The result is -1 when none is
// left.
int StartScenesCtl::NewlyOpenedCity(int level, int (*levelOf)(int)) {
    for (int city : {2, 3, 4})
        if (levelOf(city) <= level && Self::PlayerPrefsSelfSelf::GetInt(UnlockKeyOf(city), 0) == 0)
            return city;
    return -1;
}

engine::Material* StartScenesCtl::LightMaterialOf(int city) {
    switch (city) {
        case 2: return &westLightMaterial;
        case 3: return &veniceLightMaterial;
        case 4: return &relicLightMaterial;
        default: return nullptr;
    }
}

void StartScenesCtl::ResetLights() {
    for (int city : {2, 3, 4}) {
        // A light of 1 gives the lamps back their rest colours.
        LightMaterialOf(city)->SetFloat("_Metallight", 1);
        ApplyLights(city);
    }
}

std::vector<StartScenesCtl::Light>& StartScenesCtl::LightsOf(int city) {
    if (!lightsFound_) {
        // Set before the loop because the loop calls LightsOf itself; set afterwards, the
        // recursion would not end.
        lightsFound_ = true;
        for (int c : {2, 3, 4}) {
            engine::GameObject* scenery = SceneryOf(c);
            engine::Transform* lights =
                scenery != nullptr ? scenery->transform().Find("Lights") : nullptr;
            if (lights == nullptr) continue;
            std::vector<engine::MeshRenderer*> found;
            lights->gameObject().GetComponentsInChildren(found, true);
            // The rest colour is taken here, before ApplyLights first changes a renderer's colour,
            // and stays the base for every later light.
            for (engine::MeshRenderer* r : found)
                LightsOf(c).push_back({engine::Ref<engine::MeshRenderer>(r),
                                       r->sharedMaterial().color});
        }
    }
    // Any code other than 2 or 3 gets the relic site's list, so callers pass only cities that have
    // lights.
    return city == 2 ? westLights_ : city == 3 ? veniceLights_ : relicLights_;
}

void StartScenesCtl::ApplyLights(int city) {
    engine::Material* m = LightMaterialOf(city);
    if (m == nullptr) return;
    // Scaled from the rest colour and not the current one, so calls on successive frames do not
    // compound. At a light of 2 a channel of 0.3 becomes 0.6, while 0.6 stops at 1. Alpha is not
    // touched.
    const float light = m->GetFloat("_Metallight", 1);
    for (Light& l : LightsOf(city))
        if (engine::MeshRenderer* r = l.renderer.Get()) {
            engine::Color& c = r->material().color;
            c.r = std::min(1.0f, l.rest.r * light);
            c.g = std::min(1.0f, l.rest.g * light);
            c.b = std::min(1.0f, l.rest.b * light);
        }
}

void StartScenesCtl::CelebrateUnlock(int city) {
    const char* key = UnlockKeyOf(city);
    if (key == nullptr) return;
    Self::PlayerPrefsSelfSelf::SetInt(key, 1);  // once per installation, written first
    SetStartScene(city);
    SetShowPlace(true);
    ResetScene();
    // Has to follow SetShowPlace, which writes the tint by the city's level and would undo the
    // grey.
    stage::SetTrackShaderColor(false);  // the stage greys, then takes the new city's colours
    // A city of 0 or more here is what makes Update run the celebration; the clock and flags below
    // start it from its first phase.
    celebrateCity_ = city;
    celebrateClock_ = 0;
    greyDone_ = false;
    cheered_ = false;
    lightsSettled_ = false;
    ResetLights();
}

void StartScenesCtl::ForceChangeScreenShader(float dt) {
    // A frame of the celebration of the city just opened: grey, then its light swells and
    // settles while the figure cheers, then the popup that names it.
    celebrateClock_ += dt;
    if (!greyDone_) {
        if (celebrateClock_ >= greyDelayTime) {
            greyDone_ = true;
            // The clock starts again from 0, so the cheer, swell and popup times are all counted
            // from the return of the colours.
            celebrateClock_ = 0;
            stage::SetTrackShaderColor(true);
        }
    } else {
        if (engine::Material* m = LightMaterialOf(celebrateCity_)) {
            // LightAt holds the ratio within 0 to 1, so the clock may run past the swell. With a
            // peak light of 3, a curve value of 0.5 gives 2.
            m->SetFloat("_Metallight",
                        stage::LightAt(celebrateClock_ / shaderChangeTime, shaderMaxLight,
                                       shaderChangeCurve));
            ApplyLights(celebrateCity_);
        }
        if (!cheered_ && celebrateClock_ >= playAniDelayTime) {
            cheered_ = true;
            if (TopMenuAnimations* top = TopMenuAnimations::Instance())
                if (IdelLoopRandomAnimation* idle = top->curMainPlayer())
                    idle->PlayUnLockNewScreenAnimation();
            OnStage.Invoke("unlock-city", celebrateCity_);
        }
        // Waits for the cheer as well as the swell, so a cheer delayed beyond the swell holds this
        // back. The negated comparison also passes when the time is not a number.
        if (cheered_ && !(celebrateClock_ < shaderChangeTime) && !lightsSettled_) {
            lightsSettled_ = true;
            ResetLights();
        }
        // Then the popup names the city opened (its Go starts a run there).
        if (lightsSettled_ && !(celebrateClock_ < popupDelayTime)) {
            const int city = celebrateCity_;
            // Cleared before the hook and the event, so a celebration begun from either is not
            // wiped out; the local copy still names the city for the event.
            celebrateCity_ = -1;
            if (RunHooks::pushPopup) RunHooks::pushPopup("UnlockNewScreenPopup");
            OnStage.Invoke("unlock-popup", city);
        }
    }
}

void StartScenesCtl::Update() {
    Subscribe();
    const float dt = engine::Time::deltaTime();
    // Runs beside the movement below and does not replace it.
    if (celebrateCity_ >= 0) ForceChangeScreenShader(dt);
    engine::Transform* root = StageRoot();
    engine::Transform* figure = Figure();
    if (slidePending_) {
        // The slide begins a frame after it was asked for (the menu places the figure first).
        slidePending_ = false;
        if (root != nullptr) {
            // An unfinished walk is dropped and the slide takes the figure from where it stands;
            // kept, the walk would go on after the slide.
            walk_.reset();
            const float figureZ = figure != nullptr ? figure->localPosition().z : FigureRestZ();
            // Both curves are held by reference and must outlive the slide. Whether the city is
            // open is fixed here for the slide's whole length.
            slide_.emplace(slideSettings, moveSpeed, moveSpeed_char, root->localPosition().z,
                           objPos.z, figureZ, FigureRestZ(), GetCurLevelLock());
        }
        return;
    }
    if (slide_) {
        const stage::SlideStep s = slide_->Step(dt);
        if (root != nullptr) root->SetLocalPosition({0, 0, s.stageZ});
        // -1 asks for no change, so the tint set earlier stays.
        if (s.tint >= 0) stage::SetTrackShaderColor(s.tint == 1);
        if (s.turn != 0)
            if (TopMenuAnimations* top = TopMenuAnimations::Instance())
                if (IdelLoopRandomAnimation* idle = top->curMainPlayer()) {
                    if (s.turn > 0)
                        idle->PlaySwitchSceneRightAnimation();
                    else
                        idle->PlaySwitchSceneLeftAnimation();
                }
        if (s.moveFigure && figure != nullptr) {
            engine::Vector3 p = figure->localPosition();
            figure->SetLocalPosition({p.x, p.y, s.figureZ});
        }
        if (s.finished) {
            // Ended before the event is sent, so a handler already finds the stage at rest.
            slide_.reset();
            OnStage.Invoke("slide-end", m_startScene);
        }
        return;
    }
    // Reached only when no slide is pending or running, so the two never write the figure's
    // position in the same frame.
    if (walk_) {
        bool done = false;
        const float z = walk_->Step(dt, done);
        if (figure != nullptr) {
            engine::Vector3 p = figure->localPosition();
            figure->SetLocalPosition({p.x, p.y, z});
        }
        if (done) {
            walk_.reset();
            OnStage.Invoke("walk-back-end", m_startScene);
        }
    }
}
