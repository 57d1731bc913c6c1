/*
 * Chooses which alternatives of a track piece show when it is laid. PerformRecursiveRandomizer
 * drives everything with an explicit stack: plain nodes push all their children, while a
 * randomizer pushes only what it keeps, so rejected branches are never walked and draw nothing.
 * The road variant and the warp gate also depend on static state shared by every node of their
 * kind, which makes their results depend on earlier calls. The activators at the end are separate
 * from the walk and follow their track object's activation.
 */
#include "run/track/Randomizer.h"

#include <cmath>

#include "core/GlobalInit.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "run/track/SpawnUpgradePoint.h"
#include "run/track/TrackPieceController.h"
#include "run/track/TrackPiece.h"
#include "run/track/TrackRandom.h"

void Randomizer::InitializeRandomizer() {
    engine::Transform& t = transform();
    for (size_t i = 0; i < t.childCount(); ++i)
        t.GetChild(i)->gameObject().SetActive(false);
}

void Randomizer::KeepChild(int keep, std::vector<engine::GameObject*>& objects) {
    engine::Transform& t = transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->gameObject();
        const bool stays = static_cast<int>(i) == keep;
        child.SetActive(stays);
        if (stays) objects.push_back(&child);
    }
}

void Randomizer::LogNothingToChoose(const char* what) {
    if (loggedEmpty_) return;
    loggedEmpty_ = true;
    GlobalInit::LogError(std::string(what) + " " + gameObject().name() +
                         " has nothing to choose from; it keeps nothing");
}

void RandomizerOne::PerformRandomizer(std::vector<engine::GameObject*>& objects) {
    const int n = static_cast<int>(transform().childCount());
    if (n == 0) {
        // A draw over no children would take a modulo by zero.
        LogNothingToChoose("RandomizerOne");
        ChooseIndex = -1;
        return;
    }
    int k = TrackRandom::Range(0, n);
    // Redraws until another child comes up. The n > 1 test matters: with a single child and
    // RemoveIndex 0 the loop would never end.
    if (RemoveIndex >= 0 && n > 1)
        while (k == RemoveIndex)
            k = TrackRandom::Range(0, n);
    // Applied last, so a valid GetIndex wins even over RemoveIndex. The draw above has still been
    // made, so forcing a child does not skip a step of the random sequence.
    if (GetIndex >= 0 && GetIndex < n) k = GetIndex;
    ChooseIndex = k;
    KeepChild(k, objects);
}

void RandomizerTarget::PerformRandomizer(std::vector<engine::GameObject*>& objects) {
    const int n = static_cast<int>(Targets.size());
    if (n == 0) {
        LogNothingToChoose("RandomizerTarget");
        chosen_ = -1;
        return;
    }
    chosen_ = TrackRandom::Range(0, n);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* target = Targets[static_cast<size_t>(i)].Get();
        // An empty entry still takes part in the draw; when it is drawn, every other target goes
        // off and nothing is pushed.
        if (target == nullptr) continue;
        target->SetActive(i == chosen_);
        if (i == chosen_) objects.push_back(target);
    }
}

void RandomizerHold::UseRoadList(const std::vector<int>& list) {
    if (list.empty()) {
        GlobalInit::LogError(
            "RandomizerHold: the game data's road list is empty; the roads show the built-in "
            "looks 0, 1, 2");
        roadIndexes = {0, 1, 2};
        return;
    }
    roadIndexes = list;
}

void RandomizerHold::Initialize() {
    startIndex =
        roadIndexes.empty() ? 0 : TrackRandom::Range(0, static_cast<int>(roadIndexes.size()));
}

void RandomizerHold::PerformRandomizer(std::vector<engine::GameObject*>& objects) {
    const int n = static_cast<int>(roadIndexes.size());
    const int children = static_cast<int>(transform().childCount());
    // Written as !(distance > 0) so that zero, negative and NaN distances all stop here, before
    // the division.
    if (n == 0 || children == 0 || !(distance > 0)) {
        LogNothingToChoose("RandomizerHold");
        chosen_ = -1;
        KeepChild(-1, objects);
        return;
    }
    // A negative z (before the track's start) counts its stretches backwards, still in range.
    const long long stretch =
        static_cast<long long>(std::floor(transform().position().z / distance));
    // With distance 3000, three looks and startIndex 1, z 7500 lies in stretch 2 and gives (2 + 2)
    // % 3 = slot 1. With startIndex 0, z -100 lies in stretch -1; the remainder is -1, which the
    // next line turns into slot 2.
    long long slot = (stretch + 2LL * startIndex) % n;
    if (slot < 0) slot += n;
    int b = roadIndexes[static_cast<size_t>(slot)];
    // The road list is shared by all nodes but each has its own number of children, so an entry
    // can fit one node and not another.
    if (b < 0 || b >= children) {
        if (!loggedOutside_)
            GlobalInit::LogError("RandomizerHold " + gameObject().name() + ": road look " +
                                 std::to_string(b) + " is not one of its " +
                                 std::to_string(children) + " children; it shows the first");
        loggedOutside_ = true;
        b = 0;
    }
    chosen_ = b;
    KeepChild(b, objects);
}

int RandomizerOneWarpGate::DoorCount(int level, int westLevel, int veniceLevel) {
    // The higher threshold has to be tested first. With West at 5 and Venice at 10, level 12 gives
    // 5 doors, level 7 gives 4 and level 3 gives 3. The last door in each range can still be
    // locked: at level 3 door 2 is drawable and shows the closed West gate.
    if (level >= veniceLevel) return 5;
    if (level >= westLevel) return 4;
    return 3;
}

int RandomizerOneWarpGate::NextDoor(int drawn, int n) {
    int b = drawn;
    // After doors 2 and 2, a third draw of 2 out of 3 becomes (2 + 1) % 3 = 0. The door actually
    // returned is remembered, not the raw draw, and lastlastNum must be taken over before lastNum
    // is overwritten.
    if (n > 0 && b == lastNum && b == lastlastNum) b = (b + 1) % n;
    lastlastNum = lastNum;
    lastNum = b;
    return b;
}

void RandomizerOneWarpGate::Switch(engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) {
        g->SetActive(on);
        return;
    }
    // A missing object is reported only when it should be shown; switching it off needs nothing.
    if (on && !loggedMissing_) {
        loggedMissing_ = true;
        GlobalInit::LogError("RandomizerOneWarpGate " + gameObject().name() +
                             " lacks one of its doors; that door shows nothing");
    }
}

void RandomizerOneWarpGate::Show(int b, int level, int westLevel, int veniceLevel,
                                 int relicLevel) {
    engine::Transform& t = transform();
    // Clears what the previous laying showed. An open door is switched off nowhere else, so the
    // doors must be direct children of this node.
    for (size_t i = 0; i < t.childCount(); ++i)
        t.GetChild(i)->gameObject().SetActive(false);
    // A closed gate shows one city's sign, the other two signs off.
    const auto closed = [this](engine::Ref<engine::GameObject>& sign, const char* name) {
        Switch(ThreeToOne, true);
        // Signs are told apart by the address of the member, so the caller must pass the member
        // itself and not a copy of the reference.
        Switch(ThreeToOne_west, &sign == &ThreeToOne_west);
        Switch(ThreeToOne_venice, &sign == &ThreeToOne_venice);
        Switch(ThreeToOne_relic, &sign == &ThreeToOne_relic);
        shown_ = name;
    };
    const auto open = [this](engine::Ref<engine::GameObject>& door, const char* name) {
        Switch(door, true);
        shown_ = name;
    };
    switch (b) {
        case 0:
            open(Door_open_Forest, "Door_open_Forest");
            break;
        case 1:
            open(Door_open_Wall, "Door_open_Wall");
            break;
        case 2:
            if (level >= westLevel) open(Door_open_west, "Door_open_west");
            else closed(ThreeToOne_west, "ThreeToOne_west");
            break;
        case 3:
            if (level >= veniceLevel) open(Door_open_venice, "Door_open_venice");
            else closed(ThreeToOne_venice, "ThreeToOne_venice");
            break;
        case 4:
            if (level >= relicLevel) open(Door_open_relic, "Door_open_relic");
            else closed(ThreeToOne_relic, "ThreeToOne_relic");
            break;
        default:
            break;
    }
    chosen_ = b;
}

void RandomizerOneWarpGate::PerformRandomizer(std::vector<engine::GameObject*>&) {
    const CityGate gate = CityGate::Current();
    const int n = DoorCount(gate.level, gate.westLevel, gate.veniceLevel);
    const int b = NextDoor(TrackRandom::Range(0, n), n);
    Show(b, gate.level, gate.westLevel, gate.veniceLevel, gate.relicLevel);
}

void SelectorOffset::ChooseRandomOffset() {
    float candidates[3];
    int n = 0;
    if (randomOffsets.left) candidates[n++] = -20;
    if (randomOffsets.mid) candidates[n++] = 0;
    if (randomOffsets.right) candidates[n++] = 20;
    // With no lane allowed the object keeps its x. Otherwise allowed lanes are packed to the
    // front, so left and right alone give -20 and 20 an equal chance.
    if (n == 0) return;
    engine::Vector3 p = transform().localPosition();
    p.x = candidates[TrackRandom::Range(0, n)];
    transform().SetLocalPosition(p);
}

// ---------------------------------------------------------------- activators

void RendererActivator::Awake() {
    render = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>());
    BaseO::Awake();
    // Starts hidden, so the renderer stays off until the first activation.
    OnDeactivate();
}

void RendererActivator::OnActivate() {
    if (engine::Renderer* r = render.Get()) r->SetEnabled(true);
}

void RendererActivator::OnDeactivate() {
    if (engine::Renderer* r = render.Get()) r->SetEnabled(false);
}

void RenderersActivator::Awake() {
    std::vector<engine::Renderer*> found;
    gameObject().GetComponentsInChildren<engine::Renderer>(found, true);
    renderers.clear();
    // The set is gathered once; renderers added below the object later are not switched.
    for (engine::Renderer* r : found)
        renderers.emplace_back(r);
    BaseO::Awake();
    OnDeactivate();
}

void RenderersActivator::OnActivate() {
    for (auto& ref : renderers)
        if (engine::Renderer* r = ref.Get()) r->SetEnabled(true);
}

void RenderersActivator::OnDeactivate() {
    for (auto& ref : renderers)
        if (engine::Renderer* r = ref.Get()) r->SetEnabled(false);
}

// ---------------------------------------------------------------- the walk

namespace {
std::vector<engine::GameObject*>& WalkStack() {
    // One stack serves every walk to avoid allocating per piece. A walk clears it at the start, so
    // no randomizer may begin another walk while one is running.
    static std::vector<engine::GameObject*> stack = [] {
        std::vector<engine::GameObject*> s;
        s.reserve(350);
        return s;
    }();
    return stack;
}
}  // namespace

void PerformRecursiveRandomizer(engine::GameObject& root, bool sortSpawnUpgrades) {
    std::vector<engine::GameObject*>& stack = WalkStack();
    stack.clear();
    TrackPiece* piece = root.GetComponent<TrackPiece>();
    const bool reporting = piece != nullptr && static_cast<bool>(RandomizerReport::onPieceLaid);
    std::string branches;
    stack.push_back(&root);
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        // A spawn point chooses its pickup itself when it is activated.
        if (sortSpawnUpgrades && o->GetComponent<SpawnUpgradePoint>() != nullptr) continue;
        if (SelectorOffset* s = o->GetComponent<SelectorOffset>()) s->ChooseRandomOffset();
        if (Randomizer* r = o->GetComponent<Randomizer>()) {
            r->PerformRandomizer(stack);
            if (reporting) {
                if (!branches.empty()) branches += ' ';
                branches += o->name() + '=' + std::to_string(r->Chosen());
            }
            // The randomizer has already pushed what continues; falling through would also push
            // the children it switched off.
            continue;
        }
        engine::Transform& t = o->transform();
        // Pushed last to first because the stack pops from the back: children A, B, C are pushed
        // C, B, A and visited A, B, C. This order fixes both the sequence of random draws and the
        // report's entries.
        for (size_t i = t.childCount(); i-- > 0;)
            stack.push_back(&t.GetChild(i)->gameObject());
    }
    if (reporting) RandomizerReport::onPieceLaid(*piece, branches);
}
