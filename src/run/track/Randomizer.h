// Nodes of a track piece that offer alternatives, and the walk that chooses among them when the
// piece is laid.
//
// A randomizer sits on a node whose children are the alternatives (obstacle layouts, road looks,
// lanes). When the track controller lays a piece it walks the piece's tree
// (PerformRecursiveRandomizer): a node with a randomizer keeps the children it chooses (they are
// switched on and walked further) and switches the others off; every other node is walked into.
// A node with a SelectorOffset first moves to a random lane among those it allows. The piece's
// track objects that end up switched off are skipped when the piece activates its objects, so two
// layings of one piece can differ in their obstacles, coins and props.
//
// Activators switch an object's renderers with its track object: shown while activated.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "run/track/TrackObject.h"

class TrackPiece;
namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

class Randomizer : public engine::Component {
public:
    void Awake() override { SetEnabled(false); }  // only its operations are used
    // Switches every child off (a piece does this for its randomizers at creation).
    void InitializeRandomizer();
    // Pushes the children that stay onto `objects` (switched on) and switches off the others.
    virtual void PerformRandomizer(std::vector<engine::GameObject*>& objects) = 0;
    // The child index chosen last (-1 before the first choice or when nothing was chosen).
    virtual int Chosen() const = 0;

protected:
    // Switches child `keep` on and pushes it, every other child off; `keep` < 0 keeps none.
    void KeepChild(int keep, std::vector<engine::GameObject*>& objects);
    // Logs a randomizer with nothing to choose from, once per object.
    void LogNothingToChoose(const char* what);

private:
    bool loggedEmpty_ = false;
};

// One child, uniformly at random; never `RemoveIndex` (when there are two or more), always
// `GetIndex` (when it is a child's index).
class RandomizerOne : public Randomizer {
public:
    void PerformRandomizer(std::vector<engine::GameObject*>& objects) override;
    int Chosen() const override { return ChooseIndex; }
    static void Reflect(engine::FieldList<RandomizerOne>& f) {
        f("ChooseIndex", &RandomizerOne::ChooseIndex)("RemoveIndex", &RandomizerOne::RemoveIndex)(
            "GetIndex", &RandomizerOne::GetIndex);
    }
    int ChooseIndex = 0;
    int RemoveIndex = -1;
    int GetIndex = -1;
};

// One of the listed targets (objects anywhere under the piece), the others switched off.
class RandomizerTarget : public Randomizer {
public:
    void PerformRandomizer(std::vector<engine::GameObject*>& objects) override;
    int Chosen() const override { return chosen_; }
    static void Reflect(engine::FieldList<RandomizerTarget>& f) {
        f("Targets", &RandomizerTarget::Targets);
    }
    std::vector<engine::Ref<engine::GameObject>> Targets;

private:
    int chosen_ = -1;
};

// The same variant for a whole stretch of track: the child is `roadIndexes`[(floor(z / distance)
// + 2 startIndex) mod the list's length], z the node's world z. `startIndex` is drawn anew at
// every restart and city change.
class RandomizerHold : public Randomizer {
public:
    void PerformRandomizer(std::vector<engine::GameObject*>& objects) override;
    int Chosen() const override { return chosen_; }
    static void Initialize();
    // Takes the game data's road list (child indexes, in the order the stretches show them). An
    // empty list keeps the built-in 0, 1, 2 (logged); an entry outside a node's children
    // shows that node's first child (logged once per node).
    static void UseRoadList(const std::vector<int>& list);
    // The variant list (child indexes): the game data's road list once the track has taken it.
    static inline std::vector<int> roadIndexes{0, 1, 2};
    static inline int startIndex = 0;
    static inline float distance = 3000;
    static void Reflect(engine::FieldList<RandomizerHold>&) {}

private:
    int chosen_ = -1;
    bool loggedOutside_ = false;
};

// The gate at the end of the main city: one of five doors, the forest and the wall doors always,
// the West, Venice and Relic doors once the player's level opens their city, else the closed
// gate with that city's sign. Which doors a draw covers grows with the level (three below the
// West level, four from it, five from the Venice level); the same door never shows three times
// in a row. It keeps none of its children on the walk (they are scenery, not walked further).
class RandomizerOneWarpGate : public Randomizer {
public:
    void PerformRandomizer(std::vector<engine::GameObject*>& objects) override;
    int Chosen() const override { return chosen_; }

    // How many doors a draw covers at these levels (3, 4 or 5).
    static int DoorCount(int level, int westLevel, int veniceLevel);
    // The door for a fresh draw `drawn` out of `n`: moved on by one when it would be the third
    // in a row; remembers it in lastNum / lastlastNum.
    static int NextDoor(int drawn, int n);
    // Switches every child off, then on what door `b` shows at these levels.
    void Show(int b, int level, int westLevel, int veniceLevel, int relicLevel);
    // The name of the object that says which door shows (for the run report); "" before any.
    static const char* ShownName() { return shown_; }

    static void Reflect(engine::FieldList<RandomizerOneWarpGate>& f) {
        f("Door_open_venice", &RandomizerOneWarpGate::Door_open_venice)(
            "Door_open_west", &RandomizerOneWarpGate::Door_open_west)(
            "Door_open_relic", &RandomizerOneWarpGate::Door_open_relic)(
            "Door_open_Wall", &RandomizerOneWarpGate::Door_open_Wall)(
            "Door_open_Forest", &RandomizerOneWarpGate::Door_open_Forest)(
            "ThreeToOne", &RandomizerOneWarpGate::ThreeToOne)(
            "ThreeToOne_west", &RandomizerOneWarpGate::ThreeToOne_west)(
            "ThreeToOne_venice", &RandomizerOneWarpGate::ThreeToOne_venice)(
            "ThreeToOne_relic", &RandomizerOneWarpGate::ThreeToOne_relic);
    }
    engine::Ref<engine::GameObject> Door_open_venice, Door_open_west, Door_open_relic,
        Door_open_Wall, Door_open_Forest, ThreeToOne, ThreeToOne_west, ThreeToOne_venice,
        ThreeToOne_relic;
    // The last two doors shown by any gate (-1 before); a new run keeps them.
    static inline int lastNum = -1;
    static inline int lastlastNum = -1;

private:
    void Switch(engine::Ref<engine::GameObject>& o, bool on);
    int chosen_ = -1;
    bool loggedMissing_ = false;
    static inline const char* shown_ = "";
};

// A random lane for the object: local x becomes -20, 0 or 20 among the allowed ones.
struct RandomOffsets {
    bool left = true;
    bool mid = true;
    bool right = true;
    static void Reflect(engine::FieldList<RandomOffsets>& f) {
        f("left", &RandomOffsets::left)("mid", &RandomOffsets::mid)("right", &RandomOffsets::right);
    }
};

class SelectorOffset : public engine::Component {
public:
    void Awake() override { SetEnabled(false); }
    void ChooseRandomOffset();
    static void Reflect(engine::FieldList<SelectorOffset>& f) {
        f("randomOffsets", &SelectorOffset::randomOffsets);
    }
    RandomOffsets randomOffsets;
};

// Shows the object's renderer while its track object is activated.
class RendererActivator : public BaseO {
public:
    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    static void Reflect(engine::FieldList<RendererActivator>&) {}
    engine::Ref<engine::Renderer> render;
};

// Shows every renderer of the object and its children while its track object is activated.
class RenderersActivator : public BaseO {
public:
    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    static void Reflect(engine::FieldList<RenderersActivator>&) {}
    std::vector<engine::Ref<engine::Renderer>> renderers;
};

// Walks the tree under `root` (a piece's object) and lets its randomizers choose (see the top of
// this file); with `sortSpawnUpgrades` the spawn points are left to choose when they are
// activated, otherwise they are walked like any node. The choices of a piece's root are
// reported. Allocates nothing once its stack has grown.
void PerformRecursiveRandomizer(engine::GameObject& root, bool sortSpawnUpgrades);

// The randomizer choices of a piece just laid, for the run report: "node=index" entries in tree
// order. Built only while someone listens.
struct RandomizerReport {
    static inline std::function<void(const TrackPiece&, const std::string& branches)> onPieceLaid;
};
