// The track content check: the real content is sound, and each way of breaking a small city is
// reported by file and name.
#include <functional>
#include <string>
#include <vector>

#include "definitions/DefinitionsFixture.h"
#include "run/track/TrackContent.h"

namespace {

const std::vector<std::string> kCities{"Station", "West", "Venice", "Relic"};

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

TEST(TrackContentReal, every_city_and_piece_is_sound) {
    const auto saved = engine::Resources::Root();
    engine::Resources::SetRoot(deftest::RepoResources());
    engine::Resources::ClearCache();
    const auto problems = track::CheckTrackContent(kCities);
    EXPECT_TRUE(problems.empty()) << Join(problems);
    engine::Resources::SetRoot(saved);
    engine::Resources::ClearCache();
}

TEST(TrackContentReal, a_window_needs_the_laid_pieces_and_one_more) {
    EXPECT_EQ(track::PiecesNeededPerWindow({}, 300), 11);
    EXPECT_EQ(track::PiecesNeededPerWindow({}, 40), 69);
}

class TrackContentBroken : public deftest::DefinitionsTest {
protected:
    // A small sound city: two sub-scenes, enough pieces, every special piece.
    void WriteCity(const std::string& pieceOverride = "", const std::string& obstacleX = "",
                   int normals = 12, const std::string& portal = "MainCity_Enter",
                   const std::string& music = "Tune") {
        UseOwnResources();
        WriteResource("Track/Obstacles/Train.json", train);
        WriteResource("Track/F/Floor.json", floor);
        const auto pieceJson = [&](const std::string& type, const std::string& extra,
                                   const std::string& parts) {
            return R"({"name":"P","components":[{"type":"TrackPiece","fields":{"trackPieceType":")" +
                   type + R"(","zSize":300)" + extra + R"(,"parts":[)" + floorPart +
                   (parts.empty() ? "" : ",") + parts + "]}}" +
                   (type == "CityTransition"
                        ? R"(,{"type":"TransCityType","fields":{"curType":")" + portal + R"("}})"
                        : "") +
                   "]}";
        };
        std::string list;
        for (int i = 0; i < normals; ++i) {
            const std::string path = "Track/P/N" + std::to_string(i);
            std::string parts = R"({"prefab":"Track/Obstacles/Train","position":[-20,0,50]},)"
                                R"({"prefab":"Track/Obstacles/Train","position":[0,0,50]})";
            if (!obstacleX.empty())
                parts +=
                    R"(,{"prefab":"Track/Obstacles/Train","position":[)" + obstacleX + R"(,0,70]})";
            WriteResource(path + ".json", i == 0 && !pieceOverride.empty()
                                              ? pieceOverride
                                              : pieceJson("Normal", "", parts));
            list += "\"" + path + "\",";
        }
        for (const char* t :
             {"Jetpack", "Jetpacklanding", "SubsceneTransition", "CityTransition", "Tutorial"})
            WriteResource(std::string("Track/P/") + t + ".json", pieceJson(t, "", ""));
        list += R"("Track/P/Jetpack","Track/P/Jetpacklanding","Track/P/SubsceneTransition",)"
                R"("Track/P/CityTransition","Track/P/Tutorial")";
        const std::string sub =
            R"("mainMusic":")" + music + R"(","allowCityEnd":true,"pieces":[)" + list + "]";
        WriteResource("City/Mini.json",
                      R"({"cityName":"Mini","order":0,"look":{"materials":{"Ground":[1,1,1,1]}},)"
                      R"("subScenes":[{"order":0,)" +
                          sub + R"(},{"order":1,)" + sub + "}]}");
    }
    std::vector<std::string> Check() { return track::CheckTrackContent({"Mini"}); }
    // The obstacle template the pieces use.
    std::string Train(const std::string& head, const std::string& fields) {
        return R"({"name":"Train",)" + head +
               R"("components":[{"type":"TrackObstacle","fields":{"kind":"Train","zLength":80)" +
               fields + "}}]}";
    }
    std::string train = Train(R"("layer":1,"tag":"HitTrain",)", "");
    // The ground part every piece carries: a solid floor the length of a piece.
    std::string floor = Floor(R"([0,-1,150])", R"([90,2,300])");
    std::string floorPart = R"({"prefab":"Track/F/Floor","position":[0,0,0]})";
    static std::string Floor(const std::string& center, const std::string& size,
                             const std::string& head = "") {
        return R"({"name":"Ground","children":[{"name":"Floor",)" + head +
               R"("components":[{"type":"engine.BoxCollider","fields":{"center":)" + center +
               R"(,"size":)" + size + "}}]}]}";
    }
};

TEST_F(TrackContentBroken, each_fault_is_reported_by_file_and_name) {
    WriteCity();
    EXPECT_TRUE(Check().empty()) << Join(Check());
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"a piece of no length",
         [&] {
             WriteCity(R"({"name":"P","components":[{"type":"TrackPiece","fields":{"zSize":0}}]})");
         },
         "Track/P/N0: zSize is not positive"},
        {"an empty difficulty window",
         [&] {
             WriteCity(R"({"name":"P","components":[{"type":"TrackPiece","fields":{"zSize":300,)"
                       R"("zMinimum":500,"zMaximumActive":true,"zMaximum":100}}]})");
         },
         "Track/P/N0: difficulty window is empty"},
        {"three lanes blocked at one z", [&] { WriteCity("", "20"); },
         "obstacles block all three lanes at one z"},
        {"too few pieces for the window", [&] { WriteCity("", "", 5); },
         "City/Mini sub-scene 0: only 5 admissible normal pieces"},
        {"a portal into no city", [&] { WriteCity("", "", 12, "WestCity_Enter"); },
         "Track/P/CityTransition: leads into city order 2, which no city has"},
        {"a sub-scene without music", [&] { WriteCity("", "", 12, "MainCity_Enter", ""); },
         "City/Mini sub-scene 0: no music"},
        {"a missing template",
         [&] {
             WriteCity(R"({"name":"P","components":[{"type":"TrackPiece","fields":{"zSize":300,)"
                       R"("parts":[{"prefab":"Track/Obstacles/Nope","position":[0,0,0]}]}}]})");
         },
         "part template 'Track/Obstacles/Nope' is missing"},
        {"an obstacle without a hit tag",
         [&] {
             train = Train(R"("layer":1,)", "");
             WriteCity();
         },
         "Track/Obstacles/Train: obstacle tag '' is neither HitTrain nor HitBarrier"},
        {"an obstacle on the default layer",
         [&] {
             train = Train(R"("tag":"HitTrain",)", "");
             WriteCity();
         },
         "Track/Obstacles/Train: obstacle is on the default layer"},
        {"an obstacle box of no size",
         [&] {
             train = Train(R"("layer":1,"tag":"HitTrain",)", R"(,"height":5,"bottom":5)");
             WriteCity();
         },
         "Track/Obstacles/Train: obstacle box has no size"},
        {"a piece without a floor",
         [&] {
             floorPart = R"({"prefab":"Track/Scenery/Nothing","position":[0,0,0]})";
             WriteResource("Track/Scenery/Nothing.json", R"({"name":"Nothing"})");
             WriteCity();
         },
         "Track/P/N0: no floor carries the runner from z 0"},
        {"a floor shorter than its piece",
         [&] {
             floorPart = R"({"prefab":"Track/F/Floor","position":[0,0,0]})";
             floor = Floor(R"([0,-1,100])", R"([90,2,200])");
             WriteCity();
         },
         "Track/P/N0: no floor carries the runner from z 200"},
        {"a floor below the ground",
         [&] {
             floorPart = R"({"prefab":"Track/F/Floor","position":[0,0,0]})";
             floor = Floor(R"([0,-5,150])", R"([90,2,300])");
             WriteCity();
         },
         "Track/P/N0: no floor carries the runner from z 0"},
        {"a floor that is only a trigger",
         [&] {
             floorPart = R"({"prefab":"Track/F/Floor","position":[0,0,0]})";
             floor = Floor(R"([0,-1,150])", R"([90,2,300],"isTrigger":true)");
             WriteCity();
         },
         "Track/P/N0: no floor carries the runner from z 0"},
        {"a floor on the obstacle layer",
         [&] {
             floorPart = R"({"prefab":"Track/F/Floor","position":[0,0,0]})";
             floor = Floor(R"([0,-1,150])", R"([90,2,300])", R"("layer":1,)");
             WriteCity();
         },
         "Track/P/N0: no floor carries the runner from z 0"},
    };
    for (const Case& c : cases) {
        c.breakIt();
        const std::string found = Join(Check());
        EXPECT_NE(found.find(c.expected), std::string::npos)
            << c.what << ": expected '" << c.expected << "' in\n"
            << found;
    }
}

}  // namespace
