/*
 * Checks city files and the templates they name, and returns the problems as lines of text instead
 * of stopping at the first. CheckTrackContent runs one Checker over all cities; CheckCity goes
 * through the sub-scenes, ReadPiece reads and caches the pieces, CheckParts tests their floors and
 * free lanes, and CheckWindows tests that enough normal pieces are on offer along the way. Portal
 * targets are gathered meanwhile and compared with the city orders at the end, when all cities
 * have been read. Geometry is worked out from the template JSON alone, without building any
 * object.
 */
#include "run/track/TrackContent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "run/track/City.h"
#include "run/track/Track.h"
#include "run/track/TrackTypes.h"

namespace track {

namespace {

// What later checks need of one piece. The defaults stand when the template leaves a field out,
// and the largest float as `zMaximum` means the window has no upper end.
struct PieceInfo {
    std::string path;
    TrackPieceType type = TrackPieceType::Normal;
    TrackRemoteConfigType letter = TrackRemoteConfigType::Z;
    float zSize = 40;
    int probability = 1;
    float zMinimum = 0;
    float zMaximum = std::numeric_limits<float>::max();
    int portal = -1;  // the city order a transition piece leads into
};

// A stretch along z; BlocksAllLanes counts `from` as inside and `to` as outside.
struct Interval {
    float from, to;
};

// Looks at this node only, not its children, and returns the first match. The pointer leads into
// `node`, so the tree must outlive it.
const engine::Json* FindComponent(const engine::Json& node, std::string_view type) {
    if (!node.contains("components") || !node["components"].is_array()) return nullptr;
    for (const auto& c : node["components"])
        if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
}

// An empty object stands in for missing fields, so callers can read each value with a default and
// need no null check.
engine::Json Fields(const engine::Json* component) {
    if (component == nullptr || !component->contains("fields")) return engine::Json::object();
    return (*component)["fields"];
}

template <class E>
bool ReadEnum(const engine::Json& f, const char* key, E& out) {
    // An absent key is no error: `out` keeps the caller's default. An unknown name or a value of
    // another type returns false with `out` untouched; an integer is taken as it is.
    if (!f.contains(key)) return true;
    if (f[key].is_string()) {
        auto v = engine::EnumParse<E>(f[key].get<std::string>());
        if (!v) return false;
        out = *v;
        return true;
    }
    if (f[key].is_number_integer()) {
        out = static_cast<E>(f[key].get<int>());
        return true;
    }
    return false;
}

// True when some z has all three lanes covered by an obstacle.
bool BlocksAllLanes(const std::vector<Interval> (&lanes)[3]) {
    std::vector<float> probes;
    for (const auto& lane : lanes)
        for (const Interval& i : lane)
            probes.push_back(i.from);
    // Testing the starts is enough: if all three lanes are blocked somewhere, they are already
    // blocked where the last of the three obstacles begins. With [0, 4), [2, 6) and [3, 5) that is
    // z 3.
    for (float z : probes) {
        int blocked = 0;
        for (const auto& lane : lanes)
            blocked += std::any_of(lane.begin(), lane.end(),
                                   [z](const Interval& i) { return i.from <= z && z < i.to; });
        if (blocked == 3) return true;
    }
    return false;
}

engine::Vector3 ReadVector(const engine::Json& node, const char* key, engine::Vector3 fallback) {
    // Anything but an array of exactly three numbers gives the whole fallback, never a mix of read
    // and default parts.
    if (!node.contains(key) || !node[key].is_array() || node[key].size() != 3) return fallback;
    const auto& a = node[key];
    if (!a[0].is_number() || !a[1].is_number() || !a[2].is_number()) return fallback;
    return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
}

// Whether a template tree announces stairs or a covered section (a "Tunnel" zone anywhere).
bool HasTunnelZone(const engine::Json& node) {
    if (FindComponent(node, "Tunnel") != nullptr) return true;
    if (node.contains("children") && node["children"].is_array())
        for (const auto& child : node["children"])
            if (child.is_object() && HasTunnelZone(child)) return true;
    return false;
}

// The stretches along z that a template's solid floors (default-layer boxes whose top is at
// ground height) cover, the template placed at `at`. In a template with stairs or a covered
// section (`sunken`), floors down to kStairDepth below the ground and stairs tilted about x
// count too.
constexpr float kStairDepth = 16;
void CollectFloors(const engine::Json& node, engine::Vector3 at, std::vector<Interval>& out,
                   bool sunken) {
    engine::Vector3 pos = at, scale{1, 1, 1};
    float tilt = 0;  // degrees about x
    if (node.contains("transform") && node["transform"].is_object()) {
        pos = pos + ReadVector(node["transform"], "position", {});
        scale = ReadVector(node["transform"], "scale", scale);
        tilt = ReadVector(node["transform"], "rotation", {}).x;
    }
    if (const engine::Json* box = FindComponent(node, "engine.BoxCollider");
        box != nullptr && node.value("layer", 0) == 0) {
        const engine::Json f = Fields(box);
        const engine::Vector3 c = ReadVector(f, "center", {});
        const engine::Vector3 size = ReadVector(f, "size", {1, 1, 1});
        // Height of the box's top: a box 2 high centred at y -1 with scale 1 ends at -1 + 1 = 0,
        // which is ground height.
        const float top = pos.y + (c.y + size.y / 2) * scale.y;
        // A tilted floor covers less of z: 20 long at 20 degrees gives a half of about 10 * 0.94 =
        // 9.4.
        const float half = size.z * scale.z / 2 * std::cos(tilt * engine::kDeg2Rad);
        const bool level = std::abs(tilt) < 0.01f;
        // A level floor may be 0.5 off the ground. Only a sunken template also admits level tops
        // from -16 to just under 0, and slopes under 30 degrees whose top lies within 16 of the
        // ground.
        const bool ground =
            (std::abs(top) <= 0.5f && level) ||
            (sunken && (level ? top < 0 && top >= -kStairDepth
                              : std::abs(tilt) < 30 && std::abs(top) <= kStairDepth));
        if (!f.value("isTrigger", false) && ground && half > 0)
            out.push_back({pos.z + c.z * scale.z - half, pos.z + c.z * scale.z + half});
    }
    if (node.contains("children") && node["children"].is_array())
        for (const auto& child : node["children"])
            if (child.is_object()) CollectFloors(child, pos, out, sunken);
}

// The first z in [0, length) that no floor covers; none when the floors carry the whole piece.
std::optional<float> FloorGap(std::vector<Interval> floors, float length) {
    // Sorted by start, the floors can be joined in one pass: `covered` is the end of the unbroken
    // floor from 0. For length 40, [0, 20) and [20, 40) leave no gap, but [0, 20) and [25, 40)
    // stop at 20.
    std::sort(floors.begin(), floors.end(),
              [](const Interval& a, const Interval& b) { return a.from < b.from; });
    float covered = 0;
    for (const Interval& i : floors) {
        // Allows 0.01 for rounding where two floors meet. The remaining floors start no earlier,
        // so the first gap ends the search.
        if (i.from > covered + 0.01f) break;
        covered = std::max(covered, i.to);
        if (covered >= length) return std::nullopt;
    }
    return covered >= length ? std::nullopt : std::optional<float>(covered);
}

// Carries the state of one run: the pieces already read, the obstacles already checked and the
// piece behind each portal. One instance serves all cities, so shared pieces are not checked
// again. It keeps references to the rules and the problem list, so both must outlive it.
class Checker {
public:
    Checker(const ContentRules& rules, std::vector<std::string>& out) : rules_(rules), out_(out) {}

    void Problem(const std::string& where, const std::string& what) {
        out_.push_back(where + ": " + what);
    }

    // False only when there is no template or no TrackPiece in it; other problems are reported and
    // the piece still counts. Successful reads are cached, so a piece listed by several sub-scenes
    // reports its problems once.
    bool ReadPiece(const std::string& path, PieceInfo& info) {
        auto it = pieces_.find(path);
        if (it != pieces_.end()) {
            info = it->second;
            return true;
        }
        const engine::Json* tree = engine::Resources::LoadTemplate(path);
        if (tree == nullptr) {
            Problem(path, "piece template is missing");
            return false;
        }
        const engine::Json* comp = FindComponent(*tree, "TrackPiece");
        if (comp == nullptr) {
            Problem(path, "template has no TrackPiece");
            return false;
        }
        const engine::Json f = Fields(comp);
        info.path = path;
        if (!ReadEnum(f, "trackPieceType", info.type)) Problem(path, "unknown trackPieceType");
        if (!ReadEnum(f, "curRemoteConfigType", info.letter))
            Problem(path, "unknown curRemoteConfigType");
        info.zSize = f.value("zSize", 40.0f);
        info.probability = f.value("probability", 1);
        info.zMinimum = f.value("zMinimum", 0.0f);
        if (f.value("zMaximumActive", false)) info.zMaximum = f.value("zMaximum", 0.0f);
        if (!(info.zSize > 0)) Problem(path, "zSize is not positive");
        if (info.probability < 0) Problem(path, "probability is negative");
        if (info.type == TrackPieceType::Normal && !(info.zMinimum < info.zMaximum))
            Problem(path, "difficulty window is empty (zMinimum >= zMaximum)");
        if (const engine::Json* portal = FindComponent(*tree, "TransCityType")) {
            CityTransitionType t = CityTransitionType::MainCity_Enter;
            // The enum value is also the order of the city the piece leads into. A `curType` that
            // cannot be read leaves -1, which the test below reports for a transition piece.
            if (ReadEnum(Fields(portal), "curType", t)) info.portal = engine::EnumInt(t);
        }
        if (info.type == TrackPieceType::CityTransition && info.portal < 0)
            Problem(path, "city transition piece has no TransCityType");
        CheckParts(path, f, info.zSize);
        pieces_[path] = info;
        return true;
    }

    // What the runner's contacts need of an obstacle: the obstacle layer, a tag that grades the
    // hit, and a box of some size to collide with.
    void CheckObstacle(const std::string& prefab, const engine::Json& tree,
                       const engine::Json& of) {
        const std::string tag = tree.value("tag", "");
        // A small mover (the crawling crocodile) grades its hit as a moving train does.
        if (tag != "HitTrain" && tag != "HitBarrier" && tag != "HitMovingTrain" &&
            tag != "HitMovingSmallCar")
            Problem(prefab, "obstacle tag '" + tag +
                                "' is none of HitTrain, HitMovingTrain, HitMovingSmallCar and "
                                "HitBarrier");
        if (tree.value("layer", 0) == 0) Problem(prefab, "obstacle is on the default layer");
        // Fields left out count as 16 wide, 4 long and 0 to 8 high, so an obstacle that sets none
        // of them passes.
        const float height = of.value("height", 8.0f), bottom = of.value("bottom", 0.0f);
        if (!(of.value("width", 16.0f) > 0) || !(of.value("zLength", 4.0f) > 0) ||
            !(height > bottom) || bottom < 0)
            Problem(prefab, "obstacle box has no size");
    }

    // The obstacles of a tree placed at `at` (the tree's own node included), by lane.
    void CollectObstacles(const std::string& where, const engine::Json& node, engine::Vector3 at,
                          std::vector<Interval> (&lanes)[3]) {
        engine::Vector3 pos = at;
        if (node.contains("transform") && node["transform"].is_object())
            pos = pos + ReadVector(node["transform"], "position", {});
        if (const engine::Json* obstacle = FindComponent(node, "TrackObstacle")) {
            const engine::Json of = Fields(obstacle);
            const std::string name = where + "/" + node.value("name", "");
            // The insert succeeds only the first time, so an obstacle met again under the same
            // name is not reported twice.
            if (obstaclesChecked_.insert(name).second) CheckObstacle(name, node, of);
            const float len = of.value("zLength", 4.0f);
            // Lanes lie 20 apart and x is rounded to the nearest: -20, 0 and 20 give 0, 1 and 2; x
            // 8 still gives lane 1, and x 40 gives 3, off the lanes.
            const int lane = static_cast<int>(std::lround(pos.x / 20.0f)) + 1;
            if (lane < 0 || lane > 2)
                Problem(where, "obstacle '" + node.value("name", "") + "' stands off the lanes");
            else
                lanes[lane].push_back({pos.z - len / 2, pos.z + len / 2});
        }
        if (node.contains("children") && node["children"].is_array())
            for (const auto& child : node["children"])
                if (child.is_object()) CollectObstacles(where, child, pos, lanes);
    }

    // A randomizer row: each of its layouts (the root's children) with the piece's fixed
    // obstacles must leave a lane free.
    void CheckLayouts(const std::string& path, const std::string& prefab, const engine::Json& tree,
                      engine::Vector3 at, const std::vector<Interval> (&fixed)[3]) {
        if (!tree.contains("children") || !tree["children"].is_array()) return;
        engine::Vector3 pos = at;
        // The walk below starts at the layouts, so the root's own offset has to be added here.
        if (tree.contains("transform") && tree["transform"].is_object())
            pos = pos + ReadVector(tree["transform"], "position", {});
        for (const auto& layout : tree["children"]) {
            if (!layout.is_object()) continue;
            // Each layout starts from a fresh copy of the fixed obstacles, so layouts are never
            // counted together.
            std::vector<Interval> lanes[3] = {fixed[0], fixed[1], fixed[2]};
            CollectObstacles(prefab, layout, pos, lanes);
            if (BlocksAllLanes(lanes))
                Problem(path, "layout '" + layout.value("name", "") + "' of '" + prefab +
                                  "' blocks all three lanes at one z");
        }
    }

    void CheckParts(const std::string& path, const engine::Json& f, float zSize) {
        std::vector<Interval> lanes[3];
        std::vector<Interval> floors;
        // Shared by both ways out of CheckParts. It reads `floors` by reference, so it must run
        // after the parts are collected; for a piece without parts it reports a gap from z 0.
        const auto floorCheck = [&] {
            // The runner stands on the pieces laid under it: each carries its floor end to end.
            if (!(zSize > 0)) return;
            if (const auto gap = FloorGap(floors, zSize))
                Problem(path, "no floor carries the runner from z " +
                                  std::to_string(static_cast<int>(*gap)));
        };
        if (!f.contains("parts") || !f["parts"].is_array()) {
            floorCheck();
            return;
        }
        struct Row {
            std::string prefab;
            const engine::Json* tree;
            engine::Vector3 at;
        };
        // Randomizer rows wait here until all parts are read, since a layout has to be tested
        // against every fixed obstacle of the piece, also those listed after it.
        std::vector<Row> rows;
        for (const auto& p : f["parts"]) {
            const std::string prefab = p.value("prefab", "");
            const engine::Json* tree = engine::Resources::LoadTemplate(prefab);
            if (tree == nullptr) {
                Problem(path, "part template '" + prefab + "' is missing");
                continue;
            }
            CollectFloors(*tree, ReadVector(p, "position", {}), floors, HasTunnelZone(*tree));
            if (FindComponent(*tree, "RandomizerOne") != nullptr)
                rows.push_back({prefab, tree, ReadVector(p, "position", {})});
            const engine::Json* obstacle = FindComponent(*tree, "TrackObstacle");
            if (obstacle == nullptr) continue;
            const engine::Json of = Fields(obstacle);
            const float len = of.value("zLength", 4.0f);
            if (obstaclesChecked_.insert(prefab).second) CheckObstacle(prefab, *tree, of);
            float x = 0, z = 0;
            if (p.contains("position") && p["position"].is_array() && p["position"].size() == 3) {
                x = p["position"][0].get<float>();
                z = p["position"][2].get<float>();
            }
            const int lane = static_cast<int>(std::lround(x / 20.0f)) + 1;
            if (lane < 0 || lane > 2) {
                Problem(path, "obstacle '" + prefab + "' stands off the lanes");
                continue;
            }
            lanes[lane].push_back({z - len / 2, z + len / 2});
        }
        if (BlocksAllLanes(lanes)) Problem(path, "obstacles block all three lanes at one z");
        for (const Row& r : rows) CheckLayouts(path, r.prefab, *r.tree, r.at, lanes);
        floorCheck();
    }

    // Adds to `orders` and `portals`, which the caller shares among all cities. A city that cannot
    // be read adds nothing to them and gets just the one problem.
    void CheckCity(const std::string& name, std::set<int>& orders, std::vector<int>& portals) {
        const std::string file = "City/" + name;
        const auto j =
            engine::Resources::Exists(file) ? engine::Resources::LoadJson(file) : std::nullopt;
        City city;
        if (!j || !ReadCity(*j, city, file)) {
            Problem(file, "city file is missing or does not read");
            return;
        }
        if (city.cityName != name) Problem(file, "cityName is '" + city.cityName + "'");
        if (!orders.insert(city.order).second)
            Problem(file, "order " + std::to_string(city.order) + " is used twice");
        if (city.subScenes.empty()) Problem(file, "no sub-scenes");
        if (city.look.materials.empty()) Problem(file, "the look names no materials");
        bool hasCityChange = false, hasTutorial = false;
        for (const SubScene& sub : city.subScenes) {
            const std::string where = file + " sub-scene " + std::to_string(sub.order);
            if (sub.mainMusic.empty()) Problem(where, "no music");
            if (sub.pieces.empty()) {
                Problem(where, "no pieces");
                continue;
            }
            std::vector<PieceInfo> normals;
            // Indexing a missing type creates it with 0, so the tests below need no lookup first.
            std::map<TrackPieceType, int> counts;
            for (const std::string& path : sub.pieces) {
                PieceInfo info;
                if (!ReadPiece(path, info)) continue;
                ++counts[info.type];
                if (info.type == TrackPieceType::Normal) normals.push_back(info);
                if (info.type == TrackPieceType::CityTransition) {
                    if (sub.allowCityEnd) hasCityChange = true;
                    portals.push_back(info.portal);
                    // Pushed together with `portals`, so the same index names the piece behind
                    // each target.
                    portalFrom_.push_back(path);
                }
                if (info.type == TrackPieceType::Tutorial) hasTutorial = true;
            }
            if (!sub.defaultPiece.empty() && std::find(sub.pieces.begin(), sub.pieces.end(),
                                                       sub.defaultPiece) == sub.pieces.end())
                Problem(where, "default piece '" + sub.defaultPiece + "' is not one of its pieces");
            if (city.subScenes.size() > 1 && counts[TrackPieceType::SubsceneTransition] == 0)
                Problem(where, "no sub-scene transition piece");
            if (counts[TrackPieceType::Jetpack] == 0) Problem(where, "no jet-pack piece");
            if (counts[TrackPieceType::Jetpacklanding] == 0)
                Problem(where, "no jet-pack landing piece");
            CheckWindows(where, normals);
        }
        // The boss city is left by the space ride's end gate, not by a city-change piece.
        if (!hasCityChange && city.order != engine::EnumInt(CityTransitionType::Boss_Enter))
            Problem(file, "no city-change piece in a sub-scene that may end the city");
        if (city.order == 0 && !hasTutorial) Problem(file, "the main city has no tutorial piece");
    }

    // Every stretch of distance needs enough distinct admissible normal pieces.
    void CheckWindows(const std::string& where, const std::vector<PieceInfo>& normals) {
        std::vector<const PieceInfo*> admitted;
        float smallest = std::numeric_limits<float>::max();
        // The number of admissible pieces changes only where a window opens or closes, so 0 and
        // the window edges are the only distances to test. Windows [0, 500) and [300, open) are
        // probed at 0, 300 and 500 and offer 1, 2 and 1 pieces there.
        std::vector<float> probes{0};
        for (const PieceInfo& p : normals) {
            if (p.probability <= 0 || !(p.zSize > 0)) continue;
            // An empty `letters` admits every piece; otherwise the name of the piece's letter must
            // occur in it.
            if (!rules_.letters.empty() &&
                rules_.letters.find(engine::EnumName(p.letter)) == std::string::npos)
                continue;
            admitted.push_back(&p);
            smallest = std::min(smallest, p.zSize);
            probes.push_back(p.zMinimum);
            if (p.zMaximum < std::numeric_limits<float>::max()) probes.push_back(p.zMaximum);
        }
        if (admitted.empty()) {
            Problem(where, "no admissible normal piece");
            return;
        }
        // The shortest admitted piece gives the strictest count, as more pieces of that length fit
        // the window.
        const int need = PiecesNeededPerWindow(rules_, smallest);
        for (float z : probes) {
            const auto n = std::count_if(admitted.begin(), admitted.end(), [z](const PieceInfo* p) {
                return p->zMinimum <= z && z < p->zMaximum;
            });
            if (n < need)
                Problem(where, "only " + std::to_string(n) + " admissible normal pieces at z " +
                                   std::to_string(static_cast<int>(z)) +
                                   "; the laid window needs " + std::to_string(need));
        }
    }

    std::vector<std::string> portalFrom_;

private:
    const ContentRules& rules_;
    std::vector<std::string>& out_;
    std::map<std::string, PieceInfo> pieces_;
    std::set<std::string> obstaclesChecked_;
};

}  // namespace

// Whole pieces that fit the window, plus two for pieces reaching over its ends: distances of 700
// and 2000 with pieces of 40 give floor(67.5) + 2 = 69. A size that is not positive returns the
// largest int instead of dividing by it.
int PiecesNeededPerWindow(const ContentRules& rules, float smallestZSize) {
    if (!(smallestZSize > 0)) return std::numeric_limits<int>::max();
    return static_cast<int>(
               std::floor((rules.aheadDistance + rules.cleanUpDistance) / smallestZSize)) +
           2;
}

std::vector<std::string> CheckTrackContent(const std::vector<std::string>& cityNames,
                                           const ContentRules& rules) {
    std::vector<std::string> problems;
    Checker checker(rules, problems);
    std::set<int> orders;
    std::vector<int> portals;
    for (const std::string& name : cityNames)
        checker.CheckCity(name, orders, portals);
    // Runs after all cities, since a piece may lead into a city later in the list. A target of -1
    // was already reported by ReadPiece.
    for (size_t i = 0; i < portals.size(); ++i)
        if (portals[i] >= 0 && orders.count(portals[i]) == 0)
            checker.Problem(
                checker.portalFrom_[i],
                "leads into city order " + std::to_string(portals[i]) + ", which no city has");
    // An empty list of cities yields no problems at all.
    if (!cityNames.empty() && orders.count(0) == 0)
        checker.Problem("City", "no main city (order 0)");
    return problems;
}

}  // namespace track
