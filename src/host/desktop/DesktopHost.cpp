/*
 * Runs the game in an SDL window with an OpenGL 3.3 context. RunDesktop sets up the window, the
 * game, the renderer, the sound and the debug GUI in that order, then loops: window events become
 * game input, an optional script gets its turn, the game advances one frame, the picture and the
 * overlay are drawn, due screenshots are read back and the buffers swap. Whatever ends the loop
 * only clears a flag, so each such run leaves through the same shutdown, which quits the game,
 * ends the report and settles the exit status.
 */
#include "host/desktop/DesktopHost.h"

#include "native/DesktopNativeLayer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/Audio.h"
#include "engine/DebugGui.h"
#include "engine/Log.h"
#include "engine/SaveFaults.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "host/GameHost.h"
#include "host/PlayScript.h"
#include "host/RunReport.h"
#include "host/StopSignals.h"
#include "host/desktop/GlHeaders.h"
#include "host/desktop/GlRenderer.h"
#include "host/desktop/InputMapping.h"
#include "host/desktop/MixerAudio.h"
#include "host/desktop/QuietStderr.h"
#include "ui/framework/UIScreenController.h"

namespace host {
namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The debug overlay's labels, buttons and lines as Dear ImGui items in one transparent window
// that covers the screen.
class ImGuiBackend final : public engine::GuiBackend {
public:
    static ImU32 Packed(engine::Color c) {
        // Clamped before scaling, since a channel above 1 would spill into its neighbour's bits in
        // the packed colour. The cast cuts the fraction, so 0.5 becomes 127.
        auto ch = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
        return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
    }
    void Label(const engine::Rect& r, std::string_view text, engine::Color c) override {
        // The foreground list is drawn over all ImGui windows. Passing the end pointer matters
        // because a string_view need not end in a null character.
        ImGui::GetForegroundDrawList()->AddText(ImVec2(r.x, r.y), Packed(c), text.data(),
                                                text.data() + text.size());
    }
    bool Button(const engine::Rect& r, std::string_view text, engine::Color c) override {
        // The running number gives each button its own ImGui ID, so two buttons with the same
        // label do not share their click state. The IDs follow the order of calls within a pass.
        ImGui::PushID(next_++);
        ImGui::SetCursorScreenPos(ImVec2(r.x, r.y));
        std::string label(text);
        // White stands for ImGui's own button colour. The push and the pop must hang on the same
        // condition, or the style stack goes out of balance.
        const bool tinted = c != engine::Color{1, 1, 1, 1};
        if (tinted) ImGui::PushStyleColor(ImGuiCol_Button, Packed(c));
        bool pressed = ImGui::Button(label.c_str(), ImVec2(r.width, r.height));
        if (tinted) ImGui::PopStyleColor();
        ImGui::PopID();
        return pressed;
    }
    void Line(engine::Vector2 from, engine::Vector2 to, engine::Color c) override {
        ImGui::GetForegroundDrawList()->AddLine(ImVec2(from.x, from.y), ImVec2(to.x, to.y),
                                                Packed(c), 1.5f);
    }
    void Begin(int width, int height) {
        // Numbering restarts each frame, so a button keeps its ID from the press to the release as
        // long as the order of calls stays the same.
        next_ = 0;
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(static_cast<float>(width), static_cast<float>(height)));
        // Buttons need a current window to sit in, which this one provides until End(). ImGui
        // wants the matching End() whatever Begin returns.
        ImGui::Begin("##overlay", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollbar);
    }
    void End() { ImGui::End(); }

private:
    int next_ = 0;
};

// Owns SDL and what is built on it, and releases it in reverse order: the ImGui backends while
// their contexts still exist, then the GL context, then its window. Members stay null or false
// until their step has succeeded, so an early return at any point releases just what was made.
// RunDesktop declares it before its other locals, so it is destroyed after them.
struct Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool imgui = false;
    ~Sdl() {
        if (imgui) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
        }
        if (gl != nullptr) SDL_GL_DeleteContext(gl);
        if (window != nullptr) SDL_DestroyWindow(window);
        IMG_Quit();
        SDL_Quit();
    }
};

// What an SDL event means for the game, or false when it means nothing.
bool Translate(const SDL_Event& ev, DesktopInputEvent& out) {
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events under this id; they are dropped here, as in
            // the motion case below.
            if (ev.button.which == SDL_TOUCH_MOUSEID) return false;
            out.kind = ev.type == SDL_MOUSEBUTTONDOWN ? DesktopInputEvent::MouseDown
                                                      : DesktopInputEvent::MouseUp;
            out.x = static_cast<float>(ev.button.x);
            out.y = static_cast<float>(ev.button.y);
            // SDL numbers left, middle and right 1, 2 and 3. Here left is 0, right is 1 and every
            // other button, side buttons included, is 2.
            out.button = ev.button.button == SDL_BUTTON_LEFT    ? 0
                         : ev.button.button == SDL_BUTTON_RIGHT ? 1
                                                                : 2;
            return true;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
            out.kind = DesktopInputEvent::MouseMove;
            out.x = static_cast<float>(ev.motion.x);
            out.y = static_cast<float>(ev.motion.y);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.kind =
                ev.type == SDL_KEYDOWN ? DesktopInputEvent::KeyDown : DesktopInputEvent::KeyUp;
            out.key = KeyFromSdl(ev.key.keysym.sym);
            // Repeats of a held key are passed on with a flag, not dropped here.
            out.repeat = ev.key.repeat != 0;
            return true;
        case SDL_TEXTINPUT:
            out.kind = DesktopInputEvent::TextInput;
            out.text = ev.text.text;
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string FontPath() {
    return engine::Settings::GetString("fontPath", kDefaultFont);
}

// Saves the current framebuffer as a PNG. It needs the GL context current and the size in drawable
// pixels, not window points. On failure it returns false with the reason in `error`.
bool WriteScreenshot(const std::filesystem::path& path, int width, int height, std::string& error) {
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> px(row * static_cast<size_t>(height));
    // Rows are read without padding, as the row size computed above assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    std::vector<uint8_t> flipped(px.size());
    for (int y = 0; y < height; ++y)  // OpenGL's rows run bottom-up, a PNG's top-down
        std::memcpy(flipped.data() + static_cast<size_t>(y) * row,
                    px.data() + static_cast<size_t>(height - 1 - y) * row, row);
    for (size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;  // the picture as seen: opaque
    std::error_code ec;
    // A failure to create the folder is not reported here; the save below then fails and gives the
    // reason.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // The surface borrows the pixels of `flipped` instead of copying them, so the vector must live
    // until the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        flipped.data(), width, height, 32, static_cast<int>(row), SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        error = SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        error = std::string("cannot write ") + path.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

// A variable that is set but empty counts as naming no display.
bool DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(name); v != nullptr && *v != '\0') return true;
    return false;
}

// Returns the process's exit status: 0 for a good run, 1 for a failure, 2 for an unreadable
// script, the game's own code when it cannot start, or 128 plus the signal's number. The order of
// the locals matters, as they are destroyed in reverse: the report outlives the driver that is
// handed a pointer to it.
int RunDesktop(const HostOptions& options) {
    Sdl sdl;
    bool named = DisplayNamed();
    {
        // With no display named, the probes of the display servers only complain.
        std::optional<QuietStderr> quiet;
        if (!named) quiet.emplace();
        bool ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
        if (!ok && named) {
            std::fprintf(stderr, "runner: no window can be opened: %s\n", SDL_GetError());
            return 1;
        }
        // SDL falls back to drawing into memory when it finds no display; a window nobody sees
        // is no use (SDL_VIDEODRIVER=offscreen still asks for one on purpose).
        std::string driver = ok && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (!ok ||
            (!std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy"))) {
            // Ends the silencing first, so that the message below reaches the user.
            quiet.reset();
            std::fprintf(stderr,
                         "runner: there is no display to open the window on (DISPLAY and "
                         "WAYLAND_DISPLAY are not set); run with --headless, or under xvfb-run\n");
            return 1;
        }
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // These attributes take effect when the window and its context are created, so they must be
    // set before both. The version matches the "#version 330" given to ImGui below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // shaped UI masks
    sdl.window = SDL_CreateWindow(
        "City Runner", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
        options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (sdl.window == nullptr) {
        std::fprintf(stderr, "runner: no window can be opened: %s\n", SDL_GetError());
        return 1;
    }
    sdl.gl = SDL_GL_CreateContext(sdl.window);
    if (sdl.gl == nullptr) {
        std::fprintf(stderr, "runner: no OpenGL 3.3 context: %s\n", SDL_GetError());
        return 1;
    }
    // A negative limit means none. Zero is a limit too: the loop tests it after a frame, so a run
    // of 0 frames still draws one.
    bool timed = options.frames >= 0 || options.seconds >= 0;
    SDL_GL_SetSwapInterval(timed ? 0 : 1);  // runs with an end draw as fast as they can

    int w = options.width, h = options.height;
    // On a high-density screen the drawable can be larger than the window size asked for, so the
    // game's screen is sized by what was really made.
    SDL_GL_GetDrawableSize(sdl.window, &w, &h);
    engine::Screen::SetSize(w, h);

    // A play script drives the window as it drives the headless game, at the same fixed step,
    // so a script's moments and the frames of --screenshot agree from one run to the next.
    std::optional<PlayDriver> driver;
    std::optional<std::vector<ScriptLine>> script;
    if (!options.inputScript.empty()) {
        std::string why;
        // Read before the game is created, so a bad script ends the run before anything has
        // started.
        script = ReadScriptFile(options.inputScript, why);
        if (!script) {
            std::fprintf(stderr, "runner: %s\n", why.c_str());
            return 2;
        }
    }
    // The report is written as the headless host writes it.
    RunReport report;
    if (!options.reportFile.empty() && !report.Open(options.reportFile)) return 1;
    RunReport* reportTo = report.IsOpen() ? &report : nullptr;
    if (script) driver.emplace(std::move(*script), reportTo);
    GameHost game(options);
    if (!driver) game.UseRealTime();
    std::string error;
    if (!game.Start(error)) {
        std::fprintf(stderr, "runner: %s\n", error.c_str());
        return game.StartFailureCode();
    }
    auto screenToken =
        UIScreenController::OnScreenOpened.Add([reportTo](const std::string& name, bool popup) {
            if (reportTo != nullptr) reportTo->Write("screen", {{"name", name}, {"popup", popup}});
        });

    GlRenderer renderer;
    if (!renderer.Init(FontPath(), error)) {
        std::fprintf(stderr, "runner: %s\n", error.c_str());
        return 1;
    }

    MixerAudio mixer;
    std::string audioError;
    bool sound = mixer.Open(audioError);
    if (sound)
        engine::Audio::SetCurrent(&mixer);
    else
        engine::Debug::Log("desktop: running silently (" + audioError + ")");

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Keeps ImGui from writing its imgui.ini file into the working directory.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(sdl.window, sdl.gl);
    ImGui_ImplOpenGL3_Init("#version 330");
    // Set only now because Sdl's destructor shuts down both backends when it is true.
    sdl.imgui = true;
    ImGuiBackend gui;
    engine::Gui::SetBackend(&gui);
    // The immediate GUI draws for the developer overlay and for the live-figure bars.
    engine::Gui::SetEnabled(engine::Settings::GetBool("debugOverlay", false) ||
                            engine::Settings::GetBool("debugBars", false));

    DesktopInputMapper mapper(w, h);
    // SDL sends text input events only while text input is on.
    SDL_StartTextInput();
    using Clock = std::chrono::steady_clock;
    auto started = Clock::now();
    double busySeconds = 0;  // time spent on frames, without the waits for the frame rate
    int64_t frame = 0;
    int exitCode = 0;
    // Once a script's last line has run, two seconds of the fixed step, then the window closes
    // with the script's status.
    int64_t scriptGrace = static_cast<int64_t>(std::llround(2 / kFixedStep));
    std::vector<bool> shotTaken(options.screenshots.size(), false);
    bool running = true;
    bool minimised = false;
    while (running) {
        auto frameStart = Clock::now();
        SDL_Event ev;
        // The whole queue is drained before the game's frame, so that frame sees all input that
        // has arrived.
        while (SDL_PollEvent(&ev) != 0) {
            // Taken before F3 can flip the setting, so one event is handled under one state
            // throughout.
            bool overlay = engine::Gui::enabled();
            if (overlay) ImGui_ImplSDL2_ProcessEvent(&ev);
            if (ev.type == SDL_QUIT) running = false;
            if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The size is asked for again in pixels, as the event carries window points.
                // Screen, mapper, renderer and screenshots must all work from the same w and h.
                SDL_GL_GetDrawableSize(sdl.window, &w, &h);
                engine::Screen::SetSize(w, h);
                mapper.SetScreenSize(w, h);
            }
            // A minimised window is a paused app, as a phone's app in the background.
            if (ev.type == SDL_WINDOWEVENT) {
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    game.world().SendApplicationFocus(true);
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    game.world().SendApplicationFocus(false);
                // The flag pairs each pause with one resume, even if SDL repeats an event.
                if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised) {
                    minimised = true;
                    game.world().SendApplicationPause(true);
                }
                if (ev.window.event == SDL_WINDOWEVENT_RESTORED && minimised) {
                    minimised = false;  // a restore from maximised is no resume
                    game.world().SendApplicationPause(false);
                }
            }
            // Without the repeat test, holding F3 would make the overlay flicker. The key is still
            // passed on to the game below.
            if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F3 && ev.key.repeat == 0)
                engine::Gui::SetEnabled(!engine::Gui::enabled());
            bool mouse = ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP ||
                         ev.type == SDL_MOUSEMOTION;
            // ImGui settles this wish when its frame begins, so the answer dates from the last
            // frame drawn. A mouse event it claims does not reach the game.
            if (overlay && mouse && ImGui::GetIO().WantCaptureMouse) continue;
            DesktopInputEvent e;
            if (Translate(ev, e)) {
                // Window points to drawable pixels (they differ on high-density screens).
                int ww = 1, wh = 1;
                SDL_GetWindowSize(sdl.window, &ww, &wh);
                // For a window 1280 points wide with a drawable of 2560 pixels, x = 100 becomes
                // 200. The floor of 1 avoids dividing by zero.
                e.x *= static_cast<float>(w) / static_cast<float>(std::max(1, ww));
                e.y *= static_cast<float>(h) / static_cast<float>(std::max(1, wh));
                mapper.Handle(e);
            }
        }

        if (driver) {
            // Runs ahead of the game's frame, so what the script does now counts for this frame.
            driver->BeforeFrame();
            if (driver->Failed() && exitCode == 0) {
                std::fprintf(stderr, "runner: %s\n", driver->Error().c_str());
                engine::Debug::LogError(driver->Error());
                exitCode = 1;
                // The loop ends only at its next test: the rest of this frame still runs and is
                // drawn, with any screenshot due.
                running = false;
            }
        }
        game.Frame();
        ++frame;
        report.AfterFrame();
        if (game.FirstSceneFailed() && exitCode == 0) {
            std::fprintf(stderr, "runner: the first scene '%s' could not be loaded: the game cannot start\n",
                         engine::Settings::GetString("firstScene").c_str());
            exitCode = 1;
            running = false;
        }
        renderer.DrawFrame(w, h);

        // An ImGui frame is opened and closed on every turn, overlay on or off, as Render needs a
        // NewFrame before it. It is drawn after the scene, so it lies on top, and before the
        // screenshots, so they show it.
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        gui.Begin(w, h);
        engine::Gui::RunPass();
        gui.End();
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

        for (size_t i = 0; i < options.screenshots.size(); ++i) {
            const auto& shot = options.screenshots[i];
            // The counter has already been raised, so the first frame drawn is number 1 and a shot
            // for frame 0 would match none.
            if (shot.frame != frame) continue;
            shotTaken[i] = true;
            std::string shotError;
            if (WriteScreenshot(shot.path, w, h, shotError)) {
                engine::Debug::Log("desktop: screenshot of frame " + std::to_string(frame) +
                                   " written to " + shot.path.string());
            } else {
                std::fprintf(stderr, "runner: the screenshot of frame %lld failed: %s\n",
                             static_cast<long long>(frame), shotError.c_str());
                exitCode = 1;
            }
        }
        // Comes after the screenshots, because the back buffer's content is undefined once it has
        // been swapped.
        SDL_GL_SwapWindow(sdl.window);
        busySeconds += std::chrono::duration<double>(Clock::now() - frameStart).count();

        double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
        // The back key's exit request (the native stand-in's "onQuit") closes the window; the
        // profile is saved by the quit below.
        if (native::ExitRequested()) {
            native::ClearExitRequest();
            report.Write("exit_request");
            running = false;
        }
        // The countdown moves only on frames where the script has finished, as the tests before it
        // cut the expression short. Starting from 120, the 121st such frame closes the window.
        if (driver && driver->Finished() && scriptGrace-- <= 0) running = false;
        // Ctrl-C or SIGTERM closes the window as its close button does; the quit below saves.
        if (StopSignal() != 0) running = false;
        if (options.frames >= 0 && frame >= options.frames) running = false;
        if (options.seconds >= 0 && elapsed >= options.seconds) running = false;
        int fps = engine::Time::targetFrameRate();
        if (running && !timed && fps > 0) {
            // At 60 frames a second, a frame that took 6 ms leaves about 10.67 ms, and SDL_Delay
            // gets 10. Up to a millisecond is not worth a sleep. A target rate of zero or less
            // adds no wait.
            double wait =
                1.0 / fps - std::chrono::duration<double>(Clock::now() - frameStart).count();
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    // Checked only when nothing has failed so far, so a script stopped by its own error is not
    // also reported as waiting.
    if (exitCode == 0 && driver && !driver->Finished()) {
        std::fprintf(stderr, "runner: the script still waits on %s at the end\n",
                     driver->Pending().c_str());
        exitCode = 1;
    }
    // A screenshot asked for and never taken (the run ended before its frame) is an error.
    for (size_t i = 0; i < options.screenshots.size(); ++i) {
        if (shotTaken[i]) continue;
        std::fprintf(stderr,
                     "runner: no screenshot of frame %lld was taken for %s: the run ended after "
                     "%lld frames\n",
                     static_cast<long long>(options.screenshots[i].frame),
                     options.screenshots[i].path.string().c_str(), static_cast<long long>(frame));
        exitCode = 1;
    }
    // Removed before the quit, so screens opened while quitting are not reported, and before the
    // report that the handler points to is gone.
    UIScreenController::OnScreenOpened.Remove(screenToken);
    // Comes before WriteExit, so the report's closing lines follow whatever the quit changes.
    game.Quit();
    report.WriteExit();
    if (const int signal = StopSignal(); signal != 0) {
        engine::Debug::Log(std::string("desktop: stopped by ") + SignalName(signal) +
                           "; saved and closed");
        // A failure already noted keeps its own status over the signal's.
        if (exitCode == 0) exitCode = 128 + signal;
    }
    // A failed save is the log's business here: the player sees a game that goes on.
    if (std::string faults = engine::SaveFaults::Describe(); !faults.empty())
        engine::Debug::LogError("desktop: " + faults);
    // Both backends are locals of this function, so the engine must let go of them before they are
    // destroyed on return.
    engine::Gui::SetBackend(nullptr);
    engine::Audio::SetCurrent(nullptr);
    if (frame > 0)
        engine::Debug::Log("desktop: " + std::to_string(frame) + " frames, " +
                           std::to_string(busySeconds * 1000.0 / static_cast<double>(frame)) +
                           " ms per frame on average");
    return exitCode;
}

}  // namespace host
