// The programs as a user starts them: the headless program and the host's tests start without
// the desktop libraries (the window's back ends live in host_desktop, linked only into
// runner-window and its own tests); bad options and bad settings are refused with exit 2 on one
// line; a start without its first scene fails; the window ends with its script and takes the
// report, and a screenshot never taken is an error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const kDesktopLibraries[] = {"libSDL2", "libGL", "libGLX", "libimgui", "libasound"};

// Everything the command writes to its standard output and error.
std::string Shell(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(("{ " + command + "; } 2>&1").c_str(), "r");
    if (pipe == nullptr) return out;
    std::array<char, 4096> buffer{};
    size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), got);
    ::pclose(pipe);
    return out;
}

TEST(HostProgramTest, RunnerHelpLoadsNoDesktopLibrary) {
    const std::string runner = std::string(GAME_BINARY_DIR) + "/runner";
    std::string loaded = Shell("LD_DEBUG=libs '" + runner + "' --help");
    ASSERT_NE(loaded.find("usage: runner"), std::string::npos) << loaded.substr(0, 2000);
    ASSERT_NE(loaded.find("calling init:"), std::string::npos) << "no loader trace";
    for (const char* lib : kDesktopLibraries) {
        for (size_t at = loaded.find("calling init:"); at != std::string::npos;
             at = loaded.find("calling init:", at + 1)) {
            std::string line = loaded.substr(at, loaded.find('\n', at) - at);
            EXPECT_EQ(line.find(lib), std::string::npos) << line;
        }
    }
}

TEST(HostProgramTest, TheWindowIsHandedToRunnerWindowWhichRefusesToDrawWithoutADisplay) {
    const std::string runner = std::string(GAME_BINARY_DIR) + "/runner";
    std::string data = ::testing::TempDir() + "runner-no-display";
    std::string out = Shell(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
        "ASAN_OPTIONS=detect_leaks=0 '" +
        runner + "' --frames 1 --data-dir '" + data + "'; echo \"exit=$?\"");
    EXPECT_NE(out.find("there is no display to open the window on"), std::string::npos) << out;
    EXPECT_NE(out.find("exit=1"), std::string::npos) << out;
}

TEST(HostProgramTest, TheHostsTestProcessHasNoDesktopLibraryMapped) {
    std::ifstream maps("/proc/self/maps");
    ASSERT_TRUE(maps.good());
    std::string line;
    int lines = 0;
    while (std::getline(maps, line)) {
        ++lines;
        for (const char* lib : kDesktopLibraries)
            EXPECT_EQ(line.find(lib), std::string::npos) << line;
    }
    EXPECT_GT(lines, 0);
}

// ---- options, settings and scripts as the programs meet them ----

const std::string kRunner = std::string(GAME_BINARY_DIR) + "/runner";
const std::string kWindow = std::string(GAME_BINARY_DIR) + "/runner-window";

struct Outcome {
    std::string output;  // stdout and stderr
    int exit = -1;
};

Outcome RunCommand(const std::string& command) {
    std::string out = Shell("ASAN_OPTIONS=detect_leaks=0 " + command + "; echo \"exit=$?\"");
    Outcome o;
    const size_t at = out.rfind("exit=");
    if (at != std::string::npos) o.exit = std::stoi(out.substr(at + 5));
    o.output = out.substr(0, at);
    return o;
}

int Lines(const std::string& text) {
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

class HostProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("host-program-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The headless game in this test's own data folder, with the repository's resources.
    Outcome Headless(const std::string& args) const {
        return RunCommand("'" + kRunner + "' --headless --resources '" GAME_SOURCE_DIR "/resources' " +
                   "--data-dir '" + (folder / "data").string() + "' " + args);
    }
    std::string Write(const std::string& name, const std::string& text) const {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::filesystem::path folder;
};

struct RefusalCase {
    const char* name;
    std::string args;
    int exit;
    const char* says;
};

TEST_F(HostProgramRunTest, BadOptionsAndSettingsAreRefusedOnOneLineWithTheirExitCode) {
    const std::string unknownKey = Write("unknown.json", R"({"clearTrak": true})");
    const std::string wrongType = Write("type.json", R"({"httpTimeoutSeconds": "30"})");
    const std::vector<RefusalCase> cases = {
        {"unknown option", "--bogus", 2, "unknown option '--bogus' (see runner --help)"},
        {"set of an unknown key", "--set clearTrak=true", 2, "no settings file has the key"},
        {"set bool of a word", "--set clearTrack=banana", 2, "takes a bool (true or false)"},
        {"set number of a word", "--set httpTimeoutSeconds=abc", 2, "takes a number"},
        {"set time-out below its range", "--set httpTimeoutSeconds=-5", 2, "must be above 0"},
        {"settings file with an unknown key", "--settings " + unknownKey, 2, "'clearTrak'"},
        {"settings file with a wrong type", "--settings " + wrongType, 2, "takes a number"},
        {"empty data folder", "--data-dir ''", 2, "--data-dir takes a path"},
        {"script that is a folder", "--input-script '" + folder.string() + "'", 2,
         "is not a file"},
        {"screenshot headless", "--screenshot 5=/tmp/x.png", 2, "does not go with --headless"},
        {"size headless", "--size 320x480", 2, "does not go with --headless"},
        {"first scene missing", "--set firstScene=NoSuchScene --frames 30", 1,
         "the first scene 'NoSuchScene' could not be loaded"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = Headless(c.args + " 2>&1 >/dev/null | grep -v '^\\['");
        // The exit code of the pipe is grep's: run again for the program's own.
        const Outcome code = Headless(c.args + " >/dev/null 2>&1");
        EXPECT_EQ(code.exit, c.exit) << o.output;
        EXPECT_NE(o.output.find(c.says), std::string::npos) << o.output;
        // The reason alone, not the whole help after it.
        EXPECT_EQ(Lines(o.output), 1) << o.output;
    }
}

TEST_F(HostProgramRunTest, AWrongSettingIsRefusedBeforeTheGameLogsAboutIt) {
    // A bool setting given a word once ran as false with a warning for every obstacle laid.
    const Outcome o = Headless("--set clearTrack=banana --seconds 20 2>&1");
    EXPECT_EQ(o.exit, 2);
    EXPECT_EQ(o.output.find("using the default"), std::string::npos) << o.output.substr(0, 2000);
}

TEST_F(HostProgramRunTest, AScriptErrorQuotesTheBadTokenEscapedAndCutShort) {
    const std::string script =
        Write("bad.txt", "after 1 none\n\x1b[31mjump" + std::string(1 << 20, 'x') + "\n");
    const Outcome o = Headless("--input-script " + script + " 2>&1");
    EXPECT_EQ(o.exit, 2);
    EXPECT_NE(o.output.find("line 2: unknown action '\\x1b[31mjump"), std::string::npos)
        << o.output.substr(0, 500);
    EXPECT_EQ(o.output.find('\x1b'), std::string::npos) << "a raw control byte";
    EXPECT_LT(o.output.size(), 1000u) << "the whole token";
    EXPECT_NE(o.output.find("(1048585 bytes)"), std::string::npos) << o.output.substr(0, 500);
}

TEST(HostProgramHelpTest, EachProgramsHelpNamesItself) {
    for (const std::string& program : {kRunner, kWindow}) {
        const Outcome o = RunCommand("'" + program + "' --help");
        EXPECT_EQ(o.exit, 0);
        const std::string name = std::filesystem::path(program).filename().string();
        EXPECT_EQ(o.output.rfind("usage: " + name + " [options]\n", 0), 0u) << o.output;
    }
}

// The window under a virtual display, as the README runs it.
class WindowProgramTest : public HostProgramRunTest {
protected:
    void SetUp() override {
        HostProgramRunTest::SetUp();
        if (Shell("command -v xvfb-run").empty()) GTEST_SKIP() << "no xvfb-run";
    }
    // The window's own exit code is echoed inside the virtual display's session: xvfb-run's
    // status also counts its own clean-up.
    Outcome Window(const std::string& args) const {
        const std::string window = "'" + kWindow + "' --size 144x256 --resources '" GAME_SOURCE_DIR
                                   "/resources' --data-dir '" +
                                   (folder / "data").string() + "' " + args + " 2>&1";
        std::string out = Shell(
            "ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a "
            "sh -c \"" +
            window + "; echo window=\\$?\"");
        Outcome o;
        const size_t at = out.rfind("window=");
        if (at != std::string::npos) o.exit = std::stoi(out.substr(at + 7));
        o.output = out.substr(0, at);
        return o;
    }
};

TEST_F(WindowProgramTest, TheWindowEndsWithItsScriptWritesTheReportAndTakesTheScreenshots) {
    const std::string script = Write("menu.txt", "on screen AgeScreen none\nafter 0.5 none\n");
    const auto report = folder / "window.jsonl";
    const auto shot = folder / "age.png";
    // Bounded, so a window that does not end with its script fails here rather than hanging.
    const Outcome o = Window("--frames 3000 --input-script " + script + " --report " + report.string() +
                             " --screenshot 40=" + shot.string());
    EXPECT_EQ(o.exit, 0) << o.output;
    EXPECT_TRUE(std::filesystem::exists(shot)) << o.output;
    std::ifstream in(report);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(R"("event":"screen")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("event":"exit")"), std::string::npos) << text;
}

TEST_F(WindowProgramTest, AScreenshotPastTheEndAndAScriptThatCannotFinishFailTheWindow) {
    const auto shot = folder / "late.png";
    Outcome o = Window("--frames 20 --screenshot 300=" + shot.string());
    EXPECT_EQ(o.exit, 1) << o.output;
    EXPECT_NE(o.output.find("no screenshot of frame 300"), std::string::npos) << o.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
    const std::string script = Write("never.txt", "on screen NoSuchScreen none\n");
    o = Window("--frames 20 --input-script " + script);
    EXPECT_EQ(o.exit, 1) << o.output;
    EXPECT_NE(o.output.find("still waits on line 1"), std::string::npos) << o.output;
}

}  // namespace
