// The chooser of the next track piece for the current sub-scene. The candidates are the normal
// pieces whose difficulty window holds the distance and whose letter the remote configuration
// admits, plus the special pieces a sub-scene or city change asks for; the next piece is a
// weighted draw among the drawable candidates that are not laid.
//
// The draw is over [0, total weight); pieces of weight 0 are never drawn. When nothing is
// drawable (every candidate laid, excluded, of weight 0, or no candidate at all) the draw gives
// none and the controller lays the sub-scene's default piece instead, logged.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "run/track/TrackTypes.h"

class SubScene;
class TrackPiece;

// What the chooser reads of the parts of the game beside the track; an empty hook reads as the
// default given.
struct TrackServices {
    // The UFO boss in its hit phase: its life and its full life; none outside that phase.
    struct BossLife {
        int life = 0;
        int maxLife = 0;
    };
    static inline std::function<std::optional<BossLife>()> bossInHitUfo;  // none
    // The runner's z (E-piece weights); 0 without it.
    static inline std::function<float()> runnerZ;
    // May a piece leading into the space run be drawn (the boss-run rules of the local store and
    // the profile); true without the hook.
    static inline std::function<bool()> spaceEntryAllowed;
    // The player level; the profile's level curve without the hook.
    static inline std::function<int()> playerLevel;
    // The falling run is on (the bonus-track timer waits); false without the hook.
    static inline std::function<bool()> fallingRunActive;
    // The boss phase has started (a recycled piece's particles keep running); false without it.
    static inline std::function<bool()> bossStarted;
    static void ClearAll() {
        bossInHitUfo = {};
        runnerZ = {};
        spaceEntryAllowed = {};
        playerLevel = {};
        fallingRunActive = {};
        bossStarted = {};
    }
};

// Which cities the player's level opens: the west, Venice and relic cities open at the levels
// the definitions give them; the main city, the boss and any other city are always open. A gate
// made with no figures opens everything.
struct CityGate {
    int level = 0;
    int westLevel = 0;
    int veniceLevel = 0;
    int relicLevel = 0;

    // The level that opens the city of that order (0: always open).
    int UnlockLevel(int order) const;
    bool Open(int order) const { return level >= UnlockLevel(order); }
    // The player's level and the definitions' unlock levels as they are now.
    static CityGate Current();
};

class TrackPieceController {
public:
    // ---- set-up ----
    // The sub-scene whose pieces are chosen; none leaves the chooser empty.
    void SetSubScene(SubScene* sub) { sub_ = sub; }
    SubScene* subScene() const { return sub_; }
    // The once-per-city pieces laid in this city visit.
    void SetCityOnceNames(const std::vector<const TrackPiece*>* shown) { cityOnce_ = shown; }
    // The cities open to the player: a city transition piece into a closed city is never drawn.
    void SetCityGate(const CityGate& gate) { gate_ = gate; }
    const CityGate& cityGate() const { return gate_; }

    // ---- candidates ----
    void Initialize(float z);
    void MoveForward(float z, bool changeEnvEnable, bool forceChangeEnv, bool changeCityEnable,
                     bool forceChangeCity, bool forceBonus);
    void Recalculate(bool onlySpecial);

    // ---- drawing ----
    // A weighted draw among the drawable candidates that are not laid; none when no candidate
    // of positive weight is left.
    TrackPiece* GetRandomActive();
    TrackPiece* GetPieceBySpecialTrackPieceType(TrackPieceType type);
    TrackPiece* GetJetPakPiece(int index) const;
    TrackPiece* GetTransitionPiece(int index) const;
    TrackPiece* GetBonusPiece() const;
    // The piece to lay when nothing is drawable: the sub-scene's named default piece, else its
    // first normal piece that is not laid; none when every one is laid.
    TrackPiece* DefaultPiece() const;
    // The draw table is not empty (something positive-weighted is a candidate).
    bool CanDeliver() const { return totalWeight_ > 0; }
    int setEprobability() const;
    bool IsHaveBonusPiece() const;
    // Switches the track objects of every candidate on or off (nothing in the game calls it).
    void SetActivePieceObjectEnable(bool active);
    // The sub-scene has a city transition piece that may be drawn (of positive weight, not
    // excluded, into an open city); laid or not.
    bool HasOpenCityTransition() const;

    // True when the letter text admits the letter (a missing text admits all).
    static bool LetterAdmits(std::string_view config, TrackRemoteConfigType letter);

    const std::vector<TrackPiece*>& candidates() const { return activeTrackPieces; }
    long long totalWeight() const { return totalWeight_; }
    int lastAddedIndex = -1;

private:
    bool Excluded(const TrackPiece& p) const;
    void RemoveSpecial();
    const std::vector<TrackPiece*>* List(TrackPieceType type) const;

    SubScene* sub_ = nullptr;
    const std::vector<const TrackPiece*>* cityOnce_ = nullptr;
    CityGate gate_;
    std::vector<TrackPiece*> activeTrackPieces;
    // The draw table: a candidate's index and its weight, for each drawable candidate.
    struct Entry {
        int index;
        int weight;
    };
    std::vector<Entry> randomSpace;
    long long totalWeight_ = 0;
};
