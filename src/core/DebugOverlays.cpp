/*
 * Draws frame rates and logged messages over the running scene, and builds gradient textures and
 * OBJ text. Each frame-rate display feeds the frame's delta and time scale into its own
 * FrameRateMeter and takes a new figure only when Tick reports the end of an interval; Start, or
 * the first OnEnable, copies the interval into the meter beforehand. DebugShow draws a static
 * message list that its instances share and that Log fills while the switch is on.
 */
#include "core/DebugOverlays.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "core/GlobalInit.h"
#include "core/SpriteSwatch.h"
#include "engine/ComponentRegistry.h"
#include "engine/Files.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace {

std::string Fixed2(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

// The result is the shortest text that reads back as the same float, with a decimal point whatever
// the locale, as OBJ text needs.
std::string Num(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

bool FrameRateMeter::Tick(float deltaTime, float timeScale, float& rate) {
    timeleft -= deltaTime;
    // Delta time is scaled, so dividing the scale by it gives the real rate: at scale 0.5 a frame
    // of 1/60 s has a delta of 1/120, and 0.5 x 120 is 60. The delta must not be 0, which the
    // callers check first.
    accum += timeScale / deltaTime;
    ++frames;
    if (timeleft > 0) return false;
    rate = accum / static_cast<float>(frames);
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
    return true;
}

// ---- FPS ----

void FPS::Start() {
    meter_.updateInterval = updateInterval;
    meter_.timeleft = updateInterval;
}

void FPS::Update() {
    float dt = engine::Time::deltaTime();
    if (dt <= 0) return;  // a paused frame has no rate
    float rate = 0;
    if (meter_.Tick(dt, engine::Time::timeScale(), rate)) fps = rate;
}

void FPS::OnGUI() {
    // Red below 20, yellow from 20 to below 30, green from 30 up. The field fps starts at 0, so
    // the label shows a red 0.00 until the first interval ends.
    engine::Color c = fps < 20   ? engine::Color{1, 0, 0, 1}
                      : fps < 30 ? engine::Color{1, 0.92f, 0.016f, 1}
                                 : engine::Color{0, 1, 0, 1};
    engine::Gui::Label({100, 100, 300, 300}, Fixed2(fps) + " FPS", c);
}

void FPS::Reflect(engine::FieldList<FPS>& f) {
    f("updateInterval", &FPS::updateInterval);
}

// ---- FPSHUD ----

void FPSHUD::Awake() {
    gameObject().world().SetTargetFrameRate(60);
}

void FPSHUD::Start() {
    meter_.updateInterval = updateInterval;
    meter_.timeleft = updateInterval;
    text_ = GetComponent<engine::Text>();
    if (text_ == nullptr) {
        GlobalInit::Log("UtilityFramesPerSecond needs a GUIText component!");
        SetEnabled(false);
    }
}

void FPSHUD::Update() {
    float dt = engine::Time::deltaTime();
    if (text_ == nullptr || dt <= 0) return;
    float rate = 0;
    if (!meter_.Tick(dt, engine::Time::timeScale(), rate)) return;
    text_->text = Fixed2(rate) + " FPS";
    // Two bands here: yellow below 20, green otherwise.
    text_->color = rate < 20 ? engine::Color{1, 0.92f, 0.016f, 1} : engine::Color{0, 1, 0, 1};
}

void FPSHUD::Reflect(engine::FieldList<FPSHUD>& f) {
    f("updateInterval", &FPSHUD::updateInterval);
}

// ---- FPSMagic ----

void FPSMagic::Awake() {
    // The object hides itself at first, so the panel stays away until other code activates it.
    gameObject().SetActive(false);
}

void FPSMagic::OnEnable() {
    GuiBehaviour::OnEnable();
    // Set up once only: hiding and showing the panel again continues the interval in progress.
    if (!started_) {
        started_ = true;
        meter_.updateInterval = updateInterval;
        meter_.timeleft = updateInterval;
    }
}

void FPSMagic::Update() {
    float dt = engine::Time::deltaTime(), scale = engine::Time::timeScale();
    if (scale <= 0.0001f || dt < 0.0001f) return;
    float rate = 0;
    if (!meter_.Tick(dt, scale, rate)) return;
    s = Fixed2(rate) + " / " + std::to_string(engine::SystemInfo::UsedHeapBytes() / f) + "MB";
}

void FPSMagic::OnGUI() {
    engine::Vector3 at = trans ? trans->position() : engine::Vector3{};
    float x = at.x * scaleX, y = at.y * scaleY, h = height * scaleY;
    if (engine::Gui::Button({x, y, labelWidth * scaleX, h}, s)) {
        // Hides or shows the whole UI: the first canvas found, else the one hidden before.
        const auto all = engine::Canvas::allCanvases();
        // Remembered between presses, so a press still has a canvas to switch when none is listed.
        if (!all.empty()) lastCanvas = engine::Ref<engine::Canvas>(all.front());
        if (lastCanvas) {
            engine::GameObject& go = lastCanvas->gameObject();
            go.SetActive(!go.activeSelf());
        }
    }
    // The buttons form one row: with x at 0, scale 1 and the default widths they start at 0, 90
    // and 135.
    x += labelWidth * scaleX;
    if (engine::Gui::Button({x, y, buttonWidth * scaleX, h}, "30"))
        gameObject().world().SetTargetFrameRate(30);
    x += buttonWidth * scaleX;
    if (engine::Gui::Button({x, y, buttonWidth * scaleX, h}, "60"))
        gameObject().world().SetTargetFrameRate(60);
}

void FPSMagic::Reflect(engine::FieldList<FPSMagic>& fl) {
    fl("updateInterval", &FPSMagic::updateInterval)("trans", &FPSMagic::trans)(
        "scaleX", &FPSMagic::scaleX)("scaleY", &FPSMagic::scaleY)(
        "labelWidth", &FPSMagic::labelWidth)("buttonWidth", &FPSMagic::buttonWidth)(
        "height", &FPSMagic::height);
}

// ---- DebugShow ----

std::vector<std::string> DebugShow::messages;
bool DebugShow::willShowDebugInfoByGUI = false;

void DebugShow::Log(std::string_view info) {
    // Lines logged while the switch is off are dropped, not queued for later.
    if (willShowDebugInfoByGUI) messages.emplace_back(info);
}

void DebugShow::OnGUI() {
    if (!willShowDebugInfoByGUI) return;
    engine::Gui::Label(startRect, "The Messages Below:", {1, 0, 0, 1});
    nextRect = startRect;
    for (const std::string& m : messages) {
        // The rectangle moves on before drawing, so the heading keeps the first place: with the
        // defaults it sits at y 10 and the messages at 40, 70 and so on.
        nextRect = {nextRect.x + offset.x, nextRect.y + offset.y, nextRect.width + offset.width,
                    nextRect.height + offset.height};
        engine::Gui::Label(nextRect, "Log:" + m);
    }
    const engine::Rect clear =
        clearRect.width > 0
            ? clearRect
            : engine::Rect{100, static_cast<float>(engine::Screen::height()) - 100, 100, 100};
    if (engine::Gui::Button(clear, "Clear")) messages.clear();
}

// The rectangles keep their defaults in templates; the screen's designer sets them in code.
void DebugShow::Reflect(engine::FieldList<DebugShow>&) {}

// ---- EditorValueCtl ----

bool EditorValueCtl::showDebug_XAudioPlayer = false;

bool EditorValueCtl::ShowDebug_xAudioPlayer(std::string_view val) {
    return showDebug_XAudioPlayer || val.find("XAudioPlayer") == std::string_view::npos;
}

// ---- TwoGradientToTexture ----

std::shared_ptr<engine::Texture2D> TwoGradientToTexture::Initialize() {
    gradientTexture = std::make_shared<engine::Texture2D>(pixelWidth, 1);
    BuildGradient();
    return gradientTexture;
}

void TwoGradientToTexture::BuildGradient() {
    if (!gradientTexture) return;
    gradientTexture->Resize(pixelWidth, 1);
    // With a width of 64, half is 31.5: pixels 0 to 31 read the first gradient from 0 to about
    // 0.98, and pixels 32 to 63 the second from about 0.016 to 1. A width of 1 makes half 0, hence
    // the tests before dividing.
    float half = static_cast<float>(pixelWidth - 1) * 0.5f;
    for (int x = 0; x < pixelWidth; ++x) {
        float fx = static_cast<float>(x);
        engine::Color c;
        if (fx / static_cast<float>(pixelWidth) < 0.5f)
            c = firstGradient.Evaluate(half > 0 ? fx / half : 0);
        else
            c = secondGradient.Evaluate(half > 0 ? (fx - half) / half : 0);
        gradientTexture->SetPixel(x, 0, c);
    }
    gradientTexture->Apply();
}

// ---- ObjExporter ----

std::string ObjExporter::MeshToString(const engine::MeshFilter& mf, float scale) {
    std::shared_ptr<const engine::Mesh> mesh = mf.sharedMesh();
    if (!mesh) return {};
    engine::Vector2 texScale{1, 1}, texOffset{0, 0};
    if (auto* r = mf.GetComponent<engine::Renderer>()) {
        texScale = r->sharedMaterial().mainTextureScale;
        texOffset = r->sharedMaterial().mainTextureOffset;
    }
    std::string out = "mtllib design.mtl\n";
    out += "g " + std::string(mf.gameObject().name()) + "\n";
    for (const engine::Vector3& v : mesh->vertices)
        out += "v " + Num(v.x * scale) + " " + Num(v.y * scale) + " " + Num(v.z * scale) + "\n";
    // Marks the vertices that sub-mesh 1 uses, since the texture scale and offset apply to those
    // alone. A vertex shared with sub-mesh 0 is changed for both.
    std::vector<bool> logo(mesh->vertices.size(), false);
    for (int i : mesh->GetTriangles(1))
        if (i >= 0 && static_cast<size_t>(i) < logo.size()) logo[static_cast<size_t>(i)] = true;
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        // A vertex without a uv still gets a vt line, because the faces use one index for both
        // position and uv.
        engine::Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : engine::Vector2{};
        if (logo[i]) uv = {uv.x * texScale.x + texOffset.x, uv.y * texScale.y + texOffset.y};
        out += "vt " + Num(uv.x) + " " + Num(uv.y) + "\n";
    }
    const char* materials[2] = {"Material_design", "Material_logo"};
    for (int sub = 0; sub < 2; ++sub) {
        out += std::string("usemtl ") + materials[sub] + "\n";
        const std::vector<int>& t = mesh->GetTriangles(sub);
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            // OBJ counts from 1, so the triangle 0, 1, 2 becomes "f 1/1 2/2 3/3". Trailing indices
            // that make no full triangle are left out.
            std::string a = std::to_string(t[i] + 1), b = std::to_string(t[i + 1] + 1),
                        c = std::to_string(t[i + 2] + 1);
            out += "f " + a + "/" + a + " " + b + "/" + b + " " + c + "/" + c + "\n";
        }
    }
    return out;
}

bool ObjExporter::MeshToFile(const engine::MeshFilter& mf, std::string_view filename, float scale) {
    namespace fs = std::filesystem;
    const fs::path& root = engine::Files::PersistentDataPath();
    fs::path name(filename);
    // The root name is tested separately because on Windows "C:a.obj" counts as relative, yet
    // joining it to the root could discard the root.
    bool inside = !root.empty() && !name.empty() && name.is_relative() && !name.has_root_name();
    // The parts are tested as given, before normalising, so "models/../a.obj" is refused too,
    // although it would end up inside the folder.
    for (const auto& part : name)
        if (part == "..") inside = false;
    if (!inside) {
        GlobalInit::LogError("ObjExporter: " + std::string(filename) +
                             " is not a file inside the data folder; nothing written");
        return false;
    }
    fs::path file = root / name.lexically_normal();
    if (file.has_parent_path()) engine::Files::CreateFolder(file.parent_path());
    return engine::Files::WriteText(file, MeshToString(mf, scale));
}

namespace core {
void RegisterDebugOverlays() {
    using R = engine::ComponentRegistry;
    R::Register<FPS>("FPS");
    R::Register<FPSHUD>("FPSHUD");
    R::Register<FPSMagic>("FPSMagic");
    R::Register<DebugShow>("DebugShow");
    R::Register<SpriteSwatch>("SpriteSwatch");
}
}  // namespace core
