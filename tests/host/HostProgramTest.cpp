// The headless program and the host's tests start without the desktop libraries: the window's
// back ends live in host_desktop, linked only into runner-window and its own tests.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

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

}  // namespace
