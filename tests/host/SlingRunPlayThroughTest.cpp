// The sling run in the built game, headless, from the sling stretch's own content: the rope
// pickup takes the runner up to the rope, the first sling run freezes the game under the tilt
// hint until the device tilts, the runner slides along the line swinging with the tilt and
// gathering the line's coins, lets go, drops 20 over 30 of track and runs on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "host/PlayScript.h"

namespace {

const std::string kSlingArgs =
    "--set clearTrack=true --set trackPieceOrder=Track/Pieces/SlingStretch --input-script ";

class SlingRunPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    SlingRunPlayThroughTest() : HeadlessHostTest("sling-") {}

    struct Story {
        std::vector<std::string> words;   // "state:X", "sling:PHASE"
        std::vector<nlohmann::json> phases;  // the sling lines, in order
        bool laterPiece = false;          // a piece laid after the landing (the run went on)
    };
    Story Play(const std::string& scriptArgs) {
        Story s;
        bool landed = false;
        for (const auto& l : RunForReport(kSlingArgs + scriptArgs, "sling")) {
            const std::string event = l.value("event", "");
            if (event == "state") s.words.push_back(StateWord(l));
            if (event == "sling") {
                s.words.push_back("sling:" + l["phase"].get<std::string>());
                s.phases.push_back(l);
                landed = landed || l["phase"] == "Landed";
            }
            if (event == "piece" && landed) s.laterPiece = true;
        }
        return s;
    }
    static const nlohmann::json& Phase(const Story& s, const std::string& name) {
        for (const auto& l : s.phases)
            if (l["phase"] == name) return l;
        static const nlohmann::json none = nlohmann::json::object();
        ADD_FAILURE() << "no sling phase " << name;
        return none;
    }
};

TEST_F(SlingRunPlayThroughTest, TheRopeCarriesTheRunnerAlongTheLineAndDropsItBackOntoTheTrack) {
    const Story s = Play(GAME_SOURCE_DIR "/tests/play/sling_run.txt");
    const std::vector<std::string> expected = {
        "state:Running",     // the intro's end
        "state:SlingRun",    // the rope pickup
        "sling:HeadJump",    // up to the rope
        "sling:HookOn",      // hanging from it
        "sling:Guide",       // the first sling run: frozen under the tilt hint
        "sling:Slide",       // the tilt ends the guide
        "sling:LetGo",       // the line's end
        "sling:Drop",
        "sling:Landed",
        "state:Running",
    };
    ASSERT_EQ(s.words, expected);
    const auto& hook = Phase(s, "HookOn");
    const auto& guide = Phase(s, "Guide");
    const auto& slide = Phase(s, "Slide");
    const auto& letGo = Phase(s, "LetGo");
    const auto& landed = Phase(s, "Landed");
    // Hanging the rope's length (40) under the line (world 140), in the middle lane.
    EXPECT_NEAR(hook["y"].get<float>(), 100, 1.5);
    EXPECT_NEAR(hook["x"].get<float>(), 0, 0.1);
    // No game time passes under the hint, though the script waited seconds for the tilt.
    EXPECT_EQ(guide["timeScale"].get<float>(), 0);
    EXPECT_EQ(guide["t"].get<double>(), slide["t"].get<double>());
    EXPECT_GE(slide["frame"].get<int>() - guide["frame"].get<int>(), 120);  // 2 s at least
    EXPECT_EQ(slide["timeScale"].get<float>(), 1);
    // Tilted right at 0.8 to the end: swung 0.8 of 30 degrees on the 40 rope, 16.3 aside.
    EXPECT_NEAR(letGo["x"].get<float>(), 16.3, 1.0);
    EXPECT_GT(letGo["z"].get<float>() - slide["z"].get<float>(), 1000);
    // The line's coins were gathered on the way.
    EXPECT_GE(letGo["coins"].get<int>() - slide["coins"].get<int>(), 10);
    // The drop: 30 of track from where the slide ended (within a frame's travel: the slide
    // and the drop each end on the step that passes their mark) and 20 below the let-go height.
    const float dropZ = landed["z"].get<float>() - letGo["z"].get<float>();
    EXPECT_NEAR(dropZ, 30, 5);
    EXPECT_NEAR(landed["y"].get<float>(), letGo["y"].get<float>() - 20, 1.0);
    EXPECT_TRUE(s.laterPiece) << "the run goes on after the landing";
}

TEST_F(SlingRunPlayThroughTest, ALaterSlingRunSlidesOnWithoutStoppingForTheGuide) {
    ASSERT_EQ(Play(GAME_SOURCE_DIR "/tests/play/sling_run.txt").words.size(), 10u);
    // The same player again: past the age gate, the guide marked as shown.
    const auto script = data.parent_path() / (data.filename().string() + "-again.txt");
    std::ofstream(script) << "on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\n"
                             "on state SlingRun none\nafter 12 none\n";
    const Story again = Play(script.string());
    std::filesystem::remove(script);
    EXPECT_EQ(again.words,
              (std::vector<std::string>{"state:Running", "state:SlingRun", "sling:HeadJump",
                                        "sling:HookOn", "sling:Slide", "sling:LetGo", "sling:Drop",
                                        "sling:Landed", "state:Running"}));
    // Never tilted: it hangs straight down all the way.
    EXPECT_NEAR(Phase(again, "LetGo")["x"].get<float>(), 0, 0.1);
}

TEST_F(SlingRunPlayThroughTest, AHangingRunnerTakesNoHitAndAnExitMidSlideLeavesTheNextSlingWhole) {
    std::vector<nlohmann::json> lines =
        RunForReport(kSlingArgs + GAME_SOURCE_DIR "/tests/play/sling_run_exit.txt", "exit");
    std::vector<std::string> words;
    int pausedAt = -1, firstFatal = -1;
    nlohmann::json letGo;
    for (const auto& l : lines) {
        const std::string event = l.value("event", "");
        if (event == "state") words.push_back(StateWord(l));
        if (event == "sling") words.push_back("sling:" + l["phase"].get<std::string>());
        if (event == "sling" && l["phase"] == "LetGo") letGo = l;
        if (event == "screen" && l["name"] == "PausePopup" && pausedAt < 0) pausedAt = l["frame"];
        if (event == "fatal-hit" && firstFatal < 0) firstFatal = l["frame"];
    }
    EXPECT_EQ(words, (std::vector<std::string>{
                         "state:Running", "state:SlingRun", "sling:HeadJump", "sling:HookOn",
                         "sling:Guide", "sling:Slide",
                         "state:Die",  // the pause popup's exit ends the run
                         "state:Running", "state:SlingRun", "sling:HeadJump", "sling:HookOn",
                         "sling:Slide", "sling:LetGo", "sling:Drop", "sling:Landed",
                         "state:Running"}));
    // The scripted hit while hanging killed nothing: the only fatal hit is the exit's.
    ASSERT_GE(pausedAt, 0);
    EXPECT_GT(firstFatal, pausedAt);
    // The second sling's layout was shown again: its coins were there to take; the tilt of 0.6
    // still held swings it 40 sin(18 degrees) aside.
    ASSERT_TRUE(letGo.is_object());
    EXPECT_GE(letGo["coins"].get<int>(), 5);
    EXPECT_NEAR(letGo["x"].get<float>(), 12.4, 1.0);
}

TEST(SlingTiltScriptTest, TiltTakesOneNumberFromMinusOneToOne) {
    struct Case {
        const char* line;
        bool ok;
    };
    for (const Case& c : {Case{"tilt 0.8", true}, Case{"tilt -1", true}, Case{"tilt 0", true},
                          Case{"after 2 tilt 1", true}, Case{"tilt", false}, Case{"tilt 1.5", false},
                          Case{"tilt left", false}, Case{"tilt 0.5 1", false},
                          Case{"tilt 0.5x", false}, Case{"tilt nan", false}}) {
        std::string error;
        const auto script = host::ParseScript(c.line, error);
        EXPECT_EQ(script.has_value(), c.ok) << c.line << ": " << error;
        if (script && c.ok) {
            ASSERT_EQ(script->size(), 1u);
            EXPECT_EQ(script->front().action, host::ScriptLine::Action::Tilt) << c.line;
        }
    }
}

}  // namespace
