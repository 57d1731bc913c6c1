// The track content check: the real content is sound, and each way of breaking a small city is
// reported by file and name.
#include <functional>
#include <string>
#include <vector>

#include "definitions/DefinitionsFixture.h"
#include "run/track/TrackContent.h"

namespace {

// Runs track::CheckTrackContent on the repository's resources and on a small generated city called
// Mini. WriteCity writes a complete sound set of files; a broken case passes it a different
// argument, or changes one of the fixture's JSON strings first, and then looks for the expected
// message in the joined problems. Those strings are shared state: a value set by one case stays in
// place for the cases after it, so their order matters.
const std::vector<std::string> kCities{"Station", "West", "Venice", "Relic", "Boss"};

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

// The resource root and cache are global, so the old root is put back and the cache cleared after
// each switch, or templates cached under one root could serve the other. EXPECT rather than ASSERT
// lets the restoring lines run even when problems are found.
TEST(TrackContentReal, every_city_and_piece_is_sound) {
    const auto saved = engine::Resources::Root();
    engine::Resources::SetRoot(deftest::RepoResources());
    engine::Resources::ClearCache();
    const auto problems = track::CheckTrackContent(kCities);
    EXPECT_TRUE(problems.empty()) << Join(problems);
    engine::Resources::SetRoot(saved);
    engine::Resources::ClearCache();
}

// Shorter pieces mean more of them. Without the extra one, 11 leaves 10 pieces of 300, or 3000 of
// track, and 69 leaves 68 pieces of 40, or 2720.
TEST(TrackContentReal, a_window_needs_the_laid_pieces_and_one_more) {
    EXPECT_EQ(track::PiecesNeededPerWindow({}, 300), 11);
    EXPECT_EQ(track::PiecesNeededPerWindow({}, 40), 69);
}

// Builds its JSON by joining text, so each helper has its own rule about which fragment brings the
// comma. The member strings are read when WriteCity runs; a case must change them before that
// call.
class TrackContentBroken : public deftest::DefinitionsTest {
protected:
    // A small sound city: two sub-scenes, enough pieces, every special piece.
    void WriteCity(const std::string& pieceOverride = "", const std::string& obstacleX = "",
                   int normals = 12, const std::string& portal = "MainCity_Enter",
                   const std::string& music = "Tune") {
        // Comes before any write, so that the files go to the test's own resources and not to the
        // repository's.
        UseOwnResources();
        WriteResource("Track/Obstacles/Train.json", train);
        WriteResource("Track/F/Floor.json", floor);
        // The floor part comes first in each piece, and a comma follows it only when there are
        // other parts. A non-empty extra has to bring its own leading comma. Only the
        // CityTransition piece gets the second component, which holds the portal's name.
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
            // Trains at x -20 and 0 leave the lane at x 20 free. An obstacleX of 20 closes it: the
            // third train stands only 20 further on in z, less than the trains' length of 80, so
            // all three overlap.
            std::string parts = R"({"prefab":"Track/Obstacles/Train","position":[-20,0,50]},)"
                                R"({"prefab":"Track/Obstacles/Train","position":[0,0,50]})";
            if (!obstacleX.empty())
                parts +=
                    R"(,{"prefab":"Track/Obstacles/Train","position":[)" + obstacleX + R"(,0,70]})";
            // Only piece 0 takes the override, which is why the expected messages name Track/P/N0.
            // The other normal pieces stay sound.
            WriteResource(path + ".json", i == 0 && !pieceOverride.empty()
                                              ? pieceOverride
                                              : pieceJson("Normal", "", parts));
            // Each entry leaves a trailing comma; the list is valid JSON only because the special
            // pieces are appended after the loop.
            list += "\"" + path + "\",";
        }
        for (const char* t :
             {"Jetpack", "Jetpacklanding", "SubsceneTransition", "CityTransition", "Tutorial"})
            WriteResource(std::string("Track/P/") + t + ".json", pieceJson(t, "", ""));
        // These paths must match the file names written in the loop above, which are the piece
        // types themselves.
        list += R"("Track/P/Jetpack","Track/P/Jetpacklanding","Track/P/SubsceneTransition",)"
                R"("Track/P/CityTransition","Track/P/Tutorial")";
        // A fragment without its outer braces: the city text below puts the order in front and
        // closes the object. Both sub-scenes share the fragment, so a missing tune or a short
        // piece list affects both, and the cases look for sub-scene 0.
        const std::string sub =
            R"("mainMusic":")" + music + R"(","allowCityEnd":true,"pieces":[)" + list + "]";
        WriteResource("City/Mini.json",
                      R"({"cityName":"Mini","order":0,"look":{"materials":{"Ground":[1,1,1,1]}},)"
                      R"("subScenes":[{"order":0,)" +
                          sub + R"(},{"order":1,)" + sub + "}]}");
    }
    std::vector<std::string> Check() { return track::CheckTrackContent({"Mini"}); }
    // A piece with trains in the left and middle lanes at z 50 and a randomizer row there.
    std::string RowPiece() const {
        // The row sits at x 0, so the lane of its train is decided inside the row alone.
        // Track/R/Row is not written by WriteCity; the test has to write it as well.
        return R"({"name":"P","components":[{"type":"TrackPiece","fields":{"trackPieceType":)"
               R"("Normal","zSize":300,"parts":[)" +
               floorPart +
               R"(,{"prefab":"Track/Obstacles/Train","position":[-20,0,50]},)"
               R"({"prefab":"Track/Obstacles/Train","position":[0,0,50]},)"
               R"({"prefab":"Track/R/Row","position":[0,0,50]}]}}]})";
    }
    // A randomizer row: layout A empty, layout B a train of that head at `at` (from the row)
    // inside a group 20 to the right: in the right lane by default.
    static std::string Row(const std::string& head, const std::string& at = "[0,0,0]") {
        // Positions add up through the parents: the row's 0, the group's 20 and the train's own 0
        // give x 20, the right lane. Here head must not end with a comma, because one follows it
        // in the text.
        return R"({"name":"Row","components":[{"type":"RandomizerOne"}],"children":[)"
               R"({"name":"LayoutA"},{"name":"LayoutB","children":[{"name":"Group",)"
               R"("transform":{"position":[20,0,0]},"children":[{"name":"Train",)" +
               head + R"(,"transform":{"position":)" + at +
               R"(},"components":[{"type":"TrackObstacle","fields":{"kind":"Train",)"
               R"("zLength":80}}]}]}]}]})";
    }
    // The obstacle template the pieces use.
    std::string Train(const std::string& head, const std::string& fields) {
        // Unlike in Row, head must end with a comma when it is not empty, and fields must start
        // with one, since they are joined directly to their neighbours.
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
        // A centre of y -1 with a height of 2 puts the top at y 0, and a centre of z 150 with a
        // length of 300 covers z 0 to 300. The size is spliced in last, so a caller can append
        // further collider fields to it.
        return R"({"name":"Ground","children":[{"name":"Floor",)" + head +
               R"("components":[{"type":"engine.BoxCollider","fields":{"center":)" + center +
               R"(,"size":)" + size + "}}]}]}";
    }
};

// The right-lane train stands 200 or 120 behind the two fixed ones in z. Both distances exceed the
// length of 80, so the three are never side by side in the layout as written.
TEST_F(TrackContentBroken, row_layouts_that_leave_a_lane_free_are_sound_moving_trains_too) {
    struct Case {
        const char* head;
        const char* at;
    } cases[] = {{R"("layer":1,"tag":"HitMovingTrain")", "[0,0,200]"},
                 {R"("layer":1,"tag":"HitMovingSmallCar")", "[0,0,200]"},
                 {R"("layer":1,"tag":"HitTrain")", "[0,0,120]"}};
    for (const Case& c : cases) {
        WriteCity(RowPiece());
        WriteResource("Track/R/Row.json", Row(c.head, c.at));
        EXPECT_TRUE(Check().empty()) << c.head << Join(Check());
    }
}

TEST_F(TrackContentBroken, each_fault_is_reported_by_file_and_name) {
    // The unbroken city must pass first; otherwise an expected message could come from the set-up
    // and not from the case.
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
             // The override also lacks a floor. Other problems may be reported along with the
             // expected one.
             WriteCity(R"({"name":"P","components":[{"type":"TrackPiece","fields":{"zSize":0}}]})");
         },
         "Track/P/N0: zSize is not positive"},
        {"an empty difficulty window",
         [&] {
             // A minimum of 500 above an active maximum of 100 leaves no distance at which the
             // piece could be laid.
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
             // With no tag in the template, the message shows an empty name between the quotes.
             // The changed train is not put back, so later cases write whatever the last of these
             // edits left.
             train = Train(R"("layer":1,)", "");
             WriteCity();
         },
         "Track/Obstacles/Train: obstacle tag '' is none of HitTrain, HitMovingTrain, "
         "HitMovingSmallCar and HitBarrier"},
        {"an obstacle on the default layer",
         [&] {
             train = Train(R"("tag":"HitTrain",)", "");
             WriteCity();
         },
         "Track/Obstacles/Train: obstacle is on the default layer"},
        {"an obstacle box of no size",
         [&] {
             // Height and bottom are both 5, so nothing remains between the box's lower and upper
             // edge.
             train = Train(R"("layer":1,"tag":"HitTrain",)", R"(,"height":5,"bottom":5)");
             WriteCity();
         },
         "Track/Obstacles/Train: obstacle box has no size"},
        {"a piece without a floor",
         [&] {
             // Points the shared floor part at a template without any collider. The floor cases
             // that follow set it back to Track/F/Floor before they change the floor itself.
             floorPart = R"({"prefab":"Track/Scenery/Nothing","position":[0,0,0]})";
             WriteResource("Track/Scenery/Nothing.json", R"({"name":"Nothing"})");
             WriteCity();
         },
         "Track/P/N0: no floor carries the runner from z 0"},
        {"a floor shorter than its piece",
         [&] {
             floorPart = R"({"prefab":"Track/F/Floor","position":[0,0,0]})";
             // Centre 100 and length 200 cover z 0 to 200 of a piece 300 long, hence the gap
             // reported from z 200.
             floor = Floor(R"([0,-1,100])", R"([90,2,200])");
             WriteCity();
         },
         "Track/P/N0: no floor carries the runner from z 200"},
        {"a floor below the ground",
         [&] {
             floorPart = R"({"prefab":"Track/F/Floor","position":[0,0,0]})";
             // Only the height changes: centre -5 and size 2 put the top at y -4 instead of 0.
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
        {"a row layout that closes the last free lane",
         [&] {
             // Restores the sound floor after the trigger case. The row's train then stands at x
             // 20 and z 50, level with the piece's own trains at x -20 and 0.
             floorPart = R"({"prefab":"Track/F/Floor","position":[0,0,0]})";
             floor = Floor(R"([0,-1,150])", R"([90,2,300])");
             WriteCity(RowPiece());
             WriteResource("Track/R/Row.json", Row(R"("layer":1,"tag":"HitTrain")"));
         },
         "Track/P/N0: layout 'LayoutB' of 'Track/R/Row' blocks all three lanes at one z"},
        {"a row layout's obstacle off the lanes",
         [&] {
             WriteCity(RowPiece());
             // 0 + 20 + 60 gives x 80, far outside the lanes at -20, 0 and 20.
             WriteResource("Track/R/Row.json",
                           Row(R"("layer":1,"tag":"HitTrain")", R"([60,0,0])"));
         },
         "Track/R/Row: obstacle 'Train' stands off the lanes"},
        {"a row layout's obstacle without a hit tag",
         [&] {
             WriteCity(RowPiece());
             WriteResource("Track/R/Row.json", Row(R"("layer":1,"tag":"Untagged")"));
         },
         "Track/R/Row/Train: obstacle tag 'Untagged' is none of"},
        {"a floor on the obstacle layer",
         [&] {
             floorPart = R"({"prefab":"Track/F/Floor","position":[0,0,0]})";
             // The floor keeps its sound size and moves to layer 1, the trains' layer, where it
             // must not count as ground.
             floor = Floor(R"([0,-1,150])", R"([90,2,300])", R"("layer":1,)");
             WriteCity();
         },
         "Track/P/N0: no floor carries the runner from z 0"},
    };
    for (const Case& c : cases) {
        c.breakIt();
        const std::string found = Join(Check());
        // Searches for a part of the text, so further problems in the same run do not fail the
        // case.
        EXPECT_NE(found.find(c.expected), std::string::npos)
            << c.what << ": expected '" << c.expected << "' in\n"
            << found;
    }
}

}  // namespace
