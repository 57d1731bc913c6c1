// The track controller: lays the current city's track piece by piece ahead of the runner and
// recycles the pieces behind it.
//
// Cycle:
// - A run begins (Restart, then LayTrackPieces(0)): every piece is hidden, the start city and
//   its first sub-scene become current, `trackPieceZ` is 0; the first piece of a player who has
//   not finished the tutorial is the tutorial piece.
// - Every running frame (LayTrackPieces through RunHooks): pieces behind the runner whose far
//   end is more than `cleanUpDistance` back are deactivated, then chosen pieces are laid until
//   `trackPieceZ` is `aheadDistance` ahead. A laid piece's parts switch on the next frame and its
//   track objects (coin lines, pickups) are activated one per frame after that.
// - A sub-scene transition piece switches the chooser to the next sub-scene; a city transition
//   piece, once laid, leads into the city its portal names: the pieces after it come from that
//   city, and the city's look and music take over when the runner reaches it. Only portals
//   into cities the player's level opens are drawn (CityGate, read at each Restart); with none
//   open the run stays in its city. A start city or a city change into a closed city gives the
//   main city, or no change, with a log line.
// - Back on the menu (DeactivateTrackPieces) every laid piece is deactivated.
// A piece that is still laid is never laid again elsewhere; when nothing admissible is left the
// sub-scene's default piece is laid, with a log line. Nothing here allocates per frame once the
// lists have grown.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Renderer.h"
#include "engine/Routine.h"
#include "run/track/Track.h"
#include "run/track/TrackPieceController.h"

class IRunner;
class TrackPiece;
namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

// Marks a city transition piece with the city it leads into.
class TransCityType : public engine::Component {
public:
    static void Reflect(engine::FieldList<TransCityType>& f) {
        f("curType", &TransCityType::curType);
    }
    CityTransitionType curType = CityTransitionType::MainCity_Enter;
};

class TrackController : public engine::Component {
public:
    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;  // pending piece activations, the city boundary, the bend blend
    void OnDestroy() override;

    static TrackController* Instance();
    // The controller that has woken up, or null; unlike Instance() it never searches.
    static TrackController* AwakeInstance() { return instance_.Get(); }

    // ---- tracks ----
    void AddTrack(const std::string& name, Track* track);
    void RemoveTrack(const std::string& name);
    Track* currentTrack() const { return currentTrack_.Get(); }
    const std::map<std::string, engine::Ref<Track>>& tracks() const { return trackDict; }
    // The mine's sky of the city of that order (the west city), at that rate (0 the mine's).
    void ApplyMineSky(float rate, int cityOrder = 2) const;

    // ---- a run ----
    void Restart();
    void ResetALLtrack();
    void LayTrackPieces(float characterZ);
    // Lays up to characterZ + aheadDistance in the given mode (jet pack, transition, bonus).
    enum class LayMode { Normal, Jetpack, Transition, Bonus };
    void LayTracksUpTo(float characterZ, float aheadDistance, LayMode mode = LayMode::Normal);
    void CleanupTrackPieces(float characterZ);
    void DeactivateTrackPieces();
    // Lays jet-pack pieces up to characterZ + flyLength, then one landing piece; the distance
    // from characterZ to the start of the landing piece.
    float LayJetpackPieces(float characterZ, float flyLength);
    void ForceClearFlyTrackPiece();
    void LaySubTrackPiecesNow(float characterZ);
    // One jet-pack landing piece (the way back to the ground after the falling city).
    void LayRelicToCityPieces();
    // Not reached by any flow of the game: one bonus piece (returns the laid z minus
    // characterZ), transition pieces up to aheadDistance, one transition-end piece.
    float LayBonusPieces(float characterZ);
    void LayTransitionPieces(float characterZ);
    // The most basket places the laid track holds at once: one per normal piece over the
    // stretch kept laid (cleanUpDistance behind the runner to aheadDistance ahead, and a piece
    // cut at each end) of the shortest normal piece of any track; at most one per normal piece,
    // each piece being made once. A run's start keeps that many baskets idle in the cache.
    size_t BasketPlacesAtMost() const;
    void LayTransitionEndPeice();
    // Deactivates the laid pieces of that sub-scene other than its transition pieces.
    void DeactivateTrackPiecesBysubscene(int order);

    // ---- cities and sub-scenes ----
    // Makes the track of that order current; an order no track has falls back to the start
    // city (order 0), then to the first track, with a log line: the track is never none.
    void SetStartCity(int order);
    // The same by city name (stored or remote data); an unknown name gives the start city.
    void SetStartCityByName(const std::string& name);
    void ChangeToNextCity(int order, bool isContinue);
    void ChangeCity(Track* track, bool isContinue);
    void ChangeSubscene(int order);
    void ChangeBackgroundMusic(float characterZ);
    // Puts the runner at the start of the city just entered: 90 past the laid z coming out of
    // the falling city or into any city but the main one, else at the laid z.
    void SetCharacterPosition(IRunner& runner);
    SubScene* GetCurrentSubScene() const;
    const City* GetCurrentCity() const;
    // The order of the city the runner is in (it changes when the runner reaches the first
    // piece of the next city, not when that piece is laid).
    int RunnerCityOrder() const { return runnerCityOrder_; }
    // The orders of the city and sub-scene being left, stored by the city traversal before it
    // changes city; leaving the boss city (order 1) makes the next city start in the boss
    // transition's sub-scene.
    int GetPreTrackOrder() const { return preTrackOrder_; }
    void SetPreTrackOrder(int order) { preTrackOrder_ = order; }
    int GetPreTrackSubOrder() const { return preTrackSubOrder_; }
    void SetPreTrackSubOrder(int order) { preTrackSubOrder_ = order; }
    const std::string& RunnerCityName() const { return runnerCityName_; }

    // ---- geometry ----
    engine::Vector3 GetPosition(float x, float z) const;
    float GetTrackX(int trackIndex) const;
    int NumberOfTracks() const;

    // ---- obstacles and checkpoints ----
    void LayEmptyPieces(float characterZ, float removeDistance);
    void RemovePieceObstacles(float maxZ, bool isBoomFly);
    void RemoveBoomPieceObstacles(float characterZ, float maxZ, bool isBoomFly);
    float GetLastCheckPoint(float characterZ) const;
    bool GetNextCheckPoint(float characterZ, TrackCheckPoint& out) const;

    // ---- power-up permissions ----
    bool AllowFlypack() const;
    bool AllowSuperJump() const;
    bool AllowCoinMagnet() const;
    bool CheckNextIsCityTransition() const;

    // ---- fast go (the jump-ahead power-up) ----
    // Starts the jump ahead (a running one starts over): flash up, jump 10000 ahead onto a
    // cleared track, flash out. Score and level speed move on as if the stretch had been run.
    void FastGo();
    // Aborts a running jump and puts the screen back (the results screen opens).
    void FoceToExitGoFast();
    bool IsFastGoRunning() const { return fastGoRunning_; }
    float fadeUpTime = 1;
    float waitTime = 1.5f;
    float fadeDownTime = 1;  // nothing reads it
    float StayTime = 1.7f;
    // What the screens do around the jump; empty hooks do nothing.
    struct FastGoScreen {
        std::function<void()> begin;  // the pause popup gives way to the in-run screen, the
                                      // screen anchor hides, the score tip shows
        std::function<void()> end;    // the screen anchor shows again
        std::function<void()> closeTip;
    };
    static inline FastGoScreen fastGoScreen;

    // ---- the bonus-track timer ----
    // The run seconds counted towards the next bonus-track level, and that level.
    int GenerateBonusLevel = 0;
    void ChangeCityResetBonus();

    const std::vector<TrackPiece*>& activePieces() const { return activeTrackPieces; }
    TrackPieceController& chooser() { return trackPieces; }
    bool IsRunningOnTutorialTrack() const { return isRunningOnTutorialTrack_; }
    void IsRunningOnTutorialTrack(bool v) { isRunningOnTutorialTrack_ = v; }
    size_t PendingActivations() const { return pending_.size(); }
    // Pieces laid by the fallback because nothing admissible was left (for the report).
    int fallbackCount() const { return fallbackCount_; }

    // Raised when the runner enters another city, with its name (the report listens).
    static inline std::function<void(const std::string& cityName)> onCityChanged;

    static void Reflect(engine::FieldList<TrackController>& f);
    // The bend blend into the main city over the runner's z: towards the city's bend up to 360
    // past its start, the old city's change object fading out from 360 to 540, done beyond.
    bool IsLerpDistort() const { return isLerpDistort_; }
    float LerpDistortStartZ() const { return lerpDistortStartZ_; }

    // ---- state ----
    bool firstTrackPiece = true;
    float lastCityZ = 0;
    float lastSubsceneZ = 0;
    float lastPortalZ = 0;
    float trackPieceZ = 0;  // world z up to which track is laid
    float lastFlypackSpawnZ = 0;
    bool willChangeMainMusic = false;
    int BossTransSubSceneOrder = 0;  // the sub-scene taken when leaving the boss city
    float runTime = 0;
    bool isOutBoss = true;  // outside the boss phase (city changes may happen)
    TrackPiece* lastpiece = nullptr;
    TrackPiece* Curpiece = nullptr;
    CityTransitionType preTransType = CityTransitionType::MainCity_Enter;
    CityTransitionType curTransType = CityTransitionType::MainCity_Enter;
    // The once-per-city pieces laid in this city visit (a list with room kept: no allocation).
    std::vector<const TrackPiece*> cityOnceShowName;
    float clearKeyDistance = 1500;  // the debug key clears this far ahead
    // The player's progress; the profile's answers unless set (tests).
    std::function<bool()> tutorialCompleted;
    std::function<int()> numberOfRuns;
    // The start city chosen on the menu stage (its order); 0 unless set.
    std::function<int()> startScene;

private:
    TrackPiece* ChooseNormal();
    TrackPiece* Fallback(const char* why);
    void LayTrackPiece(TrackPiece* piece);
    void RemoveFromLaid(TrackPiece* piece);
    void SwitchTrack(Track* track, bool isContinue, bool atLaying);
    void MakeCurrent(Track* track);
    void RunnerEnters(Track* track);
    void StepActivations();
    void InstallHooks();
    float RunnerZ() const;
    void StepBonusTimer();
    engine::Routine FastGoSteps();
    void FastGoBlend(float r, float g, float b, float a);
    void FastGoCleanup();
    engine::GameObject* FastGoEffect(const char* child) const;

    static engine::Ref<TrackController> instance_;
    std::map<std::string, engine::Ref<Track>> trackDict;
    engine::Ref<Track> currentTrack_;
    std::vector<TrackPiece*> activeTrackPieces;
    std::vector<TrackPiece*> trackPiecesForDeactivation;
    TrackPieceController trackPieces;
    bool isRunningOnTutorialTrack_ = false;

    // A laid piece whose parts and objects are still being switched on, one step per frame.
    struct Pending {
        TrackPiece* piece;
        size_t next;  // index of the next track object; SIZE_MAX: parts not yet switched on
    };
    std::vector<Pending> pending_;
    // The city laid ahead that the runner has not reached yet, and where it begins.
    engine::Ref<Track> aheadCity_;
    float aheadCityZ_ = 0;
    int runnerCityOrder_ = 0;
    int preTrackOrder_ = 0;
    int preTrackSubOrder_ = 0;
    std::string runnerCityName_;
    // The bend blend into the main city, and the old city's change object fading meanwhile.
    engine::Ref<engine::MeshRenderer> curChangeCityRender_;
    bool isLerpDistort_ = false;
    float lerpDistortStartZ_ = 0;
    Distort preDistort_;
    int fallbackCount_ = 0;
    std::vector<engine::MeshRenderer*> startGround_;  // coloured by the city the runner is in
    bool menuLaid_ = false;  // the start city's track was laid for the menu stage
    engine::RoutineHandle fastGoRoutine_;
    bool fastGoRunning_ = false;
};
