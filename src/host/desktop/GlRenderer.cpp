/*
 * Draws one frame with OpenGL: clears the window, draws the enabled cameras, then lays the UI over
 * them. Init must succeed before DrawFrame, and the OpenGL context must be current for both.
 * Meshes go to the GPU through Upload and are drawn with the mesh program; sky, tint, particles,
 * pictures and texts are built as triangles in the shared scratch_ list and sent by FlushQuads
 * with the flat program, so a list must be flushed before the next one is started. Textures and
 * meshes are cached between frames. Depth, blend, scissor and stencil settings carry over from one
 * step to the next, so each step sets what it relies on.
 */
#include "host/desktop/GlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/Camera.h"
#include "engine/Instances.h"
#include "engine/Log.h"
#include "engine/MeshStencil.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Shader.h"
#include "engine/ui/UiSystem.h"

namespace host {
namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// The camera looks along -z in view space, so -v.z is the depth. Vertices deeper than uBend.z are
// shifted by the square of the extra depth: with a start of 20 and a bend of 0.001, a vertex at
// depth 30 moves by 0.001 * 10 * 10 = 0.1. vDist is taken after the bend, so the fog follows the
// bent shape. DrawParticles repeats this formula on the CPU; change both together.
constexpr const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMat;
uniform mat4 uView;
uniform mat4 uProj;
uniform vec3 uBend;   // sideways and upward bend per unit squared, depth where it starts
uniform vec4 uUvST;   // tiling, offset
out vec3 vNormal;
out vec2 vUv;
out float vDist;
void main() {
    vec4 v = uView * (uModel * vec4(aPos, 1.0));
    float d = max(0.0, -v.z - uBend.z);
    v.x += uBend.x * d * d;
    v.y += uBend.y * d * d;
    vDist = length(v.xyz);
    vNormal = mat3(uNormalMat) * aNormal;
    vUv = aUv * uUvST.xy + uUvST.zw;
    gl_Position = uProj * v;
}
)";

// The grey look is applied before lighting and the fog after it, so a grey mesh still takes light
// and fades into the fog colour. With fog from 20 to 60, a point at distance 30 gets (30 - 20) /
// 40 = 0.25 of the fog colour. Alpha is left alone by light and fog. uLightDir points the way the
// light travels, hence the minus sign. The array size of 4 is also the limit in DrawCamera's light
// loop.
constexpr const char* kMeshFs = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in float vDist;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform float uColorType;  // 1: drawn grey (a locked look), 0: in colour
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform vec3 uFogColor;
uniform vec2 uFog;    // start, end; off when end <= start
out vec4 fragColor;
void main() {
    vec4 c = uColor * texture(uTex, vUv);
    if (uColorType >= 0.5) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)) * 0.8);
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i)
        light += uLightColor[i] * max(dot(n, -uLightDir[i]), 0.0);
    vec3 rgb = c.rgb * light;
    if (uFog.y > uFog.x) {
        float f = clamp((vDist - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        rgb = mix(rgb, uFogColor, f);
    }
    fragColor = vec4(rgb, c.a);
}
)";

// The attribute locations match the Vertex2D layout set up in Init. There is no bend, light or fog
// here: positions only go through uMvp, which is the identity for full-viewport draws, the
// projection for particles and a pixel projection for the UI.
constexpr const char* kFlatVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// Texture times vertex colour: with the 1x1 white texture bound, the vertex colour comes out
// unchanged, which is how untextured shapes are drawn.
constexpr const char* kFlatFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

// Returns 0 on failure, with the compiler's log in `error`, cut to fit 1023 characters. `error` is
// left untouched on success. The caller owns the shader returned.
GLuint Compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("a shader did not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Builds a program from two sources, or returns 0 with the reason in `error`. Whatever was created
// before a failing step is deleted on the way out.
GLuint Link(const char* vs, const char* fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (v == 0) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (f == 0) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it: OpenGL keeps it until the program is deleted, so
    // from here on the program is the only thing to clean up.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("a shader program did not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Gives -1 for a name the linked program doesn't use. The glUniform calls ignore location -1, so a
// misspelt uniform name causes no error, only a value that never arrives.
GLint Loc(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

// Sets a uniform of the program in use, so glUseProgram(program) must come first. GL_FALSE means
// the 16 floats are taken as they lie, column after column.
void SetMatrix(GLuint program, const char* name, const Matrix4x4& m) {
    glUniformMatrix4fv(Loc(program, name), 1, GL_FALSE, m.m.data());
}

// Leaves the new texture bound. `rgba` holds w * h * 4 bytes, bottom row first. The minifying
// filter has to be set because OpenGL's default expects mipmaps, and without them the texture
// would not be usable.
GLuint MakeTexture(int w, int h, const void* rgba, bool repeat) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

// Decides which of DrawCamera's two passes a mesh goes to. Either condition is enough: queue 2000
// with alpha 0.5 is blended, and so is queue 3000 with alpha 1.
bool IsTransparent(const engine::Material& m) {
    return m.renderQueue >= 3000 || m.color.a < 1;
}

// The point where a ray from `c` along `dir` leaves the rectangle.
Vector2 RayToEdge(const Rect& r, Vector2 c, Vector2 dir) {
    // Distances along the ray to the vertical and the horizontal side it heads for; the nearer one
    // is where it leaves. In a 100 x 50 rectangle from its centre (50, 25), direction (1, 0) gives
    // tx = 50 and ty = infinity, so the point is (100, 25). A direction nearly parallel to a side
    // never meets it, hence infinity rather than a division by almost zero. `dir` must not be the
    // zero vector, or both distances are infinite.
    float inf = std::numeric_limits<float>::infinity();
    float tx = dir.x > 1e-6f    ? (r.xMax() - c.x) / dir.x
               : dir.x < -1e-6f ? (r.xMin() - c.x) / dir.x
                                : inf;
    float ty = dir.y > 1e-6f    ? (r.yMax() - c.y) / dir.y
               : dir.y < -1e-6f ? (r.yMin() - c.y) / dir.y
                                : inf;
    // The lower bound of 0 keeps the point at `c` when the side lies behind it, instead of
    // stepping backwards.
    float t = std::max(0.0f, std::min(tx, ty));
    return c + dir * t;
}

}  // namespace

// The OpenGL context must still be current here, since everything is freed through it. The checks
// for 0 matter after an Init that stopped halfway, when some of the objects were never made.
GlRenderer::~GlRenderer() {
    for (auto& [k, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    // An entry of 0 records a picture that could not be loaded, so there is nothing to delete for
    // it.
    for (auto& [k, t] : textures_)
        if (t != 0) glDeleteTextures(1, &t);
    for (auto& [k, t] : codeTextures_)
        glDeleteTextures(1, &t.id);
    if (whiteTexture_ != 0) glDeleteTextures(1, &whiteTexture_);
    if (flatVao_ != 0) glDeleteVertexArrays(1, &flatVao_);
    if (flatVbo_ != 0) glDeleteBuffers(1, &flatVbo_);
    if (meshProgram_ != 0) glDeleteProgram(meshProgram_);
    if (flatProgram_ != 0) glDeleteProgram(flatProgram_);
}

// Returns false only when a shader program can't be built, with the reason in `error`. A font that
// doesn't open is logged and the renderer carries on without texts. What was made before a failure
// is left for the destructor.
bool GlRenderer::Init(const std::string& fontPath, std::string& error) {
    meshProgram_ = Link(kMeshVs, kMeshFs, error);
    if (meshProgram_ == 0) return false;
    flatProgram_ = Link(kFlatVs, kFlatFs, error);
    if (flatProgram_ == 0) return false;
    const uint8_t white[4] = {255, 255, 255, 255};
    // One white pixel stands in wherever a draw has no texture, so both shaders can sample without
    // a special case.
    whiteTexture_ = MakeTexture(1, 1, white, true);
    // Particles draw as soft round dots.
    constexpr int kDot = 32;
    std::vector<uint8_t> dot(static_cast<size_t>(kDot * kDot * 4));
    for (int y = 0; y < kDot; ++y)
        for (int x = 0; x < kDot; ++x) {
            // Pixel centres mapped to -1..1: column 0 gives -0.97 and column 16 gives 0.03, so the
            // dot is symmetric about the middle of the picture.
            float dx = (static_cast<float>(x) + 0.5f) / kDot * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / kDot * 2 - 1;
            float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            size_t i = static_cast<size_t>((y * kDot + x) * 4);
            dot[i] = dot[i + 1] = dot[i + 2] = 255;
            // The factor 1.6 makes the core solid: alpha stays at 255 up to a radius of 0.375 (1.6
            // * 0.625 = 1), then falls evenly to 0 at radius 1. The corners lie beyond that and
            // are fully transparent.
            dot[i + 3] = static_cast<uint8_t>(std::lround(std::min(1.0f, a * 1.6f) * 255));
        }
    // Kept in the same cache as the picture files. The leading control character keeps the key
    // apart from the "Textures/" and "Sprites/" paths used elsewhere here, and the destructor
    // frees it with the rest.
    textures_["\x01particle"] = MakeTexture(kDot, kDot, dot.data(), false);

    glGenVertexArrays(1, &flatVao_);
    glGenBuffers(1, &flatVbo_);
    // The vertex array remembers the buffer bound when each attribute is set, so flatVbo_ must be
    // bound before the pointers below. FlushQuads can then refill that same buffer without
    // describing the layout again.
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, r)));
    glBindVertexArray(0);

    std::string fontError;
    // haveFont_ is what DrawText checks before it uses the text renderer.
    haveFont_ = text_.Open(fontPath, fontError);
    if (!haveFont_) engine::Debug::LogError("desktop: texts are not drawn: " + fontError);
    return true;
}

// Loads a picture file once and returns its texture, or 0 when it is missing or can't be read. The
// result is remembered by path, so a file that changes on disk afterwards is not picked up.
GLuint GlRenderer::Texture(const std::string& resourcePath) {
    if (auto it = textures_.find(resourcePath); it != textures_.end()) return it->second;
    GLuint id = 0;
    auto file = engine::Resources::Locate(resourcePath);
    if (file) {
        SDL_Surface* loaded = IMG_Load(file->string().c_str());
        if (loaded == nullptr) {
            engine::Debug::LogWarning("desktop: the picture " + file->string() +
                                      " cannot be read: " + IMG_GetError());
        } else {
            // RGBA32 means the bytes lie in the order R, G, B, A on any processor, which is what
            // MakeTexture's GL_RGBA upload reads.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
            if (rgba != nullptr) {
                int w = rgba->w, h = rgba->h;
                size_t row = static_cast<size_t>(w) * 4;
                std::vector<uint8_t> px(row * static_cast<size_t>(h));
                SDL_LockSurface(rgba);
                // Copied row by row because the surface's pitch may be larger than w * 4. With h =
                // 4, source row 0 lands in row 3.
                for (int y = 0; y < h; ++y)  // bottom row first, as OpenGL reads them
                    std::memcpy(px.data() + static_cast<size_t>(h - 1 - y) * row,
                                static_cast<const uint8_t*>(rgba->pixels) +
                                    static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                                row);
                SDL_UnlockSurface(rgba);
                SDL_FreeSurface(rgba);
                // Repeating, so that a material's tiling beyond 0..1 wraps around.
                id = MakeTexture(w, h, px.data(), true);
            }
        }
    }
    // A failure is stored as 0 too; otherwise a missing picture would be searched for, and an
    // unreadable one warned about, on every draw.
    textures_[resourcePath] = id;
    return id;
}

// Returns the GPU copy of a mesh, making it on first use; null for a null mesh. The cache is keyed
// by address and doesn't compare contents, so vertices changed in place after the first draw are
// not sent again: a changed shape needs a new mesh object.
GlRenderer::GpuMesh* GlRenderer::Upload(const std::shared_ptr<const engine::Mesh>& mesh) {
    if (!mesh) return nullptr;
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
        // The weak pointer tells whether the mesh that was uploaded is still the one at this
        // address. It doesn't keep the mesh alive.
        auto held = it->second.source.lock();
        if (held == mesh) return &it->second;
        // The address was reused by a different mesh: upload again.
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ebo);
        meshes_.erase(it);
    }
    engine::Mesh copy;
    const engine::Mesh* m = mesh.get();
    // The mesh is const and shared, so missing normals are worked out on a local copy. `m` then
    // points at that copy, which has to live until the upload below is done.
    if (m->normals.size() != m->vertices.size()) {
        copy = *m;
        copy.RecalculateNormals();
        m = &copy;
    }
    // Eight floats per vertex: position, normal, uv. That makes a stride of 32 bytes, with the
    // normal at byte 12 and the uv at byte 24, as the attribute pointers below say. A vertex
    // without a uv gets (0, 0).
    std::vector<float> data;
    data.reserve(m->vertices.size() * 8);
    for (size_t i = 0; i < m->vertices.size(); ++i) {
        Vector3 p = m->vertices[i];
        Vector3 n = i < m->normals.size() ? m->normals[i] : Vector3::Up();
        Vector2 uv = i < m->uv.size() ? m->uv[i] : Vector2{};
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    std::vector<uint32_t> indices;
    GpuMesh g;
    g.source = mesh;
    // All submeshes share one index buffer, and each keeps its start and count. Submeshes of 6 and
    // 3 indices become the ranges (0, 6) and (6, 3). Indices outside the vertex list are left out,
    // so the GPU never reads past the vertex buffer, and the count covers only those kept.
    for (const auto& sub : m->subMeshes) {
        int first = static_cast<int>(indices.size());
        for (int idx : sub)
            if (idx >= 0 && static_cast<size_t>(idx) < m->vertices.size())
                indices.push_back(static_cast<uint32_t>(idx));
        g.ranges.emplace_back(first, static_cast<int>(indices.size()) - first);
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // This binding is stored in the vertex array, so it must happen while g.vao is bound.
    // Unbinding the vertex array at the end keeps later buffer calls from altering it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    return &(meshes_[mesh.get()] = g);
}

// Width and height are the window's drawable size in pixels; they are kept for the pixel
// projections of DrawImage and DrawText.
void GlRenderer::DrawFrame(int width, int height) {
    drawCalls_ = 0;
    screenWidth_ = width;
    screenHeight_ = height;
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the depth and stencil write masks. All three may be left
    // restricted by earlier drawing, so they are opened up first, or parts of the old frame would
    // survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.08f, 0.09f, 0.12f, 1);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (engine::Camera* cam : engine::Camera::allCameras())
        if (cam->isActiveAndEnabled()) DrawCamera(*cam, width, height);
    DrawUi(width, height);
    text_.EndFrame();
}

// Limits drawing to `clip`, in pixels from the bottom left. Edges are rounded outwards so that
// partly covered pixels are kept: 10.4 to 20.2 becomes 10 to 21, a width of 11.
void GlRenderer::SetScissor(const Rect& clip, int width, int height) {
    auto x0 = static_cast<int>(std::floor(std::max(0.0f, clip.xMin())));
    auto y0 = static_cast<int>(std::floor(std::max(0.0f, clip.yMin())));
    auto x1 = static_cast<int>(std::ceil(std::min(static_cast<float>(width), clip.xMax())));
    auto y1 = static_cast<int>(std::ceil(std::min(static_cast<float>(height), clip.yMax())));
    glEnable(GL_SCISSOR_TEST);
    // A clip wholly outside the window gives a negative size. glScissor rejects that and would
    // keep the previous box, so it becomes 0 and nothing is drawn.
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void GlRenderer::DrawCamera(engine::Camera& cam, int width, int height) {
    namespace S = engine::Shader;
    Rect vp = cam.pixelRect();
    auto vx = static_cast<int>(vp.x), vy = static_cast<int>(vp.y);
    auto vw = static_cast<int>(vp.width), vh = static_cast<int>(vp.height);
    if (vw <= 0 || vh <= 0) return;
    glViewport(vx, vy, vw, vh);
    // Set before the clears below, so that a camera covering part of the window clears only its
    // own area and leaves what earlier cameras drew elsewhere.
    SetScissor(vp, width, height);

    Color fogColor = S::GetGlobalColor(S::kFogColor, {0.74f, 0.84f, 0.93f, 1});
    float fogStart = S::GetGlobalFloat(S::kFogStart, 0);
    float fogEnd = S::GetGlobalFloat(S::kFogEnd, 0);
    bool fog = fogEnd > fogStart;

    if (cam.clearFlags == engine::CameraClearFlags::Skybox ||
        cam.clearFlags == engine::CameraClearFlags::SolidColor) {
        Color bg = cam.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // The sky is two triangles over the whole viewport, given directly in clip coordinates.
        // Without fog the horizon is the background moved 35% towards white: a red of 0.2 becomes
        // 0.2 + 0.8 * 0.35 = 0.48.
        if (cam.clearFlags == engine::CameraClearFlags::Skybox) {
            // The sky: the background colour at the top, fading into the haze at the horizon.
            Color horizon = fog ? fogColor : Color::Lerp(bg, Color{1, 1, 1, 1}, 0.35f);
            Color top = bg;
            scratch_.clear();
            auto v = [&](float x, float y, Color c) {
                scratch_.push_back({x, y, 0, 0, 0, c.r, c.g, c.b, 1});
            };
            v(-1, -1, horizon);
            v(1, -1, horizon);
            v(1, 1, top);
            v(-1, -1, horizon);
            v(1, 1, top);
            v(-1, 1, top);
            // With the depth test off nothing is written to the depth buffer either, so the sky
            // stays behind all the meshes although its own z is 0.
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            FlushQuads(scratch_, whiteTexture_, Matrix4x4::Identity());
        }
    } else if (cam.clearFlags == engine::CameraClearFlags::Depth) {
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    Matrix4x4 view = cam.worldToCameraMatrix();
    Matrix4x4 proj = cam.projectionMatrix();
    Vector3 eye = cam.transform().position();

    glUseProgram(meshProgram_);
    SetMatrix(meshProgram_, "uView", view);
    SetMatrix(meshProgram_, "uProj", proj);
    glUniform3f(Loc(meshProgram_, "uBend"), S::GetGlobalFloat(S::kBendX, 0),
                S::GetGlobalFloat(S::kBendY, 0), S::GetGlobalFloat(S::kBendStart, 0));
    Color amb = S::GetGlobalColor(S::kAmbientColor, {0.45f, 0.47f, 0.52f, 1});
    glUniform3f(Loc(meshProgram_, "uAmbient"), amb.r, amb.g, amb.b);
    glUniform3f(Loc(meshProgram_, "uFogColor"), fogColor.r, fogColor.g, fogColor.b);
    // With fog off, start and end are sent equal, which the fragment shader takes as no fog.
    glUniform2f(Loc(meshProgram_, "uFog"), fogStart, fog ? fogEnd : fogStart);
    glUniform1i(Loc(meshProgram_, "uTex"), 0);
    std::vector<float> dirs, colors;
    int lights = 0;
    for (engine::Light* l : engine::Light::allLights()) {
        // At most four lights, the size of the shader's arrays. Further ones in the list are
        // skipped whatever their brightness, and disabled lights don't use up a place.
        if (!l->isActiveAndEnabled() || lights == 4) continue;
        if (l->type != engine::LightType::Directional) continue;
        Vector3 d = (l->transform().rotation() * Vector3::Forward()).Normalized();
        dirs.insert(dirs.end(), {d.x, d.y, d.z});
        colors.insert(colors.end(), {l->color.r * l->intensity, l->color.g * l->intensity,
                                     l->color.b * l->intensity});
        ++lights;
    }
    if (lights == 0) {  // a scene without lights still reads as solid shapes: a default sun
        Vector3 d = Vector3{0.3f, -1.0f, 0.5f}.Normalized();
        dirs = {d.x, d.y, d.z};
        colors = {0.7f, 0.68f, 0.62f};
        lights = 1;
    }
    glUniform1i(Loc(meshProgram_, "uLightCount"), lights);
    glUniform3fv(Loc(meshProgram_, "uLightDir"), lights, dirs.data());
    glUniform3fv(Loc(meshProgram_, "uLightColor"), lights, colors.data());

    struct Item {
        engine::MeshRenderer* r;
        float dist;
    };
    std::vector<Item> opaque, transparent;
    for (engine::Renderer* r : engine::Instances<engine::Renderer>::All()) {
        if (!r->isActiveAndEnabled()) continue;
        // One bit per layer: layer 5 is tested with 1 << 5 = 32. The & 31 keeps the shift and the
        // array index below within range.
        if ((cam.cullingMask & (1 << (r->gameObject().layer() & 31))) == 0) continue;
        auto* mr = dynamic_cast<engine::MeshRenderer*>(r);
        if (mr == nullptr) continue;
        float d = Vector3::Distance(eye, r->transform().position());
        const float cull =
            cam.layerCullDistances[static_cast<size_t>(r->gameObject().layer() & 31)];
        // A cull distance of 0 means no limit for that layer. The distance is measured to the
        // object's position, not to its nearest surface, so a large mesh disappears as a whole
        // once its origin is too far away.
        if (cull > 0 && d > cull) continue;
        (IsTransparent(mr->sharedMaterial()) ? transparent : opaque).push_back({mr, d});
    }
    // The opaque draws that write the stencil go first, so those that test it see their marks.
    std::stable_partition(opaque.begin(), opaque.end(), [](const Item& i) {
        return engine::StencilOf(*i.r).use == engine::StencilUse::Write;
    });
    // The sorting order decides first, and the distance only between equal orders. Farther ones
    // come first, because blending is right only when what lies behind is already drawn.
    std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        return a.dist > b.dist;
    });

    // Draws one mesh with the view, projection, light and fog uniforms set above, so meshProgram_
    // must be in use. The depth and blend state comes from the pass that calls it.
    auto draw = [&](engine::MeshRenderer* r) {
        GpuMesh* g = Upload(r->mesh());
        if (g == nullptr) return;
        const engine::Transform& t = r->transform();
        Matrix4x4 model = Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
        // Normals use the transposed inverse of the model matrix, which keeps them perpendicular
        // to the surface under uneven scaling. With a scale of (2, 1, 1), a normal's x is halved
        // rather than doubled.
        Matrix4x4 inv = model.Inverse();
        Matrix4x4 normalMat;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                normalMat(row, col) = inv(col, row);
        SetMatrix(meshProgram_, "uModel", model);
        SetMatrix(meshProgram_, "uNormalMat", normalMat);
        const engine::Material& mat = r->sharedMaterial();
        ApplyMeshStencil(engine::StencilOf(*r));
        glUniform4f(Loc(meshProgram_, "uColor"), mat.color.r, mat.color.g, mat.color.b,
                    mat.color.a);
        glUniform1f(Loc(meshProgram_, "uColorType"), mat.GetFloat(engine::Material::kColorType, 0));
        glUniform4f(Loc(meshProgram_, "uUvST"), mat.mainTextureScale.x, mat.mainTextureScale.y,
                    mat.mainTextureOffset.x, mat.mainTextureOffset.y);
        GLuint tex = 0;
        if (!mat.mainTexture.empty()) tex = Texture("Textures/" + mat.mainTexture + ".png");
        glActiveTexture(GL_TEXTURE0);
        // A material without a picture, or with one that can't be loaded, is drawn in its plain
        // colour.
        glBindTexture(GL_TEXTURE_2D, tex != 0 ? tex : whiteTexture_);
        glBindVertexArray(g->vao);
        for (auto [first, count] : g->ranges) {
            if (count == 0) continue;
            // The offset is in bytes and an index takes four: a range starting at index 6 begins
            // at byte 24.
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<size_t>(first) * 4));
            ++drawCalls_;
        }
    };
    // The sky may have switched the depth test off, and an earlier camera may have left blending
    // on, so the whole state for the opaque pass is set again here.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // the built-in plane and quad are seen from both sides
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item& i : opaque)
        draw(i.r);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent meshes are still hidden by opaque ones in front of them, but write no depth, so
    // they don't cut holes into each other or into the particles drawn later.
    glDepthMask(GL_FALSE);
    for (const Item& i : transparent)
        draw(i.r);
    glBindVertexArray(0);
    ApplyMeshStencil({});
    DrawParticles(cam, view, proj);
    // Last, so that the tint covers meshes and particles alike. The viewport and scissor are still
    // this camera's, so the rest of the window is untouched.
    if (cam.imagePass != nullptr) DrawImagePass(*cam.imagePass);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawImagePass(const engine::Material& pass) {
    // The tint pass: the camera's image blended towards "_Color" by "_TintValue".
    const float tint = std::clamp(pass.GetFloat("_TintValue", 0), 0.0f, 1.0f);
    // Written this way round so that a value that is not a number also ends here, as it would pass
    // a test for tint <= 0.
    if (!(tint > 0)) return;
    const Color c = pass.GetColor("_Color");
    scratch_.clear();
    // The tint is the vertex alpha, so blending gives image * (1 - tint) + colour * tint: a tint
    // of 0.25 towards black turns 0.8 into 0.6. The alpha of "_Color" is not used.
    auto v = [&](float x, float y) { scratch_.push_back({x, y, 0, 0, 0, c.r, c.g, c.b, tint}); };
    v(-1, -1);
    v(1, -1);
    v(1, 1);
    v(-1, -1);
    v(1, 1);
    v(-1, 1);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    FlushQuads(scratch_, whiteTexture_, Matrix4x4::Identity());
}

// Gathers the particles of all systems this camera sees into one list and draws them in a single
// call, in list order without sorting by depth.
void GlRenderer::DrawParticles(engine::Camera& cam, const Matrix4x4& view, const Matrix4x4& proj) {
    namespace S = engine::Shader;
    float bx = S::GetGlobalFloat(S::kBendX, 0), by = S::GetGlobalFloat(S::kBendY, 0);
    float bs = S::GetGlobalFloat(S::kBendStart, 0);
    scratch_.clear();
    for (engine::ParticleSystem* ps : engine::ParticleSystem::allSystems()) {
        if (!ps->isActiveAndEnabled()) continue;
        if ((cam.cullingMask & (1 << (ps->gameObject().layer() & 31))) == 0) continue;
        for (const engine::Particle& p : ps->particles()) {
            // Camera-facing: the corners are placed in view space, after the world's bend.
            Vector3 v = view.MultiplyPoint3x4(p.position);
            // The same bend as in the mesh vertex shader, done here because the flat shader has
            // none. Without it particles would drift away from the bent objects they belong to.
            float d = std::max(0.0f, -v.z - bs);
            v.x += bx * d * d;
            v.y += by * d * d;
            float h = p.size * 0.5f;
            // Full strength for the first half of the life, then an even fade: with a lifetime of
            // 2, age 1 gives fade 0.5 and factor 1, and age 1.5 gives fade 0.25 and factor 0.5. A
            // lifetime of 0 or less never fades and avoids the division.
            float fade = p.lifetime > 0 ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 1;
            Color c = p.color;
            float a = c.a * std::min(1.0f, fade * 2.0f);
            auto vert = [&](float dx, float dy, float u, float vv) {
                scratch_.push_back({v.x + dx, v.y + dy, v.z, u, vv, c.r, c.g, c.b, a});
            };
            vert(-h, -h, 0, 0);
            vert(h, -h, 1, 0);
            vert(h, h, 1, 1);
            vert(-h, -h, 0, 0);
            vert(h, h, 1, 1);
            vert(-h, h, 0, 1);
        }
    }
    if (scratch_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Only the projection is passed, as the corners are already in view space.
    FlushQuads(scratch_, textures_["\x01particle"], proj);
}

// Draws any list of triangles, three vertices each, as one draw call. An empty list does nothing,
// and texture 0 means plain vertex colours. Blending, depth, scissor and stencil are left as the
// caller set them.
void GlRenderer::FlushQuads(const std::vector<Vertex2D>& verts, GLuint texture,
                            const Matrix4x4& mvp) {
    if (verts.empty()) return;
    glUseProgram(flatProgram_);
    SetMatrix(flatProgram_, "uMvp", mvp);
    glUniform1i(Loc(flatProgram_, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture != 0 ? texture : whiteTexture_);
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex2D)),
                 verts.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
    glBindVertexArray(0);
    ++drawCalls_;
    // The mesh program is put back because the mesh draws set their uniforms on whichever program
    // is in use.
    glUseProgram(meshProgram_);
}

// The texture of a picture made in code, sent again when its version has changed. `texture` must
// not be null, as its version and size are read. The OpenGL id is kept over a new upload, so an
// entry never owns more than one.
GLuint GlRenderer::Texture(const std::shared_ptr<engine::Texture2D>& texture) {
    // A new entry has an empty weak pointer, which can't equal a real texture, so the test below
    // fails and the upload runs.
    CodeTexture& entry = codeTextures_[texture.get()];
    if (entry.source.lock() == texture && entry.version == texture->version()) return entry.id;
    // New, applied anew, or another texture at the address of one that is gone.
    const int w = texture->width(), h = texture->height();
    std::vector<uint8_t> px;
    px.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Clamped before the conversion, since a colour above 1 would wrap around in a byte. 0.5
    // becomes 127.5, rounded to 128.
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (const engine::Color& c : texture->pixels()) {  // bottom row first, as OpenGL reads them
        px.push_back(byte(c.r));
        px.push_back(byte(c.g));
        px.push_back(byte(c.b));
        px.push_back(byte(c.a));
    }
    if (entry.id == 0) glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // Pictures made in code are small: scaled up they keep sharp pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    texture->mipChain() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // Built from the level just uploaded, so it has to follow glTexImage2D; the mipmap filter
    // chosen above needs these smaller levels.
    if (texture->mipChain()) glGenerateMipmap(GL_TEXTURE_2D);
    entry.source = texture;
    entry.version = texture->version();
    return entry.id;
}

// Frees the GPU copies of textures the game no longer holds. The cache has only weak pointers, so
// it doesn't delay their end. The iterator moves on through erase's result, because the erased one
// is no longer valid.
void GlRenderer::DropGoneTextures() {
    for (auto it = codeTextures_.begin(); it != codeTextures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = codeTextures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::DrawUi(int width, int height) {
    DropGoneTextures();
    const auto& items = engine::UiSystem::BuildDrawList();
    // The cameras may have left a smaller viewport, while the UI is laid out over the whole
    // window.
    glViewport(0, 0, width, height);
    // There is no depth in the UI: items are painted in list order, later ones over earlier ones.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const engine::UiDrawItem& item : items) {
        const engine::UiStencilState st = engine::StencilStateFor(item);
        // A hidden mask graphic still marks the mask's shape in the stencil.
        if (item.color.a <= 0.001f && !(item.maskGraphic && st.enabled)) continue;
        // Must come before ApplyStencil, which reads the current scissor box and puts it back
        // after a full stencil clear.
        SetScissor(item.clip, width, height);
        ApplyStencil(st);
        if (item.image != nullptr) DrawImage(item);
        if (item.text != nullptr) DrawText(item);
        // A mask that only marks the stencil has colour writes off. They are turned on again at
        // once, or the items after it, and the next frame's clear, would leave the colours
        // unchanged.
        if (!st.colorWrites) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

// Sets the stencil test for one mesh. The write mask it leaves behind lasts beyond the draw, which
// is why the clears in this renderer set it to 0xFF first.
void GlRenderer::ApplyMeshStencil(const engine::MeshStencil& st) {
    using U = engine::StencilUse;
    if (st.use == U::None) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    const auto ref = static_cast<GLint>(st.ref);
    if (st.use == U::Write) {
        glStencilFunc(GL_ALWAYS, ref, 0xFF);
        glStencilMask(0xFF);
        // The mark is written only where the mesh passes the depth test, so parts hidden behind
        // nearer objects leave none.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        return;
    }
    glStencilFunc(st.use == U::Equal ? GL_EQUAL : GL_NOTEQUAL, ref, 0xFF);
    // Testing meshes can't change the marks, so several of them can be tested against the same
    // shape.
    glStencilMask(0);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Sets the stencil test for one UI item. It may turn colour writes off, and DrawUi turns them back
// on after the item. With the stencil disabled, the remaining fields are not applied.
void GlRenderer::ApplyStencil(const engine::UiStencilState& st) {
    if (!st.enabled) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    if (st.clearFirst) {
        // Cleared inside the item's scissor only would leave marks elsewhere: clear it all.
        GLint box[4];
        glGetIntegerv(GL_SCISSOR_BOX, box);
        glDisable(GL_SCISSOR_TEST);
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(box[0], box[1], box[2], box[3]);
    }
    glEnable(GL_STENCIL_TEST);
    using C = engine::UiStencilState::Compare;
    // Any comparison other than Equal and NotEqual lets all pixels pass.
    const GLenum func = st.compare == C::Equal      ? GL_EQUAL
                        : st.compare == C::NotEqual ? GL_NOTEQUAL
                                                    : GL_ALWAYS;
    glStencilFunc(func, st.ref, static_cast<GLuint>(st.readMask));
    glStencilMask(static_cast<GLuint>(st.writeMask));
    const GLenum pass = st.pass == engine::UiStencilState::Pass::Replace ? GL_REPLACE : GL_KEEP;
    glStencilOp(GL_KEEP, GL_KEEP, pass);
    if (!st.colorWrites) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

// Draws one picture, from a sprite made in code if there is one, else from a file under
// "Sprites/". If neither gives a texture, the shape is filled with the item's colour.
void GlRenderer::DrawImage(const engine::UiDrawItem& item) {
    const engine::Image& img = *item.image;
    GLuint tex = 0;
    Rect uv{0, 0, 1, 1};   // the part of the texture drawn
    GLint tw = 0, th = 0;  // the size of the picture drawn, in its pixels
    // A sprite made in code: the image's own, else one registered under its sprite name.
    std::shared_ptr<engine::Sprite> made = img.spriteData;
    if (!made && !img.sprite.empty()) made = engine::NamedSprites::Find(img.sprite);
    if (made && made->texture()) {
        const auto& texture = made->texture();
        tex = Texture(texture);
        Rect sr = made->textureRect();
        auto fw = static_cast<float>(texture->width()), fh = static_cast<float>(texture->height());
        // The sprite's pixel rectangle as fractions of its texture: a rectangle at (16, 0) of size
        // 16 x 16 in a 64 x 32 texture gives the corner (0.25, 0) and the size (0.25, 0.5).
        uv = {sr.x / fw, sr.y / fh, sr.width / fw, sr.height / fh};
        tw = static_cast<GLint>(sr.width);
        th = static_cast<GLint>(sr.height);
    } else if (!img.sprite.empty()) {
        tex = Texture("Sprites/" + img.sprite + ".png");
        // The file picture's size is needed only to keep its proportions, so the driver isn't
        // asked for it otherwise.
        if (tex != 0 && img.preserveAspect) {
            glBindTexture(GL_TEXTURE_2D, tex);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &tw);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &th);
        }
    }
    if (item.mesh != nullptr) {  // a graphic's own mesh, in screen pixels with its colours
        scratch_.clear();
        for (int i : item.mesh->indices) {
            if (i < 0 || static_cast<size_t>(i) >= item.mesh->vertices.size()) continue;
            const engine::UIVertex& v = item.mesh->vertices[static_cast<size_t>(i)];
            // The mesh's own uv runs over 0..1 of the sprite and is mapped into the sprite's part
            // of the texture. The item's rectangle, aspect and fill settings play no part on this
            // path.
            scratch_.push_back({v.position.x, v.position.y, 0, uv.x + v.uv.x * uv.width,
                                uv.y + v.uv.y * uv.height, v.color.r, v.color.g, v.color.b,
                                v.color.a});
        }
        Matrix4x4 ortho = Matrix4x4::Ortho(0, static_cast<float>(screenWidth_), 0,
                                           static_cast<float>(screenHeight_), -1, 1);
        FlushQuads(scratch_, tex, ortho);
        return;
    }
    Rect r = item.rect;
    if (img.preserveAspect && tex != 0) {
        if (tw > 0 && th > 0 && r.width > 0 && r.height > 0) {
            // Shrinks the rectangle to the picture's proportions, centred in the original. A 200 x
            // 100 picture (ta = 2) in a 100 x 100 rectangle (ra = 1) keeps the width of 100, gets
            // a height of 50 and starts 25 above the bottom.
            float ta = static_cast<float>(tw) / static_cast<float>(th);
            float ra = r.width / r.height;
            Vector2 c = r.center();
            if (ta > ra)
                r = {r.x, c.y - r.width / ta * 0.5f, r.width, r.width / ta};
            else
                r = {c.x - r.height * ta * 0.5f, r.y, r.height * ta, r.height};
        }
    }
    // Also keeps the divisions by r.width and r.height in `vert` away from zero.
    if (r.width <= 0 || r.height <= 0) return;
    Color c = item.color;
    scratch_.clear();
    auto vert = [&](Vector2 p) {
        // The uv comes from the position within the whole rectangle, so a partly filled picture is
        // cropped, not squeezed: with a horizontal fill of 0.25 from the left, the right edge has
        // u = 0.25 of the sprite's width.
        float u = uv.x + (p.x - r.x) / r.width * uv.width;
        float v = uv.y + (p.y - r.y) / r.height * uv.height;
        scratch_.push_back({p.x, p.y, 0, u, v, c.r, c.g, c.b, c.a});
    };
    auto quad = [&](Rect q) {
        vert({q.xMin(), q.yMin()});
        vert({q.xMax(), q.yMin()});
        vert({q.xMax(), q.yMax()});
        vert({q.xMin(), q.yMin()});
        vert({q.xMax(), q.yMax()});
        vert({q.xMin(), q.yMax()});
    };
    float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    // Every type but Filled is stretched over the rectangle as one quad, and its fill amount is
    // ignored.
    if (img.type != engine::ImageType::Filled) {
        quad(r);
    } else if (img.fillMethod == engine::FillMethod::Horizontal) {
        // Origin 1 fills from the right, any other value from the left. The vertical case works
        // the same way with top and bottom, as y points up.
        float w = r.width * fill;
        quad(img.fillOrigin == 1 ? Rect{r.xMax() - w, r.y, w, r.height}
                                 : Rect{r.x, r.y, w, r.height});
    } else if (img.fillMethod == engine::FillMethod::Vertical) {
        float h = r.height * fill;
        quad(img.fillOrigin == 1 ? Rect{r.x, r.yMax() - h, r.width, h}
                                 : Rect{r.x, r.y, r.width, h});
    } else if (fill > 0) {
        // A pie: from the start direction, clockwise or not, over the filled part of the sweep.
        constexpr float kPi = 3.14159265f;
        float sweep = 2 * kPi, start = -kPi / 2;
        Vector2 centre = r.center();
        // The lowest two bits only, so the index stays within the four-entry tables below.
        int origin = img.fillOrigin & 3;
        if (img.fillMethod == engine::FillMethod::Radial360) {
            const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
            start = starts[origin];
        } else if (img.fillMethod == engine::FillMethod::Radial180) {
            sweep = kPi;
            const Vector2 centres[4] = {{centre.x, r.yMin()},
                                        {r.xMin(), centre.y},
                                        {centre.x, r.yMax()},
                                        {r.xMax(), centre.y}};
            const float starts[4] = {kPi, kPi / 2, 0, -kPi / 2};
            centre = centres[origin];
            start = starts[origin];
        } else {  // Radial90, from a corner
            sweep = kPi / 2;
            const Vector2 corners[4] = {{r.xMin(), r.yMin()},
                                        {r.xMin(), r.yMax()},
                                        {r.xMax(), r.yMax()},
                                        {r.xMax(), r.yMin()}};
            const float starts[4] = {kPi / 2, 0, -kPi / 2, kPi};
            centre = corners[origin];
            start = starts[origin];
        }
        float dir = img.fillClockwise ? -1.0f : 1.0f;
        if (img.fillMethod != engine::FillMethod::Radial360 && img.fillClockwise) {
            start += sweep * -dir;  // clockwise fills start from the other end of the sweep
            dir = -1;
        }
        // One triangle for about every 3 degrees, at least two. A full-circle sweep filled to 0.33
        // gives 39.6, rounded up to 40 triangles.
        int steps = std::max(2, static_cast<int>(std::ceil(fill * sweep / (kPi / 60))));
        Vector2 prev = RayToEdge(r, centre, {std::cos(start), std::sin(start)});
        for (int i = 1; i <= steps; ++i) {
            float a =
                start + dir * sweep * fill * static_cast<float>(i) / static_cast<float>(steps);
            // The outer points lie on the rectangle's edge, not on a circle, so the pie cuts the
            // picture without rounding it. Neighbouring triangles share the point carried over in
            // `prev`, which leaves no gaps.
            Vector2 next = RayToEdge(r, centre, {std::cos(a), std::sin(a)});
            vert(centre);
            vert(prev);
            vert(next);
            prev = next;
        }
    }
    Matrix4x4 ortho = Matrix4x4::Ortho(0, static_cast<float>(screenWidth_), 0,
                                       static_cast<float>(screenHeight_), -1, 1);
    FlushQuads(scratch_, tex, ortho);
}

// Places the texture made for the item's text inside its rectangle and draws it, with its effect
// copies, in one call. Nothing is drawn without a font or when the text renderer gives no texture.
void GlRenderer::DrawText(const engine::UiDrawItem& item) {
    if (!haveFont_) return;
    const TextRenderer::Texture* t = text_.Render(item);
    if (t == nullptr) return;
    // Nine alignments in rows of three: value 5 gives column 2 and row 1, right and middle.
    int align = static_cast<int>(item.text->alignment);
    int col = align % 3, row = align / 3;  // left, centre, right; upper, middle, lower
    Rect r = item.rect;
    auto w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    // Column 0, 1 or 2 takes none, half or all of the free width: a text 80 wide in a rectangle of
    // 200 starts at 0, 60 or 120. A text wider than the rectangle sticks out, evenly on both sides
    // when centred. Rounding to whole pixels keeps the letters sharp, since one texel then falls
    // on one pixel.
    float x0 = std::round(r.x + (r.width - w) * static_cast<float>(col) * 0.5f);
    float top = std::round(r.yMax() - (r.height - h) * static_cast<float>(row) * 0.5f);
    float y0 = top - h;
    float a = item.color.a;
    scratch_.clear();
    // The texture holds the text in its own colours; the vertex colour multiplies it, so the
    // effect's copies come out in the effect colour when it is dark (black gives the exact
    // silhouette) and tinted towards it otherwise. They go first, behind the text.
    auto quad = [&](float dx, float dy, engine::Color c) {
        auto vert = [&](float x, float y, float u, float v) {
            scratch_.push_back({x + dx, y + dy, 0, u, v, c.r, c.g, c.b, c.a});
        };
        vert(x0, y0, 0, 0);
        vert(x0 + w, y0, 1, 0);
        vert(x0 + w, y0 + h, 1, 1);
        vert(x0, y0, 0, 0);
        vert(x0 + w, y0 + h, 1, 1);
        vert(x0, y0 + h, 0, 1);
    };
    engine::Color shade = item.text->effectColor;
    // The effect fades together with the text; otherwise a shadow would remain when the text is
    // faded out.
    shade.a *= a;
    for (engine::Vector2 o : item.text->EffectOffsets(item.scale))
        quad(o.x, o.y, shade);
    // White, so that the texture's own text colours stay as they are and only the item's alpha is
    // applied.
    quad(0, 0, engine::Color{1, 1, 1, a});
    Matrix4x4 ortho = Matrix4x4::Ortho(0, static_cast<float>(screenWidth_), 0,
                                       static_cast<float>(screenHeight_), -1, 1);
    FlushQuads(scratch_, t->id, ortho);
}

}  // namespace host
