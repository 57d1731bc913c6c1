// Draws the world into the current OpenGL 3.3 context: every camera's view of the renderers (lit,
// coloured and textured, with fog and the curved-world bend from the global shader values), the
// particle systems as billboards, then the UI canvases on top (panels, sprites with tint and fill
// amount, texts).
//
// Textures are looked up by name in the resources ("Textures/<name>.png" for materials,
// "Sprites/<name>.png" for images) and kept; a missing one draws as plain colour. An image whose
// sprite was made in code (Image::spriteData, or a sprite registered under its sprite name in
// engine::NamedSprites) draws that sprite's rectangle of its pixel texture, uploaded again
// whenever the texture is applied anew and dropped once it is gone.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Matrix.h"
#include "engine/Mesh.h"
#include "engine/Rect.h"
#include "host/desktop/GlHeaders.h"
#include "host/desktop/TextRenderer.h"

namespace engine {
class Camera;
class Material;
class Texture2D;
struct UiDrawItem;
struct UiStencilState;
struct MeshStencil;
class Image;
}  // namespace engine

namespace host {

class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders and opens the font; false with the reason when it cannot draw.
    // A missing font is not fatal: texts are then left out (and logged once).
    bool Init(const std::string& fontPath, std::string& error);
    // One frame into a drawable of this many pixels.
    void DrawFrame(int width, int height);

    // Draw calls of the last frame (the frame-time figure reports them).
    int drawCalls() const { return drawCalls_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        std::vector<std::pair<int, int>> ranges;  // per sub-mesh: first index, index count
        std::weak_ptr<const engine::Mesh> source;
    };
    struct Vertex2D {
        float x, y, z;
        float u, v;
        float r, g, b, a;
    };

    GLuint Texture(const std::string& resourcePath);
    GLuint Texture(const std::shared_ptr<engine::Texture2D>& texture);
    void DropGoneTextures();
    GpuMesh* Upload(const std::shared_ptr<const engine::Mesh>& mesh);
    void DrawCamera(engine::Camera& camera, int width, int height);
    void DrawImagePass(const engine::Material& pass);
    void DrawParticles(engine::Camera& camera, const engine::Matrix4x4& view,
                       const engine::Matrix4x4& proj);
    void DrawUi(int width, int height);
    // Sets the stencil test and writes for one mesh draw (see engine::Renderer::Stencil).
    void ApplyMeshStencil(const engine::MeshStencil& st);
    // Sets the stencil test and writes for one UI item (see engine::StencilStateFor).
    void ApplyStencil(const engine::UiStencilState& st);
    void DrawImage(const engine::UiDrawItem& item);
    void DrawText(const engine::UiDrawItem& item);
    // Draws triangles of 2-D vertices with one texture (0: white).
    void FlushQuads(const std::vector<Vertex2D>& verts, GLuint texture,
                    const engine::Matrix4x4& mvp);
    void SetScissor(const engine::Rect& clip, int width, int height);

    GLuint meshProgram_ = 0;
    GLuint flatProgram_ = 0;
    GLuint whiteTexture_ = 0;
    GLuint flatVao_ = 0, flatVbo_ = 0;
    std::map<const engine::Mesh*, GpuMesh> meshes_;
    std::map<std::string, GLuint> textures_;  // 0: looked for and not found
    struct CodeTexture {
        std::weak_ptr<engine::Texture2D> source;
        int version = -1;
        GLuint id = 0;
    };
    std::map<const engine::Texture2D*, CodeTexture> codeTextures_;
    TextRenderer text_;
    bool haveFont_ = false;
    int drawCalls_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::vector<Vertex2D> scratch_;
};

}  // namespace host
