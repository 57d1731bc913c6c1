// Developer aids a designer can place in a scene: frame-rate displays, an on-screen message list,
// a switch for the menu audio player's debug lines, a mesh exporter to Wavefront OBJ text and a
// two-gradient texture builder. The displays draw on the immediate-mode debug overlay
// (engine/DebugGui.h), not on the UI canvas.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DebugGui.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Object.h"
#include "engine/Rect.h"
#include "engine/Reflect.h"
#include "engine/Texture.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

// The frame-rate measurement the three displays share: the mean of time scale / delta over the
// frames of each interval.
struct FrameRateMeter {
    float updateInterval = 0.5f;
    float accum = 0;
    int frames = 0;
    float timeleft = 0.5f;
    // Adds a frame; true (with the rate) when an interval ended.
    bool Tick(float deltaTime, float timeScale, float& rate);
};

class FPS : public engine::GuiBehaviour {
public:
    void Start() override;
    void Update() override;
    void OnGUI() override;
    static void Reflect(engine::FieldList<FPS>& f);

    float updateInterval = 0.5f;
    float fps = 0;

private:
    FrameRateMeter meter_;
};

class FPSHUD : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    static void Reflect(engine::FieldList<FPSHUD>& f);

    float updateInterval = 0.5f;

private:
    FrameRateMeter meter_;
    engine::Text* text_ = nullptr;
};

class FPSMagic : public engine::GuiBehaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnGUI() override;
    static void Reflect(engine::FieldList<FPSMagic>& f);

    float updateInterval = 0.5f;
    engine::Ref<engine::Transform> trans;
    float scaleX = 1, scaleY = 1;
    std::string s = " ";
    engine::Ref<engine::Canvas> lastCanvas;
    float labelWidth = 90, buttonWidth = 45, height = 45;
    static constexpr long long f = 1048576;  // bytes per megabyte

private:
    FrameRateMeter meter_;
    bool started_ = false;
};

class DebugShow : public engine::GuiBehaviour {
public:
    static void SetWillShowDebugInfoByGUI(bool value) { willShowDebugInfoByGUI = value; }
    static void Log(std::string_view info);
    void OnGUI() override;
    static void Reflect(engine::FieldList<DebugShow>& f);

    static std::vector<std::string> messages;
    static bool willShowDebugInfoByGUI;
    engine::Rect startRect{10, 10, 400, 30};
    engine::Rect offset{0, 30, 0, 0};
    engine::Rect nextRect;
    // Where "Clear" goes; without a width, 100 x 100 at the screen's bottom-left corner.
    engine::Rect clearRect{};
};

class EditorValueCtl {
public:
    static bool showDebug_XAudioPlayer;
    // True when the switch is on or the line is not the menu audio player's.
    static bool ShowDebug_xAudioPlayer(std::string_view val);
};

class TwoGradientToTexture : public engine::Component {
public:
    std::shared_ptr<engine::Texture2D> Initialize();
    void BuildGradient();

    engine::Gradient firstGradient;
    engine::Gradient secondGradient;
    std::shared_ptr<engine::Texture2D> gradientTexture;
    int pixelWidth = 64;
};

class ObjExporter {
public:
    // The mesh of the filter (with its object's name and its renderer's texture scale and offset
    // for sub-mesh 1) as OBJ text; empty when the filter has no mesh.
    static std::string MeshToString(const engine::MeshFilter& mf, float scale);
    // Writes that text to a file inside the persistent data folder; false (logged) for a name
    // that leaves the folder or a failed write.
    static bool MeshToFile(const engine::MeshFilter& mf, std::string_view filename, float scale);
};

namespace core {
void RegisterDebugOverlays();
}
