/*
 * Keeps a stretch of track laid around the runner: LayTracksUpTo adds pieces at trackPieceZ, the
 * end of the laid track, until a target ahead is reached, and CleanupTrackPieces retires those far
 * behind. ChooseNormal decides from the distances since the last sub-scene, city and portal
 * whether the next piece may lead elsewhere; a change of city or sub-scene moves these marks and
 * points the picker trackPieces at the new sub-scene. A start city must be set, as Restart does,
 * before laying has any effect. Other code calls in through the hooks Awake installs, and Update
 * runs the steps spread over frames.
 */
#include "run/track/TrackController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "character/CharacterHooks.h"
#include "character/Runner.h"
#include "core/GameLogic.h"
#include "core/GlobalInit.h"
#include "core/XAudioPlayer.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/RunHooks.h"
#include "run/TasksManager.h"
#include "run/objects/Coin.h"
#include "run/track/Randomizer.h"
#include "run/track/TrackObject.h"
#include "run/track/TrackPiece.h"
#include "run/track/TrackPieceOrder.h"

engine::Ref<TrackController> TrackController::instance_;

namespace {
constexpr float kCityGap = 180;        // world units between two cities when the runner is moved
constexpr int kMaxPiecesPerCall = 64;  // a safety bound on one laying call
constexpr int kCheckPointLane = 1;     // a runner put down at a checkpoint stands in the middle

// The bend goes out twice, as one vector and as two scalars. SwitchTrack reads the scalars back to
// learn the present bend before it blends into the main city, so both forms must be set together.
void SetDistort(const Distort& d) {
    engine::Shader::SetGlobalVector("_Distort", {d.x, d.y, d.z});
    engine::Shader::SetGlobalFloat(engine::Shader::kBendX, d.x);
    engine::Shader::SetGlobalFloat(engine::Shader::kBendY, d.y);
}
}  // namespace

void TrackController::Reflect(engine::FieldList<TrackController>& f) {
    f("BossTransSubSceneOrder", &TrackController::BossTransSubSceneOrder)(
        "clearKeyDistance", &TrackController::clearKeyDistance);
}

// Answers from the cached reference first and searches the world only when that is empty. A hit by
// search is logged, since Awake normally fills the cache. The result can be null, so callers have
// to test it.
TrackController* TrackController::Instance() {
    if (TrackController* c = instance_.Get()) return c;
    if (engine::World::CurrentOrNull() == nullptr) return nullptr;
    TrackController* found = engine::FindObjectOfType<TrackController>();
    if (found != nullptr) {
        instance_ = engine::Ref<TrackController>(found);
        GlobalInit::LogError("::::::::WARNING:TrackController::::::::");
    }
    return found;
}

void TrackController::Awake() {
    instance_ = engine::Ref<TrackController>(this);
    activeTrackPieces.reserve(32);
    trackPiecesForDeactivation.reserve(32);
    pending_.reserve(32);
    cityOnceShowName.reserve(16);
    // Passes the address of the member: LayTracksUpTo adds to this list, and Restart and
    // SwitchTrack empty it, without telling trackPieces again.
    trackPieces.SetCityOnceNames(&cityOnceShowName);
    InstallHooks();
}

// Tracks that have already registered themselves do no harm in the search below, because AddTrack
// ignores a name it already holds.
void TrackController::Start() {
    lastSubsceneZ = lastCityZ = lastPortalZ = lastFlypackSpawnZ = 0;
    willChangeMainMusic = false;
    // Tracks created before this controller could not register: collect them.
    for (Track* t : engine::FindObjectsOfType<Track>())
        AddTrack(t->cityName, t);
    // The ground behind the start of the track (children of this object), in the city's colours.
    startGround_.clear();
    gameObject().GetComponentsInChildren<engine::MeshRenderer>(startGround_, true);
}

void TrackController::OnDestroy() {
    // Only the controller that is the current instance takes the hooks down. One that was replaced
    // by a later Awake must leave them, as they already serve its successor.
    if (instance_.Get() == this) {
        instance_.Reset();
        RunHooks::trackRestart = {};
        RunHooks::layTrackPieces = {};
        RunHooks::changeBackgroundMusic = {};
        RunHooks::deactivateTrackPieces = {};
        RunHooks::isRunningOnTutorialTrack = {};
        RunHooks::currentCityOrder = {};
        RunHooks::allowFlypack = RunHooks::allowSuperShoes = RunHooks::allowCoinMagnet = {};
        RunHooks::flypackSpawnedAt = {};
        RunHooks::isTrackObject = {};
        RunHooks::nextCheckPoint = {};
        RunHooks::layEmptyPieces = {};
        CharacterHooks::lastCheckPoint = {};
        CharacterHooks::nextCheckPoint = {};
        CharacterHooks::numberOfTracks = {};
        CharacterHooks::trackX = {};
        CharacterHooks::trackPosition = {};
        TrackServices::runnerZ = {};
    }
}

// The lambdas capture nothing and look the controller up at each call, so a hook never holds on to
// a destroyed one. Without a controller the laying and clearing hooks do nothing and the others
// give a fixed answer.
void TrackController::InstallHooks() {
    RunHooks::trackRestart = [] {
        if (TrackController* c = Instance()) {
            c->Restart();
            c->ResetALLtrack();
        }
    };
    RunHooks::layTrackPieces = [](float z) {
        if (TrackController* c = Instance()) c->LayTrackPieces(z);
    };
    RunHooks::changeBackgroundMusic = [](float z) {
        if (TrackController* c = Instance()) c->ChangeBackgroundMusic(z);
    };
    RunHooks::deactivateTrackPieces = [] {
        if (TrackController* c = Instance()) c->DeactivateTrackPieces();
    };
    RunHooks::isRunningOnTutorialTrack = [] {
        TrackController* c = Instance();
        return c != nullptr && c->IsRunningOnTutorialTrack();
    };
    RunHooks::currentCityOrder = [] {
        TrackController* c = Instance();
        return c != nullptr ? c->RunnerCityOrder() : 0;
    };
    // The power-up spawn points ask the current sub-scene which kinds it allows.
    RunHooks::allowFlypack = [] {
        TrackController* c = Instance();
        // With no controller there is no sub-scene to forbid the pickup, so the answer is yes; the
        // same holds for the two hooks that follow.
        return c == nullptr || c->AllowFlypack();
    };
    RunHooks::allowSuperShoes = [] {
        TrackController* c = Instance();
        return c == nullptr || c->AllowSuperJump();
    };
    RunHooks::allowCoinMagnet = [] {
        TrackController* c = Instance();
        return c == nullptr || c->AllowCoinMagnet();
    };
    RunHooks::flypackSpawnedAt = [](float z) {
        if (TrackController* c = Instance()) c->lastFlypackSpawnZ = z;
    };
    RunHooks::isTrackObject = [](engine::GameObject* o) {
        return o != nullptr && o->GetComponent<TrackObject>() != nullptr;
    };
    // The revive: the checkpoint ahead where the runner is put down (in the middle lane, at the
    // checkpoint's height), and the stretch of track emptied of its obstacles.
    RunHooks::nextCheckPoint = [](float z) -> std::optional<engine::Vector3> {
        TrackController* c = Instance();
        TrackCheckPoint cp;
        if (c == nullptr || !c->GetNextCheckPoint(z, cp)) return std::nullopt;
        return c->GetPosition(c->GetTrackX(kCheckPointLane), cp.Z) + engine::Vector3::Up() * cp.y;
    };
    RunHooks::layEmptyPieces = [](float z, float distance) {
        if (TrackController* c = Instance()) c->LayEmptyPieces(z, distance);
    };
    // The runner's lanes are the current track's: their count, their offsets on the track and
    // the world point of an offset. Without a controller the answers are the controller's own
    // fallbacks, so the runner never mixes two geometries.
    CharacterHooks::numberOfTracks = [] {
        TrackController* c = Instance();
        return c != nullptr ? c->NumberOfTracks() : 3;
    };
    CharacterHooks::trackX = [](int lane) {
        TrackController* c = Instance();
        return c != nullptr ? c->GetTrackX(lane) : static_cast<float>(lane) * 20;
    };
    CharacterHooks::trackPosition = [](float x, float z) {
        TrackController* c = Instance();
        // Lanes 0, 1 and 2 have the fallback offsets 0, 20 and 40; less 20 they give world x -20,
        // 0 and 20, with the middle lane on x 0. GetPosition, GetTrackX and NumberOfTracks repeat
        // these numbers and have to change along with them.
        return c != nullptr ? c->GetPosition(x, z) : engine::Vector3(x - 20, 0, z);
    };
    // The runner's own checkpoint moves: back on the tutorial track, on to the next one ahead.
    CharacterHooks::lastCheckPoint = [](float z) -> std::optional<float> {
        TrackController* c = Instance();
        // Off the tutorial track the answer is empty instead of GetLastCheckPoint's 0, which a
        // caller could take for a real z.
        if (c == nullptr || !c->IsRunningOnTutorialTrack()) return std::nullopt;
        return c->GetLastCheckPoint(z);
    };
    CharacterHooks::nextCheckPoint = [](float z) -> std::optional<CharacterHooks::CheckPoint> {
        TrackController* c = Instance();
        TrackCheckPoint cp;
        if (c == nullptr || !c->GetNextCheckPoint(z, cp)) return std::nullopt;
        return CharacterHooks::CheckPoint{cp.Z, cp.y};
    };
    TrackServices::runnerZ = [] {
        IRunner* r = IRunner::Current();
        return r != nullptr ? r->RunnerTransform().position().z : 0.0f;
    };
}

// Without a runner this is 0, so the menu stage can be laid from the origin.
float TrackController::RunnerZ() const {
    IRunner* r = IRunner::Current();
    return r != nullptr ? r->RunnerTransform().position().z : 0.0f;
}

// ---------------------------------------------------------------- tracks

void TrackController::AddTrack(const std::string& name, Track* track) {
    // The first track registered under a name keeps it; a later one of the same name is ignored.
    if (track == nullptr || trackDict.count(name) > 0) return;
    trackDict.emplace(name, engine::Ref<Track>(track));
}

void TrackController::RemoveTrack(const std::string& name) {
    trackDict.erase(name);
}

// ---------------------------------------------------------------- a run

// The road looks follow the game data's list; drawn anew from a random start.
static void StartRoadLooks() {
    // The list has to be in place before Initialize starts the looks. Without game data Initialize
    // still runs, on whatever list is there.
    if (const GlobalData* data = GlobalData::Instance())
        RandomizerHold::UseRoadList(data->randomRoadIDX);
    RandomizerHold::Initialize();
}

// Takes everything back to z 0. The start city is settled first, then the old pieces are given up,
// and nothing new is laid here: the next LayTrackPieces call does that.
void TrackController::Restart() {
    StartRoadLooks();
    TrackPieceOrder::Restart();
    // Coins and pickups still out from the last run go back to the effect cache first.
    if (CoinPool* pool = CoinPool::Instance()) pool->OpencloseUpdate(true);
    if (Track* t = currentTrack()) t->Restart(false);
    lastCityZ = lastSubsceneZ = lastPortalZ = trackPieceZ = lastFlypackSpawnZ = 0;
    willChangeMainMusic = false;
    // Must come before the Open test below, which judges the start city by this gate;
    // ChangeToNextCity asks the same gate later.
    trackPieces.SetCityGate(CityGate::Current());
    // Development: with the debug overlay on, "debugStartCity" names the city the menu stage
    // shows and the runs start in, whatever the level (to look at every city).
    const std::string debugCity = engine::Settings::GetBool("debugOverlay", false)
                                      ? engine::Settings::GetString("debugStartCity", "")
                                      : std::string();
    int start = startScene ? startScene() : 0;
    if (!debugCity.empty()) {
        auto it = trackDict.find(debugCity);
        if (it != trackDict.end() && it->second.Get() != nullptr && it->second->HasCity())
            start = it->second->city().order;
        else
            GlobalInit::LogError("TrackController: debugStartCity '" + debugCity + "' is no city");
    } else if (!trackPieces.cityGate().Open(start)) {
        GlobalInit::LogError(
            "TrackController: city " + std::to_string(start) + " is not open at level " +
            std::to_string(trackPieces.cityGate().level) + "; starting in the main city");
        start = 0;
    }
    SetStartCity(start);
    // SetCharacterPosition reads preTransType. A FallingCity_Enter left from the last run would
    // add its 90 units to a start in the main city.
    if (currentTrack() != nullptr && currentTrack()->city().order == 0)
        preTransType = curTransType = CityTransitionType::MainCity_Enter;
    cityOnceShowName.clear();
    trackPieces.Initialize(0);
    // The laid flag has to be cleared while the list still reaches the pieces. A bonus or
    // transition piece left flagged would be refused as still laid in the next run.
    for (TrackPiece* p : activeTrackPieces) {
        p->Deactivate();
        p->SetLaid(false);
    }
    activeTrackPieces.clear();
    pending_.clear();
    lastpiece = Curpiece = nullptr;
    // A city still waiting to be entered belongs to the old run; kept, it would take over the look
    // once the new runner reached its z.
    aheadCity_.Reset();
    firstTrackPiece = true;
    // Only the laying of the tutorial piece makes the new track a tutorial track again (the
    // menu stage's laying before a first run must not make a later run one).
    isRunningOnTutorialTrack_ = false;
    isLerpDistort_ = false;
    // With the pieces back, every basket place the run can fill at once finds an idle basket:
    // a long run clones none mid-run.
    GameLogic::EffectReserve(GameNode::Pickup_Basket_effect(), BasketPlacesAtMost());
}

// An upper bound, counting one basket place for each normal piece. The longest window of the
// tracks is divided by the shortest piece, plus two for pieces sticking out at its ends: 2000 +
// 700 units over a shortest piece of 180 give 15 + 2 = 17. It is capped by the number of pieces
// there are, and is 0 without tracks or pieces of a usable length.
size_t TrackController::BasketPlacesAtMost() const {
    float window = 0;
    float shortest = std::numeric_limits<float>::max();
    size_t pieces = 0;
    for (const auto& [name, ref] : trackDict) {
        const Track* t = ref.Get();
        if (t == nullptr) continue;
        window = std::max(window, t->cleanUpDistance + t->aheadDistance);
        for (const auto& [order, sub] : t->subScenes())
            for (const TrackPiece* p : sub.Pieces(TrackPieceType::Normal)) {
                if (p == nullptr || p->zSize <= 0) continue;
                shortest = std::min(shortest, p->zSize);
                ++pieces;
            }
    }
    if (pieces == 0 || window <= 0) return 0;
    const size_t laid = static_cast<size_t>(std::ceil(window / shortest)) + 2;
    return std::min(laid, pieces);
}

// Restart resets only the track that was current when it began; the trackRestart hook calls this
// afterwards to reach the others as well.
void TrackController::ResetALLtrack() {
    for (auto& [name, ref] : trackDict)
        if (Track* t = ref.Get()) t->Restart(false);
}

// Cheap to call every frame: once the window is full the loop in LayTracksUpTo does not run.
// Before a start city is set it does nothing.
void TrackController::LayTrackPieces(float characterZ) {
    if (Track* t = currentTrack()) LayTracksUpTo(characterZ, t->aheadDistance);
}

// The last resort when the picker finds nothing. It counts and logs each use with the place where
// it happened, and can itself return null, so callers still test the result.
TrackPiece* TrackController::Fallback(const char* why) {
    TrackPiece* p = trackPieces.DefaultPiece();
    ++fallbackCount_;
    const SubScene* sub = trackPieces.subScene();
    GlobalInit::LogError(std::string("TrackController: ") + why + " in " +
                         (currentTrack() ? currentTrack()->cityName : std::string("?")) +
                         " sub-scene " + std::to_string(sub ? sub->order : -1) + " at z " +
                         std::to_string(static_cast<int>(trackPieceZ)) + "; laying " +
                         (p ? p->templatePath() : std::string("nothing")));
    return p;
}

// Turns distances into permissions for the picker. "Enable" lets a change be drawn, "force"
// demands it. With a minLength of 1000 and a maxLength of 2000, a sub-scene 1500 units long may
// change and one 2100 long must. The caller has to make sure that a current track and sub-scene
// exist.
TrackPiece* TrackController::ChooseNormal() {
    Track* track = currentTrack();
    SubScene* sub = trackPieces.subScene();
    const City& city = track->city();
    const float d = trackPieceZ - lastSubsceneZ;
    // After a flypack spawn no sub-scene change is allowed for 1.1 times the ahead distance: with
    // 700 ahead and a spawn at z 3000, until about z 3770. The mark starts at 0, so the first 770
    // units of a run are covered too. City changes are not held back by this.
    const bool clear = !(trackPieceZ - lastFlypackSpawnZ < 1.1f * track->aheadDistance);
    bool changeEnvEnable =
        clear && (d > static_cast<float>(sub->minLength) || d > static_cast<float>(sub->maxLength));
    bool forceChangeEnv = clear && d > static_cast<float>(sub->maxLength);
    bool changeCityEnable = false, forceChangeCity = false;
    // With every city a portal here leads into still closed at the player's level, the run stays
    // in this city and its sub-scenes change as they would without a city end.
    if (sub->allowCityEnd && isOutBoss &&
        trackPieceZ - lastCityZ > static_cast<float>(city.minLength) &&
        trackPieces.HasOpenCityTransition()) {
        // Counted from the end of the last portal. With interval limits of 2000 and 3000, a
        // distance of 2500 allows a city change and 3100 forces it. When forced, the sub-scene
        // change is switched off so that the picker is not asked for both.
        const float p = trackPieceZ - lastPortalZ;
        if (p > static_cast<float>(city.maxIntervalLength)) {
            changeCityEnable = forceChangeCity = true;
            changeEnvEnable = forceChangeEnv = false;
        } else {
            changeCityEnable = p > static_cast<float>(city.minIntervalLength);
        }
    }
    // LayTrackPiece adds the length of each piece to the sub-scene's LastZ, so 0 means that
    // nothing is counted in it yet; the picker is then started from 0 instead of the track's z.
    if (sub->LastZ() == 0) {
        trackPieces.MoveForward(0, changeEnvEnable, forceChangeEnv, changeCityEnable,
                                forceChangeCity, false);
    } else {
        // numberOfRuns, when set, replaces the count from the profile.
        const int runs = numberOfRuns ? numberOfRuns() : PlayerInfo::Instance().numberOfRuns();
        // The player's first run is never forced into the next city. The change stays allowed:
        // dropping it as well would keep a first run that outlasts the city's longest interval
        // in its city (and its sub-scene) for good.
        if (forceChangeCity && runs == 0) forceChangeCity = false;
        trackPieces.MoveForward(trackPieceZ, changeEnvEnable, forceChangeEnv, changeCityEnable,
                                forceChangeCity, false);
    }
    TrackPiece* piece = trackPieces.GetRandomActive();
    if (piece == nullptr) piece = Fallback("no admissible piece");
    return piece;
}

// Lays pieces until trackPieceZ reaches the target. The last piece normally runs past it: with the
// end at 650, a target of 700 and a piece of 180, the new end is 830. In Normal mode a staged
// piece goes first, then the tutorial piece, then a chosen one; the other modes ask for their own
// kind only.
void TrackController::LayTracksUpTo(float characterZ, float aheadDistance, LayMode mode) {
    Track* track = currentTrack();
    if (track == nullptr || trackPieces.subScene() == nullptr) return;
    const float target = characterZ + aheadDistance;
    // Retiring comes before choosing, so that the pieces given back are free for this same call.
    // Bonus laying leaves the pieces behind the runner alone.
    if (trackPieceZ < target && mode != LayMode::Bonus) CleanupTrackPieces(characterZ);
    int index = 0;
    // If the bound is hit the window stays short, and the next call goes on from trackPieceZ.
    for (int n = 0; n < kMaxPiecesPerCall && trackPieceZ < target; ++n) {
        TrackPiece* piece = nullptr;
        const bool tutorialDone =
            tutorialCompleted ? tutorialCompleted() : PlayerInfo::Instance().tutorialCompleted();
        TrackPiece* listed =
            mode == LayMode::Normal ? TrackPieceOrder::Next(&transform()) : nullptr;
        if (listed != nullptr) {
            piece = listed;  // staged pieces come first, before the tutorial's
            // Made outside every city, a staged piece takes the colours of the city it is
            // laid in, as that city's own pieces have them.
            if (const Track* t = currentTrack(); t != nullptr && t->HasCity()) {
                static std::vector<engine::MeshRenderer*> renderers;
                renderers.clear();
                listed->gameObject().GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
                t->ApplyMaterialsTo(renderers);
            }
        } else if (firstTrackPiece && !tutorialDone && mode == LayMode::Normal) {
            if (XGlobal* x = XGlobal::instance()) x->FisrtTrackInit();
            // StepBonusTimer counts on from here, so the first bonus step comes 25 seconds sooner
            // than from zero: a threshold of 60 is reached after 35.
            runTime = 25;
            piece = trackPieces.GetPieceBySpecialTrackPieceType(TrackPieceType::Tutorial);
            // Cleared whether or not a tutorial piece was found, so it is tried once after each
            // Restart and a normal piece takes its place if there is none.
            firstTrackPiece = false;
            // On a cleared track (scripted runs place their own obstacles) the piece is laid
            // as a plain one: its crashes are not sent back to its checkpoints.
            if (piece != nullptr && !piece->CheckPoints.empty() &&
                !engine::Settings::GetBool("clearTrack", false))
                isRunningOnTutorialTrack_ = true;
            if (piece == nullptr) piece = ChooseNormal();
        } else if (mode == LayMode::Jetpack) {
            // The index starts at 0 in each call, so every flight asks for its series from the
            // beginning.
            piece = trackPieces.GetJetPakPiece(index++);
        } else if (mode == LayMode::Transition) {
            piece = trackPieces.GetTransitionPiece(index++);
        } else if (mode == LayMode::Bonus) {
            piece = trackPieces.GetBonusPiece();
        } else {
            piece = ChooseNormal();
        }
        if (piece == nullptr) return;  // logged where it was chosen
        if ((mode == LayMode::Bonus || mode == LayMode::Transition) && piece->IsLaid()) {
            // Laying it again would pull it away from where it lies and list it twice.
            GlobalInit::LogError("TrackController: piece " + piece->templatePath() +
                                 " is still laid; not laid again");
            return;
        }
        // Written as a negation so that a length that is not a number is refused as well.
        if (!(piece->zSize > 0)) {
            // A piece of no length would never advance the laid z.
            GlobalInit::LogError("TrackController: piece " + piece->templatePath() +
                                 " has no length; not laid");
            return;
        }
        // Each such piece is listed once; Restart and a change of city empty the list.
        if (piece->cityOnce && std::find(cityOnceShowName.begin(), cityOnceShowName.end(), piece) ==
                                   cityOnceShowName.end())
            cityOnceShowName.push_back(piece);
        // The day's mark is written only if it is not set yet, while the noted z is overwritten
        // each time. That z is the runner's, not the piece's.
        if (piece->curRemoteConfigType == TrackRemoteConfigType::E) {
            if (!LocalDB::IslayEtoday()) LocalDB::SetlayEtoday();
            XGlobal::layZpre = characterZ;
        }
        LayTrackPiece(piece);
        // Curpiece trails lastpiece by one. After the first piece of a run there is no earlier one
        // and it stays null.
        if (lastpiece != nullptr) Curpiece = lastpiece;
        lastpiece = piece;
        // One bonus piece per call, however far away the target is.
        if (mode == LayMode::Bonus) break;
    }
}

// Puts the piece at the end of the track and enters it in all the books. trackPieceZ moves on
// before the marks are set, so they name the end of the piece: laid at 1000 with a length of 180,
// a portal sets lastPortalZ to 1180. The piece must have a length and must not be in the list
// already. lastpiece and Curpiece are left to the caller.
void TrackController::LayTrackPiece(TrackPiece* piece) {
    piece->PlaceAt(trackPieceZ);
    trackPieceZ += piece->zSize;
    // Credited before a possible ChangeSubscene below, so a transition piece still counts for the
    // sub-scene it leaves.
    if (SubScene* sub = trackPieces.subScene()) sub->LastZ(sub->LastZ() + piece->zSize);
    activeTrackPieces.push_back(piece);
    piece->SetLaid(true);
    if (piece->trackPieceType == TrackPieceType::SubsceneTransition && currentTrack() != nullptr)
        ChangeSubscene(currentTrack()->ChangeToNextSubScene(piece->subscene));
    if (piece->trackPieceType == TrackPieceType::CityTransition) lastPortalZ = trackPieceZ;
    // Pieces are used again and again, so obstacles hidden on an earlier pass come back first; the
    // randomizer then draws on the complete piece.
    piece->RestoreHiddenObstacles();
    PerformRecursiveRandomizer(piece->gameObject(), true);
    // SIZE_MAX marks a piece whose parts are not switched on yet. StepActivations turns it into
    // index 0 on its first step.
    pending_.push_back({piece, SIZE_MAX});
}

// Spreads the cost of a new piece over frames. One with three active objects takes four: its parts
// in the first, then one object in each of the next three.
void TrackController::StepActivations() {
    // One step per pending piece per frame: first its parts, then one track object.
    size_t kept = 0;
    // The list is compacted in place. kept never runs ahead of i, so no entry is overwritten
    // before it is read. p is a copy and has to be written back for its progress to last.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending p = pending_[i];
        if (p.next == SIZE_MAX) {
            p.piece->UpdateTrackFuncState(true);
            p.next = 0;
        } else {
            // Missing and inactive objects are passed over within the same frame; only an
            // activated one ends the step.
            while (p.next < p.piece->objects.size()) {
                TrackObject* o = p.piece->objects[p.next++].Get();
                if (o != nullptr && o->gameObject().activeInHierarchy()) {
                    o->Activate();
                    break;
                }
            }
        }
        if (p.next < p.piece->objects.size() || p.next == 0) pending_[kept++] = p;
    }
    pending_.resize(kept);
}

// Takes out the pending steps, which would otherwise go on activating a retired piece. Removing it
// from activeTrackPieces and switching it off stay with the caller.
void TrackController::RemoveFromLaid(TrackPiece* piece) {
    std::erase_if(pending_, [piece](const Pending& p) { return p.piece == piece; });
    piece->SetLaid(false);
}

// A piece goes when its far end is more than the clean-up distance behind. With the runner at 5000
// and a distance of 2000, a piece from 2800 to 2980 is retired and one from 2900 to 3080 stays.
// They are collected first because erasing from activeTrackPieces while walking it would break the
// loop.
void TrackController::CleanupTrackPieces(float characterZ) {
    Track* track = currentTrack();
    const float cleanUp = track ? track->cleanUpDistance : 2000;
    trackPiecesForDeactivation.clear();
    for (TrackPiece* p : activeTrackPieces)
        if (p->Z() + p->zSize < characterZ - cleanUp) trackPiecesForDeactivation.push_back(p);
    for (TrackPiece* p : trackPiecesForDeactivation) {
        std::erase(activeTrackPieces, p);
        RemoveFromLaid(p);
        // Deliberate: the tutorial piece is only dropped from the list, it stays switched on.
        if (p->trackPieceType != TrackPieceType::Tutorial) p->Deactivate();
    }
}

// Ends a running fast jump too, as that would go on laying track. The pieces are switched off but
// remain in activeTrackPieces.
void TrackController::DeactivateTrackPieces() {
    pending_.clear();
    if (fastGoRunning_) FoceToExitGoFast();
    for (TrackPiece* p : activeTrackPieces) {
        p->Deactivate();
        p->SetLaid(false);
    }
}

// Fills the flight and adds the landing piece behind it. The result is the distance from the
// runner to the start of the landing, not to its end: from z 1000 with pieces laid up to 4100 it
// is 3100. The picker then starts again from the end of the landing.
float TrackController::LayJetpackPieces(float characterZ, float flyLength) {
    LayTracksUpTo(characterZ, flyLength, LayMode::Jetpack);
    const float noted = trackPieceZ;
    if (TrackPiece* landing =
            trackPieces.GetPieceBySpecialTrackPieceType(TrackPieceType::Jetpacklanding)) {
        LayTrackPiece(landing);
        lastpiece = landing;
    }
    trackPieces.Initialize(trackPieceZ);
    return noted - characterZ;
}

// Undoes LayTrackPiece for the flight: the end of the track and the length of the sub-scene go
// back by each removed piece. This adds up only while the flight pieces are the last ones laid and
// their sub-scene is still the current one.
void TrackController::ForceClearFlyTrackPiece() {
    trackPiecesForDeactivation.clear();
    for (TrackPiece* p : activeTrackPieces)
        if (p->trackPieceType == TrackPieceType::Jetpack ||
            p->trackPieceType == TrackPieceType::Jetpacklanding)
            trackPiecesForDeactivation.push_back(p);
    for (TrackPiece* p : trackPiecesForDeactivation) {
        trackPieceZ -= p->zSize;
        if (SubScene* sub = trackPieces.subScene()) sub->LastZ(sub->LastZ() - p->zSize);
        p->Deactivate();
        RemoveFromLaid(p);
        std::erase(activeTrackPieces, p);
    }
}

void TrackController::LaySubTrackPiecesNow(float characterZ) {
    if (currentTrack() == nullptr || trackPieces.subScene() == nullptr) return;
    // The end of the track is set one unit short of the target, so a single piece of ordinary
    // length closes the loop. With the runner at 1000 the piece starts at 1499. The flags passed
    // to MoveForward force a sub-scene change and rule out a city change.
    const float a = characterZ + 500;
    trackPieceZ = a - 1;
    CleanupTrackPieces(characterZ);
    for (int n = 0; n < kMaxPiecesPerCall && trackPieceZ < a; ++n) {
        trackPieces.MoveForward(a, true, true, false, false, false);
        TrackPiece* piece = trackPieces.GetRandomActive();
        if (piece == nullptr) piece = Fallback("no sub-scene transition piece");
        if (piece == nullptr || !(piece->zSize > 0)) return;
        LayTrackPiece(piece);
        lastpiece = piece;
    }
}

// ---------------------------------------------------------------- cities and sub-scenes

void TrackController::MakeCurrent(Track* track) {
    // Starts the city at its sub-scene 0. The distance marks are not touched here; the caller
    // looks after them.
    currentTrack_ = engine::Ref<Track>(track);
    trackPieces.SetSubScene(track->GetSubSceneByName(0));
    trackPieces.Initialize(0);
}

// Handles what the player sees, apart from what is being laid. When a city is laid ahead,
// currentTrack is already the new one while the runner is still in the old, so the runner's city
// order and name change only here.
void TrackController::RunnerEnters(Track* track) {
    runnerCityOrder_ = track->city().order;
    runnerCityName_ = track->cityName;
    track->ApplyLook();
    track->ApplyMaterialsTo(startGround_);
    if (onCityChanged) onCityChanged(track->cityName);
}

// Prefers the city of the wanted order, then the main city, then the first track with a city at
// all. If there is none it returns and leaves everything as it was.
void TrackController::SetStartCity(int order) {
    Track* found = nullptr;
    Track* mainCity = nullptr;
    Track* first = nullptr;
    for (auto& [name, ref] : trackDict) {
        Track* t = ref.Get();
        if (t == nullptr || !t->HasCity()) continue;
        if (first == nullptr) first = t;
        if (t->city().order == order && found == nullptr) found = t;
        if (t->city().order == 0 && mainCity == nullptr) mainCity = t;
    }
    if (found == nullptr) {
        // Stored or remote data may name a city this build lacks: start in the main city.
        GlobalInit::LogError("The Cities's orders do not have " + std::to_string(order) +
                             "!!! Starting in the main city");
        found = mainCity ? mainCity : first;
    }
    if (found == nullptr) return;
    MakeCurrent(found);
    SetDistort(found->city().distort);
    // The music starts at once here; a change still waiting would start it a second time.
    willChangeMainMusic = false;
    found->ChangeBackgroundMusic();
    RunnerEnters(found);
    if (Game* g = Game::Instance()) g->speed.min = found->city().StartSceneSpeed;
}

// The name is turned into the city's order, and the choice itself is left to SetStartCity.
void TrackController::SetStartCityByName(const std::string& name) {
    auto it = trackDict.find(name);
    if (it != trackDict.end() && it->second.Get() != nullptr && it->second->HasCity()) {
        SetStartCity(it->second->city().order);
        return;
    }
    GlobalInit::LogError("TrackController: no city named '" + name +
                         "'; starting in the main city");
    SetStartCity(0);
}

// Both a closed city and an unknown order are logged and leave the run where it is.
void TrackController::ChangeToNextCity(int order, bool isContinue) {
    if (!trackPieces.cityGate().Open(order)) {
        GlobalInit::LogError("TrackController: city " + std::to_string(order) +
                             " is not open at level " +
                             std::to_string(trackPieces.cityGate().level) + "; staying");
        return;
    }
    for (auto& [name, ref] : trackDict)
        if (Track* t = ref.Get(); t != nullptr && t->HasCity() && t->city().order == order) {
            ChangeCity(t, isContinue);
            return;
        }
    GlobalInit::LogError(std::to_string(order) + " has not exit!!!");
}

void TrackController::ChangeCity(Track* track, bool isContinue) {
    SwitchTrack(track, isContinue, false);
}

// Makes another city the one being laid. atLaying means the runner has yet to reach it, so its
// look waits for Update. Otherwise isContinue decides whether the track goes on from its present
// end or the runner, or starts afresh near z 0.
void TrackController::SwitchTrack(Track* track, bool isContinue, bool atLaying) {
    StartRoadLooks();
    if (track == nullptr || !track->HasCity()) return;
    Track* old = currentTrack();
    if (old != nullptr) old->Restart(true);
    // Keeps the renderer of the city being left, because Update fades it out after currentTrack
    // has moved on.
    curChangeCityRender_ = old != nullptr ? old->changeCity : engine::Ref<engine::MeshRenderer>();
    currentTrack_ = engine::Ref<Track>(track);
    const int order = track->city().order;
    if (order != 0) {
        SetDistort(track->city().distort);
        if (engine::MeshRenderer* r = track->changeCity.Get())
            r->material().SetColor("_BlendColor", {1, 1, 1, 1});
    } else {
        // The blend into the main city starts from the bend in force now, read back from the
        // shader globals; every other city sets its own bend at once.
        preDistort_.x = engine::Shader::GetGlobalFloat(engine::Shader::kBendX);
        preDistort_.y = engine::Shader::GetGlobalFloat(engine::Shader::kBendY);
        lerpDistortStartZ_ = RunnerZ();
        isLerpDistort_ = !atLaying;
        if (atLaying) SetDistort(track->city().distort);
    }
    if (atLaying) {
        // The portal piece was just laid and the runner is still behind it: the new city
        // begins right after it, with no gap to jump.
        lastCityZ = lastSubsceneZ = lastPortalZ = trackPieceZ;
    } else if ((isContinue && order != 0) || (isContinue && lastpiece == nullptr)) {
        // The marks are taken before the gap, so the gap counts as part of the new city. With the
        // end at 5000 and an order of 2 or more they stay at 5000 and the first piece lies at
        // 5180; order 1 gets no gap.
        lastCityZ = lastSubsceneZ = lastPortalZ = trackPieceZ;
        if (order >= 2) trackPieceZ += kCityGap;
    } else if (isContinue) {
        // The runner runs on into the main city from the piece it is on: the old city's pieces
        // laid beyond that piece are taken back, and the main city is laid from its end. (Laying
        // it back over the last laid pieces would put its floor across the runner's way where
        // the piece it is on lies lower, as the sunken passage of a city change does.)
        const float z = RunnerZ();
        trackPiecesForDeactivation.clear();
        // Starts from the present end, so it stays put when nothing lies beyond the runner. With
        // the runner at 5000 and pieces starting at 4900, 5080 and 5260, the last two are taken
        // back and the end becomes 5080.
        float end = trackPieceZ;
        for (TrackPiece* p : activeTrackPieces) {
            if (p->Z() > z) {
                trackPiecesForDeactivation.push_back(p);
                end = std::min(end, p->Z());
            }
        }
        for (TrackPiece* p : trackPiecesForDeactivation) {
            std::erase(activeTrackPieces, p);
            RemoveFromLaid(p);
            p->Deactivate();
            p->Hide();
            // A bonus piece taken back was not reached, so the timer is put near its next
            // threshold instead of running from the start.
            if (p->trackPieceType == TrackPieceType::Bonus) ChangeCityResetBonus();
        }
        // Must name a piece that is still laid, as CheckNextIsCityTransition reckons with its
        // length.
        if (!activeTrackPieces.empty()) lastpiece = activeTrackPieces.back();
        lastCityZ = lastSubsceneZ = lastPortalZ = trackPieceZ = end;
    } else {
        lastCityZ = lastSubsceneZ = lastPortalZ = trackPieceZ = order == 0 ? 0 : kCityGap;
        track->SetTrackPosition();
    }
    // With a city laid ahead the runner is still among the old pieces, so their pending steps and
    // a fast jump go on.
    if (!atLaying) {
        pending_.clear();  // the pending laying steps end where they are
        if (fastGoRunning_) FoceToExitGoFast();
    }
    cityOnceShowName.clear();
    const int sub = GetPreTrackOrder() == 1 ? BossTransSubSceneOrder : 0;
    trackPieces.SetSubScene(track->GetSubSceneByName(sub));
    trackPieces.Initialize(0);
    // The music itself waits: ChangeBackgroundMusic starts it when the runner comes near
    // lastSubsceneZ.
    willChangeMainMusic = true;
    if (atLaying) {
        aheadCity_ = engine::Ref<Track>(track);
        aheadCityZ_ = lastCityZ;
    } else {
        RunnerEnters(track);
    }
}

// LayTrackPiece calls this once trackPieceZ has moved on, so the new sub-scene is counted from the
// end of its transition piece. The picker gets the sub-scene before it is initialized.
void TrackController::ChangeSubscene(int order) {
    lastSubsceneZ = trackPieceZ;
    if (Track* t = currentTrack()) {
        trackPieces.SetSubScene(t->GetSubSceneByName(order));
        trackPieces.Initialize(0);
    }
    willChangeMainMusic = false;
}

void TrackController::ChangeBackgroundMusic(float characterZ) {
    // The music changes 360 units before the border: with lastSubsceneZ at 5000, from z 4640 on.
    // Clearing the flag makes it happen once per change.
    if (willChangeMainMusic && characterZ >= lastSubsceneZ - 360) {
        willChangeMainMusic = false;
        if (Track* t = currentTrack()) t->ChangeBackgroundMusic();
    }
}

SubScene* TrackController::GetCurrentSubScene() const {
    Track* t = currentTrack();
    return t ? t->CurrentSubScene() : nullptr;
}

const City* TrackController::GetCurrentCity() const {
    Track* t = currentTrack();
    return t && t->HasCity() ? &t->city() : nullptr;
}

// ---------------------------------------------------------------- per frame

void TrackController::Update() {
    // The menu stage shows the start city: its track is laid once before the first run.
    if (!menuLaid_ && !trackDict.empty()) {
        // Waits for the first registered track, since Restart would find no city without one. The
        // flag is set first, so this runs once in the controller's life.
        menuLaid_ = true;
        Restart();
        LayTrackPieces(RunnerZ());
    }
    StepActivations();
    const float z = RunnerZ();
    // The runner crosses into the city that SwitchTrack laid ahead. The reference is dropped
    // first, so the entry happens once.
    if (Track* ahead = aheadCity_.Get(); ahead != nullptr && z >= aheadCityZ_) {
        aheadCity_.Reset();
        RunnerEnters(ahead);
        if (ahead->city().order == 0) {
            isLerpDistort_ = true;
            // The blend is measured from the border itself, not from the point this frame happens
            // to have reached.
            lerpDistortStartZ_ = aheadCityZ_;
        }
    }
    // Development shortcut: clears the obstacles ahead; only with the debug overlay on.
    if (engine::Input::GetKeyUp(engine::KeyCode::Q) &&
        engine::Settings::GetBool("debugOverlay", false))
        LayEmptyPieces(z, clearKeyDistance);
    StepBonusTimer();
    if (isLerpDistort_) {
        const Track* t = currentTrack();
        const Distort target = t ? t->city().distort : Distort{};
        // The change runs by distance. From a start at 5000 the bend closes in up to 5360, then
        // the old city's overlay fades up to 5540: its alpha is 1 at 5360, 0.5 at 5450 and 0 at
        // 5540. Past that the blend ends.
        if (z <= lerpDistortStartZ_ + 360) {
            const float dt = engine::Time::deltaTime();
            float speed = 0;
            if (Game* g = Game::Instance()) speed = g->currentSpeed;
            // The share of the remaining difference closed this frame, larger at higher speed and
            // 0 when standing. The clamp keeps a long frame from overshooting. Such steps only
            // approach the target, so the next stretch sets it exactly.
            const float k = std::clamp(dt * speed / 160.0f, 0.0f, 1.0f);
            preDistort_.x += (target.x - preDistort_.x) * k;
            preDistort_.y += (target.y - preDistort_.y) * k;
            SetDistort(preDistort_);
        } else if (z <= lerpDistortStartZ_ + 540) {
            SetDistort(target);
            if (engine::MeshRenderer* r = curChangeCityRender_.Get())
                r->material().SetColor("_BlendColor",
                                       {1, 1, 1, (lerpDistortStartZ_ + 540 - z) / 180});
        } else {
            isLerpDistort_ = false;
            lerpDistortStartZ_ = INFINITY;
            SetDistort(target);
            if (engine::MeshRenderer* r = curChangeCityRender_.Get())
                r->material().SetColor("_BlendColor", {1, 1, 1, 0});
        }
    }
}

// ---------------------------------------------------------------- geometry

engine::Vector3 TrackController::GetPosition(float x, float z) const {
    Track* t = currentTrack();
    return t ? t->GetPosition(x, z) : engine::Vector3(x - 20, 0, z);
}

float TrackController::GetTrackX(int trackIndex) const {
    Track* t = currentTrack();
    return t ? t->GetTrackX(trackIndex) : static_cast<float>(trackIndex) * 20;
}

int TrackController::NumberOfTracks() const {
    Track* t = currentTrack();
    return t ? t->numberOfTracks : 3;
}

// ---------------------------------------------------------------- obstacles and checkpoints

void TrackController::ApplyMineSky(float rate, int cityOrder) const {
    for (const auto& [name, ref] : trackDict)
        if (const Track* t = ref.Get(); t != nullptr && t->HasCity() && t->city().order == cityOrder) {
            t->ApplyMineSky(rate);
            return;
        }
}

// Lays nothing: it turns a distance into a z and clears the obstacles of the pieces already laid,
// so 2000 from a runner at 1000 clears up to 3000. Pieces laid later bring their obstacles as
// usual.
void TrackController::LayEmptyPieces(float characterZ, float removeDistance) {
    RemovePieceObstacles(characterZ + removeDistance, false);
}

void TrackController::RemovePieceObstacles(float maxZ, bool isBoomFly) {
    for (TrackPiece* p : activeTrackPieces)
        p->DeactivateObstacles(maxZ, isBoomFly);
}

// Limited to the piece the runner is on. Both bounds are strict, so a runner exactly on a seam
// matches neither neighbour.
void TrackController::RemoveBoomPieceObstacles(float characterZ, float maxZ, bool isBoomFly) {
    for (TrackPiece* p : activeTrackPieces)
        if (p->Z() < characterZ && characterZ < p->Z() + p->zSize)
            p->DeactivateObstacles(maxZ, isBoomFly);
}

// Returns 0 when the run is not on a tutorial track or its piece is no longer in the list.
float TrackController::GetLastCheckPoint(float characterZ) const {
    if (isRunningOnTutorialTrack_)
        for (TrackPiece* p : activeTrackPieces)
            if (p->trackPieceType == TrackPieceType::Tutorial)
                return p->GetLastCheckPoint(characterZ);
    GlobalInit::Log("No checkpoints in track");
    return 0;
}

// Pieces are asked in the order they were laid, and the first with a checkpoint ahead answers. Use
// out only when the result is true.
bool TrackController::GetNextCheckPoint(float characterZ, TrackCheckPoint& out) const {
    for (TrackPiece* p : activeTrackPieces)
        if (!p->CheckPoints.empty() && p->GetNextCheckPoint(characterZ, out)) return true;
    return false;
}

// ---------------------------------------------------------------- power-up permissions

bool TrackController::CheckNextIsCityTransition() const {
    const SubScene* sub = trackPieces.subScene();
    const Track* t = currentTrack();
    if (!trackPieces.CanDeliver() || sub == nullptr || t == nullptr || !sub->allowCityEnd)
        return false;
    // Looks half a piece past the end of the track, so that the answer comes before the forced
    // change in ChooseNormal does. With the end at 9900 and a last piece of 200, x is 10000; if
    // the last portal was at 5500 and the longest interval is 4000, the 4500 since then make it
    // true.
    const float x = trackPieceZ + (lastpiece ? lastpiece->zSize * 0.5f : 0);
    const City& c = t->city();
    return x - lastCityZ > static_cast<float>(c.minLength) &&
           x - lastPortalZ > static_cast<float>(c.minIntervalLength) &&
           x - lastPortalZ > static_cast<float>(c.maxIntervalLength);
}

// This check and the two below answer no without a current sub-scene, and also when a city change
// is due, whatever the sub-scene allows.
bool TrackController::AllowFlypack() const {
    const SubScene* s = GetCurrentSubScene();
    return s && s->allowFlypack && !CheckNextIsCityTransition();
}
bool TrackController::AllowSuperJump() const {
    const SubScene* s = GetCurrentSubScene();
    return s && s->allowSuperJump && !CheckNextIsCityTransition();
}
bool TrackController::AllowCoinMagnet() const {
    const SubScene* s = GetCurrentSubScene();
    return s && s->allowCoinMagnet && !CheckNextIsCityTransition();
}

// ---------------------------------------------------------------- special laying

void TrackController::LayRelicToCityPieces() {
    if (currentTrack() == nullptr || trackPieces.subScene() == nullptr) return;
    TrackPiece* landing =
        trackPieces.GetPieceBySpecialTrackPieceType(TrackPieceType::Jetpacklanding);
    if (landing == nullptr) {
        GlobalInit::LogError("TrackController: no landing piece to lay after the falling city");
        return;
    }
    // LayTrackPiece does not move Curpiece and lastpiece, so this is done here just as
    // LayTracksUpTo does it.
    LayTrackPiece(landing);
    if (lastpiece != nullptr) Curpiece = lastpiece;
    lastpiece = landing;
}

// The target lies 1080 units past the usual window, so a bonus piece fits in although that window
// is full. With the runner at 1000, 700 ahead and the track ending at 1850, the target is 2780; a
// piece of 900 ends at 2750 and the result is 1750.
float TrackController::LayBonusPieces(float characterZ) {
    if (Track* t = currentTrack())
        LayTracksUpTo(characterZ, t->aheadDistance + 1080, LayMode::Bonus);
    return trackPieceZ - characterZ;
}

void TrackController::LayTransitionPieces(float characterZ) {
    if (Track* t = currentTrack()) LayTracksUpTo(characterZ, t->aheadDistance, LayMode::Transition);
}

void TrackController::LayTransitionEndPeice() {
    if (currentTrack() == nullptr || trackPieces.subScene() == nullptr) return;
    TrackPiece* end = trackPieces.GetPieceBySpecialTrackPieceType(TrackPieceType::TransitionEnd);
    // A city without such a piece is passed over silently.
    if (end == nullptr || !(end->zSize > 0)) return;
    LayTrackPiece(end);
    if (lastpiece != nullptr) Curpiece = lastpiece;
    lastpiece = end;
}

// The pieces stay listed and flagged as laid; only their content is switched off. The transition
// piece out of or into the sub-scene is spared.
void TrackController::DeactivateTrackPiecesBysubscene(int order) {
    pending_.clear();
    for (TrackPiece* p : activeTrackPieces)
        if (p->subscene == order && p->trackPieceType != TrackPieceType::SubsceneTransition)
            p->Deactivate();
}

void TrackController::SetCharacterPosition(IRunner& runner) {
    const Track* t = currentTrack();
    const bool fromFalling = preTransType == CityTransitionType::FallingCity_Enter;
    const bool notMain = t != nullptr && t->HasCity() && t->city().order != 0;
    const float z = trackPieceZ + (fromFalling || notMain ? 90.0f : 0.0f);
    const float leftX = t != nullptr ? t->trackLeftX : -20.0f;
    // World x becomes an offset on the track, which is what GetPosition expects, so the runner
    // keeps its lane: at x 20 with a left edge of -20 the offset is 40.
    const float x = runner.RunnerTransform().position().x - leftX;
    runner.PlaceAt(GetPosition(x, z));
}

// ---------------------------------------------------------------- the bonus-track timer

void TrackController::StepBonusTimer() {
    // Counts play time only: not in the menu, after death or with time stopped. During a falling
    // run the clock goes on but the level does not rise.
    Game* g = Game::Instance();
    if (g == nullptr || !g->IsInGame.Value() || !XGlobal::AllowBonusTrack || g->isDead) return;
    if (engine::Time::timeScale() == 0) return;
    runTime += engine::Time::deltaTime();
    const GlobalData* data = GlobalData::Instance();
    if (data == nullptr || data->GenerateBonusTrack.empty()) return;
    if (TrackServices::fallingRunActive && TrackServices::fallingRunActive()) return;
    const int last = static_cast<int>(data->GenerateBonusTrack.size()) - 1;
    const int level = std::clamp(GenerateBonusLevel, 0, last);
    // With thresholds of 30, 60 and 90 the level rises after 30 seconds, then after 60 more. At
    // the last level it stays and only the clock starts again.
    if (runTime >= data->GenerateBonusTrack[static_cast<size_t>(level)]) {
        GenerateBonusLevel = std::min(GenerateBonusLevel + 1, last);
        runTime = 0;
    }
}

// Sets the clock to 80 percent of a threshold instead of zero and lowers the level by one unless
// it is at the last or at 0. At the last level with a threshold of 90 the clock stands at 72,
// which leaves 18 seconds.
void TrackController::ChangeCityResetBonus() {
    const GlobalData* data = GlobalData::Instance();
    if (data == nullptr || data->GenerateBonusTrack.empty()) {
        runTime = 0;
        return;
    }
    const int last = static_cast<int>(data->GenerateBonusTrack.size()) - 1;
    int i = last;
    if (GenerateBonusLevel < last) {
        i = GenerateBonusLevel;
        // Never below the first level: a level of -1 would index before the list.
        if (GenerateBonusLevel > 0) --GenerateBonusLevel;
    }
    if (i < 1) i = 0;
    runTime = 0.8f * data->GenerateBonusTrack[static_cast<size_t>(i)];
}

// ---------------------------------------------------------------- fast go

void TrackController::FastGo() {
    // At most one jump runs at a time; a second call starts it over.
    if (fastGoRunning_) StopRoutine(fastGoRoutine_);
    fastGoRunning_ = true;
    fastGoRoutine_ = StartRoutine(FastGoSteps());
}

// Looks the child up from the grandparent of the camera's effect, by path. Any missing link gives
// null, and callers then leave that effect out.
engine::GameObject* TrackController::FastGoEffect(const char* child) const {
    CharacterCamera* cam = CharacterCamera::Instance();
    engine::ParticleSystem* effect = cam ? cam->fastgoEffect.Get() : nullptr;
    if (effect == nullptr) return nullptr;
    engine::Transform* parent = effect->transform().parent();
    engine::Transform* grand = parent ? parent->parent() : nullptr;
    engine::Transform* found = grand ? grand->Find(child) : nullptr;
    return found ? &found->gameObject() : nullptr;
}

void TrackController::FastGoBlend(float r, float g, float b, float a) {
    if (engine::GameObject* d = FastGoEffect("VFX_GoFast/zhu_default"))
        if (auto* mr = d->GetComponent<engine::MeshRenderer>())
            mr->material().SetColor("_BlendColor", {r, g, b, a});
}

void TrackController::FastGoCleanup() {
    CharacterCamera* cam = CharacterCamera::Instance();
    if (engine::ParticleSystem* effect = cam ? cam->fastgoEffect.Get() : nullptr) {
        effect->Stop();
        if (engine::Transform* parent = effect->transform().parent())
            parent->gameObject().SetActive(false);
    }
    if (fastGoScreen.closeTip) fastGoScreen.closeTip();
    if (engine::GameObject* d = FastGoEffect("VFX_GoFast/zhu_default")) d->SetActive(false);
    if (fastGoScreen.end) fastGoScreen.end();
}

// The routine is stopped before the clean-up, so that no later step can switch the effects on
// again. The clean-up runs even when no jump is under way.
void TrackController::FoceToExitGoFast() {
    if (fastGoRunning_) StopRoutine(fastGoRoutine_);
    fastGoRunning_ = false;
    FastGoCleanup();
}

// One routine over many frames: flash up, jump to a far z, flash out. fastGoRunning_ stays set
// until step 7; by it a city change or DeactivateTrackPieces knows to break the jump off through
// FoceToExitGoFast.
engine::Routine TrackController::FastGoSteps() {
    constexpr float kJumpZ = 10000;
    // 1. Into the jump: the screens, the sound, the obstacles ahead, the score of the stretch
    // and the level-speed clock.
    if (fastGoScreen.begin) fastGoScreen.begin();
    if (XAudioPlayer* audio = XAudioPlayer::InstanceOrNull()) audio->playSound("sfx_ui_cross");
    LayEmptyPieces(RunnerZ(), 2000);
    PlayerInfo& info = PlayerInfo::Instance();
    // The jump lifts the score towards half the best one. A best of 50000 and a multiplier of 5
    // give 25000 and 6250, so 18750 are added and fastGoScore is 25000. With a best of 4000 the
    // half is only 2000: nothing is added and fastGoScore is 6250. The missions are told the same
    // amount as the score.
    const int half = info.highestScore() / 2;
    const int byMultiplier = info.scoreMultiplier() * 10000 / 8;
    const int add = std::max(0, half - byMultiplier);
    GameStats& stats = GameStats::Instance();
    stats.score(stats.score() + add);
    for (MissionType t : {MissionType::Score, MissionType::NoCoinsWithoutScore,
                          MissionType::NoRollsWithoutScore, MissionType::NoJumpsWithoutScore})
        TasksManager::Instance().PlayerDidThis(t, add);
    XGlobal::fastGoScore = std::max(half, byMultiplier);
    // The division is between integers, so the speed asked for is 76.
    if (Game* g = Game::Instance()) g->ChangeCurrentSpeed(static_cast<float>(10000 / 130));
    engine::GameObject* fast = FastGoEffect("VFX_GoFast/zhu_fastgo");
    engine::GameObject* plain = FastGoEffect("VFX_GoFast/zhu_default");
    FastGoBlend(0, 0, 0, 0);
    if (plain != nullptr) plain->SetActive(true);

    // 2. Flash up; past 0.9 the streak effect takes over.
    CharacterCamera* cam = CharacterCamera::Instance();
    engine::ParticleSystem* effect = cam ? cam->fastgoEffect.Get() : nullptr;
    bool streaks = false;
    for (float f = 0; f < fadeUpTime;) {
        // Counts at double rate: a fadeUpTime of 1 lasts half a second. f is also the alpha of the
        // flash.
        f += 2 * engine::Time::deltaTime();
        FastGoBlend(0, 0, 0, f);
        if (!streaks && f > 0.9f) {
            streaks = true;
            if (effect != nullptr) {
                if (engine::Transform* parent = effect->transform().parent()) {
                    parent->gameObject().SetActive(true);
                    if (auto* c = parent->gameObject().GetComponent<engine::Camera>())
                        c->SetEnabled(true);
                }
                effect->Play();
            }
            if (fast != nullptr) fast->SetActive(true);
            if (plain != nullptr) plain->SetActive(false);
        }
        co_await engine::NextFrame();
    }

    // 3. Full flash.
    co_await engine::WaitForSeconds(StayTime);

    // 4. The jump. Every laid piece is recycled first: the stretch ahead starts afresh, and no
    // piece laid before the jump can overlap one laid after it.
    for (TrackPiece* p : activeTrackPieces) {
        p->Deactivate();
        p->SetLaid(false);
    }
    activeTrackPieces.clear();
    pending_.clear();
    // The new track begins at 10000 and the runner is put 50 units into it, so it stands on the
    // first piece and not on its edge.
    trackPieceZ = kJumpZ;
    // The marks go to 0 while the track starts at 10000, so the first choice after the jump sees
    // 10000 units since the last change.
    lastPortalZ = lastCityZ = lastSubsceneZ = 0;
    trackPieces.Initialize(0);
    if (IRunner* runner = IRunner::Current()) {
        const engine::Vector3 at = runner->RunnerTransform().position();
        const float leftX = currentTrack() ? currentTrack()->trackLeftX : -20.0f;
        runner->PlaceAt(GetPosition(at.x - leftX, kJumpZ + 50));
        if (cam != nullptr)
            cam->Reset(runner->RunnerTransform().position(), engine::Quaternion::Identity(), true);
    }
    // The track is laid under the runner at once, so that it lands on a floor.
    LayTrackPieces(RunnerZ());
    co_await engine::NextFrame();

    // 5. Landing on a cleared stretch.
    {
        float speed = 0, top = 1;
        if (Game* g = Game::Instance()) {
            speed = g->currentSpeed;
            top = g->speed.max > 0 ? g->speed.max : 1;
        }
        // The cleared stretch grows with speed: 1200 units at top speed, 600 at half of it. The
        // fallback of 1 for top avoids a division by zero.
        RemovePieceObstacles(kJumpZ + speed * 1200 / top, false);
    }
    FastGoBlend(0, 0, 0, 0);
    if (plain != nullptr) plain->SetActive(true);
    float f = 0;
    while (f < 0.5f) {
        f += engine::Time::deltaTime();
        FastGoBlend(0, 0, 0, 2 * f);
        co_await engine::NextFrame();
    }
    // Lifts the runner only if it has sunk below y 0; one on or above the ground is left alone. It
    // is repeated at the end of the jump and a second later.
    const auto liftTo = [](float y) {
        if (IRunner* r = IRunner::Current()) {
            engine::Vector3 p = r->RunnerTransform().position();
            if (p.y < 0) {
                p.y = y;
                r->PlaceAt(p);
            }
        }
    };
    liftTo(2);
    FastGoBlend(1, 1, 1, 0);

    // 6. Flash out while the track is laid on.
    bool closed = false;
    for (f = 0; f < waitTime - 0.1f;) {
        f += engine::Time::deltaTime();
        if (!closed && f > 0.5f) {
            closed = true;
            if (effect != nullptr) {
                effect->Stop();
                if (engine::Transform* parent = effect->transform().parent())
                    parent->gameObject().SetActive(false);
            }
            if (fastGoScreen.closeTip) fastGoScreen.closeTip();
        }
        // Up for half a second and down over the next: the alpha is 0.5 at 0.25 s, 1 at 0.5 s, and
        // 0.5 again at 1 s.
        FastGoBlend(1, 1, 1, f < 0.5f ? 2 * f : 1.5f - f);
        // The runner moves on during the flash, so the window has to be refilled every frame.
        LayTrackPieces(RunnerZ());
        co_await engine::NextFrame();
    }

    // 7. Done.
    liftTo(5);
    if (plain != nullptr) plain->SetActive(false);
    if (fastGoScreen.end) fastGoScreen.end();
    // From here a city change no longer breaks the jump off; only the last lift is still to come.
    fastGoRunning_ = false;
    co_await engine::WaitForSeconds(1);
    liftTo(10);
}
